// The main window given a database that is damaged or incomplete, as a user
// opens it: it is refused with the report kenreport and kendiag give, and
// nothing of it is shown.
#include "database/kdbr.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/mainframe.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

struct Damaged {
    std::string what;
    std::string bytes;
};

// Damaged copies of the sample database: the cuts and marks a killed or
// broken run leaves, and one turned byte that only a full read finds.
std::vector<Damaged> damagedCopies(const std::string& db, const std::string& probe)
{
    std::vector<Damaged> cases{{"cut by one byte", db.substr(0, db.size() - 1)},
                               {"cut inside a block header", db.substr(0, 20)}};
    std::string inUse = db;
    inUse[8] = 1;
    cases.push_back({"left in use", inUse});
    for (size_t at = 40; at < db.size(); at += 11) {
        std::string bad = db;
        bad[at] = static_cast<char>(~static_cast<unsigned char>(bad[at]));
        writeFile(probe, bad);
        bool found = kdbrSetInput(probe.c_str()) == KDBR_OK && kdbrDamageCount() == 0 && kdbrCheck() > 0;
        kdbrReset();
        if (found) {
            cases.push_back({"byte " + std::to_string(at) + " turned", bad});
            break;
        }
    }
    return cases;
}

TEST(DamagedDatabase, TheMainWindowRefusesItWithTheDamageReport)
{
    std::string settings = guiTempDir();
    setenv("windir", settings.c_str(), 1);
    std::string dir = guiTempDir();
    std::string sound = guiReadFile(guiSampleDir() + "/sample.kdb");
    ASSERT_GT(sound.size(), 100u);
    std::vector<Damaged> cases = damagedCopies(sound, dir + "/probe.kdb");
    ASSERT_EQ(4u, cases.size()) << "no turned byte that only a full read finds";

    PromptLog prompts;
    MainFrame* frame = new MainFrame(nullptr, 0, 0, 350, 500, 0);
    frame->Show();
    ASSERT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
    for (const Damaged& c : cases) {
        std::string path = dir + "/bad.kdb";
        writeFile(path, c.bytes);
        prompts.asked.clear();
        frame->OpenFile(path);
        guiPump(50);
        EXPECT_FALSE(frame->IsDatabaseOpen()) << c.what;
        EXPECT_FALSE(frame->Locator()->ControlsEnabled()) << c.what;
        ASSERT_EQ(1u, prompts.asked.size()) << c.what;
        std::string said = prompts.asked[0].message.utf8_string();
        EXPECT_EQ(0u, said.find("database is damaged: " + path + "\n  damaged ")) << c.what << ": " << said;
        EXPECT_EQ("Database Not Opened", prompts.asked[0].caption) << c.what;
    }
    // The sound database still opens in the same window afterwards.
    prompts.asked.clear();
    writeFile(dir + "/good.kdb", sound);
    frame->OpenFile(dir + "/good.kdb");
    guiPump(50);
    EXPECT_TRUE(frame->IsDatabaseOpen());
    EXPECT_TRUE(prompts.asked.empty());
    frame->Close(true);
    EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
    unsetenv("windir");
}

}  // namespace
