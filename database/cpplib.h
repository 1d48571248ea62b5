// The standard library templates whose objects C++ code reaches others
// through: the analyzer, which records what a file shows, and the
// resolver, which decides once every file is read, must agree on them.
#ifndef KENWISE_DATABASE_CPPLIB_H
#define KENWISE_DATABASE_CPPLIB_H

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

// Containers of one element type, their first argument: "[]" reaches one
// (a range-for's element stands for range[i] alike), "." their own members.
inline bool cppIsElementContainer(std::string_view name)
{
    static const char* const kNames[] = {"vector", "deque", "array",    "list",          "forward_list",
                                         "set",    "multiset", "unordered_set", "unordered_multiset"};
    for (const char* n : kNames)
        if (name == n) return true;
    return false;
}

// Containers whose operator[] reaches an element (a map's: its mapped
// value).
inline bool cppIndexesElement(std::string_view name)
{
    return name == "vector" || name == "deque" || name == "array" || name == "map" || name == "unordered_map";
}

// Maps, whose elements are pairs of a key and a mapped value.
inline bool cppIsMap(std::string_view name)
{
    return name == "map" || name == "multimap" || name == "unordered_map" || name == "unordered_multimap";
}

// The element of a library container over its template arguments: a map's
// pair of a const key and its mapped value, any other's first argument.
inline std::string cppContainerElement(bool map, std::string_view first, std::string_view mapped)
{
    if (!map) return std::string(first);
    std::string pair = "std::pair<const ";
    pair.append(first).append(", ").append(mapped).append(">");
    return pair;
}

// Templates whose "->" reaches an object of their first argument's type.
inline bool cppIsSmartPointer(std::string_view name)
{
    static const char* const kNames[] = {"unique_ptr",    "shared_ptr", "auto_ptr",     "scoped_ptr",
                                         "intrusive_ptr", "linked_ptr", "scoped_refptr"};
    for (const char* n : kNames)
        if (name == n) return true;
    return false;
}

// The smart pointer a library maker function returns (make_unique,
// make_shared), by its name after "std::"; null for any other name.
inline const char* cppSmartPointerMade(std::string_view maker)
{
    if (maker == "make_unique") return "unique_ptr";
    if (maker == "make_shared" || maker == "allocate_shared") return "shared_ptr";
    return nullptr;
}

// Classes of the standard library that code names to make objects and
// passes to overloads. The library's headers are not read, so what the
// standard fixes of them is said here, keyed by the name after "std::": the
// characters a string class holds, whether it is a view (which a string of
// the same characters converts to), whether it is a stream, and its bases
// (blank-separated) among these, and the template specialisation its name
// stands for where code may write that instead.
struct CppLibraryClass {
    std::string_view name;
    const char* chars;
    bool view;
    bool stream;
    std::string_view bases;
    const char* specialisation = nullptr;
};

// The type the resolver gives an iterator of a library range: a name no
// program declares, which no class of the project is taken for.
constexpr std::string_view kCppLibraryIterator = "std::__range_iterator";

// Whether a library class is a range of elements whose begin() and end()
// give iterators: a string, a view of one, a container.
inline bool cppLibraryRange(std::string_view name)
{
    for (std::string_view other :
         {"pair", "tuple", "optional", "unique_ptr", "shared_ptr", "weak_ptr", "function", "__range_iterator"})
        if (name == other) return false;
    return true;
}

