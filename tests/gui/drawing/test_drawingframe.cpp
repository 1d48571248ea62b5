// Drawing windows under Xvfb on the sample project's database: windows for a
// declaration, a tree and a text drawing; the history (another view in the
// same window, Back, Forward, the History menu, later entries dropped with
// their engine drawings); Sync with a view that applies and one that does
// not; the window list; Save As Bitmap; printing to a PostScript file.
#include "gui/drawing/drawingtest.h"
#include "gui/support/guiengine.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include "diagrams/decl.h"
#include "diagrams/main.h"
#include "diagrams/tree.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/drawing/drawingprintout.h"
#include "gui/main/guiplatform.h"
#include "gui/drawing/drawingopen.h"
#include "gui/main/colourpalette.h"
#include "gui/main/engine.h"
#include "gui/source/sourcetextview.h"

#include <gtest/gtest.h>
#include <wx/scrolbar.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>
#include <wx/wx.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Set once for the whole suite, before its first test runs; the path of the sample database is
// built from it.
std::string g_dir;

// The tests share one engine and one process-wide window list. Most of them open windows with
// Open, drive them through RunCommand, drawingOpenHere or drawingSyncAll, and then compare canvas,
// history, menu and toolbar, which have to agree. Expected counts such as
// drawingFrameList().Count() start from zero, so a window left open by an earlier test would shift
// them.
class DrawingFrameTest : public DrawingWindowTest {
protected:
    // googletest runs this once, ahead of the tests. OpenEngine reports through a string, and only
    // an empty one counts as success here.
    static void SetUpTestSuite()
    {
        g_dir = guiSampleDir();
        ASSERT_FALSE(g_dir.empty());
        // The shipped configuration: its Global "Scale" gives the windows a
        // Scale menu to zoom through.
        ASSERT_EQ("", OpenEngine(g_dir + "/sample.kdb"));
    }
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    // An unknown view is therefore reported by name and its id still goes back to the caller.
    static int View(const char* name)
    {
        int v = engine::viewByName(name);
        EXPECT_GT(v, 0) << name;
        return v;
    }
    static DrawingFrame* Open(const char* view, const char* entity)
    {
        // Showing a window queues further events, so after it is on screen the loop is pumped once
        // more before the test looks at it.
        DrawingFrame* f = drawingOpenWindow(View(view), drawingTestEntity(entity));
        EXPECT_TRUE(guiPumpUntil([&] { return f->IsShownOnScreen(); }));
        guiPump(60);
        return f;
    }
    // False for an item that is missing as well as for one that is unchecked. A test that needs
    // the item to exist compares HistoryIds too.
    static bool Checked(DrawingFrame* f, int id)
    {
        wxMenuItem* item = f->HistoryMenu()->FindItem(id);
        return item && item->IsChecked();
    }
    // Ids come in menu order, so one comparison checks the number of items, their order and their
    // ids. The item of entry n has the id 7000 + n, so two entries give 7001 and 7002.
    static std::vector<int> HistoryIds(DrawingFrame* f)
    {
        std::vector<int> ids;
        for (wxMenuItem* item : f->HistoryMenu()->GetMenuItems()) ids.push_back(item->GetId());
        return ids;
    }
    // The windows of a test overlap (each is centred, no window manager
    // stacks them): the one pictured comes to the top and repaints first.
    static bool Picture(DrawingFrame* f, const char* name)
    {
        f->Raise();
        // Refresh only marks the window as needing a repaint. The pump lets the raise and the
        // paint take place, and Update then paints at once whatever is still pending, so the
        // picture is not taken from stale contents.
        f->Refresh();
        guiPump(100);
        f->Update();
        guiPump(50);
        return guiSaveWindowPicture(f, name);
    }
    // Tells whether the tool can be used, not whether it is pressed in.
    static bool ToolOn(DrawingFrame* f, int tool) { return f->Tools()->GetToolEnabled(tool); }
    // The views whose popup entries the entity has.
    static std::vector<int> Views(EntityHandle h)
    {
        std::vector<int> views;
        engine::viewEntries(h, nullptr, nullptr, &views);
        return views;
    }
};

