// C++ expression typing, the recorder's half: what the objects, members
// and calls a C++ expression names are, as the file shows them (see
// cppexpr.h).
#include "analyzer/cppexpr.h"

#include "analyzer/decl_int.h"
#include "analyzer/id.h"
#include "analyzer/lex.h"
#include "database/cpplib.h"
#include "database/overload.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

namespace decl_int {

// What an object's declared type names: its class, the class of one of
// its elements, the class template's instance it is of.

// A type entity that may stand for a class: a class, struct or union, or a
// type name only seen used (a class of another file), but not a template
// parameter, whose members are unknown until the template is used.
bool decl_mayBeClass(const DeclEntity* t)
{
    if (decl_typeParameter(t)) return false;
    if (decl_isClassLike(t)) return true;
    return t && t->kind == DECL_TYPEDEF && (t->flags & DECL_F_UNKNOWN);
}

// The type a smart pointer's or container's first template argument names
// (its text as written, "a::B" too), found or made as a type name written
// there would be.
DeclEntity* decl_typeArgEntity(const std::string& text)
{
    if (text.find("::") == std::string::npos) {
        DeclEntity* t = decl_lookup(nullptr, text, DECL_TYPEDEF);
        return t ? t : decl_entityLookupCreate(nullptr, DECL_TYPEDEF, DECL_REF_OFTYPE, text);
    }
    std::string name;
    int nsQual = -1;
    DeclEntity* qual = decl_qualifiedDecode(text, nullptr, name, &nsQual);
    if (qual && decl_isClassLike(qual)) {
        unsigned long before = g.serial;
        DeclEntity* t = decl_nestedLookupCreate(qual, DECL_TYPEDEF, name);
        decl_keepQualifier(t, qual, before);
        return t;
    }
    return decl_entityLookupCreate(qual, DECL_TYPEDEF, DECL_REF_OFTYPE, name, nsQual);
}

// The class a typed entity's declared type names, through typedefs, smart
// pointers (only through "->") and containers (their element through "[]",
// else the container); null where it names none. An indexed object of any
// other type has elements of a type not known here.
DeclEntity* decl_typeClass(DeclEntity* e, int access)
{
    // "->" on one element: of a container of smart pointers, the class
    // they point to; of any other, as the element itself (a pointer's class
    // is the one it points to). An element's own members, of such a
    // container, are the smart pointer's.
    if (e && e->typeArgSmart && decl_elementAccess(access)) {
        if (access == kIndexed) return nullptr;
        DeclEntity* c = decl_classOf(decl_typeArgEntity(e->typeArg));
        return decl_mayBeClass(c) ? c : nullptr;
    }
    bool elementArrow = access == kIndexedArrow;
    if (access == kIndexedArrow) access = kIndexed;
    // An element of an array or of what a pointer points to (a[i]) is an
    // object of the class the declared type names; "->" on an element of an
    // array of pointers, or of what a pointer to pointers points to
    // (shapes[i]->f() of a C **), reaches it too.
    if (e && access == kIndexed && e->typeArg.empty() && decl_isObjectKind(e->kind)) {
        long levels = std::count(e->type.begin(), e->type.end(), '[') + std::count(e->type.begin(), e->type.end(), '*');
        // (In C every index is the language's own: what "." or "->"
        // follows is a struct however many dimensions were indexed.)
        if (levels == 1 || (elementArrow && levels == 2) || (!decl_cpp() && levels >= 1)) access = kDot;
    }
    for (int depth = 0; e && depth < 16; ++depth) {
        DeclEntity* t = e->typeEntity;
        if (!e->typeArg.empty() && (!e->typeArgIndexed || access == kIndexed)) {
            if (access != (e->typeArgIndexed ? kIndexed : kArrow)) return nullptr;
            // The smart pointer's "->" or the container's "[]" is spent; "->"
            // on an element is yet to spend where the element is an alias of
            // a smart pointer (std::vector<App_p>, using App_p =
            // std::shared_ptr<App>).
            access = elementArrow && e->typeArgIndexed ? kArrow : kDot;
            t = decl_typeArgEntity(e->typeArg);
        }
        if (!t) return nullptr;
        if (decl_mayBeClass(t)) return access == kIndexed ? decl_elementClass(t) : t;
        if (t->kind != DECL_TYPEDEF) return nullptr;
        e = t;  // a typedef or alias of the file: its own type
    }
    return nullptr;
}

// Whether what "[]" reaches through an object is a map's mapped value
// (typeArgMapped on it or on the typedef its type names): then one element
// of its range is no object of that class.
bool decl_mapIndexing(const DeclEntity* e)
{
    for (int depth = 0; e && depth < 16; ++depth) {
        if (!e->typeArg.empty()) return e->typeArgMapped;
        e = e->typeEntity && e->typeEntity->kind == DECL_TYPEDEF ? e->typeEntity : nullptr;
    }
    return false;
}

// The class of one element of an object of a class the file shows, where it
// is indexed or ranged over: what its operator[] returns, else what its
// begin() points to (through an iterator class, what its operator* returns);
// null where the file shows none of them.
DeclEntity* decl_elementClass(DeclEntity* cls)
{
    static int depth = 0;  // iterators of iterators
    cls = decl_classOf(cls);
    if (!decl_isClassLike(cls) || depth > 3) return nullptr;
    DeclEntity* found = nullptr;
    ++depth;
    for (const char* name : {"operator[ ]", "begin"}) {
        DeclEntity* m = decl_findMember(cls, name);
        if (!m || m->kind != DECL_FUNCTION || !m->hasType) continue;
        DeclEntity* c = decl_typeClass(m, kDot);
        // begin() of an iterator class: the element its operator* gives.
        bool pointer = m->type.find('*') < m->type.find('(');
        if (c && !pointer && std::strcmp(name, "begin") == 0) {
            DeclEntity* star = decl_findMember(decl_classOf(c), "operator*");
            c = star && star->kind == DECL_FUNCTION ? decl_typeClass(star, kDot) : nullptr;
        }
        if (c) {
            found = c;
            break;
        }
    }
    --depth;
    return found;
}

// Whether an entity is an object the file declares: a global, a local, a
// parameter or a data member.
bool decl_isObjectKind(int kind)
{
    return kind == DECL_VARIABLE || kind == DECL_LOCALVARIABLE || kind == DECL_PARAMETER || kind == DECL_MEMBER;
}

// The class an object is declared of, where the file does not show what
// one element of it is (a class another file declares): null for any other
// object (a container, a pointer or an array, whose element its declared
// type names).
DeclEntity* decl_elementOwner(DeclEntity* object)
{
    if (!object || (object->flags & DECL_F_UNKNOWN) || !object->hasType ||
        (!g.standsFor.empty() && g.standsFor.count(object)))
        return nullptr;
    if (!decl_isObjectKind(object->kind)) return nullptr;
    if (object->type.find_first_of("*[") != std::string::npos || !object->typeArg.empty()) return nullptr;
    DeclEntity* cls = decl_typeClass(object, kDot);
    if (!cls) return nullptr;
    return decl_elementClass(cls) ? nullptr : cls;
}

// The type, with its template arguments, that an entity is declared of
// where it has some: its own type's text ("const Holder<Item> &"), else
// that of the alias of the file its type names (using Ptr = Holder<Item>);
// null where neither has any.
const std::string* decl_instanceText(const DeclEntity* e)
{
    if (!e->argType.empty()) return &e->argType;
    const DeclEntity* alias = e->typeEntity;
    return alias && alias->kind == DECL_TYPEDEF && !alias->argType.empty() ? &alias->argType : nullptr;
}

// Whether an object of the file is declared of a class template's instance
// (Holder<Item> h, or through an alias of one), other than the standard
// library's smart pointers and containers.
bool decl_instanceObject(const DeclEntity* object)
{
    if (!object || (object->flags & DECL_F_UNKNOWN) || !object->typeArg.empty() ||
        (!g.standsFor.empty() && g.standsFor.count(object)))
        return false;
    if (!decl_isObjectKind(object->kind)) return false;
    const DeclEntity* alias = object->typeEntity;
    if (alias && alias->kind == DECL_TYPEDEF && !alias->typeArg.empty()) return false;
    const std::string* full = decl_instanceText(object);
    if (!full) return false;
    std::string_view type(*full);
    for (std::string_view word : {"const ", "volatile ", "::"})
        if (type.substr(0, word.size()) == word) type.remove_prefix(word.size());
    return type.substr(0, 5) != "std::";
}

// The class whose member a call through object reaches: the object's class
// for an object, parameter, member or variable of a known type; the class
// itself for "this".
DeclEntity* decl_objectClass(DeclEntity* object, int access)
{
    if (!object) return nullptr;
    if (const std::string* element = decl_iteratorElement(object)) return decl_iteratorClass(*element, access);
    if (!g.standsFor.empty() && g.standsFor.count(object)) return decl_standInClass(object, access);
    if (decl_isClassLike(object)) return decl_elementAccess(access) ? nullptr : object;
    if (object->flags & DECL_F_UNKNOWN) return nullptr;
    // An auto object of a type its initializer states (auto p = new C;):
    // that class, through "->" where it is a pointer to it.
    if (!g.autoTypes.empty() && !decl_elementAccess(access)) {
        auto it = g.autoTypes.find(object);
        std::string_view fact = it == g.autoTypes.end() ? std::string_view() : std::string_view(it->second);
        if (fact.substr(0, 6) == "const ") fact.remove_prefix(6);
        size_t stars = size_t(std::count(fact.begin(), fact.end(), '*'));
        while (!fact.empty() && (fact.back() == '*' || fact.back() == ' ')) fact.remove_suffix(1);
        // A class's name: none of the language's types.
        bool plain = !fact.empty() && (std::isalpha(static_cast<unsigned char>(fact[0])) || fact[0] == '_') &&
                     fact.find_first_of("&[(<{ ") == std::string_view::npos && !arithmeticClass(fact) && fact != "void";
        if (plain && stars == (access == kArrow ? 1u : 0u)) {
            DeclEntity* c = decl_classOf(decl_typeArgEntity(std::string(fact)));
            if (decl_mayBeClass(c)) return c;
        }
    }
    switch (object->kind) {
    case DECL_VARIABLE:
    case DECL_LOCALVARIABLE:
    case DECL_PARAMETER:
    case DECL_MEMBER: return decl_typeClass(object, access);
    // A C function's result (f()->m): the class its declaration returns.
    case DECL_FUNCTION: return decl_cpp() ? nullptr : decl_typeClass(object, access);
    default: return nullptr;
    }
}

// The class an object declared auto reaches through what it stands for:
// one element of its range, or what its source object reaches.
DeclEntity* decl_standInClass(DeclEntity* object, int access)
{
    auto it = g.standsFor.find(object);
    DeclEntity* source = it->second.first;
    bool indexed = it->second.second;
    if (g.standsFor.count(source)) return nullptr;  // an element of an element: not known here
    // One element of a map's range is a pair of its key and mapped value,
    // not what its "[]" reaches.
    if (indexed && decl_mapIndexing(source)) return nullptr;
    if (access == kArrow && declHoldsAddress(object)) access = kDot;
    return decl_objectClass(source, indexed ? (access == kArrow ? kIndexedArrow : kIndexed) : access);
}

// Constness, and the objects a file does not show.

// Whether the member function being read is const.
bool decl_inConstMember()
{
    for (const DeclEntity* s = decl_currentScope(); s; s = s->parent) {
        if (s->kind == DECL_FUNCTION) return (s->flags & DECL_F_CONST) != 0;
        if (s->kind == DECL_FILE || decl_isClassLike(s)) return false;
    }
    return false;
}
// Whether an object's declared type makes the expression naming it const:
// "const T" or a reference to const, not a pointer.
bool decl_declaredConst(const DeclEntity* e)
{
    return e && e->hasType && e->type.compare(0, 6, "const ") == 0 && e->type.find('*') == std::string::npos;
}
// Whether an object is declared a pointer to const ("const T *"): what "->"
// reaches through it is const.
bool decl_pointsToConst(const DeclEntity* e)
{
    // An iterator over const elements reaches them as a pointer to const.
    if (const std::string* element = decl_iteratorElement(e))
        return element->compare(0, 6, "const ") == 0 && element->back() != '*';
    return e && e->hasType && e->type.compare(0, 6, "const ") == 0 &&
           std::count(e->type.begin(), e->type.end(), '*') == 1;
}
// A plain name the file does not show (an unknown object of no scope): a
// data member of the class another file shows, or an object of another file.
bool decl_unseenName(const DeclEntity* e)
{
    return e && (e->flags & DECL_F_UNKNOWN) && e->kind == DECL_VARIABLE && !e->parent;
}
// A name the file does not show that stands for an object: a plain one, a
// member reached through "this", or one reached through an object of a class
// the file knows.
bool decl_unseenObject(const DeclEntity* e)
{
    return decl_unseenName(e) || g.thisMembers.count(e) || g.memberOf.count(e);
}
// Whether an entity stands for a call's result: a function of the file
// called, or a member call's placeholder.
bool decl_callResult(const DeclEntity* e) { return e && (e->kind == DECL_FUNCTION || g.calledMembers.count(e)); }
// Whether an entity is a data member that takes the constness of the object
// it belongs to: no static, mutable or reference member.
bool decl_constFollowingMember(const DeclEntity* e)
{
    if (!e) return false;
    if (e->flags & DECL_F_UNKNOWN) return g.thisMembers.count(e) || g.memberOf.count(e);
    if (e->kind != DECL_MEMBER || !e->hasType || e->type.find('&') != std::string::npos) return false;
    auto word = [&](const char* w) {
        size_t at = e->type.find(w), n = strlen(w);
        return at != std::string::npos && (at == 0 || e->type[at - 1] == ' ') &&
               (at + n == e->type.size() || e->type[at + n] == ' ');
    };
    return !word("static") && !word("mutable");
}

// Objects named, constructors and operators called, objects declared auto.

// Whether a declared type is "auto" (with const and a reference): the
// object is of its initializer's type, which the type text does not say.
bool decl_isAutoType(const std::string& type)
{
    bool seen = false;
    size_t i = 0, n = type.size();
    while (i < n) {
        if (type[i] == ' ' || type[i] == '&') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && type[j] != ' ' && type[j] != '&') ++j;
        std::string_view w(type.data() + i, j - i);
        // How the object is stored says nothing of its type: static
        // constexpr auto k = "x" is a pointer to characters as auto k is.
        bool storage = w == "static" || w == "constexpr" || w == "inline" || w == "thread_local" || w == "extern" ||
                       w == "mutable" || w == "constinit";
        if (w == "auto" && !seen)
            seen = true;
        else if (w != "const" && !storage)
            return false;
        i = j;
    }
    return seen;
}

