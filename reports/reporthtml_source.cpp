// HTML report set: annotated sources, one page per source file with a line
// anchor per line and keyword, comment, string and directive colours.
#include <cstdio>
#include <cstring>
#include <string>

#include "database/pw.h"
#include "reports/reporthtml.h"
#include "reports/reportdb.h"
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
    "bool", "catch", "class", "const_cast", "delete", "dynamic_cast", "explicit", "false", "friend", "inline", "mutable",
    "namespace", "new", "operator", "private", "protected", "public", "reinterpret_cast", "static_cast", "template",
    "this", "throw", "true", "try", "typeid", "typename", "using", "virtual", "wchar_t"};

bool html_IsKeyword(const std::string& word) {
    for (const char* k : kKeywords)
        if (word == k) return true;
    return false;
}

// ")" is deliberately none: the word before it keeps it.
bool html_IsDelimiter(char c) {
    switch (c) {
    case '(': case '{': case '}': case ';': case ':': case '\\': case '<': case '>': case '"': case '\'':
    case '\n': case '\r': case '\t': case '*': case '/': case '#': case ' ':
        return true;
    default:
        return false;
    }
}

// One byte of a line already made valid UTF-8 (html_Text): the bytes of
// a character written one by one stay one character.
void html_PutChar(HtmlOut& out, char c) {
    switch (c) {
    case '&': html_Put(out, "&amp;"); break;
    case '<': html_Put(out, "&lt;"); break;
    case '>': html_Put(out, "&gt;"); break;
    case '"': html_Put(out, "&quot;"); break;
    default: {
        char text[2] = {c, '\0'};
        html_Put(out, text);
    }
    }
}

void reporthtml_AnnotateLine(HtmlOut& out, const std::string& text, unsigned long number) {
    HtmlColour& s = g.colour;
    if (number == 1) {
        s.comment = false;
        s.escape = false;
        s.lineComment = false;
    }
    if (s.lineComment && s.comment) {
        s.lineComment = false;
        s.comment = false;
        html_Put(out, "</font>");
    }
    s.lineComment = false;
    if (s.string || s.character) {
        html_Put(out, "</font>");
        s.string = false;
        s.character = false;
    }
    s.escape = false;
    if (s.comment)
        html_Printf(out, "<a name=\"%lu\"><font color= #000000 size=-1>%lu     </font></a>", number, number);
    else
        html_Printf(out, "<a name=\"%lu\"><font size=-1>%lu     </font></a>", number, number);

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
                html_Printf(out, "<font color=red>/*<font color=purple size=+1><b>%c</b></font>", third);
                i += 2;
            } else {
                html_Put(out, "<font color=red>/*");
                i += 1;
            }
            s.comment = true;
        } else if (c == '/' && next == '/' && outside) {
            html_Put(out, "<font color=red>//");
            s.comment = true;
            s.lineComment = true;
            i += 1;
        } else if (c == '*' && next == '/' && s.comment && !s.lineComment && !s.string) {
            // Only a block comment ends here; a stray "*/" elsewhere would
            // close a colour that was never opened.
            html_Put(out, "*/</font>");
            s.comment = false;
            commentEnd = true;
            i += 1;
        } else if (c == '<') {
            html_Put(out, "&lt;");
        } else if (c == '>') {
            html_Put(out, "&gt;");
        } else if (c == '{' || c == '}') {
            html_Printf(out, "<Font size=+2 ><b>%c</b></font>", c);
        } else if (c == '#' && outside && !codeSeen) {
            html_Put(out, "<font color=green>#");
            directive = true;
        } else if (c == '"' && !s.comment && !s.character) {
            if (s.string && !wasEscape) {
                html_Put(out, "&quot;</Font>");
                s.string = false;
            } else if (s.string) {
                html_Put(out, "&quot;");
            } else {
                html_Put(out, "<Font color=" HTML_LITERAL_COLOUR ">&quot;");
                s.string = true;
            }
        } else if (c == '\'' && !s.comment && !s.string) {
            if (s.character && !wasEscape) {
                html_Put(out, "'</Font>");
                s.character = false;
            } else if (s.character) {
                html_Put(out, "'");
            } else {
                html_Put(out, "<Font color=" HTML_LITERAL_COLOUR ">'");
                s.character = true;
            }
        } else if (html_IsDelimiter(c) || s.comment) {
            html_PutChar(out, c);
        } else {
            size_t end = i;
            while (end < len && !html_IsDelimiter(text[end])) end++;
            std::string word = text.substr(i, end - i);
            if (directive) {
                html_Put(out, html_Esc(word.c_str()));
                html_Put(out, "</font>");
                directive = false;
            } else if (s.string || s.character || s.comment) {
                html_Put(out, html_Esc(word.c_str()));
            } else if (html_IsKeyword(word)) {
                html_Put(out, "<b>");
                html_Put(out, word);
                html_Put(out, "</b>");
            } else {
                html_Put(out, html_Esc(word.c_str()));
            }
            i = end - 1;
            c = text[i];
        }
        if (!s.comment && !commentEnd && c != ' ' && c != '\t' && c != '\n' && c != '\r') codeSeen = true;
        s.escape = (s.string || s.character) && c == '\\' && !wasEscape;
    }
    // A "#" with no word after it (the null directive) would leave its
    // colour open over the rest of the page.
    if (directive) html_Put(out, "</font>");
}

// Reads one line with its newline, of any length and whatever bytes it
// holds (a NUL byte is a byte like any other); false at the end.
bool html_ReadLine(FILE* f, std::string& line) {
    line.clear();
    int c;
    while ((c = getc_unlocked(f)) != EOF) {
        line.push_back((char)c);
        if (c == '\n') return true;
    }
    return !line.empty();
}

}  // namespace

int reporthtmlSourceAnnotate(KdbrEntity* file, const char* path) {
    KdbrEntity* owner = reportdbEntityFile(file);
    if (!owner) owner = file;
    uint32_t id = owner ? pwEntityId(owner) : 0;
    if (!path || id == 0) return 1;
    std::string title = html_Esc(html_BaseName(path).c_str());
    // A source that has become a FIFO or a device since the analysis is
    // skipped (and logged) rather than waited on or read without end.
    FILE* source = reportoutOpenSource(path);
    if (!source) return 1;
    HtmlOut out;
    if (!html_Open(out, std::to_string(id) + ".html")) {
        std::fclose(source);
        return 1;
    }
    html_Printf(out, HTML_HEAD "<title>%s</title></head><body><pre>", title.c_str());
    g.colour = HtmlColour();
    std::string line;
    unsigned long number = 0;
    while (html_ReadLine(source, line)) reporthtml_AnnotateLine(out, html_Text(line), ++number);
    if (std::ferror(source)) reportoutNote(REPORTOUT_READ, path, "source file");
    html_Put(out, "</pre></body></html>");
    std::fclose(source);
    html_Close(out);
    g.annotated[id] = (uint32_t)number;
    return (int)number + 1;
}
