// The class browser's member columns: which attribute each of the nine
// grid columns shows, how many are shown and whether the four mark columns
// (Access, Virtual, Static, Const) show pictures or words. One record for
// the whole program, shared by every class browser, kept in the settings
// file's section "CLASS_COL". Also the name sort the browser's lists share
// and the order in which a member's attributes make up its sort key. Plain
// code: no toolkit.
#ifndef KENWISE_GUI_DRAWING_CLASSCOLUMNS_H
#define KENWISE_GUI_DRAWING_CLASSCOLUMNS_H

#include <string>
#include <vector>

class SettingsFile;

// The nine attributes, in the order of the settings keys.
enum ClassColumnAttribute {
    CLASSCOL_NAME,
    CLASSCOL_ACCESS,
    CLASSCOL_CLASS,
    CLASSCOL_KIND,
    CLASSCOL_STATIC,
    CLASSCOL_CONST,
    CLASSCOL_TYPE,
    CLASSCOL_VIRTUAL,
    CLASSCOL_PARAMETER,
    CLASSCOL_COUNT
};

struct ClassColumnSettings {
    // Column position of each attribute (a permutation of 0 .. 8).
    int position[CLASSCOL_COUNT] = {4, 0, 5, 6, 2, 3, 7, 1, 8};
    int numberShown = 9;  // positions 0 .. numberShown - 1 are shown
    int useIconsV = 1, useIconsS = 1, useIconsA = 1, useIconsC = 1;

    // The attribute at a column position; -1 when none holds it.
    int AttributeAt(int pos) const;
    // Whether the attribute is one of the four mark columns in icon mode.
    bool IconMode(int attribute) const;
    int* IconFlag(int attribute);
    // Moves the attribute at old position b to position a, the others
    // keeping their order.
    void MoveColumn(int a, int b);
};

extern ClassColumnSettings classColumnSettings;

// The attribute's column label ("Name", "Access", ...).
const char* classColumnLabel(int attribute);

// Reads section CLASS_COL (a missing key keeps its value). Positions that
// are not a permutation of 0 .. 8 fall back to the defaults; the shown
// count is kept within 1 .. 9.
void classColRead(const SettingsFile& settings);
void classColWrite(SettingsFile& settings);

// The sort key order when the rows are sorted by `attribute`: the nine
// attributes, that one first, the rest in the base order Name, Class,
// Kind, Type, Static, Access, Virtual, Const, Parameter.
std::vector<int> classKeyOrder(int attribute);

// Sorts item numbers by their texts, case ignored (a stable sort: items
// whose texts compare equal keep their relative order).
void classNameSort(std::vector<int>& items, const std::vector<std::string>& texts);

#endif
