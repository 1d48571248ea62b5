// Parser: passing over token groups.  The parser reads only what it records
// and passes over the rest by bracket counting: parenthesized and braced
// groups, template argument lists and template headers, and the stops of a
// lost parse.
#include "analyzer/pars_int.h"
#include "database/cpplib.h"
#include "database/kdbkind.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace pars_int {

// Passes over tokens up to one of the stops (not consumed) or end of input.
int pars_skipTo(int a, int b, int c, int d)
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

bool pars_skipUndefinedMacroCall(bool inBlock)
{
    if (!g.cpp || cur() != LEX_IDENT || !declCppCode()) return false;
    // NAME alone before a keyword that no type's name is followed by in a
    // declaration: an object-like macro the file does not define
    // (a compiler warning's wrapper before a template or a class).
    switch (scanPeek()) {
    case LEX_TEMPLATE:
    case LEX_NAMESPACE:
    case LEX_USING:
    case LEX_CLASS:
    case LEX_STRUCT:
    case LEX_UNION:
    case LEX_ENUM: next(); return true;
    default: break;
    }
    // In a block, NAME written as a macro alone before a case or default
    // label or the block's end: a fall-through attribute's wrapper the
    // file does not define, no part of the statement the label marks.
    int peek = scanPeek();
    if (inBlock && (peek == LEX_CASE || peek == LEX_DEFAULT || peek == LEX_RBRACE) && pars_macroLikeWord(scanLiteral())) {
        next();
        return true;
    }
    if (peek != LEX_LPAREN) return false;
    bool macroWord = pars_macroLikeWord(scanLiteral());
    // The token after the balanced parentheses (of each such call in a
    // row, when looking), looked at and forgotten; *ownLine: whether it
    // starts a line after the last ")".
    auto after = [](bool consume, bool* ownLine) {
        if (!consume) scanPush();
        int t = LEX_EOF;
        for (int calls = 0; calls < 16; ++calls) {
            next();  // the name
            int depth = 0;
            t = LEX_EOF;
            for (int i = 0; i < 4096; ++i) {
                int c = cur();
                if (c == LEX_EOF || c == LEX_LBRACE || c == LEX_RBRACE || c == LEX_SEMI) break;
                uint32_t closeLine = scanLine();
                next();
                if (c == LEX_LPAREN) ++depth;
                if (c == LEX_RPAREN && --depth == 0) {
                    t = cur();
                    *ownLine = scanLine() > closeLine;
                    break;
                }
            }
            if (consume || t != LEX_IDENT || scanPeek() != LEX_LPAREN) break;
        }
        if (!consume) scanPop();
        return t;
    };
    bool ownLine = false;
    switch (after(false, &ownLine)) {
    case LEX_IDENT:
    case LEX_COLCOL:
        // A use written as a macro, alone on its line outside a block, a
        // name starting the next line (PUBLIC_IN_DLL (class Impl), then
        // std::unique_ptr<Impl> impl;): the name starts the next
        // declaration, as no declarator's parentheses are followed by.
        if (!macroWord || !ownLine || inBlock) return false;
        break;
    case LEX_STRUCT:
    case LEX_CLASS:
    case LEX_UNION:
    case LEX_ENUM:
    case LEX_NAMESPACE:
    case LEX_TEMPLATE:
    case LEX_TYPEDEF:
    case LEX_USING:
    case LEX_EXTERN:
    case LEX_STATIC:
    case LEX_INLINE:
    case LEX_VIRTUAL:
    case LEX_FRIEND:
    case LEX_PUBLIC:
    case LEX_PRIVATE:
    case LEX_PROTECTED:
    case LEX_EXPLICIT:
    case LEX_VOID:
    case LEX_BOOL:
    case LEX_CHAR:
    case LEX_WCHAR_T:
    case LEX_SHORT:
    case LEX_INT:
    case LEX_LONG:
    case LEX_FLOAT_KW:
    case LEX_DOUBLE:
    case LEX_SIGNED:
    case LEX_UNSIGNED:
    case LEX_AUTO: break;
    case LEX_RETURN:
    case LEX_IF:
    case LEX_FOR:
    case LEX_WHILE:
    case LEX_DO:
    case LEX_SWITCH:
    case LEX_BREAK:
    case LEX_CONTINUE:
    case LEX_RBRACE:
        if (!inBlock) return false;
        break;
    default: return false;
    }
    after(true, &ownLine);
    return true;
}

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
            pars_countAngle(t, depth);
            next();
            if (depth <= 0) break;
        }
    }
    scanPopIgnore();
}

// Template header: ["export"] "template" "<" parameters ">", passed over by
// counting angle brackets; the end of the file ends it.
// The current token t appended to a type's text as it is written
// ("const Box<a::Item> *"): a blank between two words and before "*", "&"
// and "&&"; word says whether the text ends with a word. A number's text is
// its own (the preprocessor codes a decimal number as a floating one), as a
// character's is.
static void pars_typeTextToken(std::string& text, int t, bool& word)
{
    bool literal = t == LEX_IDENT || t == LEX_INTLIT || t == LEX_FLOAT || t == LEX_CHARLIT;
    bool isWord = literal || t >= LEX_ASM;
    if ((isWord && word) || t == LEX_STAR || t == LEX_AMP || t == LEX_ANDAND) text += ' ';
    const char* w = literal ? scanLiteral() : scanName(t);
    text += w ? w : "";
    word = isWord;
}

