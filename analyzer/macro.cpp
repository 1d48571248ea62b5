#include "analyzer/macro.h"

#include "analyzer/pp.h"
#include "analyzer/pphooks.h"
#include "analyzer/pptext.h"
#include "foundation/mem.h"
#include "foundation/str.h"
#include "foundation/time.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Token classes of the macro stream.
enum {
    MT_PASTE = 1,
    MT_HASH = 2,
    MT_CHAR = 3,
    MT_COMMA = 4,
    MT_IDENT = 5,
    MT_LPAREN = 6,
    MT_OTHER = 7,
    MT_RPAREN = 8,
    MT_STRING = 9,
    MT_WS = 10,
    MT_MARK = 11  // placemarker: an empty argument next to ##
};

// A token is a slice of a text that outlives the expansion: the source text,
// a definition's value, or the expansion's own arena.
struct MTok {
    const char* p;
    uint32_t n;
    uint8_t cls;
    int16_t param;  // parameter index in a macro body, else -1
    uint32_t hs;    // used-set (index into the used-set pool; 0 = empty)
};

// FNV-1a with a final mix, so that the low bits used by MacroMap spread.
inline uint64_t macro_hash(std::string_view s)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return h;
}

}  // namespace

struct MacroDef {
    // First, so that entering the record into a table (the count and the
    // name's hash) reads one cache line of it.
    uint32_t refs = 0;
    uint64_t hash = 0;  // of the name (macro_hash)
    std::string def;
    std::string name;
    std::string value;
    std::string params;
    bool hasValue = false;
    bool funcLike = false;
    bool variadic = false;
    std::vector<std::string> paramNames;
    std::vector<MTok> body;  // the value's tokens, blanks at both ends trimmed
    // Records parsed from the same normalised text in the same language are
    // alike in every respect and share this number (never 0).
    uint64_t content = 0;
    // Set while the record is in the used-set that the expander has marked
    // (see hs_has); the only state an expansion writes into a record.
    mutable bool inUse = false;
};

void macroDefRetain(MacroDef* def) { ++def->refs; }
void macroDefRelease(MacroDef* def)
{
    if (--def->refs == 0) delete def;
}

// An open-addressing hash map from macro name to record (linear probing,
// deletion by shifting back, so no tombstones). Entering a record costs no
// allocation and no hashing: the record carries its name's hash.
struct MacroMap {
    struct Slot {
        uint64_t hash;
        MacroDefRef def;  // null: free
    };
    std::vector<Slot> slots;  // a power of two in size, or empty
    size_t count = 0;
    // For a map emptied with clearKeep (track set): every slot filled since
    // it was last emptied (a slot emptied since may stay listed), so that
    // emptying a large array that holds a few records touches only theirs.
    // Not kept once it would outgrow the array.
    std::vector<uint32_t> filled;
    bool track = false;
    bool filledKept = true;

    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    void clear()
    {
        slots.clear();
        slots.shrink_to_fit();
        count = 0;
        std::vector<uint32_t>().swap(filled);
        filledKept = true;
    }
    void filledClear()
    {
        filled.clear();
        filledKept = true;
    }
    void filledNote(size_t i)
    {
        if (!track || !filledKept) return;
        if (filled.size() >= slots.size()) {
            filledKept = false;
            return;
        }
        filled.push_back(static_cast<uint32_t>(i));
    }
    // Empties the map, keeping its slot array for the next fill.
    void clearKeep()
    {
        if (count) {
            if (track && filledKept)
                for (uint32_t i : filled) slots[i].def.reset();
            else
                for (Slot& s : slots) s.def.reset();
        }
        count = 0;
        filledClear();
    }
    size_t find(std::string_view name, uint64_t h) const
    {
        if (slots.empty()) return SIZE_MAX;
        size_t mask = slots.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot& s = slots[i];
            if (!s.def) return SIZE_MAX;
            if (s.hash == h && s.def->name == name) return i;
        }
    }
    // Room for n entries without growing.
    void reserve(size_t n)
    {
        size_t want = 16;
        while (n * 3 > want * 2) want *= 2;
        if (want > slots.size()) grow(want);
    }
    void grow(size_t to = 0)
    {
        std::vector<Slot> old;
        old.swap(slots);
        slots.resize(to ? to : old.empty() ? 16 : old.size() * 2);
        size_t mask = slots.size() - 1;
        filledClear();
        for (Slot& s : old)
            if (s.def) {
                size_t i = s.hash & mask;
                while (slots[i].def) i = (i + 1) & mask;
                slots[i] = std::move(s);
                filledNote(i);
            }
    }
    // Takes the record by reference (copied, or moved from an rvalue, only
    // when it goes in): a record that is already there costs no reference
    // count change.
    template <typename P> void set(P&& d) { set(std::forward<P>(d), d->hash); }
    // The same with the record's name hash h given (d->hash), so that a
    // caller holding it reads nothing of the record unless a slot's hash
    // agrees.
    template <typename P> void set(P&& d, uint64_t h)
    {
        if ((count + 1) * 3 > slots.size() * 2) grow();
        size_t mask = slots.size() - 1;
        size_t i = h & mask;
        for (;; i = (i + 1) & mask) {
            Slot& s = slots[i];
            if (!s.def) {
                s.hash = h;
                s.def = std::forward<P>(d);
                ++count;
                filledNote(i);
                return;
            }
            if (s.def == d) return;  // already there: no name compare, no count change
            if (s.hash == h && s.def->name == d->name) {
                s.def = std::forward<P>(d);
                return;
            }
        }
    }
    void erase(std::string_view name, uint64_t h)
    {
        size_t i = find(name, h);
        if (i == SIZE_MAX) return;
        size_t mask = slots.size() - 1;
        for (size_t j = (i + 1) & mask; slots[j].def; j = (j + 1) & mask) {
            size_t home = slots[j].hash & mask;
            // Slot j may move to the hole at i when its home is not in (i, j].
            bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!between) {
                slots[i] = std::move(slots[j]);
                i = j;
            }
        }
        slots[i].def.reset();
        --count;
    }
};

struct MacroTable {
    MacroMap map;
    // A table that is only read whole from now on (a finished include-cache
    // variant) keeps its records in a plain array instead, at a fraction of a
    // hash map's size; `map` is then empty until the next change. Each
    // record keeps its name hash beside it.
    std::vector<MacroMap::Slot> sorted;
};

