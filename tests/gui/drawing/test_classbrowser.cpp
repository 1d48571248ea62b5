// The class browser on the sample project's database: the members grid with
// its columns and sorting, the inheritance grid's shown boxes, the Source,
// Base, Derived, Friends and Find tabs, the browse history with its Back
// and Forward buttons and History menu, and a database without classes.
#include "gui/support/guiengine.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"
#include "common/kencfiles.h"

#include "diagrams/main.h"
#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/classbrowserhistory.h"
#include "gui/drawing/classlistpanel.h"
#include "gui/drawing/classmembersgrid.h"
#include "gui/drawing/classprintout.h"
#include "gui/drawing/diagramcanvas.h"
#include "gui/drawing/drawingtest.h"
#include "gui/drawing/inheritedmembersgrid.h"
#include "database/pwclass.h"
#include "gui/main/colourpalette.h"
#include "gui/main/engine.h"
#include "gui/source/sourcetextview.h"
#include "gui/source/sourceviewpanel.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <strings.h>
#include <unistd.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <memory>
#include <set>
#include <string>

namespace {

// The database is opened once for the suite, while browsers last for one test. The helpers read
// what a grid displays, not the stored members, so sorting, hiding and moving columns show in
// their results. classColumnSettings is global: a test that changes it saves it first and puts it
// back at its end.
class ClassBrowserTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ("", drawingTestSuiteOpen()); }
    static void TearDownTestSuite() { drawingTestSuiteClose(); }
    void TearDown() override
    {
        for (ClassBrowserFrame* b : classBrowsersOpen()) b->Destroy();
        // Destroying a top-level window only queues it. Pumping lets the deletion happen, so that
        // a later test that counts the open browsers finds only its own.
        guiPump(30);
    }
    // Goes from a name to a handle in two steps: classFind gives an index, negative when there is
    // no such class, and rememberClass turns it into the handle the browser takes. A handle of 0
    // or less is a failure.
    static EntityHandle Class(const char* name)
    {
        int n = engine::classFind(name);
        EXPECT_GE(n, 0) << name;
        EntityHandle cls = engine::rememberClass(n);
        EXPECT_GT(cls, 0) << name;
        return cls;
    }
    ClassBrowserFrame* Open(const char* name, int tab = CLASSTAB_MEMBERS)
    {
        auto* b = new ClassBrowserFrame(nullptr, Class(name), tab);
        // A fixed size keeps the layout and the saved pictures independent of the default window
        // size.
        b->SetSize(900, 640);
        b->Show();
        guiPump(100);
        return b;
    }
    // Finds the column by its shown label, because commands can move or hide columns. A label that
    // is not shown gives an empty result. Columns that share a label, such as the icon columns
    // with "", would be appended one after the other.
    static std::vector<std::string> Column(ClassMembersGrid* g, const char* label)
    {
        std::vector<std::string> out;
        for (int c = 0; c < g->GetNumberCols(); c++)
            if (g->GetColLabelValue(c) == label)
                for (int r = 0; r < g->GetNumberRows(); r++)
                    out.push_back(std::string(g->GetCellValue(r, c).utf8_str()));
        return out;
    }
    static std::vector<std::string> Labels(ClassMembersGrid* g)
    {
        std::vector<std::string> out;
        for (int c = 0; c < g->GetNumberCols(); c++) out.push_back(std::string(g->GetColLabelValue(c).utf8_str()));
        return out;
    }
    static std::vector<std::string> Texts(ClassListCanvas* l)
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < l->Count(); i++) out.push_back(std::string(l->Text(i).utf8_str()));
        return out;
    }
};

TEST_F(ClassBrowserTest, MembersTabListsOwnAndInheritedMembersInTheDefaultColumns)
{
    ClassBrowserFrame* b = Open("Sprite");
    EXPECT_EQ("Class Browser: Sprite", b->GetTitle());
    EXPECT_EQ(CLASSTAB_MEMBERS, b->SelectedTab());
    ClassMembersGrid* g = b->MembersPanel()->Grid();
    // The four icon columns come first and have empty labels, which puts Name at index 4, the
    // column the grid is sorted by at the start.
    EXPECT_EQ((std::vector<std::string>{"", "", "", "", "Name", "Class", "Kind", "Type", "Parameter"}), Labels(g));
    EXPECT_EQ(4, g->SortColumn());
    std::vector<std::string> names = Column(g, "Name");
    ASSERT_FALSE(names.empty());
    // Sorted by name, case ignored.
    for (size_t i = 1; i < names.size(); i++) EXPECT_LE(strcasecmp(names[i - 1].c_str(), names[i].c_str()), 0);
    std::vector<std::string> classes = Column(g, "Class");
    // The set reduces one entry per member to the distinct classes that own them.
    std::set<std::string> owners(classes.begin(), classes.end());
    EXPECT_TRUE(owners.count("Sprite"));
    EXPECT_TRUE(owners.count("Layer")) << "inherited members are listed with their class";
    // The access column shows a padlock for every member.
    for (int r = 0; r < g->GetNumberRows(); r++) EXPECT_NE(nullptr, g->CellIcon(r, 0)) << names[size_t(r)];
    EXPECT_EQ(2, b->MembersTree()->RowCount());  // Sprite, Layer
    guiSaveWindowPicture(b, "classbrowser_members_sprite");
}

