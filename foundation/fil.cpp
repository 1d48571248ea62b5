/*
 * Wraps POSIX file calls and does the path arithmetic for the callers. Most operations that touch
 * files put their outcome through fil_SetError, which both returns the code and keeps it for
 * filError, so a success replaces an earlier failure. New file contents go through a filrepl
 * replacement that is committed at the end. The path functions work on text alone, apart from
 * those that ask for the current folder, and hand results over through fil_Out, in the caller's
 * buffer or newly allocated.
 */
#include "foundation/fil.h"
#include "foundation/filrepl.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/ls.h"
#include "foundation/mem.h"
#include "foundation/sysfile.h"

namespace {

// Starts at 1, so the module works without a call of filInit. Only a count that fell to 0 and
// rises again makes filInit start sysfile and ls, and filRaisedOthers remembers that filFinish
// must then end them.
int filInitCount = 1;
int filLastError = 0;
bool filRaisedOthers = false;
// These two back the pointers returned by filNameOnly and filCwd, so each such pointer holds only
// until the next call of the same function.
std::string filOnlyText;
std::string filCwdText;

[[noreturn]] void fil_Internal(int code, const char* why)
{
    printf("Aborting in module FIL on internal error '%d'\n", code);
    printf("%s\n", why);
    fflush(stdout);
    abort();
}

inline void fil_Check()
{
    if (filInitCount == 0) fil_Internal(1, "<FIL not initialized>");
}

inline int fil_SetError(int code)
{
    filLastError = code;
    return code;
}

// Hands a result over by the out-parameter convention.
char* fil_Out(const std::string& text, char** out, size_t outSize, const char* tag)
{
    // A null *out requests an allocated string and outSize is ignored. Otherwise the text must fit
    // with its NUL: "abc" needs outSize 4. If it does not fit, the buffer is made empty, never cut
    // short, and null is returned.
    if (!*out) {
        *out = memStr(text.c_str(), tag);
        return *out;
    }
    if (text.size() + 1 > outSize) {
        if (outSize) (*out)[0] = '\0';
        return nullptr;
    }
    memcpy(*out, text.c_str(), text.size() + 1);
    return *out;
}

// A path taken apart: directory names in order (an empty optional is a
// level up that could not be applied) and the file name.
struct PathParts {
    bool absolute = false;
    std::vector<std::optional<std::string>> dirs;
    std::string file;
};

PathParts fil_Decompose(const std::string& path, bool isFile)
{
    PathParts parts;
    // Taken from the whole path, because splitting "/x" leaves an empty rest that no longer shows
    // the leading slash.
    parts.absolute = !path.empty() && path[0] == '/';
    std::string rest = path;
    if (isFile) {
        size_t slash = path.rfind('/');
        if (slash == std::string::npos) {
            parts.file = path;
            rest.clear();
        } else {
            parts.file = path.substr(slash + 1);
            rest = path.substr(0, slash);
        }
    }
    size_t i = 0;
    // Repeated slashes and "." vanish and ".." removes the name before it: "/a/./b/../c.txt" as a
    // file gives the directory a and the file c.txt. The file part itself is not interpreted, so a
    // final ".." stays there when isFile is set.
    while (i < rest.size()) {
        if (rest[i] == '/') {
            i++;
            continue;
        }
        size_t end = rest.find('/', i);
        if (end == std::string::npos) end = rest.size();
        std::string name = rest.substr(i, end - i);
        i = end;
        if (name == ".") continue;
        if (name == "..") {
            // The second test looks at whether the last entry holds a name. An unapplied level up
            // must not be cancelled by the next one, so "../.." keeps two of them.
            if (!parts.dirs.empty() && parts.dirs.back())
                parts.dirs.pop_back();
            else if (!parts.absolute)
                parts.dirs.emplace_back();  // above the start of a relative path
            // The root's parent is the root.
            continue;
        }
        parts.dirs.emplace_back(std::move(name));
    }
    return parts;
}

// Directories a and b give "/a/b/" or "a/b/". A relative path without directories gives an empty
// text, since a lone slash would mean the root.
std::string fil_ComposeDir(const PathParts& parts)
{
    std::string s;
    for (size_t i = 0; i < parts.dirs.size(); i++) {
        if (parts.absolute || i > 0) s += '/';
        s += parts.dirs[i] ? *parts.dirs[i] : std::string("..");
    }
    if (parts.absolute || !parts.dirs.empty()) s += '/';
    return s;
}

// A null dir keeps the path's own directory and an empty one drops it; a null ext keeps the
// extension and an empty one drops it. With dir "/t", path "x/a.b.c" and ext "o" the result is
// "/t/a.b.o".
std::string fil_NameText(const char* dir, const char* path, const char* ext)
{
    std::string p = path;
    size_t slash = p.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = p.rfind('.');
    // A dot before the file name belongs to a directory: "v1.2/make" has no extension.
    size_t extStart = (dot == std::string::npos || dot < nameStart) ? p.size() : dot;
    std::string s;
    if (!dir) {
        s = p.substr(0, extStart);
    } else {
        s = dir;
        if (!s.empty() && s.back() != '/') s += '/';
        s += p.substr(nameStart, extStart - nameStart);
    }
    if (!ext)
        s += p.substr(extStart);
    else if (*ext) {
        s += '.';
        s += ext;
    }
    return s;
}

bool fil_Stat(const char* path, struct stat* st) { return path && stat(path, st) == 0; }

// Opens an existing file. Linux would open a folder for reading too; it is
// refused here, so that a folder fails at the open (and a copy from it never
// truncates its target) instead of with a short read later.
int fil_OpenExisting(const char* path, int flags)
{
    if (!path) return -1;
    // O_CLOEXEC keeps the descriptor from leaking into programs started by exec. The callers pass
    // no O_CREAT, so a file that does not exist fails here.
    int f = open(path, flags | O_CLOEXEC, 0666);
    struct stat st;
    if (f >= 0 && (fstat(f, &st) != 0 || S_ISDIR(st.st_mode))) {
        close(f);
        return -1;
    }
    return f;
}

}  // namespace

