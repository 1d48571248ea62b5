// Declaration recorder internals shared by the recorder's source files:
// the entity record, the records of the file being read, the run's state,
// and the functions one file of the recorder calls in another. decl.cpp
// records declarations and references; cppexpr.cpp types the objects and
// expressions of C++ (see cppexpr.h). Nothing outside the recorder
// includes it; the recorder's interface is analyzer/decl.h.
#ifndef KENWISE_ANALYZER_DECL_INT_H
#define KENWISE_ANALYZER_DECL_INT_H

#include "analyzer/decl.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct KdbwEntity;
struct IdList;

struct DeclEntity {
    unsigned long serial = 0;
    int kind = 0;
    uint32_t flags = 0;
    DeclEntity* parent = nullptr;
    std::string name;
    std::string longName;
    bool hasLong = false;
    std::string type;
    bool hasType = false;
    long refHead = -1;  // first and last reference in the file's reference store
    long refTail = -1;
    uint32_t metric = 0;
    KdbwEntity* writer = nullptr;
    bool written = false;
    DeclEntity* nextSame = nullptr;  // next entity of the same name in the same scope
    // C++ objects and typedefs: the entity their declared type names (through
    // "*", "&", const and qualifiers), and, for a smart pointer or a
    // container, the name of the class its first template argument names
    // (reached only through "->", or for a container through "[]").
    DeclEntity* typeEntity = nullptr;
    std::string typeArg;
    bool typeArgIndexed = false;
    // A container of smart pointers (std::vector<std::unique_ptr<C>>):
    // typeArg is the class they point to, reached through "->" on an
    // element; an element's own members are the smart pointer's.
    bool typeArgSmart = false;
    // A map (std::map<K, V>): typeArg is its mapped value, what "[]" gives;
    // one element of its range is a pair of the key and that value.
    bool typeArgMapped = false;
    // C++ objects: their declared type with its template arguments, where it
    // has some (the type text leaves them out), as a call passing the object
    // gives it to an overload.
    std::string argType;
    // C++: the namespace (an index of the run's namespace paths, 0 the
    // global one) a class was declared in, or the one a name was used from;
    // for a name used with a namespace qualifier, the namespace it names
    // (nsAbsolute).
    uint32_t ns = 0;
    bool nsAbsolute = false;
    // A function's last parameters that have a default argument, the most
    // any of its declarations in the file gave.
    uint32_t defaults = 0;
    // C++ free functions: the namespace path they are declared in; call
    // entities: where their name is looked up (decl_callScope); an alias
    // template: what its target says a trait reads (kKdbAliasTemplate's
    // form, declAliasTemplate). Written to
    // the database for the cross-file resolver only.
    std::string scope;
};

