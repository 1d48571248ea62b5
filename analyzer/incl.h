// Include search and include cache.
//
// `inclDo` finds a header and applies only its effect on the macro state of
// the file being analysed: the macros it defines and undefines, found by
// scanning its directive lines (nested includes followed). Outcomes are kept
// in the include cache, keyed by the header's full path, as variants: each
// variant records every outside macro whose value or absence decided one of
// the header's conditionals, and is reused while those conditions hold.
//
// Search order for a header name: an absolute name as given; for a quoted
// name the including file's folder; then the per-file, project and system
// include folders in order; then the project files whose path ends with the
// name. Paths are compared exactly; "/" is the only separator.
//
// Bounds: header scans nest at most 200 deep (a header that includes itself
// without a guard stops there, traced under incl:file), and one `inclDo`
// scans at most 4000 headers (an unguarded header that includes itself twice
// would otherwise scan an exponential tree).
#ifndef KENWISE_ANALYZER_INCL_H
#define KENWISE_ANALYZER_INCL_H

#include <string>

void inclInit();
// Creates the project include paths, project files and system include paths.
void inclBegin();
// Drops all lists and the include cache.
void inclEnd();
void inclReset();

void inclProjectAddPath(const char* folder);
void inclProjectAddFile(const char* path);
void inclSystemAddPath(const char* folder);

// The per-file include path list.
void inclFileBegin();
void inclFileAddPath(const char* folder);
void inclFileEnd();

// Include cache on (non-zero, the default) or off.
void inclSetCache(int flag);

// Finds the header `name` (angle: 1 for <name>) included from `including`,
// applies its macro effects to the file macro table and returns 0, with the
// normalised full path in *fullPath; returns 1 (fullPath emptied) when the
// header is not found or cannot be read.
int inclDo(const char* including, const char* name, int angle, std::string* fullPath);

// Normalised form of a path: "." and empty components dropped, "dir/.."
// folded; an absolute path stays absolute.
std::string inclPathStd(const std::string& path);

#endif
