// The GUI's writers against the files the open project reads: every writer
// that takes a name from a save selector is refused, with a message that
// names the chosen file and why, when that name is the database, the
// project file, its source list, a source (reached through a linked
// folder), the view configuration or the settings file; nothing of them
// changes. The save selector asks before it replaces any other file that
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
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
        EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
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
};

struct Writer {
    const char* name;
    const char* firstLine;
    // The name the writer writes when given a name without ".bmp" is that
    // name with ".bmp" added: it is aimed at the input by a second name.
    bool addsBmp;
    std::function<void(InputWritersTest&)> run;
};

TEST_F(InputWritersTest, EveryWriterIsRefusedTheOpenProjectsInputs)
{
    const std::vector<Input> inputs = {
        {"database", [](const InputWritersTest& t) { return t.dir + "/sample.kdb"; }},
        {"project file", [](const InputWritersTest& t) { return t.dir + "/sample.kdc"; }},
        {"source list", [](const InputWritersTest& t) { return t.dir + "/sources.lst"; }},
        {"source file", [](const InputWritersTest& t) { return t.dir + "/linked/main.c"; }},
        {"view configuration", [](const InputWritersTest& t) { return t.home + "/conf/kenwise/configs/c.cfg"; }},
        {"settings file", [](const InputWritersTest& t) { return t.settingsDir + "/kenwise_c.ini"; }},
    };
    const std::vector<Writer> writers = {
        {"File > Print To Text File", "Could Not Create Text File", false,
         [](InputWritersTest& t) { t.Menu(t.frame, MENU_PRINT_TO_FILE); }},
        {"Analyze: Log > Save as", "The log could not be saved.", false,
         [](InputWritersTest& t) {
             t.Menu(t.frame, MENU_ANALYZE);
             ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame && theAnalyzeFrame->IsShownOnScreen(); }));
             t.Menu(theAnalyzeFrame, ANALYZE_SAVE_LOG);
         }},
        {"Drawing: Save As Bitmap", "Failed bitmap save", true,
         [](InputWritersTest& t) {
             LocatorGrid* grid = t.frame->Locator()->Grid();
             t.frame->Locator()->SetSearchText("main");
             t.frame->Locator()->Search();
             ASSERT_GT(grid->GetNumberRows(), 0);
             std::unique_ptr<wxMenu> menu(grid->CellMenu(0, 0));
             DrawingFrame* window = drawingOpenWindow(engine::viewByName("Invocation"), grid->menuEntity);
             ASSERT_TRUE(window);
             ASSERT_TRUE(guiPumpUntil([&] { return window->IsShownOnScreen(); }));
             t.Menu(window, DRAWING_MENU_SAVE_BITMAP);
         }},
    };
    std::vector<std::string> before;
    for (const Input& in : inputs) {
        before.push_back(readFile(in.path(*this)));
        ASSERT_FALSE(before.back().empty() && std::string(in.what) != "settings file") << in.what;
    }
    int alias = 0;
    for (const Writer& w : writers)
        for (const Input& in : inputs) {
            SCOPED_TRACE(std::string(w.name) + " over the " + in.what);
            std::string chosen = in.path(*this);
            if (w.addsBmp) {
                chosen = dir + "/alias" + std::to_string(++alias) + ".bmp";
                ASSERT_EQ(0, link(in.path(*this).c_str(), chosen.c_str()));
            }
            prompts.asked.clear();
            prompts.button = wxYES;
            prompts.path = wxString::FromUTF8(chosen);
            w.run(*this);
            std::vector<wxString> said = Messages();
            ASSERT_FALSE(said.empty());
            // Asked before replacing the file that exists, then refused.
            EXPECT_TRUE(said.front().Contains("already exists")) << said.front();
            wxString refusal = said.back();
            EXPECT_TRUE(refusal.StartsWith(wxString(w.firstLine) + "\n")) << refusal;
            EXPECT_TRUE(refusal.Contains("\"" + wxString::FromUTF8(chosen) + "\"")) << refusal;
            EXPECT_TRUE(refusal.Contains(wxString("is the ") + in.what + " \"")) << refusal;
            EXPECT_TRUE(refusal.Contains("read by this run")) << refusal;
            for (size_t i = 0; i < inputs.size(); ++i)
                EXPECT_EQ(before[i], readFile(inputs[i].path(*this))) << "changed: " << inputs[i].what;
            drawingFrameList().CloseAll();
            if (theAnalyzeFrame) theAnalyzeFrame->Close(true);
            guiPump(30);
        }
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

TEST_F(InputWritersTest, NewProjectIsRefusedTheOpenProjectFile)
{
    std::string project = readFile(dir + "/sample.kdc");
    prompts.button = wxYES;
    prompts.path = wxString::FromUTF8(dir + "/sample.kdc");
    Menu(frame, MENU_NEW_PROJECT);
    std::vector<wxString> said = Messages();
    ASSERT_EQ(2u, said.size());
    EXPECT_TRUE(said[1].StartsWith("Saving project failed\n")) << said[1];
    EXPECT_TRUE(said[1].Contains("is the project file \"")) << said[1];
    EXPECT_EQ(project, readFile(dir + "/sample.kdc"));
    ASSERT_NE(nullptr, frame->Project());
    EXPECT_EQ(dir + "/sample.kdc", frame->Project()->projectFile);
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