TEST_F(DrawingFrameTest, OpensWindowsForADeclarationATreeAndATextDrawing)
{
    // One row for each kind of canvas. The kind also selects which set of menu, toolbar and
    // splitter checks applies further down.
    struct Case {
        const char* view;
        const char* entity;
        int kind;
        const char* picture;
    };
    const Case cases[] = {
        {"Declaration", "main", DRAWING_KIND_DECL, "drawingframe_declaration_main"},
        {"Invocation", "main", DRAWING_KIND_TREE, "drawingframe_invocation_main"},
        {"XRef", "main", DRAWING_KIND_TEXT, "drawingframe_xref_main"},
    };
    // The windows stay open through the loop, so n is both the expected count and the position,
    // counted from 1, of the newest window in the list.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        DrawingFrame* f = Open(c.view, c.entity);
        ++n;
        // Fatal, because the lines below dereference the canvas.
        ASSERT_TRUE(f->Canvas());
        EXPECT_EQ(c.kind, f->Canvas()->Kind());
        EXPECT_EQ(f->Canvas()->Title(), f->GetTitle());
        // The comparison with the canvas title would also hold if both still had this text, so it
        // is ruled out separately.
        EXPECT_NE("Title to be set", f->GetTitle());
        EXPECT_EQ(n, drawingFrameList().Count());
        wxString title;
        ASSERT_TRUE(drawingFrameList().Title(n, &title));
        EXPECT_EQ(f->GetTitle(), title);
        // One entry: on the History menu, checked; Back and Forward off.
        EXPECT_EQ(1, f->History().Count());
        EXPECT_EQ(1, f->Position());
        EXPECT_EQ(std::vector<int>{7001}, HistoryIds(f));
        EXPECT_TRUE(Checked(f, 7001));
        EXPECT_EQ(f->GetTitle(), f->HistoryMenu()->GetLabelText(7001));
        EXPECT_FALSE(ToolOn(f, DRAWING_TOOL_BACK));
        EXPECT_FALSE(ToolOn(f, DRAWING_TOOL_FORWARD));
        // The window is no larger than 0.6 of the work area for diagrams and at
        // least 270 wide.
        int sw = 0, sh = 0;
        GetWorkAreaSize(&sw, &sh);
        wxMenuBar* bar = f->GetMenuBar();
        // Menus are found by position: 0 is the file menu, 1 Scale, 2 Text, and another test takes
        // the options from 3. Inserting a menu before these breaks the checks.
        wxMenu* file = bar->GetMenu(0);
        // A text drawing shares its window with the source view and can print that code, but has
        // no zoom and no poster. For diagrams it is the other way round.
        if (c.kind == DRAWING_KIND_TEXT) {
            EXPECT_TRUE(f->Splitter()->IsSplit());
            EXPECT_TRUE(f->SourceView()->IsShown());
            EXPECT_FALSE(f->SourceView()->fileName.empty()) << "the first row's file";
            EXPECT_GT(f->SourceView()->MarkedLine(), 0);
            EXPECT_FALSE(bar->IsEnabledTop(1)) << "Scale";
            EXPECT_FALSE(bar->IsEnabledTop(2)) << "Text";
            EXPECT_TRUE(file->IsEnabled(DRAWING_MENU_PRINT_CODE));
            EXPECT_FALSE(file->IsEnabled(DRAWING_MENU_POSTER));
            EXPECT_FALSE(ToolOn(f, DRAWING_TOOL_ZOOM));
        } else {
            EXPECT_FALSE(f->Splitter()->IsSplit());
            EXPECT_FALSE(f->SourceView()->IsShown());
            EXPECT_TRUE(bar->IsEnabledTop(1));
            EXPECT_FALSE(file->IsEnabled(DRAWING_MENU_PRINT_CODE));
            EXPECT_TRUE(file->IsEnabled(DRAWING_MENU_POSTER));
            EXPECT_TRUE(ToolOn(f, DRAWING_TOOL_ZOOM));
            // The minimum wins over the share of the work area: with a width of 400 the share is
            // 240 and the limit becomes 270, with 1280 it is 768. The height has no such minimum.
            EXPECT_LE(f->GetSize().x, std::max(270, int(sw * 0.6)));
            EXPECT_LE(f->GetSize().y, int(sh * 0.6));
            EXPECT_GE(f->GetSize().x, 270);
            EXPECT_GT(f->ScaleMenu()->GetMenuItemCount(), 0u) << "Scale values";
        }
        EXPECT_GE(f->GetSize().x, 270);
        EXPECT_TRUE(Picture(f, c.picture));
    }
    drawingFrameList().CloseAll();
    // wxWidgets deletes closed top-level windows later, from the event loop, so events are pumped
    // before the list is counted.
    guiPump(20);
    EXPECT_EQ(0, drawingFrameList().Count());
}

