// The Members tab's upper half: every member of the browsed class and of
// its shown base classes, one per row, in nine attribute columns whose
// order, visibility and icon-or-word display follow the program-wide
// column settings (classcolumns.h). A click on a column label sorts by it
// (again: reverses); a right click offers the column commands.
#ifndef KENWISE_GUI_DRAWING_CLASSMEMBERSGRID_H
#define KENWISE_GUI_DRAWING_CLASSMEMBERSGRID_H

#include "gui/drawing/classcolumns.h"
#include "gui/main/engine.h"

#include <wx/grid.h>
#include <wx/panel.h>

#include <string>
#include <vector>

class ClassBrowserFrame;
class MemberTree;
class ClassMembersPanel;

class ClassMembersGrid : public wxGrid {
public:
    ClassMembersGrid(wxWindow* parent, ClassMembersPanel* panel);
    // Labels, widths and icon columns after the column settings changed.
    void ApplyColumnSettings();
    // Switches the column at a position between icons and words.
    void SetIconMode(int flag, int position);
    // The width a column needs for the shown members.
    int FitColumnWidth(int position);
    int SortColumn() const { return sortColumn_; }
    bool Ascending() const { return ascending_; }
    void SetSort(int column, bool ascending);
    // The picture drawn in a cell, null for none.
    const wxBitmap* CellIcon(int row, int col) const;
    void SetCellIcon(int row, int col, const wxBitmap* icon);
    // The column label of an attribute at a position ("" for an icon
    // column, "--" for an icon column that is the sort column).
    wxString LabelFor(int position) const;
    // Opens the column popup for a position (also used by tests through
    // ColumnCommand).
    void ColumnCommand(int id, int position);

private:
    void OnLabelLeftClick(wxGridEvent& event);
    void OnLabelLeftDClick(wxGridEvent& event);
    void OnLabelRightClick(wxGridEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnCellLeftDClick(wxGridEvent& event);
    // Appends the entity of a Name or Class cell to the history list; its
    // handle, 0 when the cell shows no member or none could be appended.
    EntityHandle AppendCellEntity(int row, int col);

    ClassMembersPanel* panel_;
    int sortColumn_;
    bool ascending_ = true;
    std::vector<std::vector<const wxBitmap*>> icons_;
    // The attribute shown at each column when the columns were last laid
    // out, and the last width of each attribute's column (0: none yet).
    std::vector<int> columnAttribute_;
    std::vector<int> widthOf_ = std::vector<int>(CLASSCOL_COUNT, 0);
};

// Classic (always shown) scroll bars for a scrolled window, in place of the
// toolkit's overlay bars that show only under the pointer.
void classGridClassicScrollbars(wxWindow* window);

class ClassMembersPanel : public wxPanel {
public:
    ClassMembersPanel(wxWindow* parent, ClassBrowserFrame* frame);
    // Attaches a class's tree: loads its members, sorts by name ascending.
    void SetTree(MemberTree* tree);
    // Writes the shown members into the grid.
    void Fill();
    // Sorts by the attribute at a column position (the sort column again:
    // reverses the shown rows).
    void SortByColumn(int position);
    // The rows follow the tree's per-member shown flags.
    void ApplyShownClasses();
    ClassMembersGrid* Grid() { return grid_; }
    ClassBrowserFrame* Frame() { return frame_; }
    MemberTree* Tree() { return tree_; }
    int ShownCount() const { return static_cast<int>(shown_.size()); }
    // Member number shown in row r; -1 for none.
    int MemberAtRow(int r) const { return r >= 0 && r < ShownCount() ? shown_[r] : -1; }
    // The text of an attribute of member m.
    std::string AttributeText(int m, int attribute) const;
    int AttributeCode(int m, int attribute) const;
    int MemberList() const;

private:
    void LoadMembers();
    void BuildSortKeys();
    void OnSize(wxSizeEvent& event);

    ClassBrowserFrame* frame_;
    ClassMembersGrid* grid_;
    MemberTree* tree_ = nullptr;
    struct Info {
        std::string name, cls, type, param;
        int access = 0, kind = 0, isStatic = 0, isVirtual = 0, isConst = 0;
    };
    std::vector<Info> info_;
    std::vector<std::string> keys_;
    std::vector<int> sorted_, shown_;
    std::vector<int> keyOrder_;
};

#endif
