// The windows' facade over the glue (maini.h, mainiloc.h): handles carry
// their generation, texts become std::string, and every append answers the
// handle it made. See engine.h.
#include "gui/main/engine.h"

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/pw.h"
#include "diagrams/main.h"
#include "diagrams/view.h"
#include "foundation/mem.h"
#include "foundation/qmshome.h"
#include "gui/main/maini.h"
#include "gui/main/mainiloc.h"
#include "project/cpars.h"

#include <cstring>

namespace {

// Takes over a new text of the engine.
std::string takeText(char* text)
{
    std::string out = text ? text : "";
    memFree(text, "engine");
    return out;
}

std::string copyText(const char* text) { return text ? text : ""; }

// The handle of the entry just appended when `appended`; none otherwise.
EntityHandle taken(bool appended) { return appended ? EntityHandle(historyHandleNext()) : EntityHandle(); }

// The history position of a handle that still resolves; 0 otherwise, which
// every glue question answers as "no entity".
int live(EntityHandle h) { return h.Resolves() ? h.Position() : 0; }

KdbrEntity* entityOf(EntityHandle h) { return h.Resolves() ? mainiHistoryEntity(h.Position()) : nullptr; }

}  // namespace

// ---- the handle --------------------------------------------------------------------

EntityHandle::EntityHandle(int position) : position_(position), generation_(mainiHistoryGeneration(position)) {}

bool EntityHandle::Resolves() const
{
    return generation_ != 0 && mainiHistoryGeneration(position_) == generation_ &&
           mainiHistoryEntity(position_) != nullptr;
}

