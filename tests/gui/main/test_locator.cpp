// The entity locator, its grid, the status panel and the entity list
// printout under a display, in the main frame on the sample project that
// kenc builds: the list, searching, sorting by a label click, hiding a
// column, the selection filter, "Print To Text File", printing to a
// PostScript file, and the status panel's pictures and texts.
#include "gui/guipch.h"

#include "gui/main/engine.h"
#include "gui/main/entitylistprintout.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "gui/main/statuspanel.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>
#include <wx/statbmp.h>
#include <wx/uiaction.h>

#include <fstream>
#include <sstream>

namespace {

using testfs::readFile;

int countPages(const std::string& ps)
{
    std::string text = readFile(ps);
    int pages = 0;
    for (size_t at = 0; (at = text.find("%%Page:", at)) != std::string::npos; at += 7) ++pages;
    return pages;
}

struct LocatorGuiTest : SampleMainFrameTest {
    EntityLocatorPanel* locator = nullptr;

    LocatorGuiTest()
    {
        width = 640;
        height = 560;
        openName = "sample.kdc";
    }
    void SetUp() override
    {
        SampleMainFrameTest::SetUp();
        if (frame) locator = frame->Locator();
    }
    std::string cell(int row, int col) { return std::string(locator->Grid()->GetCellValue(row, col).utf8_str()); }
    // Types the text into the search field as a user does: a click into
    // the field, its text selected and replaced, Enter.
    void typeSearch(const wxString& text)
    {
        wxTextCtrl* field = nullptr;
        for (wxWindow* w : locator->GetChildren())
            if (auto* t = dynamic_cast<wxTextCtrl*>(w)) field = t;
        ASSERT_NE(nullptr, field);
        wxUIActionSimulator sim;
        sim.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(8, field->GetSize().y / 2));
        guiPump(30);
        sim.MouseClick();
        guiPump(30);
        field->SetFocus();
        field->SelectAll();
        guiPump(30);
        sim.Text(text.utf8_str());
        ASSERT_TRUE(guiPumpUntil([&] { return field->GetValue() == text; })) << field->GetValue();
        sim.Char(WXK_RETURN);
        guiPump(50);
    }
    // The rows shown: "entity in declaring entity" for each.
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (int r = 0; r < locator->Grid()->GetNumberRows(); ++r) out.push_back(cell(r, 0) + " in " + cell(r, 2));
        return out;
    }
    void clickLabel(int col)
    {
        wxGridEvent e(locator->Grid()->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, locator->Grid(), -1, col, 10, 5);
        locator->Grid()->ProcessWindowEvent(e);
        guiPump(20);
    }
};

}  // namespace

TEST_F(LocatorGuiTest, ShowsTheSampleDatabase)
{
    LocatorGrid* grid = locator->Grid();
    EXPECT_EQ("Project: sample", locator->TitleLabel());
    EXPECT_EQ("Kind", locator->ListByText());
    EXPECT_EQ("All Entities", locator->SetText());
    EXPECT_EQ(8, locator->SetCount());
    EXPECT_EQ("*", locator->SearchText());
    EXPECT_TRUE(locator->ControlsEnabled());
    ASSERT_GT(locator->EntityCount(), 20);
    EXPECT_EQ(locator->EntityCount(), long(engine::locatorCount()));
    EXPECT_EQ(grid->GetNumberRows(), locator->EntityCount());
    ASSERT_EQ(4, grid->GetNumberCols());
    EXPECT_EQ("Entity", grid->GetColLabelValue(0));
    EXPECT_EQ("Kind", grid->GetColLabelValue(1));
    EXPECT_EQ("Declared In", grid->GetColLabelValue(2));
    EXPECT_EQ("File", grid->GetColLabelValue(3));
    // The cells are the glue's texts of the shown rows.
    const LocatorList& list = locator->List();
    EXPECT_EQ(cell(0, 0), list.Text(list.shown[0], LOCCOL_ENTITY));
    EXPECT_EQ("Right Click Over an Entity for More Options", frame->StatusText());
    EXPECT_TRUE(frame->Status()->PicturesShown());
    EXPECT_TRUE(guiSaveWindowPicture(frame, "locator_sample"));
}

