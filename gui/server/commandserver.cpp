// The command server: the socket, its connections and frames, and the
// stored command texts.
#include "gui/guipch.h"

#include "gui/server/commandserver.h"

#include "client/clientprotocol.h"
#include "foundation/debug.h"
#include "foundation/str.h"
#include "gui/main/busyguard.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/main/popupmenu.h"
#include "gui/main/windowservices.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/evtloop.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace CCP = ClientCommandProtocol;

CommandServer* theCommandServer = nullptr;

std::string commandPokeText(const void* data, size_t size)
{
    if (!data) return std::string();
    size_t n = size < CCP::kDataMax ? size : CCP::kDataMax;
    const char* bytes = static_cast<const char*>(data);
    const void* nul = memchr(bytes, '\0', n);
    if (nul) n = size_t(static_cast<const char*>(nul) - bytes);
    return std::string(bytes, n);
}

// One peer's connection: the frame being read (never more than one frame's
// bounded size) and the texts this peer stored.
struct CommandConnection {
    CommandServer* server = nullptr;
    int fd = -1;
    unsigned watch = 0, deadline = 0;
    unsigned char buf[CCP::kFrameMax];
    size_t have = 0;
    long body = -1;  // the frame's body size once its header is read
    unsigned frames = 0;
    bool hasProject = false, hasFile = false, hasClass = false, hasAction = false;
    std::string project, file, cls, action;
    // The outcome of the last command this peer sent, for its "result"
    // frame, which is answered once the outcome is known.
    unsigned long id = 0;
    // The commands this peer sent, counted: only the last one's outcome
    // answers its "result" (a starting client sends "iconize" before its
    // own command on the same connection).
    unsigned long commands = 0;
    enum Outcome { None, Running, Done, Failed } outcome = None;
    std::string reason;
    bool awaitingResult = false;
};

struct CommandServerAccess {
    static std::set<CommandConnection*>& Connections(CommandServer* s) { return s->connections_; }
    static int ListenFd(CommandServer* s) { return s->listenFd_; }
};

namespace {

// A conversation holds a handful of frames; a peer that keeps sending is
// not a client.
constexpr unsigned kFramesPerConnection = 32;
// Frames and connections taken per wake-up, so one busy peer cannot keep
// the main loop from the windows.
constexpr unsigned kFramesPerWake = 8;
constexpr unsigned kAcceptsPerWake = 16;
// How long a peer may wait for its command's outcome: the command may wait
// for a dialog the user has open. The client gives up before that.
constexpr unsigned kResultSeconds = 600;

// The debug switch commands:trace (DEBUG_commands_trace=1): every command
// taken is said on standard error, in the order taken, so that a script
// (or a test) can wait until a client's command is in the queue.
int g_trace = 0;

void commandTaken(const std::string& what)
{
    if (g_trace) fprintf(stderr, "kenwise_c: command taken: %s\n", what.c_str());
}

// The open connections by id: a command that ends finds its peer here, or
// learns that it has gone.
std::unordered_map<unsigned long, CommandConnection*> g_connectionsById;
unsigned long g_lastConnectionId = 0;

// The answer to a "result" frame; false when the peer cannot take it.
bool connectionAnswerResult(CommandConnection* c)
{
    std::string answer =
        c->outcome == CommandConnection::Failed ? CCP::failureEncode(c->reason) : std::string(1, CCP::kReplyAccepted);
    return send(c->fd, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL) == ssize_t(answer.size());
}

// A command's outcome: empty when it was carried out, else why not. Only
// the first one counts; the peer hears it at once when it is waiting.
void commandOutcome(unsigned long id, unsigned long command, const std::string& failure)
{
    auto it = g_connectionsById.find(id);
    if (it == g_connectionsById.end() || it->second->outcome != CommandConnection::Running) return;
    if (it->second->commands != command) return;
    CommandConnection* c = it->second;
    c->outcome = failure.empty() ? CommandConnection::Done : CommandConnection::Failed;
    c->reason = failure;
    if (!c->awaitingResult) return;
    c->awaitingResult = false;
    if (!connectionAnswerResult(c)) g_source_remove(c->watch);  // deletes c
}

// Marks a command of the peer as under way; the reply its runner calls.
MainFrame::ClientReply commandStarted(CommandConnection* c)
{
    c->outcome = CommandConnection::Running;
    c->reason.clear();
    unsigned long id = c->id, command = ++c->commands;
    return [id, command](const std::string& failure) { commandOutcome(id, command, failure); };
}

// What a frame gets: one byte, the answer of a "result" frame, or nothing
// yet (the command's outcome is not known).
enum class FrameAnswer { Accepted, Refused, Result, Later };

// Client commands run from the main loop, one at a time, never from within
// the socket's own handler: an action may raise a message box whose loop
// delivers more of the socket's events. An action waits while a modal
// dialog, another nested loop, a yield of a long operation or the
// operation itself is running, and an open popup menu is closed before it
// runs, so it never runs under a loop that would return into what it
// changes. Until start-up has said its boxes, opened its argument and had
// the questions of that opening answered, an action waits too, and so it
// does while any opening's question waits for its answer.
class CommandQueue : public wxTimer {
public:
    struct Command {
        std::function<void()> run;
        MainFrame::ClientReply reply;  // told why, when it never runs
    };
    std::deque<Command> pending;
    bool running = false;
    // Held from the first command queued until the queue is empty again.
    std::unique_ptr<BusyScope> waiting;

