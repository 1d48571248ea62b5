/*
 * Holds the column layout in one global record, moves it to and from the settings file, and builds
 * the orders that sorting needs. The record maps attribute to column, so the reverse question is
 * answered by a search. That works while the positions stay a permutation, which MoveColumn
 * preserves and classColRead checks before it replaces the record.
 */
#include "gui/drawing/classcolumns.h"

#include "foundation/str.h"
#include "gui/main/settingsfile.h"

#include <algorithm>

ClassColumnSettings classColumnSettings;

namespace {

// Indexed by ClassColumnAttribute, as kLabels is, so the order must follow the enum. These strings
// are the keys in the settings file: a changed key no longer finds its stored value.
const char* const kKeys[CLASSCOL_COUNT] = {"Name",  "Access", "Class",   "Kind",     "Static",
                                           "Const", "Type",   "Virtual", "Parameter"};
const char* const kLabels[CLASSCOL_COUNT] = {"Name",  "Access", "Class",   "Kind",     "Static",
                                             "Const", "Type",   "Virtual", "Parameter"};
const int kBaseOrder[CLASSCOL_COUNT] = {CLASSCOL_NAME,    CLASSCOL_CLASS,  CLASSCOL_KIND,
                                        CLASSCOL_TYPE,    CLASSCOL_STATIC, CLASSCOL_ACCESS,
                                        CLASSCOL_VIRTUAL, CLASSCOL_CONST,  CLASSCOL_PARAMETER};

bool isPermutation(const int* pos)
{
    bool seen[CLASSCOL_COUNT] = {};
    for (int i = 0; i < CLASSCOL_COUNT; i++) {
        // The range test comes first because the value then indexes seen. Nine values in range
        // without a repeat must cover every column.
        if (pos[i] < 0 || pos[i] >= CLASSCOL_COUNT || seen[pos[i]]) return false;
        seen[pos[i]] = true;
    }
    return true;
}

}  // namespace

int ClassColumnSettings::AttributeAt(int pos) const
{
    for (int a = 0; a < CLASSCOL_COUNT; a++)
        if (position[a] == pos) return a;
    return -1;
}

int* ClassColumnSettings::IconFlag(int attribute)
{
    switch (attribute) {
    case CLASSCOL_ACCESS: return &useIconsA;
    case CLASSCOL_VIRTUAL: return &useIconsV;
    case CLASSCOL_STATIC: return &useIconsS;
    case CLASSCOL_CONST: return &useIconsC;
    default: return nullptr;
    }
}

bool ClassColumnSettings::IconMode(int attribute) const
{
    int* flag = const_cast<ClassColumnSettings*>(this)->IconFlag(attribute);
    // Just the value 1 means pictures; any other number read from the settings file means words.
    return flag && *flag == 1;
}

// Closes the gap at b, then opens one at a, so a is the final position. With the default layout,
// MoveColumn(0, 4) takes Name out of column 4: Class, Kind, Type and Parameter drop to 4 to 7,
// then all eight others go up by one and Name gets 0.
void ClassColumnSettings::MoveColumn(int a, int b)
{
    int moved = AttributeAt(b);
    if (moved < 0 || a < 0 || a >= CLASSCOL_COUNT) return;
    for (int i = 0; i < CLASSCOL_COUNT; i++)
        if (position[i] > b) position[i]--;
    for (int i = 0; i < CLASSCOL_COUNT; i++)
        if (i != moved && position[i] >= a) position[i]++;
    position[moved] = a;
}

const char* classColumnLabel(int attribute)
{
    return attribute >= 0 && attribute < CLASSCOL_COUNT ? kLabels[attribute] : "";
}

void classColRead(const SettingsFile& settings)
{
    ClassColumnSettings& c = classColumnSettings;
    // Reads into a copy that starts from the current values, so a rejected layout never reaches
    // the shared record.
    ClassColumnSettings read = c;
    for (int a = 0; a < CLASSCOL_COUNT; a++) settings.ReadInt("CLASS_COL", kKeys[a], &read.position[a]);
    settings.ReadInt("CLASS_COL", "Number_Shown", &read.numberShown);
    settings.ReadInt("CLASS_COL", "Use_Icons_V", &read.useIconsV);
    settings.ReadInt("CLASS_COL", "Use_Icons_S", &read.useIconsS);
    settings.ReadInt("CLASS_COL", "Use_Icons_A", &read.useIconsA);
    settings.ReadInt("CLASS_COL", "Use_Icons_C", &read.useIconsC);
    // A hand-edited file could hold two columns at one place, which would
    // leave an attribute without a column: keep the default layout then.
    if (!isPermutation(read.position)) std::copy(c.position, c.position + CLASSCOL_COUNT, read.position);
    // A stored 0 becomes 1 and a stored 20 becomes 9.
    read.numberShown = std::max(1, std::min(static_cast<int>(CLASSCOL_COUNT), read.numberShown));
    c = read;
}

void classColWrite(SettingsFile& settings)
{
    const ClassColumnSettings& c = classColumnSettings;
    for (int a = 0; a < CLASSCOL_COUNT; a++) settings.WriteInt("CLASS_COL", kKeys[a], c.position[a]);
    settings.WriteInt("CLASS_COL", "Number_Shown", c.numberShown);
    settings.WriteInt("CLASS_COL", "Use_Icons_V", c.useIconsV);
    settings.WriteInt("CLASS_COL", "Use_Icons_S", c.useIconsS);
    settings.WriteInt("CLASS_COL", "Use_Icons_A", c.useIconsA);
    settings.WriteInt("CLASS_COL", "Use_Icons_C", c.useIconsC);
}

// For CLASSCOL_KIND the result is Kind, Name, Class, Type, Static, Access, Virtual, Const,
// Parameter. An attribute out of range adds nothing in front and gives the plain base order.
std::vector<int> classKeyOrder(int attribute)
{
    std::vector<int> order;
    if (attribute >= 0 && attribute < CLASSCOL_COUNT) order.push_back(attribute);
    for (int a : kBaseOrder)
        if (a != attribute) order.push_back(a);
    return order;
}

// The items are indexes into texts, so each must be within it; texts itself is not reordered.
void classNameSort(std::vector<int>& items, const std::vector<std::string>& texts)
{
    std::stable_sort(items.begin(), items.end(),
                     [&](int a, int b) { return strICmp(texts[a].c_str(), texts[b].c_str()) < 0; });
}
