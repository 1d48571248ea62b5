// Parser.
#include "analyzer/pars.h"

#include "analyzer/decl.h"
#include "analyzer/id.h"
#include "analyzer/lex.h"
#include "analyzer/scan.h"
#include "foundation/debug.h"
#include "foundation/msg.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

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
    X_TYPE = 9
};

struct ExprList;
struct ExprItem {
    int kind;
    IdList* name;
    int token;
    ExprList* sub;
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
    ArgList* params;
    ExprList* init;
    void clear()
    {
        name = type = nullptr;
        params = nullptr;
        init = nullptr;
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
    bool cppWarned = false;   // a file read as C was seen to hold C++ (once a run)
    bool cpp = false;         // the file is C++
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
} g;

struct DepthGuard {
    DepthGuard() { ++g.depth; }
    ~DepthGuard() { --g.depth; }
    bool tooDeep() const { return g.depth > kMaxDepth; }
};

// ---- records ----

void pars_exprFree(ExprList* e);
void pars_argsFree(ArgList* a);

void pars_exprFree(ExprList* e)
{
    if (!e) return;
    for (ExprItem& it : e->items) {
        id_Free(it.name);
        pars_exprFree(it.sub);
    }
    // Pooled lists keep their room; the room of a huge initializer's list
    // goes back to the heap instead of staying with the pool all run.
    if (e->items.capacity() > 4096) std::vector<ExprItem>().swap(e->items);
    g.exprs.release(e);
}

void pars_specFree(Specifier* s)
{
    if (!s) return;
    id_Free(s->type);
    g.specs.release(s);
}

void pars_declarationFree(Declaration* d)
{
    if (!d) return;
    id_Free(d->name);
    id_Free(d->type);
    pars_argsFree(d->params);
    pars_exprFree(d->init);
    g.decls.release(d);
}

void pars_argsFree(ArgList* a)
{
    if (!a) return;
    for (ArgEntry* e : a->entries) {
        pars_specFree(e->declSpec);
        for (Declaration* d : e->decls) pars_declarationFree(d);
        g.args.release(e);
    }
    g.argLists.release(a);
}

void pars_declaratorFree(Declarator* d)
{
    while (d) {
        Declarator* n = d->nested;
        id_Free(d->name);
        id_Free(d->ptr);
        id_Free(d->array);
        pars_argsFree(d->params);
        pars_exprFree(d->args);
        g.declarators.release(d);
        d = n;
    }
}

void pars_declListFree(DeclList* l)
{
    if (!l) return;
    for (Declaration* d : l->items) pars_declarationFree(d);
    g.declLists.release(l);
}

Specifier* pars_specCopy(const Specifier* s)
{
    Specifier* c = g.specs.alloc();
    c->ext = s->ext;
    c->friendF = s->friendF;
    c->internal = s->internal;
    c->type = idCopy(s->type);
    return c;
}

// Appends a copy of a list.
IdList* pars_appendCopy(IdList* to, const IdList* from)
{
    int n = idCount(from);
    for (int i = 0; i < n; ++i) {
        int code = idCode(from, i);
        to = id_Alloc(idWord(from, i), code, idNodeLine(from, i), idNodeColumn(from, i), to);
    }
    return to;
}

void pars_exprAdd(ExprList* e, int kind, IdList* name, int token, ExprList* sub)
{
    e->items.push_back(ExprItem{kind, name, token, sub});
}

// ---- token helpers ----

// tok() counts a look (the scanner's guard watches it); cur() does not and
// serves paths that consume a token or return on every step.
inline int tok() { return scanToken(); }
inline int cur() { return scanCode(); }
inline int next() { return scanNext(); }

bool pars_isDeclKeyword(int t)
{
    switch (t) {
    case LEX_AUTO:
    case LEX_BOOL:
    case LEX_CHAR:
    case LEX_CLASS:
    case LEX_CONST:
    case LEX_DOUBLE:
    case LEX_ENUM:
    case LEX_EXPLICIT:
    case LEX_EXTERN:
    case LEX_FLOAT_KW:
    case LEX_FRIEND:
    case LEX_INLINE:
    case LEX_INT:
    case LEX_LONG:
    case LEX_MUTABLE:
    case LEX_REGISTER:
    case LEX_SHORT:
    case LEX_SIGNED:
    case LEX_STATIC:
    case LEX_STRUCT:
    case LEX_TYPENAME:
    case LEX_UNION:
    case LEX_UNSIGNED:
    case LEX_VIRTUAL:
    case LEX_VOID:
    case LEX_VOLATILE:
    case LEX_WCHAR_T:
    case LEX_EXTTYPE: return true;
    default: return false;
    }
}

// Passes over tokens up to one of the stops (not consumed) or end of input.
int pars_skipTo(int a, int b = -1, int c = -1, int d = -1)
{
    for (;;) {
        int t = cur();
        if (t == LEX_EOF || t == a || t == b || t == c || t == d) return t;
        next();
    }
}

// Passes over a parenthesized group at "(" with its nesting.
void pars_skipParens()
{
    if (cur() != LEX_LPAREN) return;
    long depth = 0;
    for (;;) {
        int t = cur();
        if (t == LEX_EOF) return;
        if (t == LEX_LPAREN)
            ++depth;
        else if (t == LEX_RPAREN && --depth == 0) {
            next();
            return;
        }
        next();
    }
}

// Passes over a braced group from the "{" at hand through its matching "}"
// (a stray "}" ends it too); false when the file ends first.
bool pars_skipBraces()
{
    long depth = 0;
    for (;;) {
        int t = cur();
        if (t == LEX_EOF) return false;
        next();
        if (t == LEX_LBRACE)
            ++depth;
        else if (t == LEX_RBRACE && --depth <= 0)
            return true;
    }
}

// Template arguments after a name: "<" ... ">" groups, unless a "{", "}"
// or ";" shows that the "<" was a comparison.
// Template arguments longer than this are taken for comparisons: the walk
// starts again at every name of a "<"-chain, so it must not be unbounded.
const long kMaxTemplateTokens = 2000;

// Template arguments after a name: one or more "<" ... ">" groups, nested
// "<" counted and ">>" closing two.  A "{", "}", ";", the end of the file or
// too long a walk means the "<" was a less-than: the position goes back.
void pars_skipTemplateArgs()
{
    if (cur() != LEX_LT) return;
    scanPush();
    long walked = 0;
    for (;;) {
        if (cur() != LEX_LT) break;
        long depth = 0;
        for (;;) {
            int t = cur();
            if (t == LEX_EOF || t == LEX_LBRACE || t == LEX_RBRACE || t == LEX_SEMI || ++walked > kMaxTemplateTokens) {
                scanPop();
                return;
            }
            if (t == LEX_LT)
                ++depth;
            else if (t == LEX_GT)
                --depth;
            else if (t == LEX_SHR)
                depth -= 2;
            next();
            if (depth <= 0) break;
        }
    }
    scanPopIgnore();
}

// Template header: ["export"] "template" "<" parameters ">", passed over by
// counting angle brackets; the end of the file ends it.
void pars_skipTemplateHeader()
{
    if (cur() == LEX_EXPORT) next();
    if (cur() != LEX_TEMPLATE) return;
    next();
    if (cur() != LEX_LT) return;
    long depth = 0;
    for (;;) {
        int t = cur();
        if (t == LEX_EOF) return;
        if (t == LEX_LT)
            ++depth;
        else if (t == LEX_GT)
            --depth;
        else if (t == LEX_SHR)
            depth -= 2;
        else if (depth == 1 && (t == LEX_TYPENAME || t == LEX_CLASS) && scanPeek() == LEX_IDENT) {
            // A type parameter: objects of its type name no known class.
            next();
            declTemplateParameter(scanLiteral());
            continue;
        }
        next();
        if (depth <= 0) return;
    }
}

// At the "<" after a C++ type name at (line, column): notes the class name
// the first template argument gives ([const] [::] a {:: b} [* &]), for
// smart pointer types. The position stays.
void pars_noteTemplateArgument(uint32_t line, uint32_t column)
{
    if (!g.cpp || scanCode() != LEX_LT) return;
    scanPush();
    next();
    std::string last;
    bool ok = true;
    for (int i = 0; i < 32; ++i) {
        int t = scanCode();
        if (t == LEX_IDENT) {
            if (!last.empty() && !ok) break;
            const char* w = scanLiteral();
            last = w ? w : "";
            ok = false;  // a name must be followed by "::", "*", "&", "," or ">"
        } else if (t == LEX_COLCOL) {
            ok = true;
        } else if (t == LEX_CONST || t == LEX_VOLATILE || t == LEX_TYPENAME || t == LEX_CLASS ||
                   t == LEX_STRUCT) {
        } else if (t == LEX_STAR || t == LEX_AMP) {
            break;
        } else if (t == LEX_GT || t == LEX_SHR || t == LEX_COMMA) {
            break;
        } else {
            last.clear();
            break;
        }
        next();
    }
    scanPop();
    if (!last.empty()) declTemplateArgument(line, column, last.c_str());
}

// ---- names ----

IdList* pars_qualifiedName(IdList* list, bool skipTemplates, unsigned long limit);

bool pars_isOperatorToken(int t)
{
    switch (t) {
    case LEX_AMP:
    case LEX_ANDAND:
    case LEX_ANDEQ:
    case LEX_ARROW:
    case LEX_ARROWSTAR:
    case LEX_OR:
    case LEX_OROR:
    case LEX_OREQ:
    case LEX_XOR:
    case LEX_XOREQ:
    case LEX_COMMA:
    case LEX_ASSIGN:
    case LEX_EQ:
    case LEX_NOT:
    case LEX_GT:
    case LEX_GE:
    case LEX_SHR:
    case LEX_SHREQ:
    case LEX_LT:
    case LEX_LE:
    case LEX_SHL:
    case LEX_SHLEQ:
    case LEX_MINUS:
    case LEX_MINUSEQ:
    case LEX_DEC:
    case LEX_NE:
    case LEX_MOD:
    case LEX_MODEQ:
    case LEX_PLUS:
    case LEX_PLUSEQ:
    case LEX_INC:
    case LEX_DIV:
    case LEX_DIVEQ:
    case LEX_STAR:
    case LEX_STAREQ:
    case LEX_TILDE: return true;
    default: return false;
    }
}

void pars_specifiers(Specifier* declSpec, unsigned long limit);
IdList* pars_ptrOperators(IdList* list);

// Operator function name after "operator": an operator token, new or delete
// with an optional "[]", "()" or "[]", else a conversion type (specifiers
// and pointer operators) that becomes part of the name.
IdList* pars_operatorName(IdList* list)
{
    list = idAddToken(list);  // operator
    int t = next();
    if (pars_isOperatorToken(t)) {
        list = idAddToken(list);
        next();
    } else if (t == LEX_NEW || t == LEX_DELETE) {
        list = idAddToken(list);
        if (next() == LEX_LBRACK && scanPeek() == LEX_RBRACK) {
            list = idAddToken(list);
            next();
            list = idAddToken(list);
            next();
        }
    } else if ((t == LEX_LPAREN && scanPeek() == LEX_RPAREN) || (t == LEX_LBRACK && scanPeek() == LEX_RBRACK)) {
        list = idAddToken(list);
        next();
        list = idAddToken(list);
        next();
    } else {
        // Conversion operator: its type is part of the name.
        Specifier* s = g.specs.alloc();
        pars_specifiers(s, 0);
        list = idConcat(list, s->type);
        s->type = nullptr;
        pars_specFree(s);
        list = pars_ptrOperators(list);
    }
    return list;
}

bool pars_belowLimit(unsigned long limit) { return limit == 0 || scanSerial() < limit; }

// Qualified name: ["::"] name {"::" name}, template arguments passed over
// when asked, then a trailing "::" or "template", and a "~" name or an
// operator name.  Stops quietly at the look-ahead limit or at any token
// that cannot continue the name; what was read so far is the result.
IdList* pars_qualifiedName(IdList* list, bool skipTemplates, unsigned long limit)
{
    if (!pars_belowLimit(limit)) return list;
    if (cur() == LEX_COLCOL) {
        list = idAddToken(list);
        next();
    }
    while (cur() == LEX_IDENT && pars_belowLimit(limit)) {
        uint32_t line = scanLine(), column = scanColumn();
        list = idAddToken(list);
        next();
        if (g.cpp && scanCode() == LEX_LT) pars_noteTemplateArgument(line, column);
        if (skipTemplates) pars_skipTemplateArgs();
        if (cur() == LEX_COLCOL && scanPeek() == LEX_IDENT) {
            list = idAddToken(list);
            next();
            continue;
        }
        break;
    }
    if (cur() == LEX_COLCOL) {
        list = idAddToken(list);
        next();
    }
    if (cur() == LEX_TEMPLATE) next();
    if (!pars_belowLimit(limit)) return list;
    int t = cur();
    if (t == LEX_OPERATOR) {
        list = pars_operatorName(list);
    } else if (t == LEX_TILDE && scanPeek() == LEX_IDENT) {
        list = idAddToken(list);
        next();
        list = idAddToken(list);
        next();
        if (skipTemplates) pars_skipTemplateArgs();
    }
    return list;
}

// At a "(" after a type name: whether it opens a declarator in parentheses,
// T (*name)(...), T (&name)[...] or T (name)(...), rather than the parameter
// list of a declarator named by the last name.  A parameter list never starts
// with "*" or "&", and a parenthesised lone name must be followed by the
// declarator's own parameters or bounds.  Walks forward; the caller restores.
bool pars_parenDeclarator()
{
    int p = scanPeek();
    if (p == LEX_STAR || p == LEX_AMP || p == LEX_ANDAND) return true;
    if (p != LEX_IDENT || scanPeek2() != LEX_RPAREN) return false;
    scanSkip2();
    int after = next();
    return after == LEX_LPAREN || after == LEX_LBRACK;
}

// Look-ahead for the declarator: the serial of the token where it starts
// (0: no limit).  Reads names (with their template arguments), passes over
// everything else and stops at the first token that can only belong to a
// declarator; never consumes (the walk is undone).
unsigned long pars_lookahead(int skip)
{
    scanPush();
    for (int i = 0; i < skip; ++i) next();
    unsigned long start = scanSerial();
    if (start != 0 && g.lookFrom != 0 && g.lookFrom <= start && start <= g.lookTo) {
        scanPop();
        return g.lookLimit;
    }
    unsigned long lastName = 0;
    unsigned long limit = 0;
    // Serial of the last token reached with nothing remembered yet.
    bool fresh = true;
    unsigned long freshTo = start;
    for (;;) {
        int t = cur();
        if (fresh && t != LEX_EOF) freshTo = scanSerial();
        bool stop = false;
        switch (t) {
        case LEX_EOF:
        case LEX_AMP:
        case LEX_ANDAND:
        case LEX_LPAREN:
        case LEX_RPAREN:
        case LEX_STAR:
        case LEX_OPERATOR:
        case LEX_TILDE:
        case LEX_COMMA:
        case LEX_SEMI:
        case LEX_LBRACK:
        case LEX_ASSIGN:
        case LEX_COLON:
        case LEX_LBRACE:
        case LEX_TRY: stop = true; break;
        default: break;
        }
        if (stop) {
            if (t == LEX_AMP || t == LEX_ANDAND || t == LEX_STAR || t == LEX_TILDE || t == LEX_OPERATOR)
                limit = scanSerial();
            else if (t == LEX_LPAREN && lastName && pars_parenDeclarator())
                limit = scanSerial();
            else if (lastName)
                limit = lastName;
            else if (t == LEX_LPAREN)
                limit = scanSerial();
            break;
        }
        if (t == LEX_IDENT || (t == LEX_COLCOL && scanPeek() == LEX_IDENT)) {
            fresh = false;
            lastName = scanSerial();
            if (t == LEX_COLCOL) next();
            for (;;) {
                next();  // past the identifier
                pars_skipTemplateArgs();
                if (cur() == LEX_COLCOL && scanPeek() == LEX_IDENT) {
                    next();
                    continue;
                }
                break;
            }
            continue;
        }
        if (t == LEX_COLCOL) {
            fresh = false;
            int n = next();
            if (n == LEX_TEMPLATE) n = next();
            if (n == LEX_OPERATOR || n == LEX_TILDE) {
                limit = lastName;
                break;
            }
            continue;
        }
        if ((t == LEX_CLASS || t == LEX_STRUCT || t == LEX_UNION) && scanPeek() == LEX_IDENT) {
            fresh = false;
            scanSkip2();
            continue;
        }
        next();
    }
    scanPop();
    if (start != 0) {
        g.lookFrom = start;
        g.lookTo = freshTo;
        g.lookLimit = limit;
    }
    return limit;
}

// ---- expressions ----

void pars_expression(ExprList* e);
void pars_assignExpr(ExprList* e);
void pars_exprRef(ExprList* e);

bool pars_endsOperand(int t)
{
    switch (t) {
    case LEX_ANDAND:
    case LEX_ANDEQ:
    case LEX_ARROWSTAR:
    case LEX_OR:
    case LEX_OROR:
    case LEX_OREQ:
    case LEX_XOR:
    case LEX_XOREQ:
    case LEX_COLON:
    case LEX_COMMA:
    case LEX_DOTSTAR:
    case LEX_ASSIGN:
    case LEX_EQ:
    case LEX_GT:
    case LEX_GE:
    case LEX_SHR:
    case LEX_SHREQ:
    case LEX_LT:
    case LEX_LE:
    case LEX_SHL:
    case LEX_SHLEQ:
    case LEX_MINUSEQ:
    case LEX_NE:
    case LEX_MOD:
    case LEX_MODEQ:
    case LEX_PLUSEQ:
    case LEX_QUEST:
    case LEX_RBRACE:
    case LEX_RPAREN:
    case LEX_RBRACK:
    case LEX_SEMI:
    case LEX_DIV:
    case LEX_DIVEQ:
    case LEX_STAREQ:
    case LEX_EOF: return true;
    default: return false;
    }
}

bool pars_isModifyOp(int t)
{
    switch (t) {
    case LEX_ANDEQ:
    case LEX_OREQ:
    case LEX_XOREQ:
    case LEX_SHREQ:
    case LEX_SHLEQ:
    case LEX_MINUSEQ:
    case LEX_MODEQ:
    case LEX_PLUSEQ:
    case LEX_DIVEQ:
    case LEX_STAREQ: return true;
    default: return false;
    }
}

bool pars_isBinaryOp(int t)
{
    switch (t) {
    case LEX_AMP:
    case LEX_ANDAND:
    case LEX_ARROWSTAR:
    case LEX_OR:
    case LEX_OROR:
    case LEX_XOR:
    case LEX_DOTSTAR:
    case LEX_EQ:
    case LEX_GT:
    case LEX_GE:
    case LEX_SHR:
    case LEX_LT:
    case LEX_LE:
    case LEX_SHL:
    case LEX_MINUS:
    case LEX_NE:
    case LEX_MOD:
    case LEX_PLUS:
    case LEX_DIV:
    case LEX_STAR: return true;
    default: return false;
    }
}

bool pars_castFollows()
{
    // After "(": a declaration keyword makes the parenthesized text a cast.
    return pars_isDeclKeyword(scanPeek());
}

// At "(": whether a name known as a type stands alone in the parentheses
// (with "*", "&", const or volatile after it), followed by an operand when
// asked: (voidpf)0, (T *)p, (size_t)-1.  The type's name goes to *name.
// Walks from a saved position; the position is kept only when it is a type.
bool pars_parenTypeName(bool needOperand, IdList** name)
{
    if (scanPeek() != LEX_IDENT) return false;
    scanPush();
    next();
    const char* w = scanLiteral();
    if (!w || !declIsTypeName(w)) {
        scanPop();
        return false;
    }
    IdList* n = idAddToken(nullptr);
    int t = next();
    while (t == LEX_STAR || t == LEX_AMP || t == LEX_CONST || t == LEX_VOLATILE) t = next();
    bool ok = t == LEX_RPAREN;
    if (ok && needOperand) {
        int after = scanPeek();
        ok = !pars_endsOperand(after) && after != LEX_LBRACK && after != LEX_DOT && after != LEX_ARROW;
    }
    if (!ok) {
        id_Free(n);
        scanPop();
        return false;
    }
    next();  // ")"
    scanPopIgnore();
    *name = n;
    return true;
}

// At "<" after a name in an expression: whether a template argument list of
// type-like tokens follows that is closed and then called or qualified:
// RoundUp<4>(p), get<T *>(), numeric_limits<double>::max.  Comparisons
// (a < b && c > (d)) hold operators that no such list does.  Walks from a
// saved position and restores it.
bool pars_templateCallFollows()
{
    if (!g.cpp || cur() != LEX_LT) return false;
    scanPush();
    long depth = 0;
    bool ok = false;
    for (int steps = 0; steps < 64; ++steps) {
        int t = cur();
        if (t == LEX_LT)
            ++depth;
        else if (t == LEX_GT)
            --depth;
        else if (t == LEX_SHR)
            depth -= 2;
        else if (!(t == LEX_IDENT || t == LEX_INTLIT || t == LEX_FLOAT || t == LEX_CHARLIT || t == LEX_COLCOL ||
                   t == LEX_COMMA || t == LEX_STAR || t == LEX_AMP || t == LEX_TRUE || t == LEX_FALSE ||
                   t == LEX_NULLPTR || pars_isDeclKeyword(t)))
            break;
        next();
        if (depth <= 0) {
            ok = depth == 0 && (cur() == LEX_LPAREN || (cur() == LEX_COLCOL && scanPeek() == LEX_IDENT));
            break;
        }
    }
    scanPop();
    return ok;
}

// Passes over a template argument list whose end was checked.
void pars_passTemplateCallArgs()
{
    long depth = 0;
    do {
        int t = cur();
        if (t == LEX_LT)
            ++depth;
        else if (t == LEX_GT)
            --depth;
        else if (t == LEX_SHR)
            depth -= 2;
        else if (t == LEX_EOF)
            return;
        next();
    } while (depth > 0);
}

// Name chain of an operand: qualified names joined by "." and "->" (a
// template keyword after them dropped, explicit template arguments before a
// call passed over).  Stops at the first token that continues no chain.
void pars_nameExpr(ExprList* e)
{
    IdList* n = pars_qualifiedName(nullptr, false, 0);
    if (!n) {
        next();
        return;
    }
    while (pars_templateCallFollows()) {
        pars_passTemplateCallArgs();
        if (cur() == LEX_COLCOL) n = pars_qualifiedName(n, false, 0);
    }
    pars_exprAdd(e, X_NAME, n, 0, nullptr);
    for (;;) {
        int t = cur();
        if (t != LEX_ARROW && t != LEX_DOT) return;
        pars_exprAdd(e, X_MEMBER, nullptr, t, nullptr);
        t = next();
        if (t == LEX_TEMPLATE) t = next();
        if (t == LEX_IDENT || t == LEX_COLCOL || t == LEX_OPERATOR || t == LEX_TILDE) {
            n = pars_qualifiedName(nullptr, false, 0);
            if (!n) return;
            if (pars_templateCallFollows()) pars_passTemplateCallArgs();
            pars_exprAdd(e, X_NAME, n, 0, nullptr);
        } else {
            return;
        }
    }
}

// A bracketed sub-expression ("(" or "[" up to its closer) as one Call or
// Index node; stray tokens before the closer are passed over, and a ";" or
// "}" ends a broken group without consuming it.
void pars_subExpr(ExprList* e, int kind, int close)
{
    next();
    ExprList* sub = g.exprs.alloc();
    pars_expression(sub);
    pars_exprAdd(e, kind, nullptr, 0, sub);
    // Stray tokens up to the closer; stop at a statement end so that a
    // broken expression cannot swallow what follows.
    for (;;) {
        int t = cur();
        if (t == close) {
            next();
            return;
        }
        if (t == LEX_EOF || t == LEX_SEMI || t == LEX_RBRACE) return;
        next();
    }
}

// A brace group inside an expression: its expressions go into the ring,
// "," and ";" are passed over, the braces are balanced.
void pars_braceGroup(ExprList* e)
{
    long depth = 0;
    for (;;) {
        int t = cur();
        if (t == LEX_EOF) return;
        if (t == LEX_LBRACE) {
            ++depth;
            next();
        } else if (t == LEX_RBRACE) {
            next();
            if (--depth <= 0) return;
        } else if (t == LEX_COMMA || t == LEX_SEMI || t == LEX_COLON || t == LEX_RPAREN || t == LEX_RBRACK) {
            next();
        } else {
            unsigned long before = scanSerial();
            pars_expression(e);
            if (scanSerial() == before) next();
        }
    }
}

// Operand: names, prefix operators, groups, casts, new, delete, sizeof and
// typeid into the ring, up to the first token that ends an operand.  Past
// the nesting bound one token is passed over; any token no rule reads is
// passed over.
void pars_unaryExpr(ExprList* e)
{
    DepthGuard guard;
    if (guard.tooDeep()) {
        if (!pars_endsOperand(cur())) next();
        return;
    }
    for (;;) {
        int t = cur();
        if (pars_endsOperand(t)) return;
        switch (t) {
        case LEX_NEW:
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            next();
            for (;;) {
                int u = cur();
                if (u == LEX_LPAREN || u == LEX_LBRACK) {
                    pars_subExpr(e, u == LEX_LPAREN ? X_CALL : X_INDEX, u == LEX_LPAREN ? LEX_RPAREN : LEX_RBRACK);
                    continue;
                }
                if (pars_endsOperand(u)) break;
                next();
            }
            return;
        case LEX_DELETE: {
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            if (next() == LEX_LBRACK) {
                pars_skipTo(LEX_RBRACK, LEX_SEMI);
                if (cur() == LEX_RBRACK) next();
            }
            ExprList* sub = g.exprs.alloc();
            pars_unaryExpr(sub);
            pars_exprRef(sub);
            return;
        }
        case LEX_COLCOL:
            if (scanPeek() == LEX_NEW || scanPeek() == LEX_DELETE) {
                next();
                continue;
            }
            pars_nameExpr(e);
            break;
        case LEX_IDENT:
        case LEX_OPERATOR: pars_nameExpr(e); break;
        case LEX_AMP:
        case LEX_NOT:
        case LEX_MINUS:
        case LEX_DEC:
        case LEX_PLUS:
        case LEX_INC:
        case LEX_STAR:
        case LEX_TILDE:
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            next();
            break;
        case LEX_ARROW:
        case LEX_DOT:
            pars_exprAdd(e, X_MEMBER, nullptr, t, nullptr);
            next();
            break;
        case LEX_LPAREN: {
            IdList* type = nullptr;
            if (pars_castFollows())
                pars_skipParens();
            else if (pars_parenTypeName(true, &type))
                pars_exprAdd(e, X_TYPE, type, 0, nullptr);
            else
                pars_subExpr(e, X_CALL, LEX_RPAREN);
            break;
        }
        case LEX_LBRACK: pars_subExpr(e, X_INDEX, LEX_RBRACK); break;
        case LEX_CONST_CAST:
        case LEX_DYNAMIC_CAST:
        case LEX_REINTERPRET_CAST:
        case LEX_STATIC_CAST:
            // The type is passed over (its "<" and ">" counted); the operand is
            // read, so that calls inside it (C++ assert's test) are kept.
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            if (next() == LEX_LT) {
                long depth = 0;
                for (;;) {
                    int u = cur();
                    if (u == LEX_EOF || u == LEX_SEMI || u == LEX_LBRACE || u == LEX_RBRACE) break;
                    if (u == LEX_LT)
                        ++depth;
                    else if (u == LEX_GT)
                        --depth;
                    else if (u == LEX_SHR)
                        depth -= 2;
                    next();
                    if (depth <= 0) break;
                }
            }
            if (cur() == LEX_LPAREN) pars_subExpr(e, X_CALL, LEX_RPAREN);
            break;
        case LEX_SIZEOF:
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            if (next() == LEX_LPAREN && pars_castFollows()) {
                // sizeof of a type names no object
                pars_skipParens();
                return;
            }
            if (cur() == LEX_LPAREN) {
                IdList* type = nullptr;
                if (pars_parenTypeName(false, &type)) {
                    pars_exprAdd(e, X_TYPE, type, 0, nullptr);
                    return;
                }
            }
            if (cur() == LEX_LPAREN) {
                pars_subExpr(e, X_CALL, LEX_RPAREN);
                return;
            }
            break;
        case LEX_TYPEID:
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            next();
            pars_skipParens();
            break;
        case LEX_LBRACE: pars_braceGroup(e); break;
        case LEX_THIS:
            // Kept so that a member called through it binds to the class.
            if (g.cpp) pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            next();
            break;
        default: next(); break;
        }
    }
}

// Assignment expression: leading throws, then operands joined by assignment,
// binary and conditional operators, each noted in e.  Ends before ";", ":",
// ",", a closing bracket or the end of the file; the ":" of a conditional
// is sought no further than the next ";" or "}".
void pars_assignExpr(ExprList* e)
{
    while (cur() == LEX_THROW) next();
    for (;;) {
        int t = cur();
        if (t == LEX_EOF || t == LEX_SEMI || t == LEX_COLON || t == LEX_COMMA || t == LEX_RPAREN || t == LEX_RBRACK ||
            t == LEX_RBRACE)
            return;
        pars_unaryExpr(e);
        t = cur();
        if (pars_isModifyOp(t)) {
            pars_exprAdd(e, X_MODIFY, nullptr, t, nullptr);
            next();
        } else if (t == LEX_ASSIGN) {
            pars_exprAdd(e, X_SET, nullptr, t, nullptr);
            next();
        } else if (t == LEX_QUEST) {
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            next();
            pars_expression(e);
            pars_exprAdd(e, X_TOKEN, nullptr, LEX_COLON, nullptr);
            if (pars_skipTo(LEX_COLON, LEX_SEMI, LEX_RBRACE) == LEX_COLON) next();
        } else if (pars_isBinaryOp(t)) {
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            next();
        } else {
            return;
        }
    }
}

// Expression: assignment expressions separated by ",".  Past the nesting
// bound nothing is read, so the caller's skip passes the rest.
void pars_expression(ExprList* e)
{
    DepthGuard guard;
    if (guard.tooDeep()) return;
    for (;;) {
        pars_assignExpr(e);
        if (cur() != LEX_COMMA) return;
        pars_exprAdd(e, X_COMMA, nullptr, LEX_COMMA, nullptr);
        next();
    }
}

void pars_exprTrace(const ExprList* e)
{
    for (const ExprItem& it : e->items) {
        switch (it.kind) {
        case X_INDEX: std::printf("[] "); break;
        case X_COMMA: std::printf(", "); break;
        case X_MEMBER: std::printf(". "); break;
        case X_NAME: std::printf("'%s' ", idText(it.name).c_str()); break;
        case X_MODIFY: std::printf("Modify "); break;
        case X_TOKEN: std::printf("%s ", scanName(it.token)); break;
        case X_CALL: std::printf("() "); break;
        case X_SET: std::printf("Set "); break;
        case X_TYPE: std::printf("(%s) ", idText(it.name).c_str()); break;
        default: break;
        }
    }
    std::printf("\n");
}

// One reference of kind to name: a member of object's type after "." or
// "->", else a name looked up from the current scope.
DeclEntity* pars_ref(int kind, IdList* name, DeclEntity* object, bool member, int arrow = 0)
{
    return member ? declRefMemberVia(kind, name, object, arrow) : declRef(kind, name, nullptr);
}

void pars_exprRefItems(ExprList* e, bool nested);
void pars_exprRefKind(ExprList* e, int kind);

// Emits the references of one part [begin, end) of a ring with the part's
// kind: calls, uses or targets, member names resolved from the object
// before them, "++" and "--" adding Modify.
void pars_emit(ExprList* e, size_t begin, size_t end, int kind)
{
    DeclEntity* object = nullptr;
    bool member = false, inc = false, arrow = false;
    bool indexed = false;  // the object was indexed: its element's type is not known
    for (size_t i = begin; i < end; ++i) {
        ExprItem& it = e->items[i];
        switch (it.kind) {
        case X_INDEX:
        case X_CALL:
            if (it.kind == X_INDEX) indexed = true;
            if (it.sub) {
                if (g.exprTrace) std::printf("  ");
                // A parenthesised group (no name, call or index before it) in a
                // target is the target: (x)[0] = 1 sets x as x[0] = 1 does.
                int before = i > 0 ? e->items[i - 1].kind : X_EMPTY;
                bool group = it.kind == X_CALL && before != X_NAME && before != X_CALL && before != X_INDEX;
                if (group && kind != DECL_REF_USE)
                    pars_exprRefKind(it.sub, kind);
                else
                    pars_exprRefItems(it.sub, true);
                it.sub = nullptr;
            }
            inc = false;
            break;
        case X_COMMA:
            object = nullptr;
            inc = false;
            break;
        case X_MEMBER:
            member = true;
            arrow = it.token == LEX_ARROW;
            inc = false;
            break;
        case X_TOKEN:
            object = it.token == LEX_THIS ? declThisClass() : nullptr;
            inc = it.token == LEX_INC || it.token == LEX_DEC;
            break;
        case X_TYPE:
            declRefType(DECL_REF_USE, it.name);
            it.name = nullptr;
            object = nullptr;
            inc = false;
            break;
        case X_NAME: {
            IdList* name = it.name;
            it.name = nullptr;
            bool nextCall = i + 1 < end && e->items[i + 1].kind == X_CALL;
            bool nextMember = i + 1 < end && e->items[i + 1].kind == X_MEMBER;
            if (nextCall) {
                object = pars_ref(DECL_REF_INVOCATION, name, object, member, indexed ? -1 : arrow);
            } else {
                bool keepModify = false;
                if (inc && (i + 1 == end || !nextMember)) {
                    pars_ref(DECL_REF_MODIFY, idCopy(name), object, member);
                } else if (i + 1 < end && e->items[i + 1].kind == X_TOKEN &&
                           (e->items[i + 1].token == LEX_INC || e->items[i + 1].token == LEX_DEC)) {
                    keepModify = true;
                }
                IdList* copy = keepModify ? idCopy(name) : nullptr;
                DeclEntity* before = object;
                object = pars_ref(kind, name, object, member);
                if (keepModify) {
                    pars_ref(DECL_REF_MODIFY, copy, before, member);
                    ++i;  // the "++" or "--"
                }
            }
            member = false;
            inc = false;
            indexed = false;
            break;
        }
        default: inc = false; break;
        }
    }
}

// One operand of the comma operator, items [start, stop): it is cut at its
// Set and Modify nodes; the part after the last cut has the given kind (Use,
// or the kind of the target a parenthesised group stands in) and goes first,
// then each target part from the right, with the kind of the node that ends
// it.  Walked without recursion: a chain of assignments may be as long as
// the source line.
void pars_processPart(ExprList* e, size_t start, size_t stop, int lastKind)
{
    const size_t none = static_cast<size_t>(-1);
    // The cut before position 'end' (exclusive), or none.
    auto cutBefore = [&](size_t end) {
        while (end > start) {
            --end;
            if (e->items[end].kind == X_SET || e->items[end].kind == X_MODIFY) return end;
        }
        return none;
    };
    size_t cut = cutBefore(stop);
    pars_emit(e, cut == none ? start : cut + 1, stop, lastKind);
    while (cut != none) {
        size_t prev = cutBefore(cut);
        size_t from = prev == none ? start : prev + 1;
        if (cut > from) pars_emit(e, from, cut, e->items[cut].kind == X_SET ? DECL_REF_SET : DECL_REF_MODIFY);
        cut = prev;
    }
}

// The operands of the comma operator are expressions of their own, left to
// right: in a = b, c = 1 only a and c are targets.
void pars_process(ExprList* e, int lastKind)
{
    size_t n = e->items.size(), from = 0;
    for (size_t i = 0; i < n; ++i) {
        if (e->items[i].kind != X_COMMA) continue;
        pars_processPart(e, from, i, lastKind);
        from = i + 1;
    }
    pars_processPart(e, from, n, lastKind);
}

// Records the references of a whole expression, kind being the kind of the
// part of each operand after its last assignment (Use, or the kind of the
// target a parenthesised group stands in); then releases the expression.
void pars_exprRefKind(ExprList* e, int kind)
{
    if (!e) return;
    if (g.exprTrace) pars_exprTrace(e);
    pars_process(e, kind);
    pars_exprFree(e);
}

void pars_exprRefItems(ExprList* e, bool) { pars_exprRefKind(e, DECL_REF_USE); }

void pars_exprRef(ExprList* e) { pars_exprRefItems(e, false); }

// Initializer value: a brace list (nested braces counted, each element an
// expression of its own) or one expression.  Stops at ";" or the end of the
// list; never fails.
ExprList* pars_initValue()
{
    ExprList* e = g.exprs.alloc();
    if (cur() == LEX_LBRACE) {
        long depth = 0;
        for (;;) {
            int t = cur();
            if (t == LEX_EOF || t == LEX_SEMI) break;
            if (t == LEX_LBRACE) {
                ++depth;
                next();
            } else if (t == LEX_RBRACE) {
                next();
                if (--depth <= 0) break;
            } else if (t == LEX_COMMA) {
                next();
            } else {
                // Each element is an expression of its own, so that a designator's
                // "=" does not make the elements before it targets.
                unsigned long before = scanSerial();
                ExprList* sub = g.exprs.alloc();
                pars_assignExpr(sub);
                pars_exprAdd(e, X_INDEX, nullptr, 0, sub);
                if (scanSerial() == before && cur() == t) next();
            }
        }
    } else {
        pars_assignExpr(e);
    }
    if (e->items.empty()) pars_exprAdd(e, X_EMPTY, nullptr, 0, nullptr);
    return e;
}

// Initializer at "=".
ExprList* pars_initializer()
{
    next();
    return pars_initValue();
}

// At "=": "= default" and "= delete" define or delete a special member; they
// are no initializer (and no pure specifier).  Consumed when present.
bool pars_defaultOrDelete()
{
    int p = scanPeek();
    if (p != LEX_DEFAULT && p != LEX_DELETE) return false;
    int p2 = scanPeek2();
    if (p2 != LEX_SEMI && p2 != LEX_COMMA && p2 != LEX_RBRACE) return false;
    scanSkip2();
    return true;
}

// ---- declarations ----

void pars_external(Specifier* declSpec);
// A condition's declaration (if, while, switch, for) ends at the condition's
// ")" and never starts a function body.
void pars_declaration(Specifier* declSpec, bool condition = false);
Declarator* pars_declarator();
void pars_compound(uint32_t* endLine, uint32_t* endColumn);
void pars_statement();

// Pointer operators of a declarator: "&", "&&", "*" with const or volatile,
// and pointers to member (qualified name "::" "*").  A name that turns out
// not to be a member pointer is given back unread.
IdList* pars_ptrOperators(IdList* list)
{
    for (;;) {
        int t = tok();
        if (t == LEX_AMP || t == LEX_ANDAND) {
            list = idAddToken(list);
            next();
        } else if (t == LEX_STAR) {
            list = idAddToken(list);
            next();
            while (tok() == LEX_CONST || tok() == LEX_VOLATILE) {
                list = idAddToken(list);
                next();
            }
        } else if (t == LEX_IDENT || t == LEX_COLCOL) {
            // A pointer to member: a qualified name ending in "::" and a "*".
            scanPush();
            IdList* q = pars_qualifiedName(nullptr, true, 0);
            if (q && idCount(q) > 1 && idCode(q, idCount(q) - 1) == LEX_COLCOL && tok() == LEX_STAR) {
                scanPopIgnore();
                list = idConcat(list, q);
                list = idAddToken(list);
                next();
                while (tok() == LEX_CONST || tok() == LEX_VOLATILE) {
                    list = idAddToken(list);
                    next();
                }
            } else {
                id_Free(q);
                scanPop();
                return list;
            }
        } else {
            return list;
        }
    }
}

ArgList* pars_parameters();

// Array dimensions: {"[" expression "]"}, the expression's references
// recorded.  A dimension without its "]" ends the list at the ";", "{" or
// "}" that stopped the skip.
void pars_arrayDims(Declarator* d)
{
    while (tok() == LEX_LBRACK) {
        d->array = idAddToken(d->array);
        next();
        ExprList* e = g.exprs.alloc();
        pars_expression(e);
        pars_exprRef(e);
        int t = pars_skipTo(LEX_RBRACK, LEX_SEMI, LEX_LBRACE, LEX_RBRACE);
        if (t != LEX_RBRACK) return;
        d->array = idAddToken(d->array);
        next();
    }
}

// At "(" after the name of a block-scope declarator in C++: whether it holds
// constructor arguments (log::Reader r(file, 0); T x(Other());) rather than
// parameters.  Parameters start with ")", "...", a type keyword, or a name
// known as a type that a declarator or "::" follows.
bool pars_ctorArgsFollow()
{
    if (!g.cpp || !g.blockScope || g.classBody) return false;
    int p = scanPeek();
    if (p == LEX_RPAREN || p == LEX_ELLIPSIS || pars_isDeclKeyword(p)) return false;
    if (p != LEX_IDENT) return true;
    scanPush();
    next();
    const char* w = scanLiteral();
    bool type = w && declIsTypeName(w);
    int after = scanPeek();
    scanPop();
    return !(type && (after == LEX_IDENT || after == LEX_STAR || after == LEX_AMP || after == LEX_ANDAND ||
                      after == LEX_COLCOL || after == LEX_RPAREN || after == LEX_COMMA || after == LEX_LT));
}

// Declarator: pointer operators, then a (qualified) name or a nested
// declarator in parentheses, then parameters, constructor arguments or
// array bounds.  Stops at the first token that continues none of them;
// nesting past the bound is left to the caller's pass-over.
Declarator* pars_declarator()
{
    DepthGuard guard;
    Declarator* d = g.declarators.alloc();
    if (guard.tooDeep()) return d;
    d->ptr = pars_ptrOperators(nullptr);
    int t = tok();
    if (t == LEX_IDENT || t == LEX_COLCOL || t == LEX_TILDE || t == LEX_OPERATOR) {
        d->name = pars_qualifiedName(nullptr, true, 0);
    } else if (t == LEX_LPAREN) {
        next();
        d->nested = pars_declarator();
        t = pars_skipTo(LEX_RPAREN, LEX_SEMI, LEX_LBRACE, LEX_RBRACE);
        if (t == LEX_RPAREN) next();
    }
    if (tok() == LEX_LPAREN && d->name && pars_ctorArgsFollow()) {
        d->args = g.exprs.alloc();
        pars_subExpr(d->args, X_CALL, LEX_RPAREN);
    } else if (tok() == LEX_LPAREN) {
        d->params = pars_parameters();
    } else if (tok() == LEX_LBRACK) {
        pars_arrayDims(d);
    }
    return d;
}

// Type text of a declarator, appended to 'out'.
IdList* pars_declaratorType(const Declarator* d, IdList* out)
{
    out = pars_appendCopy(out, d->ptr);
    if (d->nested) {
        bool wrap = d->params || d->array;
        if (wrap) out = idAddCode(out, LEX_LPAREN);
        out = pars_declaratorType(d->nested, out);
        if (wrap) out = idAddCode(out, LEX_RPAREN);
    }
    if (d->params) {
        out = idAddCode(out, LEX_LPAREN);
        out = idAddCode(out, LEX_RPAREN);
    }
    return pars_appendCopy(out, d->array);
}

// Builds a declaration from a declarator: name from the first declarator of
// the chain that has one, parameters from the last list met before it
// unless pointer operators followed.
Declaration* pars_makeDeclaration(const Specifier* declSpec, Declarator* d)
{
    Declaration* decl = g.decls.alloc();
    decl->type = idCopy(declSpec->type);
    decl->type = pars_declaratorType(d, decl->type);
    if (declSpec->internal && !idHasCode(decl->type, LEX_STATIC)) decl->type = idPrependCode(decl->type, LEX_STATIC);
    if (d->args) {
        decl->init = d->args;
        d->args = nullptr;
    }
    ArgList** params = nullptr;
    for (Declarator* x = d; x; x = x->nested) {
        if (x->ptr) params = nullptr;
        if (x->name) {
            decl->name = x->name;
            x->name = nullptr;
            if (x->params) params = &x->params;
            break;
        }
        if (x->params) params = &x->params;
    }
    if (params) {
        decl->params = *params;
        *params = nullptr;
    }
    pars_declaratorFree(d);
    return decl;
}

// Parameter list after "(": "()" alone, else declarations separated by ","
// with optional default values, an optional "...", then ")".  A parameter
// that cannot be read is skipped to the next "," or ")"; a ";", "{" or "}"
// ends the list; a step that reads nothing passes one token.
ArgList* pars_parameters()
{
    ArgList* list = g.argLists.alloc();
    next();  // "("
    if (tok() == LEX_RPAREN) {
        list->entries.push_back(g.args.alloc());
        next();
        return list;
    }
    for (;;) {
        int t = tok();
        if (t == LEX_RPAREN || t == LEX_ELLIPSIS || t == LEX_EOF || t == LEX_SEMI || t == LEX_LBRACE || t == LEX_RBRACE)
            break;
        unsigned long before = scanSerial();
        ArgEntry* a = g.args.alloc();
        a->declSpec = g.specs.alloc();
        unsigned long limit = pars_lookahead(0);
        pars_specifiers(a->declSpec, limit);
        Declarator* d = pars_declarator();
        Declaration* decl = pars_makeDeclaration(a->declSpec, d);
        if (tok() == LEX_ASSIGN) decl->init = pars_initializer();
        a->decls.push_back(decl);
        list->entries.push_back(a);
        t = pars_skipTo(LEX_COMMA, LEX_RPAREN, LEX_ELLIPSIS, LEX_SEMI);
        if (t == LEX_COMMA)
            next();
        else if (t == LEX_SEMI)
            break;
        if (scanSerial() == before) next();
    }
    if (tok() == LEX_ELLIPSIS) {
        ArgEntry* a = g.args.alloc();
        Declaration* decl = g.decls.alloc();
        decl->name = idAddWord(nullptr, "...");
        a->decls.push_back(decl);
        list->entries.push_back(a);
        next();
    }
    if (pars_skipTo(LEX_RPAREN, LEX_SEMI, LEX_LBRACE, LEX_RBRACE) == LEX_RPAREN) next();
    return list;
}

// "(" type texts of the entries with a declaration ")".
bool pars_argsText(const ArgList* a, std::string& out)
{
    out.clear();
    if (!a) return false;
    bool any = false;
    std::string t;
    for (const ArgEntry* e : a->entries) {
        if (e->decls.empty()) continue;
        out += any ? "," : "(";
        any = true;
        idTextInto(e->decls.front()->type, t);
        out += t;
    }
    if (any) out += ")";
    return any;
}

void pars_classSpecifier(Specifier* declSpec);
void pars_enumSpecifier(Specifier* declSpec);

// Declaration specifiers up to the name limit: type words, names, class,
// struct, union and enum specifiers, extern and friend.  Stops at the first
// token that is none of them.
void pars_specifiers(Specifier* declSpec, unsigned long limit)
{
    for (;;) {
        int t = tok();
        if (t == LEX_EOF || !pars_belowLimit(limit)) return;
        switch (t) {
        case LEX_IDENT:
        case LEX_COLCOL:
            declSpec->type = pars_qualifiedName(declSpec->type, true, limit);
            if (!limit) return;
            break;
        case LEX_AUTO:
        case LEX_BOOL:
        case LEX_CHAR:
        case LEX_CONST:
        case LEX_DOUBLE:
        case LEX_EXPLICIT:
        case LEX_FLOAT_KW:
        case LEX_INLINE:
        case LEX_INT:
        case LEX_LONG:
        case LEX_MUTABLE:
        case LEX_REGISTER:
        case LEX_SHORT:
        case LEX_SIGNED:
        case LEX_STATIC:
        case LEX_UNSIGNED:
        case LEX_VIRTUAL:
        case LEX_VOID:
        case LEX_VOLATILE:
        case LEX_WCHAR_T:
        case LEX_EXTTYPE:
            declSpec->type = idAddToken(declSpec->type);
            next();
            break;
        case LEX_EXTERN:
            declSpec->type = idAddToken(declSpec->type);
            declSpec->ext = true;
            next();
            break;
        case LEX_FRIEND:
            declSpec->friendF = true;
            next();
            break;
        case LEX_CLASS:
        case LEX_STRUCT:
        case LEX_UNION:
        case LEX_ENUM:
            if (t == LEX_ENUM)
                pars_enumSpecifier(declSpec);
            else
                pars_classSpecifier(declSpec);
            // Qualifiers may follow a tag (struct s const *p).
            while (tok() == LEX_CONST || tok() == LEX_VOLATILE) {
                declSpec->type = idAddToken(declSpec->type);
                next();
            }
            return;
        case LEX_TYPENAME:
            next();
            declSpec->type = pars_qualifiedName(declSpec->type, true, 0);
            return;
        default: return;
        }
    }
}

// Base clause: ":" {access and virtual words, qualified name} separated by
// ",", each name recorded as a base reference of its kind.  A base that
// cannot be read is skipped to the next ",", "{", ";" or "}".
void pars_baseList()
{
    if (tok() != LEX_COLON) return;
    next();
    for (;;) {
        int t = tok();
        if (t == LEX_EOF || t == LEX_LBRACE || t == LEX_SEMI || t == LEX_RBRACE) return;
        int access = 0;
        bool virt = false;
        for (;;) {
            t = tok();
            if (t == LEX_PRIVATE)
                access = 1;
            else if (t == LEX_PROTECTED)
                access = 2;
            else if (t == LEX_PUBLIC)
                access = 3;
            else if (t == LEX_VIRTUAL)
                virt = true;
            else
                break;
            next();
        }
        int kind = access == 1 ? DECL_REF_PRIVATEBASE : access == 2 ? DECL_REF_PROTECTEDBASE : DECL_REF_PUBLICBASE;
        if (virt) kind += DECL_REF_VIRTUALPRIVATEBASE - DECL_REF_PRIVATEBASE;
        unsigned long before = scanSerial();
        IdList* name = pars_qualifiedName(nullptr, true, 0);
        if (name) declRefBase(kind, name);
        t = pars_skipTo(LEX_COMMA, LEX_LBRACE, LEX_SEMI, LEX_RBRACE);
        if (t == LEX_COMMA)
            next();
        else if (scanSerial() == before)
            next();
    }
}

// Class, struct or union specifier: key, name (an unexpanded decoration or
// final before the body passed over), then a forward declaration, an
// elaborated type or a definition with bases and members.  Members are read
// as external declarations until "}"; a member that consumes nothing loses
// one token, so a broken body still ends.
void pars_classSpecifier(Specifier* declSpec)
{
    DepthGuard guard;
    int keyword = tok();
    next();
    IdList* name = idAddPosition(nullptr);
    int t = tok();
    if (t != LEX_COLON && t != LEX_LBRACE) name = pars_qualifiedName(name, true, 0);
    t = tok();
    // class Name final { ... }: final is no name.
    if (g.cpp && t == LEX_IDENT && (scanPeek() == LEX_LBRACE || scanPeek() == LEX_COLON)) {
        const char* w = scanLiteral();
        if (w && std::strcmp(w, "final") == 0) t = next();
    }
    // class EXPORT_MACRO Name { ... }: an unexpanded decoration before the
    // name; the word that the body or the base list follows is the name.
    if (t == LEX_IDENT) {
        int p = scanPeek();
        if (p == LEX_LBRACE || (p == LEX_COLON && (scanPeek2() == LEX_IDENT || scanPeek2() == LEX_PUBLIC ||
                                                   scanPeek2() == LEX_PROTECTED || scanPeek2() == LEX_PRIVATE ||
                                                   scanPeek2() == LEX_VIRTUAL || scanPeek2() == LEX_COLCOL))) {
            id_Free(name);
            name = idAddPosition(nullptr);
            name = pars_qualifiedName(name, true, 0);
            t = tok();
        }
    }
    int refKind = declSpec->friendF ? DECL_REF_FRIEND : DECL_REF_DECLARATION;
    auto record = [&](IdList* n, int def) -> DeclEntity* {
        if (keyword == LEX_CLASS) return declEntityClass(n, refKind, def);
        if (keyword == LEX_STRUCT) return declEntityStruct(n, refKind, def);
        return declEntityUnion(n, refKind, def);
    };
    if (t == LEX_SEMI) {
        declSpec->entity = record(name, 0);
        return;
    }
    if ((t != LEX_COLON && t != LEX_LBRACE) || guard.tooDeep()) {
        name = idPrependCode(name, keyword);
        declSpec->type = pars_appendCopy(declSpec->type, name);
        id_Free(name);
        return;
    }
    declSpec->type = pars_appendCopy(declSpec->type, name);
    DeclEntity* e = record(name, 1);
    declSpec->entity = e;
    declContextEnter(e);
    declContextAccess(keyword == LEX_CLASS ? 1 : 3);
    pars_baseList();
    pars_skipTo(LEX_LBRACE, LEX_SEMI, LEX_RBRACE);
    if (tok() == LEX_LBRACE) {
        next();
        for (;;) {
            t = tok();
            if (t == LEX_EOF || t == LEX_RBRACE) break;
            if (t == LEX_PRIVATE || t == LEX_PROTECTED || t == LEX_PUBLIC) {
                declContextAccess(t == LEX_PRIVATE ? 1 : t == LEX_PROTECTED ? 2 : 3);
                if (next() == LEX_COLON) next();
                continue;
            }
            unsigned long before = scanSerial();
            bool outer = g.classBody, outerBlock = g.blockScope;
            g.classBody = true;
            g.blockScope = false;
            pars_external(nullptr);
            g.classBody = outer;
            g.blockScope = outerBlock;
            if (scanSerial() == before && tok() != LEX_RBRACE && tok() != LEX_EOF) next();
        }
        if (tok() == LEX_RBRACE) next();
    }
    declContextExit(scanLine());
}

// Enum specifier: enum [class|struct] [name] [: underlying type] [{ enumerators }].
// The underlying type is passed over; without a body nothing is recorded.
// Each enumerator ends at "," or "}"; a lost one is passed over to there.
void pars_enumSpecifier(Specifier* declSpec)
{
    next();
    if (g.cpp && (tok() == LEX_CLASS || tok() == LEX_STRUCT)) next();
    IdList* name = idAddPosition(nullptr);
    if (tok() != LEX_LBRACE) name = pars_qualifiedName(name, true, 0);
    if (tok() == LEX_COLON) {
        int p = scanPeek();
        if (p == LEX_IDENT || p == LEX_COLCOL || pars_isDeclKeyword(p))
            pars_skipTo(LEX_LBRACE, LEX_SEMI, LEX_RBRACE, LEX_RPAREN);
    }
    declSpec->type = idAddCode(declSpec->type, LEX_ENUM);
    declSpec->type = pars_appendCopy(declSpec->type, name);
    if (tok() != LEX_LBRACE) {
        id_Free(name);
        return;
    }
    DeclEntity* e = declEntityEnum(name, 0, DECL_REF_DEFINITION);
    declSpec->entity = e;
    declContextEnter(e);
    next();
    for (;;) {
        int t = tok();
        if (t == LEX_EOF || t == LEX_RBRACE || t == LEX_SEMI) break;
        unsigned long before = scanSerial();
        if (t == LEX_IDENT) {
            IdList* n = idAddToken(nullptr);
            next();
            if (tok() == LEX_ASSIGN) pars_exprRef(pars_initializer());
            declEntityEnumerator(n, 0, DECL_REF_DEFINITION);
        }
        t = pars_skipTo(LEX_COMMA, LEX_RBRACE, LEX_SEMI);
        if (t == LEX_COMMA)
            next();
        else if (scanSerial() == before && t != LEX_RBRACE && t != LEX_SEMI)
            next();
    }
    if (tok() == LEX_RBRACE) next();
    declContextExit(scanLine());
}

// Typedef: typedef, specifiers, declarators, each recorded as a typedef.
// Stops before ";"; declarators without a name record nothing.
void pars_typedef(Specifier* declSpec)
{
    next();
    if (!declSpec) declSpec = g.specs.alloc();
    declSpec->internal = false;  // a type has no linkage
    unsigned long limit = pars_lookahead(0);
    pars_specifiers(declSpec, limit);
    for (;;) {
        Declarator* d = pars_declarator();
        Declaration* decl = pars_makeDeclaration(declSpec, d);
        if (tok() == LEX_ASSIGN) decl->init = pars_initializer();
        if (decl->name) {
            declEntityTypedef(decl->name, decl->type, 0, DECL_REF_DEFINITION, declSpec->entity);
            decl->name = decl->type = nullptr;
        }
        pars_declarationFree(decl);
        if (tok() != LEX_COMMA) break;
        next();
    }
    pars_specFree(declSpec);
}

// using: an alias declaration (using T = type;) records a typedef;
// using namespace N; and using A::b; name nothing new.  Passed over up to
// and including ";".
void pars_using(Specifier* declSpec)
{
    pars_specFree(declSpec);
    next();  // using
    if (tok() == LEX_IDENT && scanPeek() == LEX_ASSIGN) {
        IdList* name = idAddToken(nullptr);
        scanSkip2();
        Specifier* s = g.specs.alloc();
        pars_specifiers(s, 0);
        Declaration* decl = pars_makeDeclaration(s, pars_declarator());
        declEntityTypedef(name, decl->type, 0, DECL_REF_DEFINITION, s->entity);
        decl->type = nullptr;
        pars_declarationFree(decl);
        pars_specFree(s);
    }
    if (pars_skipTo(LEX_SEMI, LEX_RBRACE) == LEX_SEMI) next();
}

// "{" external declarations "}" of a linkage block or a namespace, each
// with a copy of the specifier (which is released).  A declaration that
// consumes nothing loses one token; the block ends at "}" or end of input.
void pars_blockOfExternals(Specifier* declSpec)
{
    next();  // "{"
    for (;;) {
        int t = tok();
        if (t == LEX_EOF || t == LEX_RBRACE) break;
        unsigned long before = scanSerial();
        pars_external(pars_specCopy(declSpec));
        if (scanSerial() == before && tok() != LEX_RBRACE && tok() != LEX_EOF) next();
    }
    if (tok() == LEX_RBRACE) next();
    pars_specFree(declSpec);
}

// namespace [inline] [name[::name...]] { declarations }: the body is read
// as if it stood where the namespace does (the database has no namespace
// kind); an anonymous namespace gives its declarations static linkage.  A
// namespace alias (namespace A = B;) is passed over to its ";".  A linkage
// block's specifier handed down applies to the body as well.
void pars_namespace(Specifier* declSpec)
{
    if (tok() == LEX_INLINE) next();
    next();  // namespace
    bool anonymous = true;
    for (;;) {
        int t = tok();
        if (t == LEX_IDENT) {
            declNamespaceName(scanLiteral());
            anonymous = false;
        } else if (t != LEX_COLCOL && t != LEX_INLINE) {
            break;
        }
        next();
    }
    if (tok() != LEX_LBRACE) {
        pars_specFree(declSpec);
        if (pars_skipTo(LEX_SEMI, LEX_LBRACE, LEX_RBRACE) == LEX_SEMI) next();
        return;
    }
    if (!declSpec) declSpec = g.specs.alloc();
    if (anonymous) declSpec->internal = true;
    pars_blockOfExternals(declSpec);
}

// Linkage specification: "extern" string, then either one external
// declaration or a "{" block of them, all marked extern.
void pars_externBlock(Specifier* declSpec)
{
    next();  // extern
    next();  // the string
    if (!declSpec) declSpec = g.specs.alloc();
    declSpec->ext = true;
    if (tok() != LEX_LBRACE) {
        pars_external(declSpec);
        return;
    }
    pars_blockOfExternals(declSpec);
}

// External declaration: template headers, linkage blocks, namespaces,
// typedefs, using declarations, else a declaration or function definition
// with its ";".  Past the nesting bound one token is passed over.
// A file read as C that starts a declaration with a C++ keyword (class X {,
// namespace, template <) was most likely meant as C++: its classes would be
// read as functions without a word, so the first such file of a run is named
// with the setting to change.
void pars_cppInC()
{
    if (g.cppWarned || scanCode() != LEX_IDENT) return;
    const char* w = scanLiteral();
    if (!w || (w[0] != 'c' && w[0] != 'n' && w[0] != 't')) return;
    // The look-ahead only once the word is one of them: peeking reads on.
    std::string what;
    if (std::strcmp(w, "class") == 0) {
        if (scanPeek() == LEX_IDENT && (scanPeek2() == LEX_LBRACE || scanPeek2() == LEX_COLON)) what = "class";
    } else if (std::strcmp(w, "namespace") == 0) {
        int p = scanPeek();
        if (p == LEX_IDENT || p == LEX_LBRACE) what = "namespace";
    } else if (std::strcmp(w, "template") == 0) {
        if (scanPeek() == LEX_LT) what = "template <";
    }
    if (what.empty()) return;
    g.cppWarned = true;
    const char* path = nullptr;
    uint32_t line = 0;
    scanPosition(&path, &line, nullptr);
    std::string file = path ? path : "";
    size_t slash = file.rfind('/');
    size_t dot = file.rfind('.');
    std::string ext = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? file.substr(dot + 1) : "";
    std::string text = "C++ keyword '" + what + "' in a file read as C: its classes are not read as classes; " +
                       (ext.empty() ? std::string("set Language:0 (every file C++)")
                                    : "move '" + ext + "' from LanguageExtC to LanguageExtCpp");
    msgPut(MSG_WARNING, file.c_str(), line, text.c_str());
}

void pars_external(Specifier* declSpec)
{
    DepthGuard guard;
    for (;;) {
        int t = tok();
        if (t == LEX_EOF) {
            pars_specFree(declSpec);
            return;
        }
        if (!g.cpp && t == LEX_IDENT) pars_cppInC();
        if (guard.tooDeep()) {
            pars_specFree(declSpec);
            next();
            return;
        }
        if (t == LEX_TEMPLATE || (t == LEX_EXPORT && scanPeek() == LEX_TEMPLATE)) {
            pars_skipTemplateHeader();
            continue;
        }
        if (t == LEX_EXPORT) {
            // Left for the scanner's guard, which drops it.
            pars_specFree(declSpec);
            return;
        }
        if (t == LEX_EXTERN && scanPeek() == LEX_STRING) {
            pars_externBlock(declSpec);
            return;
        }
        if (t == LEX_NAMESPACE || (t == LEX_INLINE && scanPeek() == LEX_NAMESPACE)) {
            pars_namespace(declSpec);
            return;
        }
        if (t == LEX_TYPEDEF) {
            pars_typedef(declSpec);
            if (tok() == LEX_SEMI) next();
            return;
        }
        if (t == LEX_USING) {
            pars_using(declSpec);
            return;
        }
        pars_declaration(declSpec);
        if (tok() == LEX_SEMI) next();
        return;
    }
}

// Whether the tokens from here to "{" are declaration lines of the names of
// a K&R identifier list.  Walks without recording anything.
bool pars_knrLinesMatch(const std::vector<std::string>& names)
{
    if (tok() == LEX_LBRACE) return true;
    scanPush();
    bool ok = false;
    int lines = 0;
    bool lineHasName = false;
    long depth = 0;
    for (int steps = 0; steps < 4096; ++steps) {
        int t = tok();
        if (t == LEX_EOF || t == LEX_RBRACE) break;
        if (t == LEX_LBRACE) {
            ok = lines > 0 && depth == 0;
            break;
        }
        if (t == LEX_LPAREN)
            ++depth;
        else if (t == LEX_RPAREN)
            --depth;
        if (t == LEX_SEMI) {
            if (!lineHasName || depth != 0) break;
            ++lines;
            lineHasName = false;
        } else if (t == LEX_IDENT) {
            const char* w = scanLiteral();
            for (const std::string& n : names)
                if (w && n == w) lineHasName = true;
        }
        next();
    }
    scanPop();
    return ok;
}

// Constructor initializer list at ":": member names, each with a "(...)" or
// "{...}" group, separated by ",".  Passed over unread up to the body's "{"
// (or whatever token ends the list).
void pars_ctorInitializers()
{
    next();  // ":"
    for (;;) {
        int t = cur();
        if (t != LEX_IDENT && t != LEX_COLCOL) return;
        IdList* n = pars_qualifiedName(nullptr, true, 0);
        id_Free(n);
        t = cur();
        if (t == LEX_LPAREN) {
            pars_skipParens();
        } else if (t == LEX_LBRACE) {
            if (!pars_skipBraces()) return;
        } else {
            return;
        }
        if (cur() == LEX_ELLIPSIS) next();
        if (cur() != LEX_COMMA) return;
        next();
    }
}

// Records the named parameters of a function as its parameters; the names
// and types move to the recorder.
void pars_recordParameters(ArgList* params, uint32_t flags)
{
    if (!params) return;
    for (ArgEntry* a : params->entries) {
        for (Declaration* d : a->decls) {
            if (!d->name) continue;
            declEntityParameter(d->name, d->type, flags, DECL_REF_DEFINITION);
            d->name = d->type = nullptr;
        }
    }
}

// Function definition at "{": records the function and its parameters and
// reads the body (and catch handlers) as block scope.  A body whose function
// could not be recorded is passed over brace-balanced.
void pars_functionBody(Declaration* last, uint32_t flags)
{
    if (last->init) {
        flags |= DECL_F_PURE;
        pars_exprRef(last->init);
        last->init = nullptr;
    }
    uint32_t nameLine = idLine(last->name);
    std::string params;
    bool hasText = pars_argsText(last->params, params);
    DeclEntity* fn = nullptr;
    if (last->name) {
        fn = declEntityFunction(last->name, last->type, flags, DECL_REF_DEFINITION, hasText ? params.c_str() : nullptr);
        last->name = last->type = nullptr;
    }
    if (!fn) {
        // A body whose function could not be recorded is passed over whole, so
        // that it cannot derail what follows.
        pars_skipBraces();
        return;
    }
    declContextEnter(fn);
    pars_recordParameters(last->params, flags);
    uint32_t endLine = 0, endColumn = 0;
    bool outer = g.classBody, outerBlock = g.blockScope;
    g.classBody = false;
    g.blockScope = true;
    pars_compound(&endLine, &endColumn);
    while (tok() == LEX_CATCH) {
        pars_skipTo(LEX_LBRACE, LEX_SEMI);
        if (tok() != LEX_LBRACE) break;
        pars_compound(&endLine, &endColumn);
    }
    g.classBody = outer;
    g.blockScope = outerBlock;
    if (endLine == 0) {
        // The body ran to the end of the file: all that is pending is its own.
        declFunctionMetrics(fn, nameLine, nameLine);
        declContextExitAt(UINT32_MAX, UINT32_MAX - 1);
        return;
    }
    declFunctionMetrics(fn, nameLine, endLine < nameLine ? nameLine : endLine);
    declContextExitAt(endLine, endColumn);
}

// Declaration or function definition: specifiers, init-declarators (with
// "=", brace or constructor-argument initializers), K&R parameter lines,
// constructor initializer lists, then a body or the recording of every
// declarator.  Lost tokens are passed over up to ";", "{" or "}".
void pars_declaration(Specifier* declSpec, bool condition)
{
    DepthGuard guard;
    if (tok() == LEX_SEMI) {
        pars_specFree(declSpec);
        return;
    }
    if (!declSpec) declSpec = g.specs.alloc();
    unsigned long limit = pars_lookahead(0);
    pars_specifiers(declSpec, limit);
    DeclList* list = g.declLists.alloc();
    for (;;) {
        Declarator* d = pars_declarator();
        Declaration* decl = pars_makeDeclaration(declSpec, d);
        if (tok() == LEX_ASSIGN) {
            if (!pars_defaultOrDelete()) pars_exprFree(decl->init), decl->init = pars_initializer();
        } else if (g.cpp && tok() == LEX_LBRACE && !decl->params && decl->name) {
            // A brace initializer (int n{3}; std::vector<int> v{1, 2};).
            pars_exprFree(decl->init);
            decl->init = pars_initValue();
        }
        list->items.push_back(decl);
        if (tok() != LEX_COMMA) break;
        next();
    }
    Declaration* last = list->items.back();
    uint32_t flags = 0;
    bool knr = false, knrFailed = false;
    if (!condition && last->params && tok() != LEX_SEMI && tok() != LEX_ASSIGN) {
        std::vector<std::string> untyped;
        for (ArgEntry* a : last->params->entries)
            for (Declaration* d : a->decls)
                if (d->name && idText(d->type).empty()) untyped.push_back(idText(d->name));
        if (!untyped.empty()) {
            if (pars_knrLinesMatch(untyped))
                knr = true;
            else
                knrFailed = true;
        }
    }
    if (knr) {
        while (tok() != LEX_LBRACE && tok() != LEX_EOF) {
            unsigned long before = scanSerial();
            ArgEntry* a = g.args.alloc();
            a->declSpec = g.specs.alloc();
            unsigned long lim = pars_lookahead(0);
            pars_specifiers(a->declSpec, lim);
            for (;;) {
                Declarator* d = pars_declarator();
                a->decls.push_back(pars_makeDeclaration(a->declSpec, d));
                if (tok() != LEX_COMMA) break;
                next();
            }
            last->params->entries.push_back(a);
            if (pars_skipTo(LEX_SEMI, LEX_LBRACE) == LEX_SEMI) next();
            if (scanSerial() == before) next();
        }
    } else if (!knrFailed) {
        // Up to ";" or "{"; a "}" or a ";" ends a lost declaration at once.
        for (;;) {
            int t = tok();
            if (t == LEX_EOF || t == LEX_SEMI || t == LEX_LBRACE || t == LEX_RBRACE) break;
            if (condition && t == LEX_RPAREN) break;
            // In a class body an access label ends a member that lost its ";".
            if (g.classBody && (t == LEX_PRIVATE || t == LEX_PROTECTED || t == LEX_PUBLIC)) break;
            if (t == LEX_COLON && g.cpp && !condition && last->params) {
                pars_ctorInitializers();
                continue;
            }
            if (t == LEX_ASSIGN) {
                if (pars_defaultOrDelete()) continue;
                ExprList* e = pars_initializer();
                if (last->init) pars_exprFree(last->init);
                last->init = e;
                continue;
            }
            if (t == LEX_CONST) flags |= DECL_F_CONST;
            next();
        }
    }
    if (!condition && tok() == LEX_LBRACE && !knrFailed) pars_functionBody(last, flags);

    int refKind = declSpec->friendF ? DECL_REF_FRIEND : declSpec->ext ? DECL_REF_DECLARATION : DECL_REF_DEFINITION;
    for (Declaration* d : list->items) {
        if (!d->name) continue;
        if (d->params) {
            uint32_t f = flags;
            if (d->init) {
                f |= DECL_F_PURE;
                pars_exprRef(d->init);
                d->init = nullptr;
            }
            std::string params;
            bool hasText = pars_argsText(d->params, params);
            declEntityFunction(d->name, d->type, f, refKind == DECL_REF_DEFINITION ? DECL_REF_DECLARATION : refKind,
                               hasText ? params.c_str() : nullptr);
            d->name = d->type = nullptr;
        } else if (declSpec->friendF) {
            declEntityClass(d->name, DECL_REF_FRIEND, 0);
            d->name = nullptr;
        } else {
            bool hasInit = d->init != nullptr;
            if (d->init) {
                pars_exprRef(d->init);
                d->init = nullptr;
            }
            declEntityVariable(d->name, d->type, flags, refKind, hasInit);
            d->name = d->type = nullptr;
        }
    }
    pars_specFree(declSpec);
    pars_declListFree(list);
}

// ---- statements ----

// In C++, whether a statement starts with a qualified or template type
// and a declarator: std::vector<const char *> keys(n); log::Reader r(...);
// ns::T *p;  Walks from a saved position and restores it.
bool pars_qualifiedDeclarationStart()
{
    int t = tok();
    if (!g.cpp || (t != LEX_IDENT && t != LEX_COLCOL)) return false;
    int p = scanPeek();
    if (t == LEX_IDENT && p != LEX_COLCOL && p != LEX_LT) return false;
    scanPush();
    bool compound = false;
    if (cur() == LEX_COLCOL) {
        next();
        compound = true;
    }
    while (cur() == LEX_IDENT) {
        next();
        if (cur() == LEX_LT) {
            unsigned long at = scanSerial();
            pars_skipTemplateArgs();
            if (scanSerial() == at) break;
            compound = true;
        }
        if (cur() == LEX_COLCOL && scanPeek() == LEX_IDENT) {
            next();
            compound = true;
            continue;
        }
        break;
    }
    int n = cur();
    while (n == LEX_STAR || n == LEX_AMP || n == LEX_ANDAND || n == LEX_CONST || n == LEX_VOLATILE) n = next();
    bool ok = compound && n == LEX_IDENT;
    if (ok) {
        int after = scanPeek();
        ok = after == LEX_SEMI || after == LEX_LPAREN || after == LEX_ASSIGN || after == LEX_LBRACE ||
             after == LEX_COMMA || after == LEX_LBRACK || after == LEX_COLON;
    }
    scanPop();
    return ok;
}

// Whether the statement here is a declaration.
bool pars_declarationStart()
{
    int t = tok();
    if (t == LEX_IDENT) {
        int p = scanPeek();
        if (p == LEX_IDENT || p == LEX_STAR || p == LEX_EXTTYPE) return true;
        return pars_qualifiedDeclarationStart();
    }
    if (t == LEX_COLCOL) return pars_qualifiedDeclarationStart();
    switch (t) {
    case LEX_EXPORT:
    case LEX_EXTERN:
    case LEX_NAMESPACE:
    case LEX_TEMPLATE:
    case LEX_TYPEDEF:
    case LEX_USING: return true;
    default: return pars_isDeclKeyword(t);
    }
}

// Whether t starts a statement that is never a declaration.
bool pars_statementKeyword(int t)
{
    switch (t) {
    case LEX_LBRACE:
    case LEX_BREAK:
    case LEX_CONTINUE:
    case LEX_GOTO:
    case LEX_CASE:
    case LEX_DEFAULT:
    case LEX_DO:
    case LEX_FOR:
    case LEX_IF:
    case LEX_SWITCH:
    case LEX_WHILE:
    case LEX_RETURN:
    case LEX_TRY: return true;
    default: return false;
    }
}

// An expression whose references are recorded at once.
void pars_exprStatementRefs()
{
    ExprList* e = g.exprs.alloc();
    pars_expression(e);
    pars_exprRef(e);
}

// Condition of if, switch, while or for: a declaration when it starts with
// a declaration keyword, else an expression.
void pars_condition()
{
    if (pars_isDeclKeyword(tok()))
        pars_declaration(nullptr, true);
    else
        pars_exprStatementRefs();
}

// "(" condition ")" after if, switch and while.
void pars_parenCondition()
{
    if (pars_skipTo(LEX_LPAREN, LEX_SEMI, LEX_LBRACE, LEX_RBRACE) != LEX_LPAREN) return;
    next();
    pars_condition();
    if (pars_skipTo(LEX_RPAREN, LEX_SEMI, LEX_LBRACE, LEX_RBRACE) == LEX_RPAREN) next();
}

// Passes the rest of a statement: up to and including its ";", or up to a
// "}" that closes the enclosing block.
void pars_passStatementEnd()
{
    if (pars_skipTo(LEX_SEMI, LEX_RBRACE) == LEX_SEMI) next();
}

// Compound statement: "{" {statement} "}".  Its closing position goes to
// endLine and endColumn (the end of a function body).  A statement that
// reads nothing passes one token; the end of the file closes the block.
void pars_compound(uint32_t* endLine, uint32_t* endColumn)
{
    DepthGuard guard;
    next();  // "{"
    for (;;) {
        int t = tok();
        if (t == LEX_EOF || t == LEX_RBRACE) break;
        unsigned long before = scanSerial();
        pars_statement();
        if (scanSerial() == before && tok() != LEX_RBRACE && tok() != LEX_EOF) next();
    }
    uint32_t line, column;
    scanPosition(nullptr, &line, &column);
    if (endLine) *endLine = line;
    if (endColumn) *endColumn = column;
    if (tok() == LEX_RBRACE) next();
}

// Statement: labels, case and default labels lead to the statement they
// mark; then a block, a keyword statement, a declaration or an expression
// with its ";".  Past the nesting bound one token is passed over; a
// statement that cannot be read is passed up to its ";" or the block's "}".
void pars_statement()
{
    DepthGuard guard;
    if (guard.tooDeep()) {
        next();
        return;
    }
    for (;;) {
        int t = tok();
        // Labels, case and default labels lead to the statement they mark.
        if (t == LEX_IDENT && scanPeek() == LEX_COLON) {
            scanSkip2();
            continue;
        }
        if (t == LEX_CASE) {
            next();
            pars_exprStatementRefs();
            if (pars_skipTo(LEX_COLON, LEX_SEMI, LEX_RBRACE) != LEX_COLON) return;
            next();
            continue;
        }
        if (t == LEX_DEFAULT) {
            if (pars_skipTo(LEX_COLON, LEX_SEMI, LEX_RBRACE) != LEX_COLON) return;
            next();
            continue;
        }
        break;
    }
    int t = tok();
    switch (t) {
    case LEX_EOF:
    case LEX_RBRACE: return;
    case LEX_SEMI: next(); return;
    case LEX_LBRACE: pars_compound(nullptr, nullptr); return;
    case LEX_BREAK:
    case LEX_CONTINUE:
    case LEX_GOTO: pars_passStatementEnd(); return;
    case LEX_DO:
        next();
        pars_statement();
        if (pars_skipTo(LEX_WHILE, LEX_SEMI, LEX_RBRACE) != LEX_WHILE) return;
        next();
        if (pars_skipTo(LEX_LPAREN, LEX_SEMI, LEX_RBRACE) != LEX_LPAREN) return;
        next();
        pars_exprStatementRefs();
        if (pars_skipTo(LEX_RPAREN, LEX_SEMI, LEX_RBRACE) == LEX_RPAREN) next();
        pars_passStatementEnd();
        return;
    case LEX_FOR:
        if (pars_skipTo(LEX_LPAREN, LEX_SEMI, LEX_LBRACE, LEX_RBRACE) != LEX_LPAREN) return;
        next();
        if (tok() == LEX_SEMI)
            next();
        else if (pars_declarationStart()) {
            pars_declaration(nullptr, true);
            if (tok() == LEX_SEMI) next();
        } else {
            pars_exprStatementRefs();
            if (tok() == LEX_SEMI) next();
        }
        if (tok() != LEX_SEMI && tok() != LEX_RPAREN) pars_condition();
        if (tok() == LEX_SEMI) {
            next();
            if (tok() != LEX_RPAREN) pars_exprStatementRefs();
        }
        if (pars_skipTo(LEX_RPAREN, LEX_SEMI, LEX_LBRACE, LEX_RBRACE) == LEX_RPAREN) next();
        pars_statement();
        return;
    case LEX_IF:
        // else-if chains are walked, not nested, however long they are
        for (;;) {
            pars_parenCondition();
            pars_statement();
            if (tok() != LEX_ELSE) return;
            if (next() != LEX_IF) break;
            next();
        }
        pars_statement();
        return;
    case LEX_SWITCH:
    case LEX_WHILE:
        pars_parenCondition();
        pars_statement();
        return;
    case LEX_RETURN:
        next();
        pars_exprStatementRefs();
        pars_passStatementEnd();
        return;
    case LEX_TRY:
        next();
        if (tok() == LEX_LBRACE) pars_compound(nullptr, nullptr);
        while (tok() == LEX_CATCH) {
            pars_skipTo(LEX_LBRACE, LEX_SEMI);
            if (tok() != LEX_LBRACE) break;
            pars_compound(nullptr, nullptr);
        }
        return;
    default: break;
    }
    if (pars_declarationStart()) {
        pars_external(nullptr);
        return;
    }
    pars_exprStatementRefs();
    t = tok();
    if (pars_statementKeyword(t)) {
        pars_statement();
        return;
    }
    pars_passStatementEnd();
}

}  // namespace

void parsInit(void) { debugRegister("pars", "expr", 1, &g.exprTrace); }

// File: external declarations up to the end of the file.  A "}" that no
// declaration takes is passed over, and parsing starts again after it.
void parsFile(void)
{
    g.depth = 0;
    g.lookFrom = g.lookTo = g.lookLimit = 0;
    g.classBody = false;
    g.blockScope = false;
    g.cpp = lexLanguage() == 1;
    do {
        unsigned long before = scanSerial();
        pars_external(nullptr);
        // A stray "}" at file level is where a lost parse starts again.
        if (scanSerial() == before && scanToken() == LEX_RBRACE) scanNext();
    } while (scanToken() != LEX_EOF);
}

void parsReset(void)
{
    g.cppWarned = false;
    idReset();
    g.exprs.reset();
    g.specs.reset();
    g.declarators.reset();
    g.decls.reset();
    g.args.reset();
    g.argLists.reset();
    g.declLists.reset();
}
