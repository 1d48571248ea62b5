// Name lookup of the cross-file resolver: what a name written in one file
// reaches once every file of the database is read. It answers only "which
// entities can this name mean from here"; choosing one overload among them
// is the overload choice's work (bestOverload and operatorOverload).
//
// Contract:
// - A class name (a base, an object's type, a qualifier) finds the class
//   C++ lookup would find as far as the database shows it: "Outer::Name"
//   inside the class Outer finds; a name qualified by a namespace in that
//   namespace only; any other name in the function it is used in, then in
//   the classes around its use and their bases (a class's own name inside
//   it and its bases: Shape::paint() in a class derived from Shape), then
//   in the namespace it is used in and those around it out to the global
//   one. A name used in a member or function definition written with its
//   qualifiers (void app::Square::paint(), void ns::i()) starts from the
//   namespace of that class or qualifier; a name written only as a
//   qualifier is looked up where its member is used. Among several classes
//   at the first place that has one: a file the using file includes, then
//   the using file, then any; among those the one declared first (file
//   name, then place), so that neither the order nor the number of files
//   changes a choice. A class is never its own base.
// - A member name in a class finds the members of that class, else of its
//   bases breadth first (walkBases: each once, however deep), read from an
//   index of the name's members by class built once per resolution, so a
//   lookup costs the class's own members of the name, never every class's; the first class that has any gives the candidates,
//   together with the overloads its using-declarations (using Base::f;)
//   bring from the class they name. A data member another file declares
//   (the class's header) gives a call through it the class its declared
//   type names, and a const one (const W, or const W * through "->") makes
//   the call one through a const object.
// - A free function call finds the functions of its name that C++ lookup
//   sees from the scope the analyzer recorded for it: a qualified call in
//   that namespace only; any other in its namespace and outwards, stopping
//   at the first that declares the name, with using-directives,
//   using-declarations and namespace aliases in effect there, together with
//   the namespaces of its arguments' classes and enumerations
//   (argument-dependent lookup). A call in a member body that no member
//   takes looks from the class's namespace; where that sees nothing, only a
//   function of the calling file or a file it includes.
// - An operator written as such finds the member operators of its left
//   operand's class (and bases), then the free operators of its name; an
//   operand of unknown type takes the one free operator that lookup from
//   the call and from the operands' namespaces finds to take the others.
// Every result is decided by the tables of one resolution (Tables), once
// every file is read; each answer that many calls share is memoized there.
#ifndef KENWISE_DATABASE_LOOKUP_H
#define KENWISE_DATABASE_LOOKUP_H

#include "database/res_int.h"

#include <functional>

