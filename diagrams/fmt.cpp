// Name and title formatting. See fmt.h.
#include "diagrams/fmt.h"

#include "foundation/mem.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Name texts are cut, wrapped or flattened by building the result in a std::string while the
// caller's buffer is still readable, then handing both to fmt_give. It frees the old buffer and
// returns a fresh copy, so text must not point into old. fmt_name picks the treatment and returns
// the buffer itself when nothing has to change.
char* fmt_give(char* old, const std::string& text)
{
    memFree(old, "fmt");
    return memStr(text.c_str(), "fmt");
}

}  // namespace

char* fmt_oneLine(char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; p++) {
        char c = *p == '\n' ? ' ' : *p;
        // Blanks made from line feeds merge with those already there: "a \n b" becomes "a b". A
        // leading or trailing run stays as one blank.
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return fmt_give(text, out);
}

char* fmt_name(char* text, int policy, int length, int tolerance, const char* wrapChars)
{
    if (!text) return memStr("", "fmt_name");
    // The length is that of the whole text, line feeds included, so "abc\ndef" with length 5 goes
    // on to the policy although neither of its lines is too long.
    if (length <= 0 || std::strlen(text) <= static_cast<size_t>(length)) return text;
    if (policy == FMT_POLICY_TRUNCATE) return fmt_truncate(text, length);
    if (policy == FMT_POLICY_WRAP) return fmt_wrap(text, length, tolerance, wrapChars);
    return text;
}

char* fmt_truncate(char* text, int length)
{
    std::string in(text ? text : "");
    if (length <= 0) return fmt_give(text, in);
    std::string out;
    size_t start = 0;
    // start may equal the size: after a final line feed one last empty line is handled, and the
    // loop then leaves through the break.
    while (start <= in.size()) {
        size_t end = in.find('\n', start);
        size_t lineEnd = end == std::string::npos ? in.size() : end;
        out.append(in, start, std::min(lineEnd - start, static_cast<size_t>(length)));
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
    }
    return fmt_give(text, out);
}

char* fmt_wrap(char* text, int length, int tolerance, const char* wrapChars)
{
    std::string in(text ? text : "");
    if (length <= 0) return fmt_give(text, in);
    const size_t limit = static_cast<size_t>(length);
    const size_t back = tolerance > 0 ? static_cast<size_t>(tolerance) : 0;
    const char* chars = wrapChars ? wrapChars : "";
    std::string out;
    size_t start = 0;
    while (start <= in.size()) {
        size_t end = in.find('\n', start);
        size_t lineEnd = end == std::string::npos ? in.size() : end;
        std::string line = in.substr(start, lineEnd - start);
        while (line.size() > limit) {
            // Character number limit first, then further back while fewer
            // than tolerance characters have been stepped over and the
            // character is not the line's first.
            size_t cut = limit;
            // With length 8, tolerance 4 and "_" as wrap character, "alpha_beta" is tested at
            // indexes 7, 6 and 5 and becomes "alpha_" and "beta". With tolerance 2 the search ends
            // after index 6 and the cut falls after "alpha_be".
            for (size_t step = 0;; step++) {
                size_t i = limit - 1 - step;
                if (step > 0 && (step >= back || i == 0)) break;
                // strchr also finds the terminating zero, so a zero character must be ruled out
                // first.
                if (line[i] && std::strchr(chars, line[i])) {
                    cut = i + 1;
                    break;
                }
                // With length 1 the first step is already at index 0; another would wrap the
                // unsigned index around.
                if (i == 0) break;
            }
            out.append(line, 0, cut);
            out += '\n';
            // cut is at least 1, so the line shrinks on each pass and the loop ends.
            line.erase(0, cut);
        }
        out += line;
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
    }
    return fmt_give(text, out);
}
