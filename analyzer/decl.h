// Declaration recorder: the model of the one source file being analysed.
// The parser declares entities, enters and leaves contexts and names what it
// sees used; the preprocessor and the asm module queue references met in the
// source text (pending references) and inactive regions.  Names are looked up
// along the chain of enclosing scopes (one hashed name table per file); a name
// that cannot be found gets an unknown entity.  When the file's context is
// left, everything is mapped to database kinds and handed to the writer, and
// the file's records go back to their pools.
//
// Name and type lists passed in are owned by the recorder from then on.
// Entities returned stay valid until the end of the file.
// What the objects and expressions of C++ are (their types, constness, the
// facts of call arguments, constructor calls) is answered by cppexpr.h, on
// the entities this recorder keeps.
#ifndef KENWISE_ANALYZER_DECL_H
#define KENWISE_ANALYZER_DECL_H

#include <cstddef>
#include <cstdint>
#include <string>

struct IdList;
struct DeclEntity;

enum DeclKind : int {
    DECL_NONE = 0,
    DECL_CLASS = 1,
    DECL_ENUM = 2,
    DECL_ENUMERATOR = 3,
    DECL_FILE = 4,
    DECL_FUNCTION = 5,
    DECL_LOCALVARIABLE = 6,
    DECL_MACRO = 7,
    DECL_MEMBER = 8,
    DECL_PARAMETER = 9,
    DECL_STRUCT = 10,
    DECL_TYPEDEF = 11,
    DECL_UNION = 12,
    DECL_VARIABLE = 13
};

enum DeclRefKind : int {
    DECL_REF_ASM = 50,
    DECL_REF_DECLARATION = 51,
    DECL_REF_DEFINITION = 52,
    DECL_REF_FRIEND = 53,
    DECL_REF_INACTIVE = 54,
    DECL_REF_INCLUDE = 55,
    DECL_REF_UNKNOWNINCLUDE = 56,
    DECL_REF_INVOCATION = 57,
    DECL_REF_MODIFY = 58,
    DECL_REF_OFTYPE = 59,
    DECL_REF_SET = 60,
    DECL_REF_SYSINCLUDE = 61,
    DECL_REF_UNKNOWNSYSINCLUDE = 62,
    DECL_REF_USE = 63,
    DECL_REF_PRIVATEBASE = 64,
    DECL_REF_PROTECTEDBASE = 65,
    DECL_REF_PUBLICBASE = 66,
    DECL_REF_VIRTUALPRIVATEBASE = 67,
    DECL_REF_VIRTUALPROTECTEDBASE = 68,
    DECL_REF_VIRTUALPUBLICBASE = 69
};

// Entity flags.
enum : uint32_t {
    DECL_F_UNRESOLVED = 0x1,
    DECL_F_MEMBER = 0x2,
    DECL_F_ACCESS = 0xC,
    DECL_F_PRIVATE = 0x4,
    DECL_F_PROTECTED = 0x8,
    DECL_F_PUBLIC = 0xC,
    DECL_F_CONST = 0x10,
    DECL_F_PURE = 0x20,
    DECL_F_ABSTRACT = 0x40,
    DECL_F_INCLASS = 0x100,
    DECL_F_UNKNOWN = 0x200,
    // A function defined where a class befriends it (friend bool
    // operator==(const A&, const A&) { ... }): a function of the enclosing
    // namespace, as C++ makes it, not a member. Read by the recorder only.
    DECL_F_FRIEND = 0x400
};

// Definition flag value that lets the reference kind decide.
const int DECL_DERIVE = 2;

// Run level.
void declInit(void);
void declReset(void);
// Recorder options: 0 Define references to local objects, 1 other references
// to local objects, 2 Define references to parameters, 3 other references to
// parameters.  All on at start and after declReset.
void declSetOption(int option, int on);
void declSetLocalobjDefine(int on);
void declSetLocalobjRef(int on);
void declSetParameterDefine(int on);
void declSetParameterRef(int on);

// The file's own entity (resolved, no parent); its context is entered next.
DeclEntity* declFile(const char* path);

// Entities declared by the parser.  definition is 0, 1 or DECL_DERIVE.
DeclEntity* declEntityClass(IdList* name, int refKind, int definition);
DeclEntity* declEntityStruct(IdList* name, int refKind, int definition);
DeclEntity* declEntityUnion(IdList* name, int refKind, int definition);
DeclEntity* declEntityEnum(IdList* name, uint32_t flags, int refKind);
// Marks an enumeration as scoped (enum class): its type text says so.
void declEnumScoped(DeclEntity* e);
DeclEntity* declEntityEnumerator(IdList* name, uint32_t flags, int refKind);
// paramText (may be null) makes the long name "<name><paramText>".
DeclEntity* declEntityFunction(IdList* name, IdList* type, uint32_t flags, int refKind, const char* paramText);
// A function declaration's last count parameters have a default argument:
// the function keeps the most any of its declarations gave.
void declFunctionDefaults(DeclEntity* function, int count);
// A parameter with a default argument: only C++ has them, so the file shows
// C++ from here on (its overloads of one name are functions of their own).
void declDefaultArgument(void);
DeclEntity* declEntityParameter(IdList* name, IdList* type, uint32_t flags, int refKind);
DeclEntity* declEntityTypedef(IdList* name, IdList* type, uint32_t flags, int refKind, DeclEntity* specifier);
DeclEntity* declEntityVariable(IdList* name, IdList* type, uint32_t flags, int refKind, int hasInitializer);

