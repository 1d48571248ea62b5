// Kind codes: the one vocabulary of entity, reference and attribute kinds
// shared by the analyzer, the database and every reader.
//
// Codes are stored on disk as one byte, so the numbers below are part of the
// database format. The long names are matched word by word by view
// configuration files and printed by the reports: they must never change.
#ifndef KENWISE_DATABASE_KDBKIND_H
#define KENWISE_DATABASE_KDBKIND_H

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reference kinds 1..42 come in pairs: the odd code is the forward kind, the
// next even code its reverse. Entity kinds are 50..148, attribute codes
// 250..253. Every other code has no kind and both names "".
enum KdbKind : int {
    KDB_KIND_NONE = 0,
    KDB_REF_ASM_CALL = 1,
    KDB_REF_ASM_CALLBY = 2,
    KDB_REF_ASM_USE = 3,
    KDB_REF_ASM_USEBY = 4,
    KDB_REF_CALL = 5,
    KDB_REF_CALLBY = 6,
    KDB_REF_CLASS_DECLARE = 7,
    KDB_REF_CLASS_DECLAREIN = 8,
    KDB_REF_CLASS_DEFINE = 9,
    KDB_REF_CLASS_DEFINEIN = 10,
    KDB_REF_DECLARE = 11,
    KDB_REF_DECLAREIN = 12,
    KDB_REF_DEFINE = 13,
    KDB_REF_DEFINEIN = 14,
    KDB_REF_FRIEND = 15,
    KDB_REF_FRIENDBY = 16,
    KDB_REF_INACTIVE_CALL = 17,
    KDB_REF_INACTIVE_CALLBY = 18,
    KDB_REF_INACTIVE_USE = 19,
    KDB_REF_INACTIVE_USEBY = 20,
    KDB_REF_INCLUDE = 21,
    KDB_REF_INCLUDEBY = 22,
    KDB_REF_MODIFY = 23,
    KDB_REF_MODIFYBY = 24,
    KDB_REF_PRIVATE_BASE = 25,
    KDB_REF_PRIVATE_DERIVE = 26,
    KDB_REF_PROTECTED_BASE = 27,
    KDB_REF_PROTECTED_DERIVE = 28,
    KDB_REF_PUBLIC_BASE = 29,
    KDB_REF_PUBLIC_DERIVE = 30,
    KDB_REF_SET = 31,
    KDB_REF_SETBY = 32,
    KDB_REF_TYPED = 33,
    KDB_REF_TYPEDBY = 34,
    KDB_REF_USE = 35,
    KDB_REF_USEBY = 36,
    KDB_REF_VIRTUAL_PRIVATE_BASE = 37,
    KDB_REF_VIRTUAL_PRIVATE_DERIVE = 38,
    KDB_REF_VIRTUAL_PROTECTED_BASE = 39,
    KDB_REF_VIRTUAL_PROTECTED_DERIVE = 40,
    KDB_REF_VIRTUAL_PUBLIC_BASE = 41,
    KDB_REF_VIRTUAL_PUBLIC_DERIVE = 42,
    KDB_ENT_ABSTRACT_CLASS_TYPE = 50,
    KDB_ENT_ABSTRACT_STRUCT_TYPE = 51,
    KDB_ENT_CLASS_TYPE = 52,
    KDB_ENT_CODE_FILE = 53,
    KDB_ENT_ENUM_TYPE = 54,
    KDB_ENT_ENUMERATOR_OBJECT = 55,
    KDB_ENT_FUNCTION = 57,
    KDB_ENT_GLOBAL_OBJECT = 58,
    KDB_ENT_HEADER_FILE = 59,
    KDB_ENT_INACTIVE_MACRO = 60,
    KDB_ENT_LOCAL_OBJECT = 61,
    KDB_ENT_MACRO = 62,
    KDB_ENT_PARAMETER = 63,
    KDB_ENT_PRIVATE_MEMBER_CLASS_TYPE = 64,
    KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION = 65,
    KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION_PURE = 66,
    KDB_ENT_PRIVATE_MEMBER_ENUM_TYPE = 67,
    KDB_ENT_PRIVATE_MEMBER_FUNCTION = 68,
    KDB_ENT_PRIVATE_MEMBER_FUNCTION_PURE = 69,
    KDB_ENT_PRIVATE_MEMBER_OBJECT = 70,
    KDB_ENT_PRIVATE_MEMBER_STRUCT_TYPE = 71,
    KDB_ENT_PRIVATE_MEMBER_TYPEDEF_TYPE = 72,
    KDB_ENT_PRIVATE_MEMBER_UNION_TYPE = 73,
    KDB_ENT_PROJECT_MACRO = 74,
    KDB_ENT_PROTECTED_MEMBER_CLASS_TYPE = 75,
    KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION = 76,
    KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION_PURE = 77,
    KDB_ENT_PROTECTED_MEMBER_ENUM_TYPE = 78,
    KDB_ENT_PROTECTED_MEMBER_FUNCTION = 79,
    KDB_ENT_PROTECTED_MEMBER_FUNCTION_PURE = 80,
    KDB_ENT_PROTECTED_MEMBER_OBJECT = 81,
    KDB_ENT_PROTECTED_MEMBER_STRUCT_TYPE = 82,
    KDB_ENT_PROTECTED_MEMBER_TYPEDEF_TYPE = 83,
    KDB_ENT_PROTECTED_MEMBER_UNION_TYPE = 84,
    KDB_ENT_PUBLIC_MEMBER_CLASS_TYPE = 85,
    KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION = 86,
    KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION_PURE = 87,
    KDB_ENT_PUBLIC_MEMBER_ENUM_TYPE = 88,
    KDB_ENT_PUBLIC_MEMBER_FUNCTION = 89,
    KDB_ENT_PUBLIC_MEMBER_FUNCTION_PURE = 90,
    KDB_ENT_PUBLIC_MEMBER_OBJECT = 91,
    KDB_ENT_PUBLIC_MEMBER_STRUCT_TYPE = 92,
    KDB_ENT_PUBLIC_MEMBER_TYPEDEF_TYPE = 93,
    KDB_ENT_PUBLIC_MEMBER_UNION_TYPE = 94,
    KDB_ENT_STATIC_FUNCTION = 95,
    KDB_ENT_STRUCT_TYPE = 96,
    KDB_ENT_TYPEDEF_TYPE = 97,
    KDB_ENT_UNION_TYPE = 98,
    KDB_ENT_UNKNOWN_CLASS_TYPE = 99,
    KDB_ENT_UNKNOWN_ENUM_TYPE = 100,
    KDB_ENT_UNKNOWN_FILE = 101,
    KDB_ENT_UNKNOWN_FUNCTION = 102,
    KDB_ENT_UNKNOWN_MACRO = 103,
    KDB_ENT_UNKNOWN_MEMBER = 104,
    KDB_ENT_UNKNOWN_OBJECT = 105,
    KDB_ENT_UNKNOWN_STRUCT_TYPE = 106,
    KDB_ENT_UNKNOWN_TYPE = 107,
    KDB_ENT_UNKNOWN_UNION_TYPE = 108,
    KDB_ENT_UNNAMED_CLASS_TYPE = 109,
    KDB_ENT_UNNAMED_ENUM_TYPE = 110,
    KDB_ENT_UNNAMED_PRIVATE_MEMBER_CLASS_TYPE = 111,
    KDB_ENT_UNNAMED_PRIVATE_MEMBER_ENUM_TYPE = 112,
    KDB_ENT_UNNAMED_PRIVATE_MEMBER_STRUCT_TYPE = 113,
    KDB_ENT_UNNAMED_PRIVATE_MEMBER_UNION_TYPE = 114,
    KDB_ENT_UNNAMED_PROTECTED_MEMBER_CLASS_TYPE = 115,
    KDB_ENT_UNNAMED_PROTECTED_MEMBER_ENUM_TYPE = 116,
    KDB_ENT_UNNAMED_PROTECTED_MEMBER_STRUCT_TYPE = 117,
    KDB_ENT_UNNAMED_PROTECTED_MEMBER_UNION_TYPE = 118,
    KDB_ENT_UNNAMED_PUBLIC_MEMBER_CLASS_TYPE = 119,
    KDB_ENT_UNNAMED_PUBLIC_MEMBER_ENUM_TYPE = 120,
    KDB_ENT_UNNAMED_PUBLIC_MEMBER_STRUCT_TYPE = 121,
    KDB_ENT_UNNAMED_PUBLIC_MEMBER_UNION_TYPE = 122,
    KDB_ENT_UNNAMED_STRUCT_TYPE = 123,
    KDB_ENT_UNNAMED_UNION_TYPE = 124,
    KDB_ENT_UNRESOLVED_CLASS_TYPE = 126,
    KDB_ENT_NONAME = 127,
    KDB_ENT_UNRESOLVED_FUNCTION = 128,
    KDB_ENT_UNRESOLVED_HEADER_FILE = 129,
    KDB_ENT_UNRESOLVED_OBJECT = 130,
    KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION = 131,
    KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION_PURE = 132,
    KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION = 133,
    KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION_PURE = 134,
    KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_OBJECT = 135,
    KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION = 136,
    KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION_PURE = 137,
    KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION = 138,
    KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION_PURE = 139,
    KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_OBJECT = 140,
    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION = 141,
    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION_PURE = 142,
    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION = 144,
    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION_PURE = 145,
    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_OBJECT = 146,
    KDB_ENT_UNRESOLVED_STRUCT_TYPE = 147,
    KDB_ENT_UNRESOLVED_UNION_TYPE = 148,
    KDB_ATTR_FULLNAME = 250,
    KDB_ATTR_KIND = 251,
    KDB_ATTR_NAME = 252,
    KDB_ATTR_TYPE = 253,

