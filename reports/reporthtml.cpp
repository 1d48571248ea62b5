// HTML report set: the set's files, page splitting, navigation, the table
// of contents, the entity index and the dictionary links. The report page
// contents and the annotated sources are in reporthtml_entry.cpp and
// reporthtml_source.cpp; the state they share is in reporthtml_int.h.
#include "reports/reporthtml.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "database/pw.h"
#include "foundation/fil.h"
#include "foundation/ls.h"
#include "foundation/mem.h"
#include "foundation/str.h"
#include "reports/report.h"
#include "reports/reportdb.h"
#include "reports/reporthtml_int.h"
#include "reports/reportout.h"

namespace reporthtml_int {

// State of the one set being written. reporthtmlBegin fills the mode, the page size and one row
// index per report; reporthtml_open, reporthtml_nextPage and reporthtml_close move g.cur and
// g.page through the reports, while g.toc stays open from begin to end. The state is replaced as a
// whole at begin and at the end of a set, so open files have to be closed or discarded before that
// or their handles are lost.
HtmlState g;

// Used three ways: as bounds in html_letterOf, as part of split file names and as navigation
// labels. Entries from index 1 on must stay in ascending order because html_letterOf stops at the
// first one greater than the name; entry 0 is never compared.
const char* const kLetters[HTML_LETTERS] = {"Non-Alpha", "A", "B", "C", "D", "E", "F", "G", "H",
                                            "I",         "J", "K", "L", "M", "N", "O", "P", "Q",
                                            "R",         "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Indexed by registry row, so the order must match the HTML_ROW_ constants. The first text is the
// stem of the report's file names: "funcm" becomes funcm.html or, when alphabetic, funcm_A.html.
// Row 8 has a null stem and must not reach html_pageFile or reporthtml_open, which build strings
// from it.
const HtmlReportInfo kReports[HTML_ROWS] = {
    {"dictionary", "Data Dictionary Summary Report", false},
    {"object_xref", "Object Cross Reference Report", false},
    {"type_xref", "Type Cross Reference Report", false},
    {"function_xref", "Function Cross Reference Report", false},
    {"macro_xref", "Macro Cross Reference Report", false},
    {"inc_xref", "Include File Cross Reference Report", false},
    {"invocation", "Invocation Tree Report", false},
    {"funccpx", "Function Complexity", true},
    {nullptr, nullptr, false},  // Function High Complexity writes nothing
    {"funcm", "Function Metrics", true},
    {"filem", "File Metrics", true},
    {"fileam", "File Average Metrics", true},
    {"projmr", "Project Metrics Report", false},
    {"function_unused", "Unused Function Report", false},
    {"object_unused", "Unused Objects Report", false},
};

// ---- output files -----------------------------------------------------------------

void html_fail(const std::string& path)
{
    // The flag stays set for the rest of the set and decides the answer of reporthtmlEnd; later
    // failures leave the first path in place.
    g.failed = true;
    if (g.failedFile.empty()) g.failedFile = path;
}

std::string html_path(const std::string& name)
{
    std::string joined = g.folder + "/" + name;
    // filNameStd hands back memory that is released here after copying. On null the plainly joined
    // path is used, so a caller always gets a name to open and to report.
    char* std = filNameStd(joined.c_str(), 1, nullptr, 0);
    if (!std) return joined;
    std::string out = std;
    memFree(std, "reporthtml_path");
    return out;
}

bool html_open(HtmlOut& out, const std::string& name)
{
    // One HtmlOut is reused for page after page, so a file still open in it is finished first.
    // That must precede the change of out.path, which html_close needs for the file being closed.
    html_close(out);
    out.path = html_path(name);
    out.f = reportoutOpen(out.path.c_str(), "report file");
    if (!out.f) html_fail(out.path);
    return out.f != nullptr;
}

void html_close(HtmlOut& out)
{
    if (!out.f) return;
    // The result of closing counts too: a file that opened well can still fail here, and it is
    // then recorded like one that could not be created.
    bool bad = reportoutClose(out.f, out.path.c_str(), "report file") != 0;
    out.f = nullptr;
    if (bad) html_fail(out.path);
}

void html_discard(HtmlOut& out)
{
    // Unlike html_close this records no failure, since dropping the file is intended. The handle
    // is cleared so that a later close or write does nothing.
    reportoutDiscard(out.f);
    out.f = nullptr;
}

void html_put(HtmlOut& out, const char* text)
{
    // With no open file the text is dropped. After a failed html_open the generators can thus run
    // on unchanged, and the failure is already recorded.
    if (out.f && text) std::fputs(text, out.f);
}

void html_put(HtmlOut& out, const std::string& text)
{
    // Written by length rather than up to a NUL.
    if (out.f) std::fwrite(text.data(), 1, text.size(), out.f);
}

void html_printf(HtmlOut& out, const char* format, ...)
{
    // The format must be a fixed text: names from the analysed code go in as arguments or through
    // html_put, since a percent sign in them would be read as a conversion.
    if (!out.f) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(out.f, format, args);
    va_end(args);
}

// Length of the UTF-8 character at p (at most n bytes there), 0 when the
// bytes there are no well-formed UTF-8 character.
static size_t html_utf8Length(const unsigned char* p, size_t n)
{
    // At least one byte must be there, since p[0] is read before n is looked at.
    unsigned char c = p[0];
    size_t len;
    unsigned char low = 0x80, high = 0xbf;  // range of the second byte
    if (c < 0x80) return 1;
    // The lead bytes 0xc0 and 0xc1 could only start overlong forms of ASCII characters, so the
    // range begins at 0xc2.
    if (c >= 0xc2 && c <= 0xdf)
        len = 2;
    else if (c >= 0xe0 && c <= 0xef) {
        len = 3;
        // After 0xe0 a second byte below 0xa0 would be an overlong form; the 0x90 bound after 0xf0
        // has the same reason. The 0x8f bound after 0xf4 ends the range at U+10FFFF.
        if (c == 0xe0) low = 0xa0;
        if (c == 0xed) high = 0x9f;  // no surrogates
    } else if (c >= 0xf0 && c <= 0xf4) {
        len = 4;
        if (c == 0xf0) low = 0x90;
        if (c == 0xf4) high = 0x8f;
    } else
        return 0;
    // The length test comes first, so a character cut off at the end of the text is refused
    // without reading past it.
    if (n < len || p[1] < low || p[1] > high) return 0;
    for (size_t k = 2; k < len; k++)
        if (p[k] < 0x80 || p[k] > 0xbf) return 0;
    return len;
}

// Turns any bytes into well-formed UTF-8. Valid characters are copied whole; a byte that starts
// none is converted by itself and the scan goes on at the next byte, so one bad byte does not
// spoil what follows.
std::string html_text(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    const unsigned char* p = (const unsigned char*)text.data();
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        // Tested before the length function, which would accept a NUL as an ordinary one-byte
        // character.
        if (p[i] == 0) {
            out += "\xef\xbf\xbd";
            i++;
            continue;
        }
        size_t len = html_utf8Length(p + i, n - i);
        if (len > 0) {
            out.append((const char*)p + i, len);
            i += len;
        } else {
            // Only bytes from 0x80 up get here, so two bytes are always right for the Latin-1
            // character. Example: 0xe9 gives 0xc0 | 3 = 0xc3 and 0x80 | 0x29 = 0xa9, the UTF-8
            // form of e with acute accent.
            out += (char)(0xc0 | (p[i] >> 6));
            out += (char)(0x80 | (p[i] & 0x3f));
            i++;
        }
    }
    return out;
}

std::string html_esc(const char* text)
{
    std::string out;
    if (!text) return out;
    // Conversion comes before escaping. The bytes of multi-byte characters are all 0x80 or above,
    // so the byte-wise loop below can't mistake one for a markup character. The text must not be
    // escaped already, or its ampersands would be escaped twice.
    std::string utf8 = html_text(text);
    for (const char* p = utf8.c_str(); *p; p++) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *p; break;
        }
    }
    return out;
}