namespace {

// Bounds of one expansion: tokens copied (argument collection, argument
// pre-expansion, replacements), bytes of text made by # and ##, and nesting
// of argument pre-expansion. Real code stays far below all three. Without the
// first two a macro that doubles its argument, nested a few dozen deep, would
// grow the text without end.
const size_t MACRO_WORK_LIMIT = size_t(1) << 20;
const size_t MACRO_TEXT_LIMIT = size_t(1) << 24;
const int MACRO_DEPTH_LIMIT = 64;

int macro_traceCheck = 0, macro_traceDefine = 0, macro_traceExpand = 0, macro_traceExpand2 = 0, macro_traceExpand3 = 0,
    macro_traceExpandLine = 0, macro_traceRef = 0;
int macro_initCount = 0;
int macro_language = 1;

// A more detailed expansion trace includes the less detailed ones, also when
// a switch is set after registration.
inline bool macro_tracing2() { return macro_traceExpand2 || macro_traceExpand3; }

inline bool macro_tracing1() { return macro_traceExpand || macro_tracing2(); }

std::vector<MacroDefRef>* macro_global = nullptr;
MacroTable* macro_file = nullptr;
MacroTable* macro_fileSpare = nullptr;  // see macro_fileRelease
MacroTable* macro_compiler = nullptr;
// What the compiler definition says its __has_ operators answer, by
// operator and normalised name ("__has_attribute\0noreturn"); a name not
// listed answers 0.
std::unordered_map<std::string, std::string> macro_compilerHas;
MacroHasIncludeFn macro_hasInclude = nullptr;

// Source text of the current file and the "(" tokens in it known to have no
// closing ")" before the end of the text.
const char* macro_sourceText = nullptr;
const char* macro_sourceEnd = nullptr;
std::unordered_set<const char*> macro_unclosed;

bool macro_inSource(const char* p) { return macro_sourceText && p >= macro_sourceText && p < macro_sourceEnd; }

const char macro_blank[] = " ";
const char macro_one[] = "1";
const char macro_zero[] = "0";

// Used-sets are persistent lists sharing their tails: a tree of nodes, each
// set the path from a node to the root (node 0, the empty set). One set at a
// time is marked on the macro records (`inUse`), so that a membership test
// is one flag read once the mark has moved to the set asked about; moving it
// costs the tree distance, which is 1 when an expansion goes one level
// deeper. Without the marks every test walked the whole list, and a chain of
// n macros each naming the next took n^2 steps.
struct HsNode {
    const MacroDef* m;
    uint32_t next;
    uint32_t depth;  // number of nodes on the path to the root
};

// State of one expansion call.
struct MacroCtx {
    bool local = false;                 // a variant table stands in for the file table
    const MacroTable* table = nullptr;  // that table
    const MacroNameSet* undef = nullptr;
    const char* src = nullptr;  // source cursor (macroExpand only)
    size_t work = 0;
    size_t text = 0;  // bytes made in the arena
    bool exhausted = false;
    bool expanded = false;
    bool ifLine = false;  // an #if line: the __has_ operators answer
    std::deque<std::string> arena;
    std::vector<HsNode> hs;
    uint32_t hsMarked = 0;  // the used-set marked on the records
};

MacroCtx macro_ctx;

// Told of every name look-up an expansion makes (see macroSetLookupObserver).
MacroLookupObserver macro_observer = nullptr;

// Content numbers of the definition texts parsed in this process.
std::unordered_map<std::string, uint64_t> macro_contents;

void hs_unmarkAll();

void macro_ctxBegin(bool local, const MacroTable* table, const MacroNameSet* undef, const char* src)
{
    macro_ctx.local = local;
    macro_ctx.table = table;
    macro_ctx.undef = undef;
    macro_ctx.src = src;
    macro_ctx.work = 0;
    macro_ctx.text = 0;
    macro_ctx.exhausted = false;
    macro_ctx.expanded = false;
    macro_ctx.ifLine = false;
    macro_ctx.arena.clear();
    hs_unmarkAll();
    macro_ctx.hs.clear();
    macro_ctx.hs.push_back({nullptr, 0, 0});
}

void macro_ctxEnd()
{
    // No record may stay marked: the tables may free it before the next
    // expansion.
    hs_unmarkAll();
    macro_ctx.arena.clear();
    macro_ctx.table = nullptr;
    macro_ctx.undef = nullptr;
    macro_ctx.local = false;
    macro_ctx.src = nullptr;
}

const char* macro_arena(std::string s)
{
    macro_ctx.text += s.size();
    if (macro_ctx.text > MACRO_TEXT_LIMIT) macro_ctx.exhausted = true;
    macro_ctx.arena.push_back(std::move(s));
    return macro_ctx.arena.back().c_str();
}

// Counts list steps against the expansion's budget (as token copies are),
// so that no pattern of used-sets makes the work grow past the bound.
inline void hs_charge(size_t steps)
{
    macro_ctx.work += steps;
    if (macro_ctx.work > MACRO_WORK_LIMIT) macro_ctx.exhausted = true;
}

// Moves the marks from the marked set to set s: off the nodes below their
// common tail on the old side, on along the new side.
void hs_mark(uint32_t s)
{
    uint32_t a = macro_ctx.hsMarked;
    if (a == s) return;
    std::vector<HsNode>& hs = macro_ctx.hs;
    uint32_t b = s;
    size_t steps = 0;
    while (hs[a].depth > hs[b].depth) {
        hs[a].m->inUse = false;
        a = hs[a].next;
        ++steps;
    }
    while (hs[b].depth > hs[a].depth) {
        hs[b].m->inUse = true;
        b = hs[b].next;
        ++steps;
    }
    while (a != b) {
        hs[a].m->inUse = false;
        a = hs[a].next;
        hs[b].m->inUse = true;
        b = hs[b].next;
        steps += 2;
    }
    macro_ctx.hsMarked = s;
    hs_charge(steps);
}

void hs_unmarkAll()
{
    if (!macro_ctx.hs.empty()) hs_mark(0);
    macro_ctx.hsMarked = 0;
}

bool hs_has(uint32_t s, const MacroDef* m)
{
    if (!s) return false;
    hs_mark(s);
    return m->inUse;
}

uint32_t hs_add(uint32_t s, const MacroDef* m)
{
    if (hs_has(s, m)) return s;
    macro_ctx.hs.push_back({m, s, macro_ctx.hs[s].depth + 1});
    return static_cast<uint32_t>(macro_ctx.hs.size() - 1);
}

// Whether set a is a tail of set b (every member of a is in b).
bool hs_isTail(uint32_t a, uint32_t b)
{
    const std::vector<HsNode>& hs = macro_ctx.hs;
    if (hs[a].depth > hs[b].depth) return false;
    hs_charge(hs[b].depth - hs[a].depth);
    while (hs[b].depth > hs[a].depth) b = hs[b].next;
    return a == b;
}

uint32_t hs_union(uint32_t a, uint32_t b)
{
    if (!a || a == b) return b;
    if (!b) return a;
    // Sets that grew from one another, the common case, need no walk.
    if (hs_isTail(a, b)) return b;
    if (hs_isTail(b, a)) return a;
    uint32_t r = b;
    for (uint32_t s = a; s && !macro_ctx.exhausted; s = macro_ctx.hs[s].next) r = hs_add(r, macro_ctx.hs[s].m);
    return r;
}

// ---- Lexing -------------------------------------------------------------

inline bool macro_isIdStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

inline bool macro_isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Length of the blanks, line ends, backslash-newlines and comments at p.
size_t macro_wsLen(const char* p)
{
    const char* s = p;
    for (;;) {
        char c = *s;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            ++s;
        } else if (c == '\\' && s[1] == '\n') {
            s += 2;
        } else if (c == '/' && s[1] == '*') {
            s += 2;
            while (*s && !(s[0] == '*' && s[1] == '/')) ++s;
            if (*s) s += 2;
        } else if (c == '/' && s[1] == '/') {
            s += 2;
            while (*s && *s != '\n') {
                if (s[0] == '\\' && s[1] == '\n') ++s;
                ++s;
            }
            if (*s) ++s;
        } else {
            break;
        }
    }
    return static_cast<size_t>(s - p);
}

// Length of the literal prefix (L, u, U, u8) before a quote at p, or 0 when
// p does not start a prefixed literal.
size_t macro_literalPrefix(const char* p)
{
    if ((p[0] == 'L' || p[0] == 'u' || p[0] == 'U') && (p[1] == '"' || p[1] == '\'')) return 1;
    if (p[0] == 'u' && p[1] == '8' && (p[2] == '"' || p[2] == '\'')) return 2;
    return 0;
}

}  // namespace

// A number with its suffixes and exponent signs: 1.5f, 0xFFu, 10UL, 1e-3F.
// Shared with the preprocessor's tokenizer.
size_t macro_numberLen(const char* p, int language);

namespace {

// The characters that always continue a number: those of an identifier and
// '.'. Asked for every character of every number in the source.
struct MacroNumberChars {
    bool in[256];
    MacroNumberChars()
    {
        for (int c = 0; c < 256; ++c) in[c] = strIsIdChar(c) || c == '.';
    }
};
const MacroNumberChars macro_numberChars;

}  // namespace

size_t macro_numberLen(const char* p, int language)
{
    const char* s = p;
    bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (*s == '.') ++s;
    for (;;) {
        char c = *s;
        if (macro_numberChars.in[static_cast<unsigned char>(c)]) {
            ++s;
            continue;
        }
        if ((c == '+' || c == '-') && s > p) {
            char e = s[-1];
            if ((!hex && (e == 'e' || e == 'E')) || (hex && (e == 'p' || e == 'P'))) {
                ++s;
                continue;
            }
            break;
        }
        if (c == '\'' && language == 1 && strIsIdChar(static_cast<unsigned char>(s[1])) && s > p &&
            strIsIdChar(static_cast<unsigned char>(s[-1]))) {
            s += 2;  // digit separator
            continue;
        }
        break;
    }
    return static_cast<size_t>(s - p);
}

