// HTML report set: annotated sources, one page per source file with a line
// anchor per line and keyword, comment, string and directive colours.
#include <cstdio>
#include <cstring>
#include <string>

#include "database/pw.h"
#include "reports/reportdb.h"
#include "reports/reporthtml.h"
#include "reports/reporthtml_int.h"
#include "reports/reportout.h"

using namespace reporthtml_int;

namespace {

const char* const kKeywords[] = {
    // C
    "auto", "double", "int", "struct", "break", "else", "long", "switch", "case", "enum", "register", "typedef", "char",
    "extern", "return", "union", "const", "float", "short", "unsigned", "continue", "for", "signed", "void", "default",
    "goto", "sizeof", "volatile", "do", "if", "static", "while",
    // C++
    "bool", "catch", "class", "const_cast", "delete", "dynamic_cast", "explicit", "false", "friend", "inline",
    "mutable", "namespace", "new", "operator", "private", "protected", "public", "reinterpret_cast", "static_cast",
    "template", "this", "throw", "true", "try", "typeid", "typename", "using", "virtual", "wchar_t"};

bool html_isKeyword(const std::string& word)
{
    for (const char* k : kKeywords)
        if (word == k) return true;
    return false;
}

// ")" is deliberately none: the word before it keeps it.
bool html_isDelimiter(char c)
{
    switch (c) {
    case '(':
    case '{':
    case '}':
    case ';':
    case ':':
    case '\\':
    case '<':
    case '>':
    case '"':
    case '\'':
    case '\n':
    case '\r':
    case '\t':
    case '*':
    case '/':
    case '#':
    case ' ': return true;
    default: return false;
    }
}

// One byte of a line already made valid UTF-8 (html_text): the bytes of
// a character written one by one stay one character.
void html_putChar(HtmlOut& out, char c)
{
    switch (c) {
    case '&': html_put(out, "&amp;"); break;
    case '<': html_put(out, "&lt;"); break;
    case '>': html_put(out, "&gt;"); break;
    case '"': html_put(out, "&quot;"); break;
    default: {
        char text[2] = {c, '\0'};
        html_put(out, text);
    }
    }
}

void reporthtml_annotateLine(HtmlOut& out, const std::string& text, unsigned long number)
{
    HtmlColour& s = g.colour;
    if (number == 1) {
        s.comment = false;
        s.escape = false;
        s.lineComment = false;
    }
    if (s.lineComment && s.comment) {
        s.lineComment = false;
        s.comment = false;
        html_put(out, "</font>");
    }
    s.lineComment = false;
    if (s.string || s.character) {
        html_put(out, "</font>");
        s.string = false;
        s.character = false;
    }
    s.escape = false;
    if (s.comment)
        html_printf(out, "<a name=\"%lu\"><font color= #000000 size=-1>%lu     </font></a>", number, number);
    else
        html_printf(out, "<a name=\"%lu\"><font size=-1>%lu     </font></a>", number, number);

    bool codeSeen = false;   // a "#" after code on this line is no directive
    bool directive = false;  // a directive word is pending
    size_t len = text.size();
    for (size_t i = 0; i < len; i++) {
        char c = text[i];
        char next = i + 1 < len ? text[i + 1] : '\0';
        bool outside = !s.string && !s.character && !s.comment;
        bool wasEscape = s.escape;
        bool commentEnd = false;  // a comment is no code before a "#"
        if (c == '/' && next == '*' && outside) {
            char third = i + 2 < len ? text[i + 2] : '\0';
            if (third && std::strchr("~%+|", third)) {
                html_printf(out, "<font color=red>/*<font color=purple size=+1><b>%c</b></font>", third);
                i += 2;
            } else {
                html_put(out, "<font color=red>/*");
                i += 1;
            }
            s.comment = true;
        } else if (c == '/' && next == '/' && outside) {
            html_put(out, "<font color=red>//");
            s.comment = true;
            s.lineComment = true;
            i += 1;
        } else if (c == '*' && next == '/' && s.comment && !s.lineComment && !s.string) {
            // Only a block comment ends here; a stray "*/" elsewhere would
            // close a colour that was never opened.
            html_put(out, "*/</font>");
            s.comment = false;
            commentEnd = true;
            i += 1;
        } else if (c == '<') {
            html_put(out, "&lt;");
        } else if (c == '>') {
            html_put(out, "&gt;");
        } else if (c == '{' || c == '}') {
            html_printf(out, "<Font size=+2 ><b>%c</b></font>", c);
        } else if (c == '#' && outside && !codeSeen) {
            html_put(out, "<font color=green>#");
            directive = true;
        } else if (c == '"' && !s.comment && !s.character) {
            if (s.string && !wasEscape) {
                html_put(out, "&quot;</Font>");
                s.string = false;
            } else if (s.string) {
                html_put(out, "&quot;");
            } else {
                html_put(out, "<Font color=" HTML_LITERAL_COLOUR ">&quot;");
                s.string = true;
            }
        } else if (c == '\'' && !s.comment && !s.string) {
            if (s.character && !wasEscape) {
                html_put(out, "'</Font>");
                s.character = false;
            } else if (s.character) {
                html_put(out, "'");
            } else {
                html_put(out, "<Font color=" HTML_LITERAL_COLOUR ">'");
                s.character = true;
            }
        } else if (html_isDelimiter(c) || s.comment) {
            html_putChar(out, c);
        } else {
            size_t end = i;
            while (end < len && !html_isDelimiter(text[end])) end++;
            std::string word = text.substr(i, end - i);
            if (directive) {
                html_put(out, html_esc(word.c_str()));
                html_put(out, "</font>");
                directive = false;
            } else if (s.string || s.character || s.comment) {
                html_put(out, html_esc(word.c_str()));
            } else if (html_isKeyword(word)) {
                html_put(out, "<b>");
                html_put(out, word);
                html_put(out, "</b>");
            } else {
                html_put(out, html_esc(word.c_str()));
            }
            i = end - 1;
            c = text[i];
        }
        if (!s.comment && !commentEnd && c != ' ' && c != '\t' && c != '\n' && c != '\r') codeSeen = true;
        s.escape = (s.string || s.character) && c == '\\' && !wasEscape;
    }
    // A "#" with no word after it (the null directive) would leave its
    // colour open over the rest of the page.
    if (directive) html_put(out, "</font>");
}

// Reads one line with its newline, of any length and whatever bytes it
// holds (a NUL byte is a byte like any other); false at the end.
bool html_readLine(FILE* f, std::string& line)
{
    line.clear();
    int c;
    while ((c = getc_unlocked(f)) != EOF) {
        line.push_back((char)c);
        if (c == '\n') return true;
    }
    return !line.empty();
}

}  // namespace

