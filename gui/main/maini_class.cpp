// Class browser glue: the class list, member lists and the class queries,
// answered by class number, member list number, member number and handle.
// See maini.h.
//
// Member lists only grow while a database is open; each is tagged with the
// database generation it was built under, so a class of a later database
// never finds a list of an earlier one, even at the same address.
#include "gui/main/maini.h"

#include "database/pwclass.h"
#include "diagrams/lookup.h"
#include "diagrams/main.h"
#include "foundation/filsafe.h"
#include "foundation/str.h"

#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Callers know a list by its 1-based place in the vector that holds it, so entries must not be
// removed or reordered. The pair cls and generation is the key: mainiClassMembersLoad gives back
// an existing list only when both match, and maini_list refuses one built under another
// generation.
struct MemberList {
    KdbrEntity* cls;
    unsigned generation;
    std::vector<KdbrEntity*> members;
};

// One set of state serves all callers. The three super vectors run in parallel and hold the result
// of the last mainiClassSupers call only.
struct ClassState {
    int count = 0;
    KdbrEntity** classes = nullptr;  // the access layer's array
    unsigned classesGeneration = 0;
    // Not emptied by maini_classReset: old lists keep their places, so a list number is never
    // given to a second list.
    std::vector<MemberList> lists;
    std::vector<KdbrEntity*> supers;
    std::vector<int> superAccess, superVirtual;
};

ClassState& cs()
{
    static ClassState state;
    return state;
}

// The pointer alone proves nothing, since the array is the access layer's: it counts only while
// the database it was fetched under is still the open one.
bool maini_classesLive(void) { return cs().classes && mainDbIsOpen() && cs().classesGeneration == mainDbGeneration(); }

// Class numbers start at 0. This does not load the list, so mainiClassName, mainiClassIsBrowsable
// and mainiClassHistoryAdd answer nothing until mainiClassListLoad, mainiClassCount or
// mainiClassFind has run for the open database.
KdbrEntity* maini_class(int n)
{
    if (!maini_classesLive() || n < 0 || n >= cs().count) return nullptr;
    return cs().classes[n];
}

// With three lists held, 1 to 3 are in range and 3 gives lists[2]; 0, the answer for no list,
// finds nothing. The pointer goes into the vector, and the push_back in mainiClassMembersLoad may
// move its elements, so use it at once and do not keep it.
MemberList* maini_list(int n)
{
    if (n < 1 || n > static_cast<int>(cs().lists.size())) return nullptr;
    MemberList* list = &cs().lists[n - 1];
    return mainDbIsOpen() && list->generation == mainDbGeneration() ? list : nullptr;
}

// Member numbers start at 0, while list numbers start at 1.
KdbrEntity* maini_member(int list, int member)
{
    MemberList* l = maini_list(list);
    if (!l || member < 0 || member >= static_cast<int>(l->members.size())) return nullptr;
    return l->members[member];
}

bool maini_isPrivate(KdbrEntity* member)
{
    int access = 0;
    pwclassInfoAccess(nullptr, member, &access);
    return access == PWCLASS_PRIVATE;
}

// Asking has a side effect: the file goes into the history list. Without a file the answer is 0
// and *file keeps what the caller had in it; with a file but no line, *file is set and the answer
// is still 0.
uint32_t maini_place(KdbrEntity* member, bool definition, const char** file)
{
    KdbrEntity* fileEntity = nullptr;
    uint32_t line = 0;
    if (!member) return 0;
    if (definition)
        pwclassInfoDefinition(nullptr, member, &fileEntity, &line);
    else
        pwclassInfoDeclaration(nullptr, member, &fileEntity, &line);
    if (fileEntity && file) *file = pwEntityLongname(fileEntity);
    // The file is appended only with a line, so that the caller takes a
    // handle exactly when the line is above 0.
    if (fileEntity && line > 0) mainiHistoryAdd(fileEntity);
    return fileEntity ? line : 0;
}

// The recorder keeps a member's type without its storage and function
// specifiers ("static int n;" is stored as "int", "virtual ~C();" has no
// type text at all), so the Static and Virtual marks read them from the
// member's declaration in its class body (never from an out-of-class
// definition or "= default", which carries neither word), through the
// declaration's own tokens (pwclassDeclarationSpecifiers). Files are
// scanned once while the database is open (a few at a time), opened without
// blocking, only when regular and no larger than the limit.
const size_t kDeclarationFileLimit = 16 * 1024 * 1024;

struct DeclarationFiles {
    unsigned generation = 0;
    std::map<std::string, PwclassSource> sources;  // no tokens: unreadable
};

DeclarationFiles& declarationFiles()
{
    static DeclarationFiles files;
    // The cache is keyed by path alone, so it must be emptied when the generation changes;
    // otherwise a file changed between two databases would be answered from its old tokens.
    if (files.generation != mainDbGeneration()) {
        files.sources.clear();
        files.generation = mainDbGeneration();
    }
    return files;
}

