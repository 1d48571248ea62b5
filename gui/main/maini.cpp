// Glue between the windows, the database and the diagram engine: history
// list, entity queries, popup entries, file list, kind sets and hooks. See
// maini.h.
#include "gui/main/maini.h"

#include "database/kdbkind.h"
#include "diagrams/attrib.h"
#include "diagrams/decl.h"
#include "diagrams/diag.h"
#include "diagrams/kind.h"
#include "diagrams/lookup.h"
#include "diagrams/main.h"
#include "diagrams/prop.h"
#include "diagrams/view.h"
#include "foundation/mem.h"
#include "foundation/qmshome.h"
#include "foundation/str.h"
#include "gui/main/mainiloc.h"
#include "gui/main/sourcetoken.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct HistoryEntry {
    KdbrEntity* entity;   // null: an empty entry
    unsigned generation;  // the database it belongs to
};

struct GlueState {
    std::vector<HistoryEntry> history;
    std::string language;
    bool hasFileList = false;
    std::vector<KdbrEntity*> files;
    unsigned filesGeneration = 0;
    // Look-ups of the file list by long name, by short name (first file of
    // that name) and by expanded full name, each 1-based.
    std::unordered_map<std::string, int> filesByLongname, filesByName, filesByFullname;
    std::vector<std::string> kindTitles;
    std::vector<LS*> kindLists;    // owned kind sets
    unsigned kindsGeneration = 0;  // the database the sets were read for
};

GlueState& gs()
{
    // Never destroyed: static destruction would drop the only reference to
    // the kind lists it owns, and engine hooks may still run at exit.
    static GlueState& state = *new GlueState;
    return state;
}

bool maini_dbLive(unsigned generation) { return mainDbIsOpen() && generation == mainDbGeneration(); }

int maini_hookHistoryAdd(KdbrEntity* entity) { return mainiHistoryAdd(entity); }

void maini_hookSignalDbOpen(const char* path, int language) { mainxSignalDbOpen(path, 0, language); }

void maini_hookFinish(void) { mainxSignalFinish(); }

const MainGlueHooks maini_hooks = {
    mainiInit,        maini_hookSignalDbOpen, mainxSignalDbOpenFailed,
    maini_hookFinish, maini_hookHistoryAdd,   mainiHistoryEntity,
};

// The glue is part of every program that links it: install the hooks before
// anything can open a database.
struct MainiInstall {
    MainiInstall();
} maini_install;

// The file list is good only for the database it was built from.
bool maini_filesLive(void) { return gs().hasFileList && maini_dbLive(gs().filesGeneration); }

// Every file look-up loads the list for the open database itself, so that
// an answer never depends on which window happened to load it first.
bool maini_filesReady(void)
{
    mainiFileListEnsure();
    return maini_filesLive();
}

KdbrEntity* maini_file(int n)
{
    if (!maini_filesReady() || n < 1 || n > static_cast<int>(gs().files.size())) return nullptr;
    return gs().files[n - 1];
}

// The locator's kind sets of the loaded configuration, read once per
// database open.
void maini_kindSetsEnsure(void)
{
    GlueState& g = gs();
    if (g.kindsGeneration == mainDbGeneration() && mainDbIsOpen()) return;
    for (LS* l : g.kindLists) lsDestroy(l);
    g.kindLists.clear();
    g.kindTitles.clear();
    if (!mainDbIsOpen()) return;
    g.kindsGeneration = mainDbGeneration();
    LS* titles = nullptr;
    propValueGet(nullptr, nullptr, "LocatorKindsTitles", nullptr, &titles);
    for (LSNODE* n = titles ? titles->first : nullptr; n; n = n->next) {
        const char* word = kindElementWord(static_cast<LS*>(n->element));
        g.kindTitles.push_back(word ? word : "");
    }
    lsDestroy(titles);
    LS* sets = nullptr;
    propValueGet(nullptr, nullptr, "LocatorKinds", nullptr, &sets);
    for (LSNODE* n = sets ? sets->first : nullptr; n; n = n->next) {
        // Take each set over from the list of lists.
        g.kindLists.push_back(lsShallowCopy(static_cast<LS*>(n->element)));
    }
    lsDestroy(sets);
}

// ---- the engine behind the locator glue ----------------------------------------

int maini_hookKindSetCount(void)
{
    maini_kindSetsEnsure();
    return static_cast<int>(gs().kindTitles.size());
}