    // The bounds of each group of codes.
    KDB_REF_FIRST = KDB_REF_ASM_CALL,
    KDB_REF_LAST = KDB_REF_VIRTUAL_PUBLIC_DERIVE,
    KDB_ENT_FIRST = KDB_ENT_ABSTRACT_CLASS_TYPE,
    KDB_ENT_LAST = KDB_ENT_UNRESOLVED_UNION_TYPE,
    KDB_ATTR_FIRST = KDB_ATTR_FULLNAME,
    KDB_ATTR_LAST = KDB_ATTR_TYPE,
};

// Metric ids shared by the metrics module, the Metric and MetricProject
// blocks and the reports.
enum KdbMetricId : int {
    KDB_METRIC_AVG_CYCLOMATIC = 0,
    KDB_METRIC_AVG_CYCLOMATIC_MODIFIED = 1,
    KDB_METRIC_AVG_CYCLOMATIC_STRICT = 2,
    KDB_METRIC_AVG_LINES = 3,
    KDB_METRIC_AVG_LINES_BLANK = 4,
    KDB_METRIC_AVG_LINES_CODE = 5,
    KDB_METRIC_AVG_LINES_COMMENT = 6,
    KDB_METRIC_COUNT_CLASSES = 7,
    KDB_METRIC_COUNT_FILES = 8,
    KDB_METRIC_COUNT_FUNCTIONS = 9,
    KDB_METRIC_CYCLOMATIC = 10,
    KDB_METRIC_CYCLOMATIC_MODIFIED = 11,
    KDB_METRIC_CYCLOMATIC_STRICT = 12,
    KDB_METRIC_LINES = 13,
    KDB_METRIC_LINES_BLANK = 14,
    KDB_METRIC_LINES_CODE = 15,
    KDB_METRIC_LINES_COMMENT = 16,
    KDB_METRIC_COUNT = 17
};

