// The view configuration file: its messages with their line numbers, what
// its constructs build, CR LF input, the file's location and a failed load
// followed by a good one.
#include "common/testfs.h"
#include "database/kdbkind.h"
#include "diagrams/config.h"
#include "diagrams/kind.h"
#include "diagrams/option.h"
#include "diagrams/prop.h"
#include "diagrams/view.h"
#include "foundation/qmshome.h"
#include "support/engtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads text as if it were the file at path and answers the message, or "" when the load
// succeeded. Each call also checks that a message is present exactly when the result is not
// CONFIG_OK.
std::string load(const std::string& text, const char* path = "t.cfg")
{
    const char* error = nullptr;
    int rc = configAnalyzeBuffer(path, text.data(), text.size(), &error);
    EXPECT_EQ(rc == CONFIG_OK, error == nullptr);
    return error ? error : "";
}

// The file name is fixed to load's default path, so these expected messages fit only loads that
// leave the path out.
std::string syntax(int line, const std::string& token)
{
    return "Syntax Error in config file 't.cfg' at line " + std::to_string(line) + " at token '" + token + "'";
}

// Unlike a syntax error, this message has no token and puts its detail on a second line.
std::string semantic(int line, const std::string& detail)
{
    return "Error in config file 't.cfg' at line " + std::to_string(line) + "\n" + detail;
}

class Config : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(engOpenShapes(&why)) << why;
    }
    void TearDown() override { engClose(); }

    // Null when the group is unknown or has no views, so a test can check for a missing view
    // without a crash.
    ViewConfig* firstView(const char* group)
    {
        Viewlog* g = viewGroupFind(group, nullptr);
        return g && g->views->first ? static_cast<ViewConfig*>(g->views->first->element) : nullptr;
    }
    // The answer "(none)" stands for a missing value, so the comparison fails with a readable text
    // instead of building a string from null.
    std::string str(const ViewConfig* owner, const char* key, OptionList* options = nullptr)
    {
        const char* v = nullptr;
        propValueGet(owner, nullptr, key, options, &v);
        return v ? v : "(none)";
    }
    int num(const ViewConfig* owner, const PwKind* kind, const char* key, OptionList* options = nullptr)
    {
        // No shape number expected in these tests is negative, so -1 cannot pass for a found
        // value.
        int v = -1;
        propValueGet(owner, kind, key, options, &v);
        return v;
    }
};

TEST_F(Config, MessagesOfBadFiles)
{
    struct Case {
        const char* title;
        std::string text;
        std::string message;
    };
    // One parenthesis more than the nesting limit, so the last one is the token reported.
    const std::string deep(CONFIG_MAX_NESTING + 1, '(');
    const Case cases[] = {
        {"missing semicolon", "\n\nDecl VIEW \"A\" {\n  Title: x\n}\n", syntax(5, "}")},
        {"end inside a block", "Decl VIEW \"A\" {\n  Title: x;\n", syntax(3, "")},
        {"end inside an option block", "OPTION \"o\" {\n Title: x;", syntax(2, "")},
        {"colon first", "# comment\n:", syntax(2, ":")},
        {"empty value", "Title: ;", syntax(1, ";")},
        {"unclosed parenthesis", "Shape:\n (a, (b) ;", syntax(2, ";")},
        {"too deep", "Shape: " + deep, syntax(1, "(")},
        {"option name not a string", "\nOPTION Show;", syntax(2, "Show")},
        {"option value not a string", "OPTION \"Show\" = On;", syntax(1, "On")},
        {"modifier list not closed", "OPTION \"Show\" [Global;", syntax(1, ";")},
        {"view without name", "Decl VIEW {}", syntax(1, "{")},
        {"view without keyword", "Decl \"A\" {}", syntax(1, "\"A\"")},
        {"string token keeps its quotes", "Title: x;\n\"y\"", syntax(2, "\"y\"")},
        {"subview inside a subview", "Tree VIEW \"T\" {\n SUBVIEW a {\n  SUBVIEW b {} } }", syntax(3, "SUBVIEW")},
        {"option inside a subview", "Tree VIEW \"T\" { SUBVIEW a { OPTION \"x\"; } }", syntax(1, "OPTION")},
        {"unknown view kind", "\nGraph VIEW \"G\" {}", semantic(2, "Unknown view kind 'Graph'")},
        {"key without colon", "Title \"x\";", semantic(1, "Unknown view kind 'Title'")},
        {"duplicate subview", "Tree VIEW \"T\" {\n SUBVIEW params {}\n SUBVIEW Params {}\n}",
         semantic(3, "Duplicate subview 'Params'")},
        {"duplicate unnamed subview", "Tree VIEW \"T\" {\n SUBVIEW {}\n\n SUBVIEW { Title: x; }\n}",
         semantic(4, "Duplicate unnamed subview")},
        {"unknown modifier", "OPTION \"Show\"\n [Global,\n Shiny] = \"On\";",
         semantic(3, "Unknown option modifier 'Shiny'")},
        {"unclosed string at the end", "Title: \"open\nstill open ;\n", syntax(3, "")},
        {"line feeds in strings count", "Title: \"a\nb\nc\";\nName: ;", syntax(4, ";")},
    };
    // Each case is a load of its own, and the title tells which one failed. A mismatch does not
    // stop the remaining cases.
    for (const Case& c : cases) EXPECT_EQ(load(c.text), c.message) << c.title;
}