// Contexts.  Leaving the File context ends the file and writes it.
void declContextEnter(DeclEntity* entity);
void declContextExit(uint32_t endLine);
// Leaving a context whose last token stands at (endLine, endColumn): pending
// references up to and including that token belong to the context.
void declContextExitAt(uint32_t endLine, uint32_t endColumn);
// A function's context entered where it is only declared (to record what
// its default arguments reference): left as declContextExitAt leaves a
// context, the function staying one that is not defined there.
void declDeclaredContextEnter(DeclEntity* function);
void declDeclaredContextExitAt(uint32_t endLine, uint32_t endColumn);
void declContextAccess(int access);
void declFunctionMetrics(DeclEntity* function, uint32_t firstLine, uint32_t endLine);

// References seen by the parser; each returns the entity referred to.
DeclEntity* declRef(int refKind, IdList* name, DeclEntity* object);
// Designated initializers ({ .m = 1 }): the class an object declared of a
// type list (and the class its declaration defines, if any) is, with its
// array dimensions; and a designator's Set reference to the member of the
// class (or of what stands for a member) the braces around it initialize,
// returning, where into says the designation goes on into the member, what
// it designates into (arrays -1: not known).
DeclEntity* declInitializedClass(const IdList* type, DeclEntity* specifier, int* arrays);
DeclEntity* declDesignator(DeclEntity* owner, IdList* name, bool into, int* arrays);
DeclEntity* declRefMember(int refKind, IdList* name, DeclEntity* object);
// A C++ call with its arguments as "(a,b)", each the type text known of it
// ("?" where none is); arrow is declRefMemberVia's for a member named after
// an object, kNoMember for a plain name. A call of a free function (one the
// file declares or not) refers to the file's call entity of that name and
// arguments, and a call of a member that has overloads (or that the file
// does not show) to an unknown member with the arguments: the cross-file
// resolver binds either to the overload the arguments select among every
// file's. Other calls are declRef's and declRefMemberVia's.
const int kNoMember = -2;
// A member named after "->" on an indexed object (v[i]->f()).
const int kIndexedThenArrow = -3;
// objectConst: the parser knows the object to be const (declObjectConst).
// copy: an object declared auto (no reference) that object stands in for
// (auto t = m_text; t.f()): a copy, const only where it is declared so.
DeclEntity* declRefCall(IdList* name, const std::string& args, DeclEntity* object, int arrow,
                        bool objectConst = false, const DeclEntity* copy = nullptr);
