// The source text view under Xvfb on the sample project's database: colours,
// line numbers and inactive lines on their own background, find forward and
// back, a click that selects the entity under it, selection and copy, and the
// incremental tokenizing of the visible window.
#include "gui/support/guiengine.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include "database/pw.h"
#include "diagrams/main.h"
#include "gui/main/prompt.h"
#include "gui/main/colourpalette.h"
#include "gui/main/engine.h"
#include "gui/source/sourcetextview.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string g_dir;  // a copy of the sample project, analysed

class SourceTextViewTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        g_dir = guiSampleDir();
        ASSERT_FALSE(g_dir.empty());
        ASSERT_EQ("", guiEngineOpen(g_dir + "/sample.kdb"));
        colourPalette = new ColourPalette;
    }
    static void TearDownTestSuite()
    {
        mainDbClose();
        delete colourPalette;
        colourPalette = nullptr;
    }
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Source view", wxDefaultPosition, wxSize(640, 420));
        view_ = new SourceTextView(frame_, 0, 0, 640, 420);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view_, 1, wxEXPAND);
        frame_->SetSizer(sizer);
        frame_->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return view_->IsShownOnScreen(); }));
        guiPump(50);
        view_->LayoutBars();
    }
    void TearDown() override
    {
        frame_->Destroy();
        guiPump(20);
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        std::string path = g_dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return path;
    }
    // The client position of a character of a shown line.
    wxPoint At(long line, int column)
    {
        int row = static_cast<int>(line - view_->TopLine());
        return wxPoint(view_->TextLeft() + column * view_->CharWidth() + view_->CharWidth() / 2,
                       view_->TextTop() + row * view_->CharHeight() + view_->CharHeight() / 2);
    }
    void Mouse(wxEventType type, wxPoint p, bool leftDown)
    {
        wxMouseEvent e(type);
        e.SetPosition(p);
        e.m_leftDown = leftDown;
        e.SetEventObject(view_);
        view_->GetEventHandler()->ProcessEvent(e);
    }
    wxColour PixelAt(int x, int y)
    {
        wxImage img = guiClientImage(view_);
        return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
    }
    wxFrame* frame_ = nullptr;
    SourceTextView* view_ = nullptr;
};

TEST_F(SourceTextViewTest, ShowsASampleFileWithInactiveLines)
{
    std::string main = g_dir + "/src/main.c";
    ASSERT_TRUE(view_->OpenFile(main));
    EXPECT_EQ(35, view_->LineCount());
    EXPECT_GT(view_->fileEntity, 0);
    // #ifdef SAMPLE_EXTRA (not defined) to #endif: lines 30 to 32.
    EXPECT_TRUE(view_->IsLineActive(29));
    EXPECT_FALSE(view_->IsLineActive(30));
    EXPECT_FALSE(view_->IsLineActive(31));
    EXPECT_TRUE(view_->IsLineActive(33));
    view_->GoToLine(31, true);
    EXPECT_EQ(31, view_->MarkedLine());
    guiPump(100);
    view_->Refresh();
    view_->Update();
    guiPump(50);
    EXPECT_TRUE(guiSaveClientPicture(view_, "source_text_view_main_c"));
    // The inactive row is shaded across the text area, its neighbours are not.
    // Sampled in the margin left of the line numbers, clear of the marker.
    int rowTop31 = view_->TextTop() + static_cast<int>(31 - view_->TopLine()) * view_->CharHeight();
    int rowTop29 = rowTop31 - 2 * view_->CharHeight();
    EXPECT_EQ(wxColour(255, 240, 240), PixelAt(8, rowTop31 + 1));
    EXPECT_EQ(*wxWHITE, PixelAt(8, rowTop29 + 1));
    EXPECT_EQ(wxColour(255, 240, 240), PixelAt(view_->GetClientSize().x / 2, rowTop31));
    // Colours by token kind on the rows shown.
    const SourceTokenLine* row = view_->RowLine(static_cast<int>(16 - view_->TopLine()));
    ASSERT_NE(nullptr, row);
    EXPECT_EQ("int", row->firstToken->text);
    EXPECT_EQ(SourceTokenKind::Keyword, row->firstToken->kind);
}

TEST_F(SourceTextViewTest, FileWithoutAFileEntityIsNotShaded)
{
    std::string copy = Write("loose.c", "int a;\n#ifdef X\nint b;\n#endif\n");
    ASSERT_TRUE(view_->OpenFile(copy));
    EXPECT_EQ(-1, view_->fileEntity);
    for (long l = 1; l <= 4; ++l) EXPECT_TRUE(view_->IsLineActive(l));
}