void pars_skipTemplateHeader()
{
    if (cur() == LEX_EXPORT) next();
    if (cur() != LEX_TEMPLATE) return;
    next();
    if (cur() != LEX_LT) return;
    long depth = 0;
    TemplateHeaderShape shape;
    // The default argument of the type parameter last declared, as
    // pars_noteTemplateText writes a type: awaited after its name, then
    // read up to the parameter's end.
    enum { kNone, kAwaited, kReading } defaulted = kNone;
    static std::string text;  // one buffer for the run
    bool word = false;
    int parens = 0;
    for (;;) {
        int t = cur();
        if (t == LEX_EOF) return;
        bool angle = pars_countAngle(t, depth);
        shape.token(t, depth, angle);
        if (defaulted == kReading && (depth <= 0 || (depth == 1 && !angle && parens == 0 && t == LEX_COMMA))) {
            if (t == LEX_SHR && depth == 0) text += '>';
            declTemplateParameterDefault(text);
            defaulted = kNone;
        } else if (defaulted == kReading) {
            pars_typeTextToken(text, t, word);
            parens += t == LEX_LPAREN ? 1 : t == LEX_RPAREN ? -1 : 0;
        } else if (defaulted == kAwaited && t != LEX_IDENT) {
            defaulted = depth == 1 && t == LEX_ASSIGN ? kReading : kNone;
            text.clear();
            word = false;
            parens = 0;
        }
        if (!angle && depth == 1 && (t == LEX_TYPENAME || t == LEX_CLASS) &&
            (scanPeek() == LEX_IDENT || (scanPeek() == LEX_ELLIPSIS && scanPeek2() == LEX_IDENT))) {
            // A type parameter, or a pack of them: objects of its type name
            // no known class.
            next();
            if (cur() == LEX_ELLIPSIS) {
                shape.token(LEX_ELLIPSIS, depth, false);
                next();
            }
            declTemplateParameter(scanLiteral());
            defaulted = kAwaited;
            continue;
        }
        next();
        if (depth <= 0) {
            shape.end();
            if (pars_atRequires()) pars_requiresClause();
            return;
        }
    }
}

// The words of a template header's parameters in order (see
// kKdbTemplateHeader), told by each parameter's first tokens: "typename"
// or "class" and a name alone (or none) is a type parameter, "..." before
// the name a pack, anything else (a type and a name, a template template
// parameter) no type parameter. A default argument says nothing.
void TemplateHeaderShape::token(int t, long depth, bool angle)
{
    if (depth == 1 && angle && t == LEX_LT && !started) {
        started = true;  // the header's own "<"
        return;
    }
    if (depth < 1 || (depth == 0 && angle)) return;
    if (depth == 1 && parens == 0 && t == LEX_COMMA) {
        param();
        return;
    }
    if (depth == 1 && parens == 0 && t == LEX_ASSIGN && !defaulted) typed = words.size();
    spell(t);
    if (t == LEX_LPAREN) parens++;
    if (t == LEX_RPAREN && parens > 0) parens--;
    if (defaulted) {
        defaultToken(t);
        return;
    }
    if (depth == 1 && parens == 0 && t == LEX_ASSIGN) {
        defaulted = true;
        return;
    }
    if (t == LEX_ELLIPSIS) {
        pack = true;
        return;
    }
    if (count < 3) {
        first[count] = t;
        if (t == LEX_IDENT) {
            const char* w = scanLiteral();
            name = w ? w : "";
        }
    }
    count++;
}

// A constrained type parameter's name ("std::integral T", "std::same_as<int>
// T"): a concept of the standard library, its template arguments, then the
// parameter's name; else empty (a non-type parameter: "size_t N").
// concept: the words before the name.
static std::string_view constrainedName(std::string_view words, std::string_view& concept)
{
    static const char* const kStandard[] = {
        "integral",        "floating_point",    "same_as",        "convertible_to",    "signed_integral",
        "unsigned_integral", "derived_from",    "constructible_from", "default_initializable", "copyable",
        "movable",         "regular",           "invocable",      "predicate",         "equality_comparable",
        "totally_ordered", "input_iterator",    "forward_iterator", "random_access_iterator", "range",
        "input_range",     "forward_range",     "sized_range",    "copy_constructible", "move_constructible",
        "destructible",    "semiregular",       "assignable_from", "swappable",        "common_with"};
    size_t std = words.rfind("std :: ", 0);
    if (std != 0) return {};
    std::string_view named = words.substr(7);
    named = named.substr(0, named.find(' '));
    bool known = false;
    for (const char* k : kStandard) known = known || named == k;
    if (!known) return {};
    size_t blank = words.rfind(' ');
    if (blank == std::string_view::npos) return {};
    std::string_view last = words.substr(blank + 1);
    unsigned char c = static_cast<unsigned char>(last.empty() ? ' ' : last[0]);
    if (!(std::isalpha(c) || c == '_')) return {};
    concept = words.substr(0, blank);
    // name [:: name]... [< ... >]
    size_t at = 0;
    bool name = false;
    while (at < concept.size()) {
        size_t end = concept.find(' ', at);
        if (end == std::string_view::npos) end = concept.size();
        std::string_view w = concept.substr(at, end - at);
        if (w == "<") return concept.back() == '>' && name ? last : std::string_view();
        unsigned char f = static_cast<unsigned char>(w[0]);
        if (w == "::")
            name = false;
        else if ((std::isalpha(f) || f == '_') && !name && w != "typename" && w != "class")
            name = true;
        else
            return {};
        at = end + 1;
    }
    return name ? last : std::string_view();
}

