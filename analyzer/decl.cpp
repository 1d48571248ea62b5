// Declaration recorder.
#include "analyzer/decl.h"
#include "analyzer/decl_int.h"

#include "analyzer/id.h"
#include "analyzer/lex.h"
#include "analyzer/met.h"
#include "analyzer/pp.h"
#include "analyzer/pphooks.h"
#include "analyzer/type.h"
#include "database/cpplib.h"
#include "database/kdbkind.h"
#include "database/kdbw.h"
#include "database/overload.h"
#include "foundation/debug.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>


namespace decl_int {

DeclState g;

const char* const kKindWords[] = {"",      "Class",  "Enum",      "Enumerator", "File",    "Function", "LocalVariable",
                                  "Macro", "Member", "Parameter", "Struct",     "Typedef", "Union",    "Variable"};
const char* const kRefWords[] = {"Asm",
                                 "Declaration",
                                 "Definition",
                                 "Friend",
                                 "Inactive",
                                 "Include",
                                 "UnknownInclude",
                                 "Invocation",
                                 "Modify",
                                 "Oftype",
                                 "Set",
                                 "Sysinclude",
                                 "UnknownSysinclude",
                                 "Use",
                                 "PrivateBase",
                                 "ProtectedBase",
                                 "PublicBase",
                                 "VirtualPrivateBase",
                                 "VirtualProtectedBase",
                                 "VirtualPublicBase"};

const char* decl_kindWord(int k) { return k >= 0 && k <= 13 ? kKindWords[k] : ""; }
const char* decl_refWord(int k) { return k >= 50 && k <= 69 ? kRefWords[k - 50] : ""; }
const char* decl_nameOf(const DeclEntity* e) { return e && !e->name.empty() ? e->name.c_str() : "[unnamed]"; }

bool decl_isClassLikeKind(int kind) { return kind == DECL_CLASS || kind == DECL_STRUCT || kind == DECL_UNION; }

bool decl_isClassLike(const DeclEntity* e) { return e && decl_isClassLikeKind(e->kind); }

DeclEntity* decl_currentScope() { return g.contexts.empty() ? nullptr : g.contexts.back().entity; }

bool decl_fits(int wanted, const DeclEntity* e, bool tagOnly, bool declaring)
{
    int found = e->kind;
    if (wanted == DECL_NONE || wanted == found) return true;
    // A name used in a member function's body finds the data members of its
    // class, whose scope the lookup passes through; members created for
    // unknown names (no member bit) stay apart from plain objects.
    if (found == DECL_MEMBER && !declaring && (e->flags & DECL_F_MEMBER) &&
        (wanted == DECL_VARIABLE || wanted == DECL_LOCALVARIABLE || wanted == DECL_PARAMETER ||
         wanted == DECL_FUNCTION))
        return true;
    switch (wanted) {
    case DECL_CLASS:
    case DECL_STRUCT:
    case DECL_UNION:
        // A base or qualifier named class may be a struct (and back); a
        // typedef and a tag of one name are different entities.
        if (decl_isClassLikeKind(found)) return !declaring && !tagOnly;
        // An enum qualifies its enumerators (Color::kRed).
        if (found == DECL_ENUM && wanted == DECL_CLASS) return !declaring && !tagOnly;
        return found == DECL_TYPEDEF && !tagOnly && !declaring;
    case DECL_ENUMERATOR: return found == DECL_VARIABLE;
    case DECL_FUNCTION: return found == DECL_VARIABLE || found == DECL_LOCALVARIABLE || found == DECL_PARAMETER;
    case DECL_LOCALVARIABLE:
    case DECL_PARAMETER:
    case DECL_VARIABLE:
        return found == DECL_VARIABLE || found == DECL_LOCALVARIABLE || found == DECL_ENUMERATOR ||
               found == DECL_PARAMETER || found == DECL_FUNCTION;
    case DECL_TYPEDEF:
        if (found == DECL_CLASS || found == DECL_STRUCT || found == DECL_UNION) return !declaring;
        // A C++ enum's name is a type name (C needs the enum keyword).
        if (found == DECL_ENUM && !tagOnly && lexLanguage() == 1) return !declaring;
        return found == DECL_VARIABLE || found == DECL_LOCALVARIABLE;
    default: return false;
    }
}

// Key under which an entity is registered: files by path, others by name.
std::string_view decl_key(const DeclEntity* e)
{
    return e->kind == DECL_FILE && e->hasLong ? std::string_view(e->longName) : std::string_view(e->name);
}

void decl_register(DeclEntity* scope, DeclEntity* e)
{
    if (!scope) return;
    std::string_view key = decl_key(e);
    if (key.empty()) return;
    auto it = g.tables.find(ScopeKey{scope, key});
    if (it == g.tables.end()) {
        g.tables.emplace(ScopeKey{scope, key}, Chain{e, e});
    } else {
        it->second.tail->nextSame = e;
        it->second.tail = e;
    }
}

// A class or type name met only as "Outer::Name" (registered where the use
// was, its parent the class Outer): the name written bare elsewhere, or a
// class declared with it, is another class.
bool decl_qualifiedElsewhere(const DeclEntity* scope, const DeclEntity* e)
{
    const DeclEntity* outer = e->parent;
    return (e->flags & DECL_F_UNKNOWN) && outer && outer != scope &&
           (decl_isClassLike(outer) || (outer->kind == DECL_TYPEDEF && (outer->flags & DECL_F_UNKNOWN))) &&
           (decl_isClassLike(e) || e->kind == DECL_TYPEDEF);
}

// The first entity of the name in one scope whose kind fits; an exact kind
// is preferred over a merely fitting one.
DeclEntity* decl_findIn(const DeclEntity* scope, std::string_view name, int wanted, bool declaring)
{
    bool tagOnly = (wanted & kTagOnly) != 0;
    wanted &= ~kTagOnly;
    auto it = g.tables.find(ScopeKey{scope, name});
    if (it == g.tables.end()) return nullptr;
    if (wanted != DECL_NONE)
        for (DeclEntity* e = it->second.head; e; e = e->nextSame)
            if (e->kind == wanted && !decl_qualifiedElsewhere(scope, e)) return e;
    for (DeclEntity* e = it->second.head; e; e = e->nextSame)
        if (decl_fits(wanted, e, tagOnly, declaring) && !decl_qualifiedElsewhere(scope, e)) return e;
    return nullptr;
}

uint32_t decl_nsDistance(const DeclEntity* e);

// decl_nsDistance for an unqualified use. A name only used so far, bare, in
// an enclosing namespace is not found: written here it may mean a class of
// this namespace as well, which the cross-file resolver looks for from here.
uint32_t decl_nsUseDistance(const DeclEntity* e)
{
    if ((e->flags & DECL_F_UNKNOWN) && !e->nsAbsolute && e->ns != g.nsCurrent) return 0xffffffffu;
    return decl_nsDistance(e);
}

// Among the classes of one name in a file's scope that several namespaces
// declare, the one an unqualified name finds from the current namespace. A
// class of a namespace that does not enclose this one, or a name only used
// there or with another namespace's qualifier, is not found: the name here
// means another class or one a using declaration brings in, which the
// cross-file resolver looks for. Enumerations (and enumerators) of one name
// in several namespaces are chosen among alike; one that no enclosing
// namespace declares is still found, as before namespaces told them apart.
DeclEntity* decl_nsNearest(DeclEntity* first, const DeclEntity* scope, std::string_view name)
{
    bool enumeration = first->kind == DECL_ENUM || first->kind == DECL_ENUMERATOR;
    if (g.nsPaths.size() <= 1 || !(decl_isClassLike(first) || first->kind == DECL_TYPEDEF || enumeration)) return first;
    DeclEntity* best = first;
    uint32_t bestD = decl_nsUseDistance(first);
    if (first->nextSame) {
        auto it = g.tables.find(ScopeKey{scope, name});
        for (DeclEntity* e = it->second.head; e && bestD; e = e->nextSame) {
            if (e == first || !(enumeration ? e->kind == first->kind : decl_isClassLike(e) || e->kind == DECL_TYPEDEF))
                continue;
            uint32_t d = decl_nsUseDistance(e);
            if (d < bestD) {
                best = e;
                bestD = d;
            }
        }
    }
    if (enumeration && bestD == 0xffffffffu) return first;
    return bestD == 0xffffffffu ? nullptr : best;
}

// An object at namespace scope (no class member, no local) of C++ code:
// like a class, it is the object of the namespace it is declared in, and a
// name used in one namespace is looked up from there.
static bool decl_namespaceObject(const DeclEntity* e)
{
    return e && e->kind == DECL_VARIABLE && !(e->flags & DECL_F_MEMBER) && (!e->parent || e->parent->kind == DECL_FILE);
}

// Among the objects of one name at a file's scope, the one an unqualified
// name finds from the current namespace: that of the nearest enclosing
// namespace. Another namespace's object the file declares is still found
// where no enclosing namespace has one (a using directive may bring it in);
// one only used so far in another namespace is not: the name here is looked
// up from here.
static DeclEntity* decl_nsNearestObject(DeclEntity* first, const DeclEntity* scope, std::string_view name)
{
    DeclEntity* best = nullptr;
    DeclEntity* declared = nullptr;
    uint32_t bestD = 0xffffffffu;
    auto it = g.tables.find(ScopeKey{scope, name});
    if (it == g.tables.end()) return first;
    for (DeclEntity* e = it->second.head; e && bestD; e = e->nextSame) {
        if (!decl_namespaceObject(e)) continue;
        if (!declared && !(e->flags & DECL_F_UNKNOWN)) declared = e;
        uint32_t d = decl_nsUseDistance(e);
        if (d < bestD) {
            best = e;
            bestD = d;
        }
    }
    return best ? best : declared;
}

DeclEntity* decl_lookup(DeclEntity* scope, std::string_view name, int wanted)
{
    if (name.empty()) return nullptr;
    if (!scope) scope = decl_currentScope();
    for (DeclEntity* s = scope; s; s = s->parent) {
        DeclEntity* e = decl_findIn(s, name, wanted, false);
        if (e && s->kind == DECL_FILE) e = decl_namespaceObject(e) && g.nsPaths.size() > 1 ? decl_nsNearestObject(e, s, name) : decl_nsNearest(e, s, name);
        if (e) return e;
        if (s->flags & DECL_F_UNRESOLVED) break;
    }
    return nullptr;
}

DeclEntity* decl_enclosingFile(DeclEntity* e)
{
    for (; e; e = e->parent)
        if (e->kind == DECL_FILE) return e;
    return nullptr;
}

DeclEntity* decl_entityAlloc()
{
    DeclEntity* e;
    if (!g.pool.empty()) {
        e = g.pool.back();
        g.pool.pop_back();
    } else {
        g.storage.emplace_back();
        e = &g.storage.back();
    }
    e->serial = ++g.serial;
    e->kind = 0;
    e->flags = 0;
    e->parent = nullptr;
    e->name.clear();
    e->longName.clear();
    e->hasLong = false;
    e->type.clear();
    e->hasType = false;
    e->refHead = e->refTail = -1;
    e->metric = 0;
    e->writer = nullptr;
    e->written = false;
    e->nextSame = nullptr;
    e->typeEntity = nullptr;
    e->typeArg.clear();
    e->typeArgIndexed = false;
    e->typeArgSmart = false;
    e->typeArgMapped = false;
    e->argType.clear();
    e->ns = g.nsCurrent;
    e->nsAbsolute = false;
    // A pooled entity was another's: nothing of it stays.
    e->defaults = 0;
    e->scope.clear();
    g.entities.push_back(e);
    return e;
}

// ---- namespaces ------------------------------------------------------------
//
// The database has no namespace kind: a class declared in a namespace keeps
// the namespace's path in its long name ("a::b::Name"), and a class name used
// in one or qualified by one keeps what the lookup needs in its long name too
// (see decl_writeEntity). Inside a file, a class declared in one namespace is
// never the class of the name declared in another.

std::string decl_nsJoin(uint32_t id, std::string_view name);

uint32_t decl_nsIntern(const std::string& path)
{
    auto it = g.nsIds.find(path);
    if (it != g.nsIds.end()) return it->second;
    size_t at = path.rfind("::");
    uint32_t parent = at == std::string::npos ? 0 : decl_nsIntern(path.substr(0, at));
    // A path through an inline namespace is the one without it.
    if (at != std::string::npos && g.nsPaths[parent].size() != at) {
        uint32_t same = decl_nsIntern(decl_nsJoin(parent, std::string_view(path).substr(at + 2)));
        g.nsIds.emplace(path, same);
        return same;
    }
    uint32_t id = uint32_t(g.nsPaths.size());
    g.nsPaths.push_back(path);
    g.nsParents.push_back(parent);
    g.nsEntered.push_back(false);
    g.nsIds.emplace(path, id);
    return id;
}

uint32_t decl_nsParent(uint32_t id) { return g.nsParents[id]; }

std::string decl_nsJoin(uint32_t id, std::string_view name)
{
    std::string out = g.nsPaths[id];
    if (!out.empty()) out += "::";
    out += name;
    return out;
}

// A qualifier whose first name is a namespace alias of the file seen from
// the current namespace (only the global one for an absolute qualifier):
// the aliased namespace with the rest of the qualifier.
bool decl_nsThroughAlias(const std::string& q, bool absolute, uint32_t* out)
{
    size_t cut = q.find("::");
    std::string_view head(q.data(), cut == std::string::npos ? q.size() : cut);
    for (uint32_t c = absolute ? 0 : g.nsCurrent;; c = decl_nsParent(c)) {
        auto it = g.nsAliases.find(decl_nsJoin(c, head));
        if (it != g.nsAliases.end()) {
            std::string path = g.nsPaths[it->second];
            if (cut != std::string::npos) path += path.empty() ? q.substr(cut + 2) : q.substr(cut);
            *out = decl_nsIntern(path);
            g.nsAliasTargets.insert(*out);
            return true;
        }
        if (c == 0) return false;
    }
}

// The namespace a qualifier written in the current namespace names: the
// first of current::q, its parent's ::q, ..., q whose body the run has read
// (q itself when none has; the global one for a lone leading "::").
uint32_t decl_nsQualifier(const std::string& q, bool absolute)
{
    if (!g.nsAliases.empty() && !q.empty()) {
        uint32_t aliased = 0;
        if (decl_nsThroughAlias(q, absolute, &aliased)) return aliased;
    }
    if (absolute || q.empty()) return decl_nsIntern(q);
    std::string key = q;
    key += '\0';
    key += std::to_string(g.nsCurrent);
    auto known = g.nsQualified.find(key);
    if (known != g.nsQualified.end()) return known->second;
    uint32_t found = 0;
    bool any = false;
    for (uint32_t c = g.nsCurrent; !any; c = decl_nsParent(c)) {
        auto it = g.nsIds.find(decl_nsJoin(c, q));
        if (it != g.nsIds.end() && g.nsEntered[it->second]) {
            found = it->second;
            any = true;
        }
        if (c == 0) break;
    }
    if (!any) found = decl_nsIntern(q);
    g.nsQualified.emplace(std::move(key), found);
    return found;
}

// How far an entity's namespace lies outside the current one for an
// unqualified name (0 the same, 1 its parent, ...); one of a namespace that
// does not enclose the current one (reached through a using directive, if at
// all) comes last.
uint32_t decl_nsDistance(const DeclEntity* e)
{
    uint32_t d = 0;
    for (uint32_t c = g.nsCurrent;; c = decl_nsParent(c), d++) {
        if (e->ns == c) return e->nsAbsolute ? d + 1 : d;
        if (c == 0) break;
    }
    return 0xffffffffu;
}

// Whether the declaration of a class in the current namespace may be the
// entity found: one of this namespace, or one only used so far (not named
// with another namespace) where the current namespace is the one it was used
// in or encloses it. A name used outside this namespace cannot mean a class
// declared in it: there it stands for a class of its own namespace or one a
// using declaration brings in.
bool decl_nsDeclares(const DeclEntity* e)
{
    if (!decl_isClassLike(e) && e->kind != DECL_TYPEDEF && e->kind != DECL_ENUM) return true;
    if (e->ns == g.nsCurrent) return true;
    if (!(e->flags & DECL_F_UNKNOWN) || e->nsAbsolute) return false;
    for (uint32_t c = e->ns;; c = decl_nsParent(c)) {
        if (c == g.nsCurrent) return true;
        if (c == 0) return false;
    }
}

void decl_traceEntity(const DeclEntity* e);

// An object declared at namespace scope in another namespace than the one
// found (namespace a { int g; } namespace b { int g; }) is another object:
// the one of the current namespace, or one only used so far there.
static DeclEntity* decl_objectOfNamespace(DeclEntity* found, const DeclEntity* scope, const std::string& name)
{
    if (!decl_namespaceObject(found) || found->ns == g.nsCurrent || !decl_cppCode()) return found;
    auto it = g.tables.find(ScopeKey{scope, name});
    for (DeclEntity* e = it->second.head; e; e = e->nextSame)
        if (decl_namespaceObject(e) && e->ns == g.nsCurrent && !e->nsAbsolute) return e;
    return nullptr;
}

// The entity of one name in a namespace that a file's table holds: among
// those that `fits`, the one `declared` says the file declares, else the
// name met before with the same qualifier, else a new unknown one of `kind`
// in that namespace.
template <class Fits, class Declared>
static DeclEntity* decl_inNamespace(DeclEntity* scope, std::string_view name, uint32_t ns, int kind, Fits fits,
                                    Declared declared)
{
    DeclEntity* table = decl_enclosingFile(scope ? scope : decl_currentScope());
    if (!table) table = decl_currentScope();
    if (!table || name.empty()) return nullptr;
    auto it = g.tables.find(ScopeKey{table, name});
    DeclEntity* used = nullptr;
    if (it != g.tables.end())
        for (DeclEntity* e = it->second.head; e; e = e->nextSame) {
            if (!fits(e) || e->ns != ns) continue;
            if (declared(e, table)) return e;
            if (e->nsAbsolute && !used) used = e;
        }
    if (used) return used;
    DeclEntity* e = decl_entityAlloc();
    e->kind = kind;
    e->flags = DECL_F_UNKNOWN | DECL_F_UNRESOLVED;
    e->name.assign(name);
    e->ns = ns;
    e->nsAbsolute = true;
    decl_register(table, e);
    if (g.tEntity) decl_traceEntity(e);
    return e;
}

// An object named with a namespace qualifier (ns::g): the file's object of
// that namespace, else the name met before with the same qualifier, else a
// new unknown one of that namespace, looked up there only.
static DeclEntity* decl_objectInNamespace(DeclEntity* scope, std::string_view name, uint32_t ns)
{
    return decl_inNamespace(
        scope, name, ns, DECL_VARIABLE, [](const DeclEntity* e) { return decl_namespaceObject(e); },
        [](const DeclEntity* e, const DeclEntity*) { return !(e->flags & DECL_F_UNKNOWN); });
}

void decl_traceEntity(const DeclEntity* e)
{
    std::string flags;
    if (e->flags & DECL_F_UNKNOWN)
        flags += "Unknown ";
    else if (e->flags & DECL_F_UNRESOLVED)
        flags += "Unresolved ";
    if (e->flags & DECL_F_MEMBER) flags += "Member ";
    switch (e->flags & DECL_F_ACCESS) {
    case DECL_F_PRIVATE: flags += "Private "; break;
    case DECL_F_PROTECTED: flags += "Protected "; break;
    case DECL_F_PUBLIC: flags += "Public "; break;
    default: break;
    }
    if (e->flags & DECL_F_PURE) flags += "Pure ";
    if (e->flags & DECL_F_ABSTRACT) flags += "Abstract ";
    std::printf("Decl: Entity %s%s '%s'", flags.c_str(), decl_kindWord(e->kind), decl_nameOf(e));
    if (g.tType) std::printf(" '%s'", e->type.c_str());
    if (g.tHandle) std::printf("[%lu]", e->serial);
    if (g.tParent && e->parent) {
        std::printf(" (%s)", decl_nameOf(e->parent));
        if (g.tHandle) std::printf("[%lu]", e->parent->serial);
    }
    std::printf("\n");
}

void decl_refAdd(DeclEntity* src, int kind, DeclEntity* target, uint32_t line, uint32_t column)
{
    if (!src || !target) return;
    long idx = static_cast<long>(g.refs.size());
    g.refs.push_back(DeclRef{kind, target, line, column, -1});
    if (src->refTail >= 0)
        g.refs[src->refTail].next = idx;
    else
        src->refHead = idx;
    src->refTail = idx;
    if (g.tRef) {
        if (g.tHandle)
            std::printf("Decl: Ref %s '%s' [%lu] -> '%s' [%lu]", decl_refWord(kind), decl_nameOf(src), src->serial,
                        decl_nameOf(target), target->serial);
        else
            std::printf("Decl: Ref %s '%s' -> '%s'", decl_refWord(kind), decl_nameOf(src), decl_nameOf(target));
        if (g.tLine) std::printf("  [%lu,%lu]", static_cast<unsigned long>(line), static_cast<unsigned long>(column));
        std::printf("\n");
    }
}

// A class or type name qualified by a namespace (ns the namespace it
// names): the class the file declares there, else the name met before with
// the same qualifier, else a new unknown one of that namespace.
DeclEntity* decl_entityInNamespace(DeclEntity* scope, int hint, std::string_view name, uint32_t ns)
{
    return decl_inNamespace(
        scope, name, ns, hint,
        [](const DeclEntity* e) { return decl_isClassLike(e) || e->kind == DECL_TYPEDEF || e->kind == DECL_ENUM; },
        [](const DeclEntity* e, const DeclEntity* table) {
            return !(e->flags & DECL_F_UNKNOWN) && !e->nsAbsolute && e->parent == table;
        });
}

// Whether a namespace-scope type of the file is the one a name qualified
// by namespaces finds (ns the namespace the qualifier names from the use):
// one of that namespace, or, where the file never opened it, of the
// namespace the qualifier names from one a using directive in effect brings
// in (using namespace a; detail::X is a::detail::X).
static bool decl_inQualifiedNamespace(const DeclEntity* e, uint32_t ns)
{
    if (e->ns == ns) return true;
    if (g.nsEntered[ns]) return false;
    const std::string written = g.nsPaths[ns];
    for (const auto& u : g.nsUsings) {
        if (!u.name.empty()) continue;
        auto it = g.nsIds.find(decl_nsJoin(u.target, written));
        if (it != g.nsIds.end() && it->second == e->ns) return true;
    }
    return false;
}

DeclEntity* decl_namespaceType(std::string_view name, uint32_t ns)
{
    DeclEntity* table = decl_enclosingFile(decl_currentScope());
    auto it = table ? g.tables.find(ScopeKey{table, name}) : g.tables.end();
    if (it == g.tables.end()) return nullptr;
    for (DeclEntity* e = it->second.head; e; e = e->nextSame)
        if ((decl_isClassLike(e) || e->kind == DECL_TYPEDEF || e->kind == DECL_ENUM) &&
            !(e->flags & DECL_F_UNKNOWN) && e->parent == table && decl_inQualifiedNamespace(e, ns))
            return e;
    return nullptr;
}

// A class or type name qualified by a namespace the file never opened
// (::testing::Message in a file that declares only
// my_namespace::testing::Message): the file's type of a namespace the
// qualifier reaches through a using directive; else, where the file
// declares a type of the name in a scope around the use, which the
// qualifier cannot name, the name met before with that qualifier or a new
// unknown one of that namespace, for the cross-file resolver to find
// there. Null where neither holds: the name is looked up as before.
static DeclEntity* decl_unopenedNamespaceType(DeclEntity* scope, int hint, std::string_view name, uint32_t ns)
{
    if (g.nsEntered[ns] || g.nsAliasTargets.count(ns) || !decl_cppCode()) return nullptr;
    if (DeclEntity* mine = decl_namespaceType(name, ns)) return mine;
    bool declared = false;
    for (const DeclEntity* s = scope ? scope : decl_currentScope(); s && !declared; s = s->parent) {
        auto it = g.tables.find(ScopeKey{s, name});
        if (it != g.tables.end())
            for (const DeclEntity* e = it->second.head; e && !declared; e = e->nextSame)
                declared = (decl_isClassLike(e) || e->kind == DECL_TYPEDEF || e->kind == DECL_ENUM) &&
                           !(e->flags & DECL_F_UNKNOWN);
    }
    return declared ? decl_entityInNamespace(scope, hint, name, ns) : nullptr;
}

static uint32_t decl_lookupNamespace();

// Lookup with creation of an unknown entity for a name that is not found.
// A class or type name written with a namespace qualifier gives the
// namespace it names as qualNs (-1: none).
DeclEntity* decl_entityLookupCreate(DeclEntity* scope, int hint, int refKind, std::string_view name, int qualNs)
{
    // A namespace whose body the run has not read: its classes are not
    // known apart, the name is looked up as any other.
    if (qualNs >= 0 && (g.nsEntered[uint32_t(qualNs)] || g.nsAliasTargets.count(uint32_t(qualNs))) &&
        (decl_isClassLikeKind(hint & ~kTagOnly) || (hint & ~kTagOnly) == DECL_TYPEDEF))
        return decl_entityInNamespace(scope, hint & ~kTagOnly, name, uint32_t(qualNs));
    if (qualNs >= 0 && (decl_isClassLikeKind(hint & ~kTagOnly) || (hint & ~kTagOnly) == DECL_TYPEDEF))
        if (DeclEntity* e = decl_unopenedNamespaceType(scope, hint & ~kTagOnly, name, uint32_t(qualNs))) return e;
    uint32_t flags = DECL_F_UNKNOWN | DECL_F_UNRESOLVED;
    int tag = hint & kTagOnly;
    hint &= ~kTagOnly;
    if (hint == DECL_NONE) {
        switch (refKind) {
        case DECL_REF_ASM:
        case DECL_REF_INVOCATION: hint = DECL_FUNCTION; break;
        case DECL_REF_INCLUDE:
        case DECL_REF_SYSINCLUDE:
            hint = DECL_FILE;
            flags = DECL_F_UNRESOLVED;
            break;
        case DECL_REF_UNKNOWNINCLUDE:
        case DECL_REF_UNKNOWNSYSINCLUDE: hint = DECL_FILE; break;
        case DECL_REF_MODIFY:
        case DECL_REF_SET:
        case DECL_REF_USE: hint = DECL_VARIABLE; break;
        case DECL_REF_OFTYPE: hint = DECL_TYPEDEF; break;
        case DECL_REF_PRIVATEBASE:
        case DECL_REF_PROTECTEDBASE:
        case DECL_REF_PUBLICBASE:
        case DECL_REF_VIRTUALPRIVATEBASE:
        case DECL_REF_VIRTUALPROTECTEDBASE:
        case DECL_REF_VIRTUALPUBLICBASE: hint = DECL_CLASS; break;
        default: break;
        }
        // Inactive and other kinds look for anything but create nothing.
        if (hint == DECL_NONE) return decl_lookup(scope, name, DECL_NONE);
    }
    DeclEntity* found = decl_lookup(scope, name, hint | tag);
    if (qualNs >= 0 && hint == DECL_VARIABLE && (!found || decl_namespaceObject(found)) && g.nsPaths.size() > 1 &&
        (!scope || scope->kind == DECL_FILE) && decl_cppCode())
        return decl_objectInNamespace(scope, name, uint32_t(qualNs));
    if (found) {
        if (found->kind == DECL_VARIABLE && (found->flags & DECL_F_UNRESOLVED) && hint == DECL_TYPEDEF)
            found->kind = DECL_TYPEDEF;
        // A type only seen used (Foo *make();) that is then named as a class
        // (Foo::Foo(), a base) is that class, so its members are members.
        if (found->kind == DECL_TYPEDEF && (found->flags & DECL_F_UNKNOWN) && hint == DECL_CLASS)
            found->kind = DECL_CLASS;
        return found;
    }
    if (name.empty()) return nullptr;
    DeclEntity* e = decl_entityAlloc();
    e->kind = hint;
    e->flags = flags;
    if (hint == DECL_FILE) {
        size_t slash = name.rfind('/');
        e->name.assign(slash == std::string_view::npos ? name : name.substr(slash + 1));
        e->longName.assign(name);
        e->hasLong = true;
    } else {
        e->name.assign(name);
    }
    if (hint == DECL_VARIABLE && g.nsPaths.size() > 1) e->ns = decl_lookupNamespace();
    DeclEntity* table = scope ? decl_enclosingFile(scope) : decl_currentScope();
    decl_register(table, e);
    if (g.tEntity) decl_traceEntity(e);
    return e;
}

// A class or type name met only as "Outer::Name" keeps Outer as its parent,
// so that the cross-file resolver looks for Name inside Outer's class and not
// for any class of that bare name. Only an entity made by this lookup (serial
// above before) is changed: one found is another name's.
void decl_keepQualifier(DeclEntity* e, DeclEntity* outer, unsigned long before)
{
    if (!e || !outer || e == outer || e->serial <= before || e->parent) return;
    if (!(e->flags & DECL_F_UNKNOWN)) return;
    if (!decl_isClassLike(e) && e->kind != DECL_TYPEDEF) return;
    e->parent = outer;
}

// A class or type name written as "Outer::Name": Outer's own Name when the
// file shows it, else the unknown Name inside Outer met before or a new one;
// never a class of the name outside Outer, which the code cannot mean.
DeclEntity* decl_nestedLookupCreate(DeclEntity* outer, int hint, std::string_view name)
{
    hint &= ~kTagOnly;
    if (DeclEntity* e = decl_findIn(outer, name, hint, false)) return e;
    // Registered where a name not found is (decl_entityLookupCreate).
    DeclEntity* table = decl_currentScope();
    if (!table || name.empty()) return nullptr;
    auto it = g.tables.find(ScopeKey{table, name});
    if (it != g.tables.end())
        for (DeclEntity* e = it->second.head; e; e = e->nextSame)
            if (e->parent == outer && (e->flags & DECL_F_UNKNOWN)) return e;
    DeclEntity* e = decl_entityAlloc();
    e->kind = hint;
    e->flags = DECL_F_UNKNOWN | DECL_F_UNRESOLVED;
    e->parent = outer;
    e->name.assign(name);
    decl_register(table, e);
    if (g.tEntity) decl_traceEntity(e);
    return e;
}

// Splits a qualified name at "::"; qualifiers are looked up (created) as
// classes along the chain.  Returns the last qualifier (or null) and leaves
// the bare name in 'name'; *nsQual receives the namespace the namespace
// qualifiers right before the name name (-1: none).
DeclEntity* decl_qualifiedDecode(const std::string& text, DeclEntity* scope, std::string& name, int* nsQual);

DeclEntity* decl_idDecode(const IdList* list, DeclEntity* scope, std::string& name, uint32_t* line, uint32_t* column,
                          int* nsQual)
{
    idTextInto(list, g.scratch2);
    *line = idLine(list);
    *column = idColumn(list);
    return decl_qualifiedDecode(g.scratch2, scope, name, nsQual);
}

// decl_idDecode of a name's text as written ("a::B::C", "::a::C").
// Where the word "operator" starts in a name's text, else npos: a
// conversion operator's type (operator std::string) qualifies nothing.
size_t decl_operatorAt(const std::string& text)
{
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = text.find("operator"); at != std::string::npos; at = text.find("operator", at + 1))
        if ((at == 0 || !ident(text[at - 1])) && (at + 8 >= text.size() || !ident(text[at + 8]))) return at;
    return std::string::npos;
}

