/*
 * Shows the members of a class browser's tree in a grid and carries out the column commands:
 * resize, hide, show, move, icons or words. The panel holds the data: SetTree loads it into info_,
 * sorted_ keeps the member numbers in key order, and shown_ is the filtered and perhaps reversed
 * list that Fill writes out, so row r stands for member shown_[r]. The grid holds the layout and
 * turns a column position into an attribute through classColumnSettings. Those settings are shared
 * by the whole program, so ColumnCommand lays out the grids of the other open browsers too.
 */
#include "gui/drawing/classmembersgrid.h"

#include "foundation/mem.h"
#include "foundation/str.h"
#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/classicons.h"
#include "gui/drawing/membertree.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/colourpalette.h"
#include "gui/main/popupmenu.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

// Cells, labels and the device contexts that measure texts for column widths have to use this same
// font, or fitted columns would cut their texts.
wxFont browserFont(bool bold = false)
{
    return wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}

const int kIconWidth = 18;

// The four attributes that can switch between picture and word; SetIconMode ignores a column of
// another kind.
bool isMarkAttribute(int a)
{
    return a == CLASSCOL_ACCESS || a == CLASSCOL_VIRTUAL || a == CLASSCOL_STATIC || a == CLASSCOL_CONST;
}

// Cells: the picture at its natural size 3 pixels in, then the text.
class IconTextRenderer : public wxGridCellStringRenderer {
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override
    {
        // The base class's Draw is called by name because it paints just the background; the
        // string renderer's own Draw would put the text there a second time, under the picture.
        wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        // The cast holds as long as this renderer is installed in a ClassMembersGrid and in no
        // other grid.
        const wxBitmap* icon = static_cast<ClassMembersGrid&>(grid).CellIcon(row, col);
        int x = rect.x + 2;
        if (icon && icon->IsOk()) {
            dc.DrawBitmap(*icon, rect.x + 3, rect.y + (rect.height - icon->GetHeight()) / 2, true);
            // A picture 16 pixels wide moves the text from 2 to 2 + 16 + 3 = 21 pixels from the
            // cell's left edge.
            x += icon->GetWidth() + 3;
        }
        wxString text = grid.GetCellValue(row, col);
        if (text.empty() || text == " ") return;
        dc.SetFont(attr.GetFont());
        dc.SetTextForeground(attr.GetTextColour());
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        // Without the clip a text wider than its column would run on into the next cell.
        wxDCClipper clip(dc, rect);
        dc.DrawText(text, x, rect.y + (rect.height - dc.GetCharHeight()) / 2);
    }
    // The renderer has no state of its own, so a fresh object is a full copy.
    wxGridCellRenderer* Clone() const override { return new IconTextRenderer; }
};

// The sort column's label in bold.
class BoldHeaderRenderer : public wxGridColumnHeaderRendererDefault {
public:
    void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect, int horizAlign,
                   int vertAlign, int textOrientation) const override
    {
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(grid.GetLabelTextColour());
        dc.SetFont(browserFont(true));
        grid.DrawTextRectangle(dc, value, rect, horizAlign, vertAlign, textOrientation);
    }
};

// Picks the header renderer by asking the grid for its sort column at painting time. Nothing has
// to be told when the sort changes; a repaint of the label window is enough.
class MembersAttrProvider : public wxGridCellAttrProvider {
public:
    explicit MembersAttrProvider(ClassMembersGrid* grid) : grid_(grid) {}
    const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int col) override
    {
        if (col == grid_->SortColumn()) return bold_;
        return wxGridCellAttrProvider::GetColumnHeaderRenderer(col);
    }

private:
    ClassMembersGrid* grid_;
    BoldHeaderRenderer bold_;
};

// The column popup's context: the grid and position it was opened on.
ClassMembersGrid* g_columnGrid = nullptr;
int g_columnPosition = -1;

}  // namespace

// ---- grid ---------------------------------------------------------------------------

