// C++ expression typing: what a C++ expression is, as far as the file being
// read states it. The parser asks; the declaration recorder keeps the
// entities asked about; the cross-file resolver reads the answers once every
// file is read (database/overload.h). It answers three questions; what it
// records are the constructor calls and the operator calls through members
// the parser hands it, and what an object declared auto stands for:
//
// - What an object a name finds is: the type text a call passing it gives
//   (declArgumentType), the class template's instance it is declared of
//   (declInstanceType), the class whose member a call through it reaches
//   (declCallObjectClass), what an object declared auto stands for (a call's
//   result, a range's element, a copy: declStandsFor and its kin), and the
//   type of "this", of an enumerator, of a pointer to a function.
// - Whether an expression is const: an object declared const, a data member
//   of a const object (in a const member function, through "." of a const
//   expression, through "->" of a pointer to const), a call's object
//   (declObjectConst, declCallThroughConst). Only what the file states: a
//   name the file does not show is left to the resolver.
// - What is known of an argument or an operand (the facts, pars_argument-
//   Facts and pars_callArgs): a type text where the file states it, "?"
//   where nothing is known, else a fact the resolver types once every file
//   is read. The fact language:
//     T          an lvalue of type T ("const Item &", "int *")
//     %T         an rvalue of type T (a literal but a string, a temporary,
//                a cast to a type no reference, std::move(x), &x, a
//                comparison's bool)
//     =f(a,b)    the result of a call of f with these arguments' facts;
//                "=C::f(a,b)" of a member of C, "=f<T>(a)" with template
//                arguments, "={F}::g(a)" of g called on what F is, a
//                trailing " const" for a call through a const object; "%="
//                marks the result a prvalue unless f returns a reference
//     ^C::m      a data member m of class C, typed by its declaration
//                once every file is read; "^{F}::m" of what F is
//     @name      a name the file does not declare (another file's
//                enumerator or class)
//     [F]        one element of what F is (a range-for's over F)
//     &{F}       the address of what F is
//     !{A}{B}    a conditional whose branches are A and B
//   A call's arguments are "(a,b)"; " const" after the list says the
//   object is const, "^" a constructor call of a name the file does not
//   know, "~" an operator whose left operand is the resolver's to type.
//   A constructor call (T(a), T{a}, T x(a); new T(a), T x; T x = b;) and an
//   operator written as such on an operand the file does not show whole are
//   recorded as calls with these facts (declRefConstructor,
//   declRefMemberOperator, declRefQualifiedOperator).
//
// Cost: every answer is a look-up in the file's name tables and the object's
// own record; facts are written into buffers kept for the run (one per
// nesting depth of calls in arguments, at most kNestedCallDepth), so typing
// an argument allocates nothing per token once the buffers have grown.
//
// The recorder's half lives in cppexpr.cpp (on the recorder's records, see
// decl_int.h), the facts half in cppexpr_fact.cpp (on the parser's
// expression lists, see pars_int.h).
#ifndef KENWISE_ANALYZER_CPPEXPR_H
#define KENWISE_ANALYZER_CPPEXPR_H

#include "analyzer/decl.h"

#include <cstddef>
#include <string>
#include <string_view>

struct IdList;
struct DeclEntity;

