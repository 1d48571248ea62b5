#include "gui/guipch.h"

#include "gui/main/sourcetoken.h"

#include "gui/main/colourpalette.h"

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

// The scan of one line. Emit receives (text, inLiteral, inPreprocessor,
// inComment) for every token in order.
template <class Emit> bool scanLine(const char* s, size_t n, bool startsInComment, int tabSize, Emit emit)
{
    if (tabSize < 1) tabSize = 1;
    bool block = startsInComment, lineComment = false, str = false, chr = false;
    bool escape = false, prep = false, directiveSeen = false, include = false;
    std::string buf;
    auto delim = [&](unsigned char c) { return include ? isIncludeDelimiter(c) : isFullDelimiter(c); };
    auto flush = [&] {
        emit(buf, str || chr, prep, block || lineComment);
        buf.clear();
    };
    size_t i = 0;
    while (i < n) {
        while (i < n && !delim(static_cast<unsigned char>(s[i]))) buf += s[i++];
        if (!buf.empty()) {
            flush();
            escape = false;
        }
        if (i >= n) break;
        char c = s[i];
        char d = i + 1 < n ? s[i + 1] : '\0';
        if (c != '\n' && c != '\r')
            buf += c;
        else
            lineComment = false;
        bool outside = !block && !lineComment && !str && !chr;
        if (c == '*' && block) {
            if (d == '/') {
                buf += '/';
                flush();
                block = false;
                i += 2;
            } else {
                ++i;  // the "*" joins the next word
            }
            continue;
        }
        if (c == '/' && d == '*' && outside) {
            block = true;
            buf += '*';
            flush();
            i += 2;
            continue;
        }
        if (c == '/' && d == '/' && outside) {
            lineComment = true;
            buf += '/';
            flush();
            i += 2;
            continue;
        }
        if (c == '"' && outside) {
            str = true;
            flush();
            ++i;
            continue;
        }
        if (c == '"' && str && !escape) {
            flush();
            str = false;
            include = false;
            ++i;
            continue;
        }
        if (c == '\'' && outside) {
            chr = true;
            flush();
            ++i;
            continue;
        }
        if (c == '\'' && chr && !escape) {
            flush();
            chr = false;
            ++i;
            continue;
        }
        if (c == '#' && outside) {
            ++i;
            while (i < n && isDirectiveSpace(static_cast<unsigned char>(s[i]))) {
                if (s[i] == '\t') {
                    size_t l = buf.size();
                    buf.append(tabSize - static_cast<int>((l - 1) % tabSize), ' ');
                } else {
                    buf += s[i];
                }
                ++i;
            }
            prep = true;
            flush();
            if (directiveSeen) prep = false;
            directiveSeen = true;
            while (i < n && !delim(static_cast<unsigned char>(s[i]))) buf += s[i++];
            bool isInclude = buf == "include";
            flush();
            if (isInclude) include = true;
            prep = false;
            continue;
        }
        // Anything else: the single delimiter (empty for a line end).
        bool backslash = buf == "\\";
        bool closeAngle = buf == ">";
        flush();
        if (str || chr) escape = backslash ? !escape : false;
        if (include && closeAngle) include = false;
        ++i;
    }
    if (!buf.empty()) flush();  // a "*" left at the very end of a comment line
    return block;
}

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

SourceTokenLine::SourceTokenLine(SourceTokenLine* prev, const char* text, size_t length, bool starts, int tabSize)
    : previousLine(prev), startsInComment(starts), endsInComment(starts)
{
    if (prev) prev->nextLine = this;
    if (text) Tokenize(text, length, tabSize);
}

void SourceTokenLine::Tokenize(const char* text, size_t length, int tabSize)
{
    bool latin1 = !sourceIsUtf8(text, length);
    endsInComment =
        scanLine(text, length, startsInComment, tabSize, [&](const std::string& t, bool lit, bool pre, bool com) {
            SourceToken* tok = new SourceToken(lastToken, t, lit, pre, com, latin1);
            if (!firstToken) firstToken = tok;
            lastToken = tok;
            ++tokenCount;
        });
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
    return scanLine(text, length, startsInComment, 1, [](const std::string&, bool, bool, bool) {});
}

std::vector<std::string> sourceSplitWords(const std::string& text)
{
    std::vector<std::string> words;
    scanLine(text.data(), text.size(), false, 2, [&](const std::string& t, bool, bool, bool) { words.push_back(t); });
    return words;
}
