// Macro definitions and expansion.
//
// Tables: the run's global define list (project macros), the file macro table
// of the source file being analysed (rebuilt from the global list for every
// file), the compiler macro table (the applied compiler definition's macros,
// process-wide, cleared when another definition is applied) and private
// variant tables held by the include cache. Lookup searches the file table
// (or, inside `macroTableExpandLine`, the given variant table) and then the
// compiler table. System macros (__LINE__, __FILE__, __DATE__, __TIME__, and
// __STDC__ in C, __cplusplus in C++; none in K&R) are defined as well.
//
// Expansion follows C: replacements are rescanned, a macro is not expanded
// again inside its own replacement (used-sets), arguments are fully expanded
// before substitution except as operands of # and ##, ## joins the tokens
// around it (blanks dropped, repeatedly in one value, empty arguments join to
// nothing), variadic parameters ("...", "name...") collect the remaining
// arguments, and ", ## __VA_ARGS__" drops the comma when the arguments are
// empty. Every expansion is bounded in work (all token copies, arguments and
// their pre-expansion included), in text made by # and ##, and in nesting, so
// no text can make it run away: an invocation that would overrun the bound
// stays as written, arguments unexpanded, and so does the rest.
//
// Records are immutable once parsed and shared between the tables that hold
// them; a `MacroDef*` stays valid while any table holds the definition.
#ifndef KENWISE_ANALYZER_MACRO_H
#define KENWISE_ANALYZER_MACRO_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct MacroDef;
struct MacroTable;
// Names undefined by a variant table's header; found by any string-like key
// (std::less<>), so that a look-up makes no copy of the name.
typedef std::set<std::string, std::less<>> MacroNameSet;

// Called once per reported macro name; the name is valid during the call.
typedef void (*MacroRefCallback)(const char* name);

void macroInit();

// Global define list (project macros) of a run.
void macroGlobalBegin();
// Parses and appends; returns the record (null without a list).
MacroDef* macroGlobalDefine(const char* text);
void macroDefineInfo(const MacroDef* def, const char** name, const char** params, const char** value);
void macroGlobalEnd();
// Drops the file table and the global list; language back to C++.
void macroReset();

// Compiler macro table: parsed into the process-wide table, replacing an
// entry of the same name.
void macroCompilerDefine(const char* text);
// Empties the compiler macro table and the answers of macroCompilerHas;
// called when another compiler definition is applied, so that its macros do
// not mix with the previous one's.
void macroCompilerClear();
// What one of the compiler's query operators answers for one name on #if
// lines: "__has_attribute(noreturn)", or with a value,
// "__has_cpp_attribute(nodiscard)=201907L" (1 without). The operators are
// __has_attribute, __has_builtin, __has_feature, __has_extension,
// __has_cpp_attribute and __has_c_attribute; an attribute's name is kept
// without enclosing "__" ("__noreturn__" asks for "noreturn"). A name that
// no entry lists answers 0. Other texts are ignored.
void macroCompilerHas(const char* text);

// Answers "__has_include(<name>)" (angle 1) and "__has_include("name")" on
// #if lines: non-zero when the include search finds the header from the file
// being read; with `next`, searching only the folders after the one that
// file lies in. The include module installs it; without one the answer is 0.
typedef int (*MacroHasIncludeFn)(const char* name, int angle, int next);
void macroSetHasInclude(MacroHasIncludeFn fn);

// File macro table of the source file being analysed.
void macroFileBegin();
void macroFileEnd();
void macroFileDefine(const char* text);
void macroFileUndefine(const char* text);

// 0 C, 1 C++, 2 K&R.
void macroSetLanguage(int language);

int macroCheckDefined(const char* name);
int macroCheckUndefined(const char* name);

// Expands the macro invocation at *cursor (which points into a source text
// that ends with a NUL). A function-like macro reads its arguments from the
// text after it, across line ends. Returns 1 with the expansion in *out and
// *cursor moved past everything consumed, having reported the macro names of
// the consumed text to `callback`; returns 0 (cursor unchanged) when the text
// there is not an expandable invocation.
int macroExpand(const char** cursor, MacroRefCallback callback, std::string* out);

// The expanded text of an #if / #elif expression: `defined X` and
// `defined(X)` become 1 or 0 (with definedFlag 0 a name that is not defined
// stays as written), `sizeof` and its operand become 1, macros are expanded,
// and the compiler's query operators with their operands (__has_include,
// __has_include_next, __has_attribute, ... see macroCompilerHas) become
// their answers; those operators count as defined. Every identifier of the
// text except `defined`, `sizeof`, the query operators and their operands is
// reported to the callback (may be null).
std::string macroExpandLine(const char* text, MacroRefCallback callback, int definedFlag);
// macroExpandLine with the result dropped, for its reports.
void macroRefLine(const char* text, MacroRefCallback callback);

// Tells the expander which source text the cursors of `macroExpand` point
// into (null: none), so that it can remember argument lists that never close
// across invocations of one file. The preprocessor calls it when a file opens
// and closes.
void macroSetSource(const char* text);