    void Push(Command command)
    {
        pending.push_back(std::move(command));
        if (!waiting) waiting = std::make_unique<BusyScope>(theCommandGuard, BusyScope::Mark);
        if (!IsRunning()) Start(20);
    }
    // Every command still waiting hears that it will not run: the program
    // ends before its turn.
    void Drop()
    {
        std::deque<Command> dropped;
        dropped.swap(pending);
        for (Command& c : dropped)
            if (c.reply) c.reply("kenwise_c is ending; the command was not carried out");
    }
    void Notify() override
    {
        if (running) return;
        if (mainExitRequested()) Drop();
        if (pending.empty()) {
            Stop();
            waiting.reset();
            return;
        }
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (!theMainFrame || mainStartupBusy() || mainOpenQuestionWaiting() || mainModalCount() > 0 ||
            (loop && (!loop->IsMain() || loop->IsYielding())))
            return;
        // A popup menu's loop is none of the toolkit's: the command may
        // replace or close what the popup belongs to, so the popup is
        // closed unchosen first and the command runs once its loop has
        // returned.
        if (guiPopupOpen()) {
            guiPopupDismiss();
            return;
        }
        // A long operation lets events through while it runs: the command
        // waits for its end rather than run inside it.
        if (theMainFrame->Busy().IsBusy()) return;
        Command command = std::move(pending.front());
        pending.pop_front();
        running = true;
        command.run();
        running = false;
        if (pending.empty()) {
            Stop();
            waiting.reset();
        }
    }
};

CommandQueue* g_queue = nullptr;

void commandQueuePush(std::function<void()> run, MainFrame::ClientReply reply)
{
    if (!g_queue) g_queue = new CommandQueue;
    g_queue->Push({std::move(run), std::move(reply)});
}

gboolean connectionDeadline(gpointer data);

// A command is refused while the guard is held, but not during start-up:
// then every command waits its turn in the queue, in the order it came, and
// runs once start-up has said its boxes.
bool commandRefused() { return theCommandGuard.IsBusy() && !mainStartupBusy(); }

// Carries out one frame. The stored texts are this connection's own:
// taking them never disturbs a command that runs, which works on copies.
FrameAnswer commandFrame(CommandConnection* c, const std::string& item, const std::string& text)
{
    const char* it = item.c_str();
    if (strICmp(it, CCP::kItemFileSelection) == 0) {
        c->outcome = CommandConnection::None;
        if (commandRefused()) return FrameAnswer::Refused;
        MainFrame::ClientReply reply = commandStarted(c);
        commandTaken(std::string(CCP::kItemFileSelection) + " " + text);
        commandQueuePush(
            [text, reply] {
                if (theMainFrame) theMainFrame->ApplyFileSelection(text, reply);
                reply(theMainFrame ? "" : "kenwise_c is ending; the command was not carried out");
            },
            reply);
    } else if (strICmp(it, CCP::kItemResult) == 0) {
        if (c->outcome != CommandConnection::Running) return FrameAnswer::Result;
        c->awaitingResult = true;
        if (c->deadline) g_source_remove(c->deadline);
        c->deadline = g_timeout_add_seconds(kResultSeconds, connectionDeadline, c);
        return FrameAnswer::Later;
    } else if (strICmp(it, CCP::kItemClear) == 0) {
        c->hasProject = c->hasFile = c->hasClass = c->hasAction = false;
        c->project.clear();
        c->file.clear();
        c->cls.clear();
        c->action.clear();
    } else if (strICmp(it, CCP::kItemProject) == 0) {
        // Kept as the client gave it, so that a project that cannot be
        // found is named as the user typed it; ".kdc" is added when it
        // is opened.
        c->project = text;
        c->hasProject = true;
    } else if (strICmp(it, CCP::kItemFile) == 0) {
        c->file = text;
        c->hasFile = true;
    } else if (strICmp(it, CCP::kItemClass) == 0) {
        c->cls = text;
        c->hasClass = true;
    } else if (strICmp(it, CCP::kItemAction) == 0) {
        c->action = text;
        c->hasAction = true;
        c->outcome = CommandConnection::Done;
        // "exit" is never refused. While start-up runs it waits its turn
        // like every command, so the commands that came before it run
        // first; afterwards it ends whatever dialog is open (one of a
        // running command among them), then the program, and the commands
        // still waiting hear that they will not run.
        if (strICmp(text.c_str(), "exit") == 0) {
            commandTaken(text);
            if (!mainStartupBusy()) {
                mainRequestExit();
                return FrameAnswer::Accepted;
            }
            MainFrame::ClientReply reply = commandStarted(c);
            commandQueuePush(
                [reply] {
                    mainRequestExit();
                    reply("");
                },
                reply);
            return FrameAnswer::Accepted;
        }
        if (commandRefused()) {
            c->outcome = CommandConnection::None;
            return FrameAnswer::Refused;
        }
        // Copies: the connection may be gone by the time the command runs.
        bool p = c->hasProject, f = c->hasFile, k = c->hasClass;
        std::string a = c->action, pr = c->project, fi = c->file, cl = c->cls;
        MainFrame::ClientReply reply = commandStarted(c);
        commandTaken(a);
        commandQueuePush(
            [a, p, pr, f, fi, k, cl, reply] {
                if (theMainFrame)
                    theMainFrame->ExecuteClientAction(a.c_str(), p ? pr.c_str() : nullptr, f ? fi.c_str() : nullptr,
                                                      k ? cl.c_str() : nullptr, reply);
                reply(theMainFrame ? "" : "kenwise_c is ending; the command was not carried out");
            },
            reply);
    } else {
        return FrameAnswer::Refused;
    }
    return FrameAnswer::Accepted;
}

// The watch's end (its handler asked for it, the deadline passed or the
// server stops): the connection goes with it.
void connectionGone(gpointer data)
{
    auto* c = static_cast<CommandConnection*>(data);
    if (c->deadline) g_source_remove(c->deadline);
    close(c->fd);
    g_connectionsById.erase(c->id);
    CommandServerAccess::Connections(c->server).erase(c);
    delete c;
}

gboolean connectionDeadline(gpointer data)
{
    auto* c = static_cast<CommandConnection*>(data);
    c->deadline = 0;
    g_source_remove(c->watch);  // deletes c
    return G_SOURCE_REMOVE;
}

// Reads what the peer sent, a header first, then no more than the body the
// header announced; answers every whole frame. G_SOURCE_REMOVE closes.
gboolean connectionReadable(gint fd, GIOCondition, gpointer data)
{
    auto* c = static_cast<CommandConnection*>(data);
    for (unsigned done = 0; done < kFramesPerWake;) {
        size_t want = c->body < 0 ? CCP::kFrameHeader - c->have : CCP::kFrameHeader + size_t(c->body) - c->have;
        ssize_t n = recv(fd, c->buf + c->have, want, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return G_SOURCE_CONTINUE;
        if (n <= 0) return G_SOURCE_REMOVE;
        c->have += size_t(n);
        if (c->body < 0) {
            if (c->have < CCP::kFrameHeader) continue;
            c->body = CCP::frameBodySize(c->buf);
            if (c->body < 0) return G_SOURCE_REMOVE;
        }
        if (c->have < CCP::kFrameHeader + size_t(c->body)) continue;
        const char* bytes = reinterpret_cast<const char*>(c->buf) + CCP::kFrameHeader;
        std::string item(bytes, c->buf[2]);
        std::string text = commandPokeText(bytes + c->buf[2], size_t(c->body) - c->buf[2]);
        c->have = 0;
        c->body = -1;
        ++done;
        if (++c->frames > kFramesPerConnection) return G_SOURCE_REMOVE;
        FrameAnswer answer = commandFrame(c, item, text);
        if (answer == FrameAnswer::Later) continue;
        if (answer == FrameAnswer::Result) {
            if (!connectionAnswerResult(c)) return G_SOURCE_REMOVE;
            continue;
        }
        char reply = answer == FrameAnswer::Accepted ? CCP::kReplyAccepted : CCP::kReplyRefused;
        if (send(fd, &reply, 1, MSG_DONTWAIT | MSG_NOSIGNAL) != 1) return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

// 1 when the peer runs under our own user id.
int peerIsUs(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return 0;
    return cred.uid == getuid();
}

// Makes the connection of a peer: its frames are read as they come.
// priority orders its reading against the other connections' and the
// socket's.
CommandConnection* connectionAdd(CommandServer* server, int peer, int priority)
{
    auto* c = new CommandConnection;
    c->server = server;
    c->fd = peer;
    c->id = ++g_lastConnectionId;
    g_connectionsById[c->id] = c;
    CommandServerAccess::Connections(server).insert(c);
    c->watch = g_unix_fd_add_full(priority, peer, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), connectionReadable, c,
                                  connectionGone);
    c->deadline = g_timeout_add_seconds(CommandServer::kConnectionSeconds, connectionDeadline, c);
    return c;
}

gboolean serverAcceptable(gint fd, GIOCondition, gpointer data)
{
    auto* server = static_cast<CommandServer*>(data);
    for (unsigned i = 0; i < kAcceptsPerWake; ++i) {
        int peer = accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (peer < 0) break;
        // Taken from the start, so that commands queue in the order they
        // came while start-up runs. Closed without a main frame (the client
        // tries again), and so is a peer of another user, and one beyond
        // the connections we keep.
        if (!peerIsUs(peer) || !theMainFrame || server->ConnectionCount() >= CommandServer::kMaxConnections) {
            close(peer);
            continue;
        }
        connectionAdd(server, peer, G_PRIORITY_DEFAULT);
    }
    return G_SOURCE_CONTINUE;
}

// The descriptor a client that started us names in the environment
// variable, taken out of the environment (it is not for the programs we
// start); -1 where it names none past the standard three.
int inheritedDescriptor(const char* variable)
{
    const char* text = getenv(variable);
    if (!text) return -1;
    char* end = nullptr;
    long fd = strtol(text, &end, 10);
    bool number = end && !*end;
    unsetenv(variable);
    return number && fd >= 3 && fd <= 1023 ? int(fd) : -1;
}

// The lock a client that started us handed over, when it is the lock file
// beside our socket; else -1.
int inheritedLock(const std::string& lockPath)
{
    int fd = inheritedDescriptor(CCP::kLockFdVariable);
    if (fd < 0) return -1;
    struct stat held, file;
    if (fstat(fd, &held) != 0 || lstat(lockPath.c_str(), &file) != 0) return -1;
    if (!S_ISREG(held.st_mode) || held.st_dev != file.st_dev || held.st_ino != file.st_ino) return -1;
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

// The conversation of the client that started us, when it handed one over:
// a stream socket of our own user; else -1.
int inheritedConversation()
{
    int fd = inheritedDescriptor(CCP::kFirstFdVariable);
    if (fd < 0) return -1;
    struct stat st;
    int type = 0;
    socklen_t len = sizeof type;
    if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode) ||
        getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) != 0 || type != SOCK_STREAM || !peerIsUs(fd))
        return -1;
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return -1;
    return fd;
}

}  // namespace

