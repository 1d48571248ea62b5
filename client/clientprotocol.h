// The command channel between kenwise_c and k_client_c: the fixed
// vocabulary both sides speak and where the channel's socket lies. Header
// only, because the client links nothing of the GUI library.
//
// The channel is the toolkit's IPC over a Unix-domain socket (never TCP), in
// a folder that only this user may enter: $XDG_RUNTIME_DIR/kenwise, else
// /tmp/kenwise-<uid>. A folder we do not own, or one that others may read or
// enter, is refused: anyone who could put a socket there could take commands
// meant for us or send us theirs.
#ifndef KENWISE_CLIENT_CLIENTPROTOCOL_H
#define KENWISE_CLIENT_CLIENTPROTOCOL_H

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ClientCommandProtocol {

constexpr const char* kService = "4242";
constexpr const char* kTopic = "KENWISE_C ENTITY";
constexpr const char* kRefusedTopic = "STDIO";
constexpr const char* kAdviseItem = "Item";

constexpr const char* kItemClear = "clear";
constexpr const char* kItemProject = "project";
constexpr const char* kItemFile = "file";
constexpr const char* kItemClass = "class";
constexpr const char* kItemAction = "action";
constexpr const char* kItemFileSelection = "FileSelection";

// What the server takes of a poke: at most this many bytes of data, and an
// item name of at most kItemNameMax characters; the rest is dropped.
constexpr size_t kDataMax = 4000;
constexpr size_t kItemNameMax = 199;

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

}  // namespace ClientCommandProtocol

#endif