inline const CppLibraryClass* cppLibraryClass(std::string_view name)
{
    static const CppLibraryClass kClasses[] = {
        {"string", "char", false, false, "", "basic_string<char>"},
        {"wstring", "wchar_t", false, false, "", "basic_string<wchar_t>"},
        {"u16string", "char16_t", false, false, ""},
        {"u32string", "char32_t", false, false, ""},
        {"u8string", "char8_t", false, false, ""},
        {"string_view", "char", true, false, "", "basic_string_view<char>"},
        {"wstring_view", "wchar_t", true, false, "", "basic_string_view<wchar_t>"},
        {"u16string_view", "char16_t", true, false, ""},
        {"u32string_view", "char32_t", true, false, ""},
        {"u8string_view", "char8_t", true, false, ""},
        {"vector", nullptr, false, false, ""},
        {"deque", nullptr, false, false, ""},
        {"list", nullptr, false, false, ""},
        {"forward_list", nullptr, false, false, ""},
        {"array", nullptr, false, false, ""},
        {"map", nullptr, false, false, ""},
        {"multimap", nullptr, false, false, ""},
        {"set", nullptr, false, false, ""},
        {"multiset", nullptr, false, false, ""},
        {"unordered_map", nullptr, false, false, ""},
        {"unordered_set", nullptr, false, false, ""},
        {"unordered_multimap", nullptr, false, false, ""},
        {"unordered_multiset", nullptr, false, false, ""},
        {"pair", nullptr, false, false, ""},
        {"tuple", nullptr, false, false, ""},
        {"optional", nullptr, false, false, ""},
        {"unique_ptr", nullptr, false, false, ""},
        {"shared_ptr", nullptr, false, false, ""},
        {"weak_ptr", nullptr, false, false, ""},
        {"function", nullptr, false, false, ""},
        {"ios_base", nullptr, false, true, ""},
        {"ios", nullptr, false, true, "ios_base", "basic_ios<char>"},
        {"istream", nullptr, false, true, "ios", "basic_istream<char>"},
        {"ostream", nullptr, false, true, "ios", "basic_ostream<char>"},
        {"iostream", nullptr, false, true, "istream ostream", "basic_iostream<char>"},
        {"ifstream", nullptr, false, true, "istream", "basic_ifstream<char>"},
        {"ofstream", nullptr, false, true, "ostream", "basic_ofstream<char>"},
        {"fstream", nullptr, false, true, "iostream", "basic_fstream<char>"},
        {"istringstream", nullptr, false, true, "istream", "basic_istringstream<char>"},
        {"ostringstream", nullptr, false, true, "ostream", "basic_ostringstream<char>"},
        {"stringstream", nullptr, false, true, "iostream", "basic_stringstream<char>"},
        {"wios", nullptr, false, true, "ios_base", "basic_ios<wchar_t>"},
        {"wistream", nullptr, false, true, "wios", "basic_istream<wchar_t>"},
        {"wostream", nullptr, false, true, "wios", "basic_ostream<wchar_t>"},
        {"wiostream", nullptr, false, true, "wistream wostream", "basic_iostream<wchar_t>"},
        {"wifstream", nullptr, false, true, "wistream"},
        {"wofstream", nullptr, false, true, "wostream"},
        {"wfstream", nullptr, false, true, "wiostream"},
        {"wistringstream", nullptr, false, true, "wistream"},
        {"wostringstream", nullptr, false, true, "wostream"},
        {"wstringstream", nullptr, false, true, "wiostream"},
        // What begin() and end() of a library range give (the iterators of
        // its strings and containers, one stepped from them): an object of
        // a class that converts to no number and to no pointer.
        {"__range_iterator", nullptr, false, false, ""}};
    for (const CppLibraryClass& c : kClasses)
        if (c.name == name) return &c;
    return nullptr;
}

// The template specialisation a library typedef names, with the arguments
// it gives ("ostream" is "basic_ostream<char>"), by its name after "std::";
// null for any other name.
inline const char* cppLibraryTemplateOf(std::string_view name)
{
    const CppLibraryClass* c = cppLibraryClass(name);
    return c ? c->specialisation : nullptr;
}

// The default a library character template gives its argument at index
// (0 the first) where code leaves it out, as the name of the library
// template instanced over the characters, the first argument:
// basic_ostream<char> is basic_ostream<char, char_traits<char>>, and
// basic_string<char> adds allocator<char>. Empty where the template gives
// that argument no such default.
inline std::string_view cppLibraryCharacterDefault(std::string_view templ, size_t index)
{
    if (templ.substr(0, 6) != "basic_") return {};
    if (index == 1) return "char_traits";
    bool allocates = templ == "basic_string" || templ == "basic_stringbuf" || templ == "basic_istringstream" ||
                     templ == "basic_ostringstream" || templ == "basic_stringstream";
    return index == 2 && allocates ? "allocator" : std::string_view();
}

