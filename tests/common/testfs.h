// File helpers shared by the tests of several subsystems: whole-file reads
// and writes, sorted folder listings, fresh scratch folders and their
// removal, and running a program of the build with its output captured.
// Header-only, since each subsystem's tests link only their own support
// sources.
#ifndef KENWISE_TESTS_COMMON_TESTFS_H
#define KENWISE_TESTS_COMMON_TESTFS_H

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testfs {

// A whole file; empty when it cannot be read.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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

// Removes path with everything below it, following no links; a missing
// path is no error.
inline void removeTree(const std::string& path)
{
    nftw(
        path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// The folder for temporary files: TMPDIR, or /tmp.
inline std::string tempBase()
{
    const char* base = getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

// Creates a fresh folder base/prefixXXXXXX and answers its path, or an empty
// text when it cannot be made.
inline std::string makeTempDir(const std::string& base, const std::string& prefix)
{
    std::string templ = base + "/" + prefix + "XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return std::string();
    return buf.data();
}

// Runs a command (argv[0] a path, or a name looked up on PATH) in cwd with
// its output (standard output and error together) in *out, by way of the
// file log; answers its exit status, -1 when it did not exit.
inline int runCommand(const std::vector<std::string>& args, const std::string& cwd, const std::string& log,
                      std::string* out)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(127);
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) _exit(127);
        dup2(fd, 1);
        dup2(fd, 2);
        int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    *out = readFile(log);
    unlink(log.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Runs KENWISE_BIN_DIR/<program> with args in folder cwd, standard input
// from /dev/null, standard output and error together into *out. Answers the
// exit status, or -1 when the program did not exit normally.
inline int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                      std::string* out)
{
    std::vector<std::string> argv{std::string(KENWISE_BIN_DIR) + "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv, cwd, cwd + "/." + program + "-out", out);
}

}  // namespace testfs

#endif
