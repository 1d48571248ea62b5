// k_client_c -a exit while a Hyper Grep search runs over many files: the
// search stops, its window says why, and the program's main window closes
// (which ends the program). The exit stays asked for in this process, so
// this program holds this one test only.
#include "gui/server/commandserver.h"

#include "gui/main/mainapp.h"
#include "gui/source/hypergrepframe.h"
#include "gui/source/hypergreppanel.h"
#include "gui/support/guiprocess.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include <cstdio>
#include <string>

namespace {

using ExitDuringSearchTest = WithCommandServer<SampleMainFrameTest>;

TEST_F(ExitDuringSearchTest, TheSearchStopsAndSaysSoThenTheProgramEnds)
{
    std::string many = guiTempDir();
    const int files = 400, lines = 200;
    for (int i = 0; i < files; ++i) {
        FILE* f = std::fopen((many + "/f" + std::to_string(i) + ".c").c_str(), "wb");
        ASSERT_NE(nullptr, f);
        for (int k = 0; k < lines; ++k) std::fputs("int needle;\n", f);
        std::fclose(f);
    }
    HyperGrepFrame* g = hyperGrepOpenForFiles(many, "*.c", "", false);
    ASSERT_NE(nullptr, g);
    wxWeakRef<HyperGrepFrame> window(g);
    HyperGrepPanel* p = g->Panel();
    p->searchField->SetValue("needle");
    pid_t client = -1;
    // The editor's exit arrives once the search is under way.
    p->CallAfter([&] {
        EXPECT_EQ(1, p->searching);
        client = guiStartClient({"-a", "exit"});
    });
    p->Search();
    ASSERT_TRUE(window) << "the window outlives its search";
    EXPECT_TRUE(mainExitRequested());
    EXPECT_LT(p->ShownCount(), size_t(files) * lines) << "the search stopped early";
    EXPECT_EQ("Exiting: the search is stopped", g->GetStatusBar()->GetStatusText());
    EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }, 20000)) << "then the program ends";
    EXPECT_FALSE(window);
    frame = nullptr;
    EXPECT_EQ(0, guiWaitChild(client, 30));
}

}  // namespace
