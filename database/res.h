// Cross-file resolver: turns the per-file entities the reader loaded into one
// entity list. Each unresolved or duplicated entity is linked to a same-named
// entity that stands for it (its representative); some representatives take
// a corrected kind from what the linked entities know. The list holds the
// representatives in a fixed order: resolved entities first (files taken from
// the last loaded one, then the first, second, ...), then unresolved ones in
// the same file order, then the unknown members of a named class that stand
// alone.
//
// An unknown member with a parent (a C++ call of a member that the calling
// file does not show) stands for the member function of that name in the
// class of its parent's name, else in that class's bases (found through the
// base references of the classes, breadth first), else for the function of
// the name that is no member.
//
// Its parent may instead be what the call went through:
// - an unknown object (a data member or global object another file
//   declares), whose parent, if any, is the class the call was read in (or
//   the class of the object it was reached through), and which is declared
//   as "->" or "[]" when the call reached through "->" or an element: the
//   call stands for the member of the class the object's declared type
//   names (its last Typed reference; a smart pointer's argument only
//   through "->", a vector's, deque's or array's only through "[]"). The
//   object is the data member of that name in the class or its bases, else
//   the global objects of the name, when their types name one class;
// - a function (the call went through its result): the member of the class
//   its declared type names, every overload of the name in its class (or
//   every free function of the name) agreeing; a constructor's result is of
//   its class.
// Where no class is found the unknown member stands alone.
//
// A class name stands for the class C++ lookup would find as far as the
// database shows it (see the class lookup in lookup.h): a class declared in a
// namespace has "ns::Name" as its long name, a class name used in one
// "ns::Name" (looked up there, then outwards) and one qualified by a
// namespace "::ns::Name" (that namespace only, unbound where it has no class
// of the name). Every lookup of a class by its name goes through it, so no
// binding depends on the order in which files were analysed. A type
// declared in a class is that class's (one of the name in a class of
// another name is another type), and a use qualified by a class ("C::T")
// stands for the one declared in the class the qualifier finds. A free
// function's declaration stands for the function of the same parameter list
// (its long name), else, in C, the first free function of the name; a C++
// declaration only for one whose list differs in spelling alone (blanks,
// namespace qualifiers, the const of a parameter taken by value), else it
// is a function of its own (defined outside the project, or not yet). A
// definition written "void ns::f() {}" in a file that read ns as a class
// (a member of an unknown class ns) is the free function of namespace ns
// where the project declares that namespace and no class ns. A C++ call of
// a free function (an unknown function whose type is its argument list,
// "(int,?)") stands for the overload its arguments select among every
// file's functions of the name (see overload.h), else for no
// function. A function has the defaults of the declarations that stand for
// it; they are known where its file lists defaults, or where it holds C++
// and any file of the database lists some (a database without any, as one
// written before defaults were kept, leaves them unknown).
//
// Resolution runs lazily on the first count or get, and again when the
// reader's file ring has changed. Name tables are hashed; file names compare
// exactly, entity names keep their exact compare.
#ifndef KENWISE_DATABASE_RES_H
#define KENWISE_DATABASE_RES_H

#include <cstdint>

struct KdbfFile;
struct KdbrEntity;

// Number of representatives of the ring (resolving first when needed).
uint32_t resEntityCount(KdbfFile* ring);
// Whether the resolver found an entity to stand for nothing the project
// has (an operator applied to an object that no operator function of the
// project takes): references to it are not shown.
int resHidden(const KdbrEntity* e);
// Whether the last resolution hid any entity.
int resHidesAny(void);
// The representative at a 1-based position, NULL outside 1..count.
KdbrEntity* resEntityGet(KdbfFile* ring, uint32_t index);
// Frees the representatives and all tables and forgets the resolved ring.
void resReset(void);

#endif