// The reference points into the cache, and a later call may empty it, so use the result before
// asking for another file.
const PwclassSource& maini_fileSource(const std::string& path)
{
    DeclarationFiles& files = declarationFiles();
    auto found = files.sources.find(path);
    if (found != files.sources.end()) return found->second;
    // A class's members are declared in a few files: a small cache is enough.
    if (files.sources.size() >= 32) files.sources.clear();
    // The entry is made before the file is read, so one that cannot be read leaves an empty source
    // behind and is not tried again until the cache is emptied.
    PwclassSource& source = files.sources[path];
    std::string text;
    if (filsafeReadWhole(path.c_str(), kDeclarationFileLimit, text, nullptr))
        pwclassSourceScan(std::move(text), &source);
    return source;
}

// PWCLASS_DECL_STATIC and PWCLASS_DECL_VIRTUAL as the member's class-body
// declaration says.
int maini_declaredWith(KdbrEntity* member)
{
    KdbrEntity* fileEntity = nullptr;
    uint32_t line = 0, column = 0;
    if (!pwclassMemberDeclarationPlace(member, &fileEntity, &line, &column)) return 0;
    const char* path = pwEntityLongname(fileEntity);
    const char* name = pwEntityName(member);
    if (!path || !*path || !name || !*name) return 0;
    return pwclassDeclarationSpecifiers(maini_fileSource(path), line, column, name);
}

}  // namespace

// The class array is dropped, not freed, because it belongs to the access layer.
void maini_classReset(void)
{
    cs().count = 0;
    cs().classes = nullptr;
    cs().supers.clear();
    cs().superAccess.clear();
    cs().superVirtual.clear();
}

// Cheap to call before any query: a list already loaded for the open database is kept. When the
// access layer gives no array, the pointer stays null and the next call asks again.
void mainiClassListLoad(void)
{
    if (maini_classesLive()) return;
    maini_classReset();
    if (!mainDbIsOpen()) return;
    pwclassList(&cs().count, &cs().classes);
    cs().classesGeneration = mainDbGeneration();
}

int mainiClassCount(void)
{
    mainiClassListLoad();
    return maini_classesLive() ? cs().count : 0;
}

const char* mainiClassName(int n, const char** name)
{
    KdbrEntity* cls = maini_class(n);
    const char* text = cls ? pwEntityName(cls) : nullptr;
    if (name) *name = text;
    return text;
}

// The "::" decides how to look: "shape" is compared with the short name of each listed class and
// the first match wins, while "app::Shape" goes through the entity lookup.
int mainiClassFind(const char* name)
{
    if (!name) return -1;
    mainiClassListLoad();
    if (strstr(name, "::")) {
        // The first listed class among those the name finds.
        LS* found = lookup_entitiesByFullName(name, nullptr);
        // With the lookup's entities in a set, the class list is walked once and in its own order.
        // Entities that are not listed classes match nothing.
        std::unordered_set<KdbrEntity*> named;
        for (LSNODE* n = found->first; n; n = n->next) named.insert(static_cast<KdbrEntity*>(n->element));
        lsDestroy(found);
        for (int i = 0; maini_classesLive() && i < cs().count; i++)
            if (named.count(cs().classes[i])) return i;
        return -1;
    }
    // maini_classesLive is tested because the load above leaves no array while no database is
    // open.
    for (int i = 0; maini_classesLive() && i < cs().count; i++) {
        const char* s = pwEntityName(cs().classes[i]);
        if (s && strICmp(s, name) == 0) return i;
    }
    return -1;
}

int mainiClassIsBrowsable(int n)
{
    KdbrEntity* cls = maini_class(n);
    return cls && pwclassIsResolvedClass(cls);
}

// mainiHistoryAdd answers 0 when it appended, and the comparison turns that into 1. On 1 the
// caller takes the new position with historyHandleNext; on 0 there is none to take.
int mainiClassHistoryAdd(int n)
{
    KdbrEntity* cls = maini_class(n);
    return cls && mainiHistoryAdd(cls) == 0;
}

int mainiIsClassMember(int handle)
{
    KdbrEntity* e = mainiHistoryEntity(handle);
    return e && pwclassIsMember(e);
}

int mainiHasParentClass(int handle)
{
    KdbrEntity* e = mainiHistoryEntity(handle);
    return e && pwclassIsMember(e) && pwclassMemberClass(e, nullptr);
}

int mainiHistoryAddParent(int handle)
{
    KdbrEntity* e = mainiHistoryEntity(handle);
    KdbrEntity* cls = e ? pwclassMemberClass(e, nullptr) : nullptr;
    return cls && mainiHistoryAdd(cls) == 0;
}

