// Class queries over the reader. The kept arrays are module state; each is
// replaced by the next call of its own query.
#include "database/pwclass.h"

#include "database/kdbkind.h"
#include "foundation/str.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Owns the storage behind the array pointers the queries hand out, so the pointers outlive the
// call that answered them. Only classes is a cache; the other vectors are refilled by every call
// of their query.
struct ClassState {
    // A flag of its own, because an empty classes list is a valid result: a database without
    // classes is scanned once, not on every call.
    bool listBuilt = false;
    std::vector<KdbrEntity*> classes;
    std::vector<KdbrEntity*> members;
    std::vector<KdbrEntity*> friends;
    // bases, access and virt run in parallel: index i in all three describes the same base, so
    // they must be cleared and extended together.
    std::vector<KdbrEntity*> bases;
    std::vector<int> access;
    std::vector<int> virt;
};

ClassState cs;

// Points the caller at v's own buffer without copying, so the pointer holds only until v is next
// changed or swapped. Each output may be null, and an empty vector is answered as count 0 with a
// null array.
template <class T> void answer(std::vector<T>& v, int* count, T** array)
{
    if (count) *count = int(v.size());
    if (array) *array = v.empty() ? nullptr : v.data();
}

bool isEnumKind(uint32_t k) { return kdbKindInSet(KDB_SET_ENUM_TYPE, k) != 0; }

// Calls fn(kind, target, reference) for each reference of the entity's
// reference list (which spans its same-name ring), in order.
template <class Fn> void eachReference(KdbrEntity* e, Fn fn)
{
    // The list is fetched for one walk and freed at its end, so a callback takes what it needs
    // from the reference while it runs. Walks may nest, as each call has a list of its own.
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(e, &list, nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        // References are numbered from 1. A callback that returns false ends the walk, and the
        // break still reaches the free below, which a return here would skip.
        if (!fn(kdbrReferenceKind(r), kdbrReferenceEntity(r), r)) break;
    }
    kdbrReferenceListFree(list);
}

// A set of entities by identity, handed out in id order.
struct EntitySet {
    std::unordered_set<KdbrEntity*> seen;
    std::vector<KdbrEntity*> items;
    void add(KdbrEntity* e)
    {
        // Null targets are dropped here, so callers may pass a reference's entity unchecked.
        // insert reports false in second for an entity already held, which keeps items free of
        // repeats.
        if (e && seen.insert(e).second) items.push_back(e);
    }
    void finish(std::vector<KdbrEntity*>& out)
    {
        // Sorting by id makes the answer independent of the order in which the references were
        // met.
        std::sort(items.begin(), items.end(),
                  [](KdbrEntity* a, KdbrEntity* b) { return kdbrEntityId(a) < kdbrEntityId(b); });
        // The swap puts the new answer in place and leaves the former one in this set, to be freed
        // with it. Array pointers from the previous call of the same query end here.
        out.swap(items);
    }
};

// True when text holds word as a whole word (not inside a longer name).
bool hasWord(const char* text, const char* word)
{
    if (!text) return false;
    size_t n = strlen(word);
    // A hit inside a longer name does not end the search. In "nonstatic static int" the hit at
    // index 3 follows a letter and is passed over, and the one at index 10 stands between blanks
    // and counts.
    for (const char* p = strstr(text, word); p; p = strstr(p + 1, word)) {
        // The test for the start of the text comes first, so p[-1] is never read in front of it.
        bool before = p == text || !strIsIdChar((unsigned char)p[-1]);
        bool after = !strIsIdChar((unsigned char)p[n]);
        if (before && after) return true;
    }
    return false;
}

// Drops word from the start of text only when the text ends there or one blank follows, and then
// drops that blank too: "virtual int" gives "int", while "virtually" comes back whole. The result
// points into the same text.
const char* skipWord(const char* text, const char* word)
{
    size_t n = strlen(word);
    if (strncmp(text, word, n) != 0) return text;
    if (text[n] == '\0') return text + n;
    if (text[n] == ' ') return text + n + 1;
    return text;
}

// Stores the code where an output was given and returns it as well, so that a query can end in a
// single statement.
int setCode(int* out, int code)
{
    if (out) *out = code;
    return code;
}

}  // namespace