// Whether a call reaches its member through a const object: "this" in a
// const member function (a plain name or this->), else an object declared
// const (through "->" a pointer to const) or one the parser knows to be
// const (objectConst: a data member of a const object, see
// declObjectConst). Its arguments then say " const" after the list, so
// that the const overload is chosen.
bool decl_constCall(const DeclEntity* object, int arrow, bool objectConst)
{
    if (!decl_cppCode()) return false;
    if (arrow == kNoMember || decl_isClassLike(object)) return objectConst || decl_inConstMember();
    if (arrow == 0) return objectConst || decl_declaredConst(object);
    // An element reached through "." (m[i], a range-for's element): const
    // where the expression naming it is (const auto& e, m[i] of a const m).
    if (arrow == -1) return objectConst;
    // "->" on *it of an iterator over pointers to const.
    if (arrow == kIndexedThenArrow) return decl_iteratorPointeeConst(object);
    return arrow > 0 && decl_pointsToConst(object);
}

// Records the operator function name (freed) as called with args through
// the data member holder of cls that the file does not show.
DeclEntity* decl_operatorThrough(DeclEntity* cls, const std::string& holder, IdList* name, const std::string& args)
{
    std::string op;
    uint32_t line, column;
    decl_idDecode(name, decl_currentScope(), op, &line, &column, nullptr);
    id_Free(name);
    decl_flush(line, column, false);
    g.callArgs = &args;
    DeclEntity* t = decl_throughObject(cls, holder, kDot, op);
    g.callArgs = nullptr;
    decl_refAdd(decl_currentScope(), DECL_REF_INVOCATION, t, line, column);
    return t;
}

// What a plain name finds from the current scope, or a name qualified by
// namespaces the file opens (ns::counter) in that namespace; its text is
// left in g.scratch2.
DeclEntity* decl_namedObject(const IdList* name)
{
    idTextInto(name, g.scratch2);
    if (g.scratch2.find("::") != std::string::npos) return decl_namespaceObject(std::string(g.scratch2));
    DeclEntity* e = decl_lookup(nullptr, g.scratch2, DECL_NONE);
    // In a member body a class's members, its bases' among them, come
    // before what the namespace around declares.
    if (!e || (e->flags & DECL_F_UNKNOWN) || !e->parent || e->parent->kind == DECL_FILE) {
        DeclEntity* encl = decl_enclosingClass();
        DeclEntity* m = encl ? decl_findMember(encl, g.scratch2) : nullptr;
        if (m && m->kind == DECL_MEMBER) return m;
    }
    return e;
}

// The instance an object of the file is declared of, as a type without
// its storage, constness or reference ("Holder<Item>"); null where it is
// none (decl_instanceObject) or is held through a pointer or array.
const char* decl_instanceType(const DeclEntity* e)
{
    if (!decl_instanceObject(e)) return nullptr;
    std::string_view full = *decl_instanceText(e);
    if (full.find_first_of("*[(") != std::string_view::npos) return nullptr;
    for (std::string_view word : {"static ", "mutable ", "const ", "volatile "})
        if (full.substr(0, word.size()) == word) full.remove_prefix(word.size());
    while (!full.empty() && (full.back() == '&' || full.back() == ' ')) full.remove_suffix(1);
    if (full.size() > 6 && full.substr(full.size() - 6) == " const") full.remove_suffix(6);
    if (full.empty() || full.find('<') == std::string_view::npos) return nullptr;
    static std::string text;  // one buffer for the run
    text.assign(full);
    return text.c_str();
}

// The class a (qualified) type name names as the file shows it, through
// typedefs; null for any other. *other tells whether the name names a type
// the file shows that is no class (a typedef of a number, an enumeration).
DeclEntity* decl_namedClass(const IdList* nameList, bool* other)
{
    *other = false;
    static std::string text;  // one buffer for the run
    idTextInto(nameList, text);
    // Found without making what the file does not show: classes and
    // typedefs looked up, a name after namespace qualifiers the file opened
    // (or "::") only in the namespace they name from here, so that
    // ::testing::Message never means a my_namespace::testing::Message of
    // the file.
    DeclEntity* c = nullptr;
    bool absolute = text.compare(0, 2, "::") == 0;
    size_t start = absolute ? 2 : 0;
    bool first = true;
    std::string nsPath;  // the namespace qualifiers before the first class
    while (start <= text.size()) {
        size_t end = text.find("::", start);
        std::string_view word = std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
        if (word.empty()) return nullptr;
        bool last = end == std::string::npos;
        if (first && !last && g.namespaces.count(std::string(word))) {
            if (!nsPath.empty()) nsPath += "::";
            nsPath += word;
        } else if (first) {
            c = absolute || !nsPath.empty() ? decl_namespaceType(word, decl_nsQualifier(nsPath, absolute))
                                            : decl_lookup(nullptr, word, DECL_NONE);
            first = false;
        } else {
            c = decl_classOf(c);
            c = decl_isClassLike(c) ? decl_findIn(c, word, DECL_NONE, false) : nullptr;
        }
        if (!first && !c) return nullptr;
        if (last) break;
        start = end + 2;
    }
    c = decl_classOf(c);
    if (c && !(c->flags & DECL_F_UNKNOWN) && (c->kind == DECL_TYPEDEF || c->kind == DECL_ENUM)) *other = true;
    if (!decl_isClassLike(c) || (c->flags & DECL_F_UNKNOWN) || c->name.empty() || decl_typeParameter(c))
        return nullptr;
    return c;
}

