// The command channel between kenwise_c and k_client_c: the fixed
// vocabulary both sides speak and where the channel's socket lies. Header
// only, because the client links nothing of the GUI library.
//
// The channel is a Unix-domain stream socket (never TCP), in a folder that
// only this user may enter: $XDG_RUNTIME_DIR/kenwise, else
// /tmp/kenwise-<uid>. A folder we do not own, or one that others may read or
// enter, is refused: anyone who could put a socket there could take commands
// meant for us or send us theirs.
#ifndef KENWISE_CLIENT_CLIENTPROTOCOL_H
#define KENWISE_CLIENT_CLIENTPROTOCOL_H

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ClientCommandProtocol {

constexpr const char* kService = "4242";

constexpr const char* kItemClear = "clear";
constexpr const char* kItemProject = "project";
constexpr const char* kItemFile = "file";
constexpr const char* kItemClass = "class";
constexpr const char* kItemAction = "action";
constexpr const char* kItemFileSelection = "FileSelection";
// Sent after "action" or "FileSelection": asks whether that command was
// carried out. Answered once the command has run (what it says on its way
// is a note that waits for nobody; a question it asks is waited for):
// kReplyAccepted when it was, else kReplyFailed followed by the reason. A program that predates it refuses it as an unknown item, and
// a client that predates it never sends it: both keep working as before.
constexpr const char* kItemResult = "result";

// The action words (letter case ignored), what each is and what it acts
// on: the one table that the client's command line, its usage and the
// server's dispatch all read. The client refuses any other word as a bad
// command line, the server as an unknown action (a client that predates a
// word may still send it).
enum class ActionNeeds { Nothing, ProjectText, Project, Database, Class, File, ClassOrFile };

enum class Action {
    Open,
    Close,
    Exit,
    Iconize,
    HyperGrep,
    FindClass,
    Configure,
    Analyze,
    BrowseClass,
    ViewBase,
    ViewDerived,
    ViewSourceDecl,
    ViewSource,
    Xref,
    HyperGrepFor,
    ViewDeclaration,
    ViewInclude,
    ViewIncludeBy,
};

struct ActionWord {
    const char* word;
    Action action;
    ActionNeeds needs;
};

constexpr ActionWord kActions[] = {
    {"open", Action::Open, ActionNeeds::ProjectText},
    {"close", Action::Close, ActionNeeds::Nothing},
    {"exit", Action::Exit, ActionNeeds::Nothing},
    {"iconize", Action::Iconize, ActionNeeds::Nothing},
    {"hypergrep", Action::HyperGrep, ActionNeeds::Nothing},
    {"findclass", Action::FindClass, ActionNeeds::Database},
    {"configure", Action::Configure, ActionNeeds::Project},
    {"analyze", Action::Analyze, ActionNeeds::Project},
    {"browseclass", Action::BrowseClass, ActionNeeds::Class},
    {"viewbase", Action::ViewBase, ActionNeeds::Class},
    {"viewderived", Action::ViewDerived, ActionNeeds::Class},
    {"viewsourcedecl", Action::ViewSourceDecl, ActionNeeds::Class},
    {"viewsource", Action::ViewSource, ActionNeeds::ClassOrFile},
    {"xref", Action::Xref, ActionNeeds::ClassOrFile},
    {"hypergrepfor", Action::HyperGrepFor, ActionNeeds::Class},
    {"viewdeclaration", Action::ViewDeclaration, ActionNeeds::File},
    {"viewinclude", Action::ViewInclude, ActionNeeds::File},
    {"viewincludeby", Action::ViewIncludeBy, ActionNeeds::File},
};

// The action word's entry, or null for a word outside the vocabulary.
inline const ActionWord* actionFind(const char* word)
{
    if (!word) return nullptr;
    for (const ActionWord& a : kActions)
        if (strcasecmp(a.word, word) == 0) return &a;
    return nullptr;
}

// The action words as a list for a usage text: after `label` and a blank,
// separated by ", ", a line broken before it would pass `width` characters
// and the next one begun under the first word.
inline std::string actionWordList(const std::string& label, size_t width)
{
    constexpr size_t count = sizeof kActions / sizeof kActions[0];
    const std::string indent(label.size() + 1, ' ');
    std::string text, line = label + ' ';
    for (size_t i = 0; i < count; ++i) {
        std::string word = std::string(kActions[i].word) + (i + 1 < count ? "," : ".");
        if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
            text += line + "\n";
            line = indent;
        }
        if (line.size() > indent.size()) line += ' ';
        line += word;
    }
    return text + line + "\n";
}

// What the server takes of a message: at most this many bytes of data, and
// an item name of at most kItemNameMax characters.
constexpr size_t kDataMax = 4000;
constexpr size_t kItemNameMax = 199;

