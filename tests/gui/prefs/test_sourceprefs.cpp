// The Source File Preferences window on a real settings file and an open
// File Browser: Apply writes every key at once and the open source view
// follows (line numbers, tab width, font size, colours); the stored
// "DEFAULT" background shows no entry; Ok and the close make the next
// command build a fresh window.
#include "gui/guipch.h"

#include "gui/main/mainframe.h"
#include "gui/main/settingsfile.h"
#include "gui/prefs/sourceprefs.h"
#include "gui/main/colourpalette.h"
#include "gui/source/filebrowserframe.h"
#include "gui/source/sourcetextview.h"
#include "gui/main/sourcetoken.h"
#include "gui/support/samplemainframe.h"

namespace {

struct SourcePrefsTest : SampleMainFrameTest {
    SourceFilePreferencesFrame* prefs()
    {
        SourceFilePreferencesFrame* found = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* f = dynamic_cast<SourceFilePreferencesFrame*>(w))
                if (!f->IsBeingDeleted()) found = f;
        return found;
    }
    void choose(wxChoice* choice, const char* name)
    {
        ASSERT_TRUE(choice->SetStringSelection(name)) << name;
        wxCommandEvent e(wxEVT_CHOICE, choice->GetId());
        e.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(e);
    }
    void click(wxButton* button)
    {
        wxCommandEvent e(wxEVT_BUTTON, button->GetId());
        e.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(e);
    }
    // The colour of the first keyword the view shows.
    wxColour keywordColour(SourceTextView* v)
    {
        for (int r = 0; r < v->RowCount(); ++r)
            if (const SourceTokenLine* line = v->RowLine(r))
                for (SourceToken* t = line->firstToken; t; t = t->next)
                    if (t->kind == SourceTokenKind::Keyword && t->colour) return *t->colour;
        return wxColour();
    }
};

}  // namespace

TEST_F(SourcePrefsTest, ApplyWritesEveryKeyAndTheOpenSourceViewFollows)
{
    FileBrowserFrame* browser = fileBrowserOpen(dir + "/src/main.c", 1, "");
    ASSERT_TRUE(guiPumpUntil([&] { return browser->IsShownOnScreen(); }));
    guiPump(50);
    SourceTextView* view = browser->View();
    ASSERT_TRUE(view->LineNumbersOn());
    int oldHeight = view->CharHeight();
    EXPECT_EQ(*wxBLUE, keywordColour(view));

    frame->RunCommand(MENU_SOURCE_PREFERENCES);
    SourceFilePreferencesFrame* f = prefs();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Source File Preferences", f->GetTitle());
    ASSERT_TRUE(guiPumpUntil([&] { return f->IsShownOnScreen(); }));
    guiPump(50);
    SourceFilePreferencesPanel* p = f->panel;
    EXPECT_EQ("2", p->tabField->GetValue());
    EXPECT_TRUE(p->lineNumbersBox->GetValue());
    EXPECT_EQ("12", p->fontChoice->GetStringSelection());
    EXPECT_EQ("BLUE", p->colourChoices[1]->GetStringSelection());
    // A stored "DEFAULT" background: the Background list (without "DEFAULT")
    // shows no entry, the Inactive list shows it.
    EXPECT_EQ(5u, p->colourChoices[6]->GetCount());
    EXPECT_EQ("WHITE", p->colourChoices[6]->GetStringSelection());
    EXPECT_EQ("DEFAULT", p->colourChoices[7]->GetStringSelection());
    EXPECT_FALSE(p->applyButton->IsEnabled());
    EXPECT_TRUE(guiSaveWindowPicture(f, "source-file-preferences"));

    choose(p->colourChoices[1], "RED");
    EXPECT_TRUE(p->applyButton->IsEnabled());
    p->tabField->SetValue("4");
    p->lineNumbersBox->SetValue(false);
    choose(p->fontChoice, "14");
    click(p->applyButton);
    EXPECT_FALSE(p->applyButton->IsEnabled());

    SettingsFile onDisk("kenwise_c", settingsDir);
    int tab = 0, numbers = 1, font = 0;
    EXPECT_EQ(1, onDisk.ReadInt("SOURCEFILE", "tabspace", &tab));
    EXPECT_EQ(1, onDisk.ReadInt("SOURCEFILE", "linenumbers", &numbers));
    EXPECT_EQ(1, onDisk.ReadInt("SOURCE_FONT", "source_font", &font));
    EXPECT_EQ(4, tab);
    EXPECT_EQ(0, numbers);
    EXPECT_EQ(14, font);
    const char* expected[] = {"BLACK", "RED", "MAGENTA", "RED", "BLACK", "FOREST GREEN", "WHITE", "DEFAULT"};
    for (int i = 0; i < SOURCEPREFS_COLOURS; ++i) {
        std::string name;
        EXPECT_EQ(1, onDisk.ReadString("COLORS", SourceFilePreferencesPanel::ColourKeys[i], name));
        EXPECT_EQ(expected[i], name) << SourceFilePreferencesPanel::ColourKeys[i];
    }

    EXPECT_EQ(14, frame->SourceFontSize());
    EXPECT_FALSE(view->LineNumbersOn());
    EXPECT_EQ(4, view->TabSize());
    EXPECT_GT(view->CharHeight(), oldHeight);
    EXPECT_EQ(*wxRED, keywordColour(view));

    // A tab size that is no number is refused: said, nothing stored, the
    // window stays; a good one closes it and the next command builds a
    // fresh window.
    p->tabField->SetValue("no number");
    click(p->okButton);
    guiPump(20);
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("The Tab Size must be a whole number from 1 to 64.", prompts.asked[0].message);
    EXPECT_EQ(f, prefs());
    EXPECT_EQ(4, view->TabSize());
    p->tabField->SetValue("3");
    click(p->okButton);
    ASSERT_TRUE(guiPumpUntil([&] { return prefs() == nullptr; }));
    guiPump(50);
    EXPECT_TRUE(guiSaveWindowPicture(browser, "source-file-preferences-applied"));
    SettingsFile again("kenwise_c", settingsDir);
    EXPECT_EQ(1, again.ReadInt("SOURCEFILE", "tabspace", &tab));
    EXPECT_EQ(3, tab);
    EXPECT_EQ(3, view->TabSize());
    frame->RunCommand(MENU_SOURCE_PREFERENCES);
    ASSERT_NE(nullptr, prefs());
    EXPECT_EQ("3", prefs()->panel->tabField->GetValue());
    EXPECT_EQ(1u, prompts.asked.size());
}