// A constructor call of a class the file does not show, made where the
// written name names a type: a call of the name marked "^".
DeclEntity* decl_unknownConstructor(IdList* nameList, const std::string& args)
{
    static std::string marked, name;  // buffers for the run
    idTextInto(nameList, marked);
    // The standard library's classes have no constructor of the project.
    if (marked.compare(0, 5, "std::") == 0 || marked.compare(0, 7, "::std::") == 0) return nullptr;
    // Qualifiers the file knows as no class (lib::Node where lib is not
    // shown) are taken for namespaces: they make no class of their name.
    size_t last = marked.rfind("::");
    bool plainQualifiers = false;
    if (last != std::string::npos && last > 0) {
        size_t from = marked.compare(0, 2, "::") == 0 ? 2 : 0;
        size_t cut = marked.find("::", from);
        DeclEntity* q = decl_lookup(nullptr, std::string_view(marked).substr(from, cut - from), DECL_NONE);
        plainQualifiers = !q || !(decl_isClassLike(q) || q->kind == DECL_TYPEDEF) || (q->flags & DECL_F_UNKNOWN);
    }
    uint32_t line = idLine(nameList), column = idColumn(nameList);
    DeclEntity* qual = nullptr;
    int nsQual = -1;
    if (plainQualifiers) {
        bool absolute = marked.compare(0, 2, "::") == 0;
        name.assign(marked, last + 2, std::string::npos);
        nsQual = int(decl_nsQualifier(marked.substr(absolute ? 2 : 0, last - (absolute ? 2 : 0)), absolute));
    } else {
        qual = decl_idDecode(nameList, decl_currentScope(), name, &line, &column, &nsQual);
    }
    id_Free(nameList);
    marked = args;
    marked += "^";
    decl_flush(line, column, false);
    DeclEntity* t =
        qual && qual->kind != DECL_FILE ? decl_placeholder(qual, name, &marked) : decl_callEntity(name, marked, nsQual);
    decl_refAdd(decl_currentScope(), DECL_REF_INVOCATION, t, line, column);
    return t;
}

void decl_constructorCall(DeclEntity* cls, const std::string& args, uint32_t line, uint32_t column, bool implicit)
{
    decl_flush(line, column, false);
    DeclEntity* scope = decl_currentScope();
    if (!decl_findMember(cls, cls->name) && decl_classComplete(cls, 0)) {
        if (!implicit) decl_refAdd(scope, DECL_REF_USE, cls, line, column);
        return;
    }
    g.callArgs = &args;
    bool found;
    DeclEntity* t = decl_memberCallTarget(cls, cls->name, g.callArgs, &found);
    size_t before = g.refs.size();
    decl_refAdd(scope, DECL_REF_INVOCATION, t, line, column);
    if (!found && g.refs.size() > before) g.deferred.push_back(DeferredCall{before, cls, cls->name, false, {}, kDot});
    g.callArgs = nullptr;
}

// The enumerator of a name in scope: an enumeration's enumerators stand in
// the scope around it, a scoped one's are reached through its name.
DeclEntity* decl_enumerator(const std::string& text)
{
    size_t colons = text.rfind("::");
    if (colons == std::string::npos) {
        DeclEntity* e = decl_lookup(nullptr, text, DECL_NONE);
        return e && e->kind == DECL_ENUMERATOR ? e : nullptr;
    }
    std::string_view name = std::string_view(text).substr(colons + 2);
    std::string_view qualifier = std::string_view(text).substr(0, colons);
    std::string_view path = qualifier;  // the whole qualifier (a::Color of a::Color::Red)
    size_t inner = qualifier.rfind("::");
    if (inner != std::string_view::npos) qualifier.remove_prefix(inner + 2);
    path.remove_suffix(qualifier.size());
    DeclEntity* q = qualifier.empty() ? nullptr : decl_classOf(decl_lookup(nullptr, qualifier, DECL_NONE));
    // Of the name declared in several namespaces, the one the namespace
    // qualifier names (b::Green, b::Color::Green): each namespace's
    // enumeration has its own enumerators.
    auto inNamespace = [&](DeclEntity* found, std::string_view entity, std::string_view ns) {
        if (g.nsPaths.size() <= 1 || ns.empty()) return found;
        bool absolute = ns.substr(0, 2) == "::";
        if (absolute) ns.remove_prefix(2);
        if (ns.size() >= 2 && ns.substr(ns.size() - 2) == "::") ns.remove_suffix(2);
        if (ns.empty() && !absolute) return found;
        auto it = g.tables.find(ScopeKey{decl_enclosingFile(decl_currentScope()), entity});
        if (it == g.tables.end()) return found;
        uint32_t id = decl_nsQualifier(std::string(ns), absolute);
        for (DeclEntity* e = it->second.head; e; e = e->nextSame)
            if (e->kind == found->kind && e->ns == id) return e;
        return found;
    };
    if (q && q->kind == DECL_ENUM && !path.empty()) q = inNamespace(q, q->name, path);
    if (!q || (q->kind != DECL_ENUM && !decl_isClassLike(q))) {
        // A namespace's enumerator (ns::Red) is found as the file knows it.
        if (!qualifier.empty() && !g.namespaces.count(std::string(qualifier))) return nullptr;
        DeclEntity* e = decl_lookup(nullptr, name, DECL_NONE);
        if (e && e->kind == DECL_ENUMERATOR && !qualifier.empty())
            e = inNamespace(e, name, std::string(path) + std::string(qualifier));
        return e && e->kind == DECL_ENUMERATOR ? e : nullptr;
    }
    auto it = g.tables.find(ScopeKey{q->kind == DECL_ENUM ? q->parent : q, name});
    if (it == g.tables.end()) return nullptr;
    for (DeclEntity* e = it->second.head; e; e = e->nextSame)
        if (e->kind == DECL_ENUMERATOR && (q->kind != DECL_ENUM || e->parent == q)) return e;
    return nullptr;
}

// A global object named with namespace qualifiers the file opened itself
// (::ns::flag, as a macro may write it): the object of that name the file
// declares in that namespace, else null.
DeclEntity* decl_namespaceObject(const std::string& text)
{
    size_t start = 0, pos;
    bool absolute = false;
    std::string path;
    while ((pos = text.find("::", start)) != std::string::npos) {
        std::string_view q(text.data() + start, pos - start);
        if (q.empty() && start == 0) {
            absolute = true;
        } else {
            if (!g.namespaces.count(std::string(q))) return nullptr;
            if (!path.empty()) path += "::";
            path += q;
        }
        start = pos + 2;
    }
    uint32_t ns = decl_nsQualifier(path, absolute);
    // A namespace's object is the file's, also seen from a member body of a
    // class the file does not show whole.
    DeclEntity* file = g.contexts.empty() ? nullptr : g.contexts.front().entity;
    if (!file || file->kind != DECL_FILE) file = decl_enclosingFile(decl_currentScope());
    DeclEntity* e = decl_lookup(file, std::string_view(text).substr(start), DECL_NONE);
    return e && e->kind == DECL_VARIABLE && e->ns == ns ? e : nullptr;
}

// Whether a declared type is "auto" with at most const, "&" and "*" (auto
// *p, const auto *p): the type of what the object is initialised with.
bool decl_isAutoPointerType(const std::string& type)
{
    if (type.find('*') == std::string::npos) return decl_isAutoType(type);
    std::string plain(type);
    plain.erase(std::remove(plain.begin(), plain.end(), '*'), plain.end());
    return decl_isAutoType(plain);
}

// The element type text of an array of this declared type ("Suite [ ]"),
// as a call argument's text; empty for any other type, and for a call's
// argument list ("(const char [ 2 ])", of a call a range is the result of).
std::string decl_arrayElementText(const std::string& type)
{
    size_t bracket = type.find('[');
    if (bracket == std::string::npos || type.find_first_of("<(") != std::string::npos) return {};
    size_t end = bracket;
    while (end > 0 && type[end - 1] == ' ') --end;
    return type.substr(0, end);
}

// The object an unqualified name declared auto (no "*") stands for, as
// what it stands for says; null where it stands for none.
DeclEntity* decl_namedStandIn(const IdList* name, bool* indexed, DeclEntity** variable)
{
    if (g.standsFor.empty() || g.contexts.empty() || !name || !decl_cppCode()) return nullptr;
    idTextInto(name, g.scratch2);
    if (g.scratch2.find("::") != std::string::npos) return nullptr;
    DeclEntity* e = decl_lookup(nullptr, g.scratch2, DECL_NONE);
    auto it = e ? g.standsFor.find(e) : g.standsFor.end();
    if (it == g.standsFor.end() || e->type.find('*') != std::string::npos) return nullptr;
    *indexed = it->second.second;
    *variable = e;
    return it->second.first;
}

}  // namespace decl_int

using namespace decl_int;

bool declObjectConst(const DeclEntity* object, const DeclEntity* before, bool beforeConst, int arrow)
{
    if (!object || !decl_cppCode()) return false;
    if (decl_declaredConst(object)) return true;
    if (!decl_constFollowingMember(object)) return false;
    if (arrow == kNoMember) return decl_inConstMember();
    if (arrow == 0) return beforeConst;
    if (arrow > 0) return decl_isClassLike(before) ? decl_inConstMember() : decl_pointsToConst(before);  // this->m
    return false;
}