namespace {

// Reads one token at p; returns the position after it (p itself at the end).
const char* macro_lexOne(const char* p, MTok& t)
{
    t.p = p;
    t.param = -1;
    t.hs = 0;
    unsigned char c = static_cast<unsigned char>(*p);
    size_t n;
    if (!c) {
        t.n = 0;
        t.cls = MT_WS;
        return p;
    }
    if ((n = macro_wsLen(p)) > 0) {
        t.p = macro_blank;
        t.n = 1;
        t.cls = MT_WS;
        return p + n;
    }
    size_t pre = macro_literalPrefix(p);
    if (c == '"' || c == '\'' || pre) {
        n = pre + pp_literalLen(p + pre);
        t.cls = p[pre] == '"' ? MT_STRING : MT_CHAR;
    } else if (macro_isIdStart(c)) {
        n = 1;
        while (strIsIdChar(static_cast<unsigned char>(p[n]))) ++n;
        t.cls = MT_IDENT;
    } else if (macro_isDigit(c) || (c == '.' && macro_isDigit(static_cast<unsigned char>(p[1])))) {
        n = macro_numberLen(p, macro_language);
        t.cls = MT_OTHER;
    } else if (c == '#') {
        n = p[1] == '#' ? 2 : 1;
        t.cls = n == 2 ? MT_PASTE : MT_HASH;
    } else {
        n = 1;
        t.cls = c == ',' ? MT_COMMA : c == '(' ? MT_LPAREN : c == ')' ? MT_RPAREN : MT_OTHER;
    }
    t.n = static_cast<uint32_t>(n);
    return p + n;
}

void macro_lexAll(const char* p, std::vector<MTok>& out)
{
    MTok t;
    while (*p) {
        p = macro_lexOne(p, t);
        out.push_back(t);
    }
}

// Whether two tokens written side by side would read as one.
bool macro_glue(char a, char b)
{
    auto id = [](char c) { return strIsIdChar(static_cast<unsigned char>(c)); };
    static const char punct[] = "+-*/%<>=!&|^:#.";
    if (id(a) && (id(b) || b == '"' || b == '\'')) return true;
    if ((macro_isDigit(static_cast<unsigned char>(a)) && b == '.') ||
        (a == '.' && macro_isDigit(static_cast<unsigned char>(b))))
        return true;
    return std::strchr(punct, a) && std::strchr(punct, b) && a && b;
}

void macro_join(const std::vector<MTok>& toks, std::string& s)
{
    s.clear();
    const MTok* prev = nullptr;
    for (const MTok& t : toks) {
        if (t.cls == MT_MARK || t.n == 0) continue;
        if (t.cls == MT_WS) {
            if (!s.empty() && s.back() != ' ') s += ' ';
            prev = nullptr;
            continue;
        }
        if (prev && prev->p + prev->n != t.p && macro_glue(s.back(), t.p[0])) s += ' ';
        s.append(t.p, t.n);
        prev = &t;
    }
}

// ---- Definitions ----------------------------------------------------------

// Tabs become blanks, backslash-newlines go, runs of blanks become one blank;
// literals keep their text.
std::string macro_normalise(const char* text)
{
    std::string s;
    const char* p = text;
    while (*p) {
        char c = *p;
        if (c == '\\' && p[1] == '\n') {
            p += 2;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t n = pp_literalLen(p);
            for (size_t i = 0; i < n; ++i)
                if (!(p[i] == '\\' && p[i + 1] == '\n' && i + 1 < n))
                    s += p[i];
                else
                    ++i;
            p += n;
            continue;
        }
        if (c == '\t') c = ' ';
        if (c == ' ' && !s.empty() && s.back() == ' ') {
            ++p;
            continue;
        }
        s += c;
        ++p;
    }
    return s;
}

MacroDefRef macro_defineAlloc(const char* text)
{
    MacroDefRef d(new MacroDef());
    d->def = macro_normalise(text ? text : "");
    const std::string& s = d->def;
    size_t i = (!s.empty() && s[0] == ' ') ? 1 : 0;
    size_t j = s.find_first_of("( =", i);
    if (j == std::string::npos) j = s.size();
    d->name = s.substr(i, j - i);
    d->hash = macro_hash(d->name);
    size_t k = std::string::npos;  // where the value search stops
    if (j < s.size() && s[j] == '(') {
        d->funcLike = true;
        size_t close = s.find(')', j);
        size_t pend = close == std::string::npos ? s.size() : close;
        for (size_t x = j + 1; x < pend; ++x)
            if (s[x] != ' ') d->params += s[x];
        // The value starts right after the ")": "F(a)(a+1)" is as common in
        // C as "F(a) (a+1)"; only nothing after it means no value.
        if (close != std::string::npos && close + 1 < s.size()) k = close + 1;
    } else if (j < s.size()) {
        k = j;
    }
    if (k != std::string::npos) {
        if (s[k] == '=') ++k;
        while (k < s.size() && s[k] == ' ') ++k;
        d->hasValue = true;
        d->value = s.substr(k);
    }
    if (d->funcLike) {
        size_t start = 0;
        for (;;) {
            size_t comma = d->params.find(',', start);
            d->paramNames.push_back(
                d->params.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        std::string& last = d->paramNames.back();
        if (last.size() >= 3 && last.compare(last.size() - 3, 3, "...") == 0) {
            d->variadic = true;
            last.resize(last.size() - 3);
            if (last.empty()) last = "__VA_ARGS__";
        }
    }
    // The key and token scratch are kept from call to call: a run defines
    // hundreds of thousands of macros, and the body is then given its exact
    // size at once.
    static std::string key;
    static std::vector<MTok> toks;
    {
        key.assign(d->def);
        key += '\0';
        key += static_cast<char>('0' + macro_language);
        auto it = macro_contents.find(key);
        if (it == macro_contents.end()) it = macro_contents.emplace(key, macro_contents.size() + 1).first;
        d->content = it->second;
    }
    toks.clear();
    macro_lexAll(d->value.c_str(), toks);
    size_t b = 0, e = toks.size();
    while (b < e && toks[b].cls == MT_WS) ++b;
    while (e > b && toks[e - 1].cls == MT_WS) --e;
    d->body.reserve(e - b);
    for (size_t x = b; x < e; ++x) {
        MTok t = toks[x];
        if (t.cls == MT_IDENT && d->funcLike) {
            std::string_view w(t.p, t.n);
            for (size_t pi = 0; pi < d->paramNames.size() && pi < 32767; ++pi)
                if (!d->paramNames[pi].empty() && w == d->paramNames[pi]) {
                    t.param = static_cast<int16_t>(pi);
                    break;
                }
        }
        d->body.push_back(t);
    }
    return d;
}

void macro_traceDef(const char* what, const MacroDef& d, bool quoteValue)
{
    std::printf("Macro: %s '%s'", what, d.name.c_str());
    if (d.funcLike) std::printf(" (%s)", d.params.c_str());
    if (d.hasValue) std::printf(quoteValue ? " = '%s'" : " = %s", d.value.c_str());
    std::printf("\n");
}

void macro_tableThaw(MacroTable* t)
{
    if (t->sorted.empty()) return;
    for (auto& d : t->sorted) t->map.set(std::move(d.def), d.hash);
    t->sorted.clear();
    t->sorted.shrink_to_fit();
}

void macro_tableSet(MacroTable* t, const MacroDefRef& d)
{
    if (!t->sorted.empty()) macro_tableThaw(t);
    t->map.set(d);
}

// ---- Lookup -----------------------------------------------------------------

const MacroDef* macro_compactFind(const MacroTable* t, std::string_view name, uint64_t h)
{
    // Compact tables are read whole (applied, traced); a single look-up is
    // rare enough to walk them.
    for (const auto& d : t->sorted)
        if (d.hash == h && d.def->name == name) return d.def.get();
    return nullptr;
}

// With the name's hash (macro_hash) already known.
const MacroDef* macro_findHashed(const MacroTable* t, std::string_view name, uint64_t h)
{
    if (!t) return nullptr;
    if (!t->sorted.empty()) return macro_compactFind(t, name, h);
    size_t i = t->map.find(name, h);
    return i == SIZE_MAX ? nullptr : t->map.slots[i].def.get();
}

const MacroDef* macro_find(const MacroTable* t, std::string_view name)
{
    return t ? macro_findHashed(t, name, macro_hash(name)) : nullptr;
}

// Names a compiler predefines when it reads C++ only (exceptions, run-time
// type information, C++ features): the compiler definition gives their
// values, and a C file does not see them.
bool macro_isCppOnlyName(std::string_view name)
{
    if (name.size() < 6 || name[0] != '_' || name[1] != '_') return false;
    if (name.compare(0, 6, "__cpp_") == 0) return true;
    return name == "__GNUG__" || name == "__EXCEPTIONS" || name == "__GXX_RTTI" || name == "__GXX_WEAK__" ||
           name == "__DEPRECATED";
}

// A macro of the compiler definition, as the language of the file sees it.
const MacroDef* macro_compilerFind(std::string_view name, uint64_t h)
{
    const MacroDef* d = macro_findHashed(macro_compiler, name, h);
    return d && macro_language != 1 && macro_isCppOnlyName(name) ? nullptr : d;
}

void macro_observe(std::string_view name);

const MacroDef* macro_lookup(std::string_view name)
{
    if (macro_observer) macro_observe(name);
    if (macro_ctx.local) {
        if (macro_ctx.undef && macro_ctx.undef->count(name)) return nullptr;
        uint64_t h = macro_hash(name);
        if (const MacroDef* d = macro_findHashed(macro_ctx.table, name, h)) return d;
        // A file macro shadows the compiler's of the same name: the name is
        // left for the including file's own look-up, so that its value (not
        // the compiler's) decides and becomes a condition of the variant.
        const MacroDef* c = macro_compilerFind(name, h);
        return c && !macro_findHashed(macro_file, name, h) ? c : nullptr;
    }
    uint64_t h = macro_hash(name);
    if (const MacroDef* d = macro_findHashed(macro_file, name, h)) return d;
    return macro_compilerFind(name, h);
}

bool macro_isSystemName(std::string_view name)
{
    if (name.size() < 2 || name[0] != '_' || name[1] != '_' || macro_language == 2) return false;
    if (name == "__LINE__" || name == "__FILE__" || name == "__DATE__" || name == "__TIME__") return true;
    if (name == "__STDC__") return macro_language == 0;
    if (name == "__cplusplus") return macro_language == 1;
    return false;
}

std::string macro_systemValue(std::string_view name)
{
    if (macro_observer) macro_observer(-1, name.data(), name.size(), 0);
    char buf[64];
    if (name == "__LINE__") {
        uint32_t line = 0;
        ppPosition(nullptr, &line, nullptr);
        std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(line));
        return buf;
    }
    if (name == "__FILE__") {
        const char* path = nullptr;
        ppPosition(&path, nullptr, nullptr);
        std::string v = "\"";
        for (const char* p = path ? path : ""; *p; ++p) {
            if (*p == '\\' || *p == '"') v += '\\';
            v += *p;
        }
        v += '"';
        return v;
    }
    if (name == "__DATE__" || name == "__TIME__") {
        TIMEREC now;
        timeNow(&now);
        char* text = name == "__DATE__" ? timeStrFixed3(&now) : timeStrFixed4(&now);
        std::string v = "\"";
        v += text ? text : "";
        v += '"';
        memFree(text, "macro_systemValue");
        return v;
    }
    return "1";
}

// What a look-up of `name` finds in one view: 0 file table (with the
// compiler table and the system names), 1 a variant table as
// macroTableExpandLine sees it, 2 the variant table alone.
uint64_t macro_answerHashed(int view, const MacroTable* table, const MacroNameSet* undef, std::string_view name,
                            uint64_t h)
{
    if (view == 0) {
        const MacroDef* d = macro_findHashed(macro_file, name, h);
        if (!d) d = macro_compilerFind(name, h);
        return (d ? d->content << 2 : 0) | (macro_isSystemName(name) ? 2 : 0);
    }
    if (undef && !undef->empty() && undef->count(name)) return 1;
    const MacroDef* d = table ? macro_findHashed(table, name, h) : nullptr;
    if (!d && view == 1) {
        const MacroDef* c = macro_compilerFind(name, h);
        d = c && !macro_findHashed(macro_file, name, h) ? c : nullptr;
    }
    return d ? d->content << 2 : 0;
}

uint64_t macro_answer(int view, const MacroTable* table, const MacroNameSet* undef, std::string_view name)
{
    return macro_answerHashed(view, table, undef, name, macro_hash(name));
}

void macro_observe(std::string_view name)
{
    int view = macro_ctx.local ? 1 : 0;
    macro_observer(view, name.data(), name.size(), macro_answer(view, macro_ctx.table, macro_ctx.undef, name));
}

// The compiler's query operators of #if lines. They count as defined, so that
// headers that test "defined __has_include" before using it take their
// branch.
enum { HAS_NONE, HAS_INCLUDE, HAS_INCLUDE_NEXT, HAS_NAME };
int macro_hasOperator(std::string_view name)
{
    if (name.size() < 9 || name.compare(0, 6, "__has_") != 0) return HAS_NONE;
    if (name == "__has_include") return HAS_INCLUDE;
    if (name == "__has_include_next") return HAS_INCLUDE_NEXT;
    if (name == "__has_attribute" || name == "__has_builtin" || name == "__has_feature" ||
        name == "__has_cpp_attribute" || name == "__has_extension" || name == "__has_c_attribute")
        return HAS_NAME;
    return HAS_NONE;
}

// The name an attribute query looks up: "__x__" is the attribute "x", also
// after a scope ("gnu::__x__"); blanks go.
std::string macro_hasName(std::string_view op, std::string_view text)
{
    std::string n;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') n += c;
    if (op.find("attribute") != std::string_view::npos) {
        size_t at = n.rfind("::");
        size_t b = at == std::string::npos ? 0 : at + 2;
        if (n.size() - b > 4 && n.compare(b, 2, "__") == 0 && n.compare(n.size() - 2, 2, "__") == 0)
            n = n.substr(0, b) + n.substr(b + 2, n.size() - b - 4);
    }
    return n;
}

bool macro_defined(std::string_view name)
{
    if (macro_lookup(name)) return true;
    if (macro_hasOperator(name)) return true;
    return !macro_ctx.local && macro_isSystemName(name);
}

// ---- Expansion --------------------------------------------------------------

void macro_expandStack(std::vector<MTok>& stk, std::vector<MTok>& out, bool useSource, int depth);

// Takes n tokens of work from the budget of the expansion. A step that would
// overrun it is refused and ends all further expansion: the caller leaves its
// invocation unexpanded, so the text stops growing at the bound.
bool macro_work(size_t n)
{
    if (macro_ctx.exhausted || n > MACRO_WORK_LIMIT - macro_ctx.work) {
        macro_ctx.exhausted = true;
        return false;
    }
    macro_ctx.work += n;
    return true;
}

void macro_trim(std::vector<MTok>& v)
{
    size_t b = 0, e = v.size();
    while (b < e && v[b].cls == MT_WS) ++b;
    while (e > b && v[e - 1].cls == MT_WS) --e;
    if (b || e != v.size())
        v = std::vector<MTok>(v.begin() + static_cast<std::ptrdiff_t>(b), v.begin() + static_cast<std::ptrdiff_t>(e));
}

// Collects the argument list of a function-like macro that follows on the
// stack (and, when the stack runs out and a source is given, in the source
// text). Fails without consuming anything when no balanced list follows.
bool macro_argsCollect(std::vector<MTok>& stk, bool useSource, const MacroDef* d, std::vector<std::vector<MTok>>& args,
                       bool& fromSource)
{
    fromSource = false;
    const char* sp = useSource ? macro_ctx.src : nullptr;
    std::vector<MTok> side;
    size_t base = stk.size();
    auto peek = [&](size_t i, MTok& t) -> bool {
        if (i < base) {
            t = stk[base - 1 - i];
            return true;
        }
        size_t j = i - base;
        while (side.size() <= j) {
            if (!sp || !*sp) return false;
            MTok x;
            sp = macro_lexOne(sp, x);
            side.push_back(x);
        }
        t = side[j];
        return true;
    };
    size_t i = 0;
    MTok t;
    while (peek(i, t) && t.cls == MT_WS) ++i;
    if (!peek(i, t) || t.cls != MT_LPAREN) return false;
    bool memo = useSource && i >= base && macro_inSource(t.p);
    if (memo && macro_unclosed.count(t.p)) return false;
    // "(" and ")" met in the source, with the nesting after each, to learn
    // which "(" never close when the text ends first.
    struct Paren {
        const char* p;
        int depthAfter;
        bool open;
    };
    std::vector<Paren> parens;
    if (memo) parens.push_back({t.p, 1, true});
    ++i;
    int level = 0;
    size_t nparams = d->paramNames.size();
    args.clear();
    args.emplace_back();
    for (;;) {
        if (!peek(i, t)) {
            if (memo) {
                int runningMin = INT_MAX;
                for (size_t x = parens.size(); x-- > 0;) {
                    if (parens[x].open && runningMin >= parens[x].depthAfter) macro_unclosed.insert(parens[x].p);
                    runningMin = std::min(runningMin, parens[x].depthAfter);
                }
            }
            return false;
        }
        bool inSource = i >= base;
        ++i;
        if (t.cls == MT_LPAREN) {
            ++level;
            if (inSource && memo) parens.push_back({t.p, level + 1, true});
            args.back().push_back(t);
        } else if (t.cls == MT_RPAREN) {
            if (level == 0) break;
            --level;
            if (inSource && memo) parens.push_back({t.p, level + 1, false});
            args.back().push_back(t);
        } else if (t.cls == MT_COMMA && level == 0 && !(d->variadic && args.size() >= nparams)) {
            args.emplace_back();
        } else {
            args.back().push_back(t);
        }
    }
    if (i <= base) {
        stk.resize(base - i);
    } else {
        stk.clear();
        macro_ctx.src = sp;
        fromSource = true;
    }
    for (auto& a : args) macro_trim(a);
    macro_work(i);
    return true;
}

MTok macro_textToken(const char* text, uint8_t cls)
{
    MTok t;
    t.p = text;
    t.n = static_cast<uint32_t>(std::strlen(text));
    t.cls = cls;
    t.param = -1;
    t.hs = 0;
    return t;
}

MTok macro_stringise(const std::vector<MTok>& arg)
{
    std::string s = "\"";
    for (const MTok& t : arg) {
        if (t.cls == MT_WS) {
            s += ' ';
        } else if (t.cls == MT_STRING || t.cls == MT_CHAR) {
            for (uint32_t i = 0; i < t.n; ++i) {
                char c = t.p[i];
                if (c == '\\' || c == '"' || c == '\'') s += '\\';
                s += c;
            }
        } else if (t.cls != MT_MARK) {
            s.append(t.p, t.n);
        }
    }
    s += '"';
    return macro_textToken(macro_arena(std::move(s)), MT_STRING);
}

// Joins two tokens by ##; the joined text is read again as tokens.
void macro_paste(const MTok& left, const MTok& right, std::vector<MTok>& r)
{
    if (left.cls == MT_MARK) {
        r.push_back(right);
        return;
    }
    if (right.cls == MT_MARK) {
        r.push_back(left);
        return;
    }
    std::string joined(left.p, left.n);
    joined.append(right.p, right.n);
    const char* text = macro_arena(std::move(joined));
    std::vector<MTok> toks;
    macro_lexAll(text, toks);
    r.insert(r.end(), toks.begin(), toks.end());
}

// The replacement of a macro invocation, with `hs` as the used-set of its
// identifiers. `args` is null for an object-like macro. False (r undefined)
// when the expansion's budget runs out on the way.
bool macro_substitute(const MacroDef* d, uint32_t hs, std::vector<std::vector<MTok>>* args, int depth,
                      std::vector<MTok>& r)
{
    const std::vector<MTok>& body = d->body;
    size_t nb = body.size();
    std::vector<std::vector<MTok>> expanded;
    std::vector<char> haveExpanded;
    if (args) {
        args->resize(std::max(args->size(), d->paramNames.size()));
        expanded.resize(args->size());
        haveExpanded.assign(args->size(), 0);
    }
    auto nextNonWs = [&](size_t i) {
        size_t j = i + 1;
        while (j < nb && body[j].cls == MT_WS) ++j;
        return j;
    };
    auto expandedArg = [&](size_t pi) -> const std::vector<MTok>& {
        if (!haveExpanded[pi]) {
            haveExpanded[pi] = 1;
            const std::vector<MTok>& raw = (*args)[pi];
            if (depth >= MACRO_DEPTH_LIMIT || !macro_work(raw.size())) {
                expanded[pi] = raw;
            } else {
                std::vector<MTok> stk(raw.rbegin(), raw.rend());
                macro_expandStack(stk, expanded[pi], false, depth + 1);
                macro_trim(expanded[pi]);
            }
        }
        return expanded[pi];
    };
    r.clear();
    if (macro_ctx.exhausted) return false;
    bool pending = false;  // a ## waits for its right operand
    std::vector<MTok> ins;
    MTok mark = macro_textToken("", MT_MARK);
    for (size_t i = 0; i < nb; ++i) {
        const MTok& bt = body[i];
        if (bt.cls == MT_WS) {
            if (!pending) {
                if (!macro_work(1)) return false;
                r.push_back(bt);
            }
            continue;
        }
        if (bt.cls == MT_PASTE) {
            while (!r.empty() && r.back().cls == MT_WS) r.pop_back();
            pending = true;
            continue;
        }
        ins.clear();
        if (args && bt.cls == MT_HASH) {
            size_t j = nextNonWs(i);
            if (j < nb && body[j].param >= 0) {
                ins.push_back(macro_stringise((*args)[static_cast<size_t>(body[j].param)]));
                i = j;
            } else {
                continue;  // a # that names no parameter is dropped
            }
        } else if (args && bt.param >= 0) {
            size_t pi = static_cast<size_t>(bt.param);
            size_t j = nextNonWs(i);
            bool nextPaste = j < nb && body[j].cls == MT_PASTE;
            if (pending && d->variadic && pi + 1 == d->paramNames.size() && !r.empty() && r.back().cls == MT_COMMA) {
                // , ## __VA_ARGS__: the comma goes when there are no arguments.
                pending = false;
                const std::vector<MTok>& raw = (*args)[pi];
                if (raw.empty()) {
                    r.pop_back();
                    continue;
                }
                if (!macro_work(raw.size())) return false;
                r.insert(r.end(), raw.begin(), raw.end());
                continue;
            }
            if (pending || nextPaste) {
                ins = (*args)[pi];
                if (ins.empty()) ins.push_back(mark);
            } else {
                const std::vector<MTok>& e = expandedArg(pi);
                ins.assign(e.begin(), e.end());
            }
        } else {
            ins.push_back(bt);
        }
        // Pre-expansion above may have spent the budget; a doubling argument
        // would otherwise still be copied here.
        if (macro_ctx.exhausted || !macro_work(ins.size())) return false;
        if (pending && !r.empty() && !ins.empty()) {
            MTok left = r.back();
            r.pop_back();
            macro_paste(left, ins[0], r);
            if (macro_ctx.exhausted) return false;
            r.insert(r.end(), ins.begin() + 1, ins.end());
        } else {
            r.insert(r.end(), ins.begin(), ins.end());
        }
        pending = false;
    }
    size_t w = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        if (r[i].cls == MT_MARK) continue;
        MTok t = r[i];
        if (t.cls == MT_IDENT) t.hs = hs_union(t.hs, hs);
        r[w++] = t;
    }
    r.resize(w);
    // An incomplete used-set could let a macro expand inside itself.
    return !macro_ctx.exhausted;
}

// A __has_ operator with its parenthesised operand on the stack (the operand
// is read as written, not expanded): its answer goes to out and the operand
// is taken off the stack. False, nothing taken, when `name` is no such
// operator or no closed operand follows.
bool macro_hasAnswer(std::string_view name, std::vector<MTok>& stk, std::vector<MTok>& out)
{
    int kind = macro_hasOperator(name);
    if (kind == HAS_NONE) return false;
    size_t i = stk.size();
    while (i > 0 && stk[i - 1].cls == MT_WS) --i;
    if (i == 0 || stk[i - 1].cls != MT_LPAREN) return false;
    --i;
    std::vector<const MTok*> operand;
    int level = 0;
    for (;;) {
        if (i == 0) return false;
        const MTok& x = stk[--i];
        if (x.cls == MT_LPAREN) {
            ++level;
        } else if (x.cls == MT_RPAREN) {
            if (level-- == 0) break;
        }
        operand.push_back(&x);
    }
    while (!operand.empty() && operand.back()->cls == MT_WS) operand.pop_back();
    size_t b = 0;
    while (b < operand.size() && operand[b]->cls == MT_WS) ++b;
    std::string text;
    for (size_t k = b; k < operand.size(); ++k) text.append(operand[k]->p, operand[k]->n);
    std::string answer = "0";
    if (kind == HAS_NAME) {
        auto it = macro_compilerHas.find(std::string(name) + '\0' + macro_hasName(name, text));
        if (it != macro_compilerHas.end()) answer = it->second;
    } else if (macro_hasInclude && text.size() > 2) {
        char open = text[0], close = text.back();
        if ((open == '"' && close == '"') || (open == '<' && close == '>')) {
            std::string header = text.substr(1, text.size() - 2);
            if (macro_hasInclude(header.c_str(), open == '<', kind == HAS_INCLUDE_NEXT)) answer = "1";
        }
    }
    stk.resize(i);
    out.push_back(macro_textToken(macro_arena(std::move(answer)), MT_OTHER));
    return true;
}

void macro_expandStack(std::vector<MTok>& stk, std::vector<MTok>& out, bool useSource, int depth)
{
    std::vector<MTok> r;
    std::vector<std::vector<MTok>> args;
    while (!stk.empty()) {
        MTok t = stk.back();
        stk.pop_back();
        if (t.cls != MT_IDENT || macro_ctx.exhausted) {
            out.push_back(t);
            continue;
        }
        std::string_view name(t.p, t.n);
        const MacroDef* d = macro_lookup(name);
        if (!d && macro_ctx.ifLine && macro_hasAnswer(name, stk, out)) {
            macro_ctx.expanded = true;
            continue;
        }
        if (!d) {
            if (!macro_ctx.local && macro_isSystemName(name)) {
                std::string v = macro_systemValue(name);
                uint8_t cls = v[0] == '"' ? MT_STRING : MT_OTHER;
                out.push_back(macro_textToken(macro_arena(std::move(v)), cls));
                macro_ctx.expanded = true;
                continue;
            }
            if (macro_traceExpand3) std::printf("Macro: Expand3 FAIL '%.*s'\n", static_cast<int>(t.n), t.p);
            out.push_back(t);
            continue;
        }
        if (hs_has(t.hs, d)) {
            if (macro_traceExpand3) std::printf("Macro: Expand3 FAIL '%s'\n", d->name.c_str());
            out.push_back(t);
            continue;
        }
        if (!d->funcLike) {
            if (!macro_work(1) || !macro_substitute(d, hs_add(t.hs, d), nullptr, depth, r)) {
                out.push_back(t);
                continue;
            }
            if (macro_tracing2()) std::printf("Macro: Expand2 '%s'\n", d->name.c_str());
        } else {
            bool fromSource = false;
            if (!macro_argsCollect(stk, useSource, d, args, fromSource)) {
                if (macro_traceExpand3) std::printf("Macro: Expand3 FAIL '%s'\n", d->name.c_str());
                out.push_back(t);
                continue;
            }
            size_t nargs = args.size();
            if (!macro_work(1) || !macro_substitute(d, hs_add(fromSource ? 0 : t.hs, d), &args, depth, r)) {
                // Out of budget: the invocation stays as written (its
                // arguments unexpanded), and so does the rest.
                out.push_back(t);
                out.push_back(macro_textToken("(", MT_LPAREN));
                for (size_t a = 0; a < nargs; ++a) {
                    if (a) out.push_back(macro_textToken(",", MT_COMMA));
                    out.insert(out.end(), args[a].begin(), args[a].end());
                }
                out.push_back(macro_textToken(")", MT_RPAREN));
                // The invocation was read, so it counts as taken in.
                macro_ctx.expanded = true;
                continue;
            }
            if (macro_tracing2()) std::printf("Macro: Expand2 '%s()'\n", d->name.c_str());
        }
        macro_ctx.expanded = true;
        stk.insert(stk.end(), r.rbegin(), r.rend());
    }
}

// Reports the macro names of [p, end): with `check`, only defined macros (a
// function-like one only before "(") and system macros.
void macro_refReport(const char* p, const char* end, bool check, MacroRefCallback cb)
{
    if (!cb) return;
    std::vector<MTok> toks;
    MTok t;
    while (p < end && *p) {
        p = macro_lexOne(p, t);
        toks.push_back(t);
    }
    std::string name;
    for (size_t i = 0; i < toks.size(); ++i) {
        const MTok& x = toks[i];
        if (x.cls != MT_IDENT) continue;
        std::string_view w(x.p, x.n);
        if (w == "defined" || w == "sizeof") continue;
        if (!check && macro_hasOperator(w) && !macro_lookup(w)) {
            // A query of the compiler, no macro: neither it nor the names in
            // its operand are uses.
            size_t j = i + 1;
            while (j < toks.size() && toks[j].cls == MT_WS) ++j;
            if (j < toks.size() && toks[j].cls == MT_LPAREN) {
                int level = 0;
                for (; j < toks.size(); ++j) {
                    if (toks[j].cls == MT_LPAREN)
                        ++level;
                    else if (toks[j].cls == MT_RPAREN && --level == 0)
                        break;
                }
                i = j;
            }
            continue;
        }
        if (check) {
            const MacroDef* d = macro_lookup(w);
            bool ok;
            if (d) {
                size_t j = i + 1;
                while (j < toks.size() && toks[j].cls == MT_WS) ++j;
                ok = !d->funcLike || (j < toks.size() && toks[j].cls == MT_LPAREN);
            } else {
                ok = macro_isSystemName(w);
            }
            if (!ok) continue;
        }
        name.assign(x.p, x.n);
        if (macro_traceRef) std::printf("Macro: Ref '%s'\n", name.c_str());
        cb(name.c_str());
    }
}

std::string macro_expandLine(const char* text, MacroRefCallback cb, int definedFlag)
{
    if (!text) text = "";
    macro_ctx.ifLine = true;
    std::vector<MTok> toks;
    macro_lexAll(text, toks);
    std::vector<MTok> v;
    bool replaced = false;
    size_t n = toks.size();
    auto nextNonWs = [&](size_t i) {
        size_t j = i + 1;
        while (j < n && toks[j].cls == MT_WS) ++j;
        return j;
    };
    for (size_t i = 0; i < n; ++i) {
        const MTok& t = toks[i];
        if (t.cls == MT_IDENT && std::string_view(t.p, t.n) == "defined") {
            size_t j = nextNonWs(i), last = 0;
            std::string_view name;
            if (j < n && toks[j].cls == MT_IDENT) {
                name = std::string_view(toks[j].p, toks[j].n);
                last = j;
            } else if (j < n && toks[j].cls == MT_LPAREN) {
                size_t k = nextNonWs(j);
                if (k < n && toks[k].cls == MT_IDENT) {
                    size_t m = nextNonWs(k);
                    if (m < n && toks[m].cls == MT_RPAREN) {
                        name = std::string_view(toks[k].p, toks[k].n);
                        last = m;
                    }
                }
            }
            if (!name.empty()) {
                if (macro_observer) macro_observe(name);
                bool isUndef = macro_ctx.undef && macro_ctx.undef->count(name);
                bool def = !isUndef && macro_defined(name);
                if (def || definedFlag || isUndef) {
                    v.push_back(macro_textToken(def ? macro_one : macro_zero, MT_OTHER));
                    replaced = true;
                    i = last;
                    continue;
                }
            }
            v.push_back(t);
            continue;
        }
        if (t.cls == MT_IDENT && std::string_view(t.p, t.n) == "sizeof") {
            v.push_back(macro_textToken(macro_one, MT_OTHER));
            replaced = true;
            size_t j = i + 1;
            if (j < n && toks[j].cls == MT_WS) ++j;
            if (j < n && toks[j].cls == MT_LPAREN) {
                int level = 0;
                for (; j < n; ++j) {
                    if (toks[j].cls == MT_LPAREN)
                        ++level;
                    else if (toks[j].cls == MT_RPAREN && --level == 0)
                        break;
                }
                i = j;
            } else if (j < n && toks[j].cls == MT_IDENT) {
                i = n;
            } else {
                i = j;
            }
            continue;
        }
        v.push_back(t);
    }
    std::vector<MTok> stk(v.rbegin(), v.rend());
    std::vector<MTok> out;
    macro_expandStack(stk, out, false, 0);
    if (macro_ctx.undef) {
        for (MTok& t : out) {
            if (t.cls == MT_IDENT && macro_observer) macro_observe(std::string_view(t.p, t.n));
            if (t.cls == MT_IDENT && macro_ctx.undef->count(std::string_view(t.p, t.n))) {
                t = macro_textToken(macro_zero, MT_OTHER);
                replaced = true;
            }
        }
    }
    std::string result;
    bool changed = replaced || macro_ctx.expanded;
    if (changed)
        macro_join(out, result);
    else
        result = text;
    macro_refReport(text, text + std::strlen(text), false, cb);
    if (macro_traceExpandLine) {
        if (changed)
            std::printf("Macro: ExpandLine '%s' -> '%s'\n", text, result.c_str());
        else
            std::printf("Macro: ExpandLine '%s' [NONE]\n", text);
    }
    return result;
}

void macro_registerSwitches()
{
    ppDebugRegister("macro", "check", &macro_traceCheck);
    ppDebugRegister("macro", "define", &macro_traceDefine);
    ppDebugRegister("macro", "expand", &macro_traceExpand);
    ppDebugRegister("macro", "expand2", &macro_traceExpand2);
    ppDebugRegister("macro", "expand3", &macro_traceExpand3);
    ppDebugRegister("macro", "expandline", &macro_traceExpandLine);
    ppDebugRegister("macro", "ref", &macro_traceRef);
    if (macro_traceExpand3) macro_traceExpand2 = 1;
    if (macro_traceExpand2) macro_traceExpand = 1;
}

}  // namespace

