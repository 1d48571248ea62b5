// View configuration scanner and parser. See config.h.
#include "diagrams/config.h"

#include "diagrams/kind.h"
#include "diagrams/option.h"
#include "diagrams/prop.h"
#include "diagrams/view.h"
#include "foundation/debug.h"
#include "foundation/fil.h"
#include "foundation/filrepl.h"
#include "foundation/filsafe.h"
#include "foundation/mem.h"
#include "foundation/qmshome.h"
#include "foundation/str.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

enum TokenCode {
    // Marks an empty token slot in the parser. It differs from TOK_EOF, which is a real token that
    // the scanner gives again each time it is asked at the end.
    TOK_NONE = -1,
    TOK_EOF = 0,
    TOK_COLON = 1,
    TOK_COMMA = 2,
    TOK_DESIGN = 3,  // never produced
    TOK_EQUALS = 4,
    TOK_IDENT = 5,
    TOK_LBRACE = 6,
    TOK_LPAREN = 7,
    TOK_LBRACKET = 8,
    TOK_OPTION = 9,
    TOK_RBRACE = 10,
    TOK_RPAREN = 11,
    TOK_RBRACKET = 12,
    TOK_SEMI = 13,
    TOK_STRING = 14,
    TOK_SUBVIEW = 15,
    TOK_VIEW = 16
};

struct Token {
    int code = TOK_NONE;
    std::string text;  // a string keeps both quotes
    int line = 0;      // where the token starts
};

// State that outlives a single parse: the file-level options and the first error stay readable
// until the next analysis or the last configFinish.
struct ConfigState {
    int uses = 0;
    int tracePars = 0;
    OptionList* fileOptions = nullptr;
    std::string error;
    bool hasError = false;
};

ConfigState cs;

// One parse: the input, the scanner position, the tokens and what the
// constructs being read build into.
struct Parser {
    std::string path;
    const char* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    int line = 1;
    // The scanner holds at most two tokens: the one the rules look at and, after config_scanPeek2,
    // the one behind it. Code TOK_NONE means that the slot is empty.
    Token current;
    Token ahead;
    OptionList* options = nullptr;       // the file-level list, or the view's inside a view
    OptionValue* optionValue = nullptr;  // the option block being read
    ViewConfig* view = nullptr;          // the view or subview definitions go to
    int depth = 0;                       // rules entered, for the trace
    int nesting = 0;                     // parentheses open
};

// ---- scanner --------------------------------------------------------------------------------

bool config_isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0'; }

bool config_isSpecial(char c)
{
    switch (c) {
    case ':':
    case ',':
    case '=':
    case '{':
    case '(':
    case '[':
    case '}':
    case ')':
    case ']':
    case ';': return true;
    default: return false;
    }
}

// Callers must check config_isSpecial first, because any character not listed here comes out as a
// semicolon.
int config_specialCode(char c)
{
    switch (c) {
    case ':': return TOK_COLON;
    case ',': return TOK_COMMA;
    case '=': return TOK_EQUALS;
    case '{': return TOK_LBRACE;
    case '(': return TOK_LPAREN;
    case '[': return TOK_LBRACKET;
    case '}': return TOK_RBRACE;
    case ')': return TOK_RPAREN;
    case ']': return TOK_RBRACKET;
    default: return TOK_SEMI;
    }
}

