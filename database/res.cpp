// Cross-file resolver. See res.h for the order of the entity list.
#include "database/res.h"

#include "database/cpplib.h"
#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/overload.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The class a member is looked for in: the class the class lookup finds
// for a class name, or, for a name the lookup does not read (a typedef, a
// name no class of the project has), that name as before.
struct ClassKey {
    KdbrEntity* cls = nullptr;
    std::string_view name;
    bool empty() const { return !cls && name.empty(); }
    bool operator==(const ClassKey& o) const { return cls == o.cls && (cls || name == o.name); }
    bool operator!=(const ClassKey& o) const { return !(*this == o); }
};

// A registered function or object: the entity and, for a member, its parent.
struct Node {
    KdbrEntity* entity;
    KdbrEntity* parent;
};

// Nodes under one name in registration order. They are visited as the ring
// the lookups expect: the first registered, then the others newest first.
struct Ring {
    std::vector<Node> nodes;
    template <class Pred> Node* find(Pred pred)
    {
        size_t n = nodes.size();
        if (n == 0) return nullptr;
        if (pred(nodes[0])) return &nodes[0];
        for (size_t i = n - 1; i >= 1; i--)
            if (pred(nodes[i])) return &nodes[i];
        return nullptr;
    }
};

// A function's trailing parameters with a default argument, and whether
// any of its declarations recorded them (a database written before, and C,
// did not).
struct Defaults {
    uint32_t count = 0;
    bool known = false;
};

// The members of one name in one class, as positions in the name's ring,
// read while the ring held ringSize nodes.
struct ClassMembers {
    static constexpr size_t kNone = ~size_t(0);
    size_t ringSize = kNone;
    size_t first = kNone;
    std::vector<KdbrEntity*> members;
    std::vector<size_t> at;
};

// A ring's nodes by long name, as positions, for its first indexed nodes.
struct RingLongNames {
    size_t indexed = 0;
    std::unordered_map<std::string_view, std::vector<size_t>> at;
};

using EntityTable = std::unordered_map<std::string_view, KdbrEntity*>;
using RingTable = std::unordered_map<std::string_view, Ring>;

struct Tables {
    EntityTable classes, enumerators, files, macros, types;
    RingTable functions, variables;
    // Base class names of a class name, read when first needed.
    std::unordered_map<std::string_view, std::vector<std::string_view>> bases;
    // Unknown members of a named class (C++ calls of a member the calling
    // file does not show), bound once every member is registered.
    std::vector<KdbrEntity*> classMembers;
    // C++ calls of a free function with what is known of their arguments,
    // bound once every function of every file is registered; those no
    // overload can take, by name.
    std::vector<KdbrEntity*> calls;
    EntityTable unboundCalls;
    // The class global objects of a name (by access and name) and the
    // results of functions of a name (by class and name) stand for, read
    // once: many calls go through the same few.
    std::unordered_map<std::string, ClassKey> globalClass, resultClass;
    // The bases of a class found by the class lookup, as member lookup
    // walks them.
    std::unordered_map<const KdbrEntity*, std::vector<ClassKey>> memberBases;
    // Class lookup: the resolved classes of a bare name in registration
    // order, the unresolved class names standing alone, what each unresolved
    // class name was found to name (nullptr: no class it can see), the base
    // classes of a class, the files each file includes (directly or through
    // its includes), and whether a file holds C++ (nested classes are then
    // hidden from outside their class).
    std::unordered_map<std::string_view, std::vector<KdbrEntity*>> classesByName;
    EntityTable unresolvedClasses;
    std::unordered_map<const KdbrEntity*, KdbrEntity*> classFound;
    std::unordered_set<const KdbrEntity*> classDeciding;
    std::unordered_map<const KdbrEntity*, std::vector<KdbrEntity*>> baseClasses;
    std::unordered_map<const KdbfFile*, std::unordered_set<const KdbfFile*>> includeClosure;
    std::unordered_map<const KdbfFile*, std::vector<KdbfFile*>> directIncludes;
    std::unordered_map<const KdbfFile*, bool> cppFile;
    EntityTable filesExact;  // resolved files by long name, for include links
    // The namespaces that hold a class of the project, and those around
    // them, read once when first needed.
    std::unordered_set<std::string_view> classNamespaces;
    bool classNamespacesRead = false;
    // The namespaces free functions are declared in, and those around them.
    std::unordered_set<std::string_view> functionNamespaces;
    // The functions calls of a name see from one place (by name, file,
    // scope and their arguments' namespaces), and how many are kept.
    std::unordered_map<std::string, std::vector<KdbrEntity*>> callCandidates;
    size_t callCandidatesKept = 0;
    // Function rings by long name, built as they are searched.
    std::unordered_map<const Ring*, RingLongNames> longNames;
    // The members of a name in a class that calls choose among.
    std::unordered_map<std::string, ClassMembers> classMembersOfName;
    // The overload choice, made when first needed.
    std::shared_ptr<struct Overloads> overloads;
    // Whether a parameter type's name is a template parameter's, per name.
    std::unordered_map<std::string_view, bool> genericNames;
    // Functions of one file (static): candidates only for calls that see
    // them, from that file or one that includes it.
    RingTable staticFunctions;
    // The type of a call's result as an argument ("=f(a,b)"), by calling
    // file and text, and how deep such results are being typed now.
    std::unordered_map<std::string, std::string> resultTypes;
    int resultDepth = 0;
    // The result type of each function pointer typedef's name, empty where
    // typedefs of the name differ.
    std::unordered_map<std::string_view, std::string_view> pointerTypes;
    // The free functions of the rings by name, namespace and long name
    // ("name\0ns\0long name"), and, for names a C++ declaration looked up,
    // by namespace and parameter list as looseParameters gives it
    // ("ns\0list"): each key's newest node, so that a declaration finds
    // what a walk of the ring would without walking it.
    struct FreePlace {
        KdbrEntity* entity;
        size_t place;
    };
    std::unordered_map<std::string, FreePlace> freeLists;
    std::unordered_map<std::string_view, std::unordered_map<std::string, FreePlace>> looseLists;
    // Types declared in a class, by name: a use qualified by its class
    // ("Kind::value") stands for the one of that class.
    std::unordered_map<std::string_view, std::vector<KdbrEntity*>> nestedTypes;
    // Member functions of a class no file declares, which the namespaces
    // of the project may show to be free functions of a namespace.
    // With each, its place in its name's ring of functions.
    std::vector<std::pair<KdbrEntity*, size_t>> namespaceDefinitions;
    // The defaults the declarations joined to a function give it, and
    // whether any file lists defaults (the database was written by an
    // analyzer that records them).
    std::unordered_map<const KdbrEntity*, Defaults> joinedDefaults;
    bool recordsDefaults = false;
};

struct ResolverState {
    bool resolved = false;
    KdbfFile* ring = nullptr;
    std::vector<KdbrEntity*> reps;
    // Operators written as such that no operator function takes: neither
    // listed nor named by any reference.
    std::unordered_set<const KdbrEntity*> hidden;
    // The namespaces of definitions written "void ns::f() {}" in a file that
    // took ns for a class (see passNamespaceDefinitions).
    std::deque<std::string> namespaceTexts;
};

ResolverState rs;

bool textEq(const char* a, const char* b) { return a && b && strcmp(a, b) == 0; }

bool isMember(const KdbrEntity* e) { return kdbKindIsMemberCode(e->kind) != 0; }

void enter(EntityTable& t, const char* key, KdbrEntity* e)
{
    if (key) t.emplace(key, e);  // a key already present is never replaced
}

KdbrEntity* lookup(EntityTable& t, const char* key)
{
    if (!key) return nullptr;
    auto it = t.find(key);
    return it == t.end() ? nullptr : it->second;
}

Ring* ringOf(RingTable& t, const char* key)
{
    if (!key) return nullptr;
    auto it = t.find(key);
    return it == t.end() ? nullptr : &it->second;
}

void enterNode(RingTable& t, KdbrEntity* e)
{
    if (!e->name) return;
    t[e->name].nodes.push_back(Node{e, isMember(e) ? e->parent : nullptr});
}

void standAlone(KdbrEntity* e)
{
    e->representative = e;
    e->samename = e;
    rs.reps.push_back(e);
}

// q joins p's same-name ring right after p.
void link(KdbrEntity* q, KdbrEntity* p)
{
    q->representative = p;
    q->samename = p->samename;
    p->samename = q;
}

ClassKey keyOf(Tables& t, KdbrEntity* named);

// The member of the same class (the class its class name finds) and the same
// qualified name, of the same constness where there is one: a const and a
// non-const overload share their long name, and each declaration must reach
// its own definition whichever the ring holds first. A member without a
// parent has nothing to compare and is not found.
// The node of a long name in a ring that pred accepts, in the ring's order:
// the ring's nodes indexed by long name as they are added, so that joining
// many overloads of one name costs no search of them all.
template <class Pred> Node* findLongName(Tables& t, Ring* r, const char* longname, Pred pred)
{
    if (!longname) return nullptr;
    RingLongNames& x = t.longNames[r];
    for (; x.indexed < r->nodes.size(); x.indexed++)
        if (const char* name = r->nodes[x.indexed].entity->longname) x.at[name].push_back(x.indexed);
    auto it = x.at.find(longname);
    if (it == x.at.end()) return nullptr;
    const std::vector<size_t>& at = it->second;
    if (at[0] == 0 && pred(r->nodes[0])) return &r->nodes[0];
    for (size_t k = at.size(); k-- > 0;)
        if (at[k] != 0 && pred(r->nodes[at[k]])) return &r->nodes[at[k]];
    return nullptr;
}

Node* memberNode(Tables& t, KdbrEntity* e)
{
    if (!e->parent) return nullptr;
    Ring* r = ringOf(t.functions, e->name);
    if (!r) return nullptr;
    ClassKey cls = keyOf(t, e->parent);
    if (cls.empty()) return nullptr;
    auto same = [&](const Node& n) { return n.parent && keyOf(t, n.parent) == cls; };
    bool constant = isConstMember(e->storedKind);
    if (Node* n = findLongName(t, r, e->longname, [&](const Node& n) {
            return isConstMember(n.entity->storedKind) == constant && same(n);
        }))
        return n;
    // A database written before kept no constness for a member defined
    // outside its class: a const declaration joins such a definition.
    if (!constant) return nullptr;
    return findLongName(t, r, e->longname,
                        [&](const Node& n) { return kdbKindIsResolvedCode(n.entity->storedKind) && same(n); });
}

Node* firstNonMember(Ring* r)
{
    if (!r) return nullptr;
    return r->find([](const Node& n) { return !isMember(n.entity); });
}

// A free function's namespace as the analyzer recorded it ("" the global
// one, and every function of a database written before namespaces were).
std::string_view functionNamespace(const KdbrEntity* f) { return f->scope ? f->scope : ""; }

// A long name's parameter list as a declaration and the definition it
// declares may each spell it: every parameter without blanks, namespace
// qualifiers ("std::string" is "string" after a using declaration) or the
// const of a parameter taken by value (no part of the function's type).
std::string looseParameters(const char* longname)
{
    const char* open = longname ? strchr(longname, '(') : nullptr;
    std::string out;
    if (!open) return out;
    std::string_view list(open + 1);
    if (!list.empty() && list.back() == ')') list.remove_suffix(1);
    auto trim = [](std::string_view v) {
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        return v;
    };
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    int depth = 0;
    size_t start = 0;
    bool first = true;
    for (size_t i = 0; i <= list.size(); i++) {
        char c = i < list.size() ? list[i] : ',';
        if (c == '(' || c == '<' || c == '[') depth++;
        if (c == ')' || c == '>' || c == ']') depth--;
        if (c != ',' || depth > 0) continue;
        std::string_view item = trim(list.substr(start, i - start));
        start = i + 1;
        bool byValue = item.find_first_of("*&[(") == std::string_view::npos;
        if (byValue && item.substr(0, 6) == "const ") item.remove_prefix(6);
        if (item.size() > 6 && item.substr(item.size() - 6) == " const" && item[item.size() - 7] != '&' &&
            item.find('(') == std::string_view::npos)
            item = trim(item.substr(0, item.size() - 6));
        if (!first) out += ',';
        first = false;
        for (size_t k = 0; k < item.size(); k++) {
            if (item[k] == ' ') continue;
            // A name followed by "::" qualifies the next one.
            if (ident(item[k]) && (k == 0 || !ident(item[k - 1]))) {
                size_t end = k;
                while (end < item.size() && ident(item[end])) end++;
                std::string_view word = item.substr(k, end - k);
                if (word != "const" && word != "volatile" && item.substr(end, 2) == "::") {
                    k = end + 1;
                    continue;
                }
            }
            if (item.substr(k, 2) == "::") {
                k++;
                continue;
            }
            out += item[k];
        }
    }
    return out == "void" ? std::string() : out;  // "(void)" is "()"
}