// ---- Public operations ----------------------------------------------------------

void macroInit()
{
    if (macro_initCount++) return;
    macro_registerSwitches();
}

void macroGlobalBegin()
{
    if (macro_global) macroReset();
    macro_global = new std::vector<MacroDefRef>();
}

MacroDef* macroGlobalDefine(const char* text)
{
    if (!macro_global) return nullptr;
    auto d = macro_defineAlloc(text);
    if (macro_traceDefine) macro_traceDef("GlobalDefine", *d, false);
    macro_global->push_back(d);
    return d.get();
}

void macroDefineInfo(const MacroDef* def, const char** name, const char** params, const char** value)
{
    if (name) *name = def ? def->name.c_str() : nullptr;
    if (params) *params = def && def->funcLike ? def->params.c_str() : nullptr;
    if (value) *value = def && def->hasValue ? def->value.c_str() : nullptr;
}

void macroGlobalEnd() { macroReset(); }

void macroReset()
{
    delete macro_file;
    macro_file = nullptr;
    delete macro_fileSpare;
    macro_fileSpare = nullptr;
    delete macro_global;
    macro_global = nullptr;
    macro_language = 1;
}

void macroCompilerDefine(const char* text)
{
    if (!macro_compiler) macro_compiler = new MacroTable();
    macro_tableSet(macro_compiler, macro_defineAlloc(text));
}