TEST_F(Config, CrLfLinesGiveTheSameLinesAndWords)
{
    // The same text with plain line feeds is the first case of MessagesOfBadFiles, and the line
    // and token must match it.
    EXPECT_EQ(load("\r\n\r\nDecl VIEW \"A\" {\r\n  Title: x\r\n}\r\n"), syntax(5, "}"));
    // Line ends stand between words, before a lone semicolon and inside a string here, to cover
    // each place where a CR could stick to a word.
    EXPECT_EQ(load("Decl\r\nVIEW \"A\" {\r\n Entity: Function\r\n;\r\n}\r\nTitle: \"a\r\nb\"\r\n;"), "");
    LS* kinds = nullptr;
    propValueGet(firstView("A"), nullptr, "Entity", nullptr, &kinds);
    // "Function\r" is the word Function.
    EXPECT_EQ(kindListHas(pwKind(KDB_ENT_FUNCTION), kinds), 1);
    lsDestroy(kinds);
    // Inside a string the CR LF pair becomes a single line feed.
    EXPECT_EQ(str(nullptr, "Title"), "a\nb");
    // A lone CR is a blank too.
    EXPECT_EQ(load("Title:\rx\r;"), "");
    EXPECT_EQ(str(nullptr, "Title"), "x");
}

TEST_F(Config, UnknownModifierFailsCleanlyAndTheNextLoadWorks)
{
    // Kind selectors read before the fault keep pointing at live kind
    // records, so lookups after the failed load are safe.
    EXPECT_EQ(load("Shape: Function = Oval;\nOPTION \"o\" [Sparkle];\nShape: Hexagon;"),
              semantic(2, "Unknown option modifier 'Sparkle'"));
    // The line before the fault took effect although the load failed: 5 is the number of Oval.
    EXPECT_EQ(num(nullptr, pwKind(KDB_ENT_FUNCTION), "Shape"), 5);
    EXPECT_EQ(num(nullptr, pwKind(KDB_ENT_MACRO), "Shape"), 7);  // the line after the fault never loaded
    // The last message stays available after the call, with the same text that load returned.
    EXPECT_STREQ(configError(), semantic(2, "Unknown option modifier 'Sparkle'").c_str());

    EXPECT_EQ(load("Shape: Object = Octagon;\nDecl VIEW \"D\" {}"), "");
    // A good load clears the message of the failed one.
    EXPECT_EQ(configError(), nullptr);
    // The new load replaced the old lines: Function is no longer Oval (5) but back at the 7 that
    // kinds without a line of their own get. Only Object has a line now, and Octagon is 3.
    EXPECT_EQ(num(nullptr, pwKind(KDB_ENT_FUNCTION), "Shape"), 7);
    EXPECT_EQ(num(nullptr, pwKind(KDB_ENT_GLOBAL_OBJECT), "Shape"), 3);
    EXPECT_NE(firstView("D"), nullptr);
}

