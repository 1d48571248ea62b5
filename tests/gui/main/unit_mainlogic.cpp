// The main frame's decisions without a display: menu enabling by state,
// status texts, recent projects, start-up settings, the start argument, the
// settings folder and the splitting of tool command lines.
#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainlogic.h"
#include "gui/main/settingsfile.h"
#include "gui/support/guisample.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The two report flags are left at their defaults, so tests that need a report set them on the
// result.
MainMenuState state(bool project, bool database, int classes = 0)
{
    MainMenuState s;
    s.project = project;
    s.database = database;
    s.classCount = classes;
    return s;
}

// The single byte has no meaning; the recent list cares whether the file exists, not what it
// holds.
void touch(const std::string& path) { std::ofstream(path) << "x"; }

}  // namespace

TEST(MainLogic, MenuEnablingFollowsProjectAndDatabase)
{
    // Columns: nothing open, database only, database with classes, project
    // without a built database, project with its database (with classes).
    struct Row {
        int id;
        // 1 is enabled, 0 is disabled, and -1 is the answer for entries that project and database
        // do not govern. MENU_CHECK_UPDATED shows the difference between the two states: it
        // follows the database, so a project that has not been built gives 0. MENU_FIND_CLASS
        // needs at least one class as well.
        int expect[5];
    } rows[] = {
        {MENU_CLOSE_PROJECT, {0, 0, 0, 1, 1}},      {MENU_ANALYZE, {0, 0, 0, 1, 1}},
        {MENU_CONFIGURE_PROJECT, {0, 0, 0, 1, 1}},  {MENU_CONFIGURE_REPORT, {0, 0, 0, 1, 1}},
        {MENU_GENERATE_REPORT, {0, 0, 0, 1, 1}},    {MENU_CHECK_UPDATED, {0, 1, 1, 0, 1}},
        {MENU_METRICS_SUMMARY, {0, 1, 1, 0, 1}},    {MENU_EXPORT_METRICS, {0, 1, 1, 0, 1}},
        {MENU_HYPER_GREP, {0, 1, 1, 0, 1}},         {MENU_PRINT_ENTITIES, {0, 1, 1, 0, 1}},
        {MENU_PRINT_TO_FILE, {0, 1, 1, 0, 1}},      {MENU_FIND_CLASS, {0, 0, 1, 0, 1}},
        {MENU_VIEW_HTML, {0, 0, 0, 0, 0}},          {MENU_VIEW_TEXT, {0, 0, 0, 0, 0}},
        {MENU_NEW_PROJECT, {-1, -1, -1, -1, -1}},   {MENU_OPEN_PROJECT, {-1, -1, -1, -1, -1}},
        {MENU_OPEN_DATABASE, {-1, -1, -1, -1, -1}}, {MENU_EXIT, {-1, -1, -1, -1, -1}},
        {MENU_ABOUT, {-1, -1, -1, -1, -1}},
    };
    // The order has to match the columns of the table, because the loop pairs expect[i] with
    // states[i].
    MainMenuState states[] = {state(false, false), state(false, true, 0), state(false, true, 3), state(true, false),
                              state(true, true, 2)};
    for (const Row& r : rows)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(r.expect[i], mainMenuEnabled(r.id, states[i])) << "id " << r.id << " state " << i;
    // The table has 0 throughout for both report views because its states carry no report flags.
    // Here one flag is set, and it must enable its own entry without touching the other.
    MainMenuState reports = state(true, true);
    reports.htmlReport = true;
    EXPECT_EQ(1, mainMenuEnabled(MENU_VIEW_HTML, reports));
    EXPECT_EQ(0, mainMenuEnabled(MENU_VIEW_TEXT, reports));
}