CommandServer::~CommandServer()
{
    std::vector<CommandConnection*> open(connections_.begin(), connections_.end());
    for (CommandConnection* c : open) g_source_remove(c->watch);
    if (watch_) g_source_remove(watch_);
    if (listenFd_ >= 0) {
        close(listenFd_);
        unlink(path_.c_str());
    }
    if (lockFd_ >= 0) close(lockFd_);
}

int CommandServer::Start(std::string* error)
{
    std::string dir = CCP::socketFolder();
    if (!CCP::socketFolderMake(dir, error)) return 0;
    std::string path = CCP::socketPath(dir), lockPath = CCP::socketLockPath(dir);
    sockaddr_un addr{};
    if (path.size() >= sizeof addr.sun_path) {
        if (error) *error = path + ": the path is too long for a socket";
        return 0;
    }
    int lock = inheritedLock(lockPath);
    std::string problem = lock < 0 ? CCP::lockFileProblem(lockPath) : std::string();
    if (!problem.empty()) {
        if (error) *error = problem;
        return 0;
    }
    if (lock < 0) {
        lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat st;
        if (lock < 0 || fstat(lock, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (error) *error = lockPath + ": " + (lock < 0 ? strerror(errno) : "not a regular file");
            if (lock >= 0) close(lock);
            return 0;
        }
    }
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        if (error) *error = path + ": another kenwise_c already serves commands";
        close(lock);
        return 0;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    addr.sun_family = AF_UNIX;
    memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    unlink(path.c_str());  // a stale socket of a program that ended
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, SOMAXCONN) != 0) {
        if (error) *error = path + ": cannot serve commands there: " + strerror(errno);
        if (fd >= 0) close(fd);
        close(lock);
        return 0;
    }
    path_ = path;
    listenFd_ = fd;
    lockFd_ = lock;
    // The client that started us is served first: its conversation, its
    // frames already waiting, is read before any connection the socket
    // takes (a higher priority than theirs), so its commands come first in
    // the queue, whoever else came while we started.
    int first = inheritedConversation();
    if (first >= 0) connectionAdd(this, first, G_PRIORITY_DEFAULT - 1);
    watch_ = g_unix_fd_add(fd, G_IO_IN, serverAcceptable, this);
    return 1;
}