void filInit()
{
    // Checked before the increment, since overflowing a signed int is undefined.
    if (filInitCount == INT_MAX) fil_Internal(2, "<FIL initialized too many times>");
    if (filInitCount++ == 0 && !filRaisedOthers) {
        sysfileInit();
        lsInit();
        filRaisedOthers = true;
    }
}

void filFinish()
{
    // One filFinish too many finds the count at 0 and aborts, so the count cannot go negative.
    fil_Check();
    if (--filInitCount == 0 && filRaisedOthers) {
        sysfileFinish();
        lsFinish();
        filRaisedOthers = false;
    }
}

int filError() { return filLastError; }
void filClearError() { filLastError = 0; }
void filSetNameStyle(int) {}

int filOpen(const char* path, int mode, int* fd)
{
    fil_Check();
    // Any mode other than the two writing ones opens for reading. On failure *fd receives -1.
    int flags = mode == FIL_READWRITE ? O_RDWR : mode == FIL_WRITE ? O_WRONLY : O_RDONLY;
    int f = fil_OpenExisting(path, flags);
    if (fd) *fd = f;
    return fil_SetError(f < 0 ? FIL_ERR_OPEN : FIL_OK);
}

int filCreate(const char* path)
{
    fil_Check();
    // Committing a replacement with nothing written to it is what leaves an empty file.
    FilreplFile* replacing = filreplBegin(path);
    if (!replacing) return fil_SetError(FIL_ERR_CREATE);
    return fil_SetError(filreplCommit(replacing) ? FIL_OK : FIL_ERR_CLOSE);
}