bool holdsCpp(Tables& t, KdbfFile* f);

// Whether a function declaration is C++: its file holds C++, it has a
// namespace, or its parameter list takes a reference or names a scope.
bool cppDeclaration(Tables& t, const KdbrEntity* e)
{
    if (e->scope || (e->file && holdsCpp(t, e->file))) return true;
    const char* open = e->longname ? strchr(e->longname, '(') : nullptr;
    return open && (strchr(open, '&') || strstr(open, "::"));
}

std::string freeKey(std::string_view name, std::string_view ns, std::string_view list)
{
    std::string key(name);
    key += '\0';
    key += ns;
    key += '\0';
    key += list;
    return key;
}

void notePlace(std::unordered_map<std::string, Tables::FreePlace>& index, std::string key, KdbrEntity* e, size_t place)
{
    auto [it, fresh] = index.emplace(std::move(key), Tables::FreePlace{e, place});
    if (!fresh && it->second.place < place) it->second = Tables::FreePlace{e, place};
}

// A free function registered at place in its name's ring joins the indexes.
void indexFree(Tables& t, KdbrEntity* e, size_t place)
{
    if (!e->name || isMember(e)) return;
    std::string_view ns = functionNamespace(e);
    notePlace(t.freeLists, freeKey(e->name, ns, e->longname ? e->longname : ""), e, place);
    auto loose = t.looseLists.find(e->name);
    if (loose != t.looseLists.end()) notePlace(loose->second, freeKey("", ns, looseParameters(e->longname)), e, place);
}

// The node a ring walk (the first node, then the newest) finds among the
// free functions of a key: the first node where it has the key, else the
// key's newest.
Node* ringPlace(Ring* r, const std::unordered_map<std::string, Tables::FreePlace>& index, const std::string& key,
                bool firstHasKey)
{
    if (firstHasKey) return &r->nodes[0];
    auto it = index.find(key);
    if (it == index.end() || it->second.place >= r->nodes.size() ||
        r->nodes[it->second.place].entity != it->second.entity)
        return nullptr;
    return &r->nodes[it->second.place];
}

// The free function a function declaration or call of another file stands
// for: the overload of the same parameter list (its long name), else, as a
// call binds, the first free function of the name, of its namespace. A C++
// declaration stands for an overload of its parameter list only (as a
// definition may spell it): one that no function of the project has is a
// function of its own, defined outside the project or not yet.
Node* freeFunctionNode(Tables& t, Ring* r, const KdbrEntity* e)
{
    if (!r || r->nodes.empty()) return nullptr;
    // A function of another namespace is another function.
    std::string_view ns = functionNamespace(e);
    auto free = [&](const Node& x) { return !isMember(x.entity) && functionNamespace(x.entity) == ns; };
    const Node& first = r->nodes[0];
    if (e->longname != e->name)
        if (Node* n = ringPlace(r, t.freeLists, freeKey(e->name, ns, e->longname ? e->longname : ""),
                                free(first) && textEq(first.entity->longname, e->longname)))
            return n;
    // (A long name without a list is that of a function without parameters.)
    if (e->kind == KDB_ENT_UNRESOLVED_FUNCTION && cppDeclaration(t, e)) {
        auto loose = t.looseLists.find(e->name);
        if (loose == t.looseLists.end()) {
            // The name's first such look-up reads its ring once.
            loose = t.looseLists.emplace(e->name, std::unordered_map<std::string, Tables::FreePlace>()).first;
            for (size_t i = 0; i < r->nodes.size(); i++)
                if (!isMember(r->nodes[i].entity))
                    notePlace(loose->second,
                              freeKey("", functionNamespace(r->nodes[i].entity),
                                      looseParameters(r->nodes[i].entity->longname)),
                              r->nodes[i].entity, i);
        }
        std::string own = looseParameters(e->longname);
        return ringPlace(r, loose->second, freeKey("", ns, own),
                         free(first) && looseParameters(first.entity->longname) == own);
    }
    return r->find(free);
}

// Whether a typedef's type is the class of its own name (typedef struct s
// s;): only then are the typedef and that class one entity. An alias of
// another type (using Base = lib::Impl;) merely shares a class's name.
bool namesOwnClass(const KdbrEntity* e)
{
    if (!e->type || !e->name) return false;
    std::string_view type(e->type);
    for (std::string_view word : {"struct ", "class ", "union ", "enum "})
        if (type.compare(0, word.size(), word) == 0) {
            type.remove_prefix(word.size());
            break;
        }
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    return type == e->name;
}

KdbrEntity* namedType(Tables& t, KdbrEntity* e)
{
    KdbrEntity* p = lookup(t.types, e->name);
    if (!p && (e->kind != KDB_ENT_TYPEDEF_TYPE || namesOwnClass(e))) p = lookup(t.classes, e->name);
    if (!p) p = lookup(t.macros, e->name);
    return p;
}

void macroEntity(Tables& t, KdbrEntity* e)
{
    if (KdbrEntity* p = lookup(t.macros, e->name)) {
        link(e, p);
    } else {
        enter(t.macros, e->name, e);
        standAlone(e);
    }
}

// A C++ enum or typedef declared inside a class is that class's own: one of
// the name in another class (or at namespace scope) is another type. C keeps
// its nested tags at file scope, so there the name alone decides.
bool classScopedType(Tables& t, const KdbrEntity* e)
{
    return e->parent && kdbKindCategory(int(e->parent->kind)) == KDB_CATEGORY_CLASS && e->file && holdsCpp(t, e->file);
}

// A typedef of a function pointer type, in a class or not: its name stands
// for the result type its text gives ("R ( * ) ( )"); a name that typedefs
// of other results share stands for none, whichever file comes first.
void notePointerType(Tables& t, const KdbrEntity* e)
{
    const char* star = e->name && e->type ? strstr(e->type, "( * ) (") : nullptr;
    if (!star) return;
    std::string_view result(e->type, size_t(star - e->type));
    auto it = t.pointerTypes.emplace(e->name, result).first;
    if (it->second != result) it->second = std::string_view();
}

bool isClassLike(const KdbrEntity* e);

// Types of one name nested in classes of other names: each is its own
// class's, whatever file declares it (C would have declared the one tag
// twice had one file shown both).
bool nestedApart(const KdbrEntity* e, const KdbrEntity* p)
{
    return isClassLike(e->parent) && isClassLike(p->parent) && !textEq(e->parent->longname, p->parent->longname);
}

void passResolved(Tables& t, KdbrEntity* e)
{
    switch (kdbKindCategory(int(e->kind))) {
    case KDB_CATEGORY_CLASS:
        enter(t.classes, e->name, e);
        if (e->name && kdbKindIsNamedCode(e->kind)) t.classesByName[e->name].push_back(e);
        standAlone(e);
        break;
    case KDB_CATEGORY_FILE:
        e->kind = KDB_ENT_CODE_FILE;
        enter(t.files, e->name, e);
        enter(t.files, e->longname, e);
        enter(t.filesExact, e->longname, e);
        standAlone(e);
        break;
    case KDB_CATEGORY_ENUMERATOR:
        enter(t.enumerators, e->name, e);
        standAlone(e);
        break;
    case KDB_CATEGORY_FUNCTION:
        if (isMember(e) || e->kind == KDB_ENT_FUNCTION) {
            enterNode(t.functions, e);
            if (e->name) indexFree(t, e, t.functions[e->name].nodes.size() - 1);
        }
        if (isMember(e) && e->name && e->parent && isClassLike(e->parent) && !kdbKindIsResolvedCode(e->parent->kind))
            t.namespaceDefinitions.emplace_back(e, t.functions[e->name].nodes.size() - 1);
        if (e->kind == KDB_ENT_STATIC_FUNCTION && e->name) enterNode(t.staticFunctions, e);
        standAlone(e);
        break;
    case KDB_CATEGORY_MACRO: macroEntity(t, e); break;
    case KDB_CATEGORY_TYPE:
        notePointerType(t, e);
        if (e->name && kdbKindIsNamedCode(e->kind) && isClassLike(e->parent)) t.nestedTypes[e->name].push_back(e);
        if (kdbKindIsNamedCode(e->kind) && !classScopedType(t, e)) {
            if (KdbrEntity* p = namedType(t, e)) {
                if (!nestedApart(e, p))
                    link(e, p);
                else
                    standAlone(e);
                break;
            }
            enter(t.types, e->name, e);
        }
        standAlone(e);
        break;
    case KDB_CATEGORY_OBJECT:
        if (isMember(e) || e->kind == KDB_ENT_GLOBAL_OBJECT) enterNode(t.variables, e);
        standAlone(e);
        break;
    default: standAlone(e); break;
    }
}

// ---- Class lookup --------------------------------------------------------
//
// A class name of one file (a base, an object's type, a qualifier) stands
// for the class C++ lookup would find, as far as the database shows it:
// a name met as "Outer::Name" (its parent is Outer) for the class Name
// inside Outer; a name qualified by a namespace ("::ns::Name" as its long
// name) among the classes of that namespace only (one namespace out where
// no class of the project lies in it: an inline namespace of another file);
// any other name first
// inside the classes around the place it is used and their bases, then among
// the classes of the function it is used in, then among the classes of the
// namespace it is used in ("ns::Name") and those around it out to the global
// one, then (a using directive) of any namespace. A class
// nested in another class (in C++) or defined in a function is never found
// from elsewhere by its bare name. Among several classes at the first place
// that has one, the one of a file the using file includes wins, then the
// one of the using file itself, then the first registered. A class is never
// its own base.

bool isClassLike(const KdbrEntity* e) { return e && kdbKindCategory(int(e->kind)) == KDB_CATEGORY_CLASS; }

bool isDeriveRef(uint32_t kind) { return kdbKindInSet(KDB_SET_DERIVE_REF, kind) != 0; }
bool isBaseRef(uint32_t kind) { return kdbKindInSet(KDB_SET_BASE_REF, kind) != 0; }

// A file holds C++ when its name says so or it records what only C++ has:
// classes, members of private or protected access, member functions (a
// public one declared without a body only where it is const or pure: a
// macro call in a C struct, ElfW(Addr) l_addr;, reads as one). C keeps
// nested struct tags at file scope.
bool cppOnlyKind(uint32_t k)
{
    if (k == KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION) return false;
    if (kdbKindCategory(int(k)) == KDB_CATEGORY_FUNCTION && kdbKindIsMemberCode(k)) return true;
    return k == KDB_ENT_CLASS_TYPE || k == KDB_ENT_ABSTRACT_CLASS_TYPE || k == KDB_ENT_UNKNOWN_CLASS_TYPE ||
           (k >= KDB_ENT_PRIVATE_MEMBER_CLASS_TYPE && k <= KDB_ENT_PROTECTED_MEMBER_UNION_TYPE) ||
           (k >= KDB_ENT_UNNAMED_PRIVATE_MEMBER_CLASS_TYPE && k <= KDB_ENT_UNNAMED_PROTECTED_MEMBER_UNION_TYPE) ||
           k == KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_OBJECT || k == KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_OBJECT;
}

bool holdsCpp(Tables& t, KdbfFile* f)
{
    auto it = t.cppFile.find(f);
    if (it != t.cppFile.end()) return it->second;
    std::string_view key = f->key;
    size_t dot = key.rfind('.');
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
    bool cpp = ext == "cc" || ext == "cpp" || ext == "cxx" || ext == "C" || ext == "c++" || ext == "hpp" ||
               ext == "hh" || ext == "hxx" || ext == "h++" || ext == "ipp" || ext == "tcc";
    for (size_t i = 0; !cpp && i < f->entities.size(); i++) cpp = cppOnlyKind(f->entities[i].storedKind);
    t.cppFile.emplace(f, cpp);
    return cpp;
}

// The files a file includes itself, read once per file: its file entity's
// list holds the references of every file that includes it as well.
const std::vector<KdbfFile*>& includesOf(Tables& t, KdbfFile* f)
{
    auto it = t.directIncludes.find(f);
    if (it != t.directIncludes.end()) return it->second;
    std::vector<KdbfFile*> found;
    if (!f->entities.empty()) {
        KdbrReferenceList* list = nullptr;
        uint32_t n = kdbrReferenceList(&f->entities[0], &list, nullptr);
        for (uint32_t k = 1; k <= n; k++) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            if (r->kind != KDB_REF_INCLUDE || r->file != f || !r->other) continue;
            // Only an analysed file of the exact path: an include that was
            // not found names no file, even one of its short name.
            KdbrEntity* target = lookup(t.filesExact, r->other->longname);
            if (target && target->file && std::find(found.begin(), found.end(), target->file) == found.end())
                found.push_back(target->file);
        }
        kdbrReferenceListFree(list);
    }
    std::vector<KdbfFile*>& out = t.directIncludes[f];
    out = std::move(found);
    return out;
}

