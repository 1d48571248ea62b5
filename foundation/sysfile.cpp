/*
 * Makes an empty temporary file through mkstemp and returns its name, trying the TMPDIR folder
 * first and /tmp when that yields nothing. A separate counter pairs sysfileInit with sysfileFinish
 * and aborts on misuse; sysfileTempName does not consult it.
 */
#include "foundation/sysfile.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "foundation/mem.h"

namespace {

int sysfileInitCount = 0;

[[noreturn]] void sysfile_Internal(int code, const char* why)
{
    printf("Aborting in module SYSFILE on internal error '%d'\n", code);
    printf("%s\n", why);
    fflush(stdout);
    abort();
}

// mkstemp in folder; the name made, or empty.
std::string sysfile_Make(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The root folder already ends in a slash, so "/" gives "/qmsXXXXXX", while "/var/" arrives
    // here as "/var" and gives "/var/qmsXXXXXX".
    std::string templ = folder + (folder == "/" ? "" : "/") + "qmsXXXXXX";
    int fd = mkstemp(templ.data());
    if (fd < 0) return std::string();
    close(fd);
    return templ;
}

}  // namespace

char* sysfileTempName(char** out, size_t outSize)
{
    std::string name;
    const char* tmpdir = getenv("TMPDIR");
    if (tmpdir && *tmpdir) name = sysfile_Make(tmpdir);
    if (name.empty()) name = sysfile_Make("/tmp");
    if (name.empty()) return nullptr;
    if (!*out) {
        *out = memStr(name.c_str(), "sysfileTempName");
        return *out;
    }
    // The terminator counts too: a 14-character name needs outSize 15. On a misfit the file is
    // removed, since the caller never learns its name.
    if (name.size() + 1 > outSize) {
        unlink(name.c_str());
        if (outSize) (*out)[0] = '\0';
        return nullptr;
    }
    memcpy(*out, name.c_str(), name.size() + 1);
    return *out;
}

void sysfileInit()
{
    if (sysfileInitCount == INT_MAX) sysfile_Internal(2, "<SYSFILE initialized too many times>");
    sysfileInitCount++;
}

void sysfileFinish()
{
    if (sysfileInitCount <= 0) sysfile_Internal(1, "<SYSFILE not initialized>");
    sysfileInitCount--;
}
