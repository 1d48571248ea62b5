// The settings file without a display: reading, typed reads, write-back only
// when something changed, and byte-exact round trips of odd files.
#include "gui/main/settingsfile.h"
#include "gui/support/guisample.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Binary mode keeps the line ends exactly as given, which the byte-for-byte comparisons below rely
// on. The file is closed, and so complete, when the function returns.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// gtest builds a new fixture object for each test, so each asks for its own folder. The members
// are initialised in the order written, and path needs dir to come first.
struct SettingsFileTest : testing::Test {
    std::string dir = guiTempDir();
    std::string path = dir + "/kenwise_c.ini";
};

}  // namespace

TEST_F(SettingsFileTest, ReadsKeysAndCommentsAndWritesThemBackInPlace)
{
    writeFile(path, "[LOCATOR]\nlwidth = 640\n; note\nposx=10\n");
    {
        // The inner block matters: pending changes are written when the object is destroyed, so
        // the file can be compared only after the closing brace.
        SettingsFile s("kenwise_c", dir);
        EXPECT_EQ(1, s.IsLoaded());
        int w = 0, x = 0;
        EXPECT_EQ(1, s.ReadInt("LOCATOR", "lwidth", &w));
        EXPECT_EQ(1, s.ReadInt("LOCATOR", "posx", &x));
        EXPECT_EQ(640, w);
        EXPECT_EQ(10, x);
        EXPECT_EQ(2, s.CountKeys("LOCATOR"));
        // A section that does not exist gives -1, which keeps it apart from one without keys. The
        // comment line in LOCATOR is not counted as a key.
        EXPECT_EQ(-1, s.CountKeys("NOPE"));
        // The object itself remembers where the walk stands: FirstKey starts it, NextKey carries
        // on, and a null pointer ends it.
        EXPECT_STREQ("lwidth", s.FirstKey("LOCATOR"));
        EXPECT_STREQ("posx", s.NextKey());
        EXPECT_EQ(nullptr, s.NextKey());
        s.WriteInt("LOCATOR", "posy", 3);
    }
    // The untouched posx line comes out with blanks around its equals sign, so a rewrite may even
    // out spacing. The comment keeps its place, and the new key goes at the end of its section.
    EXPECT_EQ("[LOCATOR]\nlwidth = 640\n; note\nposx = 10\nposy = 3\n", guiReadFile(path));
}

TEST_F(SettingsFileTest, MissingKeysKeepTheCallersValues)
{
    SettingsFile s("kenwise_c", dir);
    // A missing file is an ordinary start and not an error; reads simply find nothing.
    EXPECT_EQ(0, s.IsLoaded());
    // Callers put their default in the variable and may ignore the result, so a failed read must
    // never touch it.
    int i = 7;
    float a = 1.1f, b = 0.12345f;
    std::string text = "keep";
    EXPECT_EQ(0, s.ReadInt("LOCATOR", "posx", &i));
    EXPECT_EQ(0, s.ReadFloat("MARGIN", "lr", &a));
    EXPECT_EQ(0, s.ReadFloat("MARGIN", "tb", &b));
    EXPECT_EQ(0, s.ReadString("X", "y", text));
    EXPECT_EQ(7, i);
    EXPECT_FLOAT_EQ(1.1f, a);
    EXPECT_FLOAT_EQ(0.12345f, b);
    EXPECT_EQ("keep", text);
}

TEST_F(SettingsFileTest, TypedReadsParseWholeNumbersInRange)
{
    // The whole text has to be a number, so 12abc fails for all three types. 99999999999 is too
    // big for an int but fits a 64-bit long, and the 30-digit number fits only a float. The word
    // nan is refused, although the C library's own conversion would take it.
    struct Case {
        const char* text;
        int intOk;
        int intValue;
        int longOk;
        int floatOk;
        float floatValue;
    } cases[] = {
        {"12", 1, 12, 1, 1, 12.0f},
        {"  -3 ", 1, -3, 1, 1, -3.0f},
        {"+4", 1, 4, 1, 1, 4.0f},
        {"1.5", 0, 0, 0, 1, 1.5f},
        {"12abc", 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0},
        {"abc", 0, 0, 0, 0, 0},
        {"99999999999", 0, 0, 1, 1, 99999999999.0f},
        {"123456789012345678901234567890", 0, 0, 0, 1, 1.2345679e29f},
        {"nan", 0, 0, 0, 0, 0},
    };
    SettingsFile s("kenwise_c", dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s.WriteString("N", "k", c.text);
        // None of the texts means -77, so finding it afterwards proves that a refused read left
        // the variable unchanged.
        int i = -77;
        long l = -77;
        float f = -77.0f;
        EXPECT_EQ(c.intOk, s.ReadInt("N", "k", &i));
        EXPECT_EQ(c.intOk ? c.intValue : -77, i);
        EXPECT_EQ(c.longOk, s.ReadLong("N", "k", &l));
        EXPECT_EQ(c.floatOk, s.ReadFloat("N", "k", &f));
        if (c.floatOk)
            EXPECT_FLOAT_EQ(c.floatValue, f);
        else
            EXPECT_FLOAT_EQ(-77.0f, f);
    }
    s.WriteFloat("N", "f", 0.5f);
    s.WriteLong("N", "l", 1234567890123L);
    std::string text;
    s.ReadString("N", "f", text);
    // Floats are stored with three decimals, so finer digits do not survive being written and read
    // back.
    EXPECT_EQ("0.500", text);
    s.ReadString("N", "l", text);
    EXPECT_EQ("1234567890123", text);
}