// Categories of entity kinds; the resolver keeps one name table per category.
enum KdbKindCategory : int {
    KDB_CATEGORY_CLASS = 0,
    KDB_CATEGORY_FILE = 1,
    KDB_CATEGORY_ENUMERATOR = 2,
    KDB_CATEGORY_FUNCTION = 3,
    KDB_CATEGORY_MACRO = 4,
    KDB_CATEGORY_TYPE = 5,
    KDB_CATEGORY_OBJECT = 6,
    KDB_CATEGORY_OTHER = 7
};

// Long display name of a code; "" for a code without one. The text is the
// module's own and lives for the whole process.
const char* kdbKindName(int code);

// Short group name of a code (shared by both members of a reference pair,
// by all member functions, ...); "" for a code without one.
const char* kdbKindShortname(int code);

// The other member of a reference pair for 1..42; any other code unchanged.
int kdbKindReverse(int code);

// 1 for a reverse reference kind (even 2..42), 0 for a forward one (odd
// 1..41); any code outside 1..42 is returned unchanged.
int kdbKindIsReverse(int code);

// The resolved form of an unresolved entity kind; any other code unchanged.
int kdbKindResolved(int code);

// The category 0..7 of an entity kind; 7 for every code that is no
// categorised entity kind.
int kdbKindCategory(int code);

// Named sets of kind codes: the one place where readers, the access layer
// and the reports learn which kinds count as a class, a function, a member,
// a base reference and so on. The sets and the resolver's categories differ
// in places on purpose (an "Unknown Function" is no function here), so each
// set is spelled out rather than derived from the categories.
enum KdbKindSet : int {
    KDB_SET_CLASS,
    KDB_SET_ABSTRACT,
    KDB_SET_FILE,
    KDB_SET_FUNCTION,
    KDB_SET_GLOBAL_FUNCTION,
    KDB_SET_MEMBER,
    KDB_SET_MEMBER_FUNCTION,
    KDB_SET_CONST,
    KDB_SET_PURE,
    KDB_SET_PRIVATE,
    KDB_SET_PROTECTED,
    KDB_SET_PUBLIC,
    KDB_SET_OBJECT,
    KDB_SET_GLOBAL_OBJECT,
    KDB_SET_TYPE,
    KDB_SET_UNKNOWN,
    KDB_SET_UNNAMED,
    KDB_SET_UNRESOLVED,
    KDB_SET_ENUM_TYPE,
    KDB_SET_BASE_REF,
    KDB_SET_DERIVE_REF,
    KDB_SET_CALL_REF,
    KDB_SET_CALLBY_REF,
    KDB_SET_COUNT
};