TEST_F(LocatorGuiTest, SearchesAndNeverStaysLocked)
{
    locator->SetSearchText("");
    locator->Search();
    EXPECT_EQ("Nothing to Search for, Enter a New Search", frame->StatusText());
    EXPECT_TRUE(locator->ControlsEnabled());
    long all = locator->EntityCount();

    locator->SetSearchText("main");
    locator->Search();
    ASSERT_EQ(1, locator->EntityCount());
    EXPECT_EQ("main", cell(0, 0));
    EXPECT_TRUE(locator->ControlsEnabled());

    // Regex mode turns the field into ".*", and back into "*".
    locator->ChooseMatchMode(LOCMATCH_REGEX);
    EXPECT_EQ(".*", locator->SearchText());
    EXPECT_EQ(all, locator->EntityCount());
    locator->SetSearchText("[");
    locator->Search();
    EXPECT_EQ(0, locator->EntityCount());
    EXPECT_EQ(0, locator->Grid()->GetNumberRows());
    EXPECT_TRUE(locator->ControlsEnabled());
    locator->ChooseMatchMode(LOCMATCH_NOCASE);
    EXPECT_EQ("*", locator->SearchText());
    EXPECT_EQ(all, locator->EntityCount());

    // The Functions set; the View list lists what the engine's first main
    // view applies to.
    locator->ChooseSet(2);
    EXPECT_EQ("Functions", locator->SetText());
    EXPECT_LT(locator->EntityCount(), all);
    for (int r = 0; r < locator->Grid()->GetNumberRows(); ++r)
        EXPECT_NE(std::string::npos, cell(r, 1).find("Function")) << cell(r, 1);
    locator->ChooseListBy(1);
    EXPECT_GT(locator->EntityCount(), 0);
    EXPECT_TRUE(locator->ControlsEnabled());
    locator->ChooseListBy(0);
    EXPECT_EQ("Functions", locator->SetText());  // remembered per mode
}

// The sample's canvas::Layer, Sprite and Label each have a member "draw" in
// the same file: a typed Class::member pattern finds a member by its class.
TEST_F(LocatorGuiTest, AClassMemberPatternFindsMembersByTheirClass)
{
    using Rows = std::vector<std::string>;
    typeSearch("Sprite::draw");
    EXPECT_EQ(Rows{"draw in Sprite"}, rows());
    EXPECT_EQ("Right Click Over an Entity for More Options", frame->StatusText());
    typeSearch("*::draw");
    EXPECT_EQ(3u, rows().size());
    typeSearch("S*::*");  // every member of Shape, Sprite and Square
    for (const std::string& r : rows()) EXPECT_EQ(" in S", r.substr(r.find(" in "), 5)) << r;
    EXPECT_GT(rows().size(), 5u);
    // A plain pattern still matches the name alone: the three members (the
    // call layers[i]->draw() in draw_all is Layer's, no entity of its own).
    typeSearch("draw");
    EXPECT_EQ(Rows({"draw in Label", "draw in Layer", "draw in Sprite"}), rows());

    // Nothing found: the hint never doubles the '*' the text ends with.
    typeSearch("Sprite::paint*");
    EXPECT_TRUE(rows().empty());
    const char* said = "No entity matches 'Sprite::paint*': the pattern must match the whole name ('*' any text, '?' "
                       "one character), a full name with its namespaces and classes first (ns::Class::name); "
                       "'*Sprite::paint*' finds names that contain it";
    EXPECT_EQ(said, frame->StatusText());
    wxString note = locator->NoteText();
    note.Replace("\n", " ");
    EXPECT_EQ(said, note);
    EXPECT_EQ(wxNOT_FOUND, note.Find("**"));
    EXPECT_TRUE(guiSaveWindowPicture(frame, "locator_member_pattern_hint"));
    typeSearch("Sprite::dra");
    EXPECT_NE(wxNOT_FOUND, frame->StatusText().Find("; 'Sprite::dra*' finds names that begin with it"));
    typeSearch("*Sprite::dra*");
    EXPECT_EQ(Rows{"draw in Sprite"}, rows());
    locator->ChooseMatchMode(LOCMATCH_REGEX);
    typeSearch("Sprite::z.*");
    EXPECT_TRUE(rows().empty()) << testing::PrintToString(rows());
    EXPECT_NE(wxNOT_FOUND, frame->StatusText().Find("; '.*Sprite::z.*' finds names that contain it"));
    EXPECT_EQ(wxNOT_FOUND, frame->StatusText().Find(".*.*"));
    typeSearch("\\(Label\\|Sprite\\)::draw");
    EXPECT_EQ(2u, rows().size());
    locator->ChooseMatchMode(LOCMATCH_CASE);
}

