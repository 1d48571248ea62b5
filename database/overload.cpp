// Overload resolution. See overload.h for the contract.
#include "database/overload.h"

#include "database/cpplib.h"
#include "database/kdbkind.h"
#include "database/kdbr.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace {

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


// The library class a base text names ("std::string", or "string" where the
// project has no type of the name), else null.
const CppLibraryClass* libraryClassOf(std::string_view name, bool bareAllowed)
{
    if (name.substr(0, 2) == "::") name.remove_prefix(2);
    bool qualified = name.substr(0, 5) == "std::";
    if (!qualified && !bareAllowed) return nullptr;
    if (qualified) name.remove_prefix(5);
    size_t open = name.find('<');
    std::string_view args = open == std::string_view::npos ? std::string_view() : name.substr(open + 1);
    name = name.substr(0, open);
    if (name.find("::") != std::string_view::npos) return nullptr;
    // A template's instance of the standard's characters is the class the
    // library names for it: basic_istringstream<wchar_t> is wistringstream.
    if (!args.empty() && name.substr(0, 6) == "basic_") {
        std::string_view chars = trimBlanks(args.substr(0, args.find_first_of(",>")));
        std::string spelled;
        if (chars == "char")
            spelled = std::string(name.substr(6));
        else if (chars == "wchar_t")
            spelled = "w" + std::string(name.substr(6));
        if (!spelled.empty())
            if (const CppLibraryClass* c = cppLibraryClass(spelled)) return c;
    }
    return cppLibraryClass(name);
}

// The name a type is indexed by: its last word without template arguments.
std::string_view keyName(std::string_view base)
{
    base = base.substr(0, base.find('<'));
    return bareName(base);
}

// The name the project's class queries take: a class's full scoped name
// (see OverloadProject::scopedType) as it is, an instance's its template's,
// else its last word.
std::string_view classKey(std::string_view base)
{
    return base.substr(0, 2) == "::" ? base.substr(0, base.find('<')) : keyName(base);
}

size_t mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

enum Fit { kYes = 0, kMaybe = 1, kSoft = 2, kHard = 3 };
enum Rank { kExact = 0, kPromotion = 1, kConversion = 2, kUser = 3, kEllipsis = 4, kNotTaken = 5 };
enum Category { kUnknownCategory = 0, kLvalue = 1, kRvalue = 2 };

}  // namespace

// Arithmetic type names as one spelling each; the library's integer
// typedefs as the types they name on Linux (LP64).
std::string_view canonicalArithmetic(std::string_view b)
{
    static const std::unordered_map<std::string_view, std::string_view> kNames = {
        {"signed", "int"},
        {"signed int", "int"},
        {"unsigned", "unsigned int"},
        {"short int", "short"},
        {"signed short", "short"},
        {"unsigned short int", "unsigned short"},
        {"long int", "long"},
        {"signed long", "long"},
        {"unsigned long int", "unsigned long"},
        {"long unsigned int", "unsigned long"},
        {"long long int", "long long"},
        {"unsigned long long int", "unsigned long long"},
        {"size_t", "unsigned long"},
        {"std::size_t", "unsigned long"},
        {"ssize_t", "long"},
        {"ptrdiff_t", "long"},
        {"std::ptrdiff_t", "long"},
        {"intptr_t", "long"},
        {"uintptr_t", "unsigned long"},
        {"int8_t", "signed char"},
        {"uint8_t", "unsigned char"},
        {"int16_t", "short"},
        {"uint16_t", "unsigned short"},
        {"int32_t", "int"},
        {"uint32_t", "unsigned int"},
        {"int64_t", "long"},
        {"uint64_t", "unsigned long"},
        {"std::int8_t", "signed char"},
        {"std::uint8_t", "unsigned char"},
        {"std::int16_t", "short"},
        {"std::uint16_t", "unsigned short"},
        {"std::int32_t", "int"},
        {"std::uint32_t", "unsigned int"},
        {"std::int64_t", "long"},
        {"std::uint64_t", "unsigned long"}};
    auto it = kNames.find(b);
    return it == kNames.end() ? b : it->second;
}

// ---- Type texts ------------------------------------------------------------

