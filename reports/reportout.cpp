// Report outputs: opening outputs without following links, opening sources
// as regular files only, and the log of the run's problems.
#include "reports/reportout.h"

#include "foundation/filsafe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>

namespace {

struct ReportoutProblem {
    int kind;
    std::string path;
    std::string what;
};

// A deque keeps the texts handed out in place while entries are added.
std::deque<ReportoutProblem> problems;

}  // namespace

FILE* reportoutOpen(const char* path, const char* what)
{
    if (!path) return nullptr;
    bool link = false;
    FILE* f = filsafeOpenWrite(path, &link);
    if (!f) reportoutNote(link ? REPORTOUT_LINK : REPORTOUT_WRITE, path, what);
    return f;
}

int reportoutClose(FILE* file, const char* path, const char* what)
{
    if (!file) return 0;
    bool bad = std::ferror(file) != 0;
    if (std::fclose(file) != 0) bad = true;
    if (bad) reportoutNote(REPORTOUT_WRITE, path, what);
    return bad ? 1 : 0;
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
