// Text pattern matching: turns what a user types into a search field into a
// GNU regex (the engine's default syntax: \( \) group, \| alternates, * + ?
// repeat, [...] lists, ^ $ anchors that also match at inner line ends) and
// tests texts against it, anchored at the text's first character.
//
// Two module-wide slots serve the callers that keep no pattern of their own:
// the search slot (textmatch*) and the entity-list filter slot
// (filtermatch*). A search that lets the toolkit run events while it works
// owns a TextPattern of its own instead, so a compile from another window
// can never change the pattern a running search tests.
//
// A literal converts as follows: "*" is any run of characters, "?" any one
// character, every other character stands for itself; with ignoreCase a
// letter becomes the list of its upper- and lower-case forms ("a" -> "[Aa]").
#ifndef KENWISE_GUI_SOURCE_TEXTMATCH_H
#define KENWISE_GUI_SOURCE_TEXTMATCH_H

#include <string>

// Position of a literal token in a multi-token search.
enum {
    TEXTMATCH_FIRST = 0,   // first of several: the tested token ends with it
    TEXTMATCH_LAST = 1,    // last of several: the tested token begins with it
    TEXTMATCH_ONLY = 2,    // the only one: the tested token contains it
    TEXTMATCH_MIDDLE = 3,  // between first and last: the tested token is it
};

// The literal as a pattern, without affixes.
std::string textmatchConvertLiteral(const char* text, int ignoreCase);
// The literal as a pattern with the affixes of its position.
std::string textmatchLiteralPattern(const char* text, int ignoreCase, int position, int wholeWord);

// One compiled pattern. A failed compile leaves it matching nothing.
class TextPattern {
public:
    TextPattern();
    ~TextPattern();
    TextPattern(const TextPattern&) = delete;
    TextPattern& operator=(const TextPattern&) = delete;

    // 1 on success, 0 on a compile error or a null text (nothing compiled:
    // the previous pattern stays).
    int CompileRegex(const char* text);
    int CompileText(const char* text, int ignoreCase, int position, int wholeWord);
    // Length of the match at the text's first character (0 for none, for an
    // empty match and when nothing is compiled). With whole set and a non-empty
    // match: 1 when it covers the whole text, else 0.
    int Test(const char* text, int whole) const;
    int Test(const char* text, size_t length, int whole) const;
    // Length of the match at `start` within text[0, length), -1 for none.
    int MatchAt(const char* text, size_t length, size_t start) const;
    // The first position from `start` on at which a match (possibly empty)
    // begins within text[0, length), -1 for none.
    long SearchFrom(const char* text, size_t length, size_t start) const;
    // Whether the last compile succeeded.
    bool Valid() const { return valid_; }

private:
    void Release();
    void* buffer_;  // struct re_pattern_buffer
    bool compiled_ = false;
    bool valid_ = false;
};

// The shared search slot.
int textmatchCompileRegex(const char* text);
int textmatchCompileText(const char* text, int ignoreCase, int position, int wholeWord);
int textmatchTest(const char* text, int whole);

// The entity-list filter slot and the text it was compiled from.
int filtermatchCompileRegex(const char* text);
int filtermatchCompileText(const char* text, int ignoreCase);
// name given: the filter matches the whole name; none: true when no filter
// text is kept or it is empty.
int filtermatchTest(const char* name);

#endif