TEST_F(DrawingFrameTest, HistoryBackForwardAndTheHistoryMenu)
{
    DrawingFrame* f = Open("Declaration", "main");
    wxString first = f->GetTitle();
    // Draws in the same window and adds an entry after the current one, where Open would create a
    // second window.
    drawingOpenHere(f, View("Invocation"), drawingTestEntity("main"));
    guiPump(20);
    EXPECT_EQ(DRAWING_KIND_TREE, f->Canvas()->Kind());
    EXPECT_EQ(2, f->History().Count());
    EXPECT_EQ(2, f->Position());
    EXPECT_EQ((std::vector<int>{7001, 7002}), HistoryIds(f));
    EXPECT_TRUE(Checked(f, 7002));
    EXPECT_FALSE(Checked(f, 7001));
    EXPECT_TRUE(ToolOn(f, DRAWING_TOOL_BACK));
    EXPECT_FALSE(ToolOn(f, DRAWING_TOOL_FORWARD));
    // Kept so that the end of the test can ask the engine whether this drawing still exists after
    // its entry has been dropped.
    int treeDrawing = f->Canvas()->EngineDrawing();
    EXPECT_TRUE(Picture(f, "drawingframe_history_tree"));

    f->Back();
    EXPECT_EQ(1, f->Position());
    EXPECT_EQ(DRAWING_KIND_DECL, f->Canvas()->Kind());
    EXPECT_EQ(first, f->GetTitle());
    EXPECT_TRUE(Checked(f, 7001));
    EXPECT_FALSE(ToolOn(f, DRAWING_TOOL_BACK));
    EXPECT_TRUE(ToolOn(f, DRAWING_TOOL_FORWARD));
    // The restored canvas paints its drawing again.
    EXPECT_GT(f->Canvas()->DrawingWidth(), 0);
    EXPECT_TRUE(f->Canvas()->DrawingAlive());

    f->Forward();
    EXPECT_EQ(2, f->Position());
    EXPECT_EQ(DRAWING_KIND_TREE, f->Canvas()->Kind());
    f->Forward();  // past the end: nothing changes
    EXPECT_EQ(2, f->Position());
    EXPECT_EQ(DRAWING_KIND_TREE, f->Canvas()->Kind());

    // Each entry keeps where its drawing was scrolled to.
    wxScrollBar* bar = f->VerticalBar();
    f->Back();
    // Without any scroll range the thumb could not stand at 1, and the checks below would say
    // nothing about saved positions.
    ASSERT_GT(bar->GetRange() - bar->GetThumbSize(), 0) << "the declaration drawing is taller than the window";
    bar->SetThumbPosition(1);
    // Moving the thumb from code sends no event, so the release a user would cause is built by
    // hand. ProcessWindowEvent runs the handlers before it returns.
    wxScrollEvent scrolled(wxEVT_SCROLL_THUMBRELEASE, bar->GetId(), 1, wxVERTICAL);
    scrolled.SetEventObject(bar);
    bar->ProcessWindowEvent(scrolled);
    int h = -1, v = -1;
    // Read while entry 1 is still shown: the position is stored when the scroll event is handled,
    // not only on leaving the entry. The -1 start values cannot be mistaken for a stored position.
    f->History().GetScroll(1, &h, &v);
    EXPECT_EQ(1, v);
    f->Forward();
    // Both entries use the same scroll bar. Entry 2 was never scrolled and puts it at 0, so the 1
    // found after Back must come from entry 1.
    EXPECT_EQ(0, bar->GetThumbPosition());
    f->Back();
    EXPECT_EQ(1, bar->GetThumbPosition());
    f->Forward();

    f->RunCommand(DRAWING_MENU_HISTORY_BASE + 1);
    EXPECT_EQ(1, f->Position());
    EXPECT_TRUE(Checked(f, 7001));
    // Valid entries run from 1 to Count(). With two entries, both 3 and 0 are refused and the
    // position stays at 1.
    EXPECT_FALSE(f->GoToHistoryEntry(3));
    EXPECT_FALSE(f->GoToHistoryEntry(0));
    EXPECT_EQ(1, f->Position());

    // A new drawing at entry 1 replaces entry 2, whose engine drawing closes.
    ASSERT_NE(nullptr, tree_drawingGet(treeDrawing, nullptr));
    drawingOpenHere(f, View("Callby"), drawingTestEntity("clamp_int"));
    // Entry 2 is dropped, leaving one, and the new drawing becomes entry 2. Count and ids are the
    // same as before, so only the closed tree drawing and the new title prove the replacement.
    EXPECT_EQ(2, f->History().Count());
    EXPECT_EQ(2, f->Position());
    EXPECT_EQ(nullptr, tree_drawingGet(treeDrawing, nullptr));
    EXPECT_EQ((std::vector<int>{7001, 7002}), HistoryIds(f));
    EXPECT_EQ(f->GetTitle(), f->HistoryMenu()->GetLabelText(7002));
    EXPECT_NE(f->GetTitle(), first);
    EXPECT_TRUE(f->GetTitle().Contains("clamp_int"));
}