void pwclassList(int* count, KdbrEntity*** array)
{
    // The scan runs once and its result is kept until pwclassReset; entities that appear in
    // between are not picked up.
    if (!cs.listBuilt) {
        cs.listBuilt = true;
        cs.classes.clear();
        std::unordered_set<std::string> names;
        uint32_t n = kdbrEntityCount(nullptr);
        // The walk order matters: of several entities with one key, the first in the list is the
        // one kept.
        for (uint32_t i = 1; i <= n; i++) {
            KdbrEntity* e = kdbrEntityGet(i);
            if (!kdbEntityIsClass(e) || !kdbEntityIsNamed(e)) continue;
            // A class declared in a namespace is one of its own beside a
            // class of the name in another: its long name holds the
            // namespace; a nested class is its enclosing class's.
            const char* name = kdbEntityIsResolved(e) ? kdbrEntityLongname(e) : kdbrEntityName(e);
            std::string key = name ? name : "";
            // For a resolved class inside another the key is rebuilt from namespace, enclosing
            // classes and name. Shape inside app::Outer gets "app::Outer::Shape", lowered below to
            // "app::outer::shape", so classes of one name in two enclosing classes both stay
            // listed.
            if (kdbEntityIsResolved(e) && !pwclassScope(e).empty())
                key = pwclassQualifiedScope(e) + "::" + (kdbrEntityName(e) ? kdbrEntityName(e) : "");
            // The cast keeps bytes above 0x7F from reaching tolower as negative values, for which
            // it is undefined.
            for (char& c : key) c = char(tolower((unsigned char)c));
            if (names.insert(key).second) cs.classes.push_back(e);
        }
        // Names are unique ignoring letter case, so a stable sort by that
        // compare gives one fixed order.
        std::stable_sort(cs.classes.begin(), cs.classes.end(), [](KdbrEntity* a, KdbrEntity* b) {
            // Only the short name is compared, not the key used above. Two classes named Shape in
            // different namespaces compare equal, and the stable sort leaves them in entity list
            // order.
            const char* x = kdbrEntityName(a);
            const char* y = kdbrEntityName(b);
            return strICmp(x ? x : "", y ? y : "") < 0;
        });
    }
    answer(cs.classes, count, array);
}

// Assigning a fresh state frees all kept arrays, so every pointer answered earlier ends here. It
// has to run when the database changes, because the cached list holds bare entity pointers and is
// not checked again.
void pwclassReset(void) { cs = ClassState(); }

void pwclassMembers(KdbrEntity* cls, int* count, KdbrEntity*** array)
{
    EntitySet set;
    if (cls) {
        eachReference(cls, [&](uint32_t kind, KdbrEntity* target, KdbrReference*) {
            // Base, friend and other references sit in the same list; only a class's declare and
            // define references lead to members.
            if (kind != KDB_REF_CLASS_DECLARE && kind != KDB_REF_CLASS_DEFINE) return true;
            if (target && kdbEntityIsNamed(target)) set.add(target);
            // A member enum brings its enumerators along.
            if (target && isEnumKind(kdbrEntityKind(target))) {
                // The enum's kind is tested apart from its name, so an unnamed enum is not listed
                // itself but still contributes its enumerators.
                eachReference(target, [&](uint32_t k, KdbrEntity* t, KdbrReference*) {
                    if (k == KDB_REF_DEFINE) set.add(t);
                    return true;
                });
            }
            return true;
        });
    }
    // This runs for a null class too, so the previous class's members are replaced by an empty
    // answer.
    set.finish(cs.members);
    answer(cs.members, count, array);
}

void pwclassSupers(KdbrEntity* cls, int* count, KdbrEntity*** bases, int** access, int** virt)
{
    // Bases bypass EntitySet on purpose of order: they stay as the references list them, and a
    // base referenced twice appears twice.
    cs.bases.clear();
    cs.access.clear();
    cs.virt.clear();
    if (cls) {
        eachReference(cls, [&](uint32_t kind, KdbrEntity* target, KdbrReference*) {
            int a = 0, v = PWCLASS_NOT_VIRTUAL;
            switch (kind) {
            // A virtual kind sets only the virtual code and falls through to the plain kind for
            // the access code. A virtual protected base thus yields 6 and 10, a plain protected
            // base 6 and 11.
            case KDB_REF_VIRTUAL_PRIVATE_BASE: v = PWCLASS_VIRTUAL; [[fallthrough]];
            case KDB_REF_PRIVATE_BASE: a = PWCLASS_PRIVATE; break;
            case KDB_REF_VIRTUAL_PROTECTED_BASE: v = PWCLASS_VIRTUAL; [[fallthrough]];
            case KDB_REF_PROTECTED_BASE: a = PWCLASS_PROTECTED; break;
            case KDB_REF_VIRTUAL_PUBLIC_BASE: v = PWCLASS_VIRTUAL; [[fallthrough]];
            case KDB_REF_PUBLIC_BASE: a = PWCLASS_PUBLIC; break;
            default: return true;
            }
            // All three vectors grow by one here, whatever the target is, so the single count
            // answered below fits each of them.
            cs.bases.push_back(target);
            cs.access.push_back(a);
            cs.virt.push_back(v);
            return true;
        });
    }
    answer(cs.bases, count, bases);
    if (access) *access = cs.access.empty() ? nullptr : cs.access.data();
    if (virt) *virt = cs.virt.empty() ? nullptr : cs.virt.data();
}

void pwclassFriends(KdbrEntity* entity, int* count, KdbrEntity*** array)
{
    EntitySet set;
    if (entity) {
        eachReference(entity, [&](uint32_t kind, KdbrEntity* target, KdbrReference*) {
            // The reference kind is the only filter, so a friend function is taken as well as a
            // friend class.
            if (kind == KDB_REF_FRIEND) set.add(target);
            return true;
        });
    }
    set.finish(cs.friends);
    answer(cs.friends, count, array);
}