std::string_view nextListItem(std::string_view v, size_t& at)
{
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    const size_t from = at;
    int depth = 0;
    bool number = false;  // within a number, where "'" separates digits (1'000)
    size_t i = from;
    for (; i < v.size(); i++) {
        char c = v[i];
        if (ident(c)) {
            // A word starts here, unless a number goes on past a separator.
            if (i == from || !(ident(v[i - 1]) || (number && v[i - 1] == '\''))) {
                number = std::isdigit(static_cast<unsigned char>(c));
                // An operator's name in an argument's fact (=operator<<(a,b),
                // {F}::operator->()) opens and closes nothing.
                if (v.compare(i, 8, "operator") == 0 && (i + 8 == v.size() || !ident(v[i + 8]))) {
                    i += 8;
                    while (i < v.size() && strchr("<>=!+-*/%&|^~", v[i])) i++;
                    if (i == v.size()) break;
                    c = v[i];
                    number = false;
                }
            }
            if (ident(c)) continue;
        }
        if (c == '\'' && number) continue;
        number = false;
        if (c == '"' || c == '\'') {
            // Quoted text ('x', "a,b") up to its closing quote.
            for (i++; i < v.size() && v[i] != c; i++)
                if (v[i] == '\\') i++;
            if (i >= v.size()) break;
        } else if (c == '-' && i + 1 < v.size() && v[i + 1] == '>') {
            i++;  // an arrow closes no "<"
        } else if (c == '<' || c == '(' || c == '[' || c == '{') {
            depth++;
        } else if ((c == '>' || c == ')' || c == ']' || c == '}') && depth > 0) {
            depth--;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    i = std::min(i, v.size());
    at = i + 1;
    return trimBlanks(v.substr(from, i - from));
}

std::string_view trimBlanks(std::string_view v)
{
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

size_t findTopLevel(std::string_view text, std::string_view what, bool last)
{
    size_t found = std::string_view::npos;
    int depth = 0;
    for (size_t i = 0; i < text.size() && !what.empty(); i++) {
        if (text[i] == '<') depth++;
        if (text[i] == '>') depth--;
        if (depth != 0 || text.compare(i, what.size(), what) != 0) continue;
        found = i;
        if (!last) break;
        i += what.size() - 1;
    }
    return found;
}

// The top-level items of a list's inside ("a, b<c,d>, e"), each without
// its blanks.
static std::vector<std::string_view> topLevelItems(std::string_view v)
{
    std::vector<std::string_view> out;
    for (size_t at = 0; at <= v.size();) out.push_back(nextListItem(v, at));
    return out;
}

const char* closingParenthesis(const char* open)
{
    if (!open || *open != '(') return nullptr;
    int depth = 0;
    for (const char* c = open; *c; c++) {
        if (*c == '"' || *c == '\'') {
            // Quoted text ('(', "a)") up to its closing quote.
            char quote = *c;
            for (c++; *c && *c != quote; c++)
                if (c[0] == '\\' && c[1]) c++;
            if (!*c) break;
        } else if (*c == '(') {
            depth++;
        } else if (*c == ')' && --depth == 0) {
            return c;
        }
    }
    return strrchr(open, ')');
}

size_t closingBracket(std::string_view text, size_t open)
{
    if (open >= text.size()) return std::string_view::npos;
    char o = text[open];
    char c = o == '<' ? '>' : o == '(' ? ')' : o == '[' ? ']' : o == '{' ? '}' : '\0';
    int depth = 0;
    for (size_t i = open; c && i < text.size(); i++) {
        if (text[i] == o) depth++;
        if (text[i] == c && --depth == 0) return i;
    }
    return std::string_view::npos;
}

std::vector<std::string_view> listItems(const char* text)
{
    const char* open = text ? strchr(text, '(') : nullptr;
    if (open && callOperatorName(text, open)) open = strchr(open + 1, '(');
    if (!open) return {};
    std::string_view v(open + 1);
    v = v.substr(0, kdbShownConditionAt(v));
    // The list's own ")": template arguments written after it
    // ("(a)<sizeof ( T )>") hold parentheses of their own.
    const char* shut = closingParenthesis(open);
    size_t close = shut && size_t(shut - open - 1) < v.size() ? size_t(shut - open - 1) : v.rfind(')');
    if (close == std::string_view::npos) return {};
    v = v.substr(0, close);
    if (v.empty() || v == "void") return {};
    return topLevelItems(v);
}

TypeShape shapeOf(std::string_view text)
{
    TypeShape s;
    bool seenPointer = false;
    size_t i = 0;
    // A leading "%" marks an rvalue argument, "~" one of unknown value
    // category: no part of its type.
    while (i < text.size() && (text[i] == '%' || text[i] == '~' || text[i] == ' ')) i++;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ') {
            i++;
            continue;
        }
        if (c == '*') {
            s.pointers++;
            seenPointer = true;
            s.constTop = false;
            i++;
            continue;
        }
        if (c == '&') {
            s.reference++;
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
            if (s.arrays == 1 && close != std::string_view::npos) {
                int bound = 0;
                bool number = false;
                for (size_t k = i + 1; k < close && bound >= 0; k++) {
                    char d = text[k];
                    if (d == ' ') continue;
                    number = d >= '0' && d <= '9' && bound < 100000000;
                    bound = number ? bound * 10 + (d - '0') : -1;
                }
                s.length = number && bound > 0 ? bound : 0;
            }
            i = close == std::string_view::npos ? text.size() : close + 1;
            continue;
        }
        if (word == "(" || word == ")") {
            i = j;
            continue;
        }
        if (word == "const") {
            if (!seenPointer)
                s.constBase = true;
            else
                s.constTop = true;
        } else if (word == "volatile") {
            if (!seenPointer) s.volatileBase = true;
        } else if (word != "struct" && word != "class" && word != "typename" && word != "enum" && !seenPointer) {
            if (!s.base.empty()) s.base += ' ';
            s.base.append(word);
        }
        i = j;
    }
    if (s.base.rfind("::std::", 0) == 0) s.base.erase(0, 2);
    if (s.reference > 2) s.reference = 2;
    return s;
}

std::string_view bareName(std::string_view name)
{
    size_t colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

std::string_view returnTypeOf(const char* type)
{
    std::string_view v = type ? type : "";
    size_t open = v.rfind('(');
    if (open != std::string_view::npos) v = v.substr(0, open);
    return declaredTypeOf(v);
}

std::string_view declaredTypeOf(std::string_view v)
{
    for (bool again = true; again;) {
        again = false;
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        for (std::string_view word : {"inline ", "static ", "extern ", "thread_local ", "virtual ", "constexpr ", "friend ", "mutable "})
            if (v.substr(0, word.size()) == word) {
                v.remove_prefix(word.size());
                again = true;
            }
    }
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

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

int arithmeticClass(std::string_view b)
{
    static const std::unordered_map<std::string_view, int> kinds = {{"bool", 1},        {"char", 1},
                                                                    {"signed char", 1}, {"unsigned char", 1},
                                                                    {"short", 1},       {"unsigned short", 1},
                                                                    {"wchar_t", 1},     {"char8_t", 1},
                                                                    {"char16_t", 1},    {"char32_t", 1},
                                                                    {"int", 2},         {"unsigned int", 2},
                                                                    {"long", 2},        {"unsigned long", 2},
                                                                    {"long long", 2},   {"unsigned long long", 2},
                                                                    {"__int128", 2},    {"unsigned __int128", 2},
                                                                    {"__int128_t", 2},  {"__uint128_t", 2},
                                                                    {"float", 3},       {"double", 4},
                                                                    {"long double", 4}};
    auto it = kinds.find(canonicalArithmetic(b));
    return it == kinds.end() ? 0 : it->second;
}

std::string_view promotedArithmetic(std::string_view b)
{
    b = canonicalArithmetic(b);
    int k = arithmeticClass(b);
    if (k == 0) return {};
    if (k != 1) return b;
    return b == "char32_t" ? "unsigned int" : "int";
}

std::string_view commonArithmetic(std::string_view a, std::string_view b)
{
    a = promotedArithmetic(a);
    b = promotedArithmetic(b);
    if (a.empty() || b.empty()) return {};
    for (std::string_view floating : {"long double", "double", "float"})
        if (a == floating || b == floating) return floating;
    if (a == b) return a;
    // Integers by rank; where the signed one is no wider than the unsigned
    // one (LP64: int 32 bits, long and long long 64), the unsigned one of
    // the higher rank.
    struct Int {
        std::string_view name;
        int rank, bits;
        bool isUnsigned;
    };
    static const Int kInts[] = {{"int", 1, 32, false},       {"unsigned int", 1, 32, true},
                                {"long", 2, 64, false},      {"unsigned long", 2, 64, true},
                                {"long long", 3, 64, false}, {"unsigned long long", 3, 64, true}};
    const Int *x = nullptr, *y = nullptr;
    for (const Int& i : kInts) {
        if (i.name == a) x = &i;
        if (i.name == b) y = &i;
    }
    if (!x || !y) return {};  // __int128 and the like: not decided here
    if (x->isUnsigned == y->isUnsigned) return x->rank > y->rank ? x->name : y->name;
    const Int* u = x->isUnsigned ? x : y;
    const Int* s = x->isUnsigned ? y : x;
    if (u->rank >= s->rank) return u->name;
    if (s->bits > u->bits) return s->name;
    for (const Int& i : kInts)
        if (i.rank == s->rank && i.isUnsigned) return i.name;
    return {};
}

std::string conditionalType(std::string_view a, std::string_view b)
{
    TypeShape x = shapeOf(a), y = shapeOf(b);
    if (x.arrays || y.arrays) return {};
    if (!x.pointers && !y.pointers) return std::string(commonArithmetic(x.base, y.base));
    if (x.reference || y.reference) return {};
    // A pointer and a null pointer: nullptr, or an integer, which valid
    // code writes there only as a null pointer constant (0, NULL).
    auto null = [](const TypeShape& s) {
        int k = arithmeticClass(s.base);
        return !s.pointers && (s.base == "std::nullptr_t" || k == 1 || k == 2);
    };
    if (x.pointers && null(y)) return std::string(a);
    if (y.pointers && null(x)) return std::string(b);
    if (x.pointers != y.pointers || x.pointers != 1 || canonicalArithmetic(x.base) != canonicalArithmetic(y.base) ||
        x.volatileBase || y.volatileBase)
        return {};
    std::string out = x.constBase || y.constBase ? "const " : "";
    out += canonicalArithmetic(x.base);
    out += " *";
    return out;
}

bool namesTypeAlone(std::string_view type)
{
    if (type.substr(0, 2) == "::") type.remove_prefix(2);
    return !type.empty() && (std::isalpha(static_cast<unsigned char>(type[0])) || type[0] == '_') &&
           type.find_first_of("*&[(<{ ") == std::string_view::npos && type.substr(0, 5) != "std::" &&
           !arithmeticClass(type) && type != "void";
}

bool namesObjectOfType(std::string_view type)
{
    if (type.substr(0, 6) == "const ") type.remove_prefix(6);
    return namesTypeAlone(type);
}

bool namesTypeOrInstance(std::string_view type)
{
    if (type.empty() || type.back() != '>') return namesTypeAlone(type);
    type = type.substr(0, type.find('<'));
    if (type.substr(0, 2) == "::") type.remove_prefix(2);
    if (type.substr(0, 5) == "std::" && type.size() > 5) type.remove_prefix(5);
    return namesTypeAlone(type);
}

// The arguments of a template's instance ("std::map<K, ::a::Y>"), each
// without its blanks; empty where the text is no instance.
static std::vector<std::string_view> instanceArguments(std::string_view type)
{
    size_t open = type.find('<');
    if (open == std::string_view::npos || type.empty() || type.back() != '>') return {};
    return topLevelItems(type.substr(open + 1, type.size() - open - 2));
}

bool sameBase(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    // A library template's instance ("std::vector<::a::Val>") is its
    // template's with arguments of one type each, a class's scoped name
    // only that class: compared argument by argument, so that the one
    // written where no scope was read still meets it.
    if (a.substr(0, 2) != "::" && b.substr(0, 2) != "::" && !a.empty() && a.back() == '>' && !b.empty() &&
        b.back() == '>' && a.substr(0, a.find('<')) == b.substr(0, b.find('<'))) {
        std::vector<std::string_view> x = instanceArguments(a), y = instanceArguments(b);
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); i++) {
            TypeShape sx = shapeOf(x[i]), sy = shapeOf(y[i]);
            if (x[i] != y[i] && (sx.pointers != sy.pointers || sx.constBase != sy.constBase || sx.reference != sy.reference ||
                                 !sameBase(sx.base, sy.base)))
                return false;
        }
        return true;
    }
    // A class's full scoped name ("::a::Val") is that class: another such
    // name is another class; a name as written (a template's instance, a
    // text no scope was read for) is it where the path ends as written.
    bool scopedA = a.substr(0, 2) == "::", scopedB = b.substr(0, 2) == "::";
    if (scopedA && scopedB) return false;
    if (scopedA || scopedB) {
        std::string_view path = scopedA ? a.substr(2) : b.substr(2), written = scopedA ? b : a;
        return path == written || (path.size() > written.size() + 2 &&
                                   path.compare(path.size() - written.size(), written.size(), written) == 0 &&
                                   path.compare(path.size() - written.size() - 2, 2, "::") == 0);
    }
    if (a.size() < b.size()) std::swap(a, b);
    return b.size() + 2 < a.size() && b.find("::") == std::string_view::npos &&
           a.compare(a.size() - b.size(), b.size(), b) == 0 && a.compare(a.size() - b.size() - 2, 2, "::") == 0;
}

// ---- The choice --------------------------------------------------------------

static bool isFunctionTemplate(const KdbrEntity* f);

struct OverloadChooser::Param {
    std::string text;
    TypeShape shape;
    bool generic = false;
    bool fixed = false;    // generic, but the class template's parameter
    bool injected = false;  // its member's class named alone (LLP in LLP<T>: the instance itself)
    // A template's instance whose arguments the function template deduces
    // (const Optional<U>&): only that template's instances take it, by no
    // conversion.
    bool deduced = false;
    // Generic only because nothing here defines its type, in a function
    // that is no template (gunichar of the C library a header includes).
    bool outside = false;
    std::string fnResult;  // a function pointer's result type, else empty
};

struct OverloadChooser::Signature {
    const KdbrEntity* entity = nullptr;
    std::vector<Param> params;  // without the ellipsis
    bool ellipsis = false;
    // The last parameter is a function parameter pack (A&&... of template
    // <class... A>): it takes no argument or as many as are left, each as
    // that parameter would.
    bool pack = false;
    bool generic = false;  // a parameter is a template parameter
    size_t key = 0;        // of its parameters' type names and pointers
    // A function template's std::enable_if condition (kKdbTemplateEnable),
    // and its template parameters' names by place; empty where it has none.
    std::string enable;
    std::vector<std::string> header;
};

// Whether two signatures have parameters of the same types, a parameter's
// own const aside (f(const size_t) is f(size_t)), with no pack or ellipsis.
static bool sameParameterTypes(const OverloadChooser::Signature& a, const OverloadChooser::Signature& b)
{
    if (a.params.size() != b.params.size() || a.ellipsis || b.ellipsis || a.pack || b.pack) return false;
    for (size_t i = 0; i < a.params.size(); i++) {
        const TypeShape& x = a.params[i].shape;
        const TypeShape& y = b.params[i].shape;
        bool indirect = x.pointers || x.reference || x.arrays;
        if (x.base != y.base || x.pointers != y.pointers || x.arrays != y.arrays || x.reference != y.reference ||
            (indirect && x.constBase != y.constBase) || a.params[i].generic || b.params[i].generic)
            return false;
    }
    return true;
}

struct OverloadChooser::Index {
    std::vector<KdbrEntity*> list;
    // Positions in the list by parameter types' names and count; templates.
    std::unordered_map<size_t, std::vector<uint32_t>> byKey;
    std::vector<uint32_t> generic;
};

struct OverloadChooser::Arg {
    std::string text;
    TypeShape shape;
    bool unknown = false;
    bool braced = false;  // a braced list ({a, b}): "%{}"
    int category = kUnknownCategory;
    std::string fnResult;
    bool fnWritten = false;
    size_t key = 0;
};

struct OverloadChooser::Ics {
    int fit = kYes;
    int rank = kExact;
    bool unknown = false;  // the argument's type is not known
    bool qual = false;     // an exact match with a qualification adjustment
    bool toBool = false;   // a pointer or member pointer to bool
    bool derived = false;  // derived to base
    int distance = 0;      // how far that base is: a nearer one is better
    bool toVoid = false;   // a pointer to an object to void *
    bool generic = false;  // a template parameter takes it
    bool rvalueArg = false;
    // A user-defined conversion between two types neither of which is a
    // class of the project: whether one exists is a guess.
    bool guessed = false;
    // A user-defined conversion's target (the parameter's class): two
    // conversions to different classes are not compared further.
    std::string_view userTarget;
    int ref = 0;    // binds "&" (1) or "&&" (2)
    int refCv = 0;  // cv-qualifiers of the type a reference refers to
    // A temporary of unknown type ({a, b}) bound to a reference: the type
    // the reference refers to, so that two of one type compare.
    std::string_view unknownRefBase;
};

OverloadChooser::OverloadChooser(OverloadProject& project) : project_(project) {}

OverloadChooser::~OverloadChooser() = default;

namespace {

using Ics = OverloadChooser::Ics;

Ics fitOf(int fit, int rank)
{
    Ics r;
    r.fit = fit;
    r.rank = rank;
    return r;
}

size_t keyOfType(const TypeShape& s)
{
    size_t h = std::hash<std::string_view>()(keyName(canonicalArithmetic(s.base)));
    return mix(h, size_t(s.pointers + s.arrays));
}

// -1 x converts worse than y, 1 better, 0 neither.
int compareIcs(const Ics& x, const Ics& y)
{
    if (x.unknown || y.unknown) {
        // A temporary of unknown type binds "&&" before "const &" of one type.
        if (x.unknown && y.unknown && x.rvalueArg && y.rvalueArg && x.ref && y.ref && x.ref != y.ref &&
            !x.unknownRefBase.empty() && x.unknownRefBase == y.unknownRefBase)
            return x.ref == 2 ? 1 : -1;
        return 0;
    }
    if (x.rank != y.rank) return x.rank < y.rank ? 1 : -1;
    if (x.rank == kConversion && x.toBool != y.toBool) return x.toBool ? -1 : 1;
    // A nearer base before a farther one, and either before void *.
    if (x.rank == kConversion && x.derived && y.derived && x.distance != y.distance)
        return x.distance < y.distance ? 1 : -1;
    if (x.rank == kConversion && (x.derived && y.toVoid)) return 1;
    if (x.rank == kConversion && (y.derived && x.toVoid)) return -1;
    if (x.rank == kExact && x.qual != y.qual) return x.qual ? -1 : 1;
    if (x.rank == kUser && x.userTarget != y.userTarget) return 0;
    if (x.ref && y.ref) {
        // An rvalue binds "&&" first; of an argument whose value category
        // is not known, the two say nothing.
        if (x.ref != y.ref) return x.rvalueArg ? (x.ref == 2 ? 1 : -1) : 0;
        if (x.refCv != y.refCv) return x.refCv < y.refCv ? 1 : -1;
    }
    return 0;
}

// What a function template's own type parameter (a parameter written as
// T, T*, const T&, T&& ...) deduces from one argument, as one text; empty
// where the argument decides nothing (its type not known, a class
// template's parameter the instance fixes, a function pointer).
// By value an array decays and the argument's own const is dropped; a
// reference keeps both; what the parameter writes itself (its pointers,
// the const of const T&) is not part of T; a forwarding reference makes T
// an lvalue reference for an lvalue.
std::string deducedArgument(const OverloadChooser::Arg& a, const OverloadChooser::Param& p)
{
    const TypeShape& ps = p.shape;
    if (!p.generic || p.fixed || a.unknown || a.fnWritten || !a.fnResult.empty()) return {};
    TypeShape as = a.shape;
    bool forwarding = ps.reference == 2 && ps.pointers == 0 && !ps.constBase;
    if (forwarding && a.category == kUnknownCategory) return {};
    if (ps.reference == 0 && as.arrays) {
        as.pointers += 1;
        as.arrays -= 1;
    }
    if (as.pointers < ps.pointers || (ps.arrays && as.arrays < ps.arrays)) return {};
    int pointers = as.pointers - ps.pointers;
    int arrays = as.arrays - ps.arrays;
    bool constant = as.constBase;
    if (pointers == 0 && arrays == 0 && (ps.reference == 0 || ps.constBase)) constant = false;
    if (pointers > 0 && ps.pointers == 0 && ps.reference == 0) constant = as.constBase;
    // The base, then "|" and what is around it.
    std::string out(canonicalArithmetic(as.base));
    out += '|';
    if (constant) out += "const";
    out.append(size_t(pointers), '*');
    for (int i = 0; i < arrays; i++) out += "[]";
    if (forwarding && a.category == kLvalue) out += "&";
    return out;
}

// Whether a type text names a template parameter as one of an instance's
// arguments (Vec<T>, Map<K, Vec<T>>): the word itself anywhere in it.
bool templateParameterWritten(std::string_view type, std::string_view name)
{
    if (name.empty()) return false;
    for (size_t at = type.find(name); at != std::string_view::npos; at = type.find(name, at + 1)) {
        size_t end = at + name.size();
        bool before = at == 0 || !(std::isalnum(static_cast<unsigned char>(type[at - 1])) || type[at - 1] == '_' ||
                                   type[at - 1] == ':');
        bool after = end == type.size() || !(std::isalnum(static_cast<unsigned char>(type[end])) || type[end] == '_');
        if (before && after) return true;
    }
    return false;
}

// Whether two deduced texts (deducedArgument) name one type.
bool sameDeduced(std::string_view x, std::string_view y)
{
    if (x == y) return true;
    size_t cx = x.rfind('|'), cy = y.rfind('|');
    return x.substr(cx) == y.substr(cy) && sameBase(x.substr(0, cx), y.substr(0, cy));
}

}  // namespace

// A parameter of an instance of a class template whose arguments the
// function template deduces (const Vec<T>&), given an argument of an
// instance of that template (Vec<Big>): each argument written as a type
// parameter alone deduces what the argument's instance has in its place,
// as T of a plain T would (deducedArgument's text), and must agree with
// what the other parameters deduce of it. False where they disagree.
bool OverloadChooser::deducedFromInstance(const Arg& a, const Param& p, const KdbrEntity* f,
                                          std::vector<std::pair<std::string_view, std::string>>& deductions)
{
    if (a.unknown || a.shape.pointers != p.shape.pointers) return true;
    std::string_view pb = p.shape.base, ab = a.shape.base;
    size_t po = pb.find('<'), ao = ab.find('<');
    if (po == std::string_view::npos || ao == std::string_view::npos || !sameBase(pb.substr(0, po), ab.substr(0, ao)))
        return true;
    std::vector<std::string_view> want = instanceArguments(pb), have = instanceArguments(ab);
    if (want.size() != have.size()) return true;
    for (size_t i = 0; i < want.size(); i++) {
        std::string_view name = want[i];
        if (name.empty() || name.find_first_of(" *&<:[(") != std::string_view::npos ||
            !(project_.isTemplateParameter(name) || project_.templateParameterAt(name, f)))
            continue;
        TypeShape s = shapeOf(have[i]);
        if (s.base.empty() || s.arrays) continue;
        std::string d(canonicalArithmetic(s.base));
        d += '|';
        if (s.constBase) d += "const";
        d.append(size_t(s.pointers), '*');
        bool seen = false;
        for (const auto& known : deductions)
            if (known.first == name) {
                if (!sameDeduced(known.second, d)) return false;
                seen = true;
            }
        if (!seen) deductions.emplace_back(name, std::move(d));
    }
    return true;
}

std::string_view OverloadChooser::functionPointerResult(std::string_view text)
{
    size_t star = text.find("( * ) (");
    if (star != std::string_view::npos) return text.substr(0, star);
    if (text.find_first_of("*[(") != std::string_view::npos) return {};
    size_t start = text.find_first_not_of(" %");
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    if (text.substr(0, 6) == "const ") text.remove_prefix(6);
    text = bareName(text.substr(0, text.find_first_of(" &")));
    return project_.pointerTypedefResult(text);
}

// A type's base as one spelling: an arithmetic type's, a typedef's of one
// as that type's.
std::string_view OverloadChooser::arithmeticBase(std::string_view base, const KdbrEntity* context)
{
    std::string_view b = canonicalArithmetic(base);
    if (b.empty() || arithmeticClass(b)) return b;
    std::string_view named = project_.arithmeticTypedef(b, context);
    return named.empty() ? b : named;
}

// A typedef of the project that names a library class (view_t of
// std::basic_string_view<char>): the library's class (std::string_view), so
// that an argument of the typedef and a parameter of the class, or of the
// typedef, are one type, which no other overload takes better.
void OverloadChooser::readLibraryTypedef(std::string& base)
{
    if (base.empty() || arithmeticClass(base) || libraryClassOf(base, false)) return;
    std::string_view target = project_.typedefTarget(base);
    if (target.empty()) return;
    // (An instance keeps its arguments: a list of strings is no list of
    // numbers.)
    size_t angle = target.find('<');
    if (const CppLibraryClass* c = libraryClassOf(target, false))
        base = "std::" + std::string(c->name) + std::string(angle == std::string_view::npos ? "" : target.substr(angle));
}

// A class's typedef of a pointer (typedef const char* Name; in S) is the
// pointer: a parameter or an argument of it takes and is taken as its
// target is, with the pointers, const and reference the use adds (const
// Name is the pointer itself const).
void OverloadChooser::readPointerTypedef(TypeShape& shape, const KdbrEntity* owner)
{
    if (shape.base.empty() || arithmeticClass(shape.base)) return;
    std::string_view target = project_.memberPointerTypedef(shape.base, owner);
    if (target.empty()) return;
    TypeShape t = shapeOf(target);
    if (t.pointers == 0) return;
    t.constTop = shape.pointers ? shape.constTop : t.constTop || shape.constBase;
    t.pointers += shape.pointers;
    t.arrays += shape.arrays;
    t.reference = shape.reference;
    t.base = std::string(arithmeticBase(t.base, owner));
    shape = std::move(t);
}

// A class's name, or a template's instance, as the class the context's
// scope finds (see OverloadProject::scopedType); any other name as it is.
void OverloadChooser::scope(std::string& base, const KdbrEntity* context)
{
    if (base.empty() || !namesTypeOrInstance(base)) return;
    std::string_view scoped = project_.scopedType(base, context);
    if (!scoped.empty()) base = std::string(scoped);
}

OverloadChooser::Param OverloadChooser::paramOf(std::string_view text, const KdbrEntity* owner, const KdbrEntity* fn)
{
    Param p;
    p.text = std::string(text);
    p.shape = shapeOf(text);
    p.shape.base = std::string(arithmeticBase(p.shape.base, fn ? fn : owner));
    readLibraryTypedef(p.shape.base);
    // A type the member's class declares (using CharPointerType = ...): what
    // it names.
    if (!arithmeticClass(p.shape.base) && (owner || p.shape.base.find("::") != std::string::npos)) {
        std::string_view named = project_.memberAlias(p.shape.base, owner);
        if (!named.empty()) p.shape.base = std::string(named);
    }
    if (owner || p.shape.base.find("::") != std::string::npos) readPointerTypedef(p.shape, owner);
    p.fnResult = std::string(functionPointerResult(text));
    // A parameter's text keeps decltype's word alone: decltype (nullptr),
    // the null pointer's own type, is the one a parameter list writes.
    if (p.shape.base == "decltype") p.shape.base = "std::nullptr_t";
    // A template's type parameter, also one named like a class of the
    // project (template <class Node> void show(Node *)).
    // A name only a class declares (enum Type in Shader) is no template
    // parameter in its members' parameters, where the class's scope finds it.
    p.generic = p.fnResult.empty() &&
                (project_.templateParameterAt(p.shape.base, fn) ||
                 (project_.isTemplateParameter(p.shape.base) &&
                  (!namesTypeOrInstance(p.shape.base) || project_.scopedType(p.shape.base, fn).empty()))) &&
                !(p.shape.base.empty() || arithmeticClass(p.shape.base) || p.shape.base == "void");
    p.fixed = p.generic && owner && project_.classTemplateParameter(p.shape.base, owner);
    p.outside = p.generic && !p.fixed && fn && !isFunctionTemplate(fn) && !project_.templateParameterAt(p.shape.base, fn);
    p.injected = owner && owner->name && p.shape.base == owner->name;
    if (!p.generic && p.fnResult.empty()) scope(p.shape.base, fn);
    size_t open = p.shape.base.find('<');
    if (!p.generic && p.fnResult.empty() && open != std::string::npos && p.shape.base.back() == '>') {
        std::string inner = "(" + p.shape.base.substr(open + 1, p.shape.base.size() - open - 2) + ")";
        for (std::string_view item : listItems(inner.c_str())) {
            std::string base = shapeOf(item).base;
            if ((project_.isTemplateParameter(base) || project_.templateParameterAt(base, fn)) &&
                !arithmeticClass(base) && !(owner && project_.classTemplateParameter(base, owner)))
                p.deduced = true;
        }
    }
    return p;
}

// A parameter of a class template's parameter type (add(const ElementType&))
// as the instance the call goes through has it (const Identifier &, of an
// Array<Identifier>); p itself where the call shows no instance.
const OverloadChooser::Param& OverloadChooser::instanceParam(const KdbrEntity* call, const KdbrEntity* f, const Param& p)
{
    if (p.injected && call) return injectedParam(call, f, p);
    if (!p.fixed || !call) return p;
    std::string argument = project_.instanceArgument(call, f, p.shape.base);
    if (argument.empty() || argument.find_first_of("*&[(<") != std::string::npos) return p;
    size_t at = p.text.find(p.shape.base);
    if (at == std::string::npos) return p;
    std::string text = p.text;
    text.replace(at, p.shape.base.size(), argument);
    // Each kept until the next choice: what a conversion found refers to it.
    if (substitutedUsed_ == substituted_.size()) substituted_.push_back(std::make_unique<Param>());
    Param& s = *substituted_[substitutedUsed_++];
    s = paramOf(text, kdbKindIsMemberCode(f->kind) ? f->parent : nullptr, f);
    // The instance names its argument where it is declared: a class nested
    // there (Ptr<Term> in Expr, of Expr::Term) is that class, not a name
    // nothing defines.
    if (s.generic && project_.typeKind(keyName(s.shape.base)) != 0) s.generic = s.fixed = false;
    return s.generic ? p : s;
}

// A parameter that names its member's class template alone (RefPtr&& in
// RefPtr<T>) as the instance the call goes through has it (RefPtr<Base>&&
// of a RefPtr<Base>): an instance over other arguments is another class,
// which only a conversion makes it. p itself where the call shows no
// instance.
const OverloadChooser::Param& OverloadChooser::injectedParam(const KdbrEntity* call, const KdbrEntity* f, const Param& p)
{
    std::string instance = project_.callInstance(call, f);
    if (instance.empty() || instance.back() != '>' || p.shape.base.find('<') != std::string::npos) return p;
    std::string written = shapeOf(p.text).base;  // as the parameter writes it, before its scope is read
    size_t at = p.text.find(written);
    if (written.empty() || at == std::string::npos) return p;
    std::string text = p.text;
    text.replace(at, written.size(), instance);
    if (substitutedUsed_ == substituted_.size()) substituted_.push_back(std::make_unique<Param>());
    Param& s = *substituted_[substitutedUsed_++];
    s = paramOf(text, kdbKindIsMemberCode(f->kind) ? f->parent : nullptr, f);
    if (s.generic || s.deduced) return p;
    s.injected = true;
    // An instance over the template's own parameters (RefPtr<T> inside
    // RefPtr) tells no more than the name alone.
    size_t open = s.shape.base.find('<');
    if (open == std::string::npos || s.shape.base.back() != '>') return p;
    std::string inner = "(" + s.shape.base.substr(open + 1, s.shape.base.size() - open - 2) + ")";
    for (std::string_view item : listItems(inner.c_str()))
        if (project_.isTemplateParameter(shapeOf(item).base)) return p;
    return s;
}

namespace {

// A function template's std::enable_if condition (kKdbTemplateEnable) as
// its declarations write it. Two templates of one parameter list whose
// conditions the analyzer could not tell apart (kKdbTemplateWritten) are
// one entity: where its declarations write different conditions, none is
// read (empty).
std::string_view enableLine(const KdbrEntity* f)
{
    const char* mark = "\n" kKdbTemplateEnable;
    std::string_view found;
    const KdbrEntity* q = f;
    for (int n = 0; q && n < 256; n++) {
        const char* at = (q == f || q->representative == f) && q->scope ? strstr(q->scope, mark) : nullptr;
        if (at) {
            std::string_view line(at + strlen(mark));
            line = line.substr(0, line.find('\n'));
            if (!found.empty() && found != line) return {};
            found = line;
        }
        q = q->samename;
        if (q == f) break;
    }
    return found;
}

// A type as a type trait sees it: where the call tells it, its base with
// its pointers, arrays, const and reference.
struct TraitType {
    bool known = false;
    std::string base;
    int pointers = 0, arrays = 0;
    bool constant = false, reference = false;
};

// What a deduced text (deducedArgument: "base|const**[]&") says of T.
TraitType traitTypeOfDeduced(std::string_view d)
{
    TraitType t;
    size_t bar = d.rfind('|');
    if (bar == std::string_view::npos) return t;
    t.known = true;
    t.base = std::string(d.substr(0, bar));
    std::string_view rest = d.substr(bar + 1);
    t.constant = rest.substr(0, 5) == "const";
    for (char c : rest) {
        t.pointers += c == '*';
        t.arrays += c == '[';
        t.reference = t.reference || c == '&';
    }
    return t;
}

// What kind of type a base is, as the traits read it: 'i' integral, 'f'
// floating, 'n' std::nullptr_t, 'v' void, 'e' an enumeration of the
// project, 'c' a class of the project or the library's; '?' not known (a
// typedef the project does not show may be a pointer or a number).
char traitKindOf(OverloadProject& project, std::string_view base)
{
    std::string_view b = canonicalArithmetic(base);
    if (!arithmeticClass(b)) {
        std::string_view named = project.arithmeticTypedef(b, nullptr);
        if (!named.empty()) b = named;
    }
    int k = arithmeticClass(b);
    if (k == 1 || k == 2) return 'i';
    if (k == 3 || k == 4) return 'f';
    if (b == "std::nullptr_t") return 'n';
    if (b == "void") return 'v';
    int kind = project.typeKind(keyName(b));
    if (kind == 2 && b.find('<') == std::string_view::npos) return 'e';
    if (kind == 1) return 'c';
    if (libraryClassOf(b, false)) return 'c';
    return '?';
}

// One trait of the types: 1 true, 0 false, -1 not known.
int traitValue(OverloadProject& project, std::string_view name, const std::vector<TraitType>& types)
{
    for (const TraitType& t : types)
        if (!t.known) return -1;
    if (name == "is_same") {
        if (types.size() != 2) return -1;
        const TraitType &x = types[0], &y = types[1];
        if (x.pointers == y.pointers && x.arrays == y.arrays && x.constant == y.constant &&
            x.reference == y.reference && sameBase(canonicalArithmetic(x.base), canonicalArithmetic(y.base)))
            return 1;
        return traitKindOf(project, x.base) != '?' && traitKindOf(project, y.base) != '?' ? 0 : -1;
    }
    if (types.size() != 1) return -1;
    const TraitType& t = types[0];
    // An array of pointers and a pointer to an array are not told apart.
    if (name == "is_array") return t.reference ? 0 : !t.arrays ? 0 : t.pointers ? -1 : 1;
    if (t.reference || t.arrays) return 0;
    if (t.pointers) return name == "is_pointer" ? 1 : 0;
    char kind = traitKindOf(project, t.base);
    if (kind == '?') return -1;
    if (name == "is_integral") return kind == 'i';
    if (name == "is_floating_point") return kind == 'f';
    if (name == "is_arithmetic") return kind == 'i' || kind == 'f';
    if (name == "is_enum") return kind == 'e';
    if (name == "is_class") return kind == 'c';
    if (name == "is_pointer") return 0;
    return -1;
}

// A standard transform of a type (remove_pointer<T> ...) as a trait sees
// it; not known where the facts of the type do not tell (an array of
// pointers from a pointer to an array).
TraitType transformed(std::string_view name, TraitType t)
{
    if (!t.known) return t;
    if (name == "remove_reference") {
        t.reference = false;
        return t;
    }
    if (name == "remove_cvref") {
        t.reference = false;
        name = "remove_cv";
    }
    // The others leave a reference as it is.
    if (t.reference) return t;
    bool both = t.pointers && t.arrays;
    if (name == "remove_cv" || name == "remove_const") {
        // The const a pointer's facts keep is its pointee's.
        if (!t.pointers) t.constant = false;
        return t;
    }
    if (name == "remove_volatile") return t;
    if (both) return TraitType();
    if (name == "remove_pointer") {
        if (t.pointers) t.pointers--;
        return t;
    }
    if (name == "remove_extent") {
        if (t.arrays) t.arrays--;
        return t;
    }
    if (name == "remove_all_extents") {
        t.arrays = 0;
        return t;
    }
    if (name == "decay") {
        if (t.arrays > 1) return TraitType();
        if (t.arrays) {
            t.arrays = 0;
            t.pointers = 1;
        } else if (!t.pointers) {
            t.constant = false;
        }
        return t;
    }
    return TraitType();
}

// The places of an alias template's record (each a whole argument:
// "is_same<char,0>") replaced by the arguments a use gives it ("?" for
// one it does not give).
std::string substitutePlaces(std::string_view text, const std::vector<std::string>& args)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool argStart = i > 0 && (text[i - 1] == '<' || text[i - 1] == ',');
        if (argStart && std::isdigit(static_cast<unsigned char>(text[i]))) {
            size_t j = i, place = 0;
            for (; j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])); j++)
                place = place * 10 + size_t(text[j] - '0');
            if (j < text.size() && (text[j] == ',' || text[j] == '>')) {
                out += place < args.size() ? args[place] : "?";
                i = j;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// A kKdbTemplateEnable condition with the alias templates it names read
// through their records (kKdbAliasTemplate), each looked up where the
// text naming it is written (the function template, then the alias whose
// record names another). What a reference stands for: a parameter's type
// (@A<args>, at the condition's top level) the condition of the
// std::enable_if its member is (typename A<T>::type of A = std::enable_if
// <C, X>, A<T> of A = std::enable_if_t<C, X>), no condition ("1") where
// A is no such alias; a trait ($A<args>) the standard trait A names; a
// trait's argument the type a standard transform A names. What the facts
// do not tell (no such alias, a record of another kind, too deep) is "?",
// as a trait not read; a trait's argument of that kind "~", which makes
// the trait one not read.
struct AliasReader {
    OverloadProject& project;
    std::string expand(std::string_view text, const KdbrEntity* context, int depth, bool typeText)
    {
        std::string out;
        int angle = 0;
        for (size_t i = 0; i < text.size();) {
            char c = text[i];
            if (c == '@' || c == '$') {
                size_t end = text.size();
                out += reference(text, i, &end, context, depth, typeText || angle > 0);
                i = end;
                continue;
            }
            angle += c == '<' ? 1 : c == '>' ? -1 : 0;
            out += c;
            i++;
        }
        return out;
    }
    std::string reference(std::string_view text, size_t i, size_t* end, const KdbrEntity* context, int depth,
                          bool inType)
    {
        bool trait = text[i] == '$';
        // A type not read makes the trait on it one not read ("~").
        const char* unread = inType ? "~" : "?";
        size_t open = text.find('<', i), close = closingBracket(text, open);
        if (open == std::string_view::npos || close == std::string_view::npos) return unread;
        *end = close + 1;
        bool member = text.compare(*end, 6, "::type") == 0;
        if (member) *end += 6;
        if (depth > 8) return unread;
        std::vector<std::string> args;
        for (std::string_view a : topLevelItems(text.substr(open + 1, close - open - 1)))
            args.push_back(expand(a, context, depth + 1, true));
        const KdbrEntity* alias = nullptr;
        std::string_view record = project.aliasTemplate(text.substr(i + 1, open - i - 1), context, &alias);
        char kind = record.empty() ? ' ' : record[0];
        if (kind == '=' && record.size() > 1 && record[1] == '@') {
            // Another alias with these arguments, its member named where
            // either names it.
            std::string again = substitutePlaces(record.substr(1), args);
            bool named = again.size() > 6 && again.compare(again.size() - 6, 6, "::type") == 0;
            if (named && (member || trait)) return unread;
            if (trait) again[0] = '$';
            if (member) again += "::type";
            size_t stop = 0;
            return reference(again, 0, &stop, alias, depth + 1, inType);
        }
        std::string body = record.size() > 2 && record[1] == ':' ? substitutePlaces(record.substr(2), args) : "";
        if (body.empty()) return trait || inType ? unread : "1";
        if (trait) return kind == 'V' ? "(" + expand(body, alias, depth + 1, false) + ")" : unread;
        if (inType) return kind == 'Y' && !member ? expand(body, alias, depth + 1, true) : unread;
        if (kind == 'E' && member) return "(" + expand(body, alias, depth + 1, false) + ")";
        if (kind == 'T') return member ? "?" : "(" + expand(body, alias, depth + 1, false) + ")";
        return "1";
    }
};

// Whether a kKdbTemplateEnable condition holds a trait not read: a "?"
// where a trait stands (not one of a trait's arguments), or a trait of a
// type an alias names that the facts do not read ("~").
bool unreadTrait(std::string_view cond)
{
    return findTopLevel(cond, "?") != std::string_view::npos || cond.find('~') != std::string_view::npos;
}

// Evaluates a kKdbTemplateEnable condition in three values (1 true, 0
// false, -1 not known: a trait not read, a type the call does not tell).
struct ConditionValue {
    OverloadProject& project;
    const std::vector<TraitType>& places;
    std::string_view text;
    size_t at = 0;
    bool take(char c)
    {
        if (at < text.size() && text[at] == c) {
            at++;
            return true;
        }
        return false;
    }
    int expr()
    {
        int v = conjunction();
        while (take('|')) {
            int w = conjunction();
            v = v == 1 || w == 1 ? 1 : v == 0 && w == 0 ? 0 : -1;
        }
        return v;
    }
    int conjunction()
    {
        int v = unary();
        while (take('&')) {
            int w = unary();
            v = v == 0 || w == 0 ? 0 : v == 1 && w == 1 ? 1 : -1;
        }
        return v;
    }
    int unary()
    {
        if (take('!')) {
            int v = unary();
            return v < 0 ? v : 1 - v;
        }
        if (take('(')) {
            int v = expr();
            return take(')') ? v : -1;
        }
        if (take('?')) return -1;
        if (take('1')) return 1;
        size_t open = text.find('<', at), close = closingBracket(text, open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            at = text.size();
            return -1;
        }
        std::string_view name = text.substr(at, open - at);
        std::vector<TraitType> types;
        for (std::string_view arg : topLevelItems(text.substr(open + 1, close - open - 1)))
            types.push_back(typeOf(arg));
        at = close + 1;
        return traitValue(project, name, types);
    }
    // A trait's argument: a template parameter's place, a fundamental type
    // as written, a standard transform of a type; else not known.
    TraitType typeOf(std::string_view arg) const
    {
        if (arg.empty() || arg == "?") return TraitType();
        if (std::isdigit(static_cast<unsigned char>(arg[0]))) {
            size_t place = 0;
            for (char c : arg) {
                if (!std::isdigit(static_cast<unsigned char>(c))) return TraitType();
                place = place * 10 + size_t(c - '0');
            }
            return place < places.size() ? places[place] : TraitType();
        }
        size_t open = arg.find('<');
        if (open == std::string_view::npos) {
            TraitType t;
            t.known = arithmeticClass(canonicalArithmetic(arg)) != 0 || arg == "void";
            if (t.known) t.base = std::string(arg);
            return t;
        }
        if (arg.back() != '>') return TraitType();
        return transformed(arg.substr(0, open), typeOf(arg.substr(open + 1, arg.size() - open - 2)));
    }
};

}  // namespace

