// Report outputs: outputs written beside their names and renamed over
// them when whole, sources opened as regular files only, and the log of the
// run's problems.
#include "reports/reportout.h"
#include "foundation/sys.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

struct ReportoutProblem {
    int kind;
    std::string path;
    std::string what;
};

// A deque keeps the texts handed out in place while entries are added.
std::deque<ReportoutProblem> problems;

// An output being written: its new file and the name it takes when whole.
struct ReportoutPending {
    FILE* file;
    std::string temp;
    std::string target;
    int slot;  // its place in reportoutSignalSlots; -1 when none was free
};

// A run has few outputs open at once (a page, the table of contents, a text
// file), so a plain list is searched.
std::vector<ReportoutPending> pending;

// The new files' names for a signal handler: each slot holds a copy that is
// only swapped whole, never changed in place. A file that finds no free
// slot is still written; only a signal would leave it behind.
constexpr int kReportoutSlots = 64;
char* volatile reportoutSignalSlots[kReportoutSlots];

int reportout_slotTake(const std::string& temp)
{
    for (int i = 0; i < kReportoutSlots; i++) {
        if (reportoutSignalSlots[i]) continue;
        reportoutSignalSlots[i] = strdup(temp.c_str());
        return reportoutSignalSlots[i] ? i : -1;
    }
    return -1;
}

void reportout_slotFree(int slot)
{
    if (slot < 0) return;
    char* old = reportoutSignalSlots[slot];
    reportoutSignalSlots[slot] = nullptr;
    free(old);
}

// The permission bits a plain create would give: mkstemp makes the file
// private, a report is for whoever may read the folder.
mode_t reportout_createMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The new file's name pattern: the output's name and six characters, or a
// hidden name in the same folder when the output's own name is too long
// to take them.
std::string reportout_tempPattern(const std::string& path)
{
    size_t slash = path.rfind('/');
    size_t base = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    if (base + 7 <= NAME_MAX) return path + ".XXXXXX";
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".reportXXXXXX";
}

std::vector<ReportoutPending>::iterator reportout_find(FILE* file)
{
    return std::find_if(pending.begin(), pending.end(), [file](const ReportoutPending& p) { return p.file == file; });
}

}  // namespace

FILE* reportoutOpen(const char* path, const char* what)
{
    if (!path || !*path) {
        reportoutNote(REPORTOUT_WRITE, path, what);
        return nullptr;
    }
    mode_t mode = reportout_createMode();
    struct stat st;
    if (::lstat(path, &st) == 0) {
        if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode)) {
            reportoutNote(S_ISLNK(st.st_mode) ? REPORTOUT_LINK : REPORTOUT_WRITE, path, what);
            return nullptr;
        }
        mode = st.st_mode & 0777;
    }
    std::string temp = reportout_tempPattern(path);
    FILE* f = nullptr;
    {
        SysEndSignalsHeld held;
        int fd = ::mkostemp(&temp[0], O_CLOEXEC);
        if (fd >= 0) {
            if (::fchmod(fd, mode) == 0) f = ::fdopen(fd, "w");
            if (!f) {
                ::close(fd);
                ::unlink(temp.c_str());
            } else {
                pending.push_back(ReportoutPending{f, temp, path, reportout_slotTake(temp)});
            }
        }
    }
    if (!f) reportoutNote(REPORTOUT_WRITE, path, what);
    return f;
}

int reportoutClose(FILE* file, const char* path, const char* what)
{
    if (!file) return 0;
    auto it = reportout_find(file);
    bool bad = std::ferror(file) != 0;
    if (std::fclose(file) != 0) bad = true;
    if (it != pending.end()) {
        ReportoutPending p = *it;
        pending.erase(it);
        SysEndSignalsHeld held;
        // rename replaces whatever stands at the name by now, a link
        // included, and never writes through it.
        if (!bad && ::rename(p.temp.c_str(), p.target.c_str()) != 0) bad = true;
        if (bad) ::unlink(p.temp.c_str());
        reportout_slotFree(p.slot);
    }
    if (bad) reportoutNote(REPORTOUT_WRITE, path, what);
    return bad ? 1 : 0;
}

void reportoutDiscard(FILE* file)
{
    if (!file) return;
    auto it = reportout_find(file);
    std::fclose(file);
    if (it == pending.end()) return;
    ReportoutPending p = *it;
    pending.erase(it);
    SysEndSignalsHeld held;
    ::unlink(p.temp.c_str());
    reportout_slotFree(p.slot);
}

void reportoutRemovePending(void)
{
    for (int i = 0; i < kReportoutSlots; i++) {
        const char* temp = reportoutSignalSlots[i];
        if (temp) ::unlink(temp);
    }
}

FILE* reportoutOpenSource(const char* path)
{
    if (!path) return nullptr;
    // O_NONBLOCK keeps a FIFO from waiting for a writer before fstat can
    // tell that it is one.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat sb;
    if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
        ::close(fd);
        reportoutNote(REPORTOUT_SKIPPED, path, "source file");
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

void reportoutNote(int kind, const char* path, const char* what)
{
    problems.push_back(ReportoutProblem{kind, path ? path : "", what ? what : "file"});
}

int reportoutCount(void) { return (int)problems.size(); }

int reportoutGet(int i, int* kind, const char** path, const char** what)
{
    if (i < 1 || i > (int)problems.size()) return 1;
    const ReportoutProblem& p = problems[(size_t)i - 1];
    if (kind) *kind = p.kind;
    if (path) *path = p.path.c_str();
    if (what) *what = p.what.c_str();
    return 0;
}

void reportoutClear(void) { problems.clear(); }