TEST_F(ClassBrowserTest, SortingByAColumnAndReversingIt)
{
    ClassBrowserFrame* b = Open("Label");
    ClassMembersPanel* p = b->MembersPanel();
    ClassMembersGrid* g = p->Grid();
    std::vector<std::string> byName = Column(g, "Name");
    // Choosing a column other than the current one sorts it upwards; choosing the same one again
    // turns the order round.
    p->SortByColumn(5);  // Class
    std::vector<std::string> byClass = Column(g, "Class");
    for (size_t i = 1; i < byClass.size(); i++) EXPECT_LE(strcasecmp(byClass[i - 1].c_str(), byClass[i].c_str()), 0);
    p->SortByColumn(5);
    std::vector<std::string> reversed = Column(g, "Class");
    // Only the class texts are compared, so members of the same class may stand in either order
    // among themselves.
    EXPECT_EQ(std::vector<std::string>(byClass.rbegin(), byClass.rend()), reversed);
    EXPECT_FALSE(g->Ascending());
    // Name was not the current column, so it starts upwards again and gives the first order,
    // although the sort before it ran downwards.
    p->SortByColumn(4);
    EXPECT_EQ(byName, Column(g, "Name"));
    // An icon column sorted shows "--" as its label.
    p->SortByColumn(0);
    EXPECT_EQ("--", g->GetColLabelValue(0));
}

TEST_F(ClassBrowserTest, UncheckingABaseHidesItsMembersInBothDisplays)
{
    ClassBrowserFrame* b = Open("Label");
    InheritedMembersGrid* tree = b->MembersTree();
    ASSERT_EQ(3, tree->RowCount());  // Label, Sprite, Layer
    // The two counts come from different tabs, Members and Source. They must start equal, since
    // both are later checked against the same difference.
    int all = b->MembersPanel()->ShownCount();
    int listed = b->MemberList()->ShownCount();
    EXPECT_EQ(all, listed);
    int layerRow = 2;
    ASSERT_EQ("Layer", tree->NodeAtRow(layerRow)->name);
    int layerMembers = tree->NodeAtRow(layerRow)->memberCount;
    ASSERT_GT(layerMembers, 0);
    // In this tree the node's own column opens and closes it and the next column is its shown box.
    // Columns depend on the depth of the row, so they are asked for through ColumnOfRow.
    EXPECT_TRUE(tree->ClickCell(layerRow, tree->ColumnOfRow(layerRow) + 1));
    // Exactly the members that Layer itself declares go; with 20 members in all and 5 from Layer,
    // 15 would stay.
    EXPECT_EQ(all - layerMembers, b->MembersPanel()->ShownCount());
    EXPECT_EQ(all - layerMembers, b->MemberList()->ShownCount());
    for (const std::string& c : Column(b->MembersPanel()->Grid(), "Class")) EXPECT_NE("Layer", c);
    guiSaveWindowPicture(b, "classbrowser_members_label_layer_hidden");
    // Collapsing Sprite hides the Layer row; checking Layer again brings its
    // members back.
    EXPECT_TRUE(tree->ClickCell(1, tree->ColumnOfRow(1)));
    EXPECT_EQ(2, tree->RowCount());
    // The Source tab's tree follows a node closed in the Members tab, so both have the same rows.
    EXPECT_EQ(2, b->SourceTree()->RowCount());
    // Sprite is opened again first, because layerRow is only a valid row while Layer is displayed.
    EXPECT_TRUE(tree->ClickCell(1, tree->ColumnOfRow(1)));
    // In the Source tab's tree the shown box lies two columns past the node, not one. The click
    // made here must also bring the members back in the Members tab.
    EXPECT_TRUE(b->SourceTree()->ClickCell(layerRow, b->SourceTree()->ColumnOfRow(layerRow) + 2));
    EXPECT_EQ(all, b->MembersPanel()->ShownCount());
}

TEST_F(ClassBrowserTest, TabsShowSourceDrawingsFriendsAndFind)
{
    ClassBrowserFrame* b = Open("Shape");
    wxMenuBar* bar = b->GetMenuBar();
    b->SelectTab(CLASSTAB_SOURCE);
    guiPump(50);
    EXPECT_EQ(CLASSTAB_SOURCE, b->SelectedTab());
    EXPECT_TRUE(bar->IsEnabled(CLASSMENU_PRINT));
    EXPECT_GT(b->MemberList()->ShownCount(), 0);
    // The Source tab opens with its first member already selected.
    EXPECT_EQ(0, b->MemberList()->List()->GetSelection());
    // The file strip: the path starts after "File:", not over it.
    wxStaticText *file = nullptr, *path = nullptr;
    // The labels are not direct children of the source view but sit one level down, in its strips,
    // hence the two loops.
    for (wxWindow* child : b->SourceView()->GetChildren())
        for (wxWindow* label : child->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(label)) {
                if (text->GetLabel() == "File:")
                    file = text;
                else if (text->GetLabel().Contains("shape.hpp"))
                    path = text;
            }
    ASSERT_TRUE(file && path);
    // GetRect is relative to the parent, so the two edges can be compared only for labels in the
    // same strip.
    EXPECT_LT(file->GetRect().GetRight(), path->GetRect().GetLeft());
    // A label narrower than its best size would have its text cut off.
    EXPECT_GE(file->GetSize().x, file->GetBestSize().x);
    guiSaveWindowPicture(b, "classbrowser_source_shape");

    b->SelectTab(CLASSTAB_BASE);
    guiPump(50);
    guiSaveWindowPicture(b, "classbrowser_base_shape");
    b->SelectTab(CLASSTAB_DERIVED);
    guiPump(50);
    DiagramCanvas* derived = b->DerivedPanel()->Canvas();
    ASSERT_NE(nullptr, derived);
    EXPECT_EQ(DRAWING_KIND_TREE, derived->Kind());
    EXPECT_GT(derived->DrawingWidth(), 0);
    guiSaveWindowPicture(b, "classbrowser_derived_shape");

    b->SelectTab(CLASSTAB_FRIENDS);
    guiPump(30);
    // The Print item follows the tab: it was on for Source and must go off for Friends, then stay
    // off for Find.
    EXPECT_FALSE(bar->IsEnabled(CLASSMENU_PRINT));
    guiSaveWindowPicture(b, "classbrowser_friends_shape");
    b->SelectTab(CLASSTAB_FIND);
    guiPump(30);
    EXPECT_FALSE(bar->IsEnabled(CLASSMENU_PRINT));
    // The Find tab lists as many rows as the engine has classes, whichever class is being browsed.
    EXPECT_EQ(engine::classCount(), static_cast<int>(b->FindPanel()->List()->Count()));
    guiSaveWindowPicture(b, "classbrowser_find_shape");
}

