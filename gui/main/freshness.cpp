// Freshness of a project's database and reports from file times.
#include "gui/main/freshness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "database/kdbrf.h"
#include "foundation/filrepl.h"
#include "foundation/filsafe.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

// Decides from file times whether a project's database, reports and sources are current, and puts
// the answers into words. Times are whole seconds, with -1 for a file that cannot be opened or
// examined. The yes-or-no checks work on times already fetched, while the source-set check also
// compares the project's paths with those held in the database. The last part guards files around
// a run: a snapshot can give an unchanged file its old time back, and FreshKeptFile can bring back
// the earlier file.
FreshTime freshFileTime(const std::string& path)
{
    if (path.empty()) return -1;
    // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st;
    FreshTime t = fstat(fd, &st) == 0 ? FreshTime(st.st_mtim.tv_sec) : -1;
    close(fd);
    return t;
}

// A database from the same second as the project still counts as fresh: 100 against 100 passes, 99
// against 100 does not. A project time of -1 is left out of the comparison.
bool freshDatabase(FreshTime projectTime, FreshTime databaseTime, size_t modifiedSources)
{
    if (databaseTime < 0) return false;
    if (projectTime >= 0 && databaseTime < projectTime) return false;
    return modifiedSources == 0;
}

// Stricter than the database check: a report from the same second as the database is not current,
// so 100 against 100 fails and 101 passes.
bool freshReportCurrent(FreshTime reportTime, FreshTime databaseTime)
{
    return reportTime >= 0 && reportTime > databaseTime;
}

namespace {

bool newerThan(const std::string& path, FreshTime databaseTime)
{
    return freshReportCurrent(freshFileTime(path), databaseTime);
}

}  // namespace

// Only the selected reports are looked at, so with none selected an existing database is enough.
// The separate text reports are judged by their ".dic" file alone.
bool freshReports(const FreshReports& r, FreshTime databaseTime)
{
    if (databaseTime < 0) return false;
    if (r.html && !newerThan(r.htmlIndex, databaseTime)) return false;
    if (r.text && r.textOneFile && !newerThan(r.textFile, databaseTime)) return false;
    if (r.text && r.textSeparate && !newerThan(r.separatePrefix + ".dic", databaseTime)) return false;
    return true;
}

// Opens the file rather than just looking it up, so a source without read permission gets a
// problem and not a time. On success the reason stays empty.
FreshSource freshSource(const std::string& path)
{
    FreshSource s;
    std::string why;
    FILE* f = path.empty() ? nullptr : filsafeOpenRead(path.c_str(), &why);
    if (f) {
        struct stat st;
        if (fstat(fileno(f), &st) == 0) s.time = FreshTime(st.st_mtim.tv_sec);
        fclose(f);
        if (s.time >= 0) return s;
    }
    // The analysis's own words for a source it passes by.
    s.reason = filsafeUnreadable(path.c_str());
    // A file that opened but could not be examined.
    if (s.reason.empty()) s.reason = "cannot be read: input/output error";
    s.problem = freshSourceProblemOf(s.reason);
    return s;
}

// Sorts by the wording of the reason, so a change in those words changes the result. Anything that
// begins with "is ", such as "is a directory", counts as not a file, and an unknown wording as
// unreadable.
int freshSourceProblemOf(const std::string& reason)
{
    if (reason.empty()) return FRESH_SOURCE_OK;
    if (reason == "does not exist") return FRESH_SOURCE_MISSING;
    if (reason.compare(0, 3, "is ") == 0) return FRESH_SOURCE_NOT_A_FILE;
    return FRESH_SOURCE_UNREADABLE;
}

std::vector<std::string> freshModifiedSources(const std::vector<std::string>& sources, FreshTime databaseTime,
                                              std::vector<std::string>* missing)
{
    std::vector<std::string> modified;
    for (const std::string& s : sources) {
        FreshTime t = freshSource(s).time;
        if (t < 0) {
            // The caller may pass null when it does not need the missing sources; they are not
            // counted as modified either way.
            if (missing) missing->push_back(s);
        } else if (t > databaseTime) {
            modified.push_back(s);
        }
    }
    return modified;
}