TEST_F(DrawingFrameTest, SyncFollowsTheSelectionOrShowsNotApplicable)
{
    // Three roles: decl has a view that applies to the entity selected later, derived has one that
    // does not, and idle is never synced and must stay untouched.
    DrawingFrame* decl = Open("Declaration", "main");
    DrawingFrame* derived = Open("Derived Classes", "Shape");
    DrawingFrame* idle = Open("Declaration", "clamp_int");
    EntityHandle rect = drawingTestEntity("rect_contains");
    std::vector<int> views = Views(rect);

    // No window synced: nothing changes.
    drawingSyncAll(rect, int(views.size()), views.data());
    EXPECT_EQ(1, decl->History().Count());
    EXPECT_FALSE(derived->NotApplicable());

    decl->SetSync(true);
    derived->SetSync(true);
    EXPECT_EQ(2, drawingFrameList().CountSynced());
    EXPECT_FALSE(ToolOn(decl, DRAWING_TOOL_NEW_WINDOW)) << "the popup opens new windows while synced";
    EXPECT_TRUE(decl->PopupOpensNewWindow());
    EXPECT_FALSE(idle->PopupOpensNewWindow()) << "new-window toggle off";
    wxString derivedTitle = derived->GetTitle();
    wxString idleTitle = idle->GetTitle();

    // The same call that did nothing above now reaches the two synced windows.
    drawingSyncAll(rect, int(views.size()), views.data());
    guiPump(20);
    EXPECT_EQ(2, decl->History().Count());
    EXPECT_EQ(2, decl->Position());
    EXPECT_TRUE(decl->GetTitle().Contains("rect_contains"));
    EXPECT_EQ(rect, decl->Handle());

    ASSERT_TRUE(derived->NotApplicable());
    // The part of the title before the first colon is kept and the rest is replaced by the
    // message.
    EXPECT_EQ(derivedTitle.BeforeFirst(':') + ": Not Applicable For Selected Entity", derived->GetTitle());
    // The not-applicable state is not a history entry: the count stays at 1 while the menu shows
    // an extra checked item 7002. Code that takes the number of menu items for the history length
    // would be off by one here.
    EXPECT_EQ(1, derived->History().Count());
    EXPECT_EQ((std::vector<int>{7001, 7002}), HistoryIds(derived));
    EXPECT_TRUE(Checked(derived, 7002));
    EXPECT_TRUE(ToolOn(derived, DRAWING_TOOL_BACK));
    EXPECT_FALSE(ToolOn(derived, DRAWING_TOOL_ZOOM));
    EXPECT_EQ(idleTitle, idle->GetTitle());
    EXPECT_EQ(1, idle->History().Count());
    EXPECT_TRUE(Picture(derived, "drawingframe_not_applicable"));
    EXPECT_TRUE(Picture(decl, "drawingframe_synced"));

    // The History item past the history names no entry.
    derived->RunCommand(7002);
    EXPECT_TRUE(derived->NotApplicable());
    // Back leaves the state and drops its item.
    derived->Back();
    EXPECT_FALSE(derived->NotApplicable());
    EXPECT_EQ(DRAWING_KIND_TREE, derived->Canvas()->Kind());
    EXPECT_EQ(derivedTitle, derived->GetTitle());
    EXPECT_EQ(std::vector<int>{7001}, HistoryIds(derived));

    // Synced at an earlier position: the new drawing follows it and later
    // entries go.
    decl->Back();
    // The premise of what follows: at entry 1 of 2, the sync drops rect_contains and adds
    // clamp_int, so the count is 2 again and the title shows the difference.
    ASSERT_EQ(1, decl->Position());
    EntityHandle clamp = drawingTestEntity("clamp_int");
    std::vector<int> clampViews = Views(clamp);
    drawingSyncAll(clamp, int(clampViews.size()), clampViews.data());
    EXPECT_EQ(2, decl->History().Count());
    EXPECT_TRUE(decl->GetTitle().Contains("clamp_int"));
    EXPECT_EQ((std::vector<int>{7001, 7002}), HistoryIds(decl));
}