DeclEntity* decl_qualifiedDecode(const std::string& text, DeclEntity* scope, std::string& name, int* nsQual)
{
    if (nsQual) *nsQual = -1;
    size_t pos = text.find("::");
    size_t op = pos == std::string::npos ? pos : decl_operatorAt(text);
    if (op != std::string::npos && pos > op) pos = std::string::npos;
    if (pos == std::string::npos) {
        name = text;
        return nullptr;
    }
    g.cppSeen = true;
    DeclEntity* qual = nullptr;
    DeclEntity* from = scope;
    size_t start = 0;
    // The namespace qualifiers met since the last class qualifier.
    std::string nsPath;
    bool nsAbsolute = false, nsSeen = false;
    while (pos != std::string::npos) {
        std::string_view q(text.data() + start, pos - start);
        if (q.empty() && start == 0) {
            // A leading "::" names the global scope, which is the file's.
            qual = decl_enclosingFile(from ? from : decl_currentScope());
            nsAbsolute = nsSeen = true;
        } else if (!g.namespaces.empty() && (!qual || qual->kind == DECL_FILE) && g.namespaces.count(std::string(q))) {
            // A namespace qualifier: its members are recorded without it,
            // the namespace kept for the lookup of the name it qualifies.
            if (!nsPath.empty()) nsPath += "::";
            nsPath += q;
            nsSeen = true;
        } else {
            DeclEntity* outer = qual && decl_isClassLike(qual) ? qual : nullptr;
            unsigned long before = g.serial;
            int ns = nsSeen ? int(decl_nsQualifier(nsPath, nsAbsolute)) : -1;
            qual = outer && decl_cpp() ? decl_nestedLookupCreate(outer, DECL_CLASS, q)
                                       : decl_entityLookupCreate(from, DECL_CLASS, DECL_REF_USE, q, ns);
            // A name only seen used as a type so far (ns::Name* p;) names a
            // class once "::" follows it: what it qualifies is a member.
            if (qual && qual->kind == DECL_TYPEDEF && (qual->flags & DECL_F_UNKNOWN) && decl_cpp())
                qual->kind = DECL_CLASS;
            decl_keepQualifier(qual, outer, before);
            nsPath.clear();
            nsAbsolute = nsSeen = false;
        }
        from = qual;
        start = pos + 2;
        pos = text.find("::", start);
        if (op != std::string::npos && pos > op) pos = std::string::npos;
    }
    name.assign(text, start, std::string::npos);
    if (nsQual && nsSeen) *nsQual = int(decl_nsQualifier(nsPath, nsAbsolute));
    return qual;
}

// Whether node i of a type list is a namespace qualifier ("ns ::").
bool decl_isNamespaceQualifier(const IdList* list, int i)
{
    if (g.namespaces.empty() || i + 1 >= idCount(list) || idCode(list, i + 1) != LEX_COLCOL) return false;
    const char* w = idWord(list, i);
    return w && g.namespaces.count(w);
}

bool decl_chainReachesFile()
{
    DeclEntity* e = decl_currentScope();
    for (; e; e = e->parent)
        if (e->kind == DECL_FILE) return true;
    return false;
}

// ---- C++ member binding ----

bool decl_cpp() { return lexLanguage() == 1; }

// Member calls are bound in C++ code: a file named C++ (by its extension or
// the language setting), or one read as C++ by default that has shown C++ so
// far; C headers read as C++ by default keep their calls as C records them.
bool decl_cppCode() { return decl_cpp() && (g.cppSeen || ppLanguageNamed()); }

// The class of the member function whose body is being read (implicit
// "this"), else null.
DeclEntity* decl_enclosingClass()
{
    bool inFunction = false;
    for (DeclEntity* s = decl_currentScope(); s; s = s->parent) {
        if (s->kind == DECL_FUNCTION)
            inFunction = true;
        else if (decl_isClassLike(s))
            return inFunction ? s : nullptr;
        else if (s->kind == DECL_FILE)
            return nullptr;
    }
    return nullptr;
}

// A typedef of the file names its class; others stand for themselves.
DeclEntity* decl_classOf(DeclEntity* c)
{
    for (int depth = 0; c && c->kind == DECL_TYPEDEF && !(c->flags & DECL_F_UNKNOWN) && depth < 16; ++depth)
        c = c->typeEntity;
    return c;
}

// A member of the name in the class or, breadth first, in its bases, as far
// as this file shows them.
DeclEntity* decl_findMember(DeclEntity* cls, std::string_view name)
{
    static std::vector<DeclEntity*> queue;  // one buffer for the run: no walk calls another
    queue.assign(1, cls);
    for (size_t i = 0; i < queue.size() && i < 64; ++i) {
        DeclEntity* c = decl_classOf(queue[i]);
        if (!c) continue;
        DeclEntity* m = decl_findIn(c, name, DECL_FUNCTION, false);
        if (!m) m = decl_findIn(c, name, DECL_NONE, false);
        if (m && !(m->flags & DECL_F_UNKNOWN)) return m;
        auto it = g.bases.find(c);
        if (it == g.bases.end()) continue;
        for (DeclEntity* b : it->second)
            if (std::find(queue.begin(), queue.end(), b) == queue.end()) queue.push_back(b);
    }
    return nullptr;
}

// Whether the file shows the whole class: defined here, and so are all its
// bases; a name its member functions call that it lacks is no member then.
bool decl_classComplete(DeclEntity* cls, int depth)
{
    cls = decl_classOf(cls);
    if (!decl_isClassLike(cls) || (cls->flags & (DECL_F_UNKNOWN | DECL_F_UNRESOLVED)) || depth > 16) return false;
    auto it = g.bases.find(cls);
    if (it != g.bases.end())
        for (DeclEntity* b : it->second)
            if (!decl_classComplete(b, depth + 1)) return false;
    return true;
}

// The unknown member standing for calls of a member the file does not show
// (the cross-file resolver looks for it by its class's name).
// An unknown member of cls called with these arguments ("(a,b)", as for a
// call entity; null for a call whose arguments were not read): one per
// argument list, so that the resolver chooses the overload of each.
DeclEntity* decl_placeholder(DeclEntity* cls, std::string_view name, const std::string* args, bool arrow)
{
    PlaceholderKey key{cls, std::string(name)};
    if (args) key.name += *args;
    if (arrow) key.name += '\x01';  // no name or argument list holds it
    auto it = g.placeholders.find(key);
    if (it != g.placeholders.end()) return it->second;
    DeclEntity* e = decl_entityAlloc();
    e->kind = DECL_FUNCTION;
    e->flags = DECL_F_UNKNOWN | DECL_F_UNRESOLVED | DECL_F_MEMBER;
    e->parent = cls;
    e->name.assign(name);
    if (args) {
        e->type = *args;
        e->hasType = true;
    }
    if (arrow) e->scope = kKdbThroughArrow;
    g.placeholders.emplace(std::move(key), e);
    if (g.tEntity) decl_traceEntity(e);
    return e;
}

// The arguments a call entity or a member call's placeholder was made with,
// else null.
const std::string* decl_callArgsOf(const DeclEntity* e)
{
    return e && (e->flags & DECL_F_UNKNOWN) && e->kind == DECL_FUNCTION && e->hasType && !e->type.empty() &&
                   e->type[0] == '('
               ? &e->type
               : nullptr;
}

// Whether a member function has another of its name in its class: then the
// call's arguments choose, which the resolver does.
bool decl_overloaded(const DeclEntity* m)
{
    if (!m || !m->parent) return false;
    auto it = g.tables.find(ScopeKey{m->parent, m->name});
    if (it == g.tables.end()) return false;
    for (DeclEntity* e = it->second.head; e; e = e->nextSame)
        if (e != m && e->kind == DECL_FUNCTION && !(e->flags & DECL_F_UNKNOWN)) return true;
    return false;
}

// Whether a call of member m may reach another overload than m: the file
// shows others of its name, or its class is declared in another file (a
// definition S::M in a .cc whose header lists every overload), whose
// overloads the file does not see. The resolver then chooses among all.
bool decl_mayOverload(const DeclEntity* m)
{
    if (decl_overloaded(m)) return true;
    if (!m || !m->parent) return false;
    return (m->parent->flags & DECL_F_UNKNOWN) || g.usingMembers.count(PlaceholderKey{m->parent, m->name});
}

// Whether a class's body is being read: a member function defined in it
// sees every member, also the overloads declared after it, so its calls are
// bound once the file is read.
bool decl_classOpen(const DeclEntity* cls)
{
    for (const Context& c : g.contexts)
        if (c.entity == cls) return true;
    return false;
}

// The member a call with known arguments reaches in cls as the file shows
// it: the one member of the name, else (overloads, or none) a placeholder
// that carries the arguments.
DeclEntity* decl_memberCallTarget(DeclEntity* cls, std::string_view name, const std::string* args, bool* found)
{
    DeclEntity* m = decl_findMember(cls, name);
    *found = m != nullptr;
    // A friend the class defines is a function of its namespace, beside
    // which that namespace may declare others of the name (friends declared
    // alone among them): the arguments choose once every file is read.
    bool friendFunction = m && m->kind == DECL_FUNCTION && !(m->flags & DECL_F_MEMBER);
    if (m && args && m->kind == DECL_FUNCTION && (friendFunction || decl_mayOverload(m)))
        return decl_placeholder(m->parent, name, args);
    return m ? m : decl_placeholder(cls, name, args);
}

// The unknown member standing for a call through an object this file does
// not show: a data member of cls (the class the file reads the call in) or,
// with no cls, an object of another file. The call's unknown member hangs
// under an unknown object of the name, whose parent is cls, and which is
// declared as "->" when the call reached through "->" (through a smart
// pointer that names its pointee, not the pointer's own members) and as
// "[]" when it reached through an element (of a container), "[]->" through
// "->" on an element (of a container of smart pointers). The cross-file
// resolver finds the member or global object by these names and binds the
// call to a member of the class its declared type names.
DeclEntity* decl_throughObject(DeclEntity* cls, std::string_view object, int access, std::string_view name)
{
    return decl_placeholder(decl_objectHolder(cls, object, access), name, g.callArgs);
}

