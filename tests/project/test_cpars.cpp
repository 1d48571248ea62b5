// Project model: defaults, project file reading rules, the fixed save order,
// round trips and relative paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/pgm.h"
#include "foundation/mem.h"
#include "foundation/msg.h"
#include "foundation/version.h"
#include "project/cpars.h"
#include "support/projtest.h"

namespace {

// The report rows as a default project saves them, all switched on. Their order is also the index
// order of the rows from cparsReportListGet: RepLstObj is row 1 and RepUnusedObj is row 13.
const char* const kReportRows = "RepLstDatad:True\nRepLstObj:True\nRepLstTyp:True\nRepLstFunc:True\n"
                                "RepLstMacro:True\nRepLstInc:True\nRepLstInv:True\nRepFuncCplx:True\n"
                                "RepFuncMet:True\nRepFileMet:True\nRepFileAvgMet:True\nRepProjMet:True\n"
                                "RepUnusedFunc:True\nRepUnusedObj:True\n";

// The project model is shared state of the whole program, so each test closes the project before
// and after its body to start from the defaults and leave them behind.
class Cpars : public ::testing::Test {
protected:
    void SetUp() override
    {
        cparsInit(versionText());
        cparsProjectClose();
    }
    void TearDown() override { cparsProjectClose(); }
    ScratchDir dir;
};

// Copies the entries into strings, so the result does not depend on the model's own array once
// another project is opened.
std::vector<std::string> listOf(void (*get)(const char***, int*))
{
    const char** a = nullptr;
    int n = -1;
    get(&a, &n);
    return std::vector<std::string>(a, a + n);
}

std::string text(void (*get)(const char**))
{
    const char* t = nullptr;
    get(&t);
    return t ? t : "<none>";
}

// Starts from -1, which no test expects, so a getter that writes nothing fails the comparison.
int flag(void (*get)(int*))
{
    int v = -1;
    get(&v);
    return v;
}

TEST_F(Cpars, DefaultsSaveInTheFixedOrder)
{
    std::string f = dir.file("d.kdc");
    ASSERT_EQ(cparsProjectSave(f.c_str()), 0);
    // Numbers and switches appear even at their defaults, while empty lists and unset texts such
    // as DbFilename have no line at all.
    EXPECT_EQ(readFile(f), std::string("AnalyzeIncludecache:True\nAnalyzeLocalobj:True\nAnalyzeParameter:True\n"
                                       "Html:True\nHtmlOption:1\nHtmlOptionSplitsize:250\nLanguage:2\n"
                                       "Memory:False\nMetricsTitles:True\nReport:False\nSep:False\nText:True\n"
                                       "Compiler:GNU C/C++ (x86-64 Linux)\nLanguageExtC:c\n"
                                       "LanguageExtCpp:cpp cxx cc C\nVersion:1.2.6b\n") +
                               kReportRows);
}

TEST_F(Cpars, EveryKeyRoundTripsInOrder)
{
    // The switches and numbers are moved off their defaults, for example the split size from 250
    // to 40, so a setting that is lost on the way to the file shows up in the comparison.
    cparsAnalyzeIncludecacheSet(0);
    cparsAnalyzeLocalobjSet(0);
    cparsAnalyzeParameterSet(0);
    cparsHtmlSet(0);
    cparsHtmlOptionSet(2);
    cparsHtmlOptionSplitsizeSet(40);
    cparsLanguageSet(1);
    cparsMemorySet(1);
    cparsMetricsTitlesSet(0);
    cparsReportSet(1);
    // Switching Sep on switches Text off. No call here touches Text, yet the expected file says
    // Text:False although its default is True.
    cparsSepSet(1);
    const char* defs[] = {"A=1", "F(x)=x+1", "B"};
    cparsDefinelistSet(defs, 3);
    const char* dd[] = {"off"};
    cparsDirectoriesDisabledlistSet(dd, 1);
    const char* de[] = {"on1", "on2"};
    cparsDirectoriesEnabledlistSet(de, 2);
    const char* inc[] = {"include", "/usr/include"};
    cparsIncludelistSet(inc, 2);
    const char* se[] = {"src"};
    cparsSearchlistSet(se, 1);
    const char* src[] = {"src/b.c", "src/a.c"};
    cparsSourcelistSet(src, 2);
    // Add appends to the list just set, so src/c.cpp is saved after the two entries before it.
    cparsSourcelistAdd("src/c.cpp");
    const char* sd[] = {"src/old.c"};
    cparsSourcelistDisabledSet(sd, 1);
    cparsCompilerSet("GNU C/C++ (x86-64 Linux)");
    cparsDbFilenameSet("out/p.kdb");
    cparsHtmlDirnameSet("html");
    cparsLanguageExtensionsCSet("c h");
    cparsLanguageExtensionsCppSet("cpp hpp");
    cparsMetricsFilenameSet("m.csv");
    cparsSepPrefixSet("rep/p_");
    cparsSourceListfileSet("list.txt");
    cparsTextFilenameSet("r.txt");
    cparsWildCardsSet("*.c;*.h");
    CparsReportOption* rows = nullptr;
    int n = 0;
    cparsReportListGet(&rows, &n);
    ASSERT_EQ(n, 14);
    EXPECT_STREQ(rows[0].title, "Data Dictionary");
    // The rows handed out carry a title and a value but no key, so a row has to be recognised by
    // its index.
    EXPECT_EQ(rows[0].key, nullptr);
    EXPECT_STREQ(rows[13].title, "Unused Objects");
    rows[1].value = 0;
    rows[13].value = 0;
    // The edited rows go back without a count, so the array must keep the full 14 rows in the
    // order they were handed out.
    cparsReportListSet(rows);

    std::string f = dir.file("all.kdc");
    ASSERT_EQ(cparsProjectSave(f.c_str()), 0);
    // The file has four groups: switches and numbers, lists, texts, report rows. Keys are
    // alphabetical within the first three, but list entries keep the order they were given, so
    // src/b.c stays ahead of src/a.c.
    const std::string expected = "AnalyzeIncludecache:False\nAnalyzeLocalobj:False\nAnalyzeParameter:False\n"
                                 "Html:False\nHtmlOption:2\nHtmlOptionSplitsize:40\nLanguage:1\nMemory:True\n"
                                 "MetricsTitles:False\nReport:True\nSep:True\nText:False\n"
                                 "Defines:A=1\nDefines:F(x)=x+1\nDefines:B\nDirDisabled:off\nDirEnabled:on1\n"
                                 "DirEnabled:on2\nIncludes:include\nIncludes:/usr/include\nSearch:src\n"
                                 "Sources:src/b.c\nSources:src/a.c\nSources:src/c.cpp\nSourcesDisabled:src/old.c\n"
                                 "Compiler:GNU C/C++ (x86-64 Linux)\nDbFilename:out/p.kdb\nHtmlDirname:html\n"
                                 "LanguageExtC:c h\nLanguageExtCpp:cpp hpp\nMetricsFilename:m.csv\nSepPrefix:rep/p_\n"
                                 "SourceListfile:list.txt\nTextFilename:r.txt\nVersion:1.2.6b\nWildCards:*.c;*.h\n"
                                 "RepLstDatad:True\nRepLstObj:False\nRepLstTyp:True\nRepLstFunc:True\n"
                                 "RepLstMacro:True\nRepLstInc:True\nRepLstInv:True\nRepFuncCplx:True\n"
                                 "RepFuncMet:True\nRepFileMet:True\nRepFileAvgMet:True\nRepProjMet:True\n"
                                 "RepUnusedFunc:True\nRepUnusedObj:False\n";
    EXPECT_EQ(readFile(f), expected);

    // Reading it back and saving again gives the same file, CR LF or not.
    cparsProjectClose();
    std::string crlf;
    for (char c : expected) {
        // Every line end becomes CR LF. If the reader kept the CR, SepPrefix would read back as
        // "rep/p_\r" and the check below would fail.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::string g = dir.file("crlf.kdc");
    writeFile(g, crlf);
    ASSERT_EQ(cparsProjectOpen(g.c_str()), 0);
    EXPECT_EQ(listOf(cparsSourcelistGet), (std::vector<std::string>{"src/b.c", "src/a.c", "src/c.cpp"}));
    EXPECT_EQ(text(cparsSepPrefixGet), "rep/p_");
    std::string h = dir.file("again.kdc");
    // The project was read with CR LF, but the comparison is with the LF text, so saving does not
    // carry over the line ends of the source.
    ASSERT_EQ(cparsProjectSave(h.c_str()), 0);
    EXPECT_EQ(readFile(h), expected);
}

TEST_F(Cpars, ReadingRules)
{
    // Each check is a lambda without captures, so it converts to a plain function pointer. It sees
    // the opened project through the global getters, not through arguments.
    struct Case {
        const char* file;
        void (*check)();
    } cases[] = {
        {"Sep:True\nText:True\n",
         [] {
             // Sep and Text exclude each other and the later line wins: Text:True comes second
             // here, so it switches Sep off again.
             EXPECT_EQ(flag(cparsSepGet), 0);
             EXPECT_EQ(flag(cparsTextGet), 1);
         }},
        {"Sep:True\n",
         [] {
             // Sep:True alone is enough to clear Text, which would otherwise be on by default.
             EXPECT_EQ(flag(cparsSepGet), 1);
             EXPECT_EQ(flag(cparsTextGet), 0);
         }},
        {"Html:true\n", [] { EXPECT_EQ(flag(cparsHtmlGet), 1); }},
        {"Html:yes\n", [] { EXPECT_EQ(flag(cparsHtmlGet), 0); }},
        {"Report:False\n", [] { EXPECT_EQ(flag(cparsHtmlGet), 1); }},
        {"Defines:A=1\nDefines:B\n",
         [] {
             EXPECT_EQ(listOf(cparsDefinelistGet), (std::vector<std::string>{"A=1", "B"}));
         }},
        {"Defines:A=1;x\n", [] { EXPECT_EQ(listOf(cparsDefinelistGet), (std::vector<std::string>{"A=1;x"})); }},
        {";Compiler:X\n", [] { EXPECT_EQ(text(cparsCompilerGet), "GNU C/C++ (x86-64 Linux)"); }},
        {"#Compiler:X\n", [] { EXPECT_EQ(text(cparsCompilerGet), "GNU C/C++ (x86-64 Linux)"); }},
        {"Compiler:A\nCompiler:B\n", [] { EXPECT_EQ(text(cparsCompilerGet), "B"); }},
        {"HtmlOption:  2x\n", [] { EXPECT_EQ(flag(cparsHtmlOptionGet), 2); }},
        {"Language:0\n", [] { EXPECT_EQ(flag(cparsLanguageGet), 0); }},
        {"RepLstInv:False\n",
         [] {
             CparsReportOption* rows = nullptr;
             int n = 0;
             cparsReportListGet(&rows, &n);
             // Row 6 is RepLstInv, counting from 0 in file order. Its neighbour, row 5, is checked
             // to show that just the named row changes.
             EXPECT_EQ(rows[6].value, 0);
             EXPECT_EQ(rows[5].value, 1);
         }},
        {"Other:1\n", [] { EXPECT_EQ(text(cparsVersionGet), "1.2.4"); }},
        {"Version:1.0\n", [] { EXPECT_EQ(text(cparsVersionGet), "1.0"); }},
    };
    // All cases reuse one file name and one model. They stay independent because opening a project
    // first puts the settings back to their defaults.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string f = dir.file("r.kdc");
        writeFile(f, c.file);
        ASSERT_EQ(cparsProjectOpen(f.c_str()), 0);
        c.check();
    }
}

// Holds copies of what the sink received, so the entries stay valid after the message call has
// returned.
struct Warned {
    std::string file;
    unsigned long line;
    std::string text;
};
// A global, because the sink is a plain function without a context argument through which a test
// could pass its own list.
std::vector<Warned> warned;

void keepWarning(int level, const char* file, unsigned long line, const char* text)
{
    EXPECT_EQ(level, MSG_WARNING);
    warned.push_back({file, line, text});
}

// A project file is checked as it is read: each doubtful line is named with
// its file and line, and the project still loads as the reading rules say.
TEST_F(Cpars, DoubtfulLinesAreWarnedAboutAndTheProjectStillLoads)
{
    msgSetSink(keepWarning);
    struct Case {
        const char* file;
        std::vector<std::pair<unsigned long, std::string>> warnings;
    } cases[] = {
        {"Sources:a.c\nSourcse:b.c\n  Sources:c.c\njust words\n;Compiler:X\n#Other:1\n\n"
         "RepLstInv:False\nCompiler:No Such Compiler\nDb\x01Name:x\n",
         {{2, "unknown key 'Sourcse' ignored"},
          {3, "unknown key '  Sources' ignored"},
          {4, "line without ':' ignored"},
          {5, "unknown key '' ignored"},
          {10, "unknown key 'Db?Name' ignored"},
          {9, "no compiler definition named 'No Such Compiler' is installed: its macros are not applied"}}},
        {"Compiler:GNU C/C++ (x86-64 Linux)\r\nCompiler:Microsoft Visual C++\r\nCompiler:\r\n", {}},
        {"\xEF\xBB\xBF"
         "Sources:a.c\nSources:b.c\n",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string f = dir.file("w.kdc");
        writeFile(f, c.file);
        // Emptied just before the open, so a case is compared with its own warnings only.
        warned.clear();
        ASSERT_EQ(cparsProjectOpen(f.c_str()), 0);
        std::vector<std::pair<unsigned long, std::string>> got;
        for (const Warned& w : warned) {
            EXPECT_EQ(w.file, f);
            got.push_back({w.line, w.text});
        }
        EXPECT_EQ(got, c.warnings);
    }
    // The project of the last case is still open. Its file starts with a UTF-8 byte order mark; if
    // that stuck to the first key, a.c would be missing here.
    EXPECT_EQ(listOf(cparsSourcelistGet), (std::vector<std::string>{"a.c", "b.c"}));

    // A file that is no text is named once, without lines.
    std::string utf16("\xFF\xFE"
                      "S\0o\0u\0r\0c\0e\0s\0:\0x\0\n\0",
                      22);
    // The text above is given with its length because its zero bytes would otherwise end it: 2
    // bytes of byte order mark plus 10 characters of 2 bytes make 22.
    std::string f = dir.file("u.kdc");
    writeFile(f, utf16);
    warned.clear();
    // Even a file that is not text opens with result 0. The caller learns of it through the single
    // warning, and the project simply has no sources.
    ASSERT_EQ(cparsProjectOpen(f.c_str()), 0);
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned[0].line, 0u);
    EXPECT_NE(warned[0].text.find("not a text file"), std::string::npos);
    EXPECT_TRUE(listOf(cparsSourcelistGet).empty());
    msgSetSink(nullptr);
}

TEST_F(Cpars, OpenResetsAndFailureLeavesDefaults)
{
    std::string a = dir.file("a.kdc");
    writeFile(a, "SourceListfile:list.txt\nSources:x.c\nRepLstObj:False\nHtml:False\n");
    ASSERT_EQ(cparsProjectOpen(a.c_str()), 0);
    EXPECT_EQ(text(cparsSourceListfileGet), "list.txt");
    std::string b = dir.file("b.kdc");
    // This project names nothing but a source, so the list file, the Html switch and the report
    // row set by a.kdc can only be right below if the open reset them.
    writeFile(b, "Sources:y.c\n");
    ASSERT_EQ(cparsProjectOpen(b.c_str()), 0);
    EXPECT_EQ(text(cparsSourceListfileGet), "<none>");
    EXPECT_EQ(listOf(cparsSourcelistGet), std::vector<std::string>{"y.c"});
    EXPECT_EQ(flag(cparsHtmlGet), 1);
    CparsReportOption* rows = nullptr;
    int n = 0;
    cparsReportListGet(&rows, &n);
    EXPECT_EQ(rows[1].value, 1);  // report rows back to their defaults on open

    // The reset comes before the file is read, so a failed open does not keep the previous
    // project: y.c is gone and the default compiler is back.
    EXPECT_EQ(cparsProjectOpen(dir.file("missing.kdc").c_str()), 1);
    EXPECT_TRUE(listOf(cparsSourcelistGet).empty());
    EXPECT_EQ(text(cparsCompilerGet), "GNU C/C++ (x86-64 Linux)");
}

TEST_F(Cpars, SaveFailureAndUnsetCompiler)
{
    // The folder "none" does not exist and saving does not create it, so the call reports 1.
    EXPECT_EQ(cparsProjectSave(dir.file("none/p.kdc").c_str()), 1);
    std::string f = dir.file("p.kdc");
    writeFile(f, "Sources:keep.c\n");
    // Compiler differs from the other texts here: unset, it still gets a line, whereas an unset
    // DbFilename is left out.
    cparsCompilerSet(nullptr);
    ASSERT_EQ(cparsProjectSave(f.c_str()), 0);
    // An unset compiler is written as an empty line of its own.
    EXPECT_NE(readFile(f).find("\nCompiler:\nLanguageExtC:c\n"), std::string::npos);
    // p.kdc was never opened, so the model knows nothing of keep.c. Saving replaces the whole file
    // and does not merge with what was there.
    EXPECT_EQ(readFile(f).find("Sources:"), std::string::npos);
}

TEST_F(Cpars, ListGettersAndStatusBeforeAnyRun)
{
    const char* one[] = {"a", "b"};
    cparsIncludelistSet(one, 2);
    const char** arr = nullptr;
    int n = 0;
    cparsIncludelistGet(&arr, &n);
    ASSERT_EQ(n, 2);
    EXPECT_STREQ(arr[1], "b");
    // The dummy pointer shows that the getter really writes null when there are no options yet,
    // instead of leaving its output alone.
    CparsReportOption* opts = reinterpret_cast<CparsReportOption*>(1);
    cparsReportOptionsGet(&opts, &n);
    EXPECT_EQ(opts, nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(cparsAnalyzeResult(), 0);
}

TEST_F(Cpars, RelativePathsTakeTheProjectFolder)
{
    std::string f = dir.file("p.kdc");
    writeFile(f, "DbFilename:out/p.kdb\n");
    ASSERT_EQ(cparsProjectOpen(f.c_str()), 0);
    // The ".." is folded in the text alone: the scratch folder has no src folder, so a path need
    // not exist to be resolved.
    char* p = cparsPathResolve("src/../src/a.c");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p), dir.path() + "/src/a.c");
    memFree(p, "test");
    // An absolute path does not take the project folder, but the result is still released by the
    // caller.
    p = cparsPathResolve("/abs/b.c");
    EXPECT_STREQ(p, "/abs/b.c");
    memFree(p, "test");
    EXPECT_EQ(cparsPathResolve(nullptr), nullptr);
    // The getter keeps the text as written.
    EXPECT_EQ(text(cparsDbFilenameGet), "out/p.kdb");
}

}  // namespace
