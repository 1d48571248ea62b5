// The GUI's writers against the files the open project reads: every writer
// that takes a name from a save selector is refused, with a message that
// names the chosen file and why, when that name is the database, the
// project file, its source list, a source (reached through a linked
// folder, saved by rename after opening, or put at a listed name only
// after opening, or added to the source list only after opening), the view
// configuration or the settings file; nothing of them changes. The save selector asks before it replaces any other file that
// exists, and a project save that fails says why.
#include "gui/guipch.h"

#include "foundation/qmshome.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/main/engine.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/projectobject.h"
#include "gui/project/analyzeframe.h"
#include "gui/project/progresspanel.h"
#include "gui/project/reportframes.h"
#include "gui/project/updatedfilesframe.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using testfs::readFile;
using testfs::writeFile;

struct InputWritersTest : testing::Test {
    std::string settingsDir = guiTempDir();
    std::string home = guiTempDir();  // a private installation: its view configuration may be aimed at
    std::string savedHome;
    PromptLog prompts;
    MainFrame* frame = nullptr;
    std::string dir;

    void SetUp() override
    {
        const char* current = nullptr;
        qmshomeGet(&current);
        savedHome = current ? current : "";
        ASSERT_EQ(0, system(("cp -r '" + savedHome + "/conf' '" + home + "/conf'").c_str()));
        qmshomeSet(home.c_str());
        // The sample with a source list beside its own sources, analysed.
        dir = guiSampleCopy(false);
        ASSERT_FALSE(dir.empty());
        writeFile(dir + "/sources.lst", "src/main.c\n");
        writeFile(dir + "/sample.kdc", readFile(dir + "/sample.kdc") + "SourceListfile:sources.lst\n");
        ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc sample.kdc -q >/dev/null").c_str()));
        // Listed, and made only once the project is open. The list is dated
        // as the database: a second passing between the two would otherwise
        // make the database stale, and its load wait for the user.
        writeFile(dir + "/sources.lst", "src/main.c\nsrc/later.c\n");
        ASSERT_EQ(0, system(("touch -r '" + dir + "/sample.kdb' '" + dir + "/sources.lst'").c_str()));
        ASSERT_EQ(0, symlink("src", (dir + "/linked").c_str()));
        writeFile(settingsDir + "/kenwise_c.ini", "");
        setenv("windir", settingsDir.c_str(), 1);
        OpenFrame(dir + "/sample.kdc");
    }
    void OpenFrame(const std::string& file)
    {
        frame = new MainFrame(nullptr, 0, 0, 640, 560, 0);
        frame->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
        frame->OpenFile(file);
        guiPump(100);
        ASSERT_TRUE(frame->IsDatabaseOpen());
    }
    void TearDown() override
    {
        drawingFrameList().CloseAll();
        if (frame) {
            frame->Close(true);
            EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
        }
        EXPECT_TRUE(guiPumpUntil([] { return !theAnalyzeFrame && !theMetricsFrame; }));
        unsetenv("windir");
        qmshomeSet(savedHome.c_str());
    }
    void Menu(wxWindow* window, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        window->ProcessWindowEvent(event);
        guiPump(30);
    }
    // The messages asked, in order.
    std::vector<wxString> Messages()
    {
        std::vector<wxString> out;
        for (const PromptRequest& r : prompts.asked)
            if (r.kind == PROMPT_MESSAGE) out.push_back(r.message);
        return out;
    }
};

struct Input {
    const char* what;  // the kind filrepl names
    std::function<std::string(const InputWritersTest&)> path;
    // What happens to it once the project is open (a shell command run in
    // the project's folder), if anything.
    const char* afterOpening = nullptr;
};

struct Writer {
    const char* name;
    const char* firstLine;
    // The name the writer writes when given a name without ".bmp" is that
    // name with ".bmp" added: it is aimed at the input by a second name.
    bool addsBmp;
    std::function<void(InputWritersTest&, const std::string& chosen)> run;
    // Where the writer says it: its run log, else a message box (after the
    // save selector's question).
    std::function<wxString()> log;
    // The status text of its window, which says nothing of a write that
    // was refused once the refusal is said.
    std::function<wxString(InputWritersTest&)> status = nullptr;
};

DrawingFrame* shownDrawing()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<DrawingFrame*>(w))
            if (d->IsShown()) return d;
    return nullptr;
}

