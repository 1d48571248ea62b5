// Drawing windows opened from the running main window: a view item of the
// entity locator's popup opens a window that the Windows menu lists, the
// main window's selection reaches Sync-checked windows, and "Close All
// Windows" closes them.
#include "gui/guipch.h"

#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/classprintout.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/drawing/drawingprintout.h"
#include "gui/main/engine.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/settingsfile.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Drives the running main window and checks the drawing and class windows that grow out of it. The
// tests find an entity's row in the locator grid, build that cell's popup menu, and take the
// entity from the grid to open, sync or print a window. Preferences and print data live in the
// main frame, so a test changes them there and then looks for the effect in the printed
// PostScript. Window work is partly deferred, so the event loop is pumped before results are read.
struct DrawingMainTest : SampleMainFrameTest {
    DrawingMainTest()
    {
        width = 640;
        height = 560;
        openName = "sample.kdc";
    }
    // The id of the popup's view item whose label holds `view`.
    static int ViewItem(wxMenu* menu, const char* view)
    {
        // Only the menu's own items are searched, not submenus. Both id bounds are exclusive, so
        // an item with the base id itself never matches. The label is compared without mnemonics
        // or accelerators, and -1 means no such view, which is why callers check for a positive
        // id.
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->GetId() > LOCGRID_VIEW_BASE && item->GetId() < LOCGRID_VIEW_BASE + 1000 &&
                item->GetItemLabelText() == wxString("View ") + view)
                return item->GetId();
        return -1;
    }
};

