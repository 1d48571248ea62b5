// fil: file input and output on descriptors with numbered result codes,
// directory creation and removal, and path names.
//
// Paths are Linux paths: "/" is the only separator, a path is absolute when
// it starts with "/", and "\" and ":" are ordinary characters of a name.
//
// Every operation that returns a code also keeps it as the module's last
// error (filError). Operations marked (checked) end the process with
// "Aborting in module FIL on internal error '1'" once the module has been
// finished more often than started (the counter starts at 1).
//
// Out parameters of the path operations: the caller passes the address of a
// text pointer (filNameStd: the pointer itself). A null pointer receives a
// new text from memStr that the caller frees; a non-null one is a caller
// buffer of outSize bytes. A result that does not fit is never written: the
// buffer gets the empty text and the operation returns null. Texts have no
// length limit of their own.
#ifndef KENWISE_FOUNDATION_FIL_H
#define KENWISE_FOUNDATION_FIL_H

#include <cstddef>
#include <cstdint>
#include <string>

// Result codes.
enum {
    FIL_OK = 0,
    FIL_ERR_CHMOD = 99,  // the permission change or the rename failed
    FIL_ERR_SEEK = 103,
    FIL_ERR_READ = 104,  // fewer bytes than asked
    FIL_ERR_CLOSE = 105,
    FIL_ERR_CREATE = 106,
    FIL_ERR_MKDIR = 107,
    FIL_ERR_DELETE = 108,  // deleting a file or removing a directory
    FIL_ERR_OPEN = 109,
    FIL_ERR_STAT = 110,
    FIL_ERR_WRITE = 111  // fewer bytes than asked
};

// Open modes of filOpen.
enum { FIL_READ = 0, FIL_READWRITE = 1, FIL_WRITE = 2 };

// The one name style of this platform ("/" separators).
enum { FIL_STYLE_UNIX = 1 };

void filInit();
void filFinish();
int filError();
void filClearError();
// Only FIL_STYLE_UNIX is accepted; other styles are ignored.
void filSetNameStyle(int style);

// Opens an existing file; any mode other than the three opens for reading.
int filOpen(const char* path, int mode, int* fd);  // (checked) 0 or 109
// Creates the file empty (truncating an existing one) and closes it.
int filCreate(const char* path);  // (checked) 0, 106, 105
// Reads up to n bytes; 0 only when all n came, else 104. got may be null.
int filRead(int fd, void* buffer, size_t n, size_t* got);  // (checked)
// Writes n bytes (n zero bytes for a null buffer); 0 or 111.
int filWrite(int fd, const void* buffer, size_t n);  // (checked)
// 0 moves to the start, -1 to the end, a positive value to that offset.
int filSeek(int fd, long position);             // (checked) 0 or 103
int filSeekRel(int fd, long delta);             // (checked) 0 or 103
long filTell(int fd);                           // (checked)
int filClose(int fd);                           // (checked) 0 or 105
int filSize(const char* path, long* size);      // 0 or 110
int filMode(const char* path, uint16_t* mode);  // 0 or 110
bool filExists(const char* path);               // file or directory
bool filDirExists(const char* path);            // a directory only
// True when path names a regular file that may be executed.
bool filExistsExe(const char* path);
int filDelete(const char* path);  // (checked) 0 or 108
int filRmdir(const char* path);   // 0 or 108
int filMkdir(const char* path);   // 0 or 107
// Creates every missing directory along path; 107 when one cannot be made,
// also where a file that is not a directory stands in the way.
int filCreateDirPath(const char* path);
// Writable when mode has the bit 0x80, else read-only; 0 or 99.
int filChmod(const char* path, int mode);
int filChmodQuiet(const char* path, int mode);       // same change, always 0
int filRename(const char* from, const char* to);     // 0 or 99
int filRenameRaw(const char* from, const char* to);  // 0 or -1, last error kept
// Copies a whole file; a file is never copied onto itself (106). 109 open,
// 106 create, 104 read, 111 write, 105 close.
int filCopy(const char* from, const char* to);  // (checked)
// The current directory into buffer (null when it does not fit).
char* filGetCwd(char* buffer, size_t size);
// The current directory in a module text that the next call replaces.
const char* filCwd();
// A fresh temporary file (see sysfileTempName), and the same normalised.
char* filTempName(char** out, size_t outSize);
char* filTempDirname(char** out, size_t outSize);
int filLimit();  // (checked) 20
int filCall(void* argument, void (*fn)(void*));

// Path names.
// path with another directory (null: its own) and extension (null: its own,
// "": none, else "." and ext).
char* filName(const char* dir, const char* path, const char* ext, char** out, size_t outSize);
// The last component of path, in a module text that the next call replaces.
const char* filNameOnly(const char* path);
// The text before the last "/" ("/" for a name in the root), else "".
char* filNameBase(const char* path, char** out, size_t outSize);
// dir and name joined with "/" (none when dir is null, empty or ends in "/").
char* filNameDir(const char* dir, const char* name, char** out, size_t outSize);
bool filIsAbsolute(const char* path);
// The normalised form of path: "." dropped, ".." applied where it can be,
// repeated separators collapsed; a directory path (isFile false) that is
// absolute or holds a directory ends in "/". out: a caller buffer of outSize
// bytes, or null for a new text. Returns the result (null: it did not fit).
char* filNameStd(const char* path, int isFile, char* out, size_t outSize);
// The normalised directory part (ending in "/", empty without one) and the
// file name (always a new text); a null out pointer skips its part.
// 0, or -1 when the directory part does not fit the caller buffer.
int filNameSplt(const char* path, char** dir, size_t dirSize, char** name);
// A relative path joined to folder and normalised (isFile as filNameStd);
// an absolute path, or an empty folder, leaves path as it is.
std::string filNameJoin(const std::string& folder, const char* path, int isFile);
// A relative path taken from the current directory (filNameJoin with it).
std::string filNameAbsolute(const char* path, int isFile);
// The last component of path, a trailing "/" ignored ("src/" gives "src").
std::string filNameLast(const std::string& path);

#endif