// The unknown object that decl_throughObject hangs a call under: one per
// owner (a class, another such object, or none), name and access.
DeclEntity* decl_objectHolder(DeclEntity* cls, std::string_view object, int access)
{
    const char* how = access == kArrow ? "->" : access == kIndexed ? "[]" : access == kIndexedArrow ? "[]->" : "";
    std::string key = access == kDot ? "." : how;
    key.append(object);
    PlaceholderKey okey{cls, key};
    auto it = g.objectHolders.find(okey);
    DeclEntity* o;
    if (it != g.objectHolders.end()) {
        o = it->second;
    } else {
        o = decl_entityAlloc();
        o->kind = DECL_VARIABLE;
        o->flags = DECL_F_UNKNOWN | DECL_F_UNRESOLVED;
        o->parent = cls;
        o->name.assign(object);
        if (access != kDot) {
            o->type = how;
            o->hasType = true;
        }
        g.objectHolders.emplace(std::move(okey), o);
        if (g.tEntity) decl_traceEntity(o);
    }
    return o;
}

// What stands for an object the file does not show where a data member is
// reached through it (g.exprs of another file's g, Holder::s.exprs, m.exprs
// of a class another file declares): the unknown object of its name under
// the class that qualifies it, under the class of the member function it is
// named in (a data member of that class or a base, else an object of
// another file), under the class or stand-in it is a data member of, or
// under none. The cross-file resolver types it from the declaration the
// using file sees and then the data member from its class; null where the
// file knows nothing of the object.
DeclEntity* decl_unseenOwner(DeclEntity* object, int access)
{
    // In C an element of an array or of what a pointer points to is of the
    // class the declared type names: a[i].m as a.m, a[i]->m as a->m.
    if (!decl_cpp() && decl_elementAccess(access)) access = access == kIndexed ? kDot : kArrow;
    // (In C++ an element is what the object's declared type indexes to: a
    // pointer's or an array's class, or what a class's operator[] returns,
    // which the resolver reads from the declaration.)
    if (!object || !(object->flags & DECL_F_UNKNOWN)) return nullptr;
    auto qualified = g.objectQualifiers.find(object);
    if (qualified != g.objectQualifiers.end())
        return qualified->second ? decl_objectHolder(qualified->second, object->name, access) : nullptr;
    if (decl_unseenName(object) || g.thisMembers.count(object)) {
        // Outside a member body a name the file does not show is an object
        // of another file: its members hang under it.
        DeclEntity* cls = decl_enclosingClass();
        return cls || !decl_unseenName(object) ? decl_objectHolder(cls, object->name, access) : object;
    }
    auto of = g.memberOf.find(object);
    if (of != g.memberOf.end()) return of->second ? decl_objectHolder(of->second, object->name, access) : nullptr;
    auto through = g.holderOf.find(object);
    if (through != g.holderOf.end() && through->second)
        return decl_objectHolder(through->second, object->name, access);
    return nullptr;
}

// Keeps what owns an unknown entity that more than one owner reaches: null
// where two differ, so that none is guessed.
static void decl_keepOwner(std::unordered_map<const DeclEntity*, DeclEntity*>& map, const DeclEntity* e,
                           DeclEntity* owner)
{
    auto in = map.emplace(e, owner);
    if (!in.second && in.first->second != owner) in.first->second = nullptr;
}

DeclEntity* decl_entity(int kind, const std::string& name, DeclEntity* scope, uint32_t flags, int refKind,
                        bool definition, const std::string* type, const char* longName);

bool decl_isIncludeRef(int kind)
{
    return kind == DECL_REF_INCLUDE || kind == DECL_REF_UNKNOWNINCLUDE || kind == DECL_REF_SYSINCLUDE ||
           kind == DECL_REF_UNKNOWNSYSINCLUDE;
}

// Takes the queued references that lie before (line, column), in queue order.
void decl_flush(uint32_t line, uint32_t column, bool all)
{
    if (g.pendHead == g.pendCount) return;
    if (!decl_chainReachesFile()) return;
    DeclEntity* file = decl_enclosingFile(decl_currentScope());
    DeclEntity* from = decl_currentScope();
    auto before = [&](const Pending& p) { return all || p.line < line || (p.line == line && p.column < column); };
    auto take = [&](Pending& p) {
        if (p.defFlag && p.kind == 0) {
            // A macro definition: completes an unknown macro of the name, else a
            // new macro of the file.
            DeclEntity* m = decl_findIn(file, p.name, DECL_MACRO, true);
            if (m && (m->flags & DECL_F_UNKNOWN)) {
                m->flags = 0;
                m->parent = file;
                m->type = p.text;
                m->hasType = true;
            } else {
                m = decl_entityAlloc();
                m->kind = DECL_MACRO;
                m->parent = file;
                m->name = p.name;
                m->type = p.text;
                m->hasType = true;
                decl_register(file, m);
                if (g.tEntity) decl_traceEntity(m);
            }
            decl_refAdd(file, DECL_REF_DEFINITION, m, p.line, p.column);
        } else if (from != file && decl_isIncludeRef(p.kind)) {
            // An include written in a function or class body is still the
            // file's: the header's text joins the file, not the body.
            DeclEntity* t = decl_entityLookupCreate(file, p.hint, p.kind, p.name);
            decl_refAdd(file, p.kind, t, p.line, p.column);
        } else {
            DeclEntity* t = decl_entityLookupCreate(nullptr, p.hint, p.kind, p.name);
            decl_refAdd(from, p.kind, t, p.line, p.column);
        }
    };
    if (g.pendSorted) {
        size_t i = g.pendHead;
        for (; i < g.pendCount && before(g.pending[i]); ++i) take(g.pending[i]);
        g.pendHead = i;
    } else {
        size_t keep = g.pendHead;
        for (size_t i = g.pendHead; i < g.pendCount; ++i) {
            Pending& p = g.pending[i];
            if (!before(p)) {
                if (keep != i) std::swap(g.pending[keep], p);
                ++keep;
                continue;
            }
            take(p);
        }
        g.pendCount = keep;
    }
    if (g.pendHead == g.pendCount) {
        g.pendHead = g.pendCount = 0;
        g.pendSorted = true;
    }
}

// The type and long-name texts a declaration gives, each only when given.
void decl_setTexts(DeclEntity* e, const std::string* type, const char* longName)
{
    if (type) {
        e->type = *type;
        e->hasType = true;
    }
    if (longName) {
        e->longName = longName;
        e->hasLong = true;
    }
}

// Whether a function entity has the parameter list of a long name ("f(int)";
// none for "f()"): "(void)" is "()", and a function only called so far has
// any.
// A long name's parameter list as functions of one signature share it.
std::string_view decl_paramsOf(const char* text)
{
    const char* p = text ? std::strchr(text, '(') : nullptr;
    std::string_view v = p ? std::string_view(p) : std::string_view("()");
    v = v.substr(0, kdbShownConditionAt(v));
    return v == "(void)" ? std::string_view("()") : v;
}

bool decl_sameSignature(const DeclEntity* e, const char* longName)
{
    if ((e->flags & DECL_F_UNKNOWN) && !e->hasLong) return true;
    return decl_paramsOf(e->hasLong ? e->longName.c_str() : nullptr) == decl_paramsOf(longName);
}

// The first function of a chain that decl_sameSignature takes for the long
// name. A long chain (many overloads of one name in one scope) keeps an
// index of its functions by parameter list, so that each declaration costs
// no walk of them all; an entry that no longer fits (a function named only
// in a call was declared since) rebuilds it.
DeclEntity* decl_sameSignatureIn(Chain& chain, const char* longName)
{
    auto walk = [&]() {
        for (DeclEntity* e = chain.head; e; e = e->nextSame)
            if (e->kind == DECL_FUNCTION && decl_sameSignature(e, longName)) return e;
        return static_cast<DeclEntity*>(nullptr);
    };
    const uint32_t kLong = 32;
    if (!chain.signatures) {
        uint32_t n = 0;
        for (DeclEntity* e = chain.head; e && n <= kLong; e = e->nextSame) n++;
        if (n <= kLong) return walk();
        chain.signatures = std::make_unique<SignatureIndex>();
    }
    for (int attempt = 0; attempt < 2; attempt++) {
        SignatureIndex& x = *chain.signatures;
        for (DeclEntity* e = x.upTo ? x.upTo->nextSame : chain.head; e; e = e->nextSame) {
            x.upTo = e;
            uint32_t at = ++x.count;
            // Every entity is entered whatever its kind now (a name only used
            // may be declared a function later): a found one is checked.
            if ((e->flags & DECL_F_UNKNOWN) && !e->hasLong) {
                if (!x.anyList.second) x.anyList = {at, e};
                continue;
            }
            x.byParams.emplace(std::string(decl_paramsOf(e->longName.c_str())), std::make_pair(at, e));
        }
        auto it = x.byParams.find(std::string(decl_paramsOf(longName)));
        std::pair<uint32_t, DeclEntity*> best = it == x.byParams.end() ? std::make_pair(0u, nullptr) : it->second;
        if (x.anyList.second && (!best.second || x.anyList.first < best.first)) best = x.anyList;
        if (!best.second) {
            if (!x.anyList.second) return nullptr;
        } else if (best.second->kind == DECL_FUNCTION && decl_sameSignature(best.second, longName)) {
            return best.second;
        }
        chain.signatures = std::make_unique<SignatureIndex>();  // an entry changed: index again
    }
    return walk();
}

// How many parameters a prototype's long name lists ("f(void)" none), or -1
// where C would take another list beside it: "f()" declares no prototype,
// and "..." takes any count.
int decl_prototypeCount(const char* longName)
{
    const char* p = longName ? std::strchr(longName, '(') : nullptr;
    if (!p) return -1;
    std::string_view v(p);
    if (v == "()") return -1;
    if (v == "(void)") return 0;
    if (v.find("...") != std::string_view::npos) return -1;
    std::string_view list = v.substr(1, v.rfind(')') - 1);
    int count = 0;
    for (size_t at = 0; at <= list.size(); count++) {
        std::string_view item = nextListItem(list, at);
        // A parameter is a declaration, never "(...)": a macro's call
        // read as a function (an undefined __NTH((f), int)) is no prototype.
        if (!item.empty() && item.front() == '(' && (item.data() == list.data() || item.data()[-1] == ','))
            return -1;
    }
    return count;
}

// Whether a prototype's parameter list holds what only C++ writes: a
// reference or a qualified name.
bool decl_cppParameters(const char* longName)
{
    const char* p = longName ? std::strchr(longName, '(') : nullptr;
    return p && (std::strchr(p, '&') || std::strstr(p, "::"));
}

// Calls word(w, more) for each word of a parameter's type text, passing over
// blanks and "*" (more: something follows the word); false where another
// character stands or word returns false.
template <class F>
bool decl_parameterWords(std::string_view type, const F& word)
{
    for (size_t i = 0; i < type.size();) {
        if (type[i] == ' ' || type[i] == '*') {
            i++;
            continue;
        }
        size_t end = i;
        while (end < type.size() && (std::isalnum(static_cast<unsigned char>(type[end])) || type[end] == '_')) end++;
        if (end == i || !word(type.substr(i, end - i), end < type.size())) return false;
        i = end;
    }
    return true;
}

// Whether a parameter's type is written with the language's words only
// (no typedef name, which may hide a pointer): "const char *", "long".
bool decl_builtinParameter(std::string_view type)
{
    static const char* const kWords[] = {"void",   "char",     "short", "int",    "long",  "float", "double",
                                         "signed", "unsigned", "const", "volatile", "bool", "_Bool", "wchar_t"};
    bool any = false;
    return decl_parameterWords(type,
                               [&](std::string_view word, bool more) {
                                   bool known = false;
                                   for (const char* w : kWords) known = known || word == w;
                                   // A parameter's name after its type is no type word.
                                   if (!known && more) return false;
                                   any = any || known;
                                   return true;
                               }) &&
           any;
}

// The class a parameter's type names without the word struct (or class),
// where no typedef has its name: C could not name it so. Else null.
const DeclEntity* decl_bareClassParameter(std::string_view type)
{
    std::string_view word;
    if (!decl_parameterWords(type, [&](std::string_view w, bool) {
            if (w == "const" || w == "volatile") return true;
            if (!word.empty()) return false;
            word = w;
            return true;
        }))
        return nullptr;
    DeclEntity* c = decl_lookup(nullptr, word, DECL_NONE);
    if (!decl_isClassLike(c) || (c->flags & DECL_F_UNKNOWN)) return nullptr;
    const DeclEntity* alias = decl_lookup(nullptr, word, DECL_TYPEDEF);
    return alias && alias->kind == DECL_TYPEDEF ? nullptr : c;
}

// Two prototypes of one name with another number of parameters, or with a
// reference or a qualified type among them: C would refuse the second, so
// they are overloads even in a file that shows no other C++ (free functions
// declared only in a plain header).
bool decl_overloadsInAnyFile(const DeclEntity* e, const char* longName)
{
    if (!decl_cpp() || !e->hasLong) return false;
    if (decl_cppParameters(e->longName.c_str()) || decl_cppParameters(longName)) return true;
    int a = decl_prototypeCount(e->longName.c_str()), b = decl_prototypeCount(longName);
    if (a >= 0 && b >= 0 && a != b) return true;
    // Prototypes of one name whose parameter at one place is a pointer in
    // one and no pointer in the other, both written with the language's
    // words only, or that name two classes there without the word struct,
    // cannot stand together in C: overloads.
    if (a <= 0 || a != b) return false;
    std::vector<std::string_view> x = listItems(e->longName.c_str()), y = listItems(longName);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); i++) {
        if (decl_builtinParameter(x[i]) && decl_builtinParameter(y[i]) &&
            std::count(x[i].begin(), x[i].end(), '*') != std::count(y[i].begin(), y[i].end(), '*'))
            return true;
        // Two classes named without struct, where C needs it: C++.
        const DeclEntity* a = decl_bareClassParameter(x[i]);
        const DeclEntity* b = a ? decl_bareClassParameter(y[i]) : nullptr;
        if (b && a != b) return true;
    }
    return false;
}

// A free function declared in one namespace of a C++ file is never the one
// of the name declared in another: the same-named function of the current
// namespace (or one only referred to so far), else none.
DeclEntity* decl_functionOfNamespace(DeclEntity* found, DeclEntity* scope, const std::string& name,
                                     const char* longName)
{
    auto free = [](const DeclEntity* e) {
        return e->kind == DECL_FUNCTION && !(e->flags & (DECL_F_MEMBER | DECL_F_UNKNOWN));
    };
    if (!free(found) || found->ns == g.nsCurrent || scope->kind != DECL_FILE || !decl_cppCode()) return found;
    auto it = g.tables.find(ScopeKey{scope, name});
    for (DeclEntity* e = it->second.head; e; e = e->nextSame)
        if (e->kind == DECL_FUNCTION && (!free(e) || e->ns == g.nsCurrent) && decl_sameSignature(e, longName))
            return e;
    return nullptr;
}

// Whether a free C++ function is a template: its scope lists its own
// template parameters on a line of their own (see decl_record).
static bool decl_isFunctionTemplate(const DeclEntity* e)
{
    return e->scope.find("\n" kKdbTemplateParameters) != std::string::npos;
}

// A function template and a non-template function of one parameter list
// are two functions in C++ (an exact match takes the non-template, other
// arguments the template), so a free function declared as the one never
// joins the other: the same-listed function of its kind, else none. A
// template declared twice (in a header, then defined) is one template.
static DeclEntity* decl_functionOfTemplateKind(DeclEntity* found, DeclEntity* scope, const std::string& name,
                                               const char* longName)
{
    auto free = [](const DeclEntity* e) {
        return e->kind == DECL_FUNCTION && !(e->flags & (DECL_F_MEMBER | DECL_F_UNKNOWN));
    };
    if (!free(found) || scope->kind != DECL_FILE || !decl_cppCode()) return found;
    bool declaringTemplate = g.templateOwn < g.templateScope.size();
    if (decl_isFunctionTemplate(found) == declaringTemplate) return found;
    // Only a name declared both ways walks its overloads.
    auto it = g.tables.find(ScopeKey{scope, name});
    if (it == g.tables.end()) return nullptr;
    for (DeclEntity* e = it->second.head; e; e = e->nextSame)
        if (free(e) && e->ns == found->ns && decl_isFunctionTemplate(e) == declaringTemplate &&
            decl_sameSignature(e, longName))
            return e;
    return nullptr;
}

// The written conditions of a free function template (see
// DeclState::writtenConditions), else null.
static const DeclState::WrittenCondition* decl_writtenCondition(const DeclEntity* e)
{
    if (g.writtenConditions.empty()) return nullptr;
    auto it = g.writtenConditions.find(e);
    return it == g.writtenConditions.end() ? nullptr : &it->second;
}

// Two function templates of one parameter list whose types are written
// with different std::enable_if conditions are two templates (their
// template headers or results differ): a template declared with some joins
// the same-listed template of its conditions, else none. One whose
// conditions are not read joins the first, as before. Constraints (a
// requires clause, a constrained parameter) every declaration repeats: a
// template joins only one of its constraints, and an unconstrained one
// none that has some.
static std::string_view decl_constraintsOf(const std::string* key)
{
    size_t at = key ? key->find("requires:") : std::string::npos;
    return at == std::string::npos ? std::string_view() : std::string_view(*key).substr(at);
}

static DeclEntity* decl_functionOfWrittenCondition(DeclEntity* found, DeclEntity* scope, const std::string& name,
                                                   const char* longName)
{
    if (!g.declaringKey || scope->kind != DECL_FILE) return found;
    const std::string& mine = *g.declaringKey;
    std::string_view constraints = decl_constraintsOf(&mine);
    auto joins = [&](const DeclState::WrittenCondition* x) {
        if (decl_constraintsOf(x ? &x->key : nullptr) != constraints) return false;
        return mine.empty() || !x || x->key == mine;
    };
    const DeclState::WrittenCondition* c = decl_writtenCondition(found);
    if (joins(c)) return found;
    auto it = g.tables.find(ScopeKey{scope, name});
    if (it == g.tables.end()) return nullptr;
    for (DeclEntity* e = it->second.head; e; e = e->nextSame) {
        if (e->kind != DECL_FUNCTION || (e->flags & (DECL_F_MEMBER | DECL_F_UNKNOWN)) || e->ns != found->ns ||
            !decl_isFunctionTemplate(e) || !decl_sameSignature(e, longName))
            continue;
        const DeclState::WrittenCondition* x = decl_writtenCondition(e);
        if (x ? (x->key == mine || (mine.empty() && decl_constraintsOf(&x->key).empty())) : mine.empty()) return e;
    }
    return nullptr;
}

// A free function template recorded with written conditions keeps them;
// where another template of its name, namespace and parameter list has
// other ones, each shows its own after its parameter list
// (kKdbWrittenCondition), so that the two bear two names. The walk is of
// the name's entities, for templates that have such conditions only.
// A constrained template shows its constraints beside one without, too.
// A member template's twins are those of its class.
static void decl_keepWrittenCondition(DeclEntity* e, const DeclState::TemplateHeader& h)
{
    auto shown = [](DeclEntity* x, const DeclState::WrittenCondition& c) {
        if (!c.shown || !x->hasLong || kdbShownConditionAt(x->longName) != std::string::npos) return;
        if (c.text.compare(0, 9, "requires ") == 0)
            x->longName.append(" [").append(c.text).append("]");
        else
            x->longName.append(kKdbWrittenCondition).append(c.text).append("]");
    };
    // Of a free template, the free templates of its namespace; of a
    // member template, the member templates of its class.
    bool member = e->flags & DECL_F_MEMBER;
    auto siblings = [&](auto&& each) {
        auto it = g.tables.find(ScopeKey{e->parent, e->name});
        for (DeclEntity* x = it == g.tables.end() ? nullptr : it->second.head; x; x = x->nextSame) {
            if (x == e || x->kind != DECL_FUNCTION || (x->flags & DECL_F_UNKNOWN) ||
                bool(x->flags & DECL_F_MEMBER) != member || (!member && x->ns != e->ns) ||
                !decl_isFunctionTemplate(x) || !decl_sameSignature(x, e->longName.c_str()))
                continue;
            each(x);
        }
    };
    auto at = g.writtenConditions.find(e);
    if (at == g.writtenConditions.end()) {
        if (h.writtenKey.empty()) {
            // Unconstrained beside constrained twins: those show theirs.
            siblings([&](DeclEntity* x) {
                auto other = g.writtenConditions.find(x);
                if (other == g.writtenConditions.end() || other->second.shown ||
                    decl_constraintsOf(&other->second.key).empty())
                    return;
                other->second.shown = true;
                shown(x, other->second);
            });
            return;
        }
        at = g.writtenConditions.emplace(e, DeclState::WrittenCondition{h.writtenKey, h.writtenText, false}).first;
    }
    DeclState::WrittenCondition& mine = at->second;
    if (!mine.shown) {
        siblings([&](DeclEntity* x) {
            auto other = g.writtenConditions.find(x);
            if (other == g.writtenConditions.end()) {
                if (!decl_constraintsOf(&mine.key).empty()) mine.shown = true;
                return;
            }
            if (other->second.key == mine.key) return;
            other->second.shown = mine.shown = true;
            shown(x, other->second);
        });
    }
    shown(e, mine);
    if (!member) e->scope.append("\n" kKdbTemplateWritten).append(mine.key);
}