int reporthtmlSourceAnnotate(KdbrEntity* file, const char* path)
{
    KdbrEntity* owner = reportdbEntityFile(file);
    if (!owner) owner = file;
    uint32_t id = owner ? pwEntityId(owner) : 0;
    if (!path || id == 0) return 1;
    std::string title = html_esc(html_baseName(path).c_str());
    // A source that has become a FIFO or a device since the analysis is
    // skipped (and logged) rather than waited on or read without end.
    FILE* source = reportoutOpenSource(path);
    if (!source) return 1;
    HtmlOut out;
    if (!html_open(out, std::to_string(id) + ".html")) {
        std::fclose(source);
        return 1;
    }
    html_printf(out, HTML_HEAD "<title>%s</title></head><body><pre>", title.c_str());
    g.colour = HtmlColour();
    std::string line;
    unsigned long number = 0;
    while (html_readLine(source, line)) reporthtml_annotateLine(out, html_text(line), ++number);
    bool readFailed = std::ferror(source) != 0;
    std::fclose(source);
    if (readFailed) {
        // A page of part of the source would pass for the whole of it: the
        // old page, if any, stays.
        reportoutNote(REPORTOUT_READ, path, "source file");
        html_discard(out);
    } else {
        html_put(out, "</pre></body></html>");
        html_close(out);
    }
    g.annotated[id] = (uint32_t)number;
    return (int)number + 1;
}
