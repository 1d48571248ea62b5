// The real kenwise_c and k_client_c around start-up: a client that arrives
// while the program starts finds it (its lock) and is served by it, never
// starting a second one; the settings boxes that start-up raises come once,
// after the main window is up; a client that starts the program on a
// project whose sources changed since analysis is served from the stale
// database. Under the sanitizers, any fault shows in the program's exit
// status or its error output.
#include "gui/main/splashframe.h"
#include "gui/support/guiprocess.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The shown top-level windows of another process by title, through libX11
// taken at run time (the toolkit has it loaded).
struct XWindows {
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    Display* display = nullptr;
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XQueryTree) queryTree = nullptr;
    decltype(&XGetWindowAttributes) attributes = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) property = nullptr;
    decltype(&XFree) xfree = nullptr;
    decltype(&XSetInputFocus) setFocus = nullptr;
    decltype(&XSync) sync = nullptr;

    XWindows()
    {
        if (!lib) return;
        openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(lib, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(lib, "XCloseDisplay"));
        queryTree = reinterpret_cast<decltype(queryTree)>(dlsym(lib, "XQueryTree"));
        attributes = reinterpret_cast<decltype(attributes)>(dlsym(lib, "XGetWindowAttributes"));
        internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(lib, "XInternAtom"));
        property = reinterpret_cast<decltype(property)>(dlsym(lib, "XGetWindowProperty"));
        xfree = reinterpret_cast<decltype(xfree)>(dlsym(lib, "XFree"));
        setFocus = reinterpret_cast<decltype(setFocus)>(dlsym(lib, "XSetInputFocus"));
        sync = reinterpret_cast<decltype(sync)>(dlsym(lib, "XSync"));
        if (openDisplay) display = openDisplay(nullptr);
    }
    ~XWindows()
    {
        if (display) closeDisplay(display);
    }
    std::string Title(Window w)
    {
        Atom utf8 = internAtom(display, "UTF8_STRING", False);
        Atom name = internAtom(display, "_NET_WM_NAME", False);
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::string title;
        if (property(display, w, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
            data) {
            title.assign(reinterpret_cast<char*>(data), count);
            xfree(data);
        }
        return title;
    }
    // A shown window whose title is `title` (or begins with it, with
    // `prefix`); 0 when there is none.
    Window Find(const std::string& title, wxRect* rect = nullptr, bool prefix = false)
    {
        if (!display) return 0;
        Window root = DefaultRootWindow(display), parent, *children = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (!queryTree(display, root, &root, &parent, &children, &n)) return 0;
        for (unsigned i = 0; i < n && !found; ++i) {
            XWindowAttributes a;
            if (!attributes(display, children[i], &a) || a.map_state != IsViewable) continue;
            std::string t = Title(children[i]);
            if (prefix ? t.compare(0, title.size(), title) != 0 : t != title) continue;
            found = children[i];
            if (rect) *rect = wxRect(a.x, a.y, a.width, a.height);
        }
        if (children) xfree(children);
        return found;
    }
    bool WaitFor(const std::string& title, bool shown, int ms, wxRect* rect = nullptr, bool prefix = false)
    {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            if ((Find(title, rect, prefix) != 0) == shown) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < end);
        return false;
    }
    // Answers a message box of that title with Return, as a user does;
    // again while it stays (a box just mapped may not take the focus yet).
    bool Answer(const std::string& title)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            wxRect rect;
            Window w = Find(title, &rect);
            if (!w) return true;
            wxUIActionSimulator sim;
            sim.MouseMove(rect.GetX() + rect.GetWidth() / 2, rect.GetY() + rect.GetHeight() / 2);
            setFocus(display, w, RevertToPointerRoot, CurrentTime);
            sync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sim.Char(WXK_RETURN);
            if (WaitFor(title, false, 3000)) return true;
        }
        return false;
    }
};