DeclEntity* decl_entity(int kind, const std::string& name, DeclEntity* scope, uint32_t flags, int /*refKind*/,
                        bool definition, const std::string* type, const char* longName)
{
    if (name.empty()) {
        if (kind != DECL_CLASS && kind != DECL_ENUM && kind != DECL_STRUCT && kind != DECL_UNION) return nullptr;
    } else if (kind != DECL_FILE) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        if (!(std::isalpha(c) || c == '_' || c == '$' || c == '~')) return nullptr;
    }
    if (!decl_isClassLike(scope) && scope) {
        DeclEntity* found = name.empty() ? nullptr : decl_findIn(scope, name, kind, true);
        // A class of another namespace of the file is another class.
        if (found && g.nsPaths.size() > 1 && scope->kind == DECL_FILE && !decl_nsDeclares(found)) {
            auto it = g.tables.find(ScopeKey{scope, name});
            found = nullptr;
            for (DeclEntity* e = it->second.head; e && !found; e = e->nextSame)
                if (decl_fits(kind, e, false, true) && decl_nsDeclares(e)) found = e;
        }
        if (found && kind == DECL_FUNCTION) found = decl_functionOfNamespace(found, scope, name, longName);
        if (found && kind == DECL_VARIABLE && g.nsPaths.size() > 1) found = decl_objectOfNamespace(found, scope, name);
        // C++ overloads of a free function are functions of their own: one
        // declared with another parameter list is another function (a name
        // only called so far is any of them). A file read as C++ only by
        // default that shows no C++ of its own is taken for C, unless its
        // prototypes of one name could not stand together in C.
        if (found && kind == DECL_FUNCTION && found->kind == DECL_FUNCTION &&
            (decl_cppCode() || decl_overloadsInAnyFile(found, longName)) && !decl_sameSignature(found, longName))
            found = decl_sameSignatureIn(g.tables.find(ScopeKey{scope, name})->second, longName);
        if (found && kind == DECL_FUNCTION) found = decl_functionOfTemplateKind(found, scope, name, longName);
        if (found && kind == DECL_FUNCTION) found = decl_functionOfWrittenCondition(found, scope, name, longName);
        if (found) {
            if (definition || (found->flags & DECL_F_UNKNOWN)) {
                if (scope->kind == DECL_FILE) {
                    found->ns = g.nsCurrent;
                    found->nsAbsolute = false;
                }
                found->kind = kind;
                found->flags = (found->flags & DECL_F_MEMBER) ? (found->flags & ~DECL_F_MEMBER) : flags;
                found->parent = scope;
                decl_setTexts(found, type, longName);
                if (g.tEntity) decl_traceEntity(found);
            }
            return found;
        }
    }
    DeclEntity* e = decl_entityAlloc();
    e->kind = kind;
    e->flags = flags;
    e->parent = scope;
    e->name = name;
    decl_setTexts(e, type, longName);
    if (kind == DECL_ENUMERATOR)
        decl_register(scope ? scope->parent : nullptr, e);
    else
        decl_register(scope, e);
    if (g.tEntity) decl_traceEntity(e);
    return e;
}

// An object's type with the template arguments its text leaves out, kept
// only where it has some.
void decl_keepArgType(DeclEntity* e, const IdList* typeList, const std::string& typeText)
{
    e->argType.clear();
    if (g.templateTexts.empty() || !typeList) return;
    static std::string full;  // one buffer for the run
    idTextInto(typeList, full, declTemplateTextAt);
    if (full != typeText) e->argType = full;
}

// A map's mapped value, its second template argument as the list written
// after the type name whose token has the serial gives it: what its operator[] reaches, kept as a
// container's element is (a class, or a smart pointer to one, through
// "->" on the element). Its elements are pairs: typeArgMapped keeps a
// range-for's element from taking it. Nothing is kept for a mapped value of
// any other type.
void decl_keepMappedValue(DeclEntity* e, unsigned long serial)
{
    const char* list = declTemplateTextAt(serial);
    if (!list || list[0] != '<') return;
    std::string_view text(list);
    int depth = 0;
    size_t start = std::string_view::npos, end = std::string_view::npos;
    for (size_t k = 1; k < text.size() && end == std::string_view::npos; k++) {
        char c = text[k];
        if (c == '<' || c == '(' || c == '[') depth++;
        else if ((c == '>' || c == ')' || c == ']') && depth > 0) depth--;
        else if ((c == ',' || c == '>') && depth == 0) {
            if (start == std::string_view::npos) {
                if (c == '>') return;
                start = k + 1;
            } else {
                end = k;
            }
        }
    }
    if (start == std::string_view::npos || end == std::string_view::npos) return;
    std::string_view mapped = text.substr(start, end - start);
    while (!mapped.empty() && mapped.front() == ' ') mapped.remove_prefix(1);
    while (!mapped.empty() && (mapped.back() == ' ' || mapped.back() == '*')) mapped.remove_suffix(1);
    if (mapped.substr(0, 6) == "const ") mapped.remove_prefix(6);
    bool smart = false;
    size_t angle = mapped.find('<');
    if (angle != std::string_view::npos && mapped.back() == '>') {
        std::string_view templ = mapped.substr(0, angle);
        if (templ.substr(0, 2) == "::") templ.remove_prefix(2);
        if (templ.substr(0, 5) == "std::") templ.remove_prefix(5);
        if (!cppIsSmartPointer(templ)) return;
        mapped = mapped.substr(angle + 1, mapped.size() - angle - 2);
        if (mapped.substr(0, 6) == "const ") mapped.remove_prefix(6);
        smart = true;
    }
    if (!decl_plainClassText(mapped)) return;
    e->typeArg.assign(mapped);
    e->typeArgIndexed = true;
    e->typeArgSmart = smart;
    e->typeArgMapped = true;
}

// A member function template's own type parameters (template <class U>
// int take(const U& a)), on a line of their own as a free function
// template's: a parameter of one is no class of its name. Those of the
// class template around it (which an out-of-class definition repeats) are
// the class's, not the member's.
static void decl_memberTemplateParameters(DeclEntity* e)
{
    if (g.templateOwn >= g.templateScope.size()) return;
    std::string text = "\n" kKdbTemplateParameters;
    for (size_t i = g.templateOwn; i < g.templateScope.size(); i++) {
        if (i > g.templateOwn) text += ' ';
        text += g.templateScope[i];
    }
    // The class's parameters are its scope's first line.
    if (e->parent && std::string_view(e->parent->scope).substr(0, e->parent->scope.find('\n')) ==
                         std::string_view(text).substr(1))
        return;
    e->scope = std::move(text);
}

// A function template's own template parameters in order (see
// kKdbTemplateHeader), as the last line of its scope: a call's written
// template arguments are taken by them. A member of a class template
// defined outside the class repeats the class's header, which is not the
// member's own.
// The kKdbTemplateEnable line of a scope, else empty.
static std::string decl_enableLine(const std::string& scope)
{
    size_t at = scope.find("\n" kKdbTemplateEnable);
    if (at == std::string::npos) return {};
    at += sizeof(kKdbTemplateEnable);
    return scope.substr(at, scope.find('\n', at) - at);
}

// (before: the enable line an earlier declaration of the entity in this
// file gave it. A definition repeats no default argument, so it keeps that
// one; two templates of one parameter list whose written conditions are
// not read (decl_functionOfWrittenCondition) are one entity of the file,
// and where their conditions differ, neither is known: "?".)
static void decl_templateHeaderLine(DeclEntity* e, const std::string& before)
{
    size_t at = e->scope.find("\n" kKdbTemplateHeader);
    if (at != std::string::npos) e->scope.resize(at);
    if (g.templateHeaders.empty()) return;
    const DeclState::TemplateHeader& h = g.templateHeaders.back();
    if (h.headers == 0 || h.words.empty()) return;
    bool outside = (e->flags & DECL_F_MEMBER) && !decl_isClassLike(decl_currentScope());
    if (outside && h.headers < 2 && e->parent &&
        e->parent->scope.compare(0, sizeof(kKdbTemplateParameters) - 1, kKdbTemplateParameters) == 0)
        return;
    e->scope.append("\n" kKdbTemplateHeader).append(h.words);
    // A condition of the result or parameter types joins those of the
    // header's parameters: the enable line is the scope's last.
    if (!h.enable.empty()) {
        bool more = h.words.find("\n" kKdbTemplateEnable) != std::string::npos;
        e->scope.append(more ? "&" : "\n" kKdbTemplateEnable).append(h.enable);
    }
    if (before.empty()) return;
    std::string now = decl_enableLine(e->scope);
    if (now.empty())
        e->scope.append("\n" kKdbTemplateEnable).append(before);
    else if (now != before)
        e->scope.replace(e->scope.find("\n" kKdbTemplateEnable) + sizeof(kKdbTemplateEnable), std::string::npos, "?");
}

// A storage word written before a name from the global namespace (extern
// ::std::string x;) stays apart from it in the type's text, as before any
// other type name: the declaration then reads as the definition without
// the word (::std::string x;) does, where the type text would otherwise
// join them ("extern::std::string"). (C has no "::": its texts stay.)
static void decl_storageWordApart(std::string& type)
{
    for (size_t at = type.find("::"); at != std::string::npos; at = type.find("::", at + 2)) {
        size_t start = at;
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(type[start - 1])) || type[start - 1] == '_'))
            --start;
        if (start == at || (start > 0 && type[start - 1] != ' ')) continue;
        std::string_view word(type.data() + start, at - start);
        for (std::string_view storage : {"extern", "static", "mutable", "thread_local", "inline", "constexpr"})
            if (word == storage) {
                type.insert(at, 1, ' ');
                ++at;
                break;
            }
    }
}

// Recording an entity declared by the parser.
DeclEntity* decl_record(int kind, IdList* nameList, IdList* typeList, uint32_t flags, int refKind, int definition,
                        DeclEntity* specifier, bool hasInit, const char* paramText)
{
    if (g.contexts.empty()) {
        id_Free(nameList);
        id_Free(typeList);
        return nullptr;
    }
    DeclEntity* cur = decl_currentScope();
    bool friendDefinition = kind == DECL_FUNCTION && (flags & DECL_F_FRIEND);
    flags &= ~uint32_t(DECL_F_FRIEND);
    std::string name;
    uint32_t line, column;
    int nsQual = -1;
    DeclEntity* qual = decl_idDecode(nameList, cur, name, &line, &column, &nsQual);
    id_Free(nameList);
    DeclEntity* scope = qual ? qual : cur;
    // The one who declares: the scope, unless a block-scope extern object
    // names the file's global (which lives in the file's scope).
    DeclEntity* source = scope;
    if (!qual && kind == DECL_VARIABLE && refKind == DECL_REF_DECLARATION && cur && cur->kind != DECL_FILE &&
        !decl_isClassLike(cur)) {
        DeclEntity* file = decl_enclosingFile(cur);
        if (file) scope = file;
    }
    // A friend class named alone is the class of its name outside the class
    // (friend class Holder<Item>;), else one of the enclosing namespace:
    // never a member of the class that befriends it.
    if (refKind == DECL_REF_FRIEND && !qual && nsQual < 0 && decl_isClassLikeKind(kind) && decl_isClassLike(scope)) {
        DeclEntity* outer = scope->parent;
        while (outer && outer->kind != DECL_FILE && !decl_findIn(outer, name, kind, false)) outer = outer->parent;
        if (!outer) outer = decl_enclosingFile(scope);
        if (outer) scope = outer;
    }
    // A function a class befriends by a declaration alone (friend Str
    // operator+(const Str&, const Str&);) is a function of the namespace
    // around the class, the one a definition there or a call through its
    // arguments reaches; the class refers to it as its friend. One defined
    // where it is befriended keeps the class around its body.
    if (refKind == DECL_REF_FRIEND && kind == DECL_FUNCTION && !friendDefinition && !qual && nsQual < 0 &&
        decl_isClassLike(scope) && decl_cppCode()) {
        DeclEntity* file = decl_enclosingFile(scope);
        if (file) scope = file;
    }
    decl_flush(line, column, false);
    bool def;
    if (decl_isClassLike(cur) && refKind != DECL_REF_FRIEND) {
        if (kind == DECL_FUNCTION) {
            def = refKind != DECL_REF_DECLARATION;
        } else if (kind == DECL_VARIABLE && typeIsStatic(typeList)) {
            refKind = DECL_REF_DECLARATION;
            def = false;
        } else if (decl_isClassLikeKind(kind) && definition == 0) {
            // A nested forward declaration (struct State;) declares.
            refKind = DECL_REF_DECLARATION;
            def = false;
        } else {
            refKind = DECL_REF_DEFINITION;
            def = true;
        }
        flags |= DECL_F_INCLASS;
    } else if (definition == DECL_DERIVE) {
        def = refKind == DECL_REF_DEFINITION;
    } else {
        def = definition != 0;
    }
    // A class defined outside the class that declares it (struct A::B : Base
    // {...} after struct A { struct B; };) is defined by A as one defined
    // inside A is: A's member class, where A's declaration of it is.
    if (def && qual && decl_isClassLike(qual) && decl_isClassLikeKind(kind) && refKind != DECL_REF_FRIEND) {
        refKind = DECL_REF_DEFINITION;
        flags |= DECL_F_INCLASS;
    }
    if (decl_isClassLike(scope) && refKind != DECL_REF_FRIEND && !friendDefinition) {
        if (kind == DECL_VARIABLE || kind == DECL_LOCALVARIABLE) kind = DECL_MEMBER;
        if (kind == DECL_FUNCTION && (flags & DECL_F_PURE) && cur) cur->flags |= DECL_F_ABSTRACT;
        flags |= DECL_F_MEMBER;
        flags &= ~DECL_F_ACCESS;
        switch (g.contexts.back().access) {
        case 1: flags |= DECL_F_PRIVATE; break;
        case 2: flags |= DECL_F_PROTECTED; break;
        case 3: flags |= DECL_F_PUBLIC; break;
        default: break;
        }
    }
    if (kind == DECL_VARIABLE && !(scope && scope->kind == DECL_FILE)) kind = DECL_LOCALVARIABLE;
    if (def)
        flags &= ~DECL_F_UNRESOLVED;
    else
        flags |= DECL_F_UNRESOLVED;

    std::string typeText;
    idTextInto(typeList, typeText);
    decl_storageWordApart(typeText);
    std::string longName;
    if (paramText) longName = name + paramText;
    // void ns::f() {}: the function is ns's, declared there as well.
    uint32_t nsHere = g.nsCurrent;
    // int ns::g = 1;: the object is ns's as well.
    if ((kind == DECL_FUNCTION || (kind == DECL_VARIABLE && decl_cppCode())) && nsQual >= 0 &&
        (!qual || qual->kind == DECL_FILE))
        g.nsCurrent = uint32_t(nsQual);
    // A free function template's written conditions tell it from another
    // of its parameter list.
    const DeclState::TemplateHeader* header = nullptr;
    if (kind == DECL_FUNCTION && paramText && g.templateOwn < g.templateScope.size() && !g.templateHeaders.empty() &&
        g.templateHeaders.back().headers > 0)
        header = &g.templateHeaders.back();
    g.declaringKey = header ? &header->writtenKey : nullptr;
    DeclEntity* e = decl_entity(kind, name, scope, flags, refKind, def, typeList ? &typeText : nullptr,
                                paramText ? longName.c_str() : nullptr);
    g.declaringKey = nullptr;
    g.nsCurrent = nsHere;
    if (e && kind == DECL_FUNCTION && e->kind == DECL_FUNCTION && !(e->flags & (DECL_F_MEMBER | DECL_F_UNKNOWN)) &&
        decl_cppCode()) {
        std::string before = decl_enableLine(e->scope);
        e->scope = g.nsPaths[e->ns];
        // A function template's own type parameters, on a line of their
        // own: a parameter of one is no class of its name.
        for (size_t i = g.templateOwn; i < g.templateScope.size(); i++)
            e->scope.append(i == g.templateOwn ? "\n" kKdbTemplateParameters : " ").append(g.templateScope[i]);
        decl_templateHeaderLine(e, before);
        if (header && e->hasLong && decl_isFunctionTemplate(e)) decl_keepWrittenCondition(e, *header);
    }
    if (!e) {
        id_Free(typeList);
        return nullptr;
    }
    decl_refAdd(source, refKind, e, line, column);
    // An object's type is kept for the members reached through it (and in
    // C++ the calls made through it).
    bool keepType = kind == DECL_VARIABLE || kind == DECL_LOCALVARIABLE || kind == DECL_PARAMETER ||
                    kind == DECL_MEMBER || kind == DECL_TYPEDEF || (kind == DECL_FUNCTION && !decl_cpp());
    if (keepType) {
        e->typeEntity = nullptr;
        e->typeArg.clear();
        // A name declared again (a local of a later block of the function)
        // is what this declaration says, never what an earlier auto
        // declaration of it stood for; one declared auto says so again
        // after this.
        if (!g.standsFor.empty()) g.standsFor.erase(e);
        if (!g.autoTypes.empty()) g.autoTypes.erase(e);
        if (!g.lambdaResults.empty()) g.lambdaResults.erase(e);
        if (!g.addressOf.empty()) g.addressOf.erase(e);
        if (!g.iterators.empty()) g.iterators.erase(e);
        decl_keepArgType(e, typeList, typeText);
    } else if (kind == DECL_FUNCTION && e->kind == DECL_FUNCTION && (e->flags & DECL_F_MEMBER) &&
               !(e->flags & DECL_F_UNKNOWN) && decl_cppCode()) {
        // A member function's result with its template arguments (Array<File>
        // findChildFiles()), by which the resolver reads what the instance's
        // members return.
        std::string before = decl_enableLine(e->scope);
        decl_keepArgType(e, typeList, typeText);
        decl_memberTemplateParameters(e);
        decl_templateHeaderLine(e, before);
        // Member templates of one parameter list that two conditions tell
        // apart show them, as free ones do.
        if (header && e->hasLong && decl_isFunctionTemplate(e)) decl_keepWrittenCondition(e, *header);
    } else if (kind == DECL_FUNCTION && e->kind == DECL_FUNCTION && !(e->flags & DECL_F_MEMBER) &&
               !(e->flags & DECL_F_UNKNOWN) && decl_cppCode()) {
        // A free function's result with its template arguments (Box<Widget>
        // make(), Vec<T> operator+(const Vec<T>&, const Vec<T>&)), by which
        // the resolver reads what the instance's members return, or the
        // instance a call's arguments deduce.
        decl_keepArgType(e, typeList, typeText);
    }
    if (specifier) {
        decl_refAdd(e, DECL_REF_OFTYPE, specifier, idLine(typeList), idColumn(typeList));
        if (keepType) e->typeEntity = specifier;
    } else if (typeList) {
        int hint = DECL_TYPEDEF;
        int n = idCount(typeList);
        DeclEntity* outer = nullptr;  // the class named just before "::"
        // The namespace qualifiers just before a name ("ns::", "::ns::").
        std::string nsPath;
        bool nsAbsolute = false, nsSeen = false;
        for (int i = 0; i < n; ++i) {
            int code = idCode(typeList, i);
            if (code == LEX_COLCOL &&
                (i == 0 || (idCode(typeList, i - 1) != LEX_IDENT && idCode(typeList, i - 1) != LEX_GT))) {
                nsAbsolute = nsSeen = true;
                continue;
            }
            if (code == LEX_IDENT && idWord(typeList, i) && decl_isNamespaceQualifier(typeList, i)) {
                if (!nsPath.empty()) nsPath += "::";
                nsPath += idWord(typeList, i);
                nsSeen = true;
                continue;
            }
            if (code != LEX_COLCOL && code != LEX_IDENT) {
                nsPath.clear();
                nsAbsolute = nsSeen = false;
            }
            if (code == LEX_CLASS)
                hint = DECL_CLASS | kTagOnly;
            else if (code == LEX_ENUM)
                hint = DECL_ENUM | kTagOnly;
            else if (code == LEX_STRUCT)
                hint = DECL_STRUCT | kTagOnly;
            else if (code == LEX_UNION)
                hint = DECL_UNION | kTagOnly;
            else if (code == LEX_IDENT && idWord(typeList, i) && !decl_isNamespaceQualifier(typeList, i)) {
                uint32_t l = idNodeLine(typeList, i), c = idNodeColumn(typeList, i);
                decl_flush(l, c, false);
                unsigned long before = g.serial;
                int ns = nsSeen ? int(decl_nsQualifier(nsPath, nsAbsolute)) : -1;
                nsPath.clear();
                nsAbsolute = nsSeen = false;
                bool nested = i > 0 && idCode(typeList, i - 1) == LEX_COLCOL;
                int want = hint;
                DeclEntity* t = nested && outer ? decl_nestedLookupCreate(outer, want, idWord(typeList, i))
                                                : decl_entityLookupCreate(nullptr, want, DECL_REF_OFTYPE,
                                                                          idWord(typeList, i), ns);
                if (nested) decl_keepQualifier(t, outer, before);
                // A name before "::" that is no namespace names a class (a
                // type only seen used may be one); a typedef of the file
                // (BB::value_type of typedef b::Box BB) the class it names.
                DeclEntity* named = t && t->kind == DECL_TYPEDEF && !(t->flags & DECL_F_UNKNOWN) ? decl_classOf(t) : t;
                bool qualifies = named && (decl_isClassLike(named) ||
                                           (named->kind == DECL_TYPEDEF && (named->flags & DECL_F_UNKNOWN)));
                outer = i + 1 < n && idCode(typeList, i + 1) == LEX_COLCOL && qualifies ? named : nullptr;
                decl_refAdd(e, DECL_REF_OFTYPE, t, l, c);
                // A function whose result is a library container is typed by
                // the class its elements are as well (and by the smart
                // pointer and its class for elements that are those), as a
                // data member of such a type is: a range-for over a call of
                // it in another file reaches the elements' class.
                if (!keepType && kind == DECL_FUNCTION && e->kind == DECL_FUNCTION && !(e->flags & DECL_F_UNKNOWN) &&
                    decl_cppCode() && cppIsElementContainer(idWord(typeList, i))) {
                    auto arg = g.templateArgs.find(idNodeSerial(typeList, i));
                    if (arg != g.templateArgs.end()) {
                        size_t to = arg->second.find("->");
                        DeclEntity* p = to == std::string::npos ? nullptr : decl_typeArgEntity(arg->second.substr(0, to));
                        DeclEntity* a =
                            decl_typeArgEntity(to == std::string::npos ? arg->second : arg->second.substr(to + 2));
                        if (p && a) decl_refAdd(e, DECL_REF_OFTYPE, p, l, c);
                        if (a && (p || to == std::string::npos)) decl_refAdd(e, DECL_REF_OFTYPE, a, l, c);
                    }
                }
                if (keepType) {
                    e->typeEntity = t;
                    e->typeArg.clear();
                    e->typeArgIndexed = decl_cpp() && cppIsElementContainer(idWord(typeList, i));
                    e->typeArgSmart = false;
                    e->typeArgMapped = false;
                    if (!decl_cpp()) {
                        // C has no templates: the type names no container.
                    } else if (!e->typeArgIndexed && cppIsMap(idWord(typeList, i)) && cppIndexesElement(idWord(typeList, i)))
                        decl_keepMappedValue(e, idNodeSerial(typeList, i));
                    else if (e->typeArgIndexed || cppIsSmartPointer(idWord(typeList, i))) {
                        auto arg = g.templateArgs.find(idNodeSerial(typeList, i));
                        // "P->C": the argument is a smart pointer P to C, kept
                        // for a container's elements only. A data member or
                        // global object is typed by both, in that order:
                        // "->" on an element reaches C in other files too.
                        size_t to = arg == g.templateArgs.end() ? std::string::npos : arg->second.find("->");
                        if (to != std::string::npos && e->typeArgIndexed) {
                            e->typeArg = arg->second.substr(to + 2);
                            e->typeArgSmart = true;
                            if (kind == DECL_MEMBER || kind == DECL_VARIABLE) {
                                DeclEntity* p = decl_typeArgEntity(arg->second.substr(0, to));
                                DeclEntity* a = decl_typeArgEntity(e->typeArg);
                                if (p && a) {
                                    decl_refAdd(e, DECL_REF_OFTYPE, p, l, c);
                                    decl_refAdd(e, DECL_REF_OFTYPE, a, l, c);
                                }
                            }
                        } else if (arg != g.templateArgs.end() && to == std::string::npos) {
                            e->typeArg = arg->second;
                            // A data member or global object is also typed by
                            // the class its smart pointer points to or its
                            // container holds: other files calling through it
                            // reach that class.
                            if (kind == DECL_MEMBER || kind == DECL_VARIABLE) {
                                DeclEntity* a = decl_typeArgEntity(e->typeArg);
                                if (a) decl_refAdd(e, DECL_REF_OFTYPE, a, l, c);
                            }
                        }
                    }
                }
            }
        }
    }
    id_Free(typeList);
    if (keepType && kind != DECL_TYPEDEF && decl_cppCode()) decl_keepDeclaredIterator(e);
    if (hasInit) decl_refAdd(cur, DECL_REF_SET, e, line, column);
    return e;
}

