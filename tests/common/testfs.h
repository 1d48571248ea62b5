// File helpers shared by the tests of several subsystems: whole-file reads
// and writes, sorted folder listings, fresh scratch folders and their
// removal, and running a program of the build with its output captured
// (testrun.h runs programs in general).
// Header-only, since each subsystem's tests link only their own support
// sources.
#ifndef KENWISE_TESTS_COMMON_TESTFS_H
#define KENWISE_TESTS_COMMON_TESTFS_H

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "testrun.h"

namespace testfs {

// A whole file; empty when it cannot be read, is no regular file (a FIFO
// without a writer would hold the test for ever) or is larger than any
// file a test reads (1 GiB).
inline std::string readFile(const std::string& path)
{
    std::string text;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return text;
    struct stat sb;
    if (fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_size <= (off_t(1) << 30)) {
        char buf[65536];
        ssize_t got;
        while ((got = read(fd, buf, sizeof buf)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0) text.append(buf, static_cast<size_t>(got));
    }
    close(fd);
    return text;
}

// Writes text to a file, created or truncated.
inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline bool fileExists(const std::string& path)
{
    struct stat sb;
    return stat(path.c_str(), &sb) == 0;
}

// Names of the entries of a folder, sorted, without "." and "..".
inline std::vector<std::string> listDir(const std::string& path)
{
    std::vector<std::string> names;
    DIR* d = opendir(path.c_str());
    if (!d) return names;
    while (struct dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// Test folders. Every scratch folder of a test is made by makeTempDir
// (mostly through TempFolder) under TMPDIR, else /tmp, and removed without a
// shell, following no links: by the TempFolder that owns it when it goes out
// of scope (also after a failed ASSERT or an exception), by removeTree, and
// whatever is still there when the process that made it ends normally.

namespace detail {

// Folders made by makeTempDir and not removed yet, with the process that made
// them: a child forked by a test that ends through exit() must not take its
// parent's folders along. Never destroyed, so that it outlives every static
// object that removes a folder at the end.
struct MadeFolders {
    std::mutex lock;
    std::vector<std::pair<pid_t, std::string>> list;
};

inline void removeTreeOnly(const std::string& path)
{
    // A folder that could not be read is entered on the next pass, once
    // its owner's rights are back.
    static thread_local bool unread;
    for (int pass = 0, more = 1; more && pass < 64; ++pass) {
        unread = false;
        nftw(
            path.c_str(),
            [](const char* p, const struct stat* sb, int type, struct FTW*) {
                if (type == FTW_D || type == FTW_DNR) chmod(p, (sb->st_mode & 07777) | S_IRWXU);
                unread = unread || type == FTW_DNR;
                return 0;
            },
            16, FTW_PHYS);
        more = unread;
    }
    nftw(
        path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

inline void removeMadeAtExit();

inline MadeFolders& madeFolders()
{
    static MadeFolders* made = [] {
        auto* m = new MadeFolders;
        std::atexit(removeMadeAtExit);
        return m;
    }();
    return *made;
}

inline void removeMadeAtExit()
{
    MadeFolders& made = madeFolders();
    std::vector<std::string> left;
    {
        std::lock_guard<std::mutex> hold(made.lock);
        for (const auto& m : made.list)
            if (m.first == getpid()) left.push_back(m.second);
    }
    for (const std::string& path : left) removeTreeOnly(path);
}

inline void forgetMade(const std::string& path)
{
    MadeFolders& made = madeFolders();
    std::lock_guard<std::mutex> hold(made.lock);
    auto& l = made.list;
    l.erase(std::remove_if(l.begin(), l.end(),
                           [&](const std::pair<pid_t, std::string>& m) { return m.second == path; }),
            l.end());
}

}  // namespace detail

// Removes path with everything below it, following no links, first giving
// back the owner's rights to every folder a test took them from; a missing
// path is no error.
inline void removeTree(const std::string& path)
{
    detail::removeTreeOnly(path);
    detail::forgetMade(path);
}

// The folder for temporary files: TMPDIR, or /tmp.
inline std::string tempBase()
{
    const char* base = getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

// Creates a fresh folder base/prefixXXXXXX and answers its path, or an empty
// text when it cannot be made. The caller removes it with removeTree; what
// is left goes when the process ends normally. TempFolder is the easier way.
inline std::string makeTempDir(const std::string& base, const std::string& prefix)
{
    std::string templ = base + "/" + prefix + "XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    detail::MadeFolders& made = detail::madeFolders();
    if (!mkdtemp(buf.data())) return std::string();
    std::lock_guard<std::mutex> hold(made.lock);
    made.list.emplace_back(getpid(), buf.data());
    return buf.data();
}

// A fresh empty folder base/prefixXXXXXX (base: TMPDIR, or /tmp), by its
// real path, so that tests can compare it with the paths the code derives.
// The destructor removes it with everything in it, whatever the rights of
// its folders. A folder a whole test program shares is a function's static
// TempFolder: it goes when the program ends.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix, const std::string& base = tempBase())
    {
        made_ = makeTempDir(base, prefix);
        if (made_.empty()) throw std::runtime_error("cannot make a temporary folder in " + base);
        char* real = realpath(made_.c_str(), nullptr);
        path_ = real ? real : made_;
        free(real);
    }
    ~TempFolder()
    {
        if (owner_ == getpid()) removeTree(made_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string made_;
    std::string path_;
    pid_t owner_ = getpid();
};

// Writes text to a file as writeFile does, making the folders on its way.
inline void writeFileMakingFolders(const std::string& path, const std::string& text)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0777);
    writeFile(path, text);
}

// A FIFO made at a path with a child process standing ready to write text
// into it, as the writer a program that opens the FIFO would meet. end()
// (or the destructor) releases and collects the child whether or not
// anyone read the FIFO; the FIFO stays.
class FifoFeeder {
public:
    FifoFeeder() = default;
    ~FifoFeeder() { end(); }
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;
    // False when the FIFO or the child could not be made.
    bool start(const std::string& path, const std::string& text)
    {
        end();
        if (mkfifo(path.c_str(), 0600) != 0) return false;
        path_ = path;
        pid_ = fork();
        if (pid_ == 0) {
            signal(SIGPIPE, SIG_IGN);
            int fd = open(path.c_str(), O_WRONLY);
            if (fd >= 0 && write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(1);
            _exit(0);
        }
        return pid_ > 0;
    }
    void end()
    {
        if (pid_ <= 0) return;
        // Opening the other end lets a writer still waiting in its open go on.
        int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        waitpid(pid_, nullptr, 0);
        if (fd >= 0) close(fd);
        pid_ = -1;
    }

private:
    std::string path_;
    pid_t pid_ = -1;
};

// Runs a command (argv[0] a path, or a name looked up on PATH) in cwd with
// its output (standard output and error together) in *out; answers its exit
// status, -1 when it did not exit.
inline int runCommand(const std::vector<std::string>& args, const std::string& cwd, std::string* out)
{
    RunOptions options;
    options.cwd = cwd;
    options.errToOut = true;
    RunResult r = runChild(args, options);
    *out = r.out;
    return r.status;
}

// Project-file lines that switch every report row off.
inline std::string reportRowsOff()
{
    std::string lines;
    for (const char* key : {"RepLstDatad", "RepLstObj", "RepLstTyp", "RepLstFunc", "RepLstMacro", "RepLstInc",
                            "RepLstInv", "RepFuncCplx", "RepFuncMet", "RepFileMet", "RepFileAvgMet", "RepProjMet",
                            "RepUnusedFunc", "RepUnusedObj"})
        lines += std::string(key) + ":False\n";
    return lines;
}

// The fuzz targets are built without a folder of programs.
#ifdef KENWISE_BIN_DIR
// The path of a program of the build.
inline std::string binPath(const std::string& program) { return std::string(KENWISE_BIN_DIR) + "/" + program; }

// Runs KENWISE_BIN_DIR/<program> with args in folder cwd, standard input
// from /dev/null, standard output and error together into *out. Answers the
// exit status, or -1 when the program did not exit normally.
inline int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                      std::string* out)
{
    std::vector<std::string> argv{binPath(program)};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv, cwd, out);
}
#endif

}  // namespace testfs

#endif