namespace {

// Tries to start serving again while another kenwise_c holds the socket.
class CommandServerRetry : public wxTimer {
public:
    void Notify() override;
};

CommandServerRetry* g_retry = nullptr;

CommandServer* commandServerTry(std::string* error)
{
    auto* server = new CommandServer;
    if (server->Start(error)) return server;
    delete server;
    // The client that started us hears at once that nobody will answer.
    int first = inheritedConversation();
    if (first >= 0) close(first);
    return nullptr;
}

void CommandServerRetry::Notify()
{
    if (theCommandServer) {
        Stop();
        return;
    }
    std::string error;
    theCommandServer = commandServerTry(&error);
    if (theCommandServer) Stop();
}

}  // namespace

void commandQueueCleanup()
{
    if (g_queue) g_queue->Drop();
    delete g_queue;
    g_queue = nullptr;
    delete g_retry;
    g_retry = nullptr;
}

size_t commandQueueWaiting(void) { return g_queue ? g_queue->pending.size() : 0; }

void commandServerStart(void)
{
    static bool registered = false;
    if (!registered) debugRegister("commands", "trace", DEBUG_TYPE_BOOL, &g_trace);
    registered = true;
    if (theCommandServer) return;
    std::string error;
    theCommandServer = commandServerTry(&error);
    if (theCommandServer) return;
    fprintf(stderr, "kenwise_c: client commands are off: %s\n", error.c_str());
    if (error.find("another kenwise_c") == std::string::npos) return;
    if (!g_retry) g_retry = new CommandServerRetry;
    if (!g_retry->IsRunning()) g_retry->Start(1000);
}

void commandServerRegister(WindowServices& services)
{
    services.startCommandServer = commandServerStart;
    services.stopCommandServer = [] {
        commandQueueCleanup();
        delete theCommandServer;
        theCommandServer = nullptr;
    };
}
