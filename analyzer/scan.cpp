// Token scanner over the lexer.
#include "analyzer/scan.h"

#include "analyzer/lex.h"
#include "analyzer/pp.h"
#include "foundation/debug.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

// One token in the linked queue between the lexer and the callers. A node starts unread and
// scan_read fills it once; rewinding and peeking then see the stored contents without asking the
// lexer again.
struct ScanNode {
    unsigned long serial = 0;
    int code = 0;
    uint32_t line = 0;
    uint32_t column = 0;
    std::string text;  // literal text; capacity kept while the node is pooled
    // Tells a literal with its own text, even an empty one, from a token whose spelling comes from
    // kNames.
    bool hasText = false;
    bool read = false;
    // Counts the scanToken calls that found this node current. scanPop does not reset it, so looks
    // made before a rewind still count.
    unsigned looks = 0;
    // Within the queue this is null only at the tail; scan_after relies on that when it appends.
    ScanNode* next = nullptr;
};

namespace {

// Bounds a loop that keeps asking for a token without consuming it: 100 scanToken calls return the
// same token, the 101st steps past it.
const unsigned kMaxLooks = 100;

// Indexed by lexer code, so the order must follow the code values: entry 7 is "&", entry 58 is
// "asm". A code added at the end without its entry here would leave a null pointer for scanName to
// return.
const char* const kNames[LEX_CODE_COUNT] = {"EOF",
                                            "character-literal",
                                            "",
                                            "floating-literal",
                                            "identifier-literal",
                                            "integer-literal",
                                            "string-literal",
                                            "&",
                                            "&&",
                                            "&=",
                                            "->",
                                            "->*",
                                            "|",
                                            "||",
                                            "|=",
                                            "^",
                                            "^=",
                                            ":",
                                            "::",
                                            ",",
                                            ".",
                                            "...",
                                            ".*",
                                            "=",
                                            "==",
                                            "!",
                                            ">",
                                            ">=",
                                            ">>",
                                            ">>=",
                                            "{",
                                            "<",
                                            "<=",
                                            "<<",
                                            "",
                                            "<<=",
                                            "(",
                                            "[",
                                            "-",
                                            "-=",
                                            "--",
                                            "!=",
                                            "%",
                                            "%=",
                                            "+",
                                            "+=",
                                            "++",
                                            "?",
                                            "}",
                                            ")",
                                            "]",
                                            ";",
                                            "/",
                                            "/=",
                                            "*",
                                            "*=",
                                            "~",
                                            "",
                                            "asm",
                                            "auto",
                                            "bool",
                                            "break",
                                            "case",
                                            "catch",
                                            "char",
                                            "class",
                                            "const",
                                            "const_cast",
                                            "continue",
                                            "default",
                                            "delete",
                                            "do",
                                            "double",
                                            "dynamic_cast",
                                            "else",
                                            "enum",
                                            "explicit",
                                            "export",
                                            "extern",
                                            "false",
                                            "float",
                                            "for",
                                            "friend",
                                            "goto",
                                            "if",
                                            "inline",
                                            "int",
                                            "long",
                                            "mutable",
                                            "namespace",
                                            "new",
                                            "operator",
                                            "private",
                                            "protected",
                                            "public",
                                            "register",
                                            "reinterpret_cast",
                                            "return",
                                            "short",
                                            "signed",
                                            "sizeof",
                                            "static",
                                            "static_cast",
                                            "struct",
                                            "switch",
                                            "template",
                                            "this",
                                            "throw",
                                            "true",
                                            "try",
                                            "typedef",
                                            "typeid",
                                            "typename",
                                            "union",
                                            "unsigned",
                                            "using",
                                            "virtual",
                                            "void",
                                            "volatile",
                                            "wchar_t",
                                            "while",
                                            "",
                                            "extension-type",
                                            "nullptr"};

// Along the queue come head, the saved positions from outermost to innermost, cur and tail;
// neighbours may coincide. Nodes after cur are either peeked tokens or still unread. With nothing
// saved, head and cur are the same node.
struct ScanState {
    int balance = 0, freeTrace = 0, reject = 0, token = 0, trace = 0;
    bool inited = false;
    // A deque growing at its end leaves its elements where they are. The queue, the pool and the
    // saved positions hold raw pointers to them, which a vector would invalidate.
    std::deque<ScanNode> storage;  // owns every node ever made
    std::vector<ScanNode*> pool;   // nodes ready for reuse
    ScanNode* head = nullptr;      // oldest queued node still needed
    ScanNode* cur = nullptr;
    ScanNode* tail = nullptr;
    std::vector<ScanNode*> saved;  // saved positions, innermost last
} g;

// Takes a pooled node before growing the storage. Every field is reset here because a node enters
// the pool with its old token, read flag and link still in place.
ScanNode* scan_nodeAlloc()
{
    ScanNode* n;
    if (!g.pool.empty()) {
        n = g.pool.back();
        g.pool.pop_back();
    } else {
        g.storage.emplace_back();
        n = &g.storage.back();
    }
    n->serial = 0;
    n->code = 0;
    n->line = n->column = 0;
    n->text.clear();
    n->hasText = false;
    n->read = false;
    n->looks = 0;
    n->next = nullptr;
    return n;
}

// Overwrites the three queue pointers, so any former queue must already be back in the pool, as
// scanReset sees to.
void scan_queueStart()
{
    // Five empty nodes wait for the first tokens of a file.
    g.head = g.cur = g.tail = scan_nodeAlloc();
    for (int i = 1; i < 5; ++i) {
        ScanNode* n = scan_nodeAlloc();
        g.tail->next = n;
        g.tail = n;
    }
}

// Lets the functions that touch the queue work without an earlier scanInit; without it g.cur would
// still be null on the first call.
void scan_ensure()
{
    if (!g.inited) scanInit();
}

// These codes are spelt differently from token to token, so their text has to be kept in the node.
// The others get a spelling from kNames.
bool scan_literalCode(int code)
{
    return code == LEX_CHARLIT || code == LEX_FLOAT || code == LEX_IDENT || code == LEX_INTLIT || code == LEX_STRING ||
           code == LEX_EXTTYPE;
}

// Fills a node from the lexer; a node after the end of the file stays EOF.
void scan_read(ScanNode* n, const ScanNode* prev)
{
    if (n->read) return;
    n->read = true;
    // Once the file has ended the lexer is not asked again: the successor becomes EOF too, with
    // serial, line and column left at 0. Peeking two tokens past the last one therefore gives EOF
    // both times.
    if (prev && prev->read && prev->code == LEX_EOF) {
        n->code = LEX_EOF;
        return;
    }
    const char* text = nullptr;
    size_t length = 0;
    // The lexer hands out tokens in file order, so nodes must be read front to back; reading a
    // successor first would give it its predecessor's token.
    n->code = lexToken(&n->line, &n->column, &n->serial, &text, &length);
    if (n->code < 0 || n->code >= LEX_CODE_COUNT) n->code = LEX_OTHER;
    if (scan_literalCode(n->code) && text) {
        // Copied because the node outlives the lexer's current token: it may be filled early by a
        // peek or visited again after scanPop.
        n->text.assign(text, length);
        n->hasText = true;
    }
}

// Appends at g.tail, not at n. A queued node without a successor is the tail, so n->next is set by
// the time it is returned. The new node is still unread.
ScanNode* scan_after(ScanNode* n)
{
    if (!n->next) {
        ScanNode* m = scan_nodeAlloc();
        g.tail->next = m;
        g.tail = m;
    }
    return n->next;
}

// Previous node is needed only to tell whether the file has ended; the
// current node is always read before its successor.
void scan_readCur() { scan_read(g.cur, nullptr); }

// Pools the nodes before stop and leaves stop as the new head. It must be reachable from head, or
// the loop would run off the end and empty the queue.
void scan_recycleUpTo(ScanNode* stop)
{
    while (g.head && g.head != stop) {
        ScanNode* n = g.head;
        g.head = n->next;
        g.pool.push_back(n);
    }
}

const char* scan_nodeText(const ScanNode* n)
{
    if (n->hasText) return n->text.c_str();
    return scanName(n->code);
}

}  // namespace

