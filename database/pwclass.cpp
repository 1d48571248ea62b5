// Class queries over the reader. The kept arrays are module state; each is
// replaced by the next call of its own query.
#include "database/pwclass.h"

#include "database/kdbkind.h"
#include "foundation/str.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct ClassState {
    bool listBuilt = false;
    std::vector<KdbrEntity*> classes;
    std::vector<KdbrEntity*> members;
    std::vector<KdbrEntity*> friends;
    std::vector<KdbrEntity*> parameters;
    std::vector<KdbrEntity*> bases;
    std::vector<int> access;
    std::vector<int> virt;
};

ClassState cs;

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
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(e, &list, nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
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
        if (e && seen.insert(e).second) items.push_back(e);
    }
    void finish(std::vector<KdbrEntity*>& out)
    {
        std::sort(items.begin(), items.end(),
                  [](KdbrEntity* a, KdbrEntity* b) { return kdbrEntityId(a) < kdbrEntityId(b); });
        out.swap(items);
    }
};

// True when text holds word as a whole word (not inside a longer name).
bool hasWord(const char* text, const char* word)
{
    if (!text) return false;
    size_t n = strlen(word);
    for (const char* p = strstr(text, word); p; p = strstr(p + 1, word)) {
        bool before = p == text || !strIsIdChar((unsigned char)p[-1]);
        bool after = !strIsIdChar((unsigned char)p[n]);
        if (before && after) return true;
    }
    return false;
}

const char* skipWord(const char* text, const char* word)
{
    size_t n = strlen(word);
    if (strncmp(text, word, n) != 0) return text;
    if (text[n] == '\0') return text + n;
    if (text[n] == ' ') return text + n + 1;
    return text;
}

int setCode(int* out, int code)
{
    if (out) *out = code;
    return code;
}

}  // namespace

void pwclassList(int* count, KdbrEntity*** array)
{
    if (!cs.listBuilt) {
        cs.listBuilt = true;
        cs.classes.clear();
        std::unordered_set<std::string> names;
        uint32_t n = kdbrEntityCount(nullptr);
        for (uint32_t i = 1; i <= n; i++) {
            KdbrEntity* e = kdbrEntityGet(i);
            if (!kdbEntityIsClass(e) || !kdbEntityIsNamed(e)) continue;
            const char* name = kdbrEntityName(e);
            std::string key = name ? name : "";
            for (char& c : key) c = char(tolower((unsigned char)c));
            if (names.insert(key).second) cs.classes.push_back(e);
        }
        // Names are unique ignoring letter case, so a stable sort by that
        // compare gives one fixed order.
        std::stable_sort(cs.classes.begin(), cs.classes.end(), [](KdbrEntity* a, KdbrEntity* b) {
            const char* x = kdbrEntityName(a);
            const char* y = kdbrEntityName(b);
            return strICmp(x ? x : "", y ? y : "") < 0;
        });
    }
    answer(cs.classes, count, array);
}

void pwclassReset(void) { cs = ClassState(); }

void pwclassMembers(KdbrEntity* cls, int* count, KdbrEntity*** array)
{
    EntitySet set;
    if (cls) {
        eachReference(cls, [&](uint32_t kind, KdbrEntity* target, KdbrReference*) {
            if (kind != KDB_REF_CLASS_DECLARE && kind != KDB_REF_CLASS_DEFINE) return true;
            if (target && kdbEntityIsNamed(target)) set.add(target);
            // A member enum brings its enumerators along.
            if (target && isEnumKind(kdbrEntityKind(target))) {
                eachReference(target, [&](uint32_t k, KdbrEntity* t, KdbrReference*) {
                    if (k == KDB_REF_DEFINE) set.add(t);
                    return true;
                });
            }
            return true;
        });
    }
    set.finish(cs.members);
    answer(cs.members, count, array);
}

