// The command server of kenwise_c: other programs (k_client_c, started by an
// editor or a script) connect to the private socket and send frames of an
// item name and a text (client/clientprotocol.h); the "action" item makes
// the main frame carry out the command with the texts stored so far on that
// connection. Every frame is answered: accepted or refused.
//
// A peer is never trusted with sizes: a frame's header is checked before
// its body is read, the body is bounded, a connection that sends anything
// else, stays silent past its deadline, or belongs to another user is
// closed. Reads never block: the sockets are watched by the main loop.
//
// Commands run from the main loop after the frame was answered, one at a
// time and never while a modal dialog is open; the command guard is held
// from the frame until the command has run, and further actions are refused
// meanwhile, except "exit", which always ends the program (the commands
// still waiting then hear that they will not run). During start-up nothing
// is refused: every command, "exit" too, waits in the queue, in the order it
// came, until start-up has said its boxes and its opening's questions (the
// updated-files window) were answered. The client that started the program
// hands its conversation over with it: it is read before any connection the
// socket takes, so that client is served first.
#ifndef KENWISE_GUI_MAIN_COMMANDSERVER_H
#define KENWISE_GUI_MAIN_COMMANDSERVER_H

#include <cstddef>
#include <set>
#include <string>

struct CommandConnection;
struct WindowServices;

class CommandServer {
public:
    // How long a connection may take for all its frames, and how many may
    // be open at once (more are closed at once; their clients try again).
    static constexpr unsigned kConnectionSeconds = 10;
    static constexpr size_t kMaxConnections = 64;

    CommandServer() = default;
    CommandServer(const CommandServer&) = delete;
    CommandServer& operator=(const CommandServer&) = delete;
    // Stops serving: closes every connection, removes the socket, then
    // releases the lock.
    ~CommandServer();
    // Makes the socket folder (checked: ours, mode 0700), takes the lock
    // beside the socket and starts serving on the socket. Refuses (0, the
    // reason in *error) when the folder is unsafe or another kenwise_c holds
    // the lock.
    int Start(std::string* error);
    const std::string& SocketPath() const { return path_; }
    // The connections open now.
    size_t ConnectionCount() const { return connections_.size(); }

private:
    friend struct CommandServerAccess;
    std::string path_;
    int listenFd_ = -1, lockFd_ = -1;
    unsigned watch_ = 0;
    std::set<CommandConnection*> connections_;
};

// The program's one server (created by start-up; null when it could not
// start). It lives until the process ends.
extern CommandServer* theCommandServer;

// Starts theCommandServer; on failure writes the reason to standard error
// and leaves it null. While another kenwise_c holds the socket, tries again
// now and then, so this one serves once that one has ended.
void commandServerStart(void);

// Drops the client commands still waiting and stops retrying the start
// (the program's OnExit).
void commandQueueCleanup(void);

// How many client commands were taken and wait to run.
size_t commandQueueWaiting(void);

// Fills in the main window's entries that start and stop the server
// (commandServerStart; commandQueueCleanup and the server deleted).
void commandServerRegister(WindowServices& services);

// What the server keeps of a frame's data: the text up to its first NUL,
// and never more than the protocol's data limit.
std::string commandPokeText(const void* data, size_t size);

#endif