DeclEntity* declRefMemberOperator(const IdList* object, IdList* name, const std::string& args)
{
    DeclEntity* cls = g.contexts.empty() || !decl_cppCode() || !object ? nullptr : decl_enclosingClass();
    // A class the file does not show whole, or one whose body is being read
    // (a member declared further down).
    if (cls && (!decl_classComplete(cls, 0) || decl_classOpen(cls))) {
        idTextInto(object, g.scratch2);
        DeclEntity* known =
            g.scratch2.find("::") == std::string::npos ? decl_lookup(nullptr, g.scratch2, DECL_NONE) : cls;
        if (known && !(known->flags & DECL_F_UNKNOWN)) cls = nullptr;
        // The standard library's objects (std::cout) are no data members.
        if (g.scratch2.compare(0, 5, "std::") == 0 || g.scratch2.compare(0, 7, "::std::") == 0) cls = nullptr;
    } else {
        cls = nullptr;
    }
    if (!cls) {
        id_Free(name);
        return nullptr;
    }
    std::string holder = g.scratch2;
    // A data member named alone: reached through "this".
    if (!decl_inConstMember()) return decl_operatorThrough(cls, holder, name, args);
    return decl_operatorThrough(cls, holder, name, args + " const");
}

DeclEntity* declRefQualifiedOperator(const IdList* object, IdList* name, const std::string& args)
{
    DeclEntity* cls = nullptr;
    std::string member;
    if (!g.contexts.empty() && decl_cppCode() && object && idCount(object) > 1) {
        uint32_t line, column;
        int nsQual = -1;
        DeclEntity* qual = decl_idDecode(object, decl_currentScope(), member, &line, &column, &nsQual);
        if (qual && qual->kind == DECL_TYPEDEF) qual = decl_classOf(qual);
        if (decl_isClassLike(qual) && !decl_typeParameter(qual) && qual->name != "std") cls = qual;
        // A member the file shows of no class type (a number) takes no
        // operator function.
        DeclEntity* m = cls ? decl_findMember(cls, member) : nullptr;
        if (m && (m->kind != DECL_MEMBER || !decl_objectClass(m, kDot))) cls = nullptr;
    }
    if (!cls) {
        id_Free(name);
        return nullptr;
    }
    return decl_operatorThrough(cls, member, name, args);
}

const char* declInstanceType(const IdList* name)
{
    if (g.contexts.empty() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT) return nullptr;
    return decl_instanceType(decl_lookup(nullptr, idWord(name, 0), DECL_NONE));
}

const char* declLibraryInstanceType(const IdList* name)
{
    if (g.contexts.empty() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT || !decl_cppCode())
        return nullptr;
    DeclEntity* e = decl_namedObject(name);
    if (!e || (e->flags & DECL_F_UNKNOWN) || !decl_isObjectKind(e->kind)) return nullptr;
    if (!g.standsFor.empty() && g.standsFor.count(e)) return nullptr;
    const std::string* full = decl_instanceText(e);
    if (!full) return nullptr;
    // A pointer to (or an array of) an instance is none; its arguments may
    // be pointers (std::vector<Ring *>).
    size_t close = full->rfind('>');
    if (close == std::string::npos || full->find_first_of("*[(", close) != std::string::npos ||
        full->find_first_of("*[(") < full->find('<'))
        return nullptr;
    std::string_view type(*full);
    for (std::string_view word : {"static ", "mutable ", "const ", "volatile ", "::"})
        if (type.substr(0, word.size()) == word) type.remove_prefix(word.size());
    size_t open = type.find('<');
    if (type.substr(0, 5) != "std::" || open == std::string_view::npos) return nullptr;
    std::string_view templ = type.substr(5, open - 5);
    while (!templ.empty() && templ.back() == ' ') templ.remove_suffix(1);
    const CppLibraryClass* lib = cppLibraryClass(templ);
    if (!lib || lib->stream || lib->chars) return nullptr;
    return full->c_str();
}

bool declCallThroughConst(const IdList* name, bool arrow)
{
    if (g.contexts.empty() || !name) return false;
    DeclEntity* e = decl_namedObject(name);
    if (!e || (e->flags & DECL_F_UNKNOWN) || !decl_isObjectKind(e->kind)) return false;
    return decl_constCall(e, arrow ? 1 : 0, false);
}

// A data member named through the class the file shows (Detail::mime, a
// static one): that member, as lookup in the class finds it; null for any
// other name. Nothing is made of what the file does not show.
static DeclEntity* decl_qualifiedMember(const IdList* name)
{
    if (idCount(name) < 3 || !decl_cppCode()) return nullptr;
    static std::string text;  // one buffer for the run
    idTextInto(name, text);
    size_t cut = text.rfind("::");
    if (cut == std::string::npos || cut == 0) return nullptr;
    // The qualifier's words, as decl_namedClass reads a type name's.
    DeclEntity* c = nullptr;
    bool absolute = text.compare(0, 2, "::") == 0;
    size_t start = absolute ? 2 : 0;
    bool first = true;
    std::string nsPath;  // the namespace qualifiers before the first class
    while (start < cut) {
        size_t end = std::min(text.find("::", start), cut);
        std::string word = text.substr(start, end - start);
        if (word.empty()) return nullptr;
        if (first && end < cut && g.namespaces.count(word)) {
            if (!nsPath.empty()) nsPath += "::";
            nsPath += word;
        } else {
            c = !first ? (decl_isClassLike(decl_classOf(c)) ? decl_findIn(decl_classOf(c), word, DECL_NONE, false) : nullptr)
                : absolute || !nsPath.empty() ? decl_namespaceType(word, decl_nsQualifier(nsPath, absolute))
                                              : decl_lookup(nullptr, word, DECL_NONE);
            first = false;
            if (!c) return nullptr;
        }
        start = end + 2;
    }
    c = decl_classOf(c);
    if (!decl_isClassLike(c) || (c->flags & DECL_F_UNKNOWN) || decl_typeParameter(c)) return nullptr;
    DeclEntity* m = decl_findMember(c, std::string_view(text).substr(cut + 2));
    return m && m->kind == DECL_MEMBER ? m : nullptr;
}

static const char* declaredObjectType(const IdList* name);

// An object named is an lvalue, also one declared an rvalue reference
// (Buf&& b, a forwarding T&& t): "Buf &&" is said as "Buf &", so that only
// a temporary's fact says "&&".
const char* declArgumentType(const IdList* name)
{
    const char* type = declaredObjectType(name);
    if (!type) return nullptr;
    std::string_view t(type);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.size() < 3 || t.substr(t.size() - 2) != "&&" || t[t.size() - 3] == '&') return type;
    static std::string named;  // one buffer for the run
    named.assign(t.substr(0, t.size() - 1));
    return named.c_str();
}

static const char* declaredObjectType(const IdList* name)
{
    if (g.contexts.empty() || !name) return nullptr;
    DeclEntity* e = decl_namedObject(name);
    if (!e) e = decl_qualifiedMember(name);
    if (!e || (e->flags & DECL_F_UNKNOWN) || !e->hasType || e->type.empty()) return nullptr;
    if (!decl_isObjectKind(e->kind)) return nullptr;
    if (!g.autoTypes.empty()) {
        auto it = g.autoTypes.find(e);
        if (it != g.autoTypes.end()) return it->second.c_str();
    }
    if (!e->argType.empty()) return e->argType.c_str();
    if (decl_isAutoType(e->type)) return nullptr;
    // What the object is, without how it is stored: a static member or an
    // object of an anonymous namespace is of its declared type.
    std::string_view type(e->type);
    for (std::string_view word : {"static ", "extern ", "mutable ", "thread_local ", "inline "})
        if (type.substr(0, word.size()) == word) type.remove_prefix(word.size());
    bool constexprObject = type.substr(0, 10) == "constexpr ";
    if (constexprObject) type.remove_prefix(10);
    // A type a class declares (using TermPtr = Ptr<Term>; in Helpers), named
    // alone in a class nested in it: said as that class's, as lookup found
    // it where it was written.
    const DeclEntity* alias = e->typeEntity;
    size_t at = std::string_view::npos;
    if (alias && alias->kind == DECL_TYPEDEF && !(alias->flags & DECL_F_UNKNOWN) && decl_isClassLike(alias->parent) &&
        !alias->parent->name.empty() && !alias->name.empty()) {
        for (size_t from = 0; (at = type.find(alias->name, from)) != std::string_view::npos; from = at + 1) {
            size_t end = at + alias->name.size();
            auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
            if ((at == 0 || !word(type[at - 1])) && (end == type.size() || !word(type[end]))) break;
        }
    }
    if (!constexprObject && at == std::string_view::npos) return type.data();
    g.scratch2 = constexprObject ? "const " : "";
    if (at == std::string_view::npos) {
        g.scratch2.append(type);
    } else {
        g.scratch2.append(type.substr(0, at)).append(alias->parent->name).append("::").append(type.substr(at));
    }
    return g.scratch2.c_str();
}

DeclEntity* declRefConstructor(IdList* nameList, const std::string& args, bool unknown, bool implicit)
{
    if (g.contexts.empty() || !nameList || !decl_cppCode()) return nullptr;
    bool other;
    DeclEntity* cls = decl_namedClass(nameList, &other);
    if (!cls) return unknown && !other ? decl_unknownConstructor(nameList, args) : nullptr;
    uint32_t line = idLine(nameList), column = idColumn(nameList);
    id_Free(nameList);
    decl_constructorCall(cls, args, line, column, implicit);
    return cls;
}