// The file's call entity of a free function's name called with these
// arguments (their type texts, "?" where unknown, as "(a,b)"): an unknown
// function whose type is the argument list.
// Where a call of a free function looks its name up, for the cross-file
// resolver: "::ns" for a call qualified by namespaces (that namespace only),
// else the namespace the call is written in (a member function's class's or
// a function's own where its definition names it: void ns::C::f() {}),
// then a line per using directive in effect ("+L>T": T's names act as L's)
// and per using declaration of the name ("=L>T": T's function of the name is
// L's). Empty: the global namespace with nothing brought in.
// The namespace an unqualified name is looked up from where the parser is:
// the current one, or the namespace of the function being read where its
// definition names a namespace inside the current one.
static uint32_t decl_lookupNamespace()
{
    uint32_t at = g.nsCurrent;
    for (size_t i = g.contexts.size(); i-- > 0;) {
        const DeclEntity* c = g.contexts[i].entity;
        if (!c || c->kind != DECL_FUNCTION) continue;
        const DeclEntity* owner = c;
        for (int up = 0; up < 64 && owner->parent && decl_isClassLike(owner->parent); up++) owner = owner->parent;
        const std::string& mine = g.nsPaths[at];
        const std::string& theirs = g.nsPaths[owner->ns];
        if (theirs.size() > mine.size() && theirs.compare(0, mine.size(), mine) == 0 &&
            (mine.empty() || theirs.compare(mine.size(), 2, "::") == 0))
            at = owner->ns;
        break;
    }
    return at;
}

// A using declaration of a block around the call adds a line "!T": the
// name is T's function and no outer one's.
std::string decl_callScope(const std::string& name, int nsQual)
{
    if (nsQual >= 0) return "::" + g.nsPaths[uint32_t(nsQual)];
    std::string out = g.nsPaths[decl_lookupNamespace()];
    for (const auto& u : g.nsUsings) {
        if (!u.name.empty() && u.name != name) continue;
        if (u.local) {
            out += "\n!";
        } else {
            out += u.name.empty() ? "\n+" : "\n=";
            out += g.nsPaths[u.level];
            out += '>';
        }
        out += g.nsPaths[u.target];
    }
    return out;
}

DeclEntity* decl_callEntity(const std::string& name, const std::string& args, int nsQual, const DeclEntity* within)
{
    std::string scope = decl_cppCode() ? decl_callScope(name, nsQual) : std::string();
    std::string key = name + args;
    // A call written alone in a member function of a class may be one of
    // its members, which the end of the file or the resolver finds: one
    // entity per class, so that what is called through its result follows
    // the member it becomes in each class.
    if (within) key.append("\n#").append(std::to_string(within->serial));
    if (!scope.empty()) {
        key += '\n';
        key += scope;
        // A qualified call whose arguments hold a name the file does not
        // declare (an enumerator, "@Red") is one entity per namespace it is
        // written in: the name is looked up from there, not from the
        // namespace the call names.
        if (nsQual >= 0 && args.find('@') != std::string::npos) {
            key += "\n@";
            key += g.nsPaths[decl_lookupNamespace()];
        }
    }
    DeclEntity*& e = g.callEntities[key];
    if (e) return e;
    e = decl_entityAlloc();
    e->kind = DECL_FUNCTION;
    e->flags = DECL_F_UNKNOWN | DECL_F_UNRESOLVED;
    e->name = name;
    e->type = args;
    e->hasType = true;
    e->scope = std::move(scope);
    if (g.tEntity) decl_traceEntity(e);
    return e;
}

// Whether a qualified name's qualifiers are namespaces only (::f, ns::f):
// such a call names a free function, which its arguments choose.
bool decl_namespaceOnly(const DeclEntity* qual, int nsQual)
{
    return qual && qual->kind == DECL_FILE && nsQual >= 0;
}

// Whether two class entities stand for one class: the same, or types of
// the file's functions only seen used by the same name (each function
// that names a class the file does not show has an unknown type of its
// own).
bool decl_sameClass(const DeclEntity* a, const DeclEntity* b)
{
    if (a == b) return true;
    if (!a || !b || a->kind != DECL_TYPEDEF || b->kind != DECL_TYPEDEF) return false;
    return (a->flags & DECL_F_UNKNOWN) && (b->flags & DECL_F_UNKNOWN) && a->parent == b->parent && a->name == b->name;
}

// The unknown data member name of the class cls, as a member reached through
// an object of cls stands for it: one per class and name in a file, so that
// the v of one class is never the v of another reached elsewhere in the file.
// It is kept out of the name tables, as a name written alone never means it;
// its parent is the class, where the resolver finds the member. (cls may be
// what stands for an object the file does not show: the member of that
// object's class, which the resolver reads from its declaration.) A type of
// the file's functions only seen used is one class for all of them
// (decl_sameClass): the key is its name where it is written.
static DeclEntity* decl_classMember(DeclEntity* cls, std::string_view name)
{
    bool used = cls->kind == DECL_TYPEDEF && (cls->flags & DECL_F_UNKNOWN);
    PlaceholderKey key{used ? cls->parent : cls, std::string()};
    if (used) {
        key.name.assign(cls->name);
        key.name += "::";
    }
    key.name.append(name);
    auto it = g.classMembers.find(key);
    if (it != g.classMembers.end()) return it->second;
    DeclEntity* e = decl_entityAlloc();
    e->kind = DECL_MEMBER;
    e->flags = DECL_F_UNKNOWN | DECL_F_UNRESOLVED;
    e->name.assign(name);
    e->parent = cls;
    g.classMembers.emplace(std::move(key), e);
    if (g.tEntity) decl_traceEntity(e);
    return e;
}

// A data member named through an object (a.m, p->m) is one of the object's
// class, never a name of the scopes around the object: where the lookup from
// the object finds no member of that class (none, or the enclosing class's
// own location in location.location = p, read in a member of a class that
// declares a data member location of another class), the name stands for
// the unknown member of the object's class (decl_classMember), which the
// resolver finds in that class. An object of no class the file tells keeps
// the file's unknown member of the name, unless it stands for an object of
// another file.
// Whether a lookup found a member a class of the file declares.
static bool decl_declaredMember(const DeclEntity* found)
{
    return found && (found->flags & DECL_F_MEMBER) && !(found->flags & DECL_F_UNKNOWN) &&
           decl_isClassLike(found->parent);
}

static DeclEntity* decl_memberOfObject(DeclEntity* object, int refKind, std::string_view name, int access)
{
    DeclEntity* found = decl_lookup(object, name, DECL_MEMBER);
    DeclEntity* cls = decl_objectClass(object, access);
    bool member = decl_declaredMember(found);
    if (cls && (!member || !decl_sameClass(decl_classOf(cls), found->parent))) return decl_classMember(cls, name);
    // An object the file does not show, or a data member of one (g.a.x of
    // another file's g, s.p->x of a member s): the member of what stands
    // for that object, which the resolver types from its declaration.
    if (!member)
        if (DeclEntity* owner = decl_unseenOwner(object, access)) return decl_classMember(owner, name);
    // In C, a member of the result of a function of another file (f()->m),
    // and on through data members of that result (f()->a->m, f()->a.b.m):
    // of the class its declaration returns, or the member before is
    // declared of, which the resolver reads.
    if (!member && !cls && !decl_cpp()) {
        const DeclEntity* up = object;
        for (int depth = 0; up && up->kind == DECL_MEMBER && (up->flags & DECL_F_UNKNOWN) && depth < 64; depth++)
            up = up->parent;
        if (up && up->kind == DECL_FUNCTION && (up->flags & DECL_F_UNKNOWN)) return decl_classMember(object, name);
    }
    return decl_entityLookupCreate(object, DECL_MEMBER, refKind, name, -1);
}

DeclEntity* decl_reference(int refKind, IdList* nameList, DeclEntity* object, int hint, bool arrow = false,
                           bool typeKnown = true)
{
    if (g.contexts.empty()) {
        id_Free(nameList);
        return nullptr;
    }
    std::string name;
    uint32_t line, column;
    DeclEntity* from = object && !decl_isClassLike(object) ? object : decl_currentScope();
    int nsQual = -1;
    DeclEntity* qual = decl_idDecode(nameList, from, name, &line, &column, &nsQual);
    id_Free(nameList);
    decl_flush(line, column, false);
    int access = !typeKnown ? (arrow ? kIndexedArrow : kIndexed) : arrow ? kArrow : kDot;
    bool indexed = decl_elementAccess(access);
    bool viaThis = false;
    // What the reference before reached through an element (g.heldMember),
    // if it is the object this one is reached through.
    DeclEntity* heldOwner = object && g.heldMember.first == object ? g.heldMember.second : nullptr;
    g.heldMember = {nullptr, nullptr};
    if (decl_cppCode()) {
        if (refKind == DECL_REF_INVOCATION) {
            // A member call binds to the member of the class it reaches:
            // Class::f(), a call through a typed object or through "this".
            DeclEntity* cls = nullptr;
            if (qual) {
                // A typedef or alias of the file as qualifier names its class.
                DeclEntity* q = qual->kind == DECL_TYPEDEF ? decl_classOf(qual) : qual;
                cls = decl_isClassLike(q) && q->name != "std" && !decl_typeParameter(q) ? q : nullptr;
            }
            else if (hint == DECL_MEMBER)
                cls = decl_objectClass(object, access);
            // Through an object of a class template's instance: what its
            // members return depends on the object's template arguments, so
            // the call goes through a stand-in for the object, which the
            // resolver reads them from.
            // So does "->" through an object that is no pointer, of a type
            // the file does not show (another file's alias of an instance,
            // Dyn::Ptr o; o->f()): whether it has an operator-> is known
            // once every file is read.
            bool unseenArrow = cls && access == kArrow && (cls->flags & DECL_F_UNKNOWN) && object &&
                               !(object->flags & DECL_F_UNKNOWN) && object->typeArg.empty() &&
                               object->type.find_first_of("*[") == std::string::npos && decl_isObjectKind(object->kind) &&
                               (g.standsFor.empty() || !g.standsFor.count(object)) &&
                               (g.autoTypes.empty() || !g.autoTypes.count(object)) && !decl_iteratorElement(object);
            // An element of such an object (a range-for's) as well, where
            // the file does not tell its class.
            bool instance = !qual && hint == DECL_MEMBER && decl_instanceObject(object);
            if (!qual && hint == DECL_MEMBER &&
                ((cls && (unseenArrow || instance)) || (instance && indexed))) {
                DeclEntity* t = decl_throughObject(object, object->name, access, name);
                decl_refAdd(decl_currentScope(), refKind, t, line, column);
                return t;
            }
            if (cls) {
                bool m;
                DeclEntity* t = decl_memberCallTarget(cls, name, g.callArgs, &m);
                size_t before = g.refs.size();
                decl_refAdd(decl_currentScope(), refKind, t, line, column);
                if (!m && g.refs.size() > before) g.deferred.push_back(DeferredCall{before, cls, name, false, {}, kDot});
                return t;
            }
            // An element of an object of a class the file does not show
            // whole (a range-for's over another file's class): the member of
            // the class its operator[] or begin() gives, which the resolver
            // finds through the object's class.
            if (!qual && hint == DECL_MEMBER && indexed)
                if (DeclEntity* owner = decl_elementOwner(object)) {
                    DeclEntity* t = decl_throughObject(owner, owner->name, kIndexed, name);
                    decl_refAdd(decl_currentScope(), refKind, t, line, column);
                    return t;
                }
            // A call through a data member the file does not show, of an
            // object whose class it knows: a member of that class (or a
            // base) in another file.
            if (!qual && hint == DECL_MEMBER && object) {
                if (heldOwner) {
                    DeclEntity* t = decl_throughObject(heldOwner, object->name, access, name);
                    decl_refAdd(decl_currentScope(), refKind, t, line, column);
                    return t;
                }
                auto via = g.memberOf.find(object);
                if (via != g.memberOf.end() && via->second) {
                    DeclEntity* t = decl_throughObject(via->second, object->name, access, name);
                    decl_refAdd(decl_currentScope(), refKind, t, line, column);
                    return t;
                }
                // Through a data member of an object the file does not show
                // (g.exprs.alloc() of another file's g): a member of the class
                // of that data member, as the resolver reads it.
                auto owner = g.holderOf.find(object);
                if (owner != g.holderOf.end() && owner->second) {
                    DeclEntity* t = decl_throughObject(owner->second, object->name, access, name);
                    decl_refAdd(decl_currentScope(), refKind, t, line, column);
                    return t;
                }
            }
            // A call through an element of a call's result (a range-for's
            // over f()): a member of the class of the result's element,
            // which the resolver reads once it knows the function called.
            if (!qual && hint == DECL_MEMBER && !typeKnown && decl_callResult(object) && !object->name.empty()) {
                DeclEntity* t = decl_throughObject(object, object->name, access, name);
                decl_refAdd(decl_currentScope(), refKind, t, line, column);
                return t;
            }
            // A call through a call's result: the member of the class the
            // called function's declared type names, which the cross-file
            // resolver reads once it knows the function called; through
            // "->" the class that gives (a library smart pointer's).
            if (!qual && hint == DECL_MEMBER && typeKnown && decl_callResult(object)) {
                DeclEntity* t = decl_placeholder(object, name, g.callArgs, access == kArrow);
                decl_refAdd(decl_currentScope(), refKind, t, line, column);
                return t;
            }
            // A call through a plain name the file does not know (not one
            // reached through another object): in a member function a data
            // member the class may declare further down, else (and in other
            // functions) an object of another file.
            if (!qual && hint == DECL_MEMBER && object && (object->flags & DECL_F_UNKNOWN) &&
                (decl_unseenName(object) || g.thisMembers.count(object))) {
                // A static data member named with its class (Holder::s.f()):
                // that class's, wherever the call is.
                auto qualified = g.objectQualifiers.find(object);
                if (qualified != g.objectQualifiers.end() && qualified->second) {
                    DeclEntity* t = decl_throughObject(qualified->second, object->name, access, name);
                    decl_refAdd(decl_currentScope(), refKind, t, line, column);
                    return t;
                }
                if (DeclEntity* encl = decl_enclosingClass()) {
                    // With what is known of its arguments, which choose
                    // among the overloads of the member's class.
                    DeclEntity* t = g.callArgs ? decl_placeholder(object, name, g.callArgs)
                                               : decl_entityLookupCreate(object, hint, refKind, name);
                    if (t && t->kind == DECL_MEMBER) g.calledMembers.insert(t);
                    size_t before = g.refs.size();
                    decl_refAdd(decl_currentScope(), refKind, t, line, column);
                    if (g.refs.size() > before) {
                        g.deferred.push_back(DeferredCall{before, encl, name, false, object->name, access});
                        if (g.callArgs) g.deferred.back().args = *g.callArgs;
                        // A member of a const member's object is const; an
                        // auto copy of it only where declared so.
                        g.deferred.back().constThis =
                            access == kDot && (g.callCopy ? decl_declaredConst(g.callCopy) : decl_inConstMember());
                    }
                    return t;
                }
                DeclEntity* t = decl_throughObject(nullptr, object->name, access, name);
                decl_refAdd(decl_currentScope(), refKind, t, line, column);
                return t;
            }
            if (!qual && !object && hint == DECL_NONE) {
                if (DeclEntity* encl = decl_enclosingClass()) {
                    DeclEntity* t = nullptr;
                    if (g.callArgs) {
                        // A member of the class (or a base) the file shows,
                        // else a free function, which the arguments choose.
                        // A name qualified by namespaces (internal::f())
                        // names no member.
                        DeclEntity* f = nsQual >= 0 ? nullptr : decl_lookup(nullptr, name, DECL_FUNCTION);
                        if (f && f->kind == DECL_FUNCTION && (f->flags & DECL_F_MEMBER) && !(f->flags & DECL_F_UNKNOWN))
                            t = decl_mayOverload(f) || decl_classOpen(f->parent) ? decl_placeholder(f->parent, name, g.callArgs)
                                                                                : f;
                        else if (!f || (f->kind == DECL_FUNCTION && !(f->flags & DECL_F_MEMBER)))
                            t = decl_callEntity(name, *g.callArgs, nsQual, encl);
                    }
                    if (!t) t = decl_entityLookupCreate(nullptr, hint, refKind, name);
                    size_t before = g.refs.size();
                    decl_refAdd(decl_currentScope(), refKind, t, line, column);
                    if (t && (t->flags & DECL_F_UNKNOWN) && g.refs.size() > before)
                        g.deferred.push_back(DeferredCall{before, encl, name, true, {}, kDot, nsQual >= 0});
                    return t;
                }
            }
        }
        // A data member of a call's result (f()->m, a.f().m, and through an
        // auto object that stands for the call): the member of the class the
        // function's declared type names, which the resolver reads once it
        // knows the function called; a call through it goes through it.
        if (refKind != DECL_REF_INVOCATION && !qual && hint == DECL_MEMBER && typeKnown && decl_callResult(object)) {
            DeclEntity* t = decl_placeholder(object, name, nullptr);
            decl_refAdd(decl_currentScope(), refKind, t, line, column);
            return t;
        }
        // "this" stands for its class only in a call; other names after it
        // are looked up from the function as before.
        if (decl_isClassLike(object)) {
            // A data member named through "this" that the file does not
            // show in the class (a base's, the class in another file): the
            // class's unknown member of the name, found through its class.
            if (refKind != DECL_REF_INVOCATION && !qual && hint == DECL_MEMBER &&
                !decl_declaredMember(decl_lookup(nullptr, name, DECL_MEMBER))) {
                DeclEntity* t = decl_classMember(object, name);
                g.thisMembers.insert(t);
                decl_refAdd(decl_currentScope(), refKind, t, line, column);
                return t;
            }
            object = nullptr;
            viaThis = true;
        }
    }
    // The standard library's namespace qualifies a call as a namespace, even
    // where the file never saw it opened (std::max, std::chrono::floor): the
    // call looks in that namespace only, never at the file's own functions
    // of the name.
    if (g.callArgs && qual && !object && hint == DECL_NONE && refKind == DECL_REF_INVOCATION && decl_cppCode()) {
        std::string path;
        const DeclEntity* q = qual;
        for (int up = 0; up < 16 && decl_isClassLike(q) && (q->flags & DECL_F_UNKNOWN); up++, q = q->parent)
            path = path.empty() ? q->name : q->name + "::" + path;
        if ((!q || q->kind == DECL_FILE) && (path == "std" || path.compare(0, 5, "std::") == 0)) {
            nsQual = int(decl_nsQualifier(path, true));
            qual = nullptr;
        }
    }
    if (g.callArgs && (!qual || decl_namespaceOnly(qual, nsQual)) && !object && hint == DECL_NONE &&
        refKind == DECL_REF_INVOCATION && decl_cppCode()) {
        // Namespace qualifiers the file opens leave no qualifier entity
        // (ns::f): the call still looks in that namespace only.
        DeclEntity* found = qual || nsQual >= 0 ? nullptr : decl_lookup(nullptr, name, DECL_FUNCTION);
        if (!found || (found->kind == DECL_FUNCTION && !(found->flags & DECL_F_MEMBER))) {
            DeclEntity* t = decl_callEntity(name, *g.callArgs, nsQual);
            decl_refAdd(decl_currentScope(), refKind, t, line, column);
            return t;
        }
    }
    unsigned long before = g.serial;
    bool nestedType = qual && decl_isClassLike(qual) && decl_cpp() &&
                      (decl_isClassLikeKind(hint & ~kTagOnly) || (hint & ~kTagOnly) == DECL_TYPEDEF);
    DeclEntity* t = nestedType ? decl_nestedLookupCreate(qual, hint, name)
                    : !qual && hint == DECL_MEMBER && object && !decl_isClassLike(object)
                        ? decl_memberOfObject(object, refKind, name, access)
                        : decl_entityLookupCreate(qual ? qual : object, hint, refKind, name, nsQual);
    // (In C a data member is named with its struct only where it is reached
    // through a cast to a pointer to the struct.)
    bool classQualified = qual && decl_isClassLike(qual);
    if (classQualified) decl_keepQualifier(t, qual, before);
    // An object the file does not show named with a class (Holder::s): the
    // class's static data member, which calls through it reach.
    if (t && t->kind == DECL_VARIABLE && (t->flags & DECL_F_UNKNOWN) && hint == DECL_NONE &&
        (decl_cppCode() || classQualified)) {
        if (qual && decl_isClassLike(qual))
            decl_keepOwner(g.objectQualifiers, t, qual);
        else if (!qual && g.objectQualifiers.count(t))
            g.objectQualifiers[t] = nullptr;
    }
    bool baseRef = refKind >= DECL_REF_PRIVATEBASE && refKind <= DECL_REF_VIRTUALPUBLICBASE;
    // A base named by a typedef (typedef Fixture<float> FloatFixture;
    // class T : public FloatFixture) is the class the typedef names.
    if (baseRef && t && t->kind == DECL_TYPEDEF && decl_cppCode()) {
        DeclEntity* c = decl_classOf(t);
        if (c && decl_isClassLike(c)) t = c;
    }
    // A specialization (Printer<const T> : public Printer<T>) is recorded as
    // its template's class: its base of that name is no base of its own.
    if (baseRef && t == decl_currentScope()) return t;
    // A name used, set or modified that the file does not show, named in a
    // member body or with a class the file knows (C::s), is that class's
    // data member (or a base's), else an object of another file: the
    // reference goes to what stands for it under the class, which the
    // resolver finds in that class first. What follows it in the
    // expression still sees the file's unknown object.
    DeclEntity* target = t;
    if (!object && hint == DECL_NONE && decl_unseenName(t) &&
        (refKind == DECL_REF_SET || refKind == DECL_REF_USE || refKind == DECL_REF_MODIFY) &&
        (decl_cppCode() || classQualified)) {
        DeclEntity* cls = !qual ? decl_enclosingClass() : decl_isClassLike(qual) ? qual : nullptr;
        if (cls) {
            target = decl_objectHolder(cls, t->name, kDot);
            g.memberBodyNames.insert(t);
        }
    }
    decl_refAdd(decl_currentScope(), refKind, target, line, column);
    // A data member the file shows, of an object of a class template's
    // instance (Box<Item> b; b.v), whose type the file cannot tell (one of
    // the template's parameters): what is reached through it is reached
    // through the object, whose arguments the resolver reads.
    if (t && t->kind == DECL_MEMBER && !qual && hint == DECL_MEMBER && refKind != DECL_REF_INVOCATION && object &&
        !heldOwner && !indexed && decl_cppCode() && decl_instanceObject(object) && !decl_objectClass(t, kDot) &&
        !decl_objectClass(t, kArrow))
        g.heldMember = {t, decl_objectHolder(object, object->name, access)};
    // (Data members are reached through their class in C as in C++.)
    if (t && t->kind == DECL_MEMBER && (t->flags & DECL_F_UNKNOWN) && (decl_cppCode() || refKind != DECL_REF_INVOCATION)) {
        if (refKind == DECL_REF_INVOCATION) {
            g.calledMembers.insert(t);
        } else if (viaThis) {
            g.thisMembers.insert(t);
        } else if (!qual && hint == DECL_MEMBER && object) {
            // Entities of one name may be reached through objects of several
            // classes: such a one names no class.
            if (heldOwner) {
                g.heldMember = {t, decl_objectHolder(heldOwner, object->name, access)};
            } else if (DeclEntity* c = decl_objectClass(object, access)) {
                auto in = g.memberOf.emplace(t, c);
                if (!in.second && !decl_sameClass(in.first->second, c)) in.first->second = nullptr;
            } else if (DeclEntity* owner = decl_unseenOwner(object, access)) {
                decl_keepOwner(g.holderOf, t, owner);
            } else if (indexed && decl_instanceObject(object)) {
                // A data member of one element of an object of a class
                // template's instance (a range-for's over Array<Entry *>):
                // of the class the instance's arguments make its element,
                // which the resolver reads through the object.
                g.heldMember = {t, decl_objectHolder(object, object->name, access)};
            }
        }
    }
    if (t && refKind >= DECL_REF_PRIVATEBASE && refKind <= DECL_REF_VIRTUALPUBLICBASE && decl_cppCode() &&
        decl_isClassLike(decl_currentScope()))
        g.bases[decl_currentScope()].push_back(t);
    return t;
}

