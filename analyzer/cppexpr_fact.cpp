// C++ expression typing, the facts half: what is known of an argument or
// an operand as the parser read it, in the fact language that the
// cross-file resolver reads (see cppexpr.h).
#include "analyzer/pars_int.h"
#include "database/cpplib.h"
#include "database/overload.h"

#include <cctype>

namespace pars_int {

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

// Whether an argument's fact is one the resolver types once every file is
// read: a call's result ("=f(a)", "%=f(a)"), a data member ("^C::m") or an
// element of an object of a class ("[C]"), a conditional of such ("!{a}{b}").
bool pars_typedFact(std::string_view fact)
{
    return fact.size() > 2 && (fact[0] == '=' || fact[0] == '^' || fact[0] == '[' ||
                               (fact[0] == '%' && fact[1] == '=') || (fact[0] == '!' && fact[1] == '{'));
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
void pars_throughFact(const ExprItem* it, size_t before, const IdList* member, const ExprList* args, const char* mark,
                      std::string& out, int depth, bool arrow = false)
{
    std::string_view fact = pars_nestedFact(it, before, depth);
    // "->" through a pointer to a class named alone ((*it)->f() of an
    // iterator over C *): "." through the object it points to.
    if (arrow && !fact.empty() && fact.back() == '*' && fact.find('*') == fact.size() - 1) {
        std::string_view pointee = fact.substr(0, fact.size() - 1);
        while (!pointee.empty() && pointee.back() == ' ') pointee.remove_suffix(1);
        if (namesObjectOfType(pointee)) {
            fact = pointee;
            arrow = false;
        }
    }
    // Also an lvalue of a class named alone (p[0] of a parameter C *p).
    bool named = !arrow && (namesTypeAlone(fact) || namesObjectOfType(fact));
    if (!named && (fact.size() < 2 ||
                   !(fact[0] == '=' || fact[0] == '^' || fact[0] == '[' || (fact[0] == '%' && fact[1] == '=')))) {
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
            // Arrays of two types (string literals of two lengths) meet as
            // pointers to their elements.
            auto decay = [](std::string& f) {
                size_t bound = f.find('[');
                if (f.empty() || f.back() != ']' || bound == 0 || bound == std::string::npos ||
                    f.find('(') != std::string::npos || std::string_view("=^@{%[&!").find(f[0]) != std::string_view::npos)
                    return;
                f.replace(bound, std::string::npos, "*");
                f.insert(0, "%");
            };
            if (a != b) {
                decay(a);
                decay(b);
            }
            std::string_view x(a), y(b);
            bool rvalue = (!x.empty() && x[0] == '%') || (!y.empty() && y[0] == '%');
            if (!x.empty() && x[0] == '%') x.remove_prefix(1);
            if (!y.empty() && y[0] == '%') y.remove_prefix(1);
            auto typed = [](std::string_view f) {
                return !f.empty() && std::string_view("=^@{[&!").find(f[0]) != std::string_view::npos;
            };
            bool plain = !x.empty() && x == y && x != "?" && !typed(x);
            if (!plain && x != "?" && y != "?" && !x.empty() && !y.empty() && (typed(x) || typed(y))) {
                out.append("!{").append(a).append("}{").append(b).append("}");
                return true;
            }
            // Two types the file states: numbers meet at their common
            // type, a pointer and a null pointer at the pointer, a value.
            if (!plain && x != "?" && y != "?" && !x.empty() && !y.empty()) {
                std::string common = conditionalType(x, y);
                if (!common.empty()) {
                    out += "%";
                    out += common;
                    return true;
                }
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
        bool prefix =
            it[0].kind == X_TOKEN && (it[0].token == LEX_INC || it[0].token == LEX_DEC) && it[1].kind == X_NAME;
        bool postfix =
            it[1].kind == X_TOKEN && (it[1].token == LEX_INC || it[1].token == LEX_DEC) && it[0].kind == X_NAME;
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
        // (An auto object's fact the resolver types, a call's result, may
        // spell its arguments with "*" and "(".)
        if (!t.empty() && (pars_typedFact(t) || (t.find_first_of("*&[(") == std::string_view::npos && declClassObject(name)))) {
            out += "={";
            out.append(t);
            out += it[0].token == LEX_INC ? "}::operator++()" : "}::operator--()";
            return true;
        }
    }
    return false;
}

// "%={F}::operator*()": what "*" gives of what the fact F is, which the
// resolver reads (a pointer's pointee, what a class's operator* returns).
static void pars_pointedFact(std::string_view of, std::string& out)
{
    out += "%={";
    out.append(of);
    out += "}::operator*()";
}

// The argument fact of *p, *x, *this, *e and p[i], what a pointer or an
// operator* reaches (see pars_argumentFact): true
// where the expression is one, its fact appended to out.
bool pars_indirectionFact(const ExprItem* it, size_t len, std::string& out, int depth)
{
    // *it of an iterator object: an lvalue of its element (as a named
    // object of its type is); **it of one over pointers or over iterators:
    // what the element points to.
    bool unary = len >= 2 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line;
    bool twice = unary && len == 3 && it[1].kind == X_TOKEN && it[1].token == LEX_STAR && !it[1].line;
    if ((len == 2 || twice) && unary && it[len - 1].kind == X_NAME) {
        if (const char* element = declIteratorElement(it[len - 1].name)) {
            std::string_view text(element);
            static std::string inner;  // one buffer for the run
            inner.clear();
            if (twice && text.back() == '*') {
                text.remove_suffix(1);
                while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
            } else if (twice) {
                const char* next = declIteratorTypeElement(element);
                if (!next) return false;
                inner = next;
                text = inner;
            }
            out.append(text);
            return true;
        }
    }
    // *p: the object a pointer points to, an lvalue of its pointee type;
    // *x of an object of a class: what its operator* returns.
    if (len == 2 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line && it[1].kind == X_NAME &&
        depth < kNestedCallDepth) {
        const char* of = declArgumentType(it[1].name);
        if (pars_pointeeFact(of, out)) return true;
        std::string_view t = of ? std::string_view(of) : std::string_view();
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        // (A fact the resolver types, an auto object's initializer's, may
        // spell types with "*" and "(" in its arguments.)
        bool typedOf = !t.empty() && (std::string_view("=^{").find(t[0]) != std::string_view::npos ||
                                      (t[0] == '%' && t.size() > 1 && t[1] == '='));
        bool classLike = !t.empty() && (typedOf || (t.find_first_of("*&[(") == std::string_view::npos &&
                                                     declClassObject(it[1].name)));
        // *p of an object declared a library's smart pointer (unique_ptr<C>
        // p, const shared_ptr<C>& p): the C it points to, which the
        // resolver reads from the type.
        if (!classLike && !t.empty() && t.find_first_of("*[(") == std::string_view::npos) {
            std::string_view base = t;
            if (base.substr(0, 6) == "const ") base.remove_prefix(6);
            size_t angle = base.find('<');
            std::string_view name = base.substr(0, angle == std::string_view::npos ? 0 : angle);
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
            size_t colon = name.rfind("::");
            if (colon != std::string_view::npos) name.remove_prefix(colon + 2);
            classLike = !name.empty() && cppIsSmartPointer(name);
        }
        if (classLike) {
            pars_pointedFact(t, out);
            return true;
        }
        // *m of a data member the file does not show: what its declared
        // type points to, else what its class's operator* returns.
        static std::string holder;  // one buffer for the run
        holder.clear();
        if (t.empty() && declMemberHolder(it[1].name, holder)) {
            pars_pointedFact(holder, out);
            return true;
        }
    }
    // *--e, *++p: what "*" gives of the stepped operand, which a prefix
    // step gives back (a pointer's pointee, or what the operator* of the
    // class its operator-- returns gives).
    if (len == 3 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line && it[1].kind == X_TOKEN &&
        (it[1].token == LEX_INC || it[1].token == LEX_DEC) && it[2].kind == X_NAME && depth + 1 < kNestedCallDepth) {
        static std::string stepped;  // one buffer for the run: no step nests another
        stepped.clear();
        if (pars_stepFact(it + 1, 2, stepped, depth + 1)) {
            if (pars_pointeeFact(stepped.c_str(), out)) return true;
            if (pars_typedFact(stepped)) {
                pars_pointedFact(stepped, out);
                return true;
            }
        }
    }
    // **e: what "*" gives of what *e gives, where the resolver types that
    // (an iterator over pointers, over smart pointers, over iterators).
    if (len > 2 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line && it[1].kind == X_TOKEN &&
        it[1].token == LEX_STAR && !it[1].line && depth + 1 < kNestedCallDepth) {
        const std::string& of = pars_nestedFact(it + 1, len - 1, depth);
        if (pars_typedFact(of)) {
            pars_pointedFact(of, out);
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
    bool group = len == 2 && it[1].kind == X_CALL && !it[1].name && it[1].sub;  // *(e)
    if ((len > 2 || group) && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line &&
        depth < kNestedCallDepth && pars_postfixOperand(it + 1, len - 1)) {
        const std::string& of = pars_nestedFact(it + 1, len - 1, depth);
        if (pars_typedFact(of)) {
            pars_pointedFact(of, out);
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

// The promoted type of a number's fact ("unsigned char", "%short",
// "const int &"), else empty.
std::string pars_promotedFact(std::string_view fact)
{
    if (fact.empty() || std::string_view("=^@{[&!").find(fact[fact[0] == '%' ? 1 : 0]) != std::string_view::npos)
        return std::string();
    TypeShape shape = shapeOf(fact);
    // (A copy: the promoted type may be the shape's own text.)
    return shape.pointers || shape.arrays ? std::string() : std::string(promotedArithmetic(shape.base));
}

// Whether no item of [it, it + len) is a binary operator outside brackets.
bool pars_oneOperand(const ExprItem* it, size_t len)
{
    for (size_t i = 0; i < len; ++i)
        if (it[i].kind == X_TOKEN && (it[i].token == LEX_QUEST || (it[i].line && pars_operatorRank(it[i]))))
            return false;
    return true;
}

// -x, +x, ~x of an object of a class, of (a * b) or of a call's result the
// resolver types (of is x's fact): "%=operator-(F)", the result of the
// operator function the operand chooses (a member operator-() of its class
// first), which the resolver types as a binary operator's. True where the
// operand may be of a class, its fact appended to out.
bool pars_classPrefixFact(const ExprItem* it, const std::string& of, std::string& out)
{
    // Also of a name the file does not declare ("@Flags::Write"): another
    // file's enumerator, whose enumeration may have an operator function.
    bool cls = pars_typedFact(of) || pars_classTemporaryFact(of) || (of.size() > 1 && of[0] == '@') ||
               (it[1].kind == X_NAME && declClassObject(it[1].name) != nullptr);
    if (!cls) return false;
    out += it[0].token == LEX_MINUS ? "%=operator-(" : it[0].token == LEX_PLUS ? "%=operator+(" : "%=operator~(";
    out += of;
    out += ")";
    return true;
}

// The argument fact of an expression whose type the language fixes by its
// operator alone: sizeof and alignof a size_t, the library's NULL (__null,
// as g++ and clang define it) a long, and -x, +x, ~x of a number x that number promoted; all values.
// True where the expression is one, its fact appended to out.
bool pars_arithmeticFact(const ExprItem* it, size_t len, std::string& out, int depth)
{
    // sizeof(T) leaves no item after the operator.
    if (it[0].kind == X_TOKEN && it[0].token == LEX_SIZEOF && pars_oneOperand(it + 1, len - 1)) {
        out += "%unsigned long";
        return true;
    }
    // NULL where no header the file reads defines it is the library's too.
    const char* word = len == 1 && it[0].kind == X_NAME && idCount(it[0].name) == 1 ? idWord(it[0].name, 0) : nullptr;
    if (word && (std::strcmp(word, "__null") == 0 || (std::strcmp(word, "NULL") == 0 && !declArgumentType(it[0].name)))) {
        out += "%long";
        return true;
    }
    if (len == 2 && it[0].kind == X_TOKEN && !it[0].line && depth < kNestedCallDepth &&
        (it[0].token == LEX_MINUS || it[0].token == LEX_PLUS || it[0].token == LEX_TILDE) &&
        (it[1].kind == X_NAME || it[1].kind == X_CALL)) {
        const std::string& of = pars_nestedFact(it + 1, 1, depth);
        std::string promoted = pars_promotedFact(of);
        if (promoted.empty()) return pars_classPrefixFact(it, of, out);
        out += "%";
        out += promoted;
        return true;
    }
    return false;
}

// (x): the fact of what x is.
bool pars_groupFact(const ExprItem* it, size_t len, std::string& out, int depth)
{
    if (len == 1 && it->kind == X_CALL && it->sub && !it->sub->items.empty()) {
        pars_argumentFact(it->sub->items.data(), it->sub->items.size(), out, depth);
        return true;
    }
    return false;
}

// An argument as the facts below read it, once no shape of the whole
// expression (a group, a conditional, a step, an indirection, an address
// of a member, a signed number) has typed it: "&" before a single name is
// taken off (address), the type a cast gives the whole is known (cast), and
// a literal or a name may leave the type text the file states (type) for
// the last fact, pars_statedFact.
struct Operand {
    const ExprItem* it;
    size_t len;
    int depth;
    bool address;
    const IdList* cast;
    const char* type;
};

// A string literal's type: an array of its characters, of its length
// where known ("const char [ 4 ]" for "abc"), its element type that of the
// pointer the literal's type text states ("const wchar_t *").
void pars_stringArrayFact(std::string_view pointer, uint32_t length, std::string& out)
{
    if (pointer.size() > 2 && pointer.substr(pointer.size() - 2) == " *") pointer.remove_suffix(2);
    out += pointer;
    out += " [ ";
    if (length) out += std::to_string(length);
    out += length ? " ]" : "]";
}

// Strings written side by side: one string, of the prefixed one's type,
// as long as their characters and one closing null.
bool pars_stringsFact(const Operand& a, std::string& out)
{
    const ExprItem* it = a.it;
    bool strings = a.len > 1;
    for (size_t i = 0; i < a.len && strings; ++i) strings = it[i].kind == X_TOKEN && it[i].token == LEX_STRING;
    if (!strings) return false;
    const char* joined = it->literal;
    uint32_t length = 1;
    for (size_t i = 0; i < a.len && joined; ++i) {
        if (!it[i].literal)
            joined = nullptr;
        else if (std::strcmp(it[i].literal, "const char *") != 0)
            joined = it[i].literal;
        length = length && it[i].length ? length + it[i].length - 1 : 0;
    }
    if (joined)
        pars_stringArrayFact(joined, length, out);
    else
        out += "?";
    return true;
}

// A literal or "this" alone: an rvalue of its type; a string literal is an
// lvalue array of its characters.
bool pars_literalFact(Operand& a, std::string& out)
{
    const ExprItem* it = a.it;
    if (a.len != 1 || it->kind != X_TOKEN || a.address) return false;
    const char* rvalue = it->token == LEX_THIS ? declThisArgumentType() : it->literal;
    if (it->token == LEX_STRING && it->literal) {
        pars_stringArrayFact(it->literal, it->length, out);
        return true;
    }
    if (!rvalue) return false;
    out += "%";
    out += rvalue;
    return true;
}

// A name alone: the declared type of the object it finds (left in a.type),
// its enumerator's enumeration, the pointer to the function it names, a
// temporary of the type it names (C{}), a data member of the class the
// file does not show ("^C::m"), or a name the file does not declare
// ("@name").
bool pars_nameFact(Operand& a, std::string& out)
{
    const ExprItem* it = a.it;
    if (a.len != 1 || it->kind != X_NAME) return false;
    a.type = declArgumentType(it->name);
    if (!a.type && !a.address) {
        if (const char* enumeration = declEnumeratorType(it->name)) {
            out += "%";
            out += enumeration;
            return true;
        }
    }
    if (!a.type && (a.type = pars_functionPointerFact(it->name))) a.address = false;  // &f is the pointer f is
    if (a.type || a.address) return false;
    // C{}: a temporary made by naming its class (the braces leave no item).
    if (pars_namesType(it->name)) {
        static std::string text;  // one buffer for the run
        idTextInto(it->name, text);
        pars_rvalueFact(text, out);
        return true;
    }
    // A name the file does not declare (an enumerator of a header the file
    // includes, Red or Mode::B, or a class another file declares, C{}):
    // "@name" leaves it to the resolver, which knows the enumerators and
    // classes of every file.
    // In a member body it may be a data member of the class ("^C::name"),
    // which the resolver tries first.
    if (declMemberHolder(it->name, out)) return true;
    if (declUndeclaredName(it->name)) {
        static std::string text;  // one buffer for the run
        idTextInto(it->name, text);
        // A standard stream named through std:: (std::cout): an lvalue of
        // the stream class the standard declares it of.
        std::string_view v(text);
        if (v.substr(0, 2) == "::") v.remove_prefix(2);
        if (const char* stream = v.substr(0, 5) == "std::" ? cppStandardStreamType(v.substr(5)) : nullptr) {
            out += stream;
            out += " &";
            return true;
        }
        // A limit of the standard library that the project does not define
        // (UINT32_MAX): a number of the type the library gives it.
        if (const char* limit = cppLimitMacroType(v)) {
            out += "%";
            out += limit;
            return true;
        }
        out += "@";
        out += text;
        return true;
    }
    return false;
}

// A comparison, "&&", "||" or "!": an rvalue of bool.
bool pars_boolFact(const Operand& a, std::string& out)
{
    if (a.type || a.cast || a.address || !pars_boolOperand(a.it, a.len)) return false;
    out += "%bool";
    return true;
}

// std::move(x): the object x names, as an rvalue.
bool pars_moveFact(const Operand& a, std::string& out)
{
    const ExprItem* it = a.it;
    if (a.len == 2 && it[0].kind == X_NAME && it[1].kind == X_CALL && it[1].sub && it[1].sub->items.size() == 1 &&
        it[1].sub->items[0].kind == X_NAME && pars_namesMove(it[0].name)) {
        if (const char* moved = declArgumentType(it[1].sub->items[0].name)) {
            pars_rvalueFact(moved, out);
            return true;
        }
    }
    return false;
}

// new C(x), new (place) C(x): a pointer to the object made; *new C(x) that
// object, an lvalue.
bool pars_newFact(const Operand& a, std::string& out)
{
    const ExprItem* it = a.it;
    size_t len = a.len;
    bool deref = len >= 4 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line;
    const ExprItem* made = deref ? it + 1 : it;
    size_t madeLen = deref ? len - 1 : len;
    if (madeLen >= 3 && made[0].kind == X_TOKEN && made[0].token == LEX_NEW && made[madeLen - 1].kind == X_CALL &&
        made[madeLen - 2].kind == X_NAME && made[madeLen - 2].token == LEX_NEW) {
        static std::string text;  // one buffer for the run
        idTextInto(made[madeLen - 2].name, text);
        if (deref) {
            out += text;
            return true;
        }
        pars_rvalueFact(text, out);
        out += " *";
        return true;
    }
    return false;
}

// A cast of the whole argument: of the type it casts to, an lvalue where
// that is an lvalue reference, else an rvalue.
bool pars_castFact(const Operand& a, std::string& out)
{
    if (!a.cast) return false;
    static std::string text;  // one buffer for the run, as the list's
    idTextInto(a.cast, text);
    // Template arguments written as declared types are ("Holder<Item>").
    size_t kept = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        char c = text[k];
        bool joins =
            c == ' ' && ((kept && (text[kept - 1] == '<' || text[kept - 1] == ',')) ||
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
    return true;
}

// Whether the items [it, it + len) before an index are an element (m[i]
// of m[i][j]) or a data member (x.rep of x.rep[i]): what the resolver
// types them to be is indexed in turn, by the operator[] of its class (a
// class template's instance's, its arguments read into the result), or as
// the language indexes an array or a pointer.
bool pars_elementOperand(const ExprItem* it, size_t len)
{
    return len > 1 &&
           (it[len - 1].kind == X_INDEX || (len > 2 && it[len - 1].kind == X_NAME && it[len - 2].kind == X_MEMBER));
}

// f()[i], a.f()[i], m[i][j], x.rep[i]: what the operator[] of the class
// the items before it give returns, "%={F}::operator[ ](i)"; so is
// (*this)[i].
bool pars_resultIndexFact(const Operand& a, std::string& out)
{
    const ExprItem* it = a.it;
    size_t len = a.len;
    int depth = a.depth;
    if (!a.cast && len > 2 && depth < kNestedCallDepth && it[len - 1].kind == X_INDEX && it[len - 1].sub &&
        (it[len - 2].kind == X_CALL || pars_elementOperand(it, len - 1)) && pars_postfixOperand(it, len - 1)) {
        const std::string& of = pars_nestedFact(it, len - 1, depth);
        if (pars_typedFact(of)) {
            out += "%={";
            out += of;
            out += "}::operator[ ]";
            pars_callArgsInto(it[len - 1].sub, out, depth + 1);
            return true;
        }
    }
    // (*this)[i]: the operator[] of the member function's class, through
    // the object (const in a const member function).
    if (!a.cast && len == 2 && depth < kNestedCallDepth && it[1].kind == X_INDEX && it[1].sub &&
        pars_derefThisGroup(it[0])) {
        size_t at = out.size();
        out += "%={";
        if (!pars_pointeeFact(declThisArgumentType(), out)) {
            out.resize(at);
            return false;
        }
        out += "}::operator[ ]";
        pars_callArgsInto(it[1].sub, out, depth + 1);
        return true;
    }
    return false;
}

// v[i] of an object declared of a standard container with an operator[]
// (std::vector<Item> v): an lvalue of its element's type.
bool pars_libraryIndexFact(const Operand& a, std::string& out)
{
    const ExprItem* it = a.it;
    if (a.cast || a.address || a.len != 2 || it[0].kind != X_NAME || it[1].kind != X_INDEX || it[1].result)
        return false;
    const char* element = declLibraryIndexType(it[0].name);
    if (!element) return false;
    out += element;
    return true;
}

// How an argument reaches a member through the object before "." or "->"
// (o.m, p->f(a), this->b), or an element of an object of a class (m[i]).
struct MemberAccess {
    // o.m, o->m, o.f(a) or o->f(a): a name, "this" or a cast before it.
    bool through;
    // o.f(a) or o->f(a), within the nesting depth of calls.
    bool call;
    // a.f().g(), f(x).g(), a.f()->g(): a call of a member of what the items
    // before the last "." or "->" give.
    bool chain;
    // m[i] of an object of a class (no pointer, no container of the
    // library): a call of its operator[].
    bool index;
    // The class of the object before "." or "->" where the file shows one.
    const char* objectClass;
    // o.m of such an object: the class of the data member m.
    const char* holderClass;
};

// The member access the items of an argument make (see MemberAccess).
MemberAccess pars_memberAccess(const Operand& a)
{
    const ExprItem* it = a.it;
    size_t len = a.len;
    int depth = a.depth;
    const IdList* cast = a.cast;
    MemberAccess m{};
    m.through = (len == 3 || len == 4) && it[1].kind == X_MEMBER && it[2].kind == X_NAME;
    if (m.through && it[0].kind == X_NAME)
        m.objectClass = declCallObjectClass(it[0].name, it[1].token == LEX_ARROW);
    else if (m.through && ((it[0].kind == X_TOKEN && it[0].token == LEX_THIS) || pars_derefThisGroup(it[0])))
        m.objectClass = declCallObjectClass(nullptr, 1);
    m.call = m.through && len == 4 && it[3].kind == X_CALL && depth < kNestedCallDepth;
    // (g)->f() as well: a member call of what the group gives.
    bool group = len == 4 && it[0].kind == X_CALL && !it[0].name && it[0].sub;
    m.chain = !cast && (len > 4 || group) && depth < kNestedCallDepth && it[len - 1].kind == X_CALL &&
              it[len - 2].kind == X_NAME && it[len - 3].kind == X_MEMBER &&
              (it[len - 4].kind == X_CALL || it[len - 4].kind == X_INDEX || it[len - 4].kind == X_NAME) &&
              idCount(it[len - 2].name) == 1 && pars_postfixOperand(it, len - 3);
    m.index = !cast && len == 2 && it[0].kind == X_NAME && it[1].kind == X_INDEX && it[1].sub &&
              depth < kNestedCallDepth && !it[1].result;
    if (m.index) {
        const char* declared = declArgumentType(it[0].name);
        DeclEntity* object = declClassObject(it[0].name);
        m.index = !(declared && std::strpbrk(declared, "*[")) && !(object && declIndexesElement(object));
    }
    m.holderClass = !cast && len == 3 && idCount(it[2].name) == 1 ? m.objectClass : nullptr;
    return m;
}

// p->m and p->f() through an auto object the resolver types (auto* p =
// f()): through the object it points to, "{%={F}::operator*()}".
bool pars_autoPointerMemberFact(const Operand& a, const MemberAccess& m, std::string& out)
{
    const ExprItem* it = a.it;
    size_t len = a.len;
    if (m.through && !a.cast && !m.objectClass && it[0].kind == X_NAME && it[1].token == LEX_ARROW &&
        idCount(it[2].name) == 1 && (len == 3 || m.call)) {
        const char* fact = declArgumentType(it[0].name);
        if (fact && pars_typedFact(fact)) {
            static std::string text;  // one buffer for the run
            idTextInto(it[2].name, text);
            out += len == 3 ? "^{%={" : "%={%={";
            out += fact;
            out += len == 3 ? "}::operator*()}::" : "}::operator*()}::";
            out += text;
            if (len == 4) pars_callArgsInto(it[3].sub, out, a.depth + 1);
            return true;
        }
    }
    return false;
}

// f().m, a.f().m, f()->m, a.f()->b.m: a data member of what the items
// before it give, "^{F}::m" ("->" through "%={F}::operator->()").
bool pars_resultMemberFact(const Operand& a, std::string& out)
{
    const ExprItem* it = a.it;
    size_t len = a.len;
    if (!a.cast && len > 3 && a.depth < kNestedCallDepth && it[len - 1].kind == X_NAME &&
        it[len - 2].kind == X_MEMBER &&
        (it[len - 3].kind == X_CALL || it[len - 3].kind == X_INDEX || it[len - 2].token == LEX_ARROW ||
         it[len - 4].kind == X_MEMBER) &&
        idCount(it[len - 1].name) == 1 && pars_postfixOperand(it, len - 2)) {
        pars_throughFact(it, len - 2, it[len - 1].name, nullptr, "^{", out, a.depth, it[len - 2].token == LEX_ARROW);
        return true;
    }
    return false;
}

// e.m of an element the resolver types (a range-for's over another file's
// data member, "[F]"): "^{[F]}::m".
bool pars_elementMemberFact(const Operand& a, const MemberAccess& m, std::string& out)
{
    const ExprItem* it = a.it;
    if (!a.cast && a.len == 3 && a.depth < kNestedCallDepth && it[0].kind == X_NAME && it[1].kind == X_MEMBER &&
        it[2].kind == X_NAME && idCount(it[2].name) == 1 && !m.objectClass) {
        const std::string& element = pars_nestedFact(it, 1, a.depth);
        if (element.size() > 2 && element[0] == '[') {
            pars_throughFact(it, 1, it[2].name, nullptr, "^{", out, a.depth, it[1].token == LEX_ARROW);
            return true;
        }
    }
    return false;
}

// o.m of an object of a class without a name: the member's declared type.
bool pars_unnamedMemberFact(const Operand& a, const MemberAccess& m, std::string& out)
{
    const ExprItem* it = a.it;
    if (m.through && a.len == 3 && !a.cast && !m.objectClass && it[0].kind == X_NAME)
        if (const char* declared = declUnnamedMemberType(it[0].name, it[2].name, it[1].token == LEX_ARROW)) {
            out += declared;
            return true;
        }
    return false;
}

// "^{H}::m": the data member m of what the fact or type H names, typed
// once every file is read.
static void appendHeldMemberFact(const char* holder, const IdList* member, std::string& out)
{
    static std::string text;  // one buffer for the run
    idTextInto(member, text);
    out += "^{";
    out += holder;
    out += "}::";
    out += text;
}

// m.b of a plain name the file does not show, in a member body: a data
// member of the class, else what the name is outside it, "^{^C::m}::b".
bool pars_unseenMemberFact(const Operand& a, const MemberAccess& m, std::string& out)
{
    const ExprItem* it = a.it;
    if (m.through && a.len == 3 && !a.cast && !m.objectClass && it[0].kind == X_NAME && it[1].token != LEX_ARROW &&
        idCount(it[2].name) == 1) {
        static std::string member;  // one buffer for the run
        member.clear();
        if (declMemberHolder(it[0].name, member) && member[0] == '^') {
            appendHeldMemberFact(member.c_str(), it[2].name, out);
            return true;
        }
    }
    return false;
}

// a.f().g(), a.b.f(): a member call of what the items before the last "."
// or "->" give, "%={F}::g(args)" with F their fact.
bool pars_chainCallFact(const Operand& a, const MemberAccess& m, std::string& out)
{
    if (!m.chain) return false;
    const ExprItem* it = a.it;
    size_t len = a.len;
    pars_throughFact(it, len - 3, it[len - 2].name, it[len - 1].sub, "%={", out, a.depth,
                     it[len - 3].token == LEX_ARROW);
    return true;
}

// An object declared of a library class template's instance (std::vector<Item>
// v, const std::map<K, V>& m), named before "." or "[": the holder "{T}" of its declared type, whose template
// arguments the resolver reads into what the library's members give (an
// element, an iterator over elements); false for any other object.
bool pars_libraryInstanceHolder(const IdList* object, std::string& holder)
{
    const char* declared = declLibraryInstanceType(object);
    if (!declared) return false;
    holder = "{";
    holder += declared;
    holder += "}";
    return true;
}

bool pars_libraryInstanceCall(const ExprItem* it, size_t len)
{
    if (len != 4 || it[0].kind != X_NAME || it[1].kind != X_MEMBER || it[1].token == LEX_ARROW ||
        it[2].kind != X_NAME || it[3].kind != X_CALL)
        return false;
    return declLibraryInstanceType(it[0].name) != nullptr;
}

// What a member call's (or an index's operator[]'s) function is looked up
// in, into holder: the object's class, or its class template's instance
// ("{Array<Item>}", through "->" what its operator-> gives), or where the
// file shows none, "^C::m" for a data member the file does not show, or
// "{fact}" for an auto object of a call's result or of such a member, which
// the resolver types. m.objectClass becomes the indexed object's class.
void pars_callHolder(const Operand& a, MemberAccess& m, std::string& holder)
{
    const ExprItem* it = a.it;
    if (m.index) m.objectClass = declCallObjectClass(it[0].name, 0);
    if ((m.call || m.index) && !a.cast && it[0].kind == X_NAME && it[1].token != LEX_ARROW &&
        pars_libraryInstanceHolder(it[0].name, holder)) {
        return;
    } else if ((m.call || m.index) && m.objectClass) {
        holder = m.objectClass;
        // An object of a class template's instance (Array<Item> a): its
        // type with the arguments, by which the resolver reads what the
        // member returns.
        // Through "->" of such an object: what its operator-> gives.
        const char* fact = it[0].kind == X_NAME ? declInstanceType(it[0].name) : nullptr;
        if (fact) {
            bool arrow = !m.index && it[1].token == LEX_ARROW;
            holder = arrow ? "{%={" : "{";
            holder += fact;
            holder += arrow ? "}::operator->()}" : "}";
        }
    } else if (m.call && !a.cast && it[0].kind == X_NAME && it[1].token == LEX_ARROW &&
               declMemberHolder(it[0].name, holder)) {
        // m->f() of a data member the file does not show yet: through what
        // its operator-> gives (a smart pointer class's), which the resolver
        // reads from the member's declared type.
        holder.insert(0, "{%={");
        holder += "}::operator->()}";
    } else if ((m.call || m.index) && !a.cast && it[0].kind == X_NAME && it[1].token != LEX_ARROW &&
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
}

// o->m of an object of a class with an operator->: a data member of what
// that returns points to, "^{%={F}::operator->()}::m".
bool pars_arrowMemberFact(const Operand& a, const MemberAccess& m, std::string& out)
{
    const ExprItem* it = a.it;
    if (m.holderClass && it[0].kind == X_NAME && pars_arrowThroughOperator(it)) {
        const char* instance = declInstanceType(it[0].name);
        static std::string text;  // one buffer for the run
        idTextInto(it[2].name, text);
        out += "^{%={";
        out += instance ? instance : m.holderClass;
        out += "}::operator->()}::";
        out += text;
        return true;
    }
    return false;
}

// Whether the member is reached through a const object named first.
bool pars_throughConst(const ExprItem* it)
{
    return it[0].kind == X_NAME && declCallThroughConst(it[0].name, it[1].token == LEX_ARROW);
}

// p.first of an object of a library pair's instance (or any data member of
// a library instance's object): "^{T}::m" of its declared type, whose
// arguments the resolver reads.
bool pars_libraryMemberFact(const Operand& a, const MemberAccess& m, std::string& out)
{
    const ExprItem* it = a.it;
    if (!m.through || a.len != 3 || a.cast || it[0].kind != X_NAME || it[1].token == LEX_ARROW ||
        idCount(it[2].name) != 1)
        return false;
    const char* declared = declLibraryInstanceType(it[0].name);
    if (!declared) return false;
    appendHeldMemberFact(declared, it[2].name, out);
    return true;
}

// o.m of an object of a class the file shows: "^C::m", typed by the
// member's declaration once every file is read.
bool pars_dataMemberFact(const Operand& a, const MemberAccess& m, std::string& out)
{
    if (!m.holderClass) return false;
    const ExprItem* it = a.it;
    static std::string text;
    idTextInto(it[2].name, text);
    out += "^";
    out += m.holderClass;
    out += "::";
    out += text;
    // Of a const object (".", or "->" of a pointer to const): " const",
    // where the fact is an argument's whole (no fact goes through it).
    if (a.depth == 0 && pars_throughConst(it)) out += " const";
    return true;
}

// o.f(a) and m[i] through the object's class or what holder says:
// "%=H::f(a)", "%=H::operator[ ](i)", " const" after a call through a
// const object (its const overload's result).
bool pars_memberCallFact(const Operand& a, const MemberAccess& m, const std::string& holder, std::string& out)
{
    if (holder.empty()) return false;
    const ExprItem* it = a.it;
    if (m.index) {
        out += "%=";
        out += holder;
        out += "::operator[ ]";
        pars_callArgsInto(it[1].sub, out, a.depth + 1);
        // Through a const object: its const overload's result.
        if (pars_throughConst(it)) out += " const";
        return true;
    }
    static std::string text;
    idTextInto(it[2].name, text);
    out += "%=";
    out += holder;
    out += "::";
    out += text;
    // Template arguments written at the call (o.get<long>()), which may fix
    // the member template's result: "=H::get<long>()".
    if (it[2].templateArgs) {
        out += "<";
        if (it[2].memberTemplateArgs) {
            idTextInto(it[2].memberTemplateArgs, text);
            out += text;
        }
        out += ">";
    }
    pars_callArgsInto(it[3].sub, out, a.depth + 1);
    // Through a const object: its const overload's result (" const").
    if (pars_throughConst(it)) out += " const";
    return true;
}

// A member reached through an object, or through what a call or an element
// gives: a data member's fact, or a member call's result (see the facts
// above, tried in this order).
bool pars_memberFact(const Operand& a, std::string& out)
{
    MemberAccess m = pars_memberAccess(a);
    if (pars_autoPointerMemberFact(a, m, out)) return true;
    // One buffer for the run: used before any nested fact.
    static std::string holder;
    holder.clear();
    if (pars_resultMemberFact(a, out) || pars_elementMemberFact(a, m, out) || pars_unnamedMemberFact(a, m, out) ||
        pars_unseenMemberFact(a, m, out) || pars_chainCallFact(a, m, out))
        return true;
    pars_callHolder(a, m, holder);
    return pars_arrowMemberFact(a, m, out) || pars_libraryMemberFact(a, m, out) || pars_dataMemberFact(a, m, out) ||
           pars_memberCallFact(a, m, holder, out);
}

// o(a) of an object of a class (v(i), a(i, j)), and E(a) of what an
// element or another such call gives (vv(1)(2)): what the operator() of
// its class returns, "%=H::operator( )(a)" with H as for o[i] (a class
// template's instance with its arguments), "%={F}::operator( )(a)", and
// " const" through a const object. A lambda an object holds states its
// result (pars_callResultFact).
bool pars_objectCallFact(const Operand& a, std::string& out)
{
    const ExprItem* it = a.it;
    size_t len = a.len;
    if (a.cast || a.depth >= kNestedCallDepth || len < 2 || it[len - 1].kind != X_CALL || it[0].kind != X_NAME)
        return false;
    if (len == 2) {
        if (!declClassObject(it[0].name) || declLambdaResultOf(it[0].name)) return false;
        MemberAccess m{};
        m.index = true;
        static std::string holder;  // one buffer for the run: used before any nested fact
        holder.clear();
        pars_callHolder(a, m, holder);
        if (holder.empty()) return false;
        out += "%=";
        out += holder;
        out += "::operator( )";
        pars_callArgsInto(it[1].sub, out, a.depth + 1);
        if (declCallThroughConst(it[0].name, false)) out += " const";
        return true;
    }
    if ((it[len - 2].kind != X_CALL && it[len - 2].kind != X_INDEX) || !pars_postfixOperand(it, len - 1) ||
        (len == 3 && it[1].kind == X_CALL && !declClassObject(it[0].name)))
        return false;
    const std::string& of = pars_nestedFact(it, len - 1, a.depth);
    if (!pars_typedFact(of)) return false;
    out += "%={";
    out += of;
    out += "}::operator( )";
    pars_callArgsInto(it[len - 1].sub, out, a.depth + 1);
    return true;
}

// A call's result: of a lambda an object holds, the result type it states
// (an lvalue where that is an lvalue reference); of a type's name, a
// temporary of that type (std::string(s)); of a function, "=name(args)"
// ("=C::name(args)" of a member called through "this", "=name<T>(args)"
// with template arguments), which the resolver types, knowing the classes
// and the functions of every file.
bool pars_callResultFact(const Operand& a, std::string& out)
{
    const ExprItem* it = a.it;
    size_t len = a.len;
    int depth = a.depth;
    if (const char* returned =
            len == 2 && it[0].kind == X_NAME && it[1].kind == X_CALL ? declLambdaResultOf(it[0].name) : nullptr) {
        std::string_view r(returned);
        if (r.size() > 2 && r.substr(r.size() - 2) == " &")
            out.append(r.substr(0, r.size() - 2));
        else
            pars_rvalueFact(returned, out);
        return true;
    }
    if (len == 2 && it[0].kind == X_NAME && it[1].kind == X_CALL) {
        static std::string text;
        idTextInto(it[0].name, text);
        if (pars_namesType(it[0].name) || pars_namesLibraryClass(it[0].name)) {
            out += "%";
            out += text;
        } else {
            out += "%=";
            bool constThis = false;
            if (const char* cls = declImplicitMemberClass(it[0].name, &constThis)) {
                out += cls;
                out += "::";
            }
            out += text;
            if (depth < kNestedCallDepth) pars_callArgsInto(it[1].sub, out, depth + 1);
            // A member called through the "this" of a const member
            // function: its const overload's result.
            if (constThis) out += " const";
        }
        return true;
    }
    if (len == 3 && it[0].kind == X_TEMPLATE_ARGS && it[1].kind == X_NAME && it[2].kind == X_CALL) {
        // The resolver knows whether the function returns its template
        // argument: "=name<args>" leaves that to it.
        static std::string text;
        out += "%=";
        bool constThis = false;
        if (const char* cls = declImplicitMemberClass(it[1].name, &constThis)) {
            out += cls;
            out += "::";
        }
        // Those of a qualifier name the class the function is a member of
        // (Vec<int>::make(x)): its instance, which the result of a member
        // returning its own class is.
        if (it[0].token == 1)
            idTextInto(it[1].name, text);
        else
            idTextInto(it[1].name, text, declTemplateTextAt);
        out += text;
        if (it[0].token == 1) {
            idTextInto(it[0].name, text);
            out += "<";
            out += text;
            out += ">";
        }
        if (depth < kNestedCallDepth) pars_callArgsInto(it[2].sub, out, depth + 1);
        if (constThis) out += " const";
        return true;
    }
    return false;
}

// What the file states of a literal or a name (a.type): that type, a
// pointer to it where the name's address is taken; else "?".
void pars_statedFact(const Operand& a, std::string& out)
{
    if (!a.type) {
        out += "?";
    } else if (a.address && (pars_typedFact(a.type) || (a.type[0] == '@' && a.type[1]))) {
        // &x of an auto object typed by its initializer's fact F (a call's
        // result, another file's object): the address of what F is.
        out += "&{";
        out += a.type;
        out += "}";
    } else if (a.address) {
        pars_rvalueFact(a.type, out);
        out += " *";
    } else {
        out += a.type;
    }
}

// The argument's fact: the first of the facts above that reads it, in an
// order where a shape of the whole expression comes before its parts.
void pars_argumentFact(const ExprItem* it, size_t len, std::string& out, int depth)
{
    if (!len) {
        out += "?";
        return;
    }
    if (pars_groupFact(it, len, out, depth) || pars_conditionalFact(it, len, out, depth) ||
        pars_stepFact(it, len, out, depth) || pars_indirectionFact(it, len, out, depth) ||
        pars_addressFact(it, len, out, depth) || pars_signedLiteralFact(it, len, out, depth) ||
        pars_arithmeticFact(it, len, out, depth))
        return;
    Operand a{it, len, depth, false, nullptr, nullptr};
    if (len == 2 && it->kind == X_TOKEN && it->token == LEX_AMP && it[1].kind == X_NAME) {
        a.address = true;
        ++a.it;
        --a.len;
    }
    a.cast = a.len > 1 && !a.address ? pars_castOf(a.it, a.len) : nullptr;
    if (pars_stringsFact(a, out) || pars_literalFact(a, out) || pars_nameFact(a, out) || pars_boolFact(a, out) ||
        pars_moveFact(a, out) || pars_newFact(a, out) || pars_castFact(a, out) || pars_resultIndexFact(a, out) ||
        pars_libraryIndexFact(a, out) || pars_memberFact(a, out) || pars_objectCallFact(a, out) ||
        pars_callResultFact(a, out))
        return;
    // a + b: the result of the operator function the operands choose.
    if (!a.type && depth < kNestedCallDepth && pars_operatorResultFact(a.it, a.len, out, depth)) return;
    pars_statedFact(a, out);
}

// Whether a fact is the result of a call of the standard library
// ("%=std::rand()"), which is never an object of a class of the project.
static bool pars_libraryResultFact(std::string_view fact)
{
    if (fact.compare(0, 2, "%=") != 0) return false;
    fact.remove_prefix(2);
    if (fact.compare(0, 2, "::") == 0) fact.remove_prefix(2);
    return fact.compare(0, 5, "std::") == 0;
}

// a & b, a | b, a ^ b of no class of the project: the language's own
// operator on numbers, of their common type; a library call's result there
// beside a number is a number too, of at least that number's promoted type
// (std::rand() & 1 an int). True where the operands are such, the result's
// fact appended to out; a class's operands call its operator function,
// which no fact here names.
static bool pars_bitsFact(const std::string& left, const std::string& right, std::string& out)
{
    std::string l = pars_promotedFact(left), r = pars_promotedFact(right);
    std::string_view result;
    if (!l.empty() && !r.empty())
        result = commonArithmetic(l, r);
    else if (!l.empty() && pars_libraryResultFact(right))
        result = l;
    else if (!r.empty() && pars_libraryResultFact(left))
        result = r;
    if (result.empty()) return false;
    out += "%";
    out += result;
    return true;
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
    // Only "+", "-", "*", "/" and "%", and "<<" and ">>" on a class's object
    // (a stream's, a message's): the other operators' names hold what a
    // type's text uses ("&", "<" and ">" of template arguments, which the
    // argument list reads back only after "operator"). A binary "*" is
    // marked where it is read, so it is no pointer's.
    int op = it[top].token;
    bool shift = op == LEX_SHL || op == LEX_SHR;
    bool bits = op == LEX_AMP || op == LEX_OR || op == LEX_XOR;
    if (op != LEX_PLUS && op != LEX_MINUS && op != LEX_STAR && op != LEX_DIV && op != LEX_MOD && !shift && !bits)
        return false;
    // Operands of no class (numbers, pointers) take the built-in operator:
    // one operand must be known to be of a class or an enumeration.
    static std::string facts[kNestedCallDepth + 1][2];  // buffers for the run, one pair per depth
    std::string& left = facts[depth][0];
    std::string& right = facts[depth][1];
    left.clear();
    right.clear();
    pars_argumentFact(it, top, left, depth + 1);
    pars_argumentFact(it + top + 1, len - top - 1, right, depth + 1);
    if (bits) return pars_bitsFact(left, right, out);
    // Two numbers (or pointers) known: the resolver gives the language's own
    // operator's result.
    bool leftPlain = left == "?" || pars_plainOperand(it, top);
    bool rightPlain = right == "?" || pars_plainOperand(it + top + 1, len - top - 1);
    if (leftPlain && rightPlain && (left == "?" || right == "?")) return false;
    bool classLeft = pars_typedFact(left) || pars_classTemporaryFact(left) ||
                     (top == 1 && it[0].kind == X_NAME && declClassObject(it[0].name));
    if (shift && (leftPlain || !classLeft)) {
        // A number shifted: of its own promoted type, a value.
        std::string promoted = leftPlain && rightPlain ? pars_promotedFact(left) : std::string();
        if (promoted.empty()) return false;
        out += "%";
        out += promoted;
        return true;
    }
    out += "%=";
    out += op == LEX_PLUS    ? "operator+"
           : op == LEX_MINUS ? "operator-"
           : op == LEX_STAR  ? "operator*"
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
        // A braced list ({}, {1, 2}): "%{}", a temporary of the parameter's
        // type; a lambda: "%?", a temporary of a type the code does not state.
        if (i > from && sub->items[from].kind == X_TOKEN && sub->items[from].token == LEX_LBRACE)
            out += sub->items[from].lambdaBrace ? "%?" : "%{}";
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
    // *p: the object a pointer points to, where its fact names a class (the
    // class a pointer to it is declared of, "C"), or one the resolver types.
    if (len > 1 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line &&
        !(it[1].kind == X_TOKEN && it[1].token == LEX_THIS)) {
        size_t before = out.size();
        pars_argumentFacts(it, len, out);
        std::string_view fact(out.data() + before, out.size() - before);
        std::string_view called = fact.substr(std::min(fact.size(), size_t(fact.substr(0, 2) == "%=" ? 2 : 1)));
        if (called.substr(0, 2) == "::") called.remove_prefix(2);
        if (namesObjectOfType(fact) || (pars_typedFact(fact) && called.substr(0, 5) != "std::")) return true;
        out.resize(before);
        return false;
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

}  // namespace pars_int
