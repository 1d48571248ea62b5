#include "gui/guipch.h"

#include "gui/main/sourcetoken.h"

#include "gui/main/colourpalette.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

std::string g_language;

const char* const kCKeywords[] = {"auto",    "double", "int",      "struct",   "break",    "else",   "long",   "switch",
                                  "case",    "enum",   "register", "typedef",  "char",     "extern", "return", "union",
                                  "const",   "float",  "short",    "unsigned", "continue", "for",    "signed", "void",
                                  "default", "goto",   "sizeof",   "volatile", "do",       "if",     "static", "while"};
const char* const kCppKeywords[] = {"bool",        "catch",    "class",   "const_cast", "delete",  "dynamic_cast",
                                    "explicit",    "false",    "friend",  "inline",     "mutable", "namespace",
                                    "new",         "operator", "private", "protected",  "public",  "reinterpret_cast",
                                    "static_cast", "template", "this",    "throw",      "true",    "try",
                                    "typeid",      "typename", "using",   "virtual",    "wchar_t"};

// Delimiters of the full set; the include set lacks / . [ and ].
bool isFullDelimiter(unsigned char c)
{
    switch (c) {
    case '(':
    case ')':
    case '{':
    case '}':
    case ';':
    case ':':
    case '>':
    case '<':
    case '*':
    case '/':
    case '#':
    case '.':
    case '-':
    case '+':
    case '=':
    case ',':
    case '&':
    case '!':
    case '[':
    case ']':
    case '|':
    case '$':
    case '"':
    case '\'':
    case '\\':
    case ' ':
    case '\t':
    case '\n':
    case '\r': return true;
    default: return false;
    }
}

bool isIncludeDelimiter(unsigned char c) { return c != '/' && c != '.' && c != '[' && c != ']' && isFullDelimiter(c); }

// White space that may follow "#" inside the token: blanks only, so the
// line's own newline stays a token of its own.
bool isDirectiveSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The scan of one line. Emit receives (text, start, end, inLiteral,
// inPreprocessor, inComment) for every token in order; [start, end) are the
// bytes of the line the token stands for (tokens follow each other without
// gap; a line end is an empty text over one byte). keep bounds the text a
// token collects: a scan that only wants the state keeps a few bytes, which
// still tells "include", a backslash and ">" from any longer word, so a line
// of any length costs no memory.
template <class Emit>
bool scanLine(const char* s, size_t n, bool startsInComment, int tabSize, Emit emit, size_t keep = std::string::npos)
{
    if (tabSize < 1) tabSize = 1;
    bool block = startsInComment, lineComment = false, str = false, chr = false;
    bool escape = false, prep = false, directiveSeen = false, include = false;
    std::string buf;
    size_t from = 0;  // where the token being collected starts
    auto delim = [&](unsigned char c) { return include ? isIncludeDelimiter(c) : isFullDelimiter(c); };
    auto add = [&](char c) {
        if (buf.size() < keep) buf += c;
    };
    // Appends the word that starts at i and moves i past it.
    auto word = [&](size_t& i) {
        size_t j = i;
        while (j < n && !delim(static_cast<unsigned char>(s[j]))) ++j;
        size_t room = buf.size() < keep ? keep - buf.size() : 0;
        buf.append(s + i, std::min(j - i, room));
        i = j;
    };
    auto flush = [&](size_t end) {
        emit(buf, from, end, str || chr, prep, block || lineComment);
        buf.clear();
        from = end;
    };
    size_t i = 0;
    while (i < n) {
        word(i);
        if (!buf.empty()) {
            flush(i);
            escape = false;
        }
        if (i >= n) break;
        char c = s[i];
        char d = i + 1 < n ? s[i + 1] : '\0';
        if (c != '\n' && c != '\r')
            add(c);
        else
            lineComment = false;
        bool outside = !block && !lineComment && !str && !chr;
        if (c == '*' && block) {
            if (d == '/') {
                add('/');
                flush(i + 2);
                block = false;
                i += 2;
            } else {
                ++i;  // the "*" joins the next word
            }
            continue;
        }
        if (c == '/' && d == '*' && outside) {
            block = true;
            add('*');
            flush(i + 2);
            i += 2;
            continue;
        }
        if (c == '/' && d == '/' && outside) {
            lineComment = true;
            add('/');
            flush(i + 2);
            i += 2;
            continue;
        }
        if (c == '"' && outside) {
            str = true;
            flush(i + 1);
            ++i;
            continue;
        }
        if (c == '"' && str && !escape) {
            flush(i + 1);
            str = false;
            include = false;
            ++i;
            continue;
        }
        if (c == '\'' && outside) {
            chr = true;
            flush(i + 1);
            ++i;
            continue;
        }
        if (c == '\'' && chr && !escape) {
            flush(i + 1);
            chr = false;
            ++i;
            continue;
        }
        if (c == '#' && outside) {
            ++i;
            while (i < n && isDirectiveSpace(static_cast<unsigned char>(s[i]))) {
                if (s[i] == '\t') {
                    size_t l = buf.size();
                    if (l < keep) buf.append(tabSize - static_cast<int>((l - 1) % tabSize), ' ');
                } else {
                    add(s[i]);
                }
                ++i;
            }
            prep = true;
            flush(i);
            if (directiveSeen) prep = false;
            directiveSeen = true;
            word(i);
            bool isInclude = buf == "include";
            flush(i);
            if (isInclude) include = true;
            prep = false;
            continue;
        }
        // Anything else: the single delimiter (empty for a line end).
        bool backslash = buf == "\\";
        bool closeAngle = buf == ">";
        flush(i + 1);
        if (str || chr) escape = backslash ? !escape : false;
        if (include && closeAngle) include = false;
        ++i;
    }
    if (!buf.empty()) flush(n);  // a "*" left at the very end of a comment line
    return block;
}

// Enough of a word to tell every text the scan compares against.
const size_t kStateKeep = 16;

}  // namespace