// Reads one token from p.pos and leaves the position just behind it. It knows nothing of the two
// token slots, so the grammar goes through the peek and next functions instead.
Token config_scan(Parser& p)
{
    Token t;
    // Blanks and comments can alternate, so both are tried until neither matches. A comment stops
    // before its line feed, which the blank loop then counts; otherwise line numbers would fall
    // behind.
    for (;;) {
        while (p.pos < p.size && config_isBlank(p.data[p.pos])) {
            if (p.data[p.pos] == '\n') p.line++;
            p.pos++;
        }
        if (p.pos < p.size && p.data[p.pos] == '#') {
            while (p.pos < p.size && p.data[p.pos] != '\n') p.pos++;
            continue;
        }
        break;
    }
    t.line = p.line;
    if (p.pos >= p.size) {
        t.code = TOK_EOF;
        return t;
    }
    char c = p.data[p.pos];
    if (config_isSpecial(c)) {
        t.code = config_specialCode(c);
        t.text = c;
        p.pos++;
        return t;
    }
    if (c == '"') {
        // Runs to the next quote; one still open at the end of the file is
        // closed there. Line feeds inside count, so that later messages
        // name the right line; a CR before a line feed is dropped.
        t.code = TOK_STRING;
        t.text = '"';
        p.pos++;
        while (p.pos < p.size && p.data[p.pos] != '"') {
            char d = p.data[p.pos++];
            if (d == '\r' && p.pos < p.size && p.data[p.pos] == '\n') continue;
            if (d == '\n') p.line++;
            t.text += d;
        }
        // At the end of the file there is no quote to step over, but one is still added to the
        // text. A string token therefore has at least two characters, which the code that strips
        // the quotes relies on.
        if (p.pos < p.size) p.pos++;
        t.text += '"';
        return t;
    }
    t.code = TOK_IDENT;
    // The first character is no blank, quote, "#" or special character, since those were dealt
    // with above, so at least one character is taken and the scanner moves on. A word also ends at
    // a quote: a"b" gives the identifier a and then a string.
    while (p.pos < p.size) {
        char d = p.data[p.pos];
        if (config_isBlank(d) || d == '"' || d == '#' || config_isSpecial(d)) break;
        t.text += d;
        p.pos++;
    }
    // Only a whole unquoted word becomes a keyword: OPTIONS stays an identifier, and "VIEW" in
    // quotes stays a string.
    if (strICmp(t.text.c_str(), "OPTION") == 0)
        t.code = TOK_OPTION;
    else if (strICmp(t.text.c_str(), "SUBVIEW") == 0)
        t.code = TOK_SUBVIEW;
    else if (strICmp(t.text.c_str(), "VIEW") == 0)
        t.code = TOK_VIEW;
    return t;
}

// Fills the current slot only when it is empty, so repeated peeks give the same token. The answer
// refers to p.current itself: after config_scanNext it shows the new token, so text needed later
// must be copied first.
const Token& config_scanPeek(Parser& p)
{
    if (p.current.code == TOK_NONE) {
        if (p.ahead.code != TOK_NONE) {
            p.current = p.ahead;
            p.ahead = Token();
        } else {
            p.current = config_scan(p);
        }
    }
    return p.current;
}

// Looks one token past the current one without consuming either. The current slot is filled first,
// because the scanner reads strictly forward and the order of the two would otherwise be swapped.
const Token& config_scanPeek2(Parser& p)
{
    config_scanPeek(p);
    if (p.ahead.code == TOK_NONE) p.ahead = config_scan(p);
    return p.ahead;
}

// Drops the current token and answers the following one. A token already read ahead is moved up by
// config_scanPeek, so none is lost after a two-token look.
const Token& config_scanNext(Parser& p)
{
    p.current = Token();
    return config_scanPeek(p);
}

// A copy of the current identifier's text.
char* config_scanIdentifier(Parser& p) { return memStr(config_scanPeek(p).text.c_str(), "config_scanIdentifier"); }

// A copy of the current string without its quotes.
char* config_scanString(Parser& p)
{
    const std::string& s = config_scanPeek(p).text;
    // The text "ab" with its quotes has four characters, so two are copied from index 1. The
    // caller owns the copy.
    size_t n = s.size() >= 2 ? s.size() - 2 : 0;
    return memStrN(s.c_str() + 1, n, "config_scanString");
}

// ---- messages and trace ---------------------------------------------------------------------

int config_line(Parser& p) { return p.current.code != TOK_NONE ? p.current.line : p.line; }