// Database kind of an entity (0: not written).
int decl_dbKind(const DeclEntity* e)
{
    uint32_t f = e->flags;
    bool U = f & DECL_F_UNKNOWN, unres = f & DECL_F_UNRESOLVED, M = f & DECL_F_MEMBER;
    bool N = e->name.empty();
    int acc = (f & DECL_F_ACCESS) >> 2;  // 1 private, 2 protected, 3 public, 0 none
    auto pick = [acc](int a, int b, int c, int other) { return acc == 1 ? a : acc == 2 ? b : acc == 3 ? c : other; };
    switch (e->kind) {
    case DECL_CLASS:
        if (unres)
            return N ? KDB_ENT_UNNAMED_CLASS_TYPE : U ? KDB_ENT_UNKNOWN_CLASS_TYPE : KDB_ENT_UNRESOLVED_CLASS_TYPE;
        if (!M)
            return N                       ? KDB_ENT_UNNAMED_CLASS_TYPE
                   : (f & DECL_F_ABSTRACT) ? KDB_ENT_ABSTRACT_CLASS_TYPE
                                           : KDB_ENT_CLASS_TYPE;
        return N ? pick(KDB_ENT_UNNAMED_PRIVATE_MEMBER_CLASS_TYPE, KDB_ENT_UNNAMED_PROTECTED_MEMBER_CLASS_TYPE,
                        KDB_ENT_UNNAMED_PUBLIC_MEMBER_CLASS_TYPE, KDB_ENT_CLASS_TYPE)
                 : pick(KDB_ENT_PRIVATE_MEMBER_CLASS_TYPE, KDB_ENT_PROTECTED_MEMBER_CLASS_TYPE,
                        KDB_ENT_PUBLIC_MEMBER_CLASS_TYPE, KDB_ENT_CLASS_TYPE);
    case DECL_STRUCT:
        if (unres) return U ? KDB_ENT_UNKNOWN_STRUCT_TYPE : KDB_ENT_UNRESOLVED_STRUCT_TYPE;
        if (!M)
            return N                       ? KDB_ENT_UNNAMED_STRUCT_TYPE
                   : (f & DECL_F_ABSTRACT) ? KDB_ENT_ABSTRACT_STRUCT_TYPE
                                           : KDB_ENT_STRUCT_TYPE;
        return N ? pick(KDB_ENT_UNNAMED_PRIVATE_MEMBER_STRUCT_TYPE, KDB_ENT_UNNAMED_PROTECTED_MEMBER_STRUCT_TYPE,
                        KDB_ENT_UNNAMED_PUBLIC_MEMBER_STRUCT_TYPE, KDB_ENT_STRUCT_TYPE)
                 : pick(KDB_ENT_PRIVATE_MEMBER_STRUCT_TYPE, KDB_ENT_PROTECTED_MEMBER_STRUCT_TYPE,
                        KDB_ENT_PUBLIC_MEMBER_STRUCT_TYPE, KDB_ENT_STRUCT_TYPE);
    case DECL_UNION:
        if (unres) return U ? KDB_ENT_UNKNOWN_UNION_TYPE : KDB_ENT_UNRESOLVED_UNION_TYPE;
        if (!M) return N ? KDB_ENT_UNNAMED_UNION_TYPE : KDB_ENT_UNION_TYPE;
        return N ? pick(KDB_ENT_UNNAMED_PRIVATE_MEMBER_UNION_TYPE, KDB_ENT_UNNAMED_PROTECTED_MEMBER_UNION_TYPE,
                        KDB_ENT_UNNAMED_PUBLIC_MEMBER_UNION_TYPE, KDB_ENT_UNION_TYPE)
                 : pick(KDB_ENT_PRIVATE_MEMBER_UNION_TYPE, KDB_ENT_PROTECTED_MEMBER_UNION_TYPE,
                        KDB_ENT_PUBLIC_MEMBER_UNION_TYPE, KDB_ENT_UNION_TYPE);
    case DECL_ENUM:
        if (!M)
            return N       ? KDB_ENT_UNNAMED_ENUM_TYPE
                   : U     ? KDB_ENT_UNKNOWN_ENUM_TYPE
                   : unres ? KDB_ENT_NONAME
                           : KDB_ENT_ENUM_TYPE;
        return N ? pick(KDB_ENT_UNNAMED_PRIVATE_MEMBER_ENUM_TYPE, KDB_ENT_UNNAMED_PROTECTED_MEMBER_ENUM_TYPE,
                        KDB_ENT_UNNAMED_PUBLIC_MEMBER_ENUM_TYPE, KDB_ENT_ENUM_TYPE)
                 : pick(KDB_ENT_PRIVATE_MEMBER_ENUM_TYPE, KDB_ENT_PROTECTED_MEMBER_ENUM_TYPE,
                        KDB_ENT_PUBLIC_MEMBER_ENUM_TYPE, KDB_ENT_ENUM_TYPE);
    case DECL_ENUMERATOR: return KDB_ENT_ENUMERATOR_OBJECT;
    case DECL_FILE:
        if (!unres) return KDB_KIND_NONE;
        return U ? KDB_ENT_UNKNOWN_FILE : KDB_ENT_UNRESOLVED_HEADER_FILE;
    case DECL_FUNCTION: {
        if (!M) {
            if (U) return KDB_ENT_UNKNOWN_FUNCTION;
            if (!unres) {
                bool isStatic = false;
                size_t p = 0;
                while ((p = e->type.find("static", p)) != std::string::npos) {
                    bool l =
                        p == 0 || !(std::isalnum(static_cast<unsigned char>(e->type[p - 1])) || e->type[p - 1] == '_');
                    size_t q = p + 6;
                    bool r = q >= e->type.size() ||
                             !(std::isalnum(static_cast<unsigned char>(e->type[q])) || e->type[q] == '_');
                    if (l && r) {
                        isStatic = true;
                        break;
                    }
                    p = q;
                }
                return isStatic ? KDB_ENT_STATIC_FUNCTION : KDB_ENT_FUNCTION;
            }
            return KDB_ENT_UNRESOLVED_FUNCTION;
        }
        if (U) return KDB_ENT_UNKNOWN_MEMBER;
        bool c = f & DECL_F_CONST, pu = f & DECL_F_PURE;
        // A member defined outside its class has no access of its own (its
        // declaration gives it), but its constness tells a const overload
        // from the other of the same parameters.
        if (acc == 0) return c ? KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION : KDB_ENT_PUBLIC_MEMBER_FUNCTION;
        if (!unres) {
            if (c && pu)
                return pick(KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION_PURE, KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                            KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION_PURE, KDB_ENT_PUBLIC_MEMBER_FUNCTION);
            if (c)
                return pick(KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION, KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION,
                            KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION, KDB_ENT_PUBLIC_MEMBER_FUNCTION);
            if (pu)
                return pick(KDB_ENT_PRIVATE_MEMBER_FUNCTION_PURE, KDB_ENT_PROTECTED_MEMBER_FUNCTION_PURE,
                            KDB_ENT_PUBLIC_MEMBER_FUNCTION_PURE, KDB_ENT_PUBLIC_MEMBER_FUNCTION);
            return pick(KDB_ENT_PRIVATE_MEMBER_FUNCTION, KDB_ENT_PROTECTED_MEMBER_FUNCTION,
                        KDB_ENT_PUBLIC_MEMBER_FUNCTION, KDB_ENT_PUBLIC_MEMBER_FUNCTION);
        }
        if (c && pu)
            return pick(KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                        KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                        KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION_PURE, KDB_ENT_PUBLIC_MEMBER_FUNCTION);
        if (c)
            return pick(KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION,
                        KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION,
                        KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION, KDB_ENT_PUBLIC_MEMBER_FUNCTION);
        if (pu)
            return pick(KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION_PURE,
                        KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION_PURE,
                        KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION_PURE, KDB_ENT_PUBLIC_MEMBER_FUNCTION);
        return pick(KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION, KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION,
                    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION, KDB_ENT_PUBLIC_MEMBER_FUNCTION);
    }
    case DECL_LOCALVARIABLE: return KDB_ENT_LOCAL_OBJECT;
    case DECL_MACRO: return (U || unres) ? KDB_ENT_UNKNOWN_MACRO : KDB_ENT_MACRO;
    case DECL_MEMBER:
        if (!unres)
            return pick(KDB_ENT_PRIVATE_MEMBER_OBJECT, KDB_ENT_PROTECTED_MEMBER_OBJECT, KDB_ENT_PUBLIC_MEMBER_OBJECT,
                        KDB_ENT_PUBLIC_MEMBER_OBJECT);
        if (U) return KDB_ENT_UNKNOWN_MEMBER;
        return pick(KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_OBJECT, KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_OBJECT,
                    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_OBJECT, KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_OBJECT);
    case DECL_PARAMETER: return KDB_ENT_PARAMETER;
    case DECL_TYPEDEF:
        if (!M) return unres ? KDB_ENT_UNKNOWN_TYPE : KDB_ENT_TYPEDEF_TYPE;
        return pick(KDB_ENT_PRIVATE_MEMBER_TYPEDEF_TYPE, KDB_ENT_PROTECTED_MEMBER_TYPEDEF_TYPE,
                    KDB_ENT_PUBLIC_MEMBER_TYPEDEF_TYPE, KDB_ENT_TYPEDEF_TYPE);
    case DECL_VARIABLE:
        if (U) return KDB_ENT_UNKNOWN_OBJECT;
        return unres ? KDB_ENT_UNRESOLVED_OBJECT : KDB_ENT_GLOBAL_OBJECT;
    default: return KDB_KIND_NONE;
    }
}

// Database kind of a reference, or 0 when it is dropped.
int decl_dbRefKind(const DeclRef& r)
{
    const DeclEntity* t = r.target;
    bool fn = t->kind == DECL_FUNCTION;
    int k;
    switch (r.kind) {
    case DECL_REF_ASM: k = KDB_REF_ASM_USE; break;
    case DECL_REF_DECLARATION: k = KDB_REF_DECLARE; break;
    case DECL_REF_DEFINITION: k = KDB_REF_DEFINE; break;
    case DECL_REF_FRIEND: k = KDB_REF_FRIEND; break;
    case DECL_REF_INACTIVE: k = KDB_REF_INACTIVE_USE; break;
    case DECL_REF_INCLUDE:
    case DECL_REF_UNKNOWNINCLUDE:
    case DECL_REF_SYSINCLUDE:
    case DECL_REF_UNKNOWNSYSINCLUDE: k = KDB_REF_INCLUDE; break;
    case DECL_REF_INVOCATION: k = KDB_REF_CALL; break;
    case DECL_REF_MODIFY: k = KDB_REF_MODIFY; break;
    case DECL_REF_OFTYPE: k = KDB_REF_TYPED; break;
    case DECL_REF_SET: k = KDB_REF_SET; break;
    case DECL_REF_USE: k = KDB_REF_USE; break;
    case DECL_REF_PRIVATEBASE: k = KDB_REF_PRIVATE_BASE; break;
    case DECL_REF_PROTECTEDBASE: k = KDB_REF_PROTECTED_BASE; break;
    case DECL_REF_PUBLICBASE: k = KDB_REF_PUBLIC_BASE; break;
    case DECL_REF_VIRTUALPRIVATEBASE: k = KDB_REF_VIRTUAL_PRIVATE_BASE; break;
    case DECL_REF_VIRTUALPROTECTEDBASE: k = KDB_REF_VIRTUAL_PROTECTED_BASE; break;
    case DECL_REF_VIRTUALPUBLICBASE: k = KDB_REF_VIRTUAL_PUBLIC_BASE; break;
    default: return KDB_KIND_NONE;
    }
    if (t->kind == DECL_LOCALVARIABLE && !g.options[k == KDB_REF_DEFINE ? 0 : 1]) return KDB_KIND_NONE;
    if (t->kind == DECL_PARAMETER && !g.options[k == KDB_REF_DEFINE ? 2 : 3]) return KDB_KIND_NONE;
    if (k == KDB_REF_ASM_USE && fn)
        k = KDB_REF_ASM_CALL;
    else if (k == KDB_REF_INACTIVE_USE && fn)
        k = KDB_REF_INACTIVE_CALL;
    else if (k == KDB_REF_DECLARE && (t->flags & DECL_F_INCLASS))
        k = KDB_REF_CLASS_DECLARE;
    else if (k == KDB_REF_DEFINE && (t->flags & DECL_F_INCLASS))
        k = KDB_REF_CLASS_DEFINE;
    return k;
}

// An object at namespace scope declared in a namespace: "ns::g", as a
// class's; an object name used in one: "ns::g" too (the lookup starts there
// and goes outwards); one qualified by a namespace: "::ns::g" (that
// namespace only). One of the global namespace keeps no long name.
static void decl_objectLongName(DeclEntity* e)
{
    if (e->hasLong || e->ns == 0 || e->name.empty() || !decl_namespaceObject(e)) return;
    e->longName = (e->nsAbsolute ? "::" : "") + decl_nsJoin(e->ns, e->name);
    e->hasLong = true;
}