ClassMembersGrid::ClassMembersGrid(wxWindow* parent, ClassMembersPanel* panel)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "gridWindow"), panel_(panel),
      sortColumn_(classColumnSettings.position[CLASSCOL_NAME])
{
    // The grid takes ownership of the table, which in turn owns the attribute provider, so the
    // table has to be set first.
    SetTable(new wxGridStringTable(0, classColumnSettings.numberShown), true);
    GetTable()->SetAttrProvider(new MembersAttrProvider(this));
    SetRowLabelSize(0);
    EnableEditing(false);
    SetCellHighlightPenWidth(0);
    SetCellHighlightROPenWidth(0);
    SetDefaultCellFont(browserFont());
    SetLabelFont(browserFont());
    SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetDefaultRenderer(new IconTextRenderer);
    SetDefaultColSize(80);
    SetDefaultRowSize(std::max(20, GetCharHeight() + 6));
    SetColLabelSize(GetCharHeight() + 10);
    SetDefaultCellBackgroundColour(*wxWHITE);
    SetSelectionMode(wxGridSelectCells);
    DisableDragRowSize();
    ApplyColumnSettings();
    classGridClassicScrollbars(this);
    // The label handlers do not call Skip, so wxGrid's own answer to a label click, selecting the
    // column, does not happen.
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &ClassMembersGrid::OnLabelLeftClick, this);
    Bind(wxEVT_GRID_LABEL_LEFT_DCLICK, &ClassMembersGrid::OnLabelLeftDClick, this);
    Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &ClassMembersGrid::OnLabelRightClick, this);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &ClassMembersGrid::OnCellLeftClick, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &ClassMembersGrid::OnCellRightClick, this);
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &ClassMembersGrid::OnCellLeftDClick, this);
}

// icons_ grows on demand and its rows can differ in length, so a cell that was not given a picture
// may lie outside it; both indexes are checked and such a cell yields null.
const wxBitmap* ClassMembersGrid::CellIcon(int row, int col) const
{
    if (row < 0 || row >= static_cast<int>(icons_.size())) return nullptr;
    const std::vector<const wxBitmap*>& r = icons_[row];
    return col >= 0 && col < static_cast<int>(r.size()) ? r[col] : nullptr;
}

// Stores the pointer without taking ownership. The table grows but is not cut when grid rows go
// away; Fill replaces leftovers, with a picture or null, in each cell it writes.
void ClassMembersGrid::SetCellIcon(int row, int col, const wxBitmap* icon)
{
    if (row < 0 || col < 0) return;
    if (static_cast<int>(icons_.size()) <= row) icons_.resize(row + 1);
    if (static_cast<int>(icons_[row].size()) <= col) icons_[row].resize(col + 1, nullptr);
    icons_[row][col] = icon;
}

wxString ClassMembersGrid::LabelFor(int position) const
{
    int a = classColumnSettings.AttributeAt(position);
    if (a < 0) return wxString();
    // An empty label has nothing to show in bold, so in icon mode the sort column gets two dashes.
    if (classColumnSettings.IconMode(a)) return position == sortColumn_ ? "--" : "";
    return classColumnLabel(a);
}

// Records the sort and repaints the labels; putting the rows in order is the caller's part.
// sortColumn_ changes before either label is rewritten because LabelFor compares against it: a
// former sort column in icon mode goes from "--" back to empty. The range tests matter when the
// sort column is hidden, since its position then lies past the last grid column.
void ClassMembersGrid::SetSort(int column, bool ascending)
{
    int old = sortColumn_;
    sortColumn_ = column;
    ascending_ = ascending;
    if (old >= 0 && old < GetNumberCols()) SetColLabelValue(old, LabelFor(old));
    if (column >= 0 && column < GetNumberCols()) SetColLabelValue(column, LabelFor(column));
    GetGridColLabelWindow()->Refresh(false);
}

void classGridClassicScrollbars(wxWindow* window)
{
#ifdef __WXGTK__
    // GTK's overlay bars show only while the pointer moves over the edge: a
    // grid wider than its pane would give no sign that more columns follow.
    GtkWidget* w = window ? window->GetHandle() : nullptr;
    if (w && GTK_IS_SCROLLED_WINDOW(w)) gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(w), FALSE);
