/*
 * Reads one source file into memory and hands it out as tokens, expanding macros, obeying
 * conditional directives and reporting references, line metrics and inactive regions through the
 * hooks. ppFileLanguage picks the C or C++ mode and loads the file; ppToken then pulls from
 * pp_Token, drops blanks, line feeds, directives and inactive text, and returns the code of what
 * remains. pp_Token cuts tokens with pp_scan, runs directives and switches between the file's text
 * and an expansion. The open file, the push-back slot and the line classifier are shared statics,
 * so one file is open at a time and closing it clears all three.
 */
#include "analyzer/pp.h"

#include "analyzer/eval.h"
#include "analyzer/fileread.h"
#include "analyzer/incl.h"
#include "analyzer/macro.h"
#include "analyzer/pphooks.h"
#include "analyzer/pptext.h"
#include "foundation/str.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

size_t macro_numberLen(const char* p, int language);

namespace {

// The open source and the place reached in it. pos points into text, or into expansion while
// inExpansion is set; resume is then the place in text behind the macro call. Neither string may
// change while pos points into it.
struct PpFile {
    std::string path;
    std::string text;
    const char* pos = nullptr;
    std::string expansion;
    bool inExpansion = false;
    const char* resume = nullptr;
    int mode = PP_MODE_CPP;
    uint32_t line = 1;
    uint32_t column = 0;
    // Line on which the active state was last left; the start of the region reported when it
    // returns.
    uint32_t inactiveStart = 0;
    int state = PP_NOFILE;
    // States of the enclosing conditionals, one entry for each #if, #ifdef or #ifndef still open;
    // the current state is not on it.
    std::vector<int> stack;
    bool lineStart = true;  // only blanks and comments so far on this source line
};

// One token given back by the parser's side. cls 0 marks the slot as empty, and text is a borrowed
// pointer into the file's buffers, not a copy.
struct PpPushBack {
    int cls = 0;
    int code = 0;
    uint32_t line = 0, column = 0;
    const char* text = nullptr;
    size_t length = 0;
};

// Line classifier state, carried across tokens.
struct PpClassify {
    // code and comment tell what the current line has held so far and start afresh at each line
    // feed. The other members tell what the text is inside of, so that a comment or literal can
    // span several calls.
    bool code = false;
    bool comment = false;
    bool inBlock = false;
    bool inLine = false;
    char quote = 0;
};

// Null while no file is open; the public functions test this before they use it.
std::unique_ptr<PpFile> pp_file;
// A null list stands for the built-in default extensions, which differs from an empty list, where
// no extension matches.
std::string* pp_cList = nullptr;
std::string* pp_cppList = nullptr;
PpPushBack pp_pushBack;
unsigned long pp_step = 0;
PgmProgressCallback pp_progress = nullptr;
// Line up to which progress has been reported, moved on by whole steps.
unsigned long pp_progressLine = 0;
PpClassify pp_class;
// Position given to queued references. It has to be set before a directive or an expansion runs,
// because the reference callbacks receive the name alone.
uint32_t pp_refLine = 0, pp_refColumn = 0;

int pp_traceDefine = 0, pp_traceInclude = 0, pp_traceMode = 0, pp_traceState = 0, pp_traceTrace = 0;
int pp_initCount = 0;

// Indexed by the state value, so the order has to follow the PP_ state constants.
const char* const pp_stateNames[] = {"Active", "False", "Inactive", "Nofile"};

inline bool pp_isIdStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

inline bool pp_isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

const char* pp_baseName(const std::string& path)
{
    // The result points into path and lives no longer than it; a path without a slash is returned
    // whole.
    size_t s = path.rfind('/');
    return path.c_str() + (s == std::string::npos ? 0 : s + 1);
}

// ---- Accounting -------------------------------------------------------------

// Character kinds for the runs that pp_textAccount passes over whole: 0 code
// and 1 blank outside comments and literals, 2 ends such a run; bit 2 set: a
// character that ends a run inside a block comment, bit 3: inside a line
// comment.
struct PpRunKinds {
    uint8_t kind[256];
    PpRunKinds()
    {
        for (int c = 0; c < 256; ++c) kind[c] = 0;
        for (unsigned char c : {' ', '\f', '\v', '\r'}) kind[c] = 1;
        for (unsigned char c : {'\n', '\t', '/', '\\', '"', '\'', '\0'}) kind[c] = 2;
        // The stop bits are added on top of kinds 0 to 2. The star shows why: it ends up as 4,
        // whose low bits are 0, so it passes as code outside comments yet stops a run inside a
        // block comment, where it may begin the closing mark.
        for (unsigned char c : {'\n', '\t', '*', '\0'}) kind[c] |= 4;
        for (unsigned char c : {'\n', '\t', '\0'}) kind[c] |= 8;
    }
};
const PpRunKinds pp_runKinds;

// Passes over the run at p that changes nothing but the column (and, outside
// comments and literals, marks the line as code).
inline const char* pp_accountRun(const char* p, const char* to, PpFile& f, PpClassify& k)
{
    // Inside a literal neither branch below moves p, so the caller goes through it character by
    // character and can mind the escapes.
    const char* from = p;
    if (k.inBlock || k.inLine) {
        uint8_t stop = k.inBlock ? 4 : 8;
        while (p < to && !(pp_runKinds.kind[static_cast<unsigned char>(*p)] & stop)) ++p;
    } else if (!k.quote) {
        bool code = false;
        for (; p < to; ++p) {
            uint8_t kind = pp_runKinds.kind[static_cast<unsigned char>(*p)] & 3;
            if (kind == 2) break;
            code |= kind == 0;
        }
        if (code) k.code = true;
    }
    // One column per byte is right here because tabs and line feeds stop a run in both branches.
    f.column += static_cast<uint32_t>(p - from);
    return p;
}

// Moves the file's line and column over source text and sorts its lines into code and comment for
// the metrics. The classifier carries over from call to call, so source text has to pass through
// here once and in order, while expansion text must stay out: it has no place in the source.
void pp_textAccount(const char* from, const char* to)
{
    PpFile& f = *pp_file;
    PpClassify& k = pp_class;
    const PpHooks* hooks = nullptr;  // asked only at a line end: most texts are one token
    for (const char* p = from; p < to; ++p) {
        p = pp_accountRun(p, to, f, k);
        if (p >= to) break;
        char c = *p;
        if (c == '\n') {
            if (!hooks) hooks = ppHooksGet();
            // Reported before the line number moves on, so the flags belong to the line that has
            // just ended.
            hooks->metLine(f.line, k.comment ? 1 : 0, k.code ? 1 : 0);
            f.line++;
            f.column = 0;
            // Looks back within this piece alone. A splice between tokens arrives as one piece
            // from pp_Token, so its backslash is there to be found.
            bool escaped = p > from && p[-1] == '\\';
            k.code = false;
            // The next line starts out as a comment line when a block comment is still open or a
            // backslash continues a line comment; an empty line within a block comment therefore
            // counts as comment.
            k.comment = k.inBlock || (k.inLine && escaped);
            // A plain line feed ends a line comment and also an unclosed literal, so a lone
            // apostrophe spoils one line at most. A continued literal makes the next line code
            // from its start.
            if (!escaped) {
                k.inLine = false;
                k.quote = 0;
            } else if (k.quote) {
                k.code = true;
            }
            continue;
        }
        // Columns count from 0 and a tab goes to the next multiple of 8: column 3 becomes 8,
        // column 8 becomes 16.
        if (c == '\t')
            f.column = (f.column / 8 + 1) * 8;
        else
            f.column++;
        if (k.inBlock) {
            // Both characters are taken together, so that the slash is not read again as the start
            // of a new comment.
            if (c == '*' && p + 1 < to && p[1] == '/') {
                k.inBlock = false;
                ++p;
                f.column++;
            }
            continue;
        }
        if (k.inLine) continue;
        if (k.quote) {
            // Passes the escaped character too, so that an escaped quote does not close the
            // literal. A backslash before a line feed is left to the line-feed branch, which has
            // to count the line.
            if (c == '\\' && p + 1 < to && p[1] != '\n') {
                ++p;
                f.column++;
            } else if (c == k.quote) {
                k.quote = 0;
            }
            continue;
        }
        switch (c) {
        case ' ':
        case '\f':
        case '\v':
        case '\r':
        case '\t': break;
        case '\\':
            // A backslash that splices lines is not code by itself.
            if (p + 1 < to && p[1] == '\n') break;
            k.code = true;
            break;
        case '/':
            if (p + 1 < to && (p[1] == '*' || p[1] == '/')) {
                k.comment = true;
                if (p[1] == '*')
                    k.inBlock = true;
                else
                    k.inLine = true;
                ++p;
                f.column++;
                break;
            }
            k.code = true;
            break;
        case '"':
        case '\'':
            k.code = true;
            k.quote = c;
            break;
        default: k.code = true; break;
        }
    }
}

// ---- Conditional state ------------------------------------------------------

void pp_stateSet(int newState, uint32_t endLine)
{
    PpFile& f = *pp_file;
    // PP_FALSE means that no branch of the conditional has been true yet, so a later one may be;
    // PP_INACTIVE means that none may become active any more. Moving between these two keeps the
    // start line, so a chain of skipped branches is reported as one region.
    if (f.state == PP_ACTIVE && newState != PP_ACTIVE) f.inactiveStart = f.line;
    if (newState == PP_ACTIVE && (f.state == PP_FALSE || f.state == PP_INACTIVE))
        ppHooksGet()->declInactive(f.inactiveStart, endLine);
    f.state = newState;
}

void pp_statePush(int newState)
{
    PpFile& f = *pp_file;
    if (pp_traceState)
        std::printf("PP: Push State -> %s  [%s, %lu]\n", pp_stateNames[f.state], pp_baseName(f.path),
                    static_cast<unsigned long>(f.line));
    // The enclosing state is saved before the new one is set, so the matching #endif returns to
    // whatever surrounded the conditional.
    f.stack.push_back(f.state);
    pp_stateSet(newState, f.line);
}

void pp_statePop()
{
    PpFile& f = *pp_file;
    // An #endif with nothing open is ignored.
    if (f.stack.empty()) return;
    if (pp_traceState)
        std::printf("PP: Pop State -> %s  [%s, %lu]\n", pp_stateNames[f.state], pp_baseName(f.path),
                    static_cast<unsigned long>(f.line));
    int saved = f.stack.back();
    f.stack.pop_back();
    pp_stateSet(saved, f.line);
}

void pp_stateChange(int newState, uint32_t endLine)
{
    // Replaces the current state without touching the stack: used for #elif and #else, and for
    // opening and closing the file.
    PpFile& f = *pp_file;
    if (pp_traceState)
        std::printf("PP: Set State -> %s  [%s, %lu]\n", pp_stateNames[newState], pp_baseName(f.path),
                    static_cast<unsigned long>(f.line));
    pp_stateSet(newState, endLine);
}

// ---- References -------------------------------------------------------------

void pp_queue(int hint, int kind, const char* name)
{
    ppHooksGet()->declCache(hint, kind, name, nullptr, pp_refLine, pp_refColumn, 0);
}

void pp_refUse(const char* name) { pp_queue(PP_HINT_MACRO, PP_REF_USE, name); }

void pp_refInactive(const char* name) { pp_queue(PP_HINT_MACRO, PP_REF_INACTIVE, name); }

// Every identifier of a directive's text except sizeof and defined.
void pp_refNames(const char* text)
{
    // Follows the state in force at the call, so a directive that changes the state has to record
    // its names first.
    int kind = pp_file->state == PP_ACTIVE ? PP_REF_USE : PP_REF_INACTIVE;
    std::string name;
    pp_forEachIdentifier(text, [&](const char* s, const char* e) {
        name.assign(s, e);
        if (name != "sizeof" && name != "defined") pp_queue(PP_HINT_MACRO, kind, name.c_str());
        return true;
    });
}

// ---- Directives ---------------------------------------------------------------

// Length of a directive token starting at the "#" at p: up to the first line
// feed that is not escaped and not inside a block comment or literal; the
// line feed belongs to it.
size_t pp_directiveLen(const char* p)
{
    // The caller guarantees the "#" at p; scanning starts behind it and stops at the terminating
    // zero at the latest.
    const char* s = p + 1;
    while (*s && *s != '\n') {
        // A spliced line feed does not end the directive, so a macro body spread over several
        // lines is one token.
        if (s[0] == '\\' && s[1] == '\n') {
            s += 2;
        } else if (s[0] == '/' && s[1] == '*') {
            s += 2;
            while (*s && !(s[0] == '*' && s[1] == '/')) ++s;
            // An unclosed comment has stopped at the terminating zero, which must not be stepped
            // over.
            if (*s) s += 2;
        } else if (s[0] == '/' && s[1] == '/') {
            while (*s && *s != '\n') {
                if (s[0] == '\\' && s[1] == '\n') ++s;
                ++s;
            }
        } else if (*s == '"' || *s == '\'') {
            // Literals are passed whole so that comment marks inside quotes are not taken for
            // comments. An unclosed one, such as the apostrophe in an #error text, stops at the
            // line feed.
            char q = *s++;
            while (*s && *s != q && *s != '\n') {
                if (*s == '\\' && s[1]) ++s;
                ++s;
            }
            if (*s == q) ++s;
        } else {
            ++s;
        }
    }
    if (*s == '\n') ++s;
    return static_cast<size_t>(s - p);
}

void pp_doIf(const char* e)
{
    PpFile& f = *pp_file;
    if (f.state == PP_ACTIVE) {
        // Macros are expanded before evaluation, and the names met on the way are recorded as uses
        // through the callback.
        std::string x = macroExpandLine(e, pp_refUse, 1);
        pp_statePush(evalExpression(x.c_str()) != 0 ? PP_ACTIVE : PP_FALSE);
    } else {
        macroRefLine(e, pp_refInactive);
        // Not PP_FALSE: #elif and #else turn PP_FALSE alone into active, so no branch of a
        // conditional nested in skipped text can come alive.
        pp_statePush(PP_INACTIVE);
    }
}

void pp_doIfdef(const char* n, bool negate)
{
    PpFile& f = *pp_file;
    // Recorded ahead of the push, so the name is marked by the state around the directive and not
    // by the outcome of its own test.
    pp_refNames(n);
    if (f.state == PP_ACTIVE) {
        int yes = negate ? macroCheckUndefined(n) : macroCheckDefined(n);
        pp_statePush(yes ? PP_ACTIVE : PP_FALSE);
    } else {
        pp_statePush(PP_INACTIVE);
    }
}

void pp_doElif(const char* e)
{
    PpFile& f = *pp_file;
    if (f.state == PP_ACTIVE) {
        // The branch just ended was the true one, so this condition is not evaluated and the rest
        // of the chain becomes inactive for good.
        macroRefLine(e, pp_refInactive);
        pp_stateChange(PP_INACTIVE, f.line);
    } else if (f.state == PP_FALSE) {
        std::string x = macroExpandLine(e, pp_refUse, 1);
        if (evalExpression(x.c_str()) != 0) {
            pp_stateChange(PP_ACTIVE, f.line - 1);
        } else {
            macroRefLine(e, pp_refInactive);
        }
    } else {
        macroRefLine(e, pp_refInactive);
    }
}

void pp_doElse()
{
    PpFile& f = *pp_file;
    // PP_INACTIVE falls through unchanged: either an earlier branch was taken or the whole
    // conditional lies in skipped text.
    if (f.state == PP_ACTIVE)
        pp_stateChange(PP_INACTIVE, f.line);
    else if (f.state == PP_FALSE)
        pp_stateChange(PP_ACTIVE, f.line - 1);
}

void pp_doDefine(const char* text)
{
    PpFile& f = *pp_file;
    const char* p = text;
    // The text has been normalised, so one blank at most stands before the name.
    if (*p == ' ') ++p;
    const char* e = p;
    while (*e && *e != ' ' && *e != '(') ++e;
    const char* nameEnd = e;
    // A #define without a name defines nothing and names no entity.
    if (nameEnd == p) return;
    // The macro module receives the whole text and cuts it up itself; the name and value found
    // below serve the trace and the recorder.
    if (f.state == PP_ACTIVE) macroFileDefine(text);
    if (*e == '(') {
        while (*e && *e != ')') ++e;
        if (*e) ++e;
    }
    std::string name(p, nameEnd);
    // For "MAX(a) a+1" the parameter list has been passed over and the value is "a+1"; for "LIMIT
    // 10" it is "10", and for "FLAG" it is empty.
    const char* value = *e == ' ' ? e + 1 : e;
    if (pp_traceDefine)
        std::printf("PP: Define '%s' '%s' [%lu,%lu]\n", name.c_str(), value, static_cast<unsigned long>(pp_refLine),
                    static_cast<unsigned long>(pp_refColumn));
    // A definition in skipped text is no definition: its name is recorded as an inactive
    // reference, without the value.
    if (f.state == PP_ACTIVE)
        ppHooksGet()->declCache(PP_HINT_MACRO, PP_REF_DEFINE, name.c_str(), value, pp_refLine, pp_refColumn, 1);
    else
        pp_queue(PP_HINT_MACRO, PP_REF_INACTIVE, name.c_str());
}

void pp_doUndef(const char* text)
{
    if (pp_file->state == PP_ACTIVE) macroFileUndefine(text);
    pp_refNames(text);
}

void pp_doInclude(const char* text)
{
    PpFile& f = *pp_file;
    const char* p = text;
    if (*p == ' ') ++p;
    std::string name;
    bool angle = false;
    if (*p == '"' || *p == '<') {
        char close = *p == '"' ? '"' : '>';
        angle = *p == '<';
        // Without the closing character the rest of the text is taken as the name.
        const char* e = std::strchr(p + 1, close);
        name.assign(p + 1, e ? e : p + std::strlen(p));
    } else {
        std::string expansion;
        const char* cursor = p;
        // In skipped text the macro is still expanded to learn the file name, but without a
        // callback, so no use is recorded.
        if (macroExpand(&cursor, f.state == PP_ACTIVE ? pp_refUse : nullptr, &expansion)) {
            const char* x = expansion.c_str();
            while (*x == ' ') ++x;
            if (*x == '"' || *x == '<') {
                // An expansion in angle brackets names a system header.
                char close = *x == '"' ? '"' : '>';
                angle = *x == '<';
                const char* s = x + 1;
                const char* e = s;
                while (*e && *e != close && *e != '\n') ++e;
                name.assign(s, e);
            } else {
                name = expansion;
            }
        } else {
            // A word that is neither quoted nor a macro is taken as the file name up to the first
            // blank.
            const char* e = p;
            while (*e && *e != ' ') ++e;
            name.assign(p, e);
        }
    }
    // An #include in skipped text is not looked up; the name goes into the record as it was
    // written.
    if (f.state != PP_ACTIVE) {
        pp_queue(PP_HINT_FILE, PP_REF_INACTIVE, name.c_str());
        return;
    }
    std::string full;
    // Zero means found, with the resolved name in full. A file not found is recorded under its
    // written name with one of the unknown kinds. Either way no tokens of the included file are
    // read here: the current file stays open.
    bool found = inclDo(f.path.c_str(), name.c_str(), angle ? 1 : 0, &full) == 0;
    const std::string& shown = found ? full : name;
    if (pp_traceInclude)
        std::printf("PP: %s '%s' [%lu,%lu]\n",
                    found ? (angle ? "SysInclude" : "Include") : (angle ? "Unknown SysInclude" : "Unknown Include"),
                    shown.c_str(), static_cast<unsigned long>(pp_refLine), static_cast<unsigned long>(pp_refColumn));
    int kind = found ? (angle ? PP_REF_SYSINCLUDE : PP_REF_INCLUDE)
                     : (angle ? PP_REF_UNKNOWNSYSINCLUDE : PP_REF_UNKNOWNINCLUDE);
    pp_queue(PP_HINT_NONE, kind, shown.c_str());
}

void pp_handleDirective(const char* start, size_t length, uint32_t line, uint32_t column)
{
    // Starts behind the "#" and drops leading blanks and comments, so "#  define" and "#define"
    // both begin with the keyword.
    std::string text = pp_textNormalise(start + 1, start + length, true);
    // Set before the dispatch because the handlers record their references at this position.
    pp_refLine = line;
    pp_refColumn = column;
    if (pp_traceTrace)
        std::printf("PP: '%s' [%lu,%lu]\n", text.c_str(), static_cast<unsigned long>(line),
                    static_cast<unsigned long>(column));
    const char* rest = nullptr;
    if (pp_word(text, "ifdef", &rest))
        pp_doIfdef(rest, false);
    else if (pp_word(text, "ifndef", &rest))
        pp_doIfdef(rest, true);
    else if (pp_word(text, "if", &rest))
        pp_doIf(rest);
    else if (pp_word(text, "elif", &rest))
        pp_doElif(rest);
    else if (pp_word(text, "else", &rest))
        pp_doElse();
    else if (pp_word(text, "endif", &rest))
        pp_statePop();
    else if (pp_word(text, "include", &rest))
        pp_doInclude(rest);
    else if (pp_word(text, "define", &rest))
        pp_doDefine(rest);
    else if (pp_word(text, "undef", &rest))
        pp_doUndef(rest);
    // #line, #error, #pragma and the rest have no effect here.
}

// ---- Files ------------------------------------------------------------------

void pp_fileDestroy()
{
    // Closes the file from the inside out: the open conditionals are unwound first, so that a
    // region left open by a missing #endif is still reported, and then everything that refers to
    // the file's text is cleared. Calling it with no file open does nothing.
    if (!pp_file) return;
    while (!pp_file->stack.empty()) pp_statePop();
    // A stray #else can leave the file inactive with nothing pushed; its
    // region still ends here.
    if (pp_file->state == PP_FALSE || pp_file->state == PP_INACTIVE) pp_stateSet(PP_ACTIVE, pp_file->line);
    if (pp_file->state != PP_NOFILE) pp_stateChange(PP_NOFILE, pp_file->line);
    pp_file.reset();
    // A pushed-back token may point into the text just released, so it goes with the file.
    pp_pushBack = PpPushBack();
    pp_class = PpClassify();
    macroSetSource(nullptr);
}

int pp_fileNew(const char* path, int mode)
{
    static const char* const modeNames[] = {"Default", "AnsiC", "C++", "K&R"};
    if (mode < 0 || mode > 3) mode = 0;
    if (pp_traceMode) std::printf("PP Mode: '%s' %s\n", path ? path : "", modeNames[mode]);
    std::string text;
    // The new text is read before the old file is closed, so a failed read leaves the previous
    // file open and untouched.
    if (!path || fileReadSource(path, &text) != 0) return 1;
    pp_fileDestroy();
    pp_file.reset(new PpFile());
    PpFile& f = *pp_file;
    f.path = path;
    f.text.swap(text);
    f.pos = f.text.c_str();
    f.mode = mode == 0 ? PP_MODE_CPP : mode;
    // Stays PP_NOFILE until the progress callback has agreed, so closing after a refusal makes no
    // state change and reports no region.
    f.state = PP_NOFILE;
    pp_class = PpClassify();
    if (pp_progress) {
        if (pp_progress(path)) {
            pp_fileDestroy();
            return 1;
        }
        pp_progressLine = 0;
    }
    // The macro module and the lexer number the languages in their own way: 0 for ANSI C, 1 for
    // C++, 2 for the remaining mode.
    int language = f.mode == PP_MODE_ANSIC ? 0 : f.mode == PP_MODE_CPP ? 1 : 2;
    macroSetLanguage(language);
    ppHooksGet()->lexSetLanguage(language);
    macroSetSource(f.text.c_str());
    // Comes last, when the language and the macro source are in place for the first token.
    pp_stateChange(PP_ACTIVE, f.line);
    return 0;
}

const std::string& pp_list(std::string* list, const char* dflt)
{
    // Shared by calls that fall back to the default: a second one overwrites what the first
    // returned. ppFileLanguage therefore copies each result into a string of its own.
    static std::string d;
    if (list) return *list;
    d = dflt;
    return d;
}

bool pp_listHas(const std::string& list, const std::string& ext)
{
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && (list[i] == ' ' || list[i] == ',' || list[i] == '.')) ++i;
        size_t j = i;
        while (j < list.size() && !(list[j] == ' ' || list[j] == ',' || list[j] == '.')) ++j;
        // The whole entry has to match, case included: "C" in the list does not cover "c". An
        // empty extension matches nothing, because empty entries are not compared.
        if (j > i && list.compare(i, j - i, ext) == 0 && j - i == ext.size()) return true;
        i = j;
    }
    return false;
}