bool declRefInitializer(IdList* nameList, const std::string& args)
{
    if (g.contexts.empty() || !nameList || !decl_cppCode()) return false;
    DeclEntity* cls = nullptr;
    DeclEntity* encl = decl_enclosingClass();
    const char* word = idCount(nameList) == 1 ? idWord(nameList, 0) : nullptr;
    DeclEntity* member = encl && word ? decl_findMember(encl, word) : nullptr;
    if (member && member->kind == DECL_MEMBER) {
        // A member of a class type (no pointer, no reference) is made by
        // its class's constructor.
        if (member->hasType && member->type.find_first_of("*&[") == std::string::npos)
            cls = decl_classOf(decl_objectClass(member, kDot));
        if (!decl_isClassLike(cls) || (cls->flags & DECL_F_UNKNOWN)) cls = nullptr;
    } else if (!member || member->kind == DECL_FUNCTION) {
        // A base: its name finds the base's constructors among the members.
        bool other;
        cls = decl_namedClass(nameList, &other);
    }
    if (!cls && member) return false;
    if (!cls) {
        // The file does not show the member or the base: the resolver finds
        // which the name is in the class, and hides the call where neither
        // has a constructor of the project.
        if (!word) return decl_unknownConstructor(nameList, args) != nullptr;
        if (!encl) return false;
        static std::string marked, name;  // buffers for the run
        marked = args;
        marked += "^";
        name = word;
        uint32_t line = idLine(nameList), column = idColumn(nameList);
        id_Free(nameList);
        decl_flush(line, column, false);
        decl_refAdd(decl_currentScope(), DECL_REF_INVOCATION, decl_placeholder(encl, name, &marked), line, column);
        return true;
    }
    uint32_t line = idLine(nameList), column = idColumn(nameList);
    id_Free(nameList);
    decl_constructorCall(cls, args, line, column);
    return true;
}

bool declNamesNoClass(const IdList* name)
{
    if (g.contexts.empty() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT || !decl_cppCode())
        return false;
    DeclEntity* e = decl_lookup(nullptr, idWord(name, 0), DECL_NONE);
    if (!e || (e->flags & DECL_F_UNKNOWN) || (e->kind != DECL_TYPEDEF && e->kind != DECL_ENUM)) return false;
    DeclEntity* c = decl_classOf(e);
    return !c || (c->flags & DECL_F_UNKNOWN) || !decl_isClassLike(c);
}

// An element type text reached through a const container or iterator made
// const ("const Item"), unless it says so already or is a pointer, whose
// own constness is not that of what it points to.
static void decl_constElement(std::string& element)
{
    if (!element.empty() && element.back() != '*' && element.compare(0, 6, "const ") != 0) element.insert(0, "const ");
}

// A declared type text without the words before the type that say how
// the object is stored or qualified ("static const ::std::vector<...>" is
// "std::vector<...>"); *isConst: one of them was const.
static std::string_view decl_storedTypeText(std::string_view type, bool* isConst)
{
    for (bool again = true; again;) {
        again = false;
        for (std::string_view word : {"static ", "mutable ", "const ", "volatile ", "::"})
            if (type.substr(0, word.size()) == word) {
                *isConst = *isConst || word == "const ";
                type.remove_prefix(word.size());
                again = true;
            }
    }
    return type;
}

const char* declEnumerationObject(const IdList* name)
{
    if (g.contexts.empty() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT || !decl_cppCode())
        return nullptr;
    DeclEntity* e = decl_lookup(nullptr, idWord(name, 0), DECL_NONE);
    if (!e || (e->flags & DECL_F_UNKNOWN) || !decl_isObjectKind(e->kind) || !e->hasType) return nullptr;
    // Of the enumeration its declared type names, as lookup found it where
    // the declaration was written (a::Mode and b::Mode are two), directly
    // or through a reference: no pointer, array or template's instance.
    const DeclEntity* t = e->typeEntity;
    if (!t || (t->flags & DECL_F_UNKNOWN) || t->kind != DECL_ENUM) return nullptr;
    if (e->type.find_first_of("*[<(") != std::string::npos) return nullptr;
    return declArgumentType(name);
}

bool declNamesEnclosingClass(const IdList* name)
{
    if (g.contexts.empty() || !name || idCount(name) != 1 || !decl_cppCode()) return false;
    const char* word = idWord(name, 0);
    DeclEntity* cls = decl_enclosingClass();
    return word && cls && cls->name == word;
}

bool declNamesClassOrNothing(const IdList* name)
{
    if (g.contexts.empty() || !name || !decl_cppCode()) return false;
    for (int i = 0; i < idCount(name); ++i)
        if (idWord(name, i) && idCode(name, i) != LEX_IDENT && idCode(name, i) != LEX_COLCOL) return false;
    idTextInto(name, g.scratch2);
    if (g.scratch2.empty()) return false;
    DeclEntity* e = decl_lookup(nullptr, g.scratch2, DECL_NONE);
    return !e || decl_isClassLike(e) || ((e->flags & DECL_F_UNKNOWN) && e->kind != DECL_FUNCTION);
}

bool declUndeclaredName(const IdList* name)
{
    if (g.contexts.empty() || !name || !decl_cppCode()) return false;
    for (int i = 0; i < idCount(name); ++i)
        if (idWord(name, i) && idCode(name, i) != LEX_IDENT) return false;
    idTextInto(name, g.scratch2);
    if (g.scratch2.empty() || g.scratch2.find('<') != std::string::npos) return false;
    if (g.scratch2.find("::") != std::string::npos) return !decl_enumerator(g.scratch2);
    DeclEntity* e = decl_lookup(nullptr, g.scratch2, DECL_NONE);
    return !e || ((e->flags & DECL_F_UNKNOWN) && e->kind != DECL_FUNCTION);
}

const char* declEnumeratorType(const IdList* name)
{
    if (g.contexts.empty() || !name || !decl_cppCode()) return nullptr;
    idTextInto(name, g.scratch2);
    DeclEntity* e = decl_enumerator(g.scratch2);
    DeclEntity* en = e ? e->parent : nullptr;
    if (!en || en->kind != DECL_ENUM || en->name.empty()) return nullptr;
    g.scratch2 = en->name;
    for (DeclEntity* c = en->parent; decl_isClassLike(c) && !c->name.empty(); c = c->parent) {
        g.scratch2.insert(0, "::");
        g.scratch2.insert(0, c->name);
    }
    // One declared in a namespace: by its full path, which tells it from an
    // enumeration of the name in another namespace wherever the call is.
    if (en->ns != 0 && (!en->parent || en->parent->kind == DECL_FILE)) g.scratch2 = "::" + decl_nsJoin(en->ns, en->name);
    return g.scratch2.c_str();
}

const char* declThisArgumentType(void)
{
    if (g.contexts.empty() || !decl_cppCode()) return nullptr;
    DeclEntity* cls = decl_enclosingClass();
    if (!cls || cls->name.empty() || decl_typeParameter(cls)) return nullptr;
    g.scratch2 = decl_inConstMember() ? "const " : "";
    g.scratch2 += cls->name;
    g.scratch2 += " *";
    return g.scratch2.c_str();
}

const char* declCallObjectClass(const IdList* object, int arrow)
{
    if (g.contexts.empty() || !decl_cppCode()) return nullptr;
    DeclEntity* cls = nullptr;
    if (!object) {
        cls = decl_enclosingClass();
    } else {
        idTextInto(object, g.scratch2);
        if (g.scratch2.find("::") != std::string::npos) return nullptr;
        cls = decl_objectClass(decl_lookup(nullptr, g.scratch2, DECL_NONE), arrow > 0 ? kArrow : kDot);
    }
    cls = decl_classOf(cls);
    if (!cls || cls->name.empty() || decl_typeParameter(cls)) return nullptr;
    // A type the file met only as Outer::Name (an alias another file's
    // class declares) keeps its qualifier: the resolver looks in Outer.
    if ((cls->flags & DECL_F_UNKNOWN) && decl_mayBeClass(cls->parent) && !cls->parent->name.empty()) {
        static std::string qualified;  // one buffer for the run
        qualified = cls->parent->name;
        qualified += "::";
        qualified += cls->name;
        return qualified.c_str();
    }
    // A class of a namespace the file declares, or one it names through a
    // namespace (x::Node): by its path from the global scope ("::x::Node"),
    // as a class of its name in another namespace is another. A name used
    // bare is looked up from where the call is written.
    if (cls->ns && (!(cls->flags & DECL_F_UNKNOWN) || cls->nsAbsolute) && (!cls->parent || cls->parent->kind == DECL_FILE)) {
        auto known = g.scopedClassNames.find(cls);
        if (known == g.scopedClassNames.end())
            known = g.scopedClassNames.emplace(cls, "::" + decl_nsJoin(cls->ns, cls->name)).first;
        return known->second.c_str();
    }
    return cls->name.c_str();
}

const char* declImplicitMemberClass(const IdList* name, bool* constThis)
{
    if (constThis) *constThis = decl_constCall(nullptr, kNoMember, false);
    if (g.contexts.empty() || !decl_cppCode() || !name) return nullptr;
    DeclEntity* cls = decl_enclosingClass();
    if (!cls || cls->name.empty()) return nullptr;
    idTextInto(name, g.scratch2);
    if (g.scratch2.find("::") != std::string::npos) return nullptr;
    DeclEntity* m = decl_findMember(cls, g.scratch2);
    return m && m->kind == DECL_FUNCTION && (m->flags & DECL_F_MEMBER) ? cls->name.c_str() : nullptr;
}

void declOfUnnamedClass(DeclEntity* object, DeclEntity* cls, uint32_t line, uint32_t column)
{
    if (!object || !decl_isObjectKind(object->kind) || !decl_isClassLike(cls) || !cls->name.empty()) return;
    decl_refAdd(object, DECL_REF_OFTYPE, cls, line, column);
    if (!object->typeEntity && object->type.find_first_of("*&[") == std::string::npos) object->typeEntity = cls;
}

