// filsafe: opening files that come from outside (sources, settings, project
// and list files, outputs named on a command line) so that what stands at
// the name can neither hold the program nor make it read something else.
//
// Reading: the file is opened without blocking (a FIFO with no writer would
// otherwise wait for ever in open) and kept only when it is a regular file;
// a FIFO, folder, device or socket, or a link to one, is refused with a
// reason. Whole reads stop at a size limit instead of growing without end.
//
// Writing goes through filrepl.h: every output replaces its file whole.
#ifndef KENWISE_FOUNDATION_FILSAFE_H
#define KENWISE_FOUNDATION_FILSAFE_H

#include <cstddef>
#include <cstdio>
#include <string>

// What a file of that mode is, for a refusal: "is a FIFO", "is a folder",
// "is a device" or "is not a regular file".
const char* filsafeKindReason(unsigned mode);

// Opens path for reading ("rb") when it is a regular file. Null otherwise,
// with *why (when given) set to a short reason: "is a FIFO", "is a folder",
// "is a device", "is not a regular file" or the system's error text.
FILE* filsafeOpenRead(const char* path, std::string* why);

// Why the file at path cannot be read, in the words every program uses for
// a source passed by: "does not exist" (nothing there, or a link to
// nothing), "is a folder", "is a FIFO", "is a device", "is not a regular
// file", or "cannot be read: " and the system's reason in lower case
// ("cannot be read: permission denied"); "" when it opens as a regular file.
std::string filsafeUnreadable(const char* path);

// Reads the whole regular file at path into out (replacing its contents).
// False when it cannot be opened as above, fails while read, or holds more
// than limit bytes ("is larger than N bytes"); out is then empty.
bool filsafeReadWhole(const char* path, size_t limit, std::string& out, std::string* why);

#endif