// ---- Raw tokens ---------------------------------------------------------------

struct PpOp {
    const char* text;
    int code;
};

// Longest spelling first within each leading character.
const PpOp pp_ops[] = {{"&&", 8},  {"&=", 9},  {"&", 7},    {"->*", 11}, {"->", 10}, {"-=", 39}, {"--", 40},
                       {"-", 38},  {"||", 13}, {"|=", 14},  {"|", 12},   {"^=", 16}, {"^", 15},  {"::", 18},
                       {":", 17},  {",", 19},  {"...", 21}, {".*", 22},  {".", 20},  {"==", 24}, {"=", 23},
                       {"!=", 41}, {"!", 25},  {">>=", 29}, {">>", 28},  {">=", 27}, {">", 26},  {"<<=", 35},
                       {"<<", 33}, {"<=", 32}, {"<", 31},   {"{", 30},   {"}", 48},  {"(", 36},  {")", 49},
                       {"[", 37},  {"]", 50},  {"?", 47},   {";", 51},   {"/=", 53}, {"/", 52},  {"*=", 55},
                       {"*", 54},  {"~", 56},  {"%=", 43},  {"%", 42},   {"+=", 45}, {"++", 46}, {"+", 44}};

// The spellings of each leading character lie together in pp_ops: where they
// start, and how many, by that character, so that an operator token tries
// only its own few.
struct PpOpIndex {
    uint8_t start[256] = {};
    uint8_t count[256] = {};
    uint8_t length[sizeof pp_ops / sizeof pp_ops[0]] = {};
    PpOpIndex()
    {
        for (size_t i = 0; i < sizeof pp_ops / sizeof pp_ops[0]; ++i) {
            unsigned char c = static_cast<unsigned char>(pp_ops[i].text[0]);
            // A count of 0 marks the first spelling seen for this character. This relies on
            // spellings being adjacent: "&" gets start 0 and count 3, "-" start 3 and count 5.
            if (!count[c]) start[c] = static_cast<uint8_t>(i);
            ++count[c];
            length[i] = static_cast<uint8_t>(std::strlen(pp_ops[i].text));
        }
    }
};
const PpOpIndex pp_opIndex;