TEST_F(SourceTextViewTest, FindsForwardAndBack)
{
    ASSERT_TRUE(view_->OpenFile(g_dir + "/src/main.c"));
    EXPECT_EQ(1, view_->Search("log_number"));
    EXPECT_EQ(4, view_->matchCount);
    // The first match is the first one of the file, not the second.
    EXPECT_EQ(28, view_->HighlightLine());
    EXPECT_EQ(1, view_->FindNext(true));
    EXPECT_EQ(29, view_->HighlightLine());
    EXPECT_EQ(1, view_->FindNext(false));
    EXPECT_EQ(28, view_->HighlightLine());
    EXPECT_EQ(1, view_->FindNext(false));
    EXPECT_EQ(33, view_->HighlightLine());  // wraps to the last
    EXPECT_EQ(1, view_->FindNext(true));
    EXPECT_EQ(28, view_->HighlightLine());
    EXPECT_EQ("log_number", std::string(view_->GetSelectedText().utf8_str()));
    EXPECT_EQ(0, view_->Search("log_number"));  // same text, same file
    // Several tokens: "i < n" lies on line 23.
    EXPECT_EQ(1, view_->Search("i < n"));
    EXPECT_EQ(23, view_->HighlightLine());
    EXPECT_EQ(5, view_->HighlightCount());  // i, blank, <, blank, n
    EXPECT_EQ("i < n", std::string(view_->GetSelectedText().utf8_str()));
    view_->ignoreCase = 0;
    EXPECT_EQ(1, view_->Search("LOG_NUMBER"));
    EXPECT_EQ(0, view_->matchCount);
    view_->ignoreCase = 1;
    EXPECT_EQ(1, view_->Search("LOG_NUMBER"));
    EXPECT_EQ(4, view_->matchCount);
}

TEST_F(SourceTextViewTest, SearchAcrossTokensInsideWords)
{
    // Line 3: a run broken at its third token starts again at that token.
    std::string path = Write("words.c", "nothing here\nxa by\na a b\n");
    ASSERT_TRUE(view_->OpenFile(path));
    EXPECT_EQ(1, view_->Search("a b"));
    EXPECT_EQ(2, view_->matchCount);
    EXPECT_EQ(2, view_->HighlightLine());
    EXPECT_EQ(1, view_->HighlightToken());
    EXPECT_EQ(1, view_->HighlightStart());
    EXPECT_EQ(1, view_->HighlightEnd());
    EXPECT_EQ("a b", std::string(view_->GetSelectedText().utf8_str()));
    EXPECT_EQ(1, view_->FindNext(true));
    EXPECT_EQ(3, view_->HighlightLine());
    EXPECT_EQ(3, view_->HighlightToken());
    EXPECT_EQ("a b", std::string(view_->GetSelectedText().utf8_str()));
}

TEST_F(SourceTextViewTest, AClickSelectsTheEntityUnderIt)
{
    ASSERT_TRUE(view_->OpenFile(g_dir + "/src/main.c"));
    view_->ShowFromLine(1);
    // Line 19: "    int n = fill_shapes(8);" - fill_shapes starts at column 12.
    wxPoint p = At(19, 14);
    Mouse(wxEVT_LEFT_DOWN, p, true);
    Mouse(wxEVT_LEFT_UP, p, false);
    EntityHandle h = view_->PopupEntity();
    ASSERT_GT(h, 0);
    std::string file;
    EXPECT_EQ("fill_shapes", engine::entityName(h));
    EXPECT_EQ(7, engine::entityFile(h, &file));
    EXPECT_EQ(g_dir + "/src/main.c", file);
    EXPECT_EQ(19, view_->ClickedLine());
    EXPECT_EQ(23, view_->ClickedColumn());  // just after the word
    // The same through the toolkit's simulated mouse, as a user clicks.
    wxUIActionSimulator sim;
    wxPoint q = view_->ClientToScreen(At(18, 18));  // "probe"
    sim.MouseMove(q);
    guiPump(30);
    sim.MouseClick();
    ASSERT_TRUE(guiPumpUntil([&] { return view_->PopupWord() == "probe"; }));
    EXPECT_EQ("probe", engine::entityName(view_->PopupEntity()));
}