TEST_F(ClassBrowserTest, BaseDrawingOfADerivedClassIsPainted)
{
    // The tab is given to the constructor here, so this covers a browser that starts on a drawing
    // rather than one switched to it later.
    ClassBrowserFrame* b = Open("Label", CLASSTAB_BASE);
    EXPECT_EQ(CLASSTAB_BASE, b->SelectedTab());
    DiagramCanvas* base = b->BasePanel()->Canvas();
    ASSERT_NE(nullptr, base);
    EXPECT_EQ(DRAWING_KIND_TREE, base->Kind());
    EXPECT_GT(base->DrawingWidth(), 0);
    EXPECT_GT(base->DrawingHeight(), 0);
    guiSaveWindowPicture(b, "classbrowser_base_label");
}

TEST_F(ClassBrowserTest, TheWheelScrollsABrowserDrawing)
{
    // A pane smaller than the drawing, so that there is somewhere to go.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "wheel", wxDefaultPosition, wxSize(160, 120));
    // The panel stands in a plain frame, without a browser around it, because a browser window
    // would give it more room than the drawing needs.
    auto* panel = new ClassDrawingPanel(frame, Class("Label"), engine::viewByName("Base Classes"));
    frame->Show();
    guiPump(100);
    DiagramCanvas* c = panel->Canvas();
    ASSERT_TRUE(c);
    ASSERT_GT(c->DrawingWidth() + c->DrawingHeight(), 0);
    auto wheel = [&](int notches, bool shift) {
        wxMouseEvent e(wxEVT_MOUSEWHEEL);
        e.SetEventObject(c);
        // 120 is one notch, matching the delta below. A positive rotation scrolls up, so -1 notch
        // moves down, and with Shift held the same movement goes sideways.
        e.m_wheelRotation = notches * 120;
        e.m_wheelDelta = 120;
        e.m_linesPerAction = 3;
        e.SetShiftDown(shift);
        c->GetEventHandler()->ProcessEvent(e);
        guiPump(20);
    };
    wheel(-1, false);
    wheel(-1, true);
    // The sum is tested because the drawing may be larger than the pane in one direction only.
    EXPECT_GT(c->XOffset() + c->YOffset(), 0) << "down and sideways";
    // Twenty notches back against one forward: the offsets must stop at 0 and not go negative.
    for (int i = 0; i < 20; i++) {
        wheel(1, false);
        wheel(1, true);
    }
    EXPECT_EQ(0, c->XOffset());
    EXPECT_EQ(0, c->YOffset());
    // This frame is not on the list of open browsers, so TearDown would not destroy it.
    frame->Destroy();
}

TEST_F(ClassBrowserTest, FindTabCentresOnTypedTextAndBrowses)
{
    // An entity of -1 stands for no chosen class. The browser then opens on the Find tab, even
    // though the Members tab is asked for here.
    auto* b = new ClassBrowserFrame(nullptr, -1, CLASSTAB_MEMBERS);
    b->Show();
    guiPump(50);
    ClassFindPanel* f = b->FindPanel();
    EXPECT_EQ(CLASSTAB_FIND, b->SelectedTab());
    EXPECT_EQ(0, f->Selected());
    EXPECT_TRUE(f->ViewButton()->IsEnabled());
    int n = static_cast<int>(f->List()->Count());
    // Text that sorts after every class name selects the last row, and empty text the first.
    f->CenterTo("zzzz");
    EXPECT_EQ(n - 1, f->Selected());
    f->CenterTo("");
    EXPECT_EQ(0, f->Selected());
    // Three letters in lower case are enough: the search takes the start of a name and ignores
    // case.
    f->CenterTo("spr");
    ASSERT_EQ("Sprite", std::string(f->List()->Text(size_t(f->Selected())).utf8_str()));
    // ViewClass shows the selected class in this same browser and changes to the Members tab;
    // NewBrowse below leaves this browser and opens a second one.
    f->ViewClass();
    EXPECT_EQ("Class Browser: Sprite", b->GetTitle());
    EXPECT_EQ(CLASSTAB_MEMBERS, b->SelectedTab());
    ClassBrowserFrame* other = f->NewBrowse();
    ASSERT_NE(nullptr, other);
    // The new window is offset by 10 and 25 pixels, so it does not cover the old one exactly.
    EXPECT_EQ(b->GetPosition() + wxPoint(10, 25), other->GetPosition());
    EXPECT_EQ(2u, classBrowsersOpen().size());
}