size_t pp_operator(const char* p, int* code)
{
    unsigned char c = static_cast<unsigned char>(p[0]);
    // A character without an entry has count 0, so the loop does not run. For "->x" the entry
    // "->*" fails and "->" is taken, with length 2.
    for (size_t i = pp_opIndex.start[c], e = i + pp_opIndex.count[c]; i < e; ++i) {
        size_t n = pp_opIndex.length[i];
        if (std::strncmp(pp_ops[i].text, p, n) == 0) {
            *code = pp_ops[i].code;
            return n;
        }
    }
    *code = 57;
    // A byte not in the table still makes a token of length 1, so the scan keeps moving.
    return 1;
}

// A C++ raw string R"delim( ... )delim" at p (p at the quote); 0 when the
// text there is not a well-formed raw string opening.
size_t pp_rawStringLen(const char* p)
{
    const char* d = p + 1;
    const char* s = d;
    // The delimiter may have up to 16 characters, without blanks, parentheses, backslashes or
    // quotes.
    while (*s && *s != '(' && s - d < 16) {
        if (*s == ' ' || *s == ')' || *s == '\\' || *s == '\t' || *s == '\n' || *s == '"') return 0;
        ++s;
    }
    if (*s != '(') return 0;
    // For "ab(x)ab" with its quotes the delimiter length is 2; the closing parenthesis is at
    // offset 5, and 5 + 2 + 2 gives the full length of 9.
    size_t dl = static_cast<size_t>(s - d);
    for (const char* e = s + 1; *e; ++e)
        if (*e == ')' && std::strncmp(e + 1, d, dl) == 0 && e[1 + dl] == '"')
            return static_cast<size_t>(e + 2 + dl - p);
    return 0;
}