void decl_writeEntity(DeclEntity* e, int depth)
{
    if (e->written) return;
    e->written = true;
    int kind = decl_dbKind(e);
    if (kind == KDB_KIND_NONE) return;
    if (e->parent && !e->parent->written && depth < 64) decl_writeEntity(e->parent, depth + 1);
    const char* name = e->name.empty() ? "[unnamed]" : e->name.c_str();
    // A class or enumeration of file scope declared in a namespace:
    // "ns::Name", and so a typedef or alias declared there; a class or type
    // name used in one: "ns::Name" too (the lookup starts there and goes
    // outwards); one qualified by a namespace: "::ns::Name" (that namespace
    // only). A name without a namespace has no long name.
    bool declaresType = decl_isClassLike(e) || (e->kind == DECL_ENUM && !(e->flags & DECL_F_UNKNOWN));
    if (!e->hasLong && e->ns != 0 && !e->name.empty() && (declaresType || e->kind == DECL_TYPEDEF) &&
        (!e->parent || e->parent->kind == DECL_FILE)) {
        e->longName = (e->nsAbsolute ? "::" : "") + decl_nsJoin(e->ns, e->name);
        e->hasLong = true;
    }
    decl_objectLongName(e);
    e->writer = kdbwEntityAdd(name, e->hasLong ? e->longName.c_str() : nullptr, e->hasType ? e->type.c_str() : nullptr,
                              kind, e->parent ? e->parent->writer : nullptr, e->metric);
    if (e->defaults) kdbwEntityDefaults(e->writer, e->defaults);
    bool memberFunction = e->kind == DECL_FUNCTION && (e->flags & DECL_F_MEMBER);
    // A function's result type with its template arguments, without the
    // specifiers and the parameter list its type text has ("Array<File> &"
    // of "static Array<File> & ( )"); empty where it has none.
    auto resultWithArguments = [](std::string_view result) {
        for (bool again = true; again;) {
            again = false;
            for (std::string_view word : {"static ", "virtual ", "inline ", "constexpr ", "explicit ", "friend "})
                if (result.substr(0, word.size()) == word) {
                    result.remove_prefix(word.size());
                    again = true;
                }
        }
        size_t open = result.rfind(" (");
        if (open != std::string_view::npos && result.find('(') == open + 1 && result.find('<') < open)
            return result.substr(0, open);
        return std::string_view();
    };
    // A free function's result of a class template's instance (Box<Widget>,
    // Vec<T>) follows its namespace and template lines on one of its own.
    std::string_view freeResult =
        e->kind == DECL_FUNCTION && !memberFunction ? resultWithArguments(e->argType) : std::string_view();
    if ((!e->scope.empty() || !freeResult.empty()) && !memberFunction && e->kind != DECL_TYPEDEF) {
        std::string_view result = freeResult;
        if (result.empty()) {
            kdbwEntityScope(e->writer, e->scope.c_str());
        } else {
            static std::string text;  // one buffer for the run
            text = e->scope;
            text.append("\n" kKdbTemplateArguments).append(result);
            kdbwEntityScope(e->writer, text.c_str());
        }
    } else if (memberFunction && e->argType.empty()) {
        // A member function template's own type parameters alone.
        if (!e->scope.empty()) kdbwEntityScope(e->writer, e->scope.c_str());
    } else if (memberFunction) {
        // A member function's result type with its template arguments
        // ("template arguments:Array<File> &").
        std::string_view result = resultWithArguments(e->argType);
        static std::string text;  // one buffer for the run
        text.clear();
        if (!result.empty()) text.append(kKdbTemplateArguments).append(result);
        // Its own type parameters follow on a line of their own.
        text += e->scope;
        if (!text.empty()) kdbwEntityScope(e->writer, text.c_str());
    } else if (decl_isObjectKind(e->kind) || e->kind == DECL_TYPEDEF) {
        // An object of a class template's instance (also through an alias of
        // the file, using Ptr = Holder<Item>), and such an alias: its type
        // with the arguments, by which the resolver reads what the members
        // of the instance return.
        // An alias template's target as a trait or a substitution reads
        // it follows on a line of its own.
        const std::string* full = decl_instanceText(e);
        bool alias = e->kind == DECL_TYPEDEF && !e->scope.empty();
        if (full || alias) {
            static std::string text;  // one buffer for the run
            text.clear();
            if (full) text.append(kKdbTemplateArguments).append(*full);
            if (alias) text.append(full ? "\n" : "").append(kKdbAliasTemplate).append(e->scope);
            kdbwEntityScope(e->writer, text.c_str());
        }
    }
    if (g.tKdb) {
        std::printf("Decl: KDB %s '%s'", kdbKindName(kind), e->hasLong ? e->longName.c_str() : name);
        if (g.tType) std::printf(" '%s'", e->type.c_str());
        if (g.tHandle) std::printf("[%lu]", e->serial);
        if (g.tParent && e->parent) {
            std::printf(" (%s)", decl_nameOf(e->parent));
            if (g.tHandle) std::printf("[%lu]", e->parent->serial);
        }
        std::printf("\n");
    }
}

// What a file knows of namespaces is what it wrote itself: a name another
// file declares as a namespace may be a class here (or elsewhere), and which
// it is must not depend on the order in which files are read. A qualifier
// the file does not settle is recorded as written, for the cross-file
// resolver to decide.
void decl_nsForget()
{
    g.namespaces.clear();
    g.nsPaths.assign(1, std::string());
    g.nsParents.assign(1, 0);
    g.nsEntered.assign(1, true);
    g.nsQualified.clear();
    g.nsIds.clear();
    g.nsIds.emplace(std::string(), 0);
    g.nsStack.clear();
    g.nsCurrent = 0;
    g.nsUsings.clear();
    g.nsUsingMarks.clear();
    g.aliasUndo.clear();
    g.blockMarks.clear();
    g.nsNamed = false;
    g.nsInline.clear();
}

void decl_freeFile()
{
    decl_nsForget();
    for (DeclEntity* e : g.entities) g.pool.push_back(e);
    g.entities.clear();
    g.refs.clear();
    // clear() wipes every bucket, and the buckets stay as many as the largest
    // file of the run needed: a small file after a large one would pay for
    // the large one's table.
    if (g.tables.bucket_count() > 4 * g.tables.size() + 64)
        decltype(g.tables)().swap(g.tables);
    else
        g.tables.clear();
    g.inactive.clear();
    g.pendHead = g.pendCount = 0;
    g.pendSorted = true;
    g.bases.clear();
    g.placeholders.clear();
    g.usingMembers.clear();
    g.objectHolders.clear();
    g.calledMembers.clear();
    g.callEntities.clear();
    g.autoTypes.clear();
    g.scopedClassNames.clear();
    g.standsFor.clear();
    g.iterators.clear();
    g.addressOf.clear();
    g.lambdaResults.clear();
    g.thisMembers.clear();
    g.memberBodyNames.clear();
    g.memberOf.clear();
    g.classMembers.clear();
    g.holderOf.clear();
    g.heldMember = {nullptr, nullptr};
    g.objectQualifiers.clear();
    g.deferred.clear();
    g.templateScope.clear();
    g.templateDefaults.clear();
    g.templateOwn = 0;
    g.templateHeaders.clear();
    g.templateArgs.clear();
    g.templateTexts.clear();
    g.writtenConditions.clear();
    g.declaringKey = nullptr;
    g.nsAliases.clear();
    g.nsAliasTargets.clear();
    g.cppSeen = false;
}

// Binds the member calls that waited for the end of the file. An implicit
// "this" call that found nothing when it was read goes to a member of the
// class (or a base) declared or defined further on, else to a function of
// the file, else, where the file does not show the whole class, to an
// unknown member of the class for the cross-file resolver. Unknown entities
// that no reference names any more are not written.
void decl_bindDeferred(DeclEntity* file)
{
    if (g.deferred.empty()) return;
    std::unordered_set<DeclEntity*> left;
    std::unordered_map<DeclEntity*, DeclEntity*> moved;
    for (const DeferredCall& d : g.deferred) {
        DeclRef& r = g.refs[d.ref];
        DeclEntity* old = r.target;
        if (d.implicitThis && !(old->flags & DECL_F_UNKNOWN)) continue;
        DeclEntity* m = nullptr;
        if (!d.objectName.empty()) {
            // Through a data member of the class declared below the call; one
            // the file does not show is a member of the class in another file
            // or, where the file shows the whole class, an object of another
            // file.
            DeclEntity* obj = decl_findMember(d.cls, d.objectName);
            const std::string* args = d.args.empty() ? nullptr : &d.args;
            std::string constArgs;
            bool member = obj ? decl_constFollowingMember(obj) : !decl_classComplete(d.cls, 0);
            // A member declared const, or a pointer to const through "->".
            bool constObject = obj && ((d.access == kArrow && decl_pointsToConst(obj)) ||
                                       (d.access == kDot && decl_declaredConst(obj)));
            if (args && ((d.constThis && member) || constObject)) {
                constArgs = d.args + " const";
                args = &constArgs;
            }
            if (!obj) {
                g.callArgs = args;
                m = decl_throughObject(decl_classComplete(d.cls, 0) ? nullptr : d.cls, d.objectName, d.access, d.name);
                g.callArgs = nullptr;
            } else if (obj->kind == DECL_MEMBER && decl_instanceObject(obj)) {
                // Of a class template's instance (also an element of one, a
                // range-for's, whose class the instance's arguments give):
                // through a stand-in.
                g.callArgs = args;
                m = decl_throughObject(obj, obj->name, d.access, d.name);
                g.callArgs = nullptr;
            } else {
                DeclEntity* c = obj->kind == DECL_MEMBER ? decl_objectClass(obj, d.access) : nullptr;
                if (!c) continue;
                bool found;
                m = decl_memberCallTarget(c, d.name, args, &found);
            }
        } else if (DeclEntity* own = d.nsQualified ? nullptr : decl_findMember(d.cls, d.name);
                   // (A friend function the class declares is no member:
                   // the call entity stays, the arguments choose.)
                   own && (own->kind != DECL_FUNCTION || (own->flags & DECL_F_MEMBER))) {
            bool found;
            m = decl_memberCallTarget(d.cls, d.name, decl_callArgsOf(old), &found);
        }
        if (!m && d.implicitThis && !d.nsQualified) {
            // A call entity stays: the resolver chooses among the free
            // functions of every file.
            DeclEntity* f = decl_callArgsOf(old) ? nullptr : decl_findIn(file, d.name, DECL_FUNCTION, false);
            if (f && !(f->flags & DECL_F_UNKNOWN))
                m = f;
            else if (decl_classComplete(d.cls, 0))
                continue;
            else
                m = decl_placeholder(d.cls, d.name, decl_callArgsOf(old));
        }
        if (!m || m == old) continue;
        r.target = m;
        left.insert(old);
        // An entity two calls left for different members moves nowhere.
        auto mv = moved.emplace(old, m);
        if (!mv.second && mv.first->second != m) mv.first->second = nullptr;
    }
    g.deferred.clear();
    if (left.empty()) return;
    // Calls through the result of a call that moved follow it.
    // So do the elements of its result a call goes through (a range-for's).
    for (auto& p : g.placeholders) {
        auto to = moved.find(p.second->parent);
        if (to != moved.end() && to->second) p.second->parent = to->second;
    }
    for (auto& h : g.objectHolders) {
        auto to = moved.find(h.second->parent);
        if (to != moved.end() && to->second) h.second->parent = to->second;
    }
    for (const DeclRef& r : g.refs) left.erase(r.target);
    // A call whose result another call goes through stays: that call's
    // member is found through what it returns.
    for (auto& p : g.placeholders) left.erase(p.second->parent);
    for (auto& h : g.objectHolders) left.erase(h.second->parent);
    for (DeclEntity* e : left)
        if ((e->flags & DECL_F_UNKNOWN) && e->refHead < 0) e->written = true;
}

void decl_fileEnd(DeclEntity* file)
{
    decl_flush(0, 0, true);
    decl_bindDeferred(file);
    metFileEnd(file->hasLong ? file->longName.c_str() : file->name.c_str());
    file->writer = kdbwFileBegin(file->hasLong ? file->longName.c_str() : file->name.c_str(), KDB_ENT_CODE_FILE);
    file->written = true;
    // A file that opens named namespaces lists the inline ones it declares
    // as its file entity's scope (see kdbw.h); C opens none.
    if (g.nsNamed) {
        std::string text = kKdbInlineNamespaces;
        for (const std::string& path : g.nsInline) text += "\n" + path;
        kdbwEntityScope(file->writer, text.c_str());
    }
    // A name the file does not show whose every reference went to what
    // stands for it in its class (decl_reference) is written no more.
    if (!g.memberBodyNames.empty()) {
        std::unordered_set<const DeclEntity*> used;
        for (const DeclRef& r : g.refs) used.insert(r.target);
        for (const DeclEntity* e : g.entities)
            if (e->parent) used.insert(e->parent);
        for (DeclEntity* e : g.memberBodyNames)
            if (!used.count(e)) e->written = true;
    }
    for (DeclEntity* e : g.entities) decl_writeEntity(e, 0);
    for (DeclEntity* e : g.entities) {
        if (!e->writer) continue;
        for (long i = e->refHead; i >= 0; i = g.refs[i].next) {
            const DeclRef& r = g.refs[i];
            if (!r.target->writer) continue;
            int k = decl_dbRefKind(r);
            if (k == KDB_KIND_NONE) continue;
            kdbwReferenceAdd(e->writer, k, kdbKindReverse(k), r.target->writer, r.line, r.column);
            if (g.tKdb) {
                std::printf("Decl: KDB %s '%s'", kdbKindName(k), decl_nameOf(e));
                if (g.tHandle) std::printf(" [%lu]", e->serial);
                std::printf(" -> '%s'", decl_nameOf(r.target));
                if (g.tHandle) std::printf(" [%lu]", r.target->serial);
                if (g.tLine)
                    std::printf("  [%lu,%lu]", static_cast<unsigned long>(r.line),
                                static_cast<unsigned long>(r.column));
                std::printf("\n");
            }
        }
    }
    for (const auto& reg : g.inactive) kdbwInactiveAdd(reg.first, reg.second);
    kdbwFileEnd(file->metric);
    decl_freeFile();
}

void decl_contextExit(uint32_t endLine, uint32_t endColumn)
{
    if (g.contexts.empty()) return;
    Context ctx = g.contexts.back();
    if (g.tContext) {
        DeclEntity* to = g.contexts.size() > 1 ? g.contexts[g.contexts.size() - 2].entity : nullptr;
        if (!ctx.entity)
            std::printf("Decl: ContextExit\n");
        else if (g.contexts.size() > 1 && g.tHandle)
            std::printf("Decl: ContextExit '%s' [%lu] -> '%s' [%lu]\n", decl_nameOf(ctx.entity), ctx.entity->serial,
                        decl_nameOf(to), to ? to->serial : 0UL);
        else if (g.contexts.size() > 1)
            std::printf("Decl: ContextExit '%s' -> '%s'\n", decl_nameOf(ctx.entity), decl_nameOf(to));
        else if (g.tHandle)
            std::printf("Decl: ContextExit '%s' [%lu]\n", decl_nameOf(ctx.entity), ctx.entity->serial);
        else
            std::printf("Decl: ContextExit '%s'\n", decl_nameOf(ctx.entity));
    }
    if (ctx.entity && ctx.entity->kind == DECL_FILE) {
        decl_fileEnd(ctx.entity);
    } else {
        decl_flush(endLine, endColumn, false);
    }
    g.contexts.pop_back();
}

void decl_queue(int hint, int kind, const char* name, const char* text, uint32_t line, uint32_t column, int defFlag)
{
    if (!name) return;
    if (g.pendCount > g.pendHead) {
        const Pending& last = g.pending[g.pendCount - 1];
        if (line < last.line || (line == last.line && column < last.column)) g.pendSorted = false;
    }
    if (g.pendCount == g.pending.size()) g.pending.emplace_back();
    Pending& p = g.pending[g.pendCount++];
    p.hint = hint;
    p.kind = kind;
    p.name = name;
    p.hasText = text != nullptr;
    if (text)
        p.text = text;
    else
        p.text.clear();
    p.line = line;
    p.column = column;
    p.defFlag = defFlag;
}

}  // namespace decl_int

using namespace decl_int;

void declInit(void)
{
    debugRegister("decl", "context", 1, &g.tContext);
    debugRegister("decl", "entity", 1, &g.tEntity);
    debugRegister("decl", "handle", 1, &g.tHandle);
    debugRegister("decl", "line", 1, &g.tLine);
    debugRegister("decl", "parent", 1, &g.tParent);
    debugRegister("decl", "ref", 1, &g.tRef);
    debugRegister("decl", "type", 1, &g.tType);
    debugRegister("decl", "kdb", 1, &g.tKdb);
    PpHooks hooks = *ppHooksGet();
    hooks.declCache = decl_cache;
    hooks.declInactive = declInactive;
    ppHooksSet(&hooks);
}

void declReset(void)
{
    decl_freeFile();
    g.contexts.clear();
    g.pending.clear();
    g.pool.clear();
    g.storage.clear();
    for (int& o : g.options) o = 1;
    g.serial = 0;
}

void declSetOption(int option, int on)
{
    if (option >= 0 && option < 4) g.options[option] = on ? 1 : 0;
}
void declSetLocalobjDefine(int on) { declSetOption(0, on); }
void declSetLocalobjRef(int on) { declSetOption(1, on); }
void declSetParameterDefine(int on) { declSetOption(2, on); }
void declSetParameterRef(int on) { declSetOption(3, on); }

DeclEntity* declFile(const char* path)
{
    if (!path) return nullptr;
    std::string p(path);
    size_t slash = p.rfind('/');
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    return decl_entity(DECL_FILE, base, nullptr, 0, DECL_REF_DEFINITION, true, nullptr, path);
}

// A class defined after template headers of its own: their type
// parameters, for the resolver (an argument of such a parameter is fixed by
// the object, so its T&& is no forwarding reference).
static DeclEntity* decl_classTemplate(DeclEntity* e, int definition)
{
    if (!e || definition != 1 || g.templateOwn >= g.templateScope.size() || !decl_isClassLike(e)) return e;
    std::string text = kKdbTemplateParameters;
    bool defaulted = false;
    for (size_t i = g.templateOwn; i < g.templateScope.size(); i++) {
        if (i > g.templateOwn) text += ' ';
        text += g.templateScope[i];
        defaulted = defaulted || (i < g.templateDefaults.size() && !g.templateDefaults[i].empty());
    }
    if (defaulted) {
        text.append("\n" kKdbTemplateDefaults);
        for (size_t i = g.templateOwn; i < g.templateScope.size(); i++) {
            const std::string& d = i < g.templateDefaults.size() ? g.templateDefaults[i] : std::string();
            text.append(i > g.templateOwn ? " , " : "").append(d.empty() ? "?" : d);
        }
    }
    e->scope = std::move(text);
    return e;
}

DeclEntity* declEntityClass(IdList* name, int refKind, int definition)
{
    // "class" with neither a name nor a body is no C++: a C member or object
    // named class (unsigned int class;) in a C header read as C++ by default.
    bool named = definition != 0;
    for (int i = 0, n = idCount(name); i < n && !named; i++) named = idWord(name, i) != nullptr;
    if (named) g.cppSeen = true;
    return decl_classTemplate(decl_record(DECL_CLASS, name, nullptr, 0, refKind, definition, nullptr, false, nullptr),
                              definition);
}
DeclEntity* declEntityStruct(IdList* name, int refKind, int definition)
{
    return decl_classTemplate(decl_record(DECL_STRUCT, name, nullptr, 0, refKind, definition, nullptr, false, nullptr),
                              definition);
}
DeclEntity* declEntityUnion(IdList* name, int refKind, int definition)
{
    return decl_classTemplate(decl_record(DECL_UNION, name, nullptr, 0, refKind, definition, nullptr, false, nullptr),
                              definition);
}
DeclEntity* declEntityEnum(IdList* name, uint32_t flags, int refKind)
{
    return decl_record(DECL_ENUM, name, nullptr, flags, refKind, DECL_DERIVE, nullptr, false, nullptr);
}
void declEnumScoped(DeclEntity* e)
{
    e->type = "enum class";
    e->hasType = true;
}
DeclEntity* declEntityEnumerator(IdList* name, uint32_t flags, int refKind)
{
    return decl_record(DECL_ENUMERATOR, name, nullptr, flags, refKind, DECL_DERIVE, nullptr, false, nullptr);
}
DeclEntity* declEntityFunction(IdList* name, IdList* type, uint32_t flags, int refKind, const char* paramText)
{
    return decl_record(DECL_FUNCTION, name, type, flags, refKind, DECL_DERIVE, nullptr, false, paramText);
}
DeclEntity* declEntityParameter(IdList* name, IdList* type, uint32_t flags, int refKind)
{
    return decl_record(DECL_PARAMETER, name, type, flags, refKind, DECL_DERIVE, nullptr, false, nullptr);
}
DeclEntity* declEntityTypedef(IdList* name, IdList* type, uint32_t flags, int refKind, DeclEntity* specifier)
{
    return decl_record(DECL_TYPEDEF, name, type, flags, refKind, DECL_DERIVE, specifier, false, nullptr);
}
DeclEntity* declEntityVariable(IdList* name, IdList* type, uint32_t flags, int refKind, int hasInitializer)
{
    return decl_record(DECL_VARIABLE, name, type, flags, refKind, DECL_DERIVE, nullptr, hasInitializer != 0, nullptr);
}

