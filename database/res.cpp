// Cross-file resolver. See res.h for the order of the entity list.
#include "database/res.h"

#include "database/lookup.h"
#include "database/res_int.h"

#include "database/cpplib.h"
#include "database/kdbkind.h"
#include "database/kdbr.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

ClassKey keyOf(Tables& t, KdbrEntity* named);
bool isConstMember(uint32_t k);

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
    auto same = [&](const Node& n) {
        return n.parent && textEq(n.entity->longname, e->longname) && keyOf(t, n.parent) == cls;
    };
    bool constant = isConstMember(e->storedKind);
    if (Node* n = r->find([&](const Node& n) { return isConstMember(n.entity->storedKind) == constant && same(n); }))
        return n;
    // A database written before kept no constness for a member defined
    // outside its class: a const declaration joins such a definition.
    if (!constant) return nullptr;
    return r->find([&](const Node& n) { return kdbKindIsResolvedCode(n.entity->storedKind) && same(n); });
}

Node* firstNonMember(Ring* r)
{
    if (!r) return nullptr;
    return r->find([](const Node& n) { return !isMember(n.entity); });
}

// A free function's namespace as the analyzer recorded it ("" the global
// one, and every function of a database written before namespaces were).
std::string_view functionNamespace(const KdbrEntity* f) { return f->scope ? f->scope : ""; }