namespace resolver {

// Files and languages.
bool holdsCpp(Tables& t, KdbfFile* f);
const std::unordered_set<const KdbfFile*>& includedBy(Tables& t, KdbfFile* from);

// Classes.
// Whether an entity is a class, structure or union (resolved or not).
bool isClassLike(const KdbrEntity* e);
KdbrEntity* classOf(Tables& t, KdbrEntity* raw, int depth);
// A class a header declares under the name of an object-like macro that a
// file including it defines first (#define WindowGTK Window, then #include
// "gtk/window.h" declaring class WindowGTK): the header's class is also the
// class of the macro's value, as the including file reads it. Run once every
// class is entered.
void passMacroNamedClasses(Tables& t);
KdbrEntity* choose(Tables& t, const std::vector<KdbrEntity*>& found, KdbfFile* from, const KdbrEntity* derived);
// Whether a is declared before b (by file name, then place in its file);
// true where b is null.
bool declaredBefore(const KdbrEntity* a, const KdbrEntity* b);
const std::unordered_set<std::string_view>& classNamespaces(Tables& t);
ClassKey keyOf(Tables& t, KdbrEntity* named);
const std::vector<ClassKey>& memberBasesOf(Tables& t, KdbrEntity* cls);
// The one walk over a class's bases: visits cls, then its bases breadth
// first (a class by the class its base name finds, a name no class has by
// the bases recorded for that name), each once however the bases join or
// loop, with its distance from cls (0 cls itself, 1 a direct base ...),
// until visit returns true; returns whether it did. No depth ends it but
// the classes running out. A base that is a class template's own type
// parameter (template <class W> class Nav : public W) is the class the
// argument of the instance walked names (Window of a class deriving from
// Nav<Window>); where no instance gives one, the parameter's name.
bool walkBases(Tables& t, ClassKey cls, const std::function<bool(const ClassKey&, int)>& visit);
// The standard library's classes (by their names after "std::") that the
// classes of the project of a name (the one a scoped name finds) name among
// their bases, directly or through bases of the project.
std::vector<std::string_view> libraryBasesOf(Tables& t, std::string_view cls);
// The same walk handing visit each class's instance beside it: instance
// for cls ("Holder<Item>", or cls's name where it is no template); for a
// base the class names with template arguments (its "template base:"
// line), the base as written there with the class's parameters the
// arguments of the class's instance in their places ("Base<Item>" of
// template <class T> struct Holder : Base<T>); for a base named without
// them, its name.
bool walkBases(Tables& t, ClassKey cls, std::string_view instance,
               const std::function<bool(const ClassKey&, int, const std::string&)>& visit);
// The first line of an entity's scope that starts with mark, without the
// mark; a view without data where no line does.
std::string_view scopeLine(const KdbrEntity* e, std::string_view mark);
bool namesNamespace(Tables& t, const KdbrEntity* e, std::string* found = nullptr);
// The namespace a class of the project is declared in (its outermost
// enclosing class's), as its long name gives it.
std::string_view namespaceOfClass(const KdbrEntity* c);
// The namespace part of an entity's long name ("a" of "a::Color", of
// "::a::Color" with *absolute set), empty for a name without one.
std::string_view namespaceOf(const KdbrEntity* e, bool* absolute);
// The one walk from a namespace outward: calls visit with ns ("a::b"),
// then each namespace around it ("a"), then the global one (""), until
// visit returns true; returns whether it did.
template <class Visit>
bool forEachEnclosingNamespace(std::string_view ns, Visit&& visit)
{
    for (;;) {
        if (visit(ns)) return true;
        if (ns.empty()) return false;
        size_t cut = ns.rfind("::");
        ns = cut == std::string_view::npos ? std::string_view() : ns.substr(0, cut);
    }
}
// Whether the scope path full ("x::a::b") ends with the qualifier written
// ("a::b", "b") after a "::" of its own: a qualifier a namespace alias, a
// using directive or an enclosing namespace shortens names that scope. A
// path equal to the qualifier is not counted (the caller compares that).
bool endsWithScope(std::string_view full, std::string_view written);

// Types as entities (scopedtype.cpp). A class's full scoped name, with a
// leading "::" ("::a::Val", "::Outer::Inner", "::Node" of the global one):
// two classes of one name in different scopes have different ones.
const std::string& classPathOf(Tables& t, const KdbrEntity* cls);
// The class of a full scoped name, else null.
KdbrEntity* classByPath(Tables& t, std::string_view path);
// Whether an entity is an enumeration C++ declares at namespace scope: its
// long name holds its namespace ("a::Color"), and one of the name in
// another namespace is another type.
bool isNamespaceEnumeration(Tables& t, const KdbrEntity* e);
// An enumeration of namespace scope's full scoped name ("::a::Color",
// "::Color" of the global one's), as classPathOf gives a class's.
std::string enumerationPath(const KdbrEntity* en);
// The enumeration of namespace scope of the name that a use in namespace ns
// finds (absolute: in ns only; else ns, then the namespaces around it out
// to the global one); where none of those declares one, the one declared
// first (file name, then place), null where the project declares none.
KdbrEntity* namespaceEnumeration(Tables& t, std::string_view name, std::string_view ns, bool absolute);
// Alike for typedefs and aliases C++ declares at namespace scope
// (namespace a { typedef M Index; } beside b's Index): each is its
// namespace's, found as an enumeration is.
bool isNamespaceTypedef(Tables& t, const KdbrEntity* e);
KdbrEntity* namespaceTypedef(Tables& t, std::string_view name, std::string_view ns, bool absolute);
// Where several namespaces declare a typedef or alias of a name's last
// word, the one the name, alone or qualified, means where context writes it
// (as scopedTypeName reads context; without one, from the global scope):
// the first scope from the inside out that declares one of the path
// written, else one whose path ends as written. Null where fewer than two
// namespaces declare one, or none fits.
const KdbrEntity* namespaceTypedefAt(Tables& t, std::string_view written, const KdbrEntity* context);
// The record of an alias template (its kKdbAliasTemplate line, after the
// mark), else empty.
std::string_view aliasTemplateRecord(const KdbrEntity* alias);
// The alias template with a record that a name written by context (a
// function, or another alias) names: for a name written alone, a member
// alias of context's class or of a class around it; then the first scope
// from the inside out whose alias of the path written it is (one of the
// name in another namespace is another alias). Null where none fits.
const KdbrEntity* aliasTemplateAt(Tables& t, std::string_view written, const KdbrEntity* context);
// A name written with qualifiers that name no class of the project (a
// namespace the writing file had not seen declared: lib::detail::Name):
// calls visit with each namespace the path may name, from where the
// outermost qualifier is written outwards ("x::lib::detail", then
// "lib::detail"; the first alone for a path written from "::"), until visit
// returns true. False, and no visit, where the qualifiers are no such path.
// *fromTop, if given, says whether the path is written from "::".
bool forEachWrittenNamespace(Tables& t, const KdbrEntity* e, const std::function<bool(std::string_view)>& visit,
                             bool* fromTop = nullptr);
// The class (or enumeration a class of C++ declares, "::P::value", or one
// of namespace scope, "::a::Color") a type
// name, alone or qualified, means where context writes it (a function: its namespace, or a member's class and
// the classes around it; a call: the function that makes it), as its full
// scoped name: the first scope, from the inside out, that declares a class
// of the path written, else (an alias or using directive the tables do not
// follow) one whose path ends as written, the class lookup's choice
// among several. Empty where the project declares no such type of the name.
// A qualifier that is a typedef of a class or of a template's instance
// (vg::it of typedef Vec<G> vg;) is read as that class ("Vec::it"); depth
// counts such steps (a typedef of a typedef), at most eight.
std::string_view scopedTypeName(Tables& t, std::string_view written, const KdbrEntity* context);
// Where a type name written by context is looked up from: the scope paths
// from the innermost out ("a::Outer", "a", ""), and the file it is written
// in (*file, null where context leads to none).
std::vector<std::string> typeScopes(Tables& t, const KdbrEntity* context, KdbfFile** file);
// The function a call entity is written in: the first of its callers, else
// null.
const KdbrEntity* callerOf(Tables& t, const KdbrEntity* call);
std::string_view scopedTypeName(Tables& t, std::string_view written, const KdbrEntity* context, int depth);
// The type of the name (a typedef, an alias or an enumeration) that the
// class outer declares, else the one a base of it declares, breadth first;
// null where none does (or outer is null).
KdbrEntity* classMemberType(Tables& t, KdbrEntity* outer, std::string_view name);
KdbrEntity* usedType(Tables& t, KdbrEntity* e);
// Whether name is a type parameter of the class template owner is (its
// definition's template header), or of a class template around it.
bool classTemplateParameter(Tables& t, std::string_view name, const KdbrEntity* owner);
// Whether name is a type parameter of the template a type is written in
// (context as scopedTypeName reads it): the function template's own (its
// declaration's template header), or the class template's its member
// function is a member of (or of one around it), not any class of the name.
bool templateParameterAt(Tables& t, std::string_view name, const KdbrEntity* context);
// The place of name among the type parameters of the class template cls
// (its definition's; a member alias of a parameter is that parameter),
// else -1.
int templateParameterIndex(Tables& t, std::string_view name, const KdbrEntity* cls);
// The instance an object is declared of, with its arguments ("Array<Item>"):
// as its scope lists it, else as the alias its type names lists it; empty
// where it is of none.
std::string instanceOf(Tables& t, const KdbrEntity* obj);
// The class a type name written where a use of a class names one (a
// template argument beside it) stands for: the class of that path from the
// use's namespace outward, else the class operandClass finds.
ClassKey classNamedFrom(Tables& t, std::string_view name, const KdbrEntity* use);
// The type a member typedef of a class template (named, or the type entity
// the lookup found it for) stands for in the instance that qualifies it
// ("Holder<Item>::pointer" of typedef T* pointer in template <class T>
// struct Holder: "Item *"): its target with the template's parameters the
// instance's arguments in their places; empty where the qualifier is no
// instance of the typedef's class or the target names none of them.
std::string instanceMemberType(Tables& t, std::string_view qualified, const KdbrEntity* named);
// The default argument, as written, of the type parameter of the class
// template cls at a place of them; empty where it has none.
std::string templateDefaultAt(Tables& t, const KdbrEntity* cls, int at);
// The instance of the base template named base that the class cls
// derives from, directly or through its bases, with the arguments its
// instance ("Holder<Item>", or cls's name where it is no template) makes
// them ("Base<Item>" of template <class T> struct Holder : Base<T>);
// empty where it derives from none.
std::string inheritedInstance(Tables& t, std::string_view instance, const KdbrEntity* cls, std::string_view base);
// The instance of the class template owner (the class a member is
// declared in) that an object of the type instance ("Holder<Item>", or a
// class's name, "Fixed") is or derives from: instance itself where it is
// owner's, else the base's inheritedInstance finds (Base<Item> of
// Holder<Item>, Base<Impl> of struct Fixed : Base<Impl>), the instance's
// template named from use; empty where it is neither.
std::string ownerInstance(Tables& t, std::string_view instance, const KdbrEntity* owner, const KdbrEntity* use);
// text (a type as written in the class template cls) with each of cls's
// type parameters replaced by the instance's argument in its place, else
// by that parameter's default; empty where it names none of them.
std::string instanceText(Tables& t, std::string_view text, std::string_view instance, const KdbrEntity* cls);
// What a member f of a class template returns for the instance
// ("Array<Item>"), its parameters replaced by the instance's arguments;
// "?" where it names none of them.
std::string instanceResultType(Tables& t, std::string_view instance, const KdbrEntity* f);
// The instance an alias names ("Holder::Ptr" of using Ptr = Ptr<Holder>;,
// an unqualified one a member of owner's class, else of the project),
// with its arguments; else empty.
std::string aliasInstanceOf(Tables& t, std::string_view base, const KdbrEntity* owner);
// The argument (as written) an instance text ("Array<Item>") has at a
// place of its template's parameters; empty where it has none there.
std::string instanceArgumentAt(std::string_view instance, int at);
// The class the argument of an instance names where type (a member's
// declared type: "ElementType &") is the class template templ's parameter
// in that place: Item for an Array<Item> object's ElementType, also
// through an instance of a class template deriving from templ (what
// ownerInstance gives), the argument named from use; else an empty key.
ClassKey instanceArgumentClass(Tables& t, std::string_view instance, const KdbrEntity* templ, std::string_view type,
                               const KdbrEntity* use = nullptr);
// What an object of a class template's instance reaches where the member
// that gives it is declared of one of the template's parameters: through
// "->" (kArrow) what its operator-> returns, as an element (kIndexed) what
// its operator[] returns or its begin() points to; the instance's argument
// in that place ("Item" of "Array<Item>"), else empty.
ClassKey instanceAccessClass(Tables& t, const ClassKey& templ, std::string_view instance, int access);
// The template argument (as written) that the instance a member call goes
// through gives the parameter base of f's class template; else empty.
std::string instanceArgument(Tables& t, const KdbrEntity* call, const KdbrEntity* f, std::string_view base);
// The instance of f's class template (with its arguments as written) that
// a member call goes through; else empty.
std::string callInstance(Tables& t, const KdbrEntity* call, const KdbrEntity* f);

// Members and objects.
// How a call reaches through an object: "." (or a plain call), "->", or an
// element of it indexed with "[]"; an object standing for one of another
// file is declared as "->" or "[]".
// kIndexedArrow: "->" on an element (v[i]->f()).
enum Access { kDot = 0, kArrow = 1, kIndexed = 2, kIndexedArrow = 3 };
// The base class names of a class name, and the class an object's declared
// type names when reached by access.
const std::vector<std::string_view>& basesOf(Tables& t, std::string_view cls);
ClassKey typeClassName(Tables& t, KdbrEntity* obj, int access);
bool hasCallArguments(const KdbrEntity* e);
Node* memberInClass(Tables& t, Ring* r, ClassKey cls, const KdbrEntity* call = nullptr);
// The positions of the ring's members whose parent's key is k (indexed by
// class once per ring).
const std::vector<size_t>& ringMembersOfKey(Tables& t, Ring* r, const ClassKey& k);
// Every member of r's name in the first class, cls or a base, that has
// any: an overload set of one class (empty where none has the name).
std::vector<KdbrEntity*> firstClassMembers(Tables& t, Ring* r, ClassKey cls);
// The class a class is nested in, else null.
const KdbrEntity* enclosingClassOf(const KdbrEntity* cls);
// Whether a nested type is declared in the class cls (or in a class of its
// name as another file records it).
bool declaredIn(const KdbrEntity* n, const KdbrEntity* cls);
// The member of r's name in cls (a class of the project's entities), else
// in the classes it is nested in, outward.
Node* memberInEnclosing(Tables& t, Ring* r, KdbrEntity* cls, const KdbrEntity* call);
KdbrEntity* objectTarget(Tables& t, KdbrEntity* e);
KdbrEntity* classMemberTarget(Tables& t, KdbrEntity* e);
KdbrEntity* objectMemberTarget(Tables& t, KdbrEntity* e);
KdbrEntity* resultMemberTarget(Tables& t, KdbrEntity* e);
// What an unknown object with an owner stands for, as declared: the object
// of its file it stands in for, or the data member of its owner's class (or
// a base) of its name; null where it is neither.
KdbrEntity* holderDeclaration(Tables& t, KdbrEntity* holder);
// The declared type of the data member of the name that the class named cls
// (or a base) declares, "static" and "mutable" left out; "?" where none is.
std::string_view dataMemberType(Tables& t, std::string_view cls, std::string_view member);
// The data member of the name that the class named cls (or a base)
// declares, else null.
const KdbrEntity* dataMemberOf(Tables& t, std::string_view cls, std::string_view member);
// The class the data member of the name that the class named cls (or a
// base) declares is of, reached as access says (kArrow: the class a smart
// pointer points to); an empty key where it names none.
ClassKey dataMemberClass(Tables& t, std::string_view cls, std::string_view member, int access);
// The class of the project an operand's type names (no pointer to one), or
// an empty key.
ClassKey operandClass(Tables& t, std::string_view type);
// The one class a full scoped name ("::Xml::Iterator", as scopedTypeName
// gives it) names, resolved; an empty key for any other text.
ClassKey scopedClassKey(Tables& t, std::string_view path);
// The class of one element of an object of a project class, where it is
// indexed or ranged over: what its operator[] returns, else what its
// begin() points to; empty where neither says.
ClassKey elementClassOf(Tables& t, const ClassKey& owner);

// Free functions and operators.
std::vector<KdbrEntity*> freeCandidates(Tables& t, std::string_view name, const KdbrEntity* call);
// Keeps the candidates lookup sees from the call's recorded scope (every
// candidate where it sees none); keepVisible says whether it saw any.
void visibleOverloads(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates);
bool keepVisible(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates);
KdbrEntity* overloadOf(Tables& t, const KdbrEntity* call);
KdbrEntity* operatorTarget(Tables& t, KdbrEntity* e);
KdbrEntity* unknownLeftTarget(Tables& t, KdbrEntity* e);
// Hidden friends. A friend function defined in the class that befriends it
// (friend void swap(V&, V&) { ... }) and declared at no namespace scope is
// found by C++ only through argument-dependent lookup: the class it is a
// friend of (resolved), else null for any other function.
const KdbrEntity* hiddenFriendClass(Tables& t, KdbrEntity* f);
// The candidates a call can reach once the hidden friends it cannot find are
// left out: a qualified call finds none; any other call one only where an
// argument (typed as args, the left operand object as well) is of its class,
// of a class derived from it or a pointer to one, or of a type the resolver
// does not know. Returns candidates itself where nothing is left out, else
// kept holding the rest.
const std::vector<KdbrEntity*>& reachableFriends(Tables& t, const KdbrEntity* call, bool qualified,
                                                 const std::vector<std::string_view>& args, std::string_view object,
                                                 const std::vector<KdbrEntity*>& candidates,
                                                 std::vector<KdbrEntity*>& kept);
// The member operator function, of call's name, of the class a left
// operand's fact types (and its bases), that takes the right operand's fact
// (empty: none); null where that class has none. *leftClass (if given):
// the class, or an empty key.
KdbrEntity* leftClassOperator(Tables& t, const KdbrEntity* call, std::string_view leftFact, std::string_view right,
                              ClassKey* leftClass);

}  // namespace resolver

#endif
