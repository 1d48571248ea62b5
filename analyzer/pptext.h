// Text helpers of the preprocessor that the include and macro modules share,
// so that a directive line or a literal is read the same way everywhere.
#ifndef KENWISE_ANALYZER_PPTEXT_H
#define KENWISE_ANALYZER_PPTEXT_H

#include "foundation/str.h"

#include <cstddef>
#include <cstring>
#include <string>

// Normalised copy of the directive text in [p, end): comments and runs of
// blanks become one blank, line feeds go, literals are kept as written, no
// blank leads or trails. A backslash-newline becomes a blank when
// spliceIsBlank, else its two sides join.
std::string pp_textNormalise(const char* p, const char* end, bool spliceIsBlank);

// The directive word at the start of `text` (a normalised directive without
// its "#"): it must not run on into an identifier ("#if(X)" is an #if,
// "#include_next" is not an #include).  *rest receives the text after the
// word, one blank after it dropped.
inline bool pp_word(const std::string& text, const char* word, const char** rest)
{
    size_t n = std::strlen(word);
    if (text.compare(0, n, word) != 0) return false;
    if (text.size() > n && strIsIdChar(static_cast<unsigned char>(text[n]))) return false;
    const char* r = text.c_str() + n;
    if (*r == ' ') ++r;
    *rest = r;
    return true;
}

// Length of the character or string literal at p (p at the quote): up to the
// closing quote, a backslash escaping the next character; an unterminated
// literal ends at its line end.
size_t pp_literalLen(const char* p);

// Calls onName(begin, end) for each identifier of the directive text at p, in
// order, up to its NUL, and stops as soon as onName returns false; returns
// whether it stopped so.  Character and string literals are passed over up
// to their closing quote, a backslash escaping the next character (an
// unterminated one runs to the end of the text), and so is a number with the
// letters, digits and dots that continue it (0x1fUL, 1.5e3f), so that
// neither is taken for a name.
template <typename F> bool pp_forEachIdentifier(const char* p, F&& onName)
{
    while (*p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\'') {
            char q = *p++;
            while (*p && *p != q) {
                if (*p == '\\' && p[1]) ++p;
                ++p;
            }
            if (*p) ++p;
        } else if (c >= '0' && c <= '9') {
            while (strIsIdChar(static_cast<unsigned char>(*p)) || *p == '.') ++p;
        } else if (strIsIdChar(c)) {
            const char* s = p;
            while (strIsIdChar(static_cast<unsigned char>(*p))) ++p;
            if (!onName(s, p)) return true;
        } else {
            ++p;
        }
    }
    return false;
}

#endif
