// What the GUI reads from outside, given what an unlucky user or a careful
// attacker leaves at the name: a FIFO nobody writes to, a link to a device
// that never ends, a folder, an empty file, a file that cannot be read. Each
// file kind is opened by the code the GUI opens it with, in a child process
// with a time limit, so that a hang or a crash fails the case instead of the
// test run. And kenwise_c -build, stopped by a signal or a file size limit,
// leaves no temporary database behind.
#include "database/pw.h"
#include "diagrams/config.h"
#include "gui/main/settingsfile.h"
#include "gui/main/sourcefilecache.h"
#include "gui/support/guisample.h"
#include "project/cpars.h"
#include "project/proj.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Far above what any case needs under the sanitizers; a case still running
// then hangs.
const int kCaseSeconds = 60;

struct Outcome {
    bool hung = false;
    bool crashed = false;
    std::string said;  // what the child reported
};

// Runs fn in a child process and collects the text it answers.
Outcome inChild(const std::function<std::string()>& fn)
{
    int p[2];
    Outcome o;
    if (pipe(p) != 0) {
        o.crashed = true;
        return o;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(p[0]);
        std::string text = fn();
        ssize_t put = write(p[1], text.data(), text.size());
        (void)put;
        _exit(0);
    }
    close(p[1]);
    fcntl(p[0], F_SETFL, O_NONBLOCK);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kCaseSeconds);
    int status = 0;
    for (;;) {
        char buf[4096];
        ssize_t got;
        while ((got = read(p[0], buf, sizeof buf)) > 0) o.said.append(buf, size_t(got));
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            o.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    char buf[4096];
    ssize_t got;
    while ((got = read(p[0], buf, sizeof buf)) > 0) o.said.append(buf, size_t(got));
    close(p[0]);
    if (!o.hung && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) o.crashed = true;
    return o;
}

// One kind of file the GUI opens: how the GUI opens it, answering "read" or
// "refused: <reason>".
struct FileKind {
    const char* what;
    const char* name;  // the name the GUI looks for, in its folder
    std::function<std::string(const std::string& dir, const std::string& path)> open;
    const char* emptySays;  // what a 0-byte file gives
};

std::string refused(const std::string& why) { return "refused: " + why; }

const FileKind kKinds[] = {
    {"source view", "a.c",
     [](const std::string&, const std::string& path) {
         SourceLines lines;
         std::string why;
         if (!sourceReadLines(path, lines, &why)) return refused(why);
         return "read " + std::to_string(lines.size());
     },
     "read 0"},
    {"settings", "kenwise_c.ini",
     [](const std::string& dir, const std::string&) {
         SettingsFile s("kenwise_c", dir);
         return s.LoadError().empty() ? std::string("read") : refused(s.LoadError());
     },
     "read"},
    {"project file", "p.kdc",
     [](const std::string&, const std::string& path) {
         cparsInit("test");
         return cparsProjectOpen(path.c_str()) == 0 ? std::string("read") : refused("");
     },
     nullptr},
    {"source list", "list.txt",
     [](const std::string&, const std::string& path) {
         // As kenwise_c reads lists.
         projListRegularOnly(1);
         cparsInit("test");
         std::vector<std::string> paths;
         return cparsListfileRead(path.c_str(), &paths) == 0 ? "read " + std::to_string(paths.size())
                                                              : refused("");
     },
     "read 0"},
    {"database", "d.kdb",
     [](const std::string&, const std::string& path) {
         int rc = pwDbOpen(path.c_str(), nullptr, nullptr);
         return rc == PW_OK ? std::string("read") : refused(std::to_string(rc));
     },
     "refused: 6"},
    {"view configuration", "v.cfg",
     [](const std::string&, const std::string& path) {
         configInit();
         const char* error = nullptr;
         int rc = configAnalyze(path.c_str(), &error);
         return rc == CONFIG_OK ? std::string("read") : refused(error ? error : "");
     },
     nullptr},
};

// What stands at the name.
struct Hostile {
    const char* what;
    const char* reason;  // the reason a file reader names, where it names one
    std::function<bool(const std::string& path)> make;
};