// Keeps the first message only, so a later one cannot hide the cause. It always answers true, the
// failure value of the rules, so a rule can report and fail in one return. config_clearError must
// run before a new parse, or an old message would stay.
bool config_parsError(Parser&, const std::string& text)
{
    if (!cs.hasError) {
        cs.error = text;
        cs.hasError = true;
    }
    return true;
}

// Names the token that did not fit, which is the current one, so a rule must call this before
// moving on. At the end of the file the token text is empty.
bool config_parsErrorSyntax(Parser& p)
{
    const Token& t = config_scanPeek(p);
    return config_parsError(p, "Syntax Error in config file '" + p.path + "' at line " + std::to_string(t.line) +
                                   " at token '" + t.text + "'");
}

// "Error in config file" with a detail made of format text and argument.
bool config_parsError_S(Parser& p, int line, const char* detail, const char* argument)
{
    // Only the first "%s" is replaced, and by plain text insertion, so a percent sign in the
    // argument has no effect. The line is passed in because the scanner may already stand further
    // on.
    std::string d = detail;
    size_t at = d.find("%s");
    if (at != std::string::npos) d.replace(at, 2, argument ? argument : "");
    return config_parsError(p, "Error in config file '" + p.path + "' at line " + std::to_string(line) + "\n" + d);
}

const char* config_traceName(int code)
{
    switch (code) {
    case TOK_EOF: return "EOF";
    case TOK_COLON: return "`:'";
    case TOK_COMMA: return "`,'";
    case TOK_DESIGN: return "DESIGN";
    case TOK_EQUALS: return "`='";
    case TOK_IDENT: return "<Identifier>";
    case TOK_LBRACE: return "`{'";
    case TOK_LPAREN: return "'('";
    case TOK_LBRACKET: return "`['";
    case TOK_OPTION: return "OPTION";
    case TOK_RBRACE: return "`}'";
    case TOK_RPAREN: return "')'";
    case TOK_RBRACKET: return "`]'";
    case TOK_SEMI: return "`;'";
    case TOK_STRING: return "<String>";
    case TOK_SUBVIEW: return "SUBVIEW";
    case TOK_VIEW: return "VIEW";
    default: return "";
    }
}

// Runs one grammar rule between its two trace lines; answers true on failure.
template <class Body> bool config_rule(Parser& p, const char* name, Body body)
{
    if (cs.tracePars) {
        std::printf("%4d  ", config_line(p));
        for (int i = 0; i < p.depth; i++) std::fputs("|  ", stdout);
        std::fputs(name, stdout);
        if (std::string(name) != "Begin") {
            // Peeking may read a token, but it is the one the rule would read next, so tracing
            // leaves the parse unchanged.
            const Token& t = config_scanPeek(p);
            if (t.code == TOK_IDENT || t.code == TOK_STRING)
                std::printf("  `%s'", t.text.c_str());
            else
                std::printf("  %s", config_traceName(t.code));
        }
        std::fputc('\n', stdout);
    }
    // The depth counts whether or not the trace is on, and it is restored after failure too,
    // because the body returns here in both cases.
    p.depth++;
    bool failed = body();
    p.depth--;
    if (cs.tracePars) {
        std::printf("%4d  ", config_line(p));
        for (int i = 0; i < p.depth; i++) std::fputs(failed ? "|##" : "|  ", stdout);
        std::fputs("+\n", stdout);
    }
    return failed;
}

// ---- grammar ---------------------------------------------------------------------------------

bool config_parsElementList(Parser& p, LS** out);