// The files a file includes, directly or through its includes (itself not
// counted unless a loop leads back), read once per file; at most kMaxFiles.
const std::unordered_set<const KdbfFile*>& includedBy(Tables& t, KdbfFile* from)
{
    auto it = t.includeClosure.find(from);
    if (it != t.includeClosure.end()) return it->second;
    std::unordered_set<const KdbfFile*>& seen = t.includeClosure[from];
    const size_t kMaxFiles = 4096;
    std::vector<KdbfFile*> queue{from};
    for (size_t i = 0; i < queue.size() && seen.size() < kMaxFiles; i++)
        for (KdbfFile* g : includesOf(t, queue[i]))
            if (seen.insert(g).second) queue.push_back(g);
    return seen;
}

KdbrEntity* classOf(Tables& t, KdbrEntity* raw, int depth);

// Among classes of one place: not the one being derived, then one of a file
// the using file includes, then one of the using file, then the first.
KdbrEntity* choose(Tables& t, const std::vector<KdbrEntity*>& found, KdbfFile* from, const KdbrEntity* derived)
{
    KdbrEntity* first = nullptr;
    KdbrEntity* same = nullptr;
    size_t n = 0;
    for (KdbrEntity* c : found)
        if (c != derived) {
            if (!first) first = c;
            n++;
        }
    if (n <= 1) return first;
    const std::unordered_set<const KdbfFile*>& inc = includedBy(t, from);
    for (KdbrEntity* c : found) {
        if (c == derived) continue;
        if (c->file != from && inc.count(c->file)) return c;
        if (!same && c->file == from) same = c;
    }
    return same ? same : first;
}

// The classes a class derives from, each as the class its base name finds.
const std::vector<KdbrEntity*>& basesOfClass(Tables& t, KdbrEntity* cls, int depth)
{
    auto it = t.baseClasses.find(cls);
    if (it != t.baseClasses.end()) return it->second;
    t.baseClasses[cls];  // an empty list while it is read: a loop of bases ends
    std::vector<KdbrEntity*> found;
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(cls, &list, nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        if (!isBaseRef(r->kind) || !isClassLike(r->other)) continue;
        KdbrEntity* b = classOf(t, r->other, depth + 1);
        if (b && b != cls && std::find(found.begin(), found.end(), b) == found.end()) found.push_back(b);
    }
    kdbrReferenceListFree(list);
    std::vector<KdbrEntity*>& out = t.baseClasses[cls];
    out = std::move(found);
    return out;
}

// Where a class name is used: the class it is a base of (then lookup starts
// around that class), else the first entity that refers to it.
KdbrEntity* useOf(KdbrEntity* name, bool* base)
{
    *base = false;
    KdbrEntity* use = nullptr;
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(name, &list, nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        if (r->file != name->file || !r->other || r->other == name) continue;
        if (isDeriveRef(r->kind)) {
            use = r->other;
            *base = true;
            break;
        }
        if (!use && kdbKindIsReverse(int(r->kind))) use = r->other;
    }
    kdbrReferenceListFree(list);
    return use;
}

// The namespace part of a long name that holds one ("a::b" of "a::b::Name",
// of "::a::b::Name" with *absolute set), empty for a name without one. The
// analyzer gives a class of a namespace its path this way, and a class name
// used in a namespace (or qualified by one, absolute) the namespace its
// lookup starts from.
std::string_view namespaceOf(const KdbrEntity* e, bool* absolute)
{
    *absolute = false;
    if (!e->name || !e->longname || e->longname == e->name) return {};
    std::string_view full = e->longname, name = e->name;
    if (full.size() < name.size() + 2 || full.substr(full.size() - name.size()) != name ||
        full.substr(full.size() - name.size() - 2, 2) != "::")
        return {};
    full.remove_suffix(name.size() + 2);
    if (full.substr(0, 2) == "::") {
        *absolute = true;
        full.remove_prefix(2);
    }
    return full;
}

// The namespace a class of the project is declared in: its outermost
// enclosing class's.
std::string_view namespaceOfClass(const KdbrEntity* c)
{
    for (int up = 0; up < 64 && isClassLike(c->parent); up++) c = c->parent;
    bool absolute = false;
    return namespaceOf(c, &absolute);
}

// Whether a class stands at file or namespace scope: a nested struct of C
// is there too.
// A nested class whose file declares a class of its name at file scope too:
// C would have defined the tag twice, so the file is C++ and the nested one
// stays inside its class.
bool nestedBesideItsName(Tables& t, const KdbrEntity* c)
{
    auto named = t.classesByName.find(c->name ? std::string_view(c->name) : std::string_view());
    if (named == t.classesByName.end()) return false;
    for (const KdbrEntity* o : named->second)
        if (o != c && o->file == c->file && (!o->parent || kdbKindCategory(int(o->parent->kind)) == KDB_CATEGORY_FILE))
            return true;
    return false;
}

bool atNamespaceScope(Tables& t, const KdbrEntity* c)
{
    KdbrEntity* p = c->parent;
    int category = p ? kdbKindCategory(int(p->kind)) : KDB_CATEGORY_FILE;
    return category == KDB_CATEGORY_FILE ||
           (category == KDB_CATEGORY_CLASS && !holdsCpp(t, c->file) && !nestedBesideItsName(t, c));
}

// The namespaces that hold a class of the project, and those around them.
const std::unordered_set<std::string_view>& classNamespaces(Tables& t)
{
    if (!t.classNamespacesRead) {
        t.classNamespacesRead = true;
        for (const auto& named : t.classesByName)
            for (const KdbrEntity* c : named.second)
                for (std::string_view ns = namespaceOfClass(c); !ns.empty();) {
                    if (!t.classNamespaces.insert(ns).second) break;
                    size_t cut = ns.rfind("::");
                    ns = cut == std::string_view::npos ? std::string_view() : ns.substr(0, cut);
                }
    }
    return t.classNamespaces;
}

// A namespace path that holds no class of the project, nor does any inside
// it, may run through an inline namespace another file declares, whose
// classes keep the path around it: then its classes are looked for one
// namespace out ("lib::v2" -> "lib"). Any other path stays.
std::string_view outsideInline(Tables& t, std::string_view want)
{
    classNamespaces(t);
    size_t cut = want.rfind("::");
    if (cut == std::string_view::npos || t.classNamespaces.count(want)) return want;
    return want.substr(0, cut);
}

// The class a class name of a file stands for (nullptr: none it can see).
KdbrEntity* findClass(Tables& t, KdbrEntity* e, int depth)
{
    auto named = t.classesByName.find(e->name ? std::string_view(e->name) : std::string_view());
    if (named == t.classesByName.end()) return nullptr;
    const std::vector<KdbrEntity*>& all = named->second;
    KdbfFile* from = e->file;
    std::vector<KdbrEntity*> found;
    bool absolute = false;
    std::string_view ns = namespaceOf(e, &absolute);
    // Outer::Name: the classes Name inside the class Outer stands for (or,
    // where Outer is no class found, inside a class of Outer's name).
    if (e->parent && (isClassLike(e->parent) || kdbKindCategory(int(e->parent->kind)) == KDB_CATEGORY_TYPE)) {
        KdbrEntity* outer = isClassLike(e->parent) ? classOf(t, e->parent, depth + 1) : nullptr;
        // A qualifier that names no class of the project: a namespace the
        // file that used it had not seen declared ("lib::Name").
        auto qualifier = [&](const KdbrEntity* q) {
            return q && (isClassLike(q) || kdbKindCategory(int(q->kind)) == KDB_CATEGORY_TYPE) &&
                   !kdbKindIsResolvedCode(q->kind) && q->name && !t.classesByName.count(q->name);
        };
        if (!outer && qualifier(e->parent)) {
            std::string path;
            KdbrEntity* q = e->parent;
            for (int up = 0; up < 16 && qualifier(q); up++, q = q->parent)
                path = std::string(q->name) + (path.empty() ? "" : "::") + path;
            if (!path.empty() && !(q && (isClassLike(q) || kdbKindCategory(int(q->kind)) == KDB_CATEGORY_TYPE))) {
                bool absolute = false;
                std::string at(namespaceOf(e->parent, &absolute));
                for (;;) {
                    std::string full = at.empty() ? path : at + "::" + path;
                    std::string_view want = outsideInline(t, full);
                    for (KdbrEntity* c : all)
                        if (atNamespaceScope(t, c) && namespaceOfClass(c) == want) found.push_back(c);
                    if (KdbrEntity* c = choose(t, found, from, nullptr)) return c;
                    if (at.empty() || absolute) break;
                    size_t cut = at.rfind("::");
                    at = cut == std::string::npos ? std::string() : at.substr(0, cut);
                }
            }
        }
        for (KdbrEntity* c : all) {
            if (!isClassLike(c->parent)) continue;
            if (outer ? classOf(t, c->parent, depth + 1) == outer : textEq(c->parent->name, e->parent->name))
                found.push_back(c);
        }
        return choose(t, found, from, nullptr);
    }
    bool base = false;
    KdbrEntity* use = useOf(e, &base);
    KdbrEntity* derived = base ? use : nullptr;
    KdbrEntity* scope = use ? (base ? use->parent : use) : nullptr;
    // A name qualified by a namespace is looked up in that namespace only.
    if (absolute) {
        ns = outsideInline(t, ns);
        for (KdbrEntity* c : all)
            if (atNamespaceScope(t, c) && namespaceOfClass(c) == ns) found.push_back(c);
        return choose(t, found, from, derived);
    }
    for (int up = 0; scope && up < 64; scope = scope->parent, up++) {
        int category = kdbKindCategory(int(scope->kind));
        if (category == KDB_CATEGORY_FILE) break;
        if (category == KDB_CATEGORY_FUNCTION) {
            for (KdbrEntity* c : all)
                if (c->parent == scope) found.push_back(c);
        } else if (category == KDB_CATEGORY_CLASS) {
            // The class and, breadth first, its bases.
            KdbrEntity* cls = classOf(t, scope, depth + 1);
            std::vector<KdbrEntity*> queue;
            if (cls) queue.push_back(cls);
            for (size_t i = 0; i < queue.size() && i < 64 && found.empty(); i++) {
                for (KdbrEntity* c : all)
                    if (isClassLike(c->parent) && c != derived && classOf(t, c->parent, depth + 1) == queue[i])
                        found.push_back(c);
                if (depth < 16)
                    for (KdbrEntity* b : basesOfClass(t, queue[i], depth))
                        if (std::find(queue.begin(), queue.end(), b) == queue.end()) queue.push_back(b);
            }
        }
        if (KdbrEntity* c = choose(t, found, from, derived)) return c;
        found.clear();
    }
    // Namespace scope: the namespace the name is used in, then the ones
    // around it out to the global one; else (a using directive) a class of
    // any namespace.
    for (std::string_view at = ns;;) {
        for (KdbrEntity* c : all)
            if (atNamespaceScope(t, c) && namespaceOfClass(c) == at) found.push_back(c);
        if (KdbrEntity* c = choose(t, found, from, derived)) return c;
        if (at.empty()) break;
        size_t cut = at.rfind("::");
        at = cut == std::string_view::npos ? std::string_view() : at.substr(0, cut);
    }
    for (KdbrEntity* c : all)
        if (atNamespaceScope(t, c)) found.push_back(c);
    return choose(t, found, from, derived);
}

// The class a class-like entity stands for: a resolved class itself, an
// unresolved name the class its lookup finds (once, memoized).
KdbrEntity* classOf(Tables& t, KdbrEntity* raw, int depth)
{
    if (!raw) return nullptr;
    if (kdbKindIsResolvedCode(raw->kind)) return isClassLike(raw) ? raw : nullptr;
    auto it = t.classFound.find(raw);
    if (it != t.classFound.end()) return it->second;
    if (depth > 32 || !t.classDeciding.insert(raw).second) return nullptr;
    KdbrEntity* c = findClass(t, raw, depth);
    t.classDeciding.erase(raw);
    t.classFound.emplace(raw, c);
    return c;
}