TEST_F(SourceTextViewTest, PopupsOfAnEntityAndOfASelection)
{
    ASSERT_TRUE(view_->OpenFile(g_dir + "/src/main.c"));
    wxPoint p = At(19, 14);  // fill_shapes
    Mouse(wxEVT_LEFT_DOWN, p, true);
    Mouse(wxEVT_LEFT_UP, p, false);
    std::unique_ptr<wxMenu> menu(view_->BuildEntityPopup(0, {}, {}, {}));
    ASSERT_NE(nullptr, menu->FindItem(SOURCE_POPUP_VIEW_SOURCE));
    EXPECT_TRUE(menu->IsEnabled(SOURCE_POPUP_VIEW_SOURCE));
    EXPECT_EQ("Hyper Grep for \"fill_shapes\"", menu->GetLabelText(SOURCE_POPUP_HYPER_GREP));
    EXPECT_EQ("Copy", menu->GetLabelText(SOURCE_POPUP_COPY));
    // The word became the highlight and the selection.
    EXPECT_EQ(19, view_->HighlightLine());
    EXPECT_EQ("fill_shapes", std::string(view_->GetSelectedText().utf8_str()));
    // A long one-line selection is named by its first 27 characters.
    view_->ShowFromLine(10);
    Mouse(wxEVT_LEFT_DOWN, At(25, 8), true);
    Mouse(wxEVT_MOTION, At(25, 45), true);
    Mouse(wxEVT_LEFT_UP, At(25, 45), false);
    EXPECT_EQ(25, view_->SelectionStartLine());
    EXPECT_EQ(25, view_->SelectionEndLine());
    EXPECT_EQ(8, view_->SelectionStartColumn());
    EXPECT_EQ(46, view_->SelectionEndColumn());
    std::unique_ptr<wxMenu> generic(view_->BuildGenericPopup(true));
    EXPECT_EQ("Hyper Grep for \"if (rect_contains(&shapes[i...\"",
              std::string(generic->GetLabelText(SOURCE_POPUP_HYPER_GREP).utf8_str()));
    EXPECT_EQ("if (rect_contains(&shapes[i], &probe))", view_->PopupWord());
    // Over two lines there is no Hyper Grep item.
    Mouse(wxEVT_LEFT_DOWN, At(24, 8), true);
    Mouse(wxEVT_MOTION, At(25, 10), true);
    Mouse(wxEVT_LEFT_UP, At(25, 10), false);
    std::unique_ptr<wxMenu> twoLines(view_->BuildGenericPopup(true));
    EXPECT_EQ(nullptr, twoLines->FindItem(SOURCE_POPUP_HYPER_GREP));
}

// Two views side by side, driven as a user does: each keeps the entity and
// word of its own last click, and an item chosen on one view's real popup
// (its own nested loop) acts on that view.
TEST_F(SourceTextViewTest, EachViewKeepsItsOwnPopup)
{
    auto* other = new SourceTextView(frame_, 0, 0, 640, 210);
    frame_->GetSizer()->Add(other, 1, wxEXPAND);
    frame_->SetSize(640, 640);
    frame_->Layout();
    view_->LayoutBars();
    other->LayoutBars();
    ASSERT_TRUE(view_->OpenFile(g_dir + "/src/main.c"));
    ASSERT_TRUE(other->OpenFile(g_dir + "/src/main.c"));
    view_->ShowFromLine(15);
    other->ShowFromLine(15);
    guiPump(100);

    wxUIActionSimulator sim;
    auto clickAt = [&](SourceTextView* v, long line, int column, int button, wxTimer* then = nullptr) {
        int row = static_cast<int>(line - v->TopLine());
        wxPoint p(v->TextLeft() + column * v->CharWidth() + v->CharWidth() / 2,
                  v->TextTop() + row * v->CharHeight() + v->CharHeight() / 2);
        sim.MouseMove(v->ClientToScreen(p));
        guiPump(30);
        if (then) then->StartOnce(400);
        sim.MouseClick(button);
    };
    clickAt(view_, 19, 14, wxMOUSE_BTN_LEFT);  // fill_shapes
    ASSERT_TRUE(guiPumpUntil([&] { return view_->PopupWord() == "fill_shapes"; }));
    clickAt(other, 18, 18, wxMOUSE_BTN_LEFT);  // probe
    ASSERT_TRUE(guiPumpUntil([&] { return other->PopupWord() == "probe"; }));
    EXPECT_EQ("fill_shapes", view_->PopupWord());
    EXPECT_EQ("fill_shapes", engine::entityName(view_->PopupEntity()));
    EXPECT_EQ("probe", engine::entityName(other->PopupEntity()));

    // The right press on the first view's word opens its entity popup, whose
    // last item is Copy: with no item under the pointer, Up selects the last.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    wxTimer choose;
    choose.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        wxUIActionSimulator keys;
        for (int k : {WXK_UP, WXK_RETURN}) {
            keys.Char(k);
            wxMilliSleep(30);
        }
    });
    clickAt(view_, 19, 14, wxMOUSE_BTN_RIGHT, &choose);
    wxString copied;
    ASSERT_TRUE(guiPumpUntil(
        [&] {
            if (!wxTheClipboard->Open()) return false;
            wxTextDataObject data;
            if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
                copied = data.GetText();
            wxTheClipboard->Close();
            return !copied.empty();
        },
        5000))
        << "Copy was chosen on the popup";
    EXPECT_EQ("fill_shapes", std::string(copied.utf8_str()));
    EXPECT_EQ("probe", other->PopupWord()) << "the other view's popup is its own";
    EXPECT_EQ("probe", engine::entityName(other->PopupEntity()));
    guiSaveClientPicture(frame_, "source_text_views_side_by_side");
}

