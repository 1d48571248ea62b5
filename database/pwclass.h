// Class queries: what the class browser shows. The list of classes, a
// class's members, bases and friends, and small classification codes of a
// member.
//
// Arrays answered by pwclassList stay until pwclassReset (run by pwDbOpen,
// pwDbClose and before an analysis); the arrays of pwclassMembers,
// pwclassSupers and pwclassFriends stay until the next call of the same
// query. Member and friend arrays are in entity id order, each entity once.
// Texts answered point into the entity's own texts. Several queries take a
// first argument they do not use (the class of a member, as the browser
// passes it).
#ifndef KENWISE_DATABASE_PWCLASS_H
#define KENWISE_DATABASE_PWCLASS_H

#include "database/kdbr.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum PwclassCode {
    PWCLASS_NONE = 0,
    PWCLASS_ABSTRACT = 1,
    PWCLASS_CLASSLIKE = 2,
    PWCLASS_CONST_MEMBER_FUNCTION = 3,
    PWCLASS_MEMBER_FUNCTION = 4,
    PWCLASS_PRIVATE = 5,
    PWCLASS_PROTECTED = 6,
    PWCLASS_PUBLIC = 7,
    PWCLASS_STATIC = 8,
    PWCLASS_NOT_STATIC = 9,
    PWCLASS_VIRTUAL = 10,
    PWCLASS_NOT_VIRTUAL = 11,
    PWCLASS_PURE_VIRTUAL = 12,
    PWCLASS_ICON_CLASS = 13,
    PWCLASS_ICON_ENUM = 14,
    PWCLASS_ICON_ENUMERATOR = 15,
    PWCLASS_ICON_FUNCTION = 16,
    PWCLASS_ICON_OBJECT = 17,
    PWCLASS_ICON_STRUCT = 18,
    PWCLASS_ICON_TYPEDEF = 19,
    PWCLASS_ICON_UNION = 20
};

// All named class-like entities, one per name ignoring letter case (the
// first in entity list order; a resolved class by its long name, which holds
// its namespace, so that classes of one name in two namespaces are both
// listed), sorted by name ignoring letter case.
void pwclassList(int* count, KdbrEntity*** array);
void pwclassReset(void);
// The named members a class declares or defines, plus the enumerators of
// its member enums.
void pwclassMembers(KdbrEntity* cls, int* count, KdbrEntity*** array);
// Bases in reference order with access codes (5, 6, 7) and virtual codes (10, 11).
void pwclassSupers(KdbrEntity* cls, int* count, KdbrEntity*** bases, int** access, int** virt);
void pwclassFriends(KdbrEntity* entity, int* count, KdbrEntity*** array);
// The long name from its first "(" on, or NULL.
const char* pwclassInfoArguments(KdbrEntity* ignored, KdbrEntity* entity, const char** text);
const char* pwclassInfoName(KdbrEntity* ignored, KdbrEntity* entity, const char** name);
int pwclassInfoType(KdbrEntity* entity, int* code);
int pwclassInfoType(KdbrEntity* ignored, KdbrEntity* entity, int* code);
int pwclassInfoAccess(KdbrEntity* ignored, KdbrEntity* entity, int* code);
int pwclassInfoConst(KdbrEntity* ignored, KdbrEntity* entity, int* code);
// 8 when the type text holds the word "static", else 9 (also without a type text).
int pwclassInfoStatic(KdbrEntity* ignored, KdbrEntity* entity, int* code);
// 12 for a pure member function, else 10 when the type text holds the word
// "virtual", else 11.
int pwclassInfoVirtual(KdbrEntity* ignored, KdbrEntity* entity, int* code);
int pwclassInfoKind(KdbrEntity* ignored, KdbrEntity* entity, int* code);
// The type text without a leading "virtual", then "static", then "inline"
// word; the second output is always NULL.
const char* pwclassInfoTypeText(KdbrEntity* ignored, KdbrEntity* entity, const char** text, KdbrEntity** second);
// File entity and line of the first declaration, else the last definition.
void pwclassInfoDeclaration(KdbrEntity* ignored, KdbrEntity* entity, KdbrEntity** file, uint32_t* line);
// File entity and line of the first definition.
void pwclassInfoDefinition(KdbrEntity* ignored, KdbrEntity* entity, KdbrEntity** file, uint32_t* line);
int pwclassIsClass(const KdbrEntity* entity);
int pwclassIsResolvedClass(const KdbrEntity* entity);
int pwclassIsMember(const KdbrEntity* entity);
KdbrEntity* pwclassMemberClass(const KdbrEntity* entity, KdbrEntity** cls);