// Object search for an unresolved object; the first hit wins.
KdbrEntity* objectTarget(Tables& t, KdbrEntity* e)
{
    Ring* vars = ringOf(t.variables, e->name);
    if (vars) {
        if (isMember(e)) {
            if (e->parent) {
                // The data member of the class its class name finds.
                const char* parentName = e->parent->name;
                ClassKey cls = keyOf(t, e->parent);
                Node* n = vars->find([&](const Node& x) {
                    if (!x.parent) return false;
                    return cls.empty() ? textEq(x.parent->name, parentName) : keyOf(t, x.parent) == cls;
                });
                if (n) {
                    n->entity->kind = uint32_t(kdbKindResolved(int(e->kind)));
                    return n->entity;
                }
            }
        } else if (Node* n = firstNonMember(vars)) {
            return n->entity;
        }
    }
    if (KdbrEntity* p = lookup(t.enumerators, e->name)) return p;
    if (KdbrEntity* p = lookup(t.types, e->name)) return p;
    Node* n = isMember(e) ? memberNode(t, e) : firstNonMember(ringOf(t.functions, e->name));
    return n ? n->entity : nullptr;
}

// Names of the bases a class names, from the base references of the class
// (and of the same-named classes linked to it).
const std::vector<std::string_view>& basesOf(Tables& t, std::string_view cls)
{
    auto it = t.bases.find(cls);
    if (it != t.bases.end()) return it->second;
    std::vector<std::string_view>& names = t.bases[cls];
    // A typedef or alias (of another file) stands for the class its type
    // names last; a class for its bases.
    auto c = t.classes.find(cls);
    KdbrEntity* from = c != t.classes.end() ? c->second : nullptr;
    bool alias = false;
    if (!from) {
        auto ty = t.types.find(cls);
        if (ty == t.types.end() || ty->second->kind != KDB_ENT_TYPEDEF_TYPE) return names;
        from = ty->second;
        alias = true;
    }
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(from, &list, nullptr);
    std::string_view last;
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        if (!r->other || !r->other->name) continue;
        if (alias) {
            if (r->kind == KDB_REF_TYPED) last = r->other->name;
            continue;
        }
        if (!isBaseRef(r->kind)) continue;
        std::string_view b = r->other->name;
        if (b != cls && std::find(names.begin(), names.end(), b) == names.end()) names.push_back(b);
    }
    if (alias && !last.empty() && last != cls) names.push_back(last);
    kdbrReferenceListFree(list);
    return names;
}

// The class a class or type name stands for in member lookup: a class name
// (or a type name that no typedef has) the class it finds (none: no class of
// the project it can see), any other name itself.
ClassKey keyOf(Tables& t, KdbrEntity* named)
{
    if (!named || !named->name) return {};
    bool className = isClassLike(named);
    if (!className && kdbKindCategory(int(named->kind)) == KDB_CATEGORY_TYPE && !kdbKindIsResolvedCode(named->kind)) {
        KdbrEntity* type = lookup(t.types, named->name);
        className = !type || !kdbKindIsResolvedCode(type->kind);
    }
    if (className && t.classesByName.count(named->name)) {
        KdbrEntity* c = classOf(t, named, 0);
        return c ? ClassKey{c, c->name} : ClassKey{};
    }
    // A typedef or alias stands for the class the type it names last finds.
    static int aliasDepth = 0;
    KdbrEntity* alias = kdbKindCategory(int(named->kind)) == KDB_CATEGORY_TYPE ? lookup(t.types, named->name) : nullptr;
    if (alias && alias->kind == KDB_ENT_TYPEDEF_TYPE && aliasDepth < 8) {
        KdbrEntity* last = nullptr;
        KdbrReferenceList* list = nullptr;
        uint32_t n = kdbrReferenceList(alias, &list, nullptr);
        for (uint32_t i = 1; i <= n; i++) {
            KdbrReference* r = kdbrReferenceGet(list, i);
            if (r->kind == KDB_REF_TYPED && r->other && r->other->name && r->other != named) last = r->other;
        }
        kdbrReferenceListFree(list);
        if (last && !textEq(last->name, named->name)) {
            aliasDepth++;
            ClassKey k = keyOf(t, last);
            aliasDepth--;
            if (k.cls) return k;
        }
    }
    return ClassKey{nullptr, named->name};
}

// The bases of a class the lookup found, each as the class its base name
// finds (a typedef's by its name).
const std::vector<ClassKey>& memberBasesOf(Tables& t, KdbrEntity* cls)
{
    auto it = t.memberBases.find(cls);
    if (it != t.memberBases.end()) return it->second;
    std::vector<ClassKey> found;
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(cls, &list, nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        if (!isBaseRef(r->kind)) continue;
        ClassKey b = keyOf(t, r->other);
        if (!b.empty() && b.cls != cls && std::find(found.begin(), found.end(), b) == found.end()) found.push_back(b);
    }
    kdbrReferenceListFree(list);
    std::vector<ClassKey>& out = t.memberBases[cls];
    out = std::move(found);
    return out;
}

// The member of the name in the class or, breadth first, in its bases.
bool hasCallArguments(const KdbrEntity* e) { return e && e->type && e->type[0] == '('; }
KdbrEntity* overloadOf(Tables& t, const KdbrEntity* call);
KdbrEntity* bestOverload(Tables& t, const KdbrEntity* call, const std::vector<KdbrEntity*>& candidates);

// The member of the name in the class or, breadth first, its bases: for a
// call with its arguments the overload they select among the members of the
// first class that has any, else the first found.
Node* memberInClass(Tables& t, Ring* r, ClassKey cls, const KdbrEntity* call = nullptr)
{
    if (!r || cls.empty()) return nullptr;
    bool choose = hasCallArguments(call);
    std::vector<ClassKey> queue{cls};
    for (size_t i = 0; i < queue.size() && i < 64; i++) {
        ClassKey c = queue[i];
        auto inClass = [&](const Node& x) {
            return c.cls ? x.parent && keyOf(t, x.parent).cls == c.cls
                         : x.parent && x.parent->name && c.name == x.parent->name;
        };
        Node* n = nullptr;
        if (choose) {
            // The class's members of the name, read once per class while
            // the ring stays as it is: many calls choose among the same.
            std::string key = std::to_string(reinterpret_cast<uintptr_t>(r));
            key += '\0';
            if (c.cls)
                key += std::to_string(reinterpret_cast<uintptr_t>(c.cls));
            else
                key.append(1, ':').append(c.name);
            ClassMembers& m = t.classMembersOfName[key];
            if (m.ringSize != r->nodes.size()) {
                m = ClassMembers();
                m.ringSize = r->nodes.size();
                if (Node* first = r->find(inClass)) m.first = size_t(first - r->nodes.data());
                for (size_t k = 0; k < r->nodes.size(); k++)
                    if (inClass(r->nodes[k])) {
                        m.members.push_back(r->nodes[k].entity);
                        m.at.push_back(k);
                    }
            }
            if (m.first != ClassMembers::kNone) {
                KdbrEntity* best = bestOverload(t, call, m.members);
                // The first node of the entity in ring order, as a search finds it.
                for (size_t k = 0; best && k < m.members.size() && !n; k++)
                    if (m.members[k] == best) n = &r->nodes[m.at[k]];
                if (n && n != &r->nodes[0] && r->nodes[0].entity == best) n = &r->nodes[0];
            }
        } else {
            n = r->find(inClass);
        }
        if (n) return n;
        if (c.cls) {
            for (const ClassKey& b : memberBasesOf(t, c.cls))
                if (std::find(queue.begin(), queue.end(), b) == queue.end()) queue.push_back(b);
        } else {
            for (std::string_view name : basesOf(t, c.name)) {
                ClassKey b{nullptr, name};
                if (std::find(queue.begin(), queue.end(), b) == queue.end()) queue.push_back(b);
            }
        }
    }
    return nullptr;
}

bool namesNamespace(Tables& t, const KdbrEntity* e, std::string* found = nullptr);
std::vector<KdbrEntity*> freeCandidates(Tables& t, std::string_view name, const KdbrEntity* call);

// A call the file took for a member of a class it does not know (lib of
// lib::f(1), where the file never opens namespace lib) whose qualifier names
// a namespace of the project: the overload its arguments choose among that
// namespace's functions, or null where it declares none of the name.
KdbrEntity* namespaceQualifiedTarget(Tables& t, KdbrEntity* e)
{
    std::string ns;
    if (!e->parent || kdbKindIsResolvedCode(e->parent->kind) || !namesNamespace(t, e->parent, &ns)) return nullptr;
    std::vector<KdbrEntity*> inNamespace;
    for (KdbrEntity* f : freeCandidates(t, e->name, e))
        if (functionNamespace(f) == ns) inNamespace.push_back(f);
    return inNamespace.empty() ? nullptr : bestOverload(t, e, inNamespace);
}

// The member function of the name in the class of that name or, breadth
// first, in its bases; else the function of the name that is no member (a
// call the file took for a member may call a free function).
KdbrEntity* classMemberTarget(Tables& t, KdbrEntity* e)
{
    Ring* r = ringOf(t.functions, e->name);
    // No member and no function of every file has the name: a static
    // function of the calling file may (one of an anonymous namespace).
    if (!r) return hasCallArguments(e) ? overloadOf(t, e) : nullptr;
    Node* n = memberInClass(t, r, keyOf(t, e->parent), e);
    if (n) return n->entity;
    if (KdbrEntity* f = hasCallArguments(e) ? namespaceQualifiedTarget(t, e) : nullptr) return f;
    if (hasCallArguments(e)) return overloadOf(t, e);
    n = firstNonMember(r);
    return n ? n->entity : nullptr;
}

// How a call reaches through an object: "." (or a plain call), "->", or an
// element of it indexed with "[]"; an object standing for one of another
// file is declared as "->" or "[]".
enum Access { kDot = 0, kArrow = 1, kIndexed = 2 };

int accessOf(const KdbrEntity* holder)
{
    return textEq(holder->type, "->") ? kArrow : textEq(holder->type, "[]") ? kIndexed : kDot;
}

// The name of the class an object's or function's declared type names:
// the last type it is typed by (after qualifiers); a smart pointer's
// argument only through "->" and a container's only through "[]", since
// "." reaches their own members; an element of anything else has a type not
// known here. The list holds the references of every entity linked to it,
// file by file: their types must name one class.
ClassKey typeClassName(Tables& t, KdbrEntity* obj, int access)
{
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(obj, &list, nullptr);
    ClassKey cls;
    KdbrEntity* last = nullptr;
    enum { kPlain, kSmart, kContainer } mode = kPlain;
    bool several = false;
    KdbfFile* file = nullptr;
    auto endOfFile = [&]() {
        int wanted = mode == kSmart ? kArrow : mode == kContainer ? kIndexed : access == kIndexed ? -1 : access;
        ClassKey c = access == wanted ? keyOf(t, last) : ClassKey();
        if (!c.empty() && !cls.empty() && c != cls) several = true;
        if (!c.empty()) cls = c;
        last = nullptr;
        mode = kPlain;
    };
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        if (r->kind != KDB_REF_TYPED || !r->other || !r->other->name) continue;
        if (r->file != file) {
            endOfFile();
            file = r->file;
        }
        std::string_view name = r->other->name;
        if (cppIsSmartPointer(name) || cppIsElementContainer(name)) {
            mode = cppIsSmartPointer(name) ? kSmart : kContainer;
            last = nullptr;
        } else {
            last = r->other;
        }
    }
    endOfFile();
    kdbrReferenceListFree(list);
    return several ? ClassKey() : cls;
}

// A call through an object another file declares: e's parent is an unknown
// object standing for it, whose parent (if any) is the class the call was
// read in. The object is that class's data member (or a base's), else the
// one global object of the name; the call binds to the member function of
// the class the object's type names, or a base's. A free function of the
// name is no target here: the object names the class.
// The class of the object an unknown object of another file stands for
// (a data member of its owner class, or global objects of the name), or an
// empty key.
ClassKey holderClass(Tables& t, KdbrEntity* holder)
{
    Ring* vars = ringOf(t.variables, holder->name);
    if (!vars) return {};
    int access = accessOf(holder);
    ClassKey cls;
    KdbrEntity* owner = holder->parent;
    Node* member = nullptr;
    int ownerCategory = owner ? kdbKindCategory(int(owner->kind)) : KDB_CATEGORY_OTHER;
    if (owner && owner->name && (ownerCategory == KDB_CATEGORY_CLASS || ownerCategory == KDB_CATEGORY_TYPE))
        member = memberInClass(t, vars, keyOf(t, owner));
    if (member) {
        cls = typeClassName(t, member->entity, access);
    } else {
        std::string key(1, char('0' + access));
        key += holder->name;
        auto known = t.globalClass.find(key);
        if (known != t.globalClass.end()) {
            cls = known->second;
        } else {
            // Global objects of the name (static ones of several files may
            // be several): bound only when their types name one class. A
            // node read as a use only (unknown) may stand for a declaration
            // linked to it, whose type its reference list shows.
            for (const Node& n : vars->nodes) {
                if (isMember(n.entity)) continue;
                ClassKey c = typeClassName(t, n.entity, access);
                if (c.empty() && kdbEntityIsUnknown(n.entity)) continue;
                if (c.empty() || (!cls.empty() && c != cls)) {
                    cls = {};
                    break;
                }
                cls = c;
            }
            t.globalClass.emplace(std::move(key), cls);
        }
    }
    return cls;
}

