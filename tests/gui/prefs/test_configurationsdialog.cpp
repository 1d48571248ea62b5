// The Configurations dialog on a real settings file: the tool store's
// renumbering, the Tools tab's saving rules (select, New, Delete, Apply,
// Okay, Cancel), the Popup Menu tab's lists and order, the popup menus of
// the source windows following each change, the External Tool Parameters
// window, and the Options menu command.
#include "gui/guipch.h"

#include "gui/prefs/configurationsdialog.h"
#include "gui/main/mainframe.h"
#include "gui/main/settingsfile.h"
#include "gui/prefs/toolparamsframe.h"
#include "gui/source/sourcetool.h"
#include "gui/support/samplemainframe.h"

#include <wx/clipbrd.h>
#include <wx/notebook.h>
#include <wx/testing.h>

namespace {

// The three texts of one tool. A key that the file lacks leaves its text empty, so an absent
// command or parameter looks the same here as a blank one.
struct Tool {
    std::string menu, command, parameters;
};

// The tools and popup numbers as the file on disk holds them.
struct Stored {
    // Index i holds the tool numbered i + 1 in the file.
    std::vector<Tool> tools;
    // The 1-based tool numbers in menu order: with Edit, Grep and Lint stored, {3, 1} means Lint
    // first, then Edit.
    std::vector<int> popup;
};

// Opens a SettingsFile of its own on the directory instead of asking the frame's object, so a
// check sees what has reached the disk at that moment.
Stored readStored(const std::string& dir)
{
    SettingsFile s("kenwise_c", dir);
    Stored out;
    std::vector<std::string> menus = toolMenuTexts(s);
    // The number of menu texts sets how many tools are read; the other two sections are then
    // looked up under the same number, "1" for index 0.
    for (size_t i = 0; i < menus.size(); ++i) {
        Tool t{menus[i], "", ""};
        s.ReadString("TOOL_COMMAND", std::to_string(i + 1), t.command);
        s.ReadString("TOOL_PARAMETER", std::to_string(i + 1), t.parameters);
        out.tools.push_back(t);
    }
    out.popup = toolPopupNumbers(s);
    return out;
}

// Copies the entries into plain strings so that one comparison covers the texts, their order and
// their count.
std::vector<std::string> listed(const wxListBox* list)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < list->GetCount(); ++i) out.push_back(std::string(list->GetString(i).utf8_str()));
    return out;
}

// A click on a list entry as the user makes it: selection, then the event.
void select(wxListBox* list, int n)
{
    // SetSelection sends no event in wxWidgets, so the event is built by hand. The selection has
    // to be in place first, for a handler that asks the list instead of the event.
    list->SetSelection(n);
    wxCommandEvent e(wxEVT_LISTBOX, list->GetId());
    e.SetEventObject(list);
    e.SetInt(n);
    list->GetEventHandler()->ProcessEvent(e);
}

// ProcessEvent runs the handler before it returns, so checks can follow directly. It does not look
// at whether the button is enabled, which is why the tests check IsEnabled separately.
void click(wxButton* button)
{
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(e);
}

struct ConfigurationsTest : SampleMainFrameTest {
    // Set by open(). A test that closes the dialog through Okay or Cancel sets it back to null, so
    // that TearDown does not touch a deleted window.
    ConfigurationsDialog* dialog = nullptr;

    // Tools "Edit", "Grep", "Lint" (popup: Lint, Edit) written before the
    // dialog reads them.
    void seedThreeTools()
    {
        SettingsFile& s = *frame->Settings();
        toolWrite(s, 1, "Edit", "/usr/bin/editor", "$CurFile +$CurLine");
        toolWrite(s, 2, "Grep", "/bin/grep", "-n $DeclFile");
        toolWrite(s, 3, "Lint", "/usr/bin/lint", "$DeclFile");
        // In this section the key is the position on the menu and the value is the tool's number:
        // position 1 names tool 3 (Lint), position 2 names tool 1 (Edit).
        s.WriteInt("POPUP_TOOL_MENU", "1", 3);
        s.WriteInt("POPUP_TOOL_MENU", "2", 1);
        // Comes after the last write, so that the frame takes in the complete set before open()
        // builds the dialog.
        frame->ReloadSettings();
    }
    ConfigurationsDialog* open()
    {
        // Shown without a modal loop, so the test itself goes on driving the controls. The pumping
        // lets the window appear and settle before a picture is taken.
        dialog = new ConfigurationsDialog(frame);
        dialog->Show();
        EXPECT_TRUE(guiPumpUntil([&] { return dialog->IsShownOnScreen(); }));
        guiPump(50);
        return dialog;
    }
    // Asks the frame's live settings, where readStored() asks the disk; the tests use both to show
    // that the two agree after a change.
    std::vector<std::string> popupLabels()
    {
        std::vector<std::string> out;
        for (const SourceToolItem& t : sourcePopupTools(*frame->Settings())) out.push_back(t.label);
        return out;
    }
    void TearDown() override
    {
        // The dialog has the frame as its parent, so it goes before the base class tears down.
        // Destroy() only queues a top-level window for deletion; the pumping afterwards lets that
        // happen.
        if (dialog && !dialog->IsBeingDeleted()) dialog->Destroy();
        guiPump(20);
        SampleMainFrameTest::TearDown();
    }
};

}  // namespace

