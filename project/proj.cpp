#include "project/proj.h"
#include "foundation/filrepl.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/mem.h"

namespace {

// The key table of the open file. Keys compare bytewise, as the file is
// case-sensitive about them.
std::map<std::string, std::vector<std::string>> proj_keys;
// The lines of the file last read that are neither comments nor empty.
std::vector<ProjLine> proj_lines;

FilreplFile* proj_replacing = nullptr;  // the project file being written
FILE* proj_out = nullptr;               // its stream
bool proj_outFailed = false;            // a write went wrong

const std::string* proj_last(const char* key)
{
    const std::vector<std::string>* v = proj_dbLookup(key);
    if (!v || v->empty()) return nullptr;
    return &v->back();
}

// One value per line: a line end inside a value would start a new key.
void proj_writeLine(const char* key, const char* value)
{
    if (!proj_out) return;
    std::string line(key ? key : "");
    line += ':';
    for (const char* p = value ? value : ""; *p; ++p) line += (*p == '\r' || *p == '\n') ? ' ' : *p;
    line += '\n';
    if (fwrite(line.data(), 1, line.size(), proj_out) != line.size()) proj_outFailed = true;
}

}  // namespace

int projReadLine(FILE* f, std::string& line)
{
    line.clear();
    int c;
    bool any = false;
    while ((c = getc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    if (!any) return 0;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return 1;
}

namespace {

bool proj_listRegularOnly = false;

}  // namespace

void projListRegularOnly(int on) { proj_listRegularOnly = on != 0; }

FILE* projListOpen(const char* path, std::string* why)
{
    auto isList = [](const struct stat& st) {
        return S_ISREG(st.st_mode) || (S_ISFIFO(st.st_mode) && !proj_listRegularOnly);
    };
    struct stat st;
    std::string reason = "is not a regular file";
    FILE* f = nullptr;
    int fd = -1;
    if (!path || stat(path, &st) != 0)
        reason = strerror(path ? errno : ENOENT);
    else if (S_ISDIR(st.st_mode))
        reason = "is a folder";
    else if (S_ISFIFO(st.st_mode) && proj_listRegularOnly)
        reason = "is a FIFO";
    // O_NONBLOCK: a FIFO without a writer must not hold the open; it then
    // reads as empty. Cleared once open, so a writer that is slow is waited for.
    else if (isList(st) && (fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
        reason = strerror(errno);
    // Looked at again once open, in case the name was swapped in between.
    if (fd >= 0 && (fstat(fd, &st) != 0 || !isList(st))) {
        close(fd);
        fd = -1;
    }
    if (fd >= 0) {
        int flags = fcntl(fd, F_GETFL);
        if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        f = fdopen(fd, "r");
        if (!f) close(fd);
    }
    if (!f && why) *why = reason;
    return f;
}

int projOpen(const char* path)
{
    projClose();
    proj_lines.clear();
    if (!path) return 1;
    // Only a regular file can be one: the file is replaced by rename when
    // saved, and a device, FIFO or folder could be read from without end or
    // block the open. Look before opening, so that none is ever opened, and
    // again after, in case the name was swapped in between.
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 1;
    // Opened without blocking, in case the name became a FIFO since.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    FILE* f = fd >= 0 ? fdopen(fd, "r") : nullptr;
    if (!f) {
        if (fd >= 0) close(fd);
        return 1;
    }
    // Far beyond any project file; one held whole must not exhaust memory.
    const off_t limit = off_t(64) << 20;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) {
        fclose(f);
        return 1;
    }
    std::string line;
    unsigned long number = 0;
    while (projReadLine(f, line)) {
        ++number;
        // A byte-order mark that an editor put before the first key would
        // otherwise become part of that key and hide it.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        if (line.empty() || line[0] == '!' || line[0] == '#') continue;
        size_t sep = line.find_first_of(":;");
        if (sep == std::string::npos) {
            proj_lines.push_back(ProjLine{number, false, std::string()});
            continue;
        }
        proj_lines.push_back(ProjLine{number, true, line.substr(0, sep)});
        proj_keys[line.substr(0, sep)].push_back(line.substr(sep + 1));
    }
    bool bad = ferror(f) != 0;
    fclose(f);
    if (bad) {
        proj_keys.clear();
        proj_lines.clear();
        return 1;
    }
    return 0;
}

const std::vector<ProjLine>& projLines(void) { return proj_lines; }

int projFileKind(const char* path)
{
    struct stat st;
    if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return PROJ_FILE_NONE;
    FILE* f = fopen(path, "rb");
    if (!f) return PROJ_FILE_NONE;
    unsigned char head[4096];
    size_t n = fread(head, 1, sizeof head, f);
    fclose(f);
    static const unsigned char database[6] = {'k', 'd', 'b', 0, 0, 0};
    if (n >= sizeof database && memcmp(head, database, sizeof database) == 0) return PROJ_FILE_DATABASE;
    if (n >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF)))
        return PROJ_FILE_BINARY;
    // UTF-16 text without its mark holds a NUL beside every ASCII character;
    // a stray NUL in a text file does not make it binary.
    size_t nuls = 0;
    for (size_t i = 0; i < n; ++i) nuls += head[i] == 0;
    if (nuls * 10 > n) return PROJ_FILE_BINARY;
    return PROJ_FILE_TEXT;
}

int projCreate(const char* path)
{
    projClose();
    if (!path || !*path) return 1;
    // The project file read is the one input a project save may replace.
    proj_replacing = filreplBegin(path, nullptr, 0666, kFilreplOwnerProject);
    proj_out = filreplStream(proj_replacing);
    proj_outFailed = false;
    if (!proj_out) {
        filreplDiscard(proj_replacing);
        proj_replacing = nullptr;
        return 1;
    }
    return 0;
}

int projClose(void)
{
    proj_keys.clear();
    if (!proj_replacing) return 0;
    FilreplFile* replacing = proj_replacing;
    bool bad = proj_outFailed;
    proj_replacing = nullptr;
    proj_out = nullptr;
    proj_outFailed = false;
    if (bad) {
        filreplDiscard(replacing);
        return 1;
    }
    return filreplCommit(replacing) ? 0 : 1;
}

void proj_dbReplace(const char* key, const char* value) { proj_keys[key ? key : ""].push_back(value ? value : ""); }

const std::vector<std::string>* proj_dbLookup(const char* key)
{
    auto it = proj_keys.find(key ? key : "");
    return it == proj_keys.end() ? nullptr : &it->second;
}

int projValueBoolRead(const char* key, int* out)
{
    const std::string* v = proj_last(key);
    if (!v) return 0;
    if (out) *out = strcasecmp(v->c_str(), "True") == 0 ? 1 : 0;
    return 1;
}

int projValueIntRead(const char* key, int* out)
{
    const std::string* v = proj_last(key);
    if (!v) return 0;
    const char* p = v->c_str();
    while (*p == ' ' || *p == '\t') ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;
    }
    if (neg) n = -n;
    if (n > INT_MAX) n = INT_MAX;
    if (out) *out = static_cast<int>(n);
    return 1;
}

