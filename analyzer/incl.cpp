#include "analyzer/incl.h"

#include "analyzer/eval.h"
#include "analyzer/fileread.h"
#include "analyzer/macro.h"
#include "analyzer/pp.h"
#include "analyzer/pphooks.h"
#include "analyzer/pptext.h"
#include "foundation/str.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace {

struct IncludeVariant {
    std::string path;
    // Interned condition ids (incl_cond*), each once.
    std::vector<uint32_t> ifConds;
    std::vector<uint32_t> ifdefConds;
    MacroTable* macros = nullptr;
    MacroNameSet undefs;
    unsigned serial = 0;
    IncludeVariant() : macros(macroTableCreate()) {}
    ~IncludeVariant() { macroTableDestroy(macros); }
    IncludeVariant(const IncludeVariant&) = delete;
    IncludeVariant& operator=(const IncludeVariant&) = delete;
};

typedef std::vector<std::unique_ptr<IncludeVariant>> VariantChain;

const int INCL_DEPTH_LIMIT = 200;
const unsigned INCL_SCAN_LIMIT = 4000;

int incl_traceCache = 0, incl_traceCond = 0, incl_traceFile = 0, incl_traceLine = 0;
int incl_initCount = 0;

bool incl_begun = false;
std::vector<std::string> incl_projectPaths, incl_projectFiles, incl_systemPaths, incl_filePaths;
// Project files by base name (positions in incl_projectFiles, ascending), so
// that a name found nowhere else costs one look-up, not a walk of the list.
std::unordered_map<std::string, std::vector<size_t>> incl_projectByBase;
bool incl_cacheOn = true;
std::unordered_map<std::string, VariantChain> incl_cache;
unsigned incl_serial = 0;
MacroTable* incl_scratch = nullptr;  // see inclDo

// A header as its directive lines, each classified and with its text cut
// after the directive word; a #define is parsed once here and then shared by
// every variant that the header's scans make.
enum {
    DIR_IFDEF,
    DIR_IFNDEF,
    DIR_IF,
    DIR_ELIF,
    DIR_ELSE,
    DIR_ENDIF,
    DIR_DEFINE,
    DIR_UNDEF,
    DIR_INCLUDE,  // a quoted or angle name
    DIR_OTHER
};
struct InclDirective {
    uint8_t kind = DIR_OTHER;
    bool angle = false;
    uint32_t line = 0;
    std::string text;   // the rest after the word; for #include the name
    uint32_t name = 0;  // the macro named by #ifdef, #ifndef, #define, #undef
    MacroDefRef def;
};
struct InclProgram {
    std::vector<InclDirective> dirs;
    std::string guard;  // see InclGuardScan
    uint32_t guardName = 0;
    size_t bytes = 0;
};
typedef std::shared_ptr<const InclProgram> InclProgramRef;

// Programs of the headers read in this run (within a budget), and located
// names.
std::unordered_map<std::string, InclProgramRef> incl_programs;
size_t incl_programBytes = 0;
const size_t INCL_PROGRAM_BUDGET = size_t(128) << 20;
std::unordered_map<std::string, std::string> incl_located;

// Condition texts of the run, interned so that a variant holds small ids and
// a variant's conditions are answered by index. The key is a kind letter
// ('d' ifdef, 'i' if that held, 'n' if that failed) before the text; a failed
// #if is shown as "!(text)" but answered as the text's value negated, since
// "!(" ... ")" around a text that is no well-formed expression (an unknown
// function-like name, say) need not evaluate to the negation of its value,
// and such a variant would never match again.
std::vector<std::string> incl_condKeys;
std::unordered_map<std::string, uint32_t> incl_condIds;
// Answers during one inclDo: -1 not yet asked, else 0 or 1.
std::vector<int8_t> incl_condAnswer;
std::vector<uint32_t> incl_condAsked;

const char* incl_condText(uint32_t id) { return incl_condKeys[id].c_str() + 1; }

uint32_t incl_condIntern(char kind, const std::string& text)
{
    std::string key(1, kind);
    key += text;
    auto it = incl_condIds.find(key);
    if (it != incl_condIds.end()) return it->second;
    uint32_t id = static_cast<uint32_t>(incl_condKeys.size());
    incl_condKeys.push_back(key);
    incl_condIds.emplace(std::move(key), id);
    incl_condAnswer.push_back(-1);
    return id;
}

// A scan only appends; incl_condFinish puts a finished variant's list in
// order once.
void incl_condInsert(std::vector<uint32_t>& list, uint32_t id) { list.push_back(id); }