// Item { Item }: a word, a string without quotes or a parenthesised list.
bool config_parsElement(Parser& p, LS** out)
{
    return config_rule(p, "Element", [&]() {
        // The list belongs to this rule until it is handed over through out at the end. Each
        // failing path destroys it and leaves out as it was.
        LS* element = kind_elementNew();
        // Items follow each other without a separator, so "a b (c, d)" is one element of three
        // items. The first token that cannot be an item ends the loop and stays current for the
        // caller to judge.
        for (;;) {
            const Token& t = config_scanPeek(p);
            if (t.code == TOK_IDENT) {
                lsAdd(element, LS_LAST, kind_itemWord(config_scanIdentifier(p)));
            } else if (t.code == TOK_STRING) {
                lsAdd(element, LS_LAST, kind_itemWord(config_scanString(p)));
            } else if (t.code == TOK_LPAREN) {
                // Each open parenthesis adds several calls to the stack, so this limit bounds the
                // recursion. Exactly CONFIG_MAX_NESTING levels are accepted; the next "(" is a
                // syntax error.
                if (p.nesting >= CONFIG_MAX_NESTING) {
                    lsDestroy(element);
                    return config_parsErrorSyntax(p);
                }
                config_scanNext(p);
                p.nesting++;
                LS* nested = nullptr;
                bool failed = config_parsElementList(p, &nested);
                p.nesting--;
                // When the inner list failed, its message is already recorded and the failure is
                // only passed on. A list that was read but lacks its ")" is reported here and must
                // be destroyed as well.
                if (failed || config_scanPeek(p).code != TOK_RPAREN) {
                    lsDestroy(nested);
                    lsDestroy(element);
                    return failed ? true : config_parsErrorSyntax(p);
                }
                lsAdd(element, LS_LAST, kind_itemList(nested));
            } else {
                break;
            }
            // Steps over the item just taken; after a nested list this is its closing parenthesis.
            config_scanNext(p);
        }
        // An element needs at least one item, so "key: ;" fails at the semicolon.
        if (lsIsEmpty(element)) {
            lsDestroy(element);
            return config_parsErrorSyntax(p);
        }
        *out = element;
        return false;
    });
}

bool config_parsElementList(Parser& p, LS** out)
{
    return config_rule(p, "ElementList", [&]() {
        LS* list = kind_elementListNew();
        for (;;) {
            LS* element = nullptr;
            if (config_parsElement(p, &element)) {
                lsDestroy(list);
                return true;
            }
            lsAdd(list, LS_LAST, element);
            if (config_scanPeek(p).code != TOK_COMMA) break;
            // After a comma another element is required, so "a, b," before a semicolon is a syntax
            // error.
            config_scanNext(p);
        }
        *out = list;
        return false;
    });
}

// identifier ":" ElementList [ "=" ElementList ] ";"
bool config_parsDefn(Parser& p)
{
    return config_rule(p, "Defn", [&]() {
        if (config_scanPeek(p).code != TOK_IDENT) return config_parsErrorSyntax(p);
        // The key is copied, since the next scan overwrites the token it comes from.
        std::string key = config_scanPeek(p).text;
        if (config_scanNext(p).code != TOK_COLON) return config_parsErrorSyntax(p);
        config_scanNext(p);
        LS* first = nullptr;
        if (config_parsElementList(p, &first)) return true;
        LS* selector = nullptr;
        // What the first list means is known only once the next token is seen. "k: a;" gives value
        // a and no selector; "k: a = b;" gives selector a and value b.
        LS* value = first;
        if (config_scanPeek(p).code == TOK_EQUALS) {
            config_scanNext(p);
            selector = first;
            value = nullptr;
            if (config_parsElementList(p, &value)) {
                lsDestroy(selector);
                return true;
            }
        }
        if (config_scanPeek(p).code != TOK_SEMI) {
            lsDestroy(selector);
            lsDestroy(value);
            return config_parsErrorSyntax(p);
        }
        config_scanNext(p);
        // The definition is recorded only once its semicolon has been read, so a broken one leaves
        // no trace. A null p.view means file level, and a null p.optionValue means that it holds
        // under no particular option value.
        propDefine(p.view, key.c_str(), value, selector, p.optionValue);
        return false;
    });
}

