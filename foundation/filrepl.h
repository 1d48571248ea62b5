// filrepl: the one way every program replaces a file whole (a database, a
// report, a metrics file, a project or settings file, a PostScript file, a
// saved list or picture).
//
// A new file is written beside the name, in the same folder, and takes the
// name (flushed to the disk, then renamed) only when it is complete; a run
// that fails, is discarded or is ended by a signal removes it and leaves the
// old file at the name as it was.
//
// The rules, the same for every program:
// - the new file gets the old file's permission bits; a file that did not
//   exist gets what a plain create gives (0666 less the umask, and the
//   folder's default ACL, as the kernel applies them to a new file);
// - a symbolic link at the name is refused ("is a symbolic link"): neither
//   the link nor its target is touched; so is anything else that is no
//   regular file ("is a FIFO", "is a folder", "is a device");
// - an input of the run (see filreplInput) is refused, naming the input,
//   unless the module that read it writes it again (its owner);
// - names up to the file system's limits work: when the name is too long
//   to take the temporary suffix, the new file gets a short hidden name;
// - a file this process could not write in place (no write permission for
//   it; root may) is refused, with the reason;
// - the new file takes the old one's owner and group where this process
//   may set them, and its extended attributes (the access ACL among them);
// - a folder that cannot be written is named in the reason.
//
// The new file is named "<name>.kwtmp.XXXXXX" (or ".<hash>.kwtmp.XXXXXX"
// for a long name) and is locked (flock) while it is written. What a run
// ended by SIGKILL leaves is removed by the next one that writes the same
// name, once no running program holds its lock.
#ifndef KENWISE_FOUNDATION_FILREPL_H
#define KENWISE_FOUNDATION_FILREPL_H

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct FilreplFile;  // a file being replaced

// Starts replacing path: checks what stands at the name and makes the new
// file beside it. Null when it cannot, with the reason in *why (when given)
// and in filreplWhy. A file that did not exist gets createMode less the
// umask (0600 for a private file such as the settings). owner, when given,
// is the module writing its own input back (the project file saved, the
// open database analysed again): inputs of that owner alone at the name
// are no refusal, and after the commit they name the new file.
FilreplFile* filreplBegin(const char* path, std::string* why = nullptr, unsigned createMode = 0666,
                          const char* owner = nullptr);

// Starts a replacement whose new file is the file now at path, kept as it
// is: a second name on it (a hard link beside the name), or a copy of its
// bytes and times where the file system has no links. Committing it puts
// that file back at the name, whatever has been written there since;
// discarding it forgets it. Null when there is no regular file at path or
// it cannot be kept (the reason as for filreplBegin).
FilreplFile* filreplBeginKeeping(const char* path, std::string* why = nullptr);

// The new file's descriptor (open for reading and writing), and a stdio
// stream ("w") on it made on first use; the handle owns both.
int filreplFd(const FilreplFile* file);
FILE* filreplStream(FilreplFile* file);
// The new file's own name, for a writer that can only write by name (it
// truncates and writes that file; the descriptor stays valid).
const char* filreplTempPath(const FilreplFile* file);
const char* filreplTarget(const FilreplFile* file);

// Flushes the new file to the disk and renames it over its name. True when
// it took the name; else it is removed, the old file stays and the reason
// is in *why and filreplWhy. The handle is freed either way; null is false.
bool filreplCommit(FilreplFile* file, std::string* why = nullptr);

// Removes the new file; the old file stays. The handle is freed; null is
// ignored.
void filreplDiscard(FilreplFile* file);

// The reason of the last refusal or failure of filreplBegin/filreplCommit.
const char* filreplWhy(void);

// Removes the new files of every replacement not yet ended
// (async-signal-safe), for a handler of a signal that ends the process.
void filreplRemovePending(void);

// For a program that writes files: SIGINT, SIGTERM, SIGHUP, SIGPIPE and
// SIGQUIT remove the pending new files and then end the process by that
// signal, unless the program started with the signal ignored (nohup, a
// background job of a script): it then stays ignored. SIGXFSZ is ignored,
// so a write past a file size limit fails like any other write.
void filreplEndOnSignals(void);

// The inputs of the run: no file is written over one of them. The module
// that reads a thing names it when it reads it, under its own owner name,
// and drops its names when it lets go of the thing (a database closed, a
// project closed or read again); writers never change the set. Each input
// is kept by its name, and each write looks at what that name is then: the
// file at it now, reached by any path (a link, "..", a second hard link),
// whatever replaced it since it was named (a save by rename, a database
// built again) and a file put at a name that was missing; a name still
// missing is kept from being made. what names the kind ("database",
// "source file", "project file").
// The owners, each the one module that names its inputs:
constexpr const char kFilreplOwnerDatabase[] = "database";           // the open database file (pw)
constexpr const char kFilreplOwnerDatabaseSources[] = "db-sources";  // the files it records (pw)
constexpr const char kFilreplOwnerProject[] = "project";             // the project file (cpars)
constexpr const char kFilreplOwnerProjectSources[] = "sources";      // its list and sources (cpars)
constexpr const char kFilreplOwnerConfig[] = "config";               // the view configuration
constexpr const char kFilreplOwnerSettings[] = "settings";           // the GUI's settings file
constexpr const char kFilreplOwnerCommandLine[] = "command line";    // what a command line names
void filreplInput(const char* owner, const char* path, const char* what);
// Inputs whose names are read anew at each write: names() gives them as
// they are then (the sources a source list names now), each a name as
// filreplInput takes it, of the kind what. It gives the same list again
// (the same pointer) while what it reads has not changed, so that a write
// looks at a few of them, not at all. Dropped with the owner's names.
using FilreplNames = std::shared_ptr<const std::vector<std::string>>;
void filreplInputsRead(const char* owner, const char* what, std::function<FilreplNames()> names);
void filreplInputsDrop(const char* owner);

// When path is, now, the file at the name of an input of the run of
// another owner than writer (or, with no file there, that input's missing
// name), the refusal reason naming that input: `is the <what> "<input>"
// read by this run`; else "".
std::string filreplInputAt(const char* path, const char* writer = nullptr);

// For a run that writes several files: why the name could not be written
// (the refusals of filreplBegin, a folder this process may not add a file
// to, and a missing folder it could not make), "" when it could; nothing is
// made. A run checks every name
// before it writes the first, so that a refusal writes nothing.
std::string filreplCheck(const char* path, const char* writer = nullptr);

// Every program makes the missing folders on the way to an output's name
// (with 0777 less the umask). False when one cannot be made, with the
// reason (naming the folder) in *why and filreplWhy.
bool filreplMakeFolders(const char* path, std::string* why);

// For a run with one output about to write it: its refusal (filreplCheck)
// when its folder is there, else the missing folders made (a name in a new
// folder cannot be refused; a file in the way is named by the folder that
// cannot be made). True when path may be written now, else the reason in
// *why and filreplWhy. A refused name makes no folder.
bool filreplPrepare(const char* path, std::string* why, const char* writer = nullptr);

// True when both names exist and are the same file (device and inode).
bool filreplSameFile(const char* a, const char* b);

#endif