// Each condition once, in the order the run first met them (any order gives
// the same answer; this one costs no text compares).
void incl_condFinish(std::vector<uint32_t>& list)
{
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

// A variant's conditions in text order, for its trace; a held and a failed
// condition shown alike by their kind.
std::vector<uint32_t> incl_condShown(std::vector<uint32_t> list)
{
    std::sort(list.begin(), list.end(), [](uint32_t x, uint32_t y) {
        int c = std::strcmp(incl_condText(x), incl_condText(y));
        return c != 0 ? c < 0 : incl_condKeys[x][0] < incl_condKeys[y][0];
    });
    return list;
}

void incl_condForget()
{
    for (uint32_t id : incl_condAsked) incl_condAnswer[id] = -1;
    incl_condAsked.clear();
}

// Header-scan state.
enum { SCAN_ACTIVE = 0, SCAN_NOTYET = 1, SCAN_SKIPALL = 2 };
// The conditional states of every open scan share one stack, each scan
// above its own base, and a scan names its header by the caller's string:
// a scan costs no allocation of its own.
const std::string incl_noPath;
std::vector<int> incl_stateStack;
struct ScanState {
    const std::string* path = &incl_noPath;
    unsigned long line = 1;
    int state = SCAN_ACTIVE;
    size_t stackBase = 0;
};
ScanState incl_scan;
int incl_depth = 0;
unsigned incl_scans = 0;

// Scan memo. A header's scan into a variant is a fixed function of what it
// reads: the variant's table and undefinitions, the file and compiler macro
// tables, the language. Every nested scan is recorded as the look-ups it
// made of state that it had not changed itself, with their answers, and the
// changes it made to the variant (definitions, undefinitions, conditions).
// A later scan of the same header whose look-ups all answer as recorded
// would make exactly those changes, so they are replayed instead. This is what keeps a new variant of a header cheap
// when only a few of the headers it includes differ from an earlier one.
enum { VIEW_FILE = 0, VIEW_LOCAL = 1, VIEW_TABLE = 2 };
struct InclObs {
    uint32_t name;
    uint8_t view;
    uint64_t answer;
};
enum { EFF_DEFINE, EFF_UNDEF, EFF_IFCOND, EFF_IFDEFCOND, EFF_NESTED };
struct InclMemo;
struct InclEffect {
    uint8_t kind;
    uint32_t id;  // name (define, undef) or condition
    MacroDefRef def;
    std::shared_ptr<const InclMemo> nested;  // a nested header's recorded changes
};
struct InclMemo {
    int language = 0;
    unsigned scans = 0;  // header scans made, this one included
    int depth = 0;       // deepest nesting reached, this one counting 1
    std::vector<InclObs> obs;
    std::vector<InclEffect> effects;
    std::vector<uint32_t> changed;  // names defined or undefined, nested ones too
};
// A header's memos are tried one after another, and most are turned down by
// their first look-ups: an entry keeps those and the limits beside the memo,
// so that a memo turned down there costs no visit to the memo itself.
const size_t INCL_MEMO_HEAD = 2;
struct InclMemoEntry {
    std::shared_ptr<const InclMemo> memo;
    int language = 0;
    int depth = 0;
    unsigned scans = 0;
    uint32_t heads = 0;  // entries of head in use
    InclObs head[INCL_MEMO_HEAD];
    explicit InclMemoEntry(std::shared_ptr<const InclMemo> m) : memo(std::move(m))
    {
        language = memo->language;
        depth = memo->depth;
        scans = memo->scans;
        heads = static_cast<uint32_t>(std::min(memo->obs.size(), INCL_MEMO_HEAD));
        for (uint32_t i = 0; i < heads; ++i) head[i] = memo->obs[i];
    }
};
struct InclFrame {
    InclMemo memo;
    // Per entry of memo.obs: incl_seenIn of its name and view before this
    // recording took it, given back when it ends.
    std::vector<uint32_t> seenBefore;
    // Names this scan defined or undefined, nested scans' too (repeats
    // allowed).
    std::vector<uint32_t> changed;
    int depthBase = 0;
    unsigned scansBase = 0;
    bool spoilt = false;
};
std::vector<std::unique_ptr<InclFrame>> incl_frames;  // outermost first
// Frames of finished recordings, kept with the room their lists grew to: a
// run opens hundreds of thousands of recordings, and lists grown step by
// step from nothing for each one cost more than the recording itself.
std::vector<std::unique_ptr<InclFrame>> incl_framePool;
std::vector<uint32_t> incl_changedScratch;

std::unique_ptr<InclFrame> incl_frameTake()
{
    if (incl_framePool.empty()) return std::unique_ptr<InclFrame>(new InclFrame());
    std::unique_ptr<InclFrame> f = std::move(incl_framePool.back());
    incl_framePool.pop_back();
    f->memo.scans = 0;
    f->memo.depth = 0;
    f->memo.obs.clear();
    f->memo.effects.clear();
    f->memo.changed.clear();
    f->seenBefore.clear();
    f->changed.clear();
    f->spoilt = false;
    return f;
}
std::unordered_map<std::string, std::vector<InclMemoEntry>> incl_memos;
size_t incl_memoBytes = 0;
const size_t INCL_MEMO_BUDGET = size_t(256) << 20;
bool incl_memoOn = false;  // for the current inclDo
// Names by id; a deque, so that the map's keys (views of its strings) stay
// valid as it grows, and a look-up copies no name.
std::deque<std::string> incl_names;
std::vector<uint64_t> incl_nameHashes;  // macroNameHash, by id
std::unordered_map<std::string_view, uint32_t> incl_nameIds;

uint32_t incl_nameId(std::string_view name)
{
    auto it = incl_nameIds.find(name);
    if (it != incl_nameIds.end()) return it->second;
    uint32_t id = static_cast<uint32_t>(incl_names.size());
    incl_names.emplace_back(name);
    incl_nameHashes.push_back(macroNameHash(name.data(), name.size()));
    incl_nameIds.emplace(std::string_view(incl_names.back()), id);
    return id;
}

// The open recordings (frames, by position from the outermost) that have
// recorded a look-up or changed a name, as position + 1 (0: none): by name
// id * 4 + view, the innermost that recorded that look-up; by name id, the
// innermost that changed the name. A look-up is recorded by the recordings
// inside the innermost that already has it or changed the name, and a
// finished recording passes its changes on to the one around it, so one
// number per name answers for every open recording; the recordings give the
// numbers back as they end.
std::vector<uint32_t> incl_seenIn;
std::vector<uint32_t> incl_changedIn;

uint32_t& incl_slot(std::vector<uint32_t>& v, size_t at)
{
    if (v.size() <= at) v.resize(std::max(at + 1, 2 * v.size()), 0);
    return v[at];
}

void incl_markChanged(uint32_t name)
{
    uint32_t n = static_cast<uint32_t>(incl_frames.size());
    uint32_t& in = incl_slot(incl_changedIn, name);
    if (in == n) return;
    in = n;
    incl_frames.back()->changed.push_back(name);
}

void incl_memoSpoil()
{
    for (auto& f : incl_frames) f->spoilt = true;
}

void incl_noteRead(uint8_t view, uint32_t name, uint64_t answer)
{
    if (incl_frames.empty()) return;
    size_t key = size_t(name) * 4 + view;
    uint32_t seen = key < incl_seenIn.size() ? incl_seenIn[key] : 0;
    uint32_t changed = view != VIEW_FILE && name < incl_changedIn.size() ? incl_changedIn[name] : 0;
    // The recordings inside the innermost that has seen or changed it take
    // it; those outside it are not asked.
    uint32_t from = std::max(seen, changed), n = static_cast<uint32_t>(incl_frames.size());
    if (from >= n) return;
    for (uint32_t i = from; i < n; ++i) {
        InclFrame& f = *incl_frames[i];
        f.memo.obs.push_back({name, view, answer});
        f.seenBefore.push_back(i == from ? seen : i);
    }
    incl_slot(incl_seenIn, key) = n;
}

void incl_observe(int view, const char* name, size_t length, uint64_t answer)
{
    if (view < 0) {
        incl_memoSpoil();
        return;
    }
    incl_noteRead(static_cast<uint8_t>(view), incl_nameId(std::string_view(name, length)), answer);
}

// Changes go to the innermost recording only; a finished recording passes
// itself on to the one around it as one nested entry.
void incl_noteEffect(uint8_t kind, uint32_t id, const MacroDefRef& def)
{
    if (incl_frames.empty()) return;
    InclFrame& f = *incl_frames.back();
    f.memo.effects.push_back({kind, id, def, nullptr});
    if (kind == EFF_DEFINE || kind == EFF_UNDEF) incl_markChanged(id);
}

// `mark`: the memo's changes are not yet the innermost recording's (a
// replayed memo; a recording that just ended has passed them on).
void incl_noteNested(const std::shared_ptr<const InclMemo>& m, bool mark = true)
{
    if (incl_frames.empty()) return;
    InclFrame& f = *incl_frames.back();
    f.memo.effects.push_back({EFF_NESTED, 0, nullptr, m});
    if (mark)
        for (uint32_t name : m->changed) incl_markChanged(name);
}

// The variant table view of a name, as incl_macroIfdef and the guard test
// read it.
bool incl_tableRead(const MacroTable* h, const MacroNameSet& u, uint32_t id, bool* inU)
{
    const std::string& n = incl_names[id];
    uint64_t a = macroLookupAnswerHashed(VIEW_TABLE, h, &u, n.data(), n.size(), incl_nameHashes[id]);
    if (!incl_frames.empty()) incl_noteRead(VIEW_TABLE, id, a);
    *inU = a == 1;
    return a > 1;
}

bool incl_isFile(const std::string& path)
{
    struct stat st;
    // Only regular files: a folder is no header, and opening a FIFO or a
    // device named by an #include could block or never end.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string incl_join(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string incl_dirOf(const char* path)
{
    const char* s = std::strrchr(path, '/');
    if (!s) return "";
    if (s == path) return "/";
    return std::string(path, s);
}

std::string incl_baseOf(const std::string& path)
{
    size_t s = path.rfind('/');
    return s == std::string::npos ? path : path.substr(s + 1);
}

void incl_memoDrop()
{
    incl_memos.clear();
    incl_memoBytes = 0;
}

// Scan memos hold the outcome of nested includes, so they go with the
// located names.
void incl_forgetLocations()
{
    incl_located.clear();
    incl_memoDrop();
}

std::string incl_locateFilename(const char* including, const char* name, int angle)
{
    std::string n = inclPathStd(name ? name : "");
    if (n.empty()) return "";
    std::string key = (angle ? std::string("<") : incl_dirOf(including ? including : "")) + '\0' + n;
    auto memo = incl_located.find(key);
    if (memo != incl_located.end()) return memo->second;
    std::string found;
    if (n[0] == '/') {
        found = n;
    } else {
        if (!angle && including) {
            std::string cand = incl_join(incl_dirOf(including), n);
            if (incl_isFile(cand)) found = cand;
        }
        for (const auto* list : {&incl_filePaths, &incl_projectPaths, &incl_systemPaths}) {
            if (!found.empty()) break;
            for (const std::string& folder : *list) {
                std::string cand = incl_join(folder, n);
                if (incl_isFile(cand)) {
                    found = cand;
                    break;
                }
            }
        }
        if (found.empty()) {
            auto hit = incl_projectByBase.find(incl_baseOf(n));
            if (hit != incl_projectByBase.end()) {
                for (size_t at : hit->second) {
                    const std::string& file = incl_projectFiles[at];
                    if (file == n ||
                        (file.size() > n.size() && file.compare(file.size() - n.size(), n.size(), n) == 0 &&
                         file[file.size() - n.size() - 1] == '/')) {
                        found = file;
                        break;
                    }
                }
            }
        }
    }
    if (!found.empty()) found = inclPathStd(found);
    incl_located.emplace(std::move(key), found);
    return found;
}

bool incl_hasIdentifier(const std::string& s)
{
    return pp_forEachIdentifier(s.c_str(), [](const char*, const char*) { return false; });
}

std::string incl_firstWord(const char* text)
{
    while (*text == ' ') ++text;
    const char* e = text;
    while (*e && *e != ' ') ++e;
    return std::string(text, e);
}

bool incl_macroIf(IncludeVariant* v, const char* e)
{
    std::string local = macroTableExpandLine(v->macros, e, nullptr, 0, &v->undefs);
    // Whatever identifier is left after the header's own macros was looked up
    // outside, so the outcome depends on the including file's macros. A text
    // without one expands to itself.
    bool outside = incl_hasIdentifier(local);
    bool result;
    if (outside || macroTracing())
        result = evalExpression(macroExpandLine(local.c_str(), nullptr, 1).c_str()) != 0;
    else
        result = evalExpression(local.c_str()) != 0;
    if (outside) {
        std::string cond = result ? local : "!(" + local + ")";
        if (incl_traceCond) std::printf("Incl: Cond If '%s' [%lu]\n", cond.c_str(), incl_scan.line);
        uint32_t id = incl_condIntern(result ? 'i' : 'n', cond);
        incl_condInsert(v->ifConds, id);
        if (!incl_frames.empty()) incl_noteEffect(EFF_IFCOND, id, nullptr);
    }
    return result;
}

bool incl_macroIfdef(IncludeVariant* v, uint32_t name, bool negate)
{
    const std::string& n = incl_names[name];
    bool inU = false;
    bool inH = incl_tableRead(v->macros, v->undefs, name, &inU);
    if (inH) return !negate;
    if (inU) return negate;
    bool defined = macroCheckDefined(n.c_str()) != 0;
    std::string cond = defined ? n : "!" + n;
    if (incl_traceCond) std::printf("Incl: Cond Ifdef '%s' [%lu]\n", cond.c_str(), incl_scan.line);
    uint32_t id = incl_condIntern('d', cond);
    incl_condInsert(v->ifdefConds, id);
    if (!incl_frames.empty()) incl_noteEffect(EFF_IFDEFCOND, id, nullptr);
    return negate ? !defined : defined;
}

void incl_fileParse(const std::string& path, IncludeVariant* v);
bool incl_guardSkips(IncludeVariant* v, const std::string& path);

void incl_push(int state)
{
    incl_stateStack.push_back(incl_scan.state);
    incl_scan.state = state;
}

void incl_directive(IncludeVariant* v, const InclDirective& d)
{
    unsigned long line = d.line;
    if (incl_traceLine) std::printf("Incl: Line #%d\n", static_cast<int>(line));
    int& st = incl_scan.state;
    bool active = st == SCAN_ACTIVE;
    switch (d.kind) {
    case DIR_IFDEF:
    case DIR_IFNDEF:
        if (!active)
            incl_push(SCAN_SKIPALL);
        else
            incl_push(incl_macroIfdef(v, d.name, d.kind == DIR_IFNDEF) ? SCAN_ACTIVE : SCAN_NOTYET);
        return;
    case DIR_IF:
        if (!active)
            incl_push(SCAN_SKIPALL);
        else
            incl_push(incl_macroIf(v, d.text.c_str()) ? SCAN_ACTIVE : SCAN_NOTYET);
        return;
    case DIR_ELIF:
        if (st == SCAN_NOTYET) {
            if (incl_macroIf(v, d.text.c_str())) st = SCAN_ACTIVE;
        } else if (st == SCAN_ACTIVE) {
            st = SCAN_SKIPALL;
        }
        return;
    case DIR_ELSE:
        if (st == SCAN_ACTIVE)
            st = SCAN_SKIPALL;
        else if (st == SCAN_NOTYET)
            st = SCAN_ACTIVE;
        return;
    case DIR_ENDIF:
        if (incl_stateStack.size() <= incl_scan.stackBase) {
            st = SCAN_ACTIVE;
        } else {
            st = incl_stateStack.back();
            incl_stateStack.pop_back();
        }
        return;
    default: break;
    }
    if (!active) return;
    if (d.kind == DIR_DEFINE) {
        MacroDef* m = macroTableDefineParsed(v->macros, d.def);
        const char* name = nullptr;
        macroDefineInfo(m, &name, nullptr, nullptr);
        if (name && !v->undefs.empty()) v->undefs.erase(name);
        if (!incl_frames.empty()) incl_noteEffect(EFF_DEFINE, d.name, d.def);
    } else if (d.kind == DIR_UNDEF) {
        const std::string& n = incl_names[d.name];
        macroTableUndefine(v->macros, n.c_str());
        v->undefs.insert(n);
        if (!incl_frames.empty()) incl_noteEffect(EFF_UNDEF, d.name, nullptr);
    } else if (d.kind == DIR_INCLUDE) {
        const std::string& name = d.text;
        std::string found = incl_locateFilename(incl_scan.path->c_str(), name.c_str(), d.angle ? 1 : 0);
        if (found.empty()) {
            if (incl_traceFile) std::printf("Incl: File '%s' -Not Found- [%lu]\n", name.c_str(), line);
            return;
        }
        if (incl_depth >= INCL_DEPTH_LIMIT || incl_scans >= INCL_SCAN_LIMIT) {
            incl_memoSpoil();  // the outcome depends on where the scan began
            if (incl_traceFile) std::printf("Incl: File '%s' -Too Deep- [%lu]\n", found.c_str(), line);
            return;
        }
        if (incl_traceFile) std::printf("Incl: File '%s' [%lu]\n", found.c_str(), line);
        if (!incl_guardSkips(v, found)) incl_fileParse(found, v);
        if (incl_traceFile) std::printf("Incl: EndFile '%s' [%lu]\n", found.c_str(), line);
    }
}

// Steps p over a block comment that starts at p, counting its line feeds.
void incl_skipBlockComment(const char*& p, unsigned long& line)
{
    p += 2;
    while (*p && !(p[0] == '*' && p[1] == '/')) {
        if (*p == '\n') ++line;
        ++p;
    }
    if (*p) p += 2;
}

// Skips the rest of a line from p to its line feed (not taken), stepping
// over backslash-newlines, comments and literals; true when a literal or
// another non-blank character outside comments stands on it.
// Character kinds for incl_skipLine's quick loop: 0 code, 1 blank, 2 a
// character that needs a closer look (line end, NUL, splice, comment,
// literal).
struct InclLineKinds {
    uint8_t kind[256];
    InclLineKinds()
    {
        for (int c = 0; c < 256; ++c) kind[c] = 0;
        for (unsigned char c : {' ', '\t', '\r', '\f', '\v'}) kind[c] = 1;
        for (unsigned char c : {'\0', '\n', '\\', '/', '"', '\''}) kind[c] = 2;
    }
};
const InclLineKinds incl_lineKinds;

bool incl_skipLine(const char*& p, unsigned long& line)
{
    bool code = false;
    for (;;) {
        uint8_t k;
        while ((k = incl_lineKinds.kind[static_cast<unsigned char>(*p)]) != 2) {
            code |= k == 0;
            ++p;
        }
        if (!*p || *p == '\n') break;
        if (p[0] == '\\' && p[1] == '\n') {
            p += 2;
            ++line;
        } else if (p[0] == '/' && p[1] == '*') {
            incl_skipBlockComment(p, line);
        } else if (p[0] == '/' && p[1] == '/') {
            while (*p && *p != '\n') {
                if (p[0] == '\\' && p[1] == '\n') ++line;
                ++p;
            }
        } else if (*p == '"' || *p == '\'') {
            char q = *p++;
            while (*p && *p != q && *p != '\n') {
                if (p[0] == '\\' && p[1] == '\n') ++line;
                if (*p == '\\' && p[1]) ++p;
                ++p;
            }
            if (*p == q) ++p;
            code = true;
        } else {
            if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\f' && *p != '\v') code = true;
            ++p;
        }
    }
    return code;
}

// Walks the lines of a header: f(true, directive text, line) for a directive
// line, f(false, "", line) for a line with code on it.
template <typename F> void incl_lines(const char* p, unsigned long& line, F&& f)
{
    while (*p) {
        // Start of a line: blanks and block comments may precede a "#".
        for (;;) {
            if (*p == ' ' || *p == '\t' || *p == '\f' || *p == '\v' || *p == '\r') {
                ++p;
            } else if (p[0] == '\\' && p[1] == '\n') {
                p += 2;
                ++line;
            } else if (p[0] == '/' && p[1] == '*') {
                incl_skipBlockComment(p, line);
            } else {
                break;
            }
        }
        if (*p == '#') {
            unsigned long at = line;
            const char* s = ++p;
            incl_skipLine(p, line);
            f(true, pp_textNormalise(s, p, false), at);
        } else {
            unsigned long at = line;
            bool code = incl_skipLine(p, line);
            if (code) f(false, std::string(), at);
        }
        if (*p == '\n') {
            ++p;
            ++line;
        }
    }
}

// The guard macro of a header wholly wrapped in "#ifndef G ... #endif" (no
// code, directive, #else or #elif outside or beside it), else "".
struct InclGuardScan {
    std::string guard;
    int depth = 0;
    bool first = true, closed = false, fail = false;
    // One line as incl_lines gives it.
    void step(bool directive, const std::string& t)
    {
        if (fail) return;
        if (!directive || closed) {
            fail = !directive ? depth == 0 : true;
            return;
        }
        const char* rest = nullptr;
        if (first) {
            first = false;
            if (!pp_word(t, "ifndef", &rest) || !*rest) {
                fail = true;
                return;
            }
            guard = incl_firstWord(rest);
            depth = 1;
            return;
        }
        if (pp_word(t, "if", &rest) || pp_word(t, "ifdef", &rest) || pp_word(t, "ifndef", &rest)) {
            ++depth;
        } else if (pp_word(t, "endif", &rest)) {
            if (--depth == 0) closed = true;
        } else if (depth == 1 && (pp_word(t, "else", &rest) || pp_word(t, "elif", &rest))) {
            fail = true;
        }
    }
    std::string result() const { return !fail && closed ? guard : std::string(); }
};

// The program of a header: its directive lines classified, the text after
// each directive word, definitions parsed. Kept for the run while the budget
// lasts (and only with the cache on, so that without it every include reads
// its header afresh); null when the header cannot be read.
InclProgramRef incl_program(const std::string& path, bool* kept = nullptr)
{
    auto it = incl_programs.find(path);
    if (it != incl_programs.end()) {
        if (kept) *kept = true;
        return it->second;
    }
    if (kept) *kept = false;
    std::string text;
    if (fileReadSource(path.c_str(), &text) != 0) return nullptr;
    auto prog = std::make_shared<InclProgram>();
    unsigned long line = 1;
    InclGuardScan guard;
    incl_lines(text.c_str(), line, [&prog, &guard](bool directive, const std::string& t, unsigned long at) {
        guard.step(directive, t);
        if (!directive) return;
        InclDirective d;
        d.line = static_cast<uint32_t>(at);
        const char* rest = nullptr;
        if (pp_word(t, "ifdef", &rest))
            d.kind = DIR_IFDEF;
        else if (pp_word(t, "ifndef", &rest))
            d.kind = DIR_IFNDEF;
        else if (pp_word(t, "if", &rest))
            d.kind = DIR_IF;
        else if (pp_word(t, "elif", &rest))
            d.kind = DIR_ELIF;
        else if (pp_word(t, "else", &rest))
            d.kind = DIR_ELSE;
        else if (pp_word(t, "endif", &rest))
            d.kind = DIR_ENDIF;
        else if (pp_word(t, "define", &rest))
            d.kind = DIR_DEFINE;
        else if (pp_word(t, "undef", &rest))
            d.kind = DIR_UNDEF;
        else if (pp_word(t, "include", &rest))
            d.kind = DIR_INCLUDE;
        if (d.kind == DIR_DEFINE) {
            d.def = macroDefineParse(rest);
            const char* name = nullptr;
            if (d.def) macroDefineInfo(d.def.get(), &name, nullptr, nullptr);
            d.name = incl_nameId(name ? name : "");
            prog->bytes += 2 * t.size() + 256;
        } else if (d.kind == DIR_INCLUDE) {
            while (*rest == ' ') ++rest;
            if (*rest == '"' || *rest == '<') {
                char close = *rest == '"' ? '"' : '>';
                const char* e = std::strchr(rest + 1, close);
                d.text.assign(rest + 1, e ? e : rest + std::strlen(rest));
                d.angle = close == '>';
            } else {
                d.kind = DIR_OTHER;  // other forms are ignored
            }
        } else if (d.kind != DIR_OTHER) {
            d.text = rest;
            if (d.kind == DIR_IFDEF || d.kind == DIR_IFNDEF || d.kind == DIR_UNDEF)
                d.name = incl_nameId(incl_firstWord(rest));
        }
        prog->bytes += sizeof(InclDirective) + d.text.capacity();
        prog->dirs.push_back(std::move(d));
    });
    prog->guard = guard.result();
    prog->guardName = incl_nameId(prog->guard);
    if (incl_cacheOn && incl_programBytes + prog->bytes <= INCL_PROGRAM_BUDGET) {
        incl_programBytes += prog->bytes;
        incl_programs.emplace(path, prog);
        if (kept) *kept = true;
    }
    return prog;
}

// Whether a nested include of a guarded header can be passed over: its guard
// is defined, so a scan would skip the whole text. An outside definition is
// recorded as the condition the scan would have recorded.
bool incl_guardSkips(IncludeVariant* v, const std::string& path)
{
    bool kept = false;
    InclProgramRef prog = incl_program(path, &kept);
    if (!kept) incl_memoSpoil();  // read afresh each time: its text may change
    if (!prog) return false;
    const std::string& g = prog->guard;
    if (g.empty()) return false;
    bool inU = false;
    bool inH = incl_tableRead(v->macros, v->undefs, prog->guardName, &inU);
    if (inU) return false;
    if (inH) return true;
    if (!macroCheckDefined(g.c_str())) return false;
    if (incl_traceCond) std::printf("Incl: Cond Ifdef '%s' [%lu]\n", g.c_str(), incl_scan.line);
    uint32_t id = incl_condIntern('d', g);
    incl_condInsert(v->ifdefConds, id);
    if (!incl_frames.empty()) incl_noteEffect(EFF_IFDEFCOND, id, nullptr);
    return true;
}

bool incl_obsHolds(const InclObs& o, IncludeVariant* v)
{
    const std::string& n = incl_names[o.name];
    return macroLookupAnswerHashed(o.view, v->macros, &v->undefs, n.data(), n.size(), incl_nameHashes[o.name]) ==
           o.answer;
}

bool incl_memoMatch(const InclMemoEntry& e, int language, IncludeVariant* v)
{
    if (e.language != language || incl_depth + e.depth + 1 >= INCL_DEPTH_LIMIT ||
        incl_scans + e.scans + 1 >= INCL_SCAN_LIMIT)
        return false;
    for (uint32_t i = 0; i < e.heads; ++i)
        if (!incl_obsHolds(e.head[i], v)) return false;
    const std::vector<InclObs>& obs = e.memo->obs;
    for (size_t i = e.heads; i < obs.size(); ++i)
        if (!incl_obsHolds(obs[i], v)) return false;
    return true;
}

void incl_memoApply(const InclMemo& m, IncludeVariant* v)
{
    for (const InclEffect& e : m.effects) {
        switch (e.kind) {
        case EFF_DEFINE:
            macroTableDefineParsed(v->macros, e.def);
            if (!v->undefs.empty()) v->undefs.erase(incl_names[e.id]);
            break;
        case EFF_UNDEF:
            macroTableUndefine(v->macros, incl_names[e.id].c_str());
            v->undefs.insert(incl_names[e.id]);
            break;
        case EFF_IFCOND: incl_condInsert(v->ifConds, e.id); break;
        case EFF_IFDEFCOND: incl_condInsert(v->ifdefConds, e.id); break;
        default: incl_memoApply(*e.nested, v); break;
        }
    }
}

void incl_memoReplay(const std::shared_ptr<const InclMemo>& m, IncludeVariant* v)
{
    for (const InclObs& o : m->obs) incl_noteRead(o.view, o.name, o.answer);
    incl_memoApply(*m, v);
    incl_noteNested(m);
    for (auto& f : incl_frames) f->memo.depth = std::max(f->memo.depth, incl_depth + m->depth - f->depthBase);
    incl_scans += m->scans;
}

void incl_fileParse(const std::string& path, IncludeVariant* v)
{
    // Held for the scan: the budget may leave it out of the run's programs.
    bool kept = false;
    InclProgramRef prog = incl_program(path, &kept);
    if (!kept) incl_memoSpoil();
    if (!prog) return;
    std::vector<InclMemoEntry>* memos = nullptr;
    // Only nested scans are recorded. The header that inclDo scans is asked
    // for again through its variants, whose conditions are fewer than a
    // memo's look-ups: where they fail a memo of it nearly always failed
    // too, and recording it (every nested look-up copied into its list) cost
    // more time and memory than the rare replay saved.
    if (incl_memoOn && kept && incl_depth > 0) {
        memos = &incl_memos[path];
        int language = macroLanguage();
        for (size_t i = 0; i < memos->size(); ++i)
            if (incl_memoMatch((*memos)[i], language, v)) {
                // Last matched first, as with variants: every memo whose
                // look-ups answer as recorded makes the same changes.
                std::rotate(memos->begin(), memos->begin() + static_cast<std::ptrdiff_t>(i),
                            memos->begin() + static_cast<std::ptrdiff_t>(i) + 1);
                std::shared_ptr<const InclMemo> m = memos->front().memo;
                incl_memoReplay(m, v);
                return;
            }
        if (incl_memoBytes > INCL_MEMO_BUDGET) memos = nullptr;
    }
    if (memos) {
        if (incl_frames.empty()) macroSetLookupObserver(incl_observe);
        std::unique_ptr<InclFrame> f = incl_frameTake();
        f->memo.language = macroLanguage();
        f->depthBase = incl_depth;
        f->scansBase = incl_scans;
        incl_frames.push_back(std::move(f));
    }
    ScanState saved = incl_scan;
    incl_scan = ScanState();
    incl_scan.path = &path;
    incl_scan.stackBase = incl_stateStack.size();
    ++incl_depth;
    ++incl_scans;
    for (auto& f : incl_frames) f->memo.depth = std::max(f->memo.depth, incl_depth - f->depthBase);
    for (const InclDirective& d : prog->dirs) {
        incl_scan.line = d.line;
        incl_directive(v, d);
    }
    --incl_depth;
    incl_stateStack.resize(incl_scan.stackBase);  // conditionals left open
    incl_scan = saved;
    if (memos) {
        std::unique_ptr<InclFrame> f = std::move(incl_frames.back());
        incl_frames.pop_back();
        if (incl_frames.empty()) macroSetLookupObserver(nullptr);
        // Its look-ups go back to the recordings that had them before, its
        // changes on to the one around it (spoilt or not: every recording
        // around a spoilt one is spoilt too, but goes on recording).
        for (size_t k = 0; k < f->memo.obs.size(); ++k) {
            const InclObs& o = f->memo.obs[k];
            incl_seenIn[size_t(o.name) * 4 + o.view] = f->seenBefore[k];
        }
        // Each name once: the first of its repeats hands it on.
        uint32_t around = static_cast<uint32_t>(incl_frames.size());
        std::vector<uint32_t>& changed = incl_changedScratch;
        changed.clear();
        for (uint32_t name : f->changed)
            if (incl_changedIn[name] == around + 1) {
                incl_changedIn[name] = around;
                changed.push_back(name);
            }
        if (around) {
            std::vector<uint32_t>& to = incl_frames.back()->changed;
            to.insert(to.end(), changed.begin(), changed.end());
        }
        if (!f->spoilt) {
            // The memo takes lists of its own exact size; the frame keeps
            // its room for the next recording.
            auto m = std::make_shared<InclMemo>();
            m->language = f->memo.language;
            m->depth = f->memo.depth;
            m->scans = incl_scans - f->scansBase;
            m->obs.assign(f->memo.obs.begin(), f->memo.obs.end());
            m->effects.reserve(f->memo.effects.size());
            for (InclEffect& e : f->memo.effects) m->effects.push_back(std::move(e));
            m->changed.assign(changed.begin(), changed.end());
            incl_memoBytes += sizeof(InclMemo) + 64 + m->obs.size() * sizeof(InclObs) +
                              m->effects.size() * sizeof(InclEffect) + m->changed.size() * 4;
            std::shared_ptr<const InclMemo> kept = std::move(m);
            memos->emplace_back(kept);
            incl_noteNested(kept, false);
        }
        f->memo.effects.clear();  // lets go of the definitions a spoilt one held
        incl_framePool.push_back(std::move(f));
    }
}

// The value of an #if condition in the including file's state. The
// expansion and evaluation of its text are a fixed function of the macros it
// looks up (and the language), so each condition keeps the look-ups of its
// last evaluation with their answers: while they all answer alike, so does
// the condition, without expanding its text again. An evaluation that read
// the position or the clock, or searched for a header, is not kept.
struct InclCondMemo {
    int language = -1;  // -1: nothing kept
    bool holds = false;
    std::vector<std::pair<uint32_t, uint64_t>> reads;  // name id, answer
};
// The last few evaluations of each condition (by condition id), last used
// first: the files of a run include a header under a few states that recur.
const size_t INCL_COND_KEEP = 4;
std::vector<std::vector<InclCondMemo>> incl_condMemos;
std::vector<std::pair<uint32_t, uint64_t>>* incl_condReads = nullptr;
bool incl_condUnkept = false;
unsigned long incl_hasIncludeAsked = 0;

void incl_condObserve(int view, const char* name, size_t length, uint64_t answer)
{
    if (view != 0) {
        incl_condUnkept = true;
        return;
    }
    incl_condReads->push_back({incl_nameId(std::string_view(name, length)), answer});
}

bool incl_condEvaluate(uint32_t id)
{
    const std::string& key = incl_condKeys[id];
    if (key[0] == 'n') {
        // "!(" text ")": the text must still fail.
        std::string text = key.substr(3, key.size() - 4);
        return evalExpression(macroExpandLine(text.c_str(), nullptr, 1).c_str()) == 0;
    }
    return evalExpression(macroExpandLine(incl_condText(id), nullptr, 1).c_str()) != 0;
}

bool incl_condHolds(uint32_t id)
{
    // Traces show every evaluation; a recording scan has its own observer.
    if (macroTracing() || evalTracing() || !incl_frames.empty()) return incl_condEvaluate(id);
    if (incl_condMemos.size() <= id) incl_condMemos.resize(incl_condKeys.size());
    std::vector<InclCondMemo>& kept = incl_condMemos[id];
    for (size_t i = 0; i < kept.size(); ++i) {
        const InclCondMemo& m = kept[i];
        if (m.language != macroLanguage()) continue;
        bool alike = true;
        for (const auto& r : m.reads) {
            const std::string& n = incl_names[r.first];
            if (macroLookupAnswerHashed(VIEW_FILE, nullptr, nullptr, n.data(), n.size(), incl_nameHashes[r.first]) !=
                r.second) {
                alike = false;
                break;
            }
        }
        if (alike) {
            bool holds = m.holds;
            std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                        kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return holds;
        }
    }
    std::vector<std::pair<uint32_t, uint64_t>> reads;
    incl_condReads = &reads;
    incl_condUnkept = false;
    unsigned long asked = incl_hasIncludeAsked;
    macroSetLookupObserver(incl_condObserve);
    bool holds = incl_condEvaluate(id);
    macroSetLookupObserver(nullptr);
    incl_condReads = nullptr;
    if (!incl_condUnkept && asked == incl_hasIncludeAsked) {
        if (kept.size() >= INCL_COND_KEEP) kept.pop_back();
        InclCondMemo m;
        m.language = macroLanguage();
        m.holds = holds;
        m.reads.swap(reads);
        kept.insert(kept.begin(), std::move(m));
    }
    return holds;
}

// Every recorded condition must hold, ifdef conditions first, stopping at
// the first that fails. The variants of one header
// mostly share their conditions, so each is answered once per inclDo.
bool incl_variantMatch(const IncludeVariant* v)
{
    for (uint32_t id : v->ifdefConds) {
        int8_t& a = incl_condAnswer[id];
        if (a < 0) {
            const char* c = incl_condText(id);
            a = (c[0] == '!' ? macroCheckUndefined(c + 1) : macroCheckDefined(c)) != 0;
            incl_condAsked.push_back(id);
        }
        if (!a) return false;
    }
    for (uint32_t id : v->ifConds) {
        int8_t& a = incl_condAnswer[id];
        if (a < 0) {
            a = incl_condHolds(id);
            incl_condAsked.push_back(id);
        }
        if (!a) return false;
    }
    return true;
}

// Whether `path` lies in `folder` (at any depth).
bool incl_inFolder(const std::string& path, const std::string& folder)
{
    std::string f = inclPathStd(folder);
    if (f.empty()) return false;
    if (f == "/") return path.size() > 1 && path[0] == '/';
    return path.size() > f.size() + 1 && path.compare(0, f.size(), f) == 0 && path[f.size()] == '/';
}

// __has_include and __has_include_next: the search an #include of the name
// would make from the file being read (the header being scanned, else the
// source file). The "next" form searches only the folders after the first one
// that holds the file being read; for a file in none of them it searches as
// __has_include does.
int incl_hasInclude(const char* name, int angle, int next)
{
    ++incl_hasIncludeAsked;
    std::string including = !incl_scan.path->empty() ? *incl_scan.path : std::string(ppFileName() ? ppFileName() : "");
    if (!name || !*name) return 0;
    if (next && name[0] != '/') {
        std::vector<const std::string*> folders;
        for (const auto* list : {&incl_filePaths, &incl_projectPaths, &incl_systemPaths})
            for (const std::string& folder : *list) folders.push_back(&folder);
        std::string std = inclPathStd(including);
        for (size_t i = 0; i < folders.size(); ++i) {
            if (!incl_inFolder(std, *folders[i])) continue;
            std::string n = inclPathStd(name);
            for (size_t k = i + 1; k < folders.size(); ++k)
                if (!n.empty() && incl_isFile(incl_join(*folders[k], n))) return 1;
            return 0;
        }
    }
    std::string found = incl_locateFilename(including.c_str(), name, angle);
    return !found.empty() && incl_isFile(found) ? 1 : 0;
}

void incl_registerSwitches()
{
    ppDebugRegister("incl", "cache", &incl_traceCache);
    ppDebugRegister("incl", "cond", &incl_traceCond);
    ppDebugRegister("incl", "file", &incl_traceFile);
    ppDebugRegister("incl", "line", &incl_traceLine);
}

void incl_dropCache()
{
    incl_cache.clear();
    macroTableDestroy(incl_scratch);
    incl_scratch = nullptr;
}

void incl_condDrop()
{
    incl_condMemos.clear();
    incl_condKeys.clear();
    incl_condIds.clear();
    incl_condAnswer.clear();
    incl_condAsked.clear();
}

}  // namespace

namespace {

// Whether a path is in normal form already: no empty, "." or ".."
// component, and no "/" at the end (but for "/" itself). Most names that
// #include lines give are, and keep their text without the split and join.
bool incl_pathIsStd(const std::string& path)
{
    size_t n = path.size();
    if (n > 1 && path[n - 1] == '/') return false;
    for (size_t i = path[0] == '/' ? 1 : 0; i < n;) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = n;
        size_t len = j - i;
        if (len == 0 || (path[i] == '.' && (len == 1 || (len == 2 && path[i + 1] == '.')))) return false;
        i = j + 1;
    }
    return true;
}

}  // namespace

