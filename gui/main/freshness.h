// File freshness: whether a project's database and its selected reports are
// up to date, decided from file modification times alone. Plain functions,
// no window: the project object and the status panel call them, and tests
// drive them with times set by utime.
//
// Every time here is a whole number of seconds in 64 bits; -1 stands for a
// file whose time cannot be read (missing, or not readable).
#ifndef KENWISE_GUI_MAIN_FRESHNESS_H
#define KENWISE_GUI_MAIN_FRESHNESS_H

#include <cstdint>
#include <string>
#include <vector>

typedef int64_t FreshTime;

// The file's modification time in whole seconds; -1 when it does not exist
// or cannot be opened for reading.
FreshTime freshFileTime(const std::string& path);

// The database is up to date when it was built (time not negative), the
// project file was not saved after it (a project time that cannot be read
// does not count), and no source file changed since.
bool freshDatabase(FreshTime projectTime, FreshTime databaseTime, size_t modifiedSources);

// The one rule by which a report file (the HTML index, the text file, the
// first separate file) counts as made from the database now at its name:
// the file can be read and is strictly newer than the database. A report of
// the database's own second may have been made from the database that this
// one replaced, so it counts as out of date. Without a database (-1) an
// existing report is not out of date by its time. The status panel and the
// report window both judge by it.
bool freshReportCurrent(FreshTime reportTime, FreshTime databaseTime);

// Reports are up to date when a database was built and every selected
// report file is current by the rule above. With nothing selected, only the
// database matters.
struct FreshReports {
    bool html = false;  // the HTML index stands for the HTML reports
    std::string htmlIndex;
    bool text = false;  // text reports selected, in one file or one per report
    bool textOneFile = false;
    std::string textFile;
    bool textSeparate = false;
    std::string separatePrefix;  // its "<prefix>.dic" stands for the separate files
};
bool freshReports(const FreshReports& reports, FreshTime databaseTime);

// What stands at a source's name, as the analysis will find it: a readable
// regular file with its time, or the reason the analysis passes it by.
enum FreshSourceProblem {
    FRESH_SOURCE_OK = 0,
    FRESH_SOURCE_MISSING,     // nothing at the name
    FRESH_SOURCE_NOT_A_FILE,  // a folder, FIFO, device or socket
    FRESH_SOURCE_UNREADABLE,  // a file that cannot be opened (permissions)
};
struct FreshSource {
    int problem = FRESH_SOURCE_OK;
    FreshTime time = -1;  // set when problem is FRESH_SOURCE_OK
    // "does not exist", "is a folder", "is a FIFO", "is a device", "is not a
    // regular file", "cannot be read: permission denied"; empty when OK.
    std::string reason;
};
FreshSource freshSource(const std::string& path);
// The problem (FRESH_SOURCE_*) a reason of freshSource's, or of an
// analysis's skipped source, stands for.
int freshSourceProblemOf(const std::string& reason);

// The sources newer than the database, in the order given. A source that
// is not a readable regular file (deleted, a folder or FIFO at its name, no
// read permission) is no modified source: the analysis passes it by. It
// goes to `missing` (when given), in order. Whether the database is stale by
// it depends on whether the database holds it (freshSourceSetChanges).
std::vector<std::string> freshModifiedSources(const std::vector<std::string>& sources, FreshTime databaseTime,
                                              std::vector<std::string>* missing = nullptr);

// The changes to the project's set of sources that the database does not
// have: the source list file when it is newer than the database (a line
// added or removed), then the sources the database holds nothing of, then
// the missing sources it still holds (deleted since the analysis), then the
// files it holds that are no source of the project any more. A missing
// source (one of `missing`, as freshModifiedSources found them) that the
// database does not hold is no change: an analysis could not read it either,
// so the database is as it would be; the user is told to remove it instead.
// A file is matched by its path, else by the file itself (the same file
// reached through another path); a path given twice is named twice. None
// but the list when the database cannot be read (held is null).
std::vector<std::string> freshSourceSetChanges(const std::vector<std::string>& sources,
                                               const std::vector<std::string>& missing, const std::string& listFile,
                                               const std::vector<std::string>* held, FreshTime databaseTime);
// The same with the files held read from a closed database's file.
std::vector<std::string> freshSourceSetChanges(const std::vector<std::string>& sources,
                                               const std::vector<std::string>& missing, const std::string& listFile,
                                               const std::string& databaseFile, FreshTime databaseTime);
// The source paths the database holds (the keys of its entity blocks), in
// file order; false when the file cannot be read as a database.
bool freshDatabaseSources(const std::string& databaseFile, std::vector<std::string>* paths);

// The status texts of the two freshness pictures.
std::string freshDatabaseText(bool databaseFresh, FreshTime databaseTime, size_t modifiedSources);
std::string freshReportsText(bool reportsFresh, FreshTime databaseTime);
// The lines under the updated-files list about the sources that cannot be
// analysed, given their problems (FRESH_SOURCE_*): one line for each kind,
// with advice that fits it (a missing source is removed from the project,
// one that is no file is replaced by the source or removed, an unreadable
// one is made readable); "" when there is none.
std::string freshMissingText(const std::vector<int>& problems);

// A file's bytes and time before it is rewritten; a rewrite that changed no
// byte then gets its old time back, so saving an unchanged project does not
// make its database look stale.
struct FreshSnapshot {
    bool present = false;
    std::string bytes;
    FreshTime time = -1;
    long nanoseconds = 0;
};
FreshSnapshot freshSnapshot(const std::string& path);
// Answers whether the old time was given back.
bool freshRestoreTimeIfUnchanged(const std::string& path, const FreshSnapshot& before);

// Sets the modification time of a regular file (never through a link), so
// that the rules above judge it by that time (reports of an aborted run get
// a time before the database's).
// False when the file is missing, no regular file, or its time cannot be set.
bool freshSetTime(const std::string& path, FreshTime time);

// Keeps the file at a name as it was across a run that writes a new file
// there and may be aborted: Keep puts a second name on the old file (a hard
// link beside it, else a copy with its time: filreplBeginKeeping); Restore
// puts the old file back at the name, byte for byte and with its time (with
// no old file, the name is made free again); Drop forgets it. The kept
// name never outlives the object.
struct FilreplFile;

class FreshKeptFile {
public:
    FreshKeptFile() = default;
    FreshKeptFile(const FreshKeptFile&) = delete;
    FreshKeptFile& operator=(const FreshKeptFile&) = delete;
    ~FreshKeptFile() { Drop(); }
    // False when an old file exists but could not be kept.
    bool Keep(const std::string& path);
    bool Restore();
    void Drop();
    bool Active() const { return active_; }
    // Whether a run put another file at the name since Keep.
    bool Replaced() const;

private:
    std::string path_;
    FilreplFile* kept_ = nullptr;
    bool active_ = false;
    bool had_ = false;
    unsigned long long device_ = 0, inode_ = 0;
};

#endif
