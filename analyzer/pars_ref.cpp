// Parser: references of expressions and initializers.  Walks an expression
// list and tells the declaration recorder which names are used, set,
// modified or called, members resolved from the object before them; reads
// the initializers of declarations.
#include "analyzer/pars_int.h"
#include "database/cpplib.h"
#include "database/overload.h"

#include <cctype>

namespace pars_int {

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

// The type a literal token has, else null.
const char* pars_literalType(int token)
{
    switch (token) {
    case LEX_INTLIT: return "int";
    case LEX_FLOAT: return "double";
    case LEX_CHARLIT: return "char";
    case LEX_STRING: return "const char *";
    case LEX_TRUE:
    case LEX_FALSE: return "bool";
    case LEX_NULLPTR: return "std::nullptr_t";
    default: return nullptr;
    }
}

// The type an argument [it, it + len) is cast to as a whole: a cast
// followed by one operand (prefix operators, then a name chain, a call, a
// group or a literal); null for anything else.
const IdList* pars_castOf(const ExprItem* it, size_t len)
{
    size_t k = 0;
    if (len > 1 && it[0].kind == X_TOKEN && it[1].kind == X_CAST) k = 1;  // static_cast<T>(x)
    if (len > 1 && it[0].kind == X_TYPE && it[1].kind == X_CAST) k = 1;   // (T *)x
    if (k >= len || it[k].kind != X_CAST) return nullptr;
    bool operand = false;
    for (size_t j = k + 1; j < len; ++j) {
        int kind = it[j].kind;
        if (kind == X_TOKEN && !operand && !it[j].literal) continue;
        if ((kind == X_CAST || kind == X_TYPE) && !operand) continue;  // (A) (B) x: of the outer type
        if (kind == X_TOKEN && !operand && j + 1 == len) {
            operand = true;  // (char)65
            continue;
        }
        if (kind != X_NAME && kind != X_MEMBER && kind != X_CALL && kind != X_INDEX) return nullptr;
        operand = true;
    }
    return operand ? it[k].name : nullptr;
}

// Appends a value's type text as an rvalue's fact: "%" and the type
// without a reference ("%Item" for Item&&).
void pars_rvalueFact(std::string_view type, std::string& out)
{
    while (!type.empty() && (type.back() == '&' || type.back() == ' ')) type.remove_suffix(1);
    out += "%";
    out += type;
}

int pars_operatorRank(const ExprItem& it);

// Whether an argument [it, it + len) is of type bool by its operator: the
// operator that binds least among those outside brackets is a comparison,
// "&&" or "||", or the operand is "!" before an operand of no operator.
bool pars_boolOperand(const ExprItem* it, size_t len)
{
    // Ending in a binary operator, it is no comparison: a template's
    // instance made with braces (Seq<256>{}), the braces leaving no item.
    if (len && it[len - 1].kind == X_TOKEN && it[len - 1].line && pars_operatorRank(it[len - 1])) return false;
    int lowest = 0;
    for (size_t i = 0; i < len; ++i) {
        // A conditional's value is either operand's; an item of no operator
        // (line 0) is an operand's or a prefix operator.
        if (it[i].kind == X_TOKEN && it[i].token == LEX_QUEST) return false;
        if (!it[i].line) continue;
        int rank = it[i].kind == X_TOKEN ? pars_operatorRank(it[i]) : 1;
        if (rank && (!lowest || rank < lowest)) lowest = rank;
    }
    if (!lowest) return len > 1 && it[0].kind == X_TOKEN && it[0].token == LEX_NOT;
    return lowest == 4 || lowest == 5 || lowest == 9 || lowest == 10;
}

// Whether a name is the standard library's std::move.
bool pars_namesMove(const IdList* name)
{
    static std::string text;  // one buffer for the run
    idTextInto(name, text);
    return text == "std::move" || text == "::std::move";
}

// The type of a literal whose prefix widens its characters (its text kept).
const char* pars_wideLiteralType(const ExprItem* it)
{
    const char* text = idWord(it->name, 0);
    if (!text) return nullptr;
    bool string = it->token == LEX_STRING;
    switch (text[0]) {
    case 'L': return string ? "const wchar_t *" : "wchar_t";
    case 'u': return string ? "const char16_t *" : "char16_t";
    case 'U': return string ? "const char32_t *" : "char32_t";
    default: return nullptr;
    }
}

// Whether a (qualified) name's last word names a type the file knows.
bool pars_namesType(const IdList* name)
{
    for (int i = idCount(name) - 1; i >= 0; --i)
        if (const char* w = idWord(name, i)) return idCode(name, i) == LEX_IDENT && declIsTypeName(w);
    return false;
}

// Whether a (qualified) name is one of the standard library's classes
// (std::string_view): naming it with arguments makes an object, no
// function of the project is called.
bool pars_namesLibraryClass(const IdList* name)
{
    int n = idCount(name), k = n > 0 && idCode(name, 0) == LEX_COLCOL ? 1 : 0;
    if (n != k + 3 || idCode(name, k) != LEX_IDENT || idCode(name, k + 1) != LEX_COLCOL ||
        idCode(name, k + 2) != LEX_IDENT)
        return false;
    const char* ns = idWord(name, k);
    const char* word = idWord(name, k + 2);
    return ns && word && std::strcmp(ns, "std") == 0 && cppLibraryClass(word);
}

// Calls written as arguments of calls are recorded this many levels deep;
// a deeper one is "=f", whose result the resolver does not type.
const int kNestedCallDepth = 4;

void pars_callArgsInto(const ExprList* sub, std::string& out, int depth);

// The type of a pointer to the function a name names, as a parameter of
// that type keeps it: a free function the file declares, or a stream
// manipulator of the standard library (std::endl), else null.
const char* pars_functionPointerFact(const IdList* name)
{
    if (const char* type = declFunctionPointerType(name)) return type;
    static std::string text;  // one buffer for the run
    idTextInto(name, text);
    std::string_view v(text);
    if (v.substr(0, 2) == "::") v.remove_prefix(2);
    if (v.substr(0, 5) == "std::") v.remove_prefix(5);
    return v == "endl" || v == "ends" || v == "flush" ? "std::ostream & ( * ) ( )" : nullptr;
}

// What is known of one argument [it, it + len) of a call, appended to out:
// its type text where it is a literal, an enumerator, a declared object or
// parameter, the address of one, a cast, a comparison or an object
// constructed by naming its type; "%=f(a,b)" for the result of another call
// with what is known of its own arguments ("%=C::f(a,b)" for a member of
// class C called through an object or "this"), "%=f<T>(a,b)" with explicit
// template arguments (marked as a prvalue: the resolver takes the mark back
// where the function returns a reference); "?" for any other. A leading "%" marks an rvalue (a
// literal other than a string, a temporary, a cast to a type no reference,
// std::move(x), the address of an object, a comparison); a named object's
// fact keeps its declared qualifiers and reference.
bool pars_operatorResultFact(const ExprItem* it, size_t len, std::string& out, int depth);
bool pars_plainOperand(const ExprItem* it, size_t len);

// Whether an argument's fact is one the resolver types once every file is
// read: a call's result ("=f(a)", "%=f(a)"), a data member ("^C::m") or an
// element of an object of a class ("[C]"), a conditional of such ("!{a}{b}").
bool pars_typedFact(std::string_view fact)
{
    return fact.size() > 2 && (fact[0] == '=' || fact[0] == '^' || fact[0] == '[' || (fact[0] == '%' && fact[1] == '=') ||
                               (fact[0] == '!' && fact[1] == '{'));
}

void pars_argumentFact(const ExprItem* it, size_t len, std::string& out, int depth);

// The fact of the items [it, it + len) an operand at depth is made of, in
// that depth's buffer for the run (a nested fact writes the next one's);
// valid until the next fact of that depth.
const std::string& pars_nestedFact(const ExprItem* it, size_t len, int depth)
{
    static std::string facts[kNestedCallDepth + 1];
    std::string& of = facts[depth];
    of.clear();
    pars_argumentFact(it, len, of, depth + 1);
    return of;
}

// Whether items [it, it + 2) are "o->" on an object of a class with its
// own operator-> (no pointer, no smart pointer of the library).
bool pars_arrowThroughOperator(const ExprItem* it)
{
    bool shown = false;
    return it[0].kind == X_NAME && it[1].kind == X_MEMBER && it[1].token == LEX_ARROW &&
           declArrowOperator(declClassObject(it[0].name), &shown);
}

// Whether an operand's fact is a temporary of a type named alone
// ("%String": a cast to it, a call of a lambda stating it), which may be a
// class of the project; numbers, pointers and the standard library's types
// are not.
bool pars_classTemporaryFact(std::string_view fact)
{
    return fact.size() > 1 && fact[0] == '%' && namesTypeAlone(fact.substr(1));
}

// A member reached through what the items [it, it + before) give, where
// the resolver can type that (a call's result, a data member): mark, then
// that fact, "}::" and the member's name, with the arguments of args for a
// call ("%={F}::g(a)", "^{F}::m"); else "?".
void pars_throughFact(const ExprItem* it, size_t before, const IdList* member, const ExprList* args,
                      const char* mark, std::string& out, int depth, bool arrow = false)
{
    const std::string& fact = pars_nestedFact(it, before, depth);
    // Also an lvalue of a class named alone (p[0] of a parameter C *p).
    bool named = !arrow && namesTypeAlone(fact);
    if (!named &&
        (fact.size() < 2 || !(fact[0] == '=' || fact[0] == '^' || fact[0] == '[' || (fact[0] == '%' && fact[1] == '=')))) {
        out += "?";
        return;
    }
    std::string name;
    idTextInto(member, name);
    out += mark;
    // "->": through what the pointer (or its class's operator->) gives.
    if (arrow) out += "%={";
    out += fact;
    if (arrow) out += "}::operator->()";
    out += "}::";
    out += name;
    if (args) pars_callArgsInto(args, out, depth + 1);
}

// Whether items [it, it + len) are one postfix expression: names, calls,
// indexes and members after "this" or a name, no operator between them.
bool pars_postfixOperand(const ExprItem* it, size_t len)
{
    for (size_t i = 0; i < len; ++i) {
        switch (it[i].kind) {
        case X_NAME:
        case X_CALL:
        case X_INDEX:
        case X_MEMBER:
        case X_TEMPLATE_ARGS: break;
        case X_TOKEN:
            if (i == 0 && it[i].token == LEX_THIS) break;
            return false;
        default: return false;
        }
    }
    return len > 0;
}

// Where a declared type is a pointer written as such ("const Item *") or an
// array of one bound ("Item [ ]"), the type of what it points to or holds,
// appended to out as an lvalue's fact; else false.
bool pars_pointeeFact(const char* declared, std::string& out)
{
    std::string_view t = declared ? std::string_view(declared) : std::string_view();
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // An array's element: its type before the one bound.
    size_t bound = t.find('[');
    if (!t.empty() && t.back() == ']' && bound != std::string_view::npos && bound == t.rfind('[') &&
        t.find('(') == std::string_view::npos && std::string_view("=^@{%[").find(t[0]) == std::string_view::npos) {
        t = t.substr(0, bound);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        if (t.empty()) return false;
        out.append(t);
        return true;
    }
    if (t.empty() || t.back() != '*' || t.find_first_of("[(") != std::string_view::npos ||
        std::string_view("=^@{%[").find(t[0]) != std::string_view::npos)
        return false;
    t.remove_suffix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    out.append(t);
    return true;
}

// The argument fact of c ? a : b, the type both branches have (see pars_argumentFact): true
// where the expression is one, its fact appended to out.
bool pars_conditionalFact(const ExprItem* it, size_t len, std::string& out, int depth)
{
    // c ? a : b: of a's type where b's is the same (an lvalue where both
    // are); where the resolver types either, "!{a}{b}", which it types the
    // same way; else not known here.
    if (len >= 5 && depth < kNestedCallDepth) {
        size_t quest = 0;
        while (quest < len && !(it[quest].kind == X_TOKEN && it[quest].token == LEX_QUEST)) ++quest;
        size_t colon = quest + 1;
        for (int nested = 0; colon < len; ++colon) {
            if (it[colon].kind != X_TOKEN) continue;
            if (it[colon].token == LEX_QUEST) ++nested;
            if (it[colon].token == LEX_COLON && nested-- == 0) break;
        }
        if (quest > 0 && colon < len && colon > quest + 1 && colon + 1 < len) {
            std::string a, b;
            pars_argumentFact(it + quest + 1, colon - quest - 1, a, depth + 1);
            pars_argumentFact(it + colon + 1, len - colon - 1, b, depth + 1);
            std::string_view x(a), y(b);
            bool rvalue = (!x.empty() && x[0] == '%') || (!y.empty() && y[0] == '%');
            if (!x.empty() && x[0] == '%') x.remove_prefix(1);
            if (!y.empty() && y[0] == '%') y.remove_prefix(1);
            auto typed = [](std::string_view f) { return !f.empty() && std::string_view("=^@{[&!").find(f[0]) != std::string_view::npos; };
            bool plain = !x.empty() && x == y && x != "?" && !typed(x);
            if (!plain && x != "?" && y != "?" && !x.empty() && !y.empty() && (typed(x) || typed(y))) {
                out.append("!{").append(a).append("}{").append(b).append("}");
                return true;
            }
            if (plain && rvalue) out += "%";
            out.append(plain ? x : std::string_view("?"));
            return true;
        }
    }
    return false;
}

// The argument fact of ++x, --x, x++ and x-- (see pars_argumentFact): true
// where the expression is one, its fact appended to out.
bool pars_stepFact(const ExprItem* it, size_t len, std::string& out, int depth)
{
    // ++x and --x on a number or pointer are x itself, an lvalue; x++ and
    // x-- its former value, an rvalue (on an object of a class they call
    // its operator function, whose result is not known here).
    if (len == 2) {
        bool prefix = it[0].kind == X_TOKEN && (it[0].token == LEX_INC || it[0].token == LEX_DEC) && it[1].kind == X_NAME;
        bool postfix = it[1].kind == X_TOKEN && (it[1].token == LEX_INC || it[1].token == LEX_DEC) && it[0].kind == X_NAME;
        const IdList* name = prefix ? it[1].name : postfix ? it[0].name : nullptr;
        const char* stepped = name && !declClassObject(name) ? declArgumentType(name) : nullptr;
        if (stepped && *stepped != '%' && *stepped != '=' && *stepped != '^' && *stepped != '@' && *stepped != '{') {
            if (prefix)
                out += stepped;
            else
                pars_rvalueFact(stepped, out);
            return true;
        }
        // ++x of an object of a class: what its operator++ returns,
        // "={T}::operator++()".
        const char* of = prefix && depth < kNestedCallDepth ? declArgumentType(name) : nullptr;
        std::string_view t = of ? std::string_view(of) : std::string_view();
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        if (!t.empty() && t.find_first_of("*&[(") == std::string_view::npos &&
            (declClassObject(name) || pars_typedFact(t))) {
            out += "={";
            out.append(t);
            out += it[0].token == LEX_INC ? "}::operator++()" : "}::operator--()";
            return true;
        }
    }
    return false;
}

// The argument fact of *p, *x, *this, *e and p[i], what a pointer or an
// operator* reaches (see pars_argumentFact): true
// where the expression is one, its fact appended to out.
bool pars_indirectionFact(const ExprItem* it, size_t len, std::string& out, int depth)
{
    // *p: the object a pointer points to, an lvalue of its pointee type;
    // *x of an object of a class: what its operator* returns.
    if (len == 2 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line && it[1].kind == X_NAME &&
        depth < kNestedCallDepth) {
        const char* of = declArgumentType(it[1].name);
        if (pars_pointeeFact(of, out)) return true;
        std::string_view t = of ? std::string_view(of) : std::string_view();
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        bool classLike = !t.empty() && t.find_first_of("*&[(") == std::string_view::npos &&
                         (std::string_view("=^{").find(t[0]) != std::string_view::npos || (t[0] == '%' && t.size() > 1 && t[1] == '=') ||
                          declClassObject(it[1].name));
        if (classLike) {
            out += "%={";
            out.append(t);
            out += "}::operator*()";
            return true;
        }
        // *m of a data member the file does not show: what its declared
        // type points to, else what its class's operator* returns.
        static std::string holder;  // one buffer for the run
        holder.clear();
        if (t.empty() && declMemberHolder(it[1].name, holder)) {
            out += "%={";
            out += holder;
            out += "}::operator*()";
            return true;
        }
    }
    // *this: the object of the member function's class, const in a const
    // member.
    if (len == 2 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line && it[1].kind == X_TOKEN &&
        it[1].token == LEX_THIS && pars_pointeeFact(declThisArgumentType(), out))
        return true;
    // *e of a postfix expression the resolver types (*data.value, *f->data):
    // what it points to, "%={F}::operator*()".
    if (len > 2 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line && depth < kNestedCallDepth &&
        pars_postfixOperand(it + 1, len - 1)) {
        const std::string& of = pars_nestedFact(it + 1, len - 1, depth);
        if (pars_typedFact(of)) {
            out += "%={";
            out += of;
            out += "}::operator*()";
            return true;
        }
    }
    // p[i] of a pointer: the object it points to, an lvalue of its pointee type.
    if (len == 2 && it[0].kind == X_NAME && it[1].kind == X_INDEX && depth < kNestedCallDepth &&
        pars_pointeeFact(declArgumentType(it[0].name), out))
        return true;
    return false;
}

// The argument fact of &e of an lvalue a postfix expression names (see pars_argumentFact): true
// where the expression is one, its fact appended to out.
bool pars_addressFact(const ExprItem* it, size_t len, std::string& out, int depth)
{
    // &e of an lvalue a postfix expression names (&region.direction,
    // &node->shape, &a[i]): a pointer to it, "%T *" where the file states
    // T, "&{F}" where the resolver types the fact F; unknown of an rvalue.
    if (len > 2 && it[0].kind == X_TOKEN && it[0].token == LEX_AMP && !it[0].line && depth < kNestedCallDepth &&
        pars_postfixOperand(it + 1, len - 1)) {
        const std::string& of = pars_nestedFact(it + 1, len - 1, depth);
        bool typed = !of.empty() && (std::string_view("=^[@").find(of[0]) != std::string_view::npos ||
                                     (of[0] == '%' && of.size() > 1 && of[1] == '='));
        bool stated = !typed && !of.empty() && of != "?" && of[0] != '%' && of.find('(') == std::string::npos;
        if (typed) {
            out += "&{";
            out += of;
            out += "}";
        } else if (!stated) {
            out += "?";
        } else {
            pars_rvalueFact(of, out);
            out += " *";
        }
        return true;
    }
    return false;
}

// The argument fact of a signed number (see pars_argumentFact): true
// where the expression is one, its fact appended to out.
bool pars_signedLiteralFact(const ExprItem* it, size_t len, std::string& out, int /*depth*/)
{
    // -1, +2.0: a number's sign keeps its literal's type (a character's is
    // promoted to int), an rvalue.
    if (len == 2 && it[0].kind == X_TOKEN && (it[0].token == LEX_MINUS || it[0].token == LEX_PLUS) &&
        it[1].kind == X_TOKEN && it[1].literal &&
        (it[1].token == LEX_INTLIT || it[1].token == LEX_FLOAT || it[1].token == LEX_CHARLIT)) {
        out += "%";
        out += it[1].token == LEX_CHARLIT ? "int" : it[1].literal;
        return true;
    }
    return false;
}

void pars_argumentFact(const ExprItem* it, size_t len, std::string& out, int depth)
{
    if (!len) {
        out += "?";
        return;
    }
    // (x): what x is.
    if (len == 1 && it->kind == X_CALL && it->sub && !it->sub->items.empty()) {
        pars_argumentFact(it->sub->items.data(), it->sub->items.size(), out, depth);
        return;
    }
    if (pars_conditionalFact(it, len, out, depth)) return;
    if (pars_stepFact(it, len, out, depth)) return;
    if (pars_indirectionFact(it, len, out, depth)) return;
    if (pars_addressFact(it, len, out, depth)) return;
    if (pars_signedLiteralFact(it, len, out, depth)) return;
    const char* type = nullptr;
    bool address = false;
    if (len == 2 && it->kind == X_TOKEN && it->token == LEX_AMP && it[1].kind == X_NAME) {
        address = true;
        ++it;
        --len;
    }
    const IdList* cast = len > 1 && !address ? pars_castOf(it, len) : nullptr;
    bool strings = len > 1;
    for (size_t i = 0; i < len && strings; ++i) strings = it[i].kind == X_TOKEN && it[i].token == LEX_STRING;
    if (strings) {
        // Strings written side by side are one: of the prefixed one's type.
        const char* joined = it->literal;
        for (size_t i = 1; i < len && joined; ++i) {
            if (!it[i].literal)
                joined = nullptr;
            else if (std::strcmp(it[i].literal, "const char *") != 0)
                joined = it[i].literal;
        }
        out += joined ? joined : "?";
        return;
    }
    if (len == 1 && it->kind == X_TOKEN && !address) {
        const char* rvalue = it->token == LEX_THIS ? declThisArgumentType() : it->literal;
        if (it->token == LEX_STRING || !rvalue) {
            type = it->literal;
        } else {
            out += "%";
            out += rvalue;
            return;
        }
    } else if (len == 1 && it->kind == X_NAME) {
        type = declArgumentType(it->name);
        if (!type && !address) {
            if (const char* enumeration = declEnumeratorType(it->name)) {
                out += "%";
                out += enumeration;
                return;
            }
        }
    }
    if (!type && len == 1 && it->kind == X_NAME && (type = pars_functionPointerFact(it->name)))
        address = false;  // &f is the pointer f is
    // C{}: a temporary made by naming its class (the braces leave no item).
    if (!type && !address && len == 1 && it->kind == X_NAME && pars_namesType(it->name)) {
        static std::string text;  // one buffer for the run
        idTextInto(it->name, text);
        pars_rvalueFact(text, out);
        return;
    }
    // A name the file does not declare (an enumerator of a header the file
    // includes, Red or Mode::B, or a class another file declares, C{}):
    // "@name" leaves it to the resolver, which knows the enumerators and
    // classes of every file.
    // In a member body it may be a data member of the class ("^C::name"),
    // which the resolver tries first.
    if (!type && !address && len == 1 && it->kind == X_NAME && declMemberHolder(it->name, out)) return;
    if (!type && !address && len == 1 && it->kind == X_NAME && declUndeclaredName(it->name)) {
        static std::string text;  // one buffer for the run
        idTextInto(it->name, text);
        out += "@";
        out += text;
        return;
    }
    if (!type && !cast && !address && pars_boolOperand(it, len)) {
        out += "%bool";
        return;
    }
    // std::move(x): the object x names, as an rvalue.
    if (len == 2 && it[0].kind == X_NAME && it[1].kind == X_CALL && it[1].sub && it[1].sub->items.size() == 1 &&
        it[1].sub->items[0].kind == X_NAME && pars_namesMove(it[0].name)) {
        if (const char* moved = declArgumentType(it[1].sub->items[0].name)) {
            pars_rvalueFact(moved, out);
            return;
        }
    }
    // new C(x), new (place) C(x): a pointer to the object made; *new C(x)
    // that object, an lvalue.
    bool deref = len >= 4 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line;
    const ExprItem* made = deref ? it + 1 : it;
    size_t madeLen = deref ? len - 1 : len;
    if (madeLen >= 3 && made[0].kind == X_TOKEN && made[0].token == LEX_NEW && made[madeLen - 1].kind == X_CALL &&
        made[madeLen - 2].kind == X_NAME && made[madeLen - 2].token == LEX_NEW) {
        static std::string text;  // one buffer for the run
        idTextInto(made[madeLen - 2].name, text);
        if (deref) {
            out += text;
            return;
        }
        pars_rvalueFact(text, out);
        out += " *";
        return;
    }
    // The class of the object before "." or "->" (obj.b, p->b, this->b)
    // where the file shows one: a member function called through it
    // (obj.f()), or a data member reached through it, "^C::b", its declared
    // type once every file is read.
    bool throughMember = (len == 3 || len == 4) && it[1].kind == X_MEMBER && it[2].kind == X_NAME;
    const char* objectClass = nullptr;
    if (throughMember && it[0].kind == X_NAME)
        objectClass = declCallObjectClass(it[0].name, it[1].token == LEX_ARROW);
    else if (throughMember && it[0].kind == X_TOKEN && it[0].token == LEX_THIS)
        objectClass = declCallObjectClass(nullptr, 1);
    bool memberCall = throughMember && len == 4 && it[3].kind == X_CALL && depth < kNestedCallDepth;
    // f()[i], a.f()[i]: what the operator[] of the class the call before it
    // gives returns, "%={F}::operator[ ](i)".
    if (!cast && len > 2 && depth < kNestedCallDepth && it[len - 1].kind == X_INDEX && it[len - 1].sub &&
        it[len - 2].kind == X_CALL && pars_postfixOperand(it, len - 1)) {
        const std::string& of = pars_nestedFact(it, len - 1, depth);
        if (pars_typedFact(of)) {
            out += "%={";
            out += of;
            out += "}::operator[ ]";
            pars_callArgsInto(it[len - 1].sub, out, depth + 1);
            return;
        }
    }
    // a.f().g(), f(x).g(), a.f()->g(): g of the class the call before the
    // "." gives (or what "->" reaches through it), "%={F}::g(args)" with F
    // that call's fact.
    bool chainCall = !cast && len > 4 && depth < kNestedCallDepth && it[len - 1].kind == X_CALL &&
                     it[len - 2].kind == X_NAME && it[len - 3].kind == X_MEMBER &&
                     (it[len - 4].kind == X_CALL || it[len - 4].kind == X_INDEX || it[len - 4].kind == X_NAME) &&
                     idCount(it[len - 2].name) == 1 && pars_postfixOperand(it, len - 3);
    // m[i] on an object of a class: what its operator[] returns,
    // "%=H::operator[ ](i)" with H the object's class as a member call's.
    bool indexCall = !cast && len == 2 && it[0].kind == X_NAME && it[1].kind == X_INDEX && it[1].sub &&
                     depth < kNestedCallDepth && !it[1].result;
    if (indexCall) {
        const char* declared = declArgumentType(it[0].name);
        DeclEntity* object = declClassObject(it[0].name);
        indexCall = !(declared && std::strpbrk(declared, "*[")) && !(object && declIndexesElement(object));
    }
    const char* holderClass = !cast && len == 3 && idCount(it[2].name) == 1 ? objectClass : nullptr;
    // p->m and p->f() through an auto object the resolver types (auto* p =
    // f()): through the object it points to, "{%={F}::operator*()}".
    if (throughMember && !cast && !objectClass && it[0].kind == X_NAME && it[1].token == LEX_ARROW &&
        idCount(it[2].name) == 1 && (len == 3 || memberCall)) {
        const char* fact = declArgumentType(it[0].name);
        if (fact && pars_typedFact(fact)) {
            static std::string text;  // one buffer for the run
            idTextInto(it[2].name, text);
            out += len == 3 ? "^{%={" : "%={%={";
            out += fact;
            out += len == 3 ? "}::operator*()}::" : "}::operator*()}::";
            out += text;
            if (len == 4) pars_callArgsInto(it[3].sub, out, depth + 1);
            return;
        }
    }
    // What a member call's function is looked up in: the object's class, or
    // where the file shows none, "^C::m" for a data member the file does
    // not show, or "{fact}" for an auto object of a call's result or of such
    // a member, which the resolver types.
    static std::string holder;  // one buffer for the run: used before any nested fact
    holder.clear();
    // f().m, a.f().m, f()->m, a.f()->b.m: a data member of what the items
    // before it give, "^{F}::m" ("->" through "%={F}::operator->()").
    if (!cast && len > 3 && depth < kNestedCallDepth && it[len - 1].kind == X_NAME && it[len - 2].kind == X_MEMBER &&
        (it[len - 3].kind == X_CALL || it[len - 3].kind == X_INDEX || it[len - 2].token == LEX_ARROW ||
         it[len - 4].kind == X_MEMBER) &&
        idCount(it[len - 1].name) == 1 && pars_postfixOperand(it, len - 2)) {
        pars_throughFact(it, len - 2, it[len - 1].name, nullptr, "^{", out, depth, it[len - 2].token == LEX_ARROW);
        return;
    }
    // e.m of an element the resolver types (a range-for's over another
    // file's data member, "[F]"): "^{[F]}::m".
    if (!cast && len == 3 && depth < kNestedCallDepth && it[0].kind == X_NAME && it[1].kind == X_MEMBER &&
        it[2].kind == X_NAME && idCount(it[2].name) == 1 && !objectClass) {
        const std::string& element = pars_nestedFact(it, 1, depth);
        if (element.size() > 2 && element[0] == '[') {
            pars_throughFact(it, 1, it[2].name, nullptr, "^{", out, depth, it[1].token == LEX_ARROW);
            return;
        }
    }
    // o.m of an object of a class without a name: the member's declared type.
    if (throughMember && len == 3 && !cast && !objectClass && it[0].kind == X_NAME)
        if (const char* declared = declUnnamedMemberType(it[0].name, it[2].name, it[1].token == LEX_ARROW)) {
            out += declared;
            return;
        }
    // m.b of a plain name the file does not show, in a member body: a data
    // member of the class, else what the name is outside it, "^{^C::m}::b".
    if (throughMember && len == 3 && !cast && !objectClass && it[0].kind == X_NAME && it[1].token != LEX_ARROW &&
        idCount(it[2].name) == 1) {
        static std::string member;  // one buffer for the run
        member.clear();
        if (declMemberHolder(it[0].name, member) && member[0] == '^') {
            static std::string text;  // one buffer for the run
            idTextInto(it[2].name, text);
            out += "^{";
            out += member;
            out += "}::";
            out += text;
            return;
        }
    }
    // a.f().g(), a.b.f(): "%={F}::g(args)".
    if (chainCall) {
        pars_throughFact(it, len - 3, it[len - 2].name, it[len - 1].sub, "%={", out, depth,
                         it[len - 3].token == LEX_ARROW);
        return;
    }
    if (indexCall) objectClass = declCallObjectClass(it[0].name, 0);
    if ((memberCall || indexCall) && objectClass) {
        holder = objectClass;
        // An object of a class template's instance (Array<Item> a): its
        // type with the arguments, by which the resolver reads what the
        // member returns.
        // Through "->" of such an object: what its operator-> gives.
        const char* fact = it[0].kind == X_NAME ? declInstanceType(it[0].name) : nullptr;
        if (fact) {
            bool arrow = !indexCall && it[1].token == LEX_ARROW;
            holder = arrow ? "{%={" : "{";
            holder += fact;
            holder += arrow ? "}::operator->()}" : "}";
        }
    } else if (memberCall && !cast && it[0].kind == X_NAME && it[1].token == LEX_ARROW &&
               declMemberHolder(it[0].name, holder)) {
        // m->f() of a data member the file does not show yet: through what
        // its operator-> gives (a smart pointer class's), which the resolver
        // reads from the member's declared type.
        holder.insert(0, "{%={");
        holder += "}::operator->()}";
    } else if ((memberCall || indexCall) && !cast && it[0].kind == X_NAME && it[1].token != LEX_ARROW &&
               !declMemberHolder(it[0].name, holder)) {
        const char* fact = declArgumentType(it[0].name);
        // Also an object of a type the file does not show as a class (a
        // class's alias, String::CharPointerType): the resolver knows it.
        bool named = fact && (std::isalpha(static_cast<unsigned char>(fact[0])) || fact[0] == '_' || fact[0] == ':') &&
                     !std::strpbrk(fact, "*&[(");
        if (fact && (named || pars_typedFact(fact))) {
            holder = "{";
            holder += fact;
            holder += "}";
        }
    }
    // o->m of an object of a class with an operator->: a data member of
    // what that returns points to, "^{%={F}::operator->()}::m".
    if (holderClass && it[0].kind == X_NAME && pars_arrowThroughOperator(it)) {
        const char* instance = declInstanceType(it[0].name);
        static std::string text;  // one buffer for the run
        idTextInto(it[2].name, text);
        out += "^{%={";
        out += instance ? instance : holderClass;
        out += "}::operator->()}::";
        out += text;
        return;
    }
    // Whether the member is reached through a const object named first.
    auto throughConst = [&] {
        return it[0].kind == X_NAME && declCallThroughConst(it[0].name, it[1].token == LEX_ARROW);
    };
    if (holderClass) {
        static std::string text;
        idTextInto(it[2].name, text);
        out += "^";
        out += holderClass;
        out += "::";
        out += text;
        // Of a const object (".", or "->" of a pointer to const): " const",
        // where the fact is an argument's whole (no fact goes through it).
        if (depth == 0 && throughConst()) out += " const";
    } else if (cast) {
        static std::string text;  // one buffer for the run, as the list's
        idTextInto(cast, text);
        // Template arguments written as declared types are ("Holder<Item>").
        size_t kept = 0;
        for (size_t k = 0; k < text.size(); ++k) {
            char c = text[k];
            bool joins = c == ' ' && ((kept && (text[kept - 1] == '<' || text[kept - 1] == ',')) ||
                                      (k + 1 < text.size() && (text[k + 1] == '<' || text[k + 1] == '>' || text[k + 1] == ',')));
            if (!joins) text[kept++] = c;
        }
        text.resize(kept);
        // A cast to an lvalue reference is an lvalue; any other an rvalue.
        bool lvalue = text.size() > 1 && text.back() == '&' && text[text.size() - 2] != '&';
        if (lvalue)
            out += text;
        else
            pars_rvalueFact(text, out);
    } else if (!holder.empty() && indexCall) {
        out += "%=";
        out += holder;
        out += "::operator[ ]";
        pars_callArgsInto(it[1].sub, out, depth + 1);
    } else if (!holder.empty()) {
        static std::string text;
        idTextInto(it[2].name, text);
        out += "%=";
        out += holder;
        out += "::";
        out += text;
        pars_callArgsInto(it[3].sub, out, depth + 1);
        // Through a const object: its const overload's result (" const").
        if (throughConst()) out += " const";
    } else if (const char* returned = len == 2 && it[0].kind == X_NAME && it[1].kind == X_CALL
                                          ? declLambdaResultOf(it[0].name)
                                          : nullptr) {
        // A call of a lambda an object holds: of the result type it states,
        // an lvalue where that is an lvalue reference.
        std::string_view r(returned);
        if (r.size() > 2 && r.substr(r.size() - 2) == " &")
            out.append(r.substr(0, r.size() - 2));
        else
            pars_rvalueFact(returned, out);
    } else if (len == 2 && it[0].kind == X_NAME && it[1].kind == X_CALL) {
        // A type's name called constructs an object of that type
        // (std::string(s)), a temporary; where the file does not show what
        // the name is, "=name(args)" leaves it to the resolver, which knows
        // the classes and the functions of every file.
        static std::string text;
        idTextInto(it[0].name, text);
        if (pars_namesType(it[0].name) || pars_namesLibraryClass(it[0].name)) {
            out += "%";
            out += text;
        } else {
            out += "%=";
            if (const char* cls = declImplicitMemberClass(it[0].name)) {
                out += cls;
                out += "::";
            }
            out += text;
            if (depth < kNestedCallDepth) pars_callArgsInto(it[1].sub, out, depth + 1);
        }
    } else if (len == 3 && it[0].kind == X_TEMPLATE_ARGS && it[1].kind == X_NAME && it[2].kind == X_CALL) {
        // The resolver knows whether the function returns its template
        // argument: "=name<args>" leaves that to it.
        static std::string text;
        out += "%=";
        if (const char* cls = declImplicitMemberClass(it[1].name)) {
            out += cls;
            out += "::";
        }
        idTextInto(it[1].name, text);
        out += text;
        idTextInto(it[0].name, text);
        out += "<";
        out += text;
        out += ">";
        if (depth < kNestedCallDepth) pars_callArgsInto(it[2].sub, out, depth + 1);
    } else if (!type && depth < kNestedCallDepth && pars_operatorResultFact(it, len, out, depth)) {
        // a + b: the result of the operator function the operands choose
    } else if (!type) {
        out += "?";
    } else if (address) {
        pars_rvalueFact(type, out);
        out += " *";
    } else {
        out += type;
    }
}

// An operand that is the result of a binary "+" or "-" (a + b, s - t):
// "%=operator+(A,B)", A and B its operands' facts,
// which the resolver types as the result of the free operator function
// they choose (none for numbers: unknown as before). False for any other
// expression (an assignment, a conditional, a comparison's bool is known).
bool pars_operatorResultFact(const ExprItem* it, size_t len, std::string& out, int depth)
{
    size_t top = len;
    int lowest = 0;
    for (size_t i = 0; i < len; ++i) {
        if (it[i].kind == X_TOKEN && (it[i].token == LEX_QUEST || it[i].token == LEX_COLON)) return false;
        if (!it[i].line) continue;
        int rank = it[i].kind == X_TOKEN ? pars_operatorRank(it[i]) : 1;
        if (!rank) continue;
        if (rank < 6 || rank == 9 || rank == 10 || rank == 14) return false;
        if (!lowest || rank <= lowest) lowest = rank, top = i;  // the last of the loosest: left to right
    }
    if (top == len || top == 0 || top + 1 == len) return false;
    // Only "+", "-", "/" and "%", and "<<" and ">>" on a class's object
    // (a stream's, a message's): the other operators' names hold what a
    // type's text uses ("*" and "&", "<" and ">" of template arguments,
    // which the argument list reads back only after "operator").
    int op = it[top].token;
    bool shift = op == LEX_SHL || op == LEX_SHR;
    if (op != LEX_PLUS && op != LEX_MINUS && op != LEX_DIV && op != LEX_MOD && !shift) return false;
    // Operands of no class (numbers, pointers) take the built-in operator:
    // one operand must be known to be of a class or an enumeration.
    static std::string facts[kNestedCallDepth + 1][2];  // buffers for the run, one pair per depth
    std::string& left = facts[depth][0];
    std::string& right = facts[depth][1];
    left.clear();
    right.clear();
    pars_argumentFact(it, top, left, depth + 1);
    pars_argumentFact(it + top + 1, len - top - 1, right, depth + 1);
    // Two numbers (or pointers) known: the resolver gives the language's own
    // operator's result.
    bool leftPlain = left == "?" || pars_plainOperand(it, top);
    bool rightPlain = right == "?" || pars_plainOperand(it + top + 1, len - top - 1);
    if (leftPlain && rightPlain && (left == "?" || right == "?")) return false;
    bool classLeft = pars_typedFact(left) || pars_classTemporaryFact(left) ||
                     (top == 1 && it[0].kind == X_NAME && declClassObject(it[0].name));
    if (shift && (leftPlain || !classLeft)) return false;
    out += "%=";
    out += op == LEX_PLUS    ? "operator+"
           : op == LEX_MINUS ? "operator-"
           : op == LEX_DIV   ? "operator/"
           : op == LEX_MOD   ? "operator%"
           : op == LEX_SHL   ? "operator<<"
                             : "operator>>";
    out += "(";
    out += left;
    out += ",";
    out += right;
    out += ")";
    return true;
}

// What is known of a call's arguments, as "(a,b)", appended to out.
void pars_callArgsInto(const ExprList* sub, std::string& out, int depth)
{
    out += "(";
    if (!sub || sub->items.empty()) {
        out += ")";
        return;
    }
    size_t n = sub->items.size(), from = 0;
    int braces = 0;  // the commas of a braced list part no arguments
    for (size_t i = 0; i <= n; ++i) {
        if (i < n && sub->items[i].kind == X_TOKEN && !sub->items[i].line)
            braces += sub->items[i].token == LEX_LBRACE ? 1 : sub->items[i].token == LEX_RBRACE && braces ? -1 : 0;
        if (i < n && (sub->items[i].kind != X_COMMA || braces)) continue;
        if (from) out += ",";
        if (i > from && sub->items[from].kind == X_TOKEN && sub->items[from].token == LEX_LBRACE)
            out += "%?";  // a braced list: {}, {1, 2}, a temporary of the parameter's type
        else
            pars_argumentFact(i > from ? &sub->items[from] : nullptr, i - from, out, depth);
        from = i + 1;
    }
    out += ")";
}

// What is known of one operand, as a call's argument would say it.
void pars_argumentFacts(const ExprItem* it, size_t len, std::string& out) { pars_argumentFact(it, len, out, 0); }

void pars_callArgs(const ExprList* sub, std::string& out)
{
    out.clear();
    pars_callArgsInto(sub, out, 0);
}

// What is known of an initializer, as an argument of its value would say it.
void pars_initializerFact(const ExprList* init, std::string& out)
{
    out.clear();
    if (!init || init->items.empty() || init->items[0].kind == X_EMPTY) return;
    pars_argumentFact(init->items.data(), init->items.size(), out, 0);
}

void pars_exprRefItems(ExprList* e, bool nested);
void pars_exprRefKind(ExprList* e, int kind);

// An operator whose left operand is a call's result, or the result of such
// an operator (a chain), waits until that call is recorded: left is the
// call's name item, or the operator item whose result it is (chained).
struct PendingOperator {
    size_t left;
    size_t at;
    bool chained;
    std::string args;
    bool whole = false;  // its operands are the whole operand of the comma operator
    // Where the member on the left is of no class the file shows
    // (a.b.c += x with b another file's): the operator as one on a left
    // operand the resolver types, "(F,R)~"; empty where there is none.
    std::string unknownLeft;
};
// The waiting operators of the part being emitted, null where none wait.
std::vector<PendingOperator>* g_pendingOperators = nullptr;
void pars_recordPending(ExprList* e, size_t i, DeclEntity* object, bool objectConst);
// The operator call the last operand of the comma operator read stands
// for as a whole ((a - b), (++t)), else null.
DeclEntity* g_partValue = nullptr;
// The same for a waiting operator of the part being emitted (s.f() + "x").
DeclEntity* g_pendingWhole = nullptr;

// Whether a name is a bare type parameter of a template around the code.
bool pars_isTemplateParameter(const IdList* name)
{
    return g.cpp && idCount(name) == 1 && idCode(name, 0) == LEX_IDENT && declIsTemplateParameter(idWord(name, 0));
}

// A member reached through an object declared auto that stands for
// another (a range-for's element, a copy of a call's result) is reached
// through what it stands for: object and indexed are replaced.
// *copy: the auto object where it is a copy of what it stands for.
void pars_standInObject(DeclEntity*& object, bool& indexed, const DeclEntity** copy)
{
    *copy = nullptr;
    if (!object || !g.cpp) return;
    bool element = false;
    if (DeclEntity* source = declStandsForOf(object, &element)) {
        if (declStandInCopy(object)) *copy = object;
        object = source;
        indexed = element;
        // An element of an object that holds a call's result (auto* a =
        // f(); for (auto& e : *a)): an element of that result.
        bool inner = false;
        DeclEntity* result = element ? declStandsForOf(source, &inner) : nullptr;
        if (result && !inner) object = result;
    }
}

IdList* pars_typeClassName(const IdList* type, int* stars = nullptr);

// The class a cast's type names (static_cast<C *> (p)->f(), ((const C &)
// x).f()), as a name the caller frees: C where the type is C or a reference
// to it (arrow false) or a pointer to it (arrow true); null for any other
// type (a number's, a template parameter, the standard library's).
IdList* pars_castClassName(const IdList* type, bool arrow)
{
    int stars = 0;
    IdList* name = pars_typeClassName(type, &stars);
    bool usable = name && stars == (arrow ? 1 : 0) && idCode(name, 0) == LEX_IDENT && !pars_isTemplateParameter(name) &&
                  std::strcmp(idWord(name, 0), "std") != 0;
    if (!usable) {
        id_Free(name);
        return nullptr;
    }
    return name;
}

// Whether a cast's type is a const object, or a pointer or reference to
// one (const C *, const C &): const before the first "*" or "&".
bool pars_castToConst(const IdList* type)
{
    for (int i = 0, n = idCount(type); i < n; ++i) {
        int code = idCode(type, i);
        if (code == LEX_STAR || code == LEX_AMP || code == LEX_ANDAND) return false;
        if (code == LEX_CONST) return true;
    }
    return false;
}

// Emits the references of one part [begin, end) of a ring with the part's
// kind: calls, uses or targets, member names resolved from the object
// before them, "++" and "--" adding Modify.
DeclEntity* pars_emit(ExprList* e, size_t begin, size_t end, int kind)
{
    DeclEntity* object = nullptr;
    const DeclEntity* copy = nullptr;  // the auto copy object stands in for
    bool objectConst = false;  // the expression naming object is const (declObjectConst)
    bool member = false, inc = false, arrow = false;
    bool indexed = false;  // the object was indexed: its element's type is not known
    IdList* castClass = nullptr;  // the class a group before "." or "->" was cast to
    bool castConst = false;       // it was cast to a const object (const C*, const C&)
    for (size_t i = begin; i < end; ++i) {
        ExprItem& it = e->items[i];
        switch (it.kind) {
        case X_INDEX:
        case X_CALL:
            if (it.kind == X_INDEX) indexed = true;
            if (it.kind == X_INDEX && it.result) {
                // The element is what the operator[] called returns.
                object = it.result;
                indexed = false;
                objectConst = false;
            }
            if (it.sub) {
                if (g.exprTrace) std::printf("  ");
                // A parenthesised group (no name, call or index before it) in a
                // target is the target: (x)[0] = 1 sets x as x[0] = 1 does.
                int before = i > 0 ? e->items[i - 1].kind : X_EMPTY;
                bool group = it.kind == X_CALL && before != X_NAME && before != X_CALL && before != X_INDEX;
                // (a - b).f(), (++t).f(), static_cast<C *>(p)->f(): f of the
                // class the group's value is of.
                bool through = group && g.cpp && i + 2 < end && e->items[i + 1].kind == X_MEMBER &&
                               e->items[i + 2].kind == X_NAME;
                if (castClass) {
                    id_Free(castClass);
                    castClass = nullptr;
                }
                if (through && i + 3 < end && e->items[i + 3].kind == X_CALL) {
                    const IdList* type = before == X_CAST ? e->items[i - 1].name
                                                          : pars_castOf(it.sub->items.data(), it.sub->items.size());
                    castClass = type ? pars_castClassName(type, e->items[i + 1].token == LEX_ARROW) : nullptr;
                    castConst = castClass && pars_castToConst(type);
                }
                if (group && kind != DECL_REF_USE)
                    pars_exprRefKind(it.sub, kind);
                else
                    pars_exprRefItems(it.sub, true);
                it.sub = nullptr;
                if (through) {
                    object = castClass ? nullptr : g_partValue;
                    indexed = false;
                    objectConst = false;
                    copy = nullptr;
                }
            }
            inc = false;
            break;
        case X_COMMA:
            object = nullptr;
            objectConst = false;
            inc = false;
            break;
        case X_MEMBER:
            member = true;
            arrow = it.token == LEX_ARROW;
            inc = false;
            if (it.result) {
                // o->m through the operator-> called: m of what it returns.
                object = it.result;
                indexed = false;
                objectConst = false;
                copy = nullptr;
            }
            break;
        case X_TOKEN:
            object = it.token == LEX_THIS ? declThisClass() : nullptr;
            objectConst = false;
            inc = it.token == LEX_INC || it.token == LEX_DEC;
            break;
        case X_TYPE:
            declRefType(DECL_REF_USE, it.name);
            it.name = nullptr;
            object = nullptr;
            objectConst = false;
            inc = false;
            break;
        case X_NAME: {
            IdList* name = it.name;
            it.name = nullptr;
            bool nextCall = i + 1 < end && e->items[i + 1].kind == X_CALL;
            bool nextMember = i + 1 < end && e->items[i + 1].kind == X_MEMBER;
            int via = !member ? kNoMember : indexed ? (arrow ? kIndexedThenArrow : -1) : arrow;
            if (nextCall && !member && !object && pars_isTemplateParameter(name)) {
                // T(), T(x): an object of the template's type parameter is
                // made, no function called.
                id_Free(name);
                object = nullptr;
            } else if (nextCall && g.cpp) {
                // One buffer for the run: calls are many, their texts short.
                static std::string args;
                pars_callArgs(e->items[i + 1].sub, args);
                if (castClass && member) {
                    // A member called through a cast to its class: C::f.
                    uint32_t line = idLine(name), column = idColumn(name);
                    IdList* qualified = nullptr;
                    for (int k = 0, n = idCount(castClass); k < n; ++k)
                        qualified = id_Alloc(idWord(castClass, k), idCode(castClass, k), line, column, qualified);
                    id_Free(castClass);
                    castClass = nullptr;
                    qualified = id_Alloc(nullptr, LEX_COLCOL, line, column, qualified);
                    for (int k = 0, n = idCount(name); k < n; ++k)
                        qualified = id_Alloc(idWord(name, k), idCode(name, k), line, column, qualified);
                    id_Free(name);
                    name = qualified;
                    member = false;
                    object = nullptr;
                    via = kNoMember;
                    objectConst = castConst;  // through a const object: its const overload
                } else if (via == kNoMember) {
                    objectConst = false;
                }
                castConst = false;
                // C(x), C{x}, new C(x): the constructor the arguments choose.
                bool made = it.token == LEX_NEW;
                DeclEntity* cls = made || (!member && !object && pars_namesType(name))
                                      ? declRefConstructor(name, args, made)
                                      : nullptr;
                // A typedef of no class the file shows (of a library's
                // class, a number, an enumeration), or a library class:
                // an object of that type, no function called. (Where a
                // member is reached through it, the call stays: the
                // resolver finds the member through what it names.)
                bool through = i + 2 < end && e->items[i + 2].kind == X_MEMBER;
                bool madeOnly = !cls && !made && !member && !object && !through &&
                                (pars_namesLibraryClass(name) || (pars_namesType(name) && declNamesNoClass(name)));
                if (cls)
                    object = cls;
                else if (made || madeOnly)
                    id_Free(name), object = nullptr;
                else
                    object = declRefCall(name, args, object, via, objectConst, copy);
                objectConst = false;
                if (g_pendingOperators) pars_recordPending(e, i, object, false);
            } else if (nextCall) {
                object = pars_ref(DECL_REF_INVOCATION, name, object, member, via);
                objectConst = false;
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
                // "->" of a smart pointer reaches its element's members,
                // "." its own.
                object = pars_ref(kind, name, object, member, indexed ? 0 : arrow);
                objectConst = declObjectConst(object, before, objectConst, via);
                if (g_pendingOperators && member) pars_recordPending(e, i, declOperatorObject(object), objectConst);
                if (keepModify) {
                    pars_ref(DECL_REF_MODIFY, copy, before, member);
                    ++i;  // the "++" or "--"
                }
            }
            member = false;
            inc = false;
            indexed = false;
            copy = nullptr;
            if (nextMember) pars_standInObject(object, indexed, &copy);
            break;
        }
        default: inc = false; break;
        }
    }
    if (castClass) id_Free(castClass);
    return object;
}

// How tightly an item binds as an operator between operands (higher binds
// tighter): 1 an assignment, 2 the "?" and ":" of a conditional, more for a
// binary operator; 0 for an item of an operand ("++" and "--" belong to
// theirs).
int pars_operatorRank(const ExprItem& it)
{
    if (it.kind == X_SET || it.kind == X_MODIFY) return 1;
    if (it.kind != X_TOKEN) return 0;
    if (it.token == LEX_QUEST || it.token == LEX_COLON) return 2;
    if (!it.line) return 0;
    switch (it.token) {
    case LEX_DOTSTAR:
    case LEX_ARROWSTAR: return 14;
    case LEX_STAR:
    case LEX_DIV:
    case LEX_MOD: return 13;
    case LEX_PLUS:
    case LEX_MINUS: return 12;
    case LEX_SHL:
    case LEX_SHR: return 11;
    case LEX_LT:
    case LEX_LE:
    case LEX_GT:
    case LEX_GE: return 10;
    case LEX_EQ:
    case LEX_NE: return 9;
    case LEX_AMP: return 8;
    case LEX_XOR: return 7;
    case LEX_OR: return 6;
    case LEX_ANDAND: return 5;
    case LEX_OROR: return 4;
    default: return 0;
    }
}

// Whether an item ends an operand, so that a "++" or "--" after it is
// postfix.
bool pars_endsOperandItem(const ExprItem& it)
{
    return it.kind == X_NAME || it.kind == X_CALL || it.kind == X_INDEX;
}

// Whether an operand [it, it + len) is a member reached through "this" or
// an object of a class (this->m_, a.b, a.b.c): the operator waits for the
// last member's reference, which tells its class. Through anything else
// the left operand's type stays unknown.
bool pars_memberChain(const ExprItem* it, size_t len)
{
    if (len < 3 || len % 2 == 0) return false;
    bool viaThis = it[0].kind == X_TOKEN && it[0].token == LEX_THIS;
    if (it[0].kind != X_NAME && !viaThis) return false;
    for (size_t k = 1; k < len; k += 2)
        if (it[k].kind != X_MEMBER || it[k + 1].kind != X_NAME) return false;
    // o->m through a class's operator->: the resolver types m (its fact).
    return viaThis || (declClassObject(it[0].name) != nullptr && !pars_arrowThroughOperator(it));
}

// Whether an operand [it, it + len) is a chain of member calls through
// "." (a.f().g(), f().g(), this->f().g()): each name after a "." is called.
bool pars_callChain(const ExprItem* it, size_t len)
{
    if (len < 4) return false;
    size_t k = 0;
    if (it[0].kind == X_TOKEN && it[0].token == LEX_THIS && it[1].kind == X_MEMBER) k = 2;
    if (it[k].kind != X_NAME) return false;
    ++k;
    if (k < len && it[k].kind == X_CALL) ++k;
    bool calls = false;
    while (k + 2 < len && it[k].kind == X_MEMBER && it[k + 1].kind == X_NAME && it[k + 2].kind == X_CALL) {
        k += 3;
        calls = true;
    }
    return calls && k == len;
}

// The object of class type an operand [it, it + len) is: a declared object,
// parameter or member of a class type, "*this", or what an object declared
// auto stands for (a call's result, a name the file does not show); null
// for any other. *objectConst: the operand is a const expression;
// *named: it is a named object standing for a call's result (auto x = f()),
// an lvalue where the result itself may be a temporary; *copy: the auto
// object where it is a copy of what it stands for; *via: how the operator
// reaches through the object returned, 0 or -1 for an element of it (a
// range-for's over an object of another file's class).
DeclEntity* pars_classOperand(const ExprItem* it, size_t len, bool* objectConst, bool* named,
                              const DeclEntity** copy, int* via)
{
    *objectConst = false;
    *named = false;
    *copy = nullptr;
    *via = 0;
    // (x): what x is.
    if (len == 1 && it->kind == X_CALL && it->sub && !it->sub->items.empty())
        return pars_classOperand(it->sub->items.data(), it->sub->items.size(), objectConst, named, copy, via);
    if (len == 1 && it->kind == X_NAME) {
        if (DeclEntity* object = declClassObject(it->name)) {
            *objectConst = declObjectConst(object, nullptr, false, kNoMember);
            return object;
        }
        DeclEntity* source = declOperandStandIn(it->name, objectConst, copy);
        if (!source && (source = declOperandElement(it->name, objectConst))) *via = -1;
        *named = source != nullptr;
        return source;
    }
    if (len == 2 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line && it[1].kind == X_TOKEN &&
        it[1].token == LEX_THIS)
        return declThisClass();
    // a[i] of an array or a pointer of objects of a class: the element.
    if (len == 2 && it[0].kind == X_NAME && it[1].kind == X_INDEX)
        if (DeclEntity* array = declIndexedObject(it[0].name, objectConst)) {
            *via = -1;
            return array;
        }
    return nullptr;
}

// The facts of an operator's right operand [right, right + len) as the
// argument list of a call of the operator function, followed by "~" so that
// the resolver can tell it from a named call: where no operator function of
// the project takes it, it is a built-in or a library's operator and is not
// shown. An operand of more than one operand's items (known false) is of
// unknown type.
void pars_operatorArgs(const ExprItem* right, size_t len, bool known, std::string& out)
{
    out = "(";
    if (len == 1 && right->kind == X_TOKEN && right->token == LEX_STRING) {
        // A string literal is an array: a reference to a template parameter
        // takes it as one, where a pointer template would take a pointer.
        const char* type = right->name ? pars_wideLiteralType(right) : pars_literalType(LEX_STRING);
        out.append(type ? type : "const char *");
        out.replace(out.size() - 1, 1, "[ ]");
    } else if (len) {
        if (known)
            pars_argumentFacts(right, len, out);
        else if (!pars_operatorResultFact(right, len, out, 0))
            out += "?";
    }
    out += ")~";
}

// The name of the operator function the operator at 'at' calls.
IdList* pars_operatorName(const ExprItem& at)
{
    IdList* name = id_Alloc(nullptr, LEX_OPERATOR, at.line, at.column, nullptr);
    return id_Alloc(nullptr, at.token, at.line, at.column, name);
}

// Records the operator at 'at' as a call of the operator function through
// object with these arguments.
DeclEntity* pars_recordOperator(const ExprItem& at, DeclEntity* object, const std::string& args,
                                bool objectConst = false, const DeclEntity* copy = nullptr, int via = 0)
{
    return declRefCall(pars_operatorName(at), args, object, via, objectConst, copy);
}

// objectConst: the left operand is a const expression; named: it is a
// named object standing for a call's result, marked "&" after the "~" so
// that the resolver takes it as the lvalue it is.
DeclEntity* pars_operatorCall(const ExprItem& at, DeclEntity* object, const ExprItem* right, size_t len, bool known,
                              bool objectConst, bool named = false, const DeclEntity* copy = nullptr, int via = 0)
{
    static std::string args;  // one buffer for the run
    pars_operatorArgs(right, len, known, args);
    if (named) args += "&";
    return pars_recordOperator(at, object, args, objectConst, copy, via);
}

// The operator at 'at' on a left operand that is a plain name the file does
// not show, in a member body: a call through the data member it may be.
DeclEntity* pars_memberOperandCall(const ExprItem& at, const IdList* object, const ExprItem* right, size_t len,
                                   bool known)
{
    static std::string args;  // one buffer for the run
    pars_operatorArgs(right, len, known, args);
    return declRefMemberOperator(object, pars_operatorName(at), args);
}

// The operator at 'at' on a left operand that is a data member named
// through its class: a call through that member.
DeclEntity* pars_qualifiedOperandCall(const ExprItem& at, const IdList* object, const ExprItem* right, size_t len,
                                      bool known)
{
    static std::string args;  // one buffer for the run
    pars_operatorArgs(right, len, known, args);
    return declRefQualifiedOperator(object, pars_operatorName(at), args);
}

// Records the operators waiting for the call whose name is item i, now
// recorded as reaching object, and those waiting for their results.
void pars_recordPending(ExprList* e, size_t i, DeclEntity* object, bool objectConst)
{
    std::vector<PendingOperator>& pending = *g_pendingOperators;
    for (size_t k = 0; k < pending.size(); ++k) {
        if (pending[k].chained || pending[k].left != i) continue;
        if (!object && pending[k].unknownLeft.empty()) continue;
        DeclEntity* result =
            object ? pars_recordOperator(e->items[pending[k].at], object, pending[k].args, objectConst)
                   : declRefFreeCall(pars_operatorName(e->items[pending[k].at]), pending[k].unknownLeft);
        if (pending[k].whole) g_pendingWhole = result;
        // A chain (f() << a << b): each waits for the one before it.
        for (size_t q = k + 1; q < pending.size() && result; ++q)
            if (pending[q].chained && pending[q].left == pending[k].at) {
                result = pars_recordOperator(e->items[pending[q].at], result, pending[q].args);
                if (pending[q].whole) g_pendingWhole = result;
                k = q;
            }
    }
}

// Whether an operand [it, it + len) is a literal or an object declared with
// a type that is no class (a number, a pointer): no operator function of
// the project takes it as the left operand.
bool pars_plainOperand(const ExprItem* it, size_t len)
{
    if (len == 1 && it->kind == X_TOKEN) return pars_literalType(it->token) != nullptr;
    if (len != 1 || it->kind != X_NAME || declClassObject(it->name)) return false;
    const char* fact = declArgumentType(it->name);
    return fact && !pars_typedFact(fact);
}

// The fact of an operand that is a single name declared auto whose
// initializer the resolver types (auto e = s + 1, auto c = f()), else null.
const char* pars_typedNameFact(const ExprItem* it, size_t len)
{
    if (len != 1 || it->kind != X_NAME || declClassObject(it->name)) return nullptr;
    const char* fact = declArgumentType(it->name);
    return fact && pars_typedFact(fact) ? fact : nullptr;
}

// What an operator's right operand [it, it + len) is where it may be an
// object of a class: a declared object of a class type, "*this", a
// temporary made by naming its class (C(), C{}: " &&" after its type, as
// it binds to an rvalue reference first), a call's result (its "=f(..)"
// fact) or a name the file does not show ("=name"), typed by the resolver;
// false for anything else, so that numbers and strings record nothing.
bool pars_classOperandFact(const ExprItem* it, size_t len, std::string& out)
{
    // (x): what x is; a parenthesised operator's result (0.5f * (a + b)),
    // which the resolver types.
    if (len == 1 && it->kind == X_CALL && it->sub && !it->sub->items.empty()) {
        if (pars_classOperandFact(it->sub->items.data(), it->sub->items.size(), out)) return true;
        size_t before = out.size();
        pars_argumentFacts(it, len, out);
        if (out.compare(before, 2, "%=") == 0) return true;
        out.resize(before);
        return false;
    }
    if (len == 2 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line && it[1].kind == X_TOKEN &&
        it[1].token == LEX_THIS) {
        const char* cls = declCallObjectClass(nullptr, 1);
        if (!cls) return false;
        out += cls;
        return true;
    }
    if (len == 1 && it->kind == X_NAME) {
        if (declClassObject(it->name)) {
            pars_argumentFacts(it, len, out);
            return true;
        }
        // An auto object the resolver types (auto u = f()): its fact.
        if (const char* fact = declArgumentType(it->name)) {
            if (!pars_typedFact(fact)) return false;
            out += fact;
            return true;
        }
        static std::string text;  // one buffer for the run
        idTextInto(it->name, text);
        if (pars_namesType(it->name)) {
            out += text;
            out += " &&";
            return true;
        }
        // A name the file does not show (C{} of a class another file
        // declares): the resolver knows whether it names a class. The
        // standard library's names name none of the project's.
        if (text.compare(0, 5, "std::") == 0 || text.compare(0, 7, "::std::") == 0) return false;
        if (declMemberHolder(it->name, out)) return true;
        out += "=";
        out += text;
        return true;
    }
    // A data member of an object of a class: typed by the resolver.
    if (len == 3 && it[1].kind == X_MEMBER && it[2].kind == X_NAME) {
        size_t before = out.size();
        pars_argumentFacts(it, len, out);
        if (out.size() > before && out[before] == '^') return true;
        out.resize(before);
        return false;
    }
    // (Also a chain ending in a member call: C(x).f(), a.b.f(), a.f().g().)
    bool call = (len == 2 && it[0].kind == X_NAME && it[1].kind == X_CALL) ||
                (len == 3 && it[0].kind == X_TEMPLATE_ARGS && it[1].kind == X_NAME && it[2].kind == X_CALL) ||
                (len == 4 && it[1].kind == X_MEMBER && it[2].kind == X_NAME && it[3].kind == X_CALL) ||
                (len > 4 && it[len - 1].kind == X_CALL && it[len - 2].kind == X_NAME && it[len - 3].kind == X_MEMBER &&
                 pars_postfixOperand(it, len));
    if (!call) return false;
    size_t before = out.size();
    pars_argumentFacts(it, len, out);
    // A temporary's mark is said by " &&" here; a call's result keeps it
    // ("%=f(a)"): the resolver knows whether its function returns a reference.
    bool result = out.size() > before + 1 && out[before] == '%' && out[before + 1] == '=';
    if (out.size() > before && out[before] == '%' && !result) out.erase(before, 1);
    std::string_view fact(out.data() + before, out.size() - before);
    // A pointer is no object of a class; a call's result the resolver types.
    if (fact == "?" || (!result && fact.find('*') != std::string_view::npos)) return false;
    if (fact.front() != '=' && !result) out += " &&";  // C(args): a temporary
    return true;
}

// An operator whose left operand's type is not known (a library stream, a
// pointer's object, the result of a library operator or of a call the file
// cannot type) and whose right operand may be an object of a class: a
// call of the free operator function of the name, its operands "(?,R)~",
// that the resolver binds to the free operator lookup finds for them (an
// assignment to the right operand's class's own operator=), or hides.
// The arguments of an operator on a left operand of no class the file
// shows ("(?,R)~", "(F,R)~" with F a fact the resolver types), into args;
// false where nothing is recorded for it.
bool pars_unknownLeftArgs(const ExprItem& at, const ExprItem* left, size_t leftLen, const ExprItem* right, size_t len,
                          bool plainLeft, std::string& args)
{
    args = "(?,";
    bool typedLeft = false;
    // A literal or an object of no class on the left ("x" + s, 2 * v): a
    // free operator may still take it beside a class on the right.
    if (plainLeft) {
        args = "(";
        pars_argumentFacts(left, leftLen, args);
        args += ",";
    } else if (leftLen > 1 || pars_typedNameFact(left, leftLen) || (left->kind == X_CALL && left->sub)) {
        // A left operand the resolver can type (a data member reached
        // through a call's result, a call on one, an auto object of
        // either): its fact, "^C::m", "=..." or "%=...", in the place of "?".
        size_t at = args.size();
        pars_argumentFacts(left, leftLen, args);
        std::string_view fact(args.data() + at, args.size() - at);
        // The standard library's results are of none of the project's classes.
        std::string_view called = fact.substr(std::min(fact.size(), size_t(!fact.empty() && fact[0] == '%' ? 2 : 1)));
        if (called.substr(0, 2) == "::") called.remove_prefix(2);
        // (So is an lvalue of a type named alone, *p of a parameter C *p.)
        bool typed = pars_typedFact(fact) || pars_classTemporaryFact(fact) || namesTypeAlone(fact);
        typedLeft = typed && called.substr(0, 5) != "std::";
        if (typed)
            args += ",";
        else
            args.resize(at);
        if (args.size() > at) args.erase(1, at - 1);  // "(?," becomes "(" before the fact
    }
    // A standard stream named as such (std::cout << x): of its stream class;
    // so is a chain of "<<" (or ">>") on it (std::cout << a << x), each
    // giving back the stream.
    bool chain = leftLen > 1 && (at.token == LEX_SHL || at.token == LEX_SHR);
    for (size_t k = 1; k < leftLen && chain; ++k)
        if (left[k].line && pars_operatorRank(left[k]) && left[k].token != at.token) chain = false;
    if ((leftLen == 1 || chain) && left->kind == X_NAME && at.token != LEX_ASSIGN) {
        static std::string text;
        idTextInto(left->name, text);
        std::string_view v(text);
        if (v.substr(0, 2) == "::") v.remove_prefix(2);
        const char* stream = v.substr(0, 5) == "std::" ? cppStandardStreamType(v.substr(5)) : nullptr;
        if (stream) {
            args = "(";
            args += stream;
            args += " &,";
        }
    }
    // Beside a typed left operand, a right one of any type: the member
    // operator of the left one's class may take a number.
    if (!pars_classOperandFact(right, len, args)) {
        if (!typedLeft || !len) return false;
        pars_argumentFacts(right, len, args);
    }
    args += ")~";
    return true;
}

DeclEntity* pars_unknownLeftOperator(const ExprItem& at, const ExprItem* left, size_t leftLen, const ExprItem* right,
                                     size_t len, bool plainLeft)
{
    static std::string args;  // one buffer for the run
    return pars_unknownLeftArgs(at, left, leftLen, right, len, plainLeft, args)
               ? declRefFreeCall(pars_operatorName(at), args)
               : nullptr;
}

// "++" or "--" on an operand the resolver types (auto e = s + 1; ++e; a
// data member of a class the file does not show, ++(b.source)): a call of
// the operator function of the name, "(F)~" (postfix "(F,%int)~"), that the
// resolver binds to the member of F's class, else to the free operator that
// takes F.
DeclEntity* pars_typedStepCall(const ExprItem& at, const ExprItem* operand, size_t len, bool postfix)
{
    static std::string args;  // one buffer for the run
    args = "(";
    if (const char* fact = pars_typedNameFact(operand, len)) {
        args += fact;
    } else if ((len > 1 || operand->kind == X_CALL) && pars_postfixOperand(operand, len)) {
        pars_argumentFacts(operand, len, args);
        if (!pars_typedFact(std::string_view(args).substr(1))) return nullptr;
    } else {
        return nullptr;
    }
    if (postfix) args += ",%int";
    args += ")~";
    return declRefFreeCall(pars_operatorName(at), args);
}

bool pars_prefixClassOperator(const ExprItem& it);

// The operators of one operand of the comma operator, items [start, stop),
// whose left operand (or only operand, for "++" and "--") is an object of
// a known class, or the result of such an operator before them: each is
// recorded as a call of the operator function it may reach.  Read before
// the operands' own references, which release their names.
void pars_operatorCalls(ExprList* e, size_t start, size_t stop, std::vector<PendingOperator>& pending,
                        DeclEntity** whole)
{
    *whole = nullptr;
    if (!g.cpp || !declCppCode()) return;
    bool any = false;
    for (size_t i = start; i < stop && !any; ++i) any = e->items[i].line != 0;
    if (!any) return;
    static std::vector<DeclEntity*> results;  // the call each operator item was recorded as
    results.assign(stop - start, nullptr);
    static std::vector<unsigned char> waiting;  // whether each operator item waits for a call
    waiting.assign(stop - start, 0);
    const ExprItem* items = e->items.data();
    size_t wholeAt = stop;  // the operator item whose operands are the whole part
    for (size_t i = start; i < stop; ++i) {
        const ExprItem& it = items[i];
        if (!it.line) continue;
        if (it.kind == X_TOKEN && (it.token == LEX_INC || it.token == LEX_DEC)) {
            bool postfix = i > start && pars_endsOperandItem(items[i - 1]);
            if (postfix) {
                if (i == start + 1 && i + 1 == stop) wholeAt = i;
                // x++ calls operator++(int); so does *x++, ++ binding first.
                const ExprItem* before = i - 1 > start ? &items[i - 2] : nullptr;
                bool prefixed = before && (pars_prefixClassOperator(*before) ||
                                           (before->kind == X_TOKEN && !before->line &&
                                            (before->token == LEX_STAR || before->token == LEX_AMP)));
                bool single = !before || prefixed || (before->kind != X_MEMBER && pars_operatorRank(*before));
                bool objectConst = false, named = false;
                const DeclEntity* copy = nullptr;
                int via = 0;
                DeclEntity* object =
                    single ? pars_classOperand(&items[i - 1], 1, &objectConst, &named, &copy, &via) : nullptr;
                static const ExprItem intArg{X_TOKEN, nullptr, LEX_INTLIT, nullptr, 0, 0, "int"};
                if (object)
                    results[i - start] = pars_operatorCall(it, object, &intArg, 1, true, false, named, copy, via);
                else if (single && items[i - 1].kind == X_NAME)
                    results[i - start] = pars_memberOperandCall(it, items[i - 1].name, &intArg, 1, true);
                if (!results[i - start] && single)
                    results[i - start] = pars_typedStepCall(it, &items[i - 1], 1, true);
            } else {
                size_t j = i + 1;
                while (j < stop && !pars_operatorRank(items[j]) && !items[j].line) ++j;
                if (i == start && j == stop) wholeAt = i;
                bool objectConst = false, named = false;
                const DeclEntity* copy = nullptr;
                int via = 0;
                DeclEntity* object = pars_classOperand(&items[i + 1], j - i - 1, &objectConst, &named, &copy, &via);
                if (object)
                    results[i - start] = pars_operatorCall(it, object, nullptr, 0, true, false, named, copy, via);
                else if (j - i - 1 == 1 && items[i + 1].kind == X_NAME)
                    results[i - start] = pars_memberOperandCall(it, items[i + 1].name, nullptr, 0, true);
                if (!results[i - start])
                    results[i - start] = pars_typedStepCall(it, &items[i + 1], j - i - 1, false);
            }
            continue;
        }
        int rank = pars_operatorRank(it);
        if (rank == 0 || rank == 2 || it.token == LEX_DOTSTAR) continue;  // ".*" is never a function
        // The left operand: back over its items and the operators that bind
        // tighter (as tight for those grouping from the left).
        size_t l = i, top = i;
        while (l > start) {
            int r = pars_operatorRank(items[l - 1]);
            if (r == 2 || (r && (r < rank || (r == rank && rank == 1)))) break;
            --l;
            if (r && (top == i || r < pars_operatorRank(items[top]))) top = l;
        }
        // The right operand: up to an operator that binds as loosely (an
        // assignment takes the rest).
        size_t j = i + 1;
        bool single = true;
        while (j < stop) {
            int r = pars_operatorRank(items[j]);
            if (r && rank != 1 && r <= rank) break;
            if (r) single = false;
            ++j;
        }
        if (l == start && j == stop) wholeAt = i;
        // A call's result streamed into, assigned to, compared or computed
        // with (Message() << x, AssertHelper(...) = m, f() == x): the
        // resolver knows whether its class has the operator; a number's
        // has none.
        // (a.f().g() << x too: the operator waits for the last call.)
        // (A call of a lambda an object holds is of the type it states: the
        // left operand's fact says it.)
        bool callLeft = top == i && i - l >= 2 && items[i - 2].kind == X_NAME && items[i - 1].kind == X_CALL &&
                        (i - l == 2 || pars_callChain(&items[l], i - l)) &&
                        !(i - l == 2 && declLambdaResultOf(items[i - 2].name));
        bool memberLeft = top == i && pars_memberChain(&items[l], i - l);
        bool binary = it.token != LEX_ARROWSTAR && (rank > 2 || it.kind == X_SET || it.kind == X_MODIFY);
        if (callLeft || memberLeft || (top != i && waiting[top - start])) {
            // The left operand is a call's result (Message() << x), a
            // member (a.b << x), or the result of an operator that waits for
            // one: known once it is recorded.
            size_t left = callLeft ? i - 2 : memberLeft ? i - 1 : top;
            pending.push_back(PendingOperator{left, i, !callLeft && !memberLeft, std::string(), l == start && j == stop,
                                              std::string()});
            pars_operatorArgs(&items[i + 1], j - i - 1, single, pending.back().args);
            if (memberLeft && single && binary &&
                !pars_unknownLeftArgs(it, &items[l], i - l, &items[i + 1], j - i - 1, false, pending.back().unknownLeft))
                pending.back().unknownLeft.clear();
            waiting[i - start] = 1;
            continue;
        }
        bool objectConst = false, named = false;
        const DeclEntity* copy = nullptr;
        int via = 0;
        DeclEntity* object =
            top == i ? pars_classOperand(&items[l], i - l, &objectConst, &named, &copy, &via) : results[top - start];
        if (object) {
            results[i - start] =
                pars_operatorCall(it, object, &items[i + 1], j - i - 1, single, objectConst, named, copy, via);
            continue;
        }
        // A plain name the file does not show, in a member body: a data
        // member another file declares (m_out << x); a data member named
        // through its class (Holder::counter = n).
        if (binary && top == i && i - l == 1 && items[l].kind == X_NAME)
            results[i - start] = idCount(items[l].name) > 1
                                     ? pars_qualifiedOperandCall(it, items[l].name, &items[i + 1], j - i - 1, single)
                                     : pars_memberOperandCall(it, items[l].name, &items[i + 1], j - i - 1, single);
        if (!results[i - start] && single && binary) {
            // The result of an operator on a plain left operand is typed by
            // the resolver: an operator after it is one through that result.
            bool plainLeft = top == i && rank > 2 && pars_plainOperand(&items[l], i - l);
            if (top == i && !plainLeft && pars_plainOperand(&items[l], i - l)) continue;
            DeclEntity* call = pars_unknownLeftOperator(it, &items[l], i - l, &items[i + 1], j - i - 1, plainLeft);
            if (plainLeft || (top == i && pars_typedNameFact(&items[l], i - l))) results[i - start] = call;
        }
    }
    if (wholeAt < stop) *whole = results[wholeAt - start];
}

// Whether an unmarked token is a prefix operator an operator function of a
// class may stand for (a binary "+" or "-" is marked where it is read).
bool pars_prefixClassOperator(const ExprItem& it)
{
    return it.kind == X_TOKEN && !it.line &&
           (it.token == LEX_NOT || it.token == LEX_TILDE || it.token == LEX_MINUS || it.token == LEX_PLUS);
}

// The operators written on an object of a class of one operand of the comma
// operator, items [start, stop), that no binary operator marks: a prefix
// "!", "~", "-" or "+" on the object alone (!obj, -obj), and obj[i] and
// obj(args), each recorded as a call of the operator function through the
// object, its arguments as the operator's ("()~" for a prefix one). They
// stand where the object's name does. Read before the operands' own
// references, which release their names.
void pars_objectOperatorCalls(ExprList* e, size_t start, size_t stop)
{
    if (!g.cpp || !declCppCode()) return;
    const ExprItem* items = e->items.data();
    static std::string args;  // one buffer for the run
    for (size_t i = start; i < stop; ++i) {
        const ExprItem& it = items[i];
        if (it.kind != X_NAME || !it.name) continue;
        bool member = i > start && items[i - 1].kind == X_MEMBER;
        bool prefix = i > start && pars_prefixClassOperator(items[i - 1]);
        const ExprItem* after = i + 1 < stop ? &items[i + 1] : nullptr;
        bool alone = !after || pars_operatorRank(*after) || after->kind == X_COMMA;
        bool applied = after && (after->kind == X_INDEX || after->kind == X_CALL);
        bool arrowed = after && after->kind == X_MEMBER && after->token == LEX_ARROW;
        // A prefix operator on a member, an element or a call's result
        // (-body.v, -v[0].v, -f()): one on what the resolver types that
        // operand to be, "(F)~", or on the class the file names for it.
        if (prefix && !member && !alone) {
            size_t k = i + 1;
            while (k < stop && !pars_operatorRank(items[k]) && items[k].kind != X_COMMA &&
                   (items[k].kind == X_MEMBER || items[k].kind == X_NAME || items[k].kind == X_INDEX ||
                    items[k].kind == X_CALL))
                ++k;
            if ((k == stop || pars_operatorRank(items[k]) || items[k].kind == X_COMMA) &&
                pars_postfixOperand(&items[i], k - i)) {
                args = "(";
                pars_argumentFacts(&items[i], k - i, args);
                std::string_view fact = std::string_view(args).substr(1);
                if (pars_typedFact(fact) || namesTypeAlone(fact)) {
                    args += ")~";
                    // At the operand's name, as a prefix operator on an
                    // object is (the operator's own token keeps no place).
                    ExprItem at = items[i - 1];
                    at.line = idLine(it.name);
                    at.column = idColumn(it.name);
                    declRefFreeCall(pars_operatorName(at), args);
                }
            }
            continue;
        }
        if (member || (!applied && !arrowed && !(prefix && alone))) continue;
        bool objectConst = false;
        const DeclEntity* copy = nullptr;
        DeclEntity* object = declClassObject(it.name);
        // o->m of an object of a class with an operator->: a call of it,
        // through whose result m is reached where the file shows both (a
        // class template's instance keeps its stand-in, which reads the
        // instance's arguments, and so does a class of another file); a
        // data member (o->m = x) is always reached through the result,
        // which the resolver types.
        if (arrowed) {
            bool shown = false;
            if (!declArrowOperator(object, &shown)) continue;
            objectConst = declObjectConst(object, nullptr, false, kNoMember);
            uint32_t line = idLine(it.name), column = idColumn(it.name);
            IdList* name = id_Alloc(nullptr, LEX_OPERATOR, line, column, nullptr);
            name = id_Alloc(nullptr, LEX_ARROW, line, column, name);
            DeclEntity* call = declRefCall(name, "()~", object, 0, objectConst, nullptr);
            bool called = i + 3 < stop && items[i + 2].kind == X_NAME && items[i + 3].kind == X_CALL;
            if (shown || !called) e->items[i + 1].result = call;
            continue;
        }
        if (object)
            objectConst = declObjectConst(object, nullptr, false, kNoMember);
        else
            object = declOperandStandIn(it.name, &objectConst, &copy);
        // m[i] on a name the file does not show, in a member body, is on a
        // data member (declared further down, or by another file's class);
        // a name called is a function's.
        bool indexed = applied && after->kind == X_INDEX;
        // A prefix operator on a name the file does not show, in a member
        // body: on the data member (-m_velocity).
        if (!object && !indexed && !(prefix && alone)) continue;
        uint32_t line = idLine(it.name), column = idColumn(it.name);
        IdList* name = id_Alloc(nullptr, LEX_OPERATOR, line, column, nullptr);
        if (applied) {
            bool call = after->kind == X_CALL;
            name = id_Alloc(nullptr, call ? LEX_LPAREN : LEX_LBRACK, line, column, name);
            name = id_Alloc(nullptr, call ? LEX_RPAREN : LEX_RBRACK, line, column, name);
            args.clear();
            pars_callArgsInto(after->sub, args, 0);
        } else {
            name = id_Alloc(nullptr, items[i - 1].token, line, column, name);
            args = "()";
        }
        args += "~";
        if (!object) {
            declRefMemberOperator(it.name, name, args);
            continue;
        }
        DeclEntity* call = declRefCall(name, args, object, 0, objectConst, copy);
        // m[i].f(): f of the class operator[] returns, where m is no standard
        // container (whose element its declared type names).
        if (indexed && !declIndexesElement(object)) e->items[i + 1].result = call;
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
    std::vector<PendingOperator> pending;  // allocates only where an operator waits
    DeclEntity* whole = nullptr;
    pars_operatorCalls(e, start, stop, pending, &whole);
    pars_objectOperatorCalls(e, start, stop);
    std::vector<PendingOperator>* outer = g_pendingOperators;
    g_pendingOperators = pending.empty() ? nullptr : &pending;
    DeclEntity* outerWhole = g_pendingWhole;
    g_pendingWhole = nullptr;
    size_t cut = cutBefore(stop);
    pars_emit(e, cut == none ? start : cut + 1, stop, lastKind);
    while (cut != none) {
        size_t prev = cutBefore(cut);
        size_t from = prev == none ? start : prev + 1;
        if (cut > from) pars_emit(e, from, cut, e->items[cut].kind == X_SET ? DECL_REF_SET : DECL_REF_MODIFY);
        cut = prev;
    }
    g_pendingOperators = outer;
    if (!whole) whole = g_pendingWhole;
    g_pendingWhole = outerWhole;
    g_partValue = whole;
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

DeclEntity* pars_exprRefObject(ExprList* e, bool* call)
{
    *call = false;
    if (!e) return nullptr;
    size_t n = e->items.size();
    bool chain = g.cpp && n > 0;
    for (size_t i = 0; i < n && chain; ++i) {
        const ExprItem& it = e->items[i];
        chain = it.kind == X_NAME || it.kind == X_MEMBER || it.kind == X_CALL || (i > 0 && it.kind == X_INDEX) ||
                (i == 0 && it.kind == X_TOKEN && it.token == LEX_THIS);
    }
    chain = chain && (e->items[n - 1].kind == X_NAME || e->items[n - 1].kind == X_CALL);
    if (!chain) {
        pars_exprRef(e);
        return nullptr;
    }
    if (g.exprTrace) pars_exprTrace(e);
    *call = e->items[n - 1].kind == X_CALL;
    // As pars_processPart reads an operand: a chain has no binary operator,
    // but obj[i] and obj(args) on an object of a class are operator calls.
    pars_objectOperatorCalls(e, 0, n);
    DeclEntity* object = pars_emit(e, 0, n, DECL_REF_USE);
    pars_exprFree(e);
    return object;
}

// The class name a declared type is ("ns::C" of const ns::C), with its
// positions; null for a type of any other form (a template's, a keyword's,
// and without stars a pointer or a reference). With stars a pointer or a
// reference to a class is one too: *stars counts its "*".
IdList* pars_typeClassName(const IdList* type, int* stars)
{
    IdList* name = nullptr;
    if (stars) *stars = 0;
    bool after = false;  // past a "*" or "&": no name may follow
    int n = idCount(type);
    for (int i = 0; i < n; ++i) {
        int code = idCode(type, i);
        if (code == 0 || code == LEX_CONST || code == LEX_VOLATILE || code == LEX_STRUCT || code == LEX_CLASS ||
            code == LEX_STATIC)
            continue;
        if (stars && (code == LEX_STAR || code == LEX_AMP || code == LEX_ANDAND)) {
            after = true;
            *stars += code == LEX_STAR;
            continue;
        }
        if (after || (code != LEX_IDENT && code != LEX_COLCOL)) {
            id_Free(name);
            return nullptr;
        }
        name = id_Alloc(idWord(type, i), code, idNodeLine(type, i), idNodeColumn(type, i), name);
    }
    if (name && idCode(name, idCount(name) - 1) != LEX_IDENT) {
        id_Free(name);
        return nullptr;
    }
    return name;
}

void pars_constructorArgs(const ExprList* init, std::string& args)
{
    const ExprItem* first = init->items.empty() ? nullptr : &init->items[0];
    if (first && first->kind == X_CALL) {
        pars_callArgs(first->sub, args);  // T x(a, b)
        return;
    }
    // T x{a, b}: each element an expression of its own.
    args = "(";
    for (const ExprItem& it : init->items) {
        if (it.kind != X_INDEX || !it.sub) continue;
        if (args.size() > 1) args += ",";
        pars_argumentFacts(it.sub->items.data(), it.sub->items.size(), args);
    }
    args += ")";
}

void pars_constructorCall(const IdList* type, const ExprList* init)
{
    if (init->items.empty()) return;
    IdList* name = pars_typeClassName(type);
    if (!name) return;
    static std::string args;  // one buffer for the run
    pars_constructorArgs(init, args);
    if (!declRefConstructor(name, args, true)) id_Free(name);
}

void pars_declaredObjectCall(const IdList* type, const ExprList* init)
{
    static std::string args, fact, text;  // buffers for the run
    if (init && !init->items.empty() && init->items[0].kind == X_INDEX) {
        pars_constructorArgs(init, args);  // T x = {a, b}
    } else if (init && !init->items.empty() && init->items[0].kind == X_EMPTY) {
        args = "()";  // T x = {}
    } else if (init) {
        fact.clear();
        pars_initializerFact(init, fact);
        if (fact.empty() || fact == "?" || fact[0] == '!' || fact.compare(0, 2, "%=") == 0 ||
            fact.compare(0, 2, "%{") == 0 || fact.compare(0, 2, "%!") == 0)
            return;
        idTextInto(type, text);
        std::string_view f(fact), t(text);
        auto bare = [](std::string_view v) {
            if (!v.empty() && v[0] == '%') v.remove_prefix(1);
            if (v.compare(0, 6, "const ") == 0) v.remove_prefix(6);
            if (v.size() > 2 && v.substr(v.size() - 2) == " &") v.remove_suffix(2);
            return v;
        };
        if (f[0] == '%' && bare(f) == bare(t)) return;  // a temporary of the class: the object itself
        args = "(";
        args += fact;
        args += ")";
    } else {
        args = "()";
    }
    IdList* name = pars_typeClassName(type);
    if (!name) return;
    if (!declRefConstructor(name, args, true, true)) id_Free(name);
}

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

}  // namespace pars_int