#else
    (void)window;
#endif
}

// Lays the columns out anew in steps whose order matters: save the present widths under the
// attributes they belonged to, change the number of columns, set labels and widths for the new
// order, then note which attribute now stands where. If Name is 200 wide at position 0 and moves
// to 2, widthOf_ carries the 200 over to column 2.
void ClassMembersGrid::ApplyColumnSettings()
{
    BeginBatch();
    // Widths follow their attribute: a column hidden, shown or moved keeps
    // the width the user gave it (or the one fitted to its texts).
    for (size_t p = 0; p < columnAttribute_.size() && int(p) < GetNumberCols(); p++)
        if (columnAttribute_[p] >= 0 && columnAttribute_[p] < CLASSCOL_COUNT)
            widthOf_[size_t(columnAttribute_[p])] = GetColSize(int(p));
    // Columns are added and removed at the right end whichever attribute was shown or hidden, as
    // the loop below and Fill rewrite what the positions show.
    int shown = classColumnSettings.numberShown;
    if (GetNumberCols() < shown) AppendCols(shown - GetNumberCols());
    if (GetNumberCols() > shown) DeleteCols(shown, GetNumberCols() - shown);
    wxClientDC dc(this);
    dc.SetFont(browserFont());
    for (int p = 0; p < shown; p++) {
        int a = classColumnSettings.AttributeAt(p);
        SetColLabelValue(p, LabelFor(p));
        if (a >= 0 && a < CLASSCOL_COUNT && widthOf_[size_t(a)] > 0)
            SetColSize(p, widthOf_[size_t(a)]);
        else if (classColumnSettings.IconMode(a))
            SetColSize(p, kIconWidth + 4);
        else if (isMarkAttribute(a))
            SetColSize(p, dc.GetTextExtent(classColumnLabel(a)).x + 10);
        else if (a == CLASSCOL_NAME || a == CLASSCOL_TYPE || a == CLASSCOL_PARAMETER)
            SetColSize(p, 140);
        else
            SetColSize(p, 90);
    }
    // Replaced after the widths have been saved: the next call reads these as the old positions.
    columnAttribute_.assign(size_t(shown), -1);
    for (int p = 0; p < shown; p++) columnAttribute_[size_t(p)] = classColumnSettings.AttributeAt(p);
    EndBatch();
    // The grid's constructor also comes here, before the panel has stored the grid_ pointer that
    // Fill uses. The panel has no tree at that time, so this test keeps Fill from running.
    if (panel_->Tree()) panel_->Fill();
}

// The flag in classColumnSettings must be set before the call: LabelFor and Fill read it from
// there, and the parameter decides just the width.
void ClassMembersGrid::SetIconMode(int flag, int position)
{
    int a = classColumnSettings.AttributeAt(position);
    if (!isMarkAttribute(a) || position >= GetNumberCols()) return;
    if (flag) {
        SetColSize(position, kIconWidth + 4);
    } else {
        wxClientDC dc(this);
        dc.SetFont(browserFont());
        SetColSize(position, dc.GetTextExtent(classColumnLabel(a)).x + 10);
    }
    SetColLabelValue(position, LabelFor(position));
    panel_->Fill();
    ForceRefresh();
}

