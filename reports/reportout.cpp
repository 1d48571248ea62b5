// Report outputs: outputs replaced whole (filrepl), sources opened as
// regular files only, and the log of the run's problems.
#include "reports/reportout.h"
#include "foundation/filrepl.h"

#include <fcntl.h>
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
    std::string why;
};

// A deque keeps the texts handed out in place while entries are added.
std::deque<ReportoutProblem> problems;

// An output being written: its stream and the replacement it belongs to. A
// run has few outputs open at once (a page, the table of contents, a text
// file), so a plain list is searched.
struct ReportoutPending {
    FILE* file;
    FilreplFile* replacing;
};
std::vector<ReportoutPending> pending;

FilreplFile* reportout_take(FILE* file)
{
    auto it = std::find_if(pending.begin(), pending.end(), [file](const ReportoutPending& p) { return p.file == file; });
    if (it == pending.end()) return nullptr;
    FilreplFile* replacing = it->replacing;
    pending.erase(it);
    return replacing;
}

// Set once an output failed for want of room or of a working file system
// (a full disk, a quota, a file size limit, a read-only or failing disk):
// every later output would fail alike, so none is tried and the failure is
// said once, not once per page.
bool outOfRoom = false;

bool reportout_isOutOfRoom(const std::string& why)
{
    for (int error : {ENOSPC, EDQUOT, EFBIG, EROFS, EIO}) {
        std::string text = strerror(error);
        if (why.size() >= text.size() && why.compare(why.size() - text.size(), text.size(), text) == 0) return true;
    }
    return false;
}

void reportout_note(int kind, const char* path, const char* what, const std::string& why)
{
    if (kind == REPORTOUT_WRITE && reportout_isOutOfRoom(why)) outOfRoom = true;
    problems.push_back(ReportoutProblem{kind, path ? path : "", what ? what : "file", why});
}

}  // namespace

FILE* reportoutOpen(const char* path, const char* what)
{
    if (outOfRoom) return nullptr;
    std::string why;
    FilreplFile* replacing = filreplBegin(path, &why);
    FILE* f = replacing ? filreplStream(replacing) : nullptr;
    if (!f) {
        if (replacing) why = strerror(errno);
        filreplDiscard(replacing);
        struct stat st;
        bool link = path && lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
        reportout_note(link ? REPORTOUT_LINK : REPORTOUT_WRITE, path, what, why);
        return nullptr;
    }
    pending.push_back(ReportoutPending{f, replacing});
    return f;
}

int reportoutClose(FILE* file, const char* path, const char* what)
{
    if (!file) return 0;
    FilreplFile* replacing = reportout_take(file);
    std::string why;
    if (!replacing)
        std::fclose(file);
    else if (filreplCommit(replacing, &why))
        return 0;
    reportout_note(REPORTOUT_WRITE, path, what, why);
    return 1;
}

void reportoutDiscard(FILE* file)
{
    if (!file) return;
    FilreplFile* replacing = reportout_take(file);
    if (replacing)
        filreplDiscard(replacing);
    else
        std::fclose(file);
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

void reportoutNote(int kind, const char* path, const char* what, const char* why)
{
    reportout_note(kind, path, what, why ? why : "");
}

const char* reportoutLastWhy(void) { return problems.empty() ? "" : problems.back().why.c_str(); }

int reportoutCount(void) { return (int)problems.size(); }

int reportoutGet(int i, int* kind, const char** path, const char** what, const char** why)
{
    if (i < 1 || i > (int)problems.size()) return 1;
    const ReportoutProblem& p = problems[(size_t)i - 1];
    if (kind) *kind = p.kind;
    if (path) *path = p.path.c_str();
    if (what) *what = p.what.c_str();
    if (why) *why = p.why.c_str();
    return 0;
}

void reportoutClear(void)
{
    problems.clear();
    outOfRoom = false;
}