TEST_F(Config, WhatTheConstructsBuild)
{
    // Keywords and keys are written in mixed case, modifiers with and without a comma, and blocks
    // with and without a closing semicolon. All of these spellings must load. The place of each
    // OPTION line matters to the checks below.
    const char* text = "# file level\n"
                       "OPTION \"Level\" [Relayout Global] = \"One\";\n"
                       "Title: \"[name] of # the file\";   # a comment\n"
                       "option \"Level\" = \"Two\";\n"
                       "decl View \"Decl\" {\n"
                       "  title: \"view\";\n"
                       "  Shape: Function = Oval;\n"
                       "  Shape: Hexagon;\n"
                       "  OPTION \"Inner\" [Relayout, Global] = \"A\" {\n"
                       "    Name: inner;\n"
                       "    SubView { Title: keyed; }\n"
                       "  };\n"
                       "  OPTION \"Inner\" = \"B\";\n"
                       "  SUBVIEW params { Title: sub; }\n"
                       "};\n"
                       "OPTION \"Late\";\n"
                       "Tree VIEW \"decl\" { }\n"
                       "Text VIEW \"Other\" { }";
    // The checks below follow pointers into the built models, so a failed load has to end the test
    // here.
    ASSERT_EQ(load(text), "");

    // Title keeps the string without its quotes as one item; "#" inside a
    // string is text.
    EXPECT_EQ(str(nullptr, "Title"), "[name] of # the file");
    LS* options = optionListItems(configFileOptions(), nullptr);
    Option* level = optionFind(options, "level", nullptr);
    ASSERT_NE(level, nullptr);
    // The first value given becomes the current one. The later line with "Two" only adds a value,
    // so the current one stays "One" while the count becomes 2.
    EXPECT_STREQ(level->current, "One");
    EXPECT_EQ(level->mode, OPTION_UPDATE_RELAYOUT);
    EXPECT_EQ(level->global, 1);
    EXPECT_EQ(lsCount(level->values), 2);

    // Views of one name (ignoring case) form one group under the first spelling.
    LS* groups = viewList(nullptr);
    // Three views make two groups, because "Decl" and "decl" share one.
    ASSERT_EQ(lsCount(groups), 2);
    EXPECT_STREQ(viewName(static_cast<Viewlog*>(groups->first->element), nullptr), "Decl");
    EXPECT_STREQ(viewName(static_cast<Viewlog*>(groups->last->element), nullptr), "Other");
    lsDestroy(groups);
    Viewlog* group = viewGroupFind("DECL", nullptr);
    ASSERT_EQ(lsCount(group->views), 2);
    ViewConfig* decl = static_cast<ViewConfig*>(group->views->first->element);
    ViewConfig* tree = static_cast<ViewConfig*>(group->views->last->element);
    // The kind comes from the word before VIEW, not from the name: the second view is called
    // "decl" but is a Tree.
    EXPECT_EQ(decl->kind, VIEW_KIND_DECL);
    EXPECT_EQ(tree->kind, VIEW_KIND_TREE);

    // The view took the file-level options as they stood; "Late" came after.
    OptionList* viewOptions = nullptr;
    viewKind(decl, nullptr, &viewOptions);
    EXPECT_NE(optionFind(optionListItems(viewOptions, nullptr), "Level", nullptr), nullptr);
    EXPECT_NE(optionFind(optionListItems(viewOptions, nullptr), "Inner", nullptr), nullptr);
    EXPECT_EQ(optionFind(optionListItems(viewOptions, nullptr), "Late", nullptr), nullptr);
    // Options flow from the file into a view, not back: "Inner" was declared inside the view and
    // must not show up in the file's own list.
    EXPECT_EQ(optionFind(options, "Inner", nullptr), nullptr);
    OptionList* treeOptions = nullptr;
    viewKind(tree, nullptr, &treeOptions);
    // This view begins after the "Late" line, so it has that option, unlike the first view.
    EXPECT_NE(optionFind(optionListItems(treeOptions, nullptr), "Late", nullptr), nullptr);

    // Keys are looked up ignoring case; selectors store kind sets.
    EXPECT_EQ(str(decl, "Title"), "view");
    // A static function falls within the selector Function, so it gets Oval (5). A macro does not
    // and takes the line without a selector, Hexagon (1), as does a lookup without any kind.
    EXPECT_EQ(num(decl, pwKind(KDB_ENT_STATIC_FUNCTION), "Shape"), 5);
    EXPECT_EQ(num(decl, pwKind(KDB_ENT_MACRO), "Shape"), 1);
    EXPECT_EQ(num(decl, nullptr, "Shape"), 1);

    // The option block's line holds under its value only.
    EXPECT_EQ(str(decl, "Name", viewOptions), "inner");
    EXPECT_EQ(str(decl, "Name"), "[name]");
    Option* inner = optionFind(optionListItems(viewOptions, nullptr), "Inner", nullptr);
    OptionValue* b = optionValueNew(inner, "B");
    // With "B" current the block's condition no longer holds, so the same lookup now gives
    // "[name]".
    EXPECT_EQ(optionValueSet(viewOptions, b, nullptr), 1);
    EXPECT_EQ(str(decl, "Name", viewOptions), "[name]");

    // Subviews: one keyed by the option block, one named.
    EXPECT_EQ(viewSubviewFind(decl, nullptr, viewOptions, nullptr), nullptr);
    OptionValue* a = optionValueNew(inner, "A");
    optionValueSet(viewOptions, a, nullptr);
    ViewConfig* keyed = viewSubviewFind(decl, nullptr, viewOptions, nullptr);
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(viewParent(keyed, nullptr), decl);
    // Its lines carry the block's condition too.
    EXPECT_EQ(str(keyed, "Title", viewOptions), "keyed");
    // Without options the subview's own title is passed over and the title of the view around it
    // is used.
    EXPECT_EQ(str(keyed, "Title"), "view");
    // Subview names ignore case too, and a named subview is found without any options.
    ViewConfig* params = viewSubviewFind(decl, "PARAMS", nullptr, nullptr);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(str(params, "Title"), "sub");
    EXPECT_EQ(num(params, pwKind(KDB_ENT_FUNCTION), "Shape"), 5);  // from its view
    // The values made for switching belong to the test and are released once no lookup needs them.
    optionValueDestroy(a);
    optionValueDestroy(b);
}