void scanInit(void)
{
    // A second run would start a new queue and lose the tokens waiting in the present one.
    if (g.inited) return;
    g.inited = true;
    debugRegister("scan", "balance", 1, &g.balance);
    debugRegister("scan", "free", 1, &g.freeTrace);
    debugRegister("scan", "reject", 1, &g.reject);
    debugRegister("scan", "token", 1, &g.token);
    debugRegister("scan", "trace", 1, &g.trace);
    scan_queueStart();
}

int scanToken(void)
{
    scan_ensure();
    scan_readCur();
    ScanNode* n = g.cur;
    // The count rises before the test, so looks 1 to 100 pass and 101 > 100 rejects. EOF is exempt
    // because scanNext cannot move past it, and callers may ask for it without limit.
    if (n->code != LEX_EOF && ++n->looks > kMaxLooks) {
        // Reported before stepping on, because scanNext may hand n back to the pool.
        if (g.token || g.trace || g.reject) {
            const char* path = ppFileName();
            std::printf("Scan: #%-5lu L%-5lu C%-2lu  '%s'  F='%s'  REJECT\n", n->serial,
                        static_cast<unsigned long>(n->line), static_cast<unsigned long>(n->column), scan_nodeText(n),
                        path ? path : "");
        }
        scanNext();
        scan_readCur();
        n = g.cur;
        // The replacement token has now been looked at as well. It is not tested against the limit
        // here, so one call skips at most one token.
        ++n->looks;
    }
    if (g.token)
        std::printf("Scan: #%-5lu L%-5lu C%-2lu  '%s'\n", n->serial, static_cast<unsigned long>(n->line),
                    static_cast<unsigned long>(n->column), scan_nodeText(n));
    else if (g.trace)
        std::printf("Scan: Token -> '%s'\n", scan_nodeText(n));
    return n->code;
}