TEST(ToolStore, DeletingRenumbersToolsAndPopupEntriesWithoutGaps)
{
    std::string dir = guiTempDir();
    SettingsFile s("kenwise_c", dir);
    for (int n = 1; n <= 4; ++n) toolWrite(s, n, "T" + std::to_string(n), "c" + std::to_string(n), "p");
    s.DeleteKey("TOOL_PARAMETER", "4");  // a tool without parameters moves as it is
    int popup[] = {2, 4, 1, 3};
    for (int i = 0; i < 4; ++i) s.WriteInt("POPUP_TOOL_MENU", std::to_string(i + 1), popup[i]);

    // Tool 1 keeps its number, tool 3 becomes 2 and tool 4 becomes 3. The last number must then be
    // free in each of the three sections.
    toolDelete(s, 2);
    EXPECT_EQ((std::vector<std::string>{"T1", "T3", "T4"}), toolMenuTexts(s));
    std::string value;
    // ReadString returns 1 when the key was found and 0 when it was not, which tells an absent key
    // from an empty text.
    EXPECT_EQ(1, s.ReadString("TOOL_COMMAND", "2", value));
    EXPECT_EQ("c3", value);
    // Number 3 held "p" from the old tool 3. Moving T4 there has to remove that key, or T4 would
    // take over parameters it never had.
    EXPECT_EQ(0, s.ReadString("TOOL_PARAMETER", "3", value)) << "tool 4 had no parameters";
    EXPECT_EQ(0, s.ReadString("TOOL_MENU", "4", value));
    EXPECT_EQ(0, s.ReadString("TOOL_COMMAND", "4", value));
    // The entry of tool 2 went, the others name their tools' new numbers.
    EXPECT_EQ((std::vector<int>{3, 1, 2}), toolPopupNumbers(s));
    EXPECT_EQ(3, s.CountKeys("POPUP_TOOL_MENU"));

    toolDelete(s, 9);  // no such tool: nothing changes
    EXPECT_EQ(3u, toolMenuTexts(s).size());
}

TEST(ToolStore, StoringThePopupListDropsUnknownTextsAndClearsOddKeys)
{
    std::string dir = guiTempDir();
    SettingsFile s("kenwise_c", dir);
    s.WriteString("POPUP_TOOL_MENU", "x", "junk");  // not a number: must still go
    s.WriteInt("POPUP_TOOL_MENU", "7", 1);
    // Two tools named alike: the popup entry resolves to the first.
    toolPopupStore(s, {"Lint", "Gone", "Edit"}, {"Edit", "Lint", "Edit"});
    // "Lint" is tool 2, "Gone" matches no tool and is dropped, and "Edit" names both 1 and 3 and
    // takes 1.
    EXPECT_EQ((std::vector<int>{2, 1}), toolPopupNumbers(s));
    // Counting the raw keys shows that "x" and "7" are gone too; only positions 1 and 2 remain.
    EXPECT_EQ(2, s.CountKeys("POPUP_TOOL_MENU"));
}

