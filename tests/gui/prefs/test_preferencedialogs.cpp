// The small dialogs of the Options and Project menus on a real settings file
// and the sample database: Software Preferences, the page banners (which
// reach a printout), the library selection and the Project Summary.
#include "gui/guipch.h"

#include "foundation/qmshome.h"
#include "gui/prefs/bannersdialog.h"
#include "gui/prefs/librarydialog.h"
#include "gui/main/mainframe.h"
#include "gui/project/projectsummary.h"
#include "gui/main/settingsfile.h"
#include "gui/prefs/softwareprefs.h"
#include "gui/source/sourceprintout.h"
#include "gui/support/samplemainframe.h"

#include <wx/scrolwin.h>
#include <wx/testing.h>

#include <fstream>
#include <sys/stat.h>

namespace {

// Takes any window, so the result of buttonLabelled() fits directly. That result must not be null,
// since it is used without a check.
void click(wxWindow* button)
{
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(e);
}

// Searches the window itself, then its children depth first, and returns the first button whose
// label matches exactly, or null. A mnemonic mark in a label counts as part of it.
wxButton* buttonLabelled(wxWindow* w, const wxString& label)
{
    if (auto* b = dynamic_cast<wxButton*>(w))
        if (b->GetLabel() == label) return b;
    for (wxWindow* c : w->GetChildren())
        if (wxButton* b = buttonLabelled(c, label)) return b;
    return nullptr;
}

// A template so that the caller gets the dialog back under its own type and can reach its fields.
// The dialog is shown without a modal loop, and the test goes on once it is on screen.
template <class D> D* showDialog(D* d)
{
    d->Show();
    EXPECT_TRUE(guiPumpUntil([&] { return d->IsShownOnScreen(); }));
    guiPump(50);
    return d;
}

int countPages(const std::string& ps)
{
    std::string text = guiReadFile(ps);
    int n = 0;
    // PostScript marks each page with a "%%Page:" comment. The colon keeps the "%%Pages:" total
    // from being counted, and searching on from at + 1 avoids finding the same mark again.
    for (size_t at = text.find("%%Page:"); at != std::string::npos; at = text.find("%%Page:", at + 1)) ++n;
    return n;
}

struct PreferenceDialogsTest : SampleMainFrameTest {
    // Reads through a new SettingsFile, so the answer comes from the disk. An absent key leaves
    // "<missing>" in place, which tells it apart from a key stored with an empty text.
    std::string stored(const char* section, const char* key)
    {
        SettingsFile s("kenwise_c", settingsDir);
        std::string value = "<missing>";
        s.ReadString(section, key, value);
        return value;
    }
};

struct ProjectSummaryOnProjectTest : PreferenceDialogsTest {
    // The constructor runs before googletest calls SetUp, so the name is in place by the time the
    // fixture is set up.
    ProjectSummaryOnProjectTest() { openName = "sample.kdc"; }
};

}  // namespace