wxString drawingStatus(InputWritersTest&)
{
    DrawingFrame* d = shownDrawing();
    return d && d->GetStatusBar() ? d->GetStatusBar()->GetStatusText(0) : wxString();
}

struct FileState {
    std::string bytes;
    struct timespec time = {};
    bool operator==(const FileState& o) const
    {
        return bytes == o.bytes && time.tv_sec == o.time.tv_sec && time.tv_nsec == o.time.tv_nsec;
    }
};

FileState fileState(const std::string& path)
{
    FileState s{readFile(path)};
    struct stat st;
    if (stat(path.c_str(), &st) == 0) s.time = st.st_mtim;
    return s;
}

void press(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

TEST_F(InputWritersTest, EveryWriterIsRefusedTheOpenProjectsInputs)
{
    const std::vector<Input> inputs = {
        {"database", [](const InputWritersTest& t) { return t.dir + "/sample.kdb"; }},
        {"project file", [](const InputWritersTest& t) { return t.dir + "/sample.kdc"; }},
        {"source list", [](const InputWritersTest& t) { return t.dir + "/sources.lst"; }},
        {"source file", [](const InputWritersTest& t) { return t.dir + "/linked/main.c"; }},
        {"source file", [](const InputWritersTest& t) { return t.dir + "/src/util.c"; }, "sed -i 's/$/ /' src/util.c"},
        {"source file", [](const InputWritersTest& t) { return t.dir + "/src/later.c"; },
         "echo 'int later;' >src/later.c"},
        // The list edited outside once the project is open.
        {"source file", [](const InputWritersTest& t) { return t.dir + "/src/added.c"; },
         "echo 'int added;' >src/added.c && echo src/added.c >>sources.lst"},
        {"view configuration", [](const InputWritersTest& t) { return t.home + "/conf/kenwise/configs/c.cfg"; }},
        // Last: see the comparison below.
        {"settings file", [](const InputWritersTest& t) { return t.settingsDir + "/kenwise_c.ini"; }},
    };
    const std::vector<Writer> writers = {
        {"File > Print To Text File", "Could Not Create Text File", false,
         [](InputWritersTest& t, const std::string&) { t.Menu(t.frame, MENU_PRINT_TO_FILE); }, nullptr,
         [](InputWritersTest& t) { return t.frame->StatusText(); }},
        {"Analyze: Log > Save as", "The log could not be saved.", false,
         [](InputWritersTest& t, const std::string&) {
             t.Menu(t.frame, MENU_ANALYZE);
             ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame && theAnalyzeFrame->IsShownOnScreen(); }));
             t.Menu(theAnalyzeFrame, ANALYZE_SAVE_LOG);
         },
         nullptr},
        {"Export Metrics", "Unable to write ", false,
         [](InputWritersTest& t, const std::string& chosen) {
             t.Menu(t.frame, MENU_EXPORT_METRICS);
             ASSERT_TRUE(theMetricsFrame);
             ASSERT_TRUE(guiPumpUntil([] { return theMetricsFrame->IsShownOnScreen(); }));
             theMetricsFrame->Panel()->fileField->SetValue(wxString::FromUTF8(chosen));
             press(theMetricsFrame->Panel()->runButton);
             EXPECT_EQ("Metrics File Could Not Be Written", theMetricsFrame->StatusText());
         },
         [] {
             wxString log = theMetricsFrame ? theMetricsFrame->Panel()->log->GetValue() : wxString();
             int at = log.Find("Unable to write ");
             return at == wxNOT_FOUND ? log : log.Mid(size_t(at));
         }},
        {"Drawing: Save As Bitmap", "Failed bitmap save", true,
         [](InputWritersTest& t, const std::string&) {
             LocatorGrid* grid = t.frame->Locator()->Grid();
             t.frame->Locator()->SetSearchText("main");
             t.frame->Locator()->Search();
             ASSERT_GT(grid->GetNumberRows(), 0);
             std::unique_ptr<wxMenu> menu(grid->CellMenu(0, 0));
             DrawingFrame* window = drawingOpenWindow(engine::viewByName("Invocation"), grid->menuEntity);
             ASSERT_TRUE(window);
             ASSERT_TRUE(guiPumpUntil([&] { return window->IsShownOnScreen(); }));
             t.Menu(window, DRAWING_MENU_SAVE_BITMAP);
         },
         nullptr, drawingStatus},
    };
    for (const Input& in : inputs)
        if (in.afterOpening)
            ASSERT_EQ(0, system(("cd '" + dir + "' && " + in.afterOpening).c_str())) << in.afterOpening;
    std::vector<FileState> before;
    for (const Input& in : inputs) {
        before.push_back(fileState(in.path(*this)));
        ASSERT_FALSE(before.back().bytes.empty() && std::string(in.what) != "settings file") << in.what;
    }
    int alias = 0;
    for (const Writer& w : writers)
        for (const Input& in : inputs) {
            SCOPED_TRACE(std::string(w.name) + " over the " + in.what + " " + in.path(*this));
            std::string chosen = in.path(*this);
            if (w.addsBmp) {
                chosen = dir + "/alias" + std::to_string(++alias) + ".bmp";
                ASSERT_EQ(0, link(in.path(*this).c_str(), chosen.c_str()));
            }
            prompts.asked.clear();
            prompts.button = wxYES;
            prompts.path = wxString::FromUTF8(chosen);
            std::vector<wxString> statusAtBox;
            prompts.onAsk = [&](const PromptRequest& r) {
                if (r.kind == PROMPT_MESSAGE && w.status) statusAtBox.push_back(w.status(*this));
            };
            w.run(*this, chosen);
            prompts.onAsk = nullptr;
            // The status line says no write is under way once it was refused.
            for (const wxString& text : statusAtBox)
                EXPECT_TRUE(!text.Contains("Saving") && !text.Contains("Copying")) << text;
            if (w.status) {
                wxString now = w.status(*this);
                EXPECT_TRUE(!now.Contains("Saving") && !now.Contains("Copying")) << now;
            }
            wxString refusal;
            if (w.log) {
                refusal = w.log();
            } else {
                std::vector<wxString> said = Messages();
                ASSERT_FALSE(said.empty());
                // Asked before replacing the file that exists, then refused.
                EXPECT_TRUE(said.front().Contains("already exists")) << said.front();
                refusal = said.back();
            }
            EXPECT_TRUE(refusal.StartsWith(w.firstLine)) << refusal;
            // A message box quotes the name; a log line names it plainly.
            wxString named = wxString::FromUTF8(chosen);
            EXPECT_TRUE(refusal.Contains(w.log ? named : "\"" + named + "\"")) << refusal;
            // The input named is the one at the chosen name (a link's
            // target is named by the name the project gives it).
            wxString input = in.what + wxString(" \"") + wxString::FromUTF8(in.path(*this)) + "\"";
            if (in.path(*this).find("/linked/") != std::string::npos) input = in.what + wxString(" \"");
            EXPECT_TRUE(refusal.Contains("is the " + input)) << refusal;
            EXPECT_TRUE(refusal.Contains("read by this run")) << refusal;
            // The settings file is written by its own saves as windows open
            // and close; the refusal above says it was not written here.
            for (size_t i = 0; i + 1 < inputs.size(); ++i)
                EXPECT_TRUE(before[i] == fileState(inputs[i].path(*this))) << "changed: " << inputs[i].what;
            drawingFrameList().CloseAll();
            if (theAnalyzeFrame) theAnalyzeFrame->Close(true);
            if (theMetricsFrame) press(theMetricsFrame->Panel()->closeButton);
            EXPECT_TRUE(guiPumpUntil([] { return !theAnalyzeFrame && !theMetricsFrame; }));
        }
}