const char* maini_hookKindSetTitle(int n)
{
    maini_kindSetsEnsure();
    if (n < 1 || n > static_cast<int>(gs().kindTitles.size())) return nullptr;
    return gs().kindTitles[n - 1].c_str();
}

LS* maini_hookKindSetKinds(int n)
{
    maini_kindSetsEnsure();
    if (n < 1 || n > static_cast<int>(gs().kindLists.size())) return nullptr;
    return gs().kindLists[n - 1];
}

Viewlog* maini_mainGroup(int n)
{
    LS* groups = viewListMain(nullptr);
    Viewlog* group = nullptr;
    if (n >= 1 && n <= lsCount(groups)) lsGet(groups, n, reinterpret_cast<void**>(&group));
    lsDestroy(groups);
    return group;
}

int maini_hookMainViewCount(void)
{
    LS* groups = viewListMain(nullptr);
    int count = lsCount(groups);
    lsDestroy(groups);
    return count;
}

const char* maini_hookMainViewName(int n) { return viewName(maini_mainGroup(n), nullptr); }

void maini_hookViewIndexBuild(int mode, int longEntity, int longParent, int longFile, int caseSensitive, int group,
                              int narrow, int* count, KdbrEntity*** array)
{
    *count = 0;
    *array = nullptr;
    Viewlog* g = maini_mainGroup(group);
    if (g)
        viewEntityIndexBuild(mode, longEntity, longParent, longFile, caseSensitive, g, narrow, nullptr, count, array);
}

const MainiEngineHooks maini_locatorHooks = {
    maini_hookKindSetCount,  maini_hookKindSetTitle, maini_hookKindSetKinds,
    maini_hookMainViewCount, maini_hookMainViewName, maini_hookViewIndexBuild,
};

}  // namespace

void mainiEngineStart(void)
{
    mainSetGlue(&maini_hooks);
    mainiEngineHooksSet(&maini_locatorHooks);
    mainInit();
}

MainiInstall::MainiInstall()
{
    mainSetGlue(&maini_hooks);
    mainiEngineHooksSet(&maini_locatorHooks);
}

void mainiInit(void) { gs(); }

// ---- history list ------------------------------------------------------------

int historyHandleCount = 0;

int mainiHistoryAdd(KdbrEntity* entity)
{
    if (!entity || !mainDbIsOpen()) return 1;
    gs().history.push_back({entity, mainDbGeneration()});
    return 0;
}

int historyHandleNext(void)
{
    // One handle per append: the handle names the entry just appended, and
    // a take without an append gives no handle at all.
    int length = static_cast<int>(gs().history.size());
    if (historyHandleCount >= length) return 0;
    historyHandleCount = length;
    return length;
}

int mainiHistoryLength(void) { return static_cast<int>(gs().history.size()); }

void mainiHistoryReadd(int handle)
{
    KdbrEntity* entity = mainiHistoryEntity(handle);
    // An invalid handle appends an empty entry, so the caller's handle still
    // pairs with an append; it resolves to nothing.
    gs().history.push_back({entity, entity ? mainDbGeneration() : 0});
}

KdbrEntity* mainiHistoryEntity(int handle)
{
    KdbrEntity* entity = nullptr;
    if (handle >= 1 && handle <= static_cast<int>(gs().history.size())) {
        const HistoryEntry& e = gs().history[handle - 1];
        if (e.entity && maini_dbLive(e.generation)) entity = e.entity;
    }
    return entity;
}

unsigned mainiHistoryGeneration(int handle)
{
    if (handle < 1 || handle > static_cast<int>(gs().history.size())) return 0;
    const HistoryEntry& e = gs().history[handle - 1];
    return e.entity ? e.generation : 0;
}

int mainiHistoryEntityName(int handle, char** name)
{
    KdbrEntity* entity = mainiHistoryEntity(handle);
    if (name) *name = entity ? attribExpand("[name]", nullptr, entity) : nullptr;
    return entity != nullptr;
}

int mainiHistoryAddByLocation(const char* name, const char* file, uint32_t line, uint32_t column, int flag)
{
    if (!name || !*name) return 0;
    KdbrEntity* entity = nullptr;
    uint32_t found = 0;
    if (!entityLookup(name, file, line, column, flag, &entity, &found) || !entity) return 0;
    return mainiHistoryAdd(entity) == 0;
}

int mainiHasSourceFile(int handle)
{
    KdbrEntity* entity = mainiHistoryEntity(handle);
    if (!entity) return 0;
    char* file = nullptr;
    pwEntityFilename(entity, &file, nullptr);
    int has = file != nullptr;
    memFree(file, "mainiHasSourceFile");
    return has;
}

