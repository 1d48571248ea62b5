// User tools of the source view popups: the tools offered, and the argument
// vector a template gives, with file names that hold blanks or ";".
#include "gui/main/settingsfile.h"
#include "gui/source/sourcetool.h"
#include "common/testfs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// Each template is cut into words before its names are filled in, so the blank and the ";" in the
// file name stay inside one argument, and a ";" typed in the template is an ordinary word.
TEST(SourceTool, TemplatesBecomeArgumentVectors)
{
    SourceToolValues v;
    v.curFile = "/tmp/my dir/a;b.c";
    v.curLine = 12;
    v.curCol = 5;
    v.declFile = "/src/x.h";
    // No declaration column is set, and the third template shows it as 1:
    // "--line=DeclLine,DeclCol" gives "--line=40,1".
    v.declLine = 40;
    struct Case {
        const char* tmpl;
        std::vector<std::string> args;
    } cases[] = {
        {"-n $CurLine $CurFile", {"-n", "12", "/tmp/my dir/a;b.c"}},
        {"+$curline:$curcol $curfile", {"+12:5", "/tmp/my dir/a;b.c"}},
        {"--file=$DeclFile --line=DeclLine,DeclCol", {"--file=/src/x.h", "--line=40,1"}},
        {"\"two words\" $CurFile", {"two words", "/tmp/my dir/a;b.c"}},
        {"; rm -rf $CurFile", {";", "rm", "-rf", "/tmp/my dir/a;b.c"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.args, sourceToolArguments(c.tmpl, v)) << c.tmpl;
    // With no declaration file the name becomes empty text, but the "-f" joined to it remains an
    // argument.
    SourceToolValues none;
    EXPECT_EQ(std::vector<std::string>{"-f"}, sourceToolArguments("-f$DeclFile", none));
}

TEST(SourceTool, PopupOffersTheListedTools)
{
    testfs::TempFolder folder("kwtool");
    {
        // The inner block destroys the settings object before the folder it works in.
        SettingsFile s("kenwise_c", folder.path());
        s.WriteString("TOOL_MENU", "1", "Edit");
        s.WriteString("TOOL_MENU", "2", "Grep");
        s.WriteString("TOOL_MENU", "4", "unreachable");  // after a gap: not a tool
        s.WriteString("TOOL_COMMAND", "1", "vi");
        s.WriteString("TOOL_PARAMETER", "1", "+$CurLine $CurFile");
        s.WriteString("TOOL_PARAMETER", "2", "$DeclFile");
        // These entries give tool numbers in popup order: 2, 9, 1. No tool 9 exists, so it is
        // skipped without ending the list, leaving 2 then 1.
        s.WriteString("POPUP_TOOL_MENU", "1", "2");
        s.WriteString("POPUP_TOOL_MENU", "2", "9");
        s.WriteString("POPUP_TOOL_MENU", "3", "1");
        std::vector<SourceToolItem> tools = sourcePopupTools(s);
        ASSERT_EQ(2u, tools.size());
        EXPECT_EQ(2, tools[0].number);
        EXPECT_EQ("Grep", tools[0].label);
        EXPECT_TRUE(tools[0].needsDecl);
        EXPECT_EQ(1, tools[1].number);
        EXPECT_TRUE(tools[1].needsCur);
        EXPECT_FALSE(tools[1].needsDecl);
        SourceToolValues v;
        v.curFile = "f.c";
        v.curLine = 3;
        std::string cmd;
        std::vector<std::string> args;
        ASSERT_TRUE(sourceToolCommand(s, 1, v, &cmd, &args));
        EXPECT_EQ("vi", cmd);
        // The extra parentheses keep the macro from splitting its argument at the comma between
        // the braces.
        EXPECT_EQ((std::vector<std::string>{"+3", "f.c"}), args);
        // Number 3 is the gap, with neither label nor command.
        EXPECT_FALSE(sourceToolCommand(s, 3, v, &cmd, &args));
    }
}

}  // namespace