TEST_F(ConfigurationsTest, SelectingAnotherToolSavesTheEditsAndTheFileFollowsAtOnce)
{
    seedThreeTools();
    open();
    ToolsPanel* t = dialog->tools;
    EXPECT_EQ((std::vector<std::string>{"Edit", "Grep", "Lint"}), listed(t->toolList));
    // No tool is selected when the dialog opens, so there is nothing to edit or to apply yet.
    EXPECT_FALSE(t->menuField->IsEnabled());
    EXPECT_FALSE(t->applyButton->IsEnabled());
    EXPECT_EQ("Tools", dialog->tabs->GetPageText(size_t(dialog->tabs->GetSelection())));
    EXPECT_TRUE(guiSaveWindowPicture(dialog, "configurations-tools-empty"));

    select(t->toolList, 1);
    EXPECT_EQ("Grep", t->menuField->GetValue());
    EXPECT_EQ("/bin/grep", t->commandField->GetValue());
    EXPECT_EQ("-n $DeclFile", t->parameterField->GetValue());
    EXPECT_FALSE(t->popupBox->GetValue());
    EXPECT_FALSE(t->applyButton->IsEnabled()) << "filling the fields is no edit";
    select(t->toolList, 2);
    EXPECT_TRUE(t->popupBox->GetValue()) << "Lint is on the popup menus";

    select(t->toolList, 1);
    // SetValue on a text field sends the same text event as typing, so the panel's edit handling
    // runs without further help.
    t->menuField->SetValue("Grep it");
    EXPECT_TRUE(t->applyButton->IsEnabled());
    EXPECT_EQ("Grep it", t->toolList->GetString(1)) << "the list shows the text as it is typed";
    t->commandField->SetValue("/usr/bin/grep");
    EXPECT_TRUE(guiSaveWindowPicture(dialog, "configurations-tools"));
    // Moving to another entry is the save here; Apply has not been clicked, yet the file must
    // already hold both edits.
    select(t->toolList, 0);
    Stored s = readStored(settingsDir);
    ASSERT_EQ(3u, s.tools.size());
    EXPECT_EQ("Grep it", s.tools[1].menu);
    EXPECT_EQ("/usr/bin/grep", s.tools[1].command);
    EXPECT_EQ((std::vector<int>{3, 1}), s.popup) << "the saved tool's box was off: the popup is unchanged";

    // Ticking the box and applying puts the tool on the popup menus that the
    // source windows build from the settings.
    select(t->toolList, 1);
    // A check box sends no event when SetValue changes it, unlike a text field, so the handler is
    // called directly.
    t->popupBox->SetValue(true);
    t->OnPopupCheck();
    EXPECT_TRUE(t->applyButton->IsEnabled());
    click(t->applyButton);
    EXPECT_FALSE(t->applyButton->IsEnabled());
    // A newly ticked tool goes to the end of the menu: {3, 1} becomes {3, 1, 2}, and the entry
    // shows the renamed text.
    EXPECT_EQ((std::vector<std::string>{"Lint", "Edit", "Grep it"}), popupLabels());
    EXPECT_EQ((std::vector<int>{3, 1, 2}), readStored(settingsDir).popup);
}