// The kind and mark columns are measured by a fixed word or the icon width. The four text columns
// take the widest of their label and the texts of the shown members, so their cost grows with the
// number of rows.
int ClassMembersGrid::FitColumnWidth(int position)
{
    int a = classColumnSettings.AttributeAt(position);
    wxClientDC dc(this);
    dc.SetFont(browserFont());
    auto width = [&](const wxString& s) { return dc.GetTextExtent(s).x; };
    int w = 10;
    switch (a) {
    case CLASSCOL_KIND: w = std::max(w, width("Function")); break;
    case CLASSCOL_STATIC:
    case CLASSCOL_CONST:
    case CLASSCOL_VIRTUAL:
        w = std::max(w, classColumnSettings.IconMode(a) ? kIconWidth : width(classColumnLabel(a)));
        break;
    case CLASSCOL_ACCESS: w = std::max(w, classColumnSettings.IconMode(a) ? kIconWidth : width("Protected")); break;
    case CLASSCOL_PARAMETER:
    case CLASSCOL_NAME:
    case CLASSCOL_CLASS:
    case CLASSCOL_TYPE:
        w = std::max(w, width(a == CLASSCOL_PARAMETER ? "Parameters" : classColumnLabel(a)));
        for (int r = 0; r < panel_->ShownCount(); r++)
            w = std::max(w, width(guiString(panel_->AttributeText(panel_->MemberAtRow(r), a))));
        break;
    default: break;
    }
    // Texts get 20 pixels of room: a text 75 wide gives 95. An icon column stays at 18 without the
    // extra.
    return w > kIconWidth ? w + 20 : w;
}

void ClassMembersGrid::OnLabelLeftClick(wxGridEvent& event)
{
    if (event.GetCol() >= 0) panel_->SortByColumn(event.GetCol());
}

void ClassMembersGrid::OnLabelLeftDClick(wxGridEvent& event)
{
    int c = event.GetCol();
    if (c < 0 || panel_->ShownCount() == 0) return;
    SetColSize(c, FitColumnWidth(c));
    ForceRefresh();
}

// Among the command ids, 1 shows words, 2 shows icons, 5 hides column c, 10 + p moves it to
// position p, and 30 + p shows the hidden column at position p. The two ranges stay apart while
// there are at most 20 attributes.
void ClassMembersGrid::ColumnCommand(int id, int c)
{
    ClassColumnSettings& s = classColumnSettings;
    std::vector<ClassBrowserFrame*> browsers = classBrowsersOpen();
    std::vector<ClassMembersGrid*> grids;
    for (ClassBrowserFrame* b : browsers)
        if (b->MembersPanel()) grids.push_back(b->MembersPanel()->Grid());
    // This grid is handled even if its browser is not in the list of open ones.
    if (std::find(grids.begin(), grids.end(), this) == grids.end()) grids.push_back(this);
    if (id == 1 || id == 2) {
        int* flag = s.IconFlag(s.AttributeAt(c));
        if (!flag) return;
        *flag = id == 2 ? 1 : 0;
        for (ClassMembersGrid* g : grids) g->SetIconMode(*flag, c);
    } else if (id == 3 || id == 4) {
        panel_->SortByColumn(c);
    } else {
        // Hide, show and move change positions: every grid's sort column
        // follows its attribute.
        std::vector<int> sorted;
        // Read before MoveColumn runs, as a position can name another attribute afterwards.
        for (ClassMembersGrid* g : grids) sorted.push_back(s.AttributeAt(g->sortColumn_));
        if (id == 5) {
            if (s.AttributeAt(c) == CLASSCOL_NAME || s.numberShown <= 1) return;
            // Positions below numberShown are the shown columns and the rest are hidden. Hiding
            // column 1 of 5 moves it to position 4, and lowering the count to 4 then leaves it
            // just past the shown ones.
            s.MoveColumn(s.numberShown - 1, c);
            s.numberShown--;
        } else if (id >= 30 && id < 30 + CLASSCOL_COUNT) {
            int p = id - 30;
            if (p < s.numberShown) return;
            // The reverse of hiding: the column goes to the first hidden position, which the
            // higher count then takes in, so it appears at the right end.
            s.MoveColumn(s.numberShown, p);
            s.numberShown++;
        } else if (id >= 10 && id < 10 + CLASSCOL_COUNT) {
            int p = id - 10;
            if (p >= s.numberShown || p == c) return;
            s.MoveColumn(p, c);
        } else {
            return;
        }
        for (size_t i = 0; i < grids.size(); i++) {
            // sortColumn_ is set directly and not through SetSort, since ApplyColumnSettings
            // rewrites the labels anyway. The rows keep their order, even when the sort column
            // itself was hidden.
            if (sorted[i] >= 0) grids[i]->sortColumn_ = s.position[sorted[i]];
            grids[i]->ApplyColumnSettings();
        }
    }
}

