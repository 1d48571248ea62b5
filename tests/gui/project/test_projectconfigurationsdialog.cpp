// The Project Configurations dialog: one dialog shown again on the tab asked
// for, Okay storing every tab and saving the project (a refusing tab shown,
// the dialog kept open), the Analyze window after a save for a database
// never built, Cancel discarding, and the dialog closing with its project.
#include "gui/guipch.h"

#include "gui/project/filetypespanel.h"
#include "gui/project/includespanel.h"
#include "gui/project/macrospanel.h"
#include "gui/project/projectconfigurationsdialog.h"
#include "gui/project/projectoptionspanel.h"

#include "projectpaneltest.h"

#include <sys/stat.h>

namespace {

struct ConfigurationsDialogTest : ProjectPanelTest {
    ConfigurationsDialogTest() { mkdir((dir + "/db").c_str(), 0755); }
    // Returns the global pointer and not a new object, so callers can compare two results to see
    // that the dialog was reused. A failed wait is recorded but does not end the test.
    ProjectConfigurationsDialog* show(int tab)
    {
        frame->ShowProjectConfigurationsDialog(tab);
        ProjectConfigurationsDialog* d = theProjectConfigurationsDialog;
        EXPECT_TRUE(d && guiPumpUntil([&] { return d->IsShownOnScreen(); }));
        return d;
    }
    bool closed()
    {
        return guiPumpUntil([] { return theProjectConfigurationsDialog == nullptr; });
    }
    // Whether the Analyze window was asked for (its stand-in says it is
    // not there yet; the real one is a window titled after it).
    bool analyzeAsked()
    {
        for (const std::string& m : asked())
            if (m.find("Analyze") != std::string::npos) return true;
        // This list also holds hidden windows, hence the IsShown check. Lowering the label and
        // looking for "analy" matches both Analyze and Analysis.
        for (wxWindow* w : wxTopLevelWindows)
            if (w->IsShown() && w->GetLabel().Lower().Contains("analy")) return true;
        return false;
    }
};

}  // namespace

TEST_F(ConfigurationsDialogTest, OneDialogShownOnTheTabAskedFor)
{
    ProjectConfigurationsDialog* d = show(ProjectConfigurationsDialog::TAB_DATABASE);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ("Project Configurations", d->GetTitle());
    EXPECT_EQ(ProjectConfigurationsDialog::TAB_DATABASE, d->SelectedTab());
    EXPECT_EQ("db/proj.kdb", d->DatabasePanel()->DatabaseField()->GetValue());
    EXPECT_TRUE(guiSaveWindowPicture(d, "project_configurations_dialog"));
    EXPECT_EQ(d, show(ProjectConfigurationsDialog::TAB_MACROS));
    EXPECT_EQ(ProjectConfigurationsDialog::TAB_MACROS, d->SelectedTab());
    // 99 names no tab: the dialog is still shown, and the tab from the call before stays selected.
    EXPECT_EQ(d, show(99));
    EXPECT_EQ(ProjectConfigurationsDialog::TAB_MACROS, d->SelectedTab());
}

TEST_F(ConfigurationsDialogTest, OkayShowsTheRefusingTabAndKeepsTheDialog)
{
    std::string before = guiReadFile(projectFile);
    ProjectConfigurationsDialog* d = show(ProjectConfigurationsDialog::TAB_MACROS);
    d->DatabasePanel()->DatabaseField()->SetValue(" ");
    click(d->OkayButton());
    EXPECT_EQ((std::vector<std::string>{"Need to enter a valid database file name"}), asked());
    EXPECT_EQ(ProjectConfigurationsDialog::TAB_DATABASE, d->SelectedTab());

    // The record grows over the whole test, so it is emptied before the next exact comparison.
    prompts.asked.clear();
    d->DatabasePanel()->DatabaseField()->SetValue("db/proj.kdb");
    // Leaves the Includes tab in front, so that ending on the Options tab can only come from the
    // refusal.
    d->SelectTab(ProjectConfigurationsDialog::TAB_INCLUDES);
    d->FileTypes()->CExtensionsField()->SetValue("");
    click(d->OkayButton());
    EXPECT_EQ((std::vector<std::string>{"Need to enter a valid file extentsion"}), asked());
    EXPECT_EQ(ProjectConfigurationsDialog::TAB_OPTIONS, d->SelectedTab());
    // Lets pending events run first; a close that was merely delayed would otherwise go unnoticed
    // by the next check.
    guiPump(50);
    EXPECT_EQ(d, theProjectConfigurationsDialog);
    EXPECT_EQ(before, guiReadFile(projectFile));
    EXPECT_FALSE(analyzeAsked());
}

TEST_F(ConfigurationsDialogTest, OkaySavesEveryTabAndAsksForTheAnalysis)
{
    ProjectConfigurationsDialog* d = show(ProjectConfigurationsDialog::TAB_DATABASE);
    d->Macros()->MacroField()->SetValue("NEW");
    d->Macros()->DefinitionField()->SetValue("1");
    click(d->Macros()->AddButton());
    d->Includes()->DirectoryField()->SetValue("extra");
    click(d->Includes()->AddButton());
    d->FileTypes()->LanguageBox()->SetSelection(FileTypesPanel::LANGUAGE_C);
    click(d->OkayButton());
    EXPECT_TRUE(closed());
    std::string text = guiReadFile(projectFile);
    // The newline ending each text pins the end of the value: NEW=10 would not pass for NEW=1.
    for (const char* line : {"Defines:NEW=1\n", "Includes:extra\n", "Language:1\n", "DbFilename:db/proj.kdb\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line;
    EXPECT_TRUE(analyzeAsked()) << "the database was never built";
}

TEST_F(ConfigurationsDialogTest, CancelAndClosingTheProjectDiscardTheEdits)
{
    std::string before = guiReadFile(projectFile);
    ProjectConfigurationsDialog* d = show(ProjectConfigurationsDialog::TAB_DATABASE);
    d->Includes()->DirectoryField()->SetValue("extra");
    click(d->Includes()->AddButton());
    click(d->CancelButton());
    EXPECT_TRUE(closed());
    EXPECT_EQ(before, guiReadFile(projectFile));
    // The added directory lived only in the panel's list, so the project still has its two.
    EXPECT_EQ(2u, project().includes.size());
    EXPECT_FALSE(analyzeAsked());

    show(ProjectConfigurationsDialog::TAB_DATABASE);
    frame->CloseProject();
    // Checked without pumping: CloseProject must have cleared the pointer by the time it returns.
    EXPECT_EQ(nullptr, theProjectConfigurationsDialog);
    guiPump(50);
}