TEST_F(ConfigurationsTest, DeleteRenumbersNewIsWrittenOnlyWhenSavedAndCancelKeepsStoredChanges)
{
    seedThreeTools();
    open();
    ToolsPanel* t = dialog->tools;
    select(t->toolList, 1);
    click(t->deleteButton);
    // Tools count from 1, so 0 stands for no current tool; the fields are emptied and disabled to
    // match.
    EXPECT_EQ(0, t->CurrentTool());
    EXPECT_EQ((std::vector<std::string>{"Edit", "Lint"}), listed(t->toolList));
    EXPECT_EQ("", t->menuField->GetValue());
    EXPECT_FALSE(t->menuField->IsEnabled());
    Stored s = readStored(settingsDir);
    ASSERT_EQ(2u, s.tools.size());
    EXPECT_EQ("Lint", s.tools[1].menu);
    EXPECT_EQ("/usr/bin/lint", s.tools[1].command);
    // Lint moved from number 3 to 2 when Grep went, so the popup {3, 1} turns into {2, 1} and
    // still reads Lint, Edit.
    EXPECT_EQ((std::vector<int>{2, 1}), s.popup);
    EXPECT_EQ((std::vector<std::string>{"Lint", "Edit"}), popupLabels());

    click(t->newButton);
    // Two tools are left, so the new one gets the next number, 3, although nothing is written for
    // it yet.
    EXPECT_EQ(3, t->CurrentTool());
    EXPECT_EQ("New Tool Menu Item", t->menuField->GetValue());
    EXPECT_TRUE(t->popupBox->GetValue());
    EXPECT_TRUE(t->applyButton->IsEnabled());
    t->commandField->SetValue("/usr/bin/true");
    dialog->OnCancel();
    // Dropped before the pumping, which may delete the dialog; TearDown must not see the old
    // pointer.
    dialog = nullptr;
    guiPump(20);
    s = readStored(settingsDir);
    EXPECT_EQ(2u, s.tools.size()) << "the new tool was never saved";
    EXPECT_EQ("Lint", s.tools[1].menu) << "the deletion stays";

    // New and Okay write the tool under the list count, with its popup entry.
    open();
    // The earlier panel belonged to the first dialog, so the pointer has to be fetched again from
    // the new one.
    t = dialog->tools;
    click(t->newButton);
    t->menuField->SetValue("Format");
    t->commandField->SetValue("/usr/bin/indent");
    t->parameterField->SetValue("$CurFile");
    click(dialog->okayButton);
    dialog = nullptr;
    guiPump(20);
    s = readStored(settingsDir);
    ASSERT_EQ(3u, s.tools.size());
    EXPECT_EQ("Format", s.tools[2].menu);
    EXPECT_EQ("/usr/bin/indent", s.tools[2].command);
    EXPECT_EQ("$CurFile", s.tools[2].parameters);
    // The box of a new tool starts ticked, so Okay also appends it to the popup menu without a
    // click on the box.
    EXPECT_EQ((std::vector<std::string>{"Lint", "Edit", "Format"}), popupLabels());
}

TEST_F(ConfigurationsTest, PopupTabAddsOnceMovesAndRemovesWithTheButtonsFollowingTheSelection)
{
    seedThreeTools();
    open();
    PopupMenuPanel* p = dialog->popup;
    EXPECT_EQ((std::vector<std::string>{"Lint", "Edit"}), listed(p->popupList));
    EXPECT_EQ((std::vector<std::string>{"Edit", "Grep", "Lint"}), listed(p->availableList));
    for (wxButton* b : {p->addButton, p->removeButton, p->upButton, p->downButton}) EXPECT_FALSE(b->IsEnabled());
    dialog->tabs->SetSelection(1);
    guiPump(50);

    select(p->availableList, 0);  // "Edit" is there already
    EXPECT_TRUE(p->addButton->IsEnabled());
    // Adding a tool that is on the menu already leaves the count at 2, but still clears the
    // selection and so turns the button off.
    click(p->addButton);
    EXPECT_EQ(2u, p->popupList->GetCount());
    EXPECT_FALSE(p->addButton->IsEnabled());
    select(p->availableList, 1);
    click(p->addButton);
    EXPECT_EQ((std::vector<std::string>{"Lint", "Edit", "Grep"}), listed(p->popupList));
    EXPECT_EQ(wxNOT_FOUND, p->availableList->GetSelection());

    select(p->popupList, 0);
    EXPECT_FALSE(p->upButton->IsEnabled());
    EXPECT_TRUE(p->downButton->IsEnabled());
    EXPECT_TRUE(p->removeButton->IsEnabled());
    EXPECT_FALSE(p->addButton->IsEnabled());
    click(p->downButton);
    EXPECT_EQ((std::vector<std::string>{"Edit", "Lint", "Grep"}), listed(p->popupList));
    // The selection travels with the moved entry, from index 0 to 1, so a further click would move
    // the same tool again.
    EXPECT_EQ(1, p->popupList->GetSelection());
    // Each move reaches the file at once, without Okay: Edit, Lint, Grep are the tools 1, 3 and 2.
    EXPECT_EQ((std::vector<int>{1, 3, 2}), readStored(settingsDir).popup);
    EXPECT_EQ((std::vector<std::string>{"Edit", "Lint", "Grep"}), popupLabels());
    select(p->popupList, 2);
    EXPECT_FALSE(p->downButton->IsEnabled());
    click(p->upButton);
    EXPECT_EQ((std::vector<std::string>{"Edit", "Grep", "Lint"}), listed(p->popupList));
    EXPECT_TRUE(guiSaveWindowPicture(dialog, "configurations-popup"));

    // Entry 0 is removed twice: first Edit, then Grep, which has moved up into its place. Lint,
    // tool 3, remains.
    select(p->popupList, 0);
    click(p->removeButton);
    select(p->popupList, 0);
    click(p->removeButton);
    EXPECT_EQ((std::vector<std::string>{"Lint"}), listed(p->popupList));
    select(p->popupList, 0);
    EXPECT_TRUE(p->removeButton->IsEnabled());
    // A single entry is both first and last, so neither move is possible while Remove still is.
    EXPECT_FALSE(p->upButton->IsEnabled());
    EXPECT_FALSE(p->downButton->IsEnabled());
    EXPECT_EQ((std::vector<int>{3}), readStored(settingsDir).popup);
}

