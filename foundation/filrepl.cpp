// filrepl: files replaced whole through a new file beside the name.
#include "foundation/filrepl.h"
#include "foundation/filsafe.h"
#include "foundation/sys.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct FilreplFile {
    int fd = -1;
    FILE* stream = nullptr;
    std::string temp;
    std::string target;
    int slot = -1;
    bool keep = false;  // a kept file to be put back (filreplBeginKeeping)
    std::string owner;  // the module writing its own input back, if any
};

namespace {

std::string lastWhy;

const char kTempMark[] = ".kwtmp.";
constexpr size_t kTempMarkLength = sizeof kTempMark - 1;
constexpr size_t kTempSuffixLength = kTempMarkLength + 6;  // ".kwtmp.XXXXXX"

// The new files' names for a signal handler: each slot holds a copy that is
// only swapped whole, never changed in place. A file that finds no free
// slot is still written; only a signal would leave it behind (for the next
// run to remove).
constexpr int kSlots = 64;
char* volatile signalSlots[kSlots];

int filrepl_slotTake(const std::string& temp)
{
    for (int i = 0; i < kSlots; i++) {
        if (signalSlots[i]) continue;
        signalSlots[i] = strdup(temp.c_str());
        return signalSlots[i] ? i : -1;
    }
    return -1;
}

void filrepl_slotFree(int slot)
{
    if (slot < 0) return;
    char* old = signalSlots[slot];
    signalSlots[slot] = nullptr;
    free(old);
}

FilreplFile* filrepl_fail(std::string* why, const std::string& reason)
{
    lastWhy = reason;
    if (why) *why = reason;
    return nullptr;
}

// A link is named as such: its target is never written through.
const char* filrepl_kindReason(mode_t mode) { return S_ISLNK(mode) ? "is a symbolic link" : filsafeKindReason(mode); }

// Makes the new file at temp, whose last six characters ("XXXXXX") become
// a random part, as a plain create with that mode would: the kernel applies
// the umask and the folder's default ACL, so a new output grants what any
// new file there grants (mkstemp's 0600 and a chmod after it would leave an
// ACL's mask at r--). -1 with errno when no name could be made.
int filrepl_createUnique(std::string& temp, mode_t mode)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static uint64_t state = 0;
    if (!state) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        state =
            uint64_t(now.tv_nsec) ^ (uint64_t(now.tv_sec) << 20) ^ (uint64_t(getpid()) << 40) ^ 0x9e3779b97f4a7c15ull;
    }
    size_t at = temp.size() - 6;
    for (int attempt = 0; attempt < 1000; attempt++) {
        uint64_t r = state = state * 6364136223846793005ull + 1442695040888963407ull;
        for (size_t i = 0; i < 6; i++, r >>= 8) temp[at + i] = kChars[(r >> 2) % (sizeof kChars - 1)];
        int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode & 0777);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// What a name's new files are called before their random part: the name
// itself, or for a name too long to take the suffix a short hidden one
// made from its hash, so that the next run still finds them.
std::string filrepl_key(const std::string& base)
{
    if (base.size() + kTempSuffixLength <= NAME_MAX) return base;
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : base) h = (h ^ c) * 1099511628211ull;
    char hex[20];
    snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(".") + hex;
}

bool filrepl_isTempName(const char* name, std::string* key)
{
    size_t n = strlen(name);
    if (n <= kTempSuffixLength) return false;
    const char* mark = name + n - kTempSuffixLength;
    if (memcmp(mark, kTempMark, kTempMarkLength) != 0) return false;
    for (const char* p = mark + kTempMarkLength; *p; ++p)
        if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'))) return false;
    key->assign(name, mark - name);
    return true;
}

// The leftovers found in each folder, by key: a folder is listed once per
// process (an HTML report writes thousands of pages into one folder).
struct DirLeftovers {
    std::unordered_map<std::string, std::vector<std::string>> byKey;
};
std::map<std::pair<dev_t, ino_t>, DirLeftovers> leftovers;