std::string html_baseName(const char* path)
{
    if (!path) return std::string();
    // Only '/' separates: "src/io/a.c" gives "a.c", and a path without a slash is returned whole.
    const char* slash = std::strrchr(path, '/');
    return slash ? std::string(slash + 1) : std::string(path);
}

// ---- entities ----------------------------------------------------------------------

std::string html_anchor(KdbrEntity* e) { return reportdbEntityAnchor(e); }

// The name an entity is filed under on the pages of a report: the report
// name, for the file reports the file's base name.
std::string html_pageName(int row, KdbrEntity* e)
{
    // For files this is the full path, so in the three file rows "/src/io/a.c" is filed under
    // "a.c". A name passed to reporthtml_pageOf for these rows has to be the base name as well, or
    // it is compared with the wrong kind of text.
    const char* name = reportdbEntityName(e);
    if (row == HTML_ROW_INCLUDE_XREF || row == HTML_ROW_FILE_METRICS || row == HTML_ROW_FILE_AVERAGE_METRICS)
        return html_baseName(name);
    return name ? std::string(name) : std::string();
}

// The pointer is cleared before the registry is asked, so callers can test for null when no list
// was given.
void html_list(int row, LS** list)
{
    *list = nullptr;
    reportList(row, list);
}

// ---- pages of a name -----------------------------------------------------------------