void pwclassSupers(KdbrEntity* cls, int* count, KdbrEntity*** bases, int** access, int** virt)
{
    cs.bases.clear();
    cs.access.clear();
    cs.virt.clear();
    if (cls) {
        eachReference(cls, [&](uint32_t kind, KdbrEntity* target, KdbrReference*) {
            int a = 0, v = PWCLASS_NOT_VIRTUAL;
            switch (kind) {
            case KDB_REF_VIRTUAL_PRIVATE_BASE: v = PWCLASS_VIRTUAL; [[fallthrough]];
            case KDB_REF_PRIVATE_BASE: a = PWCLASS_PRIVATE; break;
            case KDB_REF_VIRTUAL_PROTECTED_BASE: v = PWCLASS_VIRTUAL; [[fallthrough]];
            case KDB_REF_PROTECTED_BASE: a = PWCLASS_PROTECTED; break;
            case KDB_REF_VIRTUAL_PUBLIC_BASE: v = PWCLASS_VIRTUAL; [[fallthrough]];
            case KDB_REF_PUBLIC_BASE: a = PWCLASS_PUBLIC; break;
            default: return true;
            }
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
            if (kind == KDB_REF_FRIEND) set.add(target);
            return true;
        });
    }
    set.finish(cs.friends);
    answer(cs.friends, count, array);
}

void pwclassInfoParameters(KdbrEntity*, KdbrEntity* function, int* count, KdbrEntity*** array)
{
    cs.parameters.clear();
    if (function) {
        eachReference(function, [&](uint32_t kind, KdbrEntity* target, KdbrReference*) {
            if (kind == KDB_REF_DEFINE && target && kdbrEntityKind(target) == KDB_ENT_PARAMETER)
                cs.parameters.push_back(target);
            return true;
        });
    }
    answer(cs.parameters, count, array);
}

const char* pwclassInfoArguments(KdbrEntity*, KdbrEntity* entity, const char** text)
{
    const char* longname = kdbrEntityLongname(entity);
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
    if (kdbEntityIsAbstract(entity)) return setCode(code, PWCLASS_ABSTRACT);
    if (kdbEntityIsClass(entity)) return setCode(code, PWCLASS_CLASSLIKE);
    return setCode(code, PWCLASS_NONE);
}

int pwclassInfoType(KdbrEntity*, KdbrEntity* entity, int* code) { return pwclassInfoType(entity, code); }

int pwclassInfoAccess(KdbrEntity*, KdbrEntity* entity, int* code)
{
    // An enumerator has the access of the enum that holds it.
    if (entity && kdbrEntityKind(entity) == KDB_ENT_ENUMERATOR_OBJECT) entity = kdbrEntityParent(entity);
    if (kdbEntityIsPrivate(entity)) return setCode(code, PWCLASS_PRIVATE);
    if (kdbEntityIsProtected(entity)) return setCode(code, PWCLASS_PROTECTED);
    if (kdbEntityIsPublic(entity)) return setCode(code, PWCLASS_PUBLIC);
    return setCode(code, PWCLASS_NONE);
}

int pwclassInfoConst(KdbrEntity*, KdbrEntity* entity, int* code)
{
    if (!kdbEntityIsMemberFunction(entity)) return setCode(code, PWCLASS_NONE);
    return setCode(code, kdbEntityIsConst(entity) ? PWCLASS_CONST_MEMBER_FUNCTION : PWCLASS_MEMBER_FUNCTION);
}

int pwclassInfoStatic(KdbrEntity*, KdbrEntity* entity, int* code)
{
    return setCode(code, hasWord(kdbrEntityType(entity), "static") ? PWCLASS_STATIC : PWCLASS_NOT_STATIC);
}

int pwclassInfoVirtual(KdbrEntity*, KdbrEntity* entity, int* code)
{
    if (kdbEntityIsPure(entity)) return setCode(code, PWCLASS_PURE_VIRTUAL);
    return setCode(code, hasWord(kdbrEntityType(entity), "virtual") ? PWCLASS_VIRTUAL : PWCLASS_NOT_VIRTUAL);
}

int pwclassInfoKind(KdbrEntity*, KdbrEntity* entity, int* code)
{
    uint32_t k = kdbrEntityKind(entity);
    int c = PWCLASS_NONE;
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

int pwclassIsMember(const KdbrEntity* entity) { return kdbEntityIsMember(entity) && kdbEntityIsNamed(entity) ? 1 : 0; }

KdbrEntity* pwclassMemberClass(const KdbrEntity* entity, KdbrEntity** cls)
{
    KdbrEntity* c = pwclassIsMember(entity) ? kdbrEntityParent(entity) : nullptr;
    if (cls) *cls = c;
    return c;
}