// The free function a function declaration or call of another file stands
// for: the overload of the same parameter list (its long name), else, as a
// call binds, the first free function of the name, of its namespace.
Node* freeFunctionNode(Ring* r, const KdbrEntity* e)
{
    if (!r) return nullptr;
    // A function of another namespace is another function.
    std::string_view ns = functionNamespace(e);
    auto free = [&](const Node& x) { return !isMember(x.entity) && functionNamespace(x.entity) == ns; };
    if (e->longname != e->name)
        if (Node* n = r->find([&](const Node& x) { return free(x) && textEq(x.entity->longname, e->longname); }))
            return n;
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

bool holdsCpp(Tables& t, KdbfFile* f);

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
        if (isMember(e) || e->kind == KDB_ENT_FUNCTION) enterNode(t.functions, e);
        if (e->kind == KDB_ENT_STATIC_FUNCTION && e->name) enterNode(t.staticFunctions, e);
        standAlone(e);
        break;
    case KDB_CATEGORY_MACRO: macroEntity(t, e); break;
    case KDB_CATEGORY_TYPE:
        notePointerType(t, e);
        if (kdbKindIsNamedCode(e->kind) && !classScopedType(t, e)) {
            if (KdbrEntity* p = namedType(t, e)) {
                link(e, p);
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

// ---- Overloads -----------------------------------------------------------
//
// A call entity (an unknown function whose type is its argument list, "(a,b)",
// "?" for an argument of unknown type, "=f<T>" for the result of a call with
// explicit template arguments, " const" after the list for a member reached
// through a const object) stands for the free function its
// arguments select among the functions of its name in every file: first
// those that can take that many arguments (exactly or with defaults for
// the rest, then through "..."; where a database written before keeps no
// defaults, presuming them after "..."), then
// the one whose parameters take the arguments best (the sum of each
// argument's rank: exact, a library type named with or without its
// namespace, an array bound to a reference to one; a template parameter
// (a type name nothing at namespace scope defines), which takes anything but
// ranks below an exact match; promotion; qualification or pointer
// conversion, a const member for another object; arithmetic or boolean
// conversion; a class that may convert or derive), then one that is not the
// function the call is written in, then
// one of the calling file, of a file it includes, of any other; then the
// one declared first (by file name, then place in its file), so that no
// choice depends on the order of the files. An argument that a parameter can
// never take (a number for a pointer, a pointer for a number) rules the
// overload out, unless that leaves none: then only the count does. A call
// that no overload can take by its count stands alone.

bool isCallEntity(const KdbrEntity* e) { return e->kind == KDB_ENT_UNKNOWN_FUNCTION && hasCallArguments(e); }

// The top-level items of a parenthesised list "(a,b<c,d>)" (none for "()"
// and "(void)").
// Whether the "(" at open in a long name is the first of the call
// operator's name ("operator( )"), whose parameters follow it.
bool callOperatorName(const char* text, const char* open)
{
    const char* end = open;
    while (end > text && end[-1] == ' ') end--;
    if (end - text < 8 || strncmp(end - 8, "operator", 8) != 0) return false;
    const char* c = open + 1;
    while (*c == ' ') c++;
    return *c == ')';
}

// Where to read a call's references from (the same set in any order): the
// next entity of its name ring. A copy of a call that the resolver probes
// with other arguments is no member of the ring, and a walk of the ring
// from the copy would never come back to it.
KdbrEntity* ringEntry(const KdbrEntity* call)
{
    return call->samename ? call->samename : const_cast<KdbrEntity*>(call);
}

std::vector<std::string_view> listItems(const char* text)
{
    std::vector<std::string_view> out;
    const char* open = text ? strchr(text, '(') : nullptr;
    if (open && callOperatorName(text, open)) open = strchr(open + 1, '(');
    if (!open) return out;
    std::string_view v(open + 1);
    size_t close = v.rfind(')');
    if (close == std::string_view::npos) return out;
    v = v.substr(0, close);
    if (v.empty() || v == "void") return out;
    int depth = 0;
    size_t from = 0;
    for (size_t i = 0; i <= v.size(); i++) {
        char c = i < v.size() ? v[i] : ',';
        if (c == '<' || c == '(' || c == '[') depth++;
        if ((c == '>' || c == ')' || c == ']') && depth > 0) depth--;
        if (c == ',' && depth == 0) {
            std::string_view item = v.substr(from, i - from);
            while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
            while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
            out.push_back(item);
            from = i + 1;
        }
    }
    return out;
}

TypeShape shapeOf(std::string_view text)
{
    TypeShape s;
    bool seenPointer = false;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ') {
            i++;
            continue;
        }
        if (c == '*') {
            s.pointers++;
            seenPointer = true;
            i++;
            continue;
        }
        if (c == '&') {
            i++;
            continue;
        }
        size_t j = i;
        int depth = 0;
        while (j < text.size() && (depth > 0 || (text[j] != ' ' && text[j] != '*' && text[j] != '&'))) {
            if (text[j] == '<') depth++;
            if (text[j] == '>') depth--;
            j++;
        }
        std::string_view word = text.substr(i, j - i);
        // A name written from the global namespace follows "const" unparted
        // in a declaration's text ("const::std::string").
        if (word.size() > 7 && word.substr(0, 7) == "const::") {
            if (!seenPointer) s.constBase = true;
            word.remove_prefix(5);
        }
        if (word.front() == '[') {
            s.arrays++;
            size_t close = text.find(']', i);
            i = close == std::string_view::npos ? text.size() : close + 1;
            continue;
        }
        if (word == "(" || word == ")") {
            i = j;
            continue;
        }
        if (word == "const") {
            if (!seenPointer) s.constBase = true;
        } else if (word != "volatile" && word != "struct" && word != "class" && word != "typename" &&
                   !seenPointer) {
            if (!s.base.empty()) s.base += ' ';
            s.base.append(word);
        }
        i = j;
    }
    if (s.base.rfind("::std::", 0) == 0) s.base.erase(0, 2);
    return s;
}

int arithmeticClass(std::string_view b)
{
    // 1 promotes to int, 2 integral, 3 float (promotes to double), 4 floating
    static const std::unordered_map<std::string_view, int> kinds = {
        {"bool", 1}, {"char", 1}, {"signed char", 1}, {"unsigned char", 1}, {"short", 1}, {"short int", 1},
        {"unsigned short", 1}, {"wchar_t", 1}, {"char16_t", 1}, {"char32_t", 1}, {"int8_t", 1}, {"uint8_t", 1},
        {"int16_t", 1}, {"uint16_t", 1}, {"int", 2}, {"signed", 2}, {"signed int", 2}, {"unsigned", 2},
        {"unsigned int", 2}, {"long", 2}, {"long int", 2}, {"unsigned long", 2}, {"long long", 2},
        {"unsigned long long", 2}, {"size_t", 2}, {"std::size_t", 2}, {"ssize_t", 2}, {"ptrdiff_t", 2},
        {"std::ptrdiff_t", 2}, {"int32_t", 2}, {"uint32_t", 2}, {"int64_t", 2}, {"uint64_t", 2},
        {"std::int32_t", 2}, {"std::uint32_t", 2}, {"std::int64_t", 2}, {"std::uint64_t", 2},
        {"intptr_t", 2}, {"uintptr_t", 2}, {"__int128", 2}, {"unsigned __int128", 2}, {"__int128_t", 2},
        {"__uint128_t", 2}, {"float", 3}, {"double", 4}, {"long double", 4}};
    auto it = kinds.find(b);
    return it == kinds.end() ? 0 : it->second;
}

const int kNoMatch = -1;

// Classes of the standard library that code names to make objects and
// passes to overloads. The library's headers are not read, so what the
// standard fixes of them is said here, keyed by the name after "std::":
// the characters a string class holds, and whether it is a view (which a
// string of the same characters converts to).
struct LibraryClass {
    std::string_view name;
    const char* chars;
    bool view;
};

const LibraryClass* libraryClass(std::string_view name)
{
    static const LibraryClass kClasses[] = {
        {"string", "char", false},           {"wstring", "wchar_t", false},
        {"u16string", "char16_t", false},    {"u32string", "char32_t", false},
        {"u8string", "char8_t", false},      {"string_view", "char", true},
        {"wstring_view", "wchar_t", true},   {"u16string_view", "char16_t", true},
        {"u32string_view", "char32_t", true}, {"u8string_view", "char8_t", true},
        {"vector", nullptr, false},          {"deque", nullptr, false},
        {"list", nullptr, false},            {"forward_list", nullptr, false},
        {"array", nullptr, false},           {"map", nullptr, false},
        {"multimap", nullptr, false},        {"set", nullptr, false},
        {"multiset", nullptr, false},        {"unordered_map", nullptr, false},
        {"unordered_set", nullptr, false},   {"unordered_multimap", nullptr, false},
        {"unordered_multiset", nullptr, false}, {"pair", nullptr, false},
        {"tuple", nullptr, false},           {"optional", nullptr, false},
        {"unique_ptr", nullptr, false},      {"shared_ptr", nullptr, false},
        {"weak_ptr", nullptr, false},        {"function", nullptr, false}};
    if (name.substr(0, 2) == "::") name.remove_prefix(2);
    if (name.substr(0, 5) != "std::") return nullptr;
    name.remove_prefix(5);
    name = name.substr(0, name.find('<'));
    if (name.find("::") != std::string_view::npos) return nullptr;
    for (const LibraryClass& c : kClasses)
        if (c.name == name) return &c;
    return nullptr;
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

// Whether two base texts name one type: the same words, or one qualified
// by a namespace the other leaves out (std::ostream and ostream, written
// where a using directive holds).
bool sameBase(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    if (a.size() < b.size()) std::swap(a, b);
    return b.size() + 2 < a.size() && b.find("::") == std::string_view::npos &&
           a.compare(a.size() - b.size(), b.size(), b) == 0 && a.compare(a.size() - b.size() - 2, 2, "::") == 0;
}

// The template arguments of a base text "name<a,b>" as "(a,b)", and its
// name; no arguments where it has none.
std::string_view templateNameOf(std::string_view base, std::string_view* args)
{
    size_t open = base.find('<');
    *args = open == std::string_view::npos || base.back() != '>' ? std::string_view()
                                                                 : base.substr(open + 1, base.size() - open - 2);
    return base.substr(0, open);
}

const int kNoSay = -2;

// How a parameter naming a template with arguments takes an argument of the
// same template: 0 the same arguments, 1 where the parameter's are template
// parameters, kNoMatch where they differ (a 5 for a template of the project,
// which may convert); 3 where one side's arguments are not known; kNoSay for
// two other types.
int templateRank(Tables& t, std::string_view a, std::string_view p)
{
    std::string_view aArgs, pArgs;
    std::string_view aName = templateNameOf(a, &aArgs), pName = templateNameOf(p, &pArgs);
    if ((aArgs.empty() && pArgs.empty()) || !sameBase(aName, pName)) return kNoSay;
    if (aArgs.empty() || pArgs.empty()) return 3;
    std::string aList = std::string("(").append(aArgs).append(")"), pList = std::string("(").append(pArgs).append(")");
    std::vector<std::string_view> as = listItems(aList.c_str()), ps = listItems(pList.c_str());
    int rank = as.size() == ps.size() ? 0 : kNoMatch;
    for (size_t i = 0; i < as.size() && rank != kNoMatch; i++) {
        TypeShape x = shapeOf(as[i]), y = shapeOf(ps[i]);
        if (genericBase(t, y.base)) {
            rank = x.pointers >= y.pointers ? 1 : kNoMatch;
            continue;
        }
        if (x.pointers != y.pointers || x.arrays != y.arrays || x.constBase != y.constBase) {
            rank = kNoMatch;
            continue;
        }
        int inner = sameBase(x.base, y.base) ? 0 : templateRank(t, x.base, y.base);
        if (inner == kNoSay) inner = kNoMatch;
        rank = inner == kNoMatch ? kNoMatch : std::max(rank, inner);
    }
    return rank == kNoMatch && !libraryClass(pName) ? 5 : rank;
}

// What the standard fixes of a library class as argument or parameter
// (neither a pointer): no such object converts to a pointer or a number,
// one template's spellings with other arguments are other types, a string
// (or view) class takes a pointer to its own characters by a user
// conversion and no other pointer, and a string converts to the view of its
// characters; kNoSay where neither is a library class.
int libraryRank(Tables& t, const TypeShape& a, const TypeShape& p, int ac, int pc)
{
    const LibraryClass* la = a.pointers == 0 ? libraryClass(a.base) : nullptr;
    const LibraryClass* lp = p.pointers == 0 ? libraryClass(p.base) : nullptr;
    if (la && lp) {
        int rank = templateRank(t, a.base, p.base);
        if (rank != kNoSay) return rank;
        if (la == lp) return 0;
        return la->chars && lp->chars && lp->view && !la->view && strcmp(la->chars, lp->chars) == 0 ? 5 : kNoMatch;
    }
    if (la) return p.pointers > 0 || pc ? kNoMatch : kNoSay;
    if (lp) {
        if (a.pointers > 0) return lp->chars && a.pointers == 1 && a.base == lp->chars ? 5 : kNoMatch;
        if (ac) return kNoMatch;
    }
    return kNoSay;
}

std::string_view bareName(std::string_view name);

// The result type of a function pointer's type text, "R ( * ) ( )" (the
// database keeps no parameters of it), or of a typedef of the project
// whose type is one; empty for any other type.
std::string_view functionPointerResult(Tables& t, std::string_view text)
{
    size_t star = text.find("( * ) (");
    if (star != std::string_view::npos) return text.substr(0, star);
    if (t.pointerTypes.empty() || text.find_first_of("*[(") != std::string_view::npos) return {};
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    if (text.substr(0, 6) == "const ") text.remove_prefix(6);
    text = bareName(text.substr(0, text.find_first_of(" &")));
    auto it = t.pointerTypes.find(text);
    return it == t.pointerTypes.end() ? std::string_view() : it->second;
}

// How a parameter takes an argument where either is a function pointer (a
// function's name, an object declared as one, a typedef of one): the same
// result type exactly, a template parameter as a template does, bool by a
// conversion, a class maybe by one; nothing else. kNoSay where neither is.
int functionPointerRank(Tables& t, std::string_view arg, std::string_view param)
{
    bool written = arg.find("( * ) (") != std::string_view::npos;
    std::string_view p = functionPointerResult(t, param);
    if (!written && p.empty()) return kNoSay;
    std::string_view a = functionPointerResult(t, arg);
    if (!p.empty()) {
        if (a.empty()) return shapeOf(arg).base == "std::nullptr_t" ? 2 : kNoMatch;
        TypeShape x = shapeOf(a), y = shapeOf(p);
        return x.pointers == y.pointers && sameBase(x.base, y.base) ? 0 : kNoMatch;
    }
    TypeShape ps = shapeOf(param);
    if (genericBase(t, ps.base)) return ps.pointers <= 1 ? 1 : kNoMatch;
    if (ps.pointers || arithmeticClass(ps.base)) return ps.pointers == 0 && ps.base == "bool" ? 4 : kNoMatch;
    return 6;  // a class that may convert
}

// How well a parameter takes an argument: 0 best, kNoMatch never.
int argumentRank(Tables& t, std::string_view arg, std::string_view param)
{
    if (arg == "?") return 3;
    int pointer = functionPointerRank(t, arg, param);
    if (pointer != kNoSay) return pointer;
    TypeShape a = shapeOf(arg), p = shapeOf(param);
    if (p.arrays) {
        // Only an array of as many dimensions binds to a reference to one,
        // or of more where the element type is a template parameter.
        if (a.pointers != p.pointers || a.arrays < p.arrays) return kNoMatch;
        if (genericBase(t, p.base) || (a.arrays == p.arrays && sameBase(a.base, p.base)))
            return a.constBase && !p.constBase ? kNoMatch : 0;
        return kNoMatch;
    }
    if (a.arrays) a.pointers++;  // an array is passed as a pointer to its first element
    // The type itself before a template parameter: a type name the project
    // does not define (a library's) looks like one.
    if (a.pointers == p.pointers && sameBase(a.base, p.base))
        return a.pointers == 0 ? 0 : a.constBase && !p.constBase ? kNoMatch : a.constBase == p.constBase ? 0 : 2;
    if (genericBase(t, p.base)) return a.pointers >= p.pointers ? 1 : kNoMatch;
    int ac = arithmeticClass(a.base), pc = arithmeticClass(p.base);
    int library = libraryRank(t, a, p, ac, pc);
    if (library != kNoSay) return library;
    if (a.pointers == p.pointers && a.pointers == 0) {
        int generic = templateRank(t, a.base, p.base);
        if (generic != kNoSay) return generic;
    }
    if (a.pointers != p.pointers) {
        if (a.base == "std::nullptr_t" && a.pointers == 0 && p.pointers > 0) return 2;
        if (a.pointers > 0 && p.pointers == 0 && p.base == "bool") return 4;
        if (a.pointers == 1 && p.pointers == 0 && !pc && a.base == "char") return 5;  // a string class
        if (a.pointers == 0 && !ac && p.pointers > 0) return 6;  // a class that may convert
        return kNoMatch;
    }
    if (a.pointers > 0) {
        if (sameBase(a.base, p.base)) return a.constBase && !p.constBase ? kNoMatch : a.constBase == p.constBase ? 0 : 2;
        if (p.base == "void") return a.constBase && !p.constBase ? kNoMatch : 4;
        if (ac || pc) return kNoMatch;
        return 5;  // a derived class's pointer
    }
    if (sameBase(a.base, p.base)) return 0;
    if (ac && pc) return (ac == 1 && pc == 2 && p.base == "int") || (ac == 3 && p.base == "double") ? 2 : 4;
    if (ac || pc) return 6;
    return 5;
}

// The result type of a function's type text ("inline To ( )"): the words
// before its parameters, without the specifiers that say nothing of it.
std::string_view returnTypeOf(const char* type)
{
    std::string_view v = type ? type : "";
    size_t open = v.rfind('(');
    if (open != std::string_view::npos) v = v.substr(0, open);
    for (bool again = true; again;) {
        again = false;
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        for (std::string_view word : {"inline ", "static ", "extern ", "virtual ", "constexpr ", "friend "})
            if (v.substr(0, word.size()) == word) {
                v.remove_prefix(word.size());
                again = true;
            }
    }
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

// A name's last word, without the classes and namespaces before it.
std::string_view bareName(std::string_view name)
{
    size_t colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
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
    const LibraryClass* lib = libraryClass(std::string("std::").append(cls));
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
    if (name.back() == '>') {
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
    if (arg.size() > 1 && arg.front() == '=' && arg.find('(') != std::string_view::npos) return callResultOf(t, arg, call);
    return templateResultOf(t, arg);
}

// Whether a member function is declared const.
bool isConstMember(uint32_t k)
{
    switch (k) {
    case KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION:
    case KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION:
    case KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION:
    case KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION:
    case KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION:
    case KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION_PURE:
    case KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION:
    case KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION_PURE: return true;
    default: return false;
    }
}

// How a member's constness takes the object a call reaches it through (the
// call's arguments end in " const" for a const object): a const object
// never takes a non-const member unless nothing else does; another object
// takes a const member as a qualification conversion.
int objectRank(const KdbrEntity* call, const KdbrEntity* f)
{
    if (!isMember(f)) return 0;
    std::string_view args = call->type ? call->type : "";
    bool constCall = args.size() > 6 && args.substr(args.size() - 6) == " const";
    bool constMember = isConstMember(f->kind);
    return constCall == constMember ? 0 : constCall ? 8 : 2;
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

// How an overload takes a call that leaves its last missing parameters
// out: as one that takes the count exactly where its defaults cover them
// (the language ranks by the arguments alone), not at all where they do
// not; where its defaults are unknown, after those that take the count.
int missingCovered(Tables& t, const KdbrEntity* f, size_t missing)
{
    Defaults d = defaultsOf(t, f);
    if (!d.known) return 2;
    return missing <= d.count ? 0 : -1;
}

// The candidate that takes a call's arguments best, or null.
// strict: an argument a parameter can never take rules the overload out;
// else it only ranks below every conversion.
KdbrEntity* bestOverload(Tables& t, const KdbrEntity* call, const std::vector<KdbrEntity*>& candidates, bool strict)
{
    std::vector<std::string_view> args = listItems(call->type);
    for (std::string_view& a : args) a = argumentTypeOf(t, a, call);
    const std::unordered_set<const KdbfFile*>* included = nullptr;
    KdbrEntity* best = nullptr;
    std::vector<int> bestKey;
    bool callersRead = false;
    std::vector<KdbrEntity*> callers;
    for (KdbrEntity* f : candidates) {
        std::vector<std::string_view> params = listItems(f->longname);
        // "..." is recorded as a parameter without a type.
        bool ellipsis = !params.empty() && (params.back() == "..." || params.back().empty());
        size_t fixed = params.size() - (ellipsis ? 1 : 0);
        int count;
        if (args.size() == fixed)
            count = 0;
        else if (ellipsis && args.size() > fixed)
            count = 1;
        else if (args.size() < fixed)
            count = missingCovered(t, f, fixed - args.size());
        else
            continue;
        if (count < 0) continue;
        int sum = 0;
        bool takes = true;
        for (size_t i = 0; i < args.size() && i < fixed && takes; i++) {
            int rank = argumentRank(t, args[i], params[i]);
            if (rank == kNoMatch && !strict) rank = 8;
            takes = rank != kNoMatch;
            sum += rank;
        }
        if (!takes) continue;
        sum += objectRank(call, f);
        int near = 2;
        if (f->file == call->file) {
            near = 0;
        } else {
            if (!included) included = &includedBy(t, call->file);
            if (included->count(f->file)) near = 1;
        }
        // A function that calls itself is rarer than one that calls an
        // overload the facts cannot tell from it.
        int self = 0;
        if (f->file == call->file) {
            if (!callersRead) {
                callersRead = true;
                KdbrReferenceList* list = nullptr;
                uint32_t refs = kdbrReferenceList(ringEntry(call), &list, nullptr);
                for (uint32_t k = 1; k <= refs; k++) {
                    KdbrReference* ref = kdbrReferenceGet(list, k);
                    if (ref->kind == KDB_REF_CALLBY && ref->other) callers.push_back(ref->other);
                }
                kdbrReferenceListFree(list);
            }
            self = std::find(callers.begin(), callers.end(), f) != callers.end();
        }
        std::vector<int> key{count, sum, self, near};
        bool better = !best || key < bestKey;
        if (!better && key == bestKey) {
            int c = f->file->key.compare(best->file->key);
            better = c < 0 || (c == 0 && f->number < best->number);
        }
        if (better) {
            best = f;
            bestKey = key;
        }
    }
    return best;
}

// A declared object's type text may lack what makes it take a parameter (an
// array's bounds, a typedef's meaning): where no overload takes the
// arguments as their texts say, the count alone rules overloads out.
KdbrEntity* bestOverload(Tables& t, const KdbrEntity* call, const std::vector<KdbrEntity*>& candidates)
{
    KdbrEntity* best = bestOverload(t, call, candidates, true);
    return best ? best : bestOverload(t, call, candidates, false);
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

// Whether f's parameters take the arguments as an operator's operands.
bool operatorTakes(Tables& t, const std::vector<std::string_view>& args, const KdbrEntity* f, bool unknownOk)
{
    std::vector<std::string_view> params = listItems(f->longname);
    if (params.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); i++) {
        std::string_view a = args[i];
        if (a == "?") {
            if (!unknownOk) return false;
            continue;
        }
        int rank = argumentRank(t, a, params[i]);
        if (rank == kNoMatch) return false;
        if (rank > 2) {
            // A class converts to its base, and to nothing else here.
            TypeShape as = shapeOf(a), ps = shapeOf(params[i]);
            if (as.pointers || as.arrays || ps.pointers || !derivesFrom(t, as.base, ps.base)) return false;
        }
    }
    return true;
}

// The best of the candidates that take call's arguments as operands.
KdbrEntity* operatorOverload(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates, bool unknownOk)
{
    // Typed once: a call's result (=f(..)) as the overload choice types it.
    std::vector<std::string_view> args = listItems(call->type);
    for (std::string_view& a : args) a = argumentTypeOf(t, a, call);
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](KdbrEntity* f) { return !operatorTakes(t, args, f, unknownOk); }),
                     candidates.end());
    // Of two templates that take a pointer, the one whose parameter is a
    // pointer (T* const&) is the more specialised and wins over const T&.
    for (size_t i = 0; i < args.size() && candidates.size() > 1; i++) {
        std::string_view arg = args[i];
        // A function pointer: the one non-template taking it wins.
        if (shapeOf(arg).pointers == 0 || !functionPointerResult(t, arg).empty()) continue;
        auto genericPointers = [&](KdbrEntity* f) {
            std::vector<std::string_view> params = listItems(f->longname);
            TypeShape p = shapeOf(params[i]);
            return genericBase(t, p.base) ? p.pointers : -1;
        };
        int most = -1;
        for (KdbrEntity* f : candidates) most = std::max(most, genericPointers(f));
        if (most > 0)
            candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                            [&](KdbrEntity* f) {
                                                int n = genericPointers(f);
                                                return n >= 0 && n < most;
                                            }),
                             candidates.end());
    }
    return candidates.empty() ? nullptr : bestOverload(t, call, candidates, true);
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
        } else if (Node* n = freeFunctionNode(ringOf(t.functions, e->name), e)) {
            p = n->entity;
            break;
        }
        enterNode(t.functions, e);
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
    for (KdbfFile* f : order)
        for (KdbrEntity& e : f->entities)
            if (!kdbKindIsResolvedCode(e.kind)) passUnresolved(t, &e);
    for (KdbrEntity* e : t.calls) {
        if (writtenOperator(e))
            bindOperator(t, e);
        else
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
        if (p)
            link(e, p);
        else
            standAlone(e);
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
}

int resHidden(const KdbrEntity* e) { return !rs.hidden.empty() && rs.hidden.count(e) ? 1 : 0; }

int resHidesAny(void) { return rs.hidden.empty() ? 0 : 1; }