int mainiIsClassKind(int handle)
{
    KdbrEntity* e = mainiHistoryEntity(handle);
    return e && pwclassIsClass(e);
}

int mainiIsBrowsableClass(int handle)
{
    KdbrEntity* e = mainiHistoryEntity(handle);
    return e && pwclassIsResolvedClass(e);
}

int mainiIsAbstractClass(int handle)
{
    KdbrEntity* e = mainiHistoryEntity(handle);
    int code = 0;
    if (e) pwclassInfoType(e, &code);
    return code == PWCLASS_ABSTRACT;
}

// The class is named by its history position, not by its class number. The answer 1 marks a new
// list that holds the class's own members only; a list found again answers 0 and may already have
// inherited members. A position without an entity also answers 0, but leaves *list at 0.
int mainiClassMembersLoad(int handle, int* list, int* count)
{
    KdbrEntity* cls = mainiHistoryEntity(handle);
    if (list) *list = 0;
    if (count) *count = 0;
    if (!cls) return 0;
    int own = 0;
    KdbrEntity** members = nullptr;
    pwclassMembers(cls, &own, &members);
    for (size_t i = 0; i < cs().lists.size(); i++) {
        const MemberList& l = cs().lists[i];
        if (l.cls == cls && l.generation == mainDbGeneration()) {
            if (list) *list = static_cast<int>(i) + 1;
            // This is the number of own members, not the length of the list: after 3 inherited
            // members were added to 5 own ones, *count is 5 while mainiClassMemberCount answers 8.
            if (count) *count = own;
            return 0;
        }
    }
    MemberList l{cls, mainDbGeneration(), {}};
    // The pointers are copied because mainiClassMembersFill appends to this vector. Own members
    // take the numbers 0 to own - 1, and inherited ones follow them.
    l.members.assign(members, members + own);
    cs().lists.push_back(l);
    if (list) *list = static_cast<int>(cs().lists.size());
    if (count) *count = own;
    return 1;
}

// Here base is a history position and list a list number. The answer is how many members of the
// base are not private, so a base with 4 members, 1 of them private, gives 3. They are appended
// only when fill is set, which lets a caller count first. Fill once for each base: members already
// in the list are not looked for.
int mainiClassMembersFill(int base, int list, int fill)
{
    KdbrEntity* cls = mainiHistoryEntity(base);
    MemberList* l = maini_list(list);
    if (!cls || !l) return 0;
    int own = 0;
    KdbrEntity** members = nullptr;
    pwclassMembers(cls, &own, &members);
    std::vector<KdbrEntity*> inherited;
    for (int i = 0; i < own; i++)
        if (!maini_isPrivate(members[i])) inherited.push_back(members[i]);
    if (fill) l->members.insert(l->members.end(), inherited.begin(), inherited.end());
    return static_cast<int>(inherited.size());
}

int mainiClassMemberCount(int list)
{
    MemberList* l = maini_list(list);
    return l ? static_cast<int>(l->members.size()) : 0;
}

// The array needs room for mainiClassMemberCount(list) entries; a list that no longer resolves
// writes nothing.
void mainiClassMemberNames(int list, const char** names)
{
    MemberList* l = maini_list(list);
    for (size_t i = 0; l && names && i < l->members.size(); i++) names[i] = pwEntityName(l->members[i]);
}

// When the member does not resolve, no output is written, so callers set their own defaults first.
// Null outputs are skipped.
void mainiClassMemberInfo(int, int list, int member, int* access, int* kind, int* isStatic, int* isVirtual,
                          int* isConst, const char** type)
{
    KdbrEntity* m = maini_member(list, member);
    if (!m) return;
    if (access) pwclassInfoAccess(nullptr, m, access);
    if (kind) pwclassInfoKind(nullptr, m, kind);
    // The database is asked first; the source file is read only when the caller wants the mark and
    // the database says not static.
    if (isStatic && pwclassInfoStatic(nullptr, m, isStatic) == PWCLASS_NOT_STATIC &&
        (maini_declaredWith(m) & PWCLASS_DECL_STATIC))
        *isStatic = PWCLASS_STATIC;
    // The extra test for a member function saves reading the source for data members, which cannot
    // be virtual.
    if (isVirtual && pwclassInfoVirtual(nullptr, m, isVirtual) == PWCLASS_NOT_VIRTUAL &&
        kdbEntityIsMemberFunction(m) && (maini_declaredWith(m) & PWCLASS_DECL_VIRTUAL))
        *isVirtual = PWCLASS_VIRTUAL;
    if (isConst) pwclassInfoConst(nullptr, m, isConst);
    if (type) pwclassInfoTypeText(nullptr, m, type, nullptr);
}

int mainiClassMemberHistoryAdd(int list, int member)
{
    KdbrEntity* m = maini_member(list, member);
    return m && mainiHistoryAdd(m) == 0;
}