const char* declUnnamedMemberType(const IdList* object, const IdList* member, bool arrow)
{
    if (g.contexts.empty() || !decl_cppCode() || !object || !member || idCount(object) != 1 || idCount(member) != 1 ||
        idCode(object, 0) != LEX_IDENT || idCode(member, 0) != LEX_IDENT)
        return nullptr;
    DeclEntity* cls = decl_objectClass(decl_lookup(nullptr, idWord(object, 0), DECL_NONE), arrow ? kArrow : kDot);
    if (!decl_isClassLike(cls) || !cls->name.empty()) return nullptr;
    DeclEntity* m = decl_findIn(cls, idWord(member, 0), DECL_NONE, false);
    if (!m || m->kind != DECL_MEMBER || (m->flags & DECL_F_UNKNOWN) || !m->hasType || m->type.empty()) return nullptr;
    return m->type.c_str();
}

bool declMemberHolder(const IdList* name, std::string& out)
{
    if (g.contexts.empty() || !decl_cppCode() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT)
        return false;
    DeclEntity* cls = decl_enclosingClass();
    if (!cls || cls->name.empty() || decl_typeParameter(cls)) return false;
    const char* member = idWord(name, 0);
    DeclEntity* e = decl_lookup(nullptr, member, DECL_NONE);
    if (e && !(e->flags & DECL_F_UNKNOWN)) {
        // An auto object standing for such a name.
        auto via = g.standsFor.find(e);
        if (via == g.standsFor.end() || via->second.second) return false;
        e = via->second.first;
        if (!decl_unseenName(e)) return false;
        member = e->name.c_str();
    } else if (e && (e->kind == DECL_FUNCTION || e->parent)) {
        return false;
    }
    out += "^";
    out += cls->name;
    out += "::";
    out += member;
    return true;
}

void declLambdaResult(DeclEntity* variable, const char* type)
{
    if (variable && type && decl_cppCode()) g.lambdaResults[variable] = type;
}

const char* declLambdaResultOf(const IdList* name)
{
    if (g.lambdaResults.empty() || g.contexts.empty() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT)
        return nullptr;
    auto it = g.lambdaResults.find(decl_lookup(nullptr, idWord(name, 0), DECL_NONE));
    return it == g.lambdaResults.end() ? nullptr : it->second;
}

void declAutoInitializer(DeclEntity* variable, const std::string& fact)
{
    if (!variable || fact.empty() || fact == "?" || !variable->hasType || !decl_isAutoPointerType(variable->type))
        return;
    // A named object is an lvalue, whatever initialised it.
    g.autoTypes[variable] = fact[0] == '%' ? fact.substr(1) : fact;
}

const char* declFunctionPointerType(const IdList* name)
{
    if (g.contexts.empty() || !name || !decl_cppCode()) return nullptr;
    idTextInto(name, g.scratch2);
    if (g.scratch2.find("::") != std::string::npos) return nullptr;
    DeclEntity* e = decl_lookup(nullptr, g.scratch2, DECL_NONE);
    if (!e || e->kind != DECL_FUNCTION || (e->flags & (DECL_F_UNKNOWN | DECL_F_MEMBER)) || !e->hasType) return nullptr;
    size_t open = e->type.find('(');
    size_t end = e->type.find_last_not_of(' ', open == std::string::npos ? std::string::npos : open - 1);
    if (open == std::string::npos || end == std::string::npos) return nullptr;
    g.scratch2.assign(e->type, 0, end + 1);
    g.scratch2 += " ( * ) ( )";
    return g.scratch2.c_str();
}

// The element type text of a standard library container's instance as its
// type text writes it ("std::vector<Item>": "Item"; a map's "std::pair<const
// K, V>"), else empty; a pointer to the container has none. *isConst: the
// text says const before the container. indexing: what its operator[]
// gives instead (a map's mapped value), empty for a container without one.
static std::string decl_containerElementText(std::string_view full, bool* isConst, bool indexing = false)
{
    std::string_view type = decl_storedTypeText(full, isConst);
    size_t open = type.find('<');
    if (type.substr(0, 5) != "std::" || open == std::string_view::npos) return {};
    std::string_view templ = type.substr(5, open - 5);
    while (!templ.empty() && templ.back() == ' ') templ.remove_suffix(1);
    bool map = cppIsMap(templ);
    if (!map && !cppIsElementContainer(templ)) return {};
    if (indexing && !cppIndexesElement(templ)) return {};
    // The arguments up to the matching ">", split at their own commas.
    std::string_view args[2];
    int depth = 0, k = 0;
    size_t start = open + 1, close = std::string_view::npos;
    for (size_t i = open + 1; i < type.size() && close == std::string_view::npos; i++) {
        char c = type[i];
        if (c == '<' || c == '(' || c == '[') depth++;
        else if ((c == ')' || c == ']') && depth > 0) depth--;
        else if (c == '>' && depth > 0) depth--;
        else if ((c == '>' || c == ',') && depth == 0) {
            if (k < 2) args[k++] = type.substr(start, i - start);
            start = i + 1;
            if (c == '>') close = i;
        }
    }
    if (close == std::string_view::npos || type.find_first_of("*[(:", close) != std::string_view::npos) return {};
    for (std::string_view& a : args) {
        while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
        while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
    }
    if (args[0].empty() || (map && args[1].empty())) return {};
    if (indexing) return std::string(map ? args[1] : args[0]);
    std::string element = cppContainerElement(map, args[0], map ? args[1] : std::string_view());
    // A set's elements are const, whichever way they are reached.
    if (templ.find("set") != std::string_view::npos) *isConst = true;
    return element;
}

// The element type text of an object declared of a standard library
// container's instance, as its declared type writes it (see
// decl_containerElementText). *constRange: the container is declared const
// (or reached as a const one).
static std::string decl_libraryElementText(const DeclEntity* source, bool* constRange, bool indexing = false)
{
    *constRange = false;
    if (!source || (source->flags & DECL_F_UNKNOWN) || !decl_isObjectKind(source->kind)) return {};
    const std::string* full = decl_instanceText(source);
    if (!full) return {};
    bool isConst = false;
    std::string element = decl_containerElementText(*full, &isConst, indexing);
    if (element.empty()) return {};
    *constRange = isConst || declObjectConst(source, nullptr, false, kNoMember);
    return element;
}

const char* declLibraryIndexType(const IdList* name)
{
    if (g.contexts.empty() || !decl_cppCode() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT)
        return nullptr;
    DeclEntity* e = decl_lookup(nullptr, idWord(name, 0), DECL_NONE);
    bool constRange = false;
    std::string element = decl_libraryElementText(e, &constRange, true);
    if (element.empty()) return nullptr;
    if (constRange) decl_constElement(element);
    static std::string text;  // one buffer for the run
    text = element;
    text += " &";
    return text.c_str();
}

namespace decl_int {

// Whether a type text names a class as code writes it (Item, ui::Item):
// words joined by "::", no template arguments, pointer or blank, none of
// the language's types.
bool decl_plainClassText(std::string_view text)
{
    if (text.substr(0, 2) == "::") text.remove_prefix(2);
    if (text.empty() || text.back() == ':' || text[0] == ':' || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != ':') return false;
    return text.substr(0, 5) != "std::" && !arithmeticClass(text) && text != "void" && text != "auto";
}

// The element text of a library container's iterator type ("Item" of
// "std::vector<Item>::iterator", "const Item" of its const_iterator), the
// container named directly or through a typedef of the file; else empty.
std::string decl_iteratorTypeElement(std::string_view type, int depth)
{
    bool isConst = false;
    type = decl_storedTypeText(type, &isConst);
    while (!type.empty() && (type.back() == ' ' || type.back() == '&')) type.remove_suffix(1);
    size_t cut = type.rfind("::");
    if (cut == std::string_view::npos || cut == 0 || depth > 4) return {};
    std::string_view member = type.substr(cut + 2);
    bool constant = member.substr(0, 6) == "const_";
    if (constant) member.remove_prefix(6);
    if (member != "iterator" && member != "reverse_iterator") return {};
    std::string_view container = type.substr(0, cut);
    std::string named;
    if (container.find('<') == std::string_view::npos) {
        // A typedef or alias of the file naming a container's instance.
        DeclEntity* alias = decl_plainClassText(container) && container.find("::") == std::string_view::npos
                                ? decl_lookup(nullptr, std::string(container), DECL_TYPEDEF)
                                : nullptr;
        const std::string* full = alias && alias->kind == DECL_TYPEDEF && !(alias->flags & DECL_F_UNKNOWN)
                                      ? decl_instanceText(alias)
                                      : nullptr;
        if (!full) return {};
        named = *full;
        container = named;
    }
    bool constRange = false;
    std::string element = decl_containerElementText(container, &constRange);
    if (element.empty()) return {};
    if (constant || constRange) decl_constElement(element);
    return element;
}

// The class an element of this type text gives: through "." (access kDot)
// a class named alone; through "->" (kArrow) the class a pointer to one, a
// library smart pointer to one or an iterator over one reaches. Null for
// any other text.
DeclEntity* decl_elementTextClass(std::string_view text, int access)
{
    bool isConst = false;
    text = decl_storedTypeText(text, &isConst);
    while (!text.empty() && (text.back() == ' ' || text.back() == '&')) text.remove_suffix(1);
    if (access == kArrow) {
        if (!text.empty() && text.back() == '*') {
            text.remove_suffix(1);
            while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
            return decl_elementTextClass(text, kDot);
        }
        size_t angle = text.find('<');
        std::string_view templ = text.substr(0, angle);
        if (templ.substr(0, 5) == "std::") templ.remove_prefix(5);
        if (angle != std::string_view::npos && text.back() == '>' && cppIsSmartPointer(templ))
            return decl_elementTextClass(text.substr(angle + 1, text.size() - angle - 2), kDot);
        std::string element = decl_iteratorTypeElement(text, 0);
        return element.empty() ? nullptr : decl_elementTextClass(element, kDot);
    }
    if (access != kDot || !decl_plainClassText(text)) return nullptr;
    DeclEntity* c = decl_classOf(decl_typeArgEntity(std::string(text)));
    return decl_mayBeClass(c) ? c : nullptr;
}

// The element text of an iterator object of the file (declIterator), else
// null.
const std::string* decl_iteratorElement(const DeclEntity* object)
{
    if (g.iterators.empty() || !object) return nullptr;
    auto it = g.iterators.find(object);
    return it == g.iterators.end() ? nullptr : &it->second;
}

// The class a member reached through an iterator object is of: "->" on it
// and "." on *it reach its element, "->" on *it what the element points to.
DeclEntity* decl_iteratorClass(const std::string& element, int access)
{
    if (access == kArrow || access == kIndexed) return decl_elementTextClass(element, kDot);
    return access == kIndexedArrow ? decl_elementTextClass(element, kArrow) : nullptr;
}

// Whether what an iterator's element points to is const ("const Item *").
bool decl_iteratorPointeeConst(const DeclEntity* object)
{
    const std::string* element = decl_iteratorElement(object);
    return element && element->compare(0, 6, "const ") == 0 && element->back() == '*';
}

// Records an object as an iterator over elements of this text.
void decl_keepIterator(DeclEntity* variable, const std::string& element)
{
    g.iterators[variable] = element;
    // Members are reached through the iterator itself, no longer through the
    // call it was initialised with.
    if (!g.standsFor.empty()) g.standsFor.erase(variable);
}

// An object declared of a library container's iterator type (or of a
// typedef of the file naming one) is an iterator over its elements.
void decl_keepDeclaredIterator(DeclEntity* e)
{
    if (!g.iterators.empty()) g.iterators.erase(e);
    if (!e || !e->hasType || !decl_cppCode() || !decl_isObjectKind(e->kind)) return;
    const std::string* full = decl_instanceText(e);
    std::string element = decl_iteratorTypeElement(full ? std::string_view(*full) : std::string_view(e->type), 0);
    if (!element.empty()) decl_keepIterator(e, element);
}

}  // namespace decl_int

