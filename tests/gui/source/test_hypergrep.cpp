// Hyper Grep windows under Xvfb with the main window and the sample
// database: opening from the main menu over the analysed files, a search
// with its hits listed and the first shown, clicks and the synchronised File
// Browser, directory mode with sub-directories, the "Search In" re-filter,
// full and short names, a bad regular expression, Stop and the refused
// close during a search, the popup, and printing the hit list.
#include "gui/guipch.h"

#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/settingsfile.h"
#include "gui/source/filebrowserframe.h"
#include "gui/source/hypergrepframe.h"
#include "gui/source/hypergreppanel.h"
#include "gui/source/hypergrepresultscanvas.h"
#include "gui/source/sourceprintout.h"
#include "gui/source/sourcetextview.h"
#include "gui/source/sourceviewpanel.h"
#include "gui/support/guitest.h"
#include "gui/support/samplemainframe.h"
#include "gui/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct HyperGrepTest : SampleMainFrameTest {
    HyperGrepFrame* openFromMenu()
    {
        int before = frame->HyperGrepWindows().Count();
        frame->RunCommand(MENU_HYPER_GREP);
        EXPECT_EQ(before + 1, frame->HyperGrepWindows().Count());
        auto* g = dynamic_cast<HyperGrepFrame*>(frame->HyperGrepWindows().At(before + 1));
        EXPECT_NE(nullptr, g);
        if (g) {
            EXPECT_TRUE(guiPumpUntil([&] { return g->IsShownOnScreen(); }));
        }
        guiPump(50);
        return g;
    }
    static std::string status(HyperGrepFrame* g) { return std::string(g->GetStatusBar()->GetStatusText().utf8_str()); }
};

}  // namespace

TEST_F(HyperGrepTest, SearchesTheAnalysedFilesAndShowsTheFirstHit)
{
    HyperGrepFrame* g = openFromMenu();
    ASSERT_NE(nullptr, g);
    HyperGrepPanel* p = g->Panel();
    EXPECT_EQ("Hyper Grep", g->GetTitle());
    EXPECT_TRUE(p->analysedBox->GetValue());
    EXPECT_FALSE(p->directoryField->IsEnabled());
    EXPECT_FALSE(p->browseButton->IsEnabled());
    EXPECT_FALSE(p->stopButton->IsEnabled());
    EXPECT_GE(p->analysedFiles.size(), 5u);
    EXPECT_EQ("*.c, *.cpp, *.h", p->filesField->GetValue());
    wxMenuBar* bar = g->GetMenuBar();
    EXPECT_FALSE(bar->IsEnabled(HYPERGREP_PRINT_RESULTS));
    EXPECT_FALSE(bar->IsEnabled(HYPERGREP_PRINT_FILE));
    EXPECT_EQ("&Show Full Path Filename", bar->GetLabel(HYPERGREP_FULL_NAMES));

    p->searchField->SetValue("rect_area");
    p->Search();
    ASSERT_GE(p->ShownCount(), 2u);
    EXPECT_EQ(wxString::Format("%d occurences found", int(p->ShownCount())), g->GetStatusBar()->GetStatusText());
    EXPECT_EQ("Hyper Grep: \"rect_area\"", g->GetTitle());
    for (size_t j = 0; j < p->ShownCount(); ++j) {
        const HyperGrepHit& h = p->ShownHit(j);
        std::string name = h.file.substr(h.file.rfind('/') + 1);
        EXPECT_EQ(name + " (" + std::to_string(h.line) + "): " + h.raw, p->ShownText(j));
        EXPECT_NE(std::string::npos, h.raw.find("rect_area"));
    }
    // The first hit is shown with its line marked.
    EXPECT_EQ(0, p->results->currentHit);
    EXPECT_EQ(p->ShownHit(0).file, p->view->fileName);
    EXPECT_EQ(long(p->ShownHit(0).line), p->view->MarkedLine());
    EXPECT_TRUE(bar->IsEnabled(HYPERGREP_PRINT_RESULTS));
    EXPECT_TRUE(bar->IsEnabled(HYPERGREP_PRINT_FILE));
    // The Windows menu names it by its new title.
    wxMenuItem* item = frame->WindowsMenu()->FindItem(MENU_WINDOWS_GREPS + 1);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(g->GetTitle(), item->GetItemLabelText());
    EXPECT_TRUE(guiSaveWindowPicture(g, "hyper_grep_analysed_files"));

    // A click on the last hit shows it, and a synchronised File Browser follows.
    FileBrowserFrame* b = fileBrowserOpen(dir + "/src/util.c", 1, "");
    b->SetSync(true);
    int last = int(p->ShownCount()) - 1;
    int y = (last - 0) * p->results->lineHeight + p->results->lineHeight / 2 + 2;
    ASSERT_EQ(last, p->results->HitAt(y));
    p->results->Click(p->results->HitAt(y));
    EXPECT_EQ(last, p->results->currentHit);
    EXPECT_EQ(p->ShownHit(size_t(last)).file, p->view->fileName);
    EXPECT_EQ(long(p->ShownHit(size_t(last)).line), p->view->MarkedLine());
    EXPECT_EQ(p->ShownHit(size_t(last)).file, b->View()->fileName);
    EXPECT_EQ(-1, p->results->HitAt(y + 50 * p->results->lineHeight));  // below the last: nothing
    b->Close();
}

