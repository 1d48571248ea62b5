// LocatorGrid: the grid inside the entity locator panel. It is virtual: a
// table reads each cell from the panel's list when the grid paints it, so a
// list of any length costs no row objects. A click on a column label sorts
// by it (again: the other direction), a right click on a label opens the
// column menu, a right click on a cell the entity popup, and a double click
// on a label border fits the column to its texts, measured over the visible
// rows and a sample of the others (never all rows).
#ifndef KENWISE_GUI_MAIN_LOCATORGRID_H
#define KENWISE_GUI_MAIN_LOCATORGRID_H

#include "gui/main/engine.h"

#include <wx/grid.h>

#include <vector>

class EntityLocatorPanel;
class LocatorTable;

// Command ids of the grid's popups.
enum LocatorGridId {
    LOCGRID_FILTER_BY_SELECTION = 401,
    LOCGRID_REMOVE_FILTER = 402,
    LOCGRID_VIEW_BASE = 1000,  // + view number: a drawing of that view
    LOCGRID_VIEW_SOURCE = 8000,
    LOCGRID_HYPER_GREP = 8003,
    LOCGRID_SORT_ASCENDING = 910,
    LOCGRID_SORT_DESCENDING = 920,
    LOCGRID_FULL_PATHS = 930,
    LOCGRID_FILE_NAMES = 940
};

class LocatorGrid : public wxGrid {
public:
    explicit LocatorGrid(EntityLocatorPanel* panel);
    ~LocatorGrid() override;

    // The list behind the grid changed its rows or its columns: the grid
    // takes the new counts and repaints.
    void RowsChanged();
    void ColumnsChanged();
    // Fits a column to its texts: the widest of the label, the visible rows
    // and at most a few thousand rows spread over the list, plus 20.
    void FitColumn(int col);
    // Fits every column, then gives the room to spare to the entity column.
    void FitAll();
    // The column menu for a grid column, as a right click on its label
    // shows it.
    wxMenu* ColumnMenu(int col) const;
    // The entity popup of a cell, as a right click on it shows it.
    wxMenu* CellMenu(int row, int col) const;
    // The column and cell those menus were made for.
    int menuColumn = -1, menuRow = -1;
    // The entity an Entity cell's popup appended to the history list (its
    // view items draw it); 0 for none.
    mutable EntityHandle menuEntity;
    // Set once the user or the stored settings gave the columns their
    // widths; loading a database then keeps them.
    bool userWidths = false;

    // Runs a command of either menu.
    void RunMenuCommand(int id);

private:
    void OnLabelLeftClick(wxGridEvent& event);
    void OnLabelRightClick(wxGridEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnAutoSize(wxGridSizeEvent& event);
    void FillWidth();

    EntityLocatorPanel* panel_;
    LocatorTable* table_;
    int rows_ = 0, cols_ = 0;
    // The column identity at each grid position, and each identity's width,
    // so that a hidden column comes back as wide as it was.
    std::vector<int> ids_;
    int idWidths_[4] = {160, 110, 110, 110};
    bool busy_ = false;
};

#endif