void macroCompilerClear()
{
    if (macro_compiler) macro_compiler->map.clear();
    macro_compilerHas.clear();
}

void macroCompilerHas(const char* text)
{
    std::string t(text ? text : "");
    size_t open = t.find('('), close = t.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return;
    std::string op;
    for (char c : t.substr(0, open))
        if (c != ' ' && c != '\t') op += c;
    if (macro_hasOperator(op) != HAS_NAME) return;
    std::string value = "1";
    size_t eq = t.find('=', close);
    if (eq != std::string::npos) {
        size_t b = t.find_first_not_of(" \t", eq + 1);
        size_t e = t.find_last_not_of(" \t\r\n");
        if (b != std::string::npos && e >= b) value = t.substr(b, e - b + 1);
    }
    macro_compilerHas[op + '\0' + macro_hasName(op, std::string_view(t).substr(open + 1, close - open - 1))] = value;
}

void macroSetHasInclude(MacroHasIncludeFn fn) { macro_hasInclude = fn; }

// Entries of the last file macro table: the next file's table starts that
// large, since the files of one run mostly include the same headers and
// growing a table of thousands of macros step by step cost a tenth of a run.
static size_t macro_fileSizeHint = 0;

// The file table's slot array is kept from file to file as well: a fresh
// array for every file, grown step by step to thousands of slots (each step
// zeroed and rehashed), cost more than the look-ups made in it. A table far
// larger than its file needed is let go.
static void macro_fileRelease()
{
    if (!macro_file) return;
    macro_fileSizeHint = macro_file->map.size();
    delete macro_fileSpare;
    macro_fileSpare = nullptr;
    if (macro_file->sorted.empty() && macro_file->map.slots.size() <= 8 * std::max<size_t>(macro_fileSizeHint, 1024)) {
        macro_file->map.clearKeep();
        macro_fileSpare = macro_file;
    } else {
        delete macro_file;
    }
    macro_file = nullptr;
}