// The kenwise_c processes whose environment names `runtime` as their
// XDG_RUNTIME_DIR: ours, whoever started them.
std::vector<pid_t> kenwisePrograms(const std::string& runtime)
{
    std::vector<pid_t> found;
    std::string want = "XDG_RUNTIME_DIR=" + runtime;
    DIR* proc = opendir("/proc");
    if (!proc) return found;
    while (dirent* e = readdir(proc)) {
        pid_t pid = atoi(e->d_name);
        if (pid <= 0) continue;
        std::string base = std::string("/proc/") + e->d_name;
        char exe[4096];
        ssize_t n = readlink((base + "/exe").c_str(), exe, sizeof exe - 1);
        if (n <= 0) continue;
        exe[n] = '\0';
        std::string name = exe;
        if (name.size() < 10 || name.compare(name.size() - 10, 10, "/kenwise_c") != 0) continue;
        std::stringstream env(guiReadFile(base + "/environ"));
        std::string var;
        bool ours = false;
        while (std::getline(env, var, '\0')) ours = ours || var == want;
        if (ours) found.push_back(pid);
    }
    closedir(proc);
    return found;
}

struct ClientRun {
    int status = -1;
    std::string err;
};

// Runs k_client_c to its end (the program it talks to is another process).
ClientRun client(const std::vector<std::string>& words, int seconds = 90)
{
    ClientRun run;
    std::string errPath = guiTempDir() + "/stderr";
    run.status = guiWaitChild(guiStartClient(words, {"", errPath}), seconds, false);
    run.err = guiReadFile(errPath);
    return run;
}

std::string sanitizerFindings(const std::string& text)
{
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "runtime error"})
        if (text.find(mark) != std::string::npos) return text.substr(text.find(mark), 3000);
    return std::string();
}

// Private settings and socket folders; every kenwise_c left of the test is
// killed at its end.
struct RealStartTest : testing::Test {
    std::string settings = guiTempDir(), runtime = guiTempDir();
    XWindows x;
    void SetUp() override
    {
        ASSERT_TRUE(x.display) << "libX11 and the display";
        setenv("windir", settings.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ASSERT_EQ(0, x.Find(kenwiseTitle)) << "no other kenwise_c on this display";
    }
    void TearDown() override
    {
        for (pid_t pid : kenwisePrograms(runtime)) kill(pid, SIGKILL);
        // Their windows go with them before the next test looks.
        x.WaitFor(kenwiseTitle, false, 10000);
        unsetenv("windir");
        unsetenv("XDG_RUNTIME_DIR");
    }
    bool Ended(int ms = 30000)
    {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (!kenwisePrograms(runtime).empty())
            if (Clock::now() > end)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return true;
    }
};

TEST_F(RealStartTest, AClientArrivingDuringStartUpIsServedByTheOneProgramAfterItsSettingsBoxes)
{
    // A folder at the settings file's name: start-up can neither read nor
    // save its settings.
    std::string ini = settings + "/kenwise_c.ini";
    ASSERT_EQ(0, mkdir(ini.c_str(), 0700));
    std::string project = guiSampleDir() + "/sample.kdc";
    ASSERT_FALSE(guiSampleDir().empty());

    std::string program = std::string(KENWISE_BIN_DIR) + "/kenwise_c", log = runtime + "/kenwise.log";
    char* argv[] = {&program[0], nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), &fa, nullptr, argv, environ));
    posix_spawn_file_actions_destroy(&fa);

    // The socket (and the lock before it) come first in start-up: the
    // client arrives while the splash is still up.
    std::string socket = runtime + "/kenwise/4242";
    struct stat st;
    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (lstat(socket.c_str(), &st) != 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(0, lstat(socket.c_str(), &st)) << guiReadFile(log);
    EXPECT_EQ(0, x.Find(kenwiseTitle)) << "the main window is not up yet";
    std::string errPath = guiTempDir() + "/stderr";
    pid_t clientPid = guiStartClient({"-p", project, "-f", "shape.cpp", "-a", "viewsource"}, {"", errPath});
    ASSERT_GT(clientPid, 0);

    // Each box once, after start-up: the main window is up beneath it.
    for (const char* title : {"Settings Not Read", "Settings Not Saved"}) {
        ASSERT_TRUE(x.WaitFor(title, true, 60000)) << title << "\n" << guiReadFile(log);
        EXPECT_NE(0u, x.Find(kenwiseTitle)) << title << " only once the main window is up";
        // From here on the settings can be saved again.
        if (std::string(title) == "Settings Not Read") ASSERT_EQ(0, rmdir(ini.c_str()));
        ASSERT_TRUE(x.Answer(title)) << title;
    }
    // Then the client's command runs: the file's source opens.
    int status = guiWaitChild(clientPid, 120, false);
    EXPECT_EQ(0, status) << guiReadFile(errPath);
    EXPECT_TRUE(x.WaitFor("File: ", true, 30000, nullptr, true)) << "the command was served";
    EXPECT_FALSE(x.WaitFor("Settings Not Read", true, 1500));
    EXPECT_FALSE(x.WaitFor("Settings Not Saved", true, 100));
    std::vector<pid_t> programs = kenwisePrograms(runtime);
    ASSERT_EQ(1u, programs.size()) << "one kenwise_c";
    EXPECT_EQ(pid, programs[0]);

    EXPECT_EQ(0, client({"-a", "exit"}).status);
    int st2 = 0;
    EXPECT_EQ(pid, waitpid(pid, &st2, 0));
    EXPECT_TRUE(WIFEXITED(st2) && WEXITSTATUS(st2) == 0) << guiReadFile(log);
    EXPECT_EQ("", sanitizerFindings(guiReadFile(log)));
}