TEST_F(ClassBrowserTest, BrowseHistoryBackForwardAndTheHistoryMenu)
{
    ClassBrowserFrame* b = Open("Label");
    ClassBrowserHistoryPanel* h = b->HistoryPanel();
    EXPECT_FALSE(h->BackEnabled());
    EXPECT_FALSE(h->ForwardEnabled());
    ASSERT_TRUE(b->ShowClass(Class("Sprite"), 2));
    ASSERT_TRUE(b->ShowClass(Class("Layer"), 2));
    // The entries are now Label, Sprite and Layer, with Layer the current one. Two steps back
    // therefore reach the oldest.
    EXPECT_EQ(3, b->BrowseCount());
    EXPECT_TRUE(h->BackEnabled());
    EXPECT_FALSE(h->ForwardEnabled());
    h->ClickBack();
    h->ClickBack();
    EXPECT_EQ("Class Browser: Label", b->GetTitle());
    EXPECT_FALSE(h->BackEnabled());
    EXPECT_TRUE(h->ForwardEnabled());
    // Button 1 is Back, which is disabled here and gives no help text; button 2 is Forward, which
    // is enabled.
    h->Hover(1);
    EXPECT_EQ("", h->HelpText());
    h->Hover(2);
    EXPECT_EQ("View The Next Selected Class", h->HelpText());
    // Hidden choices come back with their history entry.
    InheritedMembersGrid* tree = b->MembersTree();
    // Row 1 is Sprite. Its box is cleared while Label is current, so the choice belongs to Label's
    // history entry.
    tree->ClickCell(1, tree->ColumnOfRow(1) + 1);
    int shown = b->MembersPanel()->ShownCount();
    // Moves on to Sprite, so that the return to Label below really has to restore the hidden row.
    h->ClickForward();
    EXPECT_EQ("Class Browser: Sprite", b->GetTitle());
    // History menu ids count up from CLASSMENU_HISTORY with the oldest entry first, so + 0 is
    // Label.
    b->Command(CLASSMENU_HISTORY + 0);
    EXPECT_EQ("Class Browser: Label", b->GetTitle());
    EXPECT_EQ(shown, b->MembersPanel()->ShownCount());
    // Equal counts could arise in another way, so the flag of the Sprite row is checked as well.
    EXPECT_EQ(0, b->MembersTree()->NodeAtRow(1)->shown);
    // Browsing from the oldest entry drops the newer ones.
    ASSERT_TRUE(b->ShowClass(Class("Shape"), 2));
    // Label was entry 0 of three. Browsing Shape from there removes Sprite and Layer and leaves
    // Label and Shape.
    EXPECT_EQ(2, b->BrowseCount());
    wxMenu* menu = b->HistoryMenu();
    ASSERT_EQ(2u, menu->GetMenuItemCount());
    EXPECT_EQ("Label", menu->FindItem(CLASSMENU_HISTORY)->GetItemLabelText());
    EXPECT_EQ("Shape", menu->FindItem(CLASSMENU_HISTORY + 1)->GetItemLabelText());
    // The check mark stands on the current entry, the one just added.
    EXPECT_TRUE(menu->IsChecked(CLASSMENU_HISTORY + 1));
    // Not a class: nothing changes.
    EXPECT_FALSE(b->ShowClass(0, 2));
    // A refused class must not leave an entry in the history either.
    EXPECT_EQ(2, b->BrowseCount());
}

TEST_F(ClassBrowserTest, ColumnCommandsReachEveryOpenBrowser)
{
    // The settings are shared by all browsers, which is why a command given in one window shows in
    // the other. The copy is written back at the end for the tests that follow.
    ClassColumnSettings saved = classColumnSettings;
    ClassBrowserFrame* a = Open("Sprite");
    ClassBrowserFrame* b = Open("Shape");
    ClassMembersGrid* ga = a->MembersPanel()->Grid();
    ClassMembersGrid* gb = b->MembersPanel()->Grid();
    // The first argument is the command and the second the column it acts on. The commands used
    // here are 1 for words, 5 to hide, 10 + n to move the column to place n, and 30 + n to show
    // the hidden attribute at place n.
    ga->ColumnCommand(1, 2);  // Static: words
    EXPECT_EQ("Static", gb->GetColLabelValue(2));
    ga->ColumnCommand(5, 7);  // hide Type
    EXPECT_EQ(8, ga->GetNumberCols());
    EXPECT_EQ(8, gb->GetNumberCols());
    EXPECT_EQ(8, classColumnSettings.numberShown);
    // With Type hidden the eight shown columns take places 0 to 7. Type's own place becomes 8, the
    // first one past them, which is the number the show command below needs.
    EXPECT_EQ(8, classColumnSettings.position[CLASSCOL_TYPE]);
    ga->ColumnCommand(30 + 8, 0);  // show it again, at the end
    EXPECT_EQ(9, gb->GetNumberCols());
    EXPECT_EQ("Type", gb->GetColLabelValue(8));
    // Moving a column takes the sort column along in every browser.
    b->MembersPanel()->SortByColumn(5);  // Class
    ga->ColumnCommand(10 + 0, 5);        // Class to the front
    EXPECT_EQ("Class", ga->GetColLabelValue(0));
    EXPECT_EQ("Class", gb->GetColLabelValue(0));
    // Class moves from 5 to 0, and this window was sorted by it, so its sort column becomes 0.
    EXPECT_EQ(0, gb->SortColumn());
    // Columns 0 to 4 each move one place right, so Name, by which the other window is sorted, goes
    // from 4 to 5. Without this shift that window would mark the wrong column as sorted.
    EXPECT_EQ(5, ga->SortColumn()) << "Name, sorted in the other window, moved one place right";
    EXPECT_EQ("Name", ga->GetColLabelValue(5));
    guiSaveWindowPicture(b, "classbrowser_members_shape_columns");
    classColumnSettings = saved;
}