// OPTION string [ "[" { identifier [","] } "]" ] [ "=" string ]
bool config_parsOption(Parser& p)
{
    return config_rule(p, "Option", [&]() {
        if (config_scanPeek(p).code != TOK_OPTION) return config_parsErrorSyntax(p);
        if (config_scanNext(p).code != TOK_STRING) return config_parsErrorSyntax(p);
        // Takes the text between the quotes: position 1, two characters fewer than the whole. It
        // is a copy, because the next scan replaces the token.
        std::string name(config_scanPeek(p).text, 1, config_scanPeek(p).text.size() - 2);
        config_scanNext(p);
        LS* modifiers = nullptr;
        std::vector<std::pair<std::string, int>> words;  // each modifier with its line
        if (config_scanPeek(p).code == TOK_LBRACKET) {
            modifiers = lsCBNew(lsCBFree);
            config_scanNext(p);
            // Commas between modifiers may be left out, and one may stand before the bracket: "[a
            // b]", "[a, b]" and "[a, b,]" give the same list. "[]" gives an empty list, while no
            // brackets at all leave the list null.
            while (config_scanPeek(p).code == TOK_IDENT) {
                words.emplace_back(config_scanPeek(p).text, config_scanPeek(p).line);
                lsAdd(modifiers, LS_LAST, config_scanIdentifier(p));
                if (config_scanNext(p).code == TOK_COMMA) config_scanNext(p);
            }
            if (config_scanPeek(p).code != TOK_RBRACKET) {
                lsDestroy(modifiers);
                return config_parsErrorSyntax(p);
            }
            config_scanNext(p);
        }
        char* value = nullptr;
        if (config_scanPeek(p).code == TOK_EQUALS) {
            if (config_scanNext(p).code != TOK_STRING) {
                lsDestroy(modifiers);
                return config_parsErrorSyntax(p);
            }
            value = config_scanString(p);
            config_scanNext(p);
        }
        char* unknown = nullptr;
        // The parser owns the option value and must release the old one before taking the new. The
        // new one stays set for the definitions in the block that follows, until
        // config_parsOptionBlock releases it.
        optionValueDestroy(p.optionValue);
        p.optionValue = optionListAdd(p.options, memStr(name.c_str(), "config_parsOption"), value, modifiers, &unknown);
        if (unknown) {
            // A misspelt modifier would silently change what the view shows;
            // the load fails here, before anything refers to a half-read file.
            int modifierLine = config_line(p);
            for (const auto& w : words)
                if (w.first == unknown) {
                    modifierLine = w.second;
                    break;
                }
            config_parsError_S(p, modifierLine, "Unknown option modifier '%s'", unknown);
            memFree(unknown, "config_parsOption");
            return true;
        }
        return false;
    });
}