KdbrEntity* objectMemberTarget(Tables& t, KdbrEntity* e)
{
    Node* n = memberInClass(t, ringOf(t.functions, e->name), holderClass(t, e->parent), e);
    return n ? n->entity : nullptr;
}

// The class a call's result is an object of: for a constructor (a member
// named as its class, or an unknown function named as a class of the
// project) that class; else the class that every function of the name in
// the called function's class (for a free function: every free function of
// the name) declares as its type, overloads agreeing.
ClassKey resultClassOf(Tables& t, KdbrEntity* r, KdbrEntity* used, const ClassKey* owner)
{
    bool member = owner != nullptr;
    ClassKey cls;
    if (Ring* ring = ringOf(t.functions, r->name)) {
        for (const Node& n : ring->nodes) {
            if (member ? !(n.parent && keyOf(t, n.parent) == *owner) : isMember(n.entity)) continue;
            ClassKey c = typeClassName(t, n.entity, kDot);
            if (c.empty() && kdbEntityIsUnknown(n.entity)) continue;
            if (c.empty() || (!cls.empty() && c != cls)) return {};
            cls = c;
        }
    }
    if (cls.empty() && (r->kind == KDB_ENT_UNKNOWN_FUNCTION || (member && kdbEntityIsUnknown(r)))) {
        bool ownerIsClass = owner && (owner->cls || t.classes.count(owner->name));
        // A constructor call: the class its name finds where it is called.
        if (!ownerIsClass && t.classesByName.count(r->name)) {
            KdbrEntity* c = classOf(t, used, 0);
            return c ? ClassKey{c, c->name} : ClassKey{};
        }
        if (!ownerIsClass && lookup(t.classes, r->name)) return ClassKey{nullptr, r->name};
    }
    return cls;
}

ClassKey resultClassName(Tables& t, KdbrEntity* fn)
{
    KdbrEntity* r = fn->representative;
    if (!r || !r->name) return {};
    bool member = isMember(r);
    if (member && !(r->parent && r->parent->name)) return {};
    ClassKey owner = member ? keyOf(t, r->parent) : ClassKey();
    if (member && owner.empty()) return {};
    if (member && textEq(r->parent->name, r->name)) return owner;
    std::string key(1, kdbEntityIsUnknown(r) ? '?' : '=');
    // What an unknown function's name finds depends on where it is called.
    if (kdbEntityIsUnknown(r) && !member) key += std::to_string(reinterpret_cast<uintptr_t>(fn));
    if (owner.cls)
        key += std::to_string(reinterpret_cast<uintptr_t>(owner.cls));
    else if (member)
        key.append(1, ':').append(owner.name);
    key += '\0';
    key += r->name;
    auto known = t.resultClass.find(key);
    if (known != t.resultClass.end()) return known->second;
    ClassKey cls = resultClassOf(t, r, fn, member ? &owner : nullptr);
    t.resultClass.emplace(std::move(key), cls);
    return cls;
}

// A call through a call's result: e's parent is the function called.
KdbrEntity* resultMemberTarget(Tables& t, KdbrEntity* e)
{
    Node* n = memberInClass(t, ringOf(t.functions, e->name), resultClassName(t, e->parent), e);
    return n ? n->entity : nullptr;
}

// An unresolved type name: a type of the name, else the class its lookup
// finds (none where every class of the name is out of its sight), else a
// macro.
KdbrEntity* usedType(Tables& t, KdbrEntity* e)
{
    // Outer::Name: the type of that name declared in the class Outer names.
    if (e->name && e->parent && e->parent->name &&
        (isClassLike(e->parent) || kdbKindCategory(int(e->parent->kind)) == KDB_CATEGORY_TYPE)) {
        auto nested = t.nestedTypes.find(e->name);
        if (nested != t.nestedTypes.end()) {
            KdbrEntity* outer = classOf(t, e->parent, 0);
            for (KdbrEntity* n : nested->second)
                if (outer ? n->parent == outer : textEq(n->parent->name, e->parent->name))
                    return n->representative ? n->representative : n;
        }
    }
    if (KdbrEntity* p = lookup(t.types, e->name)) return p;
    if (e->name && t.classesByName.count(e->name)) {
        if (KdbrEntity* p = classOf(t, e, 0)) return p;
        if (KdbrEntity* p = lookup(t.unresolvedClasses, e->name)) return p;
    } else if (KdbrEntity* p = lookup(t.classes, e->name)) {
        return p;
    }
    return lookup(t.macros, e->name);
}

// ---- Overloads -----------------------------------------------------------
//
// A call entity (an unknown function whose type is its argument list, "(a,b)",
// "?" for an argument of unknown type, "=f(a)" for a call's result, "%" before
// an rvalue's type, " const" after the list for a member reached through a
// const object) stands for the function its arguments select among those
// lookup finds for it (see overload.h for the choice); a call that no
// overload can take stands alone. Here the arguments are typed once every
// file is read (a call's result as the type of the function it reaches) and
// the choice is told what the project declares.

bool isCallEntity(const KdbrEntity* e) { return e->kind == KDB_ENT_UNKNOWN_FUNCTION && hasCallArguments(e); }

// Where to read a call's references from (the same set in any order): the
// next entity of its name ring. A copy of a call that the resolver probes
// with other arguments is no member of the ring, and a walk of the ring
// from the copy would never come back to it.
KdbrEntity* ringEntry(const KdbrEntity* call)
{
    return call->samename ? call->samename : const_cast<KdbrEntity*>(call);
}

// A class of the standard library as code names it ("std::string"), else
// null.
const CppLibraryClass* libraryClass(std::string_view name)
{
    if (name.substr(0, 2) == "::") name.remove_prefix(2);
    if (name.substr(0, 5) != "std::") return nullptr;
    name.remove_prefix(5);
    name = name.substr(0, name.find('<'));
    if (name.find("::") != std::string_view::npos) return nullptr;
    return cppLibraryClass(name);
}

// Whether a parameter's base names no type the project or the language has:
// a template parameter, which takes an argument of any type. Its uses are
// type names that nothing defines.
bool genericBase(Tables& t, std::string_view b)
{
    if (b.empty() || arithmeticClass(b) || b == "void" || b.find("::") != std::string::npos ||
        b.find('<') != std::string::npos)
        return false;
    if (t.macros.find(b) != t.macros.end()) return false;
    auto cls = t.classes.find(b), type = t.types.find(b);
    if (cls == t.classes.end() && type == t.types.end()) return true;
    // Keyed by the table's name: b may be a temporary's.
    std::string_view key = cls != t.classes.end() ? cls->first : type->first;
    auto cached = t.genericNames.find(key);
    if (cached != t.genericNames.end()) return cached->second;
    // A type of the name defined inside a class or function is no type here.
    auto undefined = [&](KdbrEntity* first) {
        KdbrEntity* e = first;
        do {
            if (kdbKindIsResolvedCode(e->kind)) {
                int outer = e->parent ? kdbKindCategory(int(e->parent->kind)) : KDB_CATEGORY_FILE;
                if (outer != KDB_CATEGORY_CLASS && outer != KDB_CATEGORY_FUNCTION) return false;
            }
            e = e->samename;
        } while (e && e != first);
        return true;
    };
    bool generic = (cls == t.classes.end() || undefined(cls->second)) && (type == t.types.end() || undefined(type->second));
    t.genericNames.emplace(key, generic);
    return generic;
}

// Whether a function of the functions table is a free one a call may reach
// (no member, no call entity standing for one).
bool isFreeFunction(const KdbrEntity* f) { return !isMember(f) && f->kind != KDB_ENT_UNKNOWN_FUNCTION; }

// Whether the project declares a free function of a name's last word.
bool namesProjectFunction(Tables& t, std::string_view name)
{
    auto it = t.functions.find(bareName(name));
    if (it == t.functions.end()) return false;
    for (const Node& n : it->second.nodes)
        if (isFreeFunction(n.entity)) return true;
    return false;
}

// An argument "=f" (the result of a call of f) is an object of class f
// where f names a class of the project, or a class of the standard library
// where the project has no function of its name; else of unknown type.
std::string_view constructedClassOf(Tables& t, std::string_view name)
{
    auto it = t.classesByName.find(bareName(name));
    if (it != t.classesByName.end() && !it->second.empty()) return name;
    return libraryClass(name) && !namesProjectFunction(t, name) ? name : std::string_view("?");
}

// An argument "=f<T>" (a call of f with explicit template arguments) is of
// type T where every free function f returns its template parameter by
// value (a cast helper such as ImplicitCast_<T>(x)); else of unknown type.
std::string_view templateResultOf(Tables& t, std::string_view arg)
{
    if (arg.empty() || arg.front() != '=') return arg;
    if (arg.back() != '>') return constructedClassOf(t, arg.substr(1));
    size_t open = arg.find('<');
    if (open == std::string_view::npos || arg.back() != '>') return "?";
    std::string_view name = arg.substr(1, open - 1), targs = arg.substr(open + 1, arg.size() - open - 2);
    if (libraryClass(name) && !namesProjectFunction(t, name)) return arg.substr(1);
    name = bareName(name);
    if (listItems(std::string("(").append(targs).append(")").c_str()).size() != 1) return "?";
    auto it = t.functions.find(name);
    if (it == t.functions.end()) return "?";
    bool any = false;
    for (const Node& n : it->second.nodes) {
        const KdbrEntity* f = n.entity;
        if (!isFreeFunction(f)) continue;
        TypeShape r = shapeOf(returnTypeOf(f->type));
        if (r.pointers || r.constBase || !genericBase(t, r.base)) return "?";
        any = true;
    }
    return any ? targs : "?";
}

std::string_view argumentTypeOf(Tables& t, std::string_view arg, const KdbrEntity* call);
KdbrEntity* bestOverload(Tables& t, const KdbrEntity* call, const std::vector<KdbrEntity*>& candidates);
std::vector<KdbrEntity*> freeCandidates(Tables& t, std::string_view name, const KdbrEntity* call);
void visibleOverloads(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates);

// Results of calls are typed through the calls they come from this many
// levels deep (the analyzer records no deeper ones either).
const int kResultDepth = 4;

// A function's result as an argument: its return type without a reference
// and without a const of the object itself, which no overload tells apart;
// "?" where that says no type (void, auto, a template parameter).
std::string resultTypeOf(Tables& t, const KdbrEntity* f)
{
    std::string_view v = returnTypeOf(f->type);
    while (!v.empty() && (v.back() == '&' || v.back() == ' ')) v.remove_suffix(1);
    std::string out(v);
    if (out.find('*') == std::string::npos) {
        if (out.compare(0, 6, "const ") == 0) out.erase(0, 6);
        if (out.size() > 6 && out.compare(out.size() - 6, 6, " const") == 0) out.erase(out.size() - 6);
    }
    TypeShape shape = shapeOf(out);
    if (shape.base.empty() || shape.base == "void" || shape.base == "auto" || out.find('(') != std::string::npos ||
        (genericBase(t, shape.base) && !t.classes.count(shape.base)))
        return "?";
    return out;
}

// The function a call "name(a,b)" written as an argument of call reaches:
// a member of the class C where the name is "C::f" and C names a class of
// the project (its overload chosen by the call's own arguments; bases
// searched as member lookup does), else the free function of the name the
// arguments choose.
const KdbrEntity* argumentCallTarget(Tables& t, std::string_view name, std::string_view args, const KdbrEntity* call)
{
    size_t colon = name.rfind("::");
    std::string_view bare = bareName(name);
    std::string fn(bare), list(args);
    KdbrEntity inner = *call;  // the call's own file and callers decide ties
    inner.name = fn.c_str();
    inner.type = list.c_str();
    inner.samename = nullptr;
    if (colon != std::string_view::npos && colon > 0) {
        std::string_view q = bareName(name.substr(0, colon));
        auto known = t.classes.find(q);
        if (known != t.classes.end() || t.classesByName.count(q)) {
            std::string_view key = known != t.classes.end() ? known->first : t.classesByName.find(q)->first;
            auto ring = t.functions.find(bare);
            Node* n = ring == t.functions.end() ? nullptr : memberInClass(t, &ring->second, ClassKey{nullptr, key}, &inner);
            if (n) return n->entity;
        }
    }
    std::vector<KdbrEntity*> candidates = freeCandidates(t, bare, call);
    // An unqualified call is looked up from where the call around it was
    // written; a qualified one in what its qualifier names.
    bool here = colon == std::string_view::npos && !(call->scope && call->scope[0] == ':');
    if (here && !candidates.empty()) visibleOverloads(t, &inner, candidates);
    if (!candidates.empty()) return bestOverload(t, &inner, candidates);
    if (colon != std::string_view::npos) return nullptr;
    // No free function of the name: a member of the calling member
    // function's class (or a base) that the class declares further down.
    auto ring = t.functions.find(bare);
    if (ring == t.functions.end()) return nullptr;
    KdbrReferenceList* refs = nullptr;
    uint32_t n = kdbrReferenceList(ringEntry(call), &refs, nullptr);
    const KdbrEntity* found = nullptr;
    for (uint32_t k = 1; k <= n && !found; k++) {
        KdbrReference* r = kdbrReferenceGet(refs, k);
        if (r->kind != KDB_REF_CALLBY || !r->other || !isMember(r->other) || !r->other->parent) continue;
        if (Node* m = memberInClass(t, &ring->second, keyOf(t, r->other->parent), &inner)) found = m->entity;
    }
    kdbrReferenceListFree(refs);
    return found;
}