void declContextEnter(DeclEntity* entity)
{
    g.contexts.push_back(Context{entity, 0});
    if (entity) {
        entity->flags &= ~DECL_F_UNRESOLVED;
        if (decl_isClassLike(entity))
            metClass(entity->name.c_str());
        else if (entity->kind == DECL_FILE)
            entity->metric = metFile();
    }
    if (g.tContext) {
        if (!entity)
            std::printf("Decl: ContextEnter\n");
        else if (g.tHandle)
            std::printf("Decl: ContextEnter '%s' [%lu]\n", decl_nameOf(entity), entity->serial);
        else
            std::printf("Decl: ContextEnter '%s'\n", decl_nameOf(entity));
    }
}

void declContextExit(uint32_t endLine) { decl_contextExit(endLine, 0); }

void declContextExitAt(uint32_t endLine, uint32_t endColumn) { decl_contextExit(endLine, endColumn + 1); }

void declDeclaredContextEnter(DeclEntity* function)
{
    g.declaredContexts.push_back(function ? function->flags & DECL_F_UNRESOLVED : 0);
    declContextEnter(function);
}

void declDeclaredContextExitAt(uint32_t endLine, uint32_t endColumn)
{
    DeclEntity* function = g.contexts.empty() ? nullptr : g.contexts.back().entity;
    decl_contextExit(endLine, endColumn + 1);
    if (g.declaredContexts.empty()) return;
    if (function) function->flags |= g.declaredContexts.back();
    g.declaredContexts.pop_back();
}

void declContextAccess(int access)
{
    if (!g.contexts.empty()) g.contexts.back().access = access;
}

void declFunctionDefaults(DeclEntity* function, int count)
{
    if (function && function->kind == DECL_FUNCTION && count > 0)
        function->defaults = std::max(function->defaults, uint32_t(count));
}

void declFunctionMetrics(DeclEntity* function, uint32_t firstLine, uint32_t endLine)
{
    if (!function) return;
    function->metric = metFunction(firstLine, endLine, function->name.c_str());
}

// Designated initializers: the class an object declared of this type list
// is, for the designators (.m) of its braced initializer, with *arrays its
// array dimensions (the braces around its elements first): the class the
// declaration defines, else the struct, union, class or typedef the list
// names last, through the file's typedefs; null for a pointer, a reference,
// an enumeration, a qualified or template name, or a typedef of a pointer.
DeclEntity* declInitializedClass(const IdList* type, DeclEntity* specifier, int* arrays)
{
    *arrays = 0;
    if (g.contexts.empty()) return nullptr;
    const char* word = nullptr;
    int hint = DECL_TYPEDEF;
    for (int i = 0, n = idCount(type); i < n; ++i) {
        switch (idCode(type, i)) {
        case LEX_LBRACK: ++*arrays; break;
        case LEX_STAR:
        case LEX_AMP:
        case LEX_ANDAND:
        case LEX_ENUM:
        case LEX_COLCOL:
        case LEX_LT:
        case LEX_LPAREN: return nullptr;
        case LEX_STRUCT: hint = DECL_STRUCT | kTagOnly; break;
        case LEX_UNION: hint = DECL_UNION | kTagOnly; break;
        case LEX_CLASS: hint = DECL_CLASS | kTagOnly; break;
        case LEX_IDENT: word = idWord(type, i); break;
        default: break;
        }
    }
    DeclEntity* t = specifier && decl_isClassLike(specifier) ? specifier
                    : word ? decl_entityLookupCreate(nullptr, hint, DECL_REF_OFTYPE, word, -1)
                           : nullptr;
    for (int depth = 0; t && t->kind == DECL_TYPEDEF && !(t->flags & DECL_F_UNKNOWN); ++depth, t = t->typeEntity) {
        if (depth >= 16 || t->type.find_first_of("*&(") != std::string::npos) return nullptr;
        *arrays += int(std::count(t->type.begin(), t->type.end(), '['));
    }
    return decl_mayBeClass(t) ? t : nullptr;
}

// A designator (.m) of a braced initializer of an object of owner (a class,
// or what stands for a data member under one): a Set reference to owner's
// data member m (or a base's), which the resolver finds in owner's class
// where the file does not show it; with no owner, the file's unknown member
// of the name. Where into says the designation goes on into m (.m.n, .m[i],
// or braces of its own), returns what it designates into: m's class where
// the file declares m (*arrays its array dimensions), else what stands for
// m under owner (*arrays -1: not known); else null.
DeclEntity* declDesignator(DeclEntity* owner, IdList* nameList, bool into, int* arrays)
{
    *arrays = -1;
    if (g.contexts.empty() || idCount(nameList) != 1 || idCode(nameList, 0) != LEX_IDENT) {
        id_Free(nameList);
        return nullptr;
    }
    if (!owner) {
        decl_reference(DECL_REF_SET, nameList, nullptr, DECL_MEMBER);
        return nullptr;
    }
    std::string name(idWord(nameList, 0));
    uint32_t line = idNodeLine(nameList, 0), column = idNodeColumn(nameList, 0);
    id_Free(nameList);
    decl_flush(line, column, false);
    DeclEntity* cls = decl_classOf(owner);
    DeclEntity* found = decl_isClassLike(cls) ? decl_findMember(cls, name) : nullptr;
    bool declared = decl_declaredMember(found) && found->kind == DECL_MEMBER;
    decl_refAdd(decl_currentScope(), DECL_REF_SET, declared ? found : decl_classMember(owner, name), line, column);
    if (!into) return nullptr;
    if (!declared) return decl_objectHolder(owner, name, kDot);
    *arrays = int(std::count(found->type.begin(), found->type.end(), '['));
    return found->type.find_first_of("*&") == std::string::npos ? decl_typeClass(found, kDot) : nullptr;
}

DeclEntity* declRef(int refKind, IdList* name, DeclEntity* object)
{
    return decl_reference(refKind, name, object, DECL_NONE);
}
DeclEntity* declRefCall(IdList* name, const std::string& args, DeclEntity* object, int arrow, bool objectConst,
                        const DeclEntity* copy)
{
    g.callArgs = &args;
    g.callCopy = copy;
    if (decl_constCall(object, arrow, objectConst)) {
        g.constCallArgs = args;
        g.constCallArgs += " const";
        g.callArgs = &g.constCallArgs;
    }
    DeclEntity* t = arrow == kNoMember ? decl_reference(DECL_REF_INVOCATION, name, nullptr, DECL_NONE)
                                       : decl_reference(DECL_REF_INVOCATION, name, object, DECL_MEMBER,
                                                        arrow > 0 || arrow == kIndexedThenArrow, arrow >= 0);
    g.callArgs = nullptr;
    g.callCopy = nullptr;
    return t;
}
DeclEntity* declRefFreeCall(IdList* nameList, const std::string& args)
{
    if (g.contexts.empty() || !decl_cppCode()) {
        id_Free(nameList);
        return nullptr;
    }
    std::string name;
    uint32_t line, column;
    decl_idDecode(nameList, decl_currentScope(), name, &line, &column, nullptr);
    id_Free(nameList);
    decl_flush(line, column, false);
    DeclEntity* t = decl_callEntity(name, args);
    decl_refAdd(decl_currentScope(), DECL_REF_INVOCATION, t, line, column);
    return t;
}
DeclEntity* declRefMember(int refKind, IdList* name, DeclEntity* object)
{
    return decl_reference(refKind, name, object, DECL_MEMBER);
}
DeclEntity* declRefMemberVia(int refKind, IdList* name, DeclEntity* object, int arrow)
{
    return decl_reference(refKind, name, object, DECL_MEMBER, arrow > 0 || arrow == kIndexedThenArrow, arrow >= 0);
}
DeclEntity* declThisClass(void)
{
    if (!decl_cpp()) return nullptr;
    g.cppSeen = true;
    return decl_enclosingClass();
}
void declDefaultArgument(void)
{
    if (decl_cpp()) g.cppSeen = true;
}
void declTemplateParameter(const char* name)
{
    g.cppSeen = true;
    if (name && *name) {
        g.templateScope.push_back(name);
        g.templateDefaults.resize(g.templateScope.size());
    }
}
void declTemplateParameterDefault(const std::string& text)
{
    if (!g.templateDefaults.empty() && g.templateDefaults.size() == g.templateScope.size())
        g.templateDefaults.back() = text;
}
size_t declTemplateScopeMark(void)
{
    size_t outer = g.templateOwn;
    g.templateOwn = g.templateScope.size();
    g.templateHeaders.emplace_back();
    return outer;
}
void declTemplateScopeRelease(size_t mark)
{
    if (g.templateOwn < g.templateScope.size()) g.templateScope.resize(g.templateOwn);
    g.templateDefaults.resize(g.templateScope.size());
    g.templateOwn = std::min(mark, g.templateScope.size());
    if (!g.templateHeaders.empty()) g.templateHeaders.pop_back();
}
void declTemplateHeader(const std::string& words)
{
    // A template of no type parameter (template <size_t N>) is C++ too.
    if (decl_cpp()) g.cppSeen = true;
    if (g.templateHeaders.empty()) return;
    DeclState::TemplateHeader& h = g.templateHeaders.back();
    h.words = words;
    h.headers++;
    h.enable.clear();
    h.writtenText.clear();
    h.writtenKey.clear();
}
void declTemplateWrittenCondition(const std::string& text, const std::string& key)
{
    if (g.templateHeaders.empty() || g.templateHeaders.back().headers == 0 || key.empty()) return;
    DeclState::TemplateHeader& h = g.templateHeaders.back();
    h.writtenText.append(h.writtenText.empty() ? "" : ", ").append(text);
    h.writtenKey.append(h.writtenKey.empty() ? "" : " ; ").append(key);
}
const std::string* declTemplateHeaderWords(void)
{
    if (g.templateHeaders.empty() || g.templateHeaders.back().headers == 0) return nullptr;
    return &g.templateHeaders.back().words;
}
void declAliasTemplate(DeclEntity* alias, const std::string& record)
{
    if (alias && alias->kind == DECL_TYPEDEF) alias->scope = record;
}
void declTemplateEnable(const std::string& condition)
{
    if (g.templateHeaders.empty() || g.templateHeaders.back().headers == 0 || condition.empty()) return;
    std::string& enable = g.templateHeaders.back().enable;
    enable.append(enable.empty() ? "" : "&").append("(" + condition + ")");
}
bool declIsTemplateParameter(const char* name)
{
    return name && decl_templateParameterNamed(name);
}

namespace decl_int {

bool decl_templateParameterNamed(std::string_view name)
{
    if (name.empty()) return false;
    for (const std::string& p : g.templateScope)
        if (p == name) return true;
    return false;
}

bool decl_typeParameter(const DeclEntity* t) { return t && decl_templateParameterNamed(t->name); }

}  // namespace decl_int

void declTemplateArgument(unsigned long serial, const char* name)
{
    if (name && *name) g.templateArgs[serial] = name;
}
void declTemplateText(unsigned long serial, const std::string& text)
{
    g.templateTexts[serial] = text;
}
const char* declTemplateTextAt(unsigned long serial)
{
    auto it = g.templateTexts.find(serial);
    return it == g.templateTexts.end() ? nullptr : it->second.c_str();
}
DeclEntity* declRefBase(int baseKind, IdList* name)
{
    // A base named with template arguments is kept as written on a line of
    // the class's scope.
    DeclEntity* cls = decl_cppCode() ? decl_currentScope() : nullptr;
    if (cls && decl_isClassLike(cls) && !g.templateTexts.empty()) {
        static std::string text;  // one buffer for the run
        idTextInto(name, text, declTemplateTextAt);
        if (text.find('<') != std::string::npos) {
            text.insert(0, "\n" kKdbTemplateBase);
            if (cls->scope.find(text) == std::string::npos) cls->scope += text;
        }
    }
    return decl_reference(baseKind, name, nullptr, DECL_CLASS);
}
DeclEntity* declRefType(int refKind, IdList* name) { return decl_reference(refKind, name, nullptr, DECL_TYPEDEF); }

void decl_cache(int hint, int refKind, const char* name, const char* text, uint32_t line, uint32_t column, int defFlag)
{
    decl_queue(hint, refKind, name, text, line, column, defFlag);
}
void declCacheMacro(const char* name, const char* value, uint32_t line, uint32_t column)
{
    decl_queue(DECL_MACRO, 0, name, value ? value : "", line, column, 1);
}
void declCacheRef(int hint, int refKind, const char* name, uint32_t line, uint32_t column)
{
    decl_queue(hint, refKind, name, nullptr, line, column, 0);
}

void declInactive(uint32_t firstLine, uint32_t lastLine)
{
    if (!g.inactive.empty()) {
        auto& last = g.inactive.back();
        if (lastLine > last.first && firstLine < last.second) {
            if (firstLine < last.first) last.first = firstLine;
            if (lastLine > last.second) last.second = lastLine;
            return;
        }
    }
    g.inactive.emplace_back(firstLine, lastLine);
}

bool declQualifiedIsType(const IdList* name)
{
    if (g.contexts.empty() || !name) return false;
    bool other = false;
    return decl_namedClass(name, &other) != nullptr || other;
}
bool declIsTypeName(const char* name)
{
    if (!name || !*name || g.contexts.empty()) return false;
    bool cpp = lexLanguage() == 1;
    for (DeclEntity* s = decl_currentScope(); s; s = s->parent) {
        auto it = g.tables.find(ScopeKey{s, name});
        if (it != g.tables.end()) {
            bool type = false;
            for (DeclEntity* e = it->second.head; e; e = e->nextSame) {
                switch (e->kind) {
                case DECL_TYPEDEF: type = true; break;
                case DECL_CLASS:
                case DECL_STRUCT:
                case DECL_UNION:
                case DECL_ENUM:
                    if (cpp) type = true;
                    break;
                case DECL_MACRO:
                case DECL_FILE: break;
                default:
                    // An object or function of the name hides the type; one only
                    // guessed from a use (unknown) does not.
                    if (!(e->flags & DECL_F_UNKNOWN)) return false;
                    break;
                }
            }
            if (type) return true;
        }
        if (s->flags & DECL_F_UNRESOLVED) break;
    }
    return false;
}

bool declCppCode(void) { return decl_cppCode(); }

void declNamespaceName(const char* name)
{
    g.cppSeen = true;
    if (name && *name) g.namespaces.insert(name);
}

void declNamespaceEnter(const char* name)
{
    g.nsUsingMarks.push_back(g.nsUsings.size());
    g.nsStack.push_back(g.nsCurrent);
    if (!name || !*name) return;  // an anonymous namespace's names are found from around it
    g.nsNamed = true;
    g.nsCurrent = decl_nsIntern(decl_nsJoin(g.nsCurrent, name));
    if (!g.nsEntered[g.nsCurrent]) {
        g.nsEntered[g.nsCurrent] = true;
        g.nsQualified.clear();
    }
}

// Whether the parser is in a block of a function body (not in a class
// declared there).
static bool decl_inBlock()
{
    DeclEntity* s = decl_currentScope();
    return !g.blockMarks.empty() && s && s->kind == DECL_FUNCTION;
}

void declNamespaceAlias(const char* alias, const char* target)
{
    if (!alias || !*alias || !target || !*target) return;
    std::string path = target;
    bool absolute = path.compare(0, 2, "::") == 0;
    if (absolute) path.erase(0, 2);
    // Every name of the target is a namespace's, as a qualifier too.
    for (size_t at = 0; at <= path.size();) {
        size_t cut = path.find("::", at);
        if (cut == std::string::npos) cut = path.size();
        declNamespaceName(path.substr(at, cut - at).c_str());
        at = cut + 2;
    }
    uint32_t id = decl_nsQualifier(path, absolute);
    g.nsAliasTargets.insert(id);
    std::string key = decl_nsJoin(g.nsCurrent, alias);
    if (decl_inBlock()) {
        auto was = g.nsAliases.find(key);
        bool had = was != g.nsAliases.end();
        g.aliasUndo.push_back(DeclState::AliasUndo{key, had ? was->second : 0, had});
    }
    g.nsAliases[key] = id;
}

// The namespace a qualified name's qualifier part written here names
// ("a::b", "::a::b"; "" or "::" the global one).
static uint32_t decl_usingTarget(const std::string& written)
{
    bool absolute = written.compare(0, 2, "::") == 0;
    return decl_nsQualifier(absolute ? written.substr(2) : written, absolute);
}

// Whether using declarations and directives read now act for the calls of
// the file: at namespace scope of C++ and in a function's blocks (a class's
// using names a base's member).
static bool decl_usingApplies()
{
    DeclEntity* s = decl_currentScope();
    return decl_cppCode() && s && (s->kind == DECL_FILE || decl_inBlock());
}

void declUsingNamespace(const char* target)
{
    if (!target || !*target || !decl_usingApplies()) return;
    uint32_t t = decl_usingTarget(target);
    // The names act as members of the nearest namespace enclosing both.
    uint32_t level = t, from = decl_lookupNamespace();
    for (;; level = decl_nsParent(level)) {
        bool encloses = false;
        for (uint32_t c = from;; c = decl_nsParent(c)) {
            if (c == level) encloses = true;
            if (encloses || c == 0) break;
        }
        if (encloses || level == 0) break;
    }
    g.nsUsings.push_back(DeclState::NsUsing{level, t, std::string()});
}

void declUsingName(const char* qualified)
{
    if (!qualified || !decl_usingApplies()) return;
    std::string q = qualified;
    size_t cut = q.rfind("::");
    if (cut == std::string::npos || cut + 2 >= q.size()) return;
    uint32_t t = decl_usingTarget(q.substr(0, cut));
    g.nsUsings.push_back(DeclState::NsUsing{g.nsCurrent, t, q.substr(cut + 2), decl_inBlock()});
}

bool declInClassBody(void)
{
    DeclEntity* s = g.contexts.empty() ? nullptr : decl_currentScope();
    return decl_cpp() && s && decl_isClassLike(s);
}

void declUsingMember(IdList* qualified)
{
    if (!declInClassBody() || idCount(qualified) < 3) {
        id_Free(qualified);
        return;
    }
    g.cppSeen = true;  // C has no using
    DeclEntity* scope = decl_currentScope();
    std::string name;
    uint32_t line, column;
    int nsQual = -1;
    DeclEntity* qual = decl_idDecode(qualified, scope, name, &line, &column, &nsQual);
    id_Free(qualified);
    decl_flush(line, column, false);
    DeclEntity* cls = decl_classOf(qual);
    if (!decl_isClassLike(cls) || name.empty()) return;  // a namespace's name: nothing a class holds
    g.usingMembers.insert(PlaceholderKey{scope, name});
    // The member as the file shows it, else one of the class in another file.
    DeclEntity* m = decl_findMember(cls, name);
    decl_refAdd(scope, DECL_REF_USE, m ? m : decl_placeholder(cls, name, nullptr), line, column);
}

void declBlockEnter(void) { g.blockMarks.emplace_back(g.nsUsings.size(), g.aliasUndo.size()); }

void declBlockLeave(void)
{
    if (g.blockMarks.empty()) return;
    auto [usings, undo] = g.blockMarks.back();
    g.blockMarks.pop_back();
    g.nsUsings.resize(usings);
    // Latest first, so that an alias written twice in the block comes back
    // to what it was before the block.
    while (g.aliasUndo.size() > undo) {
        DeclState::AliasUndo& u = g.aliasUndo.back();
        if (u.had)
            g.nsAliases[u.key] = u.old;
        else
            g.nsAliases.erase(u.key);
        g.aliasUndo.pop_back();
    }
}

void declNamespaceInline(const char* name)
{
    if (!name || !*name) return;
    std::string path = decl_nsJoin(g.nsCurrent, name);
    if (std::find(g.nsInline.begin(), g.nsInline.end(), path) == g.nsInline.end()) g.nsInline.push_back(path);
    g.nsIds[path] = g.nsCurrent;
    g.nsQualified.clear();
}

void declNamespaceLeave(void)
{
    if (!g.nsUsingMarks.empty()) {
        g.nsUsings.resize(g.nsUsingMarks.back());
        g.nsUsingMarks.pop_back();
    }
    if (g.nsStack.empty()) return;
    g.nsCurrent = g.nsStack.back();
    g.nsStack.pop_back();
}

int declEntityKind(const DeclEntity* e) { return e ? e->kind : 0; }
uint32_t declEntityFlags(const DeclEntity* e) { return e ? e->flags : 0; }
const char* declEntityName(const DeclEntity* e) { return e ? e->name.c_str() : ""; }