// SUBVIEW [ identifier ] "{" { Defn } "}" [ ";" ]
bool config_parsSubview(Parser& p)
{
    // Reached only from rules inside a view, so p.view is set. The body takes definitions only;
    // subviews do not nest.
    return config_rule(p, "Subview", [&]() {
        // Remembered at the keyword, so that a message about a duplicate names the line where the
        // subview starts.
        int line = config_scanPeek(p).line;
        char* name = nullptr;
        if (config_scanNext(p).code == TOK_IDENT) {
            name = config_scanIdentifier(p);
            config_scanNext(p);
        }
        if (config_scanPeek(p).code != TOK_LBRACE) {
            memFree(name, "config_parsSubview");
            return config_parsErrorSyntax(p);
        }
        // A second subview of the same name under the same option value
        // could never be found: refuse it.
        ViewConfig* view = p.view;
        // Subviews clash only when both name and option value agree. Two unnamed ones count as the
        // same name, and two outside any option block as the same value; one name may thus be used
        // again under another value.
        for (LSNODE* n = view->subviews->first; n; n = n->next) {
            ViewConfig* s = static_cast<ViewConfig*>(n->element);
            bool sameName = name ? s->subviewName && strICmp(s->subviewName, name) == 0 : !s->subviewName;
            bool sameKey = p.optionValue ? s->key && strICmp(s->key->name, p.optionValue->name) == 0 &&
                                               strICmp(s->key->value, p.optionValue->value) == 0
                                         : !s->key;
            if (sameName && sameKey) {
                // The message is built before the name is freed, as it holds the name's text.
                bool r = name ? config_parsError_S(p, line, "Duplicate subview '%s'", name)
                              : config_parsError_S(p, line, "Duplicate unnamed subview", nullptr);
                memFree(name, "config_parsSubview");
                return r;
            }
        }
        ViewConfig* subview = nullptr;
        // The subview gets its own copy of the option value, because the parser destroys its own
        // at the end of the option block.
        viewConfigAdd(view, VIEW_KIND_NONE, name, nullptr, optionValueDuplicate(p.optionValue, nullptr), &subview);
        memFree(name, "config_parsSubview");
        config_scanNext(p);
        // Definitions go to the subview from here on. Both ways out of the loop put the enclosing
        // view back; otherwise later definitions would land in the subview.
        p.view = subview;
        while (config_scanPeek(p).code == TOK_IDENT) {
            if (config_parsDefn(p)) {
                p.view = view;
                return true;
            }
        }
        p.view = view;
        if (config_scanPeek(p).code != TOK_RBRACE) return config_parsErrorSyntax(p);
        // The semicolon after the closing brace is optional, and one at most is taken.
        if (config_scanNext(p).code == TOK_SEMI) config_scanNext(p);
        return false;
    });
}

// Option ( ";" | "{" { inner } "}" [ ";" ] ), inner being the definitions
// (and, inside a view, subviews) that hold only under the option's value.
template <class Inner> bool config_parsOptionBlock(Parser& p, const char* rule, bool (*startsInner)(int), Inner inner)
{
    // Shared by the file-level and the view-level option rules, which differ in what may stand in
    // the braces: startsInner tells by its token code whether an inner construct begins, and inner
    // reads one. A plain semicolon declares the option without a block.
    return config_rule(p, rule, [&]() {
        bool failed = config_parsOption(p);
        if (!failed) {
            const Token& t = config_scanPeek(p);
            if (t.code == TOK_SEMI) {
                config_scanNext(p);
            } else if (t.code == TOK_LBRACE) {
                config_scanNext(p);
                while (!failed && startsInner(config_scanPeek(p).code)) failed = inner();
                // The loop also ends at a token that cannot start an inner construct. Unless that
                // is the closing brace, it is the syntax error.
                if (!failed) {
                    if (config_scanPeek(p).code != TOK_RBRACE)
                        failed = config_parsErrorSyntax(p);
                    else if (config_scanNext(p).code == TOK_SEMI)
                        config_scanNext(p);
                }
            } else {
                failed = config_parsErrorSyntax(p);
            }
        }
        // Runs after success and failure alike. If the value stayed set, definitions after the
        // block would be tied to it too.
        optionValueDestroy(p.optionValue);
        p.optionValue = nullptr;
        return failed;
    });
}

bool config_startsDefn(int code) { return code == TOK_IDENT; }
bool config_startsViewOptionDefn(int code) { return code == TOK_IDENT || code == TOK_SUBVIEW; }

// At file level the block takes definitions only, so SUBVIEW inside it is a syntax error.
bool config_parsLineOption(Parser& p)
{
    return config_parsOptionBlock(p, "LineOption", config_startsDefn, [&]() { return config_parsDefn(p); });
}

bool config_parsViewOptionDefn(Parser& p)
{
    return config_rule(p, "ViewOptionDefn", [&]() {
        if (config_scanPeek(p).code == TOK_SUBVIEW) return config_parsSubview(p);
        return config_parsDefn(p);
    });
}

// Inside a view the block may also hold subviews, each keyed by the option's value. Another OPTION
// in the block is not accepted.
bool config_parsViewOption(Parser& p)
{
    return config_parsOptionBlock(p, "ViewOption", config_startsViewOptionDefn,
                                  [&]() { return config_parsViewOptionDefn(p); });
}