// Length of a literal prefix (L, u, U, u8, and the raw forms in C++) before
// a quote at p; *raw tells a raw string.
size_t pp_literalPrefix(const char* p, bool cpp, bool* raw)
{
    *raw = false;
    size_t n = 0;
    if (p[0] == 'u' && p[1] == '8')
        n = 2;
    else if (p[0] == 'L' || p[0] == 'u' || p[0] == 'U')
        n = 1;
    // The raw forms are tried first, with n counting the encoding part: u8R before a quote gives 2
    // and returns 3.
    if (cpp && p[n] == 'R' && p[n + 1] == '"') {
        *raw = true;
        return n + 1;
    }
    // The prefix counts only directly before a quote; otherwise the result is 0 and a word such as
    // "Lower" is read as an identifier.
    if (n && (p[n] == '"' || p[n] == '\'')) return n;
    if (cpp && p[0] == 'R' && p[1] == '"') {
        *raw = true;
        return 1;
    }
    return 0;
}

// Reads one token at p; *cls and *code describe it; returns its length.
size_t pp_scan(const char* p, bool source, bool skipping, bool lineStart, int* cls, int* code)
{
    PpFile& f = *pp_file;
    unsigned char c = static_cast<unsigned char>(*p);
    *code = 0;
    if (c == ' ' || c == '\t') {
        const char* s = p;
        while (*s == ' ' || *s == '\t') ++s;
        *cls = PP_CLASS_BLANK;
        return static_cast<size_t>(s - p);
    }
    if (c == '\n') {
        *cls = PP_CLASS_NEWLINE;
        return 1;
    }
    // In skipped text a "#" starts a directive only as the first thing on its line apart from
    // blanks and comments; in active source text its place does not matter, and in an expansion it
    // is an operator.
    if (c == '#' && source && (!skipping || lineStart)) {
        *cls = PP_CLASS_DIRECTIVE;
        return pp_directiveLen(p);
    }
    if (c == '/' && (p[1] == '/' || p[1] == '*')) {
        const char* s = p + 2;
        if (p[1] == '*') {
            for (;;) {
                const char* star = std::strchr(s, '*');
                if (!star) {
                    // An unclosed block comment takes the rest of the text.
                    s += std::strlen(s);
                    break;
                }
                if (star[1] == '/') {
                    s = star + 2;
                    break;
                }
                s = star + 1;
            }
        } else {
            while (*s && *s != '\n') {
                if (s[0] == '\\' && s[1] == '\n') ++s;
                ++s;
            }
            // A line comment includes its line feed, so no separate line-feed token follows;
            // pp_Token checks for this when it sets lineStart.
            if (*s) ++s;
        }
        *cls = PP_CLASS_COMMENT;
        *code = 2;
        return static_cast<size_t>(s - p);
    }
    bool raw = false;
    size_t pre = pp_isIdStart(c) ? pp_literalPrefix(p, f.mode == PP_MODE_CPP, &raw) : 0;
    if (c == '"' || c == '\'' || pre) {
        size_t n = 0;
        if (raw) n = pp_rawStringLen(p + pre);
        // Also the fallback for a raw prefix without a well-formed raw string behind it.
        if (!n) n = pp_literalLen(p + pre);
        bool isChar = p[pre] == '\'';
        *cls = isChar ? PP_CLASS_CHAR : PP_CLASS_STRING;
        *code = isChar ? 1 : 6;
        return pre + n;
    }
    if (pp_isDigit(c) || (c == '.' && pp_isDigit(static_cast<unsigned char>(p[1])))) {
        size_t n = macro_numberLen(p, f.mode == PP_MODE_CPP ? 1 : 0);
        // Decided before the digits are looked at, since in 0x1E the E is a digit and not an
        // exponent.
        bool radix = c == '0' && (p[1] == 'x' || p[1] == 'X' || p[1] == 'b' || p[1] == 'B') && n > 2;
        int num = 3;
        if (radix) {
            num = 5;
        } else {
            bool fraction = false, suffix = false;
            for (size_t i = 0; i < n; ++i) {
                char x = p[i];
                if (x == '.' || x == 'e' || x == 'E')
                    fraction = true;
                else if (pp_isIdStart(static_cast<unsigned char>(x)))
                    suffix = true;
            }
            // A suffix matters only without a fraction or exponent: 10 and 1.5f both keep code 3,
            // while 10L gets 5, the same as 0x1E.
            if (!fraction && suffix) num = 5;
        }
        *cls = PP_CLASS_NUMBER;
        *code = num;
        return n;
    }
    if (pp_isIdStart(c)) {
        size_t n = 1;
        while (strIsIdChar(static_cast<unsigned char>(p[n]))) ++n;
        *cls = PP_CLASS_IDENT;
        *code = 4;
        return n;
    }
    *cls = PP_CLASS_OPERATOR;
    return pp_operator(p, code);
}

