// filsafe: non-blocking, regular-file-only reads.
#include "foundation/filsafe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

const char* filsafeKindReason(unsigned mode)
{
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    return "is not a regular file";
}

namespace {

void filsafe_why(std::string* why, const std::string& text)
{
    if (why) *why = text;
}

}  // namespace

FILE* filsafeOpenRead(const char* path, std::string* why)
{
    if (!path || !*path) {
        filsafe_why(why, strerror(ENOENT));
        return nullptr;
    }
    // O_NONBLOCK: a FIFO must not hold the open until a writer comes; fstat
    // then tells what was opened (also through a link, and after any swap of
    // the name). Cleared again for the regular file that is kept.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        filsafe_why(why, strerror(errno));
        return nullptr;
    }
    struct stat sb;
    if (::fstat(fd, &sb) != 0) {
        filsafe_why(why, strerror(errno));
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(sb.st_mode)) {
        filsafe_why(why, filsafeKindReason(sb.st_mode));
        ::close(fd);
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        filsafe_why(why, strerror(errno));
        ::close(fd);
    }
    return f;
}

std::string filsafeUnreadable(const char* path)
{
    std::string why;
    errno = 0;
    FILE* f = path && *path ? filsafeOpenRead(path, &why) : nullptr;
    int error = errno;
    if (f) {
        fclose(f);
        return std::string();
    }
    struct stat st;
    if (!path || !*path || (lstat(path, &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) ||
        (stat(path, &st) != 0 && errno == ENOENT))
        return "does not exist";
    if (why.compare(0, 3, "is ") == 0) return why;
    if (why.empty()) why = strerror(error ? error : EIO);
    why[0] = char(tolower((unsigned char)why[0]));
    return "cannot be read: " + why;
}

bool filsafeReadWhole(const char* path, size_t limit, std::string& out, std::string* why)
{
    out.clear();
    FILE* f = filsafeOpenRead(path, why);
    if (!f) return false;
    // The size at open only sizes the buffer: a file that grows while read
    // is still stopped at the limit.
    struct stat sb;
    if (::fstat(fileno(f), &sb) == 0 && sb.st_size > 0 && static_cast<unsigned long long>(sb.st_size) <= limit)
        out.reserve(static_cast<size_t>(sb.st_size));
    char buffer[65536];
    size_t got;
    bool tooBig = false;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        if (got > limit - out.size()) {
            tooBig = true;
            break;
        }
        out.append(buffer, got);
    }
    bool failed = !tooBig && std::ferror(f) != 0;
    int error = errno;
    std::fclose(f);
    if (tooBig || failed) {
        out.clear();
        out.shrink_to_fit();
        filsafe_why(why, tooBig ? "is larger than " + std::to_string(limit) + " bytes" : std::string(strerror(error)));
        return false;
    }
    return true;
}