const OverloadChooser::Signature& OverloadChooser::signatureOf(KdbrEntity* f)
{
    uint32_t slot = f->overloadSlot;
    if (slot && slot <= signatures_.size() && signatures_[slot - 1]->entity == f) return *signatures_[slot - 1];
    auto sig = std::make_unique<Signature>();
    sig->entity = f;
    std::vector<std::string_view> items = listItems(f->longname);
    // "..." is recorded as a parameter without a type.
    if (!items.empty() && (items.back() == "..." || items.back().empty())) {
        sig->ellipsis = true;
        items.pop_back();
    }
    size_t key = 0;
    const KdbrEntity* owner = kdbKindIsMemberCode(f->kind) ? f->parent : nullptr;
    for (std::string_view item : items) {
        sig->params.push_back(paramOf(item, owner, f));
        sig->generic = sig->generic || sig->params.back().generic;
        key = mix(key, keyOfType(sig->params.back().shape));
    }
    sig->key = key;
    std::vector<std::string_view> header;
    // A pack's "..." is recorded as the ellipsis after it.
    if (sig->ellipsis && !sig->params.empty() && sig->params.back().generic && templateHeaderOf(f, &header)) {
        const std::string& last = sig->params.back().shape.base;
        for (std::string_view h : header)
            sig->pack = sig->pack || (h.size() == last.size() + 3 && h.substr(0, last.size()) == last &&
                                      h.substr(last.size()) == "...");
    }
    std::string_view enable = enableLine(f);
    if (!enable.empty() && templateHeaderOf(f, &header)) {
        sig->enable = enable.find_first_of("@$") == std::string_view::npos
                          ? std::string(enable)
                          : AliasReader{project_}.expand(enable, f, 0, false);
        for (std::string_view h : header) sig->header.emplace_back(h);
    }
    signatures_.push_back(std::move(sig));
    f->overloadSlot = uint32_t(signatures_.size());
    return *signatures_.back();
}