bool config_parsViewDefn(Parser& p)
{
    return config_rule(p, "ViewDefn", [&]() {
        switch (config_scanPeek(p).code) {
        case TOK_IDENT: return config_parsDefn(p);
        case TOK_SUBVIEW: return config_parsSubview(p);
        case TOK_OPTION: return config_parsViewOption(p);
        default: return config_parsErrorSyntax(p);
        }
    });
}

// kind-identifier VIEW string "{" { ViewDefn } "}" [ ";" ]
bool config_parsView(Parser& p)
{
    return config_rule(p, "View", [&]() {
        // This refers to the parser's current token, so the word must be used before the first
        // config_scanNext below.
        const Token& word = config_scanPeek(p);
        // The kind is checked before the VIEW keyword. A definition that lacks its colon, such as
        // "foo bar;", is therefore reported as the unknown view kind 'foo'.
        ViewKind kind = view_kindFromWord(word.text.c_str());
        if (kind == VIEW_KIND_NONE)
            return config_parsError_S(p, word.line, "Unknown view kind '%s'", word.text.c_str());
        if (config_scanNext(p).code != TOK_VIEW) return config_parsErrorSyntax(p);
        if (config_scanNext(p).code != TOK_STRING) return config_parsErrorSyntax(p);
        char* name = config_scanString(p);
        if (config_scanNext(p).code != TOK_LBRACE) {
            memFree(name, "config_parsView");
            return config_parsErrorSyntax(p);
        }
        config_scanNext(p);
        // The view takes the file-level options as they stand now; options
        // declared inside go to its own copy only.
        OptionList* options = optionListDuplicate(p.options, nullptr);
        ViewConfig* view = nullptr;
        viewConfigAdd(nullptr, kind, name, options, nullptr, &view);
        memFree(name, "config_parsView");
        // The file-level list is put back after the body, whether it failed or not, so options
        // declared inside this view do not reach the views that follow.
        OptionList* outer = p.options;
        p.options = options;
        p.view = view;
        bool failed = false;
        for (;;) {
            int code = config_scanPeek(p).code;
            if (code == TOK_RBRACE || code == TOK_EOF) break;
            if ((failed = config_parsViewDefn(p))) break;
        }
        p.options = outer;
        p.view = nullptr;
        if (failed) return true;
        if (config_scanPeek(p).code != TOK_RBRACE) return config_parsErrorSyntax(p);
        if (config_scanNext(p).code == TOK_SEMI) config_scanNext(p);
        return false;
    });
}

bool config_parsLine(Parser& p)
{
    return config_rule(p, "Line", [&]() {
        const Token& t = config_scanPeek(p);
        if (t.code == TOK_OPTION) return config_parsLineOption(p);
        if (t.code != TOK_IDENT) return config_parsErrorSyntax(p);
        // A definition and a view both start with an identifier, so only the second token tells
        // them apart: a colon means a definition, anything else is read as a view.
        if (config_scanPeek2(p).code == TOK_COLON) return config_parsDefn(p);
        return config_parsView(p);
    });
}

bool config_parsBegin(Parser& p)
{
    return config_rule(p, "Begin", [&]() {
        // Stops at the first failing line; there is no recovery, so one message is reported per
        // parse. A line that succeeds has consumed at least one token, so the loop reaches the
        // end.
        while (config_scanPeek(p).code != TOK_EOF)
            if (config_parsLine(p)) return true;
        config_scanNext(p);
        return false;
    });
}

// Common to files and buffers. Definitions, views and file options of the previous configuration
// go first, so nothing mixes with the new one. After a failure the file options hold what was read
// up to that point. The error text points into cs.error and changes with the next analysis.
int config_run(const std::string& path, const char* data, size_t size, const char** errorText)
{
    prop_contextReset();
    view_tableReset();
    optionListDestroy(cs.fileOptions);
    cs.fileOptions = optionListNew();

    Parser p;
    p.path = path;
    p.data = data;
    p.size = size;
    p.options = cs.fileOptions;
    bool failed = config_parsBegin(p);
    optionValueDestroy(p.optionValue);
    if (errorText) *errorText = failed ? cs.error.c_str() : nullptr;
    return failed ? CONFIG_ERR_PARSE : CONFIG_OK;
}