TEST(MainLogic, StatusTextsAndMenuLabels)
{
    EXPECT_STREQ("", mainStatusText(false, 0));
    // Without a database the count is ignored, so a leftover number cannot bring up a text.
    EXPECT_STREQ("", mainStatusText(false, 10));
    EXPECT_STREQ("Database does not yet contain any parsed information", mainStatusText(true, 0));
    EXPECT_STREQ("Right Click Over an Entity for More Options", mainStatusText(true, 5));
    // Menu labels treat a single & as the mark of a shortcut letter, and a doubled one stands for
    // the character itself.
    EXPECT_EQ("a&&b", EscapeMenuLabel("a&b"));
    EXPECT_EQ("plain", EscapeMenuLabel("plain"));
    // Each & is doubled regardless of its neighbours, so escaping the same label twice would
    // change what it shows.
    EXPECT_EQ("&&&&", EscapeMenuLabel("&&"));
}

TEST(MainLogic, RecentListMovesRepeatsToTheEndAndKeepsEight)
{
    std::vector<std::string> recent;
    // New entries go to the back and the oldest fall off the front: after /p0 to /p9 the list of
    // eight runs from /p2 to /p9.
    for (int i = 0; i < 10; ++i) mainRecentAdd(recent, "/p" + std::to_string(i));
    ASSERT_EQ(8u, recent.size());
    EXPECT_EQ("/p2", recent.front());
    EXPECT_EQ("/p9", recent.back());
    // A repeat is moved, not added, so nothing is pushed out. The list becomes /p2, /p3, /p5 to
    // /p9, /p4, which keeps /p3 at index 1.
    mainRecentAdd(recent, "/p4");
    EXPECT_EQ(8u, recent.size());
    EXPECT_EQ("/p4", recent.back());
    EXPECT_EQ("/p3", recent[1]);
    mainRecentAdd(recent, "");
    EXPECT_EQ(8u, recent.size());
}

TEST(MainLogic, StartUpDefaultsWithoutASettingsFile)
{
    std::string dir = guiTempDir();
    SettingsFile s("kenwise_c", dir);
    MainSettings m;
    m.sourceFontSize = 99;  // reset by nothing: defaults come from the struct
    m = MainSettings();
    // A key that is missing leaves its field alone, so the values checked below are the defaults
    // of the struct. Changing a default there means changing it here.
    mainSettingsRead(s, m);
    EXPECT_TRUE(m.recent.empty());
    EXPECT_EQ("", m.textBrowser);
    EXPECT_EQ("", m.htmlBrowser);
    EXPECT_EQ(12, m.sourceFontSize);
    EXPECT_FLOAT_EQ(0.5f, m.marginLR);
    EXPECT_FLOAT_EQ(0.5f, m.marginTB);
    EXPECT_FLOAT_EQ(1.1f, m.boxOffset);
    EXPECT_EQ(1, m.printCut);
    EXPECT_EQ(1, m.printTitle);
    EXPECT_EQ(0, m.posx);
    EXPECT_EQ(0, m.posy);
    EXPECT_EQ(600, m.lwidth);
    EXPECT_EQ(400, m.lheight);
    EXPECT_EQ(80, m.viewentw);
    // Reading must not count as a change, or merely starting the program would create a settings
    // file.
    EXPECT_FALSE(s.IsModified());
}

TEST(MainLogic, TitleFlagWrittenByThePosterPreferencesIsRead)
{
    // The title key wins when both are present, as in the last two rows; the print key is used
    // when title is absent. With neither key the default of 1 from the test above remains.
    struct Case {
        const char* print;  // nullptr: key absent
        const char* title;
        int expected;
    } cases[] = {{nullptr, "0", 0}, {"0", nullptr, 0}, {"0", "1", 1}, {"1", "0", 0}};
    for (const Case& c : cases) {
        // Each case asks for its own folder, because the settings are saved when the object goes
        // away and would otherwise leak into the next case.
        SettingsFile s("kenwise_c", guiTempDir());
        if (c.print) s.WriteString("MARGIN", "print", c.print);
        if (c.title) s.WriteString("MARGIN", "title", c.title);
        MainSettings m;
        mainSettingsRead(s, m);
        EXPECT_EQ(c.expected, m.printTitle) << (c.print ? c.print : "-") << " " << (c.title ? c.title : "-");
    }
}