TEST_F(HyperGrepTest, OpenedWithATextSearchesWholeWordsAtOnce)
{
    // As the source view's and the locator's "Hyper Grep for" items do.
    frame->OpenHyperGrep("clamp_int");
    ASSERT_EQ(1, frame->HyperGrepWindows().Count());
    auto* g = dynamic_cast<HyperGrepFrame*>(frame->HyperGrepWindows().At(1));
    ASSERT_NE(nullptr, g);
    HyperGrepPanel* p = g->Panel();
    EXPECT_TRUE(p->matchCaseBox->GetValue());
    EXPECT_TRUE(p->wholeWordsBox->GetValue());
    EXPECT_EQ("clamp_int", p->lastSearchText);
    ASSERT_GE(p->ShownCount(), 3u);  // declaration, definition and a call
    for (size_t j = 0; j < p->ShownCount(); ++j) EXPECT_NE(std::string::npos, p->ShownHit(j).raw.find("clamp_int"));
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(HyperGrepTest, DirectoryModeWithSubdirectoriesAndSearchInRefilter)
{
    HyperGrepFrame* g = hyperGrepOpenForFiles(dir, "*.c, *.h", "", false);
    ASSERT_NE(nullptr, g);
    HyperGrepPanel* p = g->Panel();
    EXPECT_FALSE(p->analysedBox->GetValue());
    EXPECT_FALSE(p->inactiveBox->IsEnabled());
    p->searchField->SetValue("SAMPLE_MAX_SHAPES");
    p->Search();
    EXPECT_EQ(0u, p->ShownCount());  // nothing at the top, the files lie below it
    p->subdirBox->SetValue(true);
    p->Search();
    ASSERT_GE(p->ShownCount(), 3u);
    for (const HyperGrepHit& h : p->allHits) EXPECT_EQ(0u, h.file.find(dir + "/"));
    size_t all = p->ShownCount();
    // Comments only: fewer hits (the macro's uses are code).
    p->statementsBox->SetValue(false);
    p->stringsBox->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, p->statementsBox->GetId());
    click.SetEventObject(p->statementsBox);
    p->statementsBox->ProcessWindowEvent(click);
    EXPECT_FALSE(p->inactiveBox->GetValue());  // follows Statements in directory mode
    EXPECT_LT(p->ShownCount(), all);
    EXPECT_EQ(all, p->allHits.size());
    p->statementsBox->SetValue(true);
    p->statementsBox->ProcessWindowEvent(click);
    EXPECT_EQ(all, p->ShownCount());

    // Full paths and back; the choice is kept in the settings.
    g->RunCommand(HYPERGREP_FULL_NAMES);
    EXPECT_EQ("&Show Filename Only", g->GetMenuBar()->GetLabel(HYPERGREP_FULL_NAMES));
    EXPECT_EQ(0u, p->ShownText(0).find(dir + "/"));
    int stored = -1;
    frame->Settings()->ReadInt("GREPRESULTS_FILENAME_DIPLAY", "fullname", &stored);
    EXPECT_EQ(1, stored);
    EXPECT_TRUE(guiSaveWindowPicture(g, "hyper_grep_directory_full_paths"));
    g->RunCommand(HYPERGREP_FULL_NAMES);
    EXPECT_NE(0u, p->ShownText(0).find(dir + "/"));
    EXPECT_EQ("&Show Full Path Filename", g->GetMenuBar()->GetLabel(HYPERGREP_FULL_NAMES));
}