TEST_F(SettingsFileTest, LongLinesCrLfAndNoFinalLineEndRoundTripUnchanged)
{
    std::string longValue(100000, 'v');
    // The extra equals sign checks that a line is split at its first one only; the rest belongs to
    // the value.
    longValue += "=tail";
    std::string text = "; made by hand\r\n"
                       "[PAST_PROJECTS]\r\n"
                       "0 = /work/" +
                       longValue +
                       "\r\n"
                       "\r\n"
                       "\r\n"
                       "# a hash comment\r\n"
                       "[LOCATOR]\r\n"
                       "no equals sign here\r\n"
                       "posx = 12\r\n"
                       "lwidth = 640";
    writeFile(path, text);
    struct stat before;
    ASSERT_EQ(0, stat(path.c_str(), &before));
    {
        SettingsFile s("kenwise_c", dir);
        std::string value;
        ASSERT_EQ(1, s.ReadString("PAST_PROJECTS", "0", value));
        EXPECT_EQ("/work/" + longValue, value);
        int w = 0;
        EXPECT_EQ(1, s.ReadInt("LOCATOR", "lwidth", &w));
        EXPECT_EQ(640, w);
        // Writing what is there already changes nothing.
        s.WriteString("PAST_PROJECTS", "0", value);
        // The number is compared as text with the stored 12, so writing the same value again is
        // not a change and leaves the file alone.
        s.WriteInt("LOCATOR", "posx", 12);
        s.DeleteKey("LOCATOR", "missing");
        EXPECT_FALSE(s.IsModified());
    }
    struct stat after;
    ASSERT_EQ(0, stat(path.c_str(), &after));
    // The inode would differ if a new file had been put in the old one's place, even one with
    // identical bytes.
    EXPECT_EQ(before.st_ino, after.st_ino) << "an unchanged file must not be rewritten";
    EXPECT_EQ(text, guiReadFile(path));

    {
        SettingsFile s("kenwise_c", dir);
        s.WriteInt("LOCATOR", "posx", 13);
        EXPECT_TRUE(s.IsModified());
        // Saving by hand clears the modified state, so the destructor finds nothing left to write.
        EXPECT_TRUE(s.Save());
        EXPECT_FALSE(s.IsModified());
    }
    std::string expected = text;
    // The 9 is the length of "posx = 12". All else must match byte for byte: the CR LF line ends,
    // the line without an equals sign and the missing final line end.
    expected.replace(expected.find("posx = 12"), 9, "posx = 13");
    EXPECT_EQ(expected, guiReadFile(path));
    // The rewritten file keeps the old one's permission bits.
    struct stat mode;
    ASSERT_EQ(0, stat(path.c_str(), &mode));
    EXPECT_EQ(before.st_mode & 0777u, mode.st_mode & 0777u);
}

TEST_F(SettingsFileTest, NothingIsWrittenWhenNothingChanged)
{
    {
        SettingsFile s("kenwise_c", dir);
        // Deleting a key that is not there is no change, so the destructor must not create a file
        // for it.
        s.DeleteKey("LOCATOR", "posx");
        EXPECT_FALSE(s.IsModified());
    }
    EXPECT_FALSE(exists(path));
}