TEST_F(DrawingFrameTest, TheWindowListCountsTitlesRaisesAndClosesAll)
{
    DrawingFrame* a = Open("Declaration", "main");
    DrawingFrame* b = Open("Callby", "clamp_int");
    DrawingFrameList& list = drawingFrameList();
    EXPECT_EQ(2, list.Count());
    wxString t;
    // Positions count from 1 in the order of opening, so 2 is b and 3 lies past the end.
    EXPECT_TRUE(list.Title(2, &t));
    EXPECT_EQ(b->GetTitle(), t);
    EXPECT_FALSE(list.Title(3, &t));
    list.Raise(1);
    list.Raise(5);  // beyond the list: nothing
    EXPECT_EQ(0, list.CountSynced());
    a->SetSync(true);
    b->SetSync(true);
    EXPECT_EQ(2, list.CountSynced());
    // A highlight cleared through the list.
    a->Canvas()->mainHighlighted = true;
    list.ClearSelections();
    EXPECT_FALSE(a->Canvas()->mainHighlighted);
    // Closing one of two synced windows leaves the highlights; closing the
    // only one clears them everywhere.
    DrawingFrame* c = Open("Declaration", "clamp_int");
    c->Canvas()->mainHighlighted = true;
    // Two windows are synced, a and b; c is not. Closing b leaves one synced window, so the
    // highlight in c stays. Closing a then removes the last one, and the highlight goes even
    // though c was never synced. Neither pointer may be used after the pump, since the window may
    // be deleted by then.
    b->Close();
    guiPump(20);
    EXPECT_EQ(2, list.Count());
    EXPECT_EQ(1, list.CountSynced());
    EXPECT_TRUE(c->Canvas()->mainHighlighted);
    a->Close();
    guiPump(20);
    EXPECT_FALSE(c->Canvas()->mainHighlighted);
    EXPECT_EQ(1, list.Count());
    EXPECT_EQ(0, list.CountSynced());
    list.CloseAll();
    guiPump(20);
    EXPECT_EQ(0, list.Count());
}