static int html_letterOf(const char* name)
{
    // Finds the last letter not greater than the name, ignoring case. "beta" passes "A" and "B"
    // and stops at "C", giving page 2. A name that sorts before "A", such as "9lives" or an empty
    // or null one, stays on page 0, "Non-Alpha".
    int page = 0;
    for (int k = 1; k < HTML_LETTERS; k++) {
        if (strICmp(kLetters[k], name ? name : "") > 0) break;
        page = k;
    }
    return page;
}

int reporthtml_pageOf(int row, const char* name)
{
    if (g.mode == 2) {
        // Every index entry is the first name of its page, so the page wanted is the last one
        // whose first name is not greater than the name. With the index alpha, delta, kite the
        // name "echo" passes delta, stops at kite and gets page 1. A row without an index of its
        // own falls back to that of the report being written.
        const std::vector<std::string>* index = nullptr;
        if (row >= 0 && row < HTML_ROWS && g.rows[row].indexed)
            index = &g.rows[row].index;
        else if (g.cur.row >= 0 && g.cur.row < HTML_ROWS)
            index = &g.rows[g.cur.row].index;
        if (!index) return 0;
        int page = 0;
        // Starting at 1 leaves page 0 for names that sort before the first entry, so the answer is
        // a valid page whenever the index has entries.
        for (size_t k = 1; k < index->size(); k++) {
            if (strICmp((*index)[k].c_str(), name ? name : "") > 0) break;
            page = (int)k;
        }
        return page;
    }
    return html_letterOf(name);
}

// The page index of a report: each page takes n entities and then every
// following entity filed under the same name (ignoring case) as the n-th, so
// that one name never spans two pages.
static void SetEntCountIndex(int row, LS* list, HtmlRow& info)
{
    // Example with n = 2 and the names a, b, B, c: b fills page 0 and becomes the n-th, B is its
    // namesake and stays, c opens page 1. The index is then a, c. Only neighbours are compared, so
    // this relies on the list keeping equal names together.
    info.index.clear();
    int count = 0;
    bool closing = false;  // the page is full; it still takes the n-th's namesakes
    std::string nth;
    void* element = nullptr;
    for (int rc = lsSeek(list, LS_FIRST); rc == 0 && lsHasCurrent(list); rc = lsSeek(list, LS_NEXT)) {
        lsGet(list, LS_CURRENT, &element);
        KdbrEntity* e = (KdbrEntity*)element;
        std::string name = html_pageName(row, e);
        if (info.index.empty()) {
            info.index.push_back(name);
            count = 0;
        } else if (closing && strICmp(name.c_str(), nth.c_str()) != 0) {
            info.index.push_back(name);
            count = 0;
            closing = false;
        }
        count++;
        // The entity belongs to the page opened last, whose number is one less than the size of
        // the index.
        info.page[e] = (int)info.index.size() - 1;
        if (!closing && count >= g.n) {
            closing = true;
            nth = name;
        }
    }
    info.indexed = true;
}

