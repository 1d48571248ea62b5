// Overload resolution: which of the functions that name lookup found for a
// C++ call the call reaches, as the language chooses, as far as the
// database's facts go. Lookup (which functions a call can see) is not done
// here; the resolver (res.cpp) finds the candidates and types the arguments.
//
// A call's facts: one type text per argument as the analyzer prints types
// ("int", "const S &", "Item *"), "?" where its type is not known. A leading
// "%" marks an rvalue (a literal, a temporary, a cast to a non-reference
// type, std::move(x), a comparison, "&x"); a fact without it is an lvalue.
// A database written before the mark has none: there every argument's value
// category is unknown (an old "C &&" still marks a temporary). The object a
// member is called through is const where the call says so.
//
// A class's name in a type text is read as the class the scope it is
// written in finds, by its full scoped name ("::a::Val": a parameter's
// from its function's scope, an argument's from the calling function's),
// so that two classes of one name in different scopes are two types and
// the project's answers (constructors, conversion functions, bases) are
// those of that class alone. A class template's instance is read so too,
// its template and each argument ("::b::Box<int>", "::Vec<::a::Val>"); a
// template's type parameter stays itself, whatever class shares its name.
//
// A candidate is a function entity; its parameters are its long name's list
// ("f(int,const char *,)": a last empty item or "..." is an ellipsis), read
// once per resolution and kept (see OverloadChooser), with the trailing
// parameters its declarations give defaults for.
//
// Viable: a candidate takes that many arguments (with its defaults for the
// rest, or through "..."), and every argument converts to its parameter:
// no lvalue binds to "T &&" of its own type, no rvalue and no const object
// to a non-const "T &", no pointer to const to a pointer to non-const, no
// number, pointer or string literal to an enumeration (one a class
// declares too, named in its members' parameters: no template parameter), no scoped enumeration to a number, no stream
// class to a string class, and a string class takes only a pointer to its
// own characters (a library template's instance over char or wchar_t is
// the class the library names for it). A class of the project converts to
// another type only where it declares a conversion function, another type
// to it only where it declares a constructor of one argument, neither of
// them explicit (a library class the standard fixes, std::string, only
// to a class whose constructor takes it); a pointer to a class of the project converts to a pointer to
// one of its bases (through the recorded bases). A typedef of the project
// that names a library class (typedef std::basic_string_view<char> view_t)
// is that class, in an argument's type as in a parameter's. Where a type
// text does not show what decides (a typedef's meaning, a library's class),
// a conversion counts as a user-defined one that may exist.
//
// Best: each argument's implicit conversion is ranked: exact match (with
// lvalue, array-to-pointer, function-to-pointer and qualification
// adjustments), promotion (bool, char, short, an unscoped enumeration to
// int; float to double), conversion (other arithmetic, pointer and
// derived-to-base conversions: a nearer base before a farther one, a base
// before void *; pointer to bool last), user-defined (a
// converting constructor or conversion function), ellipsis. One candidate is
// better than another when none of its arguments converts worse and one
// better; within a rank, no qualification adjustment beats one, an rvalue
// binds "T &&" before "const T &", and the less cv-qualified reference wins.
// The object's constness is one more argument (a non-const object prefers
// the non-const member). A template parameter ranks as the type it
// deduces (T& of a non-const lvalue before const X&, a forwarding T&& of a
// const object as const X&). Only where no argument tells them apart does
// a non-template beat a template: where their parameter lists are one
// (template <class T> T make(int) beside int make(int)), or where every
// conversion is sure (each argument's type known, none only guessed) and
// the non-template's parameters are types the facts show; else one whose
// template parameters (a parameter naming a type nothing defines is one)
// take fewer arguments, then the more specialised template (partial
// ordering by shapes: T* before T, const T& and T& before a forwarding
// T&&, an instance's parameter const Box<T>& before const T&, a fixed
// list before a parameter pack). A pack (template <class... A>
// void f(A&&... a)) takes no argument or as many as are left, each as its
// parameter would. A template whose std::enable_if condition the facts
// cannot evaluate (a trait of the project), every argument's type known,
// may take the call or not: where it would win and another candidate
// would take the call in its place, the call reaches none.
//
// Undecided: an argument of unknown type converts equally to every
// parameter. Where no single candidate is best, among the best the one that
// is not the function the call is written in wins, then one of the calling
// file, of a file it includes, then the first declared (by file name, then
// place): no choice depends on the order of the files. Where an argument is
// of a type parameter of the template the call is written in, each instance
// decides among them: none is chosen. Where no candidate
// is viable only because a type text may hide the conversion, the count
// alone decides among those; a candidate that a fact rules out for certain
// (the reference, const, enumeration, stream and string rules above) is
// never chosen. Taken only where nothing else is: a pointer to a class of
// the project for a pointer to an unrelated one (a template parameter may
// share a class's name), a non-const member for a const object (the
// database does not say which members are static, and those take any
// object), a class to what it declares no conversion for.
//
// Written template arguments: a call that writes them (f<long>(i, s),
// f<>()) takes only function templates, and no template with fewer
// template parameters than written (a pack takes the rest), none that
// takes a type where a value is written (f<2>) or a value where a type is
// (a number's, a pointer, a class of the project); each written
// type is the leading parameter's in order, read by the call's scope
// (f<a::Val> is not f<b::Val>), so the function's parameters of that type
// take an argument as ones written with it do; the rest are deduced. A
// template whose default template arguments name a member of a parameter
// (std::declval<C>().begin(), C::const_iterator) takes no call that writes
// for it a number, pointer, array, enumeration or a class of the project
// without that member: the default cannot be formed (substitution fails).
//
// Cost: a candidate's parameters are parsed once per resolution. A call
// whose argument types are known looks first at the candidates whose
// parameter types have its arguments' names (and at templates): when one
// of them takes every argument by an exact match no other can be better,
// so the rest are not ranked; each comparison is linear in the parameters.
#ifndef KENWISE_DATABASE_OVERLOAD_H
#define KENWISE_DATABASE_OVERLOAD_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct KdbrEntity;