bool writtenTemplateArguments(const char* callType, std::vector<std::string_view>* out)
{
    out->clear();
    const char* close = callType && callType[0] == '(' ? closingParenthesis(callType) : nullptr;
    if (!close || close[1] != '<') return false;
    std::string_view rest(close + 1);
    if (rest.size() > 6 && rest.substr(rest.size() - 6) == " const") rest.remove_suffix(6);
    if (rest.size() < 2 || rest.back() != '>') return false;
    rest = rest.substr(1, rest.size() - 2);
    if (!rest.empty()) *out = topLevelItems(rest);
    return true;
}

// The blank-separated words of the line of a record's scope that begins
// with mark (a line after the first: mark starts with its newline); false
// where there is no such line.
static bool scopeLineWords(const char* scope, const char* mark, std::vector<std::string_view>* out)
{
    out->clear();
    const char* at = scope ? strstr(scope, mark) : nullptr;
    if (!at) return false;
    std::string_view words(at + strlen(mark));
    words = words.substr(0, words.find('\n'));
    while (!words.empty()) {
        size_t blank = words.find(' ');
        out->push_back(words.substr(0, blank));
        words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
    }
    return true;
}

// Whether a function is a template: its scope lists its own type
// parameters on a line of their own, or its template header (one of
// packs or values alone lists no type parameter); a member of a class
// template that is no template of its own lists neither.
static bool isFunctionTemplate(const KdbrEntity* f)
{
    return f && f->scope &&
           (strstr(f->scope, "\n" kKdbTemplateParameters) != nullptr || strstr(f->scope, "\n" kKdbTemplateHeader) != nullptr);
}

// Whether two functions are declared with one parameter list, as their
// long names write it.
static bool sameParameterList(const KdbrEntity* a, const KdbrEntity* b)
{
    const char* x = a->longname ? std::strchr(a->longname, '(') : nullptr;
    const char* y = b->longname ? std::strchr(b->longname, '(') : nullptr;
    return x && y && std::strcmp(x, y) == 0;
}

// A template's parameter list in its long name, from its "(", and where
// the conditions it shows start in it (npos where it shows none).
static const char* shownConditions(const KdbrEntity* f, size_t* at)
{
    const char* list = f->longname ? std::strchr(f->longname, '(') : nullptr;
    *at = list ? kdbShownConditionAt(list) : std::string_view::npos;
    return list;
}

// Whether two function templates have one parameter list and differ in
// the std::enable_if conditions or constraints their long names show
// (kKdbWrittenCondition, kKdbRequiredCondition).
static bool byWrittenConditionOnly(const KdbrEntity* a, const KdbrEntity* b)
{
    size_t cx, cy;
    const char* x = shownConditions(a, &cx);
    const char* y = shownConditions(b, &cy);
    return cx != std::string_view::npos && cx == cy && std::strncmp(x, y, cx) == 0 && std::strcmp(x + cx, y + cy) != 0;
}

// Whether a template's long name shows a constraint (kKdbRequiredCondition)
// where b's, of one parameter list, shows none: the constrained one is the
// more specialised.
static bool constrainedBeside(const KdbrEntity* a, const KdbrEntity* b)
{
    size_t cx, cy;
    const char* x = shownConditions(a, &cx);
    const char* y = shownConditions(b, &cy);
    if (!x || !y || !std::strstr(x, kKdbRequiredCondition) || std::strstr(y, kKdbRequiredCondition)) return false;
    if (cy == std::string_view::npos) cy = std::strlen(y);
    return cx == cy && std::strncmp(x, y, cx) == 0;
}

bool templateHeaderOf(const KdbrEntity* f, std::vector<std::string_view>* out)
{
    return scopeLineWords(f ? f->scope : nullptr, "\n" kKdbTemplateHeader, out) && !out->empty();
}

namespace {

bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// text with every whole word name replaced by by.
bool replaceWord(std::string& text, std::string_view name, std::string_view by)
{
    bool any = false;
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
        size_t end = at + name.size();
        bool whole = (at == 0 || !identifierChar(text[at - 1])) && (end == text.size() || !identifierChar(text[end]));
        // T::type names no parameter's type the written one fixes.
        if (!whole || text.compare(end, 2, "::") == 0) {
            at = end;
            continue;
        }
        text.replace(at, name.size(), by);
        at += by.size();
        any = true;
    }
    return any;
}

// Whether a written template argument is a value (2, -1, 'c', true,
// nullptr, sizeof (long)), which no type parameter takes.
bool writtenValue(std::string_view w)
{
    if (w.empty()) return false;
    unsigned char c = static_cast<unsigned char>(w[0]);
    // sizeof (T) and alignof (T), and what is made of them (alignof (T) * 2).
    for (std::string_view op : {std::string_view("sizeof"), std::string_view("alignof")})
        if (w.substr(0, op.size()) == op && (w.size() == op.size() || !identifierChar(w[op.size()]))) return true;
    return std::isdigit(c) || c == '-' || c == '\'' || w == "true" || w == "false" || w == "nullptr";
}

}  // namespace

// f's signature for a call that writes template arguments: null where f
// takes none of them (no function template, or one of fewer template
// parameters than written); else its parameters with each written type
// in place of the template parameter it fixes, read from the call's scope.
// Whether a written template argument is a type: a number's, a pointer,
// a reference or a class of the project (a name the project declares no
// type of may be a constant).
bool OverloadChooser::writtenType(std::string_view w)
{
    TypeShape shape = shapeOf(w);
    if (shape.base.empty() || writtenValue(w)) return false;
    return shape.pointers || shape.reference || shape.base == "void" || arithmeticClass(arithmeticBase(shape.base)) ||
           project_.typeKind(keyName(shape.base)) != 0;
}

