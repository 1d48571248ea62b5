// Parser internals shared by the parser's source files, one grammar area
// each (pars_*.cpp): the parser's records and their pools, the run state,
// the token look helpers, the token-kind tests, and the functions that one
// area calls in another.  Nothing outside the parser includes it; the
// parser's interface is analyzer/pars.h.
#ifndef KENWISE_ANALYZER_PARS_INT_H
#define KENWISE_ANALYZER_PARS_INT_H

#include "analyzer/cppexpr.h"
#include "analyzer/decl.h"
#include "analyzer/id.h"
#include "analyzer/lex.h"
#include "analyzer/pars_token.h"
#include "analyzer/scan.h"
#include "foundation/debug.h"
#include "foundation/msg.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pars_int {

// Input-driven nesting (brackets, blocks, declarators) is bounded; deeper
// input is passed over token by token.
const int kMaxDepth = 200;

// Records of the parser, each kind from a pool of its own.
template <typename T> struct Pool {
    std::deque<T> storage;
    std::vector<T*> free;
    T* alloc()
    {
        T* p;
        if (!free.empty()) {
            p = free.back();
            free.pop_back();
        } else {
            storage.emplace_back();
            p = &storage.back();
        }
        p->clear();
        return p;
    }
    void release(T* p)
    {
        if (p) free.push_back(p);
    }
    void reset()
    {
        free.clear();
        storage.clear();
    }
};

// X_TYPE: the name of a known type in a cast or sizeof, referred to as a type.
// X_CAST (C++): the whole type a cast converts the operand after it to, its
// tokens in name; it refers to nothing, but gives a call's argument a type.
// X_TEMPLATE_ARGS (C++): the explicit template arguments of the call named
// after it, as in ImplicitCast_<T>(x), whose result may be of that type;
// its token is 1 where they are the called name's own (null for f<>(x)),
// 0 where they are a qualifier's (Vec<int>::make(x)).
enum ExprKind {
    X_EMPTY = 0,
    X_INDEX = 1,
    X_COMMA = 2,
    X_MEMBER = 3,
    X_NAME = 4,
    X_MODIFY = 5,
    X_TOKEN = 6,
    X_CALL = 7,
    X_SET = 8,
    X_TYPE = 9,
    X_CAST = 10,
    X_TEMPLATE_ARGS = 11
};

struct ExprList;
struct ExprItem {
    int kind;
    IdList* name;
    int token;
    ExprList* sub;
    // C++: where an operator written between or before operands stands (a
    // binary, assignment, "++" or "--" token), so that it can be recorded
    // as a call of the operator function it reaches; 0 for any other item.
    uint32_t line = 0, column = 0;
    // C++: the exact type of a literal operand ("unsigned long" for 1UL),
    // from the literal's text; null for any other item.
    const char* literal = nullptr;
    // C++, a string literal: its length in characters of its type, the
    // closing null counted ("ab" 3); 0 where its text does not tell.
    uint32_t length = 0;
    // C++, an index ("[i]") on an object of a class of the project: the
    // call of its operator[] recorded for it, whose result the element is.
    DeclEntity* result = nullptr;
    // C++, the "{" a lambda stands as: the result type written after its
    // "->" ("String"), else null.
    const char* lambda = nullptr;
    // C++: the "{" is a lambda's (as a call's argument, of a type of its
    // own, which a template parameter deduces; a braced list is of none).
    bool lambdaBrace = false;
    // C++, a member's name called with template arguments (o.get<int>(k)):
    // templateArgs written, their tokens (null for get<>(k)).
    bool templateArgs = false;
    IdList* memberTemplateArgs = nullptr;
};
struct ExprList {
    std::vector<ExprItem> items;
    void clear() { items.clear(); }
};

struct Specifier {
    bool ext, friendF;
    bool internal;  // declared in an anonymous namespace: static linkage
    IdList* type;
    DeclEntity* entity;
    void clear()
    {
        ext = friendF = internal = false;
        type = nullptr;
        entity = nullptr;
    }
};

struct ArgList;
struct Declarator {
    IdList *name, *ptr, *array;
    ArgList* params;
    Declarator* nested;
    ExprList* args;  // constructor arguments of a block-scope object: T x(a, b)
    void clear()
    {
        name = ptr = array = nullptr;
        params = nullptr;
        nested = nullptr;
        args = nullptr;
    }
};