TEST_F(HyperGrepTest, LongAndNonUtf8LinesAreListedWhole)
{
    std::string odd = guiTempDir();
    std::string utf8Line = "int needle; // ";
    for (int i = 0; i < 2000; ++i) utf8Line += "\xc3\xa9";  // a long run of e-acute
    std::string text = utf8Line + "\ncaf\xe9 needle; /* Latin-1 */\n";
    FILE* f = std::fopen((odd + "/odd.c").c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    HyperGrepFrame* g = hyperGrepOpenForFiles(odd, "*.c", "needle", true);
    HyperGrepPanel* p = g->Panel();
    ASSERT_EQ(2u, p->ShownCount());
    EXPECT_EQ("odd.c (1): " + utf8Line, p->ShownText(0));
    EXPECT_EQ(2000 * 2 + 15u, p->ShownHit(0).raw.size());  // not cut
    EXPECT_EQ(2ul, p->ShownHit(1).line);
    guiPumpUntil([&] { return g->IsShownOnScreen(); });
    guiPump(50);
    p->results->Refresh();
    p->results->Update();
    EXPECT_TRUE(guiSaveWindowPicture(g, "hyper_grep_long_and_latin1_lines"));
}

// The first hit lies in a source larger than a view opens: its preview comes
// in the middle of the search, so it asks nothing; the preview names why.
TEST_F(HyperGrepTest, APreviewOfASourceOverTheSizeLimitAsksNothing)
{
    std::string dir = guiTempDir();
    std::string big = guiWriteFileIn(dir, "big.c", "int needle_big;\n");
    ASSERT_EQ(0, truncate(big.c_str(), 65L << 20));  // sparse: quick
    prompts.asked.clear();
    HyperGrepFrame* g = hyperGrepOpenForFiles(dir, "*.c", "needle_big", true);
    HyperGrepPanel* p = g->Panel();
    ASSERT_GE(p->ShownCount(), 1u);
    EXPECT_EQ(big, p->ShownHit(0).file);
    EXPECT_TRUE(prompts.asked.empty()) << prompts.asked.front().message;
    EXPECT_EQ("", p->view->fileName);
    SourceViewPanel* strip = nullptr;
    for (wxWindow* w : p->view->GetChildren())
        if (!strip) strip = dynamic_cast<SourceViewPanel*>(w);
    ASSERT_NE(nullptr, strip);
    EXPECT_TRUE(strip->FileNameText().EndsWith("is larger than 67108864 bytes.")) << strip->FileNameText();
    guiPumpUntil([&] { return g->IsShownOnScreen(); });
    guiPump(50);
    EXPECT_TRUE(guiSaveWindowPicture(g, "hyper_grep_preview_over_size_limit"));

    // Opened in a File Browser, the hit is said in a box, and no empty
    // browser is left.
    int browsers = frame->FileBrowsers().Count();
    p->results->OpenInFileBrowser(0);
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_NE(wxNOT_FOUND, prompts.asked[0].message.Find("larger than 67108864 bytes"));
    guiPump(50);
    EXPECT_EQ(browsers, frame->FileBrowsers().Count());
}

TEST_F(HyperGrepTest, BadRegularExpressionAndEmptyChoicesAreMessages)
{
    HyperGrepFrame* g = openFromMenu();
    HyperGrepPanel* p = g->Panel();
    p->regexBox->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, p->regexBox->GetId());
    click.SetEventObject(p->regexBox);
    p->regexBox->ProcessWindowEvent(click);
    EXPECT_FALSE(p->matchCaseBox->IsEnabled());
    EXPECT_FALSE(p->wholeWordsBox->IsEnabled());
    p->searchField->SetValue("rect_\\(area");
    p->Search();
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_NE(wxNOT_FOUND, prompts.asked[0].message.Find("is not valid"));
    EXPECT_TRUE(p->searchButton->IsEnabled());
    EXPECT_EQ(0, p->searching);
    // A good one gives a hit for every position it matches.
    p->searchField->SetValue("rect_a[a-z]*");
    p->Search();
    EXPECT_GE(p->ShownCount(), 2u);

    for (wxCheckBox* b : {p->statementsBox, p->commentsBox, p->stringsBox, p->inactiveBox}) b->SetValue(false);
    p->Search();
    ASSERT_EQ(2u, prompts.asked.size());
    EXPECT_EQ("Nothing to Search", prompts.asked[1].caption);
}