void sourceTokenSetLanguage(const char* languageName) { g_language = languageName ? languageName : ""; }

const char* sourceTokenLanguage() { return g_language.c_str(); }

bool sourceIsKeyword(const std::string& text, const char* languageName)
{
    for (const char* k : kCKeywords)
        if (text == k) return true;
    if (languageName && (std::strcmp(languageName, "Ada95") == 0 || languageName[0] == 'C'))
        for (const char* k : kCppKeywords)
            if (text == k) return true;
    return false;
}

bool sourceIsUtf8(const char* text, size_t n)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more;
        unsigned int cp;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
        } else
            return false;
        if (i + static_cast<size_t>(more) >= n) return false;
        for (int k = 1; k <= more; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += more + 1;
    }
    return true;
}

wxString sourceToWx(const char* text, size_t length, bool latin1)
{
    if (!text || !length) return wxString();
    if (!latin1) {
        wxString s = wxString::FromUTF8(text, length);
        if (!s.empty()) return s;
    }
    return wxString(text, wxConvISO8859_1, length);
}

SourceToken::SourceToken(SourceToken* prev, const std::string& t, bool lit, bool pre, bool com, bool latin1)
    : previous(prev), inComment(com), inLiteral(lit), inPreprocessor(pre), text(t)
{
    if (prev) prev->next = this;
    shown = sourceToWx(text.data(), text.size(), latin1);
    if (com)
        kind = SourceTokenKind::Comment;
    else if (lit)
        kind = SourceTokenKind::Literal;
    else if (pre)
        kind = SourceTokenKind::Preprocessor;
    else if (sourceIsKeyword(text, g_language.c_str()))
        kind = SourceTokenKind::Keyword;
    if (colourPalette) colour = colourPalette->TokenColour(kind);
}

void SourceToken::ApplyColour(wxDC& dc) const
{
    if (colour) dc.SetTextForeground(*colour);
}

SourceTokenLine::SourceTokenLine(SourceTokenLine* prev, const char* text, bool starts, int tabSize)
    : SourceTokenLine(prev, text, text ? std::strlen(text) : 0, starts, tabSize)
{
    if (!text) endsInComment = starts;
}

SourceTokenLine::SourceTokenLine(SourceTokenLine* prev, const char* text, size_t length, bool starts, int tabSize,
                                 bool wholeLineState)
    : previousLine(prev), startsInComment(starts), endsInComment(starts)
{
    if (prev) prev->nextLine = this;
    if (text) Tokenize(text, length, tabSize, wholeLineState);
}

