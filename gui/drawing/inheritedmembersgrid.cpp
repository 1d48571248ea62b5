/*
 * Paints a class tree as indented rows and turns mouse clicks into changes of its nodes. Draw
 * flattens the visible nodes into rows_, and painting and hit testing both go by that list, so it
 * must run again after a change of tree or expansion. Clicks alter the flags in the nodes
 * themselves, then hand over to the frame, which redraws the trees or applies the shown flags. The
 * rows hold plain pointers to nodes the tree owns, so they must not be used once that tree is
 * gone.
 */
#include "gui/drawing/inheritedmembersgrid.h"

#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/classicons.h"
#include "gui/drawing/classmembersgrid.h"
#include "gui/drawing/membertree.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/popupmenu.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>

#include <algorithm>

namespace {

wxFont treeFont(bool italic = false)
{
    return wxFont(12, wxFONTFAMILY_ROMAN, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}

const wxColour kDarkRed(128, 0, 0);

}  // namespace

InheritedMembersGrid::InheritedMembersGrid(wxWindow* parent, ClassBrowserFrame* frame)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(100, 100), wxVSCROLL | wxHSCROLL | wxBORDER_SIMPLE,
                       "gridWindow"),
      frame_(frame)
{
    // wxAutoBufferedPaintDC needs this style; OnPaint clears the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    SetFont(treeFont());
    // At least 20 pixels, so that the 13 pixel box fits; a character height of 19 gives 23.
    rowHeight_ = std::max(20, GetCharHeight() + 4);
    SetScrollRate(kCell, rowHeight_);
    classGridClassicScrollbars(this);
    Bind(wxEVT_PAINT, &InheritedMembersGrid::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &InheritedMembersGrid::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &InheritedMembersGrid::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &InheritedMembersGrid::OnMouse, this);
}

void InheritedMembersGrid::SetTree(MemberTree* tree)
{
    tree_ = tree;
    Draw();
}

// Siblings are taken by the loop and bases by recursion. A root with bases B and C, where B has
// base D, gives rows root 0, B 1, D 2, C 3 at columns 0, 2, 4, 2. Nodes below a collapsed one get
// no row and keep their former gridRow, so that field counts only for nodes in rows_.
void InheritedMembersGrid::Place(MemberTreeNode* node, int column)
{
    for (; node; node = node->nextSibling.get()) {
        node->gridColumn = column;
        node->gridRow = static_cast<int>(rows_.size());
        rows_.push_back({node, column});
        if ((node->expanded || allExpanded_) && node->firstBase) Place(node->firstBase.get(), column + 2);
    }
}

void InheritedMembersGrid::Draw()
{
    rows_.clear();
    widest_ = 0;
    if (tree_ && tree_->Root()) Place(tree_->Root(), 0);
    wxClientDC dc(this);
    for (const Row& r : rows_) {
        dc.SetFont(treeFont(r.node->abstract && r.node->expanded));
        // Follows the painted layout: names start at (column + 3) * kCell + 4. A name 50 pixels
        // wide at column 2 needs 80 + 6 + 50 = 136.
        widest_ = std::max(widest_, (r.column + 3) * kCell + 6 + dc.GetTextExtent(guiString(r.node->name)).x);
    }
    SetVirtualSize(widest_ + 10, static_cast<int>(rows_.size()) * rowHeight_ + 4);
    Refresh(false);
}

void InheritedMembersGrid::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    wxPen line(*wxBLACK, 1);
    int h = rowHeight_;
    for (size_t i = 0; i < rows_.size(); i++) {
        const Row& r = rows_[i];
        MemberTreeNode* n = r.node;
        int y = static_cast<int>(i) * h;
        int cy = y + h / 2;
        int x = r.column * kCell;
        // Set again for each row, because the cross of a shown row leaves the dark red pen
        // selected.
        dc.SetPen(line);
        // Connector from the derived class's box column down to this row.
        if (n->derived) {
            // A base sits two columns right of its derived class, so column - 1 is that class's
            // box column. For column 2 this is x 24, the middle of the box that starts at 18.
            int vx = (r.column - 1) * kCell + kCell / 2;
            // The box reaches 6 pixels below its row's middle, so the line starts at its lower
            // edge. The derived class's gridRow is current, since Place reaches a base only
            // through it.
            int top = n->derived->gridRow * h + h / 2 + 6;
            dc.DrawLine(vx, top, vx, cy);
            dc.DrawLine(vx, cy, x + 3, cy);
        }
        // Marker: a boxed minus (expanded, with bases), a boxed plus
        // (collapsed) or a plain line (no bases).
        bool expanded = n->expanded || allExpanded_;
        dc.DrawLine(x + 3, cy, x + kCell, cy);
        if (n->firstBase) {
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(x + 3, cy - 5, 11, 11);
            dc.DrawLine(x + 5, cy, x + 12, cy);
            // The upright stroke makes the minus a plus.
            if (!expanded) dc.DrawLine(x + 8, cy - 3, x + 8, cy + 4);
        }
        // The shown box.
        int bx = x + kCell + 2;
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(bx, cy - 6, 13, 13);
        if (n->shown) {
            dc.SetPen(wxPen(kDarkRed, 2));
            dc.DrawLine(bx + 3, cy - 3, bx + 10, cy + 4);
            dc.DrawLine(bx + 10, cy - 3, bx + 3, cy + 4);
        }
        // Inheritance access.
        if (const wxBitmap* icon = classAttributeIcon(n->access))
            dc.DrawBitmap(*icon, (r.column + 2) * kCell + 1, y + (h - icon->GetHeight()) / 2, true);
        dc.SetFont(treeFont(n->abstract && expanded));
        dc.SetTextForeground(*wxBLACK);
        wxString name = guiString(n->name);
        dc.DrawText(name, (r.column + 3) * kCell + 4, y + (h - dc.GetCharHeight()) / 2);
    }
}