// Records for one report which entities it lists and on which page each will be. The page map is
// filled in every mode, even when all is on page 0, because html_entityPage also uses it to tell
// whether an entity is in the report at all.
static void reporthtml_indexRow(int row)
{
    HtmlRow& info = g.rows[row];
    // Whatever the row held before is dropped, so a report without a list has count 0 and no
    // pages.
    info = HtmlRow();
    LS* list = nullptr;
    html_list(row, &list);
    if (!list) return;
    info.count = lsCount(list);
    if (g.mode == 2 && row != HTML_ROW_FUNCTION_HIGH_COMPLEXITY) {
        SetEntCountIndex(row, list, info);
        return;
    }
    void* element = nullptr;
    for (int rc = lsSeek(list, LS_FIRST); rc == 0 && lsHasCurrent(list); rc = lsSeek(list, LS_NEXT)) {
        lsGet(list, LS_CURRENT, &element);
        KdbrEntity* e = (KdbrEntity*)element;
        int page = 0;
        if (g.mode == 1) {
            page = html_letterOf(html_pageName(row, e).c_str());
            // Marks the letters that have entities; the navigation bar links these and shows the
            // others as plain text, so it does not point to pages that were not planned.
            info.letters[page] = true;
        }
        info.page[e] = page;
    }
}

// ---- report state ------------------------------------------------------------------

bool html_rowSplit(int row)
{
    // The row is checked before it is used as an index. An empty report counts as unsplit even in
    // a split mode, so it is written as one plain file instead of a series with no pages.
    if (row < 0 || row >= HTML_ROWS || !g.split[row]) return false;
    return g.rows[row].count > 0;
}

// Page of an entity in a report, or -1 when it is not listed there. Callers take -1 as "no link
// target", so it must not be turned into page 0.
int html_entityPage(int row, KdbrEntity* e)
{
    if (row < 0 || row >= HTML_ROWS || !e) return -1;
    auto it = g.rows[row].page.find(e);
    return it == g.rows[row].page.end() ? -1 : it->second;
}

std::string html_pageFile(int row, int page)
{
    // For the dictionary this gives dictionary.html when unsplit, dictionary_B.html for page 2 in
    // mode 1 and dictionary_2.html for page 2 in mode 2. Links and written pages both take their
    // names from here, which keeps them in step.
    const char* base = kReports[row].base;
    if (!html_rowSplit(row)) return std::string(base) + ".html";
    if (g.mode == 1) return std::string(base) + "_" + kLetters[page] + ".html";
    return std::string(base) + "_" + std::to_string(page) + ".html";
}

static int html_pageCount(int row)
{
    // Number of possible pages, the upper bound in reporthtml_nextPage. In mode 1 that is every
    // letter, used or not; in mode 2 it is the size of the index.
    if (g.mode == 1) return HTML_LETTERS;
    return (int)g.rows[row].index.size();
}

static void reporthtml_navigation(HtmlOut& out)
{
    int row = g.cur.row;
    const HtmlRow& info = g.rows[row];
    // The addresses are put together here in the pattern of html_pageFile; a change to the naming
    // there has to be made here too. A numbered series of a single page gets an empty bar.
    html_put(out, "<table BORDER CELLPADDING=4><tr>");
    if (g.mode == 1) {
        for (int k = 0; k < HTML_LETTERS; k++) {
            if (info.letters[k])
                html_printf(out, "<td><a href=\"%s_%s.html\">%s</a></td>", g.cur.base.c_str(), kLetters[k],
                            kLetters[k]);
            else
                html_printf(out, "<td>%s</td>", kLetters[k]);
        }
    } else if (info.index.size() >= 2) {
        for (size_t k = 0; k < info.index.size(); k++) {
            const std::string& first = info.index[k];
            // The first two bytes of the page's first name serve as label: "main" gives "ma", a
            // one-letter name just that letter, an empty name a blank so that the link can still
            // be clicked. The label is cut before escaping, so an entity such as &lt; is not cut
            // in two.
            char label[3] = {first.empty() ? ' ' : first[0], first.size() > 1 ? first[1] : '\0', '\0'};
            html_printf(out, "<td><a href=\"%s_%d.html\">", g.cur.base.c_str(), (int)k);
            html_put(out, html_esc(label));
            html_put(out, "</a></td>");
        }
    }
    html_put(out, "</tr></table>");
}