TEST_F(PreferenceDialogsTest, SoftwarePreferencesStoreProgramsAndBlankForNone)
{
    frame->Prefs().htmlBrowser = "/opt/old/html-viewer";
    auto* d = showDialog(new SoftwarePreferencesDialog(frame));
    EXPECT_EQ("Software Preferences", d->GetTitle());
    EXPECT_EQ("/opt/old/html-viewer", d->htmlField->GetValue());
    EXPECT_FALSE(d->mainViewsBox->GetValue());
    EXPECT_TRUE(guiSaveWindowPicture(d, "software-preferences"));

    // The blank in the file name is deliberate: the path must come through the field, the
    // preferences and the file in one piece.
    prompts.path = "/usr/local/bin/pdf viewer";
    d->OnBrowsePdf();
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Select Pdf Browser", prompts.asked[0].message);
    EXPECT_EQ("/usr/local/bin/pdf viewer", d->pdfField->GetValue());
    // An empty path makes the file prompt answer as if the user had cancelled it.
    prompts.path.clear();
    d->OnBrowseText();  // cancelled: the field keeps its text
    EXPECT_EQ("Select Browser", prompts.asked[1].message);

    // A field of blanks only counts as no program, while in the next one the leading blanks go and
    // the blank inside the path stays.
    d->htmlField->SetValue("   ");
    d->textField->SetValue("  /usr/bin/text viewer");
    d->mainViewsBox->SetValue(true);
    click(buttonLabelled(d, "Okay"));
    guiPump(20);

    EXPECT_EQ("", frame->Prefs().htmlBrowser);
    EXPECT_EQ("/usr/bin/text viewer", frame->Prefs().textBrowser);
    EXPECT_EQ("/usr/local/bin/pdf viewer", frame->Prefs().pdfBrowser);
    EXPECT_EQ(1, frame->Prefs().openMainViews);
    std::string file = guiReadFile(settingsDir + "/kenwise_c.ini");
    // Looks at the raw file, because reading the key back gives an empty text and would not show
    // that the line is there at all.
    EXPECT_NE(std::string::npos, file.find("[HTML_BROWSER]\nbrowser = ")) << file;
    EXPECT_EQ("", stored("HTML_BROWSER", "browser")) << "one blank reads back as none";
    // The test never touched this field; it is still written, since an absent key would read as
    // "<missing>".
    EXPECT_EQ("", stored("SOURCE_EDITOR", "source_editor"));
    EXPECT_EQ("/usr/bin/text viewer", stored("TEXT_BROWSER", "text_browser"));
    EXPECT_EQ("/usr/local/bin/pdf viewer", stored("PDF_BROWSER", "pdf_browser"));
    EXPECT_EQ("1", stored("MAIN_VIEWS_ONOPEN", "show"));

    // Cancel through the menu command changes nothing.
    wxTEST_DIALOG(frame->RunCommand(MENU_SOFTWARE_PREFERENCES),
                  wxExpectDismissableModal<SoftwarePreferencesDialog>(wxID_CANCEL));
    // The command ran the dialog modally and it was dismissed with Cancel, so the value saved
    // before must still stand.
    EXPECT_EQ("/usr/bin/text viewer", frame->Prefs().textBrowser);
}

TEST_F(PreferenceDialogsTest, BannersAreStoredAndReachTheNextPrintout)
{
    // Exactly one full page without banners, so that the loss of even a single line per page shows
    // up as a second page.
    std::vector<std::string> lines(76, "int x;");
    std::string ps = settingsDir + "/page.ps";
    {
        // The first printout runs before any banner is set and gives the count to compare with;
        // the same lines and the same output file are used again later.
        SourcePrintout plain(lines, "banners");
        ASSERT_TRUE(sourcePrint(frame, plain, ps));
        EXPECT_EQ(1, countPages(ps));
    }

    auto* d = showDialog(new BannerDialog(frame));
    EXPECT_EQ("Printing Page Banners Preferences", d->GetTitle());
    EXPECT_FALSE(d->headerBox->GetValue());
    EXPECT_TRUE(guiSaveWindowPicture(d, "page-banners"));
    d->headerBox->SetValue(true);
    d->headerField->SetValue("Kenwise header banner");
    d->footerBox->SetValue(true);  // an empty footer that is on stays as it is
    d->OnOkay();
    guiPump(20);

    EXPECT_EQ("Kenwise header banner", frame->Prefs().headerBanner);
    EXPECT_EQ(1, frame->Prefs().printHeader);
    EXPECT_EQ(1, frame->Prefs().printFooter);
    EXPECT_EQ("Kenwise header banner", stored("BANNER_TEXT", "header"));
    // Empty and not "<missing>": the footer's key is written although its text is blank.
    EXPECT_EQ("", stored("BANNER_TEXT", "footer"));
    EXPECT_EQ("1", stored("USE_BANNER", "header"));
    EXPECT_EQ("1", stored("USE_BANNER", "footer"));

    // 76 lines fit one page without banners; with both on, 74 do.
    SourcePrintout banners(lines, "banners");
    ASSERT_TRUE(sourcePrint(frame, banners, ps));
    // The first page takes 74 of the 76 lines and the remaining 2 go to a second page.
    EXPECT_EQ(2, countPages(ps));
    EXPECT_NE(std::string::npos, guiReadFile(ps).find("Kenwise header banner"));

    // The dialog shows what is stored; Cancel keeps it.
    d = showDialog(new BannerDialog(frame));
    EXPECT_EQ("Kenwise header banner", d->headerField->GetValue());
    EXPECT_TRUE(d->footerBox->GetValue());
    // Typed but never confirmed, so neither the preferences nor the next dialog may show it.
    d->headerField->SetValue("dropped");
    d->OnCancel();
    guiPump(20);
    EXPECT_EQ("Kenwise header banner", frame->Prefs().headerBanner);
    wxTEST_DIALOG(frame->RunCommand(MENU_BANNER_OPTIONS), wxExpectDismissableModal<BannerDialog>(wxID_CANCEL));
}