uint32_t mainiGetHistoryEntityFile(int handle, char** file)
{
    KdbrEntity* entity = mainiHistoryEntity(handle);
    uint32_t line = 0;
    char* name = nullptr;
    if (entity) pwEntityFilename(entity, &name, &line);
    if (!name) line = 0;
    if (file)
        *file = name;
    else
        memFree(name, "mainiGetHistoryEntityFile");
    return line;
}

int mainiIsLineActive(int handle, uint32_t line)
{
    KdbrEntity* entity = mainiHistoryEntity(handle);
    return entity ? pwLineActive(entity, line) : 1;
}

int mainiIsFileLineActive(const char* fullName, uint32_t line)
{
    if (!fullName || !*fullName || !maini_filesReady()) return 1;
    GlueState& g = gs();
    // The full names are expanded once per database, on the first question.
    if (g.filesByFullname.empty() && !g.files.empty()) {
        for (size_t i = 0; i < g.files.size(); i++) {
            char* text = attribExpand("[fullname]", nullptr, g.files[i]);
            if (text) g.filesByFullname.emplace(text, static_cast<int>(i) + 1);
            memFree(text, "mainiIsFileLineActive");
        }
    }
    auto it = g.filesByFullname.find(fullName);
    int n = 0;
    if (it != g.filesByFullname.end()) {
        n = it->second;
    } else {
        // The analysed files are handed to Hyper Grep by their long names.
        auto byLong = g.filesByLongname.find(fullName);
        if (byLong != g.filesByLongname.end()) n = byLong->second;
    }
    return n > 0 ? pwLineActive(g.files[static_cast<size_t>(n) - 1], line) : 1;
}

// ---- popup entries and views ---------------------------------------------------

int maini_popupEntries(KdbrEntity* entity, char** texts, unsigned char* enabled, int* views)
{
    return view_popupEntries(entity, texts, enabled, views);
}

int getpopupFromFileIndex(int n, int* count, char** texts, unsigned char* enabled, int* views)
{
    if (count) *count = 0;
    KdbrEntity* file = maini_file(n);
    if (!file || mainiHistoryAdd(file) != 0) return 0;
    int filled = maini_popupEntries(file, texts, enabled, views);
    if (count) *count = filled;
    return 1;
}

int mainiViewApplies(int handle, int group)
{
    KdbrEntity* entity = mainiHistoryEntity(handle);
    Viewlog* g = view_groupAt(group);
    if (!entity || !g || !viewName(g, nullptr)) return 0;
    int applies = 0, on = 0;
    viewApplicable(viewFind(g, entity, nullptr), entity, &applies, &on);
    return applies && on;
}

int mainiViewFindByName(const char* name)
{
    if (!name) return 0;
    int number = 0, found = 0;
    LS* groups = viewList(nullptr);
    for (LSNODE* n = groups->first; n && !found; n = n->next) {
        number++;
        if (strICmp(viewName(static_cast<Viewlog*>(n->element), nullptr), name) == 0) found = number;
    }
    lsDestroy(groups);
    return found;
}

int mainiDiagramNew(int group, int handle, int, OptionList* options)
{
    if (!options) return decl_diagramForView(group, handle);
    KdbrEntity* entity = mainiHistoryEntity(handle);
    Viewlog* g = view_groupAt(group);
    ViewConfig* view = entity && g ? viewFind(g, entity, nullptr) : nullptr;
    if (!view) return 0;
    return diagNew(view, entity, DEVICE_SCREEN, options);
}

// ---- file list -----------------------------------------------------------------

void mainiFileListLoad(void)
{
    gs().files.clear();
    gs().filesByLongname.clear();
    gs().filesByName.clear();
    gs().filesByFullname.clear();
    gs().hasFileList = false;
    if (!mainDbIsOpen()) return;
    LS* kinds = nullptr;
    propValueGet(nullptr, nullptr, "LocatorAllFiles", nullptr, &kinds);
    // No declared file kinds: no files, rather than every entity.
    if (kinds && lsCount(kinds) > 0) {
        LS* list = pwEntityList(kinds, nullptr, nullptr);
        for (LSNODE* n = list->first; n; n = n->next) gs().files.push_back(static_cast<KdbrEntity*>(n->element));
        lsDestroy(list);
    }
    lsDestroy(kinds);
    GlueState& g = gs();
    for (size_t i = 0; i < g.files.size(); i++) {
        int n = static_cast<int>(i) + 1;
        const char* l = pwEntityLongname(g.files[i]);
        if (l) g.filesByLongname.emplace(l, n);
        const char* s = pwEntityName(g.files[i]);
        if (s) g.filesByName.emplace(s, n);
    }
    gs().hasFileList = true;
    gs().filesGeneration = mainDbGeneration();
}

