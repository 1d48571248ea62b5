// HTML report set: the begin, entry and end operations of the report pages.
#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/pw.h"
#include "reports/reporthtml.h"
#include "reports/reportdb.h"
#include "reports/reporthtml_int.h"

using namespace reporthtml_int;

namespace {

const char* const kTableHeaders[HTML_ROWS] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // Function Complexity
    "</pre><p><table BORDER CELLPADDING=4><tr><td>Function</td><td><a href=\"glossary.html#Cyclomatic\">Cyclomatic</a></td>"
    "<td><a href=\"glossary.html#Modified\">Modified</a></td><td><a href=\"glossary.html#Strict\">Strict</a></td></tr>\n",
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
    "</pre><p><table BORDER CELLPADDING=4 ><tr><td>File</td><td><a href=\"glossary.html#Cyclomatic\">Cyclomatic</a></td>"
    "<td><a href=\"glossary.html#Modified\">Modified</a></td><td><a href=\"glossary.html#Strict\">Strict</a></td><td><a "
    "href=\"glossary.html#Lines\">Lines</a></td><td><a href=\"glossary.html#Code\">Code</a></td>"
    "<td><a href=\"glossary.html#Comment\">Comment</a></td><td><a href=\"glossary.html#Blank\">Blank</a></td></tr>\n",
    nullptr, nullptr, nullptr,
};

bool html_LineNone(const char* line) { return !line || !*line || line[0] == '0'; }