static void reporthtml_pageBegin(void)
{
    // g.cur.pageNo must already be set and in range, as it is used to index the letters or the
    // page index. Only split reports come here, so mode 0 needs no label.
    int page = g.cur.pageNo;
    if (!html_open(g.page, html_pageFile(g.cur.row, page))) return;
    std::string label = g.mode == 1 ? std::string(kLetters[page]) : g.rows[g.cur.row].index[(size_t)page];
    // HTML_HEAD is joined to the format text, here and in the other html_printf calls that use it,
    // so a percent sign in it would have to be doubled. The title is set by
    // reporthtml_tOC_WriteEntry.
    html_printf(g.page, HTML_HEAD "<title>%s [", g.cur.title.c_str());
    html_put(g.page, html_esc(label.c_str()));
    html_put(g.page, "]</title></head>");
    html_printf(g.page, "<body bgcolor=\"#ffffff\" TEXT=\"#000000\"><h2>%s</h2><hr>\n", g.cur.title.c_str());
    reporthtml_navigation(g.page);
    html_put(g.page, "<pre>\n");
}

static void reporthtml_pageEnd(void)
{
    // Does nothing when no page is open, which covers the first page of a series and a page that
    // could not be created.
    if (!g.page.f) return;
    html_put(g.page, g.cur.table ? "</table><p><hr>\n" : "</pre><hr>\n");
    reporthtml_navigation(g.page);
    html_put(g.page, "</body></html>");
    html_close(g.page);
}

void reporthtml_open(int row)
{
    // A split report opens no file here: the first call of reporthtml_nextPage does that, once the
    // entity and so the page is known. An unsplit one gets its single file at once.
    g.cur.row = row;
    g.cur.base = kReports[row].base;
    g.cur.split = html_rowSplit(row);
    g.cur.pageNo = -1;
    g.cur.pageStarted = false;
    if (!g.cur.split) html_open(g.page, g.cur.base + ".html");
}

// Writes the tail and closes the file. A second call finds no open file and does nothing, so
// reporthtmlEnd can call it whether or not a report is still open.
void reporthtml_close(void)
{
    if (g.cur.split) {
        reporthtml_pageEnd();
        return;
    }
    if (!g.page.f) return;
    html_put(g.page, g.cur.table ? "</table></body></html>" : "</pre></body></html>");
    html_close(g.page);
}

// To be called before each entry is written. True means that a new page was just begun, false that
// the entry goes on the current one; unsplit reports always get false.
bool reporthtml_nextPage(KdbrEntity* e, const char* name)
{
    if (!g.cur.split) return false;
    int p = html_entityPage(g.cur.row, e);
    // An entity missing from the list read at begin is placed by its name instead.
    if (p < 0) p = reporthtml_pageOf(g.cur.row, name);
    // Pages follow the list's order; a page already written is never opened
    // again, since that would truncate it.
    if (g.cur.pageStarted && p <= g.cur.pageNo) return false;
    if (p >= html_pageCount(g.cur.row)) return false;
    // Set before the page is begun, because reporthtml_pageBegin takes the file name and label
    // from it.
    g.cur.pageNo = p;
    reporthtml_pageEnd();
    reporthtml_pageBegin();
    g.cur.pageStarted = true;
    return true;
}

// ---- table of contents --------------------------------------------------------------