const char* declContainerIteratorElement(const IdList* name, std::string_view member)
{
    if (g.contexts.empty() || !decl_cppCode() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT)
        return nullptr;
    bool constant = member.substr(0, 2) == "cr" || member == "cbegin" || member == "cend";
    if (constant) member.remove_prefix(1);
    if (member.substr(0, 1) == "r") member.remove_prefix(1);
    if (member != "begin" && member != "end" && member != "find" && member != "lower_bound" &&
        member != "upper_bound")
        return nullptr;
    DeclEntity* e = decl_namedObject(name);
    bool constRange = false;
    std::string element = decl_libraryElementText(e, &constRange);
    if (element.empty()) return nullptr;
    if (constant || constRange) decl_constElement(element);
    static std::string text;  // one buffer for the run
    text = element;
    return text.c_str();
}

const char* declIteratorElement(const IdList* name)
{
    if (g.iterators.empty() || g.contexts.empty() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT)
        return nullptr;
    const std::string* element = decl_iteratorElement(decl_namedObject(name));
    return element ? element->c_str() : nullptr;
}

const char* declMemberIteratorElement(const IdList* object, const IdList* member, bool arrow)
{
    if (g.contexts.empty() || !decl_cppCode() || !object || !member || idCount(object) != 1 ||
        idCount(member) != 1 || idCode(object, 0) != LEX_IDENT || idCode(member, 0) != LEX_IDENT)
        return nullptr;
    DeclEntity* o = decl_namedObject(object);
    if (!o || (o->flags & DECL_F_UNKNOWN) || !decl_isObjectKind(o->kind)) return nullptr;
    if (arrow != (o->type.find('*') != std::string::npos)) return nullptr;
    DeclEntity* cls = decl_objectClass(o, arrow ? kArrow : kDot);
    DeclEntity* m = decl_isClassLike(cls) ? decl_findMember(cls, idWord(member, 0)) : nullptr;
    if (!m || m->kind != DECL_MEMBER) return nullptr;
    const std::string* element = decl_iteratorElement(m);
    return element ? element->c_str() : nullptr;
}

const char* declIteratorTypeElement(const char* type)
{
    if (!type || g.contexts.empty() || !decl_cppCode()) return nullptr;
    static std::string text;  // one buffer for the run
    text = decl_iteratorTypeElement(type, 0);
    return text.empty() ? nullptr : text.c_str();
}

void declIterator(DeclEntity* variable, const char* element)
{
    if (!variable || !element || !*element || !decl_cppCode() || !variable->hasType ||
        !decl_isAutoType(variable->type) || variable->type.find('*') != std::string::npos)
        return;
    decl_keepIterator(variable, element);
}

DeclEntity* declIteratorObject(const IdList* name, bool* elementConst)
{
    *elementConst = false;
    if (g.iterators.empty() || g.contexts.empty() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT)
        return nullptr;
    DeclEntity* e = decl_namedObject(name);
    const std::string* element = decl_iteratorElement(e);
    if (!element) return nullptr;
    *elementConst = element->compare(0, 6, "const ") == 0 && element->back() != '*';
    return e;
}

void declStandsFor(DeclEntity* variable, DeclEntity* source, bool indexed)
{
    if (!variable || !source || !decl_cppCode() || !variable->hasType || !decl_isAutoPointerType(variable->type))
        return;
    // A call of a lambda an object holds is of the type its initializer's
    // fact states.
    if (!indexed && !g.lambdaResults.empty() && g.lambdaResults.count(source)) return;
    // An element of an auto copy of an object (auto all = items; for (auto&
    // e : all)) is one of the object's.
    if (indexed && !g.standsFor.empty()) {
        auto copied = g.standsFor.find(source);
        if (copied != g.standsFor.end() && !copied->second.second && decl_isObjectKind(copied->second.first->kind))
            source = copied->second.first;
    }
    // An array's element is reached as the array's own declared type says.
    std::string element = indexed && source->hasType ? decl_arrayElementText(source->type) : std::string();
    if (!element.empty()) {
        g.standsFor[variable] = {source, false};
        g.autoTypes[variable] = std::move(element);
        return;
    }
    g.standsFor[variable] = {source, indexed};
    // An element of a library container the file declares (std::vector<Box>
    // boxes; for (const auto& b : boxes)): of its element type, const where
    // the element is declared const or the container is a const one (an
    // element that is a pointer stays one to what it points to).
    bool constRange = false;
    element = indexed && variable->type.find('*') == std::string::npos
                  ? decl_libraryElementText(source, &constRange)
                  : std::string();
    if (!element.empty()) {
        bool pointer = element.back() == '*';
        bool copy = decl_isAutoType(variable->type) && variable->type.find('&') == std::string::npos;
        bool constElement = variable->type.compare(0, 6, "const ") == 0 || (constRange && !copy);
        if (constElement) decl_constElement(element);
        if (!copy && !pointer) element += " &";
        g.autoTypes[variable] = std::move(element);
        return;
    }
    // An element of an object of another file's class: "[C]", which the
    // resolver types by what C's operator[] or begin() gives (a pointer for
    // an element declared "auto *").
    if (indexed) {
        // Of a class template's instance: "[Holder<Item>]", whose element
        // the resolver reads through the instance's arguments.
        if (const char* instance = decl_instanceType(source)) {
            g.autoTypes[variable] = std::string("[") + instance + "]";
            return;
        }
        DeclEntity* owner = decl_elementOwner(source);
        if (owner && owner->name.find('<') == std::string::npos && variable->type.find('*') == std::string::npos) {
            g.autoTypes[variable] = "[" + owner->name + "]";
            return;
        }
        // Of a data member the file does not show: "[^C::m]".
        DeclEntity* encl = owner ? nullptr : decl_enclosingClass();
        if (encl && (decl_unseenName(source) || g.thisMembers.count(source)) && !encl->name.empty()) {
            g.autoTypes[variable] = "[^" + encl->name + "::" + source->name + "]";
            return;
        }
    }
    // An argument naming an element declared "auto *" points to the class
    // the container holds. (The container's argument is kept without its
    // "*", so an element declared otherwise may be either.)
    if (indexed && source->typeArgIndexed && !source->typeArgSmart && !source->typeArgMapped && !source->typeArg.empty() &&
        !(source->flags & DECL_F_UNKNOWN) && variable->type.find('*') != std::string::npos) {
        element = variable->type.compare(0, 6, "const ") == 0 ? "const " : "";
        element += source->typeArg;
        element += " *";
        g.autoTypes[variable] = std::move(element);
    }
}

void declAutoCopy(DeclEntity* variable, DeclEntity* source)
{
    if (!variable || !source || variable == source || !decl_cppCode() || !variable->hasType ||
        !decl_isAutoType(variable->type))
        return;
    auto via = g.standsFor.find(source);
    if (via != g.standsFor.end()) {
        g.standsFor[variable] = via->second;
        return;
    }
    if (source->flags & DECL_F_UNKNOWN) {
        // A data member of a call's result (auto& n = f()->entry.name): what
        // the resolver finds that member to be.
        bool resultMember = source->kind == DECL_FUNCTION && (source->flags & DECL_F_MEMBER) && source->parent &&
                            source->parent->kind == DECL_FUNCTION && !decl_callArgsOf(source);
        if (resultMember || decl_unseenObject(source)) g.standsFor[variable] = {source, false};
        return;
    }
    if (!source->hasType || source->type.find_first_of("*[") != std::string::npos || !decl_objectClass(source, kDot))
        return;
    variable->typeEntity = source->typeEntity;
    variable->typeArg = source->typeArg;
    variable->typeArgIndexed = source->typeArgIndexed;
    variable->typeArgSmart = source->typeArgSmart;
    variable->typeArgMapped = source->typeArgMapped;
}