int filRead(int fd, void* buffer, size_t n, size_t* got)
{
    fil_Check();
    size_t done = 0;
    char* p = static_cast<char*>(buffer);
    // read may return less than asked, so it is repeated until n bytes have arrived. Reaching the
    // end early counts as FIL_ERR_READ: asking for 100 bytes with 60 left sets *got to 60. An
    // interrupted call is simply retried.
    while (done < n) {
        ssize_t r = read(fd, p + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += static_cast<size_t>(r);
    }
    if (got) *got = done;
    return fil_SetError(done == n ? FIL_OK : FIL_ERR_READ);
}

int filWrite(int fd, const void* buffer, size_t n)
{
    fil_Check();
    static const char zeros[4096] = {};
    size_t done = 0;
    while (done < n) {
        // A null buffer writes n zero bytes in pieces of at most 4096: 10000 bytes go out as 4096,
        // 4096 and 1808 when no write falls short.
        const char* from = buffer ? static_cast<const char*>(buffer) + done : zeros;
        size_t chunk = buffer ? n - done : std::min(n - done, sizeof zeros);
        ssize_t w = write(fd, from, chunk);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += static_cast<size_t>(w);
    }
    return fil_SetError(done == n ? FIL_OK : FIL_ERR_WRITE);
}

int filSeek(int fd, long position)
{
    fil_Check();
    if (position < -1) return fil_SetError(FIL_ERR_SEEK);
    // Position -1 stands for the end of the file; anything lower was refused above.
    if (position == -1) return fil_SetError(lseek(fd, 0, SEEK_END) < 0 ? FIL_ERR_SEEK : FIL_OK);
    return fil_SetError(lseek(fd, position, SEEK_SET) == position ? FIL_OK : FIL_ERR_SEEK);
}

int filSeekRel(int fd, long delta)
{
    fil_Check();
    off_t at = lseek(fd, 0, SEEK_CUR);
    // The target is checked before moving, so a step to before the start leaves the position as it
    // was.
    if (at < 0 || at + delta < 0) return fil_SetError(FIL_ERR_SEEK);
    return fil_SetError(lseek(fd, delta, SEEK_CUR) == at + delta ? FIL_OK : FIL_ERR_SEEK);
}

long filTell(int fd)
{
    fil_Check();
    // Gives -1 when the descriptor cannot seek, and does not touch the last error.
    return static_cast<long>(lseek(fd, 0, SEEK_CUR));
}

int filClose(int fd)
{
    fil_Check();
    return fil_SetError(close(fd) == 0 ? FIL_OK : FIL_ERR_CLOSE);
}

int filSize(const char* path, long* size)
{
    struct stat st;
    if (!fil_Stat(path, &st)) return fil_SetError(FIL_ERR_STAT);
    if (size) *size = static_cast<long>(st.st_size);
    return fil_SetError(FIL_OK);
}

int filMode(const char* path, uint16_t* mode)
{
    struct stat st;
    if (!fil_Stat(path, &st)) return fil_SetError(FIL_ERR_STAT);
    if (mode) *mode = static_cast<uint16_t>(st.st_mode);
    return fil_SetError(FIL_OK);
}

// True for folders too. stat follows symbolic links, so a link whose target is gone counts as not
// existing.
bool filExists(const char* path)
{
    struct stat st;
    return fil_Stat(path, &st);
}

bool filDirExists(const char* path)
{
    struct stat st;
    return fil_Stat(path, &st) && S_ISDIR(st.st_mode);
}

bool filExistsExe(const char* path)
{
    struct stat st;
    // The regular-file test is needed because access also grants X_OK for a folder that may be
    // searched.
    return fil_Stat(path, &st) && S_ISREG(st.st_mode) && access(path, X_OK) == 0;
}

int filDelete(const char* path)
{
    fil_Check();
    return fil_SetError(path && unlink(path) == 0 ? FIL_OK : FIL_ERR_DELETE);
}

// rmdir refuses a folder that still has entries.
int filRmdir(const char* path) { return fil_SetError(path && rmdir(path) == 0 ? FIL_OK : FIL_ERR_DELETE); }

int filMkdir(const char* path) { return fil_SetError(path && mkdir(path, 0777) == 0 ? FIL_OK : FIL_ERR_MKDIR); }

int filCreateDirPath(const char* path)
{
    if (!path || !*path) return fil_SetError(FIL_ERR_MKDIR);
    std::string p = path;
    // Starts at 1 so that a leading slash does not yield an empty prefix. "/a/b" checks "/a" in
    // the loop and "/a/b" after it; folders already there are skipped. After a failure, those made
    // so far remain.
    for (size_t i = 1; i < p.size(); i++) {
        if (p[i] != '/') continue;
        std::string prefix = p.substr(0, i);
        if (!filDirExists(prefix.c_str()) && filMkdir(prefix.c_str()) != FIL_OK) return fil_SetError(FIL_ERR_MKDIR);
    }
    if (!filDirExists(path) && filMkdir(path) != FIL_OK) return fil_SetError(FIL_ERR_MKDIR);
    return fil_SetError(FIL_OK);
}

namespace {
bool fil_ChangeMode(const char* path, int mode)
{
    struct stat st;
    if (!fil_Stat(path, &st)) return false;
    mode_t m = st.st_mode & 07777;
    // Only bit 0x80 of mode matters. With it the owner gains write permission, so 0444 becomes
    // 0644; without it all three write bits go, so 0644 becomes 0444. The other permission bits
    // are kept.
    if (mode & 0x80)
        m |= S_IWUSR;
    else
        m &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    return chmod(path, m) == 0;
}
}  // namespace

int filChmod(const char* path, int mode) { return fil_SetError(fil_ChangeMode(path, mode) ? FIL_OK : FIL_ERR_CHMOD); }

// Returns 0 even when the change fails, and leaves the last error untouched.
int filChmodQuiet(const char* path, int mode)
{
    fil_ChangeMode(path, mode);
    return 0;
}

int filRename(const char* from, const char* to)
{
    return fil_SetError(filRenameRaw(from, to) == 0 ? FIL_OK : FIL_ERR_CHMOD);
}

// Leaves the last error alone, unlike filRename. An existing target file is replaced, and a move
// to another file system fails, because rename does not copy.
int filRenameRaw(const char* from, const char* to)
{
    if (!from || !to) return -1;
    return rename(from, to) == 0 ? 0 : -1;
}

int filCopy(const char* from, const char* to)
{
    fil_Check();
    if (!from || !to) return fil_SetError(FIL_ERR_OPEN);
    int in = fil_OpenExisting(from, O_RDONLY);
    if (in < 0) return fil_SetError(FIL_ERR_OPEN);
    // Creating the target truncates it: that must never be the source.
    struct stat src, dst;
    // Device and inode together identify a file, so this also catches a link or another spelling
    // of the same path. When the target does not exist yet, stat fails and the copy goes on.
    if (fstat(in, &src) == 0 && stat(to, &dst) == 0 && src.st_dev == dst.st_dev && src.st_ino == dst.st_ino) {
        close(in);
        return fil_SetError(FIL_ERR_CREATE);
    }
    FilreplFile* replacing = filreplBegin(to);
    if (!replacing) {
        close(in);
        return fil_SetError(FIL_ERR_CREATE);
    }
    int out = filreplFd(replacing);
    int rc = FIL_OK;
    std::vector<char> chunk(10000);
    for (;;) {
        ssize_t r = read(in, chunk.data(), chunk.size());
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            rc = FIL_ERR_READ;
            break;
        }
        if (r == 0) break;
        size_t done = 0;
        // write may take only part of the chunk, so the remainder is offered again before the next
        // read.
        while (done < static_cast<size_t>(r)) {
            ssize_t w = write(out, chunk.data() + done, static_cast<size_t>(r) - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            done += static_cast<size_t>(w);
        }
        if (done != static_cast<size_t>(r)) {
            rc = FIL_ERR_WRITE;
            break;
        }
    }
    int c1 = close(in);
    // A close failure is reported only if nothing failed earlier, so the first error is the one
    // returned.
    if (rc == FIL_OK && c1 != 0) rc = FIL_ERR_CLOSE;
    // Every path after filreplBegin ends here, in exactly one discard or commit; an incomplete
    // copy is never committed.
    if (rc != FIL_OK)
        filreplDiscard(replacing);
    else if (!filreplCommit(replacing))
        rc = FIL_ERR_CLOSE;
    return fil_SetError(rc);
}

char* filGetCwd(char* buffer, size_t size)
{
    if (!buffer || size == 0) return nullptr;
    return getcwd(buffer, size);
}

const char* filCwd()
{
    std::vector<char> buf(1024);
    // ERANGE means the buffer is too small, so it doubles from 1024 to 2048 and on. Any other
    // error, such as a current folder that was removed, gives an empty text.
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) {
            filCwdText.clear();
            return filCwdText.c_str();
        }
        buf.resize(buf.size() * 2);
    }
    filCwdText = buf.data();
    return filCwdText.c_str();
}

