/*
 * Compiles typed text or a regex into a GNU pattern buffer and matches texts against it with
 * explicit lengths and offsets. Literal text first becomes regex text, so both kinds end in
 * TextPattern::CompileRegex, and the tests read what that compile left. The search and filter
 * functions are thin layers over two shared slots, where each successful or failed compile
 * replaces the slot's previous pattern.
 */
#include "gui/source/textmatch.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <regex.h>

namespace {

re_pattern_buffer* pb(void* p) { return static_cast<re_pattern_buffer*>(p); }

TextPattern& searchSlot()
{
    static TextPattern slot;
    return slot;
}

TextPattern& filterSlot()
{
    static TextPattern slot;
    return slot;
}

// Kept apart from the compiled pattern, and read only when filtermatchTest gets no name.
std::optional<std::string> g_filterText;

}  // namespace

// With ignoreCase, "a*.c" becomes "[Aa].*\.[Cc]". Parentheses, braces and "|" need no escape,
// because in the syntax CompileRegex selects they are plain characters unless a backslash precedes
// them.
std::string textmatchConvertLiteral(const char* text, int ignoreCase)
{
    std::string out;
    if (!text) return out;
    for (const char* p = text; *p; ++p) {
        // isalpha, toupper and tolower are undefined for negative values, which a plain char above
        // 0x7f can have.
        unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '[': out += "\\["; break;
        case ']': out += "\\]"; break;
        case '.': out += "\\."; break;
        case '+': out += "\\+"; break;
        case '^': out += "\\^"; break;
        case '$': out += "\\$"; break;
        case '*': out += ".*"; break;
        case '?': out += "."; break;
        default:
            if (ignoreCase && std::isalpha(c)) {
                out += '[';
                out += static_cast<char>(std::toupper(c));
                out += static_cast<char>(std::tolower(c));
                out += ']';
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

// For "foo", FIRST gives ".*foo$", LAST "foo.*", ONLY ".*foo.*" and MIDDLE "foo$". No "^" is added
// because Test matches from the first character anyway. wholeWord overrides the position.
std::string textmatchLiteralPattern(const char* text, int ignoreCase, int position, int wholeWord)
{
    std::string c = textmatchConvertLiteral(text, ignoreCase);
    if (wholeWord) return c + "$";
    switch (position) {
    case TEXTMATCH_FIRST: return ".*" + c + "$";
    case TEXTMATCH_LAST: return c + ".*";
    case TEXTMATCH_ONLY: return ".*" + c + ".*";
    default: return c + "$";
    }
}

TextPattern::TextPattern() : buffer_(new re_pattern_buffer()) {}

TextPattern::~TextPattern()
{
    Release();
    delete pb(buffer_);
}

// Returns the buffer to its zeroed state, so no pointer or flag of the old pattern reaches the
// next compile. The regfree must come before the memset, which wipes the pointers it frees.
void TextPattern::Release()
{
    if (compiled_) regfree(pb(buffer_));
    std::memset(pb(buffer_), 0, sizeof(re_pattern_buffer));
    compiled_ = false;
    valid_ = false;
}

int TextPattern::CompileRegex(const char* text)
{
    // Checked before Release, since a null text must leave the previous pattern usable.
    if (!text) return 0;
    Release();
    re_pattern_buffer* b = pb(buffer_);
    // A null buffer of size 0 makes re_compile_pattern allocate the storage itself.
    b->buffer = nullptr;
    b->allocated = 0;
    // A fastmap lets a search skip the positions where no match can start
    // (regfree frees it with the pattern).
    b->fastmap = static_cast<char*>(std::malloc(256));
    b->translate = nullptr;
    // The engine's syntax is a process-wide setting: set it for this compile
    // only and put back whatever another caller had.
    reg_syntax_t saved = re_syntax_options;
    re_syntax_options = 0;
    const char* err = re_compile_pattern(text, std::strlen(text), b);
    re_syntax_options = saved;
    // Set even when the compile failed: the fastmap is allocated by then and Release must free it.
    // Whether the pattern can be used is valid_'s concern.
    compiled_ = true;
    b->newline_anchor = 1;
    valid_ = err == nullptr;
    return valid_ ? 1 : 0;
}

int TextPattern::CompileText(const char* text, int ignoreCase, int position, int wholeWord)
{
    if (!text) return 0;
    return CompileRegex(textmatchLiteralPattern(text, ignoreCase, position, wholeWord).c_str());
}

int TextPattern::MatchAt(const char* text, size_t length, size_t start) const
{
    // start may equal length, where an empty match is still possible.
    if (!valid_ || !text || start > length) return -1;
    regoff_t len = static_cast<regoff_t>(length);
    int r = re_match(pb(buffer_), text, len, static_cast<regoff_t>(start), nullptr);
    return r < 0 ? -1 : r;
}

long TextPattern::SearchFrom(const char* text, size_t length, size_t start) const
{
    if (!valid_ || !text || start > length) return -1;
    regoff_t len = static_cast<regoff_t>(length);
    regoff_t from = static_cast<regoff_t>(start);
    // The range counts steps beyond the first position, so the end is tried too: length 5 and
    // start 2 give range 3 and positions 2 to 5.
    regoff_t r = re_search(pb(buffer_), text, len, from, len - from, nullptr);
    return r < 0 ? -1 : static_cast<long>(r);
}

int TextPattern::Test(const char* text, size_t length, int whole) const
{
    if (!text) return 0;
    int r = MatchAt(text, length, 0);
    // No match (-1) and an empty match (0) both answer 0 here; callers that must tell them apart
    // use MatchAt.
    if (r <= 0) return 0;
    if (whole) return static_cast<size_t>(r) == length ? 1 : 0;
    return r;
}

int TextPattern::Test(const char* text, int whole) const { return text ? Test(text, std::strlen(text), whole) : 0; }

int textmatchCompileRegex(const char* text) { return searchSlot().CompileRegex(text); }

int textmatchCompileText(const char* text, int ignoreCase, int position, int wholeWord)
{
    return searchSlot().CompileText(text, ignoreCase, position, wholeWord);
}

int textmatchTest(const char* text, int whole) { return searchSlot().Test(text, whole); }

int filtermatchCompileRegex(const char* text)
{
    g_filterText.reset();
    if (!text) return 0;
    // Stored before compiling, so the text is kept even if the pattern turns out to be invalid.
    g_filterText = text;
    return filterSlot().CompileRegex(text);
}

int filtermatchCompileText(const char* text, int ignoreCase)
{
    g_filterText.reset();
    if (!text) return 0;
    g_filterText = text;
    // No affixes are needed, as filtermatchTest compares the match length with the name's: "ma*"
    // becomes "ma.*" and covers all 4 characters of "main", while "ma" covers only 2 and rejects
    // it.
    return filterSlot().CompileRegex(textmatchConvertLiteral(text, ignoreCase).c_str());
}

int filtermatchTest(const char* name)
{
    if (!name) return !g_filterText || g_filterText->empty();
    size_t n = std::strlen(name);
    // A pattern that failed to compile accepts only the empty name.
    if (!filterSlot().Valid()) return n == 0;
    // MatchAt rather than Test, so that an empty match on an empty name (0 == 0) is accepted.
    int r = filterSlot().MatchAt(name, n, 0);
    return r >= 0 && static_cast<size_t>(r) == n;
}