TEST(MainLogic, RecentEntriesOfExistingFilesAreRenumbered)
{
    std::string dir = guiTempDir();
    std::string a = dir + "/a.kdc", b = dir + "/b.kdb", c = dir + "/c.kdc";
    touch(a);
    touch(b);
    touch(c);
    SettingsFile s("kenwise_c", dir);
    // The stored keys have two kinds of hole: key 1 names a file that does not exist, and keys 3
    // and 4 are absent. Reading has to go on past both to reach key 5.
    s.WriteString("PAST_PROJECTS", "0", a);
    s.WriteString("PAST_PROJECTS", "1", dir + "/gone.kdc");
    s.WriteString("PAST_PROJECTS", "2", b);
    s.WriteString("PAST_PROJECTS", "5", c);
    MainSettings m;
    mainSettingsRead(s, m);
    ASSERT_EQ((std::vector<std::string>{a, b, c}), m.recent);
    // Writing numbers the entries from 0 without holes, so b moves from key 2 to 1 and c from 5 to
    // 2.
    mainRecentWrite(s, m.recent);
    std::string v;
    EXPECT_EQ(1, s.ReadString("PAST_PROJECTS", "0", v));
    EXPECT_EQ(a, v);
    EXPECT_EQ(1, s.ReadString("PAST_PROJECTS", "1", v));
    EXPECT_EQ(b, v);
    EXPECT_EQ(1, s.ReadString("PAST_PROJECTS", "2", v));
    EXPECT_EQ(c, v);
    // The old key 5 must be removed as well; if it stayed there would be four keys, and c would be
    // listed twice at the next start.
    EXPECT_EQ(3, s.CountKeys("PAST_PROJECTS"));
}

TEST(MainLogic, AnIconizedCloseKeepsTheStoredGeometry)
{
    std::string dir = guiTempDir();
    SettingsFile s("kenwise_c", dir);
    // The stored geometry and the values in memory differ on purpose, so the checks can tell which
    // of the two survived the close.
    s.WriteInt("LOCATOR", "posx", 40);
    s.WriteInt("LOCATOR", "lwidth", 700);
    MainSettings m;
    m.posx = 1;
    m.lwidth = 2;
    m.recent = {"/x.kdc"};
    m.boxOffset = 2.0f;
    // True stands for an iconized window. It holds back the geometry only; the recent list and the
    // box offset are still written.
    mainSettingsWriteOnClose(s, m, true);
    int posx = 0, lwidth = 0;
    s.ReadInt("LOCATOR", "posx", &posx);
    s.ReadInt("LOCATOR", "lwidth", &lwidth);
    EXPECT_EQ(40, posx);
    EXPECT_EQ(700, lwidth);
    std::string v;
    // The entry is written although no such file was made: the check for existing files belongs to
    // reading, not to writing.
    EXPECT_EQ(1, s.ReadString("PAST_PROJECTS", "0", v));
    EXPECT_EQ(1, s.ReadString("PRINT_BOX_OFFSET", "offset", v));
    EXPECT_EQ("2.000", v);

    m.lheight = 0;  // sizes that are not above 0 are never written
    mainSettingsWriteOnClose(s, m, false);
    s.ReadInt("LOCATOR", "posx", &posx);
    s.ReadInt("LOCATOR", "lwidth", &lwidth);
    EXPECT_EQ(1, posx);
    EXPECT_EQ(2, lwidth);
    // Since the zero height was skipped and the key was never stored before, the read has to
    // report that there is nothing.
    int lheight = -5;
    EXPECT_EQ(0, s.ReadInt("LOCATOR", "lheight", &lheight));
}