// Whether the expression naming object is const, object being named alone
// (arrow kNoMember), after "." (0) or "->" (1) of the object before it, or
// after an indexed one (-1), beforeConst telling whether the expression
// before the "." is: declared const (a reference to const too), or a data
// member (not static, mutable or a reference) of a const object: in a const
// member function named alone or through this->, through "." of a const
// expression, through "->" of a pointer to const.
bool declObjectConst(const DeclEntity* object, const DeclEntity* before, bool beforeConst, int arrow);
// An operator whose left operand is a plain name the file does not show,
// read in a member function of a class the file does not show whole: a data
// member of the class or a base declared in another file (else an object of
// another file), recorded as a call of the operator function through it with
// these arguments; null (nothing recorded) elsewhere.
DeclEntity* declRefMemberOperator(const IdList* object, IdList* name, const std::string& args);
// An operator whose left operand is a data member named through its class
// (Holder::counter = n): a call of the operator function through that
// member, which the resolver finds in the class and its bases; null (name
// freed) where the qualifier names no class, or the member the file shows
// is of no class.
DeclEntity* declRefQualifiedOperator(const IdList* object, IdList* name, const std::string& args);
// The declared type text of the object or parameter a plain name finds from
// the current scope, else null (valid until the next recorder call).
const char* declArgumentType(const IdList* name);
// Whether a member called through the object a plain name finds ("." on
// it, or "->" where arrow) is called through a const object.
bool declCallThroughConst(const IdList* name, bool arrow);
// The type, with its template arguments, of an object the name finds that
// is declared of a class template's instance (directly or through an alias
// of the file), without const or reference ("Holder<Item>"); else null.
const char* declInstanceType(const IdList* name);
// The declared type, with its template arguments, of an object a plain name
// finds that is of a library container's (or pair's, optional's) instance
// ("const std::vector<Item> &", "std::map<int, Item>"); else null.
const char* declLibraryInstanceType(const IdList* name);
// A call of the constructor of the class a (qualified) type name names, as
// C(a), C{a}, C c(a); and new C(a) write it, with what is known of its
// arguments ("(a,b)"): recorded as a call of the member of the class's name
// that the arguments choose, or as a use of the class where the file shows
// all of it and it declares no constructor. Returns the class, and takes
// the name; null, the name left to the caller, where the name names no
// class the file shows. Where the file does not know the name at all and
// unknown is set (a declaration's or new's type, which names a type), the
// call is recorded of the name with "^" after its arguments: the resolver
// binds it to the constructor of the class the name finds, or hides it
// where the name finds no class of the project (a library's); it returns
// then the call.
// implicit: the call is not written (T x; T x = b;): nothing is recorded
// where the class declares no constructor.
DeclEntity* declRefConstructor(IdList* name, const std::string& args, bool unknown, bool implicit = false);
// Whether a plain name finds a typedef or an enumeration of the file that
// names no class the file shows (a library class's instance, a number):
// T(x) of it makes an object, no constructor of the project is called.
bool declNamesNoClass(const IdList* name);
// Whether a plain name is the name of the class of the member function
// being read (its constructors' name), as the file shows the class or not.
bool declNamesEnclosingClass(const IdList* name);
// A member or base initializer of the constructor being read, with what is
// known of its arguments: a call of the constructor of the class of the
// data member it names, or of the base class it names, as the file shows
// them. Takes the name where it recorded a call; false (the name left to
// the caller) where the file shows neither.
bool declRefInitializer(IdList* name, const std::string& args);
// The type text of the enumeration whose enumerator a name finds from the
// current scope ("Color" for Red, "Mode" for Mode::B, "Outer::value" for
// one nested in class Outer), else null (valid until the next recorder
// call).
const char* declEnumeratorType(const IdList* name);
// Whether a (qualified) name finds a class, or nothing the file declares
// but by a use (another file's class): no object or function.
bool declNamesClassOrNothing(const IdList* name);
// Whether a name (Red, Mode::B) is one the file does not declare: no entity,
// or one only referred to; the resolver may know it (another file's
// enumerator).
bool declUndeclaredName(const IdList* name);
// The type of "this" in the member function being read ("C *", "const C *"
// in a const one), else null (valid until the next recorder call).
const char* declThisArgumentType(void);
// The type text of a pointer to the free function a plain name finds from
// the current scope, "R ( * ) ( )" as a parameter declared as one keeps
// it, else null (valid until the next recorder call).
const char* declFunctionPointerType(const IdList* name);
// The name of the class whose member a call through the object named (or,
// with no name, through "this") reaches as the file shows it, else null.
const char* declCallObjectClass(const IdList* object, int arrow);
// The name of the class of the member function being read where it (or a
// base) declares a member function of that name: a plain call of the name
// is then a call through "this". Else null. *constThis, if given, says
// whether a plain call here goes through a const "this" (the member
// function being read is a const one), as a call written here says: a
// member it reaches, in this class or one the file does not show, is then
// the const overload.
const char* declImplicitMemberClass(const IdList* name, bool* constThis = nullptr);
// Where a plain name may be a data member the file does not show (one the
// file does not declare, in a member body; or an auto object standing for
// such a one): "^C::m", C the member function's class, m the member's name,
// which the resolver types by C's declaration (else as "@m"); else false.
bool declMemberHolder(const IdList* name, std::string& out);
// The declared type of a data member reached through an object of a class
// without a name (union { uint32 u; float f; } n; n.u), which no other file
// can name; null for any other.
const char* declUnnamedMemberType(const IdList* object, const IdList* member, bool arrow);
// An object declared with a class without a name (union { ... } n;, at
// line and column) is of that class, and is recorded typed by it: a class
// without a name that no object is of is an anonymous member, whose
// members are its enclosing class's.
void declOfUnnamedClass(DeclEntity* object, DeclEntity* cls, uint32_t line, uint32_t column);
// What is known of the initializer of a variable declared auto ("auto",
// "const auto", "auto &", "const auto &"), as a call argument's text: the
// variable is of that type where the text says one ("?" says none).
void declAutoInitializer(DeclEntity* variable, const std::string& fact);
// An object declared auto holding a lambda whose result type is written
// ("-> String"): a call of the object gives an object of that type.
void declLambdaResult(DeclEntity* variable, const char* type);
// The result type of the lambda a name's object holds, else null.
const char* declLambdaResultOf(const IdList* name);
// An object declared auto that stands for what another expression gives:
// a range-for's element (indexed: one element of the range object, or of
// a call's result) or a copy of a call's result (auto x = f()). Member
// calls through it are recorded as calls through that object or result,
// so that the cross-file resolver binds them as it binds range[i].f() or
// f().g(). Ignored unless the variable is declared auto ("auto *" too).
void declStandsFor(DeclEntity* variable, DeclEntity* source, bool indexed);
// An object declared auto initialised with a named object (auto x = y,
// auto x = a.b): of that object's class where the file shows one, so that
// member calls and operators through it reach that class; through a name
// the file does not show (a data member of another file's class), calls
// through it are recorded as calls through that name. Ignored unless the
// variable is declared auto (no "*").
void declAutoCopy(DeclEntity* variable, DeclEntity* source);
// An object declared an auto pointer ("auto *") initialised with the address
// of a name the file does not show (auto* p = &x.v, a data member of
// another file's class): it stands for that name, and a member reached
// through it with "->" is one reached through the name with ".".
void declAutoAddress(DeclEntity* variable, DeclEntity* source);
// Whether an auto object stands for the object whose address it holds
// (declAutoAddress).
bool declHoldsAddress(const DeclEntity* variable);
// Whether a variable holding an address (declHoldsAddress) is declared a
// pointer to const (const auto* q = &x.v): what "->" reaches through it is
// const.
bool declHoldsConstAddress(const DeclEntity* variable);
// Whether an object is declared a pointer to const (const auto *p).
bool declPointsToConst(const DeclEntity* variable);
// An object declared auto initialised with the library's maker of a smart
// pointer (auto p = std::make_unique<C>(x)), callName the maker's name as
// written: a smart pointer to C, whose "->" reaches C's members. Ignored for
// any other initializer or declared type.
void declAutoSmartPointer(DeclEntity* variable, const IdList* callName);
// What an object declared auto stands for (and whether through an
// element of it), else null.
DeclEntity* declStandsForOf(const DeclEntity* variable, bool* indexed);
// The object an unqualified name stands for where it is declared with a
// class type (an operator applied to it may call that class's operator
// function), else null.
DeclEntity* declClassObject(const IdList* name);
// What an unqualified name declared auto stands for where an operator
// applied to it may call the operator function of that object's class: a
// call's result (auto x = f()) or a name the file does not show (auto t =
// m_text, a data member of another file's class); else null. *objectConst:
// the auto object is declared const; *copy: the auto object where it is a
// copy (no reference), else null.
DeclEntity* declOperandStandIn(const IdList* name, bool* objectConst, const DeclEntity** copy = nullptr);
// The object an unqualified name declared auto stands for an element of,
// where that object is of a class the file does not show whole (a
// range-for's element over another file's class): an operator on the name
// reaches through one element of it. Else null. *objectConst: the element
// is declared const.
DeclEntity* declOperandElement(const IdList* name, bool* objectConst);
// The array or pointer an operand a[i] indexes, where its element is an
// object of a class (Str zone[2]; zone[0] = s): the operator reaches the
// element's class through it; null for any other. *objectConst: the
// element is const.
DeclEntity* declIndexedObject(const IdList* name, bool* objectConst);
// An operand v[i] of an object the file declares of a standard container
// with an operator[] (a vector, deque, array or map): the type its element
// is reached as, "Item &" ("const Item &" of a const container, a map's
// mapped value), as the declared type writes it; else null.
const char* declLibraryIndexType(const IdList* name);
// Iterators of a library container the file declares, as the language
// states them: "*" on one gives an element, "->" reaches the element's
// members; a const container and its cbegin() give const elements.
// The element text an iterator that member of the container object a plain
// name finds gives (begin, end, their c and r forms, find, lower_bound,
// upper_bound): "Item", "const Item", "Item *", a map's "std::pair<const K,
// V>"; else null (valid until the next call).
const char* declContainerIteratorElement(const IdList* name, std::string_view member);
// The element text of an iterator object a plain name finds (declIterator,
// or one declared of a container's iterator type), else null.
const char* declIteratorElement(const IdList* name);
// The element text of a data member, of an iterator type, reached through
// the object a plain name finds ("." or "->" where arrow), else null.
const char* declMemberIteratorElement(const IdList* object, const IdList* member, bool arrow);
// The element text of a library container's iterator type text (also of one
// a typedef of the file names), else null (valid until the next call).
const char* declIteratorTypeElement(const char* type);
// An object declared auto (no "*") initialised with an iterator over
// elements of this text: members called through it reach the element's.
void declIterator(DeclEntity* variable, const char* element);
// The iterator object a plain name finds, else null; *elementConst: its
// elements are reached as const objects.
DeclEntity* declIteratorObject(const IdList* name, bool* elementConst);
// An object the file declares of an enumeration it declares (Mode m;
// Calc::Key k;): its declared type, the fact of an operand "++m" or "k++"
// passes to the operator function that may take it; else null.
const char* declEnumerationObject(const IdList* name);
// Whether an object declared auto is a copy of what it stands for (no "&").
bool declStandInCopy(const DeclEntity* variable);
// Whether an object is of a standard container whose element type its
// declared type names (vector<T>, array<T, N> ...): its "[i]" is that type.
bool declIndexesElement(const DeclEntity* object);
// Whether "[]" on an object reaches a map's mapped value, where one element
// of its range is a pair of the key and that value.
bool declRangeOfPairs(const DeclEntity* object);
// Whether "->" on an object of a class (declClassObject's, no pointer) may
// call an operator-> of its class: one its class shows, or any where
// another file declares the class (the resolver drops a call no operator->
// takes). *shown: the file shows the class and its operator->, and the
// object is no class template's instance (whose members reached through
// "->" a stand-in for the object reaches, which reads its arguments).
bool declArrowOperator(const DeclEntity* object, bool* shown);
// A member as recorded from a use through an object (a.b, this->m_) where
// an operator applied to it may call its class's operator function: one
// declared with a class type (no pointer), or one of a known class that the
// file does not show, typed by the resolver; else null.
DeclEntity* declOperatorObject(DeclEntity* member);

