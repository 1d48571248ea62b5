// Resolver internals shared by its rooms (res.cpp binds, lookup.cpp finds
// what a name can reach): the tables one resolution builds, and the helpers
// of res.cpp that lookup reads. Nothing outside database/ includes this.
#ifndef KENWISE_DATABASE_RES_INT_H
#define KENWISE_DATABASE_RES_INT_H

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/overload.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace resolver {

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

// A ring's members by their class, as positions in ring order, for its
// first indexed nodes: by the class member lookup finds for the parent
// (byClass), by the key of a parent that names no class (byKey), and by the
// parent's name (byName). A member lookup reads its class's positions, never
// the whole ring: a name many classes declare costs each call its own
// class's members.
// Apart, the first position of each entity of the ring, for its first
// positioned nodes (ringPositionOf).
struct RingClasses {
    size_t indexed = 0;
    std::unordered_map<const KdbrEntity*, std::vector<size_t>> byClass;
    std::unordered_map<std::string_view, std::vector<size_t>> byKey, byName;
    size_t positioned = 0;
    std::unordered_map<const KdbrEntity*, size_t> firstAt;
};

// A ring's members by long name, as positions, for its first indexed
// nodes: by their class's name, and apart those
// whose class is named by a type (a typedef may stand for a class of
// another name): a member's class is found among the few of its name.
struct LongNameMembers {
    std::unordered_map<std::string_view, std::vector<size_t>> byClassName;
    std::vector<size_t> typeNamed;
};
// A ring's members by their parent's name, as positions, for its first
// indexed nodes, those whose parent is a type apart (a typedef may stand
// for a class of another name): the members a class's name or key can
// reach are found among the few of that name.
struct RingParents {
    size_t indexed = 0;
    LongNameMembers members;
};
// A ring's nodes by the file that declares them, as positions, for its
// first indexed nodes.
struct RingFiles {
    size_t indexed = 0;
    std::unordered_map<const KdbfFile*, std::vector<size_t>> byFile;
};
struct RingLongNames {
    size_t indexed = 0;
    std::unordered_map<std::string_view, LongNameMembers> members;
    // Long names the members are also found by (written without their own
    // class's qualifier), which the keys above refer to.
    std::deque<std::string> spelled;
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
    // Objects reached through an object their file does not show (cur->n
    // of cur->n->x, another file's cur): bound once every object of every
    // file is, as the type of the object they go through is known then.
    std::vector<KdbrEntity*> unseenHolders;
    // C++ calls of a free function with what is known of their arguments,
    // bound once every function of every file is registered; those no
    // overload can take, by name.
    std::vector<KdbrEntity*> calls;
    EntityTable unboundCalls;
    // The class global objects of a name (by access and name) and the
    // results of functions of a name (by class and name) stand for, read
    // once: many calls go through the same few.
    std::unordered_map<std::string, ClassKey> globalClass, resultClass;
    // The object at namespace scope a name means in a file, where files
    // that do not see each other define objects of the name (visibleGlobal).
    std::unordered_map<std::string, KdbrEntity*> visibleGlobals;
    // Whether the objects of a name in one namespace (globalsByNamespace's
    // key) are defined in more than one file.
    std::unordered_map<std::string, bool> globalsApart;
    // The objects at namespace scope of a name ("name") and of the name in
    // one namespace ("name\0ns"), read once per name.
    std::unordered_map<std::string, std::vector<KdbrEntity*>> globalsByNamespace;
    // Those objects by the file defining them, and the files defining one
    // that is not static by each header they include, read once per name:
    // which one a file sees costs the headers it includes, not every
    // defining file against every other.
    struct GlobalsSeen {
        std::unordered_map<const KdbfFile*, std::vector<KdbrEntity*>> byFile;
        std::unordered_map<const KdbfFile*, std::vector<const KdbfFile*>> includers;
    };
    std::unordered_map<std::string, GlobalsSeen> globalsSeen;
    // The bases of a class found by the class lookup, as member lookup
    // walks them.
    std::unordered_map<const KdbrEntity*, std::vector<ClassKey>> memberBases;
    // The bases of a class template that are its own type parameters
    // (template <class W> class Nav : public W), each as memberBasesOf
    // keys it, with the parameter's place.
    std::unordered_map<const KdbrEntity*, std::vector<std::pair<ClassKey, int>>> parameterBases;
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
    // The other names a class goes by where a macro renames it (#define
    // WindowGTK Window before the header declaring WindowGTK): a member
    // defined under such a name is the class's.
    std::unordered_map<const KdbrEntity*, std::vector<std::string_view>> classAliases;
    // The database's files, and those a file that shows C++ includes
    // (read once, where a file that shows none is asked about).
    std::vector<KdbfFile*> dbFiles;
    std::unordered_set<const KdbfFile*> cppIncluded;
    bool cppIncludedRead = false;
    EntityTable filesExact;  // resolved files by long name, for include links
    // Headers no analysed file stands for, by the path the include found.
    EntityTable unanalysedHeaders;
    // The namespaces that hold a class of the project, and those around
    // them, read once when first needed.
    std::unordered_set<std::string_view> classNamespaces;
    bool classNamespacesRead = false;
    // The inline namespaces the files declare, by full path ("lib::v2"),
    // read once; listed is false where no file lists its own (a database
    // written without them).
    std::unordered_set<std::string_view> inlineNamespaces;
    bool inlineNamespacesRead = false, inlineNamespacesListed = false;
    // The namespaces free functions are declared in, and those around them.
    std::unordered_set<std::string_view> functionNamespaces;
    // The namespaces objects at namespace scope are declared in, and those
    // around them: a qualifier naming one is no class.
    std::unordered_set<std::string_view> namespacesOfObjects;
    // Whether the types of a name (t.types's key) hold an enumeration, as
    // operators' operands ask once every file is read.
    std::unordered_map<std::string_view, bool> enumerationNames;
    // The functions calls of a name see from one place (by name, file,
    // scope and their arguments' namespaces), and how many are kept.
    std::unordered_map<std::string, std::vector<KdbrEntity*>> callCandidates;
    size_t callCandidatesKept = 0;
    // Function rings by long name, built as they are searched.
    std::unordered_map<const Ring*, RingLongNames> longNames;
    // Static functions' and objects' rings by file, built as they are searched.
    std::unordered_map<const Ring*, RingFiles> ringFiles;
    // The free functions of a function ring, in ring order, for its first
    // indexed nodes: every operator written as such takes them all as
    // candidates, read once, not from the whole ring each time.
    struct RingFree {
        size_t indexed = 0;
        std::vector<KdbrEntity*> functions;
    };
    std::unordered_map<const Ring*, RingFree> ringFree;
    // Whether a function ring holds a free function among its first
    // indexed nodes: many calls of a member name shared by many classes ask
    // it of one ring, read once, not node by node each time. A free
    // function stays one; a member becomes one only where the namespaces
    // make it one (passNamespaceDefinitions), which starts this anew.
    struct RingHasFree {
        size_t indexed = 0;
        bool found = false;
    };
    std::unordered_map<const Ring*, RingHasFree> ringHasFree;
    // Function and object rings' members by their parent's name, built as
    // they are searched.
    std::unordered_map<const Ring*, RingParents> ringParents;
    // The members of a name in a class that calls choose among.
    std::unordered_map<std::string, ClassMembers> classMembersOfName;
    // A class's anonymous members: its classes without a name that no
    // object is of (union { int a; float b; };), whose members are its own.
    std::unordered_map<const KdbrEntity*, std::vector<KdbrEntity*>> anonymousMembers;
    // The rings' members by class, built as member lookup reads them.
    std::unordered_map<const Ring*, RingClasses> ringClasses;
    // The free begin(c) functions by the class they take, read while the
    // ring of begin held freeBeginsRead nodes.
    std::unordered_map<std::string_view, KdbrEntity*> freeBegins;
    size_t freeBeginsRead = ~size_t(0);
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
    // What member aliases name (memberAliasTarget), by name and class.
    std::unordered_map<std::string, std::string> aliases;
    // The keys of resultTypes whose function returns an lvalue reference:
    // its result is no temporary.
    std::unordered_set<std::string> lvalueResults;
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
    // Data members of a class the files do not show, with their nodes' places
    // in the ring of their name: objects of a namespace where the class's
    // name is one.
    std::vector<std::pair<KdbrEntity*, size_t>> namespaceObjectDefinitions;
    // The defaults the declarations joined to a function give it, and
    // whether any file lists defaults (the database was written by an
    // analyzer that records them).
    std::unordered_map<const KdbrEntity*, Defaults> joinedDefaults;
    bool recordsDefaults = false;
    // Functions a declaration joined to them declares explicit.
    std::unordered_set<const KdbrEntity*> explicitFunctions;
    // The first entity of its file that each entity is the parent of, read
    // once per file when first needed.
    std::unordered_map<const KdbrEntity*, KdbrEntity*> firstChild;
    std::unordered_set<const KdbfFile*> childrenRead;
    // The names a class brings in from other classes with using
    // declarations (using Base::f;), and the class each names.
    std::unordered_map<const KdbrEntity*, std::vector<std::pair<std::string_view, ClassKey>>> usingDeclarations;
    // Each class's full scoped name, and the one a type name written in a
    // scope means (by name, scope and file), read once (scopedtype.cpp).
    std::unordered_map<const KdbrEntity*, std::string> classPaths;
    std::unordered_map<std::string, std::string> scopedTypes;
    // The function each call entity is written in (its first caller), by
    // the call's file and references.
    struct CallKeyHash {
        size_t operator()(const std::pair<const KdbfFile*, uint32_t>& k) const
        {
            return std::hash<const void*>()(k.first) ^ (size_t(k.second) * 0x9e3779b97f4a7c15ULL);
        }
    };
    std::unordered_map<std::pair<const KdbfFile*, uint32_t>, const KdbrEntity*, CallKeyHash> callers;
    // The enumerations C++ declares at namespace scope, one per full
    // scoped name (a repeated declaration joins the first), and the
    // resolved enumerators, each by name: an enumeration of one name in
    // another namespace is another type, with enumerators of its own.
    std::unordered_map<std::string_view, std::vector<KdbrEntity*>> namespaceEnums;
    // The typedefs and aliases C++ declares at namespace scope, alike: one
    // of the name in another namespace names another type.
    std::unordered_map<std::string_view, std::vector<KdbrEntity*>> namespaceTypedefs;
    // The alias templates with a record (kKdbAliasTemplate) by name, of
    // namespaces and of classes: alias templates are C++ in any file.
    std::unordered_map<std::string_view, std::vector<const KdbrEntity*>> aliasTemplates;
    std::unordered_map<std::string_view, std::vector<KdbrEntity*>> enumeratorsByName;
    // The class each free function is a hidden friend of (defined in the
    // class that befriends it, declared at no namespace scope), null for
    // an ordinary one; read once per function.
    std::unordered_map<const KdbrEntity*, const KdbrEntity*> hiddenFriends;
    // The objects at namespace scope of a name by namespace, with their
    // declared type ("?" where they disagree), read once per name.
    std::unordered_map<std::string, std::vector<std::pair<std::string_view, std::string_view>>> objectNamespaces;
};

inline bool textEq(const char* a, const char* b) { return a && b && strcmp(a, b) == 0; }

inline bool isMember(const KdbrEntity* e) { return kdbKindIsMemberCode(e->kind) != 0; }
// A typedef or alias, at namespace scope or a class's member.
inline bool isTypedef(const KdbrEntity* e)
{
    return e && (e->kind == KDB_ENT_TYPEDEF_TYPE || e->kind == KDB_ENT_PUBLIC_MEMBER_TYPEDEF_TYPE ||
                 e->kind == KDB_ENT_PROTECTED_MEMBER_TYPEDEF_TYPE || e->kind == KDB_ENT_PRIVATE_MEMBER_TYPEDEF_TYPE);
}

inline KdbrEntity* lookup(EntityTable& t, const char* key)
{
    if (!key) return nullptr;
    auto it = t.find(key);
    return it == t.end() ? nullptr : it->second;
}

inline Ring* ringOf(RingTable& t, const char* key)
{
    if (!key) return nullptr;
    auto it = t.find(key);
    return it == t.end() ? nullptr : &it->second;
}

// The first node among two disjoint lists of a ring's positions (each in
// ascending order) that pred accepts, in the order Ring::find visits them:
// position 0 first, then the others from the last back.
template <class Pred>
Node* ringFirstOf(Ring* r, const std::vector<size_t>& a, const std::vector<size_t>& b, Pred pred)
{
    if (!a.empty() && a[0] == 0 && pred(r->nodes[0])) return &r->nodes[0];
    if (!b.empty() && b[0] == 0 && pred(r->nodes[0])) return &r->nodes[0];
    size_t i = a.size(), j = b.size();
    while (i > 0 || j > 0) {
        size_t at = (j == 0 || (i > 0 && a[i - 1] > b[j - 1])) ? a[--i] : b[--j];
        if (at != 0 && pred(r->nodes[at])) return &r->nodes[at];
    }
    return nullptr;
}

// Files a ring's node at its position among the members by their parent's
// name, those of a parent that is a type apart; a node without a named
// parent is in neither.
inline void noteMemberParent(LongNameMembers& m, const Node& n, size_t at)
{
    if (!n.parent || !n.parent->name) return;
    if (kdbKindCategory(int(n.parent->kind)) == KDB_CATEGORY_TYPE)
        m.typeNamed.push_back(at);
    else
        m.byClassName[n.parent->name].push_back(at);
}

// The first of the members of a class of the name, or of a class a type
// names, that pred accepts, in the ring's order (ringFirstOf).
template <class Pred>
Node* firstMemberOfClassName(Ring* r, const LongNameMembers& m, std::string_view className, Pred pred)
{
    static const std::vector<size_t> none;
    auto named = m.byClassName.find(className);
    return ringFirstOf(r, named == m.byClassName.end() ? none : named->second, m.typeNamed, pred);
}

// The overload choice and call typing (res.cpp; the type texts' helpers,
// listItems, shapeOf and bareName, are overload.h's).
bool genericBase(Tables& t, std::string_view b);
// Whether a function returns an lvalue reference: a call of it is an lvalue.
bool returnsLvalue(const KdbrEntity* f);
std::string_view argumentTypeOf(Tables& t, std::string_view arg, const KdbrEntity* call);
// What a call of the function template f returns where its result is one
// of its own type parameters: fixed by the template arguments written at
// the call (callType, the call's "(a)<Item>"), else deduced from its
// arguments; "?" otherwise.
std::string templateCallResultType(Tables& t, const KdbrEntity* f, const char* callType, const KdbrEntity* call);
// The instance a call of the function template f gives (its declared
// result's, "Holder<T>", "Vec<T>"), each of f's type parameters in it
// replaced by what the call writes or deduces of it; empty where that is
// not known. Of a function that is no template, the instance its result is
// declared (Array<Item> of Array<Item>* f()) in place of the bare name.
std::string templateCallInstance(Tables& t, const KdbrEntity* f, const char* callType, const KdbrEntity* call,
                                 std::string_view instance);
KdbrEntity* bestOverload(Tables& t, const KdbrEntity* call, const std::vector<KdbrEntity*>& candidates);
// An operator's choice; object: where the candidates are the left
// operand's class's members and free operators, the left operand's type,
// which the free ones take first; mode one of the operator modes.
KdbrEntity* operatorOverload(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates, OverloadMode mode,
                             std::string_view object = {});
// Whether a call reaches its member through a const object (" const"
// after its arguments).
bool constObjectCall(const KdbrEntity* call);
// The class a qualified type name that is no class's stands for: a class's
// member typedef or alias (String::CharPointerType), by the class its type
// names; empty where the project declares none of the two names.
ClassKey memberTypeKey(Tables& t, std::string_view qualified);
// The element of a library container's instance ("Item *" of
// "std::vector<Item *>"; a map's pair), as its arguments state it; else "?".
std::string libraryElementType(Tables& t, std::string_view instance);
// The type a library smart pointer's instance points to ("Item" of
// "std::unique_ptr<Item>"), as its argument states it; else "?".
std::string libraryPointee(Tables& t, std::string_view instance);
// The element an iterator of a class template that begin() returns through
// an instance gives (Ring of Range<const Ring>, whose begin() returns an
// ItemIt<T> whose operator* returns T &); else "?".
std::string instanceIteratorElement(Tables& t, std::string_view instance, const KdbrEntity* begin,
                                    const ClassKey& templ);
// The typedef a class declares that a qualified name ("List::iterator",
// "ns::List::iterator", "::ns::List::iterator") names: of the class its
// qualifier's scoped path names, else null.
KdbrEntity* memberTypedefOf(Tables& t, std::string_view qualified);
// A declared type text whose base is a type the class cls declares (a
// member typedef or alias, written bare there), with the base named
// through cls's scoped path ("::juce::String::CharPointerType"); any other
// text as it is.
std::string qualifiedMemberType(Tables& t, std::string_view type, const KdbrEntity* cls);
// The arithmetic type a typedef or alias of the project names, through
// other typedefs, as canonicalArithmetic spells it; else empty. Of several
// namespaces' typedefs of the name, the one the name finds where context
// writes it (see namespaceTypedefAt).
std::string_view arithmeticTypedefOf(Tables& t, std::string_view name, const KdbrEntity* context = nullptr);
// What a class's member typedef or alias names ("String::CharPointerType",
// or a bare name that the class owner declares), through other aliases: a
// class's name, or an arithmetic type as canonicalArithmetic spells it;
// empty where it names neither.
std::string_view memberAliasTarget(Tables& t, std::string_view base, const KdbrEntity* owner);
bool isCallEntity(const KdbrEntity* e);
KdbrEntity* ringEntry(const KdbrEntity* call);
bool isFreeFunction(const KdbrEntity* f);
std::string_view functionNamespace(const KdbrEntity* f);
Node* memberNode(Tables& t, KdbrEntity* e);
Node* firstNonMember(Ring* r);

}  // namespace resolver

#endif