void ClassMembersGrid::OnLabelRightClick(wxGridEvent& event)
{
    int c = event.GetCol();
    if (c < 0) return;
    g_columnGrid = this;
    g_columnPosition = c;
    const ClassColumnSettings& s = classColumnSettings;
    int a = s.AttributeAt(c);
    wxMenu menu;
    if (isMarkAttribute(a)) {
        if (s.IconMode(a))
            menu.Append(1, "Use Text");
        else
            menu.Append(2, "Use Icons");
        menu.AppendSeparator();
    }
    menu.Append(3, "Sort Ascending")->Enable(!(sortColumn_ == c && ascending_));
    menu.Append(4, "Sort Descending")->Enable(!(sortColumn_ == c && !ascending_));
    menu.AppendSeparator();
    menu.Append(5, "Hide Column")->Enable(a != CLASSCOL_NAME);
    if (s.numberShown != CLASSCOL_COUNT) {
        wxMenu* show = new wxMenu;
        for (int p = s.numberShown; p < CLASSCOL_COUNT; p++) {
            int h = s.AttributeAt(p);
            show->Append(30 + p, h == CLASSCOL_PARAMETER ? "Parameters" : classColumnLabel(h));
        }
        // The parent menu owns its submenus, so they are allocated and not deleted here.
        menu.AppendSubMenu(show, "Show Column...");
    }
    menu.AppendSeparator();
    wxMenu* move = new wxMenu;
    for (int p = 0; p < s.numberShown; p++) move->Append(10 + p, wxString::Format("%d", p))->Enable(p != c);
    menu.AppendSubMenu(move, "Move to Column...");
    PopupResult r = guiPopupMenu(this, menu, event.GetPosition() + wxPoint(1, 1));
    int id = r.choice;
    // The grid may be destroyed while the popup is open, so ownerGone is tested first and the
    // command goes through the stored grid and position, not through members of this object.
    if (!r.ownerGone && id != wxID_NONE && g_columnGrid) g_columnGrid->ColumnCommand(id, g_columnPosition);
}

EntityHandle ClassMembersGrid::AppendCellEntity(int row, int col)
{
    int m = panel_->MemberAtRow(row);
    int a = classColumnSettings.AttributeAt(col);
    if (m < 0 || !panel_->Tree()) return 0;
    if (a == CLASSCOL_NAME) return engine::rememberClassMember(panel_->MemberList(), m);
    if (a == CLASSCOL_CLASS) {
        // ClassOfRow is given the member number plus one, here as in LoadMembers: member 0 is
        // asked for as 1.
        EntityHandle owner = panel_->Tree()->ClassOfRow(m + 1);
        if (!owner) return 0;
        return engine::rememberAgain(owner);
    }
    return 0;
}

void ClassMembersGrid::OnCellLeftClick(wxGridEvent& event)
{
    int row = event.GetRow(), col = event.GetCol();
    EntityHandle h = AppendCellEntity(row, col);
    if (h && theMainFrame && theMainFrame->SyncViewsToEntity(h) > 0) {
        // The magenta stays on the cell until Fill next writes it in the normal colour.
        SetCellTextColour(row, col, wxColour(255, 0, 255));
        RefreshBlock(row, col, row, col);
    }
    // Skip lets wxGrid go on with its own click handling, such as moving the cell cursor.
    event.Skip();
}

void ClassMembersGrid::OnCellRightClick(wxGridEvent& event)
{
    int row = event.GetRow(), col = event.GetCol();
    EntityHandle h = AppendCellEntity(row, col);
    if (!h) return;
    // The popup is handed a text and a place but no handle, so the entity has to be in this global
    // before it opens.
    ClassBrowserCurrentEntity = h;
    classEntityPopup(GetGridWindow(), GetCellValue(row, col), event.GetPosition());
}

void ClassMembersGrid::OnCellLeftDClick(wxGridEvent& event)
{
    int row = event.GetRow(), col = event.GetCol();
    if (classColumnSettings.AttributeAt(col) != CLASSCOL_CLASS) return;
    EntityHandle h = AppendCellEntity(row, col);
    if (!h) return;
    ClassBrowserCurrentEntity = h;
    panel_->Frame()->ShowClass(h, 2);
}