const char* pwclassInfoArguments(KdbrEntity*, KdbrEntity* entity, const char** text)
{
    const char* longname = kdbrEntityLongname(entity);
    // For the long name "f(int)" this points at "(int)" inside that text. A long name without a
    // parenthesis, or none at all, gives null.
    const char* args = longname ? strchr(longname, '(') : nullptr;
    if (text) *text = args;
    return args;
}

const char* pwclassInfoName(KdbrEntity*, KdbrEntity* entity, const char** name)
{
    const char* n = kdbrEntityName(entity);
    if (name) *name = n;
    return n;
}

int pwclassInfoType(KdbrEntity* entity, int* code)
{
    // Abstract is asked first, because an entity that answers yes to both questions would
    // otherwise be reported as merely class-like.
    if (kdbEntityIsAbstract(entity)) return setCode(code, PWCLASS_ABSTRACT);
    if (kdbEntityIsClass(entity)) return setCode(code, PWCLASS_CLASSLIKE);
    return setCode(code, PWCLASS_NONE);
}

int pwclassInfoType(KdbrEntity*, KdbrEntity* entity, int* code) { return pwclassInfoType(entity, code); }

int pwclassInfoAccess(KdbrEntity*, KdbrEntity* entity, int* code)
{
    // An enumerator has the access of the enum that holds it.
    if (entity && kdbrEntityKind(entity) == KDB_ENT_ENUMERATOR_OBJECT) entity = kdbrEntityParent(entity);
    // After the step from enumerator to enum, an enumerator of a private member enum answers 5. An
    // entity that passes none of the three tests answers 0.
    if (kdbEntityIsPrivate(entity)) return setCode(code, PWCLASS_PRIVATE);
    if (kdbEntityIsProtected(entity)) return setCode(code, PWCLASS_PROTECTED);
    if (kdbEntityIsPublic(entity)) return setCode(code, PWCLASS_PUBLIC);
    return setCode(code, PWCLASS_NONE);
}

int pwclassInfoConst(KdbrEntity*, KdbrEntity* entity, int* code)
{
    // Anything but a member function answers 0 before constness is looked at, so a const object is
    // not reported as a const member function.
    if (!kdbEntityIsMemberFunction(entity)) return setCode(code, PWCLASS_NONE);
    return setCode(code, kdbEntityIsConst(entity) ? PWCLASS_CONST_MEMBER_FUNCTION : PWCLASS_MEMBER_FUNCTION);
}

int pwclassInfoStatic(KdbrEntity*, KdbrEntity* entity, int* code)
{
    return setCode(code, hasWord(kdbrEntityType(entity), "static") ? PWCLASS_STATIC : PWCLASS_NOT_STATIC);
}

int pwclassInfoVirtual(KdbrEntity*, KdbrEntity* entity, int* code)
{
    // Pure comes before the word search, since a type text that also holds "virtual" would
    // otherwise give 10 instead of 12.
    if (kdbEntityIsPure(entity)) return setCode(code, PWCLASS_PURE_VIRTUAL);
    return setCode(code, hasWord(kdbrEntityType(entity), "virtual") ? PWCLASS_VIRTUAL : PWCLASS_NOT_VIRTUAL);
}

