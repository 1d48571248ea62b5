// Identifier token lists, pooled so that a file's many short lists reuse
// their storage.
#include "analyzer/id.h"

#include "analyzer/lex.h"
#include "analyzer/scan.h"
#include "foundation/debug.h"

#include <deque>
#include <vector>

namespace {
struct IdNode {
    std::string text;
    bool hasText = false;
    int code = 0;
    uint32_t line = 0;
    uint32_t column = 0;
    unsigned long serial = 0;  // the scanner's token, 0 for a node made by hand
};
}  // namespace

// Loops must run to 'used', not nodes.size(), since the spare nodes still hold old contents.
struct IdList {
    std::vector<IdNode> nodes;
    size_t used = 0;  // nodes beyond 'used' are spare storage
};

namespace {
// Owns every list. A deque does not move its elements when it grows at the end, so the IdList
// pointers handed out stay valid until idReset.
std::deque<IdList> g_storage;
std::vector<IdList*> g_pool;
int g_trace = 0;

// A recycled list keeps its node vector and the strings in it; setting 'used' to 0 is enough to
// make it empty.
IdList* id_new()
{
    IdList* l;
    if (!g_pool.empty()) {
        l = g_pool.back();
        g_pool.pop_back();
    } else {
        g_storage.emplace_back();
        l = &g_storage.back();
    }
    l->used = 0;
    return l;
}

// Reuses a spare node if there is one, so each field has to be cleared here. The reference holds
// only until the next append, which may reallocate the vector.
IdNode& id_append(IdList* l)
{
    if (l->used == l->nodes.size()) l->nodes.emplace_back();
    IdNode& n = l->nodes[l->used++];
    n.text.clear();
    n.hasText = false;
    n.code = 0;
    n.line = n.column = 0;
    n.serial = 0;
    return n;
}

bool id_isOperatorNode(const IdNode& n) { return n.code == LEX_OPERATOR; }
}  // namespace

// A null list starts a new one, so callers must go on with the returned pointer.
IdList* id_Alloc(const char* text, int code, uint32_t line, uint32_t column, IdList* list)
{
    if (!list) list = id_new();
    IdNode& n = id_append(list);
    if (text) {
        n.text = text;
        n.hasText = true;
    }
    n.code = code;
    n.line = line;
    n.column = column;
    return list;
}

IdList* idAddToken(IdList* list)
{
    uint32_t line, column;
    scanPosition(nullptr, &line, &column);
    list = id_Alloc(scanLiteral(), scanToken(), line, column, list);
    // Set after id_Alloc, because the append inside it clears the serial to 0.
    list->nodes[list->used - 1].serial = scanSerial();
    return list;
}

// Code 0 makes idTextInto pass over this node, while idLine and idColumn can still find its
// position.
IdList* idAddPosition(IdList* list)
{
    uint32_t line, column;
    scanPosition(nullptr, &line, &column);
    list = id_Alloc(nullptr, 0, line, column, list);
    list->nodes[list->used - 1].serial = scanSerial();
    return list;
}

IdList* idAddCode(IdList* list, int code) { return id_Alloc(nullptr, code, 0, 0, list); }

IdList* idAddWord(IdList* list, const char* word) { return id_Alloc(word, LEX_IDENT, 0, 0, list); }

IdList* idPrependCode(IdList* list, int code)
{
    if (!list) return idAddCode(nullptr, code);
    id_append(list);
    // Swaps the new blank node down to the front: A B _ becomes A _ B, then _ A B. The other nodes
    // keep their order.
    for (size_t i = list->used - 1; i > 0; --i) std::swap(list->nodes[i], list->nodes[i - 1]);
    IdNode& n = list->nodes[0];
    n.text.clear();
    n.hasText = false;
    n.code = code;
    n.line = n.column = 0;
    n.serial = 0;
    return list;
}

IdList* idCopy(const IdList* list)
{
    if (!list) return nullptr;
    IdList* c = id_new();
    for (size_t i = 0; i < list->used; ++i) {
        IdNode& n = id_append(c);
        n = list->nodes[i];
    }
    return c;
}

// Takes over b, which goes back to the pool, so only the returned list may be used afterwards. The
// two must be different lists: appending to a would otherwise keep raising the bound of the loop.
IdList* idConcat(IdList* a, IdList* b)
{
    if (!a) return b;
    if (!b) return a;
    for (size_t i = 0; i < b->used; ++i) {
        IdNode& n = id_append(a);
        // Swapping hands over the string without copying it and leaves the cleared node in b as
        // spare storage.
        std::swap(n, b->nodes[i]);
    }
    id_Free(b);
    return a;
}

