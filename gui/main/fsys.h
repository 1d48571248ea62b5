// File-system helpers: listing a folder's files by wildcard patterns,
// listing sub-folders (one level or the whole tree), the stored spelling of a
// path, folder tests and creation, and modification times.
//
// Listings are sorted by name (byte order) and skip every entry whose name
// begins with "."; "/" is the only separator. Patterns match names exactly
// (fnmatch, case-sensitive: "*.C" and "*.c" are different patterns); "*.*"
// keeps its old meaning of "every file", dot or not. A walk of the tree
// enters each folder once, so a symbolic link that loops back is cut.
#ifndef KENWISE_GUI_SOURCE_FSYS_H
#define KENWISE_GUI_SOURCE_FSYS_H

#include <ctime>
#include <functional>
#include <string>
#include <vector>

// Removes one trailing "/" from dir (never from "/" itself); then, for each
// pattern in order, appends dir + "/" + name of each entry that is not a
// folder and matches. A file matching several patterns is listed once per
// pattern. A folder that can't be read adds nothing.
void fsysListFiles(std::string& dir, std::vector<std::string>& out, const std::vector<std::string>& patterns);
// Removes one trailing "/" from dir; appends dir + "/" + name of each
// sub-folder (symbolic links to folders included).
void fsysListSubdirs(std::string& dir, std::vector<std::string>& out);
// Walks the sub-folders below dir depth first (each child, then everything
// below it, then the next child), calling visit(path, first) for each; first
// is false for a folder reached again (through a link back up, or a second
// link to one place), which is not entered. A false answer from visit ends
// the walk.
void fsysWalkSubdirs(const std::string& dir, const std::function<bool(const std::string&, bool)>& visit);
// Every sub-folder below dir in the walk's order; a folder reached again is
// listed but not re-entered.
void fsysListSubdirsRecursive(const std::string& dir, std::vector<std::string>& out);

// Empties *result, then rebuilds path with "/" between its components as the
// file system stores them (a leading "/" kept, empty components and a trailing
// "/" dropped); 1 with the new text in *result when it differs from path,
// else 0. Linux stores names exactly as they are looked up, so only the
// spelling of the separators can differ.
int fsysTrueCasePath(const std::string& path, std::string* result);
// The stored name of the path's last component, and in *differs whether it
// differs from the component as given; "" and 0 when the path doesn't exist.
std::string fsysStoredName(const std::string& path, int* differs);
// 0 when the path's status can be read and shows no write permission bit.
int fsysDirWritable(const std::string& dir);
// 0 for an empty text; removes one trailing "/" from dir; 1 when it is a
// folder that can be listed.
int fsysDirExists(std::string& dir);
// 1 when the folder exists at the end (every missing level created).
int fsysCreateDirPath(const std::string& dir);
// 1 and the modification time when the status can be read; else 0 and *out
// untouched.
int fsysModTime(const std::string& path, time_t* out);
// The C library's ctime text of *t (with its line feed), also stored in *out.
const char* fsysTimeText(const time_t* t, std::string* out);

#endif