int pwclassInfoKind(KdbrEntity*, KdbrEntity* entity, int* code)
{
    uint32_t k = kdbrEntityKind(entity);
    int c = PWCLASS_NONE;
    // Folds the entity kinds into eight icon codes, ignoring access, resolution and constness,
    // which other queries report. A kind that is not listed keeps code 0, so a new kind needs a
    // case here to get an icon.
    switch (k) {
    case KDB_ENT_ABSTRACT_CLASS_TYPE:
    case KDB_ENT_CLASS_TYPE:
    case KDB_ENT_PRIVATE_MEMBER_CLASS_TYPE:
    case KDB_ENT_PROTECTED_MEMBER_CLASS_TYPE:
    case KDB_ENT_PUBLIC_MEMBER_CLASS_TYPE:
    case KDB_ENT_UNKNOWN_CLASS_TYPE:
    case KDB_ENT_UNNAMED_CLASS_TYPE:
    case KDB_ENT_UNNAMED_PRIVATE_MEMBER_CLASS_TYPE:
    case KDB_ENT_UNNAMED_PROTECTED_MEMBER_CLASS_TYPE:
    case KDB_ENT_UNNAMED_PUBLIC_MEMBER_CLASS_TYPE:
    case KDB_ENT_UNRESOLVED_CLASS_TYPE: c = PWCLASS_ICON_CLASS; break;
    case KDB_ENT_ENUM_TYPE:
    case KDB_ENT_PRIVATE_MEMBER_ENUM_TYPE:
    case KDB_ENT_PROTECTED_MEMBER_ENUM_TYPE:
    case KDB_ENT_PUBLIC_MEMBER_ENUM_TYPE:
    case KDB_ENT_UNKNOWN_ENUM_TYPE:
    case KDB_ENT_UNNAMED_ENUM_TYPE:
    case KDB_ENT_UNNAMED_PRIVATE_MEMBER_ENUM_TYPE:
    case KDB_ENT_UNNAMED_PROTECTED_MEMBER_ENUM_TYPE:
    case KDB_ENT_UNNAMED_PUBLIC_MEMBER_ENUM_TYPE:
    case KDB_ENT_NONAME: c = PWCLASS_ICON_ENUM; break;
    case KDB_ENT_ENUMERATOR_OBJECT: c = PWCLASS_ICON_ENUMERATOR; break;
    case KDB_ENT_FUNCTION:
    case KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION:
    case KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_PRIVATE_MEMBER_FUNCTION:
    case KDB_ENT_PRIVATE_MEMBER_FUNCTION_PURE:
    case KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION:
    case KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_PROTECTED_MEMBER_FUNCTION:
    case KDB_ENT_PROTECTED_MEMBER_FUNCTION_PURE:
    case KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION:
    case KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_PUBLIC_MEMBER_FUNCTION:
    case KDB_ENT_PUBLIC_MEMBER_FUNCTION_PURE:
    case KDB_ENT_STATIC_FUNCTION:
    case KDB_ENT_UNKNOWN_FUNCTION:
    case KDB_ENT_UNRESOLVED_FUNCTION:
    case KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION:
    case KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION:
    case KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION_PURE:
    case KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION:
    case KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION:
    case KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION_PURE:
    case KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION:
    case KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION:
    case KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION_PURE: c = PWCLASS_ICON_FUNCTION; break;
    case KDB_ENT_GLOBAL_OBJECT:
    case KDB_ENT_LOCAL_OBJECT:
    case KDB_ENT_PRIVATE_MEMBER_OBJECT:
    case KDB_ENT_PROTECTED_MEMBER_OBJECT:
    case KDB_ENT_PUBLIC_MEMBER_OBJECT:
    case KDB_ENT_UNKNOWN_OBJECT:
    case KDB_ENT_UNRESOLVED_OBJECT:
    case KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_OBJECT:
    case KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_OBJECT:
    case KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_OBJECT: c = PWCLASS_ICON_OBJECT; break;
    case KDB_ENT_ABSTRACT_STRUCT_TYPE:
    case KDB_ENT_PRIVATE_MEMBER_STRUCT_TYPE:
    case KDB_ENT_PROTECTED_MEMBER_STRUCT_TYPE:
    case KDB_ENT_PUBLIC_MEMBER_STRUCT_TYPE:
    case KDB_ENT_STRUCT_TYPE:
    case KDB_ENT_UNKNOWN_STRUCT_TYPE:
    case KDB_ENT_UNNAMED_PRIVATE_MEMBER_STRUCT_TYPE:
    case KDB_ENT_UNNAMED_PROTECTED_MEMBER_STRUCT_TYPE:
    case KDB_ENT_UNNAMED_PUBLIC_MEMBER_STRUCT_TYPE:
    case KDB_ENT_UNNAMED_STRUCT_TYPE:
    case KDB_ENT_UNRESOLVED_STRUCT_TYPE: c = PWCLASS_ICON_STRUCT; break;
    case KDB_ENT_PRIVATE_MEMBER_TYPEDEF_TYPE:
    case KDB_ENT_PROTECTED_MEMBER_TYPEDEF_TYPE:
    case KDB_ENT_PUBLIC_MEMBER_TYPEDEF_TYPE:
    case KDB_ENT_TYPEDEF_TYPE: c = PWCLASS_ICON_TYPEDEF; break;
    case KDB_ENT_PRIVATE_MEMBER_UNION_TYPE:
    case KDB_ENT_PROTECTED_MEMBER_UNION_TYPE:
    case KDB_ENT_PUBLIC_MEMBER_UNION_TYPE:
    case KDB_ENT_UNION_TYPE:
    case KDB_ENT_UNKNOWN_UNION_TYPE:
    case KDB_ENT_UNNAMED_PRIVATE_MEMBER_UNION_TYPE:
    case KDB_ENT_UNNAMED_PROTECTED_MEMBER_UNION_TYPE:
    case KDB_ENT_UNNAMED_PUBLIC_MEMBER_UNION_TYPE:
    case KDB_ENT_UNNAMED_UNION_TYPE:
    case KDB_ENT_UNRESOLVED_UNION_TYPE: c = PWCLASS_ICON_UNION; break;
    default: break;
    }
    return setCode(code, c);
}

const char* pwclassInfoTypeText(KdbrEntity*, KdbrEntity* entity, const char** text, KdbrEntity** second)
{
    const char* t = kdbrEntityType(entity);
    if (t) {
        // Each word is tried once, in this order, on what the step before left. "virtual inline
        // int" becomes "int", while "inline static int" loses only "inline", as "static" was tried
        // before it.
        t = skipWord(t, "virtual");
        t = skipWord(t, "static");
        t = skipWord(t, "inline");
    }
    if (text) *text = t;
    if (second) *second = nullptr;
    return t;
}

void pwclassInfoDeclaration(KdbrEntity*, KdbrEntity* entity, KdbrEntity** file, uint32_t* line)
{
    KdbrEntity* f = nullptr;
    uint32_t l = 0;
    if (entity) {
        eachReference(entity, [&](uint32_t kind, KdbrEntity*, KdbrReference* r) {
            if (kind == KDB_REF_DECLAREIN || kind == KDB_REF_CLASS_DECLAREIN) {
                f = kdbrReferenceFile(r);
                l = kdbrReferenceLine(r);
                return false;
            }
            if (kind == KDB_REF_DEFINEIN || kind == KDB_REF_CLASS_DEFINEIN) {
                f = kdbrReferenceFile(r);
                l = kdbrReferenceLine(r);
            }
            return true;
        });
    }
    if (file) *file = f;
    if (line) *line = l;
}