// A message ("poke") is a frame: the two bytes "KW", the item name's length
// (one byte, 1..kItemNameMax), the data's length (two bytes, high byte
// first, 0..kDataMax), then the name and the data. The server reads the
// header first and closes the connection on anything else, so a peer can
// never make it read or hold more than one frame's bounded size. Each frame
// is answered by one byte: kReplyAccepted, or kReplyRefused when the server
// is busy with another command or the item is unknown.
constexpr size_t kFrameHeader = 5;
constexpr size_t kFrameMax = kFrameHeader + kItemNameMax + kDataMax;
constexpr char kReplyAccepted = 'A';
constexpr char kReplyRefused = 'R';
// The answer to "result" for a command that was not carried out: this byte,
// the reason's length (two bytes, high byte first, at most kDataMax), then
// the reason's text.
constexpr char kReplyFailed = 'F';

// The answer to "result" for a command that failed for `reason`.
inline std::string failureEncode(const std::string& reason)
{
    std::string text = reason.substr(0, kDataMax);
    std::string answer(1, kReplyFailed);
    answer += char((text.size() >> 8) & 0xff);
    answer += char(text.size() & 0xff);
    return answer + text;
}

// The frame of one message; the text is cut to kDataMax bytes.
inline std::string frameEncode(const std::string& item, const std::string& text)
{
    std::string name = item.substr(0, kItemNameMax);
    std::string data = text.substr(0, kDataMax);
    std::string frame = "KW";
    frame += char(name.size());
    frame += char((data.size() >> 8) & 0xff);
    frame += char(data.size() & 0xff);
    return frame + name + data;
}

// The size of what follows a frame's header, or -1 when the header is not
// one this side would ever send.
inline long frameBodySize(const unsigned char* header)
{
    if (header[0] != 'K' || header[1] != 'W') return -1;
    size_t name = header[2], data = (size_t(header[3]) << 8) | header[4];
    if (name == 0 || name > kItemNameMax || data > kDataMax) return -1;
    return long(name + data);
}

// The folder that holds the socket (not checked, not created).
inline std::string socketFolder()
{
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::string(runtime) + "/kenwise";
    return "/tmp/kenwise-" + std::to_string(unsigned(getuid()));
}

// 1 when `dir` is a real folder (not a link) owned by us with no rights for
// group or others; else 0 and the reason in *error.
inline int socketFolderSafe(const std::string& dir, std::string* error)
{
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0) {
        if (error) *error = dir + ": " + strerror(errno);
        return 0;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (error) *error = dir + ": not a folder";
        return 0;
    }
    if (st.st_uid != getuid()) {
        if (error) *error = dir + ": owned by another user";
        return 0;
    }
    if ((st.st_mode & 077) != 0) {
        if (error) *error = dir + ": open to other users (mode must be 0700)";
        return 0;
    }
    return 1;
}

// Makes the folder when it is missing (mode 0700) and checks it. 1 when it
// is safe to use.
inline int socketFolderMake(const std::string& dir, std::string* error)
{
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = dir + ": " + strerror(errno);
        return 0;
    }
    return socketFolderSafe(dir, error);
}

// The socket's path: the folder, then the service name.
inline std::string socketPath(const std::string& dir) { return dir + "/" + kService; }

// The lock file beside the socket: whoever holds its lock (flock) serves
// the socket or is about to. A client that starts kenwise_c takes it first
// and hands it to the program by descriptor, so clients arriving meanwhile
// wait for that program instead of starting another.
inline std::string socketLockPath(const std::string& dir) { return dir + "/" + kService + ".lock"; }

// What is wrong with the lock file at `path`, for a message that names it:
// empty when there is none yet or it is a regular file. Anything else (a
// FIFO, a link, a folder) would block or mislead whoever opens it, and is
// never used: it must be removed by hand.
inline std::string lockFileProblem(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::string();
    const char* kind = S_ISFIFO(st.st_mode)   ? "a FIFO"
                       : S_ISLNK(st.st_mode)  ? "a symbolic link"
                       : S_ISDIR(st.st_mode)  ? "a folder"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    return path + ": the command lock is " + kind + ", not a regular file; remove it";
}

// The environment variable naming the descriptor of the lock a client hands
// to the kenwise_c it starts.
constexpr const char* kLockFdVariable = "KENWISE_COMMAND_LOCK_FD";

// The environment variable naming the descriptor of the conversation of the
// client that started kenwise_c: one end of a socket pair whose other end
// that client keeps, its frames already written into it. kenwise_c takes it
// as its first connection, before the socket serves anyone else, so the
// client that starts it is served first.
constexpr const char* kFirstFdVariable = "KENWISE_COMMAND_FIRST_FD";

}  // namespace ClientCommandProtocol

#endif
