// Parser: statements of function bodies.  Labels, blocks, keyword
// statements, conditions, and the choice between a declaration and an
// expression statement.
#include "analyzer/pars_int.h"

namespace pars_int {

// From a saved position at a type's name ([::] a {<args>} {:: b}): walks
// it and the "*", "&", const and volatile after it. The token after the
// declarator's name that follows, LEX_EOF where no name follows;
// *compound: the type's name is qualified or has template arguments.
int pars_tokenAfterDeclaratorName(bool* compound)
{
    *compound = false;
    if (cur() == LEX_COLCOL) {
        next();
        *compound = true;
    }
    bool named = false;
    while (cur() == LEX_IDENT) {
        named = true;
        next();
        if (cur() == LEX_LT) {
            unsigned long at = scanSerial();
            pars_skipTemplateArgs();
            if (scanSerial() == at) break;
            *compound = true;
        }
        if (cur() == LEX_COLCOL && scanPeek() == LEX_IDENT) {
            next();
            *compound = true;
            continue;
        }
        break;
    }
    int n = cur();
    while (n == LEX_STAR || n == LEX_AMP || n == LEX_ANDAND || n == LEX_CONST || n == LEX_VOLATILE) n = next();
    return named && n == LEX_IDENT ? scanPeek() : LEX_EOF;
}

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
    int after = pars_tokenAfterDeclaratorName(&compound);
    scanPop();
    return compound && (after == LEX_SEMI || after == LEX_LPAREN || after == LEX_ASSIGN || after == LEX_LBRACE ||
                        after == LEX_COMMA || after == LEX_LBRACK || after == LEX_COLON);
}

// In C++, at a name followed by "&" or "&&": whether a reference is
// declared (Nd& r = make(); Nd& r2(o); for (Item& i : items)): a name and
// an initializer or a range follow, which no expression statement writes.
bool pars_referenceDeclarationStart()
{
    if (!g.cpp || scanPeek2() != LEX_IDENT) return false;
    scanPush();
    next();
    next();
    int after = scanPeek();
    scanPop();
    return after == LEX_ASSIGN || after == LEX_LPAREN || after == LEX_LBRACE || after == LEX_COLON;
}

// Whether the statement here is a declaration.
bool pars_declarationStart()
{
    int t = tok();
    if (t == LEX_IDENT) {
        int p = scanPeek();
        if (p == LEX_IDENT || p == LEX_STAR || p == LEX_EXTTYPE) return true;
        if ((p == LEX_AMP || p == LEX_ANDAND) && pars_referenceDeclarationStart()) return true;
        return pars_qualifiedDeclarationStart();
    }
    if (t == LEX_COLCOL) return pars_qualifiedDeclarationStart();
    return pars_tokenHas(t, TK_DECL_STATEMENT | kDeclSpecifier);
}

// An expression whose references are recorded at once.
void pars_exprStatementRefs()
{
    ExprList* e = g.exprs.alloc();
    pars_expression(e);
    pars_exprRef(e);
}

// In C++, whether a condition declares an object by a type's name: the
// type (qualified, with template arguments), "*", "&" or "const", then the
// object's name and its initializer: if (Settings* s = settings()),
// while (Node n{next()}). An expression writes no name after a name.
bool pars_conditionDeclarationStart()
{
    int t = tok();
    if (!g.cpp || (t != LEX_IDENT && t != LEX_COLCOL)) return false;
    scanPush();
    bool compound = false;
    int after = pars_tokenAfterDeclaratorName(&compound);
    scanPop();
    return after == LEX_ASSIGN || after == LEX_LBRACE;
}

// Condition of if, switch, while or for: a declaration when it starts with
// a declaration keyword or declares an object of a named type, else an
// expression. initFirst: an init-statement may stand here, which a ";"
// ends; it is no condition and converts nothing.
void pars_condition(bool integral = false, bool initFirst = false)
{
    if (pars_isDeclKeyword(tok()) || pars_conditionDeclarationStart())
        pars_conditionDeclaration(integral);
    else
        pars_conditionRefs(integral, initFirst);
}

// "(" condition ")" after if, switch and while; in C++ the condition may
// follow a statement of its own (if (auto it = m.find(k); it != m.end())).
void pars_parenCondition(bool integral = false)
{
    if (pars_skipTo(LEX_LPAREN, LEX_SEMI, LEX_LBRACE, LEX_RBRACE) != LEX_LPAREN) return;
    next();
    pars_condition(integral, g.cpp);
    if (g.cpp && tok() == LEX_SEMI) {
        next();
        pars_condition(integral);
    }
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
    declBlockEnter();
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
    declBlockLeave();
    if (tok() == LEX_RBRACE) next();
}

// A block at "{" whose parameters (a lambda's, a handler's exception
// declaration; freed here, null for none) are objects of its own: a call
// through one reaches its declared class.
void pars_compoundWith(ArgList* params, uint32_t* endLine, uint32_t* endColumn)
{
    declBlockEnter();
    pars_recordParameters(params, 0, true);
    pars_argsFree(params);
    pars_compound(endLine, endColumn);
    declBlockLeave();
}

// The handlers after a try block, at "catch": each a block whose exception
// declaration is an object of its own, in C++ code.
void pars_handlers(uint32_t* endLine, uint32_t* endColumn)
{
    while (tok() == LEX_CATCH) {
        next();
        ArgList* params = tok() == LEX_LPAREN && declCppCode() ? pars_parameters() : nullptr;
        pars_skipTo(LEX_LBRACE, LEX_SEMI);
        if (tok() != LEX_LBRACE) {
            pars_argsFree(params);
            break;
        }
        pars_compoundWith(params, endLine, endColumn);
    }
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
        if (t == LEX_IDENT && pars_skipUndefinedMacroCall(true)) continue;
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
        pars_conditionRefs();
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
        pars_parenCondition(t == LEX_SWITCH);
        pars_statement();
        return;
    case LEX_RETURN:
        next();
        pars_returnRefs();
        pars_passStatementEnd();
        return;
    case LEX_TRY:
        next();
        if (tok() == LEX_LBRACE) pars_compound(nullptr, nullptr);
        pars_handlers(nullptr, nullptr);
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

}  // namespace pars_int