void macroFileBegin()
{
    if (!macro_global) return;
    macro_fileRelease();
    macro_file = macro_fileSpare ? macro_fileSpare : new MacroTable();
    macro_fileSpare = nullptr;
    macro_file->map.track = true;  // emptied by macro_fileRelease
    macro_file->map.reserve(std::max(macro_fileSizeHint, macro_global->size()));
    for (const auto& d : *macro_global) {
        if (macro_traceDefine) macro_traceDef("FileDefine", *d, true);
        macro_tableSet(macro_file, d);
    }
}

void macroFileEnd() { macro_fileRelease(); }

void macroFileDefine(const char* text)
{
    if (!macro_file) return;
    auto d = macro_defineAlloc(text);
    if (macro_traceDefine) macro_traceDef("FileDefine", *d, true);
    macro_tableSet(macro_file, std::move(d));
}

void macroFileUndefine(const char* text)
{
    if (!macro_file || !text) return;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    const char* e = p;
    while (*e && *e != ' ' && *e != '\t') ++e;
    std::string name(p, e);
    if (macro_traceDefine) std::printf("Macro: FileUndefine '%s'\n", name.c_str());
    macro_file->map.erase(std::string_view(name), macro_hash(name));
}

void macroSetLanguage(int language) { macro_language = language; }