// A conversion the language makes of an operand where the code writes
// none, the operand's fact in the fact language after what it is converted
// to: nothing for bool (a condition, an operand of "!", "&&" or "||", the
// first one of "?:", an object a condition declares), "!" under "!" (the
// class's operator! first), "$" for a switch's integer or enumeration,
// "`T`" for a type T (an initialised object's, a returned value's).
// Recorded as a call at (line, column) that the resolver binds to the
// conversion function of the operand's class that makes it, and hides
// where there is none (a number, a pointer, a library's class, a class
// that is T or a constructor of T's that takes it).
void declRefConversion(const std::string& fact, uint32_t line, uint32_t column);
// What argument k (from 0) of a call of target (what the call's reference
// names) is converted to, as declRefConversion takes it: "`T`" for a
// function the file shows, T its parameter's declared type; "``k`N`A`"
// for a call the resolver binds, N its name and A its arguments as the
// file records them. False where neither is known.
bool declArgumentTarget(const DeclEntity* target, size_t k, std::string& out);
// The declared result type text of the function being read, with its
// specifiers (before its parameters), else empty.
std::string_view declResultType();

// The facts: what is known of an argument or an operand, read from the
// parser's expression lists (cppexpr_fact.cpp).
namespace pars_int {

struct ExprItem;
struct ExprList;

// Calls written as arguments of calls are recorded this many levels deep;
// a deeper one is "=f", whose result the resolver does not type. An
// operator chain nests one level per operator, from its first operand on
// (m << a << b is operator<<(operator<<(m, a), b)): a message of a dozen
// parts streamed in one statement is common, and its last operators are
// chosen by what its first operand is.
const int kNestedCallDepth = 16;

// The type text of a literal token ("int", "const char *", ...), else null.
const char* pars_literalType(int token);
// The type of a literal whose prefix widens its characters (L"x", u'c'),
// its text kept in the item; else null.
const char* pars_wideLiteralType(const ExprItem* it);
// Whether a (qualified) name's last word names a type the file knows.
bool pars_namesType(const IdList* name);
// Whether a (qualified) name is one of the standard library's classes
// (std::string_view): naming it with arguments makes an object, no
// function of the project is called.
bool pars_namesLibraryClass(const IdList* name);
// The type an argument [it, it + len) is cast to as a whole, else null.
const IdList* pars_castOf(const ExprItem* it, size_t len);
// How tightly an item binds as an operator between operands (higher binds
// tighter): 1 an assignment, 2 the "?" and ":" of a conditional, more for a
// binary operator; 0 for an item of an operand.
int pars_operatorRank(const ExprItem& it);
// Whether items [it, it + len) are one postfix expression: names, calls,
// indexes and members after "this" or a name, no operator between them.
bool pars_postfixOperand(const ExprItem* it, size_t len);
// Whether items [it, it + 2) are "o->" on an object of a class with its
// own operator-> (no pointer, no smart pointer of the library).
bool pars_arrowThroughOperator(const ExprItem* it);

// What is known of one operand [it, it + len), as a call's argument says it.
void pars_argumentFacts(const ExprItem* it, size_t len, std::string& out);
// What is known of a call's arguments, "(a,b)": into out (cleared first),
// or appended to out at a nesting depth.
void pars_callArgs(const ExprList* sub, std::string& out);
void pars_callArgsInto(const ExprList* sub, std::string& out, int depth);
// What is known of an initializer's value, as a call argument's text (empty
// for none).
void pars_initializerFact(const ExprList* init, std::string& out);
// An operand that is the result of a binary "+", "-", "/" or "%" (or "<<"
// and ">>" on an object of a class): "%=operator+(A,B)"; false for any other.
bool pars_operatorResultFact(const ExprItem* it, size_t len, std::string& out, int depth);
// Whether a fact is one the resolver types once every file is read: a
// call's result, a data member, an element, a conditional of such.
bool pars_typedFact(std::string_view fact);
// Whether a fact is a temporary of a type named alone ("%String").
bool pars_classTemporaryFact(std::string_view fact);
// Whether items [it, it + len) are a member call through an object declared
// of a library container's (or pair's) instance (v.back(), m.find(k)): the resolver types its result by the instance's
// arguments, where the file knows only the library's class.
bool pars_libraryInstanceCall(const ExprItem* it, size_t len);
// Whether an operand is a literal or an object of a type that is no class:
// no operator function of the project takes it as the left operand.
bool pars_plainOperand(const ExprItem* it, size_t len);
// The fact of an operand that is a single name declared auto whose
// initializer the resolver types, else null.
const char* pars_typedNameFact(const ExprItem* it, size_t len);
// What an operator's right operand is where it may be an object of a class
// (see cppexpr_fact.cpp); false for anything else.
bool pars_classOperandFact(const ExprItem* it, size_t len, std::string& out);

// Constructor calls of declarations, recorded with their arguments' facts.
// An object declared with a class type and a constructor's arguments
// (init: T x(a, b) or T x{a, b}) calls the constructor they choose.
void pars_constructorCall(const IdList* type, const ExprList* init);
// An object declared with a class type and no initializer (T x;) or one
// after "=" (T x = b;, T x = {a, b};) calls the constructor that takes it:
// T(), T(const T&), E(int) for E e = 5. Nothing for a temporary or a call's
// result after "=", which makes the object itself.
void pars_declaredObjectCall(const IdList* type, const ExprList* init);
// The constructor's arguments an initializer gives ("(a,b)"): a call's
// (T x(a, b)) or a brace list's (T x{a, b}).
void pars_constructorArgs(const ExprList* init, std::string& args);

}  // namespace pars_int

#endif