bool InheritedMembersGrid::CellAt(const wxPoint& p, int* row, int* column) const
{
    int x = 0, y = 0;
    CalcUnscrolledPosition(p.x, p.y, &x, &y);
    // Rows are uniform, so division finds the cell. A point below the last row is refused, but the
    // column has no upper limit, so space right of a name counts as the name.
    int r = y / rowHeight_;
    if (r < 0 || r >= RowCount()) return false;
    *row = r;
    *column = x / kCell;
    return true;
}

// Columns count relative to the row's own column a. A click left of the marker, or on the marker
// of a class without bases, does nothing and answers false.
bool InheritedMembersGrid::ClickCell(int row, int column)
{
    MemberTreeNode* n = NodeAtRow(row);
    if (!n) return false;
    int a = ColumnOfRow(row);
    if (column == a && n->firstBase) {
        n->expanded = !n->expanded;
        frame_->RedrawTrees();
        return true;
    }
    if (column == a + 1 || column == a + 2) {
        n->shown = !n->shown;
        frame_->ApplyShownFlags();
        return true;
    }
    if (column >= a + 3) {
        if (theMainFrame) theMainFrame->SyncViewsToEntity(n->cls);
        return true;
    }
    return false;
}

bool InheritedMembersGrid::BrowseRow(int row)
{
    // Both checks come before the current entity changes, so a refused row leaves it as it was.
    MemberTreeNode* n = NodeAtRow(row);
    if (!n || !engine::isBrowsableClass(n->cls)) return false;
    ClassBrowserCurrentEntity = n->cls;
    return frame_->ShowClass(n->cls, 2);
}

// Even ids set the shown flag and odd ids clear it. An unknown id, a null node or a missing tree
// returns before the frame is told anything.
void InheritedMembersGrid::BoxCommand(int id, MemberTreeNode* node)
{
    if (!node || !tree_) return;
    switch (id) {
    case 201:
    case 202: node->shown = id == 202; break;
    case 203:
    case 204: {
        std::vector<MemberTreeNode*> stack;
        // Starting at the first base leaves the node itself and its siblings unchanged; everything
        // below it is reached through the base and sibling links.
        if (node->firstBase) stack.push_back(node->firstBase.get());
        while (!stack.empty()) {
            MemberTreeNode* b = stack.back();
            stack.pop_back();
            b->shown = id == 204;
            if (b->firstBase) stack.push_back(b->firstBase.get());
            if (b->nextSibling) stack.push_back(b->nextSibling.get());
        }
        break;
    }
    case 205:
    case 206:
        // Matches by name over the whole tree, so a class inherited along several paths changes in
        // every place, collapsed ones included.
        for (MemberTreeNode* n : tree_->Nodes())
            if (n->name == node->name) n->shown = id == 206;
        break;
    default: return;
    }
    frame_->ApplyShownFlags();
}

void InheritedMembersGrid::OnMouse(wxMouseEvent& event)
{
    int row = 0, column = 0;
    if (!CellAt(event.GetPosition(), &row, &column)) return;
    MemberTreeNode* n = NodeAtRow(row);
    int a = ColumnOfRow(row);
    // The first press of a double click has already arrived as a left press. A double click on a
    // name therefore syncs the views first and then browses the class, and one on a marker toggles
    // it once.
    if (event.LeftDClick()) {
        if (column >= a + 3) BrowseRow(row);
        return;
    }
    if (event.LeftDown()) {
        ClickCell(row, column);
        return;
    }
    if (!event.RightDown() || column < a + 1) return;
    if (column <= a + 2) {
        wxString name = guiString(n->name);
        wxMenu menu;
        if (n->shown)
            menu.Append(201, "Remove member from display");
        else
            menu.Append(202, "Add member to display");
        menu.AppendSeparator();
        menu.Append(206, wxString::Format("Add all Occurences of class \"%s\" to display", name));
        menu.Append(205, wxString::Format("Remove all Occurences of class \"%s\" from display", name));
        if (n->firstBase) {
            menu.AppendSeparator();
            menu.Append(204, "Add All inherited members to display");
            menu.Append(203, "Remove All inherited members from display");
        }
        PopupResult r = guiPopupMenu(this, menu, event.GetPosition() + wxPoint(1, 1));
        // The popup may outlive this window, so ownerGone is tested before the window or the node
        // is touched.
        if (!r.ownerGone && r.choice != wxID_NONE) BoxCommand(r.choice, n);
        return;
    }
    // A view opened from the popup draws the entity appended last.
    EntityHandle again = engine::rememberAgain(n->cls);
    ClassBrowserCurrentEntity = again ? again : n->cls;
    classEntityPopup(this, guiString(n->name), event.GetPosition(), true);
}
