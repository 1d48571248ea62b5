// The inheritance tree of the browsed class drawn as an indented tree, one
// class per row: an expand / collapse marker, a box that says whether the
// class's members are shown, the padlock of the inheritance access and the
// class name (italic for an abstract class while its node is expanded). A
// class browser has two of them over one tree (below the members grid and
// beside the Source tab's member list); every change reaches both.
#ifndef KENWISE_GUI_DRAWING_INHERITEDMEMBERSGRID_H
#define KENWISE_GUI_DRAWING_INHERITEDMEMBERSGRID_H

#include <wx/scrolwin.h>

#include <vector>

class ClassBrowserFrame;
class MemberTree;
struct MemberTreeNode;

class InheritedMembersGrid : public wxScrolledWindow {
public:
    // Cells are 16 pixels wide; a node at column a has its marker in a, its
    // box in a + 1, its padlock in a + 2 and its name from a + 3; bases go
    // two columns further right on the rows below.
    static const int kCell = 16;

    InheritedMembersGrid(wxWindow* parent, ClassBrowserFrame* frame);
    void SetTree(MemberTree* tree);
    // Lays the rows out again from the tree's expand flags and repaints.
    void Draw();
    int RowCount() const { return static_cast<int>(rows_.size()); }
    MemberTreeNode* NodeAtRow(int r) const { return r >= 0 && r < RowCount() ? rows_[r].node : nullptr; }
    int ColumnOfRow(int r) const { return r >= 0 && r < RowCount() ? rows_[r].column : -1; }
    // Every node drawn expanded (printing).
    void SetDrawAllExpanded(bool on) { allExpanded_ = on; }

    // A click on cell (row, column): the marker toggles expansion, the box
    // and the padlock toggle the shown flag, the name syncs the other
    // windows. Answers whether the click did something.
    bool ClickCell(int row, int column);
    // Browses the class of a row in the window (double click on a name).
    bool BrowseRow(int row);
    // The commands of the box popup (201 .. 206) for the node of a row.
    void BoxCommand(int id, MemberTreeNode* node);
    int RowHeight() const { return rowHeight_; }

private:
    struct Row {
        MemberTreeNode* node;
        int column;
    };
    void Place(MemberTreeNode* node, int column);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    bool CellAt(const wxPoint& p, int* row, int* column) const;

    ClassBrowserFrame* frame_;
    MemberTree* tree_ = nullptr;
    std::vector<Row> rows_;
    bool allExpanded_ = false;
    int rowHeight_ = 20;
    int widest_ = 0;
};

#endif
