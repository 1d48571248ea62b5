#include "analyzer/eval.h"

#include "analyzer/pphooks.h"

#include <cstdio>
#include <vector>

namespace {

enum {
    EV_END = 1, EV_OPERAND = 2, EV_NEG = 4, EV_POS = 5, EV_AND = 6, EV_ANDAND = 7, EV_OR = 8,
    EV_OROR = 9, EV_XOR = 10, EV_EQ = 11, EV_NOT = 12, EV_GT = 13, EV_GE = 14, EV_SHR = 15,
    EV_LPAREN = 16, EV_LT = 17, EV_LE = 18, EV_SHL = 19, EV_MINUS = 20, EV_NE = 21, EV_MOD = 22,
    EV_PLUS = 23, EV_RPAREN = 24, EV_DIV = 25, EV_MUL = 26, EV_COMPL = 27, EV_CODES = 28
};

int eval_prec[EV_CODES];
int eval_initCount = 0;
int eval_trace = 0;

struct EvalEntry {
    int code;
    int prec;
    uint32_t value;
};

// All arithmetic is done on uint32_t so that wrap-around is defined; values
// are reinterpreted as signed only where the sign matters.
int32_t eval_signed(uint32_t v)
{
    return static_cast<int32_t>(v);
}

struct EvalReader {
    const char* p;
    uint32_t value = 0;
};

int eval_hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool eval_isIdent(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$';
}

void eval_scanChar(EvalReader& r)
{
    // r.p is at the opening quote.
    const char* p = r.p + 1;
    uint32_t v = 0;
    if (*p == '\\') {
        ++p;
        char e = *p;
        if (e)
            ++p;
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
            for (int i = 0; i < 2 && *p >= '0' && *p <= '7'; ++i, ++p)
                v = v * 8 + (*p - '0');
            break;
        case 'x':
            for (int i = 0; i < 2 && eval_hexDigit(*p) >= 0; ++i, ++p)
                v = v * 16 + eval_hexDigit(*p);
            break;
        default: v = 0; break;
        }
        v = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(static_cast<uint8_t>(v))));
    } else if (*p && *p != '\'') {
        v = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
        ++p;
    }
    // Pass over the rest of the constant.
    while (*p && *p != '\'') {
        if (*p == '\\' && p[1])
            ++p;
        ++p;
    }
    if (*p == '\'')
        ++p;
    r.p = p;
    r.value = v;
}

void eval_scanNumber(EvalReader& r)
{
    const char* p = r.p;
    uint32_t v = 0;
    int kept = 0;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        for (; eval_hexDigit(*p) >= 0; ++p)
            if (kept++ < 255)
                v = (v << 4) | static_cast<uint32_t>(eval_hexDigit(*p));
    } else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) {
        p += 2;
        for (; *p == '0' || *p == '1'; ++p)
            if (kept++ < 255)
                v = (v << 1) | static_cast<uint32_t>(*p - '0');
    } else if (p[0] == '0') {
        for (; *p >= '0' && *p <= '7'; ++p)
            if (kept++ < 255)
                v = (v << 3) | static_cast<uint32_t>(*p - '0');
    } else {
        for (; *p >= '0' && *p <= '9'; ++p)
            if (kept++ < 255)
                v = v * 10u + static_cast<uint32_t>(*p - '0');
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        if (*p == 'e' || *p == 'E') {
            ++p;
            if (*p == '+' || *p == '-')
                ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
            if (*p == 'f' || *p == 'F' || *p == 'l' || *p == 'L')
                ++p;
        }
    }
    while (*p == 'l' || *p == 'L' || *p == 'u' || *p == 'U')
        ++p;
    r.p = p;
    r.value = v;
}

int eval_scanOperator(EvalReader& r)
{
    const char* p = r.p;
    static const struct {
        const char* text;
        int code;
    } two[] = {{"&&", EV_ANDAND}, {"||", EV_OROR}, {"==", EV_EQ}, {">=", EV_GE},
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
    default: break;
    }
    r.p = p + 1;
    return code;
}

int eval_tokenNext(EvalReader& r)
{
    for (;;) {
        char c = *r.p;
        if (!c)
            return EV_END;
        if (c == '\'' || (c == 'L' && r.p[1] == '\'')) {
            if (c == 'L')
                ++r.p;
            eval_scanChar(r);
            return EV_OPERAND;
        }
        if (c >= '0' && c <= '9') {
            eval_scanNumber(r);
            return EV_OPERAND;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$') {
            while (eval_isIdent(*r.p))
                ++r.p;
            r.value = 0;
            return EV_OPERAND;
        }
        int code = eval_scanOperator(r);
        if (code)
            return code;
    }
}

