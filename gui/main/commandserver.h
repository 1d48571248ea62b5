// The command server of kenwise_c: other programs (k_client_c, started by an
// editor or a script) open a conversation on the topic "KENWISE_C ENTITY"
// and poke items into it; the "action" item makes the main frame carry out
// the command with the texts stored so far (see client/clientprotocol.h for
// the vocabulary and the socket's place).
//
// Commands run from the main loop after the poke has returned, one at a
// time and never while a modal dialog is open; commandBusy is set from the
// poke until the command has run, and further actions are dropped meanwhile,
// except "exit", which always ends the program.
#ifndef KENWISE_GUI_MAIN_COMMANDSERVER_H
#define KENWISE_GUI_MAIN_COMMANDSERVER_H

#include <wx/ipc.h>

#include <string>

class CommandServer : public wxServer {
public:
    ~CommandServer() override;
    // Makes the socket folder (checked: ours, mode 0700) and starts serving
    // on its socket. Refuses (0, the reason in *error) when the folder is
    // unsafe or another server already answers there.
    int Start(std::string* error);
    const std::string& SocketPath() const { return path_; }
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override;

private:
    std::string path_;
};

class CommandConnection : public wxConnection {
public:
    CommandConnection();
    ~CommandConnection() override;
    bool OnExecute(const wxString& topic, const void* data, size_t size, wxIPCFormat format) override;
    bool OnPoke(const wxString& topic, const wxString& item, const void* data, size_t size,
                wxIPCFormat format) override;
    // The advise loop the client asks for is accepted; nothing is ever sent.
    bool OnStartAdvise(const wxString& topic, const wxString& item) override;
    // The peer hung up: the conversation is deleted from the main loop, not
    // here (this may run inside a nested loop under its own handler).
    bool OnDisconnect() override;

    // The texts stored by this conversation; empty when none was poked.
    bool hasProject = false, hasFile = false, hasClass = false, hasAction = false;
    std::string project, file, cls, action;

private:
    // 1 when the peer runs under our own user id.
    int PeerIsUs();
};

// The program's one server (created by start-up; null when it could not
// start). It lives until the process ends.
extern CommandServer* theCommandServer;

// Starts theCommandServer; on failure writes the reason to standard error
// and leaves it null.
void commandServerStart(void);

// Drops the client commands still waiting (the program's OnExit).
void commandQueueCleanup(void);

// What the server keeps of poked bytes: the text up to its first NUL, and
// never more than the protocol's data limit.
std::string commandPokeText(const void* data, size_t size);

#endif
