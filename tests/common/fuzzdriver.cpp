// Runs a fuzz target (tests/*/fuzz/fuzz_*.cpp) without a fuzzing compiler,
// so that every build compiles the targets and the tests run each one over
// its seed inputs:
//   fuzz_<name> PATH...
// Every regular file named, or found below a folder named (in byte order of
// the names), is read whole and handed to LLVMFuzzerTestOneInput once.
// A target that crashes on an input fails the run under the sanitizers like
// it does under the fuzzer; the input's path is printed before it runs.
// Exit status 1 when a path cannot be read or no input was found.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Seeds are small; a larger file is no seed of ours.
const off_t kMaxInput = 16 * 1024 * 1024;

bool readInput(const std::string& path, std::vector<uint8_t>& out)
{
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "fuzzdriver: %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxInput;
    if (!ok) std::fprintf(stderr, "fuzzdriver: %s: not a regular file of at most %ld bytes\n", path.c_str(),
                          static_cast<long>(kMaxInput));
    out.clear();
    uint8_t buf[65536];
    while (ok) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || out.size() + static_cast<size_t>(n) > static_cast<size_t>(kMaxInput)) {
            std::fprintf(stderr, "fuzzdriver: %s: read failed\n", path.c_str());
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            out.insert(out.end(), buf, buf + n);
        }
    }
    close(fd);
    return ok;
}

// The regular files at or below path, sorted by name within each folder.
bool collect(const std::string& path, std::vector<std::string>& files, int depth)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        std::fprintf(stderr, "fuzzdriver: %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    if (S_ISREG(st.st_mode) || (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))) {
        files.push_back(path);
        return true;
    }
    if (!S_ISDIR(st.st_mode) || depth > 16) return true;  // links to folders, devices, pipes: passed over
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        std::fprintf(stderr, "fuzzdriver: %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    bool ok = true;
    for (const std::string& n : names) ok = collect(path + "/" + n, files, depth + 1) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH...  (seed files, or folders of them)\n", argv[0]);
        return 1;
    }
    std::vector<std::string> files;
    bool ok = true;
    for (int i = 1; i < argc; ++i) ok = collect(argv[i], files, 0) && ok;
    std::vector<uint8_t> data;
    size_t ran = 0;
    for (const std::string& f : files) {
        if (!readInput(f, data)) {
            ok = false;
            continue;
        }
        std::printf("fuzzdriver: %s (%zu bytes)\n", f.c_str(), data.size());
        std::fflush(stdout);
        // As under the fuzzer, an empty input still has a valid address.
        static const uint8_t none = 0;
        LLVMFuzzerTestOneInput(data.empty() ? &none : data.data(), data.size());
        ++ran;
    }
    std::printf("fuzzdriver: %zu inputs\n", ran);
    if (ran == 0) std::fprintf(stderr, "fuzzdriver: no input found\n");
    return ok && ran > 0 ? 0 : 1;
}