struct Declaration {
    IdList *name, *type;
    // A parameter whose specifiers name no type (A(T), f(const Key)): its
    // type text if the name is the type, for pars_parameterTypes.
    IdList* nameAsType;
    ArgList* params;
    ExprList* init;
    // C++: the initializer is a constructor's arguments: T x(a, b) or
    // T x{a, b}.
    bool direct;
    void clear()
    {
        name = type = nameAsType = nullptr;
        params = nullptr;
        init = nullptr;
        direct = false;
    }
};

struct ArgEntry {
    Specifier* declSpec;
    std::vector<Declaration*> decls;
    void clear()
    {
        declSpec = nullptr;
        decls.clear();
    }
};

struct ArgList {
    std::vector<ArgEntry*> entries;
    void clear() { entries.clear(); }
};

struct DeclList {
    std::vector<Declaration*> items;
    void clear() { items.clear(); }
};

struct ParsState {
    int exprTrace = 0;
    int depth = 0;
    bool classBody = false;   // parsing the members of a class
    bool blockScope = false;  // parsing a function body (not a local class's members)
    bool parameter = false;   // parsing a parameter's declarator (its array bounds kept in its type)
    bool cppWarned = false;   // a file read as C was seen to hold C++ (once a run)
    bool cpp = false;         // the file is C++
    // The class (and its array dimensions) of the object whose braced
    // initializer is read next, for its designators; taken by the
    // initializer, null where not known.
    DeclEntity* initClass = nullptr;
    int initArrays = 0;
    // Last declarator look-ahead: every start from serial `lookFrom` up to
    // `lookTo` walks the same tokens to the same stop, because the tokens in
    // between were passed over without changing what the walk remembers.  A
    // run of stray "}" (each starting a declaration of its own) then costs one
    // walk instead of one walk per brace.
    unsigned long lookFrom = 0, lookTo = 0, lookLimit = 0;
    Pool<ExprList> exprs;
    Pool<Specifier> specs;
    Pool<Declarator> declarators;
    Pool<Declaration> decls;
    Pool<ArgEntry> args;
    Pool<ArgList> argLists;
    Pool<DeclList> declLists;
    std::string text;
};

// The parser's state for the run (defined in pars.cpp).
extern ParsState g;

struct DepthGuard {
    DepthGuard() { ++g.depth; }
    ~DepthGuard() { --g.depth; }
    bool tooDeep() const { return g.depth > kMaxDepth; }
};

// tok() counts a look (the scanner's guard watches it); cur() does not and
// serves paths that consume a token or return on every step.
inline int tok() { return scanToken(); }
inline int cur() { return scanCode(); }
inline int next() { return scanNext(); }

// Token-kind tests, answered by the token table (pars_token.h).
inline bool pars_isDeclKeyword(int t) { return pars_tokenHas(t, kDeclSpecifier); }
inline bool pars_isOperatorToken(int t) { return pars_tokenHas(t, TK_OPERATOR_NAME); }
inline bool pars_endsOperand(int t) { return pars_tokenHas(t, TK_ENDS_OPERAND); }
inline bool pars_isModifyOp(int t) { return pars_tokenHas(t, TK_COMPOUND_ASSIGN); }
inline bool pars_isBinaryOp(int t) { return pars_tokenHas(t, TK_BINARY); }
// Whether t starts a statement that is never a declaration.
inline bool pars_statementKeyword(int t) { return pars_tokenHas(t, TK_STATEMENT); }

// Counts the angle brackets of a template argument list: "<" opens one, ">"
// closes one and ">>" closes two. False, and the depth kept, for any other
// token.
inline bool pars_countAngle(int t, long& depth)
{
    if (t == LEX_LT)
        ++depth;
    else if (t == LEX_GT)
        --depth;
    else if (t == LEX_SHR)
        depth -= 2;
    else
        return false;
    return true;
}

// Functions of one grammar area that another calls, by the file that
// defines them (each is described there).