// With full names shown the pattern covers the whole full name, the
// parameter text of a long name included.
// The sample's Sprite lies in namespace canvas, Shape in the global one: a
// pattern may name the namespace, and a leading "::" names the global one.
// So for free functions: canvas's draw_all and count_drawn (of an anonymous
// namespace inside canvas), the global run_app.
TEST_F(LocatorGuiTest, AQualifiedPatternNamesTheNamespace)
{
    using Rows = std::vector<std::string>;
    struct Case {
        const char* pattern;
        Rows shown;
    } cases[] = {
        {"canvas::Sprite::draw", {"draw in Sprite"}},
        {"::canvas::Sprite::draw", {"draw in Sprite"}},
        {"canvas::*::draw", {"draw in Label", "draw in Layer", "draw in Sprite"}},
        {"::Sprite::draw", {}},
        {"other::Sprite::draw", {}},
        {"::Shape::area", {"area in Shape"}},
        {"::canvas::Sprite", {"Sprite in shape.hpp"}},
        {"canvas::draw_all", {"draw_all in shape.cpp"}},
        {"::canvas::draw_a*", {"draw_all in shape.cpp"}},
        {"::draw_all", {}},
        {"canvas::count_drawn", {"count_drawn in shape.cpp"}},
        {"::count_drawn", {}},
        {"::run_app", {"run_app in app.cpp"}},
        {"canvas::run_app", {}},
    };
    for (const Case& c : cases) {
        typeSearch(c.pattern);
        Rows shown = rows();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(c.shown, shown) << c.pattern;
    }
}

struct LocatorFullNamesTest : LocatorGuiTest {
    void SetUp() override
    {
        std::ofstream(settingsDir + "/kenwise_c.ini") << "[LOCATOR]\nfullnames=1\n";
        LocatorGuiTest::SetUp();
    }
};

TEST_F(LocatorFullNamesTest, AClassMemberPatternCoversTheWholeFullName)
{
    ASSERT_EQ(1, locator->List().fullNames);
    typeSearch("Sprite::move*");
    ASSERT_EQ(1u, rows().size());
    std::string shown = cell(0, 0);
    EXPECT_EQ("move(", shown.substr(0, 5)) << shown;  // the long name, with its parameters
    typeSearch("Sprite::move");
    EXPECT_TRUE(rows().empty());
    EXPECT_NE(wxNOT_FOUND, frame->StatusText().Find("'Sprite::move*' finds names that begin with it"));
    typeSearch(wxString::FromUTF8(("Sprite::" + shown).c_str()));
    EXPECT_EQ(1u, rows().size());
}

