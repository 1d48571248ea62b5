// The command client: command line, finding or starting kenwise_c, frames.
#include "client/commandclient.h"

#include "client/clientprotocol.h"
#include "foundation/args.h"
#include "foundation/str.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace CCP = ClientCommandProtocol;

namespace {

using Clock = std::chrono::steady_clock;

// How long the client keeps trying a server that does not take the
// connection or closes it unanswered (busy, or still starting), how long a
// server that refused a command because it was busy is asked again, and how
// long one answer may take.
constexpr int kConnectMs = 30000;
constexpr int kBusyMs = 5000;
constexpr int kAnswerMs = 10000;
// How long the outcome of a command may take: opening a large project, or
// a dialog of kenwise_c's that the command waits for.
constexpr int kResultMs = 120000;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The socket folder when it is safely ours; empty when it is missing or
// unsafe (then the reason was written once). Whoever could write in an
// unsafe one could pose as the server.
std::string clientFolder(bool* unsafe)
{
    std::string dir = CCP::socketFolder(), error;
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0) return std::string();
    if (!CCP::socketFolderSafe(dir, &error)) {
        if (unsafe && !*unsafe) fprintf(stderr, "k_client_c: %s\n", error.c_str());
        if (unsafe) *unsafe = true;
        return std::string();
    }
    return dir;
}