void TemplateHeaderShape::param()
{
    if (count == 0 && !pack) return;  // template <>
    bool typeParameter = (first[0] == LEX_TYPENAME || first[0] == LEX_CLASS) &&
                         (count == 1 || (count == 2 && first[1] == LEX_IDENT));
    std::string_view concept;
    std::string_view constrained = !typeParameter && first[0] == LEX_IDENT && count >= 2 && !pack
                                       ? constrainedName(std::string_view(words).substr(0, typed), concept)
                                       : std::string_view();
    if (!constrained.empty()) {
        typeParameter = true;
        name = std::string(constrained);
        count = 2;
        declTemplateParameter(name.c_str());
    }
    if (!text.empty()) text += ' ';
    if (!typeParameter)
        text += '#';
    else
        text += count == 2 ? name : std::string("?");
    if (pack) text += "...";
    std::string condition = enableCondition(words, names);
    if (condition.empty()) condition = aliasCondition(words, typed, names);
    if (!condition.empty()) enable.append(enable.empty() ? "" : "&").append("(" + condition + ")");
    enableWritten(std::string_view(words).substr(0, typed), names, written, writtenKey);
    if (!constrained.empty()) {
        // The concept applied to the parameter: C<T, args...>.
        std::vector<std::string> placed = names;
        placed.push_back(name);
        std::string applied(concept);
        size_t open = applied.find(" <");
        if (open == std::string::npos)
            applied.append(" < ").append(name).append(" >");
        else
            applied.insert(open + 2, " " + name + " ,");
        constraint(applied, placed, enable, written, writtenKey);
    }
    typed = std::string::npos;
    words.clear();
    names.push_back(typeParameter && count == 2 && !pack ? name : std::string());
    count = 0;
    pack = defaulted = false;
    parens = 0;
    need = -1;
    step = 0;
}

// A parameter's tokens as words enableCondition reads: a name as it is,
// the punctuation a condition is made of, "?" for anything else. A
// header's parameter is a few dozen tokens; a longer one is not read.
void TemplateHeaderShape::spell(int t)
{
    if (words.size() > 1024) return;
    const char* w = nullptr;
    switch (t) {
    case LEX_IDENT: w = scanLiteral(); break;
    case LEX_NOT: w = "!"; break;
    case LEX_OROR: w = "||"; break;
    case LEX_ANDAND: w = "&&"; break;
    case LEX_LT: w = "<"; break;
    case LEX_GT: w = ">"; break;
    case LEX_SHR: w = "> >"; break;
    case LEX_COLCOL: w = "::"; break;
    case LEX_LPAREN: w = "("; break;
    case LEX_RPAREN: w = ")"; break;
    case LEX_LBRACE: w = "{"; break;
    case LEX_RBRACE: w = "}"; break;
    case LEX_COMMA: w = ","; break;
    // The words a type a trait takes is written with, and those that
    // tell a type parameter from a type (typename A<T>::type).
    case LEX_CHAR: case LEX_INT: case LEX_LONG: case LEX_SHORT: case LEX_SIGNED: case LEX_UNSIGNED: case LEX_BOOL:
    case LEX_DOUBLE: case LEX_FLOAT_KW: case LEX_WCHAR_T: case LEX_VOID: case LEX_TYPENAME: case LEX_CLASS:
        w = scanName(t);
        break;
    default: break;
    }
    words.append(words.empty() ? "" : " ").append(w ? w : "?");
}