TEST_F(ClassBrowserTest, MembersTabPrintsToAFileAndTheIconKeyShowsTheLegend)
{
    ClassBrowserFrame* b = Open("Label");
    std::string ps = guiTempDir() + "/members.ps";
    ASSERT_TRUE(b->Print(ps));
    std::string text = guiReadFile(ps);
    size_t pages = 0;
    // Each PostScript page begins with a "%%Page:" comment. The colon matters: without it the
    // "%%Pages:" line with the total would be counted too.
    for (size_t at = text.find("%%Page:"); at != std::string::npos; at = text.find("%%Page:", at + 1)) pages++;
    EXPECT_EQ(1u, pages);
    EXPECT_NE(std::string::npos, text.find("Members of class")) << "the member title is printed";
    // Collapsed nodes are printed too, and the tree is drawn back as it was.
    EXPECT_EQ(3, b->MembersTree()->RowCount());

    // The Source tab prints its file, Base and Derived their drawings.
    const struct {
        int tab;
        const char* shows;
    } tabs[] = {{CLASSTAB_SOURCE, "shape.hpp"}, {CLASSTAB_BASE, "%%Page: 1"}, {CLASSTAB_DERIVED, "%%Page: 1"}};
    for (const auto& t : tabs) {
        b->SelectTab(t.tab);
        std::string file = guiTempDir() + "/tab.ps";
        EXPECT_TRUE(b->Print(file)) << t.tab;
        // For the Source tab the file name must appear in the output; for the drawings it is
        // enough that a first page was written.
        EXPECT_NE(std::string::npos, guiReadFile(file).find(t.shows)) << t.tab;
    }

    // Friends and Find print nothing; the menu item is off there.
    b->SelectTab(CLASSTAB_FIND);
    EXPECT_FALSE(b->Print(ps));

    wxFrame* key = b->ShowIconKey();
    guiPump(100);
    EXPECT_EQ("Icon Key", key->GetTitle());
    EXPECT_TRUE(key->IsShown());
    // A second request gives back the same window and does not make another.
    EXPECT_EQ(key, b->ShowIconKey());
    guiSaveWindowPicture(key, "classbrowser_icon_key");
    key->Close();
    // Closing only hides the key window; the pointer stays valid and the window can be shown
    // again.
    EXPECT_FALSE(key->IsShown());
}

TEST_F(ClassBrowserTest, StaticAndVirtualMembersShowTheirMarks)
{
    ClassColumnSettings saved = classColumnSettings;
    ClassBrowserFrame* b = Open("Shape");
    ClassMembersPanel* p = b->MembersPanel();
    // Neither word is in the stored type text: "static int next_id_;" is
    // stored as "int", "virtual ~Shape();" has no type text.
    const struct {
        const char* name;
        int isStatic, isVirtual;
    } cases[] = {
        {"next_id_", PWCLASS_STATIC, PWCLASS_NOT_VIRTUAL},  {"~Shape", PWCLASS_NOT_STATIC, PWCLASS_VIRTUAL},
        {"area", PWCLASS_NOT_STATIC, PWCLASS_PURE_VIRTUAL}, {"id_", PWCLASS_NOT_STATIC, PWCLASS_NOT_VIRTUAL},
        {"describe", PWCLASS_NOT_STATIC, PWCLASS_NOT_VIRTUAL},
    };
    ClassMembersGrid* g = p->Grid();
    // The columns are looked up through the settings, since an attribute's place can change.
    int staticColumn = classColumnSettings.position[CLASSCOL_STATIC];
    int virtualColumn = classColumnSettings.position[CLASSCOL_VIRTUAL];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int row = -1;
        // The grid is sorted, so the row has to be searched by name. It stays -1 when the member
        // is not displayed, and the assertion after the loop then ends the test.
        for (int r = 0; r < p->ShownCount(); r++)
            if (p->AttributeText(p->MemberAtRow(r), CLASSCOL_NAME) == c.name) row = r;
        ASSERT_GE(row, 0);
        // A row is a place in the sorted grid, while the attribute calls want the member's own
        // number, so one is translated into the other.
        int m = p->MemberAtRow(row);
        EXPECT_EQ(c.isStatic, p->AttributeCode(m, CLASSCOL_STATIC));
        EXPECT_EQ(c.isVirtual, p->AttributeCode(m, CLASSCOL_VIRTUAL));
        // The icon columns show a picture exactly for the marked members.
        EXPECT_EQ(c.isStatic == PWCLASS_STATIC, g->CellIcon(row, staticColumn) != nullptr);
        // Virtual and pure virtual both count as marked, so area and ~Shape each need a picture
        // here.
        EXPECT_EQ(c.isVirtual != PWCLASS_NOT_VIRTUAL, g->CellIcon(row, virtualColumn) != nullptr);
        if (std::string(c.name) == "next_id_") {
            // next_id_ is the first case and the only static one, so its icon has been checked
            // before the column changes to words. The later cases expect no icon in this column in
            // either form.
            g->ColumnCommand(1, staticColumn);  // words
            EXPECT_EQ("Static", g->GetCellValue(row, staticColumn));
        }
    }
    guiSaveWindowPicture(b, "classbrowser_members_shape_marks");
    classColumnSettings = saved;
}