// Removes the new files of the name's earlier runs that no running program
// holds (dirFd's folder is locked, so none is made meanwhile).
void filrepl_removeLeftovers(int dirFd, const std::string& key)
{
    struct stat ds;
    if (fstat(dirFd, &ds) != 0) return;
    auto at = leftovers.find({ds.st_dev, ds.st_ino});
    if (at == leftovers.end()) {
        DirLeftovers found;
        int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* d = listFd >= 0 ? fdopendir(listFd) : nullptr;
        if (!d && listFd >= 0) close(listFd);
        if (d) {
            std::string k;
            while (struct dirent* e = readdir(d))
                if (filrepl_isTempName(e->d_name, &k)) found.byKey[k].push_back(e->d_name);
            closedir(d);
        }
        at = leftovers.emplace(std::make_pair(ds.st_dev, ds.st_ino), std::move(found)).first;
    }
    auto names = at->second.byKey.find(key);
    if (names == at->second.byKey.end()) return;
    for (const std::string& name : names->second) {
        int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat fs, ns;
        if (fstat(fd, &fs) == 0 && S_ISREG(fs.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirFd, name.c_str(), &ns, AT_SYMLINK_NOFOLLOW) == 0 && ns.st_dev == fs.st_dev &&
            ns.st_ino == fs.st_ino)
            unlinkat(dirFd, name.c_str(), 0);
        close(fd);
    }
    at->second.byKey.erase(names);
}