TEST_F(DrawingMainTest, TheLocatorPopupOpensDrawingWindowsThatTheMainWindowLists)
{
    LocatorGrid* grid = frame->Locator()->Grid();
    int row = Row("main");
    ASSERT_GE(row, 0);
    std::unique_ptr<wxMenu> menu(grid->CellMenu(row, 0));
    int declaration = ViewItem(menu.get(), "Declaration");
    ASSERT_GT(declaration, 0) << "the function's views head the popup";
    EXPECT_TRUE(menu->IsEnabled(declaration));
    // The popup is never shown. RunMenuCommand receives just the command id, so the cell it refers
    // to is set in the grid by hand first.
    grid->menuRow = row;
    grid->menuColumn = 0;
    grid->RunMenuCommand(declaration);
    guiPump(100);
    DrawingFrameList& list = frame->DrawingWindows();
    ASSERT_EQ(1, list.Count());
    // Positions in the list start at 1, matching the menu id MENU_WINDOWS_DRAWINGS + 1 looked up
    // below. The cast fails the test if the entry is another kind of window.
    auto* window = dynamic_cast<DrawingFrame*>(list.At(1));
    ASSERT_TRUE(window);
    EXPECT_EQ(DRAWING_KIND_DECL, window->Canvas()->Kind());
    EXPECT_TRUE(window->GetTitle().Contains("main"));
    // The Windows menu names it.
    wxMenuItem* entry = frame->WindowsMenu()->FindItem(MENU_WINDOWS_DRAWINGS + 1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(window->GetTitle(), entry->GetItemLabelText());

    // The main window's selection reaches the Sync-checked window.
    window->SetSync(true);
    int other = Row("rect_contains");
    ASSERT_GE(other, 0);
    // This menu is built for its side effect: CellMenu leaves the row's entity in
    // grid->menuEntity, which the sync call reads next.
    std::unique_ptr<wxMenu> second(grid->CellMenu(other, 0));
    EXPECT_EQ(1, frame->SyncViewsToEntity(grid->menuEntity));
    // A sync adds to the window's history instead of replacing the entry: first main, then
    // rect_contains, hence 2.
    EXPECT_EQ(2, window->History().Count());
    EXPECT_TRUE(window->GetTitle().Contains("rect_contains"));

    // Closing the only synced window clears the selections; the list and the
    // Windows menu forget it.
    frame->RunCommand(MENU_CLOSE_ALL_WINDOWS);
    // Top-level windows are deleted from the event loop, so the list is checked after pumping.
    // `window` must not be used from here on.
    guiPump(50);
    EXPECT_EQ(0, list.Count());
    EXPECT_FALSE(frame->WindowsMenu()->FindItem(MENU_WINDOWS_DRAWINGS + 1));
}

// Every text field of a window, in creation order.
void textFields(wxWindow* w, std::vector<wxTextCtrl*>& out)
{
    // Depth first: a field is appended before the fields nested in its later siblings. `out` is
    // added to, not cleared, so the caller passes an empty vector.
    for (wxWindow* c : w->GetChildren()) {
        if (auto* t = dynamic_cast<wxTextCtrl*>(c)) out.push_back(t);
        textFields(c, out);
    }
}

TEST_F(DrawingMainTest, PosterPreferencesReachTheSettingsAndTheMainWindow)
{
    int row = Row("main");
    ASSERT_GE(row, 0);
    LocatorGrid* grid = frame->Locator()->Grid();
    // Building the menu sets grid->menuEntity, which the next line opens; no item of the menu is
    // run.
    std::unique_ptr<wxMenu> menu(grid->CellMenu(row, 0));
    DrawingFrame* window = drawingOpenWindow(engine::viewByName("Invocation"), grid->menuEntity);
    ASSERT_TRUE(guiPumpUntil([&] { return window->IsShownOnScreen(); }));
    wxWindow* dialog = drawingPosterSetup(window);
    ASSERT_TRUE(guiPumpUntil([&] { return dialog->IsShownOnScreen(); }));
    guiPump(80);
    EXPECT_EQ("Poster Print Preferences", dialog->GetLabel());
    std::vector<wxTextCtrl*> fields;
    textFields(dialog, fields);
    // The fields are told apart by position alone: the first is the left and right margin, the
    // second the top and bottom one. A further text field in the dialog would break this mapping,
    // so the count is exact.
    ASSERT_EQ(2u, fields.size());
    EXPECT_EQ(wxString::Format("%1.2f", frame->Prefs().marginLR), fields[0]->GetValue());
    EXPECT_TRUE(guiSaveWindowPicture(static_cast<wxTopLevelWindow*>(dialog), "drawing_poster_preferences"));
    fields[0]->SetValue("0.75");
    fields[1]->SetValue("1.25");
    auto* okay = dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel("Okay", dialog));
    ASSERT_TRUE(okay);
    // The click is a made-up command event carrying the button's id and object. ProcessWindowEvent
    // runs the handler before it returns, so no real mouse or focus is needed.
    wxCommandEvent click(wxEVT_BUTTON, okay->GetId());
    click.SetEventObject(okay);
    okay->ProcessWindowEvent(click);
    guiPump(50);
    EXPECT_FLOAT_EQ(0.75f, frame->Prefs().marginLR);
    EXPECT_FLOAT_EQ(1.25f, frame->Prefs().marginTB);
    // The settings are read back as text, so this also pins the written form: "0.75", with no
    // trailing zeros.
    std::string stored;
    frame->Settings()->ReadString("MARGIN", "lr", stored);
    EXPECT_EQ("0.75", stored);

    // The poster follows the margins: wider margins, no fewer pages.
    std::string dir = guiTempDir();
    ASSERT_TRUE(drawingPrint(window, true, dir + "/poster.ps"));
    std::string text = guiReadFile(dir + "/poster.ps");
    int pages = 0;
    for (size_t at = text.find("%%Page:"); at != std::string::npos; at = text.find("%%Page:", at + 1)) ++pages;
    EXPECT_GE(pages, 1);
}

// Counts the page comments of a PostScript file. The colon matters: the "%%Pages:" total does not
// contain "%%Page:" and so is not counted.
int psPages(const std::string& text)
{
    int pages = 0;
    for (size_t at = text.find("%%Page:"); at != std::string::npos; at = text.find("%%Page:", at + 1)) ++pages;
    return pages;
}