TEST_F(ClassBrowserTest, ColumnsKeepTheirWidthsAndTheGridsFitTheirContent)
{
    ClassColumnSettings saved = classColumnSettings;
    ClassBrowserFrame* b = Open("Shape");
    ClassMembersGrid* g = b->MembersPanel()->Grid();
    // Looks up the place at the time of the call, so it gives the width of an attribute wherever
    // its column has moved.
    auto widthOf = [&](int attribute) { return g->GetColSize(classColumnSettings.position[attribute]); };
    g->SetColSize(classColumnSettings.position[CLASSCOL_NAME], 211);
    g->SetColSize(classColumnSettings.position[CLASSCOL_PARAMETER], 173);
    int type = widthOf(CLASSCOL_TYPE);
    // Hide Kind, move Parameter to the front, show Kind again.
    g->ColumnCommand(5, classColumnSettings.position[CLASSCOL_KIND]);
    // The places are read again for each command, because the one before has shifted them. From
    // the default order, hiding Kind (6) moves Parameter from 8 to 7, and from there it goes to 0.
    g->ColumnCommand(10 + 0, classColumnSettings.position[CLASSCOL_PARAMETER]);
    // The hidden Kind now lies past the shown columns, and its place there is what the show
    // command takes.
    g->ColumnCommand(30 + classColumnSettings.position[CLASSCOL_KIND], 0);
    EXPECT_EQ(0, classColumnSettings.position[CLASSCOL_PARAMETER]);
    EXPECT_EQ(211, widthOf(CLASSCOL_NAME));
    EXPECT_EQ(173, widthOf(CLASSCOL_PARAMETER));
    // Type was never resized by hand; it must keep its first width although the columns around it
    // moved.
    EXPECT_EQ(type, widthOf(CLASSCOL_TYPE));

#ifdef __WXGTK__
    // Scroll bars that show without the pointer over them.
    for (wxWindow* w : {static_cast<wxWindow*>(g), static_cast<wxWindow*>(b->MembersTree())})
        EXPECT_FALSE(gtk_scrolled_window_get_overlay_scrolling(GTK_SCROLLED_WINDOW(w->GetHandle())));
#endif

    // A class without bases: one row of inheritance grid, the members
    // grid the rest; the Source tab's code pane keeps most of the height.
    InheritedMembersGrid* tree = b->MembersTree();
    // Shape has no base class, so its tree has a single row. The height limits below rely on that.
    ASSERT_EQ(1, tree->RowCount());
    guiPump(50);
    // Allows three rows and 30 pixels for borders and scroll bars, so a grid that kept a fixed
    // share of the window would fail.
    EXPECT_LE(tree->GetSize().y, 3 * tree->RowHeight() + 30);
    EXPECT_GT(g->GetSize().y, 4 * tree->GetSize().y);
    guiSaveWindowPicture(b, "classbrowser_members_shape_fitted");
    // Made small on purpose: here the trees and lists above would take the code pane's room first.
    b->SetSize(640, 480);
    b->SelectTab(CLASSTAB_SOURCE);
    guiPump(100);
    SourceTextView* source = b->SourceView();
    EXPECT_GE(source->VisibleRows(), 12) << "code lines shown at 640 x 480";
    guiSaveWindowPicture(b, "classbrowser_source_shape_640x480");
    classColumnSettings = saved;
}

TEST(ClassIconLegend, EveryLineStaysInsideTheBoxOnTallerLines)
{
    // A printer's lines are taller than the screen's: the box grows with them.
    for (int h : {16, 24, 32}) {
        SCOPED_TRACE(h);
        wxBitmap bmp(400, 500, 24);
        int height = 0;
        {
            // The device context lives in its own block, because the bitmap must be released from
            // it before it is converted to an image.
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            // Draws from the point (10, 10) with lines of height h and returns the height of the
            // box, which the limit below is worked out from.
            height = classDrawIconLegend(dc, 10, 10, h);
        }
        EXPECT_GE(height, 200);
        wxImage img = bmp.ConvertToImage();
        // Rows are scanned from the top, so the last dark pixel found gives the lowest row. Dark
        // means all three colours below 128, which leaves out the white ground and light shades.
        int lowest = -1;
        for (int y = 0; y < img.GetHeight(); y++)
            for (int x = 0; x < img.GetWidth(); x++)
                if (img.GetRed(x, y) < 128 && img.GetGreen(x, y) < 128 && img.GetBlue(x, y) < 128) lowest = y;
        // The box starts at 10, so with a height of 200 nothing dark may lie below row 211; the
        // extra 1 allows for the edge line itself.
        EXPECT_LE(lowest, 10 + height + 1) << "nothing below the box's lower edge";
        // Only the tallest lines are saved as a picture, as text would leave the box there first.
        if (h == 32) {
            EXPECT_TRUE(img.SaveFile(guiScreensDir() + "/classprintout_legend_32.png", wxBITMAP_TYPE_PNG));
        }
    }
}

