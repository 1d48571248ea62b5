// The command client: command line, finding or starting kenwise_c, pokes.
#include "client/commandclient.h"

#include "client/clientprotocol.h"
#include "foundation/str.h"

#include <wx/init.h>
#include <wx/ipc.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace CCP = ClientCommandProtocol;

namespace {

// How long the client waits for a kenwise_c it started to answer, and how
// often a failing poke is tried before the conversation counts as broken.
constexpr int kConnectTries = 3000;  // 10 ms apart: 30 s
constexpr int kPokeTries = 50;       // 50 ms apart

class CommandClientConnection : public wxConnection {
public:
    // Advise data is accepted and ignored: the server never sends any.
    bool OnAdvise(const wxString&, const wxString&, const void*, size_t, wxIPCFormat) override { return true; }
};

class CommandClient : public wxClient {
public:
    wxConnectionBase* OnMakeConnection() override { return new CommandClientConnection; }
};

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A conversation with the server, or null. A socket folder that is not
// safely ours is never used: whoever could write there could pose as the
// server.
wxConnectionBase* clientConnect(CommandClient& client, bool* unsafe)
{
    std::string dir = CCP::socketFolder(), error;
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0) return nullptr;
    if (!CCP::socketFolderSafe(dir, &error)) {
        if (unsafe && !*unsafe) fprintf(stderr, "k_client_c: %s\n", error.c_str());
        if (unsafe) *unsafe = true;
        return nullptr;
    }
    std::string path = CCP::socketPath(dir);
    if (access(path.c_str(), F_OK) != 0) return nullptr;
    return client.MakeConnection("localhost", wxString::FromUTF8(path.c_str()), CCP::kTopic);
}

// kenwise_c beside this program, else by its name along PATH.
int clientStartServer(const std::string& argv0)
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
    // Started by argument vector, with no arguments: the project comes by
    // the "project" poke. It outlives us, so it keeps nothing of ours: its
    // standard input, output and error are /dev/null (an editor that reads
    // our output waits for its end, and the toolkit's warnings are not the
    // editor's), no other descriptor is passed on, and it runs in a session
    // of its own, away from the caller's terminal and its Ctrl-C.
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    int rc = program.find('/') == std::string::npos ? posix_spawnp(&pid, program.c_str(), &files, &attr, argv, environ)
                                                    : posix_spawn(&pid, program.c_str(), &files, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) fprintf(stderr, "k_client_c: cannot start %s: %s\n", program.c_str(), strerror(rc));
    return rc == 0;
}

// The bytes of a poke: the text cut to what the server keeps of it, and its
// NUL. The toolkit's server reads a poke whole before anyone can look at its
// size, so a longer one would only grow the GUI for bytes it then drops.
std::string clientPokeBytes(const std::string& text)
{
    std::string bytes = text.substr(0, std::min(text.size(), CCP::kDataMax));
    bytes += '\0';
    return bytes;
}

// Pokes until the transaction goes through, a bounded number of times.
bool clientPoke(wxConnectionBase* conn, const char* item, const std::string& text)
{
    std::string bytes = clientPokeBytes(text);
    for (int i = 0; i < kPokeTries; ++i) {
        if (conn->Poke(item, bytes.data(), bytes.size(), wxIPC_TEXT)) return true;
        pause(50);
    }
    fprintf(stderr, "k_client_c: kenwise_c did not take \"%s\"\n", item);
    return false;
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
    return "Usage: k_client_c [-p project] [-f file] [-c class] [-a action]\n"
           "       k_client_c name [file [line [column]]]\n"
           "Passes a command to the running kenwise_c (started when an action needs it).\n"
           "Actions: open, close, exit, iconize, hypergrep, findclass, configure, analyze,\n"
           "         browseclass, viewbase, viewderived, viewsourcedecl, viewsource, xref,\n"
           "         hypergrepfor, viewdeclaration, viewinclude, viewincludeby.\n"
           "The second form selects the entity in the entity locator.\n";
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
    cmd.optionForm = argc < 2 || (!args[1].empty() && args[1][0] == '-');
    if (cmd.optionForm) {
        for (size_t i = 1; i < argc; ++i) {
            bool known = false;
            struct {
                char letter;
                bool* has;
                std::string* value;
            } tests[] = {{'p', &cmd.hasProject, &cmd.project},
                         {'c', &cmd.hasClass, &cmd.cls},
                         {'f', &cmd.hasFile, &cmd.file},
                         {'a', &cmd.hasAction, &cmd.action}};
            for (auto& t : tests) {
                if (!optionMatches(args[i], t.letter)) continue;
                known = true;
                if (i + 1 < argc) {
                    *t.value = args[i + 1];
                    *t.has = true;
                    ++i;
                }
            }
            if (!known && cmd.badOption.empty()) cmd.badOption = args[i];
        }
        return cmd;
    }
    if (argc <= 5) {
        for (size_t i = 1; i < argc; ++i) {
            if (i > 1) cmd.selection += ' ';
            cmd.selection += clientSelectionWord(args[i]);
        }
        cmd.sendSelection = true;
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
    if (!cmd.badOption.empty()) {
        fprintf(stderr, "k_client_c: unknown option \"%s\"\n%s", cmd.badOption.c_str(), clientUsage());
        return 2;
    }
    if (cmd.hasProject) cmd.project = clientAbsolute(cmd.project);

    wxInitializer init;
    if (!init.IsOk()) {
        fprintf(stderr, "k_client_c: cannot initialise the toolkit\n");
        return 1;
    }
    CommandClient client;
    bool unsafe = false;
    wxConnectionBase* conn = clientConnect(client, &unsafe);
    if (!conn && !unsafe) conn = clientConnect(client, &unsafe);

    int status = 0;
    if (cmd.optionForm) {
        bool started = false;
        if (!conn && !unsafe && cmd.hasAction && strICmp(cmd.action.c_str(), "exit") != 0 &&
            strICmp(cmd.action.c_str(), "close") != 0) {
            started = clientStartServer(args.empty() ? std::string() : args[0]);
            for (int i = 0; started && !conn && i < kConnectTries; ++i) {
                pause(10);
                conn = clientConnect(client, &unsafe);
            }
        }
        if (!conn) return 1;
        conn->StartAdvise(CCP::kAdviseItem);
        bool ok = true;
        if (started) ok = clientPoke(conn, CCP::kItemAction, "iconize");
        ok = ok && clientPoke(conn, CCP::kItemClear, "");
        if (ok && cmd.hasFile) ok = clientPoke(conn, CCP::kItemFile, cmd.file);
        if (ok && cmd.hasProject) ok = clientPoke(conn, CCP::kItemProject, cmd.project);
        if (ok && cmd.hasClass) ok = clientPoke(conn, CCP::kItemClass, cmd.cls);
        if (ok && cmd.hasAction) ok = clientPoke(conn, CCP::kItemAction, cmd.action);
        if (!ok) status = 1;
    } else {
        if (!conn) {
            fprintf(stderr, "Kenwise Client Error: Failed to find Kenwise server.\nIs Kenwise Currently Running?\n");
            return 1;
        }
        conn->StartAdvise(CCP::kAdviseItem);
        if (cmd.sendSelection) {
            std::string bytes = clientPokeBytes(cmd.selection);
            conn->Poke(CCP::kItemFileSelection, bytes.data(), bytes.size(), wxIPC_TEXT);
        }
    }
    conn->Disconnect();
    delete conn;
    return status;
}