// pars.cpp: releasing and copying records
void pars_exprFree(ExprList* e);
void pars_specFree(Specifier* s);
void pars_declarationFree(Declaration* d);
void pars_declaratorFree(Declarator* d);
void pars_declListFree(DeclList* l);
Specifier* pars_specCopy(const Specifier* s);
IdList* pars_appendCopy(IdList* to, const IdList* from);
void pars_exprAdd(ExprList* e, int kind, IdList* name, int token, ExprList* sub);
// In C++ an operator token added last to e keeps its place (see ExprItem).
void pars_exprMarkOperator(ExprList* e);

// pars_skip.cpp: passing over token groups
int pars_skipTo(int a, int b = -1, int c = -1, int d = -1);
void pars_skipParens();
bool pars_skipBraces();
void pars_skipTemplateArgs();
// In code that shows C++: NAME(args) followed by what can only start a
// declaration (or, in a block, a statement) is a function-like macro the
// file does not define (a compiler warning's wrapper), which stands for no
// code of its own; so is NAME alone before template, namespace, using,
// class, struct, union or enum, and, in a block, a NAME written as a macro
// alone before a case or default label or "}" (a fall-through attribute's
// wrapper). Passed over, true; else nothing is read.
bool pars_skipUndefinedMacroCall(bool inBlock);
// Whether a word is written as a macro: capitals, digits and "_" only.
bool pars_macroLikeWord(const char* w);
void pars_skipTemplateHeader();
// A template header's parameters read token by token while it is passed
// over (pars_skipTemplateHeader): the words kKdbTemplateHeader lists.
struct TemplateHeaderShape {
    std::string text;
    std::string name;  // the parameter's name, where its second token is one
    int first[3] = {0, 0, 0};
    int count = 0, parens = 0;
    bool started = false, pack = false, defaulted = false;
    // The type parameters' names so far, by place ("" for none), and what
    // the default arguments require of them (kKdbTemplateRequires words).
    std::vector<std::string> names;
    std::string needs;
    int need = -1, step = 0;  // a parameter whose member a default names, and how far
    // The current parameter's tokens (spelled, blank-separated), and the
    // std::enable_if conditions of those so far (kKdbTemplateEnable).
    std::string words, enable;
    // How many characters of words come before the parameter's default
    // (npos: it has none), and the enable_if conditions written there, in
    // a parameter's type (enableWritten): they tell two templates apart.
    size_t typed = std::string::npos;
    std::string written, writtenKey;
    void token(int t, long depth, bool angle);
    void param();
    void end();
    void defaultToken(int t);
    void spell(int t);
    static std::string enableCondition(const std::string& words, const std::vector<std::string>& names);
    static std::string aliasCondition(const std::string& words, size_t typed, const std::vector<std::string>& names);
    static std::string aliasRecord(const std::string& words, const std::vector<std::string>& names);
    static void enableWritten(std::string_view words, const std::vector<std::string>& names, std::string& text,
                              std::string& key);
    static void constraint(std::string_view words, const std::vector<std::string>& names, std::string& cond,
                           std::string& text, std::string& key);
};
// At "requires" (a requires clause), and reading it (see pars_skip.cpp).
bool pars_atRequires();
void pars_requiresClause();
bool pars_lambdaFollows(const ExprList* e);
bool pars_lambda(ExprList* e);
void pars_noteTemplateArgument(unsigned long serial);
// At the "<" after enable_if or enable_if_t in the types of a function
// template's declaration: its condition, as its header's parameters'
// conditions are read, joins them (declTemplateEnable). The position stays.
void pars_noteEnableCondition();
// At the first token after "=" of an alias template (template <class T>
// using A = ...;): what its target says a trait reads, for the alias's
// record (declAliasTemplate); else empty. The position stays.
std::string pars_aliasTemplateRecord();

// pars_name.cpp: names and the declarator look-ahead
bool pars_belowLimit(unsigned long limit);
IdList* pars_qualifiedName(IdList* list, bool skipTemplates, unsigned long limit);
unsigned long pars_lookahead(int skip);

// pars_expr.cpp: expressions
void pars_subExpr(ExprList* e, int kind, int close);
void pars_assignExpr(ExprList* e);
void pars_expression(ExprList* e);