TEST_F(PreferenceDialogsTest, LibrarySelectionRefusesNothingAndStoresPerDatabase)
{
    // The sample's C and C++ database has no libraries: only the buttons.
    auto* d = showDialog(new LibrarySelectionDialog(frame));
    EXPECT_EQ("View Entities From The Following Selected Libraries", d->GetTitle());
    EXPECT_TRUE(d->boxes.empty());
    // OnOkay() returns false when it refuses, and the dialog stays open. With no boxes there is
    // nothing to tick, so the message is certain to come.
    EXPECT_FALSE(d->OnOkay());
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Must Select At Least One Library To Continue", prompts.asked[0].message);
    EXPECT_EQ("Nothing Selected", prompts.asked[0].caption);
    EXPECT_TRUE(d->IsShown());
    // The refused Okay left the dialog open, so the test removes it before it creates the next
    // one.
    d->Destroy();

    std::vector<std::string> names;
    // Thirty names, enough to make the list scroll; the third is "standard", which puts it at
    // index 2 with a label of its own.
    for (int i = 1; i <= 30; ++i) names.push_back(i == 3 ? "standard" : "lib" + std::to_string(i));
    {
        SettingsFile& s = *frame->Settings();
        // Two entries to tell apart when the selection is saved: one of another database, which
        // must survive, and a left-over high number of this database, which must go.
        s.WriteString("LIBRARIES_AT_STARTUP", "/other/db.kdb_0", "libX");
        s.WriteString("LIBRARIES_AT_STARTUP", frame->DatabaseFileName() + "_5", "stale");
        frame->ReloadSettings();
    }
    // This time the names are handed in, so the dialog offers libraries that the open database
    // does not have.
    d = showDialog(new LibrarySelectionDialog(frame, names));
    EXPECT_EQ(2, d->standardIndex);
    EXPECT_EQ("View entities from Standard Library", d->boxes[2]->GetLabel());
    EXPECT_TRUE(guiSaveWindowPicture(d, "library-selection"));
    d->OnSelectAll();
    EXPECT_FALSE(d->boxes[2]->GetValue());
    // Select All leaves the standard library unticked: 30 boxes less one give 29.
    EXPECT_EQ(29u, d->Selection().size());

    // Scrolling by one position moves the library boxes one row up.
    int y0 = d->boxes[0]->GetPosition().y, y1 = d->boxes[1]->GetPosition().y;
    d->list->Scroll(0, 1);
    guiPump(20);
    // The height of one scroll position in pixels, asked from the list so that the check does not
    // depend on font or theme; the horizontal step is not needed.
    int step = 0;
    d->list->GetScrollPixelsPerUnit(nullptr, &step);
    EXPECT_EQ(y0 - step, d->boxes[0]->GetPosition().y);
    EXPECT_EQ(y1 - step, d->boxes[1]->GetPosition().y);

    for (wxCheckBox* b : d->boxes) b->SetValue(false);
    d->boxes[2]->SetValue(true);
    d->boxes[4]->SetValue(true);
    // Okay asks before it closes the windows. Declining must leave the dialog open and the frame's
    // selection empty, so that the second try starts from the same state.
    prompts.button = wxCANCEL;  // the user declines to reload
    EXPECT_FALSE(d->OnOkay());
    EXPECT_TRUE(d->IsShown());
    EXPECT_TRUE(frame->SelectedLibraries().empty());
    prompts.button = wxOK;
    EXPECT_TRUE(d->OnOkay());
    guiPump(50);
    EXPECT_EQ("Close all Windows and Open Selected Libraries", prompts.asked.back().message);
    // Library numbers count from 1, so the boxes 2 and 4 give the numbers 3 and 5.
    EXPECT_EQ((std::vector<int>{3, 5}), frame->SelectedLibraries());
    EXPECT_TRUE(frame->IsDatabaseOpen()) << "the database was opened again";
    EXPECT_EQ("Right Click Over an Entity for More Options", frame->StatusText());
    std::string db = frame->DatabaseFileName();
    // Keys are the database name with a running number from 0, not the library's own number:
    // "standard" goes under _0 and "lib5" under _1.
    EXPECT_EQ("standard", stored("LIBRARIES_AT_STARTUP", (db + "_0").c_str()));
    EXPECT_EQ("lib5", stored("LIBRARIES_AT_STARTUP", (db + "_1").c_str()));
    // The stale entry is gone; had it stayed, the next start would find a library that nobody
    // selected.
    EXPECT_EQ("<missing>", stored("LIBRARIES_AT_STARTUP", (db + "_5").c_str()));
    EXPECT_EQ("libX", stored("LIBRARIES_AT_STARTUP", "/other/db.kdb_0"));

    // The stored selection is ticked when the dialog opens again.
    d = showDialog(new LibrarySelectionDialog(frame, names));
    EXPECT_EQ((std::vector<int>{3, 5}), d->Selection());
    d->OnCancel();
    wxTEST_DIALOG(frame->RunCommand(MENU_LIBRARY_SELECTION),
                  wxExpectDismissableModal<LibrarySelectionDialog>(wxID_CANCEL));
}