int projValueStringRead(const char* key, char** out)
{
    const std::string* v = proj_last(key);
    if (!v) return 0;
    if (out) *out = memStr(v->c_str(), "projValueStringRead");
    return 1;
}

int projValueListStringRead(const char* key, LS** out)
{
    const std::vector<std::string>* v = proj_dbLookup(key);
    if (!v) return 0;
    if (out) {
        LS* list = lsCBNew(lsCBFree);
        for (const std::string& s : *v) lsAdd(list, LS_LAST, memStr(s.c_str(), "projValueListStringRead"));
        *out = list;
    }
    return 1;
}

void projValueBoolWrite(const char* key, int value) { proj_writeLine(key, value ? "True" : "False"); }

void projValueIntWrite(const char* key, int value)
{
    char buf[32];
    snprintf(buf, sizeof buf, "%d", value);
    proj_writeLine(key, buf);
}

void projValueStringWrite(const char* key, const char* value) { proj_writeLine(key, value); }

void projValueListStringWrite(const char* key, LS* values)
{
    if (!values) return;
    for (lsSeek(values, LS_FIRST); lsHasCurrent(values); lsSeek(values, LS_NEXT)) {
        void* e = nullptr;
        lsGet(values, LS_CURRENT, &e);
        proj_writeLine(key, static_cast<const char*>(e));
    }
}
