// Parser: names.  Qualified names with their template arguments, operator
// function names and conversion types, and the look-ahead that finds where
// a declarator starts, so that the specifiers before it can be read as a
// type.
#include "analyzer/pars_int.h"

namespace pars_int {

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
    const IdList* start = list;
    if (cur() == LEX_COLCOL) {
        list = idAddToken(list);
        next();
    }
    while (cur() == LEX_IDENT && pars_belowLimit(limit)) {
        list = idAddToken(list);
        next();
        // In C++ a name right before "<" may open template arguments: its
        // place is noted, and so are the arguments of enable_if, a condition.
        if (g.cpp && scanCode() == LEX_LT) {
            int last = idCount(list) - 1;
            pars_noteTemplateArgument(idNodeSerial(list, last));
            const char* word = idWord(list, last);
            if (word && (std::strcmp(word, "enable_if") == 0 || std::strcmp(word, "enable_if_t") == 0))
                pars_noteEnableCondition();
        }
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
        // A word right before "operator" with no "::" between qualifies
        // nothing: it is a macro the file does not define (a calling
        // convention, an export mark) and no part of the name.
        int n = idCount(list);
        if (!start && n > 0 && idCode(list, n - 1) == LEX_IDENT) {
            id_Free(list);
            list = nullptr;
        }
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
    int names = 0;  // names side by side (a qualified one is one)
    // Serial of the last token reached with nothing remembered yet.
    bool fresh = true;
    unsigned long freshTo = start;
    for (;;) {
        int t = cur();
        if (fresh && t != LEX_EOF) freshTo = scanSerial();
        bool stop = pars_tokenHas(t, TK_DECLARATOR_STOP);
        if (stop) {
            if (t == LEX_AMP || t == LEX_ANDAND || t == LEX_STAR || t == LEX_TILDE || t == LEX_OPERATOR)
                limit = scanSerial();
            // After a type and a name, "(" opens an initializer
            // (String t (*this);), never a declarator.
            else if (t == LEX_LPAREN && lastName && (names < 2 || !g.cpp) && pars_parenDeclarator())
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
            ++names;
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

}  // namespace pars_int