bool freshDatabaseSources(const std::string& databaseFile, std::vector<std::string>* paths)
{
    struct stat st;
    if (databaseFile.empty() || stat(databaseFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    KdbrfFile* file = nullptr;
    int rc = kdbrfFileOpen(databaseFile.c_str(), &file, 2);
    // A file that opens read-only will do, since nothing is written to it.
    if (rc != KDBRF_OK && rc != KDBRF_READONLY) return false;
    KdbrfBlocklist* blocks = nullptr;
    uint32_t count = 0;
    kdbrfBlocklist(file, &blocks, &count);
    // The block list counts from 1. The names are copied into paths before the list and the file
    // are released.
    for (uint32_t i = 1; i <= count; ++i) {
        uint32_t type = 0;
        const char* key = nullptr;
        kdbrfBlockInfo(kdbrfBlocklistGet(blocks, i), nullptr, &type, nullptr, &key);
        if (type == KDBRF_BLOCK_ENTITY && key && *key) paths->push_back(key);
    }
    kdbrfBlocklistRelease(blocks);
    kdbrfFileClose(file);
    return true;
}

namespace {

// Device and inode together identify a file whatever path leads to it, through links or "./"
// alike.
typedef std::pair<unsigned long long, unsigned long long> FileId;

// A path one side names and the other does not, with the file it reaches
// (known is false when it reaches none).
struct Unmatched {
    std::string path;
    bool known = false;
    FileId id;
};

// The paths of `from` that `other` does not name; the files they reach go
// to `ids`. Only these are looked up on the disk.
std::vector<Unmatched> unmatchedPaths(const std::vector<std::string>& from, const std::vector<std::string>& other,
                                      std::set<FileId>* ids)
{
    std::unordered_set<std::string> named(other.begin(), other.end());
    std::vector<Unmatched> out;
    for (const std::string& path : from) {
        if (named.count(path)) continue;
        Unmatched u;
        u.path = path;
        struct stat st;
        // The assignment is meant: it records whether the path reaches a file and guards the use
        // of st.
        if ((u.known = stat(path.c_str(), &st) == 0)) {
            u.id = {(unsigned long long)st.st_dev, (unsigned long long)st.st_ino};
            ids->insert(u.id);
        }
        out.push_back(std::move(u));
    }
    return out;
}

}  // namespace

std::vector<std::string> freshSourceSetChanges(const std::vector<std::string>& sources,
                                               const std::vector<std::string>& missing, const std::string& listFile,
                                               const std::vector<std::string>* held, FreshTime databaseTime)
{
    std::vector<std::string> changes;
    if (databaseTime < 0) return changes;
    if (newerThan(listFile, databaseTime)) changes.push_back(listFile);
    // Without the held paths only the time of the list file can be judged.
    if (!held) return changes;
    std::unordered_set<std::string> gone(missing.begin(), missing.end());
    std::vector<std::string> present;
    std::vector<std::string> goneHeld;
    if (gone.empty()) {
        present = sources;
    } else {
        std::unordered_set<std::string> heldNames(held->begin(), held->end());
        // A missing source is a change only when the database still holds it; one the database
        // never held makes no difference.
        for (const std::string& s : sources) {
            if (!gone.count(s))
                present.push_back(s);
            else if (heldNames.count(s))
                goneHeld.push_back(s);
        }
    }
    // A file reached through another path on the other side is no change.
    // The missing sources take no part: no file of theirs can match.
    std::set<FileId> addedIds, removedIds;
    std::vector<Unmatched> added = unmatchedPaths(present, *held, &addedIds);
    // Compared with all the sources, not just the present ones, so a missing source already in
    // goneHeld is not reported a second time as removed.
    std::vector<Unmatched> removed = unmatchedPaths(*held, sources, &removedIds);
    // With sources a.c and b.c, and held paths ./a.c and c.c, a.c and ./a.c reach one file and
    // cancel out. That leaves b.c as added and c.c as removed.
    for (const Unmatched& u : added)
        if (!(u.known && removedIds.count(u.id))) changes.push_back(u.path);
    changes.insert(changes.end(), goneHeld.begin(), goneHeld.end());
    for (const Unmatched& u : removed)
        if (!(u.known && addedIds.count(u.id))) changes.push_back(u.path);
    return changes;
}

std::vector<std::string> freshSourceSetChanges(const std::vector<std::string>& sources,
                                               const std::vector<std::string>& missing, const std::string& listFile,
                                               const std::string& databaseFile, FreshTime databaseTime)
{
    std::vector<std::string> held;
    // A database that cannot be read passes on null and not an empty list, which would report
    // every present source as added.
    bool read = databaseTime >= 0 && freshDatabaseSources(databaseFile, &held);
    return freshSourceSetChanges(sources, missing, listFile, read ? &held : nullptr, databaseTime);
}

std::string freshDatabaseText(bool databaseFresh, FreshTime databaseTime, size_t modifiedSources)
{
    if (databaseFresh && databaseTime >= 0) {
        time_t t = time_t(databaseTime);
        char buf[64];
        struct tm tmv;
        // A time that cannot be converted or formatted shows as "?".
        std::string when = localtime_r(&t, &tmv) && strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y", &tmv) ? buf : "?";
        return "Database Last Updated: " + when;
    }
    if (databaseTime < 0) return "Project Database has not been built";
    // Changed sources are named ahead of a newer project when both hold.
    if (modifiedSources > 0)
        return "Project Not up to Date, " + std::to_string(modifiedSources) + " Source Files have been changed";
    return "Project is newer than database";
}

std::string freshReportsText(bool reportsFresh, FreshTime databaseTime)
{
    if (reportsFresh) return "Selected Reports are up to date";
    if (databaseTime < 0) return "Project Database has not been built";
    return "Not all Selected Reports are up to date";
}

// Gives one line for each kind of problem that occurs, in the order of the table and not of the
// input. Two missing sources and one unreadable give "2 Source Files are missing..." and below it
// "1 Source File cannot be read...".
std::string freshMissingText(const std::vector<int>& problems)
{
    struct Kind {
        int problem;
        const char *one, *many;
    } kinds[] = {
        {FRESH_SOURCE_MISSING, " Source File is missing: remove it from the project",
         " Source Files are missing: remove them from the project"},
        {FRESH_SOURCE_NOT_A_FILE, " Source File is not a file: replace or remove it",
         " Source Files are not files: replace or remove them"},
        {FRESH_SOURCE_UNREADABLE, " Source File cannot be read: allow reading it",
         " Source Files cannot be read: allow reading them"},
    };
    std::string text;
    for (const Kind& k : kinds) {
        size_t n = 0;
        for (int p : problems) n += p == k.problem ? 1 : 0;
        if (n == 0) continue;
        if (!text.empty()) text += "\n";
        text += std::to_string(n) + (n == 1 ? k.one : k.many);
    }
    return text;
}

FreshSnapshot freshSnapshot(const std::string& path)
{
    FreshSnapshot s;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return s;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return s;
    }
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) s.bytes.append(buf, size_t(n));
    close(fd);
    // A failed read gives back an empty snapshot, so part of a file is never taken for the whole.
    // An empty file is different: it is present with no bytes.
    if (n < 0) return FreshSnapshot();
    s.present = true;
    s.time = FreshTime(st.st_mtim.tv_sec);
    s.nanoseconds = st.st_mtim.tv_nsec;
    return s;
}