TEST_F(HyperGrepTest, StopEndsTheSearchAndCloseIsRefusedMeanwhile)
{
    std::string many = guiTempDir();
    for (int i = 0; i < 60; ++i) {
        std::string path = many + "/f" + std::to_string(i) + ".c";
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        for (int k = 0; k < 50; ++k) std::fputs("int needle;\n", f);
        std::fclose(f);
    }
    HyperGrepFrame* g = hyperGrepOpenForFiles(many, "*.c", "", false);
    HyperGrepPanel* p = g->Panel();
    p->searchField->SetValue("needle");
    bool closed = true;
    int listed = 0;
    p->CallAfter([&] {
        EXPECT_EQ(1, p->searching);
        EXPECT_FALSE(p->searchButton->IsEnabled());
        closed = g->Close();  // refused while searching
        listed = frame->HyperGrepWindows().Count();
        p->Stop();
        EXPECT_EQ("*** Search Terminated Early ***", status(g));
    });
    p->Search();
    EXPECT_FALSE(closed);
    EXPECT_EQ(1, listed);
    EXPECT_LT(p->ShownCount(), 60u * 50u);
    EXPECT_EQ(wxString::Format("Hyper Grep Canceled after %d occurences were found", int(p->ShownCount())),
              g->GetStatusBar()->GetStatusText());
    EXPECT_TRUE(p->searchButton->IsEnabled());
    EXPECT_FALSE(p->stopButton->IsEnabled());
    EXPECT_TRUE(g->Close());
    EXPECT_TRUE(guiPumpUntil([&] { return frame->HyperGrepWindows().Count() == 0; }));

    // Closed by force mid-search (the main window closing everything): the
    // search ends and the window goes once it has returned.
    HyperGrepFrame* h = hyperGrepOpenForFiles(many, "*.c", "", false);
    wxWeakRef<HyperGrepFrame> alive(h);
    h->Panel()->searchField->SetValue("needle");
    h->Panel()->CallAfter([&] { frame->CloseAllWindows(); });
    h->Panel()->Search();
    EXPECT_EQ(0, frame->HyperGrepWindows().Count());
    EXPECT_TRUE(guiPumpUntil([&] { return !alive; }));
}