TEST(MainLogic, StartArgumentAndBuildArgument)
{
    // The first element is the program's own name and is skipped, so a list of one means that
    // nothing was asked for.
    EXPECT_EQ("", mainStartPath({"kenwise_c"}, "/cwd"));
    EXPECT_EQ("/abs/p.kdc", mainStartPath({"kenwise_c", "/abs/p.kdc"}, "/cwd"));
    // A relative path is joined to the given working folder, and arguments after the first are
    // ignored.
    EXPECT_EQ("/cwd/rel/p", mainStartPath({"kenwise_c", "rel/p", "more"}, "/cwd"));

    struct Case {
        std::vector<const char*> argv;
        const char* expect;
    } cases[] = {
        {{"kenwise_c", "-build", "p.kdc"}, "p.kdc"},
        {{"kenwise_c", "p.kdc", "-build"}, nullptr},
        {{"kenwise_c", "-BUILD", "p.kdc"}, nullptr},
        {{"kenwise_c", "x", "-build", "q.kdc", "-build", "r"}, "q.kdc"},
        {{"kenwise_c"}, nullptr},
    };
    for (Case& c : cases) {
        // These vectors have no null pointer after the last argument, so the search must stay
        // within the count. In the second case -build is at index 2 of 3, and looking at index 3
        // for its value would run past the end. The option is matched with its case, and the first
        // one wins.
        const char* got = mainBuildArgument(int(c.argv.size()), const_cast<char**>(c.argv.data()));
        if (c.expect)
            EXPECT_STREQ(c.expect, got);
        else
            EXPECT_EQ(nullptr, got);
    }
}