TEST_F(PreferenceDialogsTest, ProjectSummaryOfADatabaseAloneShowsItsFigures)
{
    auto* d = showDialog(new ProjectSummaryDialog(frame));
    EXPECT_EQ("Project Summary", d->GetTitle());
    // Without a project there are five lines: the database, then the classes, files, functions and
    // lines.
    ASSERT_EQ(5u, d->lines.size());
    EXPECT_EQ(wxString::FromUTF8("Database: " + dir + "/sample.kdb"), d->lines[0]);
    EXPECT_EQ("Files:          9", d->lines[2]) << "the nine files the sample project names";
    unsigned long classes = 0, functions = 0, lines = 0;
    // sscanf returns 1 only if the label matched and a number followed, so the wording is checked
    // along with the figure.
    ASSERT_EQ(1, sscanf(d->lines[1].utf8_str(), "Classes: %lu", &classes));
    ASSERT_EQ(1, sscanf(d->lines[3].utf8_str(), "Functions: %lu", &functions));
    ASSERT_EQ(1, sscanf(d->lines[4].utf8_str(), "Lines: %lu", &lines));
    // Lower bounds instead of exact figures let the sample change a little without breaking the
    // test.
    EXPECT_GT(classes, 0u);  // the sample has C++ classes
    EXPECT_GT(functions, 5u);
    EXPECT_GT(lines, 50u);
    EXPECT_TRUE(guiSaveWindowPicture(d, "project-summary"));
    click(buttonLabelled(d, "Close"));
}

TEST_F(ProjectSummaryOnProjectTest, NamesTheProjectAndWhenItsDatabaseWasBuilt)
{
    std::vector<wxString> seen;
    struct Check : wxExpectModalBase<ProjectSummaryDialog, Check> {
        explicit Check(std::vector<wxString>* seen) : seen(seen) {}
        // Called while the dialog exists; the lines are copied out because the dialog is gone by
        // the time the checks run.
        int OnInvoked(ProjectSummaryDialog* d) const override
        {
            *seen = d->lines;
            return wxID_OK;
        }
        std::vector<wxString>* seen;
    };
    wxTEST_DIALOG(frame->RunCommand(MENU_METRICS_SUMMARY), Check(&seen));
    // Two lines more than for a database alone: the project's name in front and the time of the
    // last update after the database.
    ASSERT_EQ(7u, seen.size());
    EXPECT_EQ("Project: sample", seen[0]);
    EXPECT_EQ(wxString::FromUTF8("Database: " + dir + "/sample.kdb"), seen[1]);
    EXPECT_TRUE(seen[2].StartsWith("Database Last Updated: ")) << seen[2];
    // Time texts from the C library, such as those of ctime, end in a newline, which would break
    // the summary's layout.
    EXPECT_FALSE(seen[2].EndsWith("\n"));
}

