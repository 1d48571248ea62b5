// The Macros tab: filled from the open project in its order, rows picked by
// the mouse, adding (sorted as name/definition pairs, a name replaced,
// an empty definition), removing and the selection after it, scrolling a
// long list, and Store writing the record, the model and the project file.
#include "gui/guipch.h"

#include "gui/project/macrospanel.h"

#include "projectpaneltest.h"

namespace {

using Texts = std::vector<std::string>;

struct MacrosPanelTest : ProjectPanelTest {
    MacrosPanel* panel = nullptr;
    MacrosPanel* make()
    {
        panel = new MacrosPanel(host, project());
        show(panel);
        return panel;
    }
    // A left press on the visible row (its middle).
    void pick(int visibleRow)
    {
        wxMouseEvent e(wxEVT_LEFT_DOWN);
        e.SetEventObject(panel);
        e.m_x = panel->ListLeft() + 5;
        e.m_y = panel->ListTop() + visibleRow * panel->LineHeight() + panel->LineHeight() / 2;
        e.m_leftDown = true;
        panel->ProcessWindowEvent(e);
    }
    void add(const std::string& name, const std::string& definition)
    {
        panel->MacroField()->SetValue(name);
        panel->DefinitionField()->SetValue(definition);
        click(panel->AddButton());
    }
    bool fieldsEmpty() { return panel->MacroField()->IsEmpty() && panel->DefinitionField()->IsEmpty(); }
};

}  // namespace

TEST_F(MacrosPanelTest, ShowsTheProjectsDefinitionsAndPicksRows)
{
    make();
    EXPECT_EQ((Texts{"B=2", "A"}), panel->Definitions());
    EXPECT_EQ((Texts{"B", "A"}), panel->Names());
    EXPECT_EQ(-1, panel->SelectedRow());
    pick(0);
    EXPECT_EQ(0, panel->SelectedRow());
    EXPECT_EQ("B", panel->MacroField()->GetValue());
    EXPECT_EQ("2", panel->DefinitionField()->GetValue());
    pick(1);  // a bare name has an empty definition
    EXPECT_EQ(1, panel->SelectedRow());
    EXPECT_EQ("A", panel->MacroField()->GetValue());
    EXPECT_EQ("", panel->DefinitionField()->GetValue());
    EXPECT_TRUE(guiSaveClientPicture(host, "macros_panel"));
    pick(3);  // below the last row
    EXPECT_EQ(-1, panel->SelectedRow());
    EXPECT_TRUE(fieldsEmpty());
}

TEST_F(MacrosPanelTest, AddSortsPairsAndReplacesANameOnce)
{
    make();
    add("C", "");
    EXPECT_EQ((Texts{"A", "B=2", "C="}), panel->Definitions());
    EXPECT_EQ((Texts{"A", "B", "C"}), panel->Names());
    EXPECT_TRUE(fieldsEmpty());
    add("  B ", "3");
    EXPECT_EQ((Texts{"A", "B=3", "C="}), panel->Definitions());
    add("", "ignored");
    EXPECT_EQ(3u, panel->Definitions().size());

    // "A1=" sorts before "A=": names must stay with their definitions.
    add("A1", "one");
    add("A", "x");
    EXPECT_EQ((Texts{"A1=one", "A=x", "B=3", "C="}), panel->Definitions());
    EXPECT_EQ((Texts{"A1", "A", "B", "C"}), panel->Names());
    pick(1);
    EXPECT_EQ("A", panel->MacroField()->GetValue());
    click(panel->RemoveButton());
    add("A", "y");
    EXPECT_EQ((Texts{"A1=one", "A=y", "B=3", "C="}), panel->Definitions());
    // A name typed with "=" names the macro before it, as a reload would.
    add("A1=two", "2");
    EXPECT_EQ((Texts{"A1=two=2", "A=y", "B=3", "C="}), panel->Definitions());
    EXPECT_EQ((Texts{"A1", "A", "B", "C"}), panel->Names());
}

TEST_F(MacrosPanelTest, RemoveTakesTheSelectedRowAndMovesTheSelection)
{
    make();
    add("C", "3");
    // A, B=2, C=3
    click(panel->RemoveButton());  // nothing selected: only the fields clear
    EXPECT_EQ(3u, panel->Definitions().size());
    pick(2);
    click(panel->RemoveButton());
    EXPECT_EQ((Texts{"A", "B=2"}), panel->Definitions());
    EXPECT_EQ((Texts{"A", "B"}), panel->Names());
    EXPECT_EQ(1, panel->SelectedRow());
    EXPECT_TRUE(fieldsEmpty());
    pick(0);
    click(panel->RemoveButton());
    EXPECT_EQ((Texts{"B=2"}), panel->Definitions());
    EXPECT_EQ(0, panel->SelectedRow());
    click(panel->RemoveButton());
    EXPECT_TRUE(panel->Definitions().empty());
    EXPECT_EQ(-1, panel->SelectedRow());
}

TEST_F(MacrosPanelTest, ALongListScrolls)
{
    make();
    for (int i = 10; i < 60; ++i) add("M" + std::to_string(i), "");
    wxScrollBar* bar = panel->ScrollBar();
    EXPECT_EQ(52, bar->GetRange());
    ASSERT_GT(panel->VisibleRows(), 1);
    ASSERT_LT(panel->VisibleRows(), 52);
    EXPECT_EQ(panel->VisibleRows(), bar->GetThumbSize());
    bar->SetThumbPosition(10);
    wxScrollEvent e(wxEVT_SCROLL_CHANGED, bar->GetId(), 10, wxVERTICAL);
    e.SetEventObject(bar);
    bar->ProcessWindowEvent(e);
    pick(0);
    EXPECT_EQ(10, panel->SelectedRow());
    EXPECT_EQ(panel->Names()[10], panel->MacroField()->GetValue());
    guiPump(300);
    EXPECT_TRUE(guiSaveClientPicture(host, "macros_panel_scrolled"));
}

TEST_F(MacrosPanelTest, StoreWritesTheDefinitionsInPanelOrder)
{
    make();
    add("C", "");
    EXPECT_TRUE(panel->Store(project()));
    Texts expected{"A", "B=2", "C="};
    EXPECT_EQ(expected, project().defines);
    EXPECT_EQ(expected, modelList(cparsDefinelistGet));
    ASSERT_TRUE(project().Save());
    std::string text = guiReadFile(projectFile);
    EXPECT_NE(std::string::npos, text.find("Defines:A\n"));
    EXPECT_NE(std::string::npos, text.find("Defines:C=\n"));
}
