// Freshness of a project's database and reports from file times.
#include "gui/main/freshness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

FreshTime freshFileTime(const std::string& path)
{
    if (path.empty()) return -1;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st;
    FreshTime t = fstat(fd, &st) == 0 ? FreshTime(st.st_mtim.tv_sec) : -1;
    close(fd);
    return t;
}

bool freshDatabase(FreshTime projectTime, FreshTime databaseTime, size_t modifiedSources)
{
    if (databaseTime < 0) return false;
    if (projectTime >= 0 && databaseTime < projectTime) return false;
    return modifiedSources == 0;
}

namespace {

bool newerThan(const std::string& path, FreshTime databaseTime)
{
    FreshTime t = freshFileTime(path);
    return t >= 0 && t > databaseTime;
}

}  // namespace

bool freshReports(const FreshReports& r, FreshTime databaseTime)
{
    if (databaseTime < 0) return false;
    if (r.html && !newerThan(r.htmlIndex, databaseTime)) return false;
    if (r.text && r.textOneFile && !newerThan(r.textFile, databaseTime)) return false;
    if (r.text && r.textSeparate && !newerThan(r.separatePrefix + ".dic", databaseTime)) return false;
    return true;
}

std::vector<std::string> freshModifiedSources(const std::vector<std::string>& sources, FreshTime databaseTime)
{
    std::vector<std::string> modified;
    for (const std::string& s : sources) {
        FreshTime t = freshFileTime(s);
        if (t < 0 || t > databaseTime) modified.push_back(s);
    }
    return modified;
}

std::string freshDatabaseText(bool databaseFresh, FreshTime databaseTime, size_t modifiedSources)
{
    if (databaseFresh && databaseTime >= 0) {
        time_t t = time_t(databaseTime);
        char buf[64];
        struct tm tmv;
        std::string when = localtime_r(&t, &tmv) && strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y", &tmv) ? buf : "?";
        return "Database Last Updated: " + when;
    }
    if (databaseTime < 0) return "Project Database has not been built";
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
    if (n < 0) return FreshSnapshot();
    s.present = true;
    s.time = FreshTime(st.st_mtim.tv_sec);
    s.nanoseconds = st.st_mtim.tv_nsec;
    return s;
}

bool freshRestoreTimeIfUnchanged(const std::string& path, const FreshSnapshot& before)
{
    if (!before.present) return false;
    FreshSnapshot after = freshSnapshot(path);
    if (!after.present || after.bytes != before.bytes) return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(before.time);
    times[1].tv_nsec = before.nanoseconds;
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}
