#include "analyzer/fileread.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    size_t w = 0;
    // One pass: CR LF to LF first, then trigraphs on the result. The two steps
    // can interleave because a trigraph never contains CR or LF.
    for (size_t r = 0; r < n; ++r) {
        char c = s[r];
        if (c == '\r' && r + 1 < n && s[r + 1] == '\n')
            continue;
        if (c == '\0')
            c = ' ';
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
    if (s.empty() || s.back() != '\n')
        s.push_back('\n');
}

int fileRead(const char* path, std::string* text, int* cppGuess)
{
    text->clear();
    if (cppGuess)
        *cppGuess = 0;
    if (!path)
        return 109;
    struct stat st;
    if (::stat(path, &st) != 0 || S_ISDIR(st.st_mode))
        return 110;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 109;
    text->reserve(static_cast<size_t>(st.st_size) + 2);
    char buf[65536];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            text->clear();
            return 104;
        }
        if (got == 0)
            break;
        text->append(buf, static_cast<size_t>(got));
    }
    ::close(fd);
    fileNormalise(text);
    if (cppGuess)
        *cppGuess = (text->find("::") != std::string::npos || text->find("class ") != std::string::npos ||
                     text->find("inline ") != std::string::npos)
                        ? 1
                        : 0;
    return 0;
}

int fileReadSource(const char* path, std::string* text)
{
    return fileRead(path, text, nullptr);
}

int fileReadGuess(const char* path, std::string* text, int* cppGuess)
{
    return fileRead(path, text, cppGuess);
}