// A type text taken apart: its base words (without cv-qualifiers), the
// number of "*", of array dimensions ("[ ]", also of a reference to an
// array, "( & ) [ ]"), whether the base is const or volatile, whether the
// last pointer itself is const, and its reference ("&" 1, "&&" 2).
struct TypeShape {
    std::string base;
    int pointers = 0;
    int arrays = 0;
    int length = 0;  // the first array bound written as a number ("[ 4 ]"), else 0
    bool constBase = false;
    bool volatileBase = false;
    bool constTop = false;
    int reference = 0;
};

TypeShape shapeOf(std::string_view text);

// v without the blanks before and after it.
std::string_view trimBlanks(std::string_view v);

// The next top-level item of a list's inside ("a, b<c,d>, e") from at,
// without its blanks; at moves past the comma that ends it. A comma within
// (), <>, [], {} or quoted text ('x', "a,b") ends nothing, nor does one in
// an operator's name (operator<, operator->). A list has one item more than
// it has top-level commas ("" one empty item): at passes the list's end
// once the last is read.
//   for (size_t at = 0; at <= list.size();) use(nextListItem(list, at));
std::string_view nextListItem(std::string_view list, size_t& at);

// Where what stands in text outside every template argument list ("<...>",
// "::" of "A<B::C>::type" only after the ">"): the first place, or with
// last the last one; npos where it stands nowhere outside them.
size_t findTopLevel(std::string_view text, std::string_view what, bool last = false);

// The ")" that closes the "(" at open, past any nested pair and quoted
// text; the last ")" where none balances it; null where open is no "(".
const char* closingParenthesis(const char* open);
// The place of the bracket that closes the one at open ("<", "(", "[" or
// "{"), counting brackets of that kind only; npos where none does.
size_t closingBracket(std::string_view text, size_t open);

// The top-level items of a parenthesised list "(a,b<c,d>)" (none for "()"
// and "(void)"); the list after "operator( )" in a call operator's name.
std::vector<std::string_view> listItems(const char* text);

// A name's last word, without the classes and namespaces before it.
std::string_view bareName(std::string_view name);

// The result type of a function's type text ("inline To ( )"): the words
// before its parameters, without the specifiers that say nothing of it.
std::string_view returnTypeOf(const char* type);
// A declaration's type text without the specifiers that say nothing of the
// type (static, extern, mutable, inline ...).
std::string_view declaredTypeOf(std::string_view type);

// Whether a member function's kind is a const one.
bool isConstMember(uint32_t kind);