TEST_F(HyperGrepTest, PopupOffersViewSourceAndToolsAndPrintsTheList)
{
    SettingsFile* s = frame->Settings();
    s->WriteString("TOOL_MENU", "1", "Edit");
    s->WriteString("TOOL_COMMAND", "1", "/bin/true");
    s->WriteString("TOOL_PARAMETER", "1", "$CurFile:$CurLine");
    s->WriteString("TOOL_MENU", "2", "Decl");
    s->WriteString("TOOL_COMMAND", "2", "/bin/true");
    s->WriteString("TOOL_PARAMETER", "2", "$DeclFile");
    s->WriteString("POPUP_TOOL_MENU", "1", "1");
    s->WriteString("POPUP_TOOL_MENU", "2", "2");
    HyperGrepFrame* g = openFromMenu();
    HyperGrepPanel* p = g->Panel();
    p->searchField->SetValue("clamp_int");
    p->Search();
    ASSERT_GE(p->ShownCount(), 2u);
    std::unique_ptr<wxMenu> menu(p->results->BuildPopup(1));
    EXPECT_EQ(1, p->results->popupHit);
    ASSERT_NE(nullptr, menu->FindItem(HYPERGREP_POPUP_VIEW_SOURCE));
    EXPECT_EQ("View Source", menu->GetLabel(HYPERGREP_POPUP_VIEW_SOURCE));
    ASSERT_NE(nullptr, menu->FindItem(HYPERGREP_POPUP_TOOL_BASE + 1));
    EXPECT_TRUE(menu->IsEnabled(HYPERGREP_POPUP_TOOL_BASE + 1));
    EXPECT_FALSE(menu->IsEnabled(HYPERGREP_POPUP_TOOL_BASE + 2));  // needs a declaration
    p->results->PopupCommand(HYPERGREP_POPUP_TOOL_BASE + 1);
    const HyperGrepHit& h = p->ShownHit(1);
    EXPECT_EQ(wxString::FromUTF8("Sent Command: /bin/true " + h.file + ":" + std::to_string(h.line)),
              frame->StatusText());
    // View Source opens the right-clicked hit in a new File Browser.
    p->results->PopupCommand(HYPERGREP_POPUP_VIEW_SOURCE);
    ASSERT_EQ(1, frame->FileBrowsers().Count());
    auto* b = dynamic_cast<FileBrowserFrame*>(frame->FileBrowsers().At(1));
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(h.file, b->View()->fileName);
    EXPECT_EQ(long(h.line), b->View()->HighlightLine());

    std::vector<std::string> lines;
    for (size_t j = 0; j < p->ShownCount(); ++j) lines.push_back(p->ShownText(j));
    SourcePrintout printout(lines, "Hyper Grep Results for search \"clamp_int\"");
    std::string ps = settingsDir + "/hits.ps";
    ASSERT_TRUE(sourcePrint(g, printout, ps));
    EXPECT_NE(std::string::npos, guiReadFile(ps).find("%%Page: 1"));
    std::string cmd = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" + ps + "' >/dev/null 2>&1";
    EXPECT_EQ(0, std::system(cmd.c_str()));
}

namespace {

// The listed hits of a panel as "file (line)" texts, in order.
std::vector<std::string> listed(HyperGrepPanel* p)
{
    std::vector<std::string> out;
    for (size_t j = 0; j < p->ShownCount(); ++j) {
        const HyperGrepHit& h = p->ShownHit(j);
        out.push_back(h.file.substr(h.file.rfind('/') + 1) + " (" + std::to_string(h.line) + ")");
    }
    return out;
}

void clickBox(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(value ? 1 : 0);
    box->ProcessWindowEvent(click);
}

}  // namespace