char* filTempName(char** out, size_t outSize) { return sysfileTempName(out, outSize); }

char* filTempDirname(char** out, size_t outSize)
{
    char* name = nullptr;
    if (!sysfileTempName(&name, 0)) return nullptr;
    char* dir = nullptr;
    char* file = nullptr;
    // Splitting and rejoining normalises the directory part: "/tmp/a/../x" would come out as
    // "/tmp/x". The three intermediate strings are released here; the result is separate from
    // them.
    filNameSplt(name, &dir, 0, &file);
    char* result = filNameDir(dir, file, out, outSize);
    memFree(name, "filTempDirname");
    memFree(dir, "filTempDirname");
    memFree(file, "filTempDirname");
    return result;
}

int filLimit()
{
    fil_Check();
    return 20;
}

int filCall(void* argument, void (*fn)(void*))
{
    if (fn) fn(argument);
    return 0;
}

char* filName(const char* dir, const char* path, const char* ext, char** out, size_t outSize)
{
    if (!path) return nullptr;
    return fil_Out(fil_NameText(dir, path, ext), out, outSize, "filName");
}

const char* filNameOnly(const char* path)
{
    filOnlyText = path ? fil_NameText("", path, nullptr) : std::string();
    return filOnlyText.c_str();
}

// "a/b/c" gives "a/b", "/c" gives "/" and "c" gives an empty text.
char* filNameBase(const char* path, char** out, size_t outSize)
{
    if (!path) return nullptr;
    std::string p = path;
    size_t slash = p.rfind('/');
    std::string base = slash == std::string::npos ? std::string() : slash == 0 ? std::string("/") : p.substr(0, slash);
    return fil_Out(base, out, outSize, "filNameBase");
}