void pwclassInfoDefinition(KdbrEntity*, KdbrEntity* entity, KdbrEntity** file, uint32_t* line)
{
    KdbrEntity* f = nullptr;
    uint32_t l = 0;
    if (entity) {
        eachReference(entity, [&](uint32_t kind, KdbrEntity*, KdbrReference* r) {
            if (kind != KDB_REF_DEFINEIN && kind != KDB_REF_CLASS_DEFINEIN) return true;
            f = kdbrReferenceFile(r);
            l = kdbrReferenceLine(r);
            return false;
        });
    }
    if (file) *file = f;
    if (line) *line = l;
}

int pwclassIsClass(const KdbrEntity* entity) { return kdbEntityIsClass(entity); }

int pwclassIsResolvedClass(const KdbrEntity* entity)
{
    return kdbEntityIsClass(entity) && kdbEntityIsResolved(entity) ? 1 : 0;
}

// An unnamed member does not count as one here, and through this test pwclassMemberClass and
// pwclassMemberDeclarationPlace answer nothing for it either.
int pwclassIsMember(const KdbrEntity* entity) { return kdbEntityIsMember(entity) && kdbEntityIsNamed(entity) ? 1 : 0; }

KdbrEntity* pwclassMemberClass(const KdbrEntity* entity, KdbrEntity** cls)
{
    KdbrEntity* c = pwclassIsMember(entity) ? kdbrEntityParent(entity) : nullptr;
    if (cls) *cls = c;
    return c;
}

// ---- full names and class-body declarations ------------------------------------

namespace {

// The names of the entity's parents for as long as each is named and
// 'holds' says it belongs, outermost first, joined by "::" (empty where the
// first does not). Parent walks end (the reader breaks loops); the bound
// only keeps a damaged database from building a huge text.
template <typename Holds>
std::string pwclass_parentPath(const KdbrEntity* entity, Holds holds)
{
    std::vector<const char*> names;
    for (KdbrEntity* p = entity ? kdbrEntityParent(entity) : nullptr; p && names.size() < 64; p = kdbrEntityParent(p)) {
        const char* name = kdbrEntityName(p);
        // The walk stops at the first parent that fails and does not look past it, so a class
        // around an enclosing function is not reported.
        if (!holds(p) || !name || !*name) break;
        names.push_back(name);
    }
    std::string path;
    // names was filled from the innermost parent outwards and is read back from its end: {"Inner",
    // "Outer"} gives "Outer::Inner", with no separator after the last name.
    for (size_t i = names.size(); i-- > 0;) {
        path += names[i];
        if (i > 0) path += "::";
    }
    return path;
}

}  // namespace

std::string pwclassScope(const KdbrEntity* entity)
{
    // The walk starts at the parent, so a class's own name is not part of its scope.
    return pwclass_parentPath(entity, [](const KdbrEntity* p) { return kdbEntityIsClass(p) && kdbEntityIsNamed(p); });
}

namespace {

// The namespace of an entity outside classes, where the database tells it:
// a free function's own, and that of a call of a function the project does
// not declare written with its namespace (ns::g(), "::ns"). An unqualified
// call's text is where its name is looked up, not where the function lives.
std::string pwclass_freeNamespace(const KdbrEntity* entity, bool* known)
{
    // A definition qualified by names no class of the project bears (void
    // lib::f() {} in a file that never opens lib) hangs below unknown
    // classes of those names: they are its namespaces as written.
    std::string written = pwclass_parentPath(entity, [](const KdbrEntity* p) {
        uint32_t k = kdbrEntityKind(p);
        return k == KDB_ENT_UNKNOWN_CLASS_TYPE || k == KDB_ENT_UNKNOWN_STRUCT_TYPE || k == KDB_ENT_UNKNOWN_UNION_TYPE;
    });
    // In this function known is only ever set to true; pwclassNamespace clears it beforehand, so
    // each path that returns without setting it means the namespace is not known.
    if (!written.empty()) {
        if (known) *known = true;
        return written;
    }
    // An object, an enumeration, a typedef or an alias at namespace scope
    // keeps its namespace in its long name ("ns::g"), as a class does.
    uint32_t own = entity ? kdbrEntityKind(entity) : 0;
    if (own == KDB_ENT_GLOBAL_OBJECT || own == KDB_ENT_UNRESOLVED_OBJECT || own == KDB_ENT_ENUM_TYPE ||
        own == KDB_ENT_TYPEDEF_TYPE) {
        const char* l = kdbrEntityLongname(entity);
        const char* s = kdbrEntityName(entity);
        size_t n = s ? strlen(s) : 0;
        // The long name must be a non-empty prefix, "::" and the short name. The length test comes
        // first because the later ones step back from the end: "ns::g" has 5 characters, more than
        // 1 + 2, and gives "ns".
        if (l && s && strlen(l) > n + 2 && strcmp(l + strlen(l) - n, s) == 0 && strncmp(l + strlen(l) - n - 2, "::", 2) == 0) {
            if (known) *known = true;
            // A leading "::" is cut off, so "::ns::g" and "ns::g" both give "ns".
            return std::string(l[0] == ':' && l[1] == ':' ? l + 2 : l, l + strlen(l) - n - 2);
        }
    }
    const char* scope = "";
    if (!entity || !kdbrEntityScope(entity, &scope)) return {};
    uint32_t kind = kdbrEntityKind(entity);
    // An empty scope text still sets known for these kinds: that is a function in the global
    // namespace, not one whose namespace is missing.
    if (kind == KDB_ENT_FUNCTION || kind == KDB_ENT_STATIC_FUNCTION || kind == KDB_ENT_UNRESOLVED_FUNCTION) {
        if (known) *known = true;
        // A function template's type parameters follow on a line of their own.
        return std::string(scope, strcspn(scope, "\n"));
    }
    // Only a text such as "::ns" was written with the call, and it gives "ns". A text without the
    // leading "::", or with more than one line, tells nothing and leaves known false.
    if (kind != KDB_ENT_UNKNOWN_FUNCTION || strncmp(scope, "::", 2) != 0 || strchr(scope, '\n')) return {};
    if (known) *known = true;
    return scope + 2;
}

}  // namespace

