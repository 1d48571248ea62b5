// Key and value store: files of "key:value" lines (project files, compiler
// definitions).
//
// One file at a time. projOpen reads a whole file into a key table (a key
// may repeat; all its values are kept in file order) and the read operations
// answer from that table until projClose. projCreate starts a new file that
// the write operations fill; projClose puts it in place.
//
// Reading rules: LF or CR LF line ends, lines of any length; a line whose
// first character is "!", "#" or a line end is a comment; the key is the
// text before the first ":" or ";", the value all the rest (not trimmed);
// a line with neither separator is skipped; keys compare with letter case.
//
// Writing is all-or-nothing: the file replaces its target whole at projClose
// (foundation/filrepl.h), so a failed save never leaves half a file behind;
// filreplWhy tells why a save failed. A value is written on one line: a CR or LF in it
// becomes a blank.
#ifndef KENWISE_PROJECT_PROJ_H
#define KENWISE_PROJECT_PROJ_H

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/ls.h"

// Reads the file (closing an open one first). 0 done, 1 the file cannot be
// opened or read. A UTF-8 byte-order mark before the first line is dropped.
int projOpen(const char* path);

// One line of the file last read that is neither a comment nor empty: its
// number (from 1) and its key; hasKey is false for a line with neither ":"
// nor ";" (which the reading skips). For the checks of the file's user.
struct ProjLine {
    unsigned long number;
    bool hasKey;
    std::string key;
};
// Those lines in file order; valid until the next projOpen.
const std::vector<ProjLine>& projLines(void);

// What a file that should hold key and value lines holds, judged by its
// first bytes.
enum {
    PROJ_FILE_TEXT = 0,
    PROJ_FILE_DATABASE = 1,  // a project database ("kdb" header)
    PROJ_FILE_BINARY = 2,    // a UTF-16 byte-order mark, or many NUL bytes
    PROJ_FILE_NONE = 3       // missing, no regular file, or unreadable
};
int projFileKind(const char* path);

// Starts writing the file afresh (closing an open one first). 0 done, 1 the
// file cannot be created or its name is refused.
int projCreate(const char* path);

// Ends the open file: a file being written is flushed and renamed over its
// target; the key table is emptied. 0 done (or nothing open), 1 the written
// file could not be completed (the target is then left as it was).
int projClose(void);

// Appends a copy of value to key's list, creating the key.
void proj_dbReplace(const char* key, const char* value);
// The values of key in file order, or null when the key is absent. Valid
// until the next projOpen, projCreate, projClose or proj_dbReplace.
const std::vector<std::string>* proj_dbLookup(const char* key);

// The last value of key: as boolean ("True" in any letter case is true,
// anything else false), integer (leading blanks, optional sign, decimal
// digits; 0 without digits; clamped to the int range) or a new text that the
// caller frees with memFree. Each returns 1 when the key is present, else 0
// and leaves *out untouched.
int projValueBoolRead(const char* key, int* out);
int projValueIntRead(const char* key, int* out);
int projValueStringRead(const char* key, char** out);
// A new LS of copies of every value (freed by the list), in file order;
// 1 when the key is present, else 0.
int projValueListStringRead(const char* key, LS** out);

// Line writers for the file started by projCreate ("%s:True", "%s:False",
// "%s:%d", "%s:%s", and one "%s:%s" line per list item). Without an open
// output they do nothing.
void projValueBoolWrite(const char* key, int value);
void projValueIntWrite(const char* key, int value);
void projValueStringWrite(const char* key, const char* value);
void projValueListStringWrite(const char* key, LS* values);

// Opens a source list file for reading: a regular file or a pipe (a list
// made on the fly, "-f <(find ...)"). A device, folder or socket is no list
// (it could be read from without end). Null, with the reason in *why, when
// the file cannot be opened as a list. The open never waits for a writer:
// a pipe that nobody writes to reads as an empty list.
FILE* projListOpen(const char* path, std::string* why);
// A program with a window to keep alive (the GUI) reads lists only from
// regular files: a pipe's writer could hold it for ever. Off by default.
void projListRegularOnly(int on);

// Reads one line of any length from f into line, without its LF or CR LF
// (every trailing CR and LF dropped). 0 at the end of the file. Shared by the
// readers of source list files.
int projReadLine(FILE* f, std::string& line);

#endif