// Whether the members the template's defaults name (kKdbTemplateRequires)
// exist for the written arguments: a number, pointer, array or enumeration
// has none; a class of the project has those it or a base declares. What
// is not known (a library's class, an instance) is taken to have them.
bool OverloadChooser::defaultsFormed(const KdbrEntity* f, const std::vector<std::string_view>& written,
                                     const KdbrEntity* call)
{
    // Defaults are written once, where the template is first declared: any
    // declaration joined to f may hold them.
    std::vector<std::string_view> needs;
    bool found = false;
    const KdbrEntity* q = f;
    for (int n = 0; q && !found && n < 256; n++) {
        if (q == f || q->representative == f) found = scopeLineWords(q->scope, "\n" kKdbTemplateRequires, &needs);
        q = q->samename;
        if (q == f) break;
    }
    for (std::string_view need : needs) {
        size_t sep = need.find_first_of(".:");
        size_t place = 0;
        for (size_t i = 0; i < sep; i++) place = place * 10 + size_t(need[i] - '0');
        if (sep == std::string_view::npos || place >= written.size() || written[place].empty()) continue;
        bool nested = need[sep] == ':';
        std::string_view member = need.substr(sep + (nested ? 2 : 1));
        TypeShape shape = shapeOf(written[place]);
        std::string base(arithmeticBase(shape.base));
        if (shape.pointers > 0 || shape.arrays > 0 || arithmeticClass(base) || base == "bool" ||
            project_.typeKind(base) == 2)
            return false;
        scope(base, call);
        if (project_.hasMember(base, member, nested) == 0) return false;
    }
    return true;
}

const OverloadChooser::Signature* OverloadChooser::writtenSignature(KdbrEntity* f,
                                                                    const std::vector<std::string_view>& written,
                                                                    const KdbrEntity* call)
{
    std::vector<std::string_view> header;
    if (!templateHeaderOf(f, &header)) return nullptr;
    size_t pack = header.size();
    for (size_t i = 0; i < header.size() && pack == header.size(); i++)
        if (header[i].size() >= 3 && header[i].substr(header[i].size() - 3) == "...") pack = i;
    if (pack == header.size() && written.size() > header.size()) return nullptr;
    const Signature& own = signatureOf(f);
    if (writtenUsed_ == written_.size()) written_.push_back(std::make_unique<Signature>());
    Signature& s = *written_[writtenUsed_++];
    s = own;
    const KdbrEntity* owner = kdbKindIsMemberCode(f->kind) ? f->parent : nullptr;
    for (size_t i = 0; i < written.size(); i++) {
        // A value for a type parameter, a type for a value: not this one.
        bool type = i < header.size() && header[i].substr(0, 1) != "#";
        if (i < pack ? type && writtenValue(written[i]) : header[pack].substr(0, 1) != "#" && writtenValue(written[i]))
            return nullptr;
        if (i < pack && !type && writtenType(written[i])) return nullptr;
    }
    if (!defaultsFormed(f, written, call)) return nullptr;
    for (size_t i = 0; i < written.size() && i < pack; i++) {
        std::string_view name = header[i];
        if (name == "#" || name == "?" || written[i].empty()) continue;
        // The written type as the call's scope finds it.
        std::string type(written[i]);
        std::string base = shapeOf(type).base;
        std::string scoped = base;
        scope(scoped, call);
        size_t at = scoped != base ? type.find(base) : std::string::npos;
        if (at != std::string::npos) type.replace(at, base.size(), scoped);
        for (Param& p : s.params) {
            if (!p.generic && !p.deduced) continue;
            std::string text = p.text;
            if (replaceWord(text, name, type)) p = paramOf(text, owner, f);
        }
    }
    s.generic = false;
    for (const Param& p : s.params) s.generic = s.generic || p.generic;
    return &s;
}

// What marks the name of a template's type parameter that a class of the
// project also bears, where an argument's type is that parameter.
constexpr const char* kParameterMark = "$";

OverloadChooser::Arg OverloadChooser::argOf(std::string_view text, bool marked, const KdbrEntity* call)
{
    Arg a;
    bool rvalue = !text.empty() && text.front() == '%';
    bool unsure = !text.empty() && text.front() == '~';
    if (rvalue || unsure) text.remove_prefix(1);
    a.braced = rvalue && text == "{}";
    a.unknown = text.empty() || text == "?" || a.braced;
    a.text = std::string(text);
    if (a.unknown) {
        // "%?", "%{}": a temporary of unknown type (a lambda, {a, b}).
        if (rvalue) a.category = kRvalue;
        return a;
    }
    a.shape = shapeOf(text);
    a.shape.base = std::string(arithmeticBase(a.shape.base, call));
    // Of a type parameter of the template the call is written in, also one
    // named like a class: no class, and the same parameter wherever it is
    // named, as one of a name no class has is.
    if (call && !a.shape.base.empty() && project_.typeKind(keyName(a.shape.base)) != 0 &&
        project_.templateParameterAt(a.shape.base, call))
        a.shape.base.insert(0, kParameterMark);
    readLibraryTypedef(a.shape.base);
    if (a.shape.base.find("::") != std::string::npos && !arithmeticClass(a.shape.base)) {
        std::string_view named = project_.memberAlias(a.shape.base, nullptr);
        if (!named.empty()) a.shape.base = std::string(named);
    }
    readPointerTypedef(a.shape, call);
    scope(a.shape.base, call);
    // A temporary written before the mark: "C &&".
    if (rvalue || a.shape.reference == 2)
        a.category = kRvalue;
    else if ((marked && !unsure) || a.shape.reference == 1)
        a.category = kLvalue;
    a.fnWritten = text.find("( * ) (") != std::string_view::npos;
    a.fnResult = std::string(functionPointerResult(text));
    a.key = keyOfType(a.shape);
    return a;
}

// One argument's conversion to one parameter as the parts below read it:
// the shapes (the argument's array already a pointer where it decays),
// what kind of type each base is, and the sequence built so far.
struct OverloadChooser::Conversion {
    const Arg& a;
    const Param& p;
    const TypeShape& ps;
    TypeShape as;
    Ics r;
    bool refConst = false;  // a reference parameter refers to a const object
    bool argConst = false;
    bool array = false;     // the argument is an array, passed as a pointer
    int ac = 0, pc = 0;     // arithmeticClass of each base
    int at = 0, pt = 0;     // typeKind of each base (1 class, 2 enumeration)
    Conversion(const Arg& arg, const Param& param) : a(arg), p(param), ps(param.shape), as(arg.shape) {}
};

// How an argument converts to a parameter (see overload.h for the rules):
// an argument of unknown type first, then by the kind of conversion that
// decides, each part a function of its own.
OverloadChooser::Ics OverloadChooser::convert(const Arg& a, const Param& p)
{
    if (a.unknown) return convertUnknown(a, p);
    Conversion c(a, p);
    c.r.rvalueArg = a.category == kRvalue;
    if (a.fnWritten || !p.fnResult.empty()) return convertFunctionPointer(c);
    c.refConst = c.ps.pointers ? c.ps.constTop : c.ps.constBase;
    c.argConst = c.as.pointers ? c.as.constTop : c.as.constBase;
    if (c.ps.arrays) return convertToArrayReference(c);
    c.array = c.as.arrays > 0;
    if (c.array) {
        c.as.pointers += 1;  // an array is passed as a pointer to its first element
        c.as.arrays = 0;
    }
    // The type itself before a template parameter: a type name the project
    // does not define (a library's) looks like one.
    if (c.as.pointers == c.ps.pointers && sameBase(c.as.base, c.ps.base)) return convertSameType(c);
    // A class's object to a type nothing here defines, in a function that
    // is no template: no header outside the code base declares that type
    // as a project class, so it takes the object through a user-defined
    // conversion at best, which is guessed.
    if (p.outside && c.as.pointers == 0 && c.ps.pointers == 0 && !arithmeticClass(c.as.base) &&
        (project_.typeKind(classKey(c.as.base)) == 1 || libraryClassOf(c.as.base, true))) {
        Ics u = userConversion(c, kMaybe);
        u.guessed = true;
        return u;
    }
    if (p.generic) return convertToTemplateParameter(c);
    c.ac = arithmeticClass(c.as.base);
    c.pc = arithmeticClass(c.ps.base);
    c.at = c.ac ? 0 : project_.typeKind(classKey(c.as.base));
    c.pt = c.pc ? 0 : project_.typeKind(classKey(c.ps.base));
    Ics out;
    if (convertToDeducedInstance(c, out)) return out;
    if (convertInstance(c, out)) return out;
    if (convertLibraryClass(c, out)) return out;
    if (c.as.pointers != c.ps.pointers) return convertPointerCount(c);
    if (c.as.pointers > 0) return convertPointer(c);
    return convertValue(c);
}

// An argument of unknown type converts equally to every parameter, but a
// temporary binds no non-const lvalue reference, and "&&" before "const &"
// of one type.
OverloadChooser::Ics OverloadChooser::convertUnknown(const Arg& a, const Param& p)
{
    Ics r;
    r.unknown = true;
    r.fit = kMaybe;
    if (a.category == kRvalue && p.shape.reference) {
        // A temporary: no non-const lvalue reference takes it.
        bool refConst = p.shape.pointers ? p.shape.constTop : p.shape.constBase;
        if (p.shape.reference == 1 && !refConst) return fitOf(kHard, kNotTaken);
        r.rvalueArg = true;
        r.ref = p.shape.reference;
        r.unknownRefBase = p.shape.base;
    }
    return r;
}

// Function pointers (a function's name, an object declared as one, a
// typedef of one): a pointer of the same result, or bool, or a template
// parameter; a null pointer to a parameter of one.
OverloadChooser::Ics OverloadChooser::convertFunctionPointer(const Conversion& c)
{
    const Arg& a = c.a;
    const Param& p = c.p;
    const TypeShape& ps = c.ps;
    Ics r = c.r;
    if (!p.fnResult.empty()) {
        if (a.fnResult.empty())
            return c.as.base == "std::nullptr_t" ? fitOf(kYes, kConversion) : fitOf(kSoft, kNotTaken);
        TypeShape x = shapeOf(a.fnResult), y = shapeOf(p.fnResult);
        return x.pointers == y.pointers && sameBase(x.base, y.base) ? r : fitOf(kSoft, kNotTaken);
    }
    if (p.generic) {
        r.generic = true;
        return ps.pointers <= 1 ? r : fitOf(kSoft, kNotTaken);
    }
    if (ps.pointers || arithmeticClass(ps.base)) {
        if (ps.pointers == 0 && ps.base == "bool") {
            r.rank = kConversion;
            r.toBool = true;
            return r;
        }
        return fitOf(kSoft, kNotTaken);
    }
    return fitOf(kMaybe, kUser);
}

// Binding a reference to the argument itself (or its base class part): no
// rvalue or const object to a non-const "T &", no lvalue to "T &&".
OverloadChooser::Ics OverloadChooser::bindDirect(const Conversion& c, Ics x)
{
    const TypeShape& ps = c.ps;
    if (ps.reference == 1) {
        if (!c.refConst) {
            if (c.a.category == kRvalue) return fitOf(kHard, kNotTaken);
            if (c.argConst || (ps.pointers == 0 && c.as.volatileBase && !ps.volatileBase))
                return fitOf(kHard, kNotTaken);
        }
        x.ref = 1;
        x.refCv = (c.refConst ? 1 : 0) + (ps.pointers == 0 && ps.volatileBase ? 1 : 0);
    } else if (ps.reference == 2) {
        if (c.a.category == kLvalue) return fitOf(kHard, kNotTaken);
        if (c.argConst && !c.refConst) return fitOf(kHard, kNotTaken);
        x.ref = 2;
        x.refCv = c.refConst ? 1 : 0;
    }
    return x;
}

// Binding a reference to a temporary the conversion makes: an rvalue, which
// "&&" takes before "const &" and a non-const "&" not at all.
OverloadChooser::Ics OverloadChooser::bindTemporary(const Conversion& c, Ics x)
{
    if (c.ps.reference == 1 && !c.refConst) {
        x.fit = kSoft;
        x.rank = kNotTaken;
        return x;
    }
    if (c.ps.reference) {
        x.ref = c.ps.reference;
        x.refCv = c.refConst ? 1 : 0;
        x.rvalueArg = true;
    }
    return x;
}

// A reference to an array: only an array of as many dimensions binds to
// it, or of more where the element type is a template parameter.
OverloadChooser::Ics OverloadChooser::convertToArrayReference(const Conversion& c)
{
    const TypeShape& as = c.as;
    const TypeShape& ps = c.ps;
    if (as.pointers != ps.pointers || as.arrays < ps.arrays) return fitOf(kSoft, kNotTaken);
    // Of a bound the parameter writes as a number, only an array of that
    // length ("const char (&)[4]" takes "abc", not "ab").
    if (as.length && ps.length && as.length != ps.length) return fitOf(kHard, kNotTaken);
    if (c.p.generic || (as.arrays == ps.arrays && sameBase(as.base, ps.base)))
        return as.constBase && !ps.constBase ? fitOf(kHard, kNotTaken) : c.r;
    return fitOf(kSoft, kNotTaken);
}

// The type itself: an exact match, a pointer with a qualification
// adjustment (never one that drops const or volatile).
OverloadChooser::Ics OverloadChooser::convertSameType(const Conversion& c)
{
    const TypeShape& as = c.as;
    const TypeShape& ps = c.ps;
    Ics r = c.r;
    if (as.pointers == 0) return bindDirect(c, r);
    if ((as.constBase && !ps.constBase) || (as.volatileBase && !ps.volatileBase)) return fitOf(kHard, kNotTaken);
    r.qual = (ps.constBase && !as.constBase) || (ps.volatileBase && !as.volatileBase);
    if (r.qual && ps.reference == 1 && !c.refConst) return fitOf(kHard, kNotTaken);
    return r.qual ? bindTemporary(c, r) : bindDirect(c, r);
}