// The file strip's popup is about the file shown: the database's entity of
// that very path, none for a file it does not hold (even one sharing an
// analysed file's name), never the entity of an earlier click.
TEST_F(SourceTextViewTest, StripPopupIsAboutTheFileShown)
{
    ASSERT_TRUE(view_->OpenFile(g_dir + "/src/main.c"));
    std::unique_ptr<wxMenu> strip(view_->BuildStripPopup());
    EXPECT_GT(view_->fileEntity, 0);
    EXPECT_EQ(view_->fileEntity, view_->PopupEntity());
    EXPECT_TRUE(strip->IsEnabled(SOURCE_POPUP_VIEW_SOURCE));
    Mouse(wxEVT_LEFT_DOWN, At(19, 14), true);  // fill_shapes
    Mouse(wxEVT_LEFT_UP, At(19, 14), false);
    ASSERT_EQ("fill_shapes", engine::entityName(view_->PopupEntity()));
    ASSERT_EQ(0, mkdir((g_dir + "/copy").c_str(), 0700));
    std::string copy = Write("copy/util.c", guiReadFile(g_dir + "/src/util.c"));
    ASSERT_TRUE(view_->OpenFile(copy));
    EXPECT_EQ(-1, view_->fileEntity);
    std::unique_ptr<wxMenu> none(view_->BuildStripPopup());
    EXPECT_EQ(0, view_->PopupEntity());
    EXPECT_FALSE(none->IsEnabled(SOURCE_POPUP_VIEW_SOURCE));
}

TEST_F(SourceTextViewTest, DragSelectsAndCopies)
{
    std::string path = Write("sel.c", "alpha beta\n\tgamma delta\nlast\n");
    ASSERT_TRUE(view_->OpenFile(path));
    Mouse(wxEVT_LEFT_DOWN, At(1, 6), true);
    Mouse(wxEVT_MOTION, At(2, 5), true);
    Mouse(wxEVT_LEFT_UP, At(2, 5), false);
    // The tab of line 2 takes two columns: column 5 is the second "m".
    EXPECT_EQ("beta\n\tgamm", std::string(view_->GetSelectedText().utf8_str()));
    view_->CopySelection();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    EXPECT_EQ("beta\n\tgamm", std::string(data.GetText().utf8_str()));
    view_->SelectName(2, "delta");
    EXPECT_EQ("delta", std::string(view_->GetSelectedText().utf8_str()));
}

TEST_F(SourceTextViewTest, ScrollsByTokenizingOnlyNewLines)
{
    std::string text = "/* a comment that opens above the window\n";
    for (int i = 2; i <= 2000; ++i)
        text += i == 100 ? "end of it */ int x" + std::to_string(i) + ";\n" : "line " + std::to_string(i) + "\n";
    ASSERT_TRUE(view_->OpenFile(Write("long.c", text)));
    int rows = view_->VisibleRows();
    ASSERT_GT(rows, 5);
    view_->ShowFromLine(50);
    EXPECT_EQ(SourceTokenKind::Comment, view_->RowLine(0)->firstToken->kind);
    long before = view_->TokenizedLines();
    view_->ShowFromLine(51);
    EXPECT_EQ(1, view_->TokenizedLines() - before);
    view_->ShowFromLine(51 + rows);
    EXPECT_EQ(1 + rows + 1, view_->TokenizedLines() - before);
    // Scrolling up into the comment keeps it a comment.
    view_->ShowFromLine(96);
    view_->ShowFromLine(95);
    EXPECT_EQ(SourceTokenKind::Comment, view_->RowLine(0)->firstToken->kind);
    const SourceTokenLine* after = view_->RowLine(static_cast<int>(101 - view_->TopLine()));
    ASSERT_NE(nullptr, after);
    EXPECT_EQ(SourceTokenKind::Text, after->firstToken->kind);
    // Page Down at the end changes nothing.
    view_->GoToLine(2000, true);
    long top = view_->TopLine();
    EXPECT_EQ(2000 - rows + 1, top);
    view_->SetFocus();
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_PAGEDOWN;
    view_->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(top, view_->TopLine());
    key.m_keyCode = WXK_PAGEUP;
    view_->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(top - rows, view_->TopLine());
    EXPECT_LE(view_->RowCount(), rows + 1);
}