TEST_F(RealStartTest, AClientStartingTheProgramOnAStaleProjectIsServedFromItsDatabase)
{
    // A project analysed, then a source changed: the database is stale.
    std::string dir = guiTempDir();
    {
        std::ofstream(dir + "/a.c") << "int helper(int x) { return x + 1; }\nint main(void) { return helper(2); }\n";
        std::ofstream(dir + "/p.kdc") << "Compiler:GNU C/C++ (x86-64 Linux)\nDbFilename:p.kdb\nSources:a.c\n";
    }
    std::string kenc = std::string(KENWISE_BIN_DIR) + "/kenc", kdc = dir + "/p.kdc";
    char* argv[] = {&kenc[0], const_cast<char*>("-kdc"), &kdc[0], const_cast<char*>("-q"), nullptr};
    pid_t analysis = 0;
    ASSERT_EQ(0, posix_spawn(&analysis, kenc.c_str(), nullptr, nullptr, argv, environ));
    ASSERT_EQ(0, guiWaitChild(analysis, 120, false));
    timeval later[2];
    gettimeofday(&later[0], nullptr);
    later[0].tv_sec += 60;
    later[1] = later[0];
    ASSERT_EQ(0, utimes((dir + "/a.c").c_str(), later));

    // No kenwise_c runs: the client starts one; the command is carried out
    // on the stale database, without waiting on the updated-files window.
    ClientRun run = client({"-p", kdc, "-f", "a.c", "-a", "viewsource"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(x.WaitFor("File: " + dir + "/a.c", true, 30000));
    EXPECT_EQ(0u, x.Find("Updated Project Source Files"));
    ASSERT_EQ(1u, kenwisePrograms(runtime).size());

    // A file the database lacks: the client fails with the reason at once,
    // while the program's box waits for the user.
    run = client({"-p", kdc, "-f", "b.c", "-a", "viewsource"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.err.find("File \"b.c\" was not found in the current project")) << run.err;
    EXPECT_TRUE(x.WaitFor("Client Command Not fully processed", true, 30000));

    EXPECT_EQ(0, client({"-a", "exit"}).status);
    EXPECT_TRUE(Ended()) << "kenwise_c ended";
}

}  // namespace
