// Cross-file resolver. See res.h for the order of the entity list.
#include "database/res.h"

#include "database/lookup.h"
#include "database/res_int.h"

#include "database/cpplib.h"
#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/overload.h"

#include <algorithm>
#include <map>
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

namespace resolver {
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

void enter(EntityTable& t, const char* key, KdbrEntity* e)
{
    if (key) t.emplace(key, e);  // a key already present is never replaced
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

// The member node of a long name whose class is the one the class key cls
// names that pred accepts, in the ring's order: the ring's members indexed
// by long name and class name as they are added, so that joining many
// members of one name costs no search of them all. A class name finds only
// classes of that name, and a name no class has keys by itself, so only a
// member of a class of cls's name, or of a class a type names (a typedef
// may stand for a class of another name), can be one of cls.
// A member's long name with its own class's name taken off the types of
// its parameters ("S::f(S::Name)" is "S::f(Name)"): a definition outside
// the class may qualify a type of the class that the declaration inside it
// names alone, and both name one type. Empty where it qualifies none so.
static std::string withoutOwnQualifier(std::string_view longname, std::string_view cls)
{
    size_t open = longname.find('(');
    if (open == std::string_view::npos || cls.empty() || longname.find(cls, open) == std::string_view::npos) return {};
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
    std::string out(longname.substr(0, open + 1));
    bool changed = false;
    for (size_t i = open + 1; i < longname.size();) {
        if (!ident(longname[i - 1]) && longname.compare(i, cls.size(), cls) == 0 &&
            longname.compare(i + cls.size(), 2, "::") == 0) {
            i += cls.size() + 2;
            changed = true;
            continue;
        }
        out += longname[i++];
    }
    return changed ? out : std::string();
}

template <class Pred> Node* findMemberLongName(Tables& t, Ring* r, const char* longname, const ClassKey& cls, Pred pred)
{
    if (!longname) return nullptr;
    RingLongNames& x = t.longNames[r];
    for (; x.indexed < r->nodes.size(); x.indexed++) {
        const Node& n = r->nodes[x.indexed];
        const char* name = n.entity->longname;
        if (!name || !n.parent || !n.parent->name) continue;
        noteMemberParent(x.members[name], n, x.indexed);
        std::string own = withoutOwnQualifier(name, n.parent->name);
        if (!own.empty()) {
            x.spelled.push_back(std::move(own));
            noteMemberParent(x.members[x.spelled.back()], n, x.indexed);
        }
    }
    auto byName = [&](std::string_view className) -> Node* {
        auto it = x.members.find(longname);
        if (it != x.members.end())
            if (Node* n = firstMemberOfClassName(r, it->second, className, pred)) return n;
        std::string own = withoutOwnQualifier(longname, className);
        it = own.empty() ? x.members.end() : x.members.find(own);
        return it == x.members.end() ? nullptr : firstMemberOfClassName(r, it->second, className, pred);
    };
    if (Node* n = byName(cls.name)) return n;
    // Members defined under another name of the class (a macro's).
    auto aliases = cls.cls ? t.classAliases.find(cls.cls) : t.classAliases.end();
    if (aliases != t.classAliases.end())
        for (std::string_view alias : aliases->second)
            if (Node* n = byName(alias)) return n;
    return nullptr;
}

// The member of the same class (the class its class name finds) and the same
// qualified name, of the same constness where there is one: a const and a
// non-const overload share their long name, and each declaration must reach
// its own definition whichever the ring holds first. A member without a
// parent has nothing to compare and is not found.
Node* memberNode(Tables& t, KdbrEntity* e)
{
    if (!e->parent) return nullptr;
    Ring* r = ringOf(t.functions, e->name);
    if (!r) return nullptr;
    ClassKey cls = keyOf(t, e->parent);
    if (cls.empty()) return nullptr;
    auto same = [&](const Node& n) { return n.parent && keyOf(t, n.parent) == cls; };
    bool constant = isConstMember(e->storedKind);
    if (Node* n = findMemberLongName(t, r, e->longname, cls, [&](const Node& n) {
            return isConstMember(n.entity->storedKind) == constant && same(n);
        }))
        return n;
    // A database written before kept no constness for a member defined
    // outside its class: a const declaration joins such a definition.
    if (!constant) return nullptr;
    return findMemberLongName(t, r, e->longname, cls,
                              [&](const Node& n) { return kdbKindIsResolvedCode(n.entity->storedKind) && same(n); });
}

Node* firstNonMember(Ring* r)
{
    if (!r) return nullptr;
    return r->find([](const Node& n) { return !isMember(n.entity); });
}

// A free function's namespace as the analyzer recorded it ("" the global
// one, and every function of a database written before namespaces were).
std::string_view functionNamespace(const KdbrEntity* f)
{
    // A member function's scope holds its result's template arguments.
    // A function template's type parameters follow on a line of their own.
    const size_t mark = sizeof(kKdbTemplateArguments) - 1;
    if (!f->scope || strncmp(f->scope, kKdbTemplateArguments, mark) == 0) return "";
    std::string_view scope = f->scope;
    return scope.substr(0, scope.find('\n'));
}

// Whether a free function is a template: the analyzer lists its own
// template parameters on a line of its scope (a database written before
// did not, and keeps the two one function).
static bool isFunctionTemplate(const KdbrEntity* f)
{
    return f->scope && strstr(f->scope, "\n" kKdbTemplateParameters) != nullptr;
}

// A free function's parameter list as the indexes of free functions key
// it: a function template and a non-template function of one list are two
// functions.
// The std::enable_if conditions written in a function template's types
// (kKdbTemplateWritten), else empty.
static std::string_view writtenConditionsOf(const KdbrEntity* f)
{
    const char* at = f->scope ? strstr(f->scope, "\n" kKdbTemplateWritten) : nullptr;
    if (!at) return {};
    std::string_view line(at + sizeof(kKdbTemplateWritten));
    return line.substr(0, line.find('\n'));
}

// A free function's parameter list as the indexes of free functions key
// it: a function template and a non-template function of one list are two
// functions, and so are two templates whose types write two conditions
// (those its long name shows are no part of the list: a definition that
// sees only its own declaration shows none).
static std::string templateKeyed(const KdbrEntity* f, std::string list)
{
    if (!isFunctionTemplate(f)) return list;
    size_t shown = kdbShownConditionAt(list);
    if (shown != std::string::npos) list.resize(shown);
    list.append("\n" kKdbTemplateParameters).append(writtenConditionsOf(f));
    return list;
}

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
    list = list.substr(0, kdbShownConditionAt(list));
    if (!list.empty() && list.back() == ')') list.remove_suffix(1);
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    bool first = true;
    for (size_t at = 0; at <= list.size();) {
        std::string_view item = nextListItem(list, at);
        // A last empty item is the "..." a header read as C keeps.
        if (item.empty() && !first && at > list.size()) item = "...";
        bool byValue = item.find_first_of("*&[(") == std::string_view::npos;
        if (byValue && item.substr(0, 6) == "const ") item.remove_prefix(6);
        if (item.size() > 6 && item.substr(item.size() - 6) == " const" && item[item.size() - 7] != '&' &&
            item.find('(') == std::string_view::npos)
            item = trimBlanks(item.substr(0, item.size() - 6));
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

// The classes a function's parameters name, each as the class C++ finds
// from the function's scope by its full scoped name (empty for a parameter
// that names none), one after another: two lists that differ only in the
// scope of a class (k(a::Val), k(b::Val)) are two functions.
static std::string parameterClasses(Tables& t, const KdbrEntity* f)
{
    std::string out;
    if (!f->longname || !strchr(f->longname, '(')) return out;
    for (std::string_view item : listItems(f->longname)) {
        TypeShape shape = shapeOf(item);
        if (namesTypeOrInstance(shape.base)) out += scopedTypeName(t, shape.base, f);
        out += ',';
    }
    return out;
}

// A long name's list with each arithmetic parameter type in one spelling,
// also one a typedef or alias of the project names ("wch" of "typedef
// wchar_t wch;" is "wchar_t", "unsigned" is "unsigned int"): a declaration
// and a definition that spell one type so declare one function. Empty
// where every parameter is spelled so already.
static std::string arithmeticSpelled(Tables& t, const KdbrEntity* f)
{
    const char* longname = f->longname;
    if (!longname || !strchr(longname, '(')) return {};
    std::string out = "(";
    bool changed = false;
    for (std::string_view item : listItems(longname)) {
        if (out.size() > 1) out += ',';
        std::string text(item);
        TypeShape shape = shapeOf(item);
        std::string_view named = canonicalArithmetic(shape.base);
        if (!arithmeticClass(named)) named = arithmeticTypedefOf(t, shape.base, f);
        size_t at = named.empty() || named == shape.base ? std::string::npos : text.find(shape.base);
        if (at != std::string::npos) {
            text.replace(at, shape.base.size(), named);
            changed = true;
        }
        out += text;
    }
    return changed ? out + ')' : std::string();
}

// A long name's parameter list as looseParameters gives it, with the
// classes its parameters name.
static std::string declarationList(Tables& t, const KdbrEntity* f)
{
    std::string spelled = arithmeticSpelled(t, f);
    std::string out = looseParameters(spelled.empty() ? f->longname : spelled.c_str());
    std::string classes = parameterClasses(t, f);
    if (classes.find_first_not_of(',') != std::string::npos) out.append(1, '\0').append(classes);
    return out;
}

// Whether two functions' parameter classes (parameterClasses) name two
// different classes in one place: no C would declare both, so they are two
// functions.
static bool namesOtherClasses(const std::string& x, const std::string& y)
{
    if (x == y || std::count(x.begin(), x.end(), ',') != std::count(y.begin(), y.end(), ',')) return false;
    for (size_t i = 0, j = 0; i < x.size() && j < y.size();) {
        size_t ei = x.find(',', i), ej = y.find(',', j);
        std::string_view ci(x.data() + i, ei - i), cj(y.data() + j, ej - j);
        if (!ci.empty() && !cj.empty() && ci != cj) return true;
        i = ei + 1;
        j = ej + 1;
    }
    return false;
}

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
    notePlace(t.freeLists, freeKey(e->name, ns, templateKeyed(e, e->longname ? e->longname : "")), e, place);
    auto loose = t.looseLists.find(e->name);
    if (loose != t.looseLists.end())
        notePlace(loose->second, freeKey("", ns, templateKeyed(e, declarationList(t, e))), e, place);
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
    const bool templ = isFunctionTemplate(e);
    const std::string_view written = writtenConditionsOf(e);
    auto free = [&](const Node& x) {
        return !isMember(x.entity) && functionNamespace(x.entity) == ns && isFunctionTemplate(x.entity) == templ &&
               writtenConditionsOf(x.entity) == written;
    };
    const Node& first = r->nodes[0];
    if (e->longname != e->name)
        if (Node* n = ringPlace(r, t.freeLists, freeKey(e->name, ns, templateKeyed(e, e->longname ? e->longname : "")),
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
                                      templateKeyed(r->nodes[i].entity, declarationList(t, r->nodes[i].entity))),
                              r->nodes[i].entity, i);
        }
        std::string own = declarationList(t, e);
        return ringPlace(r, loose->second, freeKey("", ns, templateKeyed(e, own)),
                         free(first) && declarationList(t, first.entity) == own);
    }
    // (A header that shows no C++ still shows two functions where their
    // parameters name two classes of the project.)
    const std::string own = parameterClasses(t, e);
    const bool namesClasses = own.find_first_not_of(',') != std::string::npos;
    return r->find([&](const Node& x) {
        return free(x) && !(namesClasses && namesOtherClasses(own, parameterClasses(t, x.entity)));
    });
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

// Types of one name nested in classes of other names: each is its own
// class's, whatever file declares it (C would have declared the one tag
// twice had one file shown both).
bool nestedApart(const KdbrEntity* e, const KdbrEntity* p)
{
    return isClassLike(e->parent) && isClassLike(p->parent) && !textEq(e->parent->longname, p->parent->longname);
}

// Whether an object is declared of a class (a class without a name is an
// anonymous member where none is).
static bool typedByObject(KdbrEntity* cls)
{
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(cls, &list, nullptr);
    bool typed = false;
    for (uint32_t i = 1; i <= n && !typed; i++) typed = kdbrReferenceGet(list, i)->kind == KDB_REF_TYPEDBY;
    kdbrReferenceListFree(list);
    return typed;
}

void passResolved(Tables& t, KdbrEntity* e)
{
    switch (kdbKindCategory(int(e->kind))) {
    case KDB_CATEGORY_CLASS:
        enter(t.classes, e->name, e);
        if (e->name && kdbKindIsNamedCode(e->kind)) t.classesByName[e->name].push_back(e);
        if (!kdbKindIsNamedCode(e->kind) && isClassLike(e->parent) && !typedByObject(e))
            t.anonymousMembers[e->parent].push_back(e);
        standAlone(e);
        break;
    case KDB_CATEGORY_FILE:
        e->kind = KDB_ENT_CODE_FILE;
        enter(t.files, e->name, e);
        enter(t.files, e->longname, e);
        standAlone(e);
        break;
    case KDB_CATEGORY_ENUMERATOR:
        enter(t.enumerators, e->name, e);
        if (e->name) t.enumeratorsByName[e->name].push_back(e);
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
        if (e->name && !aliasTemplateRecord(e).empty()) t.aliasTemplates[e->name].push_back(e);
        if (e->name && kdbKindIsNamedCode(e->kind) && isClassLike(e->parent)) t.nestedTypes[e->name].push_back(e);
        if (kdbKindIsNamedCode(e->kind) && !classScopedType(t, e)) {
            // A namespace's enumeration, typedef or alias is the one of its
            // full name, in whatever file; one of the name in another
            // namespace is another type.
            bool enumeration = isNamespaceEnumeration(t, e);
            bool scoped = enumeration || isNamespaceTypedef(t, e);
            if (scoped) {
                std::vector<KdbrEntity*>& same = (enumeration ? t.namespaceEnums : t.namespaceTypedefs)[e->name];
                auto it = std::find_if(same.begin(), same.end(), [&](const KdbrEntity* x) {
                    return (!x->longname && !e->longname) || textEq(x->longname, e->longname);
                });
                if (it != same.end()) {
                    link(e, *it);
                    break;
                }
                same.push_back(e);
            }
            if (KdbrEntity* p = namedType(t, e)) {
                if (!nestedApart(e, p) && !(scoped && (isNamespaceEnumeration(t, p) || isNamespaceTypedef(t, p))))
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
        if (isMember(e) && e->name && isClassLike(e->parent) && !kdbKindIsResolvedCode(e->parent->kind))
            t.namespaceObjectDefinitions.emplace_back(e, t.variables[e->name].nodes.size() - 1);
        standAlone(e);
        break;
    default: standAlone(e); break;
    }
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
    const Ring& r = it->second;
    Tables::RingHasFree& x = t.ringHasFree[&r];
    for (; !x.found && x.indexed < r.nodes.size(); x.indexed++)
        x.found = isFreeFunction(r.nodes[x.indexed].entity);
    return x.found;
}

// The class a free function of the standard library returns, named through
// std:: or alone where no function of the project bears the name; null for
// any other.
// The name after "std::" of a call of a free function of the standard
// library: written through std::, or alone where no function of the project
// bears the name; empty for any other call.
static std::string_view libraryFunctionName(Tables& t, std::string_view name)
{
    if (name.substr(0, 2) == "::") name.remove_prefix(2);
    bool inStd = name.substr(0, 5) == "std::";
    if (inStd) name.remove_prefix(5);
    if (name.find_first_of(":<") != std::string_view::npos) return {};
    return inStd || !namesProjectFunction(t, name) ? name : std::string_view();
}

static const char* libraryFunctionResult(Tables& t, std::string_view name)
{
    std::string_view bare = libraryFunctionName(t, name);
    return bare.empty() ? nullptr : cppLibraryFunctionResult(bare);
}

// An argument "=f" (the result of a call of f) is an object of class f
// where f names a class of the project, or a class of the standard library
// where the project has no function of its name; else of unknown type.
// The declared type of the objects of the name at namespace scope (ns::x
// as its last name), where they agree ("extern T x;" and "T x;"), else "?".
std::string_view globalObjectType(Tables& t, std::string_view name)
{
    size_t cut = name.rfind("::");
    if (cut != std::string_view::npos) name.remove_prefix(cut + 2);
    auto vars = t.variables.find(name);
    if (vars == t.variables.end()) return "?";
    std::string_view type;
    for (const Node& n : vars->second.nodes) {
        // The declarations linked to the node (a use read first stands for
        // an extern declaration linked to it).
        const KdbrEntity* v = n.entity;
        do {
            if (!isMember(v) && !kdbEntityIsUnknown(v) && v->type &&
                kdbKindCategory(int(v->kind)) == KDB_CATEGORY_OBJECT) {
                std::string_view typed = declaredTypeOf(v->type);
                if (!type.empty() && typed != type) return "?";
                type = typed;
            }
            v = v->samename;
        } while (v && v != n.entity);
    }
    return type.empty() ? std::string_view("?") : type;
}

// The objects at namespace scope of a name by their namespace, each with
// its declared type ("?" where the namespace's declarations disagree); read
// once per name.
static const std::vector<std::pair<std::string_view, std::string_view>>& objectNamespacesOf(Tables& t,
                                                                                           std::string_view name)
{
    auto read = t.objectNamespaces.try_emplace(std::string(name));
    std::vector<std::pair<std::string_view, std::string_view>>& out = read.first->second;
    if (!read.second) return out;
    auto vars = t.variables.find(name);
    if (vars == t.variables.end()) return out;
    for (const Node& n : vars->second.nodes) {
        const KdbrEntity* v = n.entity;
        do {
            if (!isMember(v) && !kdbEntityIsUnknown(v) && v->type && v->kind != KDB_ENT_LOCAL_OBJECT &&
                v->kind != KDB_ENT_PARAMETER && kdbKindCategory(int(v->kind)) == KDB_CATEGORY_OBJECT) {
                bool absolute = false;
                std::string_view ns = namespaceOf(v, &absolute);
                std::string_view typed = declaredTypeOf(v->type);
                auto at = std::find_if(out.begin(), out.end(), [&](const auto& x) { return x.first == ns; });
                if (at == out.end())
                    out.emplace_back(ns, typed);
                else if (at->second != typed)
                    at->second = "?";
            }
            v = v->samename;
        } while (v && v != n.entity);
    }
    return out;
}

// Where the objects of a name lie in more than one namespace, the namespace
// a use of text ("g", "A::g", "::A::g") written by call finds them in, as
// C++ looks: a qualifier names that namespace (from the use's namespace
// outwards, then as written), a name alone is found in the use's namespace,
// then in those around it out to the global one. Empty where the name's
// objects lie in one namespace (or none), or no namespace the use sees has
// one; else the namespace with a leading "\3".
static std::string objectNamespaceAt(Tables& t, std::string_view text, const KdbrEntity* call)
{
    size_t cut = text.rfind("::");
    std::string_view name = cut == std::string_view::npos ? text : text.substr(cut + 2);
    const std::vector<std::pair<std::string_view, std::string_view>>& spaces = objectNamespacesOf(t, name);
    if (spaces.size() < 2) return {};
    std::string_view qualifier = cut == std::string_view::npos ? std::string_view() : text.substr(0, cut);
    bool absolute = qualifier.substr(0, 2) == "::" || cut == 0;
    if (qualifier.substr(0, 2) == "::") qualifier.remove_prefix(2);
    auto has = [&](std::string_view ns) {
        return std::any_of(spaces.begin(), spaces.end(), [&](const auto& x) { return x.first == ns; });
    };
    KdbfFile* file = nullptr;
    std::vector<std::string> scopes;
    if (call && !absolute) scopes = typeScopes(t, call, &file);
    if (scopes.empty() || !scopes.back().empty()) scopes.emplace_back();
    if (absolute) scopes.assign(1, std::string());
    for (const std::string& s : scopes) {
        std::string ns = s;
        if (!qualifier.empty()) ns = s.empty() ? std::string(qualifier) : s + "::" + std::string(qualifier);
        if (has(ns)) return "\3" + ns;
    }
    // A qualifier a namespace alias or using directive shortens: the one
    // namespace whose path ends as written.
    if (!qualifier.empty() && !absolute) {
        std::string_view only;
        int found = 0;
        for (const auto& x : spaces)
            if (endsWithScope(x.first, qualifier)) {
                only = x.first;
                found++;
            }
        if (found == 1) return "\3" + std::string(only);
    }
    return {};
}

// The declared type of the object a use finds where objects of its name lie
// in several namespaces (objectNamespaceAt), else of the objects of the name
// wherever they lie (globalObjectType).
static std::string_view namespaceObjectType(Tables& t, std::string_view text, const std::string& at)
{
    if (at.empty()) return globalObjectType(t, text);
    size_t cut = text.rfind("::");
    std::string_view name = cut == std::string_view::npos ? text : text.substr(cut + 2);
    for (const auto& x : objectNamespacesOf(t, name))
        if (x.first == std::string_view(at).substr(1)) return x.second;
    return "?";
}

std::string_view constructedClassOf(Tables& t, std::string_view name)
{
    auto it = t.classesByName.find(bareName(name));
    size_t colon = name.rfind("::");
    if (it != t.classesByName.end() && !it->second.empty() && colon != std::string_view::npos && colon > 0) {
        // Q::N where Q is a class of the project: a class nested in Q, else
        // Q's member (Uuid::hash() beside a class hash elsewhere).
        std::string_view outer = bareName(name.substr(0, colon));
        // Q::Q: the class's own name in it, a temporary of Q made by its
        // constructor (var (i) in a member body of var).
        if (outer == bareName(name)) return name.substr(0, colon);
        if (t.classesByName.count(outer)) {
            for (const KdbrEntity* c : it->second)
                if (c->parent && c->parent->name && outer == c->parent->name) return name;
            return "?";
        }
    }
    if (it != t.classesByName.end() && !it->second.empty()) return name;
    if (namesProjectFunction(t, name)) return "?";
    // A typedef of the project named with arguments (view_t ("x")): a
    // temporary of that type, as the typedef is spelt.
    auto type = t.types.find(bareName(name));
    if (type != t.types.end() && isTypedef(type->second)) return name;
    return libraryClass(name) ? name : std::string_view("?");
}

// An argument "=f<T>" (a call of f with explicit template arguments) is of
// type T where every free function f returns its template parameter by
// value (a cast helper such as ImplicitCast_<T>(x)); else of unknown type.
std::string_view templateResultOf(Tables& t, std::string_view arg)
{
    if (arg.empty() || arg.front() != '=') return arg;
    if (arg.back() != '>') {
        // A class's name made into a temporary; else an object of another
        // file.
        std::string_view cls = constructedClassOf(t, arg.substr(1));
        return cls != "?" ? cls : globalObjectType(t, arg.substr(1));
    }
    size_t open = arg.find('<');
    if (open == std::string_view::npos || arg.back() != '>') return "?";
    std::string_view name = arg.substr(1, open - 1), targs = arg.substr(open + 1, arg.size() - open - 2);
    // The language's named casts are of the type they name.
    if (name == "static_cast" || name == "reinterpret_cast" || name == "const_cast" || name == "dynamic_cast")
        return targs;
    if (libraryClass(name) && !namesProjectFunction(t, name)) return arg.substr(1);
    // A class template of the project named with its arguments (Range<int>
    // (a, b)): a temporary of that instance.
    if (t.classesByName.count(bareName(name)) && !namesProjectFunction(t, name)) return arg.substr(1);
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

// Results of calls are typed through the calls they come from this many
// levels deep (the analyzer records no deeper ones either): an operator
// chain is one level per operator (m << a << b << c), and a message
// streamed in a dozen parts is typed from its first operand on. A deeper
// one would be cached unknown for whatever site reached it first, so the
// two limits are kept the same.
const int kResultDepth = 16;

// The element an iterator gives that a class template's begin() returns
// through an instance of it (Range<const Ring>): of an iterator class
// template (ItemIt<T>, named through a member alias of the template or
// not), what its operator* returns through the iterator's own instance
// (ItemIt<const Ring>), without its const; else "?".
std::string instanceIteratorElement(Tables& t, std::string_view instance, const KdbrEntity* begin,
                                    const ClassKey& templ)
{
    if (!begin || !begin->type || templ.name.empty()) return "?";
    std::string_view r = returnTypeOf(begin->type);
    while (!r.empty() && (r.back() == ' ' || r.back() == '&')) r.remove_suffix(1);
    if (r.substr(0, 6) == "const ") r.remove_prefix(6);
    if (r.empty() || r.find_first_of("*[(") != std::string_view::npos) return "?";
    std::string iterator;
    if (const KdbrEntity* alias = memberTypedefOf(t, std::string(templ.name) + "::" + std::string(r))) {
        std::string_view full = scopeLine(alias, kKdbTemplateArguments);
        if (full.data()) iterator = instanceText(t, full, instance, begin->parent);
    } else if (r.find('<') != std::string_view::npos) {
        iterator = instanceText(t, r, instance, begin->parent);
    }
    size_t open = iterator.find('<');
    ClassKey itClass = open == std::string::npos ? ClassKey() : operandClass(t, iterator.substr(0, open));
    Node* star = itClass.empty() ? nullptr : memberInClass(t, ringOf(t.functions, "operator*"), itClass);
    std::string pointee = star && star->entity->type ? instanceResultType(t, iterator, star->entity) : "?";
    return pointee.empty() || shapeOf(pointee).arrays ? std::string("?") : pointee;
}

// A function's result as an argument: its return type without a reference
// and without a const of the object itself, which no overload tells apart;
// "?" where that says no type (void, auto, a template parameter; void * is
// one).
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
    if (shape.base.empty() || (shape.base == "void" && !shape.pointers) || shape.base == "auto" ||
        out.find('(') != std::string::npos)
        return "?";
    // A type the function's class declares (String::CharPointerType),
    // written bare in its declaration: named through that class, or as the
    // class it aliases, as the parameters that take it are written.
    if (isMember(f)) {
        std::string qualified = qualifiedMemberType(t, out, f->parent);
        if (qualified != out) {
            std::string base = shapeOf(qualified).base;
            ClassKey aliased = memberTypeKey(t, base);
            size_t at = qualified.find(base);
            // An alias of a pointer (using const_iterator = const Item *),
            // the result named by it alone: the pointer it names.
            const KdbrEntity* alias = qualified == base ? memberTypedefOf(t, base) : nullptr;
            TypeShape named = alias && alias->type ? shapeOf(alias->type) : TypeShape();
            if (alias && named.pointers && !named.arrays && aliased.cls && aliased.cls->name &&
                std::string_view(alias->type).find_first_of("(<&") == std::string_view::npos) {
                std::string text(alias->type);
                size_t from = text.find(named.base);
                if (from != std::string::npos) {
                    text.replace(from, named.base.size(), aliased.cls->name);
                    return text;
                }
            }
            if (aliased.cls && aliased.cls->name && at != std::string::npos)
                qualified.replace(at, base.size(), aliased.cls->name);
            return qualified;
        }
    }
    if (genericBase(t, shape.base) && !t.classes.count(shape.base)) return "?";
    return out;
}

// A function's result type with its class (or template's instance) as the
// function's own scope finds it ("::testing::Message &"): the caller's
// scope may hold another class of that name.
static std::string scopedResultType(Tables& t, std::string type, const KdbrEntity* f)
{
    if (type == "?") return type;
    std::string base = shapeOf(type).base;
    if (base.compare(0, 2, "::") == 0 || !namesTypeOrInstance(base)) return type;
    std::string_view scoped = scopedTypeName(t, base, f);
    size_t at = scoped.empty() ? std::string::npos : type.find(base);
    if (at != std::string::npos) type.replace(at, base.size(), scoped);
    return type;
}

// Whether a class's scoped path ("::b::Opt") is the class a qualifier names
// as written: a full path ("::b::Opt") that one alone, a shorter one ("b::Opt",
// "Opt") any path it ends.
static bool pathNames(std::string_view path, std::string_view written)
{
    if (written.substr(0, 2) == "::") return path == written;
    std::string_view inner = path.substr(2);
    return inner == written || endsWithScope(inner, written);
}

// The function a call "name(a,b)" written as an argument of call reaches:
// a member of the class C where the name is "C::f" and C names a class of
// the project (its overload chosen by the call's own arguments; bases
// searched as member lookup does), else the free function of the name the
// arguments choose.
std::string qualifiedMemberType(Tables& t, std::string_view type, const KdbrEntity* cls)
{
    std::string out(type);
    if (!cls || !cls->name) return out;
    std::string base = shapeOf(type).base;
    if (base.empty() || base.substr(0, 2) == "::") return out;
    size_t colon = base.rfind("::");
    if (colon != std::string::npos) {
        // Named through the class or one it is nested in, as a member
        // defined outside its class writes it ("Opt::Ptr Opt::get()"): of
        // that class, by its scoped path.
        std::string_view owner = std::string_view(base).substr(0, colon), last = std::string_view(base).substr(colon + 2);
        auto nested = t.nestedTypes.find(last);
        if (nested == t.nestedTypes.end()) return out;
        for (const KdbrEntity* c = cls; c && c->name; c = enclosingClassOf(c)) {
            const std::string& path = classPathOf(t, c);
            if (!pathNames(path, owner)) continue;
            for (const KdbrEntity* n : nested->second)
                if (declaredIn(n, c)) {
                    size_t at = out.find(base);
                    if (at != std::string::npos) out.replace(at, base.size(), path + "::" + std::string(last));
                    return out;
                }
            return out;
        }
        return out;
    }
    auto nested = t.nestedTypes.find(base);
    if (nested == t.nestedTypes.end()) return out;
    // The class's own type, else one of a class it is nested in, from the
    // inside out.
    for (const KdbrEntity* c = cls; c && c->name; c = enclosingClassOf(c))
        for (const KdbrEntity* n : nested->second)
            if (declaredIn(n, c)) {
                // Named by the class's scoped path: a class of its name in
                // another scope declares another type.
                size_t at = out.find(base);
                if (at != std::string::npos) out.insert(at, classPathOf(t, c) + "::");
                return out;
            }
    return out;
}

KdbrEntity* memberTypedefOf(Tables& t, std::string_view qualified)
{
    size_t colon = qualified.rfind("::");
    if (colon == std::string_view::npos || colon == 0) return nullptr;
    auto nested = t.nestedTypes.find(bareName(qualified));
    if (nested == t.nestedTypes.end()) return nullptr;
    // The class the qualifier names, by as much of its scoped path as it
    // writes ("b::Opt", "::b::Opt", "Opt"): a class of that name in another
    // scope is another class.
    std::string_view owner = qualified.substr(0, colon);
    KdbrEntity* byName = nullptr;
    for (KdbrEntity* e : nested->second) {
        if (!isTypedef(e) || !e->parent || !e->parent->name || bareName(owner) != e->parent->name) continue;
        if (pathNames(classPathOf(t, e->parent), owner)) return e;
        if (!byName) byName = e;
    }
    // A path the project declares no class at (an inline namespace left
    // out, a namespace alias): the class of its last name.
    auto classes = byName ? t.classesByName.find(bareName(owner)) : t.classesByName.end();
    if (classes != t.classesByName.end())
        for (const KdbrEntity* c : classes->second)
            if (pathNames(classPathOf(t, c), owner)) return nullptr;
    return byName;
}

ClassKey memberTypeKey(Tables& t, std::string_view qualified)
{
    KdbrEntity* alias = memberTypedefOf(t, qualified);
    return alias ? keyOf(t, alias) : ClassKey();
}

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
        // A class named by its full scoped path is that class alone; a
        // path written from the call's scope ("b::Opt") is the class lookup
        // finds from there, never another class of its last name.
        std::string_view qualifier = name.substr(0, colon);
        ClassKey scoped = scopedClassKey(t, qualifier);
        bool full = scoped.cls != nullptr;
        if (!scoped.cls && qualifier.substr(0, 2) != "::")
            if (std::string_view path = scopedTypeName(t, qualifier, call); !path.empty())
                scoped = scopedClassKey(t, path);
        if (scoped.cls) {
            auto ring = t.functions.find(bare);
            Node* n = ring == t.functions.end() ? nullptr : memberInClass(t, &ring->second, scoped, &inner);
            if (n) return n->entity;
        }
        // Where the class found from the call's scope has no member of the
        // name (a path through an alias or a using directive the tables do
        // not follow), the class of the qualifier's last name.
        if (!full && (known != t.classes.end() || t.classesByName.count(q))) {
            std::string_view key = known != t.classes.end() ? known->first : t.classesByName.find(q)->first;
            auto ring = t.functions.find(bare);
            Node* n = ring == t.functions.end() ? nullptr : memberInClass(t, &ring->second, ClassKey{nullptr, key}, &inner);
            if (n) return n->entity;
        }
        if (ClassKey alias = memberTypeKey(t, name.substr(0, colon)); alias.cls) {
            auto ring = t.functions.find(bare);
            Node* n = ring == t.functions.end() ? nullptr : memberInClass(t, &ring->second, alias, &inner);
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
        // The class, then the classes it is nested in, outward.
        if (!isClassLike(r->other->parent)) continue;
        if (Node* m = memberInEnclosing(t, &ring->second, r->other->parent, &inner)) found = m->entity;
    }
    kdbrReferenceListFree(refs);
    return found;
}

// Whether the project declares a class of the name: one a file defines or
// declares, not a name files only use (std::string{"a"} where no file shows
// the library's class), which stands for none.
static bool projectClassNamed(Tables& t, std::string_view name)
{
    if (t.classesByName.count(name)) return true;
    auto c = t.classes.find(name);
    return c != t.classes.end() && lookup(t.unresolvedClasses, c->second->name) != c->second;
}

// A member of a library string class the project declares no class of,
// as "string::c_str": what the standard fixes of the result of those code
// passes on (its characters, its size; a string stream's text); "?" for any
// other.
std::string libraryMemberResult(Tables& t, std::string_view name)
{
    size_t colon = name.rfind("::");
    if (colon == std::string_view::npos || colon == 0) return "?";
    std::string_view cls = name.substr(0, colon), member = name.substr(colon + 2);
    if (cls.substr(0, 2) == "::") cls.remove_prefix(2);
    if (cls.substr(0, 5) == "std::") cls.remove_prefix(5);
    if (projectClassNamed(t, cls)) return "?";
    const CppLibraryClass* lib = libraryClass(std::string("std::").append(cls));
    // A string stream's str() is a copy of its text: the library's string
    // of its characters (a wide stream's of wide ones).
    if (lib && lib->stream && member == "str" && lib->name.find("stringstream") != std::string_view::npos)
        return lib->name[0] == 'w' ? "std::wstring" : "std::string";
    if (!lib || !lib->chars) return "?";
    if (member == "c_str" || member == "data") return std::string("const ").append(lib->chars).append(" *");
    if (member == "size" || member == "length") return "size_t";
    return "?";
}

// Whether a member or free function's name is one that gives an iterator of
// a range (begin, cend, rbegin, ...).
static bool iteratorAccess(std::string_view name)
{
    for (std::string_view m : {"begin", "end", "cbegin", "cend", "rbegin", "rend", "crbegin", "crend"})
        if (name == m) return true;
    return false;
}

// The template a library instance's type names, by its name after "std::"
// ("vector" of "const std::vector<Item> &"), and its arguments; false where
// the type is no instance of a library template the project does not define.
static bool libraryInstanceParts(Tables& t, std::string_view instance, std::string_view* templ,
                                 std::vector<std::string>* args)
{
    if (instance.substr(0, 2) == "::") instance.remove_prefix(2);
    size_t open = instance.find('<');
    if (instance.substr(0, 5) != "std::" || open == std::string_view::npos || instance.back() != '>') return false;
    *templ = trimBlanks(instance.substr(5, open - 5));
    if (t.classes.count(*templ) || t.classesByName.count(*templ) || !cppLibraryClass(*templ)) return false;
    std::string list = "(" + std::string(instance.substr(open + 1, instance.size() - open - 2)) + ")";
    args->clear();
    for (std::string_view a : listItems(list.c_str())) args->emplace_back(trimBlanks(a));
    return !args->empty();
}

// The iterator over elements of a type a library range gives: the
// library's iterator, its element written as its argument.
static std::string libraryIteratorOver(std::string_view element)
{
    std::string out(kCppLibraryIterator);
    if (!element.empty()) out.append("<").append(element).append(">");
    return out;
}

// Whether a type is the library's iterator (with its element or not).
static bool libraryIteratorType(std::string_view base)
{
    if (base.substr(0, 2) == "::") base.remove_prefix(2);
    return base.substr(0, kCppLibraryIterator.size()) == kCppLibraryIterator &&
           (base.size() == kCppLibraryIterator.size() || base[kCppLibraryIterator.size()] == '<');
}

// The element a library iterator's type names ("Item" of
// "std::__range_iterator<Item>"), else empty.
static std::string libraryIteratorElement(std::string_view base)
{
    if (base.substr(0, 2) == "::") base.remove_prefix(2);
    if (!libraryIteratorType(base) || base.size() <= kCppLibraryIterator.size() + 2 || base.back() != '>') return {};
    return std::string(trimBlanks(base.substr(kCppLibraryIterator.size() + 1, base.size() - kCppLibraryIterator.size() - 2)));
}

// The library's iterator that a library range's member iterator type
// names ("std::vector<Arg *>::const_iterator"), also through a typedef of
// the project of one (typedef std::vector<Arg*>::const_iterator ArgIt;):
// an iterator over its elements, const ones for a const_ iterator; else
// empty.
static std::string libraryMemberIterator(Tables& t, std::string_view type)
{
    TypeShape shape = shapeOf(type);
    if (shape.pointers || shape.arrays) return {};
    std::string text = shape.base;
    if (text.find('<') == std::string::npos) text = aliasInstanceOf(t, text, nullptr);
    size_t cut = findTopLevel(text, "::", true);
    if (cut == std::string::npos) return {};
    std::string_view member = std::string_view(text).substr(cut + 2);
    bool constant = member.substr(0, 6) == "const_";
    if (constant) member.remove_prefix(6);
    if (member != "iterator" && member != "reverse_iterator") return {};
    std::string_view templ;
    std::vector<std::string> args;
    if (!libraryInstanceParts(t, std::string_view(text).substr(0, cut), &templ, &args)) return {};
    bool map = cppIsMap(templ) && args.size() >= 2;
    if (!map && !cppIsElementContainer(templ)) return {};
    std::string element = cppContainerElement(map, args[0], map ? args[1] : std::string());
    // A set's elements are const whichever iterator reaches them.
    constant = constant || templ.find("set") != std::string_view::npos;
    if (constant && !map) element = shapeOf(element).pointers ? element + " const" : "const " + element;
    return libraryIteratorOver(element);
}

// What a member of a library container's or pair's instance gives, as its
// template arguments state it: an element (front(), back(), at(i), [i]; a
// map's mapped value by its key), an iterator over elements (begin(),
// find(k) ...; a map's elements are pairs of a const key and the value),
// *it and it-> of such an iterator the element (a pointer to it); "?" for
// any other. *lvalue is set where the result is one.
static std::string libraryInstanceMember(Tables& t, std::string_view instance, std::string_view member, bool* lvalue)
{
    *lvalue = false;
    std::string memberIterator = libraryMemberIterator(t, instance);
    if (!memberIterator.empty()) instance = memberIterator;
    if (libraryIteratorType(shapeOf(instance).base)) {
        std::string element = libraryIteratorElement(shapeOf(instance).base);
        if (element.empty()) return "?";
        if (member == "operator*") {
            *lvalue = true;
            return element;
        }
        return member == "operator->" ? element + " *" : "?";
    }
    std::string_view templ;
    std::vector<std::string> args;
    if (!libraryInstanceParts(t, instance, &templ, &args)) return "?";
    bool map = cppIsMap(templ) && args.size() >= 2;
    if (!map && !cppIsElementContainer(templ) && templ != "optional") return "?";
    std::string element = cppContainerElement(map, args[0], map ? args[1] : std::string());
    if (templ == "optional") {
        if (member != "value" && member != "operator*") return member == "operator->" ? element + " *" : "?";
        *lvalue = true;
        return element;
    }
    if (member == "front" || member == "back" || member == "top" || ((member == "at" || member == "operator[ ]") && !map)) {
        *lvalue = true;
        return element;
    }
    if (map && (member == "at" || member == "operator[ ]")) {
        *lvalue = true;
        return args[1];
    }
    if (iteratorAccess(member) || member == "find" || member == "lower_bound" || member == "upper_bound")
        return libraryIteratorOver(element);
    return "?";
}

std::string libraryElementType(Tables& t, std::string_view instance)
{
    bool lvalue = false;
    return libraryInstanceMember(t, instance, "front", &lvalue);
}

std::string libraryPointee(Tables& t, std::string_view instance)
{
    std::string_view templ;
    std::vector<std::string> args;
    if (!libraryInstanceParts(t, instance, &templ, &args) || !cppIsSmartPointer(templ)) return "?";
    return args[0];
}

// A data member of a library pair's instance (first, second): of the type
// its argument there names; "?" for any other.
std::string libraryDataMemberType(Tables& t, std::string_view holder, std::string_view member)
{
    std::string_view templ;
    std::vector<std::string> args;
    TypeShape shape = shapeOf(holder);
    if (!libraryInstanceParts(t, shape.base, &templ, &args) || templ != "pair" || args.size() != 2) return "?";
    if (member == "first") return args[0];
    return member == "second" ? args[1] : "?";
}

// An iterator of a library range: its begin() or end() called through it
// ("=std::vector::begin()"), or the library's free std::begin(r) and
// std::end(r) of it; else "?".
static std::string libraryIteratorResult(Tables& t, std::string_view name, std::string_view list,
                                         const KdbrEntity* call)
{
    if (name.substr(0, 2) == "::") name.remove_prefix(2);
    if (name.substr(0, 5) != "std::") return "?";
    size_t colon = name.rfind("::");
    std::string_view member = name.substr(colon + 2), cls = name.substr(5, colon < 5 ? 0 : colon - 5);
    // std::next(it, n), std::prev(it): an iterator of it's range.
    if (colon == 3 && (member == "next" || member == "prev")) {
        std::string text(list);
        std::vector<std::string_view> items = listItems(text.c_str());
        std::string_view from = items.empty() ? std::string_view() : argumentTypeOf(t, items[0], call);
        if (from.substr(0, 1) == "%") from.remove_prefix(1);
        TypeShape shape = shapeOf(from);
        return !shape.pointers && libraryIteratorType(shape.base) ? shape.base : "?";
    }
    if (!iteratorAccess(member)) return "?";
    if (colon > 5) {
        // std::C::begin(): of a library class the project does not define.
        if (list != "()" || projectClassNamed(t, cls)) return "?";
        const CppLibraryClass* lib = cppLibraryClass(cls);
        return lib && !lib->stream && cppLibraryRange(lib->name) ? std::string(kCppLibraryIterator) : "?";
    }
    std::string text(list);
    std::vector<std::string_view> items = listItems(text.c_str());
    if (items.size() != 1) return "?";
    std::string_view range = argumentTypeOf(t, items[0], call);
    if (range.substr(0, 1) == "%") range.remove_prefix(1);
    TypeShape shape = shapeOf(range);
    bool lvalue = false;
    if (!shape.pointers && !shape.arrays)
        if (std::string over = libraryInstanceMember(t, shape.base, member, &lvalue); over != "?") return over;
    const CppLibraryClass* lib = shape.pointers || shape.arrays ? nullptr : libraryClass(shape.base);
    return lib && !lib->stream && cppLibraryRange(lib->name) ? std::string(kCppLibraryIterator) : "?";
}

// The type of a call's result written as an argument, "=f(a,b)" (after the
// list, " *" for the address of an object it initialized): a class that f
// names, else the result type of the function that call reaches. Typed once
// per calling file and text: the same few calls are passed in many places.
// The key a call's result is typed under in resultTypes: its calling file
// and its text.
std::string resultKey(const KdbrEntity* call, std::string_view arg)
{
    std::string key = std::to_string(reinterpret_cast<uintptr_t>(call->file));
    key += '\0';
    key.append(arg);
    return key;
}

// The type of the language's own "+", "-", "/" or "%" on two operands
// (their facts "(a,b)"): numbers of the usual arithmetic conversions'
// common type; for "+" and "-", a pointer and a number of the pointer's
// type, two pointers' difference a long; "?" for anything else.
// A mathematical function of the library's <cmath> (std::cos, or cos where
// the project declares no function of the name) called with numbers: of the
// floating type they make, long double where one is, else double where one
// is a double or an integer, else float (std::cos(0.5f) is a float); abs of
// integers their promoted type. "?" for anything else.
static std::string libraryMathResult(Tables& t, std::string_view name, std::string_view list, const KdbrEntity* call)
{
    std::string_view bare = libraryFunctionName(t, name);
    if (bare.empty() || !cppLibraryMathFunction(bare)) return "?";
    std::string text(list);
    std::vector<std::string_view> items = listItems(text.c_str());
    if (items.empty() || items.size() > 3) return "?";
    int widest = 0;  // 1 float, 2 double, 3 long double
    bool integers = true;
    std::string_view integer;
    for (std::string_view item : items) {
        // A temporary's mark ("%int") is no part of its type.
        if (item.substr(0, 1) == "%" && item.substr(0, 2) != "%=") item.remove_prefix(1);
        std::string_view typed = argumentTypeOf(t, item, call);
        if (typed.substr(0, 1) == "%") typed.remove_prefix(1);
        TypeShape shape = shapeOf(typed);
        if (typed == "?" || shape.pointers || shape.arrays) return "?";
        std::string_view base = canonicalArithmetic(shape.base);
        if (!arithmeticClass(base)) base = arithmeticTypedefOf(t, shape.base, call);
        int kind = arithmeticClass(base);
        if (!kind) return "?";
        integers = integers && kind <= 2;
        if (kind <= 2) integer = base;
        widest = std::max(widest, base == "long double" ? 3 : base == "float" ? 1 : 2);
    }
    if (integers) return bare == "abs" && items.size() == 1 ? std::string(promotedArithmetic(integer)) : "double";
    return widest == 3 ? "long double" : widest == 2 ? "double" : "float";
}

std::string builtinArithmeticResult(Tables& t, std::string_view name, std::string_view list, const KdbrEntity* call)
{
    std::string text(list);
    std::vector<std::string_view> items = listItems(text.c_str());
    if (items.size() != 2) return "?";
    TypeShape shape[2];
    for (int i = 0; i < 2; i++) {
        std::string_view typed = argumentTypeOf(t, items[i], call);
        if (typed.substr(0, 1) == "%") typed.remove_prefix(1);
        if (typed == "?") return "?";
        shape[i] = shapeOf(typed);
        if (shape[i].arrays) shape[i].pointers += 1, shape[i].arrays = 0;
        if (!shape[i].pointers) shape[i].base = std::string(canonicalArithmetic(shape[i].base));
        // A typedef of a number (int64) is that number.
        if (!shape[i].pointers && !arithmeticClass(shape[i].base))
            if (std::string_view named = arithmeticTypedefOf(t, shape[i].base, call); !named.empty())
                shape[i].base = std::string(named);
    }
    auto number = [](const TypeShape& s) { return !s.pointers && arithmeticClass(s.base) != 0; };
    // The library's string joined with itself, its characters or a pointer
    // to them: that string, a value.
    for (int i = 0; i < 2 && name == "operator+"; i++) {
        std::string_view base = shape[i].base;
        if (base.substr(0, 2) == "::") base.remove_prefix(2);
        if (shape[i].pointers || base.substr(0, 5) != "std::") continue;
        const CppLibraryClass* str = cppLibraryClass(base.substr(5));
        if (!str || !str->chars || str->view || str->stream) continue;
        const TypeShape& other = shape[1 - i];
        if (other.base == shape[i].base ? other.pointers == 0 : other.base == str->chars && other.pointers <= 1)
            return "std::" + std::string(str->name);
    }
    bool additive = name == "operator+" || name == "operator-";
    // A library iterator stepped by a number is one; two of them apart, the
    // distance between them.
    auto iterator = [](const TypeShape& s) { return !s.pointers && libraryIteratorType(s.base); };
    if (additive && iterator(shape[0]) && iterator(shape[1])) return name == "operator-" ? "long" : "?";
    for (int i = 0; additive && i < 2; i++)
        if (iterator(shape[i]) && number(shape[1 - i]) && (i == 0 || name == "operator+")) return shape[i].base;
    if (shape[0].pointers && shape[1].pointers) return name == "operator-" ? "long" : "?";
    for (int i = 0; i < 2; i++)
        if (shape[i].pointers && number(shape[1 - i]) && (i == 0 || name == "operator+")) {
            std::string out = shape[i].constBase ? "const " : "";
            out += shape[i].base;
            out += " ";
            out.append(size_t(shape[i].pointers), '*');
            return out;
        }
    if (!number(shape[0]) || !number(shape[1])) return "?";
    // The usual arithmetic conversions (unsigned long and long long meet
    // at unsigned long long).
    std::string_view common = commonArithmetic(shape[0].base, shape[1].base);
    return common.empty() ? "?" : std::string(common);
}

// The type of the object an argument's fact is (a call's result, a data
// member), as the code names it, where members are reached through it with
// ".": empty where it is not known or is a pointer.
std::string objectTypeOf(Tables& t, std::string_view fact, const KdbrEntity* call)
{
    std::string_view typed = argumentTypeOf(t, fact, call);
    if (typed.substr(0, 1) == "%") typed.remove_prefix(1);
    TypeShape shape = shapeOf(typed);
    // x->f through an object's operator->: of the class it points to.
    constexpr std::string_view kArrowCall = "::operator->()";
    bool arrow = fact.size() > kArrowCall.size() && fact.substr(fact.size() - kArrowCall.size()) == kArrowCall;
    if (typed == "?" || (shape.pointers && !(arrow && shape.pointers == 1))) return {};
    return shape.base;
}

// The type of an object fact with its template arguments ("Array<Item>"),
// where it is an instance of a class template: a data member's as
// declared ("^C::m"), or what the fact's type says; else empty.
std::string instanceTypeOf(Tables& t, std::string_view fact, const KdbrEntity* call)
{
    size_t colon = fact.rfind("::");
    if (fact.size() > 1 && fact[0] == '^' && fact[1] != '{' && colon != std::string_view::npos)
        return instanceOf(t, dataMemberOf(t, fact.substr(1, colon - 1), fact.substr(colon + 2)));
    // "^{F}::m": a data member of the class the fact F is of (f->data of a
    // range-for's element f), where a call types F.
    if (call && fact.size() > 4 && fact[0] == '^' && fact[1] == '{' && colon != std::string_view::npos &&
        fact[colon - 1] == '}') {
        std::string holder = objectTypeOf(t, fact.substr(2, colon - 3), call);
        if (!holder.empty()) return instanceOf(t, dataMemberOf(t, holder, fact.substr(colon + 2)));
    }
    std::string_view typed = argumentTypeOf(t, fact, call);
    if (typed.substr(0, 1) == "%") typed.remove_prefix(1);
    TypeShape shape = shapeOf(typed);
    if (shape.pointers || shape.base.empty()) return {};
    // An alias of an instance (Holder::Ptr): the instance it names.
    return shape.base.find('<') != std::string::npos ? shape.base : aliasInstanceOf(t, shape.base, nullptr);
}

// The instance a call's qualifier names where it is a typedef of the
// project of a class template's instance ("vec_Val::operator[ ]" of
// typedef Vec<Val> vec_Val;), else empty.
static std::string typedefInstanceQualifier(Tables& t, std::string_view name)
{
    size_t cut = name.rfind("::");
    if (cut == std::string_view::npos || name[0] == '^' || name[0] == '{') return {};
    std::string_view qualifier = name.substr(0, cut);
    if (qualifier.substr(0, 2) == "::") qualifier.remove_prefix(2);
    if (qualifier.empty() || qualifier.find_first_of("<>(){}") != std::string_view::npos) return {};
    auto type = t.types.find(bareName(qualifier));
    if (type == t.types.end() || !isTypedef(type->second) || t.classesByName.count(bareName(qualifier))) return {};
    std::string instance = aliasInstanceOf(t, bareName(qualifier), nullptr);
    return instance.find('<') != std::string::npos ? instance : std::string();
}

// What a member f of a class template returns for the instance
// ("Array<Item>"): its declared result with each of the template's
// parameters, wherever it stands (T&, const T *, Vec<T>&, Vec<Vec<T>>),
// replaced by the instance's argument in that place, and without a
// reference or the object's own const as resultTypeOf gives a result (T&
// of Vec<T> in Vec<Item> is Item, Vec<T>& of Mat<T> in Mat<Item> is
// Vec<Item>); "?" where it names none of the parameters.
// text with the words that are cls's parameters replaced (depth: how many
// defaults deep the text is).
static std::string instanceTextAt(Tables& t, std::string_view v, std::string_view instance, const KdbrEntity* cls,
                                  int depth)
{
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string out;
    bool replaced = false;
    for (size_t i = 0; i < v.size();) {
        if (!wordChar(v[i]) || std::isdigit(static_cast<unsigned char>(v[i]))) {
            out += v[i++];
            continue;
        }
        size_t end = i;
        while (end < v.size() && wordChar(v[end])) end++;
        std::string_view word = v.substr(i, end - i);
        // A word qualified, or qualifying another, names no parameter.
        bool qualified = (i >= 2 && v.substr(i - 2, 2) == "::") || v.substr(end, 2) == "::";
        int at = qualified ? -1 : templateParameterIndex(t, word, cls);
        std::string argument = instanceArgumentAt(instance, at);
        // An argument the instance leaves out: the parameter's default,
        // which may name the earlier parameters (class V = K); a class it
        // names otherwise is named from the template, by its path.
        if (argument.empty() && at >= 0 && depth < 4) {
            std::string given = templateDefaultAt(t, cls, at);
            std::string made = given.empty() ? std::string() : instanceTextAt(t, given, instance, cls, depth + 1);
            argument = made.empty() ? given : made;
            if (made.empty() && !given.empty() && given.find_first_of("<( *&") == std::string::npos) {
                ClassKey k = classNamedFrom(t, given, cls);
                if (k.cls) argument = classPathOf(t, k.cls);
            }
        }
        replaced = replaced || !argument.empty();
        out.append(argument.empty() ? word : std::string_view(argument));
        i = end;
    }
    return replaced ? out : std::string();
}

std::string instanceText(Tables& t, std::string_view text, std::string_view instance, const KdbrEntity* cls)
{
    return instanceTextAt(t, text, instance, cls, 0);
}

std::string instanceResultType(Tables& t, std::string_view instance, const KdbrEntity* f)
{
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string declared(returnTypeOf(f->type));
    // The result's own template arguments are kept apart (Vec<T> of "Vec &").
    std::string arguments = instanceOf(t, f);
    size_t angle = arguments.find('<');
    if (angle != std::string::npos) {
        std::string_view templ = bareName(std::string_view(arguments).substr(0, angle));
        size_t at = declared.find(templ);
        size_t end = at + templ.size();
        if (at != std::string::npos && (at == 0 || !wordChar(declared[at - 1])) &&
            (end == declared.size() || (!wordChar(declared[end]) && declared[end] != '<')))
            declared.replace(at, templ.size(), arguments.substr(angle - templ.size()));
    }
    std::string_view v = declared;
    while (!v.empty() && (v.back() == '&' || v.back() == ' ')) v.remove_suffix(1);
    std::string out = instanceText(t, v, instance, f->parent);
    if (out.empty()) return "?";
    if (out.find('*') == std::string::npos) {
        if (out.compare(0, 6, "const ") == 0) out.erase(0, 6);
        if (out.size() > 6 && out.compare(out.size() - 6, 6, " const") == 0) out.erase(out.size() - 6);
    }
    return out;
}

// What a parameter of an instance's type that names the function
// template's parameter among its arguments (Vec<T>, Map<K, T>) makes that
// parameter for an argument of the type typed: the argument in its place
// of the instance the type is, written so or through a typedef of the
// project (vec_Big of typedef Vec<Big> vec_Big), of the same template;
// else empty.
static std::string instanceDeduced(Tables& t, std::string_view param, std::string_view parameter,
                                   std::string_view typed)
{
    size_t open = param.find('<');
    if (open == std::string_view::npos || param.back() != '>') return {};
    while (!typed.empty() && (typed[0] == '%' || typed[0] == '~')) typed.remove_prefix(1);
    TypeShape a = shapeOf(typed);
    if (typed == "?" || a.base.empty() || a.pointers || a.arrays) return {};
    std::string instance = a.base.find('<') != std::string::npos ? a.base : aliasInstanceOf(t, a.base, nullptr);
    size_t at = instance.find('<');
    if (at == std::string::npos ||
        bareName(std::string_view(instance).substr(0, at)) != bareName(param.substr(0, open)))
        return {};
    for (int k = 0;; k++) {
        std::string written = instanceArgumentAt(param, k);
        if (written.empty()) return {};
        if (written == parameter) return instanceArgumentAt(instance, k);
    }
}

// What f returns where its declared type is a template parameter T, or a
// pointer to one (T*, const T*), that one of its parameters deduces (T,
// const T&, T*): what the argument in that place makes T, with the
// result's own pointers, as an object's (a pointer keeps the const of what
// it points to); else "?".
std::string deducedResultType(Tables& t, const KdbrEntity* f, std::string_view list, const KdbrEntity* call)
{
    TypeShape result = shapeOf(returnTypeOf(f->type));
    if (result.arrays || result.base.empty() || !genericBase(t, result.base) || t.classes.count(result.base))
        return "?";
    std::vector<std::string_view> params = listItems(f->longname);
    std::string args(list);
    std::vector<std::string_view> items = listItems(args.c_str());
    for (size_t i = 0; i < params.size() && i < items.size(); i++) {
        TypeShape p = shapeOf(params[i]);
        if (p.base != result.base && !p.pointers && !p.arrays) {
            // T of Vec<T> (const Vec<T>&): the argument in T's place of the
            // instance the argument is (Vec<Big>, or a typedef of it).
            std::string argument = instanceDeduced(t, p.base, result.base, argumentTypeOf(t, items[i], call));
            if (argument.empty()) continue;
            std::string out = result.constBase && result.pointers ? "const " + argument : argument;
            if (result.pointers) out.append(" ").append(size_t(result.pointers), '*');
            return out;
        }
        if (p.base != result.base || p.arrays || p.reference == 2) continue;
        std::string_view typed = argumentTypeOf(t, items[i], call);
        while (!typed.empty() && (typed[0] == '%' || typed[0] == '~')) typed.remove_prefix(1);
        TypeShape a = shapeOf(typed);
        if (typed == "?" || a.base.empty() || a.arrays || a.pointers < p.pointers) return "?";
        int pointers = a.pointers - p.pointers + result.pointers;
        // T of const T* is what the argument points to without its const.
        bool constant = pointers > 0 && (result.constBase || (a.constBase && !(p.pointers && p.constBase)));
        std::string out = constant ? "const " + a.base : a.base;
        if (pointers) out.append(" ").append(size_t(pointers), '*');
        return out;
    }
    return "?";
}

// What f returns where its declared type is one of its template
// parameters (or a pointer to one) that the call's written template
// arguments ("<long>") fix: that argument, with the result's pointers
// and the const they point to; else "?".
static std::string writtenResultType(const KdbrEntity* f, std::string_view written)
{
    std::vector<std::string_view> header, args;
    std::string list = "()" + std::string(written);
    if (!templateHeaderOf(f, &header) || !writtenTemplateArguments(list.c_str(), &args)) return "?";
    TypeShape result = shapeOf(returnTypeOf(f->type));
    if (result.arrays || result.base.empty()) return "?";
    for (size_t i = 0; i < header.size() && i < args.size(); i++) {
        if (header[i] != result.base) continue;
        TypeShape a = shapeOf(args[i]);
        if (a.base.empty() || a.arrays || a.reference || args[i].find('(') != std::string_view::npos) return "?";
        std::string out(args[i]);
        if (result.pointers) {
            if (result.constBase && !a.constBase && !a.pointers) out = "const " + out;
            out.append(" ").append(size_t(result.pointers), '*');
        }
        return out;
    }
    return "?";
}

// What a call of the function template f returns where its declared
// result is one of its own type parameters (T, const T&, T&&, T*): what
// the template arguments written at the call (callType "(a)<Item>") fix,
// else what the call's arguments deduce; "?" where f is no such template
// or neither tells (its body is never read).
std::string templateCallResultType(Tables& t, const KdbrEntity* f, const char* callType, const KdbrEntity* call)
{
    std::vector<std::string_view> header;
    if (!f || !f->type || !callType || callType[0] != '(' || !templateHeaderOf(f, &header)) return "?";
    std::string base = shapeOf(returnTypeOf(f->type)).base;
    if (std::find(header.begin(), header.end(), std::string_view(base)) == header.end()) return "?";
    const char* close = closingParenthesis(callType);
    if (!close) return "?";
    std::string written = close[1] == '<' ? writtenResultType(f, close + 1) : "?";
    if (written != "?") return written;
    return deducedResultType(t, f, std::string_view(callType, size_t(close - callType) + 1), call);
}

// What the call's argument in the place of a parameter of f that is its
// type parameter P (P, const P&, P*, P&) makes P; empty where no such
// parameter has an argument of a known type.
static std::string deducedParameter(Tables& t, const KdbrEntity* f, std::string_view name, std::string_view list,
                                    const KdbrEntity* call)
{
    std::vector<std::string_view> params = listItems(f->longname);
    std::string args(list);
    std::vector<std::string_view> items = listItems(args.c_str());
    for (size_t i = 0; i < params.size() && i < items.size(); i++) {
        TypeShape p = shapeOf(params[i]);
        if (p.base != name || p.arrays || p.reference == 2) continue;
        std::string_view typed = argumentTypeOf(t, items[i], call);
        while (!typed.empty() && (typed[0] == '%' || typed[0] == '~')) typed.remove_prefix(1);
        TypeShape a = shapeOf(typed);
        if (typed == "?" || a.base.empty() || a.arrays || a.pointers < p.pointers) return {};
        int pointers = a.pointers - p.pointers;
        // P of const P* is what the argument points to without its const.
        std::string out = pointers > 0 && a.constBase && !(p.pointers && p.constBase) ? "const " + a.base : a.base;
        if (pointers) out.append(" ").append(size_t(pointers), '*');
        return out;
    }
    return {};
}

// The instance a call of the function template f gives where its result
// is an instance over f's own type parameters (Holder<T> of template
// <class T> Holder<T> wrap(), Vec<T> of Vec<T> operator+(const Vec<T>&,
// const Vec<T>&)): each such parameter replaced by the template argument
// written at the call in its place (callType "(a)<Item>"), else by what the
// call's arguments deduce: the argument of a parameter P, const P&, P*, or
// the argument in P's place of the instance (or a project's typedef of it)
// an argument of a parameter Vec<P> is. Where f is no template, the
// instance its result is declared ("::Array<Item> *" of Array<Item>* f()),
// else as given; empty where a parameter stays unknown.
std::string templateCallInstance(Tables& t, const KdbrEntity* f, const char* callType, const KdbrEntity* call,
                                 std::string_view instance)
{
    std::vector<std::string_view> header, written;
    if (!f || !callType || callType[0] != '(') return std::string(instance);
    bool generic = templateHeaderOf(f, &header);
    // A result declared by its template's bare name keeps the instance's
    // arguments on a line of f's scope ("template arguments:Vec<T>"): a
    // function template's after its namespace's, as a free function's that
    // is none; a member's that is none on the first.
    std::string declared(instance);
    const size_t mark = sizeof(kKdbTemplateArguments) - 1;
    const char* kept = nullptr;
    if (!generic && f->scope && isMember(f)) {
        if (strncmp(f->scope, kKdbTemplateArguments, mark) == 0) kept = f->scope + mark;
    } else if (const char* line = f->scope ? strstr(f->scope, "\n" kKdbTemplateArguments) : nullptr) {
        kept = line + 1 + mark;
    }
    if (kept && declared.find('<') == std::string::npos) {
        std::string_view text(kept);
        text = text.substr(0, text.find('\n'));
        std::string base = shapeOf(text).base, bare = shapeOf(declared).base;
        size_t open = base.find('<'), at = bare.empty() ? std::string::npos : declared.find(bare);
        if (open != std::string::npos && at != std::string::npos && bareName(bare) == bareName(base.substr(0, open)))
            declared.insert(at + bare.size(), base, open, std::string::npos);
    }
    if (declared.find('<') == std::string::npos) return std::string(instance);
    if (!generic) return declared;
    const char* close = closingParenthesis(callType);
    if (!close) return {};
    std::string list(callType, size_t(close - callType) + 1), tail = "()" + std::string(close + 1);
    if (close[1] == '<') writtenTemplateArguments(tail.c_str(), &written);
    std::vector<std::string_view> params, items;
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string out;
    // The instance's words in turn, each of f's parameters replaced.
    for (size_t i = 0; i < declared.size();) {
        if (!wordChar(declared[i])) {
            out += declared[i++];
            continue;
        }
        size_t end = i;
        while (end < declared.size() && wordChar(declared[end])) end++;
        std::string_view word = std::string_view(declared).substr(i, end - i);
        bool qualified = (i >= 2 && declared.compare(i - 2, 2, "::") == 0) || declared.compare(end, 2, "::") == 0;
        i = end;
        size_t at = std::find(header.begin(), header.end(), word) - header.begin();
        if (qualified || at == header.size()) {
            out.append(word);
            continue;
        }
        std::string argument = at < written.size() ? std::string(written[at]) : deducedParameter(t, f, word, list, call);
        if (argument.empty()) {
            // P of Vec<P> (const Vec<P>&): the argument in P's place of the
            // instance the call's argument there is.
            if (params.empty()) {
                params = listItems(f->longname);
                items = listItems(list.c_str());
            }
            for (size_t k = 0; k < params.size() && k < items.size() && argument.empty(); k++) {
                TypeShape p = shapeOf(params[k]);
                if (!p.pointers && !p.arrays)
                    argument = instanceDeduced(t, p.base, word, argumentTypeOf(t, items[k], call));
            }
        }
        if (argument.empty()) return {};
        out += argument;
    }
    return out;
}

// begin() or end() called on an object whose class declares neither (a
// range-for's iterator): the free begin(c) or end(c) that takes the object,
// as the language calls it; else null.
static const KdbrEntity* freeBeginEndTarget(Tables& t, std::string_view name, std::string_view list,
                                            std::string_view holder, const KdbrEntity* call)
{
    std::string_view member = bareName(name);
    if (holder.empty() || list != "()" || (member != "begin" && member != "end")) return nullptr;
    return argumentCallTarget(t, member, "(" + std::string(holder) + ")", call);
}

// "=C::f(a)" (a member call's result) of a class its file names bare, one
// another file declares: where several scopes declare a class of the name,
// the full path of the one C names where the call is written; else empty.
// Such a result is kept apart by that path.
static std::string_view bareHolderPath(Tables& t, std::string_view arg, const KdbrEntity* call)
{
    if (arg.size() < 2 || arg[0] != '=' || arg[1] == '^' || arg[1] == '{' || arg[1] == ':') return {};
    std::string_view name = arg.substr(1, arg.find('(') == std::string_view::npos ? std::string_view::npos : arg.find('(') - 1);
    size_t cut = name.rfind("::");
    std::string_view owner = cut == std::string_view::npos ? std::string_view() : name.substr(0, cut);
    if (owner.empty() || owner.find_first_of("<{^") != std::string_view::npos) return {};
    auto classes = t.classesByName.find(bareName(owner));
    if (classes == t.classesByName.end() || classes->second.size() < 2) return {};
    std::string_view path = scopedTypeName(t, owner, call);
    return path == owner ? std::string_view() : path;
}

// resultKey of a call's result, kept apart by the path of the class a bare
// holder names there (bareHolderPath), where it has one.
static std::string callResultKey(const KdbrEntity* call, std::string_view arg, std::string_view path)
{
    std::string key = resultKey(call, arg);
    if (!path.empty()) key.append(1, '\0').append(path);
    return key;
}

std::string_view callResultOf(Tables& t, std::string_view arg, const KdbrEntity* call)
{
    // "={F}::f(a)": f of the class the fact F is of; its own parentheses
    // are not the call's.
    size_t from = 0;
    if (arg.size() > 2 && arg[1] == '{') {
        from = closingBracket(arg, 1);
        if (from == std::string_view::npos) return "?";
    }
    size_t open = arg.find('(', from);
    // A call operator's own name holds "( )" before its arguments.
    if (open != std::string_view::npos && open >= 8 && arg.substr(open - 8, 11) == "operator( )")
        open = arg.find('(', open + 3);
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
    // A member called through a const object: its const overload.
    bool constObject = rest.substr(0, 6) == " const";
    if (constObject) rest.remove_prefix(6);
    // "=C::f(a)" of a class its file names bare: the class C names where
    // the call is written (see bareHolderPath).
    std::string_view path = bareHolderPath(t, arg, call);
    std::string key = callResultKey(call, arg, path);
    std::string scopedName;
    if (!path.empty()) {
        scopedName = std::string(path).append(name.substr(name.rfind("::")));
        name = scopedName;
    }
    auto known = t.resultTypes.find(key);
    if (known != t.resultTypes.end()) return known->second;
    std::string type = "?";
    // "^C::m::f(a)": f of the class data member m of C is of; "{F}::f(a)"
    // of the class the fact F is of.
    std::string qualified, instance;
    std::string_view holder;  // the fact of what a member is called on
    if (name.substr(0, 1) == "^" || name.substr(0, 1) == "{") {
        size_t cut = name.rfind("::");
        std::string_view of = name.substr(0, cut);
        if (of.substr(0, 1) == "{") of = of.substr(1, of.size() - 2);
        holder = of;
        qualified = objectTypeOf(t, of, call);
        instance = instanceTypeOf(t, of, call);
        // An instance's members are its template's, however the object's
        // type is spelt (an alias of the instance).
        if (!instance.empty()) qualified = instance;
        if (qualified.find('<') != std::string::npos) qualified.erase(qualified.find('<'));
        bool arrow = name.substr(cut) == "::operator->";
        bool indexed = name.substr(cut) == "::operator[ ]";
        bool pointed = (name.substr(cut) == "::operator*" || arrow) && arg.substr(open, close - open + 1) == "()";
        // What the holder is, where the language's own operator may apply.
        std::string_view typed = indexed || pointed ? argumentTypeOf(t, of, call) : std::string_view();
        if (typed.substr(0, 1) == "%") typed.remove_prefix(1);
        // m[i] of an array or a pointer: the language's own indexing, an
        // lvalue of the element's type.
        if (indexed) {
            TypeShape shape = shapeOf(typed);
            size_t mark = typed.find_first_of("*[");
            if (shape.pointers + shape.arrays == 1 && !shape.reference && mark != std::string_view::npos) {
                std::string_view element = typed.substr(0, mark);
                while (!element.empty() && element.back() == ' ') element.remove_suffix(1);
                t.lvalueResults.insert(key);
                return t.resultTypes.emplace(std::move(key), std::string(element)).first->second;
            }
        }
        if (pointed) {
            // *p of a pointer or of a library's smart pointer: the object it
            // points to, an lvalue; p-> of a library's smart pointer: a
            // pointer to it.
            // An alias of a library's smart pointer (using ExpPtr =
            // std::unique_ptr<Expression>): the instance it names.
            if (typed.find('<') == std::string_view::npos && !instance.empty() && !shapeOf(typed).pointers)
                typed = instance;
            TypeShape shape = shapeOf(typed);
            size_t star = typed.rfind('*');
            size_t angle = shape.base.find('<');
            if (shape.pointers == 1 && !shape.reference && star != std::string_view::npos && !arrow) {
                std::string_view pointee = typed.substr(0, star);
                while (!pointee.empty() && pointee.back() == ' ') pointee.remove_suffix(1);
                type = std::string(pointee);
            } else if (!shape.pointers && angle != std::string::npos && shape.base.back() == '>' &&
                       cppIsSmartPointer(bareName(std::string_view(shape.base).substr(0, angle)))) {
                std::string inner = shape.base.substr(angle + 1, shape.base.size() - angle - 2);
                if (inner.find_first_of(",<") == std::string::npos) type = inner;
            }
            // *m of a data member declared a smart pointer: the class it
            // points to.
            size_t colon = of.rfind("::");
            std::string_view template_ = std::string_view(shape.base).substr(0, angle);
            if (type == "?" && !shape.pointers && cppIsSmartPointer(bareName(template_)) && of.size() > 3 &&
                of[0] == '^' && of[1] != '{' && colon != std::string_view::npos) {
                ClassKey pointee = dataMemberClass(t, of.substr(1, colon - 1), of.substr(colon + 2), kArrow);
                if (pointee.cls && pointee.cls->name)
                    type = pointee.cls->name;
                else if (!pointee.empty())
                    type = std::string(pointee.name);
            }
            if (type != "?" && arrow) type += " *";
            // p-> of a pointer: the pointer itself.
            if (arrow && shape.pointers == 1 && !shape.reference && star != std::string_view::npos)
                type = std::string(typed);
            if (type != "?") {
                if (!arrow) t.lvalueResults.insert(key);
                return t.resultTypes.emplace(std::move(key), std::move(type)).first->second;
            }
        }
        // A member of a library container's instance, or *it and it-> of
        // its iterator: what its template arguments make of it.
        if (std::string_view of = instance.empty() ? std::string_view(typed) : std::string_view(instance);
            !of.empty()) {
            bool lvalue = false;
            std::string member = libraryInstanceMember(t, of, name.substr(cut + 2), &lvalue);
            if (member != "?") {
                if (lvalue) t.lvalueResults.insert(key);
                return t.resultTypes.emplace(std::move(key), std::move(member)).first->second;
            }
        }
        if (qualified.empty()) return t.resultTypes.emplace(std::move(key), std::move(type)).first->second;
        // A library container's begin() and end() give the library's
        // iterators, never an object of the project.
        std::string_view member = name.substr(cut);
        if (std::string_view(qualified).substr(0, 5) == "std::" && iteratorAccess(member.substr(2))) {
            type = libraryIteratorResult(t, qualified + std::string(member), arg.substr(open, close - open + 1), call);
            return t.resultTypes.emplace(std::move(key), std::move(type)).first->second;
        }
        qualified.append(member);
        name = qualified;
    }
    std::string_view written;  // the template arguments written at the call ("<long>")
    // "=V::f(a)" of a typedef of a class template's instance (typedef
    // Vec<Val> vec_Val;): a member of that instance, whose parameters the
    // typedef's arguments give.
    std::string throughTypedef;
    if (instance.empty()) instance = typedefInstanceQualifier(t, name);
    // "=C<A>::f(a)" (a static member called through an instance of the
    // class template, Ptr<Item>::make(x)): a member of that instance.
    std::string instanceQualified;
    if (instance.empty() && name[0] != '^' && name[0] != '{') {
        size_t cut = name.rfind("::");
        std::string_view qualifier = cut == std::string_view::npos ? std::string_view() : name.substr(0, cut);
        size_t angle = qualifier.find('<');
        if (angle != std::string_view::npos && angle > 0 && qualifier.back() == '>' &&
            name.substr(cut + 2).find('<') == std::string_view::npos) {
            instance = std::string(qualifier);
            instanceQualified = std::string(qualifier.substr(0, angle)).append(name.substr(cut));
            name = instanceQualified;
        }
    }
    if (!instance.empty() && throughTypedef.empty() && name[0] != '^' && name[0] != '{' && name.rfind("::") != std::string_view::npos &&
        name.substr(0, name.rfind("::")).find('<') == std::string_view::npos) {
        // Of a library container's instance (typedef std::vector<Item>
        // Items;): what its arguments make of the member.
        bool lvalue = false;
        std::string member = libraryInstanceMember(t, instance, name.substr(name.rfind("::") + 2), &lvalue);
        if (member != "?") {
            if (lvalue) t.lvalueResults.insert(key);
            return t.resultTypes.emplace(std::move(key), std::move(member)).first->second;
        }
        throughTypedef = instance.substr(0, instance.find('<'));
        throughTypedef.append(name.substr(name.rfind("::")));
        name = throughTypedef;
    }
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
    } else if (const char* fixed = libraryFunctionResult(t, name)) {
        // A library function whose result the standard fixes: a temporary
        // of that class.
        type = std::string("%std::").append(fixed);
    } else if (std::string math = libraryMathResult(t, name, arg.substr(open, close - open + 1), call); math != "?") {
        type = "%" + math;
    } else if (name.back() == '>' && bareName(name).substr(0, 8) != "operator") {
        // f<T>(x): a cast helper's T where f is one, else its result.
        std::string_view cast = templateResultOf(t, arg.substr(0, open));
        if (cast != "?") type = std::string(cast);
        // (An operator's name, operator>> or operator->, writes none.)
        if (name.find('<') != std::string_view::npos && name.find("operator") == std::string_view::npos)
            written = name.substr(name.find('<'));
        name = name.substr(0, name.find('<'));
    } else {
        std::string_view cls = constructedClassOf(t, name);
        if (cls != "?") type = std::string(cls);
    }
    if (type == "?" && !name.empty() && t.resultDepth < kResultDepth) {
        t.resultDepth++;
        std::string_view list = arg.substr(open, close - open + 1);
        const KdbrEntity* f = nullptr;
        bool shift = name == "operator<<" || name == "operator>>";
        bool arithmetic =
            name == "operator+" || name == "operator-" || name == "operator*" || name == "operator/" ||
            name == "operator%" || shift;
        std::string builtin = "?";
        if (arithmetic) {
            // a + b: a member operator of a's class first.
            std::string items(list);
            std::vector<std::string_view> operands = listItems(items.c_str());
            KdbrEntity op = *call;
            std::string opName(name);
            op.name = opName.c_str();
            // -a: the member operator-() of a's class first, else a free one.
            if (operands.size() == 2 || operands.size() == 1)
                f = leftClassOperator(t, &op, operands[0], operands.size() == 2 ? operands[1] : std::string_view(),
                                      nullptr);
            // Two numbers or a pointer and a number: the language's own
            // operator, which no operator function of the project replaces.
            if (!f && !shift) builtin = builtinArithmeticResult(t, name, list, call);
        }
        if (!f && builtin == "?")
            f = argumentCallTarget(t, name, std::string(list).append(written).append(constObject ? " const" : ""), call);
        if (!f && builtin == "?") f = freeBeginEndTarget(t, name, list, holder, call);
        if (f) type = scopedResultType(t, resultTypeOf(t, f), f);
        // A function template returning an instance over its parameters
        // (Vec<T>): the instance its written or deduced arguments make it.
        if (f && type != "?") {
            std::string instanceMade =
                templateCallInstance(t, f, std::string(list).append(written).c_str(), call, type);
            if (!instanceMade.empty()) type = std::move(instanceMade);
        }
        // A function template returning a parameter the call writes
        // (as<long>()): that argument.
        if (f && type == "?" && !written.empty()) type = writtenResultType(f, written);
        // A function template returning its parameter T that a parameter
        // of type T deduces: the argument's type there.
        if (f && type == "?") type = deducedResultType(t, f, list, call);
        t.resultDepth--;
        // A member of a class template's instance returning one of its
        // parameters: the instance's argument there (Item of Array<Item>).
        if (f && !instance.empty() && isMember(f) && f->type) {
            std::string argument = instanceResultType(t, instance, f);
            if (argument != "?") type = std::move(argument);
        } else if (f && isMember(f) && type != "?" && templateParameterIndex(t, shapeOf(type).base, f->parent) >= 0) {
            // One of the class template's parameters that no instance
            // gives here: a type the call does not say.
            type = "?";
        }
        if (f && type != "?" && returnsLvalue(f)) t.lvalueResults.insert(key);
        if (!f && arithmetic)
            type = builtin;
        else if (!f)
            type = libraryMemberResult(t, name);
        if (!f && type == "?") type = libraryIteratorResult(t, name, list, call);
    }
    if (type != "?") type.append(rest);
    return t.resultTypes.emplace(std::move(key), std::move(type)).first->second;
}

bool returnsLvalue(const KdbrEntity* f)
{
    if (!f || !f->type) return false;
    std::string_view r = returnTypeOf(f->type);
    while (!r.empty() && r.back() == ' ') r.remove_suffix(1);
    return r.size() > 1 && r.back() == '&' && r[r.size() - 2] != '&';
}

static int derivesFrom(Tables& t, std::string_view derived, std::string_view base);

// The class of the member function a call is written in, else null.
static const KdbrEntity* callingClass(Tables& t, const KdbrEntity* call)
{
    const KdbrEntity* f = call;
    for (int up = 0; up < 8 && f && (kdbKindCategory(int(f->kind)) != KDB_CATEGORY_FUNCTION || isCallEntity(f) ||
                                     f->kind == KDB_ENT_UNKNOWN_MEMBER);
         up++)
        f = f->parent;
    // A call's parent is the scope it is written in or the class of the
    // member it may be, not its function (one defined outside its class):
    // the function is the call's caller.
    if ((!f || !isMember(f)) && call) f = callerOf(t, call);
    if (!f || !isMember(f) || !isClassLike(f->parent)) return nullptr;
    KdbrEntity* c = classOf(t, f->parent, 0);
    return c ? c : f->parent;
}

// Of the enumerators of one name in several classes' enumerations, the one
// C++ finds: through a qualifier, the one of the class it names (Q::On,
// Q::Kind::On) or of the nearest base of that class; named alone in a member
// function, the one of its class, of a class it is nested in (inside out), or
// of the nearest base of one. Null where no class decides.
static const KdbrEntity* classEnumerator(Tables& t, const std::vector<KdbrEntity*>& named, std::string_view path,
                                         const KdbrEntity* from)
{
    auto holder = [](const KdbrEntity* x) -> const KdbrEntity* {
        const KdbrEntity* enumeration = x->parent;
        return enumeration && isClassLike(enumeration->parent) && enumeration->parent->name ? enumeration->parent : nullptr;
    };
    // The enumerator of the class at, else of at's nearest base.
    auto of = [&](const std::string& at, const KdbrEntity* cls) -> const KdbrEntity* {
        const KdbrEntity* nearest = nullptr;
        int distance = 0;
        for (const KdbrEntity* x : named) {
            const KdbrEntity* c = holder(x);
            if (!c) continue;
            if (c == cls || classPathOf(t, c) == at) return x;
            int d = derivesFrom(t, at, c->name);
            if (d > 0 && (!nearest || d < distance)) nearest = x, distance = d;
        }
        return nearest;
    };
    if (!path.empty()) {
        for (const KdbrEntity* x : named) {
            const KdbrEntity* c = holder(x);
            if (!c) continue;
            const std::string& at = classPathOf(t, c);
            if (pathNames(at, path) || (x->parent->name && pathNames(at + "::" + x->parent->name, path))) return x;
        }
        auto classes = t.classesByName.find(bareName(path));
        if (classes != t.classesByName.end())
            for (const KdbrEntity* written : classes->second)
                if (pathNames(classPathOf(t, written), path)) return of(classPathOf(t, written), written);
        return nullptr;
    }
    for (const KdbrEntity* c = from; c && c->name; c = enclosingClassOf(c))
        if (const KdbrEntity* x = of(classPathOf(t, c), c)) return x;
    return nullptr;
}

// What an argument's text says of its type once every file is read.
std::string_view argumentTypeOf(Tables& t, std::string_view arg, const KdbrEntity* call)
{
    // A braced list ("%{}"): a temporary of a type it does not state, as
    // the overload choice reads it (which alone tells it apart, bestOverload).
    if (arg == "%{}" || arg == "{}") return "%?";
    // A name its file did not declare ("@Red", "@Mode::B"): an enumerator
    // of another file is a value of its enumeration; anything else unknown.
    if (arg.size() > 1 && arg[0] == '@') {
        std::string_view text = arg.substr(1);
        size_t cut = text.rfind("::");
        std::string_view name = cut == std::string_view::npos ? text : text.substr(cut + 2);
        std::string_view qualifier = cut == std::string_view::npos ? std::string_view() : text.substr(0, cut);
        if (qualifier.rfind("::") != std::string_view::npos) qualifier.remove_prefix(qualifier.rfind("::") + 2);
        auto en = t.enumerators.find(name);
        const KdbrEntity* enumeration = en == t.enumerators.end() ? nullptr : en->second->parent;
        // Whether the qualifier written is the namespace of an enumeration
        // of namespace scope (b::Green), or that with the enumeration's
        // name (b::Color::Green): a namespace's enumerator, also where a
        // file that does not open the namespace names it as a qualifier.
        std::string_view path = cut == std::string_view::npos ? std::string_view() : text.substr(0, cut);
        bool absolute = path.substr(0, 2) == "::";
        if (absolute) path.remove_prefix(2);
        auto namespaceFits = [&](const KdbrEntity* of) {
            if (path.empty() || !of || !isNamespaceEnumeration(t, of)) return false;
            bool inner = false;
            std::string_view ns = namespaceOf(of, &inner);
            std::string through = ns.empty() ? std::string(of->name) : std::string(ns) + "::" + of->name;
            return path == ns || path == through ||
                   (!absolute && (endsWithScope(ns, path) || endsWithScope(through, path)));
        };
        // Of the name in several enumerations of namespace scope, the one
        // of the namespace written, else of the one declared first: each
        // enumeration has enumerators of its own.
        auto several = t.enumeratorsByName.find(name);
        std::string placed;  // where a name alone is written, where that decides
        if (enumeration && several != t.enumeratorsByName.end() && several->second.size() > 1) {
            const KdbrEntity* chosen = nullptr;
            for (const KdbrEntity* x : several->second) {
                if (namespaceFits(x->parent) && declaredBefore(x, chosen)) chosen = x;
            }
            // Named alone: the one of the namespace the call is written
            // in, or the nearest around it.
            KdbfFile* file = nullptr;
            std::vector<std::string> scopes;
            if (path.empty() && call) scopes = typeScopes(t, call, &file);
            for (size_t s = 0; !chosen && s < scopes.size(); s++)
                for (const KdbrEntity* x : several->second) {
                    bool inner = false;
                    if (isNamespaceEnumeration(t, x->parent) && namespaceOf(x->parent, &inner) == scopes[s] &&
                        declaredBefore(x, chosen))
                        chosen = x;
                }
            if (!chosen) chosen = classEnumerator(t, several->second, path, callingClass(t, call));
            if (chosen) enumeration = chosen->parent;
            if (!scopes.empty()) placed = "\0" + scopes.front();
        }
        const KdbrEntity* outer =
            enumeration && isClassLike(enumeration->parent) && enumeration->file && holdsCpp(t, enumeration->file)
                ? enumeration->parent
                : nullptr;
        // Written as C++ names an enumerator: bare, through its enumeration
        // or class, or through a namespace (io::End), never another class
        // nor, for a class's, a namespace. A qualifier that names none of
        // them names something else of the name (Address::None, a static
        // data member, beside an enumerator None of a namespace's unnamed
        // enumeration).
        auto enumeratorFits = [&]() {
            return qualifier.empty() || qualifier == enumeration->name ||
                   (outer && outer->name && qualifier == outer->name) ||
                   (!outer && !t.classesByName.count(qualifier) && !t.types.count(qualifier)) ||
                   namespaceFits(enumeration);
        };
        bool namedEnumeration = enumeration && enumeration->name && kdbKindInSet(KDB_SET_ENUM_TYPE, enumeration->kind);
        if (enumeration && !qualifier.empty() &&
            (namedEnumeration ? !enumeratorFits()
                              : t.classesByName.count(qualifier) && !(outer && outer->name && qualifier == outer->name)))
            enumeration = outer = nullptr;
        // An enumerator of a class's enumeration named alone is found only
        // inside that class (or one derived from it): the key says from
        // which class.
        const KdbrEntity* from = outer && qualifier.empty() ? callingClass(t, call) : nullptr;
        std::string key(arg);
        if (outer && qualifier.empty()) key.append(1, '\0').append(from && from->name ? from->name : "");
        key += placed;
        // Objects of the name in several namespaces: the one the use's
        // namespace finds, kept apart by that namespace.
        std::string objectsAt = enumeration ? std::string() : objectNamespaceAt(t, text, call);
        key += objectsAt;
        // A member named through a class: the class its whole qualifier
        // names from the call (io::Detail, a::b::C::D, C::D), never any
        // class of the qualifier's last name.
        std::string_view holder =
            !enumeration && !qualifier.empty() && t.classesByName.count(qualifier)
                ? scopedTypeName(t, text.substr(0, cut), call)
                : std::string_view();
        if (!holder.empty()) key.append(1, '\x02').append(holder);
        auto known = t.resultTypes.find(key);
        if (known != t.resultTypes.end()) return known->second;
        std::string typed = "?";
        bool inside = false;
        for (const KdbrEntity* c = from; c && !inside && outer->name; c = enclosingClassOf(c))
            inside = c->name && (textEq(c->name, outer->name) || derivesFrom(t, c->name, outer->name) > 0);
        if (outer && qualifier.empty() && !inside) enumeration = nullptr;
        if (enumeration && enumeration->name && kdbKindInSet(KDB_SET_ENUM_TYPE, enumeration->kind)) {
            if (enumeratorFits()) {
                typed = "%";
                if (outer && outer->name) typed.append(outer->name).append("::");
                // One of a namespace: by its full path, which no call's
                // scope changes.
                bool inner = false;
                if (!outer && isNamespaceEnumeration(t, enumeration) && !namespaceOf(enumeration, &inner).empty())
                    typed += enumerationPath(enumeration);
                else
                    typed += enumeration->name;
            }
        }
        // Else (no enumerator C++ finds so): an object of another file.
        if (typed == "?") typed = std::string(namespaceObjectType(t, text, objectsAt));
        // A static data member named through its class (Detail::mime, the
        // class shown by another file): of the type the class declares it
        // (one declared auto is of its initializer's, which no file states
        // to the others: unknown).
        if (typed == "?" && !enumeration && !qualifier.empty() && t.classesByName.count(qualifier)) {
            std::string_view member = dataMemberType(t, holder.empty() ? qualifier : holder, name);
            if (shapeOf(member).base != "auto") typed = std::string(member);
        }
        // A class named alone (C{}): a temporary of it.
        if (!enumeration && typed == "?" && qualifier.empty() && t.classesByName.count(name)) typed = "%" + std::string(name);
        return t.resultTypes.emplace(std::move(key), std::move(typed)).first->second;
    }
    // One element of an object of a class ("[C]", a range-for's over
    // another file's class): an lvalue of the class its operator[] returns,
    // else of what its begin() points to.
    if (arg.size() > 2 && arg.front() == '[' && arg.back() == ']') {
        std::string key(arg);
        auto known = t.resultTypes.find(key);
        if (known != t.resultTypes.end()) return known->second;
        std::string_view object = arg.substr(1, arg.size() - 2);
        // Of a library container's instance (a call's result that is a
        // std::vector<Item>): its element, as the instance's arguments say.
        {
            std::string_view whole = argumentTypeOf(t, object, call);
            TypeShape shape = shapeOf(whole);
            std::string element = whole == "?" || shape.pointers ? std::string("?") : libraryElementType(t, shape.base);
            if (element != "?") return t.resultTypes.emplace(std::move(key), std::move(element)).first->second;
        }
        std::string of = objectTypeOf(t, object, call);
        // Of a class template's instance: its argument where the element is
        // one of the template's parameters, a pointer where the argument is
        // one or the element points to it (ObjectClass* of an array of
        // pointers).
        std::string instance = instanceTypeOf(t, object, call);
        ClassKey templ = instance.empty() ? ClassKey() : operandClass(t, instance.substr(0, instance.find('<')));
        std::string typed = "?";
        for (const char* name : {"operator[ ]", "begin"}) {
            Node* m = templ.empty() ? nullptr : memberInClass(t, ringOf(t.functions, name), templ);
            std::string element = m && m->entity->type ? instanceResultType(t, instance, m->entity) : "?";
            if (name[0] == 'b' && m && m->entity->type && element.find('*') == std::string::npos) {
                // begin() gives an iterator of a class template whose
                // operator* gives the element.
                std::string pointee = instanceIteratorElement(t, instance, m->entity, templ);
                if (pointee == "?") continue;
                typed = std::move(pointee);
                break;
            }
            if (element == "?") continue;
            // begin() points to the element.
            if (name[0] == 'b') {
                size_t star = element.rfind('*');
                if (star == std::string::npos) continue;
                element.erase(star);
                while (!element.empty() && element.back() == ' ') element.pop_back();
                // (Of whichever begin() is found first: the range's own
                // constness is not read here.)
                if (element.compare(0, 6, "const ") == 0) element.erase(0, 6);
            }
            typed = std::move(element);
            break;
        }
        if (typed == "?" && !of.empty()) {
            ClassKey owner = operandClass(t, of);
            ClassKey element = elementClassOf(t, owner);
            if (element.cls && element.cls->name)
                typed = element.cls->name;
            else if (!element.empty())
                typed = std::string(element.name);
            // An element that is a pointer (C** begin(), C* operator[]).
            for (const char* name : {"operator[ ]", "begin"}) {
                Node* m = typed == "?" ? nullptr : memberInClass(t, ringOf(t.functions, name), owner);
                if (!m || !m->entity->type) continue;
                int pointers = int(shapeOf(returnTypeOf(m->entity->type)).pointers) - (name[0] == 'b' ? 1 : 0);
                if (pointers > 0) typed.append(" ").append(size_t(pointers), '*');
                break;
            }
        }
        return t.resultTypes.emplace(std::move(key), std::move(typed)).first->second;
    }
    // The address of what a fact names ("&{^C::m}"): a pointer to its type,
    // an rvalue; unknown where that is no lvalue.
    if (arg.size() > 3 && arg[0] == '&' && arg[1] == '{' && arg.back() == '}') {
        // Typed where a call is, but for a name or a data member (not for
        // the namespaces it brings in).
        std::string_view named = arg.substr(2, arg.size() - 3);
        if (!call && named[0] != '@' && !(named[0] == '^' && named.substr(0, 2) != "^{")) return "?";
        std::string_view of = argumentTypeOf(t, named, call);
        if (of.empty() || of == "?" || of[0] == '%') return "?";
        std::string key = call ? resultKey(call, arg) : std::string(arg);
        auto known = t.resultTypes.find(key);
        if (known != t.resultTypes.end()) return known->second;
        while (!of.empty() && (of.back() == '&' || of.back() == ' ')) of.remove_suffix(1);
        std::string typed = "%";
        typed.append(of).append(" *");
        return t.resultTypes.emplace(std::move(key), std::move(typed)).first->second;
    }
    // A data member reached through an object of a class ("^C::m"): an
    // lvalue of its declared type; through a const object ("^C::m const")
    // a const one (an array's elements, an object or a number; a pointer
    // stays as declared, and so does a mutable member).
    if (arg.size() > 9 && arg[0] == '^' && arg.substr(arg.size() - 6) == " const") {
        std::string_view member = arg.substr(0, arg.size() - 6);
        std::string_view typed = argumentTypeOf(t, member, call);
        TypeShape shape = shapeOf(typed);
        if (typed == "?" || shape.pointers || shape.reference || shape.constBase) return typed;
        size_t cut = member.rfind("::");
        const KdbrEntity* declared = member[1] == '{' || cut == std::string_view::npos
                                         ? nullptr
                                         : dataMemberOf(t, member.substr(1, cut - 1), member.substr(cut + 2));
        if (declared && declared->type && strncmp(declared->type, "mutable ", 8) == 0) return typed;
        std::string key = call ? resultKey(call, arg) : std::string(arg);
        auto known = t.resultTypes.find(key);
        if (known != t.resultTypes.end()) return known->second;
        return t.resultTypes.emplace(std::move(key), "const " + std::string(typed)).first->second;
    }
    if (arg.size() > 3 && arg[0] == '^') {
        std::string_view text = arg.substr(1);
        size_t cut = text.rfind("::");
        if (cut == std::string_view::npos) return "?";
        std::string_view holder = text.substr(0, cut);
        // "^{F}::m": a data member of the class the fact F is of.
        std::string typedHolder;
        if (holder.size() > 2 && holder.front() == '{' && holder.back() == '}') {
            if (!call) return "?";  // typed where a call is (not for the namespaces it brings in)
            typedHolder = objectTypeOf(t, holder.substr(1, holder.size() - 2), call);
            if (typedHolder.empty()) return "?";
            holder = typedHolder;
        }
        std::string_view member = text.substr(cut + 2);
        std::string_view typed = dataMemberType(t, holder, member);
        // Of an instance of a class template (Vec<float>, or a typedef of
        // one), a member declared of the template's parameters is of the
        // instance's arguments there (z of T is a float).
        TypeShape shape = shapeOf(holder);
        std::string instance;
        if (!shape.pointers && !shape.arrays && !shape.base.empty())
            instance = shape.base.find('<') != std::string::npos ? shape.base : aliasInstanceOf(t, shape.base, nullptr);
        size_t open = instance.find('<');
        if (open != std::string::npos && open > 0 && instance.back() == '>') {
            std::string key = "\x03";  // a key no argument's text is
            key.append(arg);
            auto known = t.resultTypes.find(key);
            if (known != t.resultTypes.end()) return known->second;
            std::string templ = instance.substr(0, open);
            if (typed == "?") typed = dataMemberType(t, templ, member);
            const KdbrEntity* m = typed == "?" ? nullptr : dataMemberOf(t, templ, member);
            std::string made = m ? instanceText(t, typed, instance, m->parent) : std::string();
            if (!made.empty() || typed != "?")
                return t.resultTypes.emplace(std::move(key), made.empty() ? std::string(typed) : std::move(made))
                    .first->second;
        }
        if (typed != "?") return typed;
        // first and second of a library pair: of its arguments' types.
        if (std::string member = libraryDataMemberType(t, holder, text.substr(cut + 2)); member != "?") {
            std::string key = call ? resultKey(call, arg) : std::string(arg);
            t.lvalueResults.insert(key);
            return t.resultTypes.emplace(std::move(key), std::move(member)).first->second;
        }
        // No data member of the class: what the name is elsewhere.
        std::string plain = "@";
        plain.append(member);
        return argumentTypeOf(t, plain, call);
    }
    // c ? a : b ("!{a}{b}"): of the type both have, an rvalue where either
    // is one, of unknown value category where either's is; else unknown.
    if (arg.size() > 5 && arg[0] == '!' && arg[1] == '{' && arg.back() == '}') {
        std::vector<std::string_view> branches;
        int depth = 0;
        size_t from = 1;
        for (size_t i = 1; i < arg.size(); i++) {
            if (arg[i] == '{' && depth++ == 0) from = i + 1;
            if (arg[i] == '}' && --depth == 0) branches.push_back(arg.substr(from, i - from));
        }
        if (branches.size() != 2) return "?";
        std::string key = call ? resultKey(call, arg) : std::string(arg);
        auto known = t.resultTypes.find(key);
        if (known != t.resultTypes.end()) return known->second;
        std::string typed[2];
        char category = 0;  // '%' an rvalue, '~' not known, 0 an lvalue
        for (int i = 0; i < 2; i++) {
            std::string_view b = branches[size_t(i)];
            bool rvalue = b.substr(0, 1) == "%" && b.substr(0, 2) != "%=";
            if (rvalue) b.remove_prefix(1);
            std::string_view of = argumentTypeOf(t, b, call);
            if (of.substr(0, 1) == "%") {
                rvalue = true;
                of.remove_prefix(1);
            }
            if (rvalue) category = '%';
            if (!rvalue && b.substr(0, 1) == "=" && category != '%') category = '~';
            typed[i] = std::string(of);
        }
        std::string out = "?";
        // One type however each branch spells it: a call's result by its
        // class's full scoped name, a temporary as written.
        TypeShape shapes[2] = {shapeOf(typed[0]), shapeOf(typed[1])};
        for (int i = 0; i < 2; i++) {
            const TypeShape &x = shapes[i], &y = shapes[1 - i];
            if (typed[0] != typed[1] && x.base.compare(0, 2, "::") == 0 && y.base.compare(0, 2, "::") != 0 &&
                x.pointers == y.pointers && x.reference == y.reference && x.constBase == y.constBase &&
                sameBase(x.base, y.base))
                typed[1 - i] = typed[i];
        }
        if (typed[0] == typed[1] && typed[0] != "?" && !typed[0].empty()) {
            out = category ? std::string(1, category) : std::string();
            out += typed[0];
        } else if (typed[0] != "?" && typed[1] != "?") {
            // Two numbers, or a pointer and a null pointer: the type the
            // language makes of them, a value.
            std::string common = conditionalType(typed[0], typed[1]);
            if (!common.empty()) out = "%" + common;
        }
        return t.resultTypes.emplace(std::move(key), std::move(out)).first->second;
    }
    // A call's result marked as an rvalue ("%=f(a)") keeps the mark, unless
    // its function returns a reference (callResultOf noted it so).
    if (arg.size() > 2 && arg[0] == '%' && arg[1] == '=') {
        std::string_view typed = argumentTypeOf(t, arg.substr(1), call);
        if (typed == "?" || typed.substr(0, 1) == "%") return typed;
        std::string_view path = bareHolderPath(t, arg.substr(1), call);
        if (!t.lvalueResults.empty() && t.lvalueResults.count(callResultKey(call, arg.substr(1), path))) return typed;
        std::string key = callResultKey(call, arg, path);
        auto known = t.resultTypes.find(key);
        if (known != t.resultTypes.end()) return known->second;
        return t.resultTypes.emplace(std::move(key), "%" + std::string(typed)).first->second;
    }
    if (arg.size() > 1 && arg.front() == '=' && arg.find('(') != std::string_view::npos) return callResultOf(t, arg, call);
    // A name the file does not show, written as an operand ("=ns::name"):
    // as one written as an argument.
    if (arg.size() > 1 && arg.front() == '=' && arg.find_first_of("<{") == std::string_view::npos) {
        std::string named = "@";
        named.append(arg.substr(1));
        return argumentTypeOf(t, named, call);
    }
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

// Whether two members' long names are one once their own class's
// qualifier is taken off their parameters' types (withoutOwnQualifier).
static bool sameMemberLongName(const KdbrEntity* a, const KdbrEntity* b)
{
    if (!a->longname || !b->longname || !isMember(a) || !a->parent || !a->parent->name) return false;
    std::string x = withoutOwnQualifier(a->longname, a->parent->name);
    std::string y = withoutOwnQualifier(b->longname, a->parent->name);
    return (x.empty() ? std::string(a->longname) : x) == (y.empty() ? std::string(b->longname) : y);
}

void joinDefaults(Tables& t, const KdbrEntity* declaration, const KdbrEntity* function)
{
    if (!knowsDefaults(t, declaration->file)) return;
    if (!textEq(declaration->longname, function->longname) && !sameMemberLongName(declaration, function)) return;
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

// Whether a type text is of an enumeration of the project.
bool isEnumerationKind(uint32_t k)
{
    return k == KDB_ENT_ENUM_TYPE || k == KDB_ENT_PRIVATE_MEMBER_ENUM_TYPE || k == KDB_ENT_PROTECTED_MEMBER_ENUM_TYPE ||
           k == KDB_ENT_PUBLIC_MEMBER_ENUM_TYPE || k == KDB_ENT_UNKNOWN_ENUM_TYPE;
}

// The typedef a name qualified by a namespace or a class (ns::id_type,
// Box::size_type) names: the one of its last word, a member of the class
// the qualifier names, else one at namespace scope where the qualifier
// names no class of the project (a namespace).
static KdbrEntity* qualifiedTypedef(Tables& t, std::string_view name)
{
    size_t cut = findTopLevel(name, "::", true);
    if (cut == std::string_view::npos || cut == 0 || name.find('<') != std::string_view::npos) return nullptr;
    auto type = t.types.find(name.substr(cut + 2));
    if (type == t.types.end() || !isTypedef(type->second)) return nullptr;
    const KdbrEntity* e = type->second;
    std::string_view qualifier = bareName(name.substr(0, cut));
    if (e->parent && isClassLike(e->parent))
        return e->parent->name && qualifier == e->parent->name ? type->second : nullptr;
    return projectClassNamed(t, qualifier) ? nullptr : type->second;
}

std::string_view arithmeticTypedefOf(Tables& t, std::string_view name, const KdbrEntity* context)
{
    for (int depth = 0; depth < 4 && !t.classesByName.count(name); depth++) {
        // Of several namespaces' typedefs of the name, the one it finds
        // where it is written; the next step reads from that typedef's own
        // namespace.
        const KdbrEntity* alias = namespaceTypedefAt(t, name, context);
        if (alias) context = alias;
        // A typedef named through its namespace (a::Uint8, ::a::Uint8) or
        // its class is that typedef.
        if (name.substr(0, 2) == "::") name.remove_prefix(2);
        auto type = t.types.find(name);
        if (type == t.types.end() && qualifiedTypedef(t, name)) type = t.types.find(bareName(name));
        if (!alias && (type == t.types.end() || !isTypedef(type->second) || !type->second->type)) return {};
        if (alias && !alias->type) return {};
        std::string_view named = alias ? alias->type : type->second->type;
        if (named.find_first_of("*&([<") != std::string_view::npos) return {};
        named = canonicalArithmetic(named);
        if (arithmeticClass(named)) return named;
        name = named;
    }
    return {};
}

std::string_view memberAliasTarget(Tables& t, std::string_view base, const KdbrEntity* owner)
{
    std::string key(base);
    if (owner) key.append(1, '\0').append(std::to_string(reinterpret_cast<uintptr_t>(owner)));
    auto known = t.aliases.find(key);
    if (known != t.aliases.end()) return known->second;
    std::string named;
    std::string text(base);
    const KdbrEntity* in = owner;
    for (int depth = 0; depth < 6; depth++) {
        // The typedef: "C::N" of a class named C, or N of the class in.
        size_t colon = text.rfind("::");
        std::string_view name = colon == std::string::npos ? std::string_view(text) : std::string_view(text).substr(colon + 2);
        std::string_view outer = colon == std::string::npos ? std::string_view() : bareName(std::string_view(text).substr(0, colon));
        auto nested = t.nestedTypes.find(name);
        const KdbrEntity* alias = nullptr;
        auto find = [&](std::string_view of) {
            if (nested == t.nestedTypes.end()) return;
            auto typedefOf = [&](const KdbrEntity* n, const KdbrEntity* c) {
                return isTypedef(n) && n->type && n->parent && n->parent->name &&
                       (c ? declaredIn(n, c) : of == n->parent->name);
            };
            if (colon != std::string::npos) {
                for (const KdbrEntity* n : nested->second)
                    if (typedefOf(n, nullptr)) {
                        alias = n;
                        return;
                    }
                return;
            }
            // Named alone: the class's own alias, else one of a class it is
            // nested in, from the inside out.
            for (const KdbrEntity* c = in; c && !alias; c = enclosingClassOf(c))
                for (const KdbrEntity* n : nested->second)
                    if (typedefOf(n, c)) {
                        alias = n;
                        break;
                    }
        };
        find(outer);
        // A qualifier that is itself an alias (String::CharPointerType::
        // CharType): N of the class it names.
        if (!alias && colon != std::string::npos && nested != t.nestedTypes.end() && t.nestedTypes.count(outer)) {
            std::string_view qualifier = memberAliasTarget(t, std::string_view(text).substr(0, colon), in);
            if (!qualifier.empty() && bareName(qualifier) != outer) find(bareName(qualifier));
        }
        if (!alias) break;
        std::string_view target = alias->type;
        if (target.substr(0, 6) == "const ") target.remove_prefix(6);
        if (target.empty() || target.find_first_of("*&([<") != std::string_view::npos) break;
        std::string_view arithmetic = canonicalArithmetic(target);
        if (arithmeticClass(arithmetic)) {
            named = std::string(arithmetic);
            break;
        }
        if (std::string_view a = arithmeticTypedefOf(t, target); !a.empty()) {
            named = std::string(a);
            break;
        }
        // Another alias of the same class, or of a class it names.
        in = alias->parent;
        text = std::string(target);
        bool nestedAgain = text.find("::") != std::string::npos || t.nestedTypes.count(text);
        if (!nestedAgain || depth == 5) {
            ClassKey k = operandClass(t, text);
            if (k.cls && k.cls->name) named = k.cls->name;
            else if (!k.empty()) named = std::string(k.name);
            break;
        }
    }
    return t.aliases.emplace(std::move(key), std::move(named)).first->second;
}

// The pointer a class's member typedef names (see
// OverloadProject::memberPointerTypedef): "C::N" a typedef N of a class
// named C, N alone one of owner or of a class it is nested in.
static std::string_view memberPointerTypedefOf(Tables& t, std::string_view base, const KdbrEntity* owner)
{
    size_t colon = base.rfind("::");
    std::string_view name = colon == std::string_view::npos ? base : base.substr(colon + 2);
    std::string_view outer = colon == std::string_view::npos ? std::string_view() : bareName(base.substr(0, colon));
    auto nested = t.nestedTypes.find(name);
    if (nested == t.nestedTypes.end()) return {};
    for (const KdbrEntity* n : nested->second) {
        if (!isTypedef(n) || !n->type || !n->parent || !n->parent->name) continue;
        bool own = colon != std::string_view::npos && outer == n->parent->name;
        for (const KdbrEntity* c = colon == std::string_view::npos ? owner : nullptr; c && !own; c = enclosingClassOf(c))
            own = declaredIn(n, c);
        if (!own) continue;
        std::string_view target = declaredTypeOf(n->type);
        if (target.find('*') == std::string_view::npos || target.find_first_of("(<[&") != std::string_view::npos)
            return {};
        return target;
    }
    return {};
}

// What the overload choice asks of the project, answered from the tables.
class ProjectFacts : public OverloadProject {
public:
    explicit ProjectFacts(Tables& t) : t_(t) {}
    bool isTemplateParameter(std::string_view base) override { return genericBase(t_, base); }
    bool classTemplateParameter(std::string_view base, const KdbrEntity* owner) override
    {
        return resolver::classTemplateParameter(t_, base, owner);
    }
    bool templateParameterAt(std::string_view base, const KdbrEntity* context) override
    {
        return resolver::templateParameterAt(t_, base, context);
    }
    std::string instanceArgument(const KdbrEntity* call, const KdbrEntity* f, std::string_view base) override
    {
        return resolver::instanceArgument(t_, call, f, base);
    }
    std::string callInstance(const KdbrEntity* call, const KdbrEntity* f) override
    {
        return resolver::callInstance(t_, call, f);
    }
    std::string_view pointerTypedefResult(std::string_view name) override
    {
        auto it = t_.pointerTypes.find(name);
        return it == t_.pointerTypes.end() ? std::string_view() : it->second;
    }
    std::string_view arithmeticTypedef(std::string_view name, const KdbrEntity* context) override
    {
        return arithmeticTypedefOf(t_, name, context);
    }
    std::string_view memberAlias(std::string_view base, const KdbrEntity* owner) override
    {
        return memberAliasTarget(t_, base, owner);
    }
    std::string_view memberPointerTypedef(std::string_view base, const KdbrEntity* owner) override
    {
        // An argument's type is named where the call is written: in a
        // member function, its class's typedefs.
        if (!t_.nestedTypes.count(bareName(base))) return {};
        if (owner && kdbKindCategory(int(owner->kind)) != KDB_CATEGORY_CLASS) owner = callingClass(t_, owner);
        return memberPointerTypedefOf(t_, base, owner);
    }
    std::string_view typedefTarget(std::string_view name) override
    {
        // Named through its namespace (fc::List): the typedef that namespace
        // declares.
        if (name.substr(0, 2) == "::") name.remove_prefix(2);
        std::string_view qualifier = name.rfind("::") == std::string_view::npos ? std::string_view()
                                                                                 : name.substr(0, name.rfind("::"));
        name = bareName(name);
        if (t_.classesByName.count(name)) return {};
        auto type = t_.types.find(name);
        if (type == t_.types.end() || !isTypedef(type->second) || !type->second->type) return {};
        if (type->second->parent && isClassLike(type->second->parent)) return {};
        if (!qualifier.empty()) {
            bool inner = false;
            std::string_view ns = namespaceOf(type->second, &inner);
            if (ns != qualifier && !endsWithScope(ns, qualifier)) return {};
        }
        std::string_view target = declaredTypeOf(type->second->type);
        while (!target.empty() && target.back() == ' ') target.remove_suffix(1);
        if (target.substr(0, 6) == "const " || target.find_first_of("*&[(") != std::string_view::npos) return {};
        // A template's instance keeps its arguments apart from its name.
        const size_t mark = sizeof(kKdbTemplateArguments) - 1;
        const char* scope = type->second->scope;
        if (!scope || strncmp(scope, kKdbTemplateArguments, mark) != 0) return target;
        auto known = instances_.find(type->first);
        std::string_view line(scope + mark);
        line = line.substr(0, line.find('\n'));
        if (known == instances_.end()) known = instances_.emplace(type->first, shapeOf(line).base).first;
        return known->second;
    }
    std::string_view scopedType(std::string_view base, const KdbrEntity* context) override
    {
        return scopedTypeName(t_, base, context);
    }
    std::string_view aliasTemplate(std::string_view written, const KdbrEntity* context,
                                   const KdbrEntity** alias) override
    {
        *alias = aliasTemplateAt(t_, written, context);
        return aliasTemplateRecord(*alias);
    }
    int hasMember(std::string_view cls, std::string_view member, bool nested) override
    {
        KdbrEntity* c = classByPath(t_, cls);
        if (!c) return -1;
        std::string name(member);
        Ring* functions = nested ? nullptr : ringOf(t_.functions, name.c_str());
        Ring* objects = nested ? nullptr : ringOf(t_.variables, name.c_str());
        auto types = nested ? t_.nestedTypes.find(member) : t_.nestedTypes.end();
        auto classes = nested ? t_.classesByName.find(member) : t_.classesByName.end();
        bool unknownBase = false;
        bool found = walkBases(t_, ClassKey{c, c->name}, [&](const ClassKey& k, int) {
            if (!k.cls) {
                unknownBase = true;
                return false;
            }
            if (functions && memberInClass(t_, functions, k)) return true;
            if (objects && !ringMembersOfKey(t_, objects, k).empty()) return true;
            if (types != t_.nestedTypes.end())
                for (KdbrEntity* n : types->second)
                    if (n->parent && keyOf(t_, n->parent) == k) return true;
            // A class nested in it (struct const_iterator { ... };).
            if (classes != t_.classesByName.end())
                for (KdbrEntity* n : classes->second)
                    if (n->parent && isClassLike(n->parent) && keyOf(t_, n->parent) == k) return true;
            return false;
        });
        return found ? 1 : unknownBase ? -1 : 0;
    }
    int typeKind(std::string_view name) override
    {
        // A full scoped name (::a::Shader::Type): an enumeration a class
        // declares is found by its class's path; anything else by its name.
        if (name.substr(0, 2) == "::") {
            std::string_view bare = bareName(name);
            auto nested = t_.nestedTypes.find(bare);
            if (nested != t_.nestedTypes.end() && bare.size() + 2 < name.size())
                for (KdbrEntity* e : nested->second) {
                    if (!kdbKindInSet(KDB_SET_ENUM_TYPE, e->kind) || !e->file || !holdsCpp(t_, e->file)) continue;
                    KdbrEntity* owner = classOf(t_, e->parent, 0);
                    if (owner && classPathOf(t_, owner) == name.substr(0, name.size() - bare.size() - 2)) return 2;
                }
            name = bare;
        }
        if (t_.classesByName.count(name)) return 1;
        if (t_.namespaceEnums.count(name)) return 2;
        auto type = t_.types.find(name);
        if (type == t_.types.end()) return 0;
        // The ring of a type's name holds every file's use of it: walked
        // once per name.
        auto known = enumerations_.find(type->first);
        if (known != enumerations_.end()) return known->second;
        int kind = 0;
        const KdbrEntity* first = type->second;
        const KdbrEntity* e = first;
        do {
            if (isEnumerationKind(e->kind)) {
                kind = 2;
                break;
            }
            e = e->samename;
        } while (e && e != first);
        enumerations_.emplace(type->first, kind);
        return kind;
    }
    bool scopedEnumeration(std::string_view name) override
    {
        // A namespace's enumeration by its full scoped name: that one.
        if (name.substr(0, 2) == "::") {
            auto named = t_.namespaceEnums.find(bareName(name));
            if (named != t_.namespaceEnums.end())
                for (const KdbrEntity* en : named->second)
                    if (enumerationPath(en) == name) return textEq(en->type, "enum class");
        }
        name = bareName(name.substr(0, name.find('<')));
        auto type = t_.types.find(name);
        if (type == t_.types.end()) return false;
        auto known = scoped_.find(type->first);
        if (known != scoped_.end()) return known->second;
        bool scoped = false;
        const KdbrEntity* first = type->second;
        const KdbrEntity* e = first;
        do {
            if (isEnumerationKind(e->kind) && textEq(e->type, "enum class")) {
                scoped = true;
                break;
            }
            e = e->samename;
        } while (e && e != first);
        scoped_.emplace(type->first, scoped);
        return scoped;
    }
    int derives(std::string_view derived, std::string_view base) override { return derivesFrom(t_, derived, base); }
    std::vector<std::string_view> libraryBases(std::string_view cls) override { return libraryBasesOf(t_, cls); }
    bool convertsFrom(std::string_view cls) override
    {
        readConversions();
        // The class and its bases: by name, a scoped name's by the class.
        return walkBases(t_, keyOfName(cls),
                         [&](const ClassKey& c, int) { return converting_.count(nameOf(c)) != 0; });
    }
    bool constructsFrom(std::string_view cls) override
    {
        readConversions();
        return constructing_.count(cls) != 0;
    }
    const std::vector<std::string>* conversionTargets(std::string_view cls) override
    {
        readConversions();
        auto known = targets_.find(cls);
        if (known != targets_.end()) return &known->second;
        std::vector<std::string> out;
        // The class and its bases: by name, a scoped name's by the class.
        walkBases(t_, keyOfName(cls), [&](const ClassKey& c, int) {
            auto own = conversionNames_.find(nameOf(c));
            if (own != conversionNames_.end())
                for (std::string_view n : own->second) out.emplace_back(n);
            return false;
        });
        return &targets_.emplace(std::string(cls), std::move(out)).first->second;
    }
    const std::vector<KdbrEntity*>* convertingConstructors(std::string_view cls) override
    {
        readConversions();
        auto it = constructing_.find(cls);
        return it == constructing_.end() ? nullptr : &it->second;
    }
    void defaultsOf(const KdbrEntity* f, uint32_t* count, bool* known) override
    {
        Defaults d = resolver::defaultsOf(t_, f);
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
    // A class's full scoped name as the class it names; any other name as
    // a name.
    ClassKey keyOfName(std::string_view cls)
    {
        if (KdbrEntity* c = classByPath(t_, cls)) return ClassKey{c, c->name};
        return ClassKey{nullptr, cls};
    }
    // What the conversions are read by: a class's full scoped name, a name
    // no class has as it is.
    std::string_view nameOf(const ClassKey& c) { return c.cls ? std::string_view(classPathOf(t_, c.cls)) : c.name; }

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
                // A constructor or conversion function any declaration of
                // which is explicit converts nothing implicitly.
                if ((n.entity->type && declaredTypeOf(n.entity->type).substr(0, 9) == "explicit ") ||
                    t_.explicitFunctions.count(n.entity))
                    continue;
                if (conversion) {
                    converting_.insert(n.parent->name);
                    conversionNames_[n.parent->name].push_back(name.substr(9));
                    if (KdbrEntity* c = classOf(t_, n.parent, 0)) {
                        converting_.insert(classPathOf(t_, c));
                        conversionNames_[classPathOf(t_, c)].push_back(name.substr(9));
                    }
                    continue;
                }
                if (name != n.parent->name) continue;
                std::vector<std::string_view> params = listItems(n.entity->longname);
                if (params.empty() || params[0] == "..." || params[0].empty()) continue;
                if (bareName(shapeOf(params[0]).base) == name) continue;  // a copy or a move
                Defaults d = resolver::defaultsOf(t_, n.entity);
                if (params.size() == 1 || !d.known || params.size() - 1 <= d.count) {
                    constructing_[n.parent->name].push_back(n.entity);
                    // And by the class its name finds, so that a class of
                    // the name in another scope lends it none.
                    if (KdbrEntity* c = classOf(t_, n.parent, 0))
                        constructing_[classPathOf(t_, c)].push_back(n.entity);
                }
            }
        }
    }

    Tables& t_;
    // Whether each type name of the project names an enumeration (typeKind).
    std::unordered_map<std::string_view, int> enumerations_;
    // A typedef's template instance as written, by the typedef's name.
    std::unordered_map<std::string_view, std::string> instances_;
    // Whether each enumeration's name names a scoped one (enum class).
    std::unordered_map<std::string_view, bool> scoped_;
    bool conversionsRead_ = false;
    std::unordered_set<std::string_view> converting_;
    std::unordered_map<std::string_view, std::vector<KdbrEntity*>> constructing_;
    std::unordered_map<std::string_view, std::vector<std::string_view>> conversionNames_;
    std::map<std::string, std::vector<std::string>, std::less<>> targets_;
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

// Whether a call's result fact ("%=f(a)", "%=ns::f<T>(a)", "%={F}::f(a)")
// calls a function no file of the project declares by that name, member or
// free, and that is no operator: a library's function, which hands back a
// value (or something of another type, which a conversion makes a
// temporary of) where a parameter of the project's class would take it.
static bool libraryCallResult(Tables& t, std::string_view fact)
{
    if (fact.substr(0, 2) != "%=") return false;
    fact.remove_prefix(2);
    size_t from = 0;
    if (!fact.empty() && fact[0] == '{') {
        from = closingBracket(fact, 0);
        if (from == std::string_view::npos) return false;
        from++;
    }
    size_t open = fact.find_first_of("(<", from);
    if (open == std::string_view::npos) return false;
    std::string_view name = bareName(fact.substr(from, open - from));
    if (name.empty() || name.find("operator") != std::string_view::npos) return false;
    return t.functions.find(name) == t.functions.end();
}

// The candidate that takes a call's arguments best (see overload.h), or
// null; its arguments typed as every file tells them.
KdbrEntity* bestOverload(Tables& t, const KdbrEntity* call, const std::vector<KdbrEntity*>& candidates,
                         OverloadMode mode, std::string_view object = {})
{
    if (candidates.empty()) return nullptr;
    std::vector<std::string_view> args = listItems(call->type);
    // An rvalue's mark stays on its typed fact; the type of a call's result
    // says nothing of its value category (an auto variable shows the same).
    std::vector<std::string> marked(args.size());
    for (size_t i = 0; i < args.size(); i++) {
        std::string_view raw = args[i];
        // A call's result says its own value category (argumentTypeOf).
        if (raw.substr(0, 2) == "%=") {
            args[i] = argumentTypeOf(t, raw, call);
            // A library function's result the facts cannot type: a
            // temporary of unknown type.
            if (args[i] == "?" && libraryCallResult(t, raw)) args[i] = "%?";
            continue;
        }
        bool rvalue = !raw.empty() && raw.front() == '%';
        if (rvalue) raw.remove_prefix(1);
        if (rvalue && (raw == "?" || raw == "{}")) {
            // A temporary of unknown type (a lambda), a braced list ({a, b}).
            args[i] = raw == "?" ? "%?" : "%{}";
            continue;
        }
        std::string_view typed = argumentTypeOf(t, raw, call);
        if (typed != "?" && (rvalue || raw.substr(0, 1) == "=") && typed.substr(0, 1) != "%") {
            marked[i] = std::string(rvalue ? "%" : "~").append(typed);
            typed = marked[i];
        }
        args[i] = typed;
    }
    // A friend defined only in its class is found through its class's
    // arguments alone, never by a qualified call: one its file knows to be
    // qualified by a namespace, or one written with a qualifier the file
    // took for a class (ns::swap where the header declares ns).
    bool qualified = mode == OverloadMode::kCall && ((call->scope && call->scope[0] == ':' && call->scope[1] == ':') ||
                                                     (call->parent && isClassLike(call->parent)));
    std::vector<KdbrEntity*> kept;
    const std::vector<KdbrEntity*>& reachable = reachableFriends(t, call, qualified, args, object, candidates, kept);
    if (reachable.empty()) return nullptr;
    Overloads& o = overloadsOf(t);
    return o.chooser.choose(call, args, constObjectCall(call), o.marked, reachable, mode, object);
}

KdbrEntity* bestOverload(Tables& t, const KdbrEntity* call, const std::vector<KdbrEntity*>& candidates)
{
    return bestOverload(t, call, candidates, OverloadMode::kCall);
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
    } else if (std::string_view aliased = call->name && call->parent && isClassLike(call->parent)
                                              ? memberAliasTarget(t, call->name, call->parent)
                                              : std::string_view();
               !aliased.empty()) {
        // A member alias of the class named as a function (PtrType (p) in a
        // member body of another file, using PtrType = Ptr8;): the class it
        // names is made.
        ClassKey target = operandClass(t, aliased);
        auto found = target.cls ? t.classesByName.end() : t.classesByName.find(target.name);
        cls = found != t.classesByName.end() ? choose(t, found->second, call->file, nullptr) : target.cls;
    } else if (call->name && t.classesByName.count(call->name)) {
        cls = classOf(t, call, 0);
        // C(x) in a member body of a class nesting no C: the class C the
        // calling file sees.
        if (!cls && call->parent && isClassLike(call->parent))
            cls = choose(t, t.classesByName.find(call->name)->second, call->file, nullptr);
    }
    // A typedef of the project named with arguments where no function has
    // its name (view_t ("x"), name_t ("b"), also with a namespace the file
    // did not show, core::vec3f (1, 2, 3)): an object of its type, made by
    // the constructor of the project's class (or class template) it names,
    // else by none.
    bool typedefMade = false;
    bool qualified = call->parent && isClassLike(call->parent) && !kdbKindIsResolvedCode(call->parent->kind) &&
                     hasCallArguments(call) && !t.classesByName.count(call->parent->name ? call->parent->name : "");
    if (!cls && !named && call->name && (isCallEntity(call) || qualified) && !namesProjectFunction(t, call->name)) {
        auto type = t.types.find(bareName(call->name));
        if (type != t.types.end() && isTypedef(type->second)) {
            typedefMade = true;
            std::string_view target = type->second->type ? declaredTypeOf(type->second->type) : std::string_view();
            if (target.substr(0, 6) == "const ") target.remove_prefix(6);
            if (target.find_first_of("*&[(") == std::string_view::npos) target = target.substr(0, target.find('<'));
            while (!target.empty() && target.back() == ' ') target.remove_suffix(1);
            auto found = target.find_first_of("*&<[(") == std::string_view::npos && !target.empty()
                             ? t.classesByName.find(bareName(target))
                             : t.classesByName.end();
            if (found != t.classesByName.end() && !found->second.empty())
                cls = choose(t, found->second, call->file, nullptr);
        }
    }
    if (!cls && !named && !typedefMade) return false;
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
// one member operator of its name that takes as many operands. Where none
// takes it, the call is a
// built-in or a library's operator: it is not listed, and no reference
// names it.

bool writtenOperator(const KdbrEntity* e)
{
    if (!hasCallArguments(e)) return false;
    const char* close = strrchr(e->type, ')');
    return close && close[1] == '~';
}

// How far a class of the project named derived is from a base named base
// (1 a direct base, 2 a base's base ...), the nearest of the classes of
// that name; 0 where none derives from it.
static int derivesFrom(Tables& t, std::string_view derived, std::string_view base)
{
    // An instance of a class template derives from what its template does
    // (Variant<int> from VariantBase).
    derived = derived.substr(0, derived.find('<'));
    auto it = t.classesByName.find(bareName(derived));
    if (it == t.classesByName.end()) return 0;
    // A full scoped name is that class alone, on either side.
    KdbrEntity* scoped = classByPath(t, derived);
    bool scopedBase = base.substr(0, 2) == "::";
    std::string_view baseName = bareName(base);
    int nearest = 0;
    for (KdbrEntity* c : it->second)
        if (!scoped || c == scoped) walkBases(t, ClassKey{c, c->name}, [&](const ClassKey& k, int distance) {
            if (distance == 0 || k.name != baseName) return false;
            if (scopedBase && k.cls && classPathOf(t, k.cls) != base) return false;
            if (!nearest || distance < nearest) nearest = distance;
            return true;
        });
    return nearest;
}

// The best of the candidates that take call's arguments as operands.
KdbrEntity* operatorOverload(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates, OverloadMode mode,
                             std::string_view object)
{
    return bestOverload(t, call, candidates, mode, object);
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

// ---- Conversions the language makes unwritten -----------------------------
//
// An operand the language converts to bool where the code writes no call
// (a condition, an operand of "!", "&&" or "||", the first of "?:", an
// object a condition declares) is recorded by the analyzer as a call of a
// stand-in, "operator #" of type "#F" with F the operand's fact. It stands
// for the conversion function of the operand's class (or a base) that the
// language chooses: one to bool (explicit or not: the conversion is
// contextual), else the one conversion function to a number or a pointer,
// which converts on to bool. Where the operand is no object of a class of
// the project, or no single function decides, it is hidden; so is the
// operand of "!" ("#!F") of a class with its own operator!, which is
// called instead. The other conversions the language makes unwritten are
// stand-ins of their own: "#$F" a switch's condition, converted to an
// integer or an enumeration (bool only where no other conversion function
// makes one); "#`T`F" a value converted to the type T (an initialised
// object's, a function's result, the parameter of a function the file
// shows); "#``k`N`A`F" argument k of the call N(A) of the file, converted
// to the parameter of the function that call is bound to. Each is the
// conversion function whose result converts on to the type best, none
// where the value is of the type (or a derived class), where a converting
// constructor of the type's class takes it, or where two are as good.

static bool conversionStandIn(const KdbrEntity* e)
{
    return e->kind == KDB_ENT_UNKNOWN_FUNCTION && e->type && e->type[0] == '#' && e->name &&
           strcmp(e->name, "operator #") == 0;
}

// The conversion functions' rings ("operator bool", "operator T *").
static std::vector<Ring*> conversionRings(Tables& t)
{
    std::vector<Ring*> rings;
    for (auto& ring : t.functions) {
        std::string_view name = ring.first;
        if (name.size() > 9 && name.substr(0, 9) == "operator " && name != "operator new" && name != "operator delete" &&
            name != "operator new[]" && name != "operator delete[]" && name != "operator #")
            rings.push_back(&ring.second);
    }
    return rings;
}

// Of the conversion functions of a class (conversionsOf), the one that
// converts an object of it to bool, as the language chooses (an explicit
// one too: a condition converts explicitly); null where none or more than
// one would.
static KdbrEntity* boolConversionOf(Tables& t, const std::vector<KdbrEntity*>& functions)
{
    KdbrEntity* exact = nullptr;
    KdbrEntity* converting = nullptr;
    int exacts = 0, others = 0;
    bool unknown = false;
    for (KdbrEntity* f : functions) {
        std::string_view target = std::string_view(f->name).substr(9);
        TypeShape shape = shapeOf(target);
        std::string_view base = canonicalArithmetic(shape.base);
        std::string_view typedefed = arithmeticTypedefOf(t, shape.base, f);
        if (!typedefed.empty()) base = typedefed;
        if (shape.reference || shape.arrays) {
            unknown = true;
        } else if (shape.pointers) {
            converting = f, others++;
        } else if (base == "bool") {
            exact = f, exacts++;
        } else if (arithmeticClass(base)) {
            converting = f, others++;
        } else if (!t.classesByName.count(bareName(shape.base))) {
            unknown = true;  // a template's parameter or a typedef the project does not show
        }
    }
    if (exacts) return exacts == 1 ? exact : nullptr;
    return others == 1 && !unknown ? converting : nullptr;
}

// Whether a conversion function converts implicitly (no declaration of
// it is explicit).
static bool implicitConversion(Tables& t, const KdbrEntity* f)
{
    return !(f->type && declaredTypeOf(f->type).substr(0, 9) == "explicit ") && !t.explicitFunctions.count(f);
}

// A type's base as one spelling: an arithmetic type's canonical name, also
// through a typedef of the project.
static std::string_view conversionBase(Tables& t, const TypeShape& shape)
{
    std::string_view typedefed = arithmeticTypedefOf(t, shape.base);
    return typedefed.empty() ? canonicalArithmetic(shape.base) : typedefed;
}

// The key's class by the name the derivation and the conversions know it.
static std::string classNameOf(Tables& t, const ClassKey& cls)
{
    return cls.cls ? classPathOf(t, cls.cls) : std::string(cls.name);
}

// How a conversion function's result (the type text from) converts on to
// the type text to by a standard conversion, the ranks the language gives
// that second step.
enum ResultConversion { kResultExact, kResultPromoted, kResultConverted, kResultUnknown, kResultNone };

static ResultConversion resultConversion(Tables& t, std::string_view fromText, std::string_view toText)
{
    TypeShape from = shapeOf(fromText), to = shapeOf(toText);
    if (from.arrays || to.arrays) return kResultUnknown;
    std::string_view fb = conversionBase(t, from), tb = conversionBase(t, to);
    ProjectFacts& facts = overloadsOf(t).facts;
    bool classes = !arithmeticClass(fb) && !arithmeticClass(tb) && fb != "void" && tb != "void";
    bool same = sameBase(fb, tb);
    bool derived = classes && !same && derivesFrom(t, fb, tb) > 0;
    // A reference to a non-const object binds only an lvalue of its type
    // (or a derived class's), no const dropped.
    if (to.reference == 1 && !to.constBase && !to.pointers) {
        if (from.reference != 1 || from.pointers || from.constBase) return kResultNone;
        return same ? kResultExact : derived ? kResultConverted : kResultNone;
    }
    if (from.pointers || to.pointers) {
        if (!to.pointers) return tb == "bool" ? kResultConverted : kResultNone;
        if (from.pointers != to.pointers || (from.constBase && !to.constBase)) return kResultNone;
        if (same) return kResultExact;
        if (to.pointers == 1 && (tb == "void" || derived)) return kResultConverted;
        return kResultNone;
    }
    int fa = arithmeticClass(fb), ta = arithmeticClass(tb);
    int fe = fa ? 0 : facts.typeKind(fb), te = ta ? 0 : facts.typeKind(tb);
    if (fa && ta) {
        if (fb == tb) return kResultExact;
        bool promoted = (fa == 1 && promotedArithmetic(fb) == tb) || (fa == 3 && tb == "double");
        return promoted ? kResultPromoted : kResultConverted;
    }
    if (te == 2) return fe == 2 && same ? kResultExact : kResultNone;  // nothing converts to an enumeration
    if (fe == 2) {
        if (!ta || facts.scopedEnumeration(fb)) return kResultNone;
        return tb == "int" ? kResultPromoted : kResultConverted;
    }
    if (fa || ta) return fa && ta ? kResultConverted : (fe || te || facts.isTemplateParameter(fa ? tb : fb)) ? kResultUnknown : kResultNone;
    if (same) return kResultExact;
    if (derived) return kResultConverted;
    // Classes named through typedefs or member types (String::CharPointerType):
    // the classes they name.
    ClassKey fc = operandClass(t, fb), tc = operandClass(t, tb);
    if (!fc.empty() && !tc.empty()) {
        if (fc == tc || (fc.cls && tc.cls ? fc.cls == tc.cls : sameBase(bareName(fc.name), bareName(tc.name))))
            return kResultExact;
        return derivesFrom(t, classNameOf(t, fc), classNameOf(t, tc)) > 0 ? kResultConverted : kResultNone;
    }
    // A template's parameter or a name the project does not show may be anything.
    bool fKnown = t.classesByName.count(bareName(fb)) != 0, tKnown = t.classesByName.count(bareName(tb)) != 0;
    return fKnown && tKnown ? kResultNone : kResultUnknown;
}

// The conversion functions an object of a class may call, one per target
// type (the first class, the class or a base, that declares one to it), by
// the class's key: read once per class.
struct ClassConversions {
    std::unordered_map<std::string, std::vector<KdbrEntity*>> byClass;
};

static const std::vector<KdbrEntity*>& conversionsOf(Tables& t, const std::vector<Ring*>& rings,
                                                     ClassConversions& known, const ClassKey& cls)
{
    std::string key(reinterpret_cast<const char*>(&cls.cls), sizeof cls.cls);
    key += cls.name;
    auto it = known.byClass.find(key);
    if (it != known.byClass.end()) return it->second;
    std::vector<KdbrEntity*> out;
    for (Ring* r : rings) {
        std::vector<KdbrEntity*> found = firstClassMembers(t, r, cls);
        if (!found.empty()) out.push_back(found.front());
    }
    return known.byClass.emplace(std::move(key), std::move(out)).first->second;
}

// The conversion function of the class cls (or a base) that converts an
// object of it to the type text to, as the language chooses among those
// that convert implicitly: the one whose result converts on best; null
// where the object needs no conversion (to is its class or a base, or a
// reference to one), where a constructor of to's class takes the object
// instead, or where none or two as good would.
static KdbrEntity* conversionTo(Tables& t, const std::vector<KdbrEntity*>& functions, const ClassKey& cls,
                                std::string_view to)
{
    TypeShape shape = shapeOf(to);
    std::string name = classNameOf(t, cls);
    if (!shape.pointers && !shape.arrays && !arithmeticClass(conversionBase(t, shape))) {
        ClassKey target = operandClass(t, shape.base);
        if (!target.empty()) {
            std::string targetName = classNameOf(t, target);
            if ((target.cls && target.cls == cls.cls) || sameBase(bareName(targetName), bareName(name)) ||
                derivesFrom(t, name, targetName) > 0)
                return nullptr;
            // A converting constructor of the target's that takes the
            // object's class (or a base's) makes the object instead.
            if (const std::vector<KdbrEntity*>* ctors = overloadsOf(t).facts.convertingConstructors(targetName))
                for (KdbrEntity* c : *ctors) {
                    std::vector<std::string_view> params = listItems(c->longname);
                    if (params.empty()) continue;
                    TypeShape p = shapeOf(params[0]);
                    if (!p.pointers && (sameBase(bareName(p.base), bareName(name)) || derivesFrom(t, name, p.base) > 0))
                        return nullptr;
                }
        }
    }
    KdbrEntity* best = nullptr;
    int bestRank = kResultNone, atBest = 0;
    bool unknown = false;
    for (KdbrEntity* f : functions) {
        if (!implicitConversion(t, f)) continue;
        int rank = resultConversion(t, std::string_view(f->name).substr(9), to);
        if (rank == kResultUnknown) {
            unknown = true;
        } else if (rank < bestRank) {
            best = f, bestRank = rank, atBest = 1;
        } else if (rank == bestRank && rank != kResultNone) {
            atBest++;
        }
    }
    if (!best || atBest != 1 || (unknown && bestRank != kResultExact)) return nullptr;
    return best;
}

// The conversion function of the class cls (or a base) that converts an
// object of it to an integer or an enumeration (a switch's condition): the
// one to such a type other than bool, else the one to bool; null where
// none or more than one would.
static KdbrEntity* integralConversionOf(Tables& t, const std::vector<KdbrEntity*>& functions)
{
    KdbrEntity* integral = nullptr;
    KdbrEntity* boolean = nullptr;
    int integrals = 0, booleans = 0;
    ProjectFacts& facts = overloadsOf(t).facts;
    for (KdbrEntity* f : functions) {
        if (!implicitConversion(t, f)) continue;
        TypeShape shape = shapeOf(std::string_view(f->name).substr(9));
        if (shape.pointers || shape.arrays) continue;
        std::string_view base = conversionBase(t, shape);
        int a = arithmeticClass(base);
        if (base == "bool") {
            boolean = f, booleans++;
        } else if (a == 1 || a == 2 || (!a && facts.typeKind(base) == 2)) {
            integral = f, integrals++;
        } else if (!a && !t.classesByName.count(bareName(shape.base))) {
            return nullptr;  // a template's parameter or a typedef the project does not show
        }
    }
    if (integrals) return integrals == 1 ? integral : nullptr;
    return booleans == 1 ? boolean : nullptr;
}

// The calls an argument's conversion names ("``k`N`A`F": argument k of the
// call of N with the arguments A in its file), by file, name and
// arguments; only the calls some conversion names are kept.
struct ConversionCalls {
    std::unordered_map<std::string, std::vector<KdbrEntity*>> calls;
    static std::string keyOf(const KdbfFile* file, std::string_view name, std::string_view args)
    {
        std::string key(reinterpret_cast<const char*>(&file), sizeof file);
        key += name;
        key += '`';
        key += args;
        return key;
    }
};

// An argument's conversion's parts: the argument's index, the call's name
// and arguments, after "``"; false where the text is not so.
static bool argumentConversionParts(std::string_view rest, size_t* k, std::string_view* name, std::string_view* args,
                                    std::string_view* fact)
{
    size_t a = rest.find('`');
    size_t b = a == std::string_view::npos ? a : rest.find('`', a + 1);
    size_t c = b == std::string_view::npos ? b : rest.find('`', b + 1);
    if (c == std::string_view::npos || a == 0) return false;
    *k = 0;
    for (char d : rest.substr(0, a)) {
        if (d < '0' || d > '9') return false;
        *k = *k * 10 + size_t(d - '0');
    }
    *name = rest.substr(a + 1, b - a - 1);
    *args = rest.substr(b + 1, c - b - 1);
    *fact = rest.substr(c + 1);
    return true;
}

static ConversionCalls conversionCalls(const std::vector<KdbfFile*>& order, const std::vector<KdbrEntity*>& conversions)
{
    ConversionCalls out;
    std::unordered_set<std::string_view> names;
    for (const KdbrEntity* e : conversions) {
        std::string_view rest(e->type + 1), name, args, fact;
        size_t k;
        if (rest.substr(0, 2) == "``" && argumentConversionParts(rest.substr(2), &k, &name, &args, &fact)) {
            names.insert(name);
            out.calls.emplace(ConversionCalls::keyOf(e->file, name, args), std::vector<KdbrEntity*>());
        }
    }
    if (names.empty()) return out;
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities) {
            if (kdbKindIsResolvedCode(e.kind) || !e.name || !e.type || !names.count(e.name) || conversionStandIn(&e))
                continue;
            auto it = out.calls.find(ConversionCalls::keyOf(e.file, e.name, e.type));
            if (it != out.calls.end()) it->second.push_back(&e);
        }
    return out;
}

// The parameter type text of argument k of the function a call is bound
// to; empty where it is not bound or takes no such parameter.
static std::string_view boundParameter(const KdbrEntity* call, size_t k)
{
    const KdbrEntity* f = call->representative;
    if (!f || f == call || rs.hidden.count(call) || !f->longname) return {};
    std::vector<std::string_view> params = listItems(f->longname);
    if (k >= params.size() || params[k] == "..." || params[k].empty()) return {};
    return params[k];
}

static void bindConversion(Tables& t, const std::vector<Ring*>& rings, const ConversionCalls& calls,
                           ClassConversions& known, KdbrEntity* e)
{
    std::string_view fact(e->type + 1);
    // "!F": an operand of "!", which calls the class's operator! instead
    // where it (or a base) declares one.
    bool negated = !fact.empty() && fact.front() == '!' && (fact.size() < 2 || fact[1] != '{');
    if (negated) fact.remove_prefix(1);
    // "$F": a switch's condition, to an integer or an enumeration.
    bool integral = !negated && !fact.empty() && fact.front() == '$';
    if (integral) fact.remove_prefix(1);
    // "`T`F": to the type T; "``k`N`A`F": to the parameter of the function
    // the call N(A) of the file is bound to that takes argument k.
    std::string_view to;
    const std::vector<KdbrEntity*>* argumentOf = nullptr;
    size_t argument = 0;
    if (!negated && !integral && fact.substr(0, 2) == "``") {
        std::string_view name, args, rest;
        auto found = argumentConversionParts(fact.substr(2), &argument, &name, &args, &rest)
                         ? calls.calls.find(ConversionCalls::keyOf(e->file, name, args))
                         : calls.calls.end();
        argumentOf = found != calls.calls.end() && !found->second.empty() ? &found->second : nullptr;
        fact = argumentOf ? rest : std::string_view();
    } else if (!negated && !integral && fact.size() > 2 && fact.front() == '`') {
        size_t close = fact.find('`', 1);
        if (close == std::string_view::npos) close = fact.size() - 1;
        to = fact.substr(1, close - 1);
        fact.remove_prefix(close + 1);
    }
    if (fact.substr(0, 2) != "%=" && !fact.empty() && fact.front() == '%') fact.remove_prefix(1);
    std::string_view typed = fact.empty() ? std::string_view("?") : argumentTypeOf(t, fact, e);
    while (!typed.empty() && (typed.front() == '%' || typed.front() == '~')) typed.remove_prefix(1);
    ClassKey cls = typed.empty() || typed == "?" ? ClassKey() : operandClass(t, typed);
    if (negated && !cls.empty() && !firstClassMembers(t, ringOf(t.functions, "operator!"), cls).empty())
        cls = ClassKey();
    KdbrEntity* f = nullptr;
    if (cls.empty()) {
    } else if (argumentOf) {
        // Every call of the file so written converts the argument alike.
        bool first = true;
        for (const KdbrEntity* call : *argumentOf) {
            std::string_view param = boundParameter(call, argument);
            KdbrEntity* one = param.empty() ? nullptr : conversionTo(t, conversionsOf(t, rings, known, cls), cls, param);
            if (!first && one != f) one = nullptr;
            f = one;
            first = false;
            if (!f) break;
        }
    } else {
        f = integral      ? integralConversionOf(t, conversionsOf(t, rings, known, cls))
            : !to.empty() ? conversionTo(t, conversionsOf(t, rings, known, cls), cls, to)
                          : boolConversionOf(t, conversionsOf(t, rings, known, cls));
    }
    if (f) {
        link(e, f->representative ? f->representative : f);
        return;
    }
    e->representative = e;
    e->samename = e;
    rs.hidden.insert(e);
}

// A definition "void lib::f(int) {}" read where lib was not seen declared
// is recorded as a member of a class lib; where lib names a namespace of the
// project and no class, it is the free function of that namespace, in its
// file (and its declarations join it). Any other stays a member.
void passNamespaceDefinitions(Tables& t)
{
    // The namespace the qualifier of a member of the ring names, where it
    // names one: the member becomes its file's, and its node, where it was
    // registered, no member's. Empty where the qualifier is a class's.
    auto intoNamespace = [&](KdbrEntity* e, RingTable& rings, size_t place) {
        std::string ns;
        if (!namesNamespace(t, e->parent, &ns) || !e->file || e->file->entities.empty()) return std::string();
        e->parent = &e->file->entities[0];
        rings[e->name].nodes[place].parent = nullptr;
        return ns;
    };
    for (const auto& [e, place] : t.namespaceDefinitions) {
        std::string ns = intoNamespace(e, t.functions, place);
        if (ns.empty()) continue;
        e->kind = KDB_ENT_FUNCTION;
        rs.namespaceTexts.push_back(std::move(ns));
        e->scope = rs.namespaceTexts.back().c_str();
        indexFree(t, e, place);
    }
    // An object defined with a qualifier its file took for a class (int
    // ns::count; where a header declares ns a namespace): that namespace's
    // object, which its declaration and its uses reach.
    for (const auto& [e, place] : t.namespaceObjectDefinitions) {
        std::string ns = intoNamespace(e, t.variables, place);
        if (ns.empty()) continue;
        e->kind = KDB_ENT_GLOBAL_OBJECT;
        rs.namespaceTexts.push_back(ns + "::" + e->name);
        e->longname = rs.namespaceTexts.back().c_str();
    }
    // A member made a free function changes what its ring holds.
    t.ringHasFree.clear();
}

// A file that defines one free function twice, once with a parameter
// typedef that its own preprocessor branches took for another type (a
// header that declares both where another header's macro leaves out one),
// defines one function: the one spelled through the typedef joins the one
// whose list writes the type itself (else the file's first), so each call,
// declaration and caller reaches one function.
void passSpelledTwice(Tables& t)
{
    std::unordered_set<const KdbrEntity*> joined;
    for (auto& [name, ring] : t.functions) {
        if (ring.nodes.size() < 2) continue;
        // Per file, namespace and list as one spelling: the function kept.
        std::unordered_map<std::string, KdbrEntity*> kept;
        std::vector<KdbrEntity*> spelledOtherwise;
        for (const Node& n : ring.nodes) {
            KdbrEntity* f = n.entity;
            if (f->kind != KDB_ENT_FUNCTION || isMember(f) || !f->file || !cppDeclaration(t, f)) continue;
            if (arithmeticSpelled(t, f).empty())
                kept.emplace(freeKey(std::to_string(reinterpret_cast<uintptr_t>(f->file)), functionNamespace(f),
                                     templateKeyed(f, declarationList(t, f))),
                             f);
            else
                spelledOtherwise.push_back(f);
        }
        for (KdbrEntity* f : spelledOtherwise) {
            std::string key = freeKey(std::to_string(reinterpret_cast<uintptr_t>(f->file)), functionNamespace(f),
                                      templateKeyed(f, declarationList(t, f)));
            auto [it, fresh] = kept.emplace(std::move(key), f);
            if (fresh) continue;
            link(f, it->second);
            joined.insert(f);
        }
    }
    if (joined.empty()) return;
    rs.reps.erase(std::remove_if(rs.reps.begin(), rs.reps.end(), [&](KdbrEntity* e) { return joined.count(e) > 0; }),
                  rs.reps.end());
}

// Whether an entity's declared type says "static".
bool declaredStatic(const KdbrEntity* e)
{
    return e->type && strncmp(e->type, "static", 6) == 0 && (e->type[6] == ' ' || e->type[6] == '\0');
}

// A file-scope object declared static ("static int n;").
bool staticObject(const KdbrEntity* e) { return e->kind == KDB_ENT_GLOBAL_OBJECT && declaredStatic(e); }

// The static function or object a name the file does not declare reaches
// through the files it includes: a source included as text lends the
// including file its statics, so such a name is that static, never a global
// of the name in a third file. Among several, the one declared first (by
// file name), so that no file order decides. Null where the file includes
// none of the name.
KdbrEntity* includedStatic(Tables& t, const KdbrEntity* e)
{
    if (!e->name || !e->file || isMember(e)) return nullptr;
    bool function = kdbKindCategory(int(e->kind)) == KDB_CATEGORY_FUNCTION;
    Ring* r = ringOf(function ? t.staticFunctions : t.variables, e->name);
    if (!r) return nullptr;
    const std::unordered_set<const KdbfFile*>* included = nullptr;
    KdbrEntity* best = nullptr;
    auto consider = [&](KdbrEntity* s) {
        if (!s->file || s->file == e->file || (!function && !staticObject(s))) return;
        if (!included) included = &includedBy(t, e->file);
        if (!included->count(s->file)) return;
        if (!best || (s->file != best->file ? s->file->key < best->file->key : s->number < best->number)) best = s;
    };
    if (r->nodes.size() <= 16) {
        for (const Node& n : r->nodes) consider(n.entity);
        return best;
    }
    // Many of the name (a parameter's in every function, a data member's in
    // every class): only those of the files this one includes, through the
    // ring's nodes by file, of objects only those declared static.
    RingFiles& x = t.ringFiles[r];
    for (; x.indexed < r->nodes.size(); x.indexed++) {
        const KdbrEntity* s = r->nodes[x.indexed].entity;
        if (s->file && (function || declaredStatic(s))) x.byFile[s->file].push_back(x.indexed);
    }
    included = &includedBy(t, e->file);
    for (const KdbfFile* f : *included) {
        auto it = x.byFile.find(f);
        if (it != x.byFile.end())
            for (size_t at : it->second) consider(r->nodes[at].entity);
    }
    return best;
}

// An object named with qualifiers its file took for classes (ns::g where
// the file never opened ns): the object of that namespace, never one of its
// name in another.
static KdbrEntity* namespaceQualifiedObject(Tables& t, KdbrEntity* e)
{
    if (!e->name) return nullptr;
    KdbrEntity* found = nullptr;
    forEachWrittenNamespace(t, e, [&](std::string_view ns) {
        std::string full = "::" + std::string(ns) + "::" + e->name;
        KdbrEntity probe = *e;
        probe.parent = nullptr;
        probe.longname = full.c_str();
        KdbrEntity* g = objectTarget(t, &probe);
        bool absolute = false;
        if (g && kdbKindCategory(int(g->kind)) == KDB_CATEGORY_OBJECT && namespaceOf(g, &absolute) == ns) found = g;
        return found != nullptr;
    });
    return found;
}

void passUnresolved(Tables& t, KdbrEntity* e, bool deferred)
{
    // An object named in a member body, or through an object, that its file
    // does not show: the object it stands in for, or the data member of its
    // class (or a base), before any static or global of the name.
    if (e->kind == KDB_ENT_UNKNOWN_OBJECT && e->parent) {
        if (!deferred && e->parent->kind == KDB_ENT_UNKNOWN_OBJECT) {
            t.unseenHolders.push_back(e);
            return;
        }
        if (KdbrEntity* d = holderDeclaration(t, e)) {
            if (d != e) link(e, d);
            return;
        }
        if (KdbrEntity* g = namespaceQualifiedObject(t, e)) {
            link(e, g);
            return;
        }
    }
    // (A C++ call chooses among the statics it sees and the globals by its
    // arguments, as the overloads below do.)
    if (e->kind == KDB_ENT_UNKNOWN_OBJECT ||
        (e->kind == KDB_ENT_UNKNOWN_FUNCTION && !(isCallEntity(e) && e->file && holdsCpp(t, e->file))))
        if (KdbrEntity* s = includedStatic(t, e)) {
            link(e, s);
            return;
        }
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
        // The header the include found, by its full path: two headers of
        // one base name in two folders stay two files, each with its own
        // includers, whether the project analysed them or not. Only an
        // include that found no file (or a database that kept no path)
        // goes by the name it was written with.
        if (e->longname && std::strchr(e->longname, '/')) {
            if (!(p = lookup(t.filesExact, e->longname)) && !(p = lookup(t.unanalysedHeaders, e->longname))) {
                enter(t.unanalysedHeaders, e->longname, e);
                break;
            }
        } else if (!(p = lookup(t.files, e->name))) {
            enter(t.files, e->name, e);
            break;
        }
        if (p->kind == KDB_ENT_CODE_FILE) p->kind = KDB_ENT_HEADER_FILE;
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
            // (One a file defined twice stands for the function it joined.)
            p = n->entity->representative && n->entity->representative != n->entity ? n->entity->representative
                                                                                     : n->entity;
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
    if (p && kdbKindCategory(int(e->kind)) == KDB_CATEGORY_FUNCTION) {
        joinDefaults(t, e, p);
        // A declaration that says explicit makes the function explicit.
        if (e->type && declaredTypeOf(e->type).substr(0, 9) == "explicit ") t.explicitFunctions.insert(p);
    }
    if (p)
        link(e, p);
    else
        standAlone(e);
}

// A member the file did not show, bound once: a call through a call's
// result (a.f().g()) after the call it goes through, whatever order the
// files listed them in.
void bindClassMember(Tables& t, KdbrEntity* e, int depth)
{
    if (e->representative) return;
    KdbrEntity* holder = e->parent;
    // A member the file did not show that e goes through is bound first: the
    // holder, or the call whose result's element the holder stands for.
    auto first = [&](KdbrEntity* m) {
        if (m && m->kind == KDB_ENT_UNKNOWN_MEMBER && !m->representative && m->parent && m->name && m->parent->name &&
            depth < 16)
            bindClassMember(t, m, depth + 1);
    };
    first(holder);
    first(kdbKindCategory(int(holder->kind)) == KDB_CATEGORY_OBJECT ? holder->parent : nullptr);
    if (e->representative) return;
    if (writtenOperator(e)) {
        bindOperator(t, e);
        return;
    }
    int through = kdbKindCategory(int(holder->kind));
    if (holder->kind == KDB_ENT_UNKNOWN_MEMBER) through = KDB_CATEGORY_FUNCTION;
    KdbrEntity* p = through == KDB_CATEGORY_OBJECT     ? objectMemberTarget(t, e)
                    : through == KDB_CATEGORY_FUNCTION ? resultMemberTarget(t, e)
                                                       : classMemberTarget(t, e);
    if (!p && through == KDB_CATEGORY_CLASS && bindConstructor(t, e)) return;
    if (p)
        link(e, p);
    else
        standAlone(e);
}

// Two free function templates of one namespace, name and parameter list
// that differ in their written conditions (kKdbTemplateWritten) show them
// after the list where a file sees both; a file that sees only one of
// them (a header declaring it alone, its definition in a file that
// includes only that header) names it plainly. Such a plain name takes the
// one that shows the same conditions, where any file gave one: the
// template is one function by one name in every file, and a definition
// joins the declaration its conditions name.
static void nameByShownConditions(const std::vector<KdbfFile*>& order)
{
    auto candidate = [](const KdbrEntity& e) {
        return kdbKindCategory(int(e.kind)) == KDB_CATEGORY_FUNCTION && e.kind != KDB_ENT_UNKNOWN_FUNCTION &&
               !isMember(&e) && e.name && e.longname && !writtenConditionsOf(&e).empty();
    };
    auto keyOf = [](const KdbrEntity& e) {
        return freeKey(e.name, functionNamespace(&e), templateKeyed(&e, e.longname));
    };
    std::unordered_map<std::string, const char*> shown;
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities)
            if (candidate(e) && kdbShownConditionAt(e.longname) != std::string_view::npos)
                shown.emplace(keyOf(e), e.longname);
    if (shown.empty()) return;
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities)
            if (candidate(e) && kdbShownConditionAt(e.longname) == std::string_view::npos) {
                auto it = shown.find(keyOf(e));
                if (it != shown.end()) e.longname = it->second;
            }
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
                // Only a member's parent is corrected, and member functions
                // have no scope (a class's lists its template parameters, an
                // object's its type's template arguments).
                if (kdbKindCategory(int(e.kind)) == KDB_CATEGORY_FUNCTION) e.scope = nullptr;
            }
            if (e.storedLongname) e.longname = e.storedLongname;
            e.samename = &e;
            e.representative = nullptr;
        }
    }
    rs.reps.reserve(total);
    Tables t;
    t.dbFiles = order;
    for (KdbfFile* f : order) t.recordsDefaults = t.recordsDefaults || f->keepsDefaults;
    // Namespaces that declare only functions, or only objects, are
    // namespaces all the same, whichever file comes first.
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities) {
            int category = kdbKindCategory(int(e.kind));
            if (e.scope && category == KDB_CATEGORY_FUNCTION && e.kind != KDB_ENT_UNKNOWN_FUNCTION)
                forEachEnclosingNamespace(functionNamespace(&e), [&](std::string_view ns) {
                    return ns.empty() || !t.functionNamespaces.insert(ns).second;
                });
            bool absolute = false;
            if (category == KDB_CATEGORY_OBJECT && !kdbEntityIsUnknown(&e) && !isMember(&e))
                forEachEnclosingNamespace(namespaceOf(&e, &absolute), [&](std::string_view ns) {
                    return ns.empty() || !t.namespacesOfObjects.insert(ns).second;
                });
        }
    nameByShownConditions(order);
    // Every analysed file by its path before anything reads an include: the
    // files a file includes are read once and kept.
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities)
            if (kdbKindIsResolvedCode(e.kind) && kdbKindCategory(int(e.kind)) == KDB_CATEGORY_FILE)
                enter(t.filesExact, e.longname, &e);
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities)
            if (kdbKindIsResolvedCode(e.kind)) passResolved(t, &e);
    passMacroNamedClasses(t);
    passNamespaceDefinitions(t);
    passSpelledTwice(t);
    std::vector<KdbrEntity*> conversions;
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities)
            if (!kdbKindIsResolvedCode(e.kind)) {
                if (conversionStandIn(&e))
                    conversions.push_back(&e);
                else
                    passUnresolved(t, &e, false);
            }
    for (KdbrEntity* e : t.unseenHolders) passUnresolved(t, e, true);
    for (KdbrEntity* e : t.calls) {
        if (writtenOperator(e))
            bindOperator(t, e);
        else if (!bindConstructor(t, e))
            bindCall(t, e);
    }
    for (KdbrEntity* e : t.classMembers) bindClassMember(t, e, 0);
    if (!conversions.empty()) {
        std::vector<Ring*> rings = conversionRings(t);
        ConversionCalls calls = conversionCalls(order, conversions);
        ClassConversions known;
        for (KdbrEntity* e : conversions) bindConversion(t, rings, calls, known, e);
    }
    rs.reps.shrink_to_fit();
}

}  // namespace resolver

using namespace resolver;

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