// A member of a library string class the project declares no class of,
// as "string::c_str": what the standard fixes of the result of those code
// passes on (its characters, its size); "?" for any other.
std::string libraryMemberResult(Tables& t, std::string_view name)
{
    size_t colon = name.rfind("::");
    if (colon == std::string_view::npos || colon == 0) return "?";
    std::string_view cls = name.substr(0, colon), member = name.substr(colon + 2);
    if (cls.substr(0, 2) == "::") cls.remove_prefix(2);
    if (cls.substr(0, 5) == "std::") cls.remove_prefix(5);
    if (t.classes.count(cls) || t.classesByName.count(cls)) return "?";
    const CppLibraryClass* lib = libraryClass(std::string("std::").append(cls));
    if (!lib || !lib->chars) return "?";
    if (member == "c_str" || member == "data") return std::string("const ").append(lib->chars).append(" *");
    if (member == "size" || member == "length") return "size_t";
    return "?";
}

// The type of a call's result written as an argument, "=f(a,b)" (after the
// list, " *" for the address of an object it initialized): a class that f
// names, else the result type of the function that call reaches. Typed once
// per calling file and text: the same few calls are passed in many places.
std::string_view callResultOf(Tables& t, std::string_view arg, const KdbrEntity* call)
{
    size_t open = arg.find('(');
    int depth = 0;
    size_t close = std::string_view::npos;
    for (size_t i = open; i < arg.size(); i++) {
        if (arg[i] == '(') depth++;
        if (arg[i] == ')' && --depth == 0) {
            close = i;
            break;
        }
    }
    if (close == std::string_view::npos || open < 2) return "?";
    std::string_view name = arg.substr(1, open - 1), rest = arg.substr(close + 1);
    std::string key = std::to_string(reinterpret_cast<uintptr_t>(call->file));
    key += '\0';
    key.append(arg);
    auto known = t.resultTypes.find(key);
    if (known != t.resultTypes.end()) return known->second;
    std::string type = "?";
    bool moved = (name == "std::move" || name == "::std::move") || (name == "move" && !namesProjectFunction(t, name));
    if (moved) {
        // std::move(x): an rvalue (an xvalue) of x's type.
        std::string list(arg.substr(open, close - open + 1));
        std::vector<std::string_view> inner = listItems(list.c_str());
        if (inner.size() == 1) {
            std::string_view of = inner[0];
            if (of.substr(0, 1) == "%") of.remove_prefix(1);
            std::string_view typed = argumentTypeOf(t, of, call);
            if (typed.substr(0, 1) == "%") typed.remove_prefix(1);
            if (typed != "?") type = "%" + std::string(typed);
        }
    } else if (name.back() == '>') {
        // f<T>(x): a cast helper's T where f is one, else its result.
        std::string_view cast = templateResultOf(t, arg.substr(0, open));
        if (cast != "?") type = std::string(cast);
        name = name.substr(0, name.find('<'));
    } else {
        std::string_view cls = constructedClassOf(t, name);
        if (cls != "?") type = std::string(cls);
    }
    if (type == "?" && !name.empty() && t.resultDepth < kResultDepth) {
        t.resultDepth++;
        const KdbrEntity* f = argumentCallTarget(t, name, arg.substr(open, close - open + 1), call);
        t.resultDepth--;
        if (f) type = resultTypeOf(t, f);
        if (!f) type = libraryMemberResult(t, name);
    }
    if (type != "?") type.append(rest);
    return t.resultTypes.emplace(std::move(key), std::move(type)).first->second;
}

// What an argument's text says of its type once every file is read.
std::string_view argumentTypeOf(Tables& t, std::string_view arg, const KdbrEntity* call)
{
    // A call's result marked as an rvalue ("%=f(a)") keeps the mark.
    if (arg.size() > 2 && arg[0] == '%' && arg[1] == '=') {
        std::string_view typed = argumentTypeOf(t, arg.substr(1), call);
        if (typed == "?" || typed.substr(0, 1) == "%") return typed;
        std::string key = "%" + std::to_string(reinterpret_cast<uintptr_t>(call->file));
        key += '\0';
        key.append(arg);
        auto known = t.resultTypes.find(key);
        if (known != t.resultTypes.end()) return known->second;
        return t.resultTypes.emplace(std::move(key), "%" + std::string(typed)).first->second;
    }
    if (arg.size() > 1 && arg.front() == '=' && arg.find('(') != std::string_view::npos) return callResultOf(t, arg, call);
    return templateResultOf(t, arg);
}

// A declaration of a function joins it: its defaults add to the function's
// (a later declaration may add defaults, and the definition may have none).
// Whether the defaults of a file's functions are known: listed, or none in
// a C++ file of a database that records them.
bool knowsDefaults(Tables& t, KdbfFile* f)
{
    return f->keepsDefaults || (t.recordsDefaults && holdsCpp(t, f));
}

void joinDefaults(Tables& t, const KdbrEntity* declaration, const KdbrEntity* function)
{
    if (!knowsDefaults(t, declaration->file) || !textEq(declaration->longname, function->longname)) return;
    if (declaration->kind == KDB_ENT_UNKNOWN_FUNCTION || declaration->kind == KDB_ENT_UNKNOWN_MEMBER) return;
    Defaults& d = t.joinedDefaults[function];
    d.known = true;
    d.count = std::max(d.count, declaration->defaults);
}

Defaults defaultsOf(Tables& t, const KdbrEntity* f)
{
    Defaults d;
    auto it = t.joinedDefaults.find(f);
    if (it != t.joinedDefaults.end()) d = it->second;
    if (knowsDefaults(t, f->file)) {
        d.known = true;
        d.count = std::max(d.count, f->defaults);
    }
    return d;
}

bool derivesFrom(Tables& t, std::string_view derived, std::string_view base);

// Whether a type text is of an enumeration of the project.
bool isEnumerationKind(uint32_t k)
{
    return k == KDB_ENT_ENUM_TYPE || k == KDB_ENT_PRIVATE_MEMBER_ENUM_TYPE || k == KDB_ENT_PROTECTED_MEMBER_ENUM_TYPE ||
           k == KDB_ENT_PUBLIC_MEMBER_ENUM_TYPE || k == KDB_ENT_UNKNOWN_ENUM_TYPE;
}

// What the overload choice asks of the project, answered from the tables.
class ProjectFacts : public OverloadProject {
public:
    explicit ProjectFacts(Tables& t) : t_(t) {}
    bool isTemplateParameter(std::string_view base) override { return genericBase(t_, base); }
    std::string_view pointerTypedefResult(std::string_view name) override
    {
        auto it = t_.pointerTypes.find(name);
        return it == t_.pointerTypes.end() ? std::string_view() : it->second;
    }
    int typeKind(std::string_view name) override
    {
        if (t_.classesByName.count(name)) return 1;
        auto type = t_.types.find(name);
        if (type != t_.types.end()) {
            const KdbrEntity* first = type->second;
            const KdbrEntity* e = first;
            do {
                if (isEnumerationKind(e->kind)) return 2;
                e = e->samename;
            } while (e && e != first);
        }
        return 0;
    }
    bool derives(std::string_view derived, std::string_view base) override { return derivesFrom(t_, derived, base); }
    bool convertsFrom(std::string_view cls) override
    {
        readConversions();
        // The class and its bases, by name.
        std::vector<std::string_view> queue{cls};
        for (size_t i = 0; i < queue.size() && i < 64; i++) {
            if (converting_.count(queue[i])) return true;
            for (std::string_view b : basesOf(t_, queue[i]))
                if (std::find(queue.begin(), queue.end(), b) == queue.end()) queue.push_back(b);
        }
        return false;
    }
    bool constructsFrom(std::string_view cls) override
    {
        readConversions();
        return constructing_.count(cls) != 0;
    }
    void defaultsOf(const KdbrEntity* f, uint32_t* count, bool* known) override
    {
        Defaults d = ::defaultsOf(t_, f);
        *count = d.count;
        *known = d.known;
    }
    int nearness(const KdbrEntity* f, const KdbrEntity* call) override
    {
        if (f->file == call->file) return 0;
        return includedBy(t_, call->file).count(f->file) ? 1 : 2;
    }
    bool writtenIn(const KdbrEntity* call, const KdbrEntity* f) override
    {
        // The callers of the last call asked about, read once.
        if (call != callersOf_) {
            callersOf_ = call;
            callers_.clear();
            KdbrReferenceList* list = nullptr;
            uint32_t refs = kdbrReferenceList(ringEntry(call), &list, nullptr);
            for (uint32_t k = 1; k <= refs; k++) {
                KdbrReference* ref = kdbrReferenceGet(list, k);
                if (ref->kind == KDB_REF_CALLBY && ref->other) callers_.push_back(ref->other);
            }
            kdbrReferenceListFree(list);
        }
        return std::find(callers_.begin(), callers_.end(), f) != callers_.end();
    }

private:
    // The classes that declare a conversion function, and those that
    // declare a constructor one argument of another type may call, read
    // once from every member function.
    void readConversions()
    {
        if (conversionsRead_) return;
        conversionsRead_ = true;
        for (const auto& ring : t_.functions) {
            std::string_view name = ring.first;
            bool conversion = name.size() > 9 && name.substr(0, 9) == "operator " && name != "operator new" &&
                              name != "operator delete" && name != "operator new[]" && name != "operator delete[]";
            for (const Node& n : ring.second.nodes) {
                if (!n.parent || !n.parent->name || !isMember(n.entity)) continue;
                if (conversion) {
                    converting_.insert(n.parent->name);
                    continue;
                }
                if (name != n.parent->name) continue;
                std::vector<std::string_view> params = listItems(n.entity->longname);
                if (params.empty() || params[0] == "..." || params[0].empty()) continue;
                if (bareName(shapeOf(params[0]).base) == name) continue;  // a copy or a move
                Defaults d = ::defaultsOf(t_, n.entity);
                if (params.size() == 1 || !d.known || params.size() - 1 <= d.count)
                    constructing_.insert(n.parent->name);
            }
        }
    }

    Tables& t_;
    bool conversionsRead_ = false;
    std::unordered_set<std::string_view> converting_, constructing_;
    const KdbrEntity* callersOf_ = nullptr;
    std::vector<const KdbrEntity*> callers_;
};

// The overload choice of one resolution, with the signatures it has read.
struct Overloads {
    explicit Overloads(Tables& t) : facts(t), chooser(facts) {}
    ProjectFacts facts;
    OverloadChooser chooser;
    bool marked = false;  // the database marks rvalue arguments
};

Overloads& overloadsOf(Tables& t)
{
    if (!t.overloads) {
        t.overloads = std::make_shared<Overloads>(t);
        for (const std::vector<KdbrEntity*>* list : {&t.calls, &t.classMembers})
            for (const KdbrEntity* e : *list)
                if (e->type && strchr(e->type, '%')) {
                    t.overloads->marked = true;
                    break;
                }
    }
    return *t.overloads;
}

// Whether a call reaches its member through a const object.
bool constObjectCall(const KdbrEntity* call)
{
    std::string_view args = call->type ? call->type : "";
    return args.size() > 6 && args.substr(args.size() - 6) == " const";
}