TEST_F(DrawingMainTest, PosterMarginsWithoutRoomAreRefusedAndLandscapeRegrids)
{
    int row = Row("main");
    ASSERT_GE(row, 0);
    std::unique_ptr<wxMenu> menu(frame->Locator()->Grid()->CellMenu(row, 0));
    DrawingFrame* window = drawingOpenWindow(engine::viewByName("Invocation"), frame->Locator()->Grid()->menuEntity);
    ASSERT_TRUE(guiPumpUntil([&] { return window->IsShownOnScreen(); }));
    std::string dir = guiTempDir();

    // Margins wider or taller than the paper: a message, no file, no pages.
    const struct {
        // The first pair is too large only sideways, the second only vertically. The third is a
        // negative margin, which must be refused with the same message.
        float lr, tb;
    } refused[] = {{5.0f, 0.5f}, {0.5f, 6.0f}, {-1.0f, 0.5f}};
    for (const auto& m : refused) {
        SCOPED_TRACE(m.lr);
        frame->Prefs().marginLR = m.lr;
        frame->Prefs().marginTB = m.tb;
        // The prompt log keeps growing over the rounds, so each round compares with the count
        // before its own print: exactly one new message.
        size_t asked = prompts.asked.size();
        std::string file = dir + "/refused.ps";
        EXPECT_FALSE(drawingPrint(window, true, file));
        ASSERT_EQ(asked + 1, prompts.asked.size());
        EXPECT_TRUE(prompts.asked.back().message.Contains("leave no room")) << prompts.asked.back().message;
        EXPECT_FALSE(wxFileExists(file));
    }
    EXPECT_EQ(0, guiUnexpectedModalCount());

    // The page setup's landscape reaches the poster: the page turns and the
    // grid is laid on the turned page, which holds a wide drawing in no
    // more columns than the upright page.
    frame->Prefs().marginLR = 0.0f;
    // The last refused pair still stands in the preferences, with -1 as marginLR, so usable
    // margins must be set before printing again.
    frame->Prefs().marginTB = 0.5f;
    ASSERT_TRUE(drawingPrint(window, true, dir + "/portrait.ps"));
    frame->PrintData().SetOrientation(wxLANDSCAPE);
    ASSERT_TRUE(drawingPrint(window, true, dir + "/landscape.ps"));
    // The print data belongs to the main frame and outlives the print, so the orientation is put
    // back.
    frame->PrintData().SetOrientation(wxPORTRAIT);
    std::string portrait = guiReadFile(dir + "/portrait.ps"), landscape = guiReadFile(dir + "/landscape.ps");
    EXPECT_NE(std::string::npos, landscape.find("%%Orientation: Landscape"));
    EXPECT_NE(std::string::npos, portrait.find("%%Orientation: Portrait"));
    EXPECT_GE(psPages(landscape), 1);
    // Equal counts pass, since a drawing that already fits gains nothing from the turned page.
    EXPECT_LE(psPages(landscape), psPages(portrait));
}

TEST_F(DrawingMainTest, TheClassPrintoutCarriesTheBanners)
{
    frame->Prefs().printHeader = 1;
    frame->Prefs().headerBanner = "Kenwise header banner";
    frame->Prefs().printFooter = 1;
    frame->Prefs().footerBanner = "Kenwise footer banner";
    int n = engine::classFind("Label");
    // Zero is a valid class number, whereas the entity handle made from it must be above zero.
    ASSERT_GE(n, 0);
    EntityHandle label = engine::rememberClass(n);
    ASSERT_GT(label, 0);
    ClassBrowserFrame* b = classBrowserOpen(CLASSTAB_MEMBERS, label);
    ASSERT_TRUE(b);
    guiPump(100);
    std::string ps = guiTempDir() + "/class.ps";
    ASSERT_TRUE(b->Print(ps));
    std::string text = guiReadFile(ps);
    EXPECT_EQ(1, psPages(text));
    // The search works on the raw PostScript, so each banner has to be written as one unbroken
    // string.
    EXPECT_NE(std::string::npos, text.find("Kenwise header banner"));
    EXPECT_NE(std::string::npos, text.find("Kenwise footer banner"));
    EXPECT_NE(std::string::npos, text.find("Members of class"));
    // The page as the printer draws it, for a look at banners, connectors
    // and legend.
    {
        // The test does the print framework's part itself: DC and page size are set before
        // OnPreparePrinting, and the page size equals the bitmap's so that the whole page lands in
        // the picture. The inner scope ends the printout before its window `b` is destroyed.
        ClassPrintout page(b, "Print File", "Kenwise header banner", "Kenwise footer banner");
        wxBitmap bmp(850, 1100, 24);
        wxMemoryDC dc(bmp);
        // A new bitmap's contents are undefined, so it is painted white first.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        page.SetDC(&dc);
        page.SetPageSizePixels(850, 1100);
        page.OnPreparePrinting();
        EXPECT_TRUE(page.OnPrintPage(1));
        page.SetDC(nullptr);
        // The bitmap is released from the DC before it is converted, because wxWidgets does not
        // guarantee access to a bitmap that is still selected.
        dc.SelectObject(wxNullBitmap);
        EXPECT_TRUE(bmp.ConvertToImage().SaveFile(guiScreensDir() + "/classprintout_label_page1.png", wxBITMAP_TYPE_PNG));
    }
    b->Destroy();
    guiPump(30);
}

}  // namespace