TEST_F(LocatorGuiTest, SortsByALabelClickAndHidesColumns)
{
    LocatorGrid* grid = locator->Grid();
    int rows = grid->GetNumberRows();
    ASSERT_GT(rows, 2);
    clickLabel(1);  // by Kind, ascending
    EXPECT_EQ(1, locator->List().sortColumn);
    EXPECT_TRUE(locator->List().ascending);
    for (int r = 1; r < rows; ++r) EXPECT_LE(wxStricmp(grid->GetCellValue(r - 1, 1), grid->GetCellValue(r, 1)), 0) << r;
    std::vector<std::string> ascending;
    for (int r = 0; r < rows; ++r) ascending.push_back(cell(r, 0) + "|" + cell(r, 1) + "|" + cell(r, 2));
    clickLabel(1);  // again: the other way round
    EXPECT_FALSE(locator->List().ascending);
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(ascending[size_t(rows - 1 - r)], cell(r, 0) + "|" + cell(r, 1) + "|" + cell(r, 2));
    clickLabel(1);
    for (int r = 0; r < rows; ++r) EXPECT_EQ(ascending[size_t(r)], cell(r, 0) + "|" + cell(r, 1) + "|" + cell(r, 2));

    // Hiding the sorted Kind column sorts by the entity column.
    frame->RunCommand(MENU_KIND_COLUMN);
    ASSERT_EQ(3, grid->GetNumberCols());
    EXPECT_EQ("Declared In", grid->GetColLabelValue(1));
    EXPECT_EQ("File", grid->GetColLabelValue(2));
    EXPECT_EQ(0, locator->List().sortColumn);
    EXPECT_EQ("Show Kinds", frame->GetMenuBar()->FindItem(MENU_KIND_COLUMN)->GetItemLabel());
    for (int r = 1; r < rows; ++r) EXPECT_LE(strcmp(cell(r - 1, 0).c_str(), cell(r, 0).c_str()), 0) << r;
    EXPECT_TRUE(guiSaveWindowPicture(frame, "locator_kind_hidden"));
    // Shown again, it is the rightmost column.
    frame->RunCommand(MENU_KIND_COLUMN);
    ASSERT_EQ(4, grid->GetNumberCols());
    EXPECT_EQ("Kind", grid->GetColLabelValue(3));
    EXPECT_EQ("Hide Kinds", frame->GetMenuBar()->FindItem(MENU_KIND_COLUMN)->GetItemLabel());

    // The column menus.
    std::unique_ptr<wxMenu> fileMenu(grid->ColumnMenu(2));
    EXPECT_NE(nullptr, fileMenu->FindItem(LOCGRID_FULL_PATHS));
    EXPECT_TRUE(fileMenu->IsChecked(LOCGRID_FILE_NAMES));
    EXPECT_NE(nullptr, fileMenu->FindItem(MENU_FILE_COLUMN));
    std::unique_ptr<wxMenu> entityMenu(grid->ColumnMenu(0));
    EXPECT_EQ(2u, entityMenu->GetMenuItemCount());  // only the two sorts
    grid->menuColumn = 2;
    grid->RunMenuCommand(LOCGRID_FULL_PATHS);
    EXPECT_EQ(guiSampleDir() + "/", cell(0, 2).substr(0, guiSampleDir().size() + 1));
}

TEST_F(LocatorGuiTest, SelectionFilterAndRemoveFilter)
{
    LocatorGrid* grid = locator->Grid();
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(MENU_REMOVE_FILTER));
    locator->SetSearchText("m*");
    locator->Search();
    long startingWithM = locator->EntityCount();
    int row = -1;
    for (int r = 0; r < grid->GetNumberRows() && row < 0; ++r)
        if (cell(r, 1) == "Function") row = r;
    ASSERT_GE(row, 0);
    std::unique_ptr<wxMenu> menu(grid->CellMenu(row, 1));
    EXPECT_NE(nullptr, menu->FindItem(LOCGRID_FILTER_BY_SELECTION));
    EXPECT_FALSE(menu->IsEnabled(LOCGRID_REMOVE_FILTER));
    grid->menuRow = row;
    grid->menuColumn = 1;
    grid->RunMenuCommand(LOCGRID_FILTER_BY_SELECTION);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(MENU_REMOVE_FILTER));
    ASSERT_GT(locator->EntityCount(), 0);
    EXPECT_LE(locator->EntityCount(), startingWithM);
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        EXPECT_EQ("Function", cell(r, 1));
        EXPECT_EQ('m', cell(r, 0)[0]);
    }
    EXPECT_EQ("Entity List [ Kind: All Entities   Filtered by: m*,Kind:Function ]", locator->SelectionLine());
    // Sorting rebuilds the index; the filter still holds.
    locator->SortBy(3, true);
    for (int r = 0; r < grid->GetNumberRows(); ++r) EXPECT_EQ("Function", cell(r, 1));
    frame->RunCommand(MENU_REMOVE_FILTER);
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(MENU_REMOVE_FILTER));
    EXPECT_EQ(startingWithM, locator->EntityCount());
}