// A template parameter deduces the argument's type: a forwarding reference
// takes anything as what it is; a class template's T, which the instance
// fixes, takes what its kind of reference binds.
OverloadChooser::Ics OverloadChooser::convertToTemplateParameter(const Conversion& c)
{
    const TypeShape& as = c.as;
    const TypeShape& ps = c.ps;
    const Param& p = c.p;
    Ics r = c.r;
    // A class template's T* is a pointer the instance fixes, which a
    // null pointer converts to (a function template's T* deduces none).
    if (p.fixed && as.base == "std::nullptr_t" && as.pointers == 0 && ps.pointers > 0)
        return bindTemporary(c, fitOf(kYes, kConversion));
    // A member typedef of a class of the project that the facts do not
    // open (ElemFromList<I, T...>::type, of the instance's arguments) may
    // be a pointer: of unknown type for T*.
    if (as.pointers == 0 && ps.pointers > 0 && !c.ac && as.base.find('<') == std::string::npos) {
        std::string_view b = as.base;
        size_t cut = b.rfind("::");
        if (cut != std::string_view::npos && cut > 0 && b.substr(0, 2) != "::" && b.substr(0, 5) != "std::" &&
            project_.typeKind(keyName(b.substr(0, cut))) == 1 && project_.typeKind(b.substr(cut + 2)) == 0) {
            Ics u = fitOf(kMaybe, kExact);
            u.unknown = true;
            return u;
        }
    }
    if (as.pointers < ps.pointers) return fitOf(kSoft, kNotTaken);
    // A reference's T* deduces nothing from an array: no array decays to
    // a pointer for a reference (a string literal binds const T& as itself).
    if (c.array && ps.reference && ps.pointers) return fitOf(kHard, kNotTaken);
    r.generic = true;
    if (ps.reference == 1 && !c.refConst && c.a.category == kRvalue) return fitOf(kHard, kNotTaken);
    // A function template's own T& of a const lvalue deduces const T: it
    // binds as const T& would.
    if (ps.reference == 1 && !c.refConst && !p.fixed && ps.pointers == 0 && c.argConst) {
        r.ref = 1;
        r.refCv = 1;
        return r;
    }
    if (ps.reference == 2 && p.fixed && c.a.category == kLvalue) return fitOf(kHard, kNotTaken);
    if (ps.reference == 2 && ps.pointers == 0 && !c.refConst && !p.fixed) {
        // A forwarding reference takes anything, as what it is: a const
        // object's T is const, so it binds as const X& (or const X&&) would.
        r.ref = c.a.category == kRvalue ? 2 : 1;
        r.refCv = (c.argConst ? 1 : 0) + (c.as.pointers == 0 && c.as.volatileBase ? 1 : 0);
        return r;
    }
    // const T* of a pointer to a non-const object: T is what it points
    // to, reached by a qualification adjustment (T* takes it as it is).
    if (ps.pointers && as.pointers == ps.pointers && ps.constBase && !as.constBase) r.qual = true;
    return bindDirect(c, r);
}

// A user-defined conversion to the parameter's type, of this fit: its
// result a temporary.
OverloadChooser::Ics OverloadChooser::userConversion(const Conversion& c, int fit)
{
    Ics u = fitOf(fit, kUser);
    u.userTarget = c.ps.base;
    return bindTemporary(c, u);
}

// Whether from converts to to by a standard conversion at most: the second
// step of a user-defined conversion, which takes no other.
bool OverloadChooser::standardly(const Arg& from, const Param& to)
{
    inUserConversion_ = true;
    Ics x = convert(from, to);
    inUserConversion_ = false;
    return x.fit <= kMaybe && x.rank <= kConversion;
}

// Whether a converting constructor of the class cls takes the argument, by
// a standard conversion only; an argument of a type the project does not
// define (a library's, a name not known) may be what one takes.
bool OverloadChooser::constructorTakes(const Conversion& c, std::string_view cls)
{
    const std::vector<KdbrEntity*>* ctors = project_.convertingConstructors(cls);
    // A library class the standard fixes (std::string) is known too.
    bool known = c.at || c.ac || (c.as.pointers == 0 && libraryClassOf(c.as.base, true));
    if (!ctors || !known) return project_.constructsFrom(cls);
    for (KdbrEntity* f : *ctors) {
        const Signature& sig = signatureOf(f);
        if (!sig.params.empty() && standardly(c.a, sig.params[0])) return true;
    }
    return false;
}

// Whether a conversion function of the argument's class cls (or a base's)
// converts to what it names, then by a standard conversion at most, to the
// parameter.
bool OverloadChooser::conversionTakes(const Conversion& c, std::string_view cls)
{
    const std::vector<std::string>* targets = project_.conversionTargets(cls);
    if (!targets) return project_.convertsFrom(cls);
    for (const std::string& target : *targets) {
        bool reference = target.find('&') != std::string::npos;
        if (standardly(argOf(reference ? target : "%" + target, true, nullptr), c.p)) return true;
    }
    return false;
}

// A user-defined conversion: a class of the project converts only through
// a conversion function of the argument's (with its bases) or a constructor
// of the parameter's that takes the argument; a type that is no class of
// the project (argKind, paramKind not 1) may hide either.
OverloadChooser::Ics OverloadChooser::userDefined(const Conversion& c, int argKind, int paramKind)
{
    if (inUserConversion_) return fitOf(kSoft, kNotTaken);
    bool converts = argKind != 1 || (c.as.pointers == 0 && conversionTakes(c, classKey(c.as.base)));
    bool constructs = paramKind != 1 || (c.ps.pointers == 0 && constructorTakes(c, classKey(c.ps.base)));
    if (argKind == 1 && paramKind == 1 ? !(converts || constructs) : !(converts && constructs))
        return fitOf(kSoft, kNotTaken);
    Ics u = userConversion(c, kMaybe);
    u.guessed = argKind != 1 && paramKind != 1;
    return u;
}

// One template with other arguments: the same arguments exactly, a
// parameter's template parameters any; else another type, which a
// library's never converts to (a template of the project may). Returns
// whether that decides (out the sequence).
bool OverloadChooser::convertInstance(Conversion& c, Ics& out)
{
    TypeShape& as = c.as;
    const TypeShape& ps = c.ps;
    Ics r = c.r;
    size_t ao = as.base.find('<'), po = ps.base.find('<');
    // A library typedef (std::ostream) is the specialisation it names
    // (std::basic_ostream<char>), which a parameter of that template takes.
    bool stdName = as.base.compare(0, 5, "std::") == 0;
    if (ao == std::string::npos && po != std::string::npos &&
        (stdName || (as.base.find("::") == std::string::npos && !project_.typeKind(as.base))))
        if (const char* spelled = cppLibraryTemplateOf(std::string_view(as.base).substr(stdName ? 5 : 0))) {
            as.base = "std::" + std::string(spelled);
            ao = as.base.find('<');
        }
    if (!(as.pointers == ps.pointers && (ao != std::string::npos || po != std::string::npos) &&
          sameBase(std::string_view(as.base).substr(0, ao), std::string_view(ps.base).substr(0, po))))
        return false;
    // A class template's name in its own members names the instance the
    // call goes through: an object of that template is of it.
    // And the template named alone where its own name is (another member
    // of the class, a data member of the instance read as the template):
    // that instance too.
    if ((ao == std::string::npos) != (po == std::string::npos) && c.p.injected) {
        out = as.pointers ? r : bindDirect(c, r);
        return true;
    }
    if (ao == std::string::npos || po == std::string::npos) {
        r.unknown = true;
        r.fit = kMaybe;
        out = r;
        return true;
    }
    std::string ai = "(" + as.base.substr(ao + 1, as.base.size() - ao - 2) + ")";
    std::string pi = "(" + ps.base.substr(po + 1, ps.base.size() - po - 2) + ")";
    std::vector<std::string_view> aItems = listItems(ai.c_str()), pItems = listItems(pi.c_str());
    // Arguments one side leaves to their defaults: a parameter's template
    // parameters take them, and a library character template's default
    // (char_traits<char> of basic_ostream<char>) is the one the other side
    // may write.
    std::string_view templ = std::string_view(ps.base).substr(0, po);
    if (templ.substr(0, 2) == "::") templ.remove_prefix(2);
    bool library = templ.substr(0, 5) == "std::";
    if (library) templ.remove_prefix(5);
    auto leftToDefault = [&](const std::vector<std::string_view>& items, size_t i, bool parameterSide) {
        TypeShape y = shapeOf(items[i]);
        if (parameterSide && project_.isTemplateParameter(y.base) && !arithmeticClass(y.base)) return true;
        std::string_view d = library && !items.empty() ? cppLibraryCharacterDefault(templ, i) : std::string_view();
        if (d.empty() || y.pointers || y.reference || y.constBase) return false;
        std::string_view b = y.base;
        if (b.substr(0, 2) == "::") b.remove_prefix(2);
        if (b.substr(0, 5) == "std::") b.remove_prefix(5);
        size_t open = b.find('<');
        if (open == std::string_view::npos || b.back() != '>' || b.substr(0, open) != d) return false;
        std::string inner = "(" + std::string(b.substr(open + 1, b.size() - open - 2)) + ")";
        std::vector<std::string_view> of = listItems(inner.c_str());
        return of.size() == 1 && canonicalArithmetic(trimBlanks(of[0])) == canonicalArithmetic(trimBlanks(items[0]));
    };
    bool same = true;
    for (size_t i = aItems.size(); same && i < pItems.size(); i++) same = leftToDefault(pItems, i, true);
    for (size_t i = pItems.size(); same && i < aItems.size(); i++) same = leftToDefault(aItems, i, false);
    for (size_t i = 0; same && i < aItems.size() && i < pItems.size(); i++) {
        TypeShape x = shapeOf(aItems[i]), y = shapeOf(pItems[i]);
        if (project_.isTemplateParameter(y.base) && !arithmeticClass(y.base) && x.pointers >= y.pointers) {
            r.generic = true;
            continue;
        }
        same = x.pointers == y.pointers && x.constBase == y.constBase &&
               sameBase(canonicalArithmetic(x.base), canonicalArithmetic(y.base));
    }
    if (same)
        out = as.pointers ? r : bindDirect(c, r);
    else if (libraryClassOf(ps.base, false))
        out = fitOf(kSoft, kNotTaken);
    else
        out = userDefined(c, c.at, c.pt);
    return true;
}

// A parameter that is an instance of a class template of the project over
// the function template's own parameters (const Vec<T>&, Matcher<T>) deduces them only
// from an instance of that template or a class (derived from one, which
// the instance rules decide): a pointer, an array or an enumeration makes
// the template no candidate, and so do a null pointer and a library's
// class (the standard's classes derive from none of the project's). A
// number's fact may be a template's arguments read as comparisons, and an
// operand of a template's own parameter type may be any type: those rule
// it out only where something else takes the call. Returns whether that
// decides (out the sequence).
bool OverloadChooser::convertToDeducedInstance(const Conversion& c, Ics& out)
{
    // An alias template (template <class T> using Like = T) is no class.
    if (!c.p.deduced || c.at == 1 || c.pt != 1) return false;
    if (c.as.pointers != c.ps.pointers || c.at == 2 || c.as.base == "std::nullptr_t" ||
        libraryClassOf(c.as.base, true))
        out = fitOf(kHard, kNotTaken);
    else if (c.ac || project_.isTemplateParameter(c.as.base))
        out = fitOf(kSoft, kNotTaken);
    else
        return false;
    return true;
}

// What the standard fixes of library classes (neither a pointer): a class
// converts to itself and its bases, a string to its view, a pointer to its
// characters to a string; a stream to no string, pointer or number. Returns
// whether that decides (out the sequence).
bool OverloadChooser::convertLibraryClass(const Conversion& c, Ics& out)
{
    const TypeShape& as = c.as;
    const TypeShape& ps = c.ps;
    Ics r = c.r;
    const CppLibraryClass* la = as.pointers == 0 && !c.at ? libraryClassOf(as.base, true) : nullptr;
    const CppLibraryClass* lp = ps.pointers == 0 && !c.pt ? libraryClassOf(ps.base, true) : nullptr;
    if (la && lp) {
        std::string_view an = la->name, pn = lp->name;
        if (la == lp) {
            out = bindDirect(c, r);
        } else if (la->stream && lp->chars) {
            out = fitOf(kHard, kNotTaken);
        } else if (cppLibraryDerives(an, pn)) {
            r.rank = kConversion;
            r.derived = true;
            out = bindDirect(c, r);
        } else if (la->chars && lp->chars && lp->view && !la->view && strcmp(la->chars, lp->chars) == 0) {
            out = userConversion(c, kYes);
        } else {
            out = fitOf(la->stream || lp->stream ? kHard : kSoft, kNotTaken);
        }
        return true;
    }
    if (la && (ps.pointers > 0 || c.pc)) {
        out = fitOf(la->stream ? kHard : kSoft, kNotTaken);
        return true;
    }
    if (!lp) return false;
    if (as.pointers > 0) {
        if (lp->chars && as.pointers == 1 && as.base == lp->chars)
            out = userConversion(c, kYes);
        else
            out = fitOf(lp->chars ? kHard : kSoft, kNotTaken);
    } else if (c.ac) {
        out = fitOf(kSoft, kNotTaken);
    } else if (c.at == 2 && (lp->chars || lp->stream)) {
        out = fitOf(kHard, kNotTaken);  // no string or stream is made of an enumeration
    } else if (lp->stream && c.at == 1) {
        // A project class converts to a stream along the library classes
        // it derives from, by the library's own hierarchy (a wide stream
        // never to a narrow one's reference); where it names none, it may.
        std::vector<std::string_view> bases = project_.libraryBases(as.base);
        bool reaches = false;
        for (std::string_view b : bases) reaches = reaches || b == lp->name || cppLibraryDerives(b, lp->name);
        if (reaches) {
            r.rank = kConversion;
            r.derived = true;
            out = bindDirect(c, r);
        } else {
            out = bases.empty() ? fitOf(kMaybe, kConversion) : fitOf(kHard, kNotTaken);
        }
    } else {
        out = userDefined(c, c.at, 0);
    }
    return true;
}

// Another number of pointers: a null pointer to any pointer, a pointer to
// bool, a string literal or an object to what a user-defined conversion
// may make of it.
OverloadChooser::Ics OverloadChooser::convertPointerCount(const Conversion& c)
{
    const TypeShape& as = c.as;
    const TypeShape& ps = c.ps;
    Ics r = c.r;
    if (as.base == "std::nullptr_t" && as.pointers == 0 && ps.pointers > 0)
        return bindTemporary(c, fitOf(kYes, kConversion));
    if (as.pointers > 0 && ps.pointers == 0 && ps.base == "bool") {
        r.rank = kConversion;
        r.toBool = true;
        return bindTemporary(c, r);
    }
    // No enumeration becomes a pointer, and nothing an enumeration.
    if ((as.pointers == 0 && c.at == 2) || (ps.pointers == 0 && c.pt == 2)) return fitOf(kHard, kNotTaken);
    // A string literal or any pointer to what a constructor of the class
    // makes of it (Str(const wchar_t *), Node(Item *)); a character pointer
    // to a type nothing here defines as well.
    if (as.pointers > 0 && ps.pointers == 0 && !c.pc && (c.pt == 1 || (as.pointers == 1 && as.base == "char")))
        return userDefined(c, 0, c.pt);
    if (as.pointers == 0 && !c.ac && ps.pointers > 0) return userDefined(c, c.at, 0);
    return fitOf(kSoft, kNotTaken);
}

