#include "analyzer/eval.h"

#include "analyzer/pphooks.h"
#include "foundation/str.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

namespace {

enum {
    EV_END = 1,
    EV_OPERAND = 2,
    EV_NEG = 4,
    EV_POS = 5,
    EV_AND = 6,
    EV_ANDAND = 7,
    EV_OR = 8,
    EV_OROR = 9,
    EV_XOR = 10,
    EV_EQ = 11,
    EV_NOT = 12,
    EV_GT = 13,
    EV_GE = 14,
    EV_SHR = 15,
    EV_LPAREN = 16,
    EV_LT = 17,
    EV_LE = 18,
    EV_SHL = 19,
    EV_MINUS = 20,
    EV_NE = 21,
    EV_MOD = 22,
    EV_PLUS = 23,
    EV_RPAREN = 24,
    EV_DIV = 25,
    EV_MUL = 26,
    EV_COMPL = 27,
    EV_QUEST = 28,
    EV_COLON = 29,
    EV_CODES = 30
};

// Precedence of "?" and ":": between "||" and ")".
const int EV_PREC_COND = 7;

int eval_prec[EV_CODES];
int eval_initCount = 0;
int eval_trace = 0;

// A value as the C preprocessor computes it: intmax_t or uintmax_t. The bits
// are kept in a uint64_t so that wrap-around is defined; they are read as
// signed only where the type is signed and the sign matters.
struct EvalValue {
    uint64_t v = 0;
    bool uns = false;
};

struct EvalEntry {
    int code;
    int prec;
    EvalValue value;
};

int64_t eval_signed(uint64_t v) { return static_cast<int64_t>(v); }

struct EvalReader {
    const char* p;
    EvalValue value;
};

int eval_hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void eval_scanChar(EvalReader& r)
{
    // r.p is at the opening quote.
    const char* p = r.p + 1;
    uint64_t v = 0;
    if (*p == '\\') {
        ++p;
        char e = *p;
        if (e) ++p;
        switch (e) {
        case '"': v = 34; break;
        case '\'': v = 39; break;
        case '?': v = 63; break;
        case '\\': v = 92; break;
        case 'a': v = 7; break;
        case 'b': v = 8; break;
        case 'f': v = 12; break;
        case 'n': v = 10; break;
        case 'r': v = 13; break;
        case 't': v = 9; break;
        case 'v': v = 11; break;
        case '0':
            for (int i = 0; i < 2 && *p >= '0' && *p <= '7'; ++i, ++p) v = v * 8 + (*p - '0');
            break;
        case 'x':
            for (int i = 0; i < 2 && eval_hexDigit(*p) >= 0; ++i, ++p) v = v * 16 + eval_hexDigit(*p);
            break;
        default: v = 0; break;
        }
        v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(static_cast<uint8_t>(v))));
    } else if (*p && *p != '\'') {
        v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(*p)));
        ++p;
    }
    // Pass over the rest of the constant.
    while (*p && *p != '\'') {
        if (*p == '\\' && p[1]) ++p;
        ++p;
    }
    if (*p == '\'') ++p;
    r.p = p;
    r.value = {v, false};
}

// An integer constant: intmax_t, or uintmax_t with a "u" suffix or when the
// value does not fit intmax_t (as the compiler does, with a warning).
void eval_scanNumber(EvalReader& r)
{
    const char* p = r.p;
    uint64_t v = 0;
    int kept = 0;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        for (; eval_hexDigit(*p) >= 0; ++p)
            if (kept++ < 255) v = (v << 4) | static_cast<uint64_t>(eval_hexDigit(*p));
    } else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) {
        p += 2;
        for (; *p == '0' || *p == '1'; ++p)
            if (kept++ < 255) v = (v << 1) | static_cast<uint64_t>(*p - '0');
    } else if (p[0] == '0') {
        for (; *p >= '0' && *p <= '7'; ++p)
            if (kept++ < 255) v = (v << 3) | static_cast<uint64_t>(*p - '0');
    } else {
        for (; *p >= '0' && *p <= '9'; ++p)
            if (kept++ < 255) v = v * 10u + static_cast<uint64_t>(*p - '0');
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p;
        }
        if (*p == 'e' || *p == 'E') {
            ++p;
            if (*p == '+' || *p == '-') ++p;
            while (*p >= '0' && *p <= '9') ++p;
            if (*p == 'f' || *p == 'F' || *p == 'l' || *p == 'L') ++p;
        }
    }
    bool uns = v > static_cast<uint64_t>(INT64_MAX);
    while (*p == 'l' || *p == 'L' || *p == 'u' || *p == 'U') {
        if (*p == 'u' || *p == 'U') uns = true;
        ++p;
    }
    r.p = p;
    r.value = {v, uns};
}

