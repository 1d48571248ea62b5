// Internal to the HTML report writer: the state and helpers that its source
// files share. Nothing outside reporthtml*.cpp includes this.
#ifndef KENWISE_REPORTS_REPORTHTML_INT_H
#define KENWISE_REPORTS_REPORTHTML_INT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "reports/reporthtml.h"

namespace reporthtml_int {

enum { HTML_ROWS = 15, HTML_LETTERS = 27 };

// Registry rows.
enum {
    HTML_ROW_DICTIONARY = 0,
    HTML_ROW_OBJECT_XREF = 1,
    HTML_ROW_TYPE_XREF = 2,
    HTML_ROW_FUNCTION_XREF = 3,
    HTML_ROW_MACRO_XREF = 4,
    HTML_ROW_INCLUDE_XREF = 5,
    HTML_ROW_INVOCATION_TREE = 6,
    HTML_ROW_FUNCTION_COMPLEXITY = 7,
    HTML_ROW_FUNCTION_HIGH_COMPLEXITY = 8,
    HTML_ROW_FUNCTION_METRICS = 9,
    HTML_ROW_FILE_METRICS = 10,
    HTML_ROW_FILE_AVERAGE_METRICS = 11,
    HTML_ROW_PROJECT_METRICS = 12,
    HTML_ROW_UNUSED_FUNCTIONS = 13,
    HTML_ROW_UNUSED_OBJECTS = 14,
};

#define HTML_PRODUCT "Kenwise for C++"
// Every page starts so: pages are UTF-8 (html_text makes them so).
#define HTML_HEAD "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
// The colour of string and character literals in the annotated sources.
#define HTML_LITERAL_COLOUR "#dc0dc0"
#define HTML_SUPPORT_MAIL "support@quillmarsh.example"
#define HTML_HOME_PAGE "http://www.quillmarsh.example/"
#define HTML_NIST_PAPER "https://nvlpubs.nist.gov/nistpubs/Legacy/SP/nistspecialpublication500-235.pdf"

struct HtmlReportInfo {
    const char* base;   // page base name
    const char* title;  // contents line, page title and heading
    bool table;         // one of the four metric tables
};

extern const HtmlReportInfo kReports[HTML_ROWS];
extern const char* const kLetters[HTML_LETTERS];

// An output page; failures are recorded in the state, never thrown.
struct HtmlOut {
    FILE* f = nullptr;
    std::string path;
};

// What the set knows of one report row: its entities and the page each is
// on (the letter in mode 1, the page number in mode 2, 0 otherwise), and in
// mode 2 the page index (the page name of each page's first entity).
struct HtmlRow {
    int count = 0;
    std::unordered_map<const KdbrEntity*, int> page;
    bool letters[HTML_LETTERS] = {};
    bool indexed = false;
    std::vector<std::string> index;
};

struct HtmlCurrent {
    int row = -1;
    bool split = false;
    bool table = false;
    std::string base;
    std::string title;
    int pageNo = -1;
    bool pageStarted = false;
};

// Colouring state of an annotated source, carried from line to line.
struct HtmlColour {
    bool comment = false;
    bool lineComment = false;
    bool string = false;
    bool character = false;
    bool escape = false;
};

struct HtmlState {
    bool active = false;  // between reporthtmlBegin and reporthtmlEnd
    std::string folder;
    int mode = 0;
    int n = 100;
    bool split[HTML_ROWS] = {};
    HtmlRow rows[HTML_ROWS];
    HtmlCurrent cur;
    HtmlOut page;
    HtmlOut toc;
    KdbrEntity* groupFile = nullptr;
    // Annotated pages written by this set: file entity id -> lines.
    std::unordered_map<uint32_t, uint32_t> annotated;
    HtmlColour colour;
    bool failed = false;
    std::string failedFile;
};

extern HtmlState g;

void html_fail(const std::string& path);
std::string html_path(const std::string& name);
bool html_open(HtmlOut& out, const std::string& name);
void html_close(HtmlOut& out);
// Drops the page being written: the old file at its name stays.
void html_discard(HtmlOut& out);
void html_put(HtmlOut& out, const char* text);
void html_put(HtmlOut& out, const std::string& text);
void html_printf(HtmlOut& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Text from the analysed code or file names as valid UTF-8: a byte that
// is no part of a UTF-8 character is taken as Latin-1, so that no line of a
// source in an older encoding turns into garbage; a NUL byte becomes U+FFFD.
std::string html_text(const std::string& text);
// html_text with &, <, > and " escaped.
std::string html_esc(const char* text);
std::string html_baseName(const char* path);
// The entity's anchor (its id text), copied out of the query's buffer.
std::string html_anchor(KdbrEntity* e);
void html_list(int row, LS** list);
std::string html_pageName(int row, KdbrEntity* e);

bool html_rowSplit(int row);
int html_entityPage(int row, KdbrEntity* e);
std::string html_pageFile(int row, int page);

int reporthtml_pageOf(int row, const char* name);
void reporthtml_open(int row);
void reporthtml_close(void);
bool reporthtml_nextPage(KdbrEntity* e, const char* name);
void reporthtml_tOC_WriteEntry(const std::string& page, const char* title);
bool reporthtml_dictLink(HtmlOut& out, KdbrEntity* e, const char* name);

}  // namespace reporthtml_int

#endif
