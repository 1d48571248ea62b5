// The whole console road on the bundled sample project: the real kenc
// analyses a copy of it, the real kenreport writes the HTML set, the text
// reports and the metrics file from its project file; every page's internal
// links and anchors resolve, and every file shown with a line is the file
// that line is in.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "reports/support/htmlcheck.h"
#include "reports/support/reporttest.h"

using namespace reporttest;

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string titleOf(const std::string& html)
{
    std::smatch m;
    return std::regex_search(html, m, std::regex("<title>([^<]*)</title>")) ? m[1].str() : "";
}

class SampleRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        project = dir.file("sample");
        std::string cmd = "cp -R '" + std::string(KENWISE_SOURCE_DIR) + "/sample' '" + project + "'";
        ASSERT_EQ(0, std::system(cmd.c_str()));
        // Whatever an earlier run left in the source tree is not part of the sample.
        for (const char* made : {"/html", "/sample.kdb", "/sample.txt", "/sample.csv"})
            testfs::removeTree(project + made);
    }
    ScratchDir dir{"samplerun"};
    std::string project;
};

}  // namespace

TEST_F(SampleRun, KencThenKenreportWriteEveryOutput)
{
    std::string out;
    ASSERT_EQ(0, testfs::runProgram("kenc", {"-kdc", "sample.kdc"}, project, &out)) << out;
    ASSERT_TRUE(fileExists(project + "/sample.kdb")) << out;

    ASSERT_EQ(0, testfs::runProgram("kenreport", {"-kdc", "sample.kdc"}, project, &out)) << out;
    EXPECT_NE(std::string::npos, out.find("Generating Alphabetic Html to directory:\n  " + project + "/html\n")) << out;
    EXPECT_NE(std::string::npos, out.find("\nAnnotate Source Files\n")) << out;
    EXPECT_NE(std::string::npos, out.find("\nGenerate Unused Objects Report\n")) << out;
    // The metrics file only where -metric names it, as the README's main
    // command (scripts/run-sample.sh) does in a second run.
    EXPECT_FALSE(fileExists(project + "/sample.csv"));
    ASSERT_EQ(0, testfs::runProgram("kenreport", {"-kdc", "sample.kdc", "-metric", "sample.csv"}, project, &out))
        << out;
    EXPECT_NE(std::string::npos, out.find("Generating Metric file:\n  sample.csv\n\n")) << out;
    EXPECT_EQ(std::string::npos, out.find("Html")) << out;

    // The HTML set: the fixed pages, an annotated page per source, and every
    // internal link and anchor resolving.
    std::string html = project + "/html";
    for (const char* p : {"index.html", "title.html", "glossary.html", "table_of_contents.html", "entity_index.html"})
        EXPECT_TRUE(fileExists(html + "/" + p)) << p;
    std::vector<std::string> pages = htmlcheck::pages(html);
    int annotated = 0;
    for (const std::string& p : pages)
        if (p[0] >= '0' && p[0] <= '9') annotated++;
    EXPECT_EQ(9, annotated);
    size_t links = 0;
    for (const std::string& problem : htmlcheck::check(html, &links)) ADD_FAILURE() << problem;
    EXPECT_GT(links, 500u);
    std::string toc = htmlcheck::readFile(html + "/table_of_contents.html");
    for (const char* title : {"Data Dictionary Summary Report", "Function Cross Reference Report",
                              "File Average Metrics", "Unused Objects Report"})
        EXPECT_NE(std::string::npos, toc.find(title)) << title;

    // A file shown with a line links the annotated page of the file that
    // line is in: the page's title is the file name shown.
    std::regex fileLine("\\[<a href=\"([0-9]+\\.html)#([0-9]+)\">([^,<]+), ([0-9]+)</a>\\]");
    int checked = 0;
    for (const std::string& p : pages) {
        if (p.compare(0, 10, "dictionary") != 0 && p.find("_xref") == std::string::npos) continue;
        std::string text = htmlcheck::readFile(html + "/" + p);
        for (std::sregex_iterator it(text.begin(), text.end(), fileLine), end; it != end; ++it) {
            const std::smatch& m = *it;
            EXPECT_EQ(m[2].str(), m[4].str()) << p << ": " << m[0];
            EXPECT_EQ(m[3].str(), titleOf(htmlcheck::readFile(html + "/" + m[1].str()))) << p << ": " << m[0];
            checked++;
        }
    }
    EXPECT_GT(checked, 100);

    // The text reports: every report in one paged file.
    std::string text = readFile(project + "/sample.txt");
    EXPECT_EQ(0u, text.find(std::string(73 - 4, ' ') + "Page 1\n")) << text.substr(0, 200);
    for (const char* title :
         {"Data Dictionary Summary Report", "Object Cross Reference Report", "Type Cross Reference Report",
          "Function Cross Reference Report", "Macro Cross Reference Report", "Include File Cross Reference Report",
          "Invocation Tree Report", "Function Complexity Report", "Function Metrics Report", "File Metrics Report",
          "File Average Metrics Report", "Project Metrics Summary Report", "Unused Functions Report",
          "Unused Objects Report"})
        EXPECT_NE(std::string::npos, text.find(title)) << title;
    // The class hierarchy inside the sample's namespace is listed like any other.
    for (const char* cls : {"Layer   (Class Type)", "Sprite   (Class Type)", "Label   (Class Type)"})
        EXPECT_NE(std::string::npos, text.find(cls)) << cls;

    // The metrics file: a title row and rows of 17 fields, one per function
    // and one per source file.
    std::vector<std::string> rows = lines(readFile(project + "/sample.csv"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(0u, rows[0].find("Kind,Name,AvgCyclomatic,"));
    int codeFiles = 0, headerFiles = 0, functions = 0;
    for (const std::string& row : rows) {
        EXPECT_EQ(16, std::count(row.begin(), row.end(), ',')) << row;
        if (row.compare(0, 9, "CodeFile,") == 0) codeFiles++;
        if (row.compare(0, 11, "HeaderFile,") == 0) headerFiles++;
        if (row.compare(0, 9, "Function,") == 0) functions++;
    }
    EXPECT_EQ(5, codeFiles);
    EXPECT_EQ(4, headerFiles);
    EXPECT_GT(functions, 5);
}