int eval_scanOperator(EvalReader& r)
{
    const char* p = r.p;
    static const struct {
        const char* text;
        int code;
    } two[] = {{"&&", EV_ANDAND}, {"||", EV_OROR}, {"==", EV_EQ},  {">=", EV_GE},
               {">>", EV_SHR},    {"<=", EV_LE},   {"<<", EV_SHL}, {"!=", EV_NE}};
    for (const auto& t : two)
        if (p[0] == t.text[0] && p[1] == t.text[1]) {
            r.p = p + 2;
            return t.code;
        }
    int code = 0;
    switch (*p) {
    case '&': code = EV_AND; break;
    case '|': code = EV_OR; break;
    case '^': code = EV_XOR; break;
    case '!': code = EV_NOT; break;
    case '>': code = EV_GT; break;
    case '(': code = EV_LPAREN; break;
    case '<': code = EV_LT; break;
    case '-': code = EV_MINUS; break;
    case '%': code = EV_MOD; break;
    case '+': code = EV_PLUS; break;
    case ')': code = EV_RPAREN; break;
    case '/': code = EV_DIV; break;
    case '*': code = EV_MUL; break;
    case '~': code = EV_COMPL; break;
    case '?': code = EV_QUEST; break;
    case ':': code = EV_COLON; break;
    default: break;
    }
    r.p = p + 1;
    return code;
}

int eval_tokenNext(EvalReader& r)
{
    for (;;) {
        char c = *r.p;
        if (!c) return EV_END;
        if (c == '\'' || (c == 'L' && r.p[1] == '\'')) {
            if (c == 'L') ++r.p;
            eval_scanChar(r);
            return EV_OPERAND;
        }
        if (c >= '0' && c <= '9') {
            eval_scanNumber(r);
            return EV_OPERAND;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$') {
            while (strIsIdChar(static_cast<unsigned char>(*r.p))) ++r.p;
            r.value = EvalValue();
            return EV_OPERAND;
        }
        int code = eval_scanOperator(r);
        if (code) return code;
    }
}

// Shift of v (of type uns) by a count: a negative count shifts the other
// way, a count of 64 or more leaves 0 (or -1 for a negative signed value
// shifted right).
EvalValue eval_shift(EvalValue l, EvalValue r, bool left)
{
    uint64_t n = r.v;
    if (!r.uns && eval_signed(r.v) < 0) {
        left = !left;
        n = 0 - r.v;
    }
    bool negative = !l.uns && eval_signed(l.v) < 0;
    if (left) return {n >= 64 ? 0 : l.v << n, l.uns};
    if (n >= 64) return {negative ? ~uint64_t(0) : 0, l.uns};
    uint64_t v = l.v >> n;
    if (n && negative) v |= ~(~uint64_t(0) >> n);
    return {v, l.uns};
}

EvalValue eval_binary(int op, EvalValue lv, EvalValue rv)
{
    // The usual arithmetic conversions: unsigned when either side is.
    bool u = lv.uns || rv.uns;
    uint64_t l = lv.v, r = rv.v;
    int64_t sl = eval_signed(l), sr = eval_signed(r);
    switch (op) {
    case EV_MUL: return {l * r, u};
    case EV_DIV:
        if (r == 0) return {l, u};
        if (u) return {l / r, u};
        if (sr == -1) return {0 - l, u};  // also defined for the most negative value
        return {static_cast<uint64_t>(sl / sr), u};
    case EV_MOD:
        if (r == 0) return {l, u};
        if (u) return {l % r, u};
        if (sr == -1) return {0, u};
        return {static_cast<uint64_t>(sl % sr), u};
    case EV_PLUS: return {l + r, u};
    case EV_MINUS: return {l - r, u};
    case EV_SHL: return eval_shift(lv, rv, true);
    case EV_SHR: return eval_shift(lv, rv, false);
    case EV_LT: return {u ? l < r : sl < sr, false};
    case EV_LE: return {u ? l <= r : sl <= sr, false};
    case EV_GT: return {u ? l > r : sl > sr, false};
    case EV_GE: return {u ? l >= r : sl >= sr, false};
    case EV_EQ: return {l == r, false};
    case EV_NE: return {l != r, false};
    case EV_AND: return {l & r, u};
    case EV_XOR: return {l ^ r, u};
    case EV_OR: return {l | r, u};
    case EV_ANDAND: return {(l != 0 && r != 0) ? 1u : 0u, false};
    case EV_OROR: return {(l != 0 || r != 0) ? 1u : 0u, false};
    case EV_QUEST: return {l != 0 ? r : 0, u};  // a "?" without its ":"
    default: return lv;
    }
}

bool eval_isUnary(int code) { return code == EV_NEG || code == EV_POS || code == EV_NOT || code == EV_COMPL; }

void eval_operand(std::vector<EvalEntry>& st, EvalValue value)
{
    int q = 0;
    while (!st.empty() && q == 0 && st.back().prec != 0) {
        EvalEntry& top = st.back();
        if (top.prec > 0 && eval_isUnary(top.code)) {
            switch (top.code) {
            case EV_NEG: value.v = 0u - value.v; break;
            case EV_NOT: value = {value.v == 0 ? 1u : 0u, false}; break;
            case EV_COMPL: value.v = ~value.v; break;
            default: break;
            }
            st.pop_back();
        } else if (top.prec > 0) {
            q = -top.prec;
        } else {
            st.pop_back();  // an operand beside an operand: the new one wins
        }
    }
    if (st.empty() || st.back().prec != 0) st.push_back({EV_OPERAND, q, value});
}

}  // namespace

