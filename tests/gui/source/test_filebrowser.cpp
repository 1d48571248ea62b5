// The File Browser under Xvfb with the main window and the sample database:
// opening a file at a line, the find tool bar, Go To Line, the Sync box,
// closing, Hyper Grep of the shown file, and printing source lines to a
// PostScript file that ghostscript renders.
#include "gui/guipch.h"

#include "gui/main/entitylocatorpanel.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/locatorlist.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/sourcetoken.h"
#include "gui/source/filebrowserframe.h"
#include "gui/source/filebrowsertoolbar.h"
#include "gui/source/gotolinedialog.h"
#include "gui/source/hypergrepframe.h"
#include "gui/source/hypergreppanel.h"
#include "gui/source/sourceprintout.h"
#include "gui/source/sourcetextview.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

struct FileBrowserTest : SampleMainFrameTest {
    // Returns once the window is on screen and a short pump has let its pending events run, so
    // callers can read the view's rows and scroll position straight away. A window that doesn't
    // show in time fails the test without stopping it.
    FileBrowserFrame* open(const std::string& path, long line, const std::string& name)
    {
        FileBrowserFrame* b = fileBrowserOpen(path, line, name);
        EXPECT_TRUE(guiPumpUntil([&] { return b->IsShownOnScreen(); }));
        guiPump(50);
        return b;
    }
    void type(FileBrowserFrame* b, const char* text)
    {
        // SetValue, unlike ChangeValue, sends the text event, and that event is what switches the
        // find tools on and off.
        b->Tools()->FindText()->SetValue(text);  // sends the change event
        guiPump(10);
    }
    bool lineVisible(SourceTextView* v, long line)
    {
        return line >= v->TopLine() && line < v->TopLine() + v->VisibleRows();
    }
};

// A value of this process's /proc status in kB ("VmRSS:", "VmHWM:").
long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    // The key carries its colon, so it matches one whole field name. stol then skips the blanks
    // before the number and stops at the unit after it. A key that isn't there gives -1, which
    // callers can tell from a real size.
    while (std::getline(in, line))
        if (line.compare(0, std::strlen(key), key) == 0) return std::stol(line.substr(std::strlen(key)));
    return -1;
}

