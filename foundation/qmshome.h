// qmshome: the installation directory, found once per process, and paths
// relative to it.
//
// The installation directory is the value of QMSHOME when that is set (used
// as it is); else the folder two levels above the folder of the running
// program (programs lie in bin/linux below it), found from /proc/self/exe,
// then from the program path as started (absolute, or relative to the
// current directory when it holds a "/"), then by looking the bare name up
// in the folders of PATH. A candidate counts only when it is an executable
// regular file; a step that fails hands over to the next, never to the
// current directory. Failing all, the install prefix the build configured.
#ifndef KENWISE_FOUNDATION_QMSHOME_H
#define KENWISE_FOUNDATION_QMSHOME_H

// Finds the installation directory; programPath (argv[0]) may be null.
// Each call searches afresh; the other operations call it once with null
// when no call has been made.
void qmshomeInit(const char* programPath);
// The installation directory, "/" and relative, normalised as a file path
// (qmshomeFile) or a directory path ending in "/" (qmshomeDir); a new text,
// stored in *out and returned.
char* qmshomeFile(const char* relative, char** out);
char* qmshomeDir(const char* relative, char** out);
// Stores the module's own text of the installation directory (no copy).
void qmshomeGet(const char** out);
// Replaces the installation directory by a copy of text; null is ignored.
void qmshomeSet(const char* text);
// The path of program name in the programs' folder
// ("<installation>/bin/linux/" and name); a new text in *out, returned.
char* qmshomeBuildBin(const char* name, char** out);

// The link that names the running program (normally /proc/self/exe), so
// that tests can take the other search steps.
void qmshomeSetSelfLink(const char* link);

#endif