void filrepl_lockDir(int dirFd)
{
    while (dirFd >= 0 && flock(dirFd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

void filrepl_free(FilreplFile* file)
{
    if (file->stream) fclose(file->stream);
    if (file->fd >= 0) close(file->fd);
    filrepl_slotFree(file->slot);
    delete file;
}

struct InputName {
    std::string owner;
    std::string path;      // as the module gave it, for the refusal
    std::string absolute;  // the same from the folder the run was in then
    std::string what;
};
// Every input by its name, in the order named (one file may be named by
// several owners, and by several names). What a name stands for is looked
// at when a file is written, never kept: an editor's save, a database built
// again or a file put back gives the name another file.
std::vector<InputName> inputs;
std::unordered_set<std::string> inputKeys;  // owner '\0' absolute name: each named once per owner

// Where to look for the inputs a written name could be, so that a write
// looks at a few of them and not at every source of a large project: by
// the last part of their names and, for a name that is a symbolic link,
// also by the last part of the name of its file. Made again at the first
// check after the set changed.
struct InputIndex {
    bool stale = true;
    std::unordered_map<std::string, std::vector<size_t>> byLastPart;
    std::vector<size_t> always;  // names that end in "." or ".."
};
InputIndex inputIndex;

// Inputs whose names are read at each write (filreplInputsRead), with the
// index of the names last read, made again when they change.
struct InputReader {
    std::string owner;
    std::string what;
    std::function<FilreplNames()> names;
    FilreplNames last;
    InputIndex index;
};
std::vector<InputReader> inputReaders;

// The last part of a name ("" for one that ends in "." or "..", whose file
// has another).
std::string filrepl_lastPart(const std::string& path)
{
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return std::string();
    size_t start = path.rfind('/', end);
    start = start == std::string::npos ? 0 : start + 1;
    std::string part = path.substr(start, end - start + 1);
    return part == "." || part == ".." ? std::string() : part;
}

std::string filrepl_canonical(const std::string& path);

// The index of names (each by its position): by last part, a symbolic
// link also by its file's.
InputIndex filrepl_indexNames(const std::vector<std::string>& names)
{
    InputIndex index;
    for (size_t i = 0; i < names.size(); i++) {
        const std::string& name = names[i];
        std::string part = filrepl_lastPart(name);
        if (part.empty()) {
            index.always.push_back(i);
            continue;
        }
        index.byLastPart[part].push_back(i);
        struct stat st;
        if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
        std::string target = filrepl_lastPart(filrepl_canonical(name));
        if (!target.empty() && target != part) index.byLastPart[target].push_back(i);
    }
    index.stale = false;
    return index;
}

void filrepl_indexInputs()
{
    if (!inputIndex.stale) return;
    std::vector<std::string> names;
    names.reserve(inputs.size());
    for (const InputName& n : inputs) names.push_back(n.absolute);
    inputIndex = filrepl_indexNames(names);
}

// The name a file at path has or would have: its folder with every link
// and ".." resolved, and its last part; a folder that is not there leaves
// the name as it is.
std::string filrepl_canonical(const std::string& path)
{
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string out = real;
        free(real);
        return out;
    }
    std::string part = filrepl_lastPart(path);
    size_t slash = path.find_last_not_of('/');
    slash = slash == std::string::npos ? std::string::npos : path.rfind('/', slash);
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    char* real = part.empty() ? nullptr : realpath(folder.c_str(), nullptr);
    if (!real) return path;
    std::string out = real;
    free(real);
    return (out == "/" ? out : out + "/") + part;
}

void filrepl_onSignal(int sig)
{
    filreplRemovePending();
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

namespace {

// Copies the bytes and times of the open file in to out.
bool filrepl_copy(int in, int out)
{
    struct stat st;
    if (fstat(in, &st) != 0) return false;
    char buffer[65536];
    ssize_t n;
    off_t at = 0;
    while ((n = pread(in, buffer, sizeof buffer, at)) > 0) {
        for (ssize_t done = 0; done < n;) {
            ssize_t w = pwrite(out, buffer + done, size_t(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
        at += n;
    }
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    return n == 0 && futimens(out, times) == 0;
}

FilreplFile* filrepl_start(const char* path, std::string* why, unsigned createMode, bool keep, const char* owner);

// The folder part of a name ("." for none).
std::string filrepl_folderOf(const std::string& target)
{
    size_t slash = target.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
}

// Why a name may not be written, "" when it may: an input of another
// owner, anything but a regular file, or a file this process could not
// write in place (root may, as the kernel lets it). *old is what stands at
// the name, *exists whether anything does.
std::string filrepl_refusal(const char* path, const char* owner, bool keep, struct stat* old, bool* exists)
{
    *exists = false;
    if (!path || !*path) return "has no name";
    std::string input = keep ? std::string() : filreplInputAt(path, owner);
    if (!input.empty()) return input;
    if (lstat(path, old) == 0) {
        if (!S_ISREG(old->st_mode)) return filrepl_kindReason(old->st_mode);
        *exists = true;
        if (!keep && faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0 &&
            (errno == EACCES || errno == EPERM || errno == EROFS))
            return std::string("cannot be written: ") + strerror(errno);
        return std::string();
    }
    size_t n = strlen(path);
    if (errno != ENOENT || path[n - 1] == '/' || keep) return strerror(errno);
    return std::string();
}

// The new file takes the old one's owner and group where this process may
// give them (a plain user keeps a group of its own at most), and its
// extended attributes, the access ACL among them: a replaced file grants
// what the old one granted, no more and no less.
void filrepl_takeOwner(int fd, const struct stat& old)
{
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be given: the new file keeps this process's owner
        // and group, as a plain create would.
    }
}

void filrepl_takeAttributes(int fd, const char* path)
{
    ssize_t size = llistxattr(path, nullptr, 0);
    if (size <= 0) return;
    std::vector<char> names(static_cast<size_t>(size));
    size = llistxattr(path, names.data(), names.size());
    std::vector<char> value;
    for (ssize_t at = 0; size > 0 && at < size; at += ssize_t(strlen(names.data() + at)) + 1) {
        const char* name = names.data() + at;
        ssize_t length = lgetxattr(path, name, nullptr, 0);
        if (length < 0) continue;
        value.resize(static_cast<size_t>(length) + 1);
        length = lgetxattr(path, name, value.data(), value.size());
        // One the file system or this process may not set (a security
        // label) is left to the system's default.
        if (length >= 0) fsetxattr(fd, name, value.data(), static_cast<size_t>(length), 0);
    }
}

}  // namespace

FilreplFile* filreplBegin(const char* path, std::string* why, unsigned createMode, const char* owner)
{
    return filrepl_start(path, why, createMode, false, owner);
}

FilreplFile* filreplBeginKeeping(const char* path, std::string* why)
{
    return filrepl_start(path, why, 0666, true, nullptr);
}

namespace {

FilreplFile* filrepl_start(const char* path, std::string* why, unsigned createMode, bool keep, const char* owner)
{
    struct stat st;
    bool exists = false;
    std::string refusal = filrepl_refusal(path, owner, keep, &st, &exists);
    if (!refusal.empty()) return filrepl_fail(why, refusal);
    std::string target = path;
    size_t slash = target.rfind('/');
    std::string folder = filrepl_folderOf(target);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // A replaced file keeps its permission bits; a new one gets what a
    // plain create gives.
    mode_t mode = exists ? st.st_mode & 0777 : mode_t(createMode & 0777);
    int keepFd = -1;
    if (keep) {
        keepFd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat ks;
        if (keepFd < 0 || fstat(keepFd, &ks) != 0 || !S_ISREG(ks.st_mode)) {
            int error = errno;
            if (keepFd >= 0) close(keepFd);
            return filrepl_fail(why, keepFd >= 0 ? "is not a regular file" : strerror(error));
        }
    }

    std::string key = filrepl_key(base);
    std::string temp = target.substr(0, slash == std::string::npos ? 0 : slash + 1) + key + kTempMark + "XXXXXX";
    // The folder stays locked while leftovers are removed and the new file
    // is made and locked, so that no new file is ever seen unlocked.
    int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    filrepl_lockDir(dirFd);
    if (dirFd >= 0) filrepl_removeLeftovers(dirFd, key);
    FilreplFile* file = nullptr;
    int error = 0;
    {
        // A signal between the file's making and its name reaching the
        // slots would leave it behind: the ending signals wait.
        SysEndSignalsHeld held;
        // A file being replaced is private until it takes the old one's
        // bits; a new one is made with its own at once.
        int fd = filrepl_createUnique(temp, exists ? 0600 : mode);
        error = errno;
        if (fd >= 0 && keep) {
            // The name just made is free for a second name on the kept
            // file (the folder is locked); where links fail, a copy.
            unlink(temp.c_str());
            close(fd);
            fd = -1;
            if (link(path, temp.c_str()) == 0) {
                fd = open(temp.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
                error = errno;
                if (fd < 0) unlink(temp.c_str());
            } else if ((fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600)) >= 0) {
                if (!filrepl_copy(keepFd, fd)) {
                    error = errno ? errno : EIO;
                    close(fd);
                    unlink(temp.c_str());
                    fd = -1;
                }
            } else {
                error = errno;
            }
        }
        if (fd >= 0) {
            flock(fd, LOCK_EX | LOCK_NB);
            if (exists && !keep) filrepl_takeOwner(fd, st);
            if (exists && fchmod(fd, mode) != 0) {
                error = errno;
                close(fd);
                unlink(temp.c_str());
            } else {
                file = new FilreplFile;
                file->fd = fd;
                file->temp = temp;
                file->target = target;
                file->slot = filrepl_slotTake(temp);
                file->keep = keep;
                file->owner = owner ? owner : "";
                if (exists && !keep) filrepl_takeAttributes(fd, path);
            }
        }
    }
    if (dirFd >= 0) close(dirFd);
    if (keepFd >= 0) close(keepFd);
    if (!file) return filrepl_fail(why, "cannot create a file in folder \"" + folder + "\": " + strerror(error));
    lastWhy.clear();
    return file;
}

}  // namespace

int filreplFd(const FilreplFile* file) { return file ? file->fd : -1; }

FILE* filreplStream(FilreplFile* file)
{
    if (!file) return nullptr;
    if (!file->stream) {
        int copy = dup(file->fd);
        if (copy < 0) return nullptr;
        fcntl(copy, F_SETFD, FD_CLOEXEC);
        file->stream = fdopen(copy, "w");
        if (!file->stream) close(copy);
    }
    return file->stream;
}

const char* filreplTempPath(const FilreplFile* file) { return file ? file->temp.c_str() : ""; }

const char* filreplTarget(const FilreplFile* file) { return file ? file->target.c_str() : ""; }

bool filreplCommit(FilreplFile* file, std::string* why)
{
    if (!file) {
        filrepl_fail(why, "was not started");
        return false;
    }
    int error = 0;
    if (file->stream && (fflush(file->stream) != 0 || ferror(file->stream))) error = errno ? errno : EIO;
    // The data reaches the disk before the name does, so that a crash never
    // leaves the name on a file that was not written.
    if (!error && fsync(file->fd) != 0) error = errno;
    // An input of the run that the name has come to name meanwhile (a
    // source list read after the new file was begun) is still refused.
    const char* owner = file->owner.empty() ? nullptr : file->owner.c_str();
    std::string input = error || file->keep ? std::string() : filreplInputAt(file->target.c_str(), owner);
    if (!input.empty()) error = -1;
    // Renamed while still open: its lock keeps other runs from taking it
    // for a leftover. rename replaces whatever stands at the name by now, a
    // link included, and never writes through it.
    {
        SysEndSignalsHeld held;
        if (!error && rename(file->temp.c_str(), file->target.c_str()) != 0) error = errno;
        // A kept file put back on a name that still names it: rename finds
        // both names on one file and leaves both; the second one goes.
        struct stat fs, ts;
        if (error || (fstat(file->fd, &fs) == 0 && lstat(file->temp.c_str(), &ts) == 0 && fs.st_dev == ts.st_dev &&
                      fs.st_ino == ts.st_ino))
            unlink(file->temp.c_str());
        filrepl_slotFree(file->slot);
        file->slot = -1;
    }
    filrepl_free(file);
    if (error) {
        filrepl_fail(why, error < 0 ? input : strerror(error));
        return false;
    }
    lastWhy.clear();
    return true;
}

void filreplDiscard(FilreplFile* file)
{
    if (!file) return;
    {
        SysEndSignalsHeld held;
        unlink(file->temp.c_str());
        filrepl_slotFree(file->slot);
        file->slot = -1;
    }
    filrepl_free(file);
}

const char* filreplWhy(void) { return lastWhy.c_str(); }

void filreplRemovePending(void)
{
    for (int i = 0; i < kSlots; i++) {
        const char* temp = signalSlots[i];
        if (temp) unlink(temp);
    }
}

void filreplEndOnSignals(void)
{
    signal(SIGXFSZ, SIG_IGN);
    // A signal ignored when the program started (nohup, a script's
    // background job) would not end it: it stays ignored.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT}) {
        struct sigaction was;
        if (sigaction(sig, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        signal(sig, filrepl_onSignal);
    }
}

namespace {

// Why a missing folder could not be made, in filreplMakeFolders' words, ""
// when it could: the nearest folder above it that exists must take a new
// folder. Nothing is made.
std::string filrepl_folderRefusal(const std::string& folder)
{
    std::string below = folder;
    for (;;) {
        std::string above = filrepl_folderOf(below);
        if (above == below) return std::string();
        struct stat st;
        if (stat(above.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return "cannot create folder \"" + below + "\": " + strerror(ENOTDIR);
            if (access(above.c_str(), W_OK | X_OK) != 0)
                return "cannot create folder \"" + below + "\": " + strerror(errno);
            return std::string();
        }
        if (errno != ENOENT) return "cannot create folder \"" + below + "\": " + strerror(errno);
        below = above;
    }
}

}  // namespace

std::string filreplCheck(const char* path, const char* writer)
{
    struct stat st;
    bool exists = false;
    std::string refusal = filrepl_refusal(path, writer, false, &st, &exists);
    if (!refusal.empty() || exists) return refusal;
    // A new name needs a folder this process may add to; one that is not
    // there yet is made when written (filreplMakeFolders).
    std::string folder = filrepl_folderOf(path);
    struct stat fs;
    if (stat(folder.c_str(), &fs) != 0) return errno == ENOENT ? filrepl_folderRefusal(folder) : strerror(errno);
    if (!S_ISDIR(fs.st_mode)) return "\"" + folder + "\" is not a folder";
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot create a file in folder \"" + folder + "\": " + strerror(errno);
    return std::string();
}

bool filreplMakeFolders(const char* path, std::string* why)
{
    std::string folder = filrepl_folderOf(path ? path : "");
    size_t at = 0;
    do {
        at = folder.find('/', at + 1);
        std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            filrepl_fail(why, "cannot create folder \"" + part + "\": " + strerror(errno));
            return false;
        }
    } while (at != std::string::npos);
    return true;
}

bool filreplPrepare(const char* path, std::string* why, const char* writer)
{
    struct stat fs;
    std::string folder = filrepl_folderOf(path ? path : "");
    if (stat(folder.c_str(), &fs) != 0) return filreplMakeFolders(path, why);
    std::string refusal = filreplCheck(path, writer);
    if (refusal.empty()) return true;
    filrepl_fail(why, refusal);
    return false;
}

void filreplInput(const char* owner, const char* path, const char* what)
{
    if (!owner || !path || !*path) return;
    std::string absolute = path;
    if (path[0] != '/') {
        if (char* here = getcwd(nullptr, 0)) {
            absolute = std::string(here) + "/" + path;
            free(here);
        }
    }
    if (!inputKeys.insert(std::string(owner) + '\0' + absolute).second) return;
    inputs.push_back(InputName{owner, path, std::move(absolute), what ? what : "file"});
    inputIndex.stale = true;
}

void filreplInputsRead(const char* owner, const char* what, std::function<FilreplNames()> names)
{
    if (!owner || !names) return;
    inputReaders.push_back(InputReader{owner, what ? what : "file", std::move(names), nullptr, InputIndex{}});
}

void filreplInputsDrop(const char* owner)
{
    std::string own = owner ? owner : "";
    inputReaders.erase(std::remove_if(inputReaders.begin(), inputReaders.end(),
                                      [&own](const InputReader& r) { return r.owner == own; }),
                       inputReaders.end());
    size_t kept = 0;
    for (size_t i = 0; i < inputs.size(); i++) {
        if (inputs[i].owner == own) {
            inputKeys.erase(own + '\0' + inputs[i].absolute);
            continue;
        }
        if (kept != i) inputs[kept] = std::move(inputs[i]);
        kept++;
    }
    if (kept == inputs.size()) return;
    inputs.resize(kept);
    inputIndex.stale = true;
}

std::string filreplInputAt(const char* path, const char* writer)
{
    if ((inputs.empty() && inputReaders.empty()) || !path || !*path) return std::string();
    filrepl_indexInputs();
    // The file at the name now, or, when there is none, the name a file
    // written there would have: an input whose name is on the same file,
    // or is that same missing name, is the one refused.
    struct stat at;
    bool exists = stat(path, &at) == 0;
    std::string canonical = filrepl_canonical(path);
    // An input name with another last part than the file's can only be a
    // symbolic link (looked up by its file's name too) or a second hard
    // link: for a file with hard links every input is looked at.
    bool linked = exists && !S_ISDIR(at.st_mode) && at.st_nlink > 1;
    std::vector<size_t> look;
    if (!linked) {
        auto same = inputIndex.byLastPart.find(filrepl_lastPart(canonical));
        if (same != inputIndex.byLastPart.end()) look = same->second;
        look.insert(look.end(), inputIndex.always.begin(), inputIndex.always.end());
        std::sort(look.begin(), look.end());
    }
    size_t count = linked ? inputs.size() : look.size();
    for (size_t k = 0; k < count; k++) {
        const InputName& n = inputs[linked ? k : look[k]];
        if (writer && n.owner == writer) continue;
        struct stat st;
        bool match = false;
        if (stat(n.absolute.c_str(), &st) == 0)
            match = exists && st.st_dev == at.st_dev && st.st_ino == at.st_ino;
        else
            match = !exists && errno == ENOENT && filrepl_canonical(n.absolute) == canonical;
        if (match) return "is the " + n.what + " \"" + n.path + "\" read by this run";
    }
    // The names read now (a source list as it is), looked up the same way.
    for (InputReader& r : inputReaders) {
        if (writer && r.owner == writer) continue;
        FilreplNames now = r.names();
        if (!now) continue;
        if (now != r.last) {
            r.last = now;
            r.index = filrepl_indexNames(*now);
        }
        std::vector<size_t> candidates;
        if (!linked) {
            auto same = r.index.byLastPart.find(filrepl_lastPart(canonical));
            if (same != r.index.byLastPart.end()) candidates = same->second;
            candidates.insert(candidates.end(), r.index.always.begin(), r.index.always.end());
        }
        size_t many = linked ? now->size() : candidates.size();
        for (size_t k = 0; k < many; k++) {
            const std::string& name = (*now)[linked ? k : candidates[k]];
            struct stat st;
            bool match = false;
            if (stat(name.c_str(), &st) == 0)
                match = exists && st.st_dev == at.st_dev && st.st_ino == at.st_ino;
            else
                match = !exists && errno == ENOENT && filrepl_canonical(name) == canonical;
            if (match) return "is the " + r.what + " \"" + name + "\" read by this run";
        }
    }
    return std::string();
}

bool filreplSameFile(const char* a, const char* b)
{
    struct stat sa, sb;
    return a && b && stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
