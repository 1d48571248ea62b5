// The File Types tab: filled from the open project, the extension fields
// editable for mixed sources only, Store writing the record and the project
// model, and the refusal of an empty extension list.
#include "gui/guipch.h"

#include "gui/project/filetypespanel.h"

#include "projectpaneltest.h"

namespace {

// The panel pointer is null until make() runs, so a test calls make() before any other helper
// here.
struct FileTypesPanelTest : ProjectPanelTest {
    FileTypesPanel* panel = nullptr;
    // The panel is filled from project() when it is built. A test that needs another starting
    // state must change project() first.
    FileTypesPanel* make()
    {
        panel = new FileTypesPanel(host, project());
        show(panel);
        return panel;
    }
    // SetSelection sends no event in wxWidgets, so the radio box event is fired by hand. Without
    // it the panel would not react to the new language and the fields would keep their old state.
    void choose(int language)
    {
        panel->LanguageBox()->SetSelection(language);
        fire(panel->LanguageBox(), wxEVT_RADIOBOX, language);
    }
    // Both fields must agree. If they differ, the check fails the test but execution goes on, and
    // the state of the C field is returned.
    bool fieldsEnabled()
    {
        EXPECT_EQ(panel->CExtensionsField()->IsEnabled(), panel->CppExtensionsField()->IsEnabled());
        return panel->CExtensionsField()->IsEnabled();
    }
};

}  // namespace

TEST_F(FileTypesPanelTest, ShowsTheProjectAndEnablesExtensionsForMixedOnly)
{
    make();
    wxRadioBox* box = panel->LanguageBox();
    ASSERT_EQ(3u, box->GetCount());
    EXPECT_EQ("C++", box->GetString(0));
    EXPECT_EQ("C", box->GetString(1));
    EXPECT_EQ("mixed C/C++", box->GetString(2));
    EXPECT_EQ(FileTypesPanel::LANGUAGE_MIXED, box->GetSelection());
    EXPECT_EQ("c", panel->CExtensionsField()->GetValue());
    EXPECT_EQ("cpp cc", panel->CppExtensionsField()->GetValue());
    EXPECT_TRUE(fieldsEnabled());
    EXPECT_TRUE(guiSaveClientPicture(host, "file_types_panel"));
    choose(FileTypesPanel::LANGUAGE_C);
    EXPECT_FALSE(fieldsEnabled());
    choose(FileTypesPanel::LANGUAGE_CPP);
    EXPECT_FALSE(fieldsEnabled());
    choose(FileTypesPanel::LANGUAGE_MIXED);
    EXPECT_TRUE(fieldsEnabled());
}

TEST_F(FileTypesPanelTest, AProjectOfOneLanguageStartsWithTheFieldsDisabled)
{
    project().language = FileTypesPanel::LANGUAGE_C;
    make();
    EXPECT_FALSE(fieldsEnabled());
}

TEST_F(FileTypesPanelTest, StoreWritesLanguageAndExtensionsEvenWhenDisabled)
{
    make();
    // The texts go in while the project is still mixed. Choosing C then disables both fields, and
    // Store must take their contents all the same.
    panel->CExtensionsField()->SetValue("c h");
    panel->CppExtensionsField()->SetValue("cpp hpp");
    choose(FileTypesPanel::LANGUAGE_C);
    ASSERT_TRUE(panel->Store(project()));
    EXPECT_TRUE(prompts.asked.empty());
    // -1 is no row of the radio box, so a getter that left the variable untouched would fail the
    // comparison below.
    int language = -1;
    cparsLanguageGet(&language);
    EXPECT_EQ(FileTypesPanel::LANGUAGE_C, language);
    EXPECT_EQ("c h", modelText(cparsLanguageExtensionsCGet));
    EXPECT_EQ("cpp hpp", modelText(cparsLanguageExtensionsCppGet));
    EXPECT_EQ(FileTypesPanel::LANGUAGE_C, project().language);
    EXPECT_EQ("c h", project().cExtensions);
    EXPECT_EQ("cpp hpp", project().cppExtensions);
}

TEST_F(FileTypesPanelTest, AnEmptyExtensionListIsRefused)
{
    make();
    // One list is empty in turn, then one holds only blanks, which counts as empty too. C++ is
    // chosen in each case, so {"", "cpp"} shows that a list is checked even when the chosen
    // language is not its own.
    struct Case {
        const char *c, *cpp;
    } cases[] = {{"c", ""}, {"", "cpp"}, {"c", "   "}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.c) + "|" + k.cpp);
        // Clearing the log lets each case expect exactly one prompt.
        prompts.asked.clear();
        panel->CExtensionsField()->SetValue(k.c);
        panel->CppExtensionsField()->SetValue(k.cpp);
        choose(FileTypesPanel::LANGUAGE_CPP);
        EXPECT_FALSE(panel->Store(project()));
        ASSERT_EQ(1u, prompts.asked.size());
        EXPECT_EQ("Need to enter a valid file extentsion", prompts.asked[0].message);
        EXPECT_EQ("Warning", prompts.asked[0].caption);
        EXPECT_EQ(k.c, panel->CExtensionsField()->GetValue());
        EXPECT_EQ(k.cpp, panel->CppExtensionsField()->GetValue());
        // The model still says mixed although C++ was chosen: a refused Store changes neither
        // language nor extensions. This also lets the next case start from the same model.
        int language = -1;
        cparsLanguageGet(&language);
        EXPECT_EQ(FileTypesPanel::LANGUAGE_MIXED, language);
        EXPECT_EQ("cpp cc", modelText(cparsLanguageExtensionsCppGet));
    }
}