void SourceTokenLine::Tokenize(const char* text, size_t length, int tabSize, bool wholeLineState)
{
    // Only the part of a very long line that a view shows becomes tokens;
    // the state the next line starts in is still the whole line's.
    size_t shown = sourceShownLength(text, length);
    hiddenBytes = length - shown;
    while (hiddenBytes > 0 && (text[shown + hiddenBytes - 1] == '\n' || text[shown + hiddenBytes - 1] == '\r'))
        --hiddenBytes;
    bool latin1 = !sourceIsUtf8(text, shown);
    endsInComment = scanLine(text, shown, startsInComment, tabSize,
                             [&](const std::string& t, size_t, size_t, bool lit, bool pre, bool com) {
                                 SourceToken* tok = new SourceToken(lastToken, t, lit, pre, com, latin1);
                                 if (!firstToken) firstToken = tok;
                                 lastToken = tok;
                                 ++tokenCount;
                             });
    if (shown < length && wholeLineState) endsInComment = sourceLineEndsInComment(text, length, startsInComment);
}

SourceTokenLine::~SourceTokenLine()
{
    SourceToken* t = firstToken;
    for (int i = 0; i < tokenCount && t; ++i) {
        SourceToken* n = t->next;
        delete t;
        t = n;
    }
    if (previousLine) previousLine->nextLine = nextLine;
    if (nextLine) nextLine->previousLine = previousLine;
}

SourceToken* SourceTokenLine::TokenAt(int index) const
{
    if (index < 1 || index > tokenCount) return nullptr;
    SourceToken* t = firstToken;
    for (int i = 1; i < index && t; ++i) t = t->next;
    return t;
}

SourceTokenDocument::~SourceTokenDocument()
{
    SourceTokenLine* l = firstLine;
    for (int i = 0; i < lineCount && l; ++i) {
        SourceTokenLine* n = l->nextLine;
        // Unlink first so the destructor does not touch lines already freed.
        l->previousLine = nullptr;
        l->nextLine = nullptr;
        delete l;
        l = n;
    }
}

bool sourceLineEndsInComment(const char* text, size_t length, bool startsInComment)
{
    if (!text) return startsInComment;
    // No comment opens without "/*" and none closes without "*/": most lines
    // need no scan at all.
    if (!memmem(text, length, startsInComment ? "*/" : "/*", 2)) return startsInComment;
    return scanLine(
        text, length, startsInComment, 1, [](const std::string&, size_t, size_t, bool, bool, bool) {}, kStateKeep);
}

void sourceScanTokens(const char* text, size_t length, bool startsInComment,
                      const std::function<bool(size_t, size_t, SourceTokenKind)>& visit)
{
    if (!text) return;
    // The texts are not wanted: a few bytes of each are enough for the state.
    // The scan goes on after the visitor has had enough, but hands it nothing.
    bool more = true;
    scanLine(
        text, length, startsInComment, 1,
        [&](const std::string&, size_t start, size_t end, bool lit, bool pre, bool com) {
            if (!more) return;
            SourceTokenKind kind = com   ? SourceTokenKind::Comment
                                   : lit ? SourceTokenKind::Literal
                                   : pre ? SourceTokenKind::Preprocessor
                                         : SourceTokenKind::Text;
            more = visit(start, end, kind);
        },
        kStateKeep);
}

size_t sourceShownLength(const char* text, size_t length)
{
    if (!text) return 0;
    size_t content = length;
    while (content > 0 && (text[content - 1] == '\n' || text[content - 1] == '\r')) --content;
    if (content <= SOURCE_LINE_SHOWN) return length;
    size_t n = SOURCE_LINE_SHOWN;
    // Never inside a UTF-8 sequence: the piece shown stays valid UTF-8.
    for (int k = 0; k < 3 && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80; ++k) --n;
    return n;
}

std::string sourceCutMark(size_t hiddenBytes)
{
    return " [... " + std::to_string(hiddenBytes) + (hiddenBytes == 1 ? " more byte]" : " more bytes]");
}

std::vector<std::string> sourceSplitWords(const std::string& text)
{
    std::vector<std::string> words;
    scanLine(text.data(), text.size(), false, 2,
             [&](const std::string& t, size_t, size_t, bool, bool, bool) { words.push_back(t); });
    return words;
}