// The annotated page of a file entity, when the set holds one; lines is
// the page's line count (0 when it was written by an earlier run and its
// length is unknown).
bool html_SourcePage(KdbrEntity* file, std::string& page, uint32_t& lines) {
    if (!file) return false;
    uint32_t id = pwEntityId(file);
    if (id == 0) return false;
    page = std::to_string(id) + ".html";
    auto it = g.annotated.find(id);
    if (it != g.annotated.end()) {
        lines = it->second;
        return true;
    }
    // Only a regular file counts: opening a FIFO at that name would wait.
    struct stat sb;
    if (::stat(html_Path(page).c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return false;
    lines = 0;
    return true;
}

// A line anchor exists on an annotated page for every line it holds.
bool html_LineOnPage(const char* line, uint32_t lines) {
    if (html_LineNone(line)) return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(line, &end, 10);
    if (!end || *end || value == 0) return false;
    return lines == 0 || value <= lines;
}

// File link: the base name of name, with the line when one is given, linked
// to the annotated page of file (and that line's anchor) when the set holds it.
void reporthtml_Print_FileLink(HtmlOut& out, const char* name, const char* line, KdbrEntity* file) {
    std::string base = html_Esc(html_BaseName(name).c_str());
    std::string page;
    uint32_t lines = 0;
    bool exists = html_SourcePage(file, page, lines);
    bool none = html_LineNone(line);
    std::string lineText = html_Esc(line);
    if (exists && none) {
        html_Printf(out, "<a href=\"%s\"><b>%s</b></a>", page.c_str(), base.c_str());
    } else if (exists && html_LineOnPage(line, lines)) {
        html_Printf(out, "   [<a href=\"%s#%s\">%s, %s</a>]", page.c_str(), lineText.c_str(), base.c_str(),
                    lineText.c_str());
    } else if (none) {
        html_Printf(out, "<b>%s</b>", base.c_str());
    } else {
        html_Printf(out, "   [%s, %s]", base.c_str(), lineText.c_str());
    }
}

void reporthtml_SourceLink(HtmlOut& out, const char* line) {
    std::string page;
    uint32_t lines = 0;
    std::string lineText = html_Esc(line);
    if (g.groupFile && html_SourcePage(g.groupFile, page, lines) && html_LineOnPage(line, lines))
        html_Printf(out, " <a href=\"%s#%s\"><b>%s</b></a>", page.c_str(), lineText.c_str(), lineText.c_str());
    else
        html_Printf(out, "<b>%s</b>", lineText.c_str());
}

// Cross-reference link of a Data Dictionary entry, by the report that lists
// the entity's kind; only when that report holds the entity.
void reporthtml_XrefLink(HtmlOut& out, KdbrEntity* e) {
    static const int kTargetRow[5] = {-1, HTML_ROW_FUNCTION_XREF, HTML_ROW_MACRO_XREF, HTML_ROW_OBJECT_XREF,
                                      HTML_ROW_TYPE_XREF};
    int group = reportdbXrefGroup(e);
    int row = (group >= 1 && group <= 4) ? kTargetRow[group] : -1;
    int page = html_EntityPage(row, e);
    if (page < 0) {
        html_Put(out, "\n");
        return;
    }
    html_Printf(out, "<a href=\"%s#%s\">[xref]</a>\n", html_PageFile(row, page).c_str(), html_Anchor(e).c_str());
}

// Begins the entry's page when it is on another page than the last one;
// true when a page was begun.
bool html_NP(KdbrEntity* e, const char* name) { return reporthtml_NextPage(e, name); }

void html_TableHeaderOnNewPage(bool began) {
    if (began && g.cur.table && kTableHeaders[g.cur.row]) html_Put(g.page, kTableHeaders[g.cur.row]);
}

void html_NameCell(KdbrEntity* e, const char* paddedName) {
    html_Put(g.page, "<tr ALIGN=right><td ALIGN=left>");
    if (!reporthtml_DictLink(g.page, e, paddedName)) html_Put(g.page, html_Esc(paddedName));
}

}  // namespace

int reporthtmlReportBegin(int row) {
    if (row < 0 || row >= HTML_ROWS || !kReports[row].base) return 0;
    reporthtml_Close();
    g.cur = HtmlCurrent();
    g.cur.table = kReports[row].table;
    reporthtml_Open(row);
    const char* title = kReports[row].title;
    if (g.cur.split) {
        std::string first = g.cur.base + "_";
        if (g.mode == 1) {
            int k = 0;
            while (k < HTML_LETTERS - 1 && !g.rows[row].letters[k]) k++;
            first += kLetters[k];
        } else {
            first += "0";
        }
        reporthtml_TOC_WriteEntry(first, title);
    } else {
        reporthtml_TOC_WriteEntry(g.cur.base, title);
        html_Printf(g.page, HTML_HEAD "<title>%s</title></head>", title);
        html_Printf(g.page, "<body bgcolor=\"#ffffff\" TEXT=\"#000000\"><h2>%s</h2><hr><pre>\n", title);
        if (g.cur.table && kTableHeaders[row]) html_Put(g.page, kTableHeaders[row]);
    }
    return 1;
}

int reporthtmlReportEnd(int row) {
    (void)row;
    reporthtml_Close();
    g.cur = HtmlCurrent();
    g.groupFile = nullptr;
    return 1;
}

int reporthtmlDictionaryEntry(KdbrEntity* e, const char* name, const char* kindName, KdbrEntity* file,
                              const char* fileName, const char* line) {
    html_NP(e, name);
    html_Put(g.page, "\n");
    html_Printf(g.page, "<a name=\"%s\"><b>", html_Anchor(e).c_str());
    html_Put(g.page, html_Esc(name));
    html_Put(g.page, "</b></a>   (");
    html_Put(g.page, html_Esc(kindName));
    html_Put(g.page, ")");
    reporthtml_XrefLink(g.page, e);
    if (fileName && *fileName) {
        reporthtml_Print_FileLink(g.page, fileName, line, file);
        html_Put(g.page, "\n");
        return 3;
    }
    return 2;
}

static void html_TypeText(const char* type) {
    if (!type || !*type) return;
    html_Put(g.page, "  Declared as: ");
    html_Put(g.page, html_Esc(type));
    html_Put(g.page, "\n");
}

int reporthtmlXrefEntry(int row, KdbrEntity* e, const char* name, const char* kindName, const char* type) {
    html_NP(e, name);
    html_Put(g.page, "\n");
    std::string anchor = html_Anchor(e);
    if (reporthtml_DictLink(g.page, e, name)) {
        html_Printf(g.page, "<a name=\"%s\"> </a>   (", anchor.c_str());
    } else {
        html_Put(g.page, "<b>");
        html_Put(g.page, html_Esc(name));
        html_Printf(g.page, "</b><a name=\"%s\"> </a>   (", anchor.c_str());
    }
    html_Put(g.page, html_Esc(kindName));
    html_Put(g.page, ")\n");
    html_TypeText(type);
    return row == HTML_ROW_FUNCTION_XREF ? 2 : 3;
}

int reporthtmlMacroXrefEntry(KdbrEntity* e, const char* name, const char* type) {
    html_NP(e, name);
    html_Put(g.page, "\n");
    std::string anchor = html_Anchor(e);
    if (reporthtml_DictLink(g.page, e, name)) {
        html_Printf(g.page, "<a name=\"%s\"> </a>\n", anchor.c_str());
    } else {
        html_Put(g.page, "<b>");
        html_Put(g.page, html_Esc(name));
        html_Printf(g.page, "</b><a name=\"%s\"> </a>\n", anchor.c_str());
    }
    html_TypeText(type);
    return 3;
}

int reporthtmlIncludeXrefEntry(KdbrEntity* e, const char* baseName) {
    html_NP(e, baseName);
    html_Put(g.page, "\n");
    reporthtml_Print_FileLink(g.page, baseName, "0", reportdbEntityFile(e));
    html_Put(g.page, "\n");
    return 2;
}

int reporthtmlXrefRefLine(PwReference* ref, const char* label, const char* file, const char* line,
                          KdbrEntity* scope, const char* scopeName, int padding) {
    if (padding < 0) padding = 0;
    html_Put(g.page, "    ");
    html_Put(g.page, html_Esc(label));
    // The line belongs to the file the reference occurs in, which is not
    // always the file that holds the scope entity.
    KdbrEntity* where = ref ? pwReferenceFile(ref) : nullptr;
    if (!where && scope) where = reportdbEntityFile(scope);
    reporthtml_Print_FileLink(g.page, file, line, where);
    if (scopeName) {
        html_Printf(g.page, "%*s ", padding, "");
        if (!scope || !reporthtml_DictLink(g.page, scope, scopeName)) html_Put(g.page, html_Esc(scopeName));
    }
    html_Put(g.page, "\n");
    return 1;
}

int reporthtmlXrefEntryEnd(void) { return 0; }

int reporthtmlInvocationEntry(int depth, KdbrEntity* e, const char* name) {
    if (depth <= 0) {
        html_NP(e, name);
        html_Put(g.page, "\n");
    }
    for (int d = 0; d < depth; d++) html_Put(g.page, "| ");
    if (!reporthtml_DictLink(g.page, e, name)) html_Put(g.page, html_Esc(name));
    html_Put(g.page, "\n");
    return depth <= 0 ? 1 : 0;
}

int reporthtmlInvocationEntryEnd(void) { return 0; }

int reporthtmlFunctionComplexityEntry(KdbrEntity* e, const char* paddedName, uint32_t cyclomatic,
                                      uint32_t modified, uint32_t strict) {
    html_TableHeaderOnNewPage(html_NP(e, paddedName));
    html_NameCell(e, paddedName);
    html_Printf(g.page, "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td></tr>\n", cyclomatic,
                modified, strict);
    return 1;
}

int reporthtmlFunctionMetricsEntry(KdbrEntity* e, const char* paddedName, uint32_t lines, uint32_t blank,
                                   uint32_t code, uint32_t comment) {
    html_TableHeaderOnNewPage(html_NP(e, paddedName));
    html_NameCell(e, paddedName);
    html_Printf(g.page, "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td></tr>\n",
                lines, code, comment, blank);
    return 1;
}

int reporthtmlFileMetricsEntry(KdbrEntity* file, const char* paddedName, uint32_t lines, uint32_t blank,
                               uint32_t code, uint32_t comment, uint32_t functions) {
    html_TableHeaderOnNewPage(html_NP(file, paddedName));
    html_Put(g.page, "<tr ALIGN=right><td ALIGN=left>");
    reporthtml_Print_FileLink(g.page, paddedName, "0", reportdbEntityFile(file));
    html_Printf(g.page,
                "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32
                "</td></tr>\n",
                lines, code, comment, blank, functions);
    return 1;
}

int reporthtmlFileAverageMetricsEntry(KdbrEntity* file, const char* paddedName, uint32_t cyclomatic,
                                      uint32_t modified, uint32_t strict, uint32_t lines, uint32_t blank,
                                      uint32_t code, uint32_t comment) {
    html_TableHeaderOnNewPage(html_NP(file, paddedName));
    html_Put(g.page, "<tr ALIGN=right><td ALIGN=left>");
    reporthtml_Print_FileLink(g.page, paddedName, "0", reportdbEntityFile(file));
    html_Printf(g.page,
                "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td><td>%" PRIu32
                "</td><td>%" PRIu32 "</td><td>%" PRIu32 "</td></tr>\n",
                cyclomatic, modified, strict, lines, code, comment, blank);
    return 1;
}

int reporthtmlProjectMetricsEntry(uint32_t classes, uint32_t files, uint32_t functions, uint32_t lines) {
    html_Printf(g.page, "<pre><b>Classes:</b>   %" PRIu32 "\n", classes);
    html_Printf(g.page, "<b>Files:</b>     %" PRIu32 "\n", files);
    html_Printf(g.page, "<b>Functions:</b> %" PRIu32 "\n", functions);
    html_Printf(g.page, "<b>Lines:</b>     %" PRIu32 "\n</pre>", lines);
    return 3;
}

int reporthtmlUnusedFileHeading(KdbrEntity* file, const char* baseName) {
    g.groupFile = file;
    html_NP(file, baseName);
    html_Put(g.page, "\n");
    reporthtml_Print_FileLink(g.page, baseName, "0", reportdbEntityFile(file));
    html_Put(g.page, "\n");
    return 2;
}

int reporthtmlUnusedEntry(KdbrEntity* e, const char* name, const char* line, int padding) {
    if (padding < 0) padding = 0;
    html_Put(g.page, "    ");
    if (!reporthtml_DictLink(g.page, e, name)) html_Put(g.page, html_Esc(name));
    html_Printf(g.page, "%*s", padding, "");
    reporthtml_SourceLink(g.page, line);
    html_Put(g.page, "\n");
    return 1;
}

int reporthtmlUnusedGroupEnd(void) {
    g.groupFile = nullptr;
    return 0;
}