int countPages(const std::string& ps)
{
    std::string text = guiReadFile(ps);
    int n = 0;
    // The colon matters: the document's "%%Pages:" total and other comments that begin with
    // "%%Page" are not counted as pages.
    for (size_t at = text.find("%%Page:"); at != std::string::npos; at = text.find("%%Page:", at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(FileBrowserTest, OpensAFileAtALineAndJoinsTheWindowsMenu)
{
    std::string main = dir + "/src/main.c";
    FileBrowserFrame* b = open(main, 28, "log_number");
    EXPECT_EQ("File: " + main, std::string(b->GetTitle().utf8_str()));
    EXPECT_EQ(35, b->View()->LineCount());
    EXPECT_TRUE(lineVisible(b->View(), 28));
    EXPECT_EQ(28, b->View()->HighlightLine());
    EXPECT_EQ(-1, b->View()->MarkedLine());  // not marked
    ASSERT_EQ(1, frame->FileBrowsers().Count());
    // Browsers are numbered from 1, both in the window list and in the menu, so the first one has
    // the id MENU_WINDOWS_BROWSERS + 1.
    wxMenuItem* item = frame->WindowsMenu()->FindItem(MENU_WINDOWS_BROWSERS + 1);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(b->GetTitle(), item->GetItemLabelText());
    wxMenuBar* bar = b->GetMenuBar();
    const char* menus[] = {"&File", "&Search", "&Edit", "&Preferences"};
    // Fatal, because the loop below asks for the label at each of these four positions.
    ASSERT_EQ(4u, bar->GetMenuCount());
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(menus[i], bar->GetMenuLabel(i));
    EXPECT_FALSE(bar->IsChecked(FILEBROWSER_CASE_SENSITIVE));
    EXPECT_EQ("&Go To Line..", bar->GetLabel(FILEBROWSER_GO_TO_LINE));
    EXPECT_TRUE(guiSaveWindowPicture(b, "file_browser_main_c"));

    b->Close();
    // The window leaves the list while events are pumped, not necessarily inside Close, so the
    // count is waited for. The pointer b must not be used from here on.
    EXPECT_TRUE(guiPumpUntil([&] { return frame->FileBrowsers().Count() == 0; }));
    EXPECT_EQ(nullptr, frame->WindowsMenu()->FindItem(MENU_WINDOWS_BROWSERS + 1));
}

TEST_F(FileBrowserTest, LocatorViewSourceOpensTheEntitysFileAtItsName)
{
    const LocatorList& list = frame->Locator()->List();
    int row = -1;
    // Here r is a position among the rows shown, while list.shown[r] is the index TextAt wants.
    // currentRow takes the position, so the two must not be swapped. The loop stops at the first
    // match and leaves row at -1 if there is none.
    for (size_t r = 0; r < list.shown.size() && row < 0; ++r) {
        const char* t = list.TextAt(list.shown[r], 0);
        if (t && std::string(t) == "fill_shapes") row = int(r);
    }
    ASSERT_GE(row, 0);
    frame->Locator()->currentRow = row;
    frame->RunCommand(LOCGRID_VIEW_SOURCE);
    ASSERT_EQ(1, frame->FileBrowsers().Count());
    auto* b = dynamic_cast<FileBrowserFrame*>(frame->FileBrowsers().At(1));
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(dir + "/src/main.c", b->View()->fileName);
    EXPECT_EQ(7, b->View()->HighlightLine());
    EXPECT_TRUE(prompts.asked.empty());  // no "not available" message any more
}

TEST_F(FileBrowserTest, FindToolsFollowTheTextAndStepBothWays)
{
    FileBrowserFrame* b = open(dir + "/src/main.c", 1, "");
    FileBrowserToolBar* tools = b->Tools();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(tools->GetToolEnabled(i));
    // The handler is called directly, without a mouse click, so the toolbar's own check of the
    // disabled state is what gets tested.
    tools->OnLeftClick(FILEBROWSER_TOOL_NEXT);  // disabled: nothing happens
    EXPECT_EQ(-1, b->View()->HighlightLine());
    type(b, "h");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tools->GetToolEnabled(i));
    type(b, "hits");
    tools->OnLeftClick(FILEBROWSER_TOOL_NEXT);
    EXPECT_EQ(20, b->View()->HighlightLine());
    tools->OnLeftClick(FILEBROWSER_TOOL_NEXT);
    EXPECT_EQ(26, b->View()->HighlightLine());
    tools->OnLeftClick(FILEBROWSER_TOOL_PREVIOUS);
    EXPECT_EQ(20, b->View()->HighlightLine());
    // Enter now steps backward, the direction of the last tool.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, tools->FindText()->GetId());
    // The event is built by hand, so its source has to be filled in as the toolkit would do it.
    // ProcessWindowEvent runs the handlers before it returns, and the highlight can be checked
    // without pumping.
    enter.SetEventObject(tools->FindText());
    tools->FindText()->ProcessWindowEvent(enter);
    EXPECT_EQ(34, b->View()->HighlightLine());  // wrapped round to the last
    EXPECT_TRUE(guiSaveWindowPicture(b, "file_browser_find"));

    // Case Sensitive: the view's find stops ignoring case.
    EXPECT_EQ(1, b->View()->ignoreCase);
    // Check sets the tick without sending a menu event, so the command is run separately, in the
    // order a user's click would cause: tick first, then the command.
    b->GetMenuBar()->Check(FILEBROWSER_CASE_SENSITIVE, true);
    b->RunCommand(FILEBROWSER_CASE_SENSITIVE);
    EXPECT_EQ(0, b->View()->ignoreCase);
    // The earlier steps found this word in lower case. The upper-case spelling would still match
    // if case were ignored, so the "not found" message shows that the setting reaches the search.
    type(b, "HITS");
    tools->OnLeftClick(FILEBROWSER_TOOL_NEXT);
    EXPECT_EQ("String \"HITS\" was not found", b->GetStatusBar()->GetStatusText());

    type(b, "nowhere_at_all");
    tools->OnLeftClick(FILEBROWSER_TOOL_NEXT);
    EXPECT_EQ("String \"nowhere_at_all\" was not found", b->GetStatusBar()->GetStatusText());
    type(b, "");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(tools->GetToolEnabled(i));
}

TEST_F(FileBrowserTest, GoToLineMovesTheViewAndTakesNonNumbersAsTheFirstLine)
{
    std::string big = dir + "/big.c";
    std::string text;
    for (int i = 1; i <= 400; ++i) text += "int line" + std::to_string(i) + ";\n";
    FILE* f = std::fopen(big.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    FileBrowserFrame* b = open(big, 1, "");
    // RunCommand returns with the dialog still open, which lets the test pump events, look the
    // dialog up among the frame's children and fill it in. Disabling the browser is what makes it
    // act as modal.
    b->RunCommand(FILEBROWSER_GO_TO_LINE);
    GoToLineDialog* dialog = nullptr;
    ASSERT_TRUE(guiPumpUntil([&] {
        for (wxWindow* w : b->GetChildren())
            if ((dialog = dynamic_cast<GoToLineDialog*>(w)) && dialog->IsShownOnScreen()) return true;
        return false;
    }));
    EXPECT_EQ("Go To Line", dialog->GetTitle());
    EXPECT_FALSE(b->IsEnabled());  // the rest of the program waits for it
    guiPump(50);
    EXPECT_TRUE(guiSaveWindowPicture(dialog, "file_browser_go_to_line"));
    dialog->LineField()->SetValue("300");
    dialog->GoTo();
    guiPump(30);
    EXPECT_TRUE(b->IsEnabled());
    EXPECT_TRUE(lineVisible(b->View(), 300));
    // Going to a line scrolls the view but leaves no mark on the line.
    EXPECT_EQ(-1, b->View()->MarkedLine());

    b->RunCommand(FILEBROWSER_GO_TO_LINE);
    dialog = nullptr;
    ASSERT_TRUE(guiPumpUntil([&] {
        for (wxWindow* w : b->GetChildren())
            if ((dialog = dynamic_cast<GoToLineDialog*>(w)) && dialog->IsShown()) return true;
        return false;
    }));
    dialog->LineField()->SetValue("twelve");
    dialog->GoTo();
    guiPump(30);
    EXPECT_EQ(1, b->View()->TopLine());
}

TEST_F(FileBrowserTest, MissingFileGivesAnEmptyBrowser)
{
    prompts.path = wxString();  // the file selector is cancelled
    FileBrowserFrame* b = open("/nonexistent/kenwise/gone.c", 3, "x");
    EXPECT_EQ("File Browser", b->GetTitle());
    EXPECT_EQ(0, b->View()->LineCount());
    ASSERT_FALSE(prompts.asked.empty());
    // The last prompt was the file selector: a path that can't be opened leads to asking for
    // another file, and cancelling that leaves a browser with no lines and the plain title.
    EXPECT_EQ(PROMPT_FILE, prompts.asked.back().kind);
}

TEST_F(FileBrowserTest, SyncedBrowsersFollowAHitAndTheLastOneClearsOnClose)
{
    FileBrowserFrame* synced = open(dir + "/src/main.c", 1, "");
    FileBrowserFrame* other = open(dir + "/src/main.c", 1, "");
    synced->SetSync(true);
    EXPECT_EQ(1, frame->FileBrowsers().CountSynced());
    // Both browsers show main.c before this call. The synced one changes to util.c and the other
    // keeps its file, so the Sync box alone decides who follows.
    frame->SyncSourceWindowsToLine(dir + "/src/util.c", "clamp_int", 3);
    EXPECT_EQ(dir + "/src/util.c", synced->View()->fileName);
    EXPECT_EQ(dir + "/src/main.c", other->View()->fileName);
    // Closing one of two synchronised browsers keeps the selections; closing
    // the last one clears them everywhere.
    FileBrowserFrame* third = open(dir + "/src/main.c", 1, "");
    third->SetSync(true);
    other->View()->SelectName(28, "log_number");
    ASSERT_EQ(28, other->View()->SelectionStartLine());
    third->Close();
    EXPECT_TRUE(guiPumpUntil([&] { return frame->FileBrowsers().Count() == 2; }));
    EXPECT_EQ(28, other->View()->SelectionStartLine());
    synced->Close();
    EXPECT_TRUE(guiPumpUntil([&] { return frame->FileBrowsers().Count() == 1; }));
    EXPECT_EQ(-1, other->View()->SelectionStartLine());
    other->Close();
    EXPECT_TRUE(guiPumpUntil([&] { return frame->FileBrowsers().Count() == 0; }));
}

TEST_F(FileBrowserTest, HyperGrepThisFileOpensADirectorySearchNotYetRun)
{
    std::string main = dir + "/src/main.c";
    FileBrowserFrame* b = open(main, 1, "");
    b->RunCommand(FILEBROWSER_GREP_FILE);
    ASSERT_EQ(1, frame->HyperGrepWindows().Count());
    auto* grep = dynamic_cast<HyperGrepFrame*>(frame->HyperGrepWindows().At(1));
    ASSERT_NE(nullptr, grep);
    HyperGrepPanel* p = grep->Panel();
    EXPECT_FALSE(p->analysedBox->GetValue());
    EXPECT_TRUE(p->directoryField->IsEnabled());
    // The shown file's path is split into its folder and its name, so the directory search covers
    // this one file.
    EXPECT_EQ(dir + "/src", std::string(p->directoryField->GetValue().utf8_str()));
    EXPECT_EQ("main.c", p->filesField->GetValue());
    EXPECT_EQ("", p->searchField->GetValue());
    EXPECT_EQ(0u, p->allHits.size());

    // The tool searches that file for the tool bar's text at once.
    type(b, "hits");
    b->Tools()->OnLeftClick(FILEBROWSER_TOOL_GREP);
    // The tool opens a second window and leaves the first, unsearched one alone. Its hits are read
    // with no pumping in between, so the search must be finished when OnLeftClick returns.
    ASSERT_EQ(2, frame->HyperGrepWindows().Count());
    auto* second = dynamic_cast<HyperGrepFrame*>(frame->HyperGrepWindows().At(2));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(4u, second->Panel()->ShownCount());
    EXPECT_EQ("main.c (20):     int i, hits = 0;", second->Panel()->ShownText(0));
}

TEST(SourcePrintoutPages, EightyLinesAPageLessThreeForEachBanner)
{
    struct Case {
        size_t lines;
        bool header, footer;
        // The page count rounds up: with both banners 80 - 3 - 3 = 74 lines fit, so 148 lines fill
        // exactly two pages and 149 need a third. No lines give no pages at all, not one blank
        // page.
        int perPage, pages;
    } cases[] = {
        {80, false, false, 80, 1}, {81, false, false, 80, 2}, {148, true, true, 74, 2},
        {149, true, true, 74, 3},  {77, true, false, 77, 1},  {0, false, false, 80, 0},
    };
    for (const Case& c : cases) {
        SourcePrintBanners b;
        b.header = c.header;
        b.footer = c.footer;
        SourcePrintout p(std::vector<std::string>(c.lines, "x"), "t", b);
        // The printing framework normally calls this before it asks for pages. The test calls it
        // by hand, since the page figures are read without a real print job.
        p.OnPreparePrinting();
        EXPECT_EQ(c.perPage, p.LinesPerPage()) << c.lines;
        EXPECT_EQ(c.pages, p.PageCount()) << c.lines;
        EXPECT_EQ(c.pages >= 1, p.HasPage(1));
        EXPECT_FALSE(p.HasPage(c.pages + 1));
    }
}

TEST_F(FileBrowserTest, PrintsTheViewToPostScriptThatGhostscriptRenders)
{
    std::string big = dir + "/print.c";
    std::string text;
    for (int i = 1; i <= 81; ++i) text += "line " + std::to_string(i) + "\n";
    text += std::string(20000, 'w') + "\n";  // a very long line: cut at the page edge
    // The byte e9 followed by a space is not valid UTF-8, so this line checks that text in another
    // encoding still gets through printing.
    text += "caf\xe9 latin-1\n";
    FILE* f = std::fopen(big.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    FileBrowserFrame* b = open(big, 1, "");
    SourcePrintBanners banners;
    banners.header = banners.footer = true;
    banners.headerText = "Header banner";
    banners.footerText = "Footer banner";
    SourcePrintout printout(b->View(), "Print File", banners);
    EXPECT_EQ(wxString::FromUTF8(big), printout.FileText());
    std::string ps = settingsDir + "/source.ps";
    ASSERT_TRUE(sourcePrint(b, printout, ps));
    // The lines are 81 numbered ones, the long one and the Latin-1 one. The long line counts as
    // one line because it is cut, not wrapped; wrapping would push the count past two pages.
    EXPECT_EQ(2, printout.PageCount());  // 83 lines, 74 a page
    EXPECT_EQ(2, countPages(ps));
    std::string body = guiReadFile(ps);
    EXPECT_LT(body.size(), 200000u);  // the long line was not printed whole
    // The nullpage device interprets the whole document and draws nothing, so an exit status of 0
    // means that ghostscript accepted every page.
    std::string cmd = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" + ps + "' >/dev/null 2>&1";
    EXPECT_EQ(0, std::system(cmd.c_str()));
    std::string png = guiScreensDir() + "/source_printout_page1.png";
    std::string render = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r110 -dFirstPage=1 -dLastPage=1 "
                         "-sOutputFile='" +
                         png + "' '" + ps + "' >/dev/null 2>&1";
    EXPECT_EQ(0, std::system(render.c_str()));

    // Nothing to print: no pages, reported as not printed.
    SourcePrintout empty(std::vector<std::string>(), "none");
    // The same call returned true above for a printout with pages, so callers can tell from the
    // result whether anything was printed.
    EXPECT_FALSE(sourcePrint(b, empty, settingsDir + "/empty.ps"));
}

// On a file longer than the window, the "Sync" box keeps to the strip of the
// horizontal scroll bar: no text row runs under it, and it fits the strip.
TEST_F(FileBrowserTest, SyncBoxKeepsToItsOwnStrip)
{
    std::string longFile = guiTempDir() + "/long.c";
    {
        std::string text;
        for (int i = 1; i <= 300; ++i) text += "int value_" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
        FILE* f = std::fopen(longFile.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    FileBrowserFrame* b = open(longFile, 1, "");
    // Several heights are tried because the gap between the last whole row and the strip depends
    // on how the window's height divides into rows.
    for (wxSize size : {wxSize(600, 400), wxSize(700, 523), wxSize(500, 611)}) {
        b->SetClientSize(size);
        guiPump(50);
        SourceTextView* v = b->View();
        ASSERT_NE(nullptr, v->syncBox);
        // The two rectangles have different origins. The box is therefore compared with 0 and the
        // strip's height, while the text rows are compared with the strip's y in the view.
        wxRect strip = v->horizontalHolder->GetRect();  // in the view's coordinates
        wxRect box = v->syncBox->GetRect();               // in the strip's
        EXPECT_GE(box.y, 0) << size.y;
        EXPECT_LE(box.y + box.height, strip.height) << size.y;
        // The last row drawn whole ends above the strip.
        EXPECT_LE(v->TextTop() + v->VisibleRows() * v->CharHeight(), strip.y) << size.y;
    }
    b->Refresh();
    b->Update();
    EXPECT_TRUE(guiSaveWindowPicture(b, "file_browser_sync_strip"));
}

// A source that is one line of 60 MB opens in a File Browser and is painted
// cut, with its mark at the end of what is shown; File > Close closes it, and
// the process's memory on the way stays a small multiple of the file.
TEST_F(FileBrowserTest, AFileThatIsOneLineOfSixtyMegabytesOpensPaintsAndCloses)
{
    const size_t bytes = 60000000;
    std::string path = guiTempDir() + "/oneline.c";
    {
        // The piece is 30 bytes and has no newline, so the file stays a single line however often
        // it is repeated. The chunk grows to 1048560 bytes, the most whole pieces that fit in 1
        // MiB.
        const std::string piece = "x = f(a[1], \"s\") + 2; /* c */ ";
        std::string chunk;
        while (chunk.size() + piece.size() <= (1u << 20)) chunk += piece;
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        for (size_t written = 0; written < bytes;) {
            // The last write is shortened so the file has exactly 60000000 bytes, which the hidden
            // byte count below relies on: 57 full chunks and then 232080 bytes.
            size_t n = std::min(chunk.size(), bytes - written);
            ASSERT_EQ(n, std::fwrite(chunk.data(), 1, n, f));
            written += n;
        }
        std::fclose(f);
    }
    // On Linux, writing 5 here resets the peak resident size (VmHWM) to the present one; without
    // it, an earlier peak of this process could hide or inflate the cost of opening. The temporary
    // stream closes at the end of the statement, so the reset is done before the next reading.
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak from here on
    long before = statusKb("VmRSS:");

    FileBrowserFrame* b = open(path, 1, "");
    SourceTextView* v = b->View();
    ASSERT_EQ(1, v->LineCount());
    const SourceTokenLine* row = v->RowLine(0);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(bytes - SOURCE_LINE_SHOWN, row->hiddenBytes);
    // The widest row counts the shown part plus the mark, not the 60 MB, so horizontal scrolling
    // covers just what can be painted.
    EXPECT_EQ(int(SOURCE_LINE_SHOWN + sourceCutMark(row->hiddenBytes).size()), v->widest);
    // The mark after the shown part says how much is not shown.
    EXPECT_EQ(" [... " + std::to_string(bytes - SOURCE_LINE_SHOWN) + " more bytes]", v->RowCutMark(0));

    // Painted: the row of the line holds text, the rows below it none.
    v->Refresh();
    v->Update();
    wxSize sz = v->GetClientSize();
    wxImage img = guiClientImage(v);
    auto inked = [&](int top) {
        int count = 0;
        // The background colour is taken from a pixel three rows further down, which is blank
        // because the file has one line. Any pixel of the row that differs from it counts as ink,
        // so no colour has to be fixed in the test.
        wxColour empty(img.GetRed(sz.x / 2, top + 3 * v->CharHeight()),
                       img.GetGreen(sz.x / 2, top + 3 * v->CharHeight()),
                       img.GetBlue(sz.x / 2, top + 3 * v->CharHeight()));
        for (int y = top; y < top + v->CharHeight(); ++y)
            for (int x = v->TextLeft(); x < sz.x / 2; ++x)
                if (wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)) != empty) ++count;
        return count;
    };
    EXPECT_GT(inked(v->TextTop()), 100);
    // A line that was wrapped instead of cut would leave ink in this second row.
    EXPECT_EQ(0, inked(v->TextTop() + v->CharHeight()));
    EXPECT_TRUE(guiSaveWindowPicture(b, "file_browser_one_line_of_60_mb"));
    // The end of what is shown, and the mark after it.
    v->horizontalBar->SetThumbPosition(v->horizontalBar->GetRange());
    wxScrollEvent scrolled(wxEVT_SCROLL_THUMBRELEASE, v->horizontalBar->GetId(), v->horizontalBar->GetThumbPosition(),
                           wxHORIZONTAL);
    scrolled.SetEventObject(v->horizontalBar);
    v->horizontalBar->GetEventHandler()->ProcessEvent(scrolled);
    v->Update();
    guiPump(50);
    EXPECT_TRUE(guiSaveWindowPicture(b, "file_browser_one_line_of_60_mb_end"));

    // File > Close, as the menu sends it.
    wxCommandEvent close(wxEVT_MENU, FILEBROWSER_CLOSE);
    close.SetEventObject(b);
    b->ProcessWindowEvent(close);
    EXPECT_TRUE(guiPumpUntil([&] { return frame->FileBrowsers().Count() == 0; }, 60000));
    // Read after closing, so the peak covers opening, painting, scrolling and closing together.
    long peak = statusKb("VmHWM:");
    // statusKb gives -1 when the field is missing, and a difference taken from that would mean
    // nothing.
    ASSERT_GT(before, 0);
    // The limit is three times the file's size in kB: 3 * 60000000 / 1024 = 175781. It bounds the
    // growth since the reset, not the size of the whole process.
    EXPECT_LT(peak - before, long(3 * bytes / 1024)) << "kB over " << before << " kB before opening";
    EXPECT_EQ(-1, sourceViewCache()->SlotOf(path)) << "the file is not kept once no view shows it";
    std::remove(path.c_str());
}