// Variant tables of the include cache.
MacroTable* macroTableCreate();
MacroDef* macroTableDefine(MacroTable* table, const char* text);
// A definition parsed once, to be entered into any number of variant tables
// (the include cache parses each #define line of a header only once).
// The reference is counted in the record itself, without atomic steps: the
// analyzer runs on one thread, and a header's records are entered into
// thousands of tables in a run.
void macroDefRetain(MacroDef* def);
void macroDefRelease(MacroDef* def);
class MacroDefRef {
public:
    MacroDefRef() = default;
    MacroDefRef(std::nullptr_t) {}
    explicit MacroDefRef(MacroDef* def) : p_(def)
    {
        if (p_) macroDefRetain(p_);
    }
    MacroDefRef(const MacroDefRef& o) : MacroDefRef(o.p_) {}
    MacroDefRef(MacroDefRef&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~MacroDefRef() { reset(); }
    MacroDefRef& operator=(const MacroDefRef& o)
    {
        if (o.p_) macroDefRetain(o.p_);
        reset();
        p_ = o.p_;
        return *this;
    }
    MacroDefRef& operator=(MacroDefRef&& o) noexcept
    {
        if (this != &o) {
            reset();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    void reset()
    {
        if (p_) macroDefRelease(p_);
        p_ = nullptr;
    }
    MacroDef* get() const { return p_; }
    MacroDef* operator->() const { return p_; }
    MacroDef& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const MacroDefRef& o) const { return p_ == o.p_; }
    bool operator!=(const MacroDefRef& o) const { return p_ != o.p_; }

private:
    MacroDef* p_ = nullptr;
};
MacroDefRef macroDefineParse(const char* text);
// macroTableDefine with a parsed record (shared, not copied).
MacroDef* macroTableDefineParsed(MacroTable* table, const MacroDefRef& def);
int macroTableHas(const MacroTable* table, const char* name);
void macroTableUndefine(MacroTable* table, const char* name);
// Number of entries; room for `count` entries without growing (a table
// about to be filled with about as many as another holds).
size_t macroTableSize(const MacroTable* table);
void macroTableReserve(MacroTable* table, size_t count);
// Stores a table that will be read whole from now on (applied, listed)
// compactly; look-ups in it walk it, and a later change turns it back into a
// hash table first.
void macroTableCompact(MacroTable* table);
// Moves every entry of `from` into the empty table `to`, stored there as
// macroTableCompact stores them; `from` is left empty with its room kept, to
// be filled again without growing.
void macroTableMoveCompact(MacroTable* from, MacroTable* to);
// Defines every entry in the file macro table (name order).
void macroTableApply(const MacroTable* table);
// macroExpandLine with `table` standing in for the file macro table (the
// compiler table is still searched, except for names that the file macro
// table also defines; those and the system macros stay unexpanded so that the
// caller sees that the value depends on the including file or the language). Names in `undefined`
// (may be null) count as not defined: `defined` gives 0 and the name 0.
std::string macroTableExpandLine(const MacroTable* table, const char* text, MacroRefCallback callback, int definedFlag,
                                 const MacroNameSet* undefined = nullptr);
// Definition texts of the entries in name order (for traces).
void macroTableDefinitions(const MacroTable* table, std::vector<std::string>* texts);
void macroTableDestroy(MacroTable* table);

// Look-up observation, for callers that remember the outcome of an expansion
// and must know what it depended on. While an observer is set it is called
// for every name an expansion (or macroCheckDefined / macroCheckUndefined)
// looks up, with the view (0 the file macro table with the compiler table
// and system names, 1 the variant table of macroTableExpandLine) and the
// answer macroLookupAnswer gives for that view now; view -1 (answer 0) says
// that the result depends on the position or the clock (__LINE__, __FILE__,
// __DATE__, __TIME__) and cannot be remembered. Equal answers mean equal
// definitions: an expansion whose look-ups all answer as before gives the
// same text.
typedef void (*MacroLookupObserver)(int view, const char* name, size_t length, uint64_t answer);
void macroSetLookupObserver(MacroLookupObserver observer);
// View 2 is the variant table alone (with `undefined`); views 1 and 2 use
// `table` and `undefined`, view 0 neither.
uint64_t macroLookupAnswer(int view, const MacroTable* table, const MacroNameSet* undefined, const char* name,
                           size_t length);
// macroLookupAnswer for a caller that asks about one name often: `hash` is
// macroNameHash of the name, worked out once.
uint64_t macroNameHash(const char* name, size_t length);
uint64_t macroLookupAnswerHashed(int view, const MacroTable* table, const MacroNameSet* undefined, const char* name,
                                 size_t length, uint64_t hash);
// Non-zero while any trace switch of module "macro" is on.
int macroTracing();
// The language of macroSetLanguage (0 C, 1 C++, 2 K&R).
int macroLanguage();

#endif