std::string inclPathStd(const std::string& path)
{
    if (path.empty() || incl_pathIsStd(path)) return path;
    bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string part = path.substr(i, j - i);
        if (part.empty() || part == ".") {
            // nothing
        } else if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else {
            parts.push_back(std::move(part));
        }
        i = j + 1;
    }
    std::string r = absolute ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) r += '/';
        r += parts[k];
    }
    return r;
}

void inclInit()
{
    if (incl_initCount++) return;
    incl_registerSwitches();
    macroSetHasInclude(incl_hasInclude);
}

void inclBegin()
{
    incl_begun = true;
    incl_projectPaths.clear();
    incl_projectFiles.clear();
    incl_projectByBase.clear();
    incl_systemPaths.clear();
    incl_forgetLocations();
}

void inclEnd()
{
    incl_filePaths.clear();
    incl_dropCache();
    incl_projectPaths.clear();
    incl_projectFiles.clear();
    incl_projectByBase.clear();
    incl_systemPaths.clear();
    incl_programs.clear();
    incl_programBytes = 0;
    incl_memoDrop();
    incl_framePool.clear();
    incl_condDrop();
    incl_forgetLocations();
    incl_serial = 0;  // variant identities in traces repeat from run to run
    incl_begun = false;
}

void inclReset() { inclEnd(); }