void pp_registerSwitches()
{
    ppDebugRegister("pp", "define", &pp_traceDefine);
    ppDebugRegister("pp", "include", &pp_traceInclude);
    ppDebugRegister("pp", "mode", &pp_traceMode);
    ppDebugRegister("pp", "state", &pp_traceState);
    ppDebugRegister("pp", "trace", &pp_traceTrace);
}

}  // namespace

// Normalised copy of a directive's text: comments and runs of blanks become
// one blank, line feeds go, literals are kept as written. The include
// module's guard scan joins a backslash-newline's two sides (spliceIsBlank
// false); the directive reader makes it a blank. A line comment runs to the
// first line feed not escaped; s never starts with a blank (blank() adds
// none to an empty text), so only the trailing one needs dropping.
std::string pp_textNormalise(const char* p, const char* end, bool spliceIsBlank)
{
    std::string s;
    auto blank = [&s]() {
        if (!s.empty() && s.back() != ' ') s += ' ';
    };
    while (p < end) {
        char c = *p;
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r') {
            blank();
            ++p;
        } else if (c == '\\' && p + 1 < end && p[1] == '\n') {
            if (spliceIsBlank) blank();
            p += 2;
        } else if (c == '\n') {
            ++p;
        } else if (c == '/' && p + 1 < end && p[1] == '*') {
            p += 2;
            while (p < end && !(p[0] == '*' && p + 1 < end && p[1] == '/')) ++p;
            // An unclosed comment leaves p at end, and stepping on by 2 would pass it.
            p = p < end ? p + 2 : end;
            blank();
        } else if (c == '/' && p + 1 < end && p[1] == '/') {
            while (p < end && *p != '\n') {
                if (p[0] == '\\' && p + 1 < end && p[1] == '\n') ++p;
                ++p;
            }
            blank();
        } else if (c == '"' || c == '\'') {
            s += c;
            ++p;
            while (p < end && *p != c && *p != '\n') {
                if (*p == '\\' && p + 1 < end) {
                    // A splice inside a literal vanishes without a blank, whatever spliceIsBlank
                    // says, so that the literal's content is not changed.
                    if (p[1] == '\n') {
                        p += 2;
                        continue;
                    }
                    // Copies the backslash here and the escaped character just below, so that an
                    // escaped quote does not end the literal.
                    s += *p++;
                }
                s += *p++;
            }
            if (p < end && *p == c) s += *p++;
        } else {
            s += c;
            ++p;
        }
    }
    if (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Expects p at the opening quote and counts both quotes when the literal is closed. An unclosed
// one ends before the line feed, which stays a token of its own; an escaped line feed is crossed.
size_t pp_literalLen(const char* p)
{
    char q = *p;
    const char* s = p + 1;
    while (*s && *s != q && *s != '\n') {
        if (*s == '\\' && s[1]) ++s;
        ++s;
    }
    if (*s == q) ++s;
    return static_cast<size_t>(s - p);
}

void ppInit()
{
    // Later calls raise the count and register nothing again.
    if (pp_initCount++) return;
    pp_registerSwitches();
}

void ppSetLanguageExt(const char* cList, const char* cppList)
{
    delete pp_cList;
    delete pp_cppList;
    // A null list becomes an empty one, not the default: after this call the built-in extensions
    // no longer apply until ppReset.
    pp_cList = new std::string(cList ? cList : "");
    pp_cppList = new std::string(cppList ? cppList : "");
}

void ppReset()
{
    delete pp_cList;
    delete pp_cppList;
    pp_cList = nullptr;
    pp_cppList = nullptr;
}

void ppSetProgress(unsigned long step, PgmProgressCallback callback)
{
    // With a step of 0 the callback is still asked when a file opens, but not while it is read.
    pp_step = step;
    pp_progress = callback;
    pp_progressLine = 0;
}

int ppFile(const char* path) { return ppFileLanguage(path, PP_MODE_DEFAULT); }

// Whether the file's language was named (a mode given, or its extension
// listed) rather than taken by default.
bool pp_languageNamed = false;

int ppLanguageNamed(void) { return pp_languageNamed ? 1 : 0; }

int ppFileLanguage(const char* path, int mode)
{
    pp_languageNamed = mode != PP_MODE_DEFAULT;
    if (mode == PP_MODE_DEFAULT && path) {
        const char* slash = std::strrchr(path, '/');
        // The dot is searched for behind the last slash, so a dot in a folder name gives no
        // extension.
        const char* dot = std::strrchr(slash ? slash : path, '.');
        std::string ext = dot ? dot + 1 : "";
        const std::string cl = pp_list(pp_cList, "c");
        const std::string cppl = pp_list(pp_cppList, "cpp cxx cc C");
        // A listed extension beats "*": with "*" for C and "cpp" for C++, x.cpp is read as C++ and
        // x.h as C. An extension in both lists counts as C.
        if (pp_listHas(cl, ext))
            mode = PP_MODE_ANSIC;
        else if (pp_listHas(cppl, ext))
            mode = PP_MODE_CPP;
        else if (cl == "*")
            mode = PP_MODE_ANSIC;
        else if (cppl == "*")
            mode = PP_MODE_CPP;
        pp_languageNamed = mode != PP_MODE_DEFAULT;
    }
    return pp_fileNew(path, mode);
}

void ppClose() { pp_fileDestroy(); }

int pp_Token(int* code, uint32_t* line, uint32_t* column, const char** text, size_t* length)
{
    if (pp_pushBack.cls) {
        PpPushBack b = pp_pushBack;
        // Emptied before returning, so the token is delivered once.
        pp_pushBack = PpPushBack();
        *code = b.code;
        *line = b.line;
        *column = b.column;
        *text = b.text;
        *length = b.length;
        return b.cls;
    }
    for (;;) {
        if (!pp_file) {
            *code = 0;
            *line = 0;
            *column = 0;
            *text = nullptr;
            *length = 0;
            return PP_CLASS_END;
        }
        PpFile& f = *pp_file;
        const char* p = f.pos;
        while (*p == '\f' || *p == '\v' || (p[0] == '\\' && p[1] == '\n')) p += *p == '\\' ? 2 : 1;
        // Form feeds and splices between tokens are accounted for in source text alone; an
        // expansion takes up no room in the source.
        if (!f.inExpansion && p != f.pos) pp_textAccount(f.pos, p);
        f.pos = p;
        if (!*p) {
            // At the end of an expansion reading goes on behind the macro call. At the end of the
            // source the file is closed, and the next turn of the loop returns PP_CLASS_END.
            if (f.inExpansion) {
                f.inExpansion = false;
                f.pos = f.resume;
                continue;
            }
            pp_fileDestroy();
            continue;
        }
        bool source = !f.inExpansion;
        bool skipping = f.state != PP_ACTIVE;
        int cls, tcode;
        size_t n = pp_scan(p, source, skipping, f.lineStart, &cls, &tcode);
        // Taken before the token is accounted for, so this is where it starts. Tokens of an
        // expansion share one position, the one just behind the macro call, because line and
        // column stand still meanwhile.
        uint32_t tline = f.line, tcolumn = f.column;
        // Identifiers in an expansion or in skipped text are passed on without being offered to
        // macroExpand here.
        if (cls == PP_CLASS_IDENT && source && !skipping) {
            // Swapped with the file's expansion text, so that both buffers
            // are reused from one expansion to the next.
            static std::string expansion;
            expansion.clear();
            const char* cursor = p;
            pp_refLine = tline;
            pp_refColumn = tcolumn;
            if (macroExpand(&cursor, pp_refUse, &expansion)) {
                // The call is accounted for as written, arguments included, so a call spread over
                // several lines keeps the line count right.
                pp_textAccount(p, cursor);
                f.lineStart = false;
                f.expansion.swap(expansion);
                f.resume = cursor;
                f.inExpansion = true;
                f.pos = f.expansion.c_str();
                continue;
            }
        }
        f.pos = p + n;
        if (cls == PP_CLASS_DIRECTIVE) {
            // Runs before the directive's text is accounted for: f.line still names the
            // directive's own first line, on which the limits of inactive regions depend.
            pp_handleDirective(p, n, tline, tcolumn);
            if (!pp_file) continue;
        }
        if (source) {
            pp_textAccount(p, p + n);
            // A directive carries its own line feed and a line comment usually does, so these
            // start a new line as well as the line-feed token.
            if (cls == PP_CLASS_NEWLINE || cls == PP_CLASS_DIRECTIVE || (cls == PP_CLASS_COMMENT && p[n - 1] == '\n'))
                f.lineStart = true;
            else if (cls != PP_CLASS_BLANK && cls != PP_CLASS_COMMENT)
                f.lineStart = false;
        }
        *code = tcode;
        *line = tline;
        *column = tcolumn;
        *text = p;
        *length = n;
        return cls;
    }
}

void ppTokenUnget(int cls, int code, uint32_t line, uint32_t column, const char* text, size_t length)
{
    // There is room for one token: a second call before the next read replaces the first. cls has
    // to be non-zero or the slot counts as empty, and text must still be valid when the token is
    // read again.
    pp_pushBack.cls = cls;
    pp_pushBack.code = code;
    pp_pushBack.line = line;
    pp_pushBack.column = column;
    pp_pushBack.text = text;
    pp_pushBack.length = length;
}

int ppToken(uint32_t* line, uint32_t* column, const char** text, size_t* length)
{
    for (;;) {
        // With neither a file nor a pushed-back token there is nothing to read, and code 0 tells
        // the caller so.
        if (!pp_file && !pp_pushBack.cls) {
            *line = 0;
            *column = 0;
            *text = nullptr;
            *length = 0;
            return 0;
        }
        int code;
        uint32_t l, c;
        const char* t;
        size_t n;
        int cls = pp_Token(&code, &l, &c, &t, &n);
        if (cls == PP_CLASS_END) {
            *line = 0;
            *column = 0;
            *text = nullptr;
            *length = 0;
            return 0;
        }
        if (cls == PP_CLASS_DIRECTIVE) {
            // Directives have already taken effect in pp_Token; what is left is to pass assembler
            // regions on. The length is tested first, so that the comparison stays inside the
            // token.
            if ((n >= 4 && std::strncmp(t, "#asm", 4) == 0) || (n >= 11 && std::strncmp(t, "#pragma asm", 11) == 0))
                ppHooksGet()->asmRegion(t, n);
            continue;
        }
        if (cls == PP_CLASS_NEWLINE) {
            if (pp_step && pp_progress && pp_file && pp_file->line >= pp_progressLine + pp_step) {
                if (pp_progress(pp_file->path.c_str())) {
                    // A refusal closes the file, so the caller sees the same code 0 as at the end
                    // of the source.
                    pp_fileDestroy();
                    continue;
                }
                pp_progressLine += pp_step;
            }
            continue;
        }
        if (cls == PP_CLASS_BLANK) continue;
        // Without a file the token came from the push-back slot and is passed on as active.
        int state = pp_file ? pp_file->state : PP_ACTIVE;
        if (state != PP_ACTIVE) {
            if (cls == PP_CLASS_IDENT) {
                // Copied because token text is not zero-terminated. In skipped text identifiers
                // leave an inactive reference, and the other tokens, comments included, are
                // dropped.
                std::string name(t, n);
                ppHooksGet()->declCache(PP_HINT_NONE, PP_REF_INACTIVE, name.c_str(), nullptr, l, c, 0);
            }
            continue;
        }
        *line = l;
        *column = c;
        *text = t;
        *length = n;
        return code;
    }
}

void ppPosition(const char** path, uint32_t* line, uint32_t* column)
{
    // Each output pointer may be null. Without an open file the path is null and the numbers are
    // 0; otherwise the path belongs to the file and is valid until it closes.
    if (path) *path = pp_file ? pp_file->path.c_str() : nullptr;
    if (line) *line = pp_file ? pp_file->line : 0;
    if (column) *column = pp_file ? pp_file->column : 0;
}

const char* ppFileName() { return pp_file ? pp_file->path.c_str() : nullptr; }

int ppState() { return pp_file ? pp_file->state : PP_NOFILE; }