void config_clearError(void)
{
    cs.error.clear();
    cs.hasError = false;
}

// stat follows symbolic links, so a link to a regular file counts. A missing path and a directory
// both answer false.
bool config_isRegularFile(const char* path)
{
    struct stat sb;
    return stat(path, &sb) == 0 && S_ISREG(sb.st_mode);
}

}  // namespace

void configInit(void)
{
    if (cs.uses++ == 0) {
        // The debug switch gets the address of the flag itself, so the flag must live as long as
        // the program; cs is static.
        debugRegister("config", "pars", DEBUG_TYPE_BOOL, &cs.tracePars);
        filInit();
        lsInit();
        cs.fileOptions = optionListNew();
    }
}

void configFinish(void)
{
    // Only the call that matches the first configInit releases anything. Texts and lists obtained
    // from configError and configFileOptions are no longer valid after it.
    if (cs.uses > 0 && --cs.uses == 0) {
        optionListDestroy(cs.fileOptions);
        cs.fileOptions = nullptr;
        filreplInputsDrop(kFilreplOwnerConfig);
        config_clearError();
        lsFinish();
        filFinish();
    }
}

int configAnalyze(const char* fileName, const char** errorText)
{
    config_clearError();
    if (errorText) *errorText = nullptr;
    // Without a name the configuration already loaded stays in place; only the last error is
    // cleared.
    if (!fileName) return CONFIG_OK;
    std::string path = fileName;
    // A name that is a regular file as given is used directly. Otherwise it is looked for below
    // conf/kenwise/configs/, and when nothing is located the given name stays, so that the error
    // message shows it.
    if (!config_isRegularFile(fileName)) {
        char* located = nullptr;
        qmshomeFile((std::string("conf/kenwise/configs/") + fileName).c_str(), &located);
        path = located ? located : fileName;
        memFree(located, "configAnalyze");
    }
    // Read only as a regular file, never waiting on a FIFO, and within a
    // limit far beyond any configuration: it is held whole.
    std::string content, why;
    // The limit is 16 times 1048576, or 16777216 bytes.
    bool readable = filsafeReadWhole(path.c_str(), size_t(16) << 20, content, &why);
    // The configuration read is an input of whatever is drawn from it.
    filreplInputsDrop(kFilreplOwnerConfig);
    // Only a file that was really read is registered. After a failed read the former input has
    // been dropped and none takes its place.
    if (readable) filreplInput(kFilreplOwnerConfig, path.c_str(), "view configuration");
    if (!readable) {
        // The parser is not started in this case, so the views and options of the previous
        // configuration remain.
        cs.error = "unable to open config file '" + path + "'";
        // What stands at the name when it is there but no file to read.
        if (why.compare(0, 3, "is ") == 0) cs.error += " (it " + why + ")";
        cs.hasError = true;
        if (errorText) *errorText = cs.error.c_str();
        return CONFIG_ERR_OPEN;
    }
    return config_run(path, content.data(), content.size(), errorText);
}

// The path serves messages only and is not opened. Null data counts as an empty configuration,
// whatever the size says, and succeeds. Nothing is registered as a file input here.
int configAnalyzeBuffer(const char* path, const char* data, size_t size, const char** errorText)
{
    config_clearError();
    return config_run(path ? path : "", data ? data : "", data ? size : 0, errorText);
}

const char* configError(void) { return cs.hasError ? cs.error.c_str() : nullptr; }

// Each analysis that reaches the parser destroys this list and makes a new one, so callers should
// ask again instead of keeping the pointer. It is null before configInit and after the last
// configFinish.
OptionList* configFileOptions(void) { return cs.fileOptions; }