namespace engine {

// ---- the engine and the database -------------------------------------------------

void start() { mainiEngineStart(); }

void closeDatabase() { mainiDbClose(); }

std::string languageName() { return copyText(mainiGetLanguageName()); }

// ---- remembering entities ----------------------------------------------------------

EntityHandle rememberAt(const std::string& name, const std::string& file, long line, int column, bool exactLine)
{
    if (name.empty() || line < 0 || column < 0) return EntityHandle();
    return taken(mainiHistoryAddByLocation(name.c_str(), file.empty() ? nullptr : file.c_str(),
                                           static_cast<uint32_t>(line), static_cast<uint32_t>(column),
                                           exactLine ? 1 : 0) != 0);
}

EntityHandle rememberFile(int n) { return taken(mainiHistoryAddFile(n) != 0); }

EntityHandle rememberFilePath(const std::string& path)
{
    if (!mainiHistoryAddFileByLongname(path.c_str())) return EntityHandle(-1);
    return EntityHandle(historyHandleNext());
}

EntityHandle rememberParentClass(EntityHandle entity) { return taken(mainiHistoryAddParent(live(entity)) != 0); }

EntityHandle rememberAgain(EntityHandle entity)
{
    mainiHistoryReadd(live(entity));
    return EntityHandle(historyHandleNext());
}

EntityHandle rememberLocatorRow(int row, LocatorPart part)
{
    KdbrEntity* e = mainiLocatorEntity(row);
    if (e && part == LocatorPart::DeclaredIn) e = kdbrEntityParent(e);
    if (e && part == LocatorPart::File) e = kdbrEntityFile(e);
    return taken(e && mainiHistoryAdd(e) == 0);
}

EntityHandle takeEngineEntity() { return EntityHandle(historyHandleNext()); }

EntityHandle lastHandle() { return EntityHandle(historyHandleCount); }

int historyLength() { return mainiHistoryLength(); }

// ---- questions about an entity ---------------------------------------------------------

std::string entityName(EntityHandle entity)
{
    KdbrEntity* e = entityOf(entity);
    return e ? copyText(pwEntityName(e)) : std::string();
}

std::string entityNameAttribute(EntityHandle entity)
{
    char* name = nullptr;
    mainiHistoryEntityName(live(entity), &name);
    return takeText(name);
}

long entityFile(EntityHandle entity, std::string* file)
{
    char* name = nullptr;
    uint32_t line = mainiGetHistoryEntityFile(live(entity), &name);
    std::string text = takeText(name);
    if (file) *file = text;
    return static_cast<long>(line);
}

bool hasSourceFile(EntityHandle entity) { return mainiHasSourceFile(live(entity)) != 0; }

bool lineActive(EntityHandle file, long line)
{
    if (line < 1) return true;
    return mainiIsLineActive(live(file), static_cast<uint32_t>(line)) != 0;
}

bool fileLineActive(const std::string& fullName, long line)
{
    if (line < 0) return true;
    return mainiIsFileLineActive(fullName.c_str(), static_cast<uint32_t>(line)) != 0;
}

bool isClass(EntityHandle entity) { return mainiIsClassKind(live(entity)) != 0; }
bool isBrowsableClass(EntityHandle entity) { return mainiIsBrowsableClass(live(entity)) != 0; }
bool isAbstractClass(EntityHandle entity) { return mainiIsAbstractClass(live(entity)) != 0; }
bool isClassMember(EntityHandle entity) { return mainiIsClassMember(live(entity)) != 0; }
bool hasParentClass(EntityHandle entity) { return mainiHasParentClass(live(entity)) != 0; }
bool sameEntity(EntityHandle a, EntityHandle b) { return entityOf(a) == entityOf(b); }

// ---- views ------------------------------------------------------------------------

int viewCount() { return get_ViewCount(); }

int viewByName(const std::string& name) { return mainiViewFindByName(name.c_str()); }

bool viewApplies(EntityHandle entity, int group) { return mainiViewApplies(live(entity), group) != 0; }

int viewEntries(EntityHandle entity, std::vector<std::string>* texts, std::vector<char>* enabled,
                std::vector<int>* views)
{
    int n = get_ViewCount();
    std::vector<char*> t(n > 0 ? size_t(n) : 1, nullptr);
    std::vector<unsigned char> e(t.size(), 0);
    std::vector<int> v(t.size(), 0);
    int filled = maini_popupEntries(entityOf(entity), t.data(), e.data(), v.data());
    if (texts) texts->clear();
    if (enabled) enabled->clear();
    if (views) views->clear();
    for (int i = 0; i < filled; ++i) {
        if (texts) texts->push_back(copyText(t[size_t(i)]));
        if (enabled) enabled->push_back(static_cast<char>(e[size_t(i)]));
        if (views) views->push_back(v[size_t(i)]);
    }
    for (char* text : t) memFree(text, "engine");
    return filled;
}

bool fileViews(int n, int* count, char** texts, unsigned char* enabled, int* views)
{
    return getpopupFromFileIndex(n, count, texts, enabled, views) != 0;
}

int mainViewCount() { return mainiMainViewCount(); }

std::string mainViewName(int n) { return copyText(mainiMainViewName(n)); }

int newDiagram(int group, EntityHandle entity, OptionList* options)
{
    return mainiDiagramNew(group, live(entity), 1, options);
}

// ---- the file list -------------------------------------------------------------------

int fileIndex(const std::string& name) { return get_FileEntityIndex(name.c_str()); }

int fileIndexByPathEnd(const std::string& name) { return mainiFileIndexByPathEnd(name.c_str()); }

bool fileKnown(const std::string& name) { return !name.empty() && kdbrFileLookup(name.c_str()) != nullptr; }

std::vector<std::string> fileNames()
{
    std::vector<std::string> names;
    mainiFileListEnsure();
    for (int n = 1; n > 0;) {
        const char* name = nullptr;
        int next = mainiFileListNext(&name, n);
        if (next < 0 && !name) break;
        names.push_back(copyText(name));
        n = next;
    }
    return names;
}

// The long names of the database's file entities whose kind code passes keep.
static std::vector<std::string> engine_filesWhere(bool (*keep)(int code))
{
    std::vector<std::string> files;
    LS* list = nullptr;
    pwEntityList(nullptr, nullptr, &list);
    for (LSNODE* n = list ? list->first : nullptr; n; n = n->next) {
        auto* e = static_cast<KdbrEntity*>(n->element);
        if (!keep(pwKindCode(pwEntityKind(e)))) continue;
        const char* name = pwEntityLongname(e);
        if (name && *name) files.push_back(name);
    }
    lsDestroy(list);
    return files;
}

std::vector<std::string> analysedFiles()
{
    // Files the analysis found and read; a header it named but never found
    // is a file entity of another kind.
    return engine_filesWhere([](int code) { return code == KDB_ENT_CODE_FILE || code == KDB_ENT_HEADER_FILE; });
}

// ---- the locator ---------------------------------------------------------------------

int kindSetCount() { return mainiKindSetsLoad(); }

std::string kindSetTitle(int n) { return copyText(mainiKindSetTitle(n)); }

int locatorBuild(int mode, bool longEntity, bool longParent, bool longFile, bool caseSensitive, int kindSet)
{
    return mainiLocatorIndexBuild(mode, longEntity, longParent, longFile, caseSensitive, kindSet);
}

int locatorBuildForView(int mode, bool longEntity, bool longParent, bool longFile, bool caseSensitive, int group,
                        bool narrow)
{
    return mainiLocatorIndexBuildForView(mode, longEntity, longParent, longFile, caseSensitive, group, narrow);
}

void locatorFree() { mainiLocatorIndexFree(); }

int locatorCount() { return mainiLocatorCount(); }

const char* locatorRowName(int row, bool longName) { return mainiLocatorRowName(row, nullptr, longName); }
const char* locatorRowKind(int row) { return mainiLocatorRowKind(row, nullptr); }
const char* locatorRowDeclaredIn(int row, bool longName) { return mainiLocatorRowDeclaredIn(row, nullptr, longName); }
const char* locatorRowFile(int row, bool longName) { return mainiLocatorRowFile(row, nullptr, longName); }
std::string locatorRowScope(int row) { return mainiLocatorRowScope(row); }

bool locatorRowHasSourceFile(int row)
{
    char* file = nullptr;
    getEntityFilenameFromIndex(row, &file);
    bool has = file != nullptr;
    memFree(file, "engine");
    return has;
}

int locatorFindRow(const std::vector<unsigned>& shown, const std::string& name, const std::string& file, int line,
                   int column, bool exactLine, int* foundLine)
{
    return mainiLocatorFindRow(shown.data(), static_cast<int>(shown.size()), name.c_str(), file.c_str(), line, column,
                               exactLine, foundLine);
}

// ---- the class browser -------------------------------------------------------------------

int classCount() { return mainiClassCount(); }

std::string className(int n) { return copyText(mainiClassName(n, nullptr)); }

int classFind(const std::string& name) { return mainiClassFind(name.c_str()); }

bool classIsBrowsable(int n) { return mainiClassIsBrowsable(n) != 0; }

EntityHandle rememberClass(int n) { return taken(mainiClassHistoryAdd(n) != 0); }

bool classMembersLoad(EntityHandle cls, int* list, int* count)
{
    return mainiClassMembersLoad(live(cls), list, count) != 0;
}

int classMembersFill(EntityHandle base, int list, bool fill) { return mainiClassMembersFill(live(base), list, fill); }

int classMemberCount(int list) { return mainiClassMemberCount(list); }

std::vector<std::string> classMemberNames(int list)
{
    int total = mainiClassMemberCount(list);
    std::vector<const char*> names(total > 0 ? size_t(total) : 1, nullptr);
    mainiClassMemberNames(list, names.data());
    std::vector<std::string> out;
    for (int m = 0; m < total; ++m) out.push_back(copyText(names[size_t(m)]));
    return out;
}

MemberInfo classMemberInfo(int list, int member)
{
    MemberInfo info;
    const char* type = nullptr;
    mainiClassMemberInfo(0, list, member, &info.access, &info.kind, &info.isStatic, &info.isVirtual, &info.isConst,
                         &type);
    info.type = copyText(type);
    return info;
}

std::string classMemberParamText(int list, int member)
{
    return copyText(mainiClassMemberParamText(0, list, member, nullptr));
}

EntityHandle rememberClassMember(int list, int member) { return taken(mainiClassMemberHistoryAdd(list, member) != 0); }

namespace {

MemberPlace place(uint32_t line, const char* file)
{
    MemberPlace p;
    p.file = copyText(file);
    p.line = line;
    // The glue appended the file exactly when the line is above 0.
    if (line > 0 && file) p.fileHandle = EntityHandle(historyHandleNext());
    return p;
}

}  // namespace

MemberPlace classMemberDefinition(int list, int member)
{
    const char* file = nullptr;
    uint32_t line = mainiClassMemberDefinition(list, member, &file);
    return place(line, file);
}

MemberPlace classMemberDeclaration(int list, int member)
{
    const char* file = nullptr;
    uint32_t line = mainiClassMemberDeclaration(list, member, &file);
    return place(line, file);
}

bool classMemberHasDefinition(int list, int member) { return mainiClassMemberHasDefinition(list, member) != 0; }

int classFriendCount(EntityHandle cls) { return mainiClassFriendCount(live(cls)); }

void classFriends(EntityHandle cls, std::vector<std::string>* names, std::vector<int>* codes)
{
    int count = mainiClassFriendCount(live(cls));
    std::vector<const char*> n(count > 0 ? size_t(count) : 1, nullptr);
    std::vector<int> c(n.size(), 0);
    mainiClassFriends(live(cls), n.data(), c.data());
    if (names) names->clear();
    if (codes) codes->clear();
    for (int i = 0; i < count; ++i) {
        if (names) names->push_back(copyText(n[size_t(i)]));
        if (codes) codes->push_back(c[size_t(i)]);
    }
}

EntityHandle rememberClassFriend(EntityHandle cls, int n)
{
    return taken(mainiClassFriendHistoryAdd(live(cls), n) != 0);
}

int classSupers(EntityHandle cls) { return mainiClassSupers(live(cls)); }

EntityHandle rememberClassSuper(int n, int* access, int* isVirtual)
{
    return taken(mainiClassSuperInfo(n, access, isVirtual) != 0);
}

bool superIsAbstract(int n) { return mainiSuperIsAbstract(n) != 0; }

std::string memberAttributeName(int code) { return copyText(mainiMemberAttributeName(code)); }

// ---- libraries and paths ------------------------------------------------------------------

int libraryCount() { return mainiLibraryCount(); }

std::string libraryName(int n)
{
    char* name = nullptr;
    mainwx_getLibraryNameString(n, &name);
    return takeText(name);
}

std::string installedFile(const std::string& relative)
{
    char* path = nullptr;
    qmshomeFile(relative.c_str(), &path);
    return path ? takeText(path) : relative;
}

std::string manualPdfPath(const std::string& program) { return takeText(mainiManualPdfPath(program.c_str())); }

std::string quickstartPath(const std::string& program) { return takeText(mainiQuickstartPath(program.c_str())); }

std::string projectPath(const std::string& path)
{
    char* resolved = cparsPathResolve(path.c_str());
    return resolved ? takeText(resolved) : path;
}

// ---- texts the diagram engine hands over ---------------------------------------------

EngineText::~EngineText() { memFree(text_, "EngineText"); }

char** EngineText::Slot()
{
    memFree(text_, "EngineText");
    text_ = nullptr;
    return &text_;
}

EngineTexts::~EngineTexts() { Clear(); }

void EngineTexts::Resize(size_t count)
{
    Clear();
    texts_.assign(count, nullptr);
}

void EngineTexts::Clear()
{
    for (char*& text : texts_) {
        memFree(text, "EngineTexts");
        text = nullptr;
    }
}

}  // namespace engine