static void reporthtml_tOCBegin(void)
{
    // The file stays open while the reports run, each adding its entry, and is closed by
    // reporthtml_tOCEnd. When it can't be created the later entries are dropped by the write
    // functions.
    if (!html_open(g.toc, "table_of_contents.html")) return;
    html_printf(g.toc, HTML_HEAD "<title>%s Table of Contents</title></head>", HTML_PRODUCT);
    html_printf(g.toc, "<body bgcolor=\"#ffffff\"><center><h1>%s</h1><p>", HTML_PRODUCT);
    html_put(g.toc, "<h2>Table of Contents</h2><font size=-1> <a TARGET=\"qms\" "
                    "href=\"entity_index.html\">(Index)</a></font></center><hr><p>\n");
}

void reporthtml_tOC_WriteEntry(const std::string& page, const char* title)
{
    // The page is given without ".html". The target "qms" is the name of the right-hand frame in
    // index.html, so the report opens beside the contents; the two names must agree.
    html_printf(g.toc, "<br><p><a TARGET=\"qms\" href=\"%s.html\">%s</a>\n", page.c_str(), title);
    // Kept for the title and heading of split pages, so the entry has to be written before the
    // first page of the report is begun.
    g.cur.title = title;
}

// ---- dictionary links ------------------------------------------------------------

bool reporthtml_dictLink(HtmlOut& out, KdbrEntity* e, const char* name)
{
    int page = html_entityPage(HTML_ROW_DICTIONARY, e);
    // Nothing has been written at this point, so on false the caller can put the plain name
    // instead.
    if (page < 0) return false;
    // Held as a copy, because the id text lies in a module buffer that the next id query
    // overwrites.
    std::string anchor = html_anchor(e);
    html_printf(out, "<a href=\"%s#%s\">", html_pageFile(HTML_ROW_DICTIONARY, page).c_str(), anchor.c_str());
    html_put(out, html_esc(name));
    html_put(out, "</a>");
    return true;
}

static void reporthtml_entityIndex(void)
{
    HtmlOut out;
    if (!html_open(out, "entity_index.html")) return;
    html_put(out, HTML_HEAD "<title>Entity Index</title></head><body>");
    html_put(out, "<h3>List of all Report Entities</h3><hr>");
    LS* list = nullptr;
    html_list(HTML_ROW_DICTIONARY, &list);
    std::string last;
    bool any = false;
    void* element = nullptr;
    // Without a list rc starts at 1 and the loop is skipped, leaving a valid page with no entries.
    for (int rc = list ? lsSeek(list, LS_FIRST) : 1; rc == 0 && lsHasCurrent(list); rc = lsSeek(list, LS_NEXT)) {
        lsGet(list, LS_CURRENT, &element);
        KdbrEntity* e = (KdbrEntity*)element;
        const char* rn = reportdbEntityName(e);
        std::string name = rn ? rn : "";
        // Of neighbours with the same name, ignoring case, only the first is linked: after "Init"
        // an "init" is left out. The flag is needed because last starts empty, and a first entity
        // with an empty name would otherwise count as a repeat.
        if (any && strICmp(name.c_str(), last.c_str()) == 0) continue;
        if (reporthtml_dictLink(out, e, name.c_str())) html_put(out, "<br>\n");
        last = name;
        any = true;
    }
    html_put(out, "</body></html>");
    html_close(out);
}

static void reporthtml_tOCEnd(void)
{
    // The index page links by means of the row tables in g, so it is written before the state is
    // reset.
    reporthtml_entityIndex();
    html_put(g.toc, "</body></html>\n");
    html_close(g.toc);
}

// ---- fixed pages -------------------------------------------------------------------

// The fixed pages end with their own "</html>"; nothing may follow it.
static void reporthtml_closeUnsplit(HtmlOut& out) { html_close(out); }