const Hostile kHostile[] = {
    {"FIFO without a writer", "is a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }},
    {"link to /dev/zero", "is a device", [](const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0; }},
    {"folder", "is a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
    {"0-byte file", nullptr,
     [](const std::string& p) {
         writeFile(p, "");
         return true;
     }},
    {"unreadable file", "Permission denied",
     [](const std::string& p) {
         writeFile(p, "text\n");
         return chmod(p.c_str(), 0) == 0;
     }},
};

TEST(HostileFiles, EveryFileKindTheGuiOpensEndsInTimeWithAReason)
{
    for (const Hostile& h : kHostile) {
        // Mode 000 keeps nothing from root, who runs the tests on CI: the
        // case proves nothing there and is left out rather than faked.
        if (std::string(h.what) == "unreadable file" && geteuid() == 0) continue;
        for (const FileKind& k : kKinds) {
            std::string dir = guiTempDir();
            std::string path = dir + "/" + k.name;
            ASSERT_TRUE(h.make(path)) << h.what;
            Outcome o = inChild([&] { return k.open(dir, path); });
            std::string label = std::string(k.what) + " / " + h.what;
            EXPECT_FALSE(o.hung) << label << ": hung";
            EXPECT_FALSE(o.crashed) << label << ": crashed: " << o.said;
            if (o.hung || o.crashed) continue;
            if (!h.reason) {
                if (k.emptySays) {
                    EXPECT_EQ(k.emptySays, o.said) << label;
                }
                continue;
            }
            EXPECT_EQ(0u, o.said.find("refused")) << label << ": " << o.said;
            // The file readers that show their reason name what is wrong.
            std::string kind = k.what;
            if (kind == "source view" || kind == "settings") {
                EXPECT_NE(std::string::npos, o.said.find(h.reason)) << label << ": " << o.said;
            }
            if (kind == "view configuration" && std::string(h.what) != "unreadable file") {
                EXPECT_NE(std::string::npos, o.said.find(path)) << label << ": " << o.said;
            }
        }
    }
}

// A source that is a regular file but larger than a view holds whole is
// refused with its reason, not read until memory runs out.
TEST(HostileFiles, SourceBeyondTheLimitIsRefused)
{
    std::string path = guiTempDir() + "/huge.c";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ftruncate(fd, off_t(SOURCE_FILE_LIMIT) + 1));  // sparse: costs no disk
    close(fd);
    std::string why;
    EXPECT_FALSE(sourceFileReadable(path, &why));
    EXPECT_EQ("is larger than " + std::to_string(SOURCE_FILE_LIMIT) + " bytes", why);
    SourceLines lines;
    EXPECT_FALSE(sourceReadLines(path, lines, &why));
    EXPECT_TRUE(lines.empty());
}

// Numbers that size and place windows are clamped as they are read.
TEST(HostileFiles, SettingsNumbersAreClampedToTheirRange)
{
    std::string dir = guiTempDir();
    writeFile(dir + "/kenwise_c.ini", "[LOCATOR]\nviewfilew=2147483647\nviewentw=-2147483648\nposx=12\n");
    SettingsFile s("kenwise_c", dir);
    struct Case {
        const char* key;
        int low, high, want;
    } cases[] = {{"viewfilew", 0, 4000, 4000}, {"viewentw", 0, 4000, 0}, {"posx", -50, 50, 12}};
    for (const Case& c : cases) {
        int v = 7;
        EXPECT_EQ(1, s.ReadInt("LOCATOR", c.key, &v, c.low, c.high)) << c.key;
        EXPECT_EQ(c.want, v) << c.key;
    }
    int untouched = 7;
    EXPECT_EQ(0, s.ReadInt("LOCATOR", "missing", &untouched, 0, 5));
    EXPECT_EQ(7, untouched);
}

// ---- kenwise_c -build stopped part way -------------------------------------

std::vector<std::string> tempDatabases(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (struct dirent* e = readdir(d))
            if (std::string(e->d_name).rfind("p.kdb.", 0) == 0) names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// A project large enough that its analysis takes a while, with a database
// from an earlier run beside it.
std::string buildProject(const std::string& dir)
{
    std::string list;
    std::string body;
    for (int f = 0; f < 40; ++f) body += "int f" + std::to_string(f) + "(int a) { return a * " + std::to_string(f) + "; }\n";
    for (int i = 0; i < 300; ++i) {
        std::string name = "s" + std::to_string(i) + ".c";
        writeFile(dir + "/" + name, "static int x" + std::to_string(i) + ";\n" + body);
        list += name + "\n";
    }
    writeFile(dir + "/list.txt", list);
    writeFile(dir + "/p.kdc", "SourceListfile:list.txt\nDbFilename:p\n");
    writeFile(dir + "/p.kdb", "the old database\n");
    return dir + "/p.kdc";
}

// Starts kenwise_c -build on a project, under a file size limit when one is
// given, killed when it runs longer than `seconds`.
bool startBuild(testfs::ChildProcess& build, const std::string& project, rlim_t fileLimit, int seconds,
                bool keepOutput = false)
{
    testfs::RunOptions options;
    options.timeoutSeconds = seconds;
    options.discardOutput = !keepOutput;
    if (fileLimit)
        options.inChild = [fileLimit] {
            struct rlimit rl = {fileLimit, fileLimit};
            return setrlimit(RLIMIT_FSIZE, &rl) == 0;
        };
    return build.start({KENWISE_BIN_DIR "/kenwise_c", "-build", project}, options);
}

TEST(BuildStopped, ByASignalLeavesNoTemporaryDatabase)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        std::string dir = guiTempDir();
        std::string project = buildProject(dir);
        testfs::ChildProcess build;
        ASSERT_TRUE(startBuild(build, project, 0, 2 * kCaseSeconds));
        // Stopped once its new database is being written.
        bool writing = false;
        for (int i = 0; i < 6000 && !writing; ++i) {
            writing = !tempDatabases(dir).empty();
            if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(writing) << "no temporary database appeared";
        kill(build.pid(), sig);
        testfs::RunResult r = build.finish();
        ASSERT_FALSE(r.timedOut) << "did not end on signal " << sig;
        // Either the signal ended it, or the run had just finished.
        EXPECT_TRUE(r.signal ? r.signal == sig : r.status >= 0) << sig;
        EXPECT_TRUE(tempDatabases(dir).empty()) << "signal " << sig << " left " << tempDatabases(dir)[0];
        if (r.signal) {
            EXPECT_EQ("the old database\n", guiReadFile(dir + "/p.kdb")) << sig;
        }
    }
}

// kenwise_c reads a project's source list only from a regular file: a FIFO
// there (whose writer could hold the run for ever) is named and skipped.
TEST(BuildStopped, ASourceListThatIsAFifoIsSkippedNotWaitedFor)
{
    std::string dir = guiTempDir();
    std::string project = buildProject(dir);
    ASSERT_EQ(0, unlink((dir + "/list.txt").c_str()));
    ASSERT_EQ(0, mkfifo((dir + "/list.txt").c_str(), 0600));
    // A writer that opens the FIFO and then says nothing, as a hostile one would.
    pid_t writer = fork();
    if (writer == 0) {
        int fd = open((dir + "/list.txt").c_str(), O_WRONLY);
        pause();
        _exit(fd >= 0 ? 0 : 1);
    }
    testfs::ChildProcess build;
    ASSERT_TRUE(startBuild(build, project, 0, kCaseSeconds, true));
    testfs::RunResult r = build.finish();
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    ASSERT_FALSE(r.timedOut) << "hung on the FIFO";
    EXPECT_EQ(0, r.signal);
    EXPECT_NE(std::string::npos, r.err.find("list.txt: warning: source list cannot be read: is a FIFO")) << r.err;
}

TEST(BuildStopped, ByAFileSizeLimitFailsAndLeavesNoTemporaryDatabase)
{
    std::string dir = guiTempDir();
    std::string project = buildProject(dir);
    testfs::ChildProcess build;
    ASSERT_TRUE(startBuild(build, project, 64 * 1024, kCaseSeconds * 5));
    testfs::RunResult r = build.finish();
    ASSERT_FALSE(r.timedOut) << "hung";
    ASSERT_EQ(0, r.signal) << "ended by signal " << r.signal;
    EXPECT_EQ(1, r.status);
    EXPECT_TRUE(tempDatabases(dir).empty());
    EXPECT_EQ("the old database\n", guiReadFile(dir + "/p.kdb"));
}

}  // namespace