// A file of nothing but line ends is held in its own size and a few bytes a
// line, and still behaves as a file: its end reached by the keys, found,
// selected and copied, a block comment opened above it kept a comment.
TEST_F(SourceTextViewTest, MillionsOfEmptyLinesCostAFewBytesALine)
{
    const long blank = 4000000;
    std::string text = "/* opened here\n" + std::string(static_cast<size_t>(blank), '\n') + "closed */ int last_one;";
    const long lines = blank + 2;
    std::string path = Write("newlines.c", text);
    ASSERT_TRUE(view_->OpenFile(path));
    ASSERT_EQ(lines, view_->LineCount());
    // The view holds the text once and an index of it: no string per line.
    EXPECT_LE(view_->StorageBytes(), text.size() + 5 * static_cast<size_t>(lines)) << view_->StorageBytes();

    view_->SetFocus();
    guiPump(20);
    wxUIActionSimulator sim;
    sim.Char(WXK_END, wxMOD_CONTROL);
    ASSERT_TRUE(guiPumpUntil([&] { return view_->TopLine() + view_->VisibleRows() - 1 == lines; }));
    const SourceTokenLine* last = view_->RowLine(static_cast<int>(lines - view_->TopLine()));
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(SourceTokenKind::Comment, last->firstToken->kind) << "the comment opened on line 1";
    // The comment state of every line was found on the way: a bit a line.
    EXPECT_LE(view_->StorageBytes(), text.size() + 5 * static_cast<size_t>(lines)) << view_->StorageBytes();

    EXPECT_EQ(1, view_->Search("last_one"));
    ASSERT_EQ(1u, view_->MatchLines().size());
    EXPECT_EQ(static_cast<uint32_t>(lines), view_->MatchLines()[0]);
    EXPECT_EQ(lines, view_->HighlightLine());
    EXPECT_EQ(wxString("last_one"), view_->GetSelectedText());

    view_->GoToLine(2, true);
    EXPECT_EQ(2, view_->MarkedLine());
    EXPECT_EQ(1, view_->TopLine());
    guiPump(50);
    EXPECT_TRUE(guiSaveClientPicture(view_, "source_text_view_newlines"));
    view_->Clear();
    EXPECT_LT(view_->StorageBytes(), 64u) << "nothing of the file is kept once the view lets it go";
    EXPECT_EQ(-1, sourceViewCache()->SlotOf(path)) << "nor by the cache, for a file that large";
}

TEST_F(SourceTextViewTest, MissingFileWarnsAndKeepsThePreviousOne)
{
    ASSERT_TRUE(view_->OpenFile(g_dir + "/src/util.c"));
    wxString asked;
    PromptHandler old = promptSetHandler([&](const PromptRequest& r) {
        asked = r.message;
        return PromptAnswer{wxOK, wxString()};
    });
    EXPECT_FALSE(view_->OpenFile(g_dir + "/src/none.c"));
    promptSetHandler(old);
    EXPECT_EQ(wxString("Could not Open File:" + g_dir + "/src/none.c"), asked);
    EXPECT_EQ(g_dir + "/src/util.c", view_->fileName);
    EXPECT_GT(view_->RowCount(), 0);
}