// The candidate that takes a call's arguments best (see overload.h), or
// null; its arguments typed as every file tells them.
KdbrEntity* bestOverload(Tables& t, const KdbrEntity* call, const std::vector<KdbrEntity*>& candidates,
                         OverloadMode mode)
{
    if (candidates.empty()) return nullptr;
    std::vector<std::string_view> args = listItems(call->type);
    // An rvalue's mark stays on its typed fact; the type of a call's result
    // says nothing of its value category (an auto variable shows the same).
    std::vector<std::string> marked(args.size());
    for (size_t i = 0; i < args.size(); i++) {
        std::string_view raw = args[i];
        bool rvalue = !raw.empty() && raw.front() == '%';
        if (rvalue) raw.remove_prefix(1);
        std::string_view typed = argumentTypeOf(t, raw, call);
        if (typed != "?" && (rvalue || raw.substr(0, 1) == "=") && typed.substr(0, 1) != "%") {
            marked[i] = std::string(rvalue ? "%" : "~").append(typed);
            typed = marked[i];
        }
        args[i] = typed;
    }
    Overloads& o = overloadsOf(t);
    return o.chooser.choose(call, args, constObjectCall(call), o.marked, candidates, mode);
}

KdbrEntity* bestOverload(Tables& t, const KdbrEntity* call, const std::vector<KdbrEntity*>& candidates)
{
    return bestOverload(t, call, candidates, OverloadMode::kCall);
}

// The free functions a call of the name from a file may reach: those of
// every file, and the static ones of that file and of the files it includes.
std::vector<KdbrEntity*> freeCandidates(Tables& t, std::string_view name, const KdbrEntity* call)
{
    std::vector<KdbrEntity*> candidates;
    auto r = t.functions.find(name);
    if (r != t.functions.end())
        for (const Node& n : r->second.nodes)
            if (isFreeFunction(n.entity)) candidates.push_back(n.entity);
    auto s = t.staticFunctions.find(name);
    if (s != t.staticFunctions.end()) {
        const std::unordered_set<const KdbfFile*>* included = nullptr;
        for (const Node& n : s->second.nodes) {
            if (n.entity->file != call->file) {
                if (!included) included = &includedBy(t, call->file);
                if (!included->count(n.entity->file)) continue;
            }
            candidates.push_back(n.entity);
        }
    }
    return candidates;
}

// The namespaces whose functions an argument's class brings in: those of
// the project's classes of its name (and of its qualifier, where written)
// at namespace scope.
void argumentNamespaces(Tables& t, std::string_view arg, std::vector<std::string_view>& out)
{
    TypeShape shape = shapeOf(arg);
    std::string_view base = shape.base;
    if (base.substr(0, 2) == "::") base.remove_prefix(2);
    size_t cut = base.rfind("::");
    std::string_view name = cut == std::string_view::npos ? base : base.substr(cut + 2);
    std::string_view qualifier = cut == std::string_view::npos ? std::string_view() : base.substr(0, cut);
    auto named = t.classesByName.find(name);
    if (named == t.classesByName.end()) return;
    for (const KdbrEntity* c : named->second) {
        if (!atNamespaceScope(t, c)) continue;
        std::string_view ns = namespaceOfClass(c);
        bool fits = qualifier.empty() || ns == qualifier ||
                    (ns.size() > qualifier.size() + 2 && ns.substr(ns.size() - qualifier.size()) == qualifier &&
                     ns.substr(ns.size() - qualifier.size() - 2, 2) == "::");
        if (fits && std::find(out.begin(), out.end(), ns) == out.end()) out.push_back(ns);
    }
}

// The namespaces that using declarations of the blocks around a call name
// (its scope's "!T" lines): where there are any, the name is those
// namespaces' functions and nothing outside the blocks is seen.
bool blockUsings(const std::vector<std::string_view>& lines, std::vector<std::string_view>& allowed)
{
    for (size_t i = 1; i < lines.size(); i++)
        if (lines[i].substr(0, 1) == "!") allowed.push_back(lines[i].substr(1));
    return !allowed.empty();
}

// The free functions a call can see among the candidates of its name, as
// C++ lookup finds them from where the call was recorded (its scope text,
// see the analyzer's decl_callScope): a call qualified by namespaces looks
// in that namespace only (one namespace out where nothing is declared in it:
// an inline namespace another file opens); any other call in the namespace
// it is written in, then outwards to the global one, stopping at the first
// that declares the name (with what using directives and declarations
// bring into each; a using declaration of a block around the call ends the
// search there), together with the namespaces of its arguments' classes.
// Where that finds none (a declaration the project does not show, a database
// written before namespaces were recorded), every candidate stays.
void visibleOverloads(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates)
{
    std::string_view scope = call->scope ? call->scope : "";
    std::vector<std::string_view> lines;
    for (size_t from = 0;;) {
        size_t end = scope.find('\n', from);
        lines.push_back(scope.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    std::vector<std::string_view> allowed;
    auto declares = [&](const std::vector<std::string_view>& in) {
        for (const KdbrEntity* f : candidates)
            if (std::find(in.begin(), in.end(), functionNamespace(f)) != in.end()) return true;
        return false;
    };
    std::string_view at = lines[0];
    if (blockUsings(lines, allowed)) {
        for (std::string_view arg : listItems(call->type)) argumentNamespaces(t, arg, allowed);
    } else if (at.substr(0, 2) == "::") {
        at.remove_prefix(2);
        allowed.push_back(at);
        size_t cut = at.rfind("::");
        if (!declares(allowed) && cut != std::string_view::npos) allowed.assign(1, at.substr(0, cut));
    } else {
        for (;;) {
            allowed.assign(1, at);
            for (size_t i = 1; i < lines.size(); i++) {
                std::string_view u = lines[i];
                size_t gt = u.find('>');
                if (u.size() < 2 || gt == std::string_view::npos || u.substr(1, gt - 1) != at) continue;
                allowed.push_back(u.substr(gt + 1));
            }
            if (declares(allowed) || at.empty()) break;
            size_t cut = at.rfind("::");
            at = cut == std::string_view::npos ? std::string_view() : at.substr(0, cut);
        }
        for (std::string_view arg : listItems(call->type)) argumentNamespaces(t, arg, allowed);
    }
    std::vector<KdbrEntity*> seen;
    for (KdbrEntity* f : candidates)
        if (std::find(allowed.begin(), allowed.end(), functionNamespace(f)) != allowed.end()) seen.push_back(f);
    if (!seen.empty()) candidates.swap(seen);
}

// The free function a call entity stands for, or null.
KdbrEntity* overloadOf(Tables& t, const KdbrEntity* call)
{
    if (!call->name) return nullptr;
    // Calls of one name from one file and scope whose arguments bring in the
    // same namespaces see the same functions: found once.
    std::string key(call->name);
    key += '\0';
    key += std::to_string(reinterpret_cast<uintptr_t>(call->file));
    key += '\0';
    if (call->scope) key += call->scope;
    if (isCallEntity(call)) {
        std::vector<std::string_view> namespaces;
        for (std::string_view arg : listItems(call->type)) argumentNamespaces(t, arg, namespaces);
        for (std::string_view ns : namespaces) key.append(1, '\0').append(ns);
    }
    auto known = t.callCandidates.find(key);
    if (known == t.callCandidates.end()) {
        std::vector<KdbrEntity*> candidates = freeCandidates(t, call->name, call);
        if (isCallEntity(call)) visibleOverloads(t, call, candidates);
        // Kept within a bound: calls seen from many places keep none.
        if (t.callCandidatesKept + candidates.size() > (size_t(1) << 22))
            return candidates.empty() ? nullptr : bestOverload(t, call, candidates);
        t.callCandidatesKept += candidates.size();
        known = t.callCandidates.emplace(std::move(key), std::move(candidates)).first;
    }
    return known->second.empty() ? nullptr : bestOverload(t, call, known->second);
}

void bindCall(Tables& t, KdbrEntity* call)
{
    KdbrEntity* p = overloadOf(t, call);
    if (!p) p = lookup(t.unboundCalls, call->name);
    if (p) {
        link(call, p);
    } else {
        enter(t.unboundCalls, call->name, call);
        standAlone(call);
    }
}

// A call of a class's name (Node(2) where the file did not show the class,
// lib::Node n(2), new lib::Node(2)) calls the class's constructor that its
// arguments choose. A call the analyzer marked as made by naming a type
// ("(args)^") that finds no class of the project, or whose class declares
// no constructor, calls none the project shows: it is hidden. True where
// the call was bound or hidden.
bool bindConstructor(Tables& t, KdbrEntity* call)
{
    const char* close = call->type ? strrchr(call->type, ')') : nullptr;
    bool named = close && close[1] == '^';
    KdbrEntity* cls = nullptr;
    if (named && call->name && call->parent && isClassLike(call->parent)) {
        // An initializer of a constructor whose class its file did not show
        // (C::C() : m_(1), Base(2)): a data member's class, else a base.
        ClassKey holder = keyOf(t, call->parent);
        if (Node* m = memberInClass(t, ringOf(t.variables, call->name), holder)) {
            // A pointer or a reference is made by no constructor.
            const char* type = m->entity->type;
            if (type && !strpbrk(type, "*&[")) cls = typeClassName(t, m->entity, kDot).cls;
        } else {
            auto bases = t.classesByName.find(call->name);
            if (bases != t.classesByName.end()) cls = choose(t, bases->second, call->file, nullptr);
        }
    } else if (call->parent && isClassLike(call->parent) && textEq(call->name, call->parent->name)) {
        cls = classOf(t, call->parent, 0);  // C(x) in a member function of C
    } else if (call->name && t.classesByName.count(call->name)) {
        cls = classOf(t, call, 0);
    }
    if (!cls && !named) return false;
    // A function of the name that takes the call is what it calls.
    if (!named && isCallEntity(call) && overloadOf(t, call)) return false;
    Node* n = cls ? memberInClass(t, ringOf(t.functions, cls->name), ClassKey{cls, cls->name}, call) : nullptr;
    if (n && n->entity->parent && keyOf(t, n->entity->parent).cls == cls) {
        link(call, n->entity);
        return true;
    }
    call->representative = call;
    call->samename = call;
    rs.hidden.insert(call);
    return true;
}

// ---- Operators written as such --------------------------------------------
//
// An operator applied to an object of a known class (x << y, a = b, ++it)
// is recorded as a call of the operator through that object, like
// x.operator<<(y), its argument list followed by "~". It stands for the
// member operator of the object's class (or a base) that takes the right
// operand, else for the free operator function of the name that takes both
// operands. Only exact matches, promotions, qualification conversions and
// template parameters take an operand here (the language's own operators
// and a library's take the rest), and an operand of unknown type only the
// one member operator of its name. Where none takes it, the call is a
// built-in or a library's operator: it is not listed, and no reference
// names it.

bool writtenOperator(const KdbrEntity* e)
{
    if (!hasCallArguments(e)) return false;
    const char* close = strrchr(e->type, ')');
    return close && close[1] == '~';
}

// Whether a class of the project named derived has a base named base
// (through its bases' bases).
bool derivesFrom(Tables& t, std::string_view derived, std::string_view base)
{
    auto it = t.classesByName.find(bareName(derived));
    if (it == t.classesByName.end()) return false;
    base = bareName(base);
    std::vector<ClassKey> queue;
    for (KdbrEntity* c : it->second) queue.push_back(ClassKey{c, c->name});
    for (size_t i = 0; i < queue.size() && i < 64; i++) {
        if (i >= it->second.size() && queue[i].name == base) return true;
        if (!queue[i].cls) continue;
        for (const ClassKey& b : memberBasesOf(t, queue[i].cls))
            if (std::find(queue.begin(), queue.end(), b) == queue.end()) queue.push_back(b);
    }
    return false;
}

// The best of the candidates that take call's arguments as operands.
KdbrEntity* operatorOverload(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates, bool unknownOk)
{
    return bestOverload(t, call, candidates, unknownOk ? OverloadMode::kOperatorUnknownOk : OverloadMode::kOperator);
}

KdbrEntity* operatorTarget(Tables& t, KdbrEntity* e)
{
    Ring* r = ringOf(t.functions, e->name);
    if (!r) return nullptr;
    int through = kdbKindCategory(int(e->parent->kind));
    bool viaResult = through == KDB_CATEGORY_FUNCTION || e->parent->kind == KDB_ENT_UNKNOWN_MEMBER;
    // A member the file does not show (a.b << x): its declared class.
    bool viaObject = !viaResult && through == KDB_CATEGORY_OBJECT;
    if (!viaResult && !viaObject && through != KDB_CATEGORY_CLASS && through != KDB_CATEGORY_TYPE) return nullptr;
    ClassKey cls = viaResult ? resultClassName(t, e->parent) : viaObject ? holderClass(t, e->parent) : keyOf(t, e->parent);
    if (viaObject && cls.empty()) return nullptr;
    std::vector<KdbrEntity*> candidates;
    if (Node* first = memberInClass(t, r, cls)) {
        // The members of the first class, this one or a base, that has any.
        ClassKey holder = keyOf(t, first->parent);
        for (const Node& n : r->nodes)
            if (n.parent && keyOf(t, n.parent) == holder) candidates.push_back(n.entity);
        if (KdbrEntity* m = operatorOverload(t, e, candidates, candidates.size() == 1)) return m;
    }
    if (viaResult) return nullptr;
    // A free operator: the object is its first operand.
    std::string args = "(";
    if (viaObject)
        args.append(cls.cls && cls.cls->name ? std::string_view(cls.cls->name) : cls.name);
    else
        args += e->parent->name;
    std::string_view rest(e->type + 1);
    rest = rest.substr(0, rest.rfind(')'));
    if (!rest.empty()) args.append(",").append(rest);
    args += ")";
    KdbrEntity probe = *e;
    probe.samename = nullptr;  // a copy is in no ring: the tie-break reads its callers
    probe.type = args.c_str();
    candidates.clear();
    for (const Node& n : r->nodes)
        if (isFreeFunction(n.entity)) candidates.push_back(n.entity);
    return operatorOverload(t, &probe, candidates, false);
}

// The class of the project an operand's type names (no pointer to one), or
// an empty key.
ClassKey operandClass(Tables& t, std::string_view type)
{
    TypeShape shape = shapeOf(type);
    if (type == "?" || shape.pointers || shape.arrays) return {};
    std::string_view name = bareName(shape.base);
    auto known = t.classes.find(name);
    if (known != t.classes.end()) return ClassKey{nullptr, known->first};
    auto named = t.classesByName.find(name);
    return named == t.classesByName.end() ? ClassKey{} : ClassKey{nullptr, named->first};
}

// An operator whose left operand's type is not known, "(?,R)~", reaches an
// operator function only where R is an object of a class of the project:
// an assignment the operator= of R's class (a temporary, "R &&", the one
// taking an rvalue reference where the class has one, a named object never
// that one), any other the free operator function that lookup from the
// call and from R's class's namespaces finds to take R (the left operand
// taken as of any type).
KdbrEntity* unknownLeftTarget(Tables& t, KdbrEntity* e)
{
    std::vector<std::string_view> args = listItems(e->type);
    if (args.size() != 2 || args[0] != "?") return nullptr;
    // A temporary: "C &&", or "=C(..)" and "=C" where C names a class.
    std::string_view made = args[1].front() == '=' ? args[1].substr(1, args[1].find('(') - 1) : std::string_view();
    bool temporary = args[1].substr(0, 1) == "%" ||
                     (args[1].size() > 2 && args[1].substr(args[1].size() - 2) == "&&") ||
                     (!made.empty() && t.classesByName.count(bareName(made)));
    std::string right(argumentTypeOf(t, args[1], e));
    ClassKey cls = operandClass(t, right);
    Ring* r = cls.empty() ? nullptr : ringOf(t.functions, e->name);
    if (!r) return nullptr;
    KdbrEntity probe = *e;  // the call's own file and callers decide ties
    probe.samename = nullptr;
    std::vector<KdbrEntity*> candidates;
    if (textEq(e->name, "operator=")) {
        Node* first = memberInClass(t, r, cls);
        if (!first) return nullptr;
        ClassKey holder = keyOf(t, first->parent);
        bool moves = false;
        auto movesFrom = [&](const KdbrEntity* f) {
            std::vector<std::string_view> params = listItems(f->longname);
            return params.size() == 1 && params[0].find("&&") != std::string_view::npos &&
                   !genericBase(t, shapeOf(params[0]).base);
        };
        for (const Node& n : r->nodes)
            if (n.parent && keyOf(t, n.parent) == holder) {
                candidates.push_back(n.entity);
                moves = moves || (temporary && movesFrom(n.entity));
            }
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](KdbrEntity* f) { return movesFrom(f) != moves && (moves || !temporary); }),
                         candidates.end());
        std::string one = "(" + right + ")";
        probe.type = one.c_str();
        return operatorOverload(t, &probe, candidates, false);
    }
    std::string both = "(?," + right + ")";
    probe.type = both.c_str();
    candidates = freeCandidates(t, e->name, e);
    visibleOverloads(t, &probe, candidates);
    return operatorOverload(t, &probe, candidates, true);
}