TEST_F(Config, FileLocationAndOpenFailure)
{
    testfs::TempFolder folder("kwcfg-");
    const std::string& dir = folder.path();
    testfs::writeFile(dir + "/mine.cfg", "Title: given;\n");
    const char* error = nullptr;
    // A path that leads to a file is used as it stands.
    EXPECT_EQ(configAnalyze((dir + "/mine.cfg").c_str(), &error), CONFIG_OK);
    EXPECT_EQ(str(nullptr, "Title"), "given");

    // A bare name that is no file here comes from the installation's folder.
    qmshomeSet(dir.c_str());
    // mkdir makes one level at a time, so the folders are made from the outermost inwards.
    mkdir((dir + "/conf").c_str(), 0700);
    mkdir((dir + "/conf/kenwise").c_str(), 0700);
    mkdir((dir + "/conf/kenwise/configs").c_str(), 0700);
    testfs::writeFile(dir + "/conf/kenwise/configs/inst.cfg", "Title: installed;\n");
    EXPECT_EQ(configAnalyze("inst.cfg", &error), CONFIG_OK);
    EXPECT_EQ(str(nullptr, "Title"), "installed");

    // A file that cannot be read leaves the models as they were.
    EXPECT_EQ(configAnalyze("nosuch.cfg", &error), CONFIG_ERR_OPEN);
    EXPECT_EQ(std::string(error), "unable to open config file '" + dir + "/conf/kenwise/configs/nosuch.cfg'");
    EXPECT_EQ(str(nullptr, "Title"), "installed");
    EXPECT_EQ(configAnalyze(dir.c_str(), &error), CONFIG_ERR_OPEN);  // a folder
    // No name: nothing at all happens.
    EXPECT_EQ(configAnalyze(nullptr, &error), CONFIG_OK);
    // The failed call just before had set a message, so null here shows that the call without a
    // name resets it.
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(str(nullptr, "Title"), "installed");

    // Messages name the located path, however long.
    std::string longName(3000, 'n');
    EXPECT_EQ(configAnalyze(longName.c_str(), &error), CONFIG_ERR_OPEN);
    EXPECT_EQ(std::string(error), "unable to open config file '" + dir + "/conf/kenwise/configs/" + longName + "'");
    testfs::writeFile(dir + "/bad.cfg", "\n\n  \"" + std::string(2000, 's') + "\" x");
    EXPECT_EQ(configAnalyze((dir + "/bad.cfg").c_str(), &error), CONFIG_ERR_PARSE);
    EXPECT_EQ(std::string(error), "Syntax Error in config file '" + dir + "/bad.cfg' at line 3 at token '\"" +
                                      std::string(2000, 's') + "\"'");
}

TEST_F(Config, ShippedConfigurationLoads)
{
    // The bare name "c.cfg" is looked for below this folder, in conf/kenwise/configs, when the
    // working folder has no such file.
    qmshomeSet(KENWISE_BUILD_DIR);
    const char* error = nullptr;
    ASSERT_EQ(configAnalyze("c.cfg", &error), CONFIG_OK) << error;
    for (const char* name : {"Declaration", "Include", "Includeby", "XRef", "Base Classes", "Derived Classes",
                             "Invocation", "Function Declaration"})
        EXPECT_NE(viewGroupFind(name, nullptr), nullptr) << name;
    // These keys are read without an owner, a kind or options, so they must be set at file level
    // and outside any option block.
    for (const char* key : {"LocatorKindsTitles", "LocatorKinds", "LocatorAllFiles"}) {
        LS* value = nullptr;
        EXPECT_EQ(propValueGet(nullptr, nullptr, key, nullptr, &value), PROP_OK);
        EXPECT_NE(value, nullptr) << key;
        EXPECT_FALSE(lsIsEmpty(value)) << key;
        // Each list that was asked for is the caller's to release.
        lsDestroy(value);
    }
    // The locator's titles pair with its kind lists.
    LS* titles = nullptr;
    LS* kinds = nullptr;
    propValueGet(nullptr, nullptr, "LocatorKindsTitles", nullptr, &titles);
    propValueGet(nullptr, nullptr, "LocatorKinds", nullptr, &kinds);
    // A title without a kind list, or a list without a title, would make the counts differ.
    EXPECT_EQ(lsCount(titles), lsCount(kinds));
    lsDestroy(titles);
    lsDestroy(kinds);
}

}  // namespace