TEST_F(PreferenceDialogsTest, HelpMenuShowsTheBundledExampleAndOffersPreferencesWhenABrowserFails)
{
    // An installation with the sample analysed and reported, and the view
    // configurations that opening a database reads.
    std::string home = guiTempDir();
    // The commands are joined with &&, so the result is 0 only if every step worked. The
    // configurations are linked, but the database is copied, so the example is a file of its own
    // beside the one already open.
    ASSERT_EQ(0, system(("mkdir -p '" + home + "/sample/html' && ln -s '" KENWISE_SOURCE_DIR "/conf' '" + home +
                         "/conf' && cp '" + dir + "/sample.kdb' '" + home + "/sample/' && echo report > '" + home +
                         "/sample/sample.txt' && echo '<html>' > '" + home + "/sample/html/index.html'")
                            .c_str()));
    const char* previous = nullptr;
    qmshomeGet(&previous);
    // Copied into a string because the pointer belongs to the home setting, which is about to
    // change; a null pointer becomes an empty text.
    std::string savedHome = previous ? previous : "";
    qmshomeSet(home.c_str());

    // The text browser gets the report's path as one argument.
    std::string out = home + "/args", viewer = home + "/viewer";
    {
        std::ofstream script(viewer);
        // The script writes each argument followed by a bar. One argument gives "path|", while a
        // path split in two would give two bars. The block around it closes the file before it is
        // run.
        script << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << out << "'\n";
    }
    ASSERT_EQ(0, chmod(viewer.c_str(), 0755));
    frame->Prefs().textBrowser = viewer;
    frame->RunCommand(MENU_EXAMPLE_TEXT_REPORT);
    // The viewer runs as a process of its own, so its output is waited for instead of being read
    // at once.
    EXPECT_TRUE(guiPumpUntil([&] { return guiReadFile(out) == home + "/sample/sample.txt|"; }, 5000))
        << guiReadFile(out);
    EXPECT_TRUE(prompts.asked.empty());

    // A missing document is named instead of handed to a browser.
    frame->RunCommand(MENU_BROWSE_MANUAL);
    // Exactly one prompt, the one about the missing file: the text report before it asked nothing.
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ(wxString::FromUTF8("Unable to find \"" + home + "/doc/manuals/pdf/kenwise_c.pdf\""),
              prompts.asked[0].message);

    // A browser that does not start: Yes to changing it opens the Software
    // Preferences.
    frame->Prefs().htmlBrowser = "/no/such/browser";
    // The prepared answer applies to the question whether to change the browser; the macro then
    // dismisses the dialog that follows.
    prompts.button = wxYES;
    wxTEST_DIALOG(frame->RunCommand(MENU_EXAMPLE_HTML_REPORT),
                  wxExpectDismissableModal<SoftwarePreferencesDialog>(wxID_CANCEL));
    ASSERT_EQ(2u, prompts.asked.size());
    EXPECT_EQ("Could not execute /no/such/browser\nChange Browser?", prompts.asked[1].message);

    // The example database opens once the user agrees to close the open one.
    prompts.button = wxCANCEL;
    // Declined, so the database opened by the fixture stays the open one.
    frame->RunCommand(MENU_EXAMPLE_DATABASE);
    EXPECT_EQ(dir + "/sample.kdb", frame->OpenFileName());
    prompts.button = wxOK;
    frame->RunCommand(MENU_EXAMPLE_DATABASE);
    EXPECT_EQ("Open Example Project", prompts.asked.back().caption);
    EXPECT_EQ(home + "/sample/sample.kdb", frame->OpenFileName());
    EXPECT_TRUE(frame->IsDatabaseOpen());
    // The home directory is shared by the whole process, so it is put back for the tests that run
    // later.
    qmshomeSet(savedHome.c_str());
}