TEST_F(DrawingFrameTest, TheCanvasPopupDrawsInItsWindowUnlessNewWindowsAreToggledOn)
{
    DrawingFrame* f = Open("Declaration", "main");
    // Builds the popup for the centre of the main node and returns the id of the item with this
    // label, or -1 if there is no menu or no such item. The menu is deleted on return; only the id
    // goes on to PopupCommand.
    auto popupView = [&](const char* label) {
        // Asked for on each call, because the window may show another canvas after a history move.
        DiagramCanvas* c = f->Canvas();
        std::unique_ptr<wxMenu> menu(
            c->BuildPopupMenu((c->mainX1 + c->mainX2) / 2, (c->mainY1 + c->mainY2) / 2, nullptr));
        if (!menu) return -1;
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->GetItemLabelText() == label) return item->GetId();
        return -1;
    };
    int id = popupView("View Invocation");
    ASSERT_GT(id, DRAWING_POPUP_VIEW_BASE) << "the main node's popup";
    DiagramCanvas::PopupCommand(id, nullptr);
    EXPECT_EQ(1, drawingFrameList().Count());
    EXPECT_EQ(2, f->History().Count());
    EXPECT_EQ(DRAWING_KIND_TREE, f->Canvas()->Kind());

    f->Back();
    // ToggleTool sends no event, so the popup command has to go by the state of the tool itself.
    f->Tools()->ToggleTool(DRAWING_TOOL_NEW_WINDOW, true);
    id = popupView("View Invocation");
    ASSERT_GT(id, DRAWING_POPUP_VIEW_BASE);
    DiagramCanvas::PopupCommand(id, nullptr);
    // f stands at entry 1 of 2. Drawing in place would have dropped entry 2 and changed the
    // canvas; a second window leaves both alone.
    EXPECT_EQ(2, drawingFrameList().Count());
    EXPECT_EQ(2, f->History().Count()) << "the forward entry stays";
    EXPECT_EQ(DRAWING_KIND_DECL, f->Canvas()->Kind());
}

TEST_F(DrawingFrameTest, ZoomToolClicksZoomInAndOut)
{
    DrawingFrame* f = Open("Declaration", "main");
    f->Tools()->ToggleTool(DRAWING_TOOL_ZOOM, true);
    // Toggling from code sends no event, so the command a user's click would cause is run
    // separately.
    f->RunCommand(DRAWING_TOOL_ZOOM);
    ASSERT_TRUE(f->ZoomToolOn());
    int index = f->Canvas()->scaleIndex;
    ASSERT_EQ(3, index) << "12pt";
    // Hands the event straight to the canvas. The canvas is fetched for each click, since a zoom
    // redraws the entry and an earlier pointer might not be valid.
    auto click = [&](wxEventType type) {
        DiagramCanvas* c = f->Canvas();
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(20, 20));
        c->HandleMouse(e);
        guiPump(60);
    };
    click(wxEVT_LEFT_DOWN);  // magnify
    EXPECT_EQ(4, f->History().GetScale(1));
    EXPECT_EQ(14, f->TextSize());
    // The index counts from 0, the smallest text. The left click went from 3 to 4, 12 to 14
    // points; four right clicks lead from 4 to 0, which is 6 points.
    for (int i = 0; i < 4; i++) click(wxEVT_RIGHT_DOWN);  // shrink
    EXPECT_EQ(0, f->History().GetScale(1));
    EXPECT_EQ(6, f->TextSize());
    click(wxEVT_RIGHT_DOWN);  // already the smallest: nothing
    EXPECT_EQ(0, f->History().GetScale(1));
    // A global flag, which has to be down again once the last redraw is over, including the click
    // that changed nothing.
    EXPECT_FALSE(zoomInProgress);
}