// The type of the standard library's stream objects (std::cout), by their
// name after "std::"; null for any other name.
inline const char* cppStandardStreamType(std::string_view name)
{
    if (name == "cout" || name == "cerr" || name == "clog") return "std::ostream";
    if (name == "wcout" || name == "wcerr" || name == "wclog") return "std::wostream";
    if (name == "cin") return "std::istream";
    if (name == "wcin") return "std::wistream";
    return nullptr;
}

// The type of the standard library's integer limits (<climits> and
// <cstdint>, UINT32_MAX, INT_MAX, SIZE_MAX), as the library defines them on
// Linux (LP64), by the macro's name; null for any other name. A limit of a
// type below int is an int.
inline const char* cppLimitMacroType(std::string_view name)
{
    static const std::pair<std::string_view, const char*> kLimits[] = {
        {"CHAR_BIT", "int"}, {"SCHAR_MIN", "int"}, {"SCHAR_MAX", "int"}, {"UCHAR_MAX", "int"},
        {"CHAR_MIN", "int"}, {"CHAR_MAX", "int"}, {"SHRT_MIN", "int"}, {"SHRT_MAX", "int"},
        {"USHRT_MAX", "int"}, {"INT_MIN", "int"}, {"INT_MAX", "int"}, {"UINT_MAX", "unsigned int"},
        {"LONG_MIN", "long"}, {"LONG_MAX", "long"}, {"ULONG_MAX", "unsigned long"}, {"LLONG_MIN", "long long"},
        {"LLONG_MAX", "long long"}, {"ULLONG_MAX", "unsigned long long"}, {"INT8_MIN", "int"}, {"INT8_MAX", "int"},
        {"UINT8_MAX", "int"}, {"INT16_MIN", "int"}, {"INT16_MAX", "int"}, {"UINT16_MAX", "int"},
        {"INT32_MIN", "int"}, {"INT32_MAX", "int"}, {"UINT32_MAX", "unsigned int"}, {"INT64_MIN", "long"},
        {"INT64_MAX", "long"}, {"UINT64_MAX", "unsigned long"}, {"SIZE_MAX", "unsigned long"},
        {"PTRDIFF_MIN", "long"}, {"PTRDIFF_MAX", "long"}, {"INTPTR_MIN", "long"}, {"INTPTR_MAX", "long"},
        {"UINTPTR_MAX", "unsigned long"}};
    for (const auto& limit : kLimits)
        if (limit.first == name) return limit.second;
    return nullptr;
}

// The class a free function of the standard library returns whatever its
// arguments (current_exception() gives an exception_ptr), by its name after
// "std::"; null for any other name.
inline const char* cppLibraryFunctionResult(std::string_view name)
{
    if (name == "current_exception" || name == "make_exception_ptr") return "exception_ptr";
    return nullptr;
}

// Whether a free function of the standard library's <cmath> is of the
// floating type its numbers make (cos, pow, abs), by its name after "std::".
inline bool cppLibraryMathFunction(std::string_view name)
{
    static const std::unordered_set<std::string_view> kFloating = {
        "abs",   "acos",  "acosh",     "asin",  "asinh",     "atan",     "atan2", "atanh", "cbrt",  "ceil",
        "copysign", "cos", "cosh",     "erf",   "erfc",      "exp",      "exp2",  "expm1", "fabs",  "fdim",
        "floor", "fmax",  "fmin",      "fmod",  "hypot",     "lgamma",   "log",   "log10", "log1p", "log2",
        "nearbyint", "pow", "remainder", "rint", "round",    "sin",      "sinh",  "sqrt",  "tan",   "tanh",
        "tgamma", "trunc"};
    return kFloating.count(name) > 0;
}

// Whether a library class derives from another (by their names after
// "std::"), through the bases listed above.
inline bool cppLibraryDerives(std::string_view derived, std::string_view base, int depth = 0)
{
    const CppLibraryClass* c = cppLibraryClass(derived);
    if (!c || depth > 8) return false;
    for (std::string_view rest = c->bases; !rest.empty();) {
        size_t blank = rest.find(' ');
        std::string_view b = rest.substr(0, blank);
        if (b == base || cppLibraryDerives(b, base, depth + 1)) return true;
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    return false;
}

#endif