static void reporthtml_indexPage(void)
{
    HtmlOut out;
    if (!html_open(out, "index.html")) return;
    html_printf(out, HTML_HEAD "<title>%s Results</title></head>", HTML_PRODUCT);
    html_put(out, "<FRAMESET COLS=\"30%,*\"><NOFRAMES>You don't seem to have frames capability, go to");
    html_printf(out, "<a href= \"table_of_contents.html\">%s Table of Contents</a>", HTML_PRODUCT);
    html_put(out, "</NOFRAMES><FRAME SRC=\"table_of_contents.html\" SCROLLING=\"auto\" NAME=\"contents\" >");
    html_put(out, "<FRAME SRC=\"title.html\" SCROLLING=\"auto\" NAME=\"qms\" ></FRAMESET></html>");
    reporthtml_closeUnsplit(out);
}

static void reporthtml_titlePage(void)
{
    // Start at 0 so that the page has defined figures to show even if the query sets none.
    uint32_t classes = 0, files = 0, functions = 0, lines = 0;
    pwProjectCounts(&classes, &files, &functions, &lines);
    HtmlOut out;
    if (!html_open(out, "title.html")) return;
    html_printf(out, HTML_HEAD "<title>%s Html output</title></head><body bgcolor=\"#ffffff\" TEXT=\"#000000\">",
                HTML_PRODUCT);
    html_put(out, "<center><table height=\"10%\" width=\"100%\"> <tr><TD BGCOLOR=\"#ffffff\"></TD></TABLE>");
    html_put(out, "<table height=\"20%\" width=\"37%\" border=2>");
    html_put(out, "<tr><TD BGCOLOR=\"#0000aa\"><center><font size=7 color=white ><strong><i>QMS</i></strong></font>\n");
    html_put(out, "<p><font  color=white size=5><i>Kenwise your software...</i></font></center>");
    html_put(out, "</TD></TABLE><p><table height=\"5%\" width=\"100%\"> <tr><TD BGCOLOR=\"#ffffff\"></TD></TABLE>");
    html_printf(out,
                "<table><tr><td colspan=2><B>Project Metrics</B></td></tr><tr><td >Classes:</td><td "
                "align=right>%" PRIu32 "</td></tr><tr><td>Files:</td><td align=right>%" PRIu32
                "</td><tr><td>Functions:</td><td align=right>%" PRIu32
                "</td><tr><td>Lines:</td><td align=right>%" PRIu32 "</td></tr></table><p>",
                classes, files, functions, lines);
    html_put(out, "<font size=5><b>Quillmarsh, Inc.</b></font><br><font size=3>");
    html_printf(out, "<A href=\"mailto:%s\"><b>%s</b></A><br>", HTML_SUPPORT_MAIL, HTML_SUPPORT_MAIL);
    html_printf(out, "<A href=\"%s\">%s</A>", HTML_HOME_PAGE, HTML_HOME_PAGE);
    html_put(out, "</center></body></html>");
    reporthtml_closeUnsplit(out);
}

static void reporthtml_glossary(void)
{
    HtmlOut out;
    if (!html_open(out, "glossary.html")) return;
    // These pieces are finished HTML and are written as they are, without escaping. The name
    // anchors are addresses within glossary.html, so renaming one breaks any link to it.
    static const char* const kTexts[] = {
        HTML_HEAD "<title>Metrics Glossary</title></head>",
        "<body bgcolor=\"#ffffff\" TEXT=\"#000000\"><h2>Metrics Glossary</h2><hr>",
        "<p><a name=\"Cyclomatic\"><Strong>Cyclomatic</Strong></a>:",
        "The measure of the complexity of a function's decision ",
        "structure. The cyclomatic complexity is also the ",
        "number of basis, or independent, paths through a module. Sometimes",
        "also called the \"McCabe Complexity\" after it's originator.<br>",
        " <i><u>For a precise definition see:</u></i><br>",
        " NIST Special Publication 500-235 Structured Testing:<br>",
        " A Testing Methodology Using the Cyclomatic Complexity Metric<br>",
    };
    for (const char* text : kTexts) html_put(out, text);
    html_printf(out, " <a href=\"%s\">%s</a>", HTML_NIST_PAPER, HTML_NIST_PAPER);
    static const char* const kMore[] = {
        "<p><a name=\"Lines\"><strong>Lines</Strong></a>: total lines (in a function or file or project)",
        "<p><a name=\"Code\"><strong>Lines Code</Strong></a>: total lines that have any code on them",
        "<p><a name=\"Comment\"><strong>Lines Comment</Strong></a>: total lines that have comments on them",
        "<p><a name=\"Blank\"><strong>Lines Blank</Strong></a>: total lines without any code/comment ",
        "<p><a name=\"Modified\"><strong>Modified</strong></a>: cyclomatic except each case statement is not "
        "counted;",
        "the entire switch counts as 1 ",
        "<p><a name=\"Strict\" ><strong>Strict</Strong></a>: cyclomatic except && and || also count as 1",
        "<p>Note, code+comment+blank != lines, as some lines might ",
        " have both code and comment</body></html>",
    };
    for (const char* text : kMore) html_put(out, text);
    reporthtml_closeUnsplit(out);
}

}  // namespace reporthtml_int