std::string pwclassNamespace(const KdbrEntity* entity, bool* known)
{
    if (known) *known = false;
    // Starts from the entity itself when it is a class and climbs through named classes. The
    // outermost one is needed because its long name has only namespaces in front of its own name.
    const KdbrEntity* outer = entity && kdbEntityIsClass(entity) ? entity : nullptr;
    size_t depth = 0;
    for (KdbrEntity* p = entity ? kdbrEntityParent(entity) : nullptr; p && depth < 64;
         p = kdbrEntityParent(p), depth++) {
        if (!kdbEntityIsClass(p) || !kdbEntityIsNamed(p)) break;
        outer = p;
    }
    if (!outer) return pwclass_freeNamespace(entity, known);
    const char* l = outer ? kdbrEntityLongname(outer) : nullptr;
    const char* s = outer ? kdbrEntityName(outer) : nullptr;
    if (!l || !s || !*s) return {};
    std::string full = l;
    size_t own = strlen(s);
    // The class's own name is cut off the end of its long name, then the separator: "ns::Outer"
    // becomes "ns::" and then "ns". A bare "Outer" leaves an empty text, which is the global
    // namespace and counts as known.
    if (full.size() < own || full.compare(full.size() - own, own, s) != 0) return {};
    full.resize(full.size() - own);
    if (!full.empty()) {
        // What remains must end in "::"; otherwise the name was only the tail of a longer word,
        // and the namespace stays unknown.
        if (full.size() < 2 || full.compare(full.size() - 2, 2, "::") != 0) return {};
        full.resize(full.size() - 2);
    }
    if (full.compare(0, 2, "::") == 0) full.erase(0, 2);
    if (known) *known = true;
    return full;
}

std::string pwclassQualifiedScope(const KdbrEntity* entity)
{
    std::string space = pwclassNamespace(entity, nullptr), scope = pwclassScope(entity);
    // With one part empty the plain sum is the other part, without a stray "::". Whether the
    // namespace was known is not passed on, so an unknown one looks like the global one.
    if (space.empty() || scope.empty()) return space + scope;
    return space + "::" + scope;
}

int pwclassMemberDeclarationPlace(KdbrEntity* member, KdbrEntity** file, uint32_t* line, uint32_t* column)
{
    // The outputs are cleared before any test, so every early return leaves none, 0 and 0 behind.
    if (file) *file = nullptr;
    if (line) *line = 0;
    if (column) *column = 0;
    KdbrEntity* cls = pwclassMemberClass(member, nullptr);
    if (!cls) return 0;
    // The class body's declaration is written both ways with one place: the
    // member's own list holds it as a reference back to its class.
    KdbrEntity* f = nullptr;
    uint32_t l = 0, c = 0;
    eachReference(member, [&](uint32_t kind, KdbrEntity* target, KdbrReference* r) {
        // The target must be this member's own class, because the walked list spans the entity's
        // same-name ring and may lead back to another class.
        if ((kind != KDB_REF_CLASS_DECLAREIN && kind != KDB_REF_CLASS_DEFINEIN) || target != cls) return true;
        f = kdbrReferenceFile(r);
        l = kdbrReferenceLine(r);
        c = kdbrReferenceColumn(r);
        return false;
    });
    if (!f || l == 0) return 0;
    if (file) *file = f;
    if (line) *line = l;
    if (column) *column = c;
    return 1;
}