TEST(MainLogic, SettingsFolderFromWindirOrXdg)
{
    struct Case {
        // A null pointer means the variable is not set, while "" sets it to nothing; both are
        // passed over. The windir folder is taken as it stands, whereas the XDG folder gets
        // /kenwise added and counts only as an absolute path.
        const char* windir;
        const char* xdg;
        const char* home;
        const char* expect;
    } cases[] = {
        {"/win", "/xdg", "/home/u", "/win"},
        {"", "/xdg", "/home/u", "/xdg/kenwise"},
        {nullptr, "relative", "/home/u", "/home/u/.config/kenwise"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/kenwise"},
    };
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // Copied into a string at once, because the pointer from getenv may stop being valid when the
    // variable is set again.
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    for (const Case& c : cases) {
        set("windir", c.windir);
        set("XDG_CONFIG_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(c.expect, settingsDirectory());
    }
    set("HOME", home.c_str());
    unsetenv("windir");
    unsetenv("XDG_CONFIG_HOME");
}

TEST(MainLogic, ToolCommandLinesSplitIntoWords)
{
    struct Case {
        // Quotes and backslashes shape the words but are not part of them, and an empty pair of
        // quotes still makes a word. Nothing is expanded: $(rm stays ordinary text, split at the
        // blanks like the rest.
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"  vi  +12   file.c ", {"vi", "+12", "file.c"}},
        {"emacs \"my file.c\"", {"emacs", "my file.c"}},
        {"ed 'a;b' c\\ d", {"ed", "a;b", "c d"}},
        {"x \"\" y", {"x", "", "y"}},
        {"run $(rm -rf /)", {"run", "$(rm", "-rf", "/)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.words, launchSplitWords(c.line)) << c.line;
    // A bare name is searched for and gives an empty text when it is not found; a name with a path
    // comes back unchanged.
    EXPECT_EQ("", launchFindProgram("no-such-program-kenwise"));
    EXPECT_EQ("/bin/sh", launchFindProgram("/bin/sh"));
    // Where sh is installed varies between systems, so the test asks only that something was
    // found.
    EXPECT_NE("", launchFindProgram("sh"));
}

TEST(MainLogic, BuildRunsWithoutADisplay)
{
    std::string dir = guiTempDir();
    // The build works on a copy, so the source tree stays as it is. An existing sample.kdb is
    // deleted first, because otherwise the size check below could pass on a database that this run
    // did not make. The display variables are removed for the child process only.
    std::string cmd = "cp -r '" KENWISE_SOURCE_DIR "/sample/.' '" + dir + "' && cd '" + dir +
                      "' && rm -f sample.kdb && env -u DISPLAY -u WAYLAND_DISPLAY '" KENWISE_BIN_DIR
                      "/kenwise_c' -build sample.kdc";
    EXPECT_EQ(0, system(cmd.c_str()));
    std::ifstream db(dir + "/sample.kdb", std::ios::binary);
    ASSERT_TRUE(db.good());
    // Moving to the end makes tellg report the file size. The limit is a rough floor that tells a
    // filled database from an almost empty file, so changes to the sample do not matter.
    db.seekg(0, std::ios::end);
    EXPECT_GT(db.tellg(), 1000);

    std::string missing =
        "cd '" + dir + "' && env -u DISPLAY '" KENWISE_BIN_DIR "/kenwise_c' -build nothere.kdc 2>/dev/null";
    int rc = system(missing.c_str());
    // system returns a wait status and not the exit code itself, so it has to be taken apart.
    // Asking for a normal exit first keeps a crash from passing as a reported error.
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1);

    // A database that cannot be written: a file stands where its folder
    // would be made.
    std::ofstream(dir + "/plain") << "x\n";
    std::ofstream(dir + "/bad.kdc") << "DbFilename:plain/dir/x.kdb\nSources:src/main.c\n";
    std::string bad = "cd '" + dir + "' && env -u DISPLAY '" KENWISE_BIN_DIR "/kenwise_c' -build bad.kdc 2>/dev/null";
    rc = system(bad.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1);
}

TEST(MainLogic, SelectionWordsKeepQuotedBlanks)
{
    using Words = std::vector<std::string>;
    struct {
        // The quoted case reads n "a \"q\" \\b" 3 once C++ has processed the literal; inside
        // quotes a backslash takes the next character as it is, which gives a "q" \b. An empty
        // text yields one empty word here, while launchSplitWords yields none.
        const char* text;
        Words words;
    } cases[] = {
        {"helper", {"helper"}},
        {"", {""}},
        {"helper /p/one.c 1 12", {"helper", "/p/one.c", "1", "12"}},
        {"helper \"/p/dir a/one.c\" 1 12", {"helper", "/p/dir a/one.c", "1", "12"}},
        {"n \"a \\\"q\\\" \\\\b\" 3", {"n", "a \"q\" \\b", "3"}},
        {"n \"\" 3", {"n", "", "3"}},
        // Beyond four words the rest is left out, as before.
        {"a b c d e f", {"a", "b", "c", "d"}},
        // An unquoted backslash is an ordinary character.
        {"n C:\\x", {"n", "C:\\x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.words, mainSelectionWords(c.text)) << c.text;
}

TEST(MainLogic, FieldNumbersOutOfRangeAreRefused)
{
    struct {
        // Both limits belong to the range: 64 is taken and 65 is refused. Blanks around the number
        // and a plus sign are accepted, but any other trailing character spoils the whole text,
        // and a number too long for an int is refused instead of wrapping round.
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"8", true, 8},    {" 64 ", true, 64}, {"+1", true, 1},          {"1", true, 1},
                 {"abc", false, 0}, {"", false, 0},     {"0", false, 0},          {"65", false, 0},
                 {"-3", false, 0},  {"8x", false, 0},   {"2147483647", false, 0}, {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        // The start value lies outside the permitted range, so it can only survive if a refused
        // text leaves the caller's variable alone.
        int v = -7;
        EXPECT_EQ(c.ok, mainParseIntInRange(c.text, 1, 64, &v)) << c.text;
        EXPECT_EQ(c.ok ? c.value : -7, v) << c.text;
    }
}