using namespace reporthtml_int;

int reporthtmlBegin(const char* folder, int mode, int n)
{
    // Pages of a set that was never ended are not whole: they never take
    // their names.
    html_discard(g.page);
    html_discard(g.toc);
    g = HtmlState();
    g.folder = folder ? folder : ".";
    // Set even if a file fails below: after an answer of 1 the set is still begun and has to be
    // ended or abandoned.
    g.active = true;
    g.mode = (mode == 1 || mode == 2) ? mode : 0;
    // A page of no entities would never end; one entity per page is the least.
    g.n = n < 1 ? 1 : n;
    for (int row = 0; row < HTML_ROWS; row++) {
        // The project metrics and the two unused reports stay on one page in every mode.
        bool splittable =
            row <= HTML_ROW_FUNCTION_METRICS || row == HTML_ROW_FILE_METRICS || row == HTML_ROW_FILE_AVERAGE_METRICS;
        g.split[row] = splittable && row != HTML_ROW_FUNCTION_HIGH_COMPLEXITY && g.mode != 0;
    }
    // These two pages need nothing from the entity lists, so they can be written before the rows
    // are read.
    reporthtml_titlePage();
    reporthtml_glossary();
    // All rows are read before any report is written, because an entry in one report may link to a
    // page of another that comes later. Mode and n must be set by now, as they decide the page
    // numbers.
    for (int row = 0; row < HTML_ROWS; row++) reporthtml_indexRow(row);
    reporthtml_tOCBegin();
    return g.failed ? 1 : 0;
}

// Ends a set: the state goes back to none begun, keeping only whether the
// set failed and at which file. 1 when it failed, else 0.
static int reporthtml_finish(void)
{
    int rc = g.failed ? 1 : 0;
    // Copied out because the next line clears the whole state. Open files must be closed or
    // discarded by the caller beforehand.
    std::string failedFile = g.failedFile;
    g = HtmlState();
    g.failed = rc != 0;
    g.failedFile = failedFile;
    return rc;
}

int reporthtmlEnd(void)
{
    if (!g.active) return 0;  // no set was begun: nothing to end
    // Completes a report that was left open with its closing tags; after a regular end of the last
    // report it finds nothing to do.
    reporthtml_close();
    html_close(g.page);
    reporthtml_tOCEnd();
    // The start page comes last: until then the old set's start page leads
    // to the old set's contents.
    reporthtml_indexPage();
    // Comes after the start page, so that a failure there still counts in the answer.
    return reporthtml_finish();
}

int reporthtmlAbandon(void)
{
    if (!g.active) return 0;
    // Discarded rather than closed, so the unfinished files don't replace the old ones. The start
    // page goes on leading to the old contents.
    html_discard(g.page);
    html_discard(g.toc);
    return reporthtml_finish();
}

// Still answers after the set has ended, because reporthtml_finish puts the name back into the
// fresh state.
const char* reporthtmlFailedFile(void) { return g.failedFile.empty() ? nullptr : g.failedFile.c_str(); }
