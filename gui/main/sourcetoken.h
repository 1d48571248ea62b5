// The source line tokenizer: cuts one line of C or C++ text into coloured
// tokens for painting and hit-testing, and doubles as the word splitter of
// user-tool parameter templates ("$" is a delimiter for that reason).
//
// A line carries one piece of state into the next: whether a block comment
// is still open at its end. String and character literals, line comments,
// escapes and include mode end with the line.
//
// Colours come from the program-wide palette (colourpalette.h) when one
// exists; without it tokens carry no colour but still know their kind, which
// is what the tests and the word splitter use.
//
// Only the first SOURCE_LINE_SHOWN bytes of a line become tokens: a view
// shows a longer line cut, with a mark after it (sourceCutMark), so that a
// line of many megabytes costs what a screenful of text costs. The state a
// cut line hands to the next line is still that of the whole line.
//
// A stray "*/" outside a comment is two ordinary delimiters: it never
// recolours text before it, so "f(int*/*n*/)" keeps "f(int*" as code and
// the comment "/*n*/" as comment.
#ifndef KENWISE_GUI_SOURCE_SOURCETOKEN_H
#define KENWISE_GUI_SOURCE_SOURCETOKEN_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

class wxColour;
class wxDC;

enum class SourceTokenKind { Text, Keyword, Preprocessor, Literal, Comment };

struct SourceToken {
    SourceToken(SourceToken* previous, const std::string& text, bool inLiteral, bool inPreprocessor, bool inComment,
                bool latin1 = false);
    ~SourceToken() = default;
    SourceToken(const SourceToken&) = delete;
    SourceToken& operator=(const SourceToken&) = delete;

    // Sets the text foreground of dc to the token's colour (no-op without one).
    void ApplyColour(wxDC& dc) const;
    // Characters the token occupies on screen (its shown text's length).
    int Length() const { return static_cast<int>(shown.length()); }

    const wxColour* colour = nullptr;  // palette entry, not owned
    SourceToken* next = nullptr;
    SourceToken* previous = nullptr;
    bool inComment = false;
    bool inLiteral = false;
    bool inPreprocessor = false;
    SourceTokenKind kind = SourceTokenKind::Text;
    std::string text;  // the bytes as read
    wxString shown;    // the text as displayed: UTF-8, else Latin-1
    // Selection state, filled in by the painter.
    bool selected = false;
    int selectionStart = 0;
    int selectionEnd = 0;
    bool whollySelected = true;
};

class SourceTokenLine {
public:
    // Tokenizes text (one line, possibly ending in "\n" and/or "\r"). A null
    // text gives a line without tokens whose end state equals its start state.
    // tabSize < 1 is taken as 1. A previous line gets this line as its next.
    SourceTokenLine(SourceTokenLine* previousLine, const char* text, bool startsInComment, int tabSize = 2);
    // A caller that keeps the comment states of its lines itself (a view)
    // passes wholeLineState false: the end state of a cut line is then that
    // of its shown part, and the rest of the line is not read at all.
    SourceTokenLine(SourceTokenLine* previousLine, const char* text, size_t length, bool startsInComment,
                    int tabSize = 2, bool wholeLineState = true);
    ~SourceTokenLine();
    SourceTokenLine(const SourceTokenLine&) = delete;
    SourceTokenLine& operator=(const SourceTokenLine&) = delete;

    SourceToken* firstToken = nullptr;
    SourceToken* lastToken = nullptr;
    SourceTokenLine* nextLine = nullptr;
    SourceTokenLine* previousLine = nullptr;
    bool startsInComment = false;
    bool endsInComment = false;
    int tokenCount = 0;
    // Bytes of the line (its line end not counted) past the part that was
    // tokenized; 0 for a line shown whole.
    size_t hiddenBytes = 0;

    // The token at a 1-based index, null outside the line.
    SourceToken* TokenAt(int index) const;

private:
    void Tokenize(const char* text, size_t length, int tabSize, bool wholeLineState);
};

// All tokenized lines of one file, circularly linked; walked by count.
struct SourceTokenDocument {
    SourceTokenDocument() = default;
    ~SourceTokenDocument();
    SourceTokenDocument(const SourceTokenDocument&) = delete;
    SourceTokenDocument& operator=(const SourceTokenDocument&) = delete;

    SourceTokenLine* firstLine = nullptr;
    int lineCount = 0;
    int widestLine = 0;
    std::string fileName;
};

// The block-comment state at the end of a line that starts in the given
// state, by the tokenizer's own rules but without building tokens: the view
// keeps one such state per file line so that it never re-tokenizes the file
// above the first visible line.
bool sourceLineEndsInComment(const char* text, size_t length, bool startsInComment);

// The tokens of a line as the tokenizer cuts it, without building them:
// visit(start, end, kind) for the bytes [start, end) of each token in order
// (keywords are not told from plain text), until it answers false. Memory
// does not grow with the line's length.
void sourceScanTokens(const char* text, size_t length, bool startsInComment,
                      const std::function<bool(size_t, size_t, SourceTokenKind)>& visit);

// The most bytes of one line that are tokenized and shown; a longer line is
// shown cut.
const size_t SOURCE_LINE_SHOWN = 4096;
// How many bytes of the line are shown: all of it (its line end included)
// when its text is within SOURCE_LINE_SHOWN, else SOURCE_LINE_SHOWN less
// the bytes of a UTF-8 character the limit would cut.
size_t sourceShownLength(const char* text, size_t length);
// What follows a cut line wherever it is shown: " [... N more bytes]".
std::string sourceCutMark(size_t hiddenBytes);

// Whether a token text is a keyword: the C keywords always, the C++ ones when
// the open database's language name is "Ada95" or begins with "C".
bool sourceIsKeyword(const std::string& text, const char* languageName);

// The language whose keywords the tokenizer colours; "" (C keywords only)
// until a database is opened. The text is copied.
void sourceTokenSetLanguage(const char* languageName);
const char* sourceTokenLanguage();

// Whether the bytes are valid UTF-8; text that is not is shown as Latin-1.
bool sourceIsUtf8(const char* text, size_t length);
// The bytes as a wxString, UTF-8 or (latin1 set) Latin-1: a line decides
// once for all its tokens, so columns agree across them. Whole texts go
// through the platform layer's guiString.
wxString sourceToWx(const char* text, size_t length, bool latin1);

// Splits a tool parameter template into its tokens' texts (state 0, no
// previous line): words, and each delimiter (blank, "$", "-", ...) on its own.
std::vector<std::string> sourceSplitWords(const std::string& text);

#endif