// Removes the last name with its qualifiers. For "int ns :: x", n starts at 3, the pair "ns ::"
// takes it to 1, and "int" remains. A list that does not end in an identifier is returned
// unchanged.
IdList* idDropLastName(IdList* list)
{
    if (!list || !list->used || list->nodes[list->used - 1].code != LEX_IDENT) return list;
    size_t n = list->used - 1;
    while (n >= 2 && list->nodes[n - 1].code == LEX_COLCOL && list->nodes[n - 2].code == LEX_IDENT) n -= 2;
    if (n >= 1 && list->nodes[n - 1].code == LEX_COLCOL) --n;  // ::name
    list->used = n;
    return list;
}

// The nodes are kept for reuse. A list must be freed only once, or the pool would give the same
// list to two owners.
void id_Free(IdList* list)
{
    if (!list) return;
    list->used = 0;
    g_pool.push_back(list);
}

void idTextInto(const IdList* list, std::string& out) { idTextInto(list, out, nullptr); }

// Joins the tokens with single blanks, except where the rules below leave them out: A, ::, ~, B
// gives "A::~B".
void idTextInto(const IdList* list, std::string& out, const char* (*after)(unsigned long serial))
{
    out.clear();
    if (!list) return;
    const IdNode* prev = nullptr;
    for (size_t i = 0; i < list->used; ++i) {
        const IdNode& n = list->nodes[i];
        if (n.code == 0) continue;  // a position node has no text
        if (prev) {
            bool blank = true;
            // A destructor's "~" and an operator's symbol stay joined to their
            // word; a conversion operator keeps the blank before its type.
            if (prev->code == LEX_COLCOL || n.code == LEX_COLCOL)
                blank = false;
            else if (prev->code == LEX_TILDE && n.code == LEX_IDENT)
                blank = false;
            else if (id_isOperatorNode(*prev) && n.code != LEX_IDENT && n.code < LEX_ASM)
                blank = false;
            if (blank) out += ' ';
        }
        if (n.hasText)
            out += n.text;
        else
            out += scanName(n.code);
        // Only identifiers that came from the scanner are offered to the callback; words made by
        // hand have serial 0. What it returns follows the word directly, without a blank.
        if (after && n.code == LEX_IDENT && n.serial)
            if (const char* more = after(n.serial)) out += more;
        // Not reached for position nodes, so spacing depends on the last node that printed
        // something.
        prev = &n;
    }
}

std::string idText(const IdList* list)
{
    std::string s;
    idTextInto(list, s);
    return s;
}

uint32_t idLine(const IdList* list)
{
    if (!list) return 0;
    for (size_t i = 0; i < list->used; ++i)
        if (list->nodes[i].line) return list->nodes[i].line;
    return 0;
}

// Tests the line, not the column, so that the result belongs to the same node as idLine's.
uint32_t idColumn(const IdList* list)
{
    if (!list) return 0;
    for (size_t i = 0; i < list->used; ++i)
        if (list->nodes[i].line) return list->nodes[i].column;
    return 0;
}

int idCount(const IdList* list) { return list ? static_cast<int>(list->used) : 0; }
// This and the accessors below check nothing: the list must not be null and i must lie between 0
// and idCount - 1.
int idCode(const IdList* list, int i) { return list->nodes[i].code; }
// The pointer refers to the node's own string, so it must not be kept once the list is changed or
// freed.
const char* idWord(const IdList* list, int i) { return list->nodes[i].hasText ? list->nodes[i].text.c_str() : nullptr; }
uint32_t idNodeLine(const IdList* list, int i) { return list->nodes[i].line; }
uint32_t idNodeColumn(const IdList* list, int i) { return list->nodes[i].column; }
unsigned long idNodeSerial(const IdList* list, int i) { return list->nodes[i].serial; }

bool idHasCode(const IdList* list, int code)
{
    if (!list) return false;
    for (size_t i = 0; i < list->used; ++i)
        if (list->nodes[i].code == code) return true;
    return false;
}

// Destroys all lists, including those never freed, so no IdList pointer may be used after it. The
// pool has to be emptied too, as it points into the storage.
void idReset(void)
{
    g_pool.clear();
    g_storage.clear();
}

void idInit(void) { debugRegister("id", "trace", 1, &g_trace); }
