/*
 * Finds the installation directory once and builds file names below it. qmshomeInit takes the
 * first source that answers: the QMSHOME variable, the link to the running program, the path the
 * program was started with, then the install prefix. The result stays in qmshomeText, and
 * qmshomeFound makes the other calls use it; a getter called before any qmshomeInit or qmshomeSet
 * runs the search without a program path.
 */
#include "foundation/qmshome.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/debug.h"
#include "foundation/fil.h"
#include "foundation/mem.h"

#ifndef KENWISE_INSTALL_PREFIX
#define KENWISE_INSTALL_PREFIX "/usr/local"
#endif

namespace {

const char* const kPlatform = "linux";

std::string qmshomeText;
bool qmshomeFound = false;
bool qmshomeRegistered = false;
int qmshomeTrace = 0;
std::string qmshomeSelfLink = "/proc/self/exe";

std::string qmshome_Std(const std::string& path, bool isFile)
{
    char* s = filNameStd(path.c_str(), isFile, nullptr, 0);
    std::string r = s ? s : "";
    memFree(s, "qmshome_Std");
    return r;
}

// The installation directory for a program file, or empty when the file is
// no executable regular file or its real path cannot be had.
std::string qmshome_FromProgram(const std::string& program)
{
    if (program.empty() || !filExistsExe(program.c_str())) return std::string();
    char* real = realpath(program.c_str(), nullptr);
    if (!real) return std::string();
    std::string path = real;
    // realpath allocates with malloc, so its result goes back through free and not memFree, which
    // may lead to another allocator.
    free(real);
    char* folder = nullptr;
    filNameBase(path.c_str(), &folder, 0);
    // Programs sit two levels below the home, as in bin/linux, the folder qmshomeBuildBin appends.
    std::string home = qmshome_Std(std::string(folder ? folder : "") + "/../..", false);
    memFree(folder, "qmshome_FromProgram");
    return home;
}

std::string qmshome_FromSelfLink()
{
    std::vector<char> buf(PATH_MAX + 1);
    for (;;) {
        ssize_t n = readlink(qmshomeSelfLink.c_str(), buf.data(), buf.size());
        if (n < 0) return std::string();
        // readlink neither adds a NUL nor tells when it cuts the text short. A result that fills
        // the buffer may be cut, so the buffer doubles and the link is read again.
        if (static_cast<size_t>(n) < buf.size())
            return qmshome_FromProgram(std::string(buf.data(), static_cast<size_t>(n)));
        buf.resize(buf.size() * 2);
    }
}

std::string qmshome_FromPath(const std::string& name)
{
    const char* path = getenv("PATH");
    if (!path) return std::string();
    std::string folders = path;
    size_t start = 0;
    // For "/usr/bin:/bin", 13 characters long, start takes the values 0 and 9, then 14, which ends
    // the loop.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        start = end + 1;
        // An empty entry would mean the current directory: not trusted.
        if (folder.empty()) continue;
        std::string home = qmshome_FromProgram(folder + "/" + name);
        if (!home.empty()) return home;
    }
    return std::string();
}

void qmshome_Ensure()
{
    if (!qmshomeFound) qmshomeInit(nullptr);
}

}  // namespace

void qmshomeInit(const char* programPath)
{
    std::string program = programPath ? qmshome_Std(programPath, true) : std::string();
    if (!qmshomeRegistered) {
        debugRegister("qmshome", "trace", DEBUG_TYPE_BOOL, &qmshomeTrace);
        qmshomeRegistered = true;
    }
    std::string home;
    const char* env = getenv("QMSHOME");
    // An empty QMSHOME counts as unset; any other value is taken as it stands, without a check
    // that it exists.
    if (env && *env) {
        home = env;
    } else {
        home = qmshome_FromSelfLink();
        if (home.empty() && !program.empty()) {
            // A relative path is resolved against the current directory by
            // realpath itself; a bare name is looked up in PATH only, as the
            // shell that started the program did. Which of the two it is
            // shows in the path as started: "./kenc" normalises to "kenc".
            if (strchr(programPath, '/')) {
                home = qmshome_FromProgram(program);
            } else {
                home = qmshome_FromPath(program);
            }
        }
        if (home.empty()) home = KENWISE_INSTALL_PREFIX;
    }
    // Each call searches again and replaces the earlier text, including one given to qmshomeSet.
    qmshomeText = home;
    qmshomeFound = true;
    if (qmshomeTrace) {
        printf("ARGV0=%s  QMSHOME=%s  ARCH=%s\n", program.c_str(), qmshomeText.c_str(), kPlatform);
        fflush(stdout);
    }
}

// The name is a new memStr copy that the caller releases with memFree. *out and the return value
// are the same pointer, so it is released once.
char* qmshomeFile(const char* relative, char** out)
{
    qmshome_Ensure();
    std::string s = qmshome_Std(qmshomeText + "/" + (relative ? relative : ""), true);
    *out = memStr(s.c_str(), "qmshomeFile");
    return *out;
}

char* qmshomeDir(const char* relative, char** out)
{
    qmshome_Ensure();
    std::string s = qmshome_Std(qmshomeText + "/" + (relative ? relative : ""), false);
    *out = memStr(s.c_str(), "qmshomeDir");
    return *out;
}

// Hands out the module's own text, not a copy: it must not be released, and it holds only until
// the next qmshomeInit or qmshomeSet.
void qmshomeGet(const char** out)
{
    qmshome_Ensure();
    *out = qmshomeText.c_str();
}

void qmshomeSet(const char* text)
{
    if (!text) return;
    qmshomeText = text;
    // Marks the home as known, so that a later getter does not search and overwrite it.
    qmshomeFound = true;
}

char* qmshomeBuildBin(const char* name, char** out)
{
    qmshome_Ensure();
    // name is appended directly, so this relies on the directory form from qmshome_Std ending in a
    // separator.
    std::string s = qmshome_Std(qmshomeText + "/bin/" + kPlatform, false) + (name ? name : "");
    *out = memStr(s.c_str(), "qmshomeBuildBin");
    return *out;
}

// Takes effect at the next search; a home already found stays as it is. Null brings back the
// default link.
void qmshomeSetSelfLink(const char* link) { qmshomeSelfLink = link ? link : "/proc/self/exe"; }