// Joins with one slash where dir lacks it. An empty or null dir gives the name alone, and a null
// name leaves the directory with its slash.
char* filNameDir(const char* dir, const char* name, char** out, size_t outSize)
{
    std::string s = dir ? dir : "";
    if (!s.empty() && s.back() != '/') s += '/';
    if (name) s += name;
    return fil_Out(s, out, outSize, "filNameDir");
}

bool filIsAbsolute(const char* path) { return path && path[0] == '/'; }

// out is passed by value, so a string allocated for a null out is reachable only through the
// return value and must be freed by the caller. With isFile 0 the last part is a directory too:
// "a/b" gives "a/b/".
char* filNameStd(const char* path, int isFile, char* out, size_t outSize)
{
    if (!path) return nullptr;
    PathParts parts = fil_Decompose(path, isFile != 0);
    std::string s = fil_ComposeDir(parts) + parts.file;
    return fil_Out(s, &out, outSize, "filNameStd");
}

// *name is overwritten with a new string that the caller frees, even when the directory did not
// fit and -1 is returned.
int filNameSplt(const char* path, char** dir, size_t dirSize, char** name)
{
    PathParts parts = fil_Decompose(path ? path : "", true);
    int rc = 0;
    if (dir && !fil_Out(fil_ComposeDir(parts), dir, dirSize, "filNameSplt")) rc = -1;
    if (name) *name = memStr(parts.file.c_str(), "filNameSplt");
    return rc;
}

std::string filNameJoin(const std::string& folder, const char* path, int isFile)
{
    if (!path) return std::string();
    // An absolute path, or any path with an empty folder, comes back exactly as given, without
    // normalising. Otherwise "/a/b" with "../c" gives "/a/c", or "/a/c/" when isFile is 0.
    if (filIsAbsolute(path) || folder.empty()) return path;
    std::string joined = folder;
    if (joined.back() != '/') joined += '/';
    joined += path;
    char* std = filNameStd(joined.c_str(), isFile, nullptr, 0);
    std::string out(std ? std : joined.c_str());
    memFree(std, "filNameJoin");
    return out;
}

// If the current folder cannot be found, filCwd is empty and the path stays relative.
std::string filNameAbsolute(const char* path, int isFile) { return filNameJoin(filCwd(), path, isFile); }

std::string filNameLast(const std::string& path)
{
    // Trailing slashes are ignored: "a/b//" gives "b". A text of slashes alone, or an empty one,
    // is returned unchanged.
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return path;
    size_t slash = path.rfind('/', end);
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(start, end - start + 1);
}