TEST_F(ClassBrowserTest, EntityPopupOffersBrowseItemsByKind)
{
    ClassBrowserFrame* b = Open("Label");
    ClassMembersPanel* p = b->MembersPanel();
    int row = -1;
    for (int r = 0; r < p->ShownCount(); r++)
        if (p->AttributeText(p->MemberAtRow(r), CLASSCOL_NAME) == "move") row = r;
    ASSERT_GE(row, 0);
    // The menu is built for this global entity; the function receives only the text to show, so
    // the global has to be set first.
    ClassBrowserCurrentEntity = engine::rememberClassMember(p->MemberList(), p->MemberAtRow(row));
    ASSERT_GT(ClassBrowserCurrentEntity, 0);
    // The menu is never attached to a window, so the test owns it and must delete it.
    std::unique_ptr<wxMenu> member(classEntityPopupMenu("move & co"));
    // Item 8020 is offered for a class and 8021 for a member, and the two do not appear together.
    EXPECT_EQ(nullptr, member->FindItem(8020));
    ASSERT_NE(nullptr, member->FindItem(8021));
    EXPECT_TRUE(member->IsEnabled(8021));
    EXPECT_TRUE(member->IsEnabled(8000));
    // wxWidgets reads a single & in a menu label as the mark of a shortcut letter, so the one in
    // the name must be doubled to be displayed.
    EXPECT_EQ("Hyper Grep for \"move && co\"", member->FindItem(8003)->GetItemLabel());

    ClassBrowserCurrentEntity = Class("Shape");
    std::unique_ptr<wxMenu> cls(classEntityPopupMenu("Shape"));
    ASSERT_NE(nullptr, cls->FindItem(8020));
    EXPECT_TRUE(cls->IsEnabled(8020));
    EXPECT_EQ(nullptr, cls->FindItem(8021));
}

TEST_F(ClassBrowserTest, DefinitionChoiceSkipsMembersWithoutADefinition)
{
    ClassBrowserFrame* b = Open("Shape", CLASSTAB_SOURCE);
    MemberListPanel* list = b->MemberList();
    ASSERT_EQ("area", std::string(list->List()->Text(0).utf8_str()));  // pure virtual: declared only
    EXPECT_EQ(0, list->List()->GetSelection());
    // Setting the selection from code sends no event, so LocationChoice is called by hand, as a
    // user's choice would do.
    list->Choice()->SetSelection(1);
    list->LocationChoice();
    // The first row was selected until now. Since area has no definition, the change leaves no row
    // selected rather than one without a place to show.
    EXPECT_EQ(wxNOT_FOUND, list->List()->GetSelection());
    // Choosing the row directly is refused as well, and it must not leave the row highlighted.
    EXPECT_FALSE(list->SelectRow(0));
    EXPECT_EQ(wxNOT_FOUND, list->List()->GetSelection());
    int defined = -1;
    // Starts after area and stops at the first row that SelectRow accepts, so that row is still
    // selected when it is checked below.
    for (int k = 1; k < list->ShownCount() && defined < 0; k++)
        if (list->SelectRow(k)) defined = k;
    ASSERT_GT(defined, 0) << "some member of Shape is defined";
    EXPECT_EQ(defined, list->List()->GetSelection());
    guiSaveWindowPicture(b, "classbrowser_source_shape_definition");
}

// A suite of its own database, analysed once into a temporary folder: its
// browsers go after each test, the database and the folder after the suite.
class OwnDatabaseBrowserTest : public testing::Test {
protected:
    static void TearDownTestSuite()
    {
        // The database is closed before its folder is deleted, since the open file lies inside
        // that folder.
        drawingTestSuiteClose();
        delete folder_;
        // The pointer is shared by the derived suites, and each sets it in its own SetUpTestSuite;
        // the null keeps it from pointing at the deleted folder in between.
        folder_ = nullptr;
    }
    void TearDown() override
    {
        for (ClassBrowserFrame* b : classBrowsersOpen()) b->Destroy();
        guiPump(30);
    }
    static testfs::TempFolder* folder_;
};

testfs::TempFolder* OwnDatabaseBrowserTest::folder_ = nullptr;

// Two classes that each nest an enum of one name: each enum is its class's
// own, and each class lists only the enumerators written inside it.
class NestedEnumBrowserTest : public OwnDatabaseBrowserTest {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new testfs::TempFolder("kwnested.");
        // Writes modes.cpp into the folder and analyses it into modes.kdb. Both classes have an
        // enum Mode with an enumerator Off, so a mix-up of the two by name would show in the
        // lists.
        testfs::RunResult r = testfs::kencAnalyseFiles(*folder_,
                                                       {{"modes.cpp",
                                                         "class A {\n"
                                                         "public:\n"
                                                         "    enum Mode { Off, On };\n"
                                                         "    int a;\n"
                                                         "};\n"
                                                         "class B {\n"
                                                         "public:\n"
                                                         "    enum Mode {\n"
                                                         "        Off,\n"
                                                         "        Slow\n"
                                                         "    };\n"
                                                         "    int b;\n"
                                                         "};\n"}},
                                                       "modes");
        // Stops here with the analyser's own output, as no database can be expected after a failed
        // run.
        ASSERT_EQ(0, r.status) << r.out << r.err;
        ASSERT_EQ("", drawingTestSuiteOpen(folder_->file("modes.kdb")));
    }
};