// Meant for a file rewritten with the same content, which would otherwise look newer than what was
// made from it. The bytes must match exactly, and the old time returns down to the nanosecond.
bool freshRestoreTimeIfUnchanged(const std::string& path, const FreshSnapshot& before)
{
    if (!before.present) return false;
    FreshSnapshot after = freshSnapshot(path);
    if (!after.present || after.bytes != before.bytes) return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT leaves the access time as it is.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(before.time);
    times[1].tv_nsec = before.nanoseconds;
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// Accepts only a regular file under that very name: lstat turns a symbolic link away, and
// AT_SYMLINK_NOFOLLOW keeps the call from following one put there in between.
bool freshSetTime(const std::string& path, FreshTime time)
{
    struct stat st;
    if (path.empty() || lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(time);
    times[1].tv_nsec = 0;
    return utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// A free name also counts as kept, with had_ false, and Restore then removes what has appeared
// there. After a false answer nothing is active, and Restore and Replaced both answer false.
bool FreshKeptFile::Keep(const std::string& path)
{
    Drop();
    path_ = path;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        active_ = true;  // nothing to keep: the name was free
        return true;
    }
    if (!S_ISREG(st.st_mode)) return false;
    had_ = true;
    // Noted before keeping starts, so that Replaced can tell the earlier file from another one
    // under the same name.
    device_ = st.st_dev;
    inode_ = st.st_ino;
    kept_ = filreplBeginKeeping(path.c_str());
    if (!kept_) return false;
    active_ = true;
    return true;
}

bool FreshKeptFile::Restore()
{
    if (!active_) return false;
    bool ok = true;
    if (kept_) {
        ok = filreplCommit(kept_);
    } else if (!had_) {
        // The name was free when the file was kept: whatever a run put there
        // since goes (a partial database is kept aside by its own keeper).
        struct stat st;
        if (lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ok = unlink(path_.c_str()) == 0;
    }
    // The handle is spent by the commit, so it is cleared before Drop would discard it.
    kept_ = nullptr;
    Drop();
    return ok;
}

// A name that is now empty counts as replaced only if a file was there before. The comparison is
// by identity, so a file rewritten in place does not count.
bool FreshKeptFile::Replaced() const
{
    if (!active_) return false;
    struct stat st;
    if (lstat(path_.c_str(), &st) != 0) return had_;
    return !had_ || st.st_dev != device_ || st.st_ino != inode_;
}

// Lets go of the kept file without putting it back. Keep starts with it, so one object looks after
// one file at a time.
void FreshKeptFile::Drop()
{
    had_ = false;
    filreplDiscard(kept_);
    kept_ = nullptr;
    path_.clear();
    active_ = false;
}
