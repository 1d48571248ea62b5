// HTML report set: the begin, entry and end operations of the report pages.
#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/pw.h"
#include "reports/reportdb.h"
#include "reports/reporthtml.h"
#include "reports/reporthtml_int.h"

using namespace reporthtml_int;

namespace {

// Writes the pages of the HTML reports: reporthtmlReportBegin resets the shared state g.cur and
// opens a report, the entry functions append to g.page, and reporthtmlReportEnd closes it. Entries
// that may start a page call html_nP before writing, so that a split report moves on to the page
// of the entity at hand. File and cross-reference links are written only where a page for the
// target is found. The unused reports also keep their current file in g.groupFile from heading to
// group end. The array below is indexed by report row, and null marks a row that has no table
// header.
const char* const kTableHeaders[HTML_ROWS] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    // Function Complexity
    "</pre><p><table BORDER CELLPADDING=4><tr><td>Function</td><td><a "
    "href=\"glossary.html#Cyclomatic\">Cyclomatic</a></td>"
    "<td><a href=\"glossary.html#Modified\">Modified</a></td><td><a "
    "href=\"glossary.html#Strict\">Strict</a></td></tr>\n",
    nullptr,
    // Function Metrics
    "</pre><p><table BORDER CELLPADDING=4><tr><td>Function</td><td><a href=\"glossary.html#Lines\">Lines</a></td>"
    "<td><a href=\"glossary.html#Code\">Code</a></td><td><a href=\"glossary.html#Comment\">Comment</a></td><td><a "
    "href=\"glossary.html#Blank\">Blank</a></td></tr>\n",
    // File Metrics
    "</pre><p><table BORDER CELLPADDING=4 ><tr><td>File</td><td><a href=\"glossary.html#Lines\">Lines</a></td>"
    "<td><a href=\"glossary.html#Code\">Code</a></td><td><a href=\"glossary.html#Comment\">Comment</a></td><td><a "
    "href=\"glossary.html#Blank\">Blank</a></td><td>Functions</td></tr>\n",
    // File Average Metrics
    "</pre><p><table BORDER CELLPADDING=4 ><tr><td>File</td><td><a "
    "href=\"glossary.html#Cyclomatic\">Cyclomatic</a></td>"
    "<td><a href=\"glossary.html#Modified\">Modified</a></td><td><a "
    "href=\"glossary.html#Strict\">Strict</a></td><td><a "
    "href=\"glossary.html#Lines\">Lines</a></td><td><a href=\"glossary.html#Code\">Code</a></td>"
    "<td><a href=\"glossary.html#Comment\">Comment</a></td><td><a href=\"glossary.html#Blank\">Blank</a></td></tr>\n",
    nullptr,
    nullptr,
    nullptr,
};

// Callers pass "0" for "no line". Only the first character is tested, so null, "", "0" and "07"
// all count as none.
bool html_lineNone(const char* line) { return !line || !*line || line[0] == '0'; }