// ---- full names and class-body declarations ------------------------------------
//
// A member's full name as it can be seen is the chain of its enclosing
// classes and its own name ("Outer::Inner::g"); the namespace of a class is
// in its long name only ("ns::Outer"), that of a function outside classes in
// the database's scopes (kdbrEntityScope), never in its long name ("f(int)").

// The enclosing classes of an entity, outermost first, joined by "::"
// ("Outer::Inner" for a member of Inner); empty when its parent is no
// class (a file, a function) or has no name.
std::string pwclassScope(const KdbrEntity* entity);

// The namespaces around an entity's outermost enclosing class (or around
// the class itself), as that class's long name records them ("a::b" for a
// member of a::b::Cls), empty for the global namespace. Outside classes, a
// free function's namespace as the analyzer recorded it (an inline
// namespace's function is the enclosing one's, an anonymous namespace's
// that of the namespace around it), and that of an undeclared function
// called with its namespace (ns::g()). *known (when given) is false where
// none of these tells: another entity outside classes, a class whose long
// name does not end in its name, or a function of a database that kept no
// namespaces of functions (kdbrEntityScope answers 0).
std::string pwclassNamespace(const KdbrEntity* entity, bool* known);

// The inline namespaces the analysed files declare, by full path
// ("lib::v2"), as each file's entity lists them (kdbw.h). *known (when
// given) is false for a database none of whose files lists them (written
// before they were kept, or without namespaces): what such a name means can
// then only be guessed.
std::vector<std::string> pwclassInlineNamespaces(bool* known);

// The namespaces and enclosing classes of an entity joined by "::"
// ("app::Shape" for a member of app::Shape, "app" for that class); empty
// for an entity of the global namespace outside any class or one whose
// namespace is not known.
std::string pwclassQualifiedScope(const KdbrEntity* entity);

// Where a member is declared in its class body: the first Class Declare or
// Class Define reference of its class to it, read from the member's own list
// (its Class Declarein or Class Definein back to the class, of the same
// place). An out-of-class definition or "= default" is never this place,
// whichever the database lists first. Answers 1 and fills the outputs given;
// 0 (none, 0, 0) for an entity that is no named member or whose class
// records no such reference.
int pwclassMemberDeclarationPlace(KdbrEntity* member, KdbrEntity** file, uint32_t* line, uint32_t* column);

// The significant tokens of a source text: what lies outside comments,
// string and character literals and preprocessor lines, each with its
// 1-based line and 0-based column (a tab advances to the next multiple of
// 8, as the analyzer counts, and a CR before an LF is not counted). The text
// is kept once; a token is its place in it (an identifier or number, "::",
// or one other character).
struct PwclassToken {
    uint32_t offset, length;
    uint32_t line, column;
};
struct PwclassSource {
    std::string text;
    std::vector<PwclassToken> tokens;
    std::string_view tokenText(const PwclassToken& t) const
    {
        return std::string_view(text).substr(t.offset, t.length);
    }
};
// A text of 4 GiB or more has no tokens.
void pwclassSourceScan(std::string text, PwclassSource* source);

enum { PWCLASS_DECL_STATIC = 1, PWCLASS_DECL_VIRTUAL = 2 };
// The "static" and "virtual" words of the declaration whose declarator name
// begins at (line, column): the tokens from the end of the previous
// declaration or access label (";", "{", "}", a lone ":") up to the name,
// over as many lines as the declaration spans. Words after the name, in
// comments, in strings or in another declaration of the same line do not
// count. When no token of the name starts at that place, the name's first
// occurrence on the line is taken. 0 when the name is not on the line.
int pwclassDeclarationSpecifiers(const PwclassSource& source, uint32_t line, uint32_t column, const char* name);

#endif