int macroCheckDefined(const char* name)
{
    std::string_view n(name ? name : "");
    int r = macro_defined(n) ? 1 : 0;
    if (macro_traceCheck) std::printf("Macro: CheckDefined '%s' -> %s\n", name ? name : "", r ? "True" : "False");
    return r;
}

int macroCheckUndefined(const char* name)
{
    std::string_view n(name ? name : "");
    int r = macro_defined(n) ? 0 : 1;
    if (macro_traceCheck) std::printf("Macro: CheckUndefined '%s' -> %s\n", name ? name : "", r ? "True" : "False");
    return r;
}

void macroSetSource(const char* text)
{
    macro_sourceText = text;
    macro_sourceEnd = text ? text + std::strlen(text) : nullptr;
    macro_unclosed.clear();
}

int macroExpand(const char** cursor, MacroRefCallback callback, std::string* out)
{
    const char* p = *cursor;
    if (!p || !macro_isIdStart(static_cast<unsigned char>(*p)) || macro_literalPrefix(p)) return 0;
    const char* e = p + 1;
    while (strIsIdChar(static_cast<unsigned char>(*e))) ++e;
    std::string_view name(p, static_cast<size_t>(e - p));
    const MacroDef* d = macro_lookup(name);
    if (!d && !macro_isSystemName(name)) {
        if (macro_traceExpand3) std::printf("Macro: Expand3 FAIL '%.*s'\n", static_cast<int>(name.size()), name.data());
        return 0;
    }
    if (d && d->funcLike) {
        // Most names of function-like macros that are not invoked are told
        // apart here, before any work.
        const char* q = e;
        size_t n;
        while ((n = macro_wsLen(q)) > 0) q += n;
        if (*q != '(' || (macro_inSource(q) && macro_unclosed.count(q))) {
            if (macro_traceExpand3) std::printf("Macro: Expand3 FAIL '%s'\n", d->name.c_str());
            return 0;
        }
    }
    macro_ctxBegin(false, nullptr, nullptr, e);
    // Kept from expansion to expansion (there is one expansion context, so
    // never two at once): the source makes hundreds of thousands.
    static std::vector<MTok> stk, toks;
    stk.assign(1, MTok());
    toks.clear();
    stk[0].p = p;
    stk[0].n = static_cast<uint32_t>(e - p);
    stk[0].cls = MT_IDENT;
    stk[0].param = -1;
    stk[0].hs = 0;
    macro_expandStack(stk, toks, true, 0);
    // A rare huge expansion does not keep its megabytes for the rest of the
    // run: they go back to the heap for the include cache to reuse.
    struct Trim {
        ~Trim()
        {
            for (std::vector<MTok>* v : {&stk, &toks})
                if (v->capacity() > 16384) std::vector<MTok>().swap(*v);
        }
    } trim;
    if (!macro_ctx.expanded) {
        macro_ctxEnd();
        return 0;
    }
    macro_join(toks, *out);
    const char* end = macro_ctx.src;
    macro_refReport(p, end, true, callback);
    if (macro_tracing1()) std::printf("Macro: Expand '%.*s' -> '%s'\n", static_cast<int>(end - p), p, out->c_str());
    *cursor = end;
    macro_ctxEnd();
    return 1;
}