void bindOperator(Tables& t, KdbrEntity* e)
{
    if (KdbrEntity* p = isCallEntity(e) ? unknownLeftTarget(t, e) : operatorTarget(t, e)) {
        link(e, p);
        return;
    }
    e->representative = e;
    e->samename = e;
    rs.hidden.insert(e);
}

// Whether an unresolved class name that finds no class is a namespace
// qualifier of the project (lib of lib::Shape, written where the file did not
// show the namespace): the path its qualifiers spell, taken from the
// namespace it was used in outwards, is a namespace some class or free
// function of the project is declared in. It is then no class of unknown
// type, and is not listed.
bool namesNamespace(Tables& t, const KdbrEntity* e, std::string* found)
{
    if (!e->name || kdbKindIsNamedCode(e->kind) == 0) return false;
    const std::unordered_set<std::string_view>& namespaces = classNamespaces(t);
    if ((namespaces.empty() && t.functionNamespaces.empty()) || t.classesByName.count(e->name)) return false;
    std::string path = e->name;
    const KdbrEntity* outer = e;
    for (int up = 0; up < 16 && isClassLike(outer->parent) && !kdbKindIsResolvedCode(outer->parent->kind) &&
                      outer->parent->name;
         up++) {
        outer = outer->parent;
        path = std::string(outer->name) + "::" + path;
    }
    if (isClassLike(outer->parent)) return false;
    bool absolute = false;
    std::string at(namespaceOf(outer, &absolute));
    for (;;) {
        std::string full = at.empty() ? path : at + "::" + path;
        if (namespaces.count(full) || t.functionNamespaces.count(full)) {
            if (found) *found = std::move(full);
            return true;
        }
        if (at.empty() || absolute) return false;
        size_t cut = at.rfind("::");
        at = cut == std::string::npos ? std::string() : at.substr(0, cut);
    }
}

// A definition "void lib::f(int) {}" read where lib was not seen declared
// is recorded as a member of a class lib; where lib names a namespace of the
// project and no class, it is the free function of that namespace, in its
// file (and its declarations join it). Any other stays a member.
void passNamespaceDefinitions(Tables& t)
{
    for (const auto& [e, place] : t.namespaceDefinitions) {
        std::string ns;
        if (!namesNamespace(t, e->parent, &ns) || !e->file || e->file->entities.empty()) continue;
        e->kind = KDB_ENT_FUNCTION;
        e->parent = &e->file->entities[0];
        rs.namespaceTexts.push_back(std::move(ns));
        e->scope = rs.namespaceTexts.back().c_str();
        // Its node, where it was registered, is a free function's now.
        t.functions[e->name].nodes[place].parent = nullptr;
        indexFree(t, e, place);
    }
}

void passUnresolved(Tables& t, KdbrEntity* e)
{
    if (isCallEntity(e)) {
        t.calls.push_back(e);
        return;
    }
    if (e->kind == KDB_ENT_UNKNOWN_MEMBER && e->parent && e->parent->name && e->name) {
        t.classMembers.push_back(e);
        return;
    }
    KdbrEntity* p = nullptr;
    switch (kdbKindCategory(int(e->kind))) {
    case KDB_CATEGORY_CLASS:
        if ((p = classOf(t, e, 0))) break;
        if (namesNamespace(t, e)) {
            e->representative = e;
            e->samename = e;
            return;
        }
        if ((p = lookup(t.unresolvedClasses, e->name))) break;
        enter(t.unresolvedClasses, e->name, e);
        enter(t.classes, e->name, e);
        break;
    case KDB_CATEGORY_FILE:
        if ((p = lookup(t.files, e->name))) {
            if (p->kind == KDB_ENT_CODE_FILE) p->kind = KDB_ENT_HEADER_FILE;
            break;
        }
        enter(t.files, e->name, e);
        break;
    case KDB_CATEGORY_ENUMERATOR:
        if ((p = lookup(t.enumerators, e->name))) break;
        enter(t.enumerators, e->name, e);
        break;
    case KDB_CATEGORY_FUNCTION:
        if (isMember(e)) {
            if (Node* n = memberNode(t, e)) {
                n->entity->kind = uint32_t(kdbKindResolved(int(e->kind)));
                p = n->entity;
                break;
            }
        } else if (Node* n = freeFunctionNode(t, ringOf(t.functions, e->name), e)) {
            p = n->entity;
            break;
        }
        enterNode(t.functions, e);
        if (e->name) indexFree(t, e, t.functions[e->name].nodes.size() - 1);
        break;
    case KDB_CATEGORY_MACRO: macroEntity(t, e); return;
    case KDB_CATEGORY_TYPE:
        if ((p = usedType(t, e))) break;
        enter(t.types, e->name, e);
        break;
    case KDB_CATEGORY_OBJECT:
        if ((p = objectTarget(t, e))) break;
        enterNode(t.variables, e);
        break;
    default: break;
    }
    if (p && kdbKindCategory(int(e->kind)) == KDB_CATEGORY_FUNCTION) joinDefaults(t, e, p);
    if (p)
        link(e, p);
    else
        standAlone(e);
}

void resolve(KdbfFile* ring)
{
    resReset();
    rs.resolved = true;
    rs.ring = ring;
    std::vector<KdbfFile*> order;
    size_t total = 0;
    for (KdbfFile* f = ring; f; f = f->next) {
        order.push_back(f);
        total += f->entities.size();
    }
    if (order.empty()) return;
    // The last loaded file first, then the others from the first on.
    order.insert(order.begin(), order.back());
    order.pop_back();
    for (KdbfFile* f : order) {
        for (KdbrEntity& e : f->entities) {
            e.kind = e.storedKind;  // repeated runs start from what was stored
            if (e.parent != e.storedParent) {
                e.parent = e.storedParent;
                e.scope = nullptr;  // only a member's parent is corrected, and members have no scope
            }
            e.samename = &e;
            e.representative = nullptr;
        }
    }
    rs.reps.reserve(total);
    Tables t;
    for (KdbfFile* f : order) t.recordsDefaults = t.recordsDefaults || f->keepsDefaults;
    // Namespaces that declare only functions are namespaces all the same,
    // whichever file comes first.
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities)
            if (e.scope && kdbKindCategory(int(e.kind)) == KDB_CATEGORY_FUNCTION && e.kind != KDB_ENT_UNKNOWN_FUNCTION)
                for (std::string_view ns = e.scope; !ns.empty();) {
                    if (!t.functionNamespaces.insert(ns).second) break;
                    size_t cut = ns.rfind("::");
                    ns = cut == std::string_view::npos ? std::string_view() : ns.substr(0, cut);
                }
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities)
            if (kdbKindIsResolvedCode(e.kind)) passResolved(t, &e);
    passNamespaceDefinitions(t);
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities)
            if (!kdbKindIsResolvedCode(e.kind)) passUnresolved(t, &e);
    for (KdbrEntity* e : t.calls) {
        if (writtenOperator(e))
            bindOperator(t, e);
        else if (!bindConstructor(t, e))
            bindCall(t, e);
    }
    for (KdbrEntity* e : t.classMembers) {
        if (writtenOperator(e)) {
            bindOperator(t, e);
            continue;
        }
        int through = kdbKindCategory(int(e->parent->kind));
        if (e->parent->kind == KDB_ENT_UNKNOWN_MEMBER) through = KDB_CATEGORY_FUNCTION;
        KdbrEntity* p = through == KDB_CATEGORY_OBJECT     ? objectMemberTarget(t, e)
                        : through == KDB_CATEGORY_FUNCTION ? resultMemberTarget(t, e)
                                                           : classMemberTarget(t, e);
        if (!p && through == KDB_CATEGORY_CLASS && bindConstructor(t, e)) continue;
        if (p)
            link(e, p);
        else
            standAlone(e);
    }
    rs.reps.shrink_to_fit();
}

}  // namespace

uint32_t resEntityCount(KdbfFile* ring)
{
    if (!rs.resolved || rs.ring != ring) resolve(ring);
    return uint32_t(rs.reps.size());
}

KdbrEntity* resEntityGet(KdbfFile* ring, uint32_t index)
{
    uint32_t n = resEntityCount(ring);
    if (index < 1 || index > n) return nullptr;
    return rs.reps[index - 1];
}

void resReset(void)
{
    rs.resolved = false;
    rs.ring = nullptr;
    rs.reps.clear();
    rs.reps.shrink_to_fit();
    rs.hidden.clear();
    rs.namespaceTexts.clear();
}

int resHidden(const KdbrEntity* e) { return !rs.hidden.empty() && rs.hidden.count(e) ? 1 : 0; }

int resHidesAny(void) { return rs.hidden.empty() ? 0 : 1; }