// ---- panel --------------------------------------------------------------------------

ClassMembersPanel::ClassMembersPanel(wxWindow* parent, ClassBrowserFrame* frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), frame_(frame),
      keyOrder_(classKeyOrder(CLASSCOL_NAME))
{
    SetFont(browserFont());
    grid_ = new ClassMembersGrid(this, this);
    Bind(wxEVT_SIZE, &ClassMembersPanel::OnSize, this);
}

void ClassMembersPanel::OnSize(wxSizeEvent&) { grid_->SetSize(GetClientSize()); }

int ClassMembersPanel::MemberList() const { return tree_ && tree_->Root() ? tree_->Root()->memberList : 0; }

// The sort is set back to Name ascending before loading, because LoadMembers sorts by keyOrder_
// and reverses by the grid's direction; a descending order left from the former class would
// otherwise carry over.
void ClassMembersPanel::SetTree(MemberTree* tree)
{
    tree_ = tree;
    keyOrder_ = classKeyOrder(CLASSCOL_NAME);
    grid_->SetSort(classColumnSettings.position[CLASSCOL_NAME], true);
    LoadMembers();
    // LoadMembers returns before filling if there is no tree or root; this call then empties the
    // grid of the former class's rows.
    Fill();
    // The text columns take the width their texts need, so that no type or
    // parameter list is cut.
    for (int p = 0; p < grid_->GetNumberCols(); p++) {
        int a = classColumnSettings.AttributeAt(p);
        if (a == CLASSCOL_NAME || a == CLASSCOL_CLASS || a == CLASSCOL_TYPE || a == CLASSCOL_PARAMETER)
            grid_->SetColSize(p, std::max(80, grid_->FitColumnWidth(p)));
    }
    grid_->ForceRefresh();
}

// info_ and keys_ are indexed by the engine's member number, and sorting moves the numbers, not
// the entries. The lists are cleared before the tree is tested, so a missing tree leaves no old
// members behind.
void ClassMembersPanel::LoadMembers()
{
    info_.clear();
    sorted_.clear();
    shown_.clear();
    if (!tree_ || !tree_->Root()) return;
    tree_->LoadMembers();
    // The nodes keep the shown choices made when this class was last shown.
    tree_->BuildShownFlags();
    int list = MemberList();
    std::vector<std::string> names = engine::classMemberNames(list);
    int total = static_cast<int>(names.size());
    // Remembers the names of the owner classes, so classHandleName runs once per class and not
    // once per member.
    std::vector<std::pair<EntityHandle, std::string>> owners;
    for (int m = 0; m < total; m++) {
        Info in;
        in.name = names[size_t(m)];
        EntityHandle owner = tree_->ClassOfRow(m + 1);
        auto it = std::find_if(owners.begin(), owners.end(), [&](const auto& o) { return o.first == owner; });
        if (it == owners.end()) {
            owners.emplace_back(owner, classHandleName(owner));
            it = owners.end() - 1;
        }
        in.cls = it->second;
        engine::MemberInfo member = engine::classMemberInfo(list, m);
        in.access = member.access;
        in.kind = member.kind;
        in.isStatic = member.isStatic;
        in.isVirtual = member.isVirtual;
        in.isConst = member.isConst;
        in.type = member.type;
        in.param = engine::classMemberParamText(list, m);
        info_.push_back(in);
        sorted_.push_back(m);
    }
    BuildSortKeys();
    // sorted_ keeps the order classNameSort gives; a descending sort is made by reversing shown_
    // alone.
    classNameSort(sorted_, keys_);
    ApplyShownClasses();
}