std::string macroExpandLine(const char* text, MacroRefCallback callback, int definedFlag)
{
    macro_ctxBegin(false, nullptr, nullptr, nullptr);
    std::string r = macro_expandLine(text, callback, definedFlag);
    macro_ctxEnd();
    return r;
}

void macroRefLine(const char* text, MacroRefCallback callback)
{
    if (text && callback) (void)macroExpandLine(text, callback, 1);
}

MacroTable* macroTableCreate() { return new MacroTable(); }

MacroDef* macroTableDefine(MacroTable* table, const char* text)
{
    if (!table) return nullptr;
    auto d = macro_defineAlloc(text);
    if (macro_traceDefine) macro_traceDef("TableDefine", *d, true);
    MacroDef* r = d.get();
    macro_tableSet(table, std::move(d));
    return r;
}

MacroDefRef macroDefineParse(const char* text) { return macro_defineAlloc(text); }

MacroDef* macroTableDefineParsed(MacroTable* table, const MacroDefRef& def)
{
    if (!table || !def) return nullptr;
    if (macro_traceDefine) macro_traceDef("TableDefine", *def, true);
    macro_tableSet(table, def);
    return def.get();
}

int macroTableHas(const MacroTable* table, const char* name)
{
    return table && name && macro_find(table, std::string_view(name)) ? 1 : 0;
}

void macroTableUndefine(MacroTable* table, const char* name)
{
    if (table && name) {
        macro_tableThaw(table);
        table->map.erase(std::string_view(name), macro_hash(name));
    }
}

size_t macroTableSize(const MacroTable* table) { return table ? table->map.size() + table->sorted.size() : 0; }

void macroTableReserve(MacroTable* table, size_t count)
{
    if (table && table->sorted.empty()) table->map.reserve(count);
}

void macroTableCompact(MacroTable* table)
{
    if (!table || table->map.empty()) return;
    table->sorted.reserve(table->map.size());
    for (auto& slot : table->map.slots)
        if (slot.def) table->sorted.push_back(std::move(slot));
    table->map.clear();
}

void macroTableMoveCompact(MacroTable* from, MacroTable* to)
{
    if (!from || !to || from == to) return;
    to->map.clear();
    to->sorted.clear();
    to->sorted.reserve(from->map.size() + from->sorted.size());
    MacroMap& m = from->map;
    if (m.count && m.track && m.filledKept) {
        // The slots filled since the last move, in the order they were
        // filled (a slot listed twice is empty the second time). The order
        // of a compact table changes nothing: its names are distinct, so
        // applying it gives the same table in any order, and every listing
        // of it sorts by name.
        for (uint32_t i : m.filled)
            if (m.slots[i].def) to->sorted.push_back(std::move(m.slots[i]));
    } else if (m.count) {
        for (auto& slot : m.slots)
            if (slot.def) to->sorted.push_back(std::move(slot));
    }
    m.count = 0;
    m.filledClear();
    // Filled again and moved again: from now on the slots filled are listed,
    // so that a move from a large array holding a few entries visits only
    // theirs.
    m.track = true;
    for (auto& d : from->sorted) to->sorted.push_back(std::move(d));
    from->sorted.clear();
}

void macroTableApply(const MacroTable* table)
{
    if (!table || !macro_file) return;
    if (macro_traceDefine) {
        std::vector<const MacroDef*> defs;
        for (const auto& slot : table->map.slots)
            if (slot.def) defs.push_back(slot.def.get());
        for (const auto& d : table->sorted) defs.push_back(d.def.get());
        std::sort(defs.begin(), defs.end(), [](const MacroDef* a, const MacroDef* b) { return a->name < b->name; });
        for (const MacroDef* d : defs) macro_traceDef("FileDefine", *d, true);
    }
    if (!macro_file->sorted.empty()) macro_tableThaw(macro_file);
    MacroMap& to = macro_file->map;
    auto apply = [&to](const MacroMap::Slot* from, size_t n) {
        // Room for all first, so that the slot array stays put and each
        // record's slot is known ahead: the records and slots are scattered
        // over a large heap, and reading them one by one waited on memory
        // for most of the time, so both are fetched a few records early.
        to.reserve(to.size() + n);
        const size_t mask = to.slots.size() - 1, ahead = 8;
        for (size_t k = 0; k < n; ++k) {
            if (k + ahead < n) {
                const MacroMap::Slot& next = from[k + ahead];
                __builtin_prefetch(&to.slots[next.hash & mask], 1);
                __builtin_prefetch(next.def.get(), 1);  // its count and hash
            }
            if (from[k].def) to.set(from[k].def, from[k].hash);
        }
    };
    apply(table->map.slots.data(), table->map.slots.size());
    apply(table->sorted.data(), table->sorted.size());
}

std::string macroTableExpandLine(const MacroTable* table, const char* text, MacroRefCallback callback, int definedFlag,
                                 const MacroNameSet* undefined)
{
    static const MacroTable empty;
    macro_ctxBegin(true, table ? table : &empty, undefined, nullptr);
    std::string r = macro_expandLine(text, callback, definedFlag);
    macro_ctxEnd();
    return r;
}

void macroTableDefinitions(const MacroTable* table, std::vector<std::string>* texts)
{
    texts->clear();
    if (!table) return;
    std::vector<const MacroDef*> defs;
    for (const auto& slot : table->map.slots)
        if (slot.def) defs.push_back(slot.def.get());
    for (const auto& d : table->sorted) defs.push_back(d.def.get());
    std::sort(defs.begin(), defs.end(), [](const MacroDef* a, const MacroDef* b) { return a->name < b->name; });
    for (const MacroDef* d : defs) texts->push_back(d->def);
}

void macroTableDestroy(MacroTable* table) { delete table; }

void macroSetLookupObserver(MacroLookupObserver observer) { macro_observer = observer; }

uint64_t macroLookupAnswer(int view, const MacroTable* table, const MacroNameSet* undefined, const char* name,
                           size_t length)
{
    return macro_answer(view, table, undefined, std::string_view(name, length));
}

uint64_t macroNameHash(const char* name, size_t length) { return macro_hash(std::string_view(name, length)); }

uint64_t macroLookupAnswerHashed(int view, const MacroTable* table, const MacroNameSet* undefined, const char* name,
                                 size_t length, uint64_t hash)
{
    return macro_answerHashed(view, table, undefined, std::string_view(name, length), hash);
}

int macroTracing()
{
    return macro_traceCheck || macro_traceDefine || macro_traceExpand || macro_traceExpand2 || macro_traceExpand3 ||
           macro_traceExpandLine || macro_traceRef;
}

int macroLanguage() { return macro_language; }
