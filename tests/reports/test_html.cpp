// The HTML report set: whole sets of a small project compared with golden
// pages in the three split modes (annotated sources included), every
// internal link and anchor resolving, and the set's edge cases.
//
// The pages are driven here as the report registry drives them: lists of
// each report's entities in name order, then per report its begin, entries
// and end. Set KENWISE_UPDATE_GOLDEN=1 to rewrite the golden pages.
#include <gtest/gtest.h>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "analyzer/met.h"
#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/kdbw.h"
#include "database/pw.h"
#include "foundation/ls.h"
#include "reports/reporthtml.h"
#include "reports/support/htmlcheck.h"

namespace {

const std::string kData = std::string(KENWISE_SOURCE_DIR) + "/tests/reports/data/html";
const std::string kSrc = kData + "/src";

// ---- scratch folders ------------------------------------------------------------------

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/kwhtmlXXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    const std::string& path() const { return path_; }
    std::string sub(const std::string& name) const {
        std::string p = path_ + "/" + name;
        mkdir(p.c_str(), 0700);
        return p;
    }

private:
    std::string path_;
};

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// ---- the fixture database ----------------------------------------------------------

void feed(const char* layout) {
    for (uint32_t i = 0; layout[i]; i++) {
        char c = layout[i];
        metLine(i + 1, c == 'm' || c == 'b', c == 'c' || c == 'b');
    }
}

void ref(KdbwEntity* a, int kind, KdbwEntity* b, uint32_t line) {
    kdbwReferenceAdd(a, kind, kdbKindReverse(kind), b, line, 1);
}