// 1 promotes to int, 2 integral, 3 float (promotes to double), 4 floating,
// 0 no arithmetic type.
int arithmeticClass(std::string_view base);
// Whether a type is one named alone ("String", "::ns::Item"), which may be a
// class of the project: no number, pointer, reference, array, template's
// instance, void or standard library type.
bool namesTypeAlone(std::string_view type);
// The same, or such a name after "const": the lvalue a pointer to a class
// (const or not) points to, *p, is of that class.
bool namesObjectOfType(std::string_view type);
// Whether a type is one named alone, or a template's instance of one
// ("Box<int>") or of the standard library's ("std::vector<Val>"): a class
// of the project or an instance whose arguments may be, read by its scope.
bool namesTypeOrInstance(std::string_view type);
// An arithmetic type's name as one spelling ("unsigned" as "unsigned int",
// size_t as "unsigned long"); any other name as it is.
std::string_view canonicalArithmetic(std::string_view base);

// The type an arithmetic operand has after the integral promotions (the
// types below int, and wchar_t, to int; char32_t to unsigned int; float
// stays), as canonicalArithmetic spells it; empty for no arithmetic type.
std::string_view promotedArithmetic(std::string_view base);
// The common type of two arithmetic operands by the usual arithmetic
// conversions on Linux (LP64: long as wide as long long, so that unsigned
// long and long long meet at unsigned long long); empty where either is no
// arithmetic type.
std::string_view commonArithmetic(std::string_view a, std::string_view b);
// The type of c ? a : b where a and b are the type texts of its operands
// (without a value category's mark): numbers their common type, a pointer
// and a null pointer that pointer, two pointers to one type the more
// qualified; empty where that is not decided by the texts alone.
std::string conditionalType(std::string_view a, std::string_view b);

// Whether two base texts name one type: the same words, or one qualified by
// a namespace the other leaves out (std::ostream and ostream); a class's
// full scoped name ("::a::Val", see OverloadProject::scopedType) only
// itself, or a text written without it whose words end its path.
bool sameBase(std::string_view a, std::string_view b);

// The template arguments written at a call (f<long>(i, s), o.get<int>(k),
// f<>()), which its facts keep after their list ("(int,short)<long>",
// "()<>", before a " const"): each a list item, as written. False where
// the call writes none.
bool writtenTemplateArguments(const char* callType, std::vector<std::string_view>* out);
// A function template's own template parameters in order, as its scope's
// kKdbTemplateHeader line lists them ("T", "?", "#", a pack's followed by
// "..."); false where f is no function template, or the database does not
// record them.
bool templateHeaderOf(const KdbrEntity* f, std::vector<std::string_view>* out);