// Over the analysed sample (main.c line 31 and util.c line 9 lie in inactive
// regions), through the real main-window glue: the "Search In" boxes judge
// each kind of search by the text it matched, and line activity comes from
// the database without anything else having loaded its file list.
TEST_F(HyperGrepTest, SearchInFiltersEverySearchKindByWhatItMatched)
{
    enum { C = 1, S = 2, CODE = 4, INACTIVE = 8, ALL = 15 };
    struct Case {
        const char* search;
        bool regex;
        int on;  // the boxes left checked
        std::vector<std::string> hits;
    } cases[] = {
        {"point_distance", false, ALL, {"geometry.h (29)", "geometry.c (12)", "main.c (31)"}},
        {"point_distance", false, C | S | INACTIVE, {"main.c (31)"}},  // code of an inactive line only
        {"point_distance", false, C | S | CODE, {"geometry.h (29)", "geometry.c (12)"}},
        {"point_dist[a-z]*", true, S | CODE | INACTIVE, {"geometry.h (29)", "geometry.c (12)", "main.c (31)"}},
        {"point_dist[a-z]*", true, C | S | INACTIVE, {"main.c (31)"}},
        {"point_?istance", false, S | CODE | INACTIVE, {"geometry.h (29)", "geometry.c (12)", "main.c (31)"}},
        {"point_?istance", false, C | S | CODE, {"geometry.h (29)", "geometry.c (12)"}},
        {"elsewhere", false, ALL, {"util.c (9)"}},
        {"elsewhere", false, C | CODE | INACTIVE, {}},  // it stands in a string
        {"else[a-z]*", true, S, {"util.c (9)"}},
        {"Plain C geometry", false, C, {"geometry.h (1)"}},
    };
    HyperGrepFrame* g = openFromMenu();
    ASSERT_NE(nullptr, g);
    HyperGrepPanel* p = g->Panel();
    ASSERT_TRUE(p->analysedBox->GetValue());
    clickBox(p->matchCaseBox, true);
    for (const Case& c : cases) {
        for (wxCheckBox* b : {p->commentsBox, p->stringsBox, p->statementsBox, p->inactiveBox}) b->SetValue(true);
        clickBox(p->regexBox, c.regex);
        p->searchField->SetValue(c.search);
        p->Search();
        // Unticking boxes re-filters the stored hits as a user's clicks do.
        if (!(c.on & C)) clickBox(p->commentsBox, false);
        if (!(c.on & S)) clickBox(p->stringsBox, false);
        if (!(c.on & CODE)) clickBox(p->statementsBox, false);
        if (!(c.on & INACTIVE)) clickBox(p->inactiveBox, false);
        std::vector<std::string> got = listed(p);
        std::vector<std::string> want = c.hits;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(want, got) << c.search << " with boxes " << c.on;
        if (c.on != ALL) {
            EXPECT_EQ(wxString::Format("%d occurences found", int(c.hits.size())), g->GetStatusBar()->GetStatusText())
                << c.search;
        }
    }
    // The popup of a hit offers the drawings of its file.
    p->searchField->SetValue("point_distance");
    clickBox(p->regexBox, false);
    for (wxCheckBox* b : {p->commentsBox, p->stringsBox, p->statementsBox, p->inactiveBox}) b->SetValue(true);
    p->Search();
    ASSERT_GE(p->ShownCount(), 1u);
    std::unique_ptr<wxMenu> menu(p->results->BuildPopup(0));
    int views = 0;
    for (wxMenuItem* item : menu->GetMenuItems())
        if (item->GetId() > HYPERGREP_POPUP_VIEW_BASE && item->GetId() < HYPERGREP_POPUP_VIEW_BASE + 1000) ++views;
    EXPECT_GT(views, 0);
}