uint32_t eval_binary(int op, uint32_t l, uint32_t r)
{
    int32_t sl = eval_signed(l), sr = eval_signed(r);
    switch (op) {
    case EV_MUL: return l * r;
    case EV_DIV:
        if (r == 0)
            return l;
        if (sr == -1)
            return 0u - l;  // also defined for the most negative value
        return static_cast<uint32_t>(sl / sr);
    case EV_MOD:
        if (r == 0)
            return l;
        if (sr == -1)
            return 0;
        return static_cast<uint32_t>(sl % sr);
    case EV_PLUS: return l + r;
    case EV_MINUS: return l - r;
    case EV_SHL: return l << (r & 31u);
    case EV_SHR: {
        uint32_t n = r & 31u;
        uint32_t v = l >> n;
        if (n && (l & 0x80000000u))
            v |= ~(0xFFFFFFFFu >> n);
        return v;
    }
    case EV_LT: return sl < sr;
    case EV_LE: return sl <= sr;
    case EV_GT: return sl > sr;
    case EV_GE: return sl >= sr;
    case EV_EQ: return l == r;
    case EV_NE: return l != r;
    case EV_AND: return l & r;
    case EV_XOR: return l ^ r;
    case EV_OR: return l | r;
    case EV_ANDAND: return (l != 0 && r != 0) ? 1u : 0u;
    case EV_OROR: return (l != 0 || r != 0) ? 1u : 0u;
    default: return l;
    }
}

bool eval_isUnary(int code)
{
    return code == EV_NEG || code == EV_POS || code == EV_NOT || code == EV_COMPL;
}

void eval_operand(std::vector<EvalEntry>& st, uint32_t value)
{
    int q = 0;
    while (!st.empty() && q == 0 && st.back().prec != 0) {
        EvalEntry& top = st.back();
        if (top.prec > 0 && eval_isUnary(top.code)) {
            switch (top.code) {
            case EV_NEG: value = 0u - value; break;
            case EV_NOT: value = value == 0 ? 1u : 0u; break;
            case EV_COMPL: value = ~value; break;
            default: break;
            }
            st.pop_back();
        } else if (top.prec > 0) {
            q = -top.prec;
        } else {
            st.pop_back();  // an operand beside an operand: the new one wins
        }
    }
    if (st.empty() || st.back().prec != 0)
        st.push_back({EV_OPERAND, q, value});
}

}  // namespace

void evalInit()
{
    if (eval_initCount++)
        return;
    ppDebugRegister("eval", "trace", &eval_trace);
    static const int prec[][2] = {
        {EV_END, 1},   {EV_OPERAND, 0}, {EV_NEG, 14}, {EV_POS, 14}, {EV_AND, 8},   {EV_ANDAND, 5},
        {EV_OR, 6},    {EV_OROR, 4},    {EV_XOR, 7},  {EV_EQ, 9},   {EV_NOT, 14},  {EV_GT, 10},
        {EV_GE, 10},   {EV_SHR, 11},    {EV_LPAREN, 2}, {EV_LT, 10}, {EV_LE, 10},  {EV_SHL, 11},
        {EV_MINUS, 12}, {EV_NE, 9},     {EV_MOD, 13}, {EV_PLUS, 12}, {EV_RPAREN, 3}, {EV_DIV, 13},
        {EV_MUL, 13},  {EV_COMPL, 14}};
    for (const auto& e : prec)
        eval_prec[e[0]] = e[1];
}

int32_t evalExpression(const char* text)
{
    if (!eval_initCount)
        evalInit();
    std::vector<EvalEntry> st;
    EvalReader r{text ? text : ""};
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
                st.push_back({t, eval_prec[t], 0});
            if (t == EV_END)
                break;
            continue;
        }
        uint32_t operandValue = r.value;
        if (t != EV_OPERAND) {
            // Binary operator, ")" or the end after an operand.
            while (!st.empty() && st.back().prec < 0 && -st.back().prec >= p) {
                uint32_t right = st.back().value;
                st.pop_back();
                int op = st.back().code;
                st.pop_back();
                // "(" computes nothing: an unclosed group loses its value.
                if (op == EV_LPAREN || st.empty() || st.back().prec > 0)
                    continue;
                EvalEntry& left = st.back();
                left.value = eval_binary(op, left.value, right);
            }
            if (t == EV_RPAREN) {
                if (st.empty())
                    continue;
                operandValue = st.back().value;
                st.pop_back();
                if (!st.empty() && st.back().code == EV_LPAREN)
                    st.pop_back();
            } else {
                if (t == EV_END)
                    break;
                st.push_back({t, p, 0});
                continue;
            }
        }
        eval_operand(st, operandValue);
    }
    uint32_t result = 0;
    if (!st.empty() && st.back().prec <= 0)
        result = st.back().value;
    if (eval_trace)
        std::printf("Eval: '%s' -> %d\n", text ? text : "", eval_signed(result));
    return eval_signed(result);
}

int evalTracing()
{
    return eval_trace;
}