void evalInit()
{
    if (eval_initCount++) return;
    ppDebugRegister("eval", "trace", &eval_trace);
    // Twice the classic numbers, so that "?" and ":" fit between "||" and
    // ")".
    static const int prec[][2] = {
        {EV_END, 1},    {EV_OPERAND, 0}, {EV_NEG, 14}, {EV_POS, 14}, {EV_AND, 8},    {EV_ANDAND, 5}, {EV_OR, 6},
        {EV_OROR, 4},   {EV_XOR, 7},     {EV_EQ, 9},   {EV_NOT, 14}, {EV_GT, 10},    {EV_GE, 10},    {EV_SHR, 11},
        {EV_LPAREN, 2}, {EV_LT, 10},     {EV_LE, 10},  {EV_SHL, 11}, {EV_MINUS, 12}, {EV_NE, 9},     {EV_MOD, 13},
        {EV_PLUS, 12},  {EV_RPAREN, 3},  {EV_DIV, 13}, {EV_MUL, 13}, {EV_COMPL, 14}};
    for (const auto& e : prec) eval_prec[e[0]] = 2 * e[1];
    eval_prec[EV_QUEST] = EV_PREC_COND;
    eval_prec[EV_COLON] = EV_PREC_COND;
}

// Whether the operand on top of the stack (prec < 0) is to be reduced
// before the operator t of precedence p is pushed. Operators bind left to
// right, except that the conditional operator binds right to left: a "?"
// leaves a pending "a ? b : c" open (its "c" may be the next condition), and
// a ":" closes a complete inner "b ? c : d" before it but not its own "?".
bool eval_reduces(const std::vector<EvalEntry>& st, int t, int p)
{
    int below = -st.back().prec;
    if (t == EV_QUEST) return below > p;
    if (t == EV_COLON) return below > p || (below == p && st.size() >= 2 && st[st.size() - 2].code == EV_COLON);
    return below >= p;
}

int64_t evalExpression(const char* text)
{
    if (!eval_initCount) evalInit();
    std::vector<EvalEntry> st;
    EvalReader r{text ? text : "", EvalValue()};
    for (;;) {
        int t = eval_tokenNext(r);
        int p = eval_prec[t];
        if (t != EV_OPERAND && p > 0 && (st.empty() || st.back().prec > 0)) {
            // An operator where an operand is expected.
            if (t == EV_MINUS)
                t = EV_NEG;
            else if (t == EV_PLUS)
                t = EV_POS;
            if (t == EV_NEG || t == EV_POS || t == EV_NOT || t == EV_COMPL || t == EV_LPAREN)
                st.push_back({t, eval_prec[t], EvalValue()});
            if (t == EV_END) break;
            continue;
        }
        EvalValue operandValue = r.value;
        if (t != EV_OPERAND) {
            // Binary operator, ")" or the end after an operand.
            while (!st.empty() && st.back().prec < 0 && eval_reduces(st, t, p)) {
                EvalValue right = st.back().value;
                st.pop_back();
                int op = st.back().code;
                st.pop_back();
                // "(" computes nothing: an unclosed group loses its value.
                if (op == EV_LPAREN || st.empty() || st.back().prec > 0) continue;
                if (op == EV_COLON && st.back().prec < 0 && st.size() >= 3 && st[st.size() - 2].code == EV_QUEST &&
                    st[st.size() - 3].prec <= 0) {
                    // "cond ? middle : right"; both sides were read, the
                    // condition chooses.
                    EvalValue middle = st.back().value;
                    st.pop_back();
                    st.pop_back();
                    EvalEntry& cond = st.back();
                    EvalValue chosen = cond.value.v != 0 ? middle : right;
                    chosen.uns = middle.uns || right.uns;
                    cond.value = chosen;
                    continue;
                }
                EvalEntry& left = st.back();
                left.value = eval_binary(op, left.value, right);
            }
            if (t == EV_RPAREN) {
                if (st.empty()) continue;
                operandValue = st.back().value;
                st.pop_back();
                if (!st.empty() && st.back().code == EV_LPAREN) st.pop_back();
            } else {
                if (t == EV_END) break;
                st.push_back({t, p, EvalValue()});
                continue;
            }
        }
        eval_operand(st, operandValue);
    }
    uint64_t result = 0;
    if (!st.empty() && st.back().prec <= 0) result = st.back().value.v;
    if (eval_trace) std::printf("Eval: '%s' -> %" PRId64 "\n", text ? text : "", eval_signed(result));
    return eval_signed(result);
}

int evalTracing() { return eval_trace; }
