#include "analyzer/fileread.h"

#include "foundation/fil.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

char fileread_trigraph(char c)
{
    switch (c) {
    case '=': return '#';
    case '(': return '[';
    case '/': return '\\';
    case ')': return ']';
    case '\'': return '^';
    case '<': return '{';
    case '!': return '|';
    case '>': return '}';
    case '-': return '~';
    default: return 0;
    }
}

}  // namespace

void fileNormalise(std::string* text)
{
    std::string& s = *text;
    size_t n = s.size();
    // Most texts hold no CR, NUL or "??": everything before the first of them
    // stays as it is, found by the library's block searches instead of a
    // byte-by-byte pass.
    size_t first = n;
    if (const void* c = std::memchr(s.data(), '\r', n)) first = static_cast<const char*>(c) - s.data();
    if (const void* c = std::memchr(s.data(), '\0', first)) first = static_cast<const char*>(c) - s.data();
    for (const char* q = s.data(); (q = static_cast<const char*>(std::memchr(q, '?', s.data() + first - q)));) {
        if (q + 1 < s.data() + first && q[1] == '?') {
            first = static_cast<size_t>(q - s.data());
            break;
        }
        ++q;
    }
    size_t w = first;
    // One pass: CR LF to LF first, then trigraphs on the result. The two steps
    // can interleave because a trigraph never contains CR or LF.
    for (size_t r = first; r < n; ++r) {
        char c = s[r];
        if (c == '\r' && r + 1 < n && s[r + 1] == '\n') continue;
        if (c == '\0') c = ' ';
        s[w++] = c;
        if (w >= 3 && s[w - 3] == '?' && s[w - 2] == '?') {
            char t = fileread_trigraph(s[w - 1]);
            if (t) {
                w -= 3;
                s[w++] = t;
            }
        }
    }
    s.resize(w);
    if (s.empty() || s.back() != '\n') s.push_back('\n');
}

int fileRead(const char* path, std::string* text, int* cppGuess)
{
    text->clear();
    if (cppGuess) *cppGuess = 0;
    if (!path) return 109;
    // Opened first and asked through the open file: one path look-up per
    // file instead of two. Opening does not wait (a FIFO or device could
    // block or never end; only regular files are read).
    struct stat st;
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ::stat(path, &st) == 0 && S_ISREG(st.st_mode) ? 109 : 110;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        filClose(fd);
        return 110;
    }
    size_t size = static_cast<size_t>(st.st_size);
    text->resize(size);
    size_t got = 0;
    int rc = size > 0 ? filRead(fd, &(*text)[0], size, &got) : 0;
    filClose(fd);
    if (rc != 0) {
        text->clear();
        return rc;
    }
    fileNormalise(text);
    if (cppGuess)
        *cppGuess = (text->find("::") != std::string::npos || text->find("class ") != std::string::npos ||
                     text->find("inline ") != std::string::npos)
                        ? 1
                        : 0;
    return 0;
}

int fileReadSource(const char* path, std::string* text) { return fileRead(path, text, nullptr); }

int fileReadGuess(const char* path, std::string* text, int* cppGuess) { return fileRead(path, text, cppGuess); }