TEST_F(DrawingFrameTest, AnOptionValueRedrawsTheEntryAndIsKeptForTheNextDrawing)
{
    DrawingFrame* f = Open("Invocation", "main");
    wxMenu* options = f->GetMenuBar()->GetMenu(3);
    // The first value of an option submenu that is not checked yet.
    int id = -1;
    for (wxMenuItem* option : options->GetMenuItems()) {
        if (!option->IsSubMenu()) continue;
        // The id < 0 test keeps the first match, as the loops run on through the remaining
        // submenus.
        for (wxMenuItem* value : option->GetSubMenu()->GetMenuItems())
            if (id < 0 && value->IsCheckable() && !value->IsChecked()) id = value->GetId();
    }
    // Also fails when nothing was found, since id is then still -1.
    ASSERT_GT(id, DRAWING_OPTION_ITEM_BASE) << "an option with a value to choose";
    f->RunCommand(id);
    ASSERT_TRUE(f->Canvas());
    EXPECT_EQ(DRAWING_KIND_TREE, f->Canvas()->Kind());
    EXPECT_EQ(1, f->History().Count()) << "the entry is redrawn, not added";
    EXPECT_NE(nullptr, f->Options());
    // Looked up again by id, because a redraw may rebuild the menu and leave earlier item pointers
    // dangling.
    wxMenuItem* chosen = options->FindItem(id);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->IsChecked());
    // The next drawing of the view takes the chosen options.
    drawingOpenHere(f, f->View(), drawingTestEntity("fill_shapes"));
    chosen = options->FindItem(id);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->IsChecked());
}

TEST_F(DrawingFrameTest, TheTextDrawingsSyncBoxSetsTheWindowsSync)
{
    DrawingFrame* f = Open("XRef", "main");
    ASSERT_TRUE(f->TextSyncBox());
    EXPECT_TRUE(f->SourceView()->hasSyncBox);
    f->TextSyncBox()->SetValue(true);
    // SetValue changes the box without sending an event, so the click is completed by hand. The
    // int of the event carries the checked state.
    wxCommandEvent e(wxEVT_CHECKBOX, f->TextSyncBox()->GetId());
    e.SetInt(1);
    f->TextSyncBox()->ProcessWindowEvent(e);
    EXPECT_TRUE(f->SyncOn());
    EXPECT_EQ(1, f->SourceView()->ownSync);
    EXPECT_EQ(1, drawingFrameList().CountSynced());
    EXPECT_FALSE(ToolOn(f, DRAWING_TOOL_NEW_WINDOW));
    // A view that does not apply hides the source view.
    EntityHandle shape = drawingTestEntity("Shape");
    // The count of 0 says that no view applies, so XRef cannot follow the selection; the pointer
    // only gives the call a valid address.
    int none = 0;
    drawingSyncAll(shape, 0, &none);
    EXPECT_TRUE(f->NotApplicable());
    EXPECT_FALSE(f->SourceView()->IsShown());
    f->Back();
    EXPECT_EQ(DRAWING_KIND_TEXT, f->Canvas()->Kind());
    EXPECT_TRUE(f->SourceView()->IsShown());
    EXPECT_TRUE(f->Splitter()->IsSplit());
}

TEST_F(DrawingFrameTest, SaveAsBitmapAppendsTheExtensionAndAsksBeforeOverwriting)
{
    DrawingFrame* f = Open("Declaration", "main");
    std::string dir = guiTempDir();
    // Records each prompt in asked and supplies the answers: path for the file dialog, button for
    // the message box.
    PromptLog prompts;
    prompts.path = wxString::FromUTF8((dir + "/picture").c_str());
    f->RunCommand(DRAWING_MENU_SAVE_BITMAP);
    // Only the file dialog appears, since picture.bmp does not exist yet and nothing has to be
    // confirmed.
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Save As", prompts.asked[0].message);
    wxImage img;
    ASSERT_TRUE(img.LoadFile(wxString::FromUTF8((dir + "/picture.bmp").c_str()), wxBITMAP_TYPE_BMP));
    EXPECT_EQ(f->Canvas()->DrawingWidth(), img.GetWidth());
    // The file exists now: answered No, nothing is written.
    std::remove((dir + "/picture.bmp").c_str());
    FILE* stub = std::fopen((dir + "/picture.bmp").c_str(), "w");
    ASSERT_TRUE(stub);
    std::fclose(stub);
    prompts.button = wxNO;
    f->RunCommand(DRAWING_MENU_SAVE_BITMAP);
    // One prompt from the first save, then the file dialog and the overwrite question of the
    // second, which is why the question is at index 2.
    ASSERT_EQ(3u, prompts.asked.size());
    EXPECT_EQ("File Already Exists", prompts.asked[2].caption);
    EXPECT_EQ("", guiReadFile(dir + "/picture.bmp"));
    // A name holding ".bmp" anywhere stays as it is.
    prompts.button = wxYES;
    prompts.path = wxString::FromUTF8((dir + "/other.bmp.keep").c_str());
    f->RunCommand(DRAWING_MENU_SAVE_BITMAP);
    EXPECT_FALSE(guiReadFile(dir + "/other.bmp.keep").empty());
}