TEST_F(LocatorGuiTest, PrintToTextFileAndToPostScript)
{
    std::string out = guiTempDir() + "/entities.txt";
    prompts.path = wxString::FromUTF8(out);
    frame->RunCommand(MENU_PRINT_TO_FILE);
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Save as Text File...", prompts.asked[0].message);
    std::string text = readFile(out);
    EXPECT_EQ(0u, text.find("Database: " + guiSampleDir() +
                            "/sample.kdc \n"
                            "Entity List [ Kind: All Entities   Filtered by: * ]\n\nEntity "));
    EXPECT_EQ("Right Click Over an Entity for More Options", frame->StatusText());
    // A file that cannot be written is reported.
    prompts.path = "/nonexistent/folder/entities.txt";
    frame->RunCommand(MENU_PRINT_TO_FILE);
    ASSERT_EQ(3u, prompts.asked.size());
    EXPECT_EQ("Could Not Create Text File\n\n\"/nonexistent/folder/entities.txt\":\n"
              "cannot create a file in folder \"/nonexistent/folder\": No such file or directory",
              prompts.asked[2].message);
    EXPECT_EQ("Print to File Aborted", prompts.asked[2].caption);

    // Printing: pages as the Part counts them, with and without banners.
    std::string ps = guiTempDir() + "/entities.ps";
    size_t rows = locator->List().shown.size();
    ASSERT_GT(rows, 80u);  // more than one page
    ASSERT_TRUE(entityListPrint(frame, locator, frame->OpenFileName(), "", "", ps));
    EXPECT_EQ(locatorPrintPageCount(rows, false, false), countPages(ps));
    ASSERT_TRUE(entityListPrint(frame, locator, frame->OpenFileName(), "Header", "Footer", ps));
    EXPECT_EQ(locatorPrintPageCount(rows, true, true), countPages(ps));
    // An empty list prints nothing.
    locator->SetSearchText("no-such-entity");
    locator->Search();
    EXPECT_FALSE(entityListPrint(frame, locator, frame->OpenFileName(), "", "", ps + "2"));
}

TEST_F(LocatorGuiTest, StatusPanelPicturesAndTexts)
{
    StatusPanel* status = frame->Status();
    ASSERT_TRUE(status->PicturesShown());
    ProjectObject* project = frame->Project();
    ASSERT_NE(nullptr, project);
    // Just built by kenc: the database is fresh, the reports not built.
    EXPECT_TRUE(status->DatabaseFresh());
    EXPECT_FALSE(status->ReportsFresh());
    EXPECT_EQ(0u, status->DatabaseText().find("Database Last Updated: "));
    EXPECT_EQ("Not all Selected Reports are up to date", status->ReportsText());
    EXPECT_TRUE(guiSaveClientPicture(status, "statuspanel_db_fresh"));

    int analyze = 0, reports = 0;
    status->onDatabasePress = [&] { ++analyze; };
    status->onReportsPress = [&] { ++reports; };
    wxMouseEvent move(wxEVT_MOTION);
    status->OnReportsMouse(move);
    EXPECT_EQ("Not all Selected Reports are up to date", frame->StatusText());
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    status->OnDatabaseMouse(press);
    status->OnReportsMouse(press);
    EXPECT_EQ(1, analyze);
    EXPECT_EQ(1, reports);

    status->SetFreshness(false, false, 1700000000, 3);
    status->OnDatabaseMouse(move);
    EXPECT_EQ("Project Not up to Date, 3 Source Files have been changed", frame->StatusText());
    guiPump(30);
    EXPECT_TRUE(guiSaveClientPicture(status, "statuspanel_stale"));
    status->SetFreshness(false, false, -1, 0);
    status->OnDatabaseMouse(move);
    EXPECT_EQ("Project Database has not been built", frame->StatusText());
    status->OnReportsMouse(move);
    EXPECT_EQ("Project Database has not been built", frame->StatusText());
    status->SetFreshness(true, true, 1700000000, 0);
    guiPump(30);
    EXPECT_TRUE(guiSaveClientPicture(status, "statuspanel_fresh"));

    // Without a project the pictures go and the mouse does nothing.
    frame->CloseProject();
    frame->UpdateMenus();
    EXPECT_FALSE(status->PicturesShown());
    frame->SetStatusText("unchanged");
    status->OnDatabaseMouse(move);
    status->OnDatabaseMouse(press);
    EXPECT_EQ("unchanged", frame->StatusText());
    EXPECT_EQ(1, analyze);
}