// pars_ref.cpp: references and initializers (the facts of arguments and
// operands are cppexpr.h's)
void pars_exprRef(ExprList* e);
// Records the references of an expression as pars_exprRef does and, where it
// is one operand chain (a name, members, calls: obj.items()), returns the
// object or call it ends in (call: whether a call); else null. A chain's
// references are of kind (a Set where the chain is the target's).
DeclEntity* pars_exprRefObject(ExprList* e, bool* call, int kind = DECL_REF_USE);
// Whether an expression is a chain of names, members, calls and indexes
// (a, a.b->c, f(x).g(), s[i], this->m) that names one object or result;
// its items from "from" up to "to".
bool pars_namesObjectChain(const ExprList* e, size_t from = 0, size_t to = SIZE_MAX);
// A condition that is an expression, read and its references recorded: a
// condition converted to bool by a conversion function records that call
// (integral: a switch's, converted to an integer or an enumeration).
// initFirst: what is read may be an init-statement (if (f(); ok)), which
// the ";" after it shows; that converts nothing.
void pars_conditionRefs(bool integral = false, bool initFirst = false);
// A condition that declares an object (if (const Result r = f())), read:
// the object's conversion to bool is recorded as a condition's is.
void pars_conditionDeclaration(bool integral = false);
// The expression of a return statement, read and its references recorded:
// a value converted to the function's result type by a conversion function
// records that call.
void pars_returnRefs();
// A lambda's body entered (true) or left: its return statements are the
// lambda's.
void pars_lambdaBody(bool entered);
// An object of the declared type type initialised by init (direct: T x(a)),
// read before init's references: where one operand of a class converts to
// the type, the conversion is recorded as a returned value's is.
void pars_initializerConversion(const IdList* type, const ExprList* init, bool direct);
// An object declared, named so (the name is freed), in a condition that
// pars_conditionDeclaration reads; nothing elsewhere.
void pars_conditionObject(IdList* name);
// The exact type of the literal token now read, from its text and suffix
// (1UL "unsigned long", 2.0f "float", L'c' "wchar_t"); null for a literal
// whose suffix names no built-in type.
const char* pars_exactLiteralType(int token);
// The length of the string literal token now read, in characters of its
// type, the closing null counted (L"ab" 3, "\n" 2, R"(a)" 2); 0 where
// its text is no string literal.
uint32_t pars_stringLength();
// The class name a declared type is ("ns::C" of const ns::C), with its
// positions, as a name the caller frees; null for a type of any other form.
// With stars a pointer or a reference to a class is one too: *stars counts
// its "*".
IdList* pars_typeClassName(const IdList* type, int* stars = nullptr);
ExprList* pars_initValue();
ExprList* pars_initializer();
bool pars_defaultOrDelete();
// Whether an expression item is the group (*this).
bool pars_derefThisGroup(const ExprItem& it);
// The last word of a name written with the standard library's namespace
// (std::next, ::std::next), else null.
const char* pars_stdWord(const IdList* name);

// pars_declarator.cpp: declarators and parameters
IdList* pars_ptrOperators(IdList* list);
Declarator* pars_declarator();
Declaration* pars_makeDeclaration(const Specifier* declSpec, Declarator* d);
bool pars_argsText(const ArgList* a, std::string& out);
ArgList* pars_parameters();
void pars_argsFree(ArgList* a);
void pars_parameterTypes(ArgList* a);

// pars_specifier.cpp: declaration specifiers, classes and enums
void pars_specifiers(Specifier* declSpec, unsigned long limit);

// pars_external.cpp: external declarations
void pars_external(Specifier* declSpec);

// pars_declaration.cpp: declarations and function definitions
// A condition's declaration (if, while, switch, for) ends at the condition's
// ")" and never starts a function body.
void pars_declaration(Specifier* declSpec, bool condition = false);
void pars_recordParameters(ArgList* params, uint32_t flags, bool locals);

// pars_statement.cpp: statements
void pars_compound(uint32_t* endLine, uint32_t* endColumn);
void pars_compoundWith(ArgList* params, uint32_t* endLine, uint32_t* endColumn);
void pars_handlers(uint32_t* endLine, uint32_t* endColumn);
void pars_statement();

}  // namespace pars_int

#endif
