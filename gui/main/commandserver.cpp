// The command server: conversations, pokes and the stored command texts.
#include "gui/guipch.h"

#include "gui/main/commandserver.h"

#include "client/clientprotocol.h"
#include "foundation/str.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/evtloop.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>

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

namespace {

// 1 when something already accepts connections on the socket: a second
// server on the same path would silently take it over.
int commandSocketAnswers(const std::string& path)
{
    sockaddr_un addr{};
    if (path.size() >= sizeof addr.sun_path) return 0;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    addr.sun_family = AF_UNIX;
    memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int answered = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return answered;
}

}  // namespace

CommandServer::~CommandServer() = default;

int CommandServer::Start(std::string* error)
{
    std::string dir = CCP::socketFolder();
    if (!CCP::socketFolderMake(dir, error)) return 0;
    path_ = CCP::socketPath(dir);
    if (commandSocketAnswers(path_)) {
        if (error) *error = path_ + ": another kenwise_c already serves commands";
        path_.clear();
        return 0;
    }
    unlink(path_.c_str());  // a stale socket of a program that ended
    if (!Create(wxString::FromUTF8(path_.c_str()))) {
        if (error) *error = path_ + ": cannot serve commands there";
        path_.clear();
        return 0;
    }
    return 1;
}

wxConnectionBase* CommandServer::OnAcceptConnection(const wxString& topic)
{
    if (topic == CCP::kRefusedTopic || topic != CCP::kTopic) return nullptr;
    // Until the main frame is up there is nothing to command: the client
    // keeps asking, and its pokes are not lost to the start-up busy flag.
    if (!theMainFrame || !theMainFrame->IsShown()) return nullptr;
    return new CommandConnection;
}

CommandConnection::CommandConnection() = default;
CommandConnection::~CommandConnection() = default;

int CommandConnection::PeerIsUs()
{
    if (!m_sock) return 0;
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(int(m_sock->GetSocket()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return 0;
    return cred.uid == getuid();
}

bool CommandConnection::OnStartAdvise(const wxString&, const wxString&) { return PeerIsUs() != 0; }

bool CommandConnection::OnExecute(const wxString&, const void* data, size_t size, wxIPCFormat)
{
    if (!PeerIsUs()) return false;
    std::string text = commandPokeText(data, size);
    if (text.size() > 280) text.resize(280);  // fits the status line
    if (theMainFrame) theMainFrame->SetStatusText("Execute command: " + guiString(text), 0);
    return true;
}

namespace {

// Client commands run from the main loop, one at a time, never from within
// the conversation's own handler: an action may raise a message box whose
// loop delivers the peer's hang-up, and the conversation (with what wx is
// still reading from it) must not go under the code that reads it. An
// action waits while a modal dialog or another nested loop is open, so it
// never runs under a loop that would return into what it changes.
class CommandQueue : public wxTimer {
public:
    std::deque<std::function<void()>> pending;
    bool running = false;

    void Push(std::function<void()> command)
    {
        pending.push_back(std::move(command));
        commandBusy = 1;
        if (!IsRunning()) Start(20);
    }
    void Notify() override
    {
        if (running) return;
        if (pending.empty()) {
            Stop();
            commandBusy = 0;
            return;
        }
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (!theMainFrame || mainModalCount() > 0 || (loop && !loop->IsMain())) return;
        std::function<void()> command = std::move(pending.front());
        pending.pop_front();
        running = true;
        command();
        running = false;
        if (pending.empty()) {
            Stop();
            commandBusy = 0;
        }
    }
};

CommandQueue* g_queue = nullptr;

void commandQueuePush(std::function<void()> command)
{
    if (!g_queue) g_queue = new CommandQueue;
    g_queue->Push(std::move(command));
}

}  // namespace

bool CommandConnection::OnPoke(const wxString&, const wxString& itemName, const void* data, size_t size, wxIPCFormat)
{
    if (!PeerIsUs()) return false;
    std::string item(itemName.utf8_str());
    if (item.size() > CCP::kItemNameMax) item.resize(CCP::kItemNameMax);
    std::string text = commandPokeText(data, size);
    const char* it = item.c_str();
    // The stored texts are this conversation's own: taking them never
    // disturbs a command that runs, which works on copies.
    if (strICmp(it, CCP::kItemFileSelection) == 0) {
        if (commandBusy) return false;
        commandQueuePush([text] {
            if (theMainFrame) theMainFrame->ApplyFileSelection(text);
        });
    } else if (strICmp(it, CCP::kItemClear) == 0) {
        hasProject = hasFile = hasClass = hasAction = false;
        project.clear();
        file.clear();
        cls.clear();
        action.clear();
    } else if (strICmp(it, CCP::kItemProject) == 0) {
        project = text;
        if (project.find(".kdc") == std::string::npos) project += ".kdc";
        hasProject = true;
    } else if (strICmp(it, CCP::kItemFile) == 0) {
        file = text;
        hasFile = true;
    } else if (strICmp(it, CCP::kItemClass) == 0) {
        cls = text;
        hasClass = true;
    } else if (strICmp(it, CCP::kItemAction) == 0) {
        action = text;
        hasAction = true;
        // "exit" never waits and is never refused: it ends whatever dialog
        // is open (one of a running command among them), then the program.
        if (strICmp(text.c_str(), "exit") == 0) {
            mainRequestExit();
            return true;
        }
        if (commandBusy) return false;
        // Copies: the conversation may be gone by the time the command runs.
        bool p = hasProject, f = hasFile, c = hasClass;
        std::string a = action, pr = project, fi = file, cl = cls;
        commandQueuePush([a, p, pr, f, fi, c, cl] {
            if (theMainFrame)
                theMainFrame->ExecuteClientAction(a.c_str(), p ? pr.c_str() : nullptr, f ? fi.c_str() : nullptr,
                                                  c ? cl.c_str() : nullptr);
        });
    }
    return true;
}

bool CommandConnection::OnDisconnect()
{
    // The default deletes the conversation at once, which may be inside a
    // nested loop under code of this conversation: deleted from the loop.
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(this);
    else
        delete this;
    return true;
}

void commandQueueCleanup()
{
    delete g_queue;
    g_queue = nullptr;
}

void commandServerStart(void)
{
    if (theCommandServer) return;
    auto* server = new CommandServer;
    std::string error;
    if (!server->Start(&error)) {
        fprintf(stderr, "kenwise_c: client commands are off: %s\n", error.c_str());
        delete server;
        return;
    }
    theCommandServer = server;
}