TEST_F(InputWritersTest, TheDatabaseBuiltAgainOutsideIsRefused)
{
    std::string database = dir + "/sample.kdb";
    struct stat opened, built;
    ASSERT_EQ(0, stat(database.c_str(), &opened));
    writeFile(dir + "/src/later.c", "int later;\n");
    ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc sample.kdc -q >/dev/null").c_str()));
    ASSERT_EQ(0, stat(database.c_str(), &built));
    ASSERT_NE(opened.st_ino, built.st_ino);
    std::string bytes = readFile(database);

    prompts.path = wxString::FromUTF8(database);
    prompts.button = wxYES;
    Menu(frame, MENU_PRINT_TO_FILE);
    std::vector<wxString> said = Messages();
    ASSERT_FALSE(said.empty());
    wxString named = wxString::FromUTF8(database);
    EXPECT_EQ("Could Not Create Text File\n\n\"" + named + "\":\nis the database \"" + named + "\" read by this run",
              said.back());
    EXPECT_TRUE(bytes == readFile(database)) << "the database changed";
}

// A source added to the list once the project is open, and the open
// database built again outside to record it: the writers refuse it all the
// same.
TEST_F(InputWritersTest, ASourceListedAfterOpeningIsRefusedAfterTheDatabaseWasBuiltAgain)
{
    std::string added = dir + "/src/added.c";
    writeFile(added, "int added;\n");
    writeFile(dir + "/sources.lst", readFile(dir + "/sources.lst") + "src/added.c\n");
    ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc sample.kdc -q >/dev/null").c_str()));
    ASSERT_NE(std::string::npos, readFile(dir + "/sample.kdb").find("added.c")) << "kenc recorded it";
    const wxString named = wxString::FromUTF8(added);
    const wxString input = "is the source file \"" + named + "\" read by this run";

    prompts.path = named;
    prompts.button = wxYES;
    Menu(frame, MENU_PRINT_TO_FILE);
    std::vector<wxString> said = Messages();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ("Could Not Create Text File\n\n\"" + named + "\":\n" + input, said.back());
    EXPECT_EQ("Right Click Over an Entity for More Options", frame->StatusText());
    guiSaveWindowPicture(frame, "main_window_write_refused");

    Menu(frame, MENU_EXPORT_METRICS);
    ASSERT_TRUE(theMetricsFrame);
    ASSERT_TRUE(guiPumpUntil([] { return theMetricsFrame->IsShownOnScreen(); }));
    theMetricsFrame->Panel()->fileField->SetValue(named);
    press(theMetricsFrame->Panel()->runButton);
    EXPECT_EQ("Metrics File Could Not Be Written", theMetricsFrame->StatusText());
    EXPECT_NE(wxNOT_FOUND, theMetricsFrame->Panel()->log->GetValue().Find(input))
        << theMetricsFrame->Panel()->log->GetValue();
    press(theMetricsFrame->Panel()->closeButton);
    EXPECT_TRUE(guiPumpUntil([] { return !theMetricsFrame; }));
    EXPECT_EQ("int added;\n", readFile(added));
}