namespace {

// Bytes from 0x80 up count as letters, so a name with UTF-8 characters stays one token.
bool isIdStart(unsigned char c) { return c == '_' || c == '$' || std::isalpha(c) || c >= 0x80; }
bool isIdChar(unsigned char c) { return isIdStart(c) || std::isdigit(c); }

// One pass over the text with the analyzer's line and column count.
struct Scanner {
    // Only a reference is held, so the scanned text must outlive the scanner and keep its content;
    // pwclassSourceScan therefore scans the text already moved into its result.
    const std::string& t;
    size_t i = 0;
    uint32_t line = 1, column = 0;
    bool lineStart = true;  // only blanks and comments so far on this line

    explicit Scanner(const std::string& text) : t(text) {}
    bool more() const { return i < t.size(); }
    // Looking past the end gives '\0', so the callers can test one or two characters ahead without
    // checking bounds.
    char at(size_t k) const { return i + k < t.size() ? t[i + k] : '\0'; }
    void step()
    {
        // Every advance goes through here, even over skipped text, because line and column are
        // right only if each character is counted.
        char c = t[i++];
        if (c == '\n') {
            line++;
            column = 0;
            lineStart = true;
        } else if (c == '\t') {
            // A tab goes to the next multiple of 8: from column 3 to 8, and from column 8 to 16.
            column = (column / 8 + 1) * 8;
        } else if (!(c == '\r' && at(0) == '\n')) {
            column++;
        }
    }
    void blockComment()
    {
        step();
        step();
        while (more() && !(at(0) == '*' && at(1) == '/')) step();
        if (more()) {
            step();
            step();
        }
    }
    void lineComment()
    {
        // A backslash at the end continues the comment on the next line.
        while (more() && at(0) != '\n') {
            if (at(0) == '\\' && (at(1) == '\n' || (at(1) == '\r' && at(2) == '\n'))) step();
            step();
        }
    }
    void quoted(char quote)
    {
        step();
        // The end of the line also ends the literal, so a lone quote hides only the rest of its
        // line and not the rest of the file.
        while (more() && at(0) != quote && at(0) != '\n') {
            // The backslash is passed here and the character after it below, so an escaped quote
            // does not close the literal.
            if (at(0) == '\\' && i + 1 < t.size()) step();
            step();
        }
        if (more() && at(0) == quote) step();
    }
    // R"delim( ... )delim", the opening quote at the current place.
    void rawString()
    {
        size_t open = t.find('(', i + 1);
        size_t lineEnd = t.find('\n', i + 1);
        // Without a "(" on the same line, or with more than the 16 delimiter characters C++
        // allows, this is no raw string and is read as an ordinary literal.
        if (open == std::string::npos || (lineEnd != std::string::npos && lineEnd < open) || open - i - 1 > 16) {
            quoted('"');
            return;
        }
        // The full closing text is searched for, so a ")" or a quote inside the body does not end
        // it: with delimiter x only )x followed by a quote does. Without a close, the rest of the
        // text belongs to the string.
        std::string close = ")" + t.substr(i + 1, open - i - 1) + "\"";
        size_t end = t.find(close, open);
        size_t stop = end == std::string::npos ? t.size() : end + close.size();
        while (i < stop) step();
    }
    // A directive runs to the end of its line, over backslash-continued
    // lines and through comments that start in it.
    void directive()
    {
        while (more() && at(0) != '\n') {
            // Comments are handed to their own methods, so a block comment spanning several lines
            // does not end the directive at its first line break.
            if (at(0) == '/' && at(1) == '*') {
                blockComment();
                continue;
            }
            if (at(0) == '/' && at(1) == '/') {
                lineComment();
                continue;
            }
            if (at(0) == '\\' && (at(1) == '\n' || (at(1) == '\r' && at(2) == '\n'))) step();
            step();
        }
    }
};

}  // namespace

void pwclassSourceScan(std::string content, PwclassSource* source)
{
    if (!source) return;
    source->tokens.clear();
    source->text = std::move(content);
    // Token offsets and lengths are 32-bit, so a longer text could not be addressed. The text is
    // dropped as well, leaving an empty source.
    if (source->text.size() > UINT32_MAX) {
        source->text.clear();
        return;
    }
    const std::string& text = source->text;
    Scanner s(text);
    while (s.more()) {
        unsigned char c = (unsigned char)s.at(0);
        if (c == '\n' || c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            s.step();
            continue;
        }
        if (c == '/' && s.at(1) == '*') {
            s.blockComment();
            continue;
        }
        if (c == '/' && s.at(1) == '/') {
            s.lineComment();
            continue;
        }
        // Blanks and comments leave lineStart alone, so an indented "#" or one behind a comment
        // still opens a directive. A "#" later in the line becomes an ordinary token.
        if (c == '#' && s.lineStart) {
            s.directive();
            continue;
        }
        s.lineStart = false;
        if (c == '"') {
            s.quoted('"');
            continue;
        }
        if (c == '\'') {
            s.quoted('\'');
            continue;
        }
        size_t from = s.i;
        uint32_t line = s.line, column = s.column;
        if (isIdStart(c)) {
            while (s.more() && isIdChar((unsigned char)s.at(0))) s.step();
            // An encoding prefix before a quote is part of a literal.
            std::string_view w = std::string_view(text).substr(from, s.i - from);
            // The prefix is known only once the whole word is read, and it must match exactly. A
            // raw string holding ";" or "{" then gives no tokens that could pass for the end of a
            // declaration.
            if (s.at(0) == '"' && (w == "R" || w == "u8R" || w == "uR" || w == "UR" || w == "LR")) {
                s.rawString();
                continue;
            }
            if ((s.at(0) == '"' || s.at(0) == '\'') && (w == "u8" || w == "u" || w == "U" || w == "L")) {
                s.quoted(s.at(0));
                continue;
            }
        } else if (std::isdigit(c) || (c == '.' && std::isdigit((unsigned char)s.at(1)))) {
            // Digit separators (1'000) and exponents stay in the number.
            while (s.more()) {
                unsigned char d = (unsigned char)s.at(0);
                // A sign belongs to the number only right after an exponent letter: "1e+5" is one
                // token, while "1+5" is three.
                bool sign = (d == '+' || d == '-') && s.i > from && std::strchr("eEpP", text[s.i - 1]);
                if (!(isIdChar(d) || d == '.' || sign || (d == '\'' && isIdChar((unsigned char)s.at(1))))) break;
                s.step();
            }
        } else if (c == ':' && s.at(1) == ':') {
            // Keeping "::" as one token leaves a lone ":" free to mark an access label for
            // pwclassDeclarationSpecifiers.
            s.step();
            s.step();
        } else {
            s.step();
        }
        source->tokens.push_back(PwclassToken{uint32_t(from), uint32_t(s.i - from), line, column});
    }
}