// A connection to the server's socket, or -1.
int clientConnect(bool* unsafe)
{
    std::string dir = clientFolder(unsafe);
    if (dir.empty()) return -1;
    std::string path = CCP::socketPath(dir);
    sockaddr_un addr{};
    if (path.size() >= sizeof addr.sun_path) return -1;
    addr.sun_family = AF_UNIX;
    memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // A server whose queue of connections is full makes connect wait: not
    // for ever.
    timeval wait{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// How a conversation went.
enum class Talk {
    Done,        // every frame accepted
    Unanswered,  // no connection, or closed before the first answer
    Refused,     // a frame was refused (the server is busy)
    Dropped,     // closed after some answers
    Silent,      // no answer in time: it may still read the frames later
    Failed,      // the command was not carried out (the reason is kept)
    Pending,     // the command's outcome did not come in time
};

// Reads exactly `size` bytes within `ms`; false on a timeout or a closed
// connection.
bool clientRead(int fd, char* to, size_t size, int ms)
{
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (size_t got = 0; got < size;) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        pollfd p{fd, POLLIN, 0};
        int ready = left > 0 ? poll(&p, 1, left) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        ssize_t n = recv(fd, to + got, size - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

// Reads the answer to a "result" frame: Done, Failed (the reason in
// *reason), Pending or Dropped.
Talk clientResult(int fd, std::string* reason)
{
    char answer = 0;
    pollfd p{fd, POLLIN, 0};
    int ready;
    do ready = poll(&p, 1, kResultMs);
    while (ready < 0 && errno == EINTR);
    if (ready == 0) return Talk::Pending;
    if (!clientRead(fd, &answer, 1, kAnswerMs)) return Talk::Dropped;
    // A program that does not know "result" refuses it: it said nothing
    // more than that it took the command.
    if (answer != CCP::kReplyFailed) return Talk::Done;
    unsigned char size[2];
    if (!clientRead(fd, reinterpret_cast<char*>(size), 2, kAnswerMs)) return Talk::Dropped;
    std::string text((size_t(size[0]) << 8) | size[1], '\0');
    if (text.size() > CCP::kDataMax || !clientRead(fd, &text[0], text.size(), kAnswerMs)) return Talk::Dropped;
    *reason = text;
    return Talk::Failed;
}

using Frames = std::vector<std::pair<const char*, std::string>>;

// Writes the frames whole; false when the connection would not take them.
bool clientWrite(int fd, const Frames& frames)
{
    std::string bytes;
    for (const auto& f : frames) bytes += CCP::frameEncode(f.first, f.second);
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

// Reads the answers to the frames sent on fd, the first within firstMs.
Talk clientAnswers(int fd, const Frames& frames, int firstMs, std::string* refused, std::string* reason)
{
    Talk result = Talk::Done;
    for (size_t i = 0; i < frames.size() && result == Talk::Done; ++i) {
        if (strcmp(frames[i].first, CCP::kItemResult) == 0) {
            result = clientResult(fd, reason);
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        char answer = 0;
        int ready;
        do ready = poll(&p, 1, i == 0 ? firstMs : kAnswerMs);
        while (ready < 0 && errno == EINTR);
        ssize_t n = ready > 0 ? recv(fd, &answer, 1, 0) : -1;
        if (ready == 0)
            result = Talk::Silent;
        else if (n != 1)
            result = i == 0 ? Talk::Unanswered : Talk::Dropped;
        else if (answer != CCP::kReplyAccepted) {
            result = Talk::Refused;
            // Named by what it asked: the action word, or the selection.
            if (refused) *refused = frames[i].second.empty() ? frames[i].first : frames[i].second;
        }
    }
    return result;
}

// Sends the frames on one connection and reads their answers.
Talk clientTalk(const Frames& frames, bool* unsafe, std::string* refused, std::string* reason)
{
    int fd = clientConnect(unsafe);
    if (fd < 0) return Talk::Unanswered;
    clientWrite(fd, frames);
    Talk result = clientAnswers(fd, frames, kAnswerMs, refused, reason);
    close(fd);
    return result;
}

// What the client says of a conversation that did not end in Done.
void clientSay(Talk talk, const std::string& refused, const std::string& reason, bool unsafe)
{
    if (talk == Talk::Refused)
        fprintf(stderr, "k_client_c: kenwise_c is busy and refused \"%s\"; the command was not carried out\n",
                refused.c_str());
    else if (talk == Talk::Dropped)
        fprintf(stderr, "k_client_c: kenwise_c closed the connection; the command was not carried out\n");
    else if (talk == Talk::Silent)
        fprintf(stderr, "k_client_c: kenwise_c did not answer in time; the command may not have been carried out\n");
    else if (talk == Talk::Failed)
        fprintf(stderr, "k_client_c: %s\n", reason.c_str());
    else if (talk == Talk::Pending)
        fprintf(stderr,
                "k_client_c: kenwise_c has not carried out the command yet (a dialog of its may be open); it may "
                "still do so\n");
    else if (!unsafe)
        fprintf(stderr, "k_client_c: kenwise_c does not answer; the command was not carried out\n");
}

// The conversation, again while the server is busy or does not answer, for
// a bounded time; a failure is reported.
bool clientSend(const Frames& frames, bool* unsafe)
{
    auto start = Clock::now();
    std::string refused, reason;
    Talk talk;
    for (;;) {
        talk = clientTalk(frames, unsafe, &refused, &reason);
        if (talk != Talk::Unanswered && talk != Talk::Refused) break;
        if (*unsafe) break;
        auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (waited > (talk == Talk::Refused ? kBusyMs : kConnectMs)) break;
        pause(talk == Talk::Refused ? 100 : 20);
    }
    if (talk == Talk::Done) return true;
    clientSay(talk, refused, reason, *unsafe);
    return false;
}

// A lock file that is no regular file can neither be waited for nor
// taken: said at once, and nothing more is tried.
void clientLockRefused(const std::string& problem, bool* unsafe)
{
    if (!*unsafe) fprintf(stderr, "k_client_c: %s\n", problem.c_str());
    *unsafe = true;
}

// 1 when a kenwise_c holds the lock beside the socket: it serves the
// socket, or is about to.
int clientLockHeld(bool* unsafe)
{
    std::string dir = clientFolder(unsafe);
    if (dir.empty()) return 0;
    std::string path = CCP::socketLockPath(dir), problem = CCP::lockFileProblem(path);
    if (!problem.empty()) {
        clientLockRefused(problem, unsafe);
        return 0;
    }
    int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st;
    int held = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_SH | LOCK_NB) != 0;
    close(fd);
    return held;
}

// The lock that decides who starts kenwise_c: -1 when another kenwise_c
// serves the socket or is starting (or the folder is unusable), else the
// descriptor holding it.
int clientTakeStartLock(bool* unsafe)
{
    std::string dir = CCP::socketFolder(), error;
    if (!CCP::socketFolderMake(dir, &error)) {
        if (!*unsafe) fprintf(stderr, "k_client_c: %s\n", error.c_str());
        *unsafe = true;
        return -1;
    }
    std::string path = CCP::socketLockPath(dir), problem = CCP::lockFileProblem(path);
    if (!problem.empty()) {
        clientLockRefused(problem, unsafe);
        return -1;
    }
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Replaced between the look and the opening: named all the same.
        if (fd >= 0) close(fd);
        clientLockRefused(path + ": the command lock is not a regular file; remove it", unsafe);
        return -1;
    }
    // Other clients look at the lock for a moment (clientLockHeld): only a
    // lock held for longer is a program's.
    for (int i = 0; i < 25; ++i) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        pause(20);
    }
    close(fd);
    return -1;
}

// kenwise_c beside this program, else by its name along PATH; it is handed
// the start lock (as descriptor 3), so it holds it from its first moment,
// and this client's conversation (as descriptor 4), so it serves it first.
int clientStartServer(const std::string& argv0, int lockFd, int conversationFd)
{
    std::string program;
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        const char* slash = strrchr(self, '/');
        if (slash) program = std::string(self, size_t(slash - self)) + "/kenwise_c";
    }
    if (program.empty()) {
        size_t slash = argv0.rfind('/');
        program = slash == std::string::npos ? "kenwise_c" : argv0.substr(0, slash) + "/kenwise_c";
    }
    std::vector<std::string> env;
    size_t nameLen = strlen(CCP::kLockFdVariable);
    size_t firstLen = strlen(CCP::kFirstFdVariable);
    for (char** e = environ; *e; ++e)
        if ((strncmp(*e, CCP::kLockFdVariable, nameLen) != 0 || (*e)[nameLen] != '=') &&
            (strncmp(*e, CCP::kFirstFdVariable, firstLen) != 0 || (*e)[firstLen] != '='))
            env.push_back(*e);
    env.push_back(std::string(CCP::kLockFdVariable) + "=3");
    env.push_back(std::string(CCP::kFirstFdVariable) + "=4");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    // Started by argument vector, with no arguments: the project comes by
    // the "project" frame. It outlives us, so it keeps nothing of ours: its
    // standard input, output and error are /dev/null (an editor that reads
    // our output waits for its end, and the toolkit's warnings are not the
    // editor's), no other descriptor than the lock is passed on, and it runs
    // in a session of its own, away from the caller's terminal and its
    // Ctrl-C.
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // Moved above 4 first: a dup2 onto itself would keep close-on-exec.
    int high = fcntl(lockFd, F_DUPFD_CLOEXEC, 10);
    int highConversation = fcntl(conversationFd, F_DUPFD_CLOEXEC, 10);
    posix_spawn_file_actions_adddup2(&files, high >= 0 ? high : lockFd, 3);
    posix_spawn_file_actions_adddup2(&files, highConversation >= 0 ? highConversation : conversationFd, 4);
    posix_spawn_file_actions_addclosefrom_np(&files, 5);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    int rc = program.find('/') == std::string::npos
                 ? posix_spawnp(&pid, program.c_str(), &files, &attr, argv, envp.data())
                 : posix_spawn(&pid, program.c_str(), &files, &attr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (high >= 0) close(high);
    if (highConversation >= 0) close(highConversation);
    if (rc != 0) fprintf(stderr, "k_client_c: cannot start %s: %s\n", program.c_str(), strerror(rc));
    return rc == 0;
}

bool optionMatches(const std::string& word, char letter)
{
    return word.size() >= 2 && word[0] == '-' && tolower(static_cast<unsigned char>(word[1])) == letter;
}

// A path given relative to the client's folder means that folder's file,
// whatever kenwise_c's own current folder is.
std::string clientAbsolute(const std::string& path)
{
    if (path.empty() || path[0] == '/') return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

}  // namespace

const char* clientUsage(void)
{
    // The actions from the one table the parser and kenwise_c's dispatch read.
    static const std::string usage =
        "Usage: k_client_c [-p project] [-f file] [-c class] -a action\n"
        "       k_client_c name [file [line [column]]]\n"
        "Passes a command to the running kenwise_c (started when an action needs it).\n" +
        CCP::actionWordList("Actions:", 80) +
        "The second form selects the entity in the entity locator.\n"
        "Exit status: 0 when the command was carried out, 1 when it was not (the\n"
        "reason on standard error), 2 for a bad command line.\n";
    return usage.c_str();
}

std::string clientSelectionWord(const std::string& word)
{
    if (!word.empty() && word.find_first_of(" \"") == std::string::npos) return word;
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

ClientCommand clientCommandParse(const std::vector<std::string>& args)
{
    ClientCommand cmd;
    size_t argc = args.size();
    if (argc >= 2 && (args[1] == "--help" || args[1] == "-h")) {
        cmd.help = true;
        return cmd;
    }
    if (argc < 2) {
        cmd.bad = "no command given";
        return cmd;
    }
    cmd.optionForm = !args[1].empty() && args[1][0] == '-';
    if (cmd.optionForm) {
        // The options' values by the console programs' one rule: a value
        // never starts with "-", so "-p -a open" is a project without its
        // name, not a project named "-a".
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (int i = 1; i < int(argc); ++i) {
            const std::string word = args[size_t(i)];
            struct {
                char letter;
                bool* has;
                std::string* value;
            } options[] = {{'p', &cmd.hasProject, &cmd.project},
                           {'c', &cmd.hasClass, &cmd.cls},
                           {'f', &cmd.hasFile, &cmd.file},
                           {'a', &cmd.hasAction, &cmd.action}};
            bool known = false;
            for (auto& o : options) {
                if (!optionMatches(word, o.letter)) continue;
                known = true;
                if (const char* value = argsValue(int(argc), argv.data(), &i, true)) {
                    *o.value = value;
                    *o.has = true;
                } else if (cmd.bad.empty()) {
                    cmd.bad = "option \"" + word + "\" needs a value";
                }
                break;
            }
            if (!known && cmd.bad.empty()) cmd.bad = "unknown option \"" + word + "\"";
        }
        if (!cmd.bad.empty()) return cmd;
        if (!cmd.hasAction)
            cmd.bad = "an action is needed (-a action)";
        else if (!ClientCommandProtocol::actionFind(cmd.action.c_str()))
            cmd.bad = "unknown action \"" + cmd.action + "\"";
        return cmd;
    }
    if (argc > 5) {
        cmd.bad = "a selection takes at most four words: name [file [line [column]]]";
        return cmd;
    }
    for (size_t i = 1; i < argc; ++i) {
        if (i > 1) cmd.selection += ' ';
        cmd.selection += clientSelectionWord(args[i]);
    }
    return cmd;
}

int clientRun(const std::vector<std::string>& args)
{
    ClientCommand cmd = clientCommandParse(args);
    if (cmd.help) {
        fputs(clientUsage(), stdout);
        return 0;
    }
    if (!cmd.bad.empty()) {
        fprintf(stderr, "k_client_c: %s\n%s", cmd.bad.c_str(), clientUsage());
        return 2;
    }
    if (cmd.hasProject) cmd.project = clientAbsolute(cmd.project);

    bool unsafe = false;
    int fd = clientConnect(&unsafe);
    bool running = fd >= 0;
    if (fd >= 0) close(fd);

    Frames frames;
    if (cmd.optionForm) {
        frames.push_back({CCP::kItemClear, ""});
        if (cmd.hasFile) frames.push_back({CCP::kItemFile, cmd.file});
        if (cmd.hasProject) frames.push_back({CCP::kItemProject, cmd.project});
        if (cmd.hasClass) frames.push_back({CCP::kItemClass, cmd.cls});
        frames.push_back({CCP::kItemAction, cmd.action});
        frames.push_back({CCP::kItemResult, ""});
        // A server that is busy or still starting is waited for; one is
        // started only when none serves the socket and no other client is
        // starting one: whoever takes the lock starts it.
        const CCP::ActionWord* word = CCP::actionFind(cmd.action.c_str());
        bool wantsStart = word && word->action != CCP::Action::Exit && word->action != CCP::Action::Close;
        if (!running && !unsafe && wantsStart) {
            int lock = clientTakeStartLock(&unsafe);
            if (lock >= 0) {
                // This client's conversation goes with the program it starts,
                // its frames written before it runs: it is served before any
                // client that arrives while the program starts.
                Frames first = {{CCP::kItemAction, "iconize"}};
                first.insert(first.end(), frames.begin(), frames.end());
                int pair[2] = {-1, -1};
                if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0 || !clientWrite(pair[0], first)) {
                    fprintf(stderr, "k_client_c: cannot start kenwise_c: %s\n", strerror(errno));
                    return 1;
                }
                bool started = clientStartServer(args.empty() ? std::string() : args[0], lock, pair[1]);
                close(lock);
                close(pair[1]);
                if (!started) {
                    close(pair[0]);
                    return 1;
                }
                // The program may take a while to start before it answers.
                std::string refused, reason;
                Talk talk = clientAnswers(pair[0], first, kConnectMs + kAnswerMs, &refused, &reason);
                close(pair[0]);
                if (talk == Talk::Done) return 0;
                // It did not take the conversation (it serves no commands, or
                // ended): the socket is tried as by any other client.
                if (talk != Talk::Unanswered) {
                    clientSay(talk, refused, reason, unsafe);
                    return 1;
                }
            }
            running = !unsafe;
        } else if (!running && !unsafe) {
            running = clientLockHeld(&unsafe);
        }
        if (!running) return 1;
    } else {
        if (!running && !unsafe) running = clientLockHeld(&unsafe);
        if (!running) {
            if (!unsafe)
                fprintf(stderr,
                        "Kenwise Client Error: Failed to find Kenwise server.\nIs Kenwise Currently Running?\n");
            return 1;
        }
        frames.push_back({CCP::kItemFileSelection, cmd.selection});
        frames.push_back({CCP::kItemResult, ""});
    }
    return clientSend(frames, &unsafe) ? 0 : 1;
}