// Check for Updated Files walks the sources as the project was loaded: a
// file the list names only since then is no project source yet (the next
// analysis takes it); the list itself, newer than the database, is named
// as the change.
TEST_F(InputWritersTest, CheckForUpdatedFilesCountsTheSourcesAsLoaded)
{
    ASSERT_NE(nullptr, frame->Project());
    size_t loaded = frame->Project()->sources.size();
    std::string added = dir + "/src/added.c";
    writeFile(added, "int added;\n");
    writeFile(dir + "/sources.lst", readFile(dir + "/sources.lst") + "src/added.c\n");
    struct timeval later[2];
    gettimeofday(&later[0], nullptr);
    later[0].tv_sec += 100;
    later[1] = later[0];
    ASSERT_EQ(0, utimes(added.c_str(), later));
    ASSERT_EQ(0, utimes((dir + "/sources.lst").c_str(), later));

    frame->RunCommand(MENU_CHECK_UPDATED);
    UpdatedSourceFilesFrame* check = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* u = dynamic_cast<UpdatedSourceFilesFrame*>(w))
            if (u->IsShown()) check = u;
    ASSERT_NE(nullptr, check);
    EXPECT_EQ(wxString::Format("0 of %d Files have been modified since last build", int(loaded)), check->ListLabel());
    std::vector<std::string> listed;
    for (unsigned i = 0; i < check->List()->GetCount(); ++i)
        listed.push_back(std::string(check->List()->GetString(i).utf8_str()));
    // The fixture's later.c is listed but not there; added.c is no line.
    EXPECT_EQ((std::vector<std::string>{"Missing: " + dir + "/src/later.c", dir + "/sources.lst"}), listed);
    EXPECT_TRUE(check->AnalyzeButton()->IsEnabled()) << "the changed list makes the database stale";
    EXPECT_EQ(loaded, frame->Project()->sources.size());
    guiSaveWindowPicture(check, "updated_files_list_changed");
    press(check->CloseButton());
    EXPECT_TRUE(guiPumpUntil([&] {
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<UpdatedSourceFilesFrame*>(w) && w->IsShown()) return false;
        return true;
    }));
}

