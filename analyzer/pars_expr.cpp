// Parser: expressions.  Reads operands and operators into an expression
// list (names, member accesses, calls, indexes, assignments and casts)
// without building a tree; pars_ref.cpp turns the list into references.
#include "analyzer/pars_int.h"

#include <cctype>
#include <string>
#include <unordered_set>

namespace pars_int {

// Whether a number's text is a floating literal: a decimal one with a point
// or an exponent, a hexadecimal one with a point or a binary exponent (its
// digits may be "e").
bool pars_floatingText(const char* w)
{
    bool hex = w[0] == '0' && (w[1] == 'x' || w[1] == 'X');
    for (const char* p = hex ? w + 2 : w; *p; ++p)
        if (*p == '.' || (hex ? (*p == 'p' || *p == 'P') : (*p == 'e' || *p == 'E'))) return true;
    return false;
}

// The preprocessor codes a plain decimal number as it codes a floating one;
// its text tells an integer (3, 10'000) from a floating literal (2.5, 1e3),
// whose kinds choose among overloads.
int pars_numberToken(int t)
{
    if (t != LEX_FLOAT) return t;
    const char* w = scanLiteral();
    return !w || pars_floatingText(w) ? t : LEX_INTLIT;
}

const char* pars_exactLiteralType(int t)
{
    const char* w = scanLiteral();
    if (!w || !*w) return pars_literalType(t);
    if (t == LEX_STRING || t == LEX_CHARLIT) {
        bool string = t == LEX_STRING;
        char last = w[std::strlen(w) - 1];
        if (last != '"' && last != '\'') return nullptr;  // a suffix of the program's ("s"s)
        if (w[0] == 'u' && w[1] == '8') return string ? "const char *" : "char";
        switch (w[0]) {
        case 'L': return string ? "const wchar_t *" : "wchar_t";
        case 'u': return string ? "const char16_t *" : "char16_t";
        case 'U': return string ? "const char32_t *" : "char32_t";
        default: return string ? "const char *" : "char";
        }
    }
    if (t != LEX_INTLIT && t != LEX_FLOAT) return pars_literalType(t);
    size_t end = std::strlen(w);
    if (pars_floatingText(w)) {
        char last = w[end - 1];
        if (last == 'f' || last == 'F') return "float";
        if (last == 'l' || last == 'L') return "long double";
        return (last >= '0' && last <= '9') || last == '.' ? "double" : nullptr;
    }
    int longs = 0;
    bool unsignedType = false;
    for (; end > 0; --end) {
        char c = w[end - 1];
        if (c == 'u' || c == 'U')
            unsignedType = true;
        else if (c == 'l' || c == 'L')
            ++longs;
        else
            break;
    }
    if (end == 0 || !std::isxdigit(static_cast<unsigned char>(w[end - 1])) || longs > 2) return nullptr;
    // Its value decides as well: the first type of its suffix's list that
    // holds it (int, then long, ...; a hexadecimal, octal or binary one
    // also each unsigned type in turn), as int is 32 bits and long 64 here.
    bool decimal = !(w[0] == '0' && end > 1);
    unsigned base = 10;
    size_t at = 0;
    if (!decimal && (w[1] == 'x' || w[1] == 'X')) base = 16, at = 2;
    else if (!decimal && (w[1] == 'b' || w[1] == 'B')) base = 2, at = 2;
    else if (!decimal) base = 8, at = 1;
    unsigned long long value = 0;
    bool over = false;
    for (; at < end; ++at) {
        char c = w[at];
        if (c == '\'') continue;  // a digit separator
        unsigned d = std::isdigit(static_cast<unsigned char>(c)) ? unsigned(c - '0')
                                                                  : unsigned(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        if (d >= base) return nullptr;
        if (value > (~0ULL - d) / base) over = true;
        value = value * base + d;
    }
    const unsigned long long kIntMax = 0x7fffffffULL, kUintMax = 0xffffffffULL, kLongMax = 0x7fffffffffffffffULL;
    bool fitsInt = !over && value <= kIntMax, fitsUint = !over && value <= kUintMax,
         fitsLong = !over && value <= kLongMax;
    if (unsignedType) {
        if (longs == 0 && fitsUint) return "unsigned int";
        return longs == 2 ? "unsigned long long" : "unsigned long";
    }
    if (longs == 0 && fitsInt) return "int";
    if (longs == 0 && !decimal && fitsUint) return "unsigned int";
    if (longs < 2 && fitsLong) return "long";
    if (longs < 2 && !decimal) return "unsigned long";
    if (fitsLong) return "long long";
    return decimal ? "long long" : "unsigned long long";
}

bool pars_castFollows()
{
    // After "(": a declaration keyword makes the parenthesized text a cast.
    return pars_isDeclKeyword(scanPeek());
}

// At "(": whether a name known as a type stands alone in the parentheses
// (with "*", "&", const or volatile after it), followed by an operand when
// asked: (voidpf)0, (T *)p, (size_t)-1.  The type's name goes to *name,
// and where asked its whole text to *whole.
// Walks from a saved position; the position is kept only when it is a type.
bool pars_parenTypeName(bool needOperand, IdList** name, IdList** whole = nullptr)
{
    if (scanPeek() != LEX_IDENT) return false;
    scanPush();
    next();
    const char* w = scanLiteral();
    // A name the file does not declare, alone in parentheses before a
    // literal or a name, can only be a type: (juce_wchar) ';', (Type) x.
    // So is one before another cast: (uint64) (long) p, (A) (B) x.
    bool unseen = false;
    if (w && g.cpp && needOperand && !declIsTypeName(w) && scanPeek() == LEX_RPAREN && declCppCode()) {
        int after = scanPeek2();
        bool castAfter = false;
        if (after == LEX_LPAREN) {
            scanPush();
            next();  // ")"
            next();  // "("
            castAfter = pars_isDeclKeyword(scanPeek());
            if (!castAfter && scanPeek() == LEX_IDENT && scanPeek2() == LEX_RPAREN) {
                next();
                const char* inner = scanLiteral();
                int last = scanPeek2();
                IdList* probe = idAddToken(nullptr);
                castAfter = inner && (declIsTypeName(inner) || declUndeclaredName(probe)) &&
                            (last == LEX_IDENT || (last != LEX_STRING && pars_literalType(last)));
                id_Free(probe);
            }
            scanPop();
        }
        if (after == LEX_IDENT || castAfter || (after != LEX_STRING && pars_literalType(after))) {
            IdList* probe = idAddToken(nullptr);
            unseen = declUndeclaredName(probe);
            id_Free(probe);
        }
    }
    if (!w || (!unseen && !declIsTypeName(w))) {
        scanPop();
        return false;
    }
    IdList* n = idAddToken(nullptr);
    IdList* all = whole ? idAddToken(nullptr) : nullptr;
    int t = next();
    while (t == LEX_STAR || t == LEX_AMP || t == LEX_CONST || t == LEX_VOLATILE) {
        if (all) all = idAddToken(all);
        t = next();
    }
    bool ok = t == LEX_RPAREN;
    if (ok && needOperand) {
        int after = scanPeek();
        ok = !pars_endsOperand(after) && after != LEX_LBRACK && after != LEX_DOT && after != LEX_ARROW;
    }
    if (!ok) {
        id_Free(n);
        id_Free(all);
        scanPop();
        return false;
    }
    next();  // ")"
    scanPopIgnore();
    *name = n;
    if (whole) *whole = all;
    return true;
}

// The tokens of a cast's type up to its closer (")" or the ">" that closes
// the "<" before it), consumed with the closer; nested brackets counted. A
// ";" or brace ends a broken one.
IdList* pars_castType(int close)
{
    IdList* type = nullptr;
    long depth = 0;
    for (;;) {
        int t = cur();
        if (t == LEX_EOF || t == LEX_SEMI || t == LEX_LBRACE || t == LEX_RBRACE) break;
        if (depth == 0 && t == close) {
            next();
            break;
        }
        if (close == LEX_GT && t == LEX_SHR && depth <= 1) {
            // ">>" closes the last nested list and this one
            if (depth == 1) type = idAddCode(type, LEX_GT);
            next();
            break;
        }
        if (close == LEX_GT && t == LEX_SHR) depth -= 2;
        if (t == LEX_LPAREN || t == LEX_LT || t == LEX_LBRACK) ++depth;
        if ((t == LEX_RPAREN || t == LEX_GT || t == LEX_RBRACK) && depth > 0) --depth;
        type = idAddToken(type);
        next();
    }
    return type;
}

namespace {

// The number of characters of a code point in a string of this many bytes
// a character: the UTF-8 bytes of a narrow string, the UTF-16 units of u"".
uint32_t pars_codeUnits(uint32_t point, int unit)
{
    if (unit == 1) return point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
    if (unit == 2) return point < 0x10000 ? 1 : 2;
    return 1;
}

}

uint32_t pars_stringLength()
{
    const char* w = scanLiteral();
    if (!w) return 0;
    int unit = 1;
    if (w[0] == 'u' && w[1] == '8')
        w += 2;
    else if (w[0] == 'u')
        unit = 2, ++w;
    else if (w[0] == 'U' || w[0] == 'L')
        unit = 4, ++w;
    bool raw = w[0] == 'R';
    if (raw) ++w;
    if (w[0] != '"') return 0;
    ++w;
    const char* end = std::strrchr(w, '"');
    if (!end) return 0;
    if (raw) {
        // R"delim( ... )delim": the text between the parentheses, as written.
        const char* open = std::strchr(w, '(');
        size_t delim = open ? size_t(open - w) : 0;
        if (!open || size_t(end - open) < delim + 2 || end[-1 - long(delim)] != ')') return 0;
        w = open + 1;
        end -= delim + 1;
    }
    uint32_t n = 1;
    while (w < end) {
        unsigned char c = static_cast<unsigned char>(*w);
        if (c == '\\' && !raw && w + 1 < end) {
            char e = w[1];
            w += 2;
            if (e == 'x') {
                while (w < end && std::isxdigit(static_cast<unsigned char>(*w))) ++w;
                ++n;
            } else if (e >= '0' && e <= '7') {
                for (int k = 1; k < 3 && w < end && *w >= '0' && *w <= '7'; ++k) ++w;
                ++n;
            } else if (e == 'u' || e == 'U') {
                uint32_t point = 0;
                for (int k = e == 'u' ? 4 : 8; k > 0 && w < end && std::isxdigit(static_cast<unsigned char>(*w)); --k, ++w)
                    point = point * 16 + uint32_t(std::isdigit(static_cast<unsigned char>(*w)) ? *w - '0' : (*w | 0x20) - 'a' + 10);
                n += pars_codeUnits(point, unit);
            } else {
                ++n;
            }
            continue;
        }
        // A character of the source, in UTF-8: its bytes in a narrow string.
        uint32_t point = c;
        int more = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        if (more) point = c & (0x3f >> more);
        ++w;
        for (; more > 0 && w < end; --more, ++w) point = point << 6 | (static_cast<unsigned char>(*w) & 0x3f);
        n += pars_codeUnits(point, unit);
    }
    return n;
}

// Whether the current token is a string or character literal of a wider
// character type than char (L"", u"", U"").
bool pars_wideLiteral(int t)
{
    if (t != LEX_STRING && t != LEX_CHARLIT) return false;
    const char* text = scanLiteral();
    return text && (text[0] == 'L' || text[0] == 'U' || (text[0] == 'u' && text[1] != '8'));
}

// A keyword that names an arithmetic type by itself, as in int(x).
bool pars_functionalCastKeyword(int t)
{
    return t == LEX_INT || t == LEX_CHAR || t == LEX_SHORT || t == LEX_LONG || t == LEX_UNSIGNED ||
           t == LEX_SIGNED || t == LEX_FLOAT_KW || t == LEX_DOUBLE || t == LEX_BOOL || t == LEX_WCHAR_T;
}

// At "<" after a name in an expression: whether a template argument list of
// type-like tokens follows that is closed and then called or qualified:
// RoundUp<4>(p), get<T *>(), numeric_limits<double>::max, test<char[5]>(0).
// Comparisons (a < b && c > (d)) hold operators that no such list does.
// An argument may be sizeof or alignof of a parenthesized operand
// (hash<sizeof(size_t)>(x)): the group is passed over whole.
// With braced, a list closed and then followed by "{" counts too: a class
// template's instance made with braces (Queue<int>{n}).
// Walks from a saved position and restores it.
bool pars_templateCallFollows(bool braced = false)
{
    if (!g.cpp || cur() != LEX_LT) return false;
    scanPush();
    long depth = 0;
    bool ok = false;
    for (int steps = 0; steps < 64; ++steps) {
        int t = cur();
        if (t == LEX_SIZEOF && depth > 0 && scanPeek() == LEX_LPAREN) {
            next();
            long parens = 0;
            for (; steps < 64; ++steps) {
                int u = cur();
                if (u == LEX_EOF || u == LEX_SEMI || u == LEX_LBRACE || u == LEX_RBRACE) break;
                parens += u == LEX_LPAREN ? 1 : u == LEX_RPAREN ? -1 : 0;
                next();
                if (parens == 0) break;
            }
            if (parens != 0) break;
            continue;
        }
        if (!pars_countAngle(t, depth) &&
            !(t == LEX_IDENT || t == LEX_INTLIT || t == LEX_FLOAT || t == LEX_CHARLIT || t == LEX_COLCOL ||
              t == LEX_COMMA || t == LEX_STAR || t == LEX_AMP || t == LEX_TRUE || t == LEX_FALSE || t == LEX_NULLPTR ||
              t == LEX_LBRACK || t == LEX_RBRACK || pars_isDeclKeyword(t)))
            break;
        next();
        if (depth <= 0) {
            ok = depth == 0 && (cur() == LEX_LPAREN || (braced && cur() == LEX_LBRACE) ||
                                (cur() == LEX_COLCOL && scanPeek() == LEX_IDENT));
            break;
        }
    }
    scanPop();
    return ok;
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
    IdList* args = nullptr;
    bool own = false;  // the last list is the called name's, not a qualifier's
    // A class template's instance is made with braces as with parentheses.
    bool braced = g.cpp && cur() == LEX_LT && declNamesClassOrNothing(n);
    while (pars_templateCallFollows(braced)) {
        next();  // "<"
        id_Free(args);
        args = pars_castType(LEX_GT);
        own = cur() == LEX_LPAREN || cur() == LEX_LBRACE;
        if (cur() == LEX_COLCOL) n = pars_qualifiedName(n, false, 0);
    }
    if ((args || own) && (cur() == LEX_LPAREN || (own && cur() == LEX_LBRACE)))
        pars_exprAdd(e, X_TEMPLATE_ARGS, args, own ? 1 : 0, nullptr);
    else
        id_Free(args);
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
            IdList* memberArgs = nullptr;
            bool written = pars_templateCallFollows();
            if (written) {
                next();  // "<"
                memberArgs = pars_castType(LEX_GT);
            }
            pars_exprAdd(e, X_NAME, n, 0, nullptr);
            e->items.back().templateArgs = written && cur() == LEX_LPAREN;
            e->items.back().memberTemplateArgs = memberArgs;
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

// Whether "[" where an operand starts opens a lambda: "[captures]", then
// "(parameters)" and specifiers, then its body "{...}".
bool pars_lambdaFollows(const ExprList* e)
{
    if (!g.cpp || scanPeek() == LEX_LBRACK) return false;  // [[attribute]]
    if (!e->items.empty()) {
        const ExprItem& last = e->items.back();
        bool operatorBefore = last.kind == X_COMMA || last.kind == X_SET || last.kind == X_MODIFY ||
                              (last.kind == X_TOKEN && !last.literal && last.token != LEX_THIS &&
                               last.token != LEX_RBRACE);
        if (!operatorBefore) return false;
    }
    scanPush();
    long depth = 0;
    bool found = false;
    for (int i = 0; i < 256; ++i) {
        int t = cur();
        if (t == LEX_EOF || t == LEX_SEMI || t == LEX_LBRACE || t == LEX_RBRACE) break;
        if (t == LEX_LBRACK) ++depth;
        if (t == LEX_RBRACK && --depth == 0) {
            next();
            if (cur() == LEX_LPAREN) pars_skipParens();
            // mutable, constexpr, noexcept(...), -> type: up to the body.
            for (int j = 0; j < 64; ++j) {
                int u = cur();
                if (u == LEX_LBRACE) {
                    found = true;
                    break;
                }
                if (u == LEX_EOF || u == LEX_SEMI || u == LEX_RBRACE || u == LEX_RPAREN || u == LEX_COMMA ||
                    u == LEX_ASSIGN)
                    break;
                if (u == LEX_LPAREN)
                    pars_skipParens();
                else
                    next();
            }
            break;
        }
        next();
    }
    scanPop();
    return found;
}

// A lambda's result type written after "->", as a declaration's type text
// ("String", "const Item &"): [const] name [* or &]; null for any other
// form. The tokens it reads are the type's.
const char* pars_lambdaResultType()
{
    static std::unordered_set<std::string> texts;  // the run's result types, each kept once
    std::string text;
    if (cur() == LEX_CONST) {
        text = "const ";
        next();
    }
    if (cur() != LEX_IDENT && cur() != LEX_COLCOL) return nullptr;
    IdList* name = pars_qualifiedName(nullptr, false, 0);
    if (!name) return nullptr;
    std::string named;
    idTextInto(name, named);
    id_Free(name);
    if (cur() == LEX_LT) return nullptr;  // a template's instance: not read here
    text += named;
    if (cur() == LEX_STAR || cur() == LEX_AMP || cur() == LEX_ANDAND) {
        text += cur() == LEX_STAR ? " *" : cur() == LEX_AMP ? " &" : " &&";
        next();
    }
    return texts.insert(std::move(text)).first->c_str();
}

// A lambda as an operand: its captures are read as an expression of their
// own; its body, in a function, as a block whose statements are each an
// expression of their own (elsewhere as one group of expressions). The
// lambda itself stands as a braced list does, one operand of a type the
// code does not state. False (nothing read) where "[" opens no lambda.
bool pars_lambda(ExprList* e)
{
    if (!pars_lambdaFollows(e)) return false;
    ExprList* captures = g.exprs.alloc();
    pars_subExpr(captures, X_INDEX, LEX_RBRACK);
    pars_exprRef(captures);
    // In a function, the parameters are objects of the lambda's block:
    // [] (const Str& a) { a.f(); } calls Str::f.
    bool block = g.blockScope && !g.classBody;
    ArgList* params = nullptr;
    if (cur() == LEX_LPAREN) {
        if (block && declCppCode())
            params = pars_parameters();
        else
            pars_skipParens();
    }
    const char* result = nullptr;
    while (cur() != LEX_LBRACE && cur() != LEX_EOF) {
        if (cur() == LEX_ARROW) {
            next();
            result = pars_lambdaResultType();
        } else if (cur() == LEX_LPAREN) {
            pars_skipParens();
        } else {
            next();
        }
    }
    if (cur() != LEX_LBRACE) {
        pars_argsFree(params);
        return true;
    }
    if (block) {
        pars_lambdaBody(true);
        pars_compoundWith(params, nullptr, nullptr);
        pars_lambdaBody(false);
    } else {
        ExprList* body = g.exprs.alloc();
        pars_braceGroup(body);
        pars_exprRef(body);
    }
    pars_exprAdd(e, X_TOKEN, nullptr, LEX_LBRACE, nullptr);
    e->items.back().lambda = result;
    e->items.back().lambdaBrace = true;
    pars_exprAdd(e, X_TOKEN, nullptr, LEX_RBRACE, nullptr);
    return true;
}

// After "new" in C++: the placement arguments, then the class named with
// its constructor's arguments (new C(a), new ns::C{a}, new C) as a call
// of the name marked with "new"; a type of any other form (a template's,
// an array, a keyword's) is left to the caller's pass-over.
void pars_newObject(ExprList* e)
{
    if (cur() == LEX_LPAREN) pars_subExpr(e, X_CALL, LEX_RPAREN);  // new (place) C(a)
    if (cur() != LEX_IDENT && cur() != LEX_COLCOL) return;
    IdList* n = pars_qualifiedName(nullptr, false, 0);
    int u = cur();
    if (!n || !(u == LEX_LPAREN || u == LEX_LBRACE || (pars_endsOperand(u) && u != LEX_LBRACK && u != LEX_STAR))) {
        id_Free(n);
        return;
    }
    pars_exprAdd(e, X_NAME, n, LEX_NEW, nullptr);
    if (u == LEX_LPAREN) {
        pars_subExpr(e, X_CALL, LEX_RPAREN);
        return;
    }
    ExprList* sub = g.exprs.alloc();
    if (u == LEX_LBRACE) pars_braceGroup(sub);
    pars_exprAdd(e, X_CALL, nullptr, 0, sub);
}

// Whether a token read where an operand may start is an operator between
// two operands ("+", "-", "*" and "&" after one: the operand reader sees
// them first) or "++" and "--", whose operand may be of a class.
bool pars_operatorAfterOperand(const ExprList* e, int t)
{
    if (t == LEX_INC || t == LEX_DEC) return true;
    if (t != LEX_PLUS && t != LEX_MINUS && t != LEX_STAR && t != LEX_AMP) return false;
    if (e->items.empty()) return false;
    size_t n = e->items.size();
    const ExprItem* last = &e->items[n - 1];
    if (last->kind == X_TOKEN && (last->token == LEX_INC || last->token == LEX_DEC)) {
        if (n < 2) return false;  // a prefix "++"
        last = &e->items[n - 2];  // a postfix one ends the operand before it
    }
    // "this" is an operand as a name is: *this + s adds, it does not apply
    // a prefix "+" to s.
    return last->kind == X_NAME || last->kind == X_CALL || last->kind == X_INDEX ||
           (last->kind == X_TOKEN && (pars_literalType(last->token) || last->token == LEX_THIS));
}

// (*p).f and (*p)[i], p a pointer to an object of a class the file shows
// (no pointer to a pointer): the same as p->f and p->operator[](i), which
// are read through the pointer's class (a class template's instance its
// arguments). The group before the "." or "[" becomes the name alone; false
// (nothing changed) for any other operand. An index on a standard library
// class is left to the language's own reading.
// The group an operand ends in where it is a dereference standing alone
// ((*x), not a call's arguments, a cast's operand or a member's): its
// first item the prefix "*", at least one after it; null for any other.
static ExprItem* pars_trailingDerefGroup(ExprList* e)
{
    size_t n = e->items.size();
    if (n == 0) return nullptr;
    ExprItem& group = e->items[n - 1];
    if (group.kind != X_CALL || !group.sub || group.sub->items.size() < 2) return nullptr;
    int before = n > 1 ? e->items[n - 2].kind : X_EMPTY;
    if (before == X_NAME || before == X_CALL || before == X_INDEX || before == X_CAST || before == X_TYPE ||
        before == X_MEMBER || before == X_TEMPLATE_ARGS)
        return nullptr;
    const ExprItem& star = group.sub->items[0];
    return star.kind == X_TOKEN && star.token == LEX_STAR && !star.line ? &group : nullptr;
}

bool pars_derefPointerGroup(ExprList* e, bool indexed)
{
    // (In C, (*p)[i] is the language's own indexing.)
    if (!g.cpp && indexed) return false;
    ExprItem* group = pars_trailingDerefGroup(e);
    if (!group || group->sub->items.size() != 2) return false;
    ExprItem& named = group->sub->items[1];
    if (named.kind != X_NAME || !named.name || named.token == LEX_NEW) return false;
    const char* declared = declArgumentType(named.name);
    std::string_view type = declared ? declared : "";
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    if (type.size() > 6 && type.substr(type.size() - 6) == " const") type.remove_suffix(6);
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    if (type.empty() || type.back() != '*' || type.find('*') != type.size() - 1 || type.find('&') != std::string_view::npos)
        return false;
    if (indexed && type.find("std::") != std::string_view::npos) return false;
    if (g.cpp && !declCallObjectClass(named.name, 1)) return false;
    IdList* name = named.name;
    named.name = nullptr;
    pars_exprFree(group->sub);
    e->items.pop_back();
    pars_exprAdd(e, X_NAME, name, 0, nullptr);
    return true;
}

// In C, (*x).m is x->m and (*x)->m is x[0]->m, whatever x is (a name, a
// chain of members, a group such as (p + 1)): the group before the "." or
// "->" becomes x, indexed before "->". False (nothing changed) for any
// other operand.
static bool pars_derefGroupC(ExprList* e, bool arrow)
{
    ExprItem* group = g.cpp ? nullptr : pars_trailingDerefGroup(e);
    if (!group || group->name) return false;
    std::vector<ExprItem>& sub = group->sub->items;
    bool inner = sub.size() == 2 && sub[1].kind == X_CALL && !sub[1].name && sub[1].sub;
    if (!inner && !pars_namesObjectChain(group->sub, 1)) return false;
    ExprList* x = group->sub;
    group->sub = nullptr;
    e->items.pop_back();
    for (size_t k = 1; k < x->items.size(); ++k) e->items.push_back(x->items[k]);
    x->items.clear();
    pars_exprFree(x);
    if (arrow) pars_exprAdd(e, X_INDEX, nullptr, 0, g.exprs.alloc());
    return true;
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
            if (g.cpp) pars_newObject(e);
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
        case LEX_ARROW:
        case LEX_DOT:
            if (t == LEX_ARROW) pars_derefGroupC(e, true);
            pars_exprAdd(e, X_MEMBER, nullptr,
                         t == LEX_DOT && (pars_derefGroupC(e, false) || pars_derefPointerGroup(e, false)) ? LEX_ARROW : t,
                         nullptr);
            next();
            break;
        case LEX_LPAREN: {
            IdList* type = nullptr;
            IdList* whole = nullptr;
            if (g.cpp && !e->items.empty() && e->items.back().kind == X_NAME) {
                // After a name "(" opens a call's arguments, whatever the
                // first of them is: f(int(x)) and f(unsigned(y) + 1) call f.
                pars_subExpr(e, X_CALL, LEX_RPAREN);
            } else if (pars_castFollows()) {
                next();
                pars_exprAdd(e, X_CAST, pars_castType(LEX_RPAREN), 0, nullptr);
            } else if (pars_parenTypeName(true, &type, &whole)) {
                pars_exprAdd(e, X_TYPE, type, 0, nullptr);
                if (whole) pars_exprAdd(e, X_CAST, whole, 0, nullptr);
            } else
                pars_subExpr(e, X_CALL, LEX_RPAREN);
            break;
        }
        case LEX_LBRACK:
            if (pars_derefPointerGroup(e, true)) {
                // (*p)[i] as p->operator[](i).
                uint32_t line = scanLine(), column = scanColumn();
                IdList* name = id_Alloc(nullptr, LEX_OPERATOR, line, column, nullptr);
                name = id_Alloc(nullptr, LEX_LBRACK, line, column, name);
                name = id_Alloc(nullptr, LEX_RBRACK, line, column, name);
                pars_exprAdd(e, X_MEMBER, nullptr, LEX_ARROW, nullptr);
                pars_exprAdd(e, X_NAME, name, 0, nullptr);
                pars_subExpr(e, X_CALL, LEX_RBRACK);
            } else if (!pars_lambda(e)) {
                pars_subExpr(e, X_INDEX, LEX_RBRACK);
            }
            break;
        case LEX_CONST_CAST:
        case LEX_DYNAMIC_CAST:
        case LEX_REINTERPRET_CAST:
        case LEX_STATIC_CAST:
            // The type is passed over (its "<" and ">" counted); the operand is
            // read, so that calls inside it (C++ assert's test) are kept.
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            if (next() == LEX_LT && g.cpp) {
                next();
                pars_exprAdd(e, X_CAST, pars_castType(LEX_GT), 0, nullptr);
            } else if (cur() == LEX_LT) {
                long depth = 0;
                for (;;) {
                    int u = cur();
                    if (u == LEX_EOF || u == LEX_SEMI || u == LEX_LBRACE || u == LEX_RBRACE) break;
                    pars_countAngle(u, depth);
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
        case LEX_LBRACE:
            if (g.cpp && !e->items.empty() && e->items.back().kind == X_NAME &&
                (pars_namesType(e->items.back().name) || declNamesEnclosingClass(e->items.back().name) ||
                 (declUndeclaredName(e->items.back().name) &&
                  !pars_macroLikeWord(idWord(e->items.back().name, idCount(e->items.back().name) - 1))))) {
                // C{x} makes an object of class C as C(x) does: its
                // elements are the constructor's arguments. (A name the
                // file does not declare before "{" is a class too, another
                // file's, as it is before "(": no object or function is;
                // one written as a macro is, before a block, a macro the
                // file does not define.)
                ExprList* sub = g.exprs.alloc();
                pars_braceGroup(sub);
                pars_exprAdd(e, X_CALL, nullptr, 0, sub);
            } else if (!e->items.empty() && e->items.back().kind == X_CAST && scanPeek() == LEX_DOT &&
                       scanPeek2() == LEX_IDENT &&
                       (g.initClass = declInitializedClass(e->items.back().name, nullptr, &g.initArrays))) {
                // A compound literal with designators ((struct S){ .m = 1 }):
                // an object of the type cast to, whose members they name.
                pars_exprAdd(e, X_CALL, nullptr, 0, pars_initValue());
            } else {
                // A braced list standing alone as an operand (f({}),
                // f({1, 2}, x)): marked where it starts and ends, so that as
                // a call's argument it is one argument of a type it does not
                // state.
                bool alone = g.cpp && (e->items.empty() || e->items.back().kind == X_COMMA);
                if (alone) pars_exprAdd(e, X_TOKEN, nullptr, LEX_LBRACE, nullptr);
                pars_braceGroup(e);
                if (alone) pars_exprAdd(e, X_TOKEN, nullptr, LEX_RBRACE, nullptr);
            }
            break;
        case LEX_THIS:
            // Kept so that a member called through it binds to the class.
            if (g.cpp) pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            next();
            break;
        default:
            // Prefix operators are kept, and in C++ literals, whose kinds
            // choose among overloads, and the type of a functional cast;
            // anything else is passed over.
            if (g.cpp && pars_functionalCastKeyword(t) && scanPeek() == LEX_LPAREN)
                pars_exprAdd(e, X_CAST, idAddToken(nullptr), 0, nullptr);
            else if (g.cpp && pars_wideLiteral(t)) {
                pars_exprAdd(e, X_TOKEN, idAddToken(nullptr), t, nullptr);  // its prefix tells its type
                e->items.back().literal = pars_exactLiteralType(t);
                if (t == LEX_STRING && e->items.back().literal) e->items.back().length = pars_stringLength();
            } else if (pars_tokenHas(t, TK_PREFIX) || (g.cpp && pars_literalType(t))) {
                bool mark = g.cpp && pars_operatorAfterOperand(e, t);
                pars_exprAdd(e, X_TOKEN, nullptr, g.cpp ? pars_numberToken(t) : t, nullptr);
                if (g.cpp && pars_literalType(t)) e->items.back().literal = pars_exactLiteralType(t);
                if (g.cpp && t == LEX_STRING && e->items.back().literal) e->items.back().length = pars_stringLength();
                if (mark) pars_exprMarkOperator(e);
            }
            next();
            break;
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
            pars_exprMarkOperator(e);
            next();
        } else if (t == LEX_ASSIGN) {
            pars_exprAdd(e, X_SET, nullptr, t, nullptr);
            pars_exprMarkOperator(e);
            next();
        } else if (t == LEX_QUEST) {
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            next();
            pars_expression(e);
            pars_exprAdd(e, X_TOKEN, nullptr, LEX_COLON, nullptr);
            if (pars_skipTo(LEX_COLON, LEX_SEMI, LEX_RBRACE) == LEX_COLON) next();
        } else if (pars_isBinaryOp(t)) {
            pars_exprAdd(e, X_TOKEN, nullptr, t, nullptr);
            pars_exprMarkOperator(e);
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

}  // namespace pars_int