// 1 when code belongs to the set, else 0 (also for codes outside 0..255).
int kdbKindInSet(int set, uint32_t code);

// Shorthands of the reader and the resolver.
int kdbKindIsClassCode(uint32_t kind);
int kdbKindIsMemberCode(uint32_t kind);
int kdbKindIsNamedCode(uint32_t kind);
int kdbKindIsResolvedCode(uint32_t kind);

// What follows a function template's parameter list in its long name where
// another template of its name and parameter list stands beside it and
// the two differ in the std::enable_if conditions written in their types:
// those conditions as written, then "]" ("put(T) [enable_if
// std::is_integral<T>::value]"). It is no part of the parameter list.
#define kKdbWrittenCondition " [enable_if "
// The same for templates told apart by a requires clause or a constrained
// type parameter: "put(T) [requires std::integral<T>]" (an enable_if
// condition written too comes first: " [enable_if A, requires B]").
#define kKdbRequiredCondition " [requires "
// Where a long name's shown conditions start (either mark), else npos.
inline size_t kdbShownConditionAt(std::string_view name)
{
    size_t a = name.find(kKdbWrittenCondition);
    return a != std::string_view::npos ? a : name.find(kKdbRequiredCondition);
}
// The line of a free function template's scope with those conditions, each
// template parameter by its place ("template written:std :: is_integral <
// #0 > :: value"): a declaration and a definition of one template write
// one line, two templates of one parameter list two.
#define kKdbTemplateWritten "template written:"

// The start of a file entity's scope that lists the file's inline
// namespaces (see kdbwEntityScope).
#define kKdbInlineNamespaces "inline namespaces:"
// The start of a class template's scope: its own type parameters follow,
// separated by blanks ("template parameters:T Alloc").
#define kKdbTemplateParameters "template parameters:"
// The line of a class template's scope after its parameters with their
// default arguments as written, one for each type parameter in order,
// separated by " , ", "?" for a parameter without one ("template
// defaults:? , Impl , Less<K>").
#define kKdbTemplateDefaults "template defaults:"
// A line of a class's scope for each of its bases named with template
// arguments: the base as written ("template base:Base<T>"), by which the
// resolver reads the members the class inherits from an instance.
#define kKdbTemplateBase "template base:"
// The line of a function template's scope that lists its own template
// parameters in order, one word each, separated by blanks: a type
// parameter's name ("?" where it has none), "#" for a non-type or template
// template parameter, "..." after a pack's word ("template header:To
// From", "template header:T # Args..."): a call's written template
// arguments are taken in this order.
#define kKdbTemplateHeader "template header:"
// The line after it where the defaults of the template parameters name
// members of earlier ones, one word each: the earlier parameter's place
// (from 0) and ".name" for a member reached through an object of it
// (std::declval<C>().begin()), "::name" for a name nested in it
// (C::const_iterator): "template requires:0.begin 0::const_iterator".
// A written template argument that has no such member takes no call.
#define kKdbTemplateRequires "template requires:"
// The line after it where a template parameter is std::enable_if<COND>
// (its type or its default, also enable_if_t): COND of the type traits
// read, with "!", "&", "|" and parentheses, each trait's arguments the
// places of the template's parameters (from 0) or "?" for another type,
// a trait not read "?": "template enable:!is_integral<0>|!is_pointer<1>".
// A template whose condition is false for the call's types takes no call.
#define kKdbTemplateEnable "template enable:"
// Such a condition may also name an alias template of the project: "@A<args>"
// where a parameter's type, or a type parameter's default, is A<args>
// ("@A<args>::type" where it names its member type: typename A<T>::type),
// "$A<args>" where a trait is A<args>::value; a trait's argument may be
// "@A<args>" too, a fundamental type as written ("char", "unsigned int"),
// or a standard transform of one ("remove_pointer<0>"). Each alias's
// record (kKdbAliasTemplate) says what it stands for.
// The line of an alias template's scope (template <class T> using A =
// ...;) that says what its target stands for, its own parameters by place:
// "E:COND" for std::enable_if<COND, X>, "T:COND" for its member type
// (std::enable_if_t<COND, X>), "V:TRAIT" for a standard trait (or a
// condition: std::bool_constant<COND>), "Y:TYPE" for a standard transform
// ("Y:remove_pointer<0>"), "=" and another alias ("=@B<0,char>").
#define kKdbAliasTemplate "alias template:"
// The start of an object's scope where its type has template arguments:
// the whole type follows ("template arguments:const Array<Item> &").
#define kKdbTemplateArguments "template arguments:"
// The scope of a member reached through a call's result with "->"
// (f()->g()), where it is one: the pointer the call returns, or what "->"
// on the object it returns gives (a library smart pointer's class).
#define kKdbThroughArrow "through arrow"

#endif