TEST_F(NestedEnumBrowserTest, EachClassListsOnlyItsOwnEnumerators)
{
    struct Case {
        const char* cls;
        // A multiset ignores the order but keeps duplicates: an Off listed twice, once for each
        // class, would fail, where a plain set would hide it.
        std::multiset<std::string> members;
    } cases[] = {
        {"A", {"Mode", "Off", "On", "a"}},
        {"B", {"Mode", "Off", "Slow", "b"}},
    };
    for (const Case& c : cases) {
        int n = engine::classFind(c.cls);
        ASSERT_GE(n, 0) << c.cls;
        auto* b = new ClassBrowserFrame(nullptr, engine::rememberClass(n), CLASSTAB_MEMBERS);
        b->SetSize(700, 400);
        b->Show();
        guiPump(100);
        ClassMembersGrid* g = b->MembersPanel()->Grid();
        std::multiset<std::string> names;
        std::vector<std::string> owners;
        for (int col = 0; col < g->GetNumberCols(); col++)
            for (int r = 0; r < g->GetNumberRows(); r++) {
                std::string text(g->GetCellValue(r, col).utf8_str());
                if (g->GetColLabelValue(col) == "Name") names.insert(text);
                if (g->GetColLabelValue(col) == "Class") owners.push_back(text);
            }
        EXPECT_EQ(c.members, names) << c.cls;
        // Each row must name the class itself as owner; for A that is four times "A". The count
        // also ties the Class column to the number of expected members.
        EXPECT_EQ(std::vector<std::string>(c.members.size(), c.cls), owners) << c.cls;
        guiSaveWindowPicture(b, std::string("classbrowser_nested_enum_") + c.cls);
        b->Destroy();
        guiPump(30);
    }
}

// A browser opened on no class (Find Class, a client's findclass) shows the
// first class, which nobody chose: a source of it that cannot be shown is
// said in the source pane, and nobody is asked for it. The same class asked
// for by name still asks.
class UnchosenClassSourceTest : public OwnDatabaseBrowserTest {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new testfs::TempFolder("kwunchosen.");
        testfs::RunResult r = testfs::kencAnalyseFiles(
            *folder_, {{"gone.cpp", "class Gone {\npublic:\n    int value() const { return 1; }\n};\n"}}, "gone");
        ASSERT_EQ(0, r.status) << r.out << r.err;
        // Removed only after the analysis, so the database still knows the class while its source
        // can no longer be read.
        ASSERT_EQ(0, unlink(folder_->file("gone.cpp").c_str()));
        ASSERT_EQ("", drawingTestSuiteOpen(folder_->file("gone.kdb")));
    }
    // Gives the file name text of the first SourceViewPanel in the source view, or an empty string
    // when there is none.
    static wxString PaneText(ClassBrowserFrame* b)
    {
        for (wxWindow* w : b->SourceView()->GetChildren())
            if (auto* strip = dynamic_cast<SourceViewPanel*>(w)) return strip->FileNameText();
        return wxString();
    }
};

TEST_F(UnchosenClassSourceTest, ItsSourceIsSaidInThePaneNotAskedFor)
{
    // Made before the browser, so that it records questions asked while the window opens.
    PromptLog log;
    ClassBrowserFrame* b = classBrowserOpen(CLASSTAB_MEMBERS, -1);
    ASSERT_NE(nullptr, b);
    guiPump(100);
    EXPECT_EQ("Class Browser: Gone", b->GetTitle());
    // Fails once for each recorded question and names it, which tells more than a check for an
    // empty list.
    for (const PromptRequest& r : log.asked) ADD_FAILURE() << "asked: " << r.message;
    // No file was loaded, and the pane carries the message in place of a file name.
    EXPECT_EQ("", b->SourceView()->fileName);
    EXPECT_EQ("Could not Open File:" + folder_->file("gone.cpp"), PaneText(b));

    int n = engine::classFind("Gone");
    ASSERT_GE(n, 0);
    // The same class and the same absent file, but with a handle given by the caller; this time
    // the question must come.
    b = classBrowserOpen(CLASSTAB_MEMBERS, engine::rememberClass(n));
    ASSERT_NE(nullptr, b);
    EXPECT_FALSE(log.asked.empty()) << "a class asked for by name says what it cannot show";
}

// Last: closes the database.
TEST_F(ClassBrowserTest, ADatabaseWithoutClassesOpensNothing)
{
    // gtest runs the tests of a suite in the order they are defined unless told to shuffle, so the
    // tests above have already had their open database.
    mainDbClose();
    PromptLog log;
    // With no class chosen and none to fall back on, the result is null, and the user gets exactly
    // one message.
    EXPECT_EQ(nullptr, classBrowserOpen(CLASSTAB_MEMBERS, -1));
    ASSERT_EQ(1u, log.asked.size());
    EXPECT_EQ("No Classes or Structs in the database", log.asked[0].message);
    EXPECT_EQ("None Available", log.asked[0].caption);
    EXPECT_TRUE(classBrowsersOpen().empty());
}

}  // namespace