// What the project tells the choice: answered by the resolver from every
// file's entities.
class OverloadProject {
public:
    virtual ~OverloadProject() = default;
    // Whether a parameter's base names no type the project or the language
    // has: a template parameter.
    virtual bool isTemplateParameter(std::string_view base) = 0;
    // Whether it is a type parameter of the class template the member's
    // class is (or of a class around it): the object fixes its argument, so
    // its T&& takes no lvalue.
    virtual bool classTemplateParameter(std::string_view, const KdbrEntity*) { return false; }
    // Whether base is a type parameter of the template a type is written
    // in (a function template's own, or the class template's a member is
    // of): that parameter, even where the project declares a class of its
    // name (see OverloadProject::scopedType for context).
    virtual bool templateParameterAt(std::string_view, const KdbrEntity*) { return false; }
    // The template argument, as written, that the instance a member call
    // goes through (its object's type, Array<Item>) gives the parameter of
    // f's class template named base; empty where the call shows none.
    virtual std::string instanceArgument(const KdbrEntity*, const KdbrEntity*, std::string_view) { return {}; }
    // The instance of f's class template, with its arguments as written,
    // that a member call goes through (Array<Item>); empty where the call
    // shows none.
    virtual std::string callInstance(const KdbrEntity*, const KdbrEntity*) { return {}; }
    // The result type a typedef of a function pointer names, else empty.
    virtual std::string_view pointerTypedefResult(std::string_view name) = 0;
    // The arithmetic type a typedef or alias of the project names (through
    // other typedefs: uint32 of "using uint32 = unsigned int"), as
    // canonicalArithmetic spells it, else empty: it is that type. Where
    // context (a function, whose parameters it writes, or a call, whose
    // arguments; may be null) writes it, as scopedType reads context.
    virtual std::string_view arithmeticTypedef(std::string_view, const KdbrEntity*) { return {}; }
    // What a class's member typedef or alias names ("String::CharPointerType",
    // or a bare name that the class owner declares): the class, or the
    // arithmetic type as canonicalArithmetic spells it, through other
    // aliases; empty where it names neither (or is no such alias).
    virtual std::string_view memberAlias(std::string_view, const KdbrEntity*) { return {}; }
    // What a class's member typedef names where that is a pointer to data
    // ("const char *" of typedef const char* Name; in the class owner, or
    // of "S::Name"), as its declaration writes it; else empty. The owner
    // may be a call: the class of the member function it is written in.
    virtual std::string_view memberPointerTypedef(std::string_view, const KdbrEntity*) { return {}; }
    // What a typedef or alias of the project of the name (not a class's
    // member) names where that is no pointer, reference, array or function,
    // as its declaration writes it, a template's instance with its
    // arguments ("std::basic_string_view<char>"), else empty.
    virtual std::string_view typedefTarget(std::string_view) { return {}; }
    // The record (kKdbAliasTemplate, after its mark) of the alias template
    // of the project a name written by context (a function, or another
    // alias) names, by scope: one of the name in another namespace is
    // another alias; *alias the alias. Empty where it names none that has
    // a record.
    virtual std::string_view aliasTemplate(std::string_view, const KdbrEntity*, const KdbrEntity** alias)
    {
        *alias = nullptr;
        return {};
    }
    // The class a type name means where context (a function, whose
    // parameters it writes, or a call, whose arguments) writes it, as its
    // full scoped name with a leading "::" ("::a::Val"): two classes of one
    // name in different scopes are two types. Empty where the project
    // declares no class of the name. The queries below take such a name
    // for that class alone, any other name for every type of the name.
    virtual std::string_view scopedType(std::string_view, const KdbrEntity*) { return {}; }
    // Whether a class of the project of the full scoped name (or one of its
    // bases) declares a member of the name: a function or data member, or
    // (nested) a type or alias; 1 it does, 0 it does not, -1 not known (no
    // class of the project, or a base the project does not show).
    virtual int hasMember(std::string_view, std::string_view, bool) { return -1; }
    // Whether the project declares a class (1) or an enumeration (2) of the
    // name, else 0.
    virtual int typeKind(std::string_view name) = 0;
    // Whether an enumeration of the project of the name (or of the full
    // scoped name, "::a::Mode") is a scoped one (enum class), which
    // converts to no number.
    virtual bool scopedEnumeration(std::string_view) { return false; }
    // Whether a class of the project of the name declares (itself or a
    // base) a conversion function, or a constructor that takes one argument
    // of another type.
    virtual bool convertsFrom(std::string_view cls) = 0;
    virtual bool constructsFrom(std::string_view cls) = 0;
    // Those constructors of a class of the project of the name (the
    // constructsFrom ones); null where they are not known, so that any
    // argument may be what one takes.
    virtual const std::vector<KdbrEntity*>* convertingConstructors(std::string_view) { return nullptr; }
    // The types the conversion functions of a class of the project of the
    // name (and of its bases) convert to, as written after "operator"
    // ("StringRef", "const String &"); null where not known.
    virtual const std::vector<std::string>* conversionTargets(std::string_view) { return nullptr; }
    // How far a class of the project is from a base of the name (1 a
    // direct base, 2 a base's base ...), 0 where it derives from none.
    virtual int derives(std::string_view derived, std::string_view base) = 0;
    // The standard library's classes (by their names after "std::") a class
    // of the project names among its bases, directly or through bases of
    // the project; empty where it names none or its bases are not known.
    virtual std::vector<std::string_view> libraryBases(std::string_view) { return {}; }
    // Trailing parameters with a default; known false where no declaration
    // of the function records them.
    virtual void defaultsOf(const KdbrEntity* f, uint32_t* count, bool* known) = 0;
    // 0 the call's own file, 1 a file it includes, 2 another.
    virtual int nearness(const KdbrEntity* f, const KdbrEntity* call) = 0;
    // Whether the call is written in the function.
    virtual bool writtenIn(const KdbrEntity* call, const KdbrEntity* f) = 0;
};

// How a choice treats its candidates: as a call's, or as an operator's
// operands, where, unless an operand is of a class or an enumeration of
// the project (or the candidate is a member, whose object is), only an
// exact match, a promotion, a template parameter and a derived-to-base
// conversion take an operand (the language's own operators and a
// library's take the rest), and an operand of unknown type only when
// unknownOk, or (unknownOne) where one candidate alone takes as many
// operands.
enum class OverloadMode { kCall, kOperator, kOperatorUnknownOk, kOperatorUnknownOne };

