// SourcesGrid: the project's directory tree drawn in a grid on the Sources
// tab. One row per directory and per shown file; a directory's picture
// stands one column right of its parent's, its name in the next column. A
// click on a folder opens or closes it, a click on a file takes it into or
// out of the project; the right button offers the directory and file
// commands below. Every change rebuilds the whole grid from the tree.
#ifndef KENWISE_GUI_PROJECT_SOURCESGRID_H
#define KENWISE_GUI_PROJECT_SOURCESGRID_H

#include "gui/project/sourcetree.h"

#include <wx/grid.h>

#include <string>
#include <vector>

class SourcesPanel;
class wxMenu;

// Popup commands of a directory row (the submenu) and of a file row.
enum {
    SRCGRID_SHOW_ALL = 1,
    SRCGRID_REMOVE_ALL = 2,
    SRCGRID_ADD_ALL = 3,
    SRCGRID_DISABLE = 4,
    SRCGRID_ENABLE = 5,
    SRCGRID_REMOVE_DIRECTORY = 6,
    SRCGRID_REMOVE_INVALID = 7,
    SRCGRID_DO_NOT_PARSE = 8,
    SRCGRID_PARSE = 9,
    SRCGRID_SHOW_FILTERED = 10,
    SRCGRID_DIRECTORY_MENU = 20
};

// What a picture cell shows.
enum SourcePicture {
    SRCPIC_NONE,
    SRCPIC_FOLDER_CLOSED,
    SRCPIC_FOLDER_DISABLED,
    SRCPIC_FOLDER_OPEN,
    SRCPIC_PROJECT_FILE,
    SRCPIC_OTHER_FILE,
    SRCPIC_MISSING_FILE,
    SRCPIC_PROJECT_FILE_LAST,
    SRCPIC_OTHER_FILE_LAST,
    SRCPIC_MISSING_FILE_LAST,
    SRCPIC_BRANCH,
    SRCPIC_BRANCH_LAST,
    SRCPIC_VERTICAL
};

class SourcesGrid : public wxGrid {
public:
    // Applies the panel's disabled directories to the tree, opens the
    // single-child chains and draws the tree.
    SourcesGrid(SourcesPanel* panel, SourceTree& tree);

    // Enters the files of a directory that match the panel's filter as
    // project files; with recurse the files of every folder below it too
    // (each folder once, so links that loop back end the walk). Tells the
    // panel that the sources changed.
    void AddDirectory(const std::string& directory, bool recurse);
    // Redraws the whole grid from the tree, keeping the scroll position.
    void Rebuild();

    // The rows as drawn, and the picture of a cell.
    const std::vector<SourceTreeRow>& Rows() const { return rows_; }
    SourcePicture PictureAt(int row, int col) const;
    // The row of a directory or file path; -1 when it is not shown.
    int FindRow(const std::string& path) const;

    // What a left click on a cell does (the mouse handler calls it).
    void LeftClick(int row, int col);
    // The popup menu of a row (null for none); the caller owns it.
    wxMenu* BuildPopup(int row);
    // Runs a popup command for a row.
    void RunCommand(int row, int id);

private:
    void OnLeftClick(wxGridEvent& event);
    void OnRightClick(wxGridEvent& event);
    void OnPopup(wxCommandEvent& event);
    void SetFilePicture(int row, bool inProject);

    SourcesPanel* panel_;
    SourceTree& tree_;
    std::vector<SourceTreeRow> rows_;
    std::vector<std::vector<unsigned char>> pictures_;
    int popupRow_ = -1;
};

#endif
