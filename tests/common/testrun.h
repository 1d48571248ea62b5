// Running a program in a child process for a test, without a shell in
// between: the arguments, additions to the environment and the working
// folder are given; standard input comes from /dev/null; standard output
// and error are captured apart (or together) through pipes that are read
// while the program runs, so a talkative program never stalls; a program
// that outlives its time is killed; the result tells how it ended.
// Header-only, since each subsystem's tests link only their own support
// sources.
#ifndef KENWISE_TESTS_COMMON_TESTRUN_H
#define KENWISE_TESTS_COMMON_TESTRUN_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testfs {

struct RunOptions {
    std::string cwd;               // where the program starts; empty: the test's own folder
    std::vector<std::string> env;  // "NAME=value" entries set in the program's environment
    int timeoutSeconds = 0;        // killed (SIGKILL) when still running after this; 0: no limit
    bool errToOut = false;         // standard error goes into out with standard output
    bool discardOutput = false;    // both outputs go to /dev/null, nothing is captured
    // Runs in the child just before the program replaces it (after the
    // outputs are set up, before the change of folder); false ends the
    // child with status 125.
    std::function<bool()> inChild;
};

struct RunResult {
    int status = -1;        // exit status; -1 when the program did not exit normally
    int signal = 0;         // the signal that ended it; 0 when it exited
    bool timedOut = false;  // killed because its time was up
    std::string out, err;   // what it wrote to standard output and error
};

// A started program. A child still running when the object goes is killed
// and collected.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        closeAll();
    }

    // Starts argv[0] (a path, or a name looked up on PATH) with the other
    // words as its arguments; false when no child could be made. A program
    // that cannot be executed ends with status 127, a working folder that
    // cannot be entered with 126.
    bool start(const std::vector<std::string>& argv, const RunOptions& options = {})
    {
        if (argv.empty() || pid_ > 0) return false;
        timedOut_ = false;
        linesSeen_ = 0;
        result_ = RunResult();
        if (options.timeoutSeconds > 0)
            deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
        else
            deadline_.reset();
        int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
        if (!options.discardOutput && (pipe2(outPipe, O_CLOEXEC) != 0 ||
                                       (!options.errToOut && pipe2(errPipe, O_CLOEXEC) != 0))) {
            for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
                if (fd >= 0) close(fd);
            return false;
        }
        // Everything the child needs is made before the fork.
        std::vector<std::string> env = environment(options.env);
        std::vector<char*> args, envp;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            int null = open("/dev/null", O_RDWR | O_CLOEXEC);
            dup2(null, 0);
            dup2(options.discardOutput ? null : outPipe[1], 1);
            dup2(options.discardOutput ? null : options.errToOut ? outPipe[1] : errPipe[1], 2);
            // The signals that end a program start at their default however
            // the tests were started (a script's background job ignores
            // SIGINT and SIGQUIT): a test that wants one ignored says so.
            for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) signal(sig, SIG_DFL);
            if (options.inChild && !options.inChild()) _exit(125);
            if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
            execvpe(args[0], args.data(), envp.data());
            _exit(127);
        }
        for (int fd : {outPipe[1], errPipe[1]})
            if (fd >= 0) close(fd);
        outFd_ = outPipe[0];
        errFd_ = errPipe[0];
        if (pid_ < 0) {
            closeAll();
            return false;
        }
        return true;
    }

    pid_t pid() const { return pid_; }
    // The output collected so far.
    const std::string& out() const { return result_.out; }

    // Collects output until standard output holds `lines` line ends; false
    // when the output ended or the time ran out before.
    bool waitForLines(int lines) { return collect(lines) >= lines; }

    // Collects the rest of the output and waits for the program to end,
    // killing it when its time is up; the result.
    RunResult finish()
    {
        collect(-1);
        int st = 0;
        while (pid_ > 0) {
            pid_t done = waitpid(pid_, &st, WNOHANG);
            if (done == pid_ || (done < 0 && errno != EINTR)) break;
            if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) {
                kill(pid_, SIGKILL);
                timedOut_ = true;
                waitpid(pid_, &st, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
        closeAll();
        result_.timedOut = timedOut_;
        result_.status = !timedOut_ && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        result_.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
        return result_;
    }

private:
    // The test's environment with the given entries set.
    static std::vector<std::string> environment(const std::vector<std::string>& set)
    {
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            bool replaced = std::any_of(set.begin(), set.end(), [&](const std::string& s) {
                return s.compare(0, name.size() + 1, name + "=") == 0;
            });
            if (!replaced) env.push_back(entry);
        }
        env.insert(env.end(), set.begin(), set.end());
        return env;
    }

    // Reads both pipes until standard output holds `lines` line ends (-1:
    // until both end) or the time is up, when the child is killed. The
    // line ends seen.
    int collect(int lines)
    {
        char buf[65536];
        while ((outFd_ >= 0 || errFd_ >= 0) && (lines < 0 || linesSeen_ < lines)) {
            int wait = -1;
            if (deadline_) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline_ -
                                                                                  std::chrono::steady_clock::now());
                if (left.count() <= 0) {
                    if (pid_ > 0) kill(pid_, SIGKILL);
                    timedOut_ = true;
                    closeAll();
                    break;
                }
                wait = static_cast<int>(std::min<long long>(left.count(), 1000));
            }
            struct pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
            int n = poll(fds, 2, wait);
            if (n < 0 && errno != EINTR) break;
            for (int i = 0; i < 2 && n > 0; ++i) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                int& fd = i == 0 ? outFd_ : errFd_;
                ssize_t got = read(fd, buf, sizeof buf);
                if (got > 0) {
                    (i == 0 ? result_.out : result_.err).append(buf, static_cast<size_t>(got));
                    if (i == 0) linesSeen_ += static_cast<int>(std::count(buf, buf + got, '\n'));
                } else if (got == 0 || errno != EINTR) {
                    close(fd);
                    fd = -1;
                }
            }
        }
        return linesSeen_;
    }

    void closeAll()
    {
        for (int* fd : {&outFd_, &errFd_})
            if (*fd >= 0) {
                close(*fd);
                *fd = -1;
            }
    }

    pid_t pid_ = -1;
    int outFd_ = -1, errFd_ = -1;
    int linesSeen_ = 0;
    bool timedOut_ = false;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    RunResult result_;
};

// Runs a program to its end (see ChildProcess::start); a result with
// status -1 when it could not be started.
inline RunResult runChild(const std::vector<std::string>& argv, const RunOptions& options = {})
{
    ChildProcess child;
    if (!child.start(argv, options)) return RunResult();
    return child.finish();
}

}  // namespace testfs

#endif