// A call of the free function of the name with these arguments that no
// member reached through "this" can be (an operator written as such whose
// left operand's type is not known): always the file's call entity, which
// the cross-file resolver binds.
DeclEntity* declRefFreeCall(IdList* name, const std::string& args);
// A member named after "." (arrow 0) or "->" (arrow 1), or after an object
// whose type is lost (arrow -1: an element of an indexed object).  In C++ a call
// through an object whose declared type names a class (through "*", "&",
// const, typedefs, using aliases, and "->" of a smart pointer such as
// unique_ptr<T>) binds to that class's member or a base's; so do Class::f()
// and calls through "this", written or implicit.  A member the file does not
// show is an unknown member of the class, which the cross-file resolver
// binds by the class's name; the binding of implicit calls waits for the end
// of the file.  An element reached with "[]" of a vector, deque or array
// names its first argument's class.  A call through an object the file does
// not show (a data member or global object of another file) or through a
// call's result is an unknown member under that object or function, which
// the resolver binds through the declared type.  An object of unknown type
// (auto, a template parameter, an element of anything else) leaves the call
// as it was.
DeclEntity* declRefMemberVia(int refKind, IdList* name, DeclEntity* object, int arrow);
// The class "this" stands for in the member function being read (C++),
// else null.
DeclEntity* declThisClass(void);
// A template parameter name of the file: an object of that type has no
// class whose members could be named.
void declTemplateParameter(const char* name);
// The default argument of the type parameter last declared, as written.
void declTemplateParameterDefault(const std::string& text);
// The template parameters in scope: a mark before a declaration that may
// begin with template headers, released once it is read; whether a name is
// a type parameter of a header around the code being read (a template
// parameter cannot be declared again inside its template, so the name is
// that type there).
size_t declTemplateScopeMark(void);
void declTemplateScopeRelease(size_t mark);
// The parameters of the last template header read for the declaration
// being read, as kKdbTemplateHeader words ("" for template <>): a function
// declared there is a function template of those parameters.
void declTemplateHeader(const std::string& words);
// The kKdbTemplateHeader words of the declaration being read where it has
// a template header of its own, else null: what a std::enable_if written
// in its result or parameter types can name.
const std::string* declTemplateHeaderWords(void);
// A std::enable_if condition written in the result or parameter types of
// the function template being read (kKdbTemplateEnable's form): added to
// its header's conditions when the function is recorded.
void declTemplateEnable(const std::string& condition);
// What the target of an alias template just recorded (template <class T>
// using A = ...;) says a trait or a substitution reads (kKdbAliasTemplate's
// form), kept for the alias's record.
void declAliasTemplate(DeclEntity* alias, const std::string& record);
// The std::enable_if conditions written in a type of the function template
// being read (a parameter of its header, not a default; its result; a
// parameter of its own): as written, and with the header's parameters by
// place. Two templates of one name and parameter list that differ in them
// are two templates.
void declTemplateWrittenCondition(const std::string& text, const std::string& key);
bool declIsTemplateParameter(const char* name);
// The first template argument's class name written after the template name
// whose token has the serial, for smart pointer types.
void declTemplateArgument(unsigned long serial, const char* name);
// The whole template argument list ("<a,b>") written after the type name
// whose token has the serial, and the one noted there (null if none): two
// overloads whose parameters differ only in it are two functions. Keyed by
// token, not by place: the names a macro's use expands to share its place.
void declTemplateText(unsigned long serial, const std::string& text);
const char* declTemplateTextAt(unsigned long serial);
DeclEntity* declRefBase(int baseKind, IdList* name);
// A reference to a name known as a type (a cast's type).
DeclEntity* declRefType(int refKind, IdList* name);

// Pending references of the preprocessor and the asm module (texts copied).
// hint is DECL_NONE, DECL_FILE or DECL_MACRO; refKind 0 with defFlag set is a
// macro definition whose value is text.
void decl_cache(int hint, int refKind, const char* name, const char* text, uint32_t line, uint32_t column, int defFlag);
void declCacheMacro(const char* name, const char* value, uint32_t line, uint32_t column);
void declCacheRef(int hint, int refKind, const char* name, uint32_t line, uint32_t column);
// An inactive region of the file; overlapping regions are merged.
void declInactive(uint32_t firstLine, uint32_t lastLine);

// Whether a name, looked up from the current scope, names a type: a typedef
// (also one only seen used as a type), or in C++ a class, struct, union or
// enum.  An object of the name in a nearer scope hides the type.
bool declIsTypeName(const char* name);
// Whether a qualified name names a type the file shows (File::Kind, a class
// nested in a class, an alias a class declares).
bool declQualifiedIsType(const IdList* name);
// Whether the file is read as C++ code: named C++ (by its extension or the
// language setting), or read as C++ by default and showing C++ so far (a
// class, a namespace, a qualified name, a template). C headers read as C++
// by default keep what they always recorded.
bool declCppCode(void);
// Names a namespace (kept for the run, until declReset): as a qualifier it
// is left out, since the database has no namespace kind and names stay
// unqualified.
void declNamespaceName(const char* name);
// The body of a namespace begins (NULL or "" for an anonymous one) and ends:
// classes declared in it keep its path, names used in it are looked up from
// it.
void declNamespaceEnter(const char* name);
void declNamespaceLeave(void);
// A namespace alias (namespace alias = target;, the target as written,
// "a::b" or "::a::b"): a qualifier alias:: names the target from here to the
// end of the file, or of the block it is written in.
void declNamespaceAlias(const char* alias, const char* target);
// using namespace target; ("a::b", "::a::b") and using a::f; at namespace
// scope or in a block: until the namespace body, block or file they are
// written in ends, calls look for free functions in what they name as well.
void declUsingNamespace(const char* target);
void declUsingName(const char* qualified);
// Whether declarations are being read in a class body (C++).
bool declInClassBody(void);
// using Base::f; in a class body: the class refers to the base's member
// (a Use reference), which the cross-file resolver reads as the base's
// overloads of the name joining the class's own. Takes the name.
void declUsingMember(IdList* qualified);
// A block of a function body begins and ends: the using directives and
// declarations and the namespace aliases written in it act up to its end.
void declBlockEnter(void);
void declBlockLeave(void);
// An inline namespace of that name opens in the current one (whose path
// what it declares keeps): a qualifier naming it names the current one.
void declNamespaceInline(const char* name);

// Reading an entity (for the parser and for tests).
int declEntityKind(const DeclEntity* entity);
uint32_t declEntityFlags(const DeclEntity* entity);
const char* declEntityName(const DeclEntity* entity);

#endif
