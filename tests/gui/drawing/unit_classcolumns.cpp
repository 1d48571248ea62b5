// The class browser's column settings and sort helpers, without a display:
// defaults, the settings file round trip, damaged stored values, column
// moves and the sort key order.
#include "gui/drawing/classcolumns.h"
#include "gui/main/settingsfile.h"
#include "gui/support/guisample.h"

#include <gtest/gtest.h>

namespace {

// Turns column settings into a list of labels, so that the tests can compare a whole column order
// at once. The list holds the attribute at each place below numberShown, so hidden columns are
// absent from it. The round trip test works on the shared classColumnSettings and has to put it
// back. The other tests use settings of their own or call sort helpers that get their input as
// arguments.
std::vector<std::string> labelsInColumnOrder(const ClassColumnSettings& s)
{
    std::vector<std::string> out;
    for (int p = 0; p < s.numberShown; p++) out.push_back(classColumnLabel(s.AttributeAt(p)));
    return out;
}

TEST(ClassColumns, DefaultsReadAccessVirtualStaticConstNameClassKindTypeParameter)
{
    ClassColumnSettings s;
    EXPECT_EQ((std::vector<std::string>{"Access", "Virtual", "Static", "Const", "Name", "Class", "Kind", "Type",
                                        "Parameter"}),
              labelsInColumnOrder(s));
    EXPECT_TRUE(s.IconMode(CLASSCOL_ACCESS));
    EXPECT_FALSE(s.IconMode(CLASSCOL_NAME));
}

TEST(ClassColumns, SettingsRoundTripAndDamagedValues)
{
    std::string dir = guiTempDir();
    ClassColumnSettings saved = classColumnSettings;
    {
        SettingsFile f("kenwise_c", dir);
        classColumnSettings.MoveColumn(0, 4);  // Name first
        classColumnSettings.numberShown = 5;
        classColumnSettings.useIconsS = 0;
        classColWrite(f);
        f.Save();
    }
    ClassColumnSettings written = classColumnSettings;
    // Back to the defaults, so that the values checked below can only have come from the file.
    classColumnSettings = ClassColumnSettings();
    {
        SettingsFile f("kenwise_c", dir);
        classColRead(f);
    }
    EXPECT_EQ(0, classColumnSettings.position[CLASSCOL_NAME]);
    EXPECT_EQ(5, classColumnSettings.numberShown);
    EXPECT_EQ(0, classColumnSettings.useIconsS);
    // Covers the columns from place 5 on too, which are hidden but still have their positions
    // stored.
    for (int a = 0; a < CLASSCOL_COUNT; a++) EXPECT_EQ(written.position[a], classColumnSettings.position[a]);

    // Two columns at one place and a shown count of 0: the positions keep
    // what they were, the count becomes 1.
    {
        SettingsFile f("kenwise_c", dir);
        // The move above left Const at 4, so Access now collides with it.
        f.WriteInt("CLASS_COL", "Access", 4);
        f.WriteInt("CLASS_COL", "Number_Shown", 0);
        classColumnSettings = ClassColumnSettings();
        classColRead(f);
    }
    // These are the defaults set just before the read, not the file's 0 for Name: one collision
    // rejects the whole set of positions.
    EXPECT_EQ(4, classColumnSettings.position[CLASSCOL_NAME]);
    EXPECT_EQ(0, classColumnSettings.position[CLASSCOL_ACCESS]);
    EXPECT_EQ(1, classColumnSettings.numberShown);
    classColumnSettings = saved;
}

TEST(ClassColumns, MoveColumnKeepsTheOthersInOrder)
{
    struct Case {
        int to, from;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {8, 4, {"Access", "Virtual", "Static", "Const", "Class", "Kind", "Type", "Parameter", "Name"}},
        {0, 8, {"Parameter", "Access", "Virtual", "Static", "Const", "Name", "Class", "Kind", "Type"}},
        {2, 2, {"Access", "Virtual", "Static", "Const", "Name", "Class", "Kind", "Type", "Parameter"}},
    };
    for (const Case& c : cases) {
        ClassColumnSettings s;
        // The destination comes first: {8, 4} takes Name from place 4 to 8, and Class to Parameter
        // each move down one.
        s.MoveColumn(c.to, c.from);
        EXPECT_EQ(c.order, labelsInColumnOrder(s)) << c.to << " <- " << c.from;
    }
}

TEST(ClassColumns, KeyOrderPutsTheSortedAttributeFirst)
{
    EXPECT_EQ((std::vector<int>{CLASSCOL_NAME, CLASSCOL_CLASS, CLASSCOL_KIND, CLASSCOL_TYPE, CLASSCOL_STATIC,
                                CLASSCOL_ACCESS, CLASSCOL_VIRTUAL, CLASSCOL_CONST, CLASSCOL_PARAMETER}),
              classKeyOrder(CLASSCOL_NAME));
    // Only Parameter moves to the front; the rest keep the order they have in the list above.
    EXPECT_EQ((std::vector<int>{CLASSCOL_PARAMETER, CLASSCOL_NAME, CLASSCOL_CLASS, CLASSCOL_KIND, CLASSCOL_TYPE,
                                CLASSCOL_STATIC, CLASSCOL_ACCESS, CLASSCOL_VIRTUAL, CLASSCOL_CONST}),
              classKeyOrder(CLASSCOL_PARAMETER));
}

TEST(ClassColumns, NameSortIgnoresCaseAndKeepsEqualNamesInOrder)
{
    std::vector<std::string> texts = {"beta", "Alpha", "alpha", "Gamma", "ALPHA"};
    std::vector<int> items = {0, 1, 2, 3, 4};
    classNameSort(items, texts);
    // The result holds indexes into texts: 1, 2 and 4 are equal without case and stay in that
    // order, before beta (0) and Gamma (3).
    EXPECT_EQ((std::vector<int>{1, 2, 4, 0, 3}), items);
}

}  // namespace