void declAutoAddress(DeclEntity* variable, DeclEntity* source)
{
    if (!variable || !source || variable == source || !decl_cppCode() || !variable->hasType ||
        variable->type.find('*') == std::string::npos || !decl_isAutoPointerType(variable->type))
        return;
    if (!(source->flags & DECL_F_UNKNOWN) || !decl_unseenObject(source)) return;
    g.standsFor[variable] = {source, false};
    g.addressOf.insert(variable);
}

bool declHoldsAddress(const DeclEntity* variable) { return !g.addressOf.empty() && g.addressOf.count(variable); }

bool declPointsToConst(const DeclEntity* variable) { return decl_pointsToConst(variable); }

bool declHoldsConstAddress(const DeclEntity* variable)
{
    return declHoldsAddress(variable) && decl_pointsToConst(variable);
}

void declAutoSmartPointer(DeclEntity* variable, const IdList* callName)
{
    if (!variable || !callName || !decl_cppCode() || !variable->hasType || !decl_isAutoType(variable->type)) return;
    int n = idCount(callName);
    if (n < 1 || idCode(callName, n - 1) != LEX_IDENT || !idWord(callName, n - 1)) return;
    // std::make_unique, or make_unique brought in by a using-declaration.
    bool std = n == 1 || (n == 3 && idCode(callName, 0) == LEX_IDENT && std::strcmp(idWord(callName, 0), "std") == 0) ||
               (n == 4 && idCode(callName, 0) == LEX_COLCOL && std::strcmp(idWord(callName, 1), "std") == 0);
    const char* made = std ? cppSmartPointerMade(idWord(callName, n - 1)) : nullptr;
    if (!made) return;
    auto arg = g.templateArgs.find(idNodeSerial(callName, n - 1));
    if (arg == g.templateArgs.end() || arg->second.find("->") != std::string::npos) return;
    variable->typeEntity = decl_entityLookupCreate(nullptr, DECL_TYPEDEF, DECL_REF_OFTYPE, made);
    variable->typeArg = arg->second;
    variable->typeArgIndexed = false;
    variable->typeArgSmart = false;
    variable->typeArgMapped = false;
    g.standsFor.erase(variable);
}

DeclEntity* declStandsForOf(const DeclEntity* variable, bool* indexed)
{
    if (!variable || g.standsFor.empty()) return nullptr;
    auto it = g.standsFor.find(variable);
    if (it == g.standsFor.end()) return nullptr;
    *indexed = it->second.second;
    return it->second.first;
}

// An operator applied to an object of a class may call an operator
// function of that class (or a free one): an object, parameter or member
// declared with a class type, no pointer to one.
DeclEntity* declClassObject(const IdList* name)
{
    if (g.contexts.empty() || !name || !decl_cppCode()) return nullptr;
    DeclEntity* e = decl_namedObject(name);
    if (!e || (e->flags & DECL_F_UNKNOWN) || !e->hasType || e->type.find_first_of("*[") != std::string::npos)
        return nullptr;
    if (!decl_isObjectKind(e->kind)) return nullptr;
    return decl_objectClass(e, kDot) ? e : nullptr;
}

bool declArrowOperator(const DeclEntity* object, bool* shown)
{
    *shown = false;
    if (!object || !decl_cppCode() || !decl_isObjectKind(object->kind) || !object->typeArg.empty()) return false;
    DeclEntity* cls = decl_classOf(decl_objectClass(const_cast<DeclEntity*>(object), kDot));
    if (!decl_mayBeClass(cls)) return false;
    if (!decl_isClassLike(cls)) return true;  // a class another file declares: the resolver knows
    DeclEntity* m = decl_findMember(cls, "operator->");
    if (!m || m->kind != DECL_FUNCTION) return false;
    *shown = !decl_instanceObject(object);
    return true;
}

bool declIndexesElement(const DeclEntity* object)
{
    return !object || (object->typeArgIndexed && !object->typeArg.empty()) || g.standsFor.count(object);
}

bool declRangeOfPairs(const DeclEntity* object) { return decl_mapIndexing(object); }

bool declStandInCopy(const DeclEntity* variable)
{
    return variable && variable->hasType && decl_isAutoType(variable->type) &&
           variable->type.find('&') == std::string::npos;
}

DeclEntity* declOperandStandIn(const IdList* name, bool* objectConst, const DeclEntity** copy)
{
    *objectConst = false;
    if (copy) *copy = nullptr;
    bool indexed = false;
    DeclEntity* e = nullptr;
    DeclEntity* source = decl_namedStandIn(name, &indexed, &e);
    if (!source || indexed) return nullptr;
    if (!decl_callResult(source) && !decl_unseenObject(source)) return nullptr;
    *objectConst = decl_declaredConst(e);
    if (copy && declStandInCopy(e)) *copy = e;
    return source;
}

DeclEntity* declOperandElement(const IdList* name, bool* objectConst)
{
    *objectConst = false;
    bool indexed = false;
    DeclEntity* e = nullptr;
    DeclEntity* source = decl_namedStandIn(name, &indexed, &e);
    if (!source || !indexed) return nullptr;
    if (!decl_elementOwner(source) && !decl_unseenObject(source)) return nullptr;
    *objectConst = decl_declaredConst(e);
    return source;
}

// Whether an object is a standard container (no pointer to one) whose
// element type its declared type names and the file shows as a class.
static bool decl_namedElementContainer(DeclEntity* e)
{
    return e->typeArgIndexed && !e->typeArgSmart && !e->typeArg.empty() &&
           e->type.find_first_of("*[") == std::string::npos && decl_typeClass(e, kIndexed);
}

DeclEntity* declIndexedObject(const IdList* name, bool* objectConst)
{
    *objectConst = false;
    if (g.contexts.empty() || !decl_cppCode() || !name || idCount(name) != 1 || idCode(name, 0) != LEX_IDENT)
        return nullptr;
    DeclEntity* e = decl_lookup(nullptr, idWord(name, 0), DECL_NONE);
    if (!e || (e->flags & DECL_F_UNKNOWN) || !decl_isObjectKind(e->kind)) return nullptr;
    // A standard container whose element type its declared type names
    // (std::vector<Big> v; v[0]): its element is an object of that class.
    if (decl_namedElementContainer(e)) {
        *objectConst = decl_declaredConst(e);
        return e;
    }
    if (!e->typeArg.empty() || e->type.find_first_of("*[") == std::string::npos || !decl_typeClass(e, kIndexed))
        return nullptr;
    *objectConst = e->type.find('*') != std::string::npos ? decl_pointsToConst(e) : decl_declaredConst(e);
    return e;
}

DeclEntity* declOperatorObject(DeclEntity* member)
{
    if (!member || !decl_cppCode()) return nullptr;
    if (member->flags & DECL_F_UNKNOWN) {
        auto via = g.memberOf.find(member);
        return (via != g.memberOf.end() && via->second) || g.thisMembers.count(member) ? member : nullptr;
    }
    if (member->kind != DECL_MEMBER || !member->hasType || member->type.find_first_of("*[") != std::string::npos)
        return nullptr;
    return decl_objectClass(member, kDot) ? member : nullptr;
}

// The stand-in's name is one no C++ function can have: it is never shown,
// the resolver links it to the conversion function or hides it.
void declRefConversion(const std::string& fact, uint32_t line, uint32_t column)
{
    if (g.contexts.empty() || !decl_cppCode() || fact.empty()) return;
    static const std::string name = "operator #";
    static std::string args;  // one buffer for the run
    args = "#";
    args += fact;
    decl_flush(line, column, false);
    decl_refAdd(decl_currentScope(), DECL_REF_INVOCATION, decl_callEntity(name, args), line, column);
}

std::string_view declResultType()
{
    for (size_t i = g.contexts.size(); i-- > 0;) {
        const DeclEntity* c = g.contexts[i].entity;
        if (!c || c->kind != DECL_FUNCTION) continue;
        if (!c->hasType) return {};
        // The words before the parameter list ("const char * (const T &)").
        std::string_view type(c->type);
        size_t open = type.rfind('(');
        return open == std::string_view::npos ? type : type.substr(0, open);
    }
    return {};
}

bool declArgumentTarget(const DeclEntity* target, size_t k, std::string& out)
{
    if (!target || target->kind != DECL_FUNCTION || !decl_cppCode()) return false;
    if (target->flags & DECL_F_UNKNOWN) {
        // A call the resolver binds: the call named by its name and
        // arguments, which the file records so.
        const std::string& args = target->type;
        if (!target->hasType || args.empty() || args[0] != '(' || args.find('`') != std::string::npos ||
            target->name.find('`') != std::string::npos)
            return false;
        out = "``";
        out += std::to_string(k);
        out += '`';
        out += target->name;
        out += '`';
        out += args;
        out += '`';
        return true;
    }
    // A function the file shows: its parameter's declared type.
    const std::string& params = target->longName;
    if (!target->hasLong || params.size() < 2 || params[0] != '(') return false;
    size_t close = params.rfind(')');
    if (close == std::string::npos) return false;
    std::string_view list = std::string_view(params).substr(1, close - 1);
    size_t at = 0;
    for (size_t item = 0; at <= list.size() && item < k; ++item) nextListItem(list, at);
    if (at > list.size()) return false;
    std::string_view type = nextListItem(list, at);
    if (type.empty() || type == "..." || type.find('`') != std::string_view::npos) return false;
    out = "`";
    out += type;
    out += '`';
    return true;
}