TEST_F(SettingsFileTest, NewSectionsGoAtTheEndAndFoldersAreCreated)
{
    std::string nested = dir + "/a/b";
    {
        SettingsFile s("kenwise_c", nested);
        s.WriteString("LOCATOR", "posx", "5");
        // The section name is passed with its brackets, and the file still shows a single pair, so
        // both spellings are accepted.
        s.WriteString("[COLORS]", "text", "BLACK");
    }
    EXPECT_EQ("[LOCATOR]\nposx = 5\n[COLORS]\ntext = BLACK\n", guiReadFile(nested + "/kenwise_c.ini"));
    struct stat st;
    ASSERT_EQ(0, stat(nested.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777u);
    // A new settings file is private.
    ASSERT_EQ(0, stat((nested + "/kenwise_c.ini").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
}

TEST_F(SettingsFileTest, ValuesNeverSplitALine)
{
    {
        SettingsFile s("kenwise_c", dir);
        // Line feeds and carriage returns each turn into one blank, so the CR LF pair leaves two.
        // Written as they are, they would cut the value short and let its remainder be read as
        // lines of their own.
        s.WriteString("TOOL_MENU", "1", "two\nlines\r\nhere");
        s.WriteString("TOOL_MENU", "2", "after");
    }
    // A second object is needed here: it reads what reached the disk, not what the first one held
    // in memory.
    SettingsFile s("kenwise_c", dir);
    std::string v;
    EXPECT_EQ(1, s.ReadString("TOOL_MENU", "1", v));
    EXPECT_EQ("two lines  here", v);
    EXPECT_EQ(2, s.CountKeys("TOOL_MENU"));
}

TEST_F(SettingsFileTest, CommentLinesAreAllKept)
{
    // The repeated blank lines and the two equal comments are there to catch any merging of lines
    // that look alike.
    std::string text = "[A]\n\n\nk = 1\n; one\n; one\n";
    writeFile(path, text);
    {
        SettingsFile s("kenwise_c", dir);
        s.WriteInt("A", "k", 2);
    }
    EXPECT_EQ("[A]\n\n\nk = 2\n; one\n; one\n", guiReadFile(path));
}

TEST_F(SettingsFileTest, AWriteThatFailsKeepsTheOldFileAndTheChanges)
{
    // A plain file where the folder should be: nothing can be created there.
    std::string blocker = dir + "/file";
    writeFile(blocker, "x");
    SettingsFile s("kenwise_c", blocker);
    s.WriteInt("A", "k", 1);
    EXPECT_FALSE(s.Save());
    // The changes stay pending after a failure, so a later save can try again.
    EXPECT_TRUE(s.IsModified());
    EXPECT_EQ("x", guiReadFile(blocker));
    // This is the C library's wording for the system error, so the check depends on its message
    // language.
    EXPECT_EQ("Not a directory", s.SaveError());

    // A folder in the file's place is refused with the reason, and nothing
    // is left behind.
    ASSERT_EQ(0, mkdir(path.c_str(), 0700));
    SettingsFile t("kenwise_c", dir);
    t.WriteInt("A", "k", 1);
    EXPECT_FALSE(t.Save());
    EXPECT_EQ("is a folder", t.SaveError());
    // Two entries are expected, the plain file and the folder made above; a leftover temporary
    // file would make it three.
    EXPECT_EQ(0, system(("test $(ls -A '" + dir + "' | wc -l) -eq 2").c_str())) << "only file and the folder";
    ASSERT_EQ(0, rmdir(path.c_str()));
    // Once the folder is gone the same object saves the change it had kept, and the earlier error
    // text is cleared.
    EXPECT_TRUE(t.Save());
    EXPECT_EQ("", t.SaveError());
}

TEST_F(SettingsFileTest, ValuesKeepTheirOwnLeadingBlanks)
{
    {
        SettingsFile s("kenwise_c", dir);
        s.WriteString("BANNER_TEXT", "header", "   centred");
        s.WriteString("BANNER_TEXT", "footer", "tail  ");
        s.WriteString("HTML_BROWSER", "browser", " ");
    }
    // One blank after the equals sign is the separator and the others belong to the value, so "
    // centred" shows up with four blanks before it.
    EXPECT_EQ("[BANNER_TEXT]\nheader =    centred\nfooter = tail  \n[HTML_BROWSER]\nbrowser =  \n", guiReadFile(path));
    SettingsFile s("kenwise_c", dir);
    struct {
        const char *section, *key, *value;
    } cases[] = {{"BANNER_TEXT", "header", "   centred"},
                 {"BANNER_TEXT", "footer", "tail  "},
                 // The single blank stored for "no program" reads as none.
                 {"HTML_BROWSER", "browser", ""}};
    for (const auto& c : cases) {
        // The start value tells an empty value that was really read from a read that never filled
        // the variable.
        std::string value = "<missing>";
        EXPECT_EQ(1, s.ReadString(c.section, c.key, value));
        EXPECT_EQ(c.value, value) << c.key;
    }
}

TEST_F(SettingsFileTest, NamesWithAnExtensionAndTheResourceLayout)
{
    std::string name = "other.cfg";
    SettingsFile ini(name, dir);
    // A name that already has an extension is used as it is, without .ini being added, and the
    // caller's own string must stay unchanged.
    EXPECT_EQ(dir + "/other.cfg", ini.Path());
    EXPECT_EQ("other.cfg", name);
    {
        SettingsFile res("kenwise", dir, SettingsFile::LAYOUT_RESOURCE);
        // In this layout the file name gets a leading dot and no extension. Sections have no
        // header line: each key is written as section.key followed by a colon, and reading has to
        // split it again.
        EXPECT_EQ(dir + "/.kenwise", res.Path());
        res.WriteString("LOCATOR", "posx", "4");
    }
    EXPECT_EQ("LOCATOR.posx: 4\n", guiReadFile(dir + "/.kenwise"));
    SettingsFile res("kenwise", dir, SettingsFile::LAYOUT_RESOURCE);
    int x = 0;
    EXPECT_EQ(1, res.ReadInt("LOCATOR", "posx", &x));
    EXPECT_EQ(4, x);
}