namespace decl_int {

struct DeclRef {
    int kind;
    DeclEntity* target;
    uint32_t line, column;
    long next;
};

struct Context {
    DeclEntity* entity;
    int access;
};

struct Pending {
    int hint = 0;
    int kind = 0;
    std::string name;
    std::string text;
    bool hasText = false;
    uint32_t line = 0, column = 0;
    int defFlag = 0;
};

struct ScopeKey {
    const DeclEntity* scope;
    std::string_view name;
    bool operator==(const ScopeKey& o) const { return scope == o.scope && name == o.name; }
};
struct ScopeKeyHash {
    size_t operator()(const ScopeKey& k) const
    {
        return std::hash<std::string_view>()(k.name) * 31u + std::hash<const void*>()(k.scope);
    }
};
// The functions of a long chain by parameter list (decl_sameSignatureIn),
// entered as far as the chain's entity upTo.
struct SignatureIndex {
    const DeclEntity* upTo = nullptr;
    uint32_t count = 0;
    std::unordered_map<std::string, std::pair<uint32_t, DeclEntity*>> byParams;  // first of each list
    std::pair<uint32_t, DeclEntity*> anyList{0, nullptr};                        // first that takes any
};
struct Chain {
    DeclEntity* head;
    DeclEntity* tail;
    std::unique_ptr<SignatureIndex> signatures = nullptr;
};

// A C++ call whose member binding waits for the end of the file, where every
// member of the file's classes is known: ref is the call's index in the
// reference store, cls the class it is a member of (the enclosing class for
// an implicit "this" call).
struct DeferredCall {
    size_t ref;
    DeclEntity* cls;
    std::string name;
    bool implicitThis;
    // A call through a name not known when it was read (a data member the
    // class declares further down): the name, and how the call reached
    // through it (kDot, kArrow or kIndexed).
    std::string objectName;
    int access = 0;
    // Qualified by namespaces (internal::f()): no member of the class.
    bool nsQualified = false;
    // The call's argument facts ("(a,b)"), for the member it is bound to
    // later; empty where the call was read without them.
    std::string args = std::string();
    // Through a data member named alone in a const member function: the
    // member is reached through a const object.
    bool constThis = false;
};

struct PlaceholderKey {
    const DeclEntity* cls;
    std::string name;
    bool operator==(const PlaceholderKey& o) const { return cls == o.cls && name == o.name; }
};
struct PlaceholderKeyHash {
    size_t operator()(const PlaceholderKey& k) const
    {
        return std::hash<std::string>()(k.name) * 31u + std::hash<const void*>()(k.cls);
    }
};

// Lookups with a tag keyword (struct s) see only tags; C keeps tags and
// ordinary names apart.
const int kTagOnly = 0x1000;

struct DeclState {
    int tContext = 0, tEntity = 0, tHandle = 0, tLine = 0, tParent = 0, tRef = 0, tType = 0, tKdb = 0;
    int options[4] = {1, 1, 1, 1};
    unsigned long serial = 0;
    // Entity pool; a file's entities return to it when the file ends.
    std::deque<DeclEntity> storage;
    std::vector<DeclEntity*> pool;
    std::vector<DeclEntity*> entities;  // the file's entities in creation order
    std::vector<DeclRef> refs;
    std::vector<Context> contexts;
    // For each function context entered where the function is only declared
    // (declDeclaredContextEnter), innermost last: its DECL_F_UNRESOLVED bit.
    std::vector<uint32_t> declaredContexts;
    std::vector<Pending> pending;  // pending[pendHead, pendCount) are queued
    size_t pendHead = 0, pendCount = 0;
    // The queue is in position order (the usual case: the preprocessor queues
    // as it reads), so a flush takes a prefix and stops at the first later
    // entry instead of walking the whole queue.
    bool pendSorted = true;
    std::vector<std::pair<uint32_t, uint32_t>> inactive;
    std::unordered_map<ScopeKey, Chain, ScopeKeyHash> tables;
    // Namespace names met in the run: a header read once (include cache)
    // still names its namespaces for the files after it.
    std::unordered_set<std::string> namespaces;
    // Full namespace paths ("a::b"; 0 is the global one), whether the run
    // has read a body of each, and the namespace bodies open where the
    // parser is.
    std::vector<std::string> nsPaths{std::string()};
    std::vector<uint32_t> nsParents{0};
    std::vector<bool> nsEntered{true};
    // What a namespace qualifier names from a namespace ("q\0<id>"),
    // forgotten when the run reads a namespace body it had not read.
    std::unordered_map<std::string, uint32_t> nsQualified;
    std::unordered_map<std::string, uint32_t> nsIds{{std::string(), 0}};
    std::vector<uint32_t> nsStack;
    uint32_t nsCurrent = 0;
    // Using directives (name empty) and using declarations in effect: the
    // namespace whose member the named function or namespace's names act as,
    // and the namespace named. Those of a namespace body end with it (marks).
    // A using declaration of a block (local) makes the name the block's own:
    // it hides the functions of the name outside the block.
    struct NsUsing {
        uint32_t level;
        uint32_t target;
        std::string name;
        bool local = false;
    };
    std::vector<NsUsing> nsUsings;
    std::vector<size_t> nsUsingMarks;
    // Namespace aliases of a block end with it: what each one replaced
    // (had: whether the key was an alias before), undone at the block's end,
    // and per open block the counts of usings and undo entries at its start.
    struct AliasUndo {
        std::string key;
        uint32_t old;
        bool had;
    };
    std::vector<AliasUndo> aliasUndo;
    std::vector<std::pair<size_t, size_t>> blockMarks;
    // The file's namespace aliases (the alias's full path -> the namespace it
    // names), and the namespaces the file names through them: known to be
    // namespaces whether or not the run has read their bodies.
    std::unordered_map<std::string, uint32_t> nsAliases;
    std::unordered_set<uint32_t> nsAliasTargets;
    // Whether the file opened a named namespace, and the inline namespaces
    // it declared by full path: what a name written with an inline
    // namespace's name means is then recorded, not guessed.
    bool nsNamed = false;
    std::vector<std::string> nsInline;
    std::string scratch, scratch2;
    // C++ member binding, per file: the bases each class names, the unknown
    // member standing for a call of a member not (yet) seen, one per class
    // and name, calls whose binding waits for the end of the file, template
    // parameter names, and the first argument of template names in types
    // (by the position of the template name).
    std::unordered_map<const DeclEntity*, std::vector<DeclEntity*>> bases;
    std::unordered_map<PlaceholderKey, DeclEntity*, PlaceholderKeyHash> placeholders;
    // Names a class brings in from a base (using Base::f;): calls of them
    // choose among the base's overloads too.
    std::unordered_set<PlaceholderKey, PlaceholderKeyHash> usingMembers;
    // The unknown objects that calls through an object of another file hang
    // under, by class and access ("->" or ".") with the name.
    std::unordered_map<PlaceholderKey, DeclEntity*, PlaceholderKeyHash> objectHolders;
    // Unknown members the file calls (their results may be called through).
    std::unordered_set<const DeclEntity*> calledMembers;
    // Unknown names read after "this->": data members of the class, as a
    // plain name in a member function may be.
    std::unordered_set<const DeclEntity*> thisMembers;
    // Names a member body used that the file does not show, whose
    // references went to what stands for them in the class.
    std::unordered_set<DeclEntity*> memberBodyNames;
    // Unknown data members used through an object of a known class: that
    // class (null where objects of several classes reach the entity).
    std::unordered_map<const DeclEntity*, DeclEntity*> memberOf;
    // Those unknown data members by the class reached through and name
    // (decl_classMember).
    std::unordered_map<PlaceholderKey, DeclEntity*, PlaceholderKeyHash> classMembers;
    // Unknown data members used through an object the file does not show:
    // the unknown object standing for that object (decl_unseenOwner; null
    // where several reach the entity). Unknown objects named with a class
    // (Holder::s): that class (null where named otherwise too).
    std::unordered_map<const DeclEntity*, DeclEntity*> holderOf, objectQualifiers;
    // The unknown data member the last reference reached through one element
    // of an object of a class template's instance (f->raw of a range-for's
    // f over Array<Entry *>), or through such a member, with the unknown
    // object standing for what it was reached through: a member reached
    // through it next in the expression hangs under that object. (The entity
    // of the name is one for every object of the file that reaches it, so
    // no map of the file keeps it.)
    std::pair<const DeclEntity*, DeclEntity*> heldMember{nullptr, nullptr};
    std::vector<DeferredCall> deferred;
    // The type parameters of the template headers around the declaration
    // being read, innermost last.
    std::vector<std::string> templateScope;
    // The default argument of each of them as written ("" for none).
    std::vector<std::string> templateDefaults;
    // Where the headers of the declaration being read start in
    // templateScope: what follows are its own parameters.
    size_t templateOwn = 0;
    // For each such mark, innermost last: the kKdbTemplateHeader words of
    // the last header read under it, and how many headers were read.
    struct TemplateHeader {
        std::string words;
        int headers = 0;
        // std::enable_if conditions written in the declaration's result or
        // parameter types (declTemplateEnable).
        std::string enable;
        // The conditions written in its types (declTemplateWrittenCondition).
        std::string writtenText, writtenKey;
    };
    std::vector<TemplateHeader> templateHeaders;
    // The written conditions of the file's free function templates that
    // have some: the key that tells one from another of its parameter
    // list, and the text its long name shows once another such template
    // stands beside it.
    struct WrittenCondition {
        std::string key, text;
        bool shown = false;
    };
    std::unordered_map<const DeclEntity*, WrittenCondition> writtenConditions;
    // The key of the function template being recorded (decl_record), else
    // null.
    const std::string* declaringKey = nullptr;
    std::unordered_map<uint64_t, std::string> templateArgs;
    std::unordered_map<uint64_t, std::string> templateTexts;
    // C++ calls of a free function: the arguments of the call being recorded
    // (set by declRefCall), and the file's call entities by name and
    // arguments. A call entity is no declaration: it is kept out of the name
    // tables, so a later declaration never takes it for itself, and the
    // cross-file resolver chooses the overload it reaches.
    const std::string* callArgs = nullptr;
    std::string constCallArgs;  // callArgs of a call through a const object
    // The auto copy a call goes through in its source's stead (declRefCall).
    const DeclEntity* callCopy = nullptr;
    std::unordered_map<std::string, DeclEntity*> callEntities;
    // Variables declared auto: what is known of their initializer, as the
    // type text a call argument of the variable has.
    std::unordered_map<const DeclEntity*, std::string> autoTypes;
    // Classes of a namespace an object's member is reached through: each
    // one's path from the global scope ("::x::Node"), written once.
    std::unordered_map<const DeclEntity*, std::string> scopedClassNames;
    // auto objects holding a lambda whose result type is written: that type.
    std::unordered_map<const DeclEntity*, const char*> lambdaResults;
    // Objects declared auto that stand for another object or a call's
    // result (declStandsFor), with whether through one element of it.
    std::unordered_map<const DeclEntity*, std::pair<DeclEntity*, bool>> standsFor;
    // Objects that are iterators of a library container (auto it =
    // v.begin(), std::vector<Item>::iterator it): the text of the element
    // "*" on them gives ("Item", "const Item", "Item *").
    std::unordered_map<const DeclEntity*, std::string> iterators;
    // Of those, the auto pointers that hold the address of the object they
    // stand for (auto* p = &x.v): "->" through one is "." through it.
    std::unordered_set<const DeclEntity*> addressOf;
    // The file has shown C++ of its own (a class, namespace, template, this or
    // a qualified name): a file read as C++ only by default may well be C.
    bool cppSeen = false;
};

// The recorder's state for the run (defined in decl.cpp).
extern DeclState g;

// How a call reaches through an object: "." (or a plain call), "->", or an
// element of it indexed with "[]" (then "." or "->").
// kIndexedArrow: "->" on one element (v[i]->f(), an element of a container
// of smart pointers or pointers).
enum Access { kDot = 0, kArrow = 1, kIndexed = 2, kIndexedArrow = 3 };
// Whether an access reaches one element ("[]", or "->" on one).
inline bool decl_elementAccess(int access) { return access == kIndexed || access == kIndexedArrow; }

// decl.cpp: scopes, look-up, entities and references
bool decl_isClassLike(const DeclEntity* e);
DeclEntity* decl_currentScope();
// Whether the file is read as C++ (by its name, the language setting, or by
// default).
bool decl_cpp();
bool decl_cppCode();
DeclEntity* decl_findIn(const DeclEntity* scope, std::string_view name, int wanted, bool declaring);
DeclEntity* decl_lookup(DeclEntity* scope, std::string_view name, int wanted);
DeclEntity* decl_enclosingFile(DeclEntity* e);
uint32_t decl_nsQualifier(const std::string& q, bool absolute);
std::string decl_nsJoin(uint32_t id, std::string_view name);
void decl_refAdd(DeclEntity* src, int kind, DeclEntity* target, uint32_t line, uint32_t column);
DeclEntity* decl_entityLookupCreate(DeclEntity* scope, int hint, int refKind, std::string_view name, int qualNs = -1);
void decl_keepQualifier(DeclEntity* e, DeclEntity* outer, unsigned long before);
DeclEntity* decl_nestedLookupCreate(DeclEntity* outer, int hint, std::string_view name);
// The class, enumeration or typedef of a name qualified by namespaces that
// the file declares in the namespace the qualifier names (ns, as
// decl_nsQualifier gives it); null where the file declares none there,
// also where it declares one of the name in another namespace.
DeclEntity* decl_namespaceType(std::string_view name, uint32_t ns);
DeclEntity* decl_qualifiedDecode(const std::string& text, DeclEntity* scope, std::string& name, int* nsQual);
DeclEntity* decl_idDecode(const IdList* list, DeclEntity* scope, std::string& name, uint32_t* line, uint32_t* column,
                          int* nsQual = nullptr);
DeclEntity* decl_enclosingClass();
DeclEntity* decl_classOf(DeclEntity* c);
DeclEntity* decl_findMember(DeclEntity* cls, std::string_view name);
bool decl_classComplete(DeclEntity* cls, int depth);
DeclEntity* decl_placeholder(DeclEntity* cls, std::string_view name, const std::string* args, bool arrow = false);
const std::string* decl_callArgsOf(const DeclEntity* e);
bool decl_classOpen(const DeclEntity* cls);
DeclEntity* decl_memberCallTarget(DeclEntity* cls, std::string_view name, const std::string* args, bool* found);
DeclEntity* decl_throughObject(DeclEntity* cls, std::string_view object, int access, std::string_view name);
DeclEntity* decl_objectHolder(DeclEntity* cls, std::string_view object, int access);
DeclEntity* decl_unseenOwner(DeclEntity* object, int access);
void decl_flush(uint32_t line, uint32_t column, bool all);
DeclEntity* decl_callEntity(const std::string& name, const std::string& args, int nsQual = -1,
                            const DeclEntity* within = nullptr);

// cppexpr.cpp: the types of objects and expressions
bool decl_isAutoType(const std::string& type);
bool decl_constCall(const DeclEntity* object, int arrow, bool objectConst);
DeclEntity* decl_operatorThrough(DeclEntity* cls, const std::string& holder, IdList* name, const std::string& args);
DeclEntity* decl_namedObject(const IdList* name);
const char* decl_instanceType(const DeclEntity* e);
DeclEntity* decl_namedClass(const IdList* nameList, bool* other);
DeclEntity* decl_unknownConstructor(IdList* nameList, const std::string& args);
// A call of a constructor of cls at (line, column) with these arguments:
// the one they choose, or a use of the class where the file shows all of
// it and it declares none.
void decl_constructorCall(DeclEntity* cls, const std::string& args, uint32_t line, uint32_t column,
                          bool implicit = false);
DeclEntity* decl_enumerator(const std::string& text);
DeclEntity* decl_namespaceObject(const std::string& text);
bool decl_isAutoPointerType(const std::string& type);
std::string decl_arrayElementText(const std::string& type);
DeclEntity* decl_namedStandIn(const IdList* name, bool* indexed, DeclEntity** variable);
bool decl_mayBeClass(const DeclEntity* t);
// Whether a name is a parameter of a template header around the code being
// read: there it hides any type or object of the name outside the template,
// and nothing is known of what it stands for.
bool decl_templateParameterNamed(std::string_view name);
// Whether a type found by its name is such a parameter where it is named.
bool decl_typeParameter(const DeclEntity* t);
DeclEntity* decl_typeArgEntity(const std::string& text);
void decl_keepMappedValue(DeclEntity* e, unsigned long serial);
bool decl_mapIndexing(const DeclEntity* e);
bool decl_plainClassText(std::string_view text);
std::string decl_iteratorTypeElement(std::string_view type, int depth);
DeclEntity* decl_elementTextClass(std::string_view text, int access);
const std::string* decl_iteratorElement(const DeclEntity* object);
DeclEntity* decl_iteratorClass(const std::string& element, int access);
bool decl_iteratorPointeeConst(const DeclEntity* object);
void decl_keepIterator(DeclEntity* variable, const std::string& element);
void decl_keepDeclaredIterator(DeclEntity* e);
DeclEntity* decl_typeClass(DeclEntity* e, int access);
DeclEntity* decl_elementClass(DeclEntity* cls);
bool decl_isObjectKind(int kind);
DeclEntity* decl_elementOwner(DeclEntity* object);
const std::string* decl_instanceText(const DeclEntity* e);
bool decl_instanceObject(const DeclEntity* object);
DeclEntity* decl_objectClass(DeclEntity* object, int access);
DeclEntity* decl_standInClass(DeclEntity* object, int access);
bool decl_inConstMember();
bool decl_declaredConst(const DeclEntity* e);
bool decl_pointsToConst(const DeclEntity* e);
bool decl_unseenName(const DeclEntity* e);
bool decl_unseenObject(const DeclEntity* e);
bool decl_callResult(const DeclEntity* e);
bool decl_constFollowingMember(const DeclEntity* e);

}  // namespace decl_int

#endif