// main.c, util.c and util.h of the data folder, as the analyzer would
// record them (util.h's "add" is a declaration, util.c's the definition).
bool writeFixture(const std::string& db) {
    static bool initialised = false;
    if (!initialised) {
        kdbInit();
        kdbfInit();
        initialised = true;
    }
    metReset();
    metBegin();
    if (kdbwSetOutput(db.c_str()) != KDBW_OK) return false;
    std::string mainPath = kSrc + "/main.c", utilC = kSrc + "/util.c", utilH = kSrc + "/util.h";
    {
        uint32_t rec = metFile();
        feed("bcc ccbccccc");
        metControl(8, MET_CONTROL_IF);
        metControl(8, MET_CONTROL_AND);
        metControl(9, MET_CONTROL_FOR);
        uint32_t fmain = metFunction(5, 12, "main");
        metFileEnd(mainPath.c_str());
        KdbwEntity* file = kdbwFileBegin(mainPath.c_str(), KDB_ENT_CODE_FILE);
        KdbwEntity* stdio = kdbwEntityAdd("stdio.h", "stdio.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        KdbwEntity* util = kdbwEntityAdd("util.h", "util.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        KdbwEntity* mainFn = kdbwEntityAdd("main", "main", "int main(int argc, char **argv)", KDB_ENT_FUNCTION, nullptr, fmain);
        KdbwEntity* argc = kdbwEntityAdd("argc", "main::argc", "int", KDB_ENT_PARAMETER, mainFn, 0);
        KdbwEntity* argv = kdbwEntityAdd("argv", "main::argv", "char **", KDB_ENT_PARAMETER, mainFn, 0);
        KdbwEntity* i = kdbwEntityAdd("i", "main::i", "int", KDB_ENT_LOCAL_OBJECT, mainFn, 0);
        KdbwEntity* puts = kdbwEntityAdd("puts", "puts", nullptr, KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
        KdbwEntity* add = kdbwEntityAdd("add", "add", nullptr, KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
        KdbwEntity* total = kdbwEntityAdd("total", "total", nullptr, KDB_ENT_UNRESOLVED_OBJECT, nullptr, 0);
        KdbwEntity* max = kdbwEntityAdd("Max", "Max", nullptr, KDB_ENT_UNKNOWN_MACRO, nullptr, 0);
        ref(file, KDB_REF_INCLUDE, stdio, 2);
        ref(file, KDB_REF_INCLUDE, util, 3);
        ref(file, KDB_REF_DEFINE, mainFn, 5);
        ref(mainFn, KDB_REF_DEFINE, argc, 5);
        ref(mainFn, KDB_REF_DEFINE, argv, 5);
        ref(mainFn, KDB_REF_DEFINE, i, 7);
        ref(mainFn, KDB_REF_USE, argc, 8);
        ref(mainFn, KDB_REF_USE, argv, 8);
        ref(mainFn, KDB_REF_CALL, puts, 8);
        ref(mainFn, KDB_REF_SET, i, 9);
        ref(mainFn, KDB_REF_SET, total, 10);
        ref(mainFn, KDB_REF_CALL, add, 10);
        ref(mainFn, KDB_REF_USE, total, 10);
        ref(mainFn, KDB_REF_USE, max, 11);
        ref(mainFn, KDB_REF_USE, total, 11);
        // As a member function defined away from its class: the reference
        // occurs in main.c while the entity it occurs in stands in util.c.
        ref(add, KDB_REF_USE, total, 12);
        kdbwFileEnd(rec);
    }
    {
        uint32_t rec = metFile();
        feed("cb ccc ccccc");
        uint32_t fadd = metFunction(7, 11, "add");
        metFileEnd(utilC.c_str());
        KdbwEntity* file = kdbwFileBegin(utilC.c_str(), KDB_ENT_CODE_FILE);
        KdbwEntity* util = kdbwEntityAdd("util.h", "util.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        KdbwEntity* odd = kdbwEntityAdd("odd&<name>.h", "odd&<name>.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        KdbwEntity* square = kdbwEntityAdd("SQUARE", "SQUARE", "((x) * (x)) && 1 < 2", KDB_ENT_MACRO, nullptr, 0);
        KdbwEntity* total = kdbwEntityAdd("total", "total", "int", KDB_ENT_GLOBAL_OBJECT, nullptr, 0);
        KdbwEntity* hidden = kdbwEntityAdd("_hidden", "_hidden", "static int", KDB_ENT_GLOBAL_OBJECT, nullptr, 0);
        KdbwEntity* add = kdbwEntityAdd("add", "add", "int add(int a, int b)", KDB_ENT_FUNCTION, nullptr, fadd);
        KdbwEntity* a = kdbwEntityAdd("a", "add::a", "int", KDB_ENT_PARAMETER, add, 0);
        KdbwEntity* b = kdbwEntityAdd("b", "add::b", "int", KDB_ENT_PARAMETER, add, 0);
        KdbwEntity* local = kdbwEntityAdd("is_not_a_keyword", "add::is_not_a_keyword", "Int", KDB_ENT_LOCAL_OBJECT, add, 0);
        ref(file, KDB_REF_INCLUDE, util, 1);
        ref(file, KDB_REF_INCLUDE, odd, 1);
        ref(file, KDB_REF_DEFINE, square, 2);
        ref(file, KDB_REF_DEFINE, total, 4);
        ref(file, KDB_REF_DEFINE, hidden, 5);
        ref(file, KDB_REF_DEFINE, add, 7);
        ref(add, KDB_REF_DEFINE, a, 7);
        ref(add, KDB_REF_DEFINE, b, 7);
        ref(add, KDB_REF_DEFINE, local, 9);
        ref(add, KDB_REF_USE, a, 9);
        ref(add, KDB_REF_USE, local, 10);
        ref(add, KDB_REF_USE, b, 10);
        kdbwFileEnd(rec);
    }
    {
        uint32_t rec = metFile();
        feed("mmmcccc");
        metClass("point");
        metFileEnd(utilH.c_str());
        KdbwEntity* file = kdbwFileBegin(utilH.c_str(), KDB_ENT_HEADER_FILE);
        KdbwEntity* max = kdbwEntityAdd("Max", "Max", "((a) > (b) ? (a) : (b))", KDB_ENT_MACRO, nullptr, 0);
        KdbwEntity* point = kdbwEntityAdd("point", "point", "struct point", KDB_ENT_STRUCT_TYPE, nullptr, 0);
        KdbwEntity* Point = kdbwEntityAdd("Point", "Point", "struct point & <tag>", KDB_ENT_TYPEDEF_TYPE, nullptr, 0);
        KdbwEntity* total = kdbwEntityAdd("total", "total", "extern int", KDB_ENT_UNRESOLVED_OBJECT, nullptr, 0);
        KdbwEntity* add = kdbwEntityAdd("add", "add", "int add(int a, int b)", KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
        ref(file, KDB_REF_DEFINE, max, 4);
        ref(file, KDB_REF_DEFINE, point, 5);
        ref(file, KDB_REF_DEFINE, Point, 5);
        ref(Point, KDB_REF_TYPED, point, 5);
        ref(file, KDB_REF_DECLARE, total, 6);
        ref(file, KDB_REF_DECLARE, add, 7);
        kdbwFileEnd(rec);
    }
    metEnd();
    int rc = kdbwClose();
    kdbwReset();
    return rc == KDBW_OK;
}

// ---- a small driver in the registry's manner ---------------------------------------

const std::set<int> kRowKinds[15] = {
    {52, 54, 55, 57, 58, 61, 62, 63, 74, 95, 96, 97, 98},  // Data Dictionary
    {58, 61, 63, 130},                                     // objects
    {54, 96, 97, 98, 107, 110, 123, 124},                  // types
    {57, 95, 128},                                         // functions
    {62, 74},                                              // macros
    {59, 129},                                             // include files
    {57, 95}, {57, 95}, {57, 95}, {57, 95},                // invocation, complexity, high complexity, metrics
    {53, 59}, {53, 59},                                    // file metrics, file average metrics
    {},                                                    // project metrics
    {57, 95},                                              // unused functions
    {58, 61, 63, 130},                                     // unused objects
};

const std::set<int> kRefKinds[6] = {
    {},
    {4, 8, 10, 12, 14, 6, 20, 24, 36, 32},  // objects
    {4, 8, 10, 12, 14, 20, 36, 34},         // types
    {2, 8, 10, 12, 14, 6, 18, 36},          // functions
    {4, 12, 14, 20, 36},                    // macros
    {22},                                   // include files
};

LS* gLists[15];
bool gEnabled[15];

int listSource(int row, LS** list) {
    *list = (row >= 0 && row < 15) ? gLists[row] : nullptr;
    return 0;
}

bool isFile(KdbrEntity* e) {
    uint32_t k = kdbrEntityKind(e);
    return k == KDB_ENT_CODE_FILE || k == KDB_ENT_HEADER_FILE;
}

std::string reportName(KdbrEntity* e) {
    const char* n = isFile(e) ? kdbrEntityLongname(e) : kdbrEntityName(e);
    return n ? n : "";
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<KdbrEntity*> sortedEntities() {
    std::vector<KdbrEntity*> all;
    uint32_t n = kdbrEntityCount(nullptr);
    for (uint32_t i = 1; i <= n; i++) all.push_back(kdbrEntityGet(i));
    std::sort(all.begin(), all.end(), [](KdbrEntity* a, KdbrEntity* b) {
        int c = strcasecmp(kdbrEntityName(a) ? kdbrEntityName(a) : "", kdbrEntityName(b) ? kdbrEntityName(b) : "");
        if (c != 0) return c < 0;
        if (kdbrEntityKind(a) != kdbrEntityKind(b)) return kdbrEntityKind(a) < kdbrEntityKind(b);
        return kdbrEntityId(a) < kdbrEntityId(b);
    });
    return all;
}

std::vector<KdbrEntity*> rowEntities(int row) {
    std::vector<KdbrEntity*> out;
    void* el = nullptr;
    for (int rc = lsSeek(gLists[row], LS_FIRST); rc == 0 && lsHasCurrent(gLists[row]); rc = lsSeek(gLists[row], LS_NEXT)) {
        lsGet(gLists[row], LS_CURRENT, &el);
        out.push_back((KdbrEntity*)el);
    }
    return out;
}

// Definition line, else the last declaration line, "0" without either.
std::string entityLine(KdbrEntity* e) {
    if (isFile(e)) return "1";
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(e, &list, nullptr);
    uint32_t line = 0;
    bool defined = false;
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        uint32_t k = kdbrReferenceKind(r);
        if (!defined && (k == KDB_REF_DEFINEIN || k == KDB_REF_CLASS_DEFINEIN)) {
            line = kdbrReferenceLine(r);
            defined = true;
        } else if (!defined && (k == KDB_REF_DECLAREIN || k == KDB_REF_CLASS_DECLAREIN)) {
            line = kdbrReferenceLine(r);
        }
    }
    kdbrReferenceListFree(list);
    return std::to_string(line);
}

const char* label(uint32_t kind) {
    switch (kind) {
    case 2: return "Asm Inv ";
    case 4: return "Asm Use ";
    case 6: return "Inv     ";
    case 8: case 12: return "Declare ";
    case 10: case 14: return "Define  ";
    case 18: case 20: return "Inactive";
    case 22: return "Include ";
    case 24: return "Modify  ";
    case 32: return "Set     ";
    default: return "Use     ";
    }
}

// Reference lines through the access layer, as the registry writes them.
void refLines(int row, KdbrEntity* e) {
    LS* kinds = lsNew();
    for (int code : kRefKinds[row]) lsAdd(kinds, LS_LAST, pwKind(code));
    LS* refs = pwReferenceList(e, kinds, nullptr, nullptr);
    void* el = nullptr;
    for (int rc = lsSeek(refs, LS_FIRST); rc == 0 && lsHasCurrent(refs); rc = lsSeek(refs, LS_NEXT)) {
        lsGet(refs, LS_CURRENT, &el);
        PwReference* r = (PwReference*)el;
        std::string file = baseName(reportName(pwReferenceFile(r)));
        std::string line = std::to_string(r->line);
        KdbrEntity* scope = r->target;
        const char* scopeName = pwEntityName(scope);
        int pad = std::max(0, std::min(14 + 6, 25) - (int)file.size() - (int)line.size());
        reporthtmlXrefRefLine(r, label((uint32_t)pwKindCode(r->kind)), file.c_str(), line.c_str(), scope, scopeName,
                              pad);
    }
    pwReferenceListDestroy(refs);
    lsDestroy(kinds);
    reporthtmlXrefEntryEnd();
}

std::string padded(const std::string& s, size_t w) { return s + std::string(w > s.size() ? w - s.size() : 0, ' '); }

void generate(int row) {
    if (!gEnabled[row] || row == 8) return;
    reporthtmlReportBegin(row);
    std::vector<KdbrEntity*> list = rowEntities(row);
    auto m = [](KdbrEntity* e, int id) { return kdbrEntityMetric(e, (uint32_t)id); };
    for (KdbrEntity* e : list) {
        std::string name = reportName(e);
        const char* kind = kdbKindName((int)kdbrEntityKind(e));
        const char* type = kdbrEntityType(e);
        switch (row) {
        case 0: {
            KdbrEntity* f = kdbrEntityFile(e);
            std::string file = f ? reportName(f) : "";
            reporthtmlDictionaryEntry(e, name.c_str(), kind, f ? file.c_str() : nullptr, entityLine(e).c_str());
            break;
        }
        case 1: case 2: case 3:
            reporthtmlXrefEntry(row, e, name.c_str(), kind, type);
            refLines(row, e);
            break;
        case 4:
            reporthtmlMacroXrefEntry(e, name.c_str(), type);
            refLines(row, e);
            break;
        case 5:
            reporthtmlIncludeXrefEntry(e, baseName(name).c_str());
            refLines(row, e);
            break;
        case 6: {
            reporthtmlInvocationEntry(0, e, name.c_str());
            KdbrReferenceList* refs = nullptr;
            uint32_t n = kdbrReferenceList(e, &refs, nullptr);
            std::set<KdbrEntity*> seen;
            for (uint32_t i = 1; i <= n; i++) {
                KdbrReference* r = kdbrReferenceGet(refs, i);
                if (kdbrReferenceKind(r) != KDB_REF_CALL) continue;
                KdbrEntity* t = kdbrReferenceEntity(r);
                if (!seen.insert(t).second) continue;
                reporthtmlInvocationEntry(1, t, kdbrEntityName(t));
            }
            kdbrReferenceListFree(refs);
            reporthtmlInvocationEntryEnd();
            break;
        }
        case 7:
            reporthtmlFunctionComplexityEntry(e, padded(name, 8).c_str(), m(e, 10), m(e, 11), m(e, 12));
            break;
        case 9:
            reporthtmlFunctionMetricsEntry(e, padded(name, 8).c_str(), m(e, 13), m(e, 14), m(e, 15), m(e, 16));
            break;
        case 10:
            reporthtmlFileMetricsEntry(e, padded(baseName(name), 8).c_str(), m(e, 13), m(e, 14), m(e, 15), m(e, 16), m(e, 9));
            break;
        case 11:
            reporthtmlFileAverageMetricsEntry(e, padded(baseName(name), 8).c_str(), m(e, 0), m(e, 1), m(e, 2), m(e, 3),
                                              m(e, 4), m(e, 5), m(e, 6));
            break;
        default:
            break;
        }
    }
    if (row == 12)
        reporthtmlProjectMetricsEntry(kdbrProjectMetric(7), kdbrProjectMetric(8), kdbrProjectMetric(9),
                                      kdbrProjectMetric(13));
    if (row == 13 || row == 14) {
        // Grouped by file, files in path order.
        std::vector<KdbrEntity*> files;
        for (KdbrEntity* e : list)
            if (kdbrEntityFile(e) && std::find(files.begin(), files.end(), kdbrEntityFile(e)) == files.end())
                files.push_back(kdbrEntityFile(e));
        std::sort(files.begin(), files.end(), [](KdbrEntity* a, KdbrEntity* b) { return reportName(a) < reportName(b); });
        for (KdbrEntity* f : files) {
            reporthtmlUnusedFileHeading(f, baseName(reportName(f)).c_str());
            for (KdbrEntity* e : list) {
                if (kdbrEntityFile(e) != f) continue;
                std::string name = reportName(e), line = entityLine(e);
                reporthtmlUnusedEntry(e, name.c_str(), line.c_str(), (int)(20 - name.size() - line.size()));
            }
            reporthtmlUnusedGroupEnd();
        }
    }
    reporthtmlReportEnd(row);
}

// Writes the whole set of the fixture into folder; rows not in enabled are
// switched off (empty lists, no generator). Answers reporthtmlEnd's result.
struct SetOptions {
    std::set<int> off;    // rows switched off
    std::set<int> empty;  // rows switched on without entities
    bool annotate = true;
};

int writeSet(const std::string& db, const std::string& folder, int mode, int n,
             const SetOptions& opt = SetOptions()) {
    EXPECT_EQ(PW_OK, pwDbOpen(db.c_str(), nullptr, nullptr));
    std::vector<KdbrEntity*> all = sortedEntities();
    for (int row = 0; row < 15; row++) {
        gEnabled[row] = !opt.off.count(row);
        gLists[row] = lsNew();
        if (!gEnabled[row] || opt.empty.count(row)) continue;
        for (KdbrEntity* e : all) {
            if (!kRowKinds[row].count((int)kdbrEntityKind(e))) continue;
            if ((row == 13 || row == 14) && kdbrEntityFlagTest(e, KDBR_TEST_REFERENCED)) continue;
            lsAdd(gLists[row], LS_LAST, e);
        }
    }
    reporthtmlSetListSource(listSource);
    reporthtmlBegin(folder.c_str(), mode, n);
    for (KdbrEntity* e : all)
        if (isFile(e) && opt.annotate) reporthtmlSourceAnnotate(e, reportName(e).c_str());
    for (int row = 0; row < 15; row++) generate(row);
    int rc = reporthtmlEnd();
    for (int row = 0; row < 15; row++) {
        lsDestroy(gLists[row]);
        gLists[row] = nullptr;
    }
    pwDbClose();
    return rc;
}

// ---- golden comparison ------------------------------------------------------------

void compareWithGolden(const std::string& folder, const std::string& golden) {
    std::vector<std::string> got = htmlcheck::pages(folder);
    if (std::getenv("KENWISE_UPDATE_GOLDEN")) {
        std::system(("rm -rf '" + golden + "' && mkdir -p '" + golden + "'").c_str());
        for (const std::string& p : got) writeText(golden + "/" + p, htmlcheck::readFile(folder + "/" + p));
    }
    std::vector<std::string> want = htmlcheck::pages(golden);
    ASSERT_FALSE(want.empty()) << "no golden pages in " << golden;
    EXPECT_EQ(want, got);
    for (const std::string& p : want) {
        if (std::find(got.begin(), got.end(), p) == got.end()) continue;
        EXPECT_EQ(htmlcheck::readFile(golden + "/" + p), htmlcheck::readFile(folder + "/" + p)) << "page " << p;
    }
}

class HtmlSet : public ::testing::Test {
protected:
    void SetUp() override {
        db = tmp.path() + "/fixture.kdb";
        ASSERT_TRUE(writeFixture(db));
    }
    TempDir tmp;
    std::string db;
};

std::string page(const std::string& folder, const std::string& name) {
    return htmlcheck::readFile(folder + "/" + name);
}

void expectLinksResolve(const std::string& folder) {
    size_t links = 0;
    std::vector<std::string> problems = htmlcheck::check(folder, &links);
    EXPECT_GT(links, 20u);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// ---- tests -----------------------------------------------------------------------

TEST_F(HtmlSet, SingleModeMatchesGoldenPages) {
    std::string out = tmp.sub("mode0");
    EXPECT_EQ(0, writeSet(db, out, 0, 100));
    compareWithGolden(out, kData + "/golden/mode0");
    expectLinksResolve(out);
}

TEST_F(HtmlSet, AlphabeticModeMatchesGoldenPages) {
    std::string out = tmp.sub("mode1");
    EXPECT_EQ(0, writeSet(db, out, 1, 100));
    compareWithGolden(out, kData + "/golden/mode1");
    expectLinksResolve(out);
}

TEST_F(HtmlSet, EveryNModeMatchesGoldenPages) {
    std::string out = tmp.sub("mode2");
    EXPECT_EQ(0, writeSet(db, out, 2, 2));
    compareWithGolden(out, kData + "/golden/mode2");
    expectLinksResolve(out);
}

TEST_F(HtmlSet, SwitchedOffAndEmptyReportsGetNoLinks) {
    std::string out = tmp.sub("off");
    SetOptions opt;
    opt.off = {0, 1};    // Data Dictionary and Object Cross Reference off
    opt.empty = {2, 4};  // Type and Macro Cross Reference on, but empty
    EXPECT_EQ(0, writeSet(db, out, 1, 100, opt));
    expectLinksResolve(out);
    for (const std::string& p : htmlcheck::pages(out)) {
        std::string text = page(out, p);
        EXPECT_EQ(std::string::npos, text.find("href=\"dictionary")) << p;
        EXPECT_EQ(std::string::npos, text.find("href=\"object_xref")) << p;
        EXPECT_EQ(std::string::npos, text.find("href=\"type_xref_")) << p;
    }
    std::string toc = page(out, "table_of_contents.html");
    EXPECT_EQ(std::string::npos, toc.find("Data Dictionary"));
    EXPECT_NE(std::string::npos, toc.find("href=\"type_xref.html\">Type Cross Reference Report"));
    EXPECT_NE(std::string::npos, toc.find("href=\"macro_xref.html\">Macro Cross Reference Report"));
    EXPECT_EQ("<html><head><title>Entity Index</title></head><body><h3>List of all Report Entities</h3><hr></body></html>",
              page(out, "entity_index.html"));
    // A dictionary kind without a dictionary shows its name in bold.
    EXPECT_NE(std::string::npos, page(out, "function_xref_M.html").find("\n<b>main</b><a name=\"4\"> </a>   (Function)\n"));
}

TEST_F(HtmlSet, WithoutAnnotatedSourcesFileNamesArePlain) {
    std::string out = tmp.sub("plain");
    SetOptions opt;
    opt.annotate = false;
    EXPECT_EQ(0, writeSet(db, out, 0, 100, opt));
    expectLinksResolve(out);
    std::string dict = page(out, "dictionary.html");
    EXPECT_NE(std::string::npos, dict.find("(Function)<a href=\"function_xref.html#4\">[xref]</a>\n   [main.c, 5]\n"));
    EXPECT_NE(std::string::npos, page(out, "filem.html").find("<td ALIGN=left><b>main.c  </b></td>"));
    EXPECT_NE(std::string::npos, page(out, "function_unused.html").find("<b>main.c</b>\n"));
}

TEST_F(HtmlSet, SplitSizeBelowOneIsOne) {
    std::string out = tmp.sub("n0");
    EXPECT_EQ(0, writeSet(db, out, 2, 0));
    expectLinksResolve(out);
    // 14 dictionary names; "point" and "Point" share a page.
    std::vector<std::string> dict;
    for (const std::string& p : htmlcheck::pages(out))
        if (p.compare(0, 11, "dictionary_") == 0) dict.push_back(p);
    EXPECT_EQ(13u, dict.size());
    EXPECT_NE(std::string::npos, page(out, "dictionary_10.html").find("<b>point</b>"));
    EXPECT_NE(std::string::npos, page(out, "dictionary_10.html").find("<b>Point</b>"));
}

TEST_F(HtmlSet, FailuresReachTheCaller) {
    std::string missing = tmp.path() + "/no/such/folder";
    EXPECT_EQ(1, writeSet(db, missing, 0, 100));
    ASSERT_NE(nullptr, reporthtmlFailedFile());
    EXPECT_EQ(missing + "/index.html", std::string(reporthtmlFailedFile()));

    // One page that cannot be created: the rest of the set is still written.
    std::string out = tmp.sub("blocked");
    tmp.sub("blocked/table_of_contents.html");
    EXPECT_EQ(1, writeSet(db, out, 0, 100));
    ASSERT_NE(nullptr, reporthtmlFailedFile());
    EXPECT_EQ(out + "/table_of_contents.html", std::string(reporthtmlFailedFile()));
    EXPECT_FALSE(page(out, "dictionary.html").empty());

    // An end without a begin writes nothing.
    EXPECT_EQ(0, reporthtmlEnd());

    // A clean run forgets the failure of the one before.
    std::string ok = tmp.sub("ok");
    EXPECT_EQ(0, writeSet(db, ok, 0, 100));
    EXPECT_EQ(nullptr, reporthtmlFailedFile());
}

TEST_F(HtmlSet, AnnotatedSourceCountsRealLines) {
    ASSERT_EQ(KDBR_OK, kdbrSetInput(db.c_str()));
    KdbrEntity* mainFile = kdbrFileLookup((kSrc + "/main.c").c_str());
    ASSERT_NE(nullptr, mainFile);
    std::string out = tmp.sub("long");
    std::string src = tmp.path() + "/long.c";
    std::string text = "/* " + std::string(2000, 'x') + " */\n"
                       "int x = 1;\n"
                       "#define S(v) #v\n"
                       "a = b # c;\n"
                       "If (x) return \"&\";";  // no line end on the last line
    writeText(src, text);
    reporthtmlSetListSource(listSource);
    for (LS*& l : gLists) l = nullptr;
    reporthtmlBegin(out.c_str(), 0, 100);
    EXPECT_EQ(6, reporthtmlSourceAnnotate(mainFile, src.c_str()));
    EXPECT_EQ(1, reporthtmlSourceAnnotate(mainFile, (tmp.path() + "/missing.c").c_str()));
    EXPECT_EQ(0, reporthtmlEnd());
    kdbrReset();
    std::string html = page(out, "1.html");  // named by main.c's file entity id
    std::vector<std::string> anchors = htmlcheck::anchors(html);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5"}), anchors);
    EXPECT_NE(std::string::npos, html.find("<a name=\"2\"><font size=-1>2     </font></a><b>int</b> x = 1;\n"));
    EXPECT_NE(std::string::npos,
              html.find("<a name=\"3\"><font size=-1>3     </font></a><font color=green>#define</font> S(v) #v\n"));
    EXPECT_NE(std::string::npos, html.find("<a name=\"4\"><font size=-1>4     </font></a>a = b # c;\n"));
    EXPECT_NE(std::string::npos, html.find("</a>If (x) <b>return</b> <Font color=#dc0dc>&quot;&amp;&quot;</Font>;</pre>"));
    EXPECT_NE(std::string::npos, html.find("<title>long.c</title>"));
}

TEST(HtmlCheck, FindsMissingPagesAndAnchors) {
    TempDir tmp;
    writeText(tmp.path() + "/a.html",
              "<a name=\"top\">x</a><A HREF= \"b.html#there\">b</A><a href=\"b.html#gone\">g</a>"
              "<a href=\"c.html\">c</a><a href=\"#top\">t</a><a href=\"#nowhere\">n</a>"
              "<a href=\"mailto:x@y\">m</a><FRAME SRC=\"d.html\" NAME=\"f\">");
    writeText(tmp.path() + "/b.html", "<a name=there>b</a>");
    size_t links = 0;
    std::vector<std::string> problems = htmlcheck::check(tmp.path(), &links);
    EXPECT_EQ(6u, links);  // the mail link is external
    EXPECT_EQ((std::vector<std::string>{"a.html: b.html#gone (no such anchor)", "a.html: c.html (no such page)",
                                        "a.html: #nowhere (no such anchor)", "a.html: d.html (no such page)"}),
              problems);
}

}  // namespace