// Unlike scanToken this leaves the look count alone, so repeated calls do not bring the token
// closer to being skipped.
int scanCode(void)
{
    scan_ensure();
    scan_readCur();
    return g.cur->code;
}

// Makes the successor current and returns its code. At EOF the position stays put, so surplus
// calls do no harm.
int scanNext(void)
{
    scan_ensure();
    scan_readCur();
    if (g.cur->code == LEX_EOF) return LEX_EOF;
    ScanNode* prev = g.cur;
    g.cur = scan_after(prev);
    scan_read(g.cur, prev);
    // With no position saved, the consumed node goes straight back to the pool. Otherwise it stays
    // queued, because scanPop may return to it.
    if (g.saved.empty()) scan_recycleUpTo(g.cur);
    if (g.trace) std::printf("Scan: Next -> '%s'\n", scan_nodeText(g.cur));
    return g.cur->code;
}

void scanSkip2(void)
{
    scanNext();
    scanNext();
}

// Reads the successor into the queue without moving g.cur; a later scanNext finds it filled and
// does not call the lexer for it.
int scanPeek(void)
{
    scan_ensure();
    scan_readCur();
    ScanNode* n = scan_after(g.cur);
    scan_read(n, g.cur);
    if (g.trace) std::printf("Scan: Token2 -> '%s'\n", scan_nodeText(n));
    return n->code;
}

// With "a" current in "a * b", scanPeek gives the code of "*" and this gives the code of "b". The
// nearer node is read first to keep the lexer's order and to pass EOF on.
int scanPeek2(void)
{
    scan_ensure();
    scan_readCur();
    ScanNode* n1 = scan_after(g.cur);
    scan_read(n1, g.cur);
    ScanNode* n2 = scan_after(n1);
    scan_read(n2, n1);
    if (g.trace) std::printf("Scan: Token3 -> '%s'\n", scan_nodeText(n2));
    return n2->code;
}

