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
#include "gui/support/guitest.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