// Save As Bitmap given a name without ".bmp": a file that exists there was
// asked about, and is the one written; a new name gets ".bmp".
TEST_F(InputWritersTest, SaveAsBitmapWritesTheFileItAskedAbout)
{
    LocatorGrid* grid = frame->Locator()->Grid();
    frame->Locator()->SetSearchText("main");
    frame->Locator()->Search();
    ASSERT_GT(grid->GetNumberRows(), 0);
    std::unique_ptr<wxMenu> menu(grid->CellMenu(0, 0));
    DrawingFrame* window = drawingOpenWindow(engine::viewByName("Invocation"), grid->menuEntity);
    ASSERT_TRUE(window);
    ASSERT_TRUE(guiPumpUntil([&] { return window->IsShownOnScreen(); }));
    std::string existing = dir + "/picture";
    writeFile(existing, "old\n");
    prompts.path = wxString::FromUTF8(existing);
    prompts.button = wxYES;
    Menu(window, DRAWING_MENU_SAVE_BITMAP);
    std::vector<wxString> said = Messages();
    ASSERT_EQ(1u, said.size());
    EXPECT_TRUE(said[0].Contains("\"picture\" already exists")) << said[0];
    EXPECT_EQ(0u, readFile(existing).find("BM")) << "the file asked about holds the picture";
    struct stat st;
    EXPECT_NE(0, stat((existing + ".bmp").c_str(), &st)) << "no other file was written";

    prompts.asked.clear();
    prompts.path = wxString::FromUTF8(dir + "/fresh");
    Menu(window, DRAWING_MENU_SAVE_BITMAP);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(0u, readFile(dir + "/fresh.bmp").find("BM"));
    EXPECT_NE(0, stat((dir + "/fresh").c_str(), &st));
    EXPECT_EQ("", drawingStatus(*this));
    guiSaveWindowPicture(window, "drawing_saved_as_bitmap");
}

TEST_F(InputWritersTest, TheSaveSelectorAsksBeforeReplacingAFile)
{
    std::string other = dir + "/other.txt";
    writeFile(other, "keep\n");
    prompts.path = wxString::FromUTF8(other);
    prompts.button = wxNO;
    Menu(frame, MENU_PRINT_TO_FILE);
    ASSERT_EQ(2u, prompts.asked.size());
    EXPECT_EQ(PROMPT_FILE, prompts.asked[0].kind);
    EXPECT_TRUE(prompts.asked[0].style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(PROMPT_MESSAGE, prompts.asked[1].kind);
    EXPECT_EQ(wxYES_NO, prompts.asked[1].style & (wxYES_NO | wxOK));
    EXPECT_EQ("A file named \"other.txt\" already exists. Do you want to replace it?\n\n\"" +
                  wxString::FromUTF8(other) + "\"",
              prompts.asked[1].message);
    EXPECT_EQ("keep\n", readFile(other));

    prompts.button = wxYES;
    Menu(frame, MENU_PRINT_TO_FILE);
    ASSERT_EQ(4u, prompts.asked.size());
    EXPECT_EQ(0u, readFile(other).find("Database: ")) << readFile(other);

    // A new name is not asked about.
    prompts.path = wxString::FromUTF8(dir + "/new.txt");
    Menu(frame, MENU_PRINT_TO_FILE);
    EXPECT_EQ(5u, prompts.asked.size());
    EXPECT_EQ(0u, readFile(dir + "/new.txt").find("Database: "));
}

TEST_F(InputWritersTest, AProjectSaveThatFailsSaysWhy)
{
    // The project opened through a symbolic link: its save is refused, and
    // the message says so under its first line.
    frame->Close(true);
    ASSERT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
    frame = nullptr;
    std::string link = dir + "/link.kdc";
    ASSERT_EQ(0, symlink("sample.kdc", link.c_str()));
    std::string project = readFile(dir + "/sample.kdc");
    ASSERT_NO_FATAL_FAILURE(OpenFrame(link));
    ProjectObject* p = frame->Project();
    ASSERT_NE(nullptr, p);
    p->includes.push_back(dir + "/src");
    prompts.asked.clear();
    EXPECT_FALSE(p->Save());
    std::vector<wxString> said = Messages();
    ASSERT_EQ(1u, said.size());
    EXPECT_EQ("Saving project failed\n\n\"" + wxString::FromUTF8(link) + "\":\nis a symbolic link", said[0]);
    EXPECT_EQ(project, readFile(dir + "/sample.kdc"));
}

}  // namespace
