/*
 * Reads the definition files of one folder and either collects their display names or feeds one
 * chosen definition to the macro module and the lexer. compList and compApply share a path:
 * comp_dirList finds the files, comp_defnLoad turns each into a record, and comp_defnFree disposes
 * of it. Loading goes through the same key store that project files are read with, so a caller
 * must close its project file first, as cparsProjectOpen does. The only state kept between calls
 * is the name array of compList.
 */
#include "project/comp.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

#include "analyzer/lex.h"
#include "analyzer/macro.h"
#include "foundation/dir.h"
#include "foundation/mem.h"
#include "foundation/qmshome.h"
#include "project/proj.h"

namespace {

// The array of the last compList, owned here until the next call.
char** comp_names = nullptr;
int comp_nameCount = 0;

// Runs at the start of each compList, so pointers handed out by the previous call dangle from then
// on.
void comp_namesFree()
{
    for (int i = 0; i < comp_nameCount; ++i) memFree(comp_names[i], "compList");
    memFree(comp_names, "compList");
    comp_names = nullptr;
    comp_nameCount = 0;
}

// The length test keeps name + n - 4 inside the text. "GCC.CFG" passes, and so does a bare ".cfg".
bool comp_isDefinitionName(const char* name)
{
    size_t n = strlen(name);
    return n >= 4 && strcasecmp(name + n - 4, ".cfg") == 0;
}

// Applies fn to every text of a list, in order.
template <typename Fn> void comp_each(LS* list, Fn fn)
{
    // A key missing from a definition leaves its list null, which counts as empty here. fn has no
    // way to stop the walk.
    if (!list) return;
    for (lsSeek(list, LS_FIRST); lsHasCurrent(list); lsSeek(list, LS_NEXT)) {
        void* e = nullptr;
        lsGet(list, LS_CURRENT, &e);
        if (e) fn(static_cast<const char*>(e));
    }
}

}  // namespace

const char* compDefault(void)
{
    // The platform's own compiler; the other definitions stay available by
    // their names.
    return "GNU C/C++ (x86-64 Linux)";
}

char* comp_dirName(void)
{
    char* out = nullptr;
    qmshomeDir("conf/kenwise/compilers", &out);
    return out;
}

LS* comp_dirList(void)
{
    LS* list = lsCBNew(lsCBFree);
    char* folder = comp_dirName();
    DIRLIST* dir = folder ? dirOpen(folder) : nullptr;
    memFree(folder, "comp_dirList");
    if (!dir) return list;
    // The listing comes sorted by name; sorting again keeps the order
    // independent of how the folder module delivers it.
    std::vector<std::string> paths;
    const char* path;
    while ((path = dirNext(dir, true)) != nullptr) {
        // Only the part after the last slash is tested, but the full path is kept for opening.
        const char* slash = strrchr(path, '/');
        if (comp_isDefinitionName(slash ? slash + 1 : path)) paths.push_back(path);
    }
    dirClose(dir);
    // Byte order, so "Z.cfg" comes before "a.cfg". This order decides which file wins in compApply
    // when two share a display name.
    std::sort(paths.begin(), paths.end());
    for (const std::string& p : paths) lsAdd(list, LS_LAST, memStr(p.c_str(), "comp_dirList"));
    return list;
}

// The zeroed record matters: lists and name stay null for keys the file lacks, and comp_defnFree
// relies on that.
void comp_defnAlloc(CompDefn** out)
{
    CompDefn* d = static_cast<CompDefn*>(memAllocZero(sizeof(CompDefn), "comp_defnAlloc"));
    if (out) *out = d;
}

int comp_defnLoad(const char* path, CompDefn** out)
{
    if (out) *out = nullptr;
    if (projOpen(path) != 0) return 1;
    CompDefn* d = nullptr;
    comp_defnAlloc(&d);
    d->path = memStr(path, "comp_defnLoad");
    projValueListStringRead("Macro", &d->Macro);
    projValueListStringRead("Has", &d->Has);
    projValueListStringRead("Type", &d->Type);
    projValueListStringRead("Ignore", &d->Ignore);
    projValueListStringRead("Extension", &d->Extension);
    // The pointer leads into the open store, so the name is copied out before projClose.
    const std::vector<std::string>* names = proj_dbLookup("Compiler");
    if (names && !names->empty()) {
        const std::string& v = names->back();
        // For "\t GNU C " b is 2 and e is 6, giving the 5 characters "GNU C". A value of blanks
        // only has no b and yields an empty name, not a null one.
        size_t b = v.find_first_not_of(" \t");
        size_t e = v.find_last_not_of(" \t");
        std::string name = b == std::string::npos ? std::string() : v.substr(b, e - b + 1);
        d->name = memStr(name.c_str(), "comp_defnLoad");
    }
    projClose();
    if (out)
        *out = d;
    else
        comp_defnFree(d);
    return 0;
}

void comp_defnFree(CompDefn* defn)
{
    if (!defn) return;
    lsDestroy(defn->Macro);
    lsDestroy(defn->Has);
    lsDestroy(defn->Type);
    lsDestroy(defn->Ignore);
    lsDestroy(defn->Extension);
    memFree(defn->path, "comp_defnFree");
    memFree(defn->name, "comp_defnFree");
    memFree(defn, "comp_defnFree");
}

void compList(char*** names, int* count)
{
    comp_namesFree();
    // The set both sorts the names and drops duplicates from different files.
    std::set<std::string> found;
    LS* files = comp_dirList();
    comp_each(files, [&](const char* path) {
        CompDefn* d = nullptr;
        // A failed load leaves d null, which comp_defnFree accepts, so one call covers both
        // outcomes.
        if (comp_defnLoad(path, &d) == 0 && d->name) found.insert(d->name);
        comp_defnFree(d);
    });
    lsDestroy(files);
    // With no names found nothing is allocated, and the caller gets a null array and count 0.
    if (!found.empty()) {
        comp_names = static_cast<char**>(memAlloc(sizeof(char*) * found.size(), "compList"));
        for (const std::string& n : found) comp_names[comp_nameCount++] = memStr(n.c_str(), "compList");
    }
    if (names) *names = comp_names;
    if (count) *count = comp_nameCount;
}

void compApply(const char* name)
{
    if (!name) return;
    CompDefn* match = nullptr;
    LS* files = comp_dirList();
    comp_each(files, [&](const char* path) {
        // Once a match is held, the remaining paths are passed over without being loaded.
        if (match) return;
        CompDefn* d = nullptr;
        if (comp_defnLoad(path, &d) != 0) return;
        if (d->name && strcmp(d->name, name) == 0)
            match = d;
        else
            comp_defnFree(d);
    });
    lsDestroy(files);
    if (!match) return;
    comp_each(match->Macro, [](const char* text) { macroCompilerDefine(text); });
    comp_each(match->Has, [](const char* text) { macroCompilerHas(text); });
    comp_each(match->Ignore, [](const char* word) { lexExtIgnore(word); });
    comp_each(match->Type, [](const char* word) { lexExtType(word); });
    comp_defnFree(match);
}