uint32_t mainiClassMemberDefinition(int list, int member, const char** file)
{
    return maini_place(maini_member(list, member), true, file);
}

// Unlike mainiClassMemberDefinition, this appends nothing to the history, so no position has to be
// taken after it.
int mainiClassMemberHasDefinition(int list, int member)
{
    KdbrEntity* m = maini_member(list, member);
    KdbrEntity* file = nullptr;
    uint32_t line = 0;
    if (m) pwclassInfoDefinition(nullptr, m, &file, &line);
    return line != 0;
}

uint32_t mainiClassMemberDeclaration(int list, int member, const char** file)
{
    return maini_place(maini_member(list, member), false, file);
}

const char* mainiClassMemberParamText(int, int list, int member, const char** text)
{
    KdbrEntity* m = maini_member(list, member);
    const char* t = m ? pwclassInfoArguments(nullptr, m, nullptr) : nullptr;
    if (text) *text = t;
    return t;
}

int mainiClassFriendCount(int handle)
{
    KdbrEntity* cls = mainiHistoryEntity(handle);
    int count = 0;
    KdbrEntity** array = nullptr;
    if (cls) pwclassFriends(cls, &count, &array);
    return count;
}

// Both arrays, when given, need room for mainiClassFriendCount(handle) entries. Index i here is
// the n that mainiClassFriendHistoryAdd takes, which rests on pwclassFriends giving the same order
// each time.
void mainiClassFriends(int handle, const char** names, int* codes)
{
    KdbrEntity* cls = mainiHistoryEntity(handle);
    int count = 0;
    KdbrEntity** array = nullptr;
    if (cls) pwclassFriends(cls, &count, &array);
    for (int i = 0; i < count; i++) {
        if (names) names[i] = pwEntityName(array[i]);
        if (codes) pwclassInfoKind(nullptr, array[i], &codes[i]);
    }
}

int mainiClassFriendHistoryAdd(int handle, int n)
{
    KdbrEntity* cls = mainiHistoryEntity(handle);
    int count = 0;
    KdbrEntity** array = nullptr;
    if (cls) pwclassFriends(cls, &count, &array);
    // count stays 0 when the handle names nothing, so this test also keeps the null array from
    // being read.
    if (n < 0 || n >= count) return 0;
    return mainiHistoryAdd(array[n]) == 0;
}

// mainiClassSuperInfo and mainiSuperIsAbstract answer for the class last loaded here, so finish
// with the bases of one class before loading those of another.
int mainiClassSupers(int handle)
{
    // Emptied before the handle is looked up, so that a dead handle does not leave the previous
    // class's bases to be read.
    cs().supers.clear();
    cs().superAccess.clear();
    cs().superVirtual.clear();
    KdbrEntity* cls = mainiHistoryEntity(handle);
    if (!cls) return 0;
    int count = 0;
    KdbrEntity** bases = nullptr;
    int* access = nullptr;
    int* virt = nullptr;
    pwclassSupers(cls, &count, &bases, &access, &virt);
    // All three are filled with the same count, so the later range checks need to look at supers
    // only.
    cs().supers.assign(bases, bases + count);
    cs().superAccess.assign(access, access + count);
    cs().superVirtual.assign(virt, virt + count);
    return count;
}

// Reading a base also appends it to the history, so after a 1 the caller has a position to take.
int mainiClassSuperInfo(int n, int* access, int* isVirtual)
{
    // The bases carry no generation of their own: maini_classReset has to empty them when a
    // database closes, before another one opens.
    if (!mainDbIsOpen() || n < 0 || n >= static_cast<int>(cs().supers.size())) return 0;
    if (access) *access = cs().superAccess[n];
    if (isVirtual) *isVirtual = cs().superVirtual[n];
    return mainiHistoryAdd(cs().supers[n]) == 0;
}

int mainiSuperIsAbstract(int n)
{
    if (!mainDbIsOpen() || n < 0 || n >= static_cast<int>(cs().supers.size())) return 0;
    int code = 0;
    pwclassInfoType(cs().supers[n], &code);
    return code == PWCLASS_ABSTRACT;
}

// The code is the index into the table, so the order of the words is fixed: 10 gives "Virtual",
// while 9, -1 and 21 give "". A longer table needs the limit 20 raised with it. The answer is
// never null.
const char* mainiMemberAttributeName(int code)
{
    static const char* const words[] = {"",       "Abstract",   "",         "Const",   "",       "Private", "Protected",
                                        "Public", "Static",     "",         "Virtual", "",       "Pure",    "Class",
                                        "Enum",   "Enumerator", "Function", "Object",  "Struct", "Type",    "Union"};
    return code >= 0 && code <= 20 ? words[code] : "";
}