// Starts a trial stretch that scanPop ends by going back and scanPopIgnore by staying at the
// reached token. Positions nest, last saved first released. While one is open nothing is recycled,
// so an unmatched push lets the queue grow until scanReset.
void scanPush(void)
{
    scan_ensure();
    g.saved.push_back(g.cur);
    if (g.trace) std::printf("Scan: Push\n");
}

void scanPop(void)
{
    scan_ensure();
    if (g.trace) std::printf("Scan: Pop\n");
    if (g.saved.empty()) return;
    // No recycling is needed: recycling stopped when the outermost position was saved, so
    // returning to that position lands on head again.
    g.cur = g.saved.back();
    g.saved.pop_back();
}

void scanPopIgnore(void)
{
    scan_ensure();
    if (g.trace) std::printf("Scan: PopIgnore\n");
    if (g.saved.empty()) return;
    g.saved.pop_back();
    // Releasing an inner position must keep the nodes, since an outer one may still rewind over
    // them. Releasing the last one pools everything before g.cur at once.
    if (g.saved.empty()) scan_recycleUpTo(g.cur);
}

// Null for keywords, operators and EOF, where scanText would give the name instead. The pointer
// leads into the node, which is cleared when reused, so a caller keeping the text past scanNext
// must copy it.
const char* scanLiteral(void)
{
    scan_ensure();
    scan_readCur();
    const char* t = g.cur->hasText ? g.cur->text.c_str() : nullptr;
    if (g.trace) {
        if (t)
            std::printf("Scan: Literal -> '%s'\n", t);
        else
            std::printf("Scan: Literal -> NULL\n");
    }
    return t;
}

// Turns a keyword or operator into an identifier: "class" becomes LEX_IDENT with the text "class".
// The queued node itself changes, so the token is still an identifier when scanPop leads back to
// it.
void scanAsIdentifier(void)
{
    scan_ensure();
    scan_readCur();
    ScanNode* n = g.cur;
    if (n->code == LEX_EOF || scan_literalCode(n->code)) return;
    // Has to come before the code is overwritten, because the old code selects the name.
    n->text.assign(scanName(n->code));
    n->hasText = true;
    n->code = LEX_IDENT;
}

const char* scanText(void)
{
    scan_ensure();
    scan_readCur();
    return scan_nodeText(g.cur);
}

const char* scanName(int code)
{
    if (code < 0 || code >= LEX_CODE_COUNT) return "";
    return kNames[code];
}

unsigned long scanSerial(void)
{
    scan_ensure();
    scan_readCur();
    if (g.trace) std::printf("Scan: Serial -> '%lu'\n", g.cur->serial);
    return g.cur->serial;
}

uint32_t scanLine(void)
{
    scan_ensure();
    scan_readCur();
    return g.cur->line;
}

uint32_t scanColumn(void)
{
    scan_ensure();
    scan_readCur();
    return g.cur->column;
}

// Line and column come from the queued token, while the path is asked of the preprocessor at the
// time of the call and may be null. Each output is optional.
void scanPosition(const char** path, uint32_t* line, uint32_t* column)
{
    scan_ensure();
    scan_readCur();
    if (path) *path = ppFileName();
    if (line) *line = g.cur->line;
    if (column) *column = g.cur->column;
}

// Needed between files: the EOF node would otherwise stay current, and scanNext would not reach
// the lexer again.
void scanReset(void)
{
    scan_ensure();
    // Checked before the saved positions are cleared, as a non-empty list is the sign of a push
    // without its pop.
    if (g.balance && !g.saved.empty()) std::printf("Scan: Unbalanced\n");
    g.saved.clear();
    int freed = 0;
    // Returns the whole queue, unread and peeked nodes included, so a second reset straight after
    // the first counts 5.
    for (ScanNode* n = g.head; n;) {
        ScanNode* next = n->next;
        g.pool.push_back(n);
        ++freed;
        n = next;
    }
    g.head = g.cur = g.tail = nullptr;
    scan_queueStart();
    if (g.freeTrace) std::printf("Scan: free nodes = %d\n", freed);
}
