// Parser: declarators.  Pointer operators, names or nested declarators,
// parameter lists, constructor arguments and array bounds, and the
// declarations built from them.
#include "analyzer/pars_int.h"

namespace pars_int {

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

// Array dimensions: {"[" expression "]"}, the expression's references
// recorded.  A dimension without its "]" ends the list at the ";", "{" or
// "}" that stopped the skip.  The bound of a C++ parameter that refers to
// an array ("(&a)[N]", "(*p)[4]"), written as one number or one name (a
// template parameter's, a constant's), stays in its type: a reference to
// an array takes an array of that length only.  An array parameter's own
// bound is none of its type (it is a pointer).
void pars_arrayDims(Declarator* d)
{
    while (tok() == LEX_LBRACK) {
        d->array = idAddToken(d->array);
        next();
        int bound = tok();
        if (g.cpp && g.parameter && d->nested && (bound == LEX_INTLIT || bound == LEX_FLOAT || bound == LEX_IDENT) && scanPeek() == LEX_RBRACK)
            d->array = idAddToken(d->array);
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
    // A qualified name (T x(File::separator());): a type where its last
    // name is one, else a function or an object, whose value the
    // parentheses hold.
    if (type && after == LEX_COLCOL) {
        IdList* q = pars_qualifiedName(nullptr, true, 0);
        type = declQualifiedIsType(q);
        id_Free(q);
        after = tok();
    }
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
    if (d->args) {
        decl->init = d->args;
        decl->direct = true;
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
    // What an anonymous namespace declares has internal linkage, like a
    // static one; a class member defined there by its qualified name
    // (void Fixture::Run() { }) has its class's, and a static in its type
    // text would mark it a static member.
    if (declSpec->internal && !idHasCode(decl->type, LEX_STATIC) && !idHasCode(decl->name, LEX_COLCOL))
        decl->type = idPrependCode(decl->type, LEX_STATIC);
    pars_declaratorFree(d);
    return decl;
}

// Whether specifiers name a type: a type word, a class key or a type name,
// not only qualifiers and storage words.
bool pars_specNamesType(const IdList* type)
{
    int n = idCount(type);
    for (int i = 0; i < n; ++i) {
        int c = idCode(type, i);
        if (c == LEX_IDENT || pars_tokenHas(c, TK_TYPE | TK_CLASS_KEY)) return true;
    }
    return false;
}

// A parameter without a name (A(T), A(T, int), f(const Key)): the
// look-ahead takes the type's name for the declarator's, which leaves the
// specifiers without a type.  Whether the name is the type is known only
// once the declaration shows that it is no K&R identifier list, so the type
// text with the name in it is made beside (pars_parameterTypes).  A file
// read as C never takes it, and makes none.
IdList* pars_nameAsType(const Specifier* declSpec, const Declarator* d)
{
    if (!g.cpp || !d->name || d->ptr || d->nested || pars_specNamesType(declSpec->type)) return nullptr;
    IdList* type = idCopy(declSpec->type);
    type = pars_appendCopy(type, d->name);
    return pars_declaratorType(d, type);
}

// The parameters whose name is their type (see pars_nameAsType) take
// it as their type and lose the name.  Only in C++ code: C (and a C header
// read as C++ by default) records its declarations as it always did, and
// there an unexpanded macro call at file level (weak_alias (f, g);) reads as
// a declaration too, whose words are no types.
void pars_parameterTypes(ArgList* a)
{
    if (!a || !declCppCode()) return;
    for (ArgEntry* e : a->entries)
        for (Declaration* d : e->decls) {
            if (!d->nameAsType) continue;
            id_Free(d->name);
            id_Free(d->type);
            d->name = nullptr;
            d->type = d->nameAsType;
            d->nameAsType = nullptr;
        }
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
        bool outer = g.parameter;
        g.parameter = true;
        Declarator* d = pars_declarator();
        g.parameter = outer;
        IdList* asType = pars_nameAsType(a->declSpec, d);
        Declaration* decl = pars_makeDeclaration(a->declSpec, d);
        decl->nameAsType = asType;
        if (tok() == LEX_ASSIGN) {
            declDefaultArgument();
            decl->init = pars_initializer();
        }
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
        const Declaration* d = e->decls.front();
        // C++: a lone "..." is a parameter of its own (z() and z(...) are
        // two functions), written as such; C, and a header that shows no
        // C++, keep the empty item they always recorded ("f(int,)"), which
        // the resolver reads as "..." too.
        if (declCppCode() && !d->type && idCount(d->name) == 1 && std::strcmp(idWord(d->name, 0), "...") == 0) {
            out += "...";
            continue;
        }
        idTextInto(d->type, t, declTemplateTextAt);
        out += t;
    }
    if (any) out += ")";
    return any;
}

}  // namespace pars_int