int pwclassDeclarationSpecifiers(const PwclassSource& source, uint32_t line, uint32_t column, const char* name)
{
    if (!name || !*name) return 0;
    // The name's first token: "~" of a destructor, "operator" of an
    // operator, else the identifier.
    std::string first;
    // Only the first token of the name can be matched: "~Shape" is looked up as "~" and
    // "operator==" as "operator". A name that begins with neither "~" nor an identifier character
    // answers 0.
    if (name[0] == '~')
        first = "~";
    else
        for (const char* p = name; isIdChar((unsigned char)*p); ++p) first += *p;
    if (first.empty()) return 0;
    const std::vector<PwclassToken>& toks = source.tokens;
    auto before = [](const PwclassToken& a, uint32_t l, uint32_t c) { return a.line < l || (a.line == l && a.column < c); };
    // The binary search relies on the tokens being in order of line and column, which the single
    // forward scan gives. The 0 is a dummy value; the comparison uses the place asked for.
    size_t at = size_t(std::lower_bound(toks.begin(), toks.end(), 0,
                                        [&](const PwclassToken& a, int) { return before(a, line, column); }) -
                       toks.begin());
    if (at >= toks.size() || toks[at].line != line || toks[at].column != column ||
        source.tokenText(toks[at]) != first) {
        // The place does not hold the name: its first occurrence on the line.
        at = size_t(std::lower_bound(toks.begin(), toks.end(), 0,
                                     [&](const PwclassToken& a, int) { return before(a, line, 0); }) -
                    toks.begin());
        while (at < toks.size() && toks[at].line == line && source.tokenText(toks[at]) != first) at++;
        // Running past the line without a match means the name is not on it. A name found on a
        // later line would belong to another declaration.
        if (at >= toks.size() || toks[at].line != line) return 0;
    }
    int bits = 0;
    // A declaration's specifiers are a few tokens; the bound keeps a file
    // without any ";" from being walked whole for every member.
    for (size_t k = at, walked = 0; k-- > 0 && walked < 512; walked++) {
        std::string_view w = source.tokenText(toks[k]);
        // The walk goes backwards from the name and stops where the declaration begins. For f in
        // "public: static int f();" it meets "int", "static" and ":", giving 1; for b in "static
        // int a; int b;" it stops at ";" and gives 0.
        if (w == ";" || w == "{" || w == "}" || w == ":") break;
        if (w == "static") bits |= PWCLASS_DECL_STATIC;
        if (w == "virtual") bits |= PWCLASS_DECL_VIRTUAL;
    }
    return bits;
}

std::vector<std::string> pwclassInlineNamespaces(bool* known)
{
    if (known) *known = false;
    std::vector<std::string> out;
    const size_t mark = strlen(kKdbInlineNamespaces);
    uint32_t n = kdbrEntityCount(nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrEntity* e = kdbrEntityGet(i);
        const char* scope = "";
        if (!kdbEntityIsFile(e) || !kdbrEntityScope(e, &scope) || strncmp(scope, kKdbInlineNamespaces, mark) != 0)
            continue;
        // The mark alone is enough: a file that lists no paths after it still shows that the
        // database keeps them, so an empty answer then means there are none.
        if (known) *known = true;
        // Each path follows a line break, so p stands on one at every turn. After the mark,
        // "\nlib::v1\nlib::v2" gives "lib::v1" up to the next break, and "lib::v2", with no break
        // behind it, ends the loop.
        for (const char* p = scope + mark; *p == '\n';) {
            const char* end = strchr(p + 1, '\n');
            std::string path(p + 1, end ? size_t(end - p - 1) : strlen(p + 1));
            // Several files may list the same namespace; each path is kept once, in the order
            // first met.
            if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
            if (!end) break;
            p = end;
        }
    }
    return out;
}
