// Text helpers of the preprocessor that the include and macro modules share,
// so that a directive line or a literal is read the same way everywhere.
#ifndef KENWISE_ANALYZER_PPTEXT_H
#define KENWISE_ANALYZER_PPTEXT_H

#include <cstddef>
#include <string>

// Normalised copy of the directive text in [p, end): comments and runs of
// blanks become one blank, line feeds go, literals are kept as written, no
// blank leads or trails. A backslash-newline becomes a blank when
// spliceIsBlank, else its two sides join.
std::string pp_textNormalise(const char* p, const char* end, bool spliceIsBlank);

// Length of the character or string literal at p (p at the quote): up to the
// closing quote, a backslash escaping the next character; an unterminated
// literal ends at its line end.
size_t pp_literalLen(const char* p);

#endif
