/*
 * Wraps C string functions so that null arguments give a defined answer, and adds searching,
 * in-place editing and replacement. The compares settle nulls through one helper before looking at
 * characters, and both substring searches share one scanner. strRemove and strReplace return text
 * made by memStr, never the text passed in.
 */
#include "foundation/str.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include <locale.h>

#include "foundation/mem.h"

namespace {

inline int str_lower(char c) { return tolower(static_cast<unsigned char>(c)); }

// Null sorts first; both null are equal. Returns 2 when neither is null.
inline int str_nullOrder(const char* a, const char* b)
{
    // 2 lies outside the -1 to 1 of a settled order, so callers can tell "still to be compared"
    // from "equal".
    if (a && b) return 2;
    if (!a && !b) return 0;
    return a ? 1 : -1;
}

char* str_find(const char* s, const char* text, bool ignoreCase)
{
    if (!s || !text || !*text) return nullptr;
    for (const char* c = s; *c; ++c) {
        const char* p = c;
        const char* t = text;
        if (ignoreCase) {
            while (*t && *p && str_lower(*p) == str_lower(*t)) ++p, ++t;
        } else {
            while (*t && *p == *t) ++p, ++t;
        }
        // The end of text is tested before the end of s, since a match may finish on the last
        // character, as "ab" does in "xab". With "abc" in "xab" s runs out first, and a later
        // start would have even fewer characters.
        if (!*t) return const_cast<char*>(c);
        if (!*p) return nullptr;  // s ran out: no later candidate can hold text
    }
    return nullptr;
}

}  // namespace

int strCmp(const char* a, const char* b)
{
    int o = str_nullOrder(a, b);
    return o == 2 ? strcmp(a, b) : o;
}

int strNCmp(const char* a, const char* b, size_t n)
{
    int o = str_nullOrder(a, b);
    return o == 2 ? strncmp(a, b, n) : o;
}

int strICmp(const char* a, const char* b)
{
    int o = str_nullOrder(a, b);
    if (o != 2) return o;
    for (;; ++a, ++b) {
        int ca = str_lower(*a), cb = str_lower(*b);
        // The lower-case values decide, so "_" (95) sorts before "A" (taken as 97), while strcmp
        // puts "A" (65) first. Testing ca for 0 is enough: a 0 in cb alone is already a
        // difference.
        if (ca != cb || ca == 0) return ca - cb;
    }
}

int strNICmp(const char* a, const char* b, size_t n)
{
    int o = str_nullOrder(a, b);
    if (o != 2) return o;
    for (; n > 0; --n, ++a, ++b) {
        int ca = str_lower(*a), cb = str_lower(*b);
        if (ca != cb || ca == 0) return ca - cb;
    }
    return 0;
}

char* strCpy(char* to, const char* from) { return (to && from) ? strcpy(to, from) : nullptr; }

// As with strncpy, a from of n or more characters leaves no terminating NUL, and a shorter one is
// padded with NULs up to n.
char* strNCpy(char* to, const char* from, size_t n) { return (to && from && n) ? strncpy(to, from, n) : nullptr; }

char* strCat(char* to, const char* from) { return (to && from) ? strcat(to, from) : nullptr; }

char* strNCat(char* to, const char* from, size_t n) { return (to && from && n) ? strncat(to, from, n) : nullptr; }

char* strChr(const char* s, int c) { return s ? const_cast<char*>(strchr(s, c)) : nullptr; }

char* strRChr(const char* s, int c) { return s ? const_cast<char*>(strrchr(s, c)) : nullptr; }

char* strPBrk(const char* s, const char* set) { return (s && set) ? const_cast<char*>(strpbrk(s, set)) : nullptr; }

size_t strLen(const char* s) { return s ? strlen(s) : 0; }

int strToInt(const char* s) { return s ? static_cast<int>(strtol(s, nullptr, 10)) : 0; }

long strToLong(const char* s) { return s ? strtol(s, nullptr, 10) : 0; }

double strToDouble(const char* s)
{
    if (!s) return 0.0;
    // Made on the first call and then kept. Under a locale with a decimal comma plain strtod would
    // read "1.5" as 1; it serves only when newlocale fails.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return cLocale ? strtod_l(s, nullptr, cLocale) : strtod(s, nullptr);
}

char* strStr(const char* s, const char* text) { return str_find(s, text, false); }

char* strIStr(const char* s, const char* text) { return str_find(s, text, true); }

bool strHasChar(int c, const char* set)
{
    // strchr counts the terminating NUL as part of set, so without this test a c of 0 would be
    // found in every set.
    if (!set || c == 0) return false;
    return strchr(set, c) != nullptr;
}

char* strSkip(const char* s, const char* set)
{
    if (!s) return nullptr;
    if (set) s += strspn(s, set);
    return *s ? const_cast<char*>(s) : nullptr;
}

char* strEnd(const char* s) { return s ? const_cast<char*>(s + strlen(s)) : nullptr; }

char* strSqueeze(char* s, int c)
{
    if (!s || c == 0) return s;
    char ch = static_cast<char>(c);
    char* out = s;
    for (const char* in = s; *in; ++in) {
        // Compares with the last character written, so "a//b///c" squeezed on '/' becomes "a/b/c".
        // out never passes in, so no unread character is overwritten.
        if (*in == ch && out > s && out[-1] == ch) continue;
        *out++ = *in;
    }
    *out = '\0';
    return s;
}

char* strLower(char* s)
{
    if (s)
        for (char* p = s; *p; ++p) *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
    return s;
}

char* strUpper(char* s)
{
    if (s)
        for (char* p = s; *p; ++p) *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    return s;
}

char* strRemove(const char* s, const char* set)
{
    if (!s) return nullptr;
    std::string out;
    out.reserve(strlen(s));
    for (const char* p = s; *p; ++p)
        if (!strHasChar(static_cast<unsigned char>(*p), set)) out += *p;
    return memStr(out.c_str(), "strRemove");
}

char* strReplace(const char* s, const char* old, const char* newText)
{
    if (!s) return nullptr;
    if (!old || !*old) return memStr(s, "strReplace");
    if (!newText) newText = "";
    size_t oldLen = strlen(old);
    std::string out;
    out.reserve(strlen(s));
    for (const char* p = s; *p;) {
        // The search resumes behind the matched text: "aaa" with "aa" replaced by "b" gives "ba".
        // strncmp stops at the NUL, so a tail shorter than old is not overrun.
        if (strncmp(p, old, oldLen) == 0) {
            out += newText;
            p += oldLen;
        } else {
            out += *p++;
        }
    }
    return memStr(out.c_str(), "strReplace");
}

char* strReplaceFree(char* s, const char* old, const char* newText)
{
    char* r = strReplace(s, old, newText);
    memFree(s, "strReplaceFree");
    return r;
}