// The annotated page of a file entity, when the set holds one; lines is
// the page's line count (0 when it was written by an earlier run and its
// length is unknown).
bool html_sourcePage(KdbrEntity* file, std::string& page, uint32_t& lines)
{
    if (!file) return false;
    uint32_t id = pwEntityId(file);
    if (id == 0) return false;
    page = std::to_string(id) + ".html";
    // Pages written by this run are looked up first because the map also gives their line count;
    // the disk is asked only for the others.
    auto it = g.annotated.find(id);
    if (it != g.annotated.end()) {
        lines = it->second;
        return true;
    }
    // Only a regular file counts: opening a FIFO at that name would wait.
    struct stat sb;
    if (::stat(html_path(page).c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return false;
    lines = 0;
    return true;
}

// A line anchor exists on an annotated page for every line it holds.
bool html_lineOnPage(const char* line, uint32_t lines)
{
    if (html_lineNone(line)) return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(line, &end, 10);
    // The whole text must be a number: "12" passes, "12a" leaves *end at 'a' and is refused.
    if (!end || *end || value == 0) return false;
    // With lines at 0 the length is unknown and any number is accepted; with 30 lines, "30" gets a
    // link and "31" does not.
    return lines == 0 || value <= lines;
}

// File link: the base name of name, with the line when one is given, linked
// to the annotated page of file (and that line's anchor) when the set holds it.
void reporthtml_print_FileLink(HtmlOut& out, const char* name, const char* line, KdbrEntity* file)
{
    std::string base = html_esc(html_baseName(name).c_str());
    std::string page;
    uint32_t lines = 0;
    bool exists = html_sourcePage(file, page, lines);
    bool none = html_lineNone(line);
    std::string lineText = html_esc(line);
    if (exists && none) {
        html_printf(out, "<a href=\"%s\"><b>%s</b></a>", page.c_str(), base.c_str());
    } else if (exists && html_lineOnPage(line, lines)) {
        html_printf(out, "   [<a href=\"%s#%s\">%s, %s</a>]", page.c_str(), lineText.c_str(), base.c_str(),
                    lineText.c_str());
    } else if (none) {
        html_printf(out, "<b>%s</b>", base.c_str());
    } else {
        html_printf(out, "   [%s, %s]", base.c_str(), lineText.c_str());
    }
}

// Takes the file from g.groupFile, so it links only between reporthtmlUnusedFileHeading and
// reporthtmlUnusedGroupEnd; otherwise the number is just bold.
void reporthtml_sourceLink(HtmlOut& out, const char* line)
{
    std::string page;
    uint32_t lines = 0;
    std::string lineText = html_esc(line);
    if (g.groupFile && html_sourcePage(g.groupFile, page, lines) && html_lineOnPage(line, lines))
        html_printf(out, " <a href=\"%s#%s\"><b>%s</b></a>", page.c_str(), lineText.c_str(), lineText.c_str());
    else
        html_printf(out, "<b>%s</b>", lineText.c_str());
}

// Cross-reference link of a Data Dictionary entry, by the report that lists
// the entity's kind; only when that report holds the entity.
void reporthtml_xrefLink(HtmlOut& out, KdbrEntity* e)
{
    // Maps the group number to a report row: 1 to functions, 2 to macros, 3 to objects, 4 to
    // types. Slot 0 is a filler, so group can be the index directly.
    static const int kTargetRow[5] = {-1, HTML_ROW_FUNCTION_XREF, HTML_ROW_MACRO_XREF, HTML_ROW_OBJECT_XREF,
                                      HTML_ROW_TYPE_XREF};
    int group = reportdbXrefGroup(e);
    int row = (group >= 1 && group <= 4) ? kTargetRow[group] : -1;
    int page = html_entityPage(row, e);
    if (page < 0) {
        // Both ways out end the line, so the caller must not add a newline of its own.
        html_put(out, "\n");
        return;
    }
    html_printf(out, "<a href=\"%s#%s\">[xref]</a>\n", html_pageFile(row, page).c_str(), html_anchor(e).c_str());
}

// Begins the entry's page when it is on another page than the last one;
// true when a page was begun.
bool html_nP(KdbrEntity* e, const char* name) { return reporthtml_nextPage(e, name); }

void html_tableHeaderOnNewPage(bool began)
{
    // Covers the pages begun by an entry; the single page of an unsplit report gets its header in
    // reporthtmlReportBegin.
    if (began && g.cur.table && kTableHeaders[g.cur.row]) html_put(g.page, kTableHeaders[g.cur.row]);
}

// Leaves the first cell open: the caller's format has to start with "</td>". When
// reporthtml_dictLink returns false, the name is written here as escaped text.
void html_nameCell(KdbrEntity* e, const char* paddedName)
{
    html_put(g.page, "<tr ALIGN=right><td ALIGN=left>");
    if (!reporthtml_dictLink(g.page, e, paddedName)) html_put(g.page, html_esc(paddedName));
}

}  // namespace

int reporthtmlReportBegin(int row)
{
    // The range test must come before kReports is indexed. A row without a base name is no report
    // of this set and also yields 0.
    if (row < 0 || row >= HTML_ROWS || !kReports[row].base) return 0;
    // Close before the reset below, which wipes the row, base name and page number of the previous
    // report.
    reporthtml_close();
    g.cur = HtmlCurrent();
    g.cur.table = kReports[row].table;
    reporthtml_open(row);
    const char* title = kReports[row].title;
    // split and base were just cleared with g.cur, so the values read here are those that
    // reporthtml_open has set.
    if (g.cur.split) {
        // The contents line of a split report must point at its first page. No page head is
        // written in this branch; html_nP begins the pages as entries arrive.
        std::string first = g.cur.base + "_";
        if (g.mode == 1) {
            // Finds the first letter in use: if letters[2] is the first one set, the name ends in
            // kLetters[2]. The bound stops k at the last letter even when none is set, so the
            // index stays in range.
            int k = 0;
            while (k < HTML_LETTERS - 1 && !g.rows[row].letters[k]) k++;
            first += kLetters[k];
        } else {
            first += "0";
        }
        reporthtml_tOC_WriteEntry(first, title);
    } else {
        reporthtml_tOC_WriteEntry(g.cur.base, title);
        html_printf(g.page, HTML_HEAD "<title>%s</title></head>", title);
        // The <pre> stays open for the text entries; the table headers start with "</pre>" to end
        // it before their table.
        html_printf(g.page, "<body bgcolor=\"#ffffff\" TEXT=\"#000000\"><h2>%s</h2><hr><pre>\n", title);
        if (g.cur.table && kTableHeaders[row]) html_put(g.page, kTableHeaders[row]);
    }
    return 1;
}

int reporthtmlReportEnd(int row)
{
    (void)row;
    reporthtml_close();
    g.cur = HtmlCurrent();
    // groupFile is not part of g.cur, so the reset above does not clear it.
    g.groupFile = nullptr;
    return 1;
}

int reporthtmlDictionaryEntry(KdbrEntity* e, const char* name, const char* kindName, KdbrEntity* file,
                              const char* fileName, const char* line)
{
    html_nP(e, name);
    html_put(g.page, "\n");
    html_printf(g.page, "<a name=\"%s\"><b>", html_anchor(e).c_str());
    html_put(g.page, html_esc(name));
    html_put(g.page, "</b></a>   (");
    html_put(g.page, html_esc(kindName));
    html_put(g.page, ")");
    reporthtml_xrefLink(g.page, e);
    // The result follows the lines written: a blank line and the entry line make 2, and the file
    // line makes 3. The entry line was ended by reporthtml_xrefLink.
    if (fileName && *fileName) {
        reporthtml_print_FileLink(g.page, fileName, line, file);
        html_put(g.page, "\n");
        return 3;
    }
    return 2;
}

static void html_typeText(const char* type)
{
    if (!type || !*type) return;
    html_put(g.page, "  Declared as: ");
    html_put(g.page, html_esc(type));
    html_put(g.page, "\n");
}

int reporthtmlXrefEntry(int row, KdbrEntity* e, const char* name, const char* kindName, const char* type)
{
    // The page change must come before any output, or the start of the entry would land on the
    // previous page.
    html_nP(e, name);
    html_put(g.page, "\n");
    std::string anchor = html_anchor(e);
    if (reporthtml_dictLink(g.page, e, name)) {
        // The anchor, which reporthtml_xrefLink targets, is a separate element after the name,
        // since HTML does not allow one <a> inside another.
        html_printf(g.page, "<a name=\"%s\"> </a>   (", anchor.c_str());
    } else {
        html_put(g.page, "<b>");
        html_put(g.page, html_esc(name));
        html_printf(g.page, "</b><a name=\"%s\"> </a>   (", anchor.c_str());
    }
    html_put(g.page, html_esc(kindName));
    html_put(g.page, ")\n");
    html_typeText(type);
    return row == HTML_ROW_FUNCTION_XREF ? 2 : 3;
}

// Like reporthtmlXrefEntry, but without the kind in brackets, so the line ends right after the
// anchor.
int reporthtmlMacroXrefEntry(KdbrEntity* e, const char* name, const char* type)
{
    html_nP(e, name);
    html_put(g.page, "\n");
    std::string anchor = html_anchor(e);
    if (reporthtml_dictLink(g.page, e, name)) {
        html_printf(g.page, "<a name=\"%s\"> </a>\n", anchor.c_str());
    } else {
        html_put(g.page, "<b>");
        html_put(g.page, html_esc(name));
        html_printf(g.page, "</b><a name=\"%s\"> </a>\n", anchor.c_str());
    }
    html_typeText(type);
    return 3;
}

int reporthtmlIncludeXrefEntry(KdbrEntity* e, const char* baseName)
{
    html_nP(e, baseName);
    html_put(g.page, "\n");
    // "0" means no line here, so the link goes to the top of the file's page.
    reporthtml_print_FileLink(g.page, baseName, "0", reportdbEntityFile(e));
    html_put(g.page, "\n");
    return 2;
}

int reporthtmlXrefRefLine(PwReference* ref, const char* label, const char* file, const char* line, KdbrEntity* scope,
                          const char* scopeName, int padding)
{
    // printf takes a negative "*" width as left alignment with the positive width: -5 would write
    // five blanks instead of none.
    if (padding < 0) padding = 0;
    html_put(g.page, "    ");
    html_put(g.page, html_esc(label));
    // The line belongs to the file the reference occurs in, which is not
    // always the file that holds the scope entity.
    KdbrEntity* where = ref ? pwReferenceFile(ref) : nullptr;
    // Without a file from the reference, the scope's own file is the next best guess for the link.
    if (!where && scope) where = reportdbEntityFile(scope);
    reporthtml_print_FileLink(g.page, file, line, where);
    if (scopeName) {
        html_printf(g.page, "%*s ", padding, "");
        if (!scope || !reporthtml_dictLink(g.page, scope, scopeName)) html_put(g.page, html_esc(scopeName));
    }
    html_put(g.page, "\n");
    return 1;
}

int reporthtmlXrefEntryEnd(void) { return 0; }

int reporthtmlInvocationEntry(int depth, KdbrEntity* e, const char* name)
{
    // Only a root may change the page, so the calls below it stay on the page of their root. Depth
    // 2 is written as "| | name".
    if (depth <= 0) {
        html_nP(e, name);
        html_put(g.page, "\n");
    }
    for (int d = 0; d < depth; d++) html_put(g.page, "| ");
    if (!reporthtml_dictLink(g.page, e, name)) html_put(g.page, html_esc(name));
    html_put(g.page, "\n");
    return depth <= 0 ? 1 : 0;
}

int reporthtmlInvocationEntryEnd(void) { return 0; }

int reporthtmlFunctionComplexityEntry(KdbrEntity* e, const char* paddedName, uint32_t cyclomatic, uint32_t modified,
                                      uint32_t strict)
{
    html_tableHeaderOnNewPage(html_nP(e, paddedName));
    html_nameCell(e, paddedName);
    html_printf(g.page, "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td></tr>\n", cyclomatic,
                modified, strict);
    return 1;
}

// The parameters come as lines, blank, code, comment, but the columns are Lines, Code, Comment,
// Blank. A call with 30, 4, 20, 6 prints 30, 20, 6, 4; keep the argument order in step with
// kTableHeaders.
int reporthtmlFunctionMetricsEntry(KdbrEntity* e, const char* paddedName, uint32_t lines, uint32_t blank, uint32_t code,
                                   uint32_t comment)
{
    html_tableHeaderOnNewPage(html_nP(e, paddedName));
    html_nameCell(e, paddedName);
    html_printf(g.page, "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td></tr>\n",
                lines, code, comment, blank);
    return 1;
}

int reporthtmlFileMetricsEntry(KdbrEntity* file, const char* paddedName, uint32_t lines, uint32_t blank, uint32_t code,
                               uint32_t comment, uint32_t functions)
{
    html_tableHeaderOnNewPage(html_nP(file, paddedName));
    html_put(g.page, "<tr ALIGN=right><td ALIGN=left>");
    // The first cell links to the annotated page of the file, not to the dictionary as in the
    // function tables.
    reporthtml_print_FileLink(g.page, paddedName, "0", reportdbEntityFile(file));
    html_printf(g.page,
                "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32
                "</td></tr>\n",
                lines, code, comment, blank, functions);
    return 1;
}

int reporthtmlFileAverageMetricsEntry(KdbrEntity* file, const char* paddedName, uint32_t cyclomatic, uint32_t modified,
                                      uint32_t strict, uint32_t lines, uint32_t blank, uint32_t code, uint32_t comment)
{
    html_tableHeaderOnNewPage(html_nP(file, paddedName));
    html_put(g.page, "<tr ALIGN=right><td ALIGN=left>");
    reporthtml_print_FileLink(g.page, paddedName, "0", reportdbEntityFile(file));
    // Seven values in header order: the three complexity averages, then lines, code, comment and
    // blank, again not in parameter order.
    html_printf(g.page,
                "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32
                "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td></tr>\n",
                cyclomatic, modified, strict, lines, code, comment, blank);
    return 1;
}

// Calls no html_nP and so never begins a page: g.page must already be open.
int reporthtmlProjectMetricsEntry(uint32_t classes, uint32_t files, uint32_t functions, uint32_t lines)
{
    html_printf(g.page, "<pre><b>Classes:</b>   %" PRIu32 "\n", classes);
    html_printf(g.page, "<b>Files:</b>     %" PRIu32 "\n", files);
    html_printf(g.page, "<b>Functions:</b> %" PRIu32 "\n", functions);
    html_printf(g.page, "<b>Lines:</b>     %" PRIu32 "\n</pre>", lines);
    return 3;
}

int reporthtmlUnusedFileHeading(KdbrEntity* file, const char* baseName)
{
    // Entries are not given their file, so it is kept here for the line links of
    // reporthtmlUnusedEntry.
    g.groupFile = file;
    html_nP(file, baseName);
    html_put(g.page, "\n");
    reporthtml_print_FileLink(g.page, baseName, "0", reportdbEntityFile(file));
    html_put(g.page, "\n");
    return 2;
}

// Does not change the page: entries stay on the page of their file heading, which has to be
// written first.
int reporthtmlUnusedEntry(KdbrEntity* e, const char* name, const char* line, int padding)
{
    if (padding < 0) padding = 0;
    html_put(g.page, "    ");
    if (!reporthtml_dictLink(g.page, e, name)) html_put(g.page, html_esc(name));
    html_printf(g.page, "%*s", padding, "");
    reporthtml_sourceLink(g.page, line);
    html_put(g.page, "\n");
    return 1;
}

int reporthtmlUnusedGroupEnd(void)
{
    // Keeps a later line number from being linked to the page of this group's file.
    g.groupFile = nullptr;
    return 0;
}