TEST_F(DrawingFrameTest, PrintsOnePageAndAPoster)
{
    DrawingFrame* f = Open("Invocation", "main");
    std::string dir = guiTempDir();
    // Counts the comment that begins each page in a PostScript file. The colon in the search text
    // keeps the "%%Pages:" total from being counted as a page.
    auto pages = [](const std::string& text) {
        int n = 0;
        for (size_t at = text.find("%%Page:"); at != std::string::npos; at = text.find("%%Page:", at + 1)) ++n;
        return n;
    };
    ASSERT_TRUE(drawingPrint(f, false, dir + "/one.ps"));
    std::string one = guiReadFile(dir + "/one.ps");
    EXPECT_EQ(1, pages(one));
    // A text drawing prints its rows on one page too.
    DrawingFrame* text = Open("XRef", "main");
    ASSERT_TRUE(drawingPrint(text, false, dir + "/text.ps"));
    EXPECT_EQ(1, pages(guiReadFile(dir + "/text.ps")));
    EXPECT_NE(std::string::npos, guiReadFile(dir + "/text.ps").find("LINE:"));
    // Its source file prints through the source printout (Print Code File).
    ASSERT_TRUE(text->PrintCodeFile(dir + "/code.ps"));
    std::string code = guiReadFile(dir + "/code.ps");
    EXPECT_GE(pages(code), 1);
    EXPECT_NE(std::string::npos, code.find("main.c")) << "the page header names the file";
    ASSERT_TRUE(drawingPrint(f, true, dir + "/poster.ps"));
    std::string poster = guiReadFile(dir + "/poster.ps");
    int columns = 0, rows = 0;
    EXPECT_GE(pages(poster), 1);
    // Wider than a Letter page at screen scale: more than one column.
    if (f->Canvas()->DrawingWidth() > 850) {
        EXPECT_GE(pages(poster), 2);
    }
    // The grid the pages follow.
    drawingPosterGrid(1000, 500, 400, 300, 50, 50, &columns, &rows);
    EXPECT_EQ(4, columns);  // 1000 / 300 + 1
    EXPECT_EQ(3, rows);     // 500 / 200 + 1
    // Here 50 - 2 * 30 is -10, so no printable area is left, and the grid falls back to a single
    // page instead of dividing by a negative size.
    drawingPosterGrid(100, 100, 50, 50, 30, 30, &columns, &rows);
    EXPECT_EQ(1, columns) << "a page smaller than its margins";
    EXPECT_EQ(1, rows);
}

TEST_F(DrawingFrameTest, ZoomThroughTheScaleMenuKeepsTheScaleInTheEntry)
{
    DrawingFrame* f = Open("Invocation", "main");
    const DrawingScale& scale = f->ScaleValues();
    ASSERT_GT(scale.count, 0);
    int before = f->Canvas()->DrawingWidth();
    // Indexes run from 0 up to and including count, so sizes holds count + 1 values and this one
    // is the last.
    int target = scale.count;  // the largest text
    // A Scale item's id is the item base plus the base of these values plus the index, so the
    // command alone identifies the size.
    f->RunCommand(DRAWING_SCALE_ITEM_BASE + scale.base + target);
    guiPump(20);
    EXPECT_EQ(target, f->History().GetScale(1));
    EXPECT_EQ(scale.sizes[size_t(target)], f->TextSize());
    // Holds only if the window did not already start at the largest size.
    EXPECT_GT(f->Canvas()->DrawingWidth(), before);
    EXPECT_FALSE(zoomInProgress);
    EXPECT_TRUE(Picture(f, "drawingframe_zoomed"));
}

}  // namespace
