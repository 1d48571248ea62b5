// Name lookup of the cross-file resolver: what a name written in one file
// reaches once every file of the database is read. It answers only "which
// entities can this name mean from here"; choosing one overload among them
// is the overload choice's work (bestOverload and operatorOverload).
//
// Contract:
// - A class name (a base, an object's type, a qualifier) finds the class
//   C++ lookup would find as far as the database shows it: "Outer::Name"
//   inside the class Outer finds; a name qualified by a namespace in that
//   namespace only; any other name in the classes around its use and their
//   bases, then the function it is used in, then the namespace it is used
//   in and those around it out to the global one. Among several classes at
//   the first place that has one: a file the using file includes, then the
//   using file, then the first registered. Never its own base; never
//   dependent on the order of the files.
// - A member name in a class finds the members of that class, else of its
//   bases breadth first; the first class that has any gives the candidates.
// - A free function call finds the functions of its name that C++ lookup
//   sees from the scope the analyzer recorded for it: a qualified call in
//   that namespace only; any other in its namespace and outwards, stopping
//   at the first that declares the name, with using-directives and
//   using-declarations in effect there, together with the namespaces of its
//   arguments' classes (argument-dependent lookup).
// - An operator written as such finds the member operators of its left
//   operand's class (and bases), then the free operators of its name.
// Every result is decided by the tables of one resolution (Tables); each
// answer that many calls share is memoized there.
#ifndef KENWISE_DATABASE_LOOKUP_H
#define KENWISE_DATABASE_LOOKUP_H

#include "database/res_int.h"

namespace resolver {

// Files and languages.
bool holdsCpp(Tables& t, KdbfFile* f);
const std::unordered_set<const KdbfFile*>& includedBy(Tables& t, KdbfFile* from);

// Classes.
KdbrEntity* classOf(Tables& t, KdbrEntity* raw, int depth);
KdbrEntity* choose(Tables& t, const std::vector<KdbrEntity*>& found, KdbfFile* from, const KdbrEntity* derived);
const std::unordered_set<std::string_view>& classNamespaces(Tables& t);
ClassKey keyOf(Tables& t, KdbrEntity* named);
const std::vector<ClassKey>& memberBasesOf(Tables& t, KdbrEntity* cls);
bool namesNamespace(Tables& t, const KdbrEntity* e, std::string* found = nullptr);
KdbrEntity* usedType(Tables& t, KdbrEntity* e);

// Members and objects.
bool hasCallArguments(const KdbrEntity* e);
Node* memberInClass(Tables& t, Ring* r, ClassKey cls, const KdbrEntity* call = nullptr);
KdbrEntity* objectTarget(Tables& t, KdbrEntity* e);
KdbrEntity* classMemberTarget(Tables& t, KdbrEntity* e);
KdbrEntity* objectMemberTarget(Tables& t, KdbrEntity* e);
KdbrEntity* resultMemberTarget(Tables& t, KdbrEntity* e);

// Free functions and operators.
std::vector<KdbrEntity*> freeCandidates(Tables& t, std::string_view name, const KdbrEntity* call);
// Keeps the candidates lookup sees from the call's recorded scope (every
// candidate where it sees none); keepVisible says whether it saw any.
void visibleOverloads(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates);
bool keepVisible(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates);
KdbrEntity* overloadOf(Tables& t, const KdbrEntity* call);
KdbrEntity* operatorTarget(Tables& t, KdbrEntity* e);
KdbrEntity* unknownLeftTarget(Tables& t, KdbrEntity* e);

}  // namespace resolver

#endif