namespace {

// Reads the condition of an enable_if from a parameter's words: the
// traits a call's types decide, each with its arguments as types (typeArg).
// Fails (the template is left as it is) on anything but "!", "&&", "||",
// parentheses and std::is_...<...>::value, {} or () or is_..._v<...>; a
// trait of the project's (name<...>::value, an alias template of a
// standard trait) is "$name<args>", which the resolver reads through the
// alias.
struct ConditionReader {
    std::vector<std::string_view> w;
    const std::vector<std::string>& names;
    size_t at = 0;
    bool ok = true;
    // A constraint: a name with template arguments and nothing after
    // them is a concept (std::integral<T>), read as the trait it states.
    bool concepts = false;
    std::string_view peek(size_t ahead = 0) const { return at + ahead < w.size() ? w[at + ahead] : std::string_view(); }
    bool take(std::string_view s)
    {
        if (peek() != s) return false;
        at++;
        return true;
    }
    static bool isName(std::string_view s)
    {
        return !s.empty() && (std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_');
    }
    static bool isBuiltin(std::string_view s)
    {
        static const char* const kBuiltin[] = {"char",  "int",    "long",    "short",    "signed",   "unsigned", "bool",
                                               "float", "double", "wchar_t", "char16_t", "char32_t", "char8_t",  "void"};
        for (const char* b : kBuiltin)
            if (s == b) return true;
        return false;
    }
    std::string expr()
    {
        std::string out = conjunction();
        while (ok && take("||")) out += "|" + conjunction();
        return out;
    }
    std::string conjunction()
    {
        std::string out = unary();
        while (ok && take("&&")) out += "&" + unary();
        return out;
    }
    std::string unary()
    {
        if (take("!")) return "!" + unary();
        if (take("(")) {
            std::string inner = expr();
            if (!take(")")) ok = false;
            return "(" + inner + ")";
        }
        return trait();
    }
    // [::] name [:: name]... as written, after a "std ::" that is dropped
    // (*standard then set); empty where no name follows.
    std::string qualifiedName(bool* standard)
    {
        std::string out = take("::") ? "::" : "";
        *standard = peek() == "std" && peek(1) == "::";
        if (*standard) {
            at += 2;
            out.clear();
        }
        if (!isName(peek()) || peek() == "typename" || peek() == "class" || isBuiltin(peek())) return {};
        out.append(peek());
        at++;
        while (peek() == "::" && isName(peek(1))) {
            out.append("::").append(peek(1));
            at += 2;
        }
        return out;
    }
    // "<" args ">", each a typeArg, joined with ","; false where the list
    // does not close.
    bool typeArgs(std::string& out)
    {
        if (!take("<")) return false;
        for (;;) {
            out.append(out.empty() ? "" : ",").append(typeArg());
            if (take(">")) return true;
            if (!take(",")) return false;
        }
    }
    // One template argument, up to the "," or ">" that ends it, as a trait
    // reads a type: the place of a type parameter ("0"), a fundamental
    // type as written ("unsigned int"), a transform of the standard
    // library (remove_pointer<0>, also written remove_pointer_t<T>), an
    // alias template or member type of the project ("@name<args>", with
    // "::type" where the member is named); "?" for anything else.
    std::string typeArg()
    {
        size_t start = at;
        std::string out = typeArgRead();
        if (ok && (peek() == "," || peek() == ">")) return out;
        ok = true;
        at = start;
        for (int depth = 0; at < w.size(); at++) {
            std::string_view t = w[at];
            if (depth == 0 && (t == "," || t == ">")) break;
            if (t == "<" || t == "(") depth++;
            if (t == ">" || t == ")") depth--;
        }
        return "?";
    }
    std::string typeArgRead()
    {
        std::string builtin;
        while (isBuiltin(peek())) {
            builtin.append(builtin.empty() ? "" : " ").append(peek());
            at++;
        }
        if (!builtin.empty()) return builtin;
        take("typename");
        for (size_t i = 0; i < names.size(); i++)
            if (!names[i].empty() && names[i] == peek() && (peek(1) == "," || peek(1) == ">" || peek(1).empty())) {
                at++;
                return std::to_string(i);
            }
        bool standard = false;
        std::string name = qualifiedName(&standard);
        std::string args;
        if (name.empty() || !typeArgs(args)) {
            ok = false;
            return {};
        }
        bool member = peek() == "::" && peek(1) == "type";
        if (member) at += 2;
        if (!standard) return "@" + name + "<" + args + ">" + (member ? "::type" : "");
        static const char* const kTransforms[] = {"remove_reference", "remove_pointer",     "remove_cv",
                                                  "remove_const",     "remove_volatile",    "remove_extent",
                                                  "remove_all_extents", "remove_cvref",     "decay"};
        bool shortForm = name.size() > 2 && name.compare(name.size() - 2, 2, "_t") == 0;
        if (shortForm) name.resize(name.size() - 2);
        if (shortForm != member && args.find(',') == std::string::npos)
            for (const char* k : kTransforms)
                if (name == k) return name + "<" + args + ">";
        ok = false;
        return {};
    }
    // [::] [std ::] name < args > (:: value | {} | ()), or name_v < args >.
    std::string trait()
    {
        bool standard = false;
        std::string written = qualifiedName(&standard);
        if (written.empty()) {
            ok = false;
            return {};
        }
        bool shortForm = written.size() > 2 && written.compare(written.size() - 2, 2, "_v") == 0;
        std::string name = shortForm ? written.substr(0, written.size() - 2) : written;
        static const char* const kRead[] = {"is_same",       "is_integral", "is_pointer", "is_floating_point",
                                            "is_arithmetic", "is_enum",     "is_class",   "is_array"};
        bool known = false;
        for (const char* r : kRead) known = known || name == r;
        // A trait written alone (using namespace std) is the standard one.
        standard = standard || (known && written.find("::") == std::string::npos);
        std::string args;
        if (!typeArgs(args)) {
            ok = false;
            return {};
        }
        if (!shortForm && concepts && peek() != "::" && peek() != "{" && peek() != "(") {
            static const char* const kConcepts[][2] = {
                {"integral", "is_integral"}, {"floating_point", "is_floating_point"}, {"same_as", "is_same"}};
            for (const auto& c : kConcepts)
                if ((standard || written.find("::") == std::string::npos) && name == c[0])
                    return std::string(c[1]) + "<" + args + ">";
            return "?";
        }
        if (!shortForm) {
            bool closed = (take("::") && take("value")) || (take("{") && take("}")) || (take("(") && take(")"));
            if (!closed) {
                ok = false;
                return {};
            }
        }
        if (!standard) return "$" + written + "<" + args + ">";
        return known ? name + "<" + args + ">" : "?";
    }
};

std::vector<std::string_view> wordsOf(std::string_view words)
{
    std::vector<std::string_view> w;
    for (size_t from = 0; from < words.size();) {
        size_t blank = words.find(' ', from);
        if (blank == std::string_view::npos) blank = words.size();
        w.push_back(words.substr(from, blank - from));
        from = blank + 1;
    }
    return w;
}

}  // namespace

// The condition of a std::enable_if (or enable_if_t) among a parameter's
// words, as kKdbTemplateEnable writes it; empty where there is none, or
// it is not one that ConditionReader reads.
std::string TemplateHeaderShape::enableCondition(const std::string& text, const std::vector<std::string>& names)
{
    size_t from = text.find("enable_if");
    if (from == std::string::npos) return {};
    ConditionReader r{wordsOf(std::string_view(text).substr(from)), names};
    if (r.w.size() < 2 || (r.w[0] != "enable_if" && r.w[0] != "enable_if_t") || r.w[1] != "<") return {};
    r.at = 2;
    std::string out = r.expr();
    // The ">>" that closes the condition may close the header too.
    if (!r.ok || (r.peek() != "," && r.peek() != ">" && !r.peek().empty())) return {};
    return out;
}

// A template parameter whose type names a member type or an alias
// template of the project with arguments (typename A<T>::type x,
// A<T>* = nullptr), or a type parameter whose default does (class =
// A<T>): "@A<args>", "::type" after it where the member is named, which
// the resolver reads as the alias's std::enable_if condition where A is
// such an alias (and as no condition where it is not). Empty for any
// other parameter and for the standard library's names. typed: where the
// default starts in text (npos: it has none).
std::string TemplateHeaderShape::aliasCondition(const std::string& text, size_t typed,
                                                const std::vector<std::string>& names)
{
    std::string_view all(text);
    std::vector<std::string_view> type = wordsOf(all.substr(0, typed));
    if (type.empty()) return {};
    bool typeParameter = (type[0] == "typename" || type[0] == "class") &&
                         (type.size() == 1 || (type.size() == 2 && ConditionReader::isName(type[1])));
    // The default, after its "=".
    std::vector<std::string_view> value =
        typed < all.size() ? wordsOf(all.substr(std::min(all.size(), typed + 3))) : std::vector<std::string_view>();
    ConditionReader r{typeParameter ? value : type, names};
    if (r.w.empty()) return {};
    std::string out = r.typeArgRead();
    if (!r.ok || out.empty() || out[0] != '@') return {};
    if (typeParameter) return r.at == r.w.size() ? out : std::string();
    // After the type: its "*" and "&" (spelled "?") and the name.
    while (r.take("?")) {
    }
    if (ConditionReader::isName(r.peek()) && !ConditionReader::isBuiltin(r.peek())) r.at++;
    return r.at == r.w.size() ? out : std::string();
}

// What an alias template's target (its words after "=") says a trait or
// a substitution reads (kKdbAliasTemplate's form, its parameters by
// place): "E:" and the condition for std::enable_if<COND, X>, "T:" for
// its member type (enable_if_t<COND, X>, typename enable_if<...>::type),
// "V:" and the trait for a standard trait (std::is_same<char, T>, also
// std::integral_constant<bool, COND> and std::bool_constant<COND>), "Y:"
// and the type for a transform (typename std::remove_pointer<T>::type),
// "=" and the alias for another alias or member type of the project
// (A<T, char>); empty for anything else.
std::string TemplateHeaderShape::aliasRecord(const std::string& text, const std::vector<std::string>& names)
{
    ConditionReader r{wordsOf(text), names};
    r.take("typename");
    size_t start = r.at;
    bool standard = false;
    std::string name = r.qualifiedName(&standard);
    std::string out;
    if (standard && (name == "enable_if" || name == "enable_if_t") && r.peek() == "<") {
        size_t open = r.at++;
        std::string cond = r.expr();
        // A condition not read may or may not hold: "?".
        if (!r.ok || (r.peek() != "," && r.peek() != ">")) cond = "?";
        r.ok = true;
        r.at = open;
        for (int depth = 0; r.at < r.w.size();) {
            std::string_view t = r.w[r.at++];
            depth += t == "<" || t == "(" ? 1 : t == ">" || t == ")" ? -1 : 0;
            if (depth == 0) break;
        }
        bool member = r.peek() == "::" && r.peek(1) == "type";
        if (member) r.at += 2;
        if (name == "enable_if_t" && member) return {};
        out = (name == "enable_if_t" || member ? "T:" : "E:") + cond;
    } else if (standard && (name == "integral_constant" || name == "bool_constant") && r.take("<")) {
        if (name == "integral_constant" && !(r.take("bool") && r.take(","))) return {};
        std::string cond = r.expr();
        if (!r.take(">")) return {};
        out = "V:" + cond;
    } else {
        r.at = start;
        std::string type = r.typeArgRead();
        if (r.ok && !type.empty() && type[0] == '@') {
            out = "=" + type;
        } else if (r.ok && !type.empty() && type != "?" && type.find('<') != std::string::npos) {
            out = "Y:" + type;
        } else {
            // A standard trait: the form trait() reads, less its "::value".
            r.ok = true;
            r.at = start;
            r.w.push_back("::");
            r.w.push_back("value");
            std::string trait = r.trait();
            if (!r.ok || trait.empty() || trait == "?" || trait[0] == '$') return {};
            out = "V:" + trait;
        }
    }
    return r.ok && r.at == r.w.size() ? out : std::string();
}

// A default argument that names a member of an earlier type parameter
// (decltype(std::declval<const C &>().begin()), typename C::const_iterator)
// can only be formed for an argument that has that member: a template
// whose written argument has none is no candidate. Noted as "<place>.<name>"
// for a member reached through an object, "<place>::<name>" for a nested
// name; anything else a default says is not read.
void TemplateHeaderShape::defaultToken(int t)
{
    auto place = [&]() -> int {
        const char* w = scanLiteral();
        for (size_t i = 0; w && i < names.size(); i++)
            if (!names[i].empty() && names[i] == w) return int(i);
        return -1;
    };
    auto note = [&](const char* sep) {
        const char* w = scanLiteral();
        if (!w) return;
        needs.append(needs.empty() ? "" : " ").append(std::to_string(need)).append(sep).append(w);
    };
    if (t == LEX_IDENT && step == 0 && place() >= 0) {
        need = place();
        step = 1;  // C, then "::" or the rest of declval<C>
        return;
    }
    if (step == 1 && t == LEX_COLCOL) {
        step = 10;
        return;
    }
    if (step == 10) {
        if (t == LEX_IDENT) note("::");
        need = -1;
        step = 0;
        return;
    }
    // declval<... C ...>() . member
    if (step == 1 && t == LEX_LPAREN) step = 2;
    else if (step == 2 && t == LEX_RPAREN) step = 3;
    else if (step == 3 && t == LEX_DOT) step = 4;
    else if (step == 4) {
        if (t == LEX_IDENT) note(".");
        need = -1;
        step = 0;
    } else if (step >= 2) {
        need = -1;
        step = 0;
    }
}

void TemplateHeaderShape::end()
{
    param();
    if (!needs.empty()) text.append("\n" kKdbTemplateRequires).append(needs);
    if (!enable.empty()) text.append("\n" kKdbTemplateEnable).append(enable);
    declTemplateHeader(text);
    declTemplateWrittenCondition(written, writtenKey);
}

// The first argument of each std::enable_if (or enable_if_t) among a
// declaration's spelled words, joined to text as written ("std::is_integral
// <T>::value" without blanks) and to key with each of the header's type
// parameters named by its place ("#0"): a template and its redeclaration
// may name their parameters apart. A condition whose end is not among the
// words adds nothing.
namespace {

// Words [from, end) as written ("std::is_integral<T>::value": a blank only
// between two names and around "&&" and "||"), and with each of names by
// its place ("#0").
void writtenOf(const std::vector<std::string_view>& w, size_t from, size_t end, const std::vector<std::string>& names,
               std::string& text, std::string& key)
{
    auto wordLike = [](std::string_view s) {
        unsigned char c = static_cast<unsigned char>(s.empty() ? ' ' : s.back());
        return std::isalnum(c) || c == '_' || c == '?';
    };
    for (size_t k = from; k < end; k++) {
        std::string_view t = w[k];
        bool logical = t == "&&" || t == "||";
        if (logical || (k > from && (w[k - 1] == "&&" || w[k - 1] == "||")) ||
            (k > from && wordLike(w[k - 1]) && wordLike(t)))
            text += ' ';
        text.append(t);
        int place = -1;
        for (size_t n = 0; n < names.size(); n++)
            if (!names[n].empty() && names[n] == t) place = int(n);
        key.append(key.empty() ? "" : " ").append(place >= 0 ? "#" + std::to_string(place) : std::string(t));
    }
}

}  // namespace

void TemplateHeaderShape::enableWritten(std::string_view words, const std::vector<std::string>& names,
                                        std::string& text, std::string& key)
{
    std::vector<std::string_view> w = wordsOf(words);
    for (size_t i = 0; i + 1 < w.size(); i++) {
        if ((w[i] != "enable_if" && w[i] != "enable_if_t") || w[i + 1] != "<") continue;
        size_t end = i + 2;
        for (int depth = 0; end < w.size(); end++) {
            std::string_view t = w[end];
            if (depth == 0 && (t == "," || t == ">")) break;
            if (t == "<" || t == "(" || t == "{") depth++;
            if (t == ">" || t == ")" || t == "}") depth--;
        }
        if (end >= w.size() || end == i + 2) continue;
        std::string oneText, oneKey;
        writtenOf(w, i + 2, end, names, oneText, oneKey);
        text.append(text.empty() ? "" : ", ").append(oneText);
        key.append(key.empty() ? "" : " ; ").append(oneKey);
        i = end;
    }
}

// A constraint's words (a requires clause's expression, or a constrained
// type parameter's concept applied to it): its condition as
// kKdbTemplateEnable writes it ("?" where it is not read: the template may
// or may not take a call), joined to cond; the constraint as written,
// after "requires ", to text, and keyed by the header's places to key.
void TemplateHeaderShape::constraint(std::string_view words, const std::vector<std::string>& names,
                                     std::string& cond, std::string& text, std::string& key)
{
    std::vector<std::string_view> w = wordsOf(words);
    if (w.empty()) return;
    ConditionReader r{w, names};
    r.concepts = true;
    std::string one = r.expr();
    if (!r.ok || r.at != w.size()) one = "?";
    cond.append(cond.empty() ? "" : "&").append("(" + one + ")");
    std::string oneText, oneKey;
    writtenOf(w, 0, w.size(), names, oneText, oneKey);
    text.append(text.empty() ? "requires " : ", requires ").append(oneText);
    key.append(key.empty() ? "" : " ; ").append("requires: ").append(oneKey);
}

// The type parameters of the template header being read (its words'
// first line), by place, as TemplateHeaderShape names them: a pack or a
// non-type parameter has no name a trait can take.
static void headerParameterNames(const std::string* header, std::vector<std::string>& names)
{
    std::string_view line(header ? std::string_view(*header) : std::string_view());
    line = line.substr(0, line.find('\n'));
    while (!line.empty()) {
        std::string_view word = line.substr(0, line.find(' '));
        bool named = word != "?" && word != "#" && word.find("...") == std::string_view::npos;
        names.emplace_back(named ? std::string(word) : std::string());
        line = word.size() < line.size() ? line.substr(word.size() + 1) : std::string_view();
    }
}

// At "requires" after a template header or a function's declarator: the
// clause's expression read (names and their template arguments, parentheses,
// "&&" and "||" between them) and its constraint joined to the template's
// (declTemplateEnable). The clause ends where the declaration goes on.
void pars_requiresClause()
{
    TemplateHeaderShape shape;
    int taken = 0;
    auto step = [&]() {
        next();
        taken++;
    };
    scanPush();
    step();  // requires
    headerParameterNames(declTemplateHeaderWords(), shape.names);
    bool read = true;
    for (int walked = 0; walked < kMaxTemplateTokens; walked++) {
        int t = cur();
        if (t == LEX_LPAREN) {
            // A parenthesised expression, taken whole.
            int depth = 0;
            for (; walked < kMaxTemplateTokens; walked++) {
                int u = cur();
                if (u == LEX_EOF || u == LEX_LBRACE || u == LEX_RBRACE || u == LEX_SEMI) return scanPop();
                shape.spell(u);
                depth += u == LEX_LPAREN ? 1 : u == LEX_RPAREN ? -1 : 0;
                step();
                if (depth == 0) break;
            }
        } else if (t == LEX_IDENT || t == LEX_COLCOL) {
            // [::] name [:: name]... [<...>] [:: value]
            for (; walked < kMaxTemplateTokens; walked++) {
                int u = cur();
                if (u != LEX_IDENT && u != LEX_COLCOL) break;
                if (u == LEX_IDENT) {
                    const char* lit = scanLiteral();
                    if (lit && std::strcmp(lit, "requires") == 0) return scanPop();  // a requires expression: not read
                }
                shape.spell(u);
                step();
                if (u == LEX_IDENT && cur() == LEX_LT) {
                    long depth = 0;
                    for (; walked < kMaxTemplateTokens; walked++) {
                        int v = cur();
                        if (v == LEX_EOF || v == LEX_LBRACE || v == LEX_RBRACE || v == LEX_SEMI) return scanPop();
                        pars_countAngle(v, depth);
                        shape.spell(v);
                        step();
                        if (depth <= 0) break;
                    }
                }
                if (u == LEX_IDENT && cur() != LEX_COLCOL) break;
            }
        } else {
            // true, false, a requires expression: nothing the resolver reads.
            read = false;
            break;
        }
        if (cur() != LEX_ANDAND && cur() != LEX_OROR) break;
        shape.spell(cur());
        step();
    }
    scanPop();
    if (!read) return;
    // The clause is passed over: the declaration goes on after it.
    for (int i = 0; i < taken; i++) next();
    std::string cond, text, key;
    TemplateHeaderShape::constraint(shape.words, shape.names, cond, text, key);
    declTemplateEnable(cond);
    declTemplateWrittenCondition(text, key);
}

bool pars_atRequires()
{
    if (!g.cpp || cur() != LEX_IDENT) return false;
    const char* w = scanLiteral();
    return w && std::strcmp(w, "requires") == 0;
}

void pars_noteEnableCondition()
{
    const std::string* header = declTemplateHeaderWords();
    if (!header) return;
    TemplateHeaderShape shape;
    headerParameterNames(header, shape.names);
    shape.words = "enable_if";
    scanPush();
    long depth = 0;
    for (int walked = 0; walked < kMaxTemplateTokens; walked++) {
        int t = cur();
        if (t == LEX_EOF || t == LEX_LBRACE || t == LEX_RBRACE || t == LEX_SEMI) break;
        pars_countAngle(t, depth);
        shape.spell(t);
        next();
        if (depth <= 0) break;
    }
    scanPop();
    if (depth == 0) {
        declTemplateEnable(TemplateHeaderShape::enableCondition(shape.words, shape.names));
        std::string text, key;
        TemplateHeaderShape::enableWritten(shape.words, shape.names, text, key);
        declTemplateWrittenCondition(text, key);
    }
}

// At the first token of an alias template's target (after "="): what
// it says a trait or a substitution reads (TemplateHeaderShape::
// aliasRecord); empty for another declaration. The position stays.
std::string pars_aliasTemplateRecord()
{
    const std::string* header = declTemplateHeaderWords();
    if (!header) return {};
    TemplateHeaderShape shape;
    headerParameterNames(header, shape.names);
    scanPush();
    bool closed = false;
    for (int walked = 0; walked < kMaxTemplateTokens; walked++) {
        int t = cur();
        if (t == LEX_EOF || t == LEX_LBRACE || t == LEX_RBRACE) break;
        if (t == LEX_SEMI) {
            closed = true;
            break;
        }
        shape.spell(t);
        next();
    }
    scanPop();
    return closed ? TemplateHeaderShape::aliasRecord(shape.words, shape.names) : std::string();
}

// Template argument lists longer than this are not kept as text: a "<" that
// starts none walks no further.
const int kMaxTemplateText = 64;

// At the "<" after a C++ name (its token's serial): notes the whole argument
// list as one text ("<std::vector<int>,const char *>": a blank only
// between two words and before "*" and "&"), so that a parameter's or an
// object's type tells std::vector<size_t> from std::vector<std::string>.
// A list that does not close within the limit, or meets what no template
// argument holds, is noted as nothing. The position stays.
void pars_noteTemplateText(unsigned long serial)
{
    static std::string text;  // one buffer for the run
    text.clear();
    scanPush();
    long depth = 0;
    bool word = false, closed = false;
    for (int i = 0; i < kMaxTemplateText; ++i) {
        int t = cur();
        if (t == LEX_EOF || t == LEX_LBRACE || t == LEX_RBRACE || t == LEX_SEMI || t == LEX_STRING) break;
        pars_countAngle(t, depth);
        pars_typeTextToken(text, t, word);
        next();
        if (depth <= 0) {
            closed = depth == 0;
            break;
        }
    }
    scanPop();
    if (closed) declTemplateText(serial, text);
}

// At the "<" after a C++ type name (its token's serial): notes the class name
// the first template argument gives ([const] [::] a {:: b} [* &], with its
// qualifiers), for
// smart pointer types; "P->C" where that argument is a smart pointer P to
// C (std::vector<std::unique_ptr<C>>: "std::unique_ptr->C"). The position
// stays.
void pars_noteTemplateArgument(unsigned long serial)
{
    if (!g.cpp || scanCode() != LEX_LT) return;
    scanPush();
    next();
    std::string last;  // as written, with its qualifiers
    std::string smart;  // the smart pointer the argument is, as written
    bool ok = true, qualified = false;
    for (int i = 0; i < 32; ++i) {
        int t = scanCode();
        if (t == LEX_LT && smart.empty() && !ok && !last.empty()) {
            std::string_view bare(last);
            if (bare.substr(0, 5) == "std::") bare.remove_prefix(5);
            if (!cppIsSmartPointer(bare)) {
                last.clear();
                break;
            }
            smart = last;
            last.clear();
            ok = true;
            next();
            continue;
        }
        if (t == LEX_IDENT) {
            if (!last.empty() && !ok) break;
            const char* w = scanLiteral();
            if (!qualified) last.clear();
            last += w ? w : "";
            ok = false;  // a name must be followed by "::", "*", "&", "," or ">"
            qualified = false;
        } else if (t == LEX_COLCOL) {
            ok = true;
            qualified = true;
            last += "::";
        } else if (t == LEX_CONST || t == LEX_VOLATILE || t == LEX_TYPENAME || t == LEX_CLASS || t == LEX_STRUCT) {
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
    if (qualified) last.clear();  // A::* and the like name no class
    if (!last.empty() && !smart.empty()) last.insert(0, smart + "->");
    if (!last.empty()) declTemplateArgument(serial, last.c_str());
    pars_noteTemplateText(serial);
}

}  // namespace pars_int