class OverloadChooser {
public:
    explicit OverloadChooser(OverloadProject& project);
    // The candidate the call reaches with these argument facts (already
    // typed: a call's result as its type, "~" before it where its value
    // category is not known), or null where none can take it.
    // constObject: the member is called through a const object; marked:
    // the database marks rvalues (else an argument's value category is
    // unknown unless its text says).
    // object: for an operator whose candidates are its left operand's
    // class's members and free operators, the left operand's type, which
    // the free ones take as their first argument.
    KdbrEntity* choose(const KdbrEntity* call, const std::vector<std::string_view>& args, bool constObject, bool marked,
                       const std::vector<KdbrEntity*>& candidates, OverloadMode mode = OverloadMode::kCall,
                       std::string_view object = {});

    struct Param;
    struct Signature;
    struct Arg;
    struct Ics;
    struct Index;

private:
    const Signature& signatureOf(KdbrEntity* f);
    const Signature* writtenSignature(KdbrEntity* f, const std::vector<std::string_view>& written,
                                      const KdbrEntity* call);
    bool writtenType(std::string_view w);
    bool defaultsFormed(const KdbrEntity* f, const std::vector<std::string_view>& written, const KdbrEntity* call);
    std::string_view arithmeticBase(std::string_view base, const KdbrEntity* context = nullptr);
    void readLibraryTypedef(std::string& base);
    void readPointerTypedef(TypeShape& shape, const KdbrEntity* owner);
    Param paramOf(std::string_view text, const KdbrEntity* owner, const KdbrEntity* fn);
    const Param& instanceParam(const KdbrEntity* call, const KdbrEntity* f, const Param& p);
    const Param& injectedParam(const KdbrEntity* call, const KdbrEntity* f, const Param& p);
    Arg argOf(std::string_view text, bool marked, const KdbrEntity* call);
    void scope(std::string& base, const KdbrEntity* context);
    bool deducedFromInstance(const Arg& a, const Param& p, const KdbrEntity* f,
                             std::vector<std::pair<std::string_view, std::string>>& deductions);
    // One argument to one parameter, by the kind of conversion that
    // decides (overload.cpp says what each part decides).
    struct Conversion;
    Ics convert(const Arg& a, const Param& p);
    Ics convertUnknown(const Arg& a, const Param& p);
    Ics convertFunctionPointer(const Conversion& c);
    Ics convertToArrayReference(const Conversion& c);
    Ics convertSameType(const Conversion& c);
    Ics convertToTemplateParameter(const Conversion& c);
    bool convertToDeducedInstance(const Conversion& c, Ics& out);
    bool convertInstance(Conversion& c, Ics& out);
    bool convertLibraryClass(const Conversion& c, Ics& out);
    Ics convertPointerCount(const Conversion& c);
    Ics convertPointer(const Conversion& c);
    Ics convertValue(const Conversion& c);
    Ics bindDirect(const Conversion& c, Ics x);
    Ics bindTemporary(const Conversion& c, Ics x);
    Ics userConversion(const Conversion& c, int fit);
    Ics userDefined(const Conversion& c, int argKind, int paramKind);
    bool standardly(const Arg& from, const Param& to);
    bool constructorTakes(const Conversion& c, std::string_view cls);
    bool conversionTakes(const Conversion& c, std::string_view cls);
    std::string_view functionPointerResult(std::string_view text);
    const Index& indexOf(const std::vector<KdbrEntity*>& candidates);

    OverloadProject& project_;
    // Parsed signatures; a function entity keeps its index + 1.
    std::vector<std::unique_ptr<Signature>> signatures_;
    // Long candidate lists, indexed by their parameter types, by the list.
    std::unordered_map<size_t, std::unique_ptr<Index>> indexes_;
    // The parameters read through a call's instance (instanceParam) in the
    // choice being made, the first substitutedUsed_ of them.
    std::vector<std::unique_ptr<Param>> substituted_;
    size_t substitutedUsed_ = 0;
    // The candidates' signatures with a call's written template arguments
    // substituted (writtenSignature), the first writtenUsed_ of them.
    std::vector<std::unique_ptr<Signature>> written_;
    size_t writtenUsed_ = 0;
    // Inside a converting constructor's check: no second user-defined
    // conversion.
    bool inUserConversion_ = false;

public:
    ~OverloadChooser();
    OverloadChooser(const OverloadChooser&) = delete;
    OverloadChooser& operator=(const OverloadChooser&) = delete;
};

#endif