TEST_F(ConfigurationsTest, TheHelpWindowIsOneWindowThatHidesOnCloseAndCopies)
{
    open();
    ToolsPanel* t = dialog->tools;
    click(t->helpButton);
    ToolParametersFrame* help = t->HelpFrame();
    ASSERT_NE(nullptr, help);
    EXPECT_EQ("External Tool Parameters", help->GetTitle());
    EXPECT_TRUE(guiPumpUntil([&] { return help->IsShownOnScreen(); }));
    wxString text = help->text->GetValue();
    const char* words[] = {"$CurCol", "$CurFile", "$CurLine", "$DeclCol", "$DeclFile", "$DeclLine"};
    // Holds where the previous word was found. Each word's first occurrence must not lie before
    // it, so the text has to explain them in the order of the array.
    size_t last = 0;
    for (const char* w : words) {
        size_t at = text.find(w);
        ASSERT_NE(wxString::npos, at) << w;
        EXPECT_GE(at, last) << w << " in order";
        last = at;
    }
    guiPump(50);
    EXPECT_TRUE(guiSaveWindowPicture(help, "tool-parameters"));

    // The end position is exclusive: 0 to 7 covers the seven characters of "$CurCol", with which
    // the text must therefore begin.
    help->text->SetSelection(0, 7);
    help->RunCommand(TOOLPARAMS_COPY);
    // The clipboard is shared with the rest of the desktop and may be busy; its content is checked
    // only when it opens, and it must be closed again afterwards.
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        EXPECT_TRUE(wxTheClipboard->GetData(data));
        EXPECT_EQ("$CurCol", data.GetText());
        wxTheClipboard->Close();
    }

    help->Close();
    guiPump(20);
    EXPECT_FALSE(help->IsShown());
    click(t->helpButton);
    // Closing only hid the window, so the same object comes back; the pointer taken at the start
    // stays valid throughout.
    EXPECT_EQ(help, t->HelpFrame());
    EXPECT_TRUE(help->IsShown());
    help->RunCommand(TOOLPARAMS_CLOSE);
    EXPECT_FALSE(help->IsShown());
}

TEST_F(ConfigurationsTest, TheOptionsMenuOpensTheDialogModally)
{
    seedThreeTools();
    struct Check : wxExpectModalBase<ConfigurationsDialog, Check> {
        explicit Check(std::vector<std::string>* seen) : seen(seen) {}
        // Runs in place of the modal loop, while the dialog still exists, and its result becomes
        // that of ShowModal. The method is const, so the list goes out through the pointer to the
        // test's vector.
        int OnInvoked(ConfigurationsDialog* d) const override
        {
            *seen = listed(d->tools->toolList);
            return wxID_CANCEL;
        }
        std::vector<std::string>* seen;
    };
    std::vector<std::string> seen;
    // The macro fails the test if the command does not bring up the expected dialog, so the check
    // cannot be skipped unnoticed.
    wxTEST_DIALOG(frame->RunCommand(MENU_CONFIGURATIONS), Check(&seen));
    EXPECT_EQ((std::vector<std::string>{"Edit", "Grep", "Lint"}), seen);
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(ConfigurationsTest, ToolBrowseShowsProgramsWithoutADotInTheirNames)
{
    open();
    ToolsPanel* t = dialog->tools;
    click(t->newButton);
    // The prepared answer to the file prompt; it has to be set before Browse is clicked.
    prompts.path = "/usr/bin/grep";
    click(t->browseButton);
    ASSERT_FALSE(prompts.asked.empty());
    EXPECT_EQ("Select an Application Tool", prompts.asked.back().message);
    // "*.*" would hide every program whose name has no dot.
    EXPECT_EQ("*", prompts.asked.back().wildcard);
    EXPECT_EQ("/usr/bin/grep", t->commandField->GetValue());
}