// Pointers to two types: to void * (never dropping const), a derived
// class's to a base's, ranked by distance; no number's to another's.
OverloadChooser::Ics OverloadChooser::convertPointer(const Conversion& c)
{
    const TypeShape& as = c.as;
    const TypeShape& ps = c.ps;
    Ics r = c.r;
    bool dropsCv = (as.constBase && !ps.constBase) || (as.volatileBase && !ps.volatileBase);
    if (ps.base == "void") {
        if (dropsCv) return fitOf(kHard, kNotTaken);
        Ics v = fitOf(kYes, kConversion);
        v.toVoid = as.pointers == ps.pointers;
        return bindTemporary(c, v);
    }
    if (c.ac && c.pc) return fitOf(kHard, kNotTaken);
    // A pointer to a type nothing defines (a library's typedef, a template
    // parameter) may point to the parameter's number: as much a match as
    // one to that number would be, but only guessed.
    if (c.pc && !c.at && project_.isTemplateParameter(as.base)) {
        if (dropsCv) return fitOf(kHard, kNotTaken);
        r.fit = kMaybe;
        r.qual = (ps.constBase && !as.constBase) || (ps.volatileBase && !as.volatileBase);
        return r.qual ? bindTemporary(c, r) : bindDirect(c, r);
    }
    if (c.ac || c.pc) return fitOf(kSoft, kNotTaken);
    if (as.pointers == 1 && c.at == 1) {
        if (int distance = project_.derives(as.base, ps.base)) {
            if (dropsCv) return fitOf(kHard, kNotTaken);
            r.rank = kConversion;
            r.derived = true;
            r.distance = distance;
            return bindTemporary(c, r);
        }
    }
    // Two classes of the project that the bases do not relate (one name
    // may yet be a template parameter's that a class shares, or a fact
    // read past a cast): taken only where nothing else is.
    if (c.at && c.pt) return fitOf(kSoft, kNotTaken);
    return bindTemporary(c, fitOf(kMaybe, kConversion));
}

// Two values of different types: numbers promote or convert; an
// enumeration converts to a number (a scoped one to none), nothing to an
// enumeration; a derived class to its base; else a user-defined conversion
// may take it.
OverloadChooser::Ics OverloadChooser::convertValue(const Conversion& c)
{
    const TypeShape& as = c.as;
    const TypeShape& ps = c.ps;
    Ics r = c.r;
    // A null pointer is no number and no enumeration (to bool only where
    // initialized directly, which an argument is not).
    if (as.base == "std::nullptr_t" && (c.pc || c.pt == 2)) return fitOf(kHard, kNotTaken);
    // A null pointer constant (0, NULL: an integer rvalue, whose value the
    // facts do not keep) converts to std::nullptr_t; a named integer never.
    if (ps.base == "std::nullptr_t" && c.ac && c.ac <= 2 && canonicalArithmetic(as.base) != "bool")
        return c.a.category == kLvalue ? fitOf(kHard, kNotTaken) : bindTemporary(c, fitOf(kMaybe, kConversion));
    if (c.ac && c.pc) {
        // char32_t promotes to unsigned int, the others below int to int.
        bool promotes = (c.ac == 1 && promotedArithmetic(as.base) == canonicalArithmetic(ps.base)) ||
                        (c.ac == 3 && ps.base == "double");
        return bindTemporary(c, fitOf(kYes, promotes ? kPromotion : kConversion));
    }
    if (c.at == 2) {
        if (c.pc && project_.scopedEnumeration(as.base)) return fitOf(kHard, kNotTaken);
        if (c.pc) return bindTemporary(c, fitOf(kYes, ps.base == "int" ? kPromotion : kConversion));
        if (c.pt == 2) return fitOf(kHard, kNotTaken);
        return userDefined(c, 0, c.pt);
    }
    if (c.pt == 2) return fitOf(c.ac ? kHard : kSoft, kNotTaken);  // nothing converts to an enumeration implicitly
    if (c.at == 1 && c.pt == 1) {
        if (int distance = project_.derives(as.base, ps.base)) {
            r.rank = kConversion;
            r.derived = true;
            r.distance = distance;
            return bindDirect(c, r);
        }
    }
    // A deduced instance takes no other class of the project (a number's
    // fact may be a template's arguments read as comparisons).
    if (c.p.deduced && c.at == 1) return fitOf(kHard, kNotTaken);
    // A converting constructor or a conversion function may take it.
    return userDefined(c, c.at, c.pt);
}

const OverloadChooser::Index& OverloadChooser::indexOf(const std::vector<KdbrEntity*>& candidates)
{
    // Lookup hands the same list to every call of a name from one place:
    // found by its entities' addresses, compared in full.
    size_t h = candidates.size(), step = candidates.size() / 16 + 1;
    for (size_t i = 0; i < candidates.size(); i += step) h = mix(h, std::hash<const void*>()(candidates[i]));
    h = mix(h, std::hash<const void*>()(candidates.back()));
    auto it = indexes_.find(h);
    if (it != indexes_.end() && it->second->list == candidates) return *it->second;
    if (indexes_.size() > 4096) indexes_.clear();
    auto index = std::make_unique<Index>();
    index->list = candidates;
    for (uint32_t at = 0; at < candidates.size(); at++) {
        const Signature& sig = signatureOf(candidates[at]);
        if (sig.generic)
            index->generic.push_back(at);
        else
            index->byKey[mix(sig.key, sig.params.size())].push_back(at);
    }
    Index& out = *index;
    indexes_[h] = std::move(index);
    return out;
}