// The number behind a mark or kind, from which its picture and its word are found. Text attributes
// and member numbers out of range give 0.
int ClassMembersPanel::AttributeCode(int m, int attribute) const
{
    if (m < 0 || m >= static_cast<int>(info_.size())) return 0;
    const Info& in = info_[m];
    switch (attribute) {
    case CLASSCOL_ACCESS: return in.access;
    case CLASSCOL_KIND: return in.kind;
    case CLASSCOL_STATIC: return in.isStatic;
    case CLASSCOL_VIRTUAL: return in.isVirtual;
    case CLASSCOL_CONST: return in.isConst;
    default: return 0;
    }
}

std::string ClassMembersPanel::AttributeText(int m, int attribute) const
{
    if (m < 0 || m >= static_cast<int>(info_.size())) return std::string();
    const Info& in = info_[m];
    switch (attribute) {
    case CLASSCOL_NAME: return in.name;
    case CLASSCOL_CLASS: return in.cls;
    case CLASSCOL_TYPE: return in.type;
    case CLASSCOL_PARAMETER: return in.param;
    default: return engine::memberAttributeName(AttributeCode(m, attribute));
    }
}

// Joins the texts of the leading attributes of keyOrder_, at most as many as there are shown
// columns, so that later ones break ties. With Name then Class and two columns shown, member open
// of class File gets "open_File_".
void ClassMembersPanel::BuildSortKeys()
{
    keys_.assign(info_.size(), std::string());
    int places = std::min<int>(classColumnSettings.numberShown, static_cast<int>(keyOrder_.size()));
    for (size_t m = 0; m < info_.size(); m++)
        for (int p = 0; p < places; p++) keys_[m] += AttributeText(static_cast<int>(m), keyOrder_[p]) + "_";
}

void ClassMembersPanel::SortByColumn(int c)
{
    int s = grid_->SortColumn();
    if (c == s) {
        grid_->SetSort(c, !grid_->Ascending());
        // Reversing the shown rows spares a new sort. sorted_ is left alone, and the flipped
        // direction makes ApplyShownClasses arrive at the same order when the shown classes
        // change.
        std::reverse(shown_.begin(), shown_.end());
        Fill();
        return;
    }
    grid_->SetSort(c, true);
    int a = classColumnSettings.AttributeAt(c);
    if (a < 0) return;
    keyOrder_ = classKeyOrder(a);
    BuildSortKeys();
    classNameSort(sorted_, keys_);
    ApplyShownClasses();
}

// To be called after the tree's shown flags or sorted_ have changed. With sorted_ 2, 0, 1, member
// 0 hidden and a descending sort, the rows become 1, 2.
void ClassMembersPanel::ApplyShownClasses()
{
    shown_ = MemberTree::ShownOf(tree_, sorted_);
    if (!grid_->Ascending()) std::reverse(shown_.begin(), shown_.end());
    Fill();
}

void ClassMembersPanel::Fill()
{
    grid_->BeginBatch();
    int rows = ShownCount();
    // Rows are added or removed at the end and the remaining cells are reused for other members,
    // so value, picture and colour are written anew below.
    if (grid_->GetNumberRows() < rows) grid_->AppendRows(rows - grid_->GetNumberRows());
    if (grid_->GetNumberRows() > rows) grid_->DeleteRows(rows, grid_->GetNumberRows() - rows);
    const wxColour black = colourPalette && colourPalette->Colour(19) ? *colourPalette->Colour(19) : *wxBLACK;
    int cols = grid_->GetNumberCols();
    for (int r = 0; r < rows; r++) {
        int m = shown_[r];
        for (int p = 0; p < cols; p++) {
            int a = classColumnSettings.AttributeAt(p);
            grid_->SetCellTextColour(r, p, black);
            if (isMarkAttribute(a) && classColumnSettings.IconMode(a)) {
                // The renderer draws both a picture and a text if both are set, so the form not in
                // use is cleared.
                grid_->SetCellValue(r, p, wxString());
                grid_->SetCellIcon(r, p, classAttributeIcon(AttributeCode(m, a)));
            } else {
                grid_->SetCellValue(r, p, guiString(AttributeText(m, a)));
                grid_->SetCellIcon(r, p, nullptr);
            }
        }
    }
    grid_->EndBatch();
    grid_->ForceRefresh();
}