// What stands at a source's name but is no file to show is refused at once,
// with what it is, and the file shown before stays.
TEST_F(SourceTextViewTest, FifoDeviceOrFolderWarnsWithItsReason)
{
    ASSERT_TRUE(view_->OpenFile(g_dir + "/src/util.c"));
    std::string dir = guiTempDir();
    ASSERT_EQ(0, mkfifo((dir + "/fifo.c").c_str(), 0600));
    ASSERT_EQ(0, symlink("/dev/zero", (dir + "/zero.c").c_str()));
    ASSERT_EQ(0, mkdir((dir + "/folder.c").c_str(), 0700));
    struct Case {
        const char* name;
        const char* says;
    } cases[] = {{"fifo.c", "It is a FIFO."}, {"zero.c", "It is a device."}, {"folder.c", "It is a folder."}};
    for (const Case& c : cases) {
        std::string path = dir + "/" + c.name;
        wxString asked;
        PromptHandler old = promptSetHandler([&](const PromptRequest& r) {
            asked = r.message;
            return PromptAnswer{wxOK, wxString()};
        });
        EXPECT_FALSE(view_->OpenFile(path)) << c.name;
        promptSetHandler(old);
        EXPECT_EQ(wxString("Could not Open File:" + path + "\n" + c.says), asked);
        EXPECT_EQ(g_dir + "/src/util.c", view_->fileName);
        EXPECT_GT(view_->RowCount(), 0);
    }
}

TEST_F(SourceTextViewTest, TabsReachTheNextStop)
{
    // Tab size 2 (the default): after 3 characters one blank, after 4 two.
    ASSERT_TRUE(view_->OpenFile(Write("tabs.c", "abc\tx\nabcd\ty\n")));
    EXPECT_EQ(" ", view_->RowLine(0)->TokenAt(2)->text);
    EXPECT_EQ("  ", view_->RowLine(1)->TokenAt(2)->text);
    EXPECT_EQ(2, view_->TabSize());
}

// A Latin-1 line shows as Latin-1; a line longer than the view shows is
// shown cut with its mark, and find, selection and copy see what is shown.
TEST_F(SourceTextViewTest, NonUtf8AndLongLinesShow)
{
    std::string longLine = std::string(20000, 'q') + " tail_word";
    ASSERT_TRUE(view_->OpenFile(Write("latin1.c", "char *s = \"caf\xe9\";\n" + longLine + "\nend\n")));
    const SourceTokenLine* row = view_->RowLine(0);
    ASSERT_NE(nullptr, row);
    wxString shown;
    for (SourceToken* t = row->firstToken; t; t = t->next) shown += t->shown;
    EXPECT_EQ(wxString(L"char *s = \"caf\u00e9\";"), shown.Trim());
    const SourceTokenLine* cut = view_->RowLine(1);
    EXPECT_EQ(1, cut->tokenCount);
    EXPECT_EQ(int(SOURCE_LINE_SHOWN), cut->firstToken->Length());
    EXPECT_EQ(longLine.size() - SOURCE_LINE_SHOWN, cut->hiddenBytes);
    EXPECT_EQ(int(SOURCE_LINE_SHOWN + sourceCutMark(cut->hiddenBytes).size()), view_->widest);
    guiPump(50);
    EXPECT_TRUE(guiSaveClientPicture(view_, "source_text_view_latin1"));

    EXPECT_EQ(1, view_->Search("tail_word"));
    EXPECT_EQ(0, view_->matchCount) << "past the cut: not shown, not found";
    EXPECT_EQ(1, view_->Search("qqqq"));
    ASSERT_EQ(1, view_->matchCount);
    EXPECT_EQ(wxString("qqqq"), view_->GetSelectedText());
    // A drag from inside the cut line to the next line copies its shown part.
    view_->ShowFromLine(1);
    view_->Update();
    Mouse(wxEVT_LEFT_DOWN, At(2, 4), true);
    Mouse(wxEVT_MOTION, At(3, 1), true);
    Mouse(wxEVT_LEFT_UP, At(3, 1), false);
    EXPECT_EQ(wxString(std::string(SOURCE_LINE_SHOWN - 4, 'q') + "\nen"), view_->GetSelectedText());

    // Scrolled to its end, the line shows the mark after its last character.
    view_->horizontalBar->SetThumbPosition(view_->horizontalBar->GetRange());
    wxScrollEvent scrolled(wxEVT_SCROLL_THUMBRELEASE, view_->horizontalBar->GetId(),
                           view_->horizontalBar->GetThumbPosition(), wxHORIZONTAL);
    scrolled.SetEventObject(view_->horizontalBar);
    view_->horizontalBar->GetEventHandler()->ProcessEvent(scrolled);
    view_->Update();
    guiPump(50);
    EXPECT_TRUE(guiSaveClientPicture(view_, "source_text_view_long_line_end"));
}

}  // namespace