void inclProjectAddPath(const char* folder)
{
    if (!incl_begun || !folder) return;
    incl_projectPaths.push_back(folder);
    incl_forgetLocations();
}

void inclProjectAddFile(const char* path)
{
    if (!incl_begun || !path) return;
    incl_projectFiles.push_back(path);
    incl_projectByBase[incl_baseOf(incl_projectFiles.back())].push_back(incl_projectFiles.size() - 1);
    incl_forgetLocations();
}

void inclSystemAddPath(const char* folder)
{
    if (!incl_begun || !folder) return;
    incl_systemPaths.push_back(folder);
    incl_forgetLocations();
}

void inclFileBegin()
{
    if (!incl_filePaths.empty()) incl_forgetLocations();
    incl_filePaths.clear();
}

void inclFileAddPath(const char* folder)
{
    if (!folder) return;
    incl_filePaths.push_back(folder);
    incl_forgetLocations();
}

void inclFileEnd() { inclFileBegin(); }

void inclSetCache(int flag)
{
    incl_cacheOn = flag != 0;
    if (!incl_cacheOn) {
        incl_programs.clear();
        incl_programBytes = 0;
    }
}

int inclDo(const char* including, const char* name, int angle, std::string* fullPath)
{
    fullPath->clear();
    std::string path = incl_locateFilename(including, name, angle);
    if (!path.empty() && !incl_isFile(path)) {
        // Gone since it was located: search again.
        incl_forgetLocations();
        path = incl_locateFilename(including, name, angle);
        if (!path.empty() && !incl_isFile(path)) path.clear();
    }
    if (incl_traceFile) {
        if (path.empty())
            std::printf("Incl: File '%s' [NOT FOUND]\n", name ? name : "");
        else
            std::printf("Incl: File '%s' -> '%s'\n", name ? name : "", path.c_str());
    }
    if (path.empty()) return 1;
    VariantChain& chain = incl_cache[path];
    IncludeVariant* use = nullptr;
    for (size_t i = 0; i < chain.size(); ++i)
        if (incl_variantMatch(chain[i].get())) {
            use = chain[i].get();
            // The variant used last is tried first: the sources of one folder
            // include a header in much the same state. Any variant whose
            // conditions hold gives the outcome a fresh scan would, so the
            // order changes nothing but the time.
            std::rotate(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(i),
                        chain.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            break;
        }
    incl_condForget();
    bool fresh = false;
    if (!use) {
        if (!incl_program(path)) {
            if (chain.empty()) incl_cache.erase(path);
            return 1;
        }
        std::unique_ptr<IncludeVariant> v(new IncludeVariant());
        // The scan fills the run's scratch table, whose room outlives it, and
        // the outcome moves to the variant's own table at the end; a table
        // grown step by step to hundreds of entries for every new variant
        // cost more than the scan.
        if (!incl_scratch) incl_scratch = macroTableCreate();
        std::swap(v->macros, incl_scratch);
        v->path = path;
        v->serial = ++incl_serial;
        use = v.get();
        chain.insert(chain.empty() ? chain.end() : chain.begin() + 1, std::move(v));
        incl_depth = 0;
        incl_scans = 0;
        incl_scan = ScanState();
        incl_stateStack.clear();
        // Traces show the scan itself, so with any of them on every header
        // is scanned.
        incl_memoOn =
            incl_cacheOn && !incl_traceCond && !incl_traceFile && !incl_traceLine && !macroTracing() && !evalTracing();
        incl_fileParse(path, use);
        incl_memoOn = false;
        incl_condFinish(use->ifdefConds);
        incl_condFinish(use->ifConds);
        macroTableMoveCompact(use->macros, incl_scratch);
        std::swap(use->macros, incl_scratch);
        fresh = true;
    }
    macroTableApply(use->macros);
    for (const std::string& u : use->undefs) macroFileUndefine(u.c_str());
    if (incl_traceFile) std::printf("Incl: EndFile '%s'\n", path.c_str());
    if (incl_traceCache) {
        if (fresh) {
            std::printf("Incl: Cache DEFN '%s' %X\n", path.c_str(), use->serial);
            for (uint32_t c : incl_condShown(use->ifdefConds)) std::printf("  cond ifdef '%s'\n", incl_condText(c));
            for (uint32_t c : incl_condShown(use->ifConds)) std::printf("  cond if '%s'\n", incl_condText(c));
            std::vector<std::string> defs;
            macroTableDefinitions(use->macros, &defs);
            for (const std::string& d : defs) std::printf("  action define '%s'\n", d.c_str());
            for (const std::string& u : use->undefs) std::printf("  action undef '%s'\n", u.c_str());
        } else {
            std::printf("Incl: Cache '%s' %X\n", path.c_str(), use->serial);
        }
    }
    *fullPath = path;
    if (!incl_cacheOn) incl_dropCache();
    return 0;
}