KdbrEntity* OverloadChooser::choose(const KdbrEntity* call, const std::vector<std::string_view>& argTexts,
                                    bool constObject, bool marked, const std::vector<KdbrEntity*>& candidates,
                                    OverloadMode mode, std::string_view object)
{
    if (candidates.empty()) return nullptr;
    substitutedUsed_ = 0;
    writtenUsed_ = 0;
    // Template arguments written at the call: function templates only,
    // those arguments substituted.
    std::vector<std::string_view> written;
    bool withWritten = call && writtenTemplateArguments(call->type, &written);
    const std::vector<std::string_view>& writtenArgs = written;
    auto signatureFor = [&](KdbrEntity* f) -> const Signature* {
        return withWritten ? writtenSignature(f, written, call) : &signatureOf(f);
    };
    size_t n = argTexts.size();
    std::vector<Arg> args;
    args.reserve(n);
    bool allKnown = true;
    size_t callKey = 0;
    for (std::string_view text : argTexts) {
        args.push_back(argOf(text, marked, call));
        const Arg& a = args.back();
        allKnown = allKnown && !a.unknown && !a.fnWritten && a.fnResult.empty();
        callKey = mix(callKey, a.key);
    }
    // Free operators beside members: the left operand is their first
    // argument, compared with the members' object.
    bool withObject = !object.empty();
    Arg objectArg = withObject ? argOf(object, true, call) : Arg();
    bool operatorMode = mode != OverloadMode::kCall;
    // An operand of a class or an enumeration of the project: the operator
    // functions take the others by any conversion, as calls do. Where the
    // operands are enumerations and numbers only (all of them known), an
    // operator function is a candidate only where it takes one of those
    // enumerations as its own type (E, const E&, a template's T): no
    // other is made of them by a conversion. (A library's class, whose
    // own operators are not among the candidates, is as a number here.)
    auto operandKind = [&](const Arg& a) {
        if (a.unknown) return -1;
        if (a.shape.pointers || a.shape.arrays) return 0;
        return project_.typeKind(keyName(a.shape.base));
    };
    bool classOperand = false, enumOperand = false, unknownOperand = false;
    for (size_t i = 0; operatorMode && i <= n; i++) {
        if (i == n && !withObject) break;
        int kind = operandKind(i < n ? args[i] : objectArg);
        classOperand = classOperand || kind == 1;
        enumOperand = enumOperand || kind == 2;
        unknownOperand = unknownOperand || kind < 0;
    }
    bool enumOnly = enumOperand && !classOperand && !unknownOperand;
    classOperand = classOperand || enumOperand;

    struct Ranked {
        KdbrEntity* f;
        const Signature* sig;
        int countClass;        // 0 the count, 1 through "...", 2 defaults not known
        int worst;             // the worst fit
        int generics;          // arguments a template parameter takes
        // A template whose std::enable_if condition the facts cannot
        // evaluate: it may take the call or not.
        bool unsure;
        // Its std::enable_if condition is not known for the call's types.
        bool undecided;
        std::vector<Ics> ics;  // the object's first, then each argument's
    };
    // How a candidate takes the call's number of arguments: 0 by its
    // count (with defaults), 1 through "...", 2 where its defaults are not
    // known; -1 where it cannot.
    auto countClassOf = [&](KdbrEntity* f, const Signature& sig) {
        // A free operator among members takes the left operand first.
        size_t first = withObject && !kdbKindIsMemberCode(f->kind) ? 1 : 0;
        if (sig.params.size() < first) return -1;
        size_t fixed = sig.params.size() - first;
        if (n == fixed || (sig.pack && n + 1 >= fixed)) return 0;
        if (n > fixed) return sig.ellipsis ? 1 : -1;
        uint32_t count = 0;
        bool known = false;
        project_.defaultsOf(f, &count, &known);
        if (known && fixed - n > count) return -1;
        return known ? 0 : 2;
    };
    // An operand of unknown type: taken where one candidate alone takes as
    // many operands (a - x * b with a member operator-() beside
    // operator-(const C&)).
    // Members whose parameters are the same types (a const and a non-const
    // overload, T& operator[](size_t) beside const T& operator[](size_t)
    // const) are told apart by the object alone: as one taker.
    if (mode == OverloadMode::kOperatorUnknownOne) {
        size_t takers = 0;
        const Signature* first = nullptr;
        for (KdbrEntity* f : candidates) {
            const Signature& sig = signatureOf(f);
            if (countClassOf(f, sig) < 0) continue;
            if (first && kdbKindIsMemberCode(f->kind) && kdbKindIsMemberCode(first->entity->kind) &&
                sameParameterTypes(*first, sig))
                continue;
            if (!first) first = &sig;
            takers++;
        }
        mode = takers == 1 ? OverloadMode::kOperatorUnknownOk : OverloadMode::kOperator;
    }
    // A function template's type parameter deduced from several arguments
    // must be deduced alike (eq(const T&, const T&) takes no int and
    // double); else the template is no candidate. A type text may hide
    // what agrees (a typedef's meaning), so it is ruled out only where
    // something else takes the call.
    std::vector<std::pair<std::string_view, std::string>> deductions;
    auto deducedAlike = [&](KdbrEntity* f, const Signature& sig, size_t first, size_t fixed) {
        deductions.clear();
        auto agrees = [&](const Arg& a, const Param& p) {
            if (p.deduced && !deducedFromInstance(a, p, f, deductions)) return false;
            std::string d = deducedArgument(a, p);
            if (d.empty()) return true;
            for (const auto& seen : deductions)
                if (seen.first == p.shape.base) return sameDeduced(seen.second, d);
            deductions.emplace_back(p.shape.base, std::move(d));
            return true;
        };
        if (first && !agrees(objectArg, instanceParam(call, f, sig.params[0]))) return false;
        for (size_t i = 0; i < n && i < fixed; i++)
            if (!agrees(args[i], instanceParam(call, f, sig.params[i + first]))) return false;
        return true;
    };

    // A braced list deduces no type parameter its parameter is written as
    // (T, const T&, T&&; a pack's element): such a parameter takes it only
    // where another argument deduces its T. (std::initializer_list<T> and
    // T (&)[N] deduce from one.)
    auto bracedDeduced = [&](const Signature& sig, size_t first) {
        auto paramFor = [&](size_t i) -> const Param* {
            size_t at = i + first;
            if (sig.pack && at + 1 >= sig.params.size()) return &sig.params.back();
            return at < sig.params.size() ? &sig.params[at] : nullptr;
        };
        for (size_t i = 0; i < n; i++) {
            const Param* p = args[i].braced ? paramFor(i) : nullptr;
            if (!p || !p->generic || p->fixed || p->shape.arrays) continue;
            if (sig.pack && p == &sig.params.back()) return false;
            bool elsewhere = false;
            for (size_t j = 0; j < n && !elsewhere; j++) {
                const Param* q = j == i || args[j].braced ? nullptr : paramFor(j);
                if (!q || (sig.pack && q == &sig.params.back())) continue;
                elsewhere = (q->generic && !q->fixed && q->shape.base == p->shape.base) ||
                            (q->deduced && templateParameterWritten(q->shape.base, p->shape.base));
            }
            if (!elsewhere) return false;
        }
        return true;
    };

    auto rank = [&](KdbrEntity* f, Ranked& out) {
        const Signature* written = signatureFor(f);
        if (!written) return false;
        const Signature& sig = *written;
        size_t first = withObject && !kdbKindIsMemberCode(f->kind) ? 1 : 0;
        int countClass = countClassOf(f, sig);
        if (countClass < 0) return false;
        size_t fixed = sig.params.size() - first;
        out.f = f;
        out.sig = &sig;
        out.countClass = countClass;
        out.worst = kYes;
        out.generics = 0;
        out.unsure = false;
        out.undecided = false;
        out.ics.clear();
        Ics object;
        if (kdbKindIsMemberCode(f->kind)) {
            bool constMember = isConstMember(f->kind);
            // The database does not say which members are static (those
            // take any object): a non-const member for a const object only
            // where no other member can take the call.
            if (constObject && !constMember) object = fitOf(kSoft, kNotTaken);
            object.qual = !constObject && constMember;
        } else if (first) {
            object = convert(objectArg, instanceParam(call, f, sig.params[0]));
            bool takes = !object.unknown && object.fit <= kMaybe &&
                         (object.rank <= kPromotion || object.derived || object.generic || classOperand);
            if (!takes) object = fitOf(kHard, kNotTaken);
        }
        out.ics.push_back(object);
        out.worst = object.fit;
        for (size_t i = 0; i < n; i++) {
            // A pack takes each argument left as its parameter would.
            Ics x = i < fixed      ? convert(args[i], instanceParam(call, f, sig.params[i + first]))
                    : sig.pack ? convert(args[i], instanceParam(call, f, sig.params.back()))
                               : fitOf(kYes, kEllipsis);
            if (operatorMode) {
                bool converts = classOperand || kdbKindIsMemberCode(f->kind);
                bool takes = x.unknown ? mode == OverloadMode::kOperatorUnknownOk
                                       : x.fit <= kMaybe && (x.rank <= kPromotion || x.derived || x.generic || converts);
                if (!takes) x = fitOf(kHard, kNotTaken);
            }
            out.worst = std::max(out.worst, x.fit);
            out.generics += x.generic ? 1 : 0;
            out.ics.push_back(x);
        }
        if (enumOnly && !kdbKindIsMemberCode(f->kind) && out.worst <= kMaybe) {
            auto own = [&](const Arg& a, const Ics& x) {
                return operandKind(a) == 2 && x.fit == kYes && x.rank == kExact;
            };
            bool takesOwn = first && own(objectArg, out.ics[0]);
            for (size_t i = 0; i < n && i < fixed && !takesOwn; i++) takesOwn = own(args[i], out.ics[i + 1]);
            if (!takesOwn) out.worst = kHard;
        }
        if (sig.generic && out.worst <= kMaybe && !deducedAlike(f, sig, first, fixed)) out.worst = kSoft;
        if (sig.generic && out.worst <= kMaybe && !bracedDeduced(sig, first)) out.worst = kHard;
        // A std::enable_if whose condition the types written or deduced
        // make false drops the template (substitution fails).
        if (out.worst <= kMaybe && !sig.enable.empty()) {
            if (!sig.generic) deductions.clear();
            std::vector<TraitType> places(sig.header.size());
            for (size_t i = 0; i < sig.header.size(); i++) {
                if (withWritten && i < writtenArgs.size()) {
                    TypeShape w = shapeOf(writtenArgs[i]);
                    places[i].known = !w.base.empty() && !writtenValue(writtenArgs[i]);
                    places[i].base = w.base;
                    places[i].pointers = w.pointers;
                    places[i].arrays = w.arrays;
                    places[i].constant = w.constBase;
                    places[i].reference = w.reference > 0;
                    continue;
                }
                for (const auto& d : deductions)
                    if (d.first == sig.header[i]) places[i] = traitTypeOfDeduced(d.second);
            }
            int holds = ConditionValue{project_, places, sig.enable}.expr();
            if (holds == 0) out.worst = kHard;
            // Not known because of a trait the facts do not read, the
            // argument types all known: the template may or may not take
            // the call. A type the call does not tell leaves the choice
            // as the conversions rank it.
            out.unsure = holds < 0 && allKnown && unreadTrait(sig.enable);
            out.undecided = holds < 0;
        }
        return true;
    };

    // Of two templates that take the call alike, whether a's parameters
    // are the more specialised (partial ordering, by the parameters the
    // call's arguments take): b's deduce from each of a's and not the
    // other way round on one of them. By shapes: const T* from U*? no;
    // T* from const U*: yes; const T* before T*, T* const& before const
    // T&; a forwarding T&& deduces from anything, so const T& and T& come
    // before it; an instance's parameter (const Box<T>&) deduces only
    // from an instance of its template, while a plain T deduces from the
    // instance. A pack's element deduces nothing of a parameter that is
    // none, and where all else ties the template without a trailing pack
    // comes first. Shapes that do not say (a pointer's inner const)
    // decide nothing.
    auto templateOf = [](const Param& p) {
        std::string_view b = p.shape.base;
        return b.substr(0, b.find('<'));
    };
    auto deducible = [&](const Param& from, const Param& to) {
        const TypeShape& t = to.shape;
        const TypeShape& f = from.shape;
        if (to.generic && !to.fixed && t.reference == 2 && t.pointers == 0 && !t.constBase) return true;
        if (to.deduced && (!from.deduced || templateOf(from) != templateOf(to))) return false;
        if (t.pointers > f.pointers || t.reference != f.reference) return false;
        // A reference to an array (const T (&)[N]) deduces only from one.
        if (t.arrays > f.arrays) return false;
        if (!t.constBase) return true;
        int depth = f.pointers - t.pointers;
        return depth == 0 ? f.constBase : depth == 1 && t.pointers == 0 && f.constTop;
    };
    // The parameter of r that takes the call's argument i: a pack's for
    // each argument it takes; null where none does.
    auto paramAt = [&](const Ranked& r, size_t i) -> const Param* {
        size_t at = i + (withObject && !kdbKindIsMemberCode(r.f->kind) ? 1 : 0);
        if (at < r.sig->params.size()) return &r.sig->params[at];
        return r.sig->pack ? &r.sig->params.back() : nullptr;
    };
    auto inPack = [](const Ranked& r, const Param* p) { return r.sig->pack && p == &r.sig->params.back(); };
    auto moreSpecialised = [&](const Ranked& a, const Ranked& b) {
        bool more = false;
        for (size_t i = 0; i < n; i++) {
            const Param* p = paramAt(a, i);
            const Param* q = paramAt(b, i);
            if (!p || !q) continue;
            bool pt = p->generic || p->deduced, qt = q->generic || q->deduced;
            if (!pt || !qt) {
                if (pt != qt) return false;
                continue;
            }
            bool pPack = inPack(a, p), qPack = inPack(b, q);
            bool down = !(pPack && !qPack) && deducible(*p, *q);
            bool up = !(qPack && !pPack) && deducible(*q, *p);
            // An argument of unknown type may be one the less specialised
            // takes better.
            if (!down || (args[i].unknown && !up)) return false;
            more = more || !up;
        }
        return more || (b.sig->pack && !a.sig->pack);
    };

    // Whether a is better than b.
    auto better = [&](const Ranked& a, const Ranked& b) {
        if (a.countClass != b.countClass) return a.countClass < b.countClass;
        bool any = false;
        for (size_t i = 0; i < a.ics.size(); i++) {
            int c = compareIcs(a.ics[i], b.ics[i]);
            if (c < 0) return false;
            any = any || c > 0;
        }
        if (any) return true;
        // Where no argument's conversion tells a function template and a
        // non-template apart, the non-template: where their parameter lists
        // are one (template <class T> T make(int) beside int make(int)), or
        // where the conversions are sure (every argument's type known, none
        // only guessed) and the non-template's parameters are types the
        // facts show (a class template's parameter or a type nothing defines
        // takes any argument alike, which is no tie).
        if (isFunctionTemplate(a.f) != isFunctionTemplate(b.f)) {
            auto sure = [](const Ranked& r) {
                return std::all_of(r.ics.begin(), r.ics.end(), [](const Ics& x) { return !x.unknown && x.fit == kYes; });
            };
            const Ranked& plain = isFunctionTemplate(a.f) ? b : a;
            if (sameParameterList(a.f, b.f) || (plain.generics == 0 && sure(a) && sure(b)))
                return !isFunctionTemplate(a.f);
        }
        // A template parameter taking fewer arguments: a non-template, or
        // the more specialised template.
        if (a.generics != b.generics) return a.generics < b.generics;
        if (a.generics && moreSpecialised(a, b)) return true;
        // Of two templates of one parameter list, the constrained one
        // before the unconstrained (whose constraints are none).
        return isFunctionTemplate(a.f) && isFunctionTemplate(b.f) && constrainedBeside(a.f, b.f);
    };

    auto enclosingParameter = [&](const Arg& a) {
        std::string_view b = a.shape.base;
        return b.substr(0, strlen(kParameterMark)) == kParameterMark ||
               (!a.unknown && !b.empty() && !arithmeticClass(b) && project_.templateParameterAt(b, call));
    };
    auto pick = [&](std::vector<Ranked>& pool) -> KdbrEntity* {
        if (pool.empty()) return nullptr;
        size_t w = 0;
        for (size_t i = 1; i < pool.size(); i++)
            if (better(pool[i], pool[w])) w = i;
        // A template that may not take the call at all decides nothing
        // where another would take it in its place.
        if (pool[w].unsure && pool.size() > 1) return nullptr;
        // A template whose std::enable_if condition the call's arguments
        // leave undecided because one is of a type parameter of the
        // template the call is written in (T t; s << t): each instance
        // decides whether it takes the call, so where another candidate
        // may take it in its place none is guessed.
        for (size_t i = 0; i < n && pool[w].undecided && pool.size() > 1; i++)
            if (enclosingParameter(args[i])) return nullptr;
        std::vector<const Ranked*> tied{&pool[w]};
        for (size_t i = 0; i < pool.size(); i++)
            if (i != w && !better(pool[w], pool[i])) tied.push_back(&pool[i]);
        if (tied.size() == 1) return pool[w].f;
        // Tied beside others only through a user-defined conversion the
        // facts guess (std::string to a type nothing here defines, beside
        // one a constructor of the project makes): two user-defined
        // conversions of one rank would not compile, so the guessed one is
        // no conversion at all, and the candidate whose conversions are all
        // known is the one.
        {
            auto guessing = [](const Ranked* r) {
                return std::any_of(r->ics.begin(), r->ics.end(), [](const Ics& x) { return x.guessed; });
            };
            const Ranked* known = nullptr;
            size_t sure = 0;
            for (const Ranked* r : tied)
                if (!guessing(r)) known = r, sure++;
            if (sure == 1 && known->worst <= kMaybe) return known->f;
        }
        // Two templates of one parameter list told apart by their written
        // std::enable_if conditions, neither of which the facts decide:
        // which one C++ takes is not known, so none is guessed.
        for (size_t i = 0; i < tied.size(); i++)
            for (size_t j = i + 1; j < tied.size(); j++)
                if (byWrittenConditionOnly(tied[i]->f, tied[j]->f)) return static_cast<KdbrEntity*>(nullptr);
        // An array argument (a string literal) that a reference to an array
        // of a written element type takes: the reference and a pointer
        // take it alike (where the facts keep no length, it may be the
        // argument's): none is guessed.
        for (const Ranked* r : tied)
            for (size_t i = 0; i < n; i++) {
                const Param* p = paramAt(*r, i);
                if (p && !args[i].unknown && args[i].shape.arrays && p->shape.arrays && p->shape.reference &&
                    !p->generic)
                    return static_cast<KdbrEntity*>(nullptr);
            }
        // An argument of a type parameter of the template the call is
        // written in (T t; f(t)): each instance gives it its own type, which
        // one of the tied candidates takes better than the others; the
        // instance decides, so none is guessed.
        for (size_t i = 0; i < n; i++)
            if (enclosingParameter(args[i])) return static_cast<KdbrEntity*>(nullptr);
        // Facts that cannot decide: not the calling function itself, then
        // the nearest file, then the first declared.
        const Ranked* best = nullptr;
        int bestSelf = 0, bestNear = 0;
        for (const Ranked* r : tied) {
            int self = r->f->file == call->file && project_.writtenIn(call, r->f) ? 1 : 0;
            int near = project_.nearness(r->f, call);
            bool wins = !best || self < bestSelf || (self == bestSelf && near < bestNear);
            if (best && self == bestSelf && near == bestNear) {
                int c = r->f->file->key.compare(best->f->file->key);
                wins = c < 0 || (c == 0 && r->f->number < best->f->number);
            }
            if (wins) {
                best = r;
                bestSelf = self;
                bestNear = near;
            }
        }
        return best->f;
    };

    // Operands that are pointers: of two templates taking one, the one
    // whose parameter is a pointer (T* const&) is the more specialised.
    auto specialise = [&](std::vector<Ranked>& pool) {
        if (!operatorMode) return;
        for (size_t i = 0; i < n && pool.size() > 1; i++) {
            // An array (a string literal) binds to const T& as itself.
            if (args[i].unknown || args[i].shape.pointers == 0 || !args[i].fnResult.empty()) continue;
            auto pointers = [&](const Ranked& r) {
                size_t at = i + (withObject && !kdbKindIsMemberCode(r.f->kind) ? 1 : 0);
                if (at >= r.sig->params.size()) return -1;
                const Param& p = r.sig->params[at];
                return p.generic ? p.shape.pointers : -1;
            };
            int most = -1;
            for (const Ranked& r : pool) most = std::max(most, pointers(r));
            if (most > 0)
                pool.erase(std::remove_if(pool.begin(), pool.end(),
                                          [&](const Ranked& r) {
                                              int k = pointers(r);
                                              return k >= 0 && k < most;
                                          }),
                           pool.end());
        }
    };

    auto viableOf = [&](std::vector<Ranked>& all, int worstAllowed) {
        std::vector<Ranked> pool;
        int least = 3;
        for (Ranked& r : all)
            if (r.worst <= worstAllowed) least = std::min(least, r.countClass);
        for (Ranked& r : all)
            if (r.worst <= worstAllowed && r.countClass == least) pool.push_back(r);
        return pool;
    };

    std::vector<Ranked> ranked;
    Ranked scratch;
    // Known argument types: first the candidates whose parameters name them
    // (and templates). One that takes every argument exactly leaves no room
    // for a better one outside them.
    if (allKnown && !withObject && !withWritten && candidates.size() > 8) {
        const Index& index = indexOf(candidates);
        auto shortlist = [&](uint32_t at) {
            if (rank(candidates[at], scratch)) ranked.push_back(scratch);
        };
        auto same = index.byKey.find(mix(callKey, n));
        if (same != index.byKey.end())
            for (uint32_t at : same->second) shortlist(at);
        for (uint32_t at : index.generic) shortlist(at);
        bool exact = false;
        for (const Ranked& r : ranked) {
            if (r.worst != kYes || r.countClass != 0 || r.generics) continue;
            bool all = true;
            for (size_t i = 1; i < r.ics.size() && all; i++) all = r.ics[i].rank == kExact;
            exact = exact || all;
        }
        if (exact) {
            std::vector<Ranked> pool = viableOf(ranked, kMaybe);
            specialise(pool);
            return pick(pool);
        }
        ranked.clear();
    }
    for (KdbrEntity* f : candidates)
        if (rank(f, scratch)) ranked.push_back(scratch);
    std::vector<Ranked> pool = viableOf(ranked, kMaybe);
    specialise(pool);
    if (!pool.empty() || operatorMode) return pick(pool);
    // A type text may hide what takes the argument (a typedef's meaning, an
    // array's bounds): then what the facts do not rule out for certain.
    pool = viableOf(ranked, kSoft);
    return pick(pool);
}