// Directory mode over a folder of odd files: a run of tokens found after a
// false start, a 10,000-character line listed once, an unreadable file as a
// row of its own and in the count, and "Hyper Grep This File" on files whose
// names hold "," and "[".
TEST_F(HyperGrepTest, OddFilesAndNamesInDirectoryMode)
{
    std::string odd = guiTempDir();
    auto write = [&](const std::string& name, const std::string& text) {
        FILE* f = std::fopen((odd + "/" + name).c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    };
    write("run.c", "x = a a b;\n");
    write("wide.c", std::string(10000, 'a') + "\n");
    write("a,b.c", "int needle;\n");
    write("x[1].c", "int needle; /* needle */\n");
    write("x1.c", "int other;\n");
    ASSERT_EQ(0, mkfifo((odd + "/pipe.c").c_str(), 0600));

    HyperGrepFrame* g = hyperGrepOpenForFiles(odd, "*.c", "a b", true);
    HyperGrepPanel* p = g->Panel();
    // The fifo is not read (it would block) but listed with its reason.
    ASSERT_EQ(2u, p->ShownCount());
    EXPECT_EQ(odd + "/pipe.c: Could not Open File (not a regular file)", p->ShownText(0)) << "named in full";
    EXPECT_EQ("run.c (1): x = a a b;", p->ShownText(1));
    EXPECT_EQ(1u, p->OccurrenceCount());
    EXPECT_EQ("1 occurences found; 1 file could not be read", status(g));

    clickBox(p->regexBox, true);
    p->searchField->SetValue("a");
    p->Search();
    size_t wide = 0;
    for (size_t j = 0; j < p->ShownCount(); ++j)
        if (p->ShownHit(j).file == odd + "/wide.c") ++wide;
    EXPECT_EQ(1u, wide);  // one row for the line, not one a character

    // "Hyper Grep This File" takes each name as it is.
    for (const char* name : {"a,b.c", "x[1].c"}) {
        FileBrowserFrame* b = fileBrowserOpen(odd + "/" + name, 1, "");
        size_t before = size_t(frame->HyperGrepWindows().Count());
        b->RunCommand(FILEBROWSER_GREP_FILE);
        ASSERT_EQ(before + 1, size_t(frame->HyperGrepWindows().Count()));
        auto* h = dynamic_cast<HyperGrepFrame*>(frame->HyperGrepWindows().At(int(before) + 1));
        ASSERT_NE(nullptr, h);
        HyperGrepPanel* hp = h->Panel();
        EXPECT_EQ(wxString::FromUTF8(name), hp->filesField->GetValue());
        EXPECT_EQ(wxString::FromUTF8(odd), hp->directoryField->GetValue());
        hp->searchField->SetValue("needle");
        hp->Search();
        EXPECT_EQ((std::vector<std::string>{std::string(name) + " (1)"}), listed(hp)) << name;
        b->Close();
    }
}

// Over the analysed files of a project whose analysis named a header it never
// found: that header is not searched (not even where the program happens to
// stand, which holds a file of that name here), and a file that cannot be
// read any more is a row of its own, named by its full path.
TEST_F(HyperGrepTest, AnalysedFilesAreOnlyTheFilesTheAnalysisFound)
{
    std::string proj = guiTempDir();
    auto write = [&](const std::string& name, const std::string& text) { return guiWriteFileIn(proj, name, text); };
    std::string a = write("a.c", "#include \"machine/nowhere.h\"\n#include \"h.h\"\nint needle_a = needle;\n");
    std::string h = write("h.h", "extern int needle;\n");
    std::string b = write("b.c", "int needle = 1;\n");
    write("p.kdc", "Language:2\nSources:a.c\nSources:b.c\nSources:h.h\nCompiler:GNU C/C++ (x86-64 Linux)\n"
                   "DbFilename:p.kdb\n");
    ASSERT_EQ(0, system(("cd '" + proj + "' && '" KENWISE_BIN_DIR "/kenc' -kdc p.kdc -q >/dev/null 2>&1").c_str()));
    // After the analysis b.c turns into something that is no file to read.
    ASSERT_EQ(0, unlink(b.c_str()));
    ASSERT_EQ(0, mkfifo(b.c_str(), 0600));
    frame->OpenFile(proj + "/p.kdb");
    guiPump(100);
    ASSERT_TRUE(frame->IsDatabaseOpen());

    // Where the program stands, a file by the missing header's name.
    std::string here = guiTempDir();
    ASSERT_EQ(0, mkdir((here + "/machine").c_str(), 0700));
    FILE* decoy = std::fopen((here + "/machine/nowhere.h").c_str(), "wb");
    ASSERT_NE(nullptr, decoy);
    std::fputs("int needle_decoy;\n", decoy);
    std::fclose(decoy);
    struct Stand {
        char old[4096];
        bool moved = false;
        explicit Stand(const std::string& dir) { moved = getcwd(old, sizeof old) && chdir(dir.c_str()) == 0; }
        ~Stand()
        {
            if (moved && chdir(old) != 0) std::abort();
        }
    } stand(here);
    ASSERT_TRUE(stand.moved);

    HyperGrepFrame* g = openFromMenu();
    ASSERT_NE(nullptr, g);
    HyperGrepPanel* p = g->Panel();
    std::vector<std::string> files = p->analysedFiles;
    std::sort(files.begin(), files.end());
    EXPECT_EQ((std::vector<std::string>{a, b, h}), files) << "the files found, never the header only named";
    p->searchField->SetValue("needle");
    p->Search();
    std::vector<std::string> rows;
    for (size_t j = 0; j < p->ShownCount(); ++j) rows.push_back(p->ShownText(j));
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ((std::vector<std::string>{b + ": Could not Open File (not a regular file)",
                                        "a.c (3): int needle_a = needle;", "h.h (1): extern int needle;"}),
              rows);
    EXPECT_EQ("2 occurences found; 1 file could not be read", status(g));
}