void mainiFileListEnsure(void)
{
    if (!maini_filesLive()) mainiFileListLoad();
}

int mainiFileListNext(const char** name, int n)
{
    KdbrEntity* file = maini_file(n);
    if (!file) return -1;
    if (name) *name = pwEntityLongname(file);
    return n < static_cast<int>(gs().files.size()) ? n + 1 : -1;
}

int get_FileEntityIndex(const char* name)
{
    if (!name || !*name || !maini_filesReady()) return -1;
    GlueState& g = gs();
    auto byLong = g.filesByLongname.find(name);
    if (byLong != g.filesByLongname.end()) return byLong->second;
    const char* slash = strrchr(name, '/');
    auto byName = g.filesByName.find(slash ? slash + 1 : name);
    return byName != g.filesByName.end() ? byName->second : -1;
}

int mainiFileIndexByPathEnd(const char* name)
{
    if (!name || !strchr(name, '/')) return get_FileEntityIndex(name);
    if (!*name || !maini_filesReady()) return -1;
    GlueState& g = gs();
    auto byLong = g.filesByLongname.find(name);
    if (byLong != g.filesByLongname.end()) return byLong->second;
    // Whole folder names only: "a/u.h" is ".../a/u.h", never ".../b/u.h"
    // nor ".../ba/u.h".
    const std::string tail = name[0] == '/' ? std::string(name) : "/" + std::string(name);
    for (size_t i = 0; i < g.files.size(); i++) {
        const char* l = pwEntityLongname(g.files[i]);
        size_t n = l ? strlen(l) : 0;
        if (n >= tail.size() && tail.compare(0, tail.size(), l + n - tail.size()) == 0) return int(i) + 1;
    }
    return -1;
}

int mainiHistoryAddFile(int n)
{
    KdbrEntity* file = maini_file(n);
    return file && mainiHistoryAdd(file) == 0;
}

int mainiHistoryAddFileByLongname(const char* name)
{
    if (!name || !*name || !maini_filesReady()) return 0;
    GlueState& g = gs();
    auto byLong = g.filesByLongname.find(name);
    if (byLong == g.filesByLongname.end()) return 0;
    KdbrEntity* file = maini_file(byLong->second);
    int code = file ? pwKindCode(pwEntityKind(file)) : 0;
    if (code != KDB_ENT_CODE_FILE && code != KDB_ENT_HEADER_FILE) return 0;
    return mainiHistoryAdd(file) == 0;
}

// ---- locator kind sets -----------------------------------------------------------

// ---- libraries -------------------------------------------------------------------

int mainiLibraryCount(void) { return 0; }

void mainwx_getLibraryNameString(int, char**) {}

// ---- database hooks, language, paths ----------------------------------------------

void mainxSignalDbOpenFailed(int, const char*) {}

void mainxSignalDbOpen(const char*, int, int language)
{
    static const char* names[] = {"", "Ada83", "Ada95", "ASIS", "C", "C++", "Fortran"};
    gs().language = language >= 1 && language <= 6 ? names[language] : "";
    // Source views colour the keywords of the database's language.
    sourceTokenSetLanguage(gs().language.c_str());
}

void mainxSignalFinish(void)
{
    // Everything derived from the closing database goes with it; the
    // history entries stay but no longer resolve (their generation is gone).
    gs().files.clear();
    gs().filesByLongname.clear();
    gs().filesByName.clear();
    gs().filesByFullname.clear();
    gs().hasFileList = false;
    maini_classReset();
}

const char* mainiGetLanguageName(void) { return gs().language.c_str(); }

void mainiDbClose(void) { mainDbClose(); }

char* mainiManualPdfPath(const char* program)
{
    std::string rel = std::string("doc/manuals/pdf/") + (program ? program : "") + ".pdf";
    char* path = nullptr;
    return qmshomeFile(rel.c_str(), &path);
}

char* mainiQuickstartPath(const char* program)
{
    std::string rel = std::string("doc/manuals/html/") + (program ? program : "") + "/quickstart/index.html";
    char* path = nullptr;
    return qmshomeFile(rel.c_str(), &path);
}
