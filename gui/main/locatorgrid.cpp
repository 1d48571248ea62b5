// The entity locator's virtual grid.
#include "gui/guipch.h"

#include "gui/main/locatorgrid.h"

#include "gui/main/engine.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/popupmenu.h"
#include "gui/main/windowservices.h"

#include <wx/menu.h>

#include <algorithm>
#include <memory>

// Cells straight from the panel's list: the grid asks only for the cells it
// paints.
class LocatorTable : public wxGridTableBase {
public:
    explicit LocatorTable(EntityLocatorPanel* panel) : panel_(panel) {}

    // Both counts are read live from the panel's list, while rows_ and cols_ in the grid hold what
    // the grid was last told. RowsChanged and ColumnsChanged close the gap between the two after
    // the list changes.
    int GetNumberRows() override { return int(panel_->List().shown.size()); }
    int GetNumberCols() override { return panel_->List().columns.Count(); }
    wxString GetValue(int row, int col) override
    {
        const LocatorList& list = panel_->List();
        // A paint that comes after the list shrank but before RowsChanged can still ask for an old
        // row; it gets an empty text instead of a read past the end of shown.
        if (row < 0 || size_t(row) >= list.shown.size()) return wxString();
        // Two mappings meet here: shown turns the grid row into the list's row number, and TextAt
        // turns the grid position into a column identity. A position without a column gives null,
        // shown as an empty text.
        const char* text = list.TextAt(list.shown[size_t(row)], col);
        return text ? guiString(text) : wxString();
    }
    void SetValue(int, int, const wxString&) override {}
    // wxGrid lets a long text run over into an empty neighbour cell. Answering false keeps each
    // text inside its own column and spares the GetValue call that the base class makes to find
    // out.
    bool IsEmptyCell(int, int) override { return false; }
    wxString GetColLabelValue(int col) override { return locatorColumnLabel(panel_->List().columns.IdAt(col)); }
    wxString GetRowLabelValue(int) override { return wxString(); }

private:
    EntityLocatorPanel* panel_;
};

LocatorGrid::LocatorGrid(EntityLocatorPanel* panel)
    : wxGrid(panel, wxID_ANY, wxDefaultPosition, wxSize(200, 120)), panel_(panel)
{
    table_ = new LocatorTable(panel);
    // The false keeps ownership of the table here, so the destructor has to delete it.
    SetTable(table_, false, wxGrid::wxGridSelectRows);
    // These are the counts the grid has been told about. The later change messages are worked out
    // from them, so they must change together with the grid's own state.
    rows_ = table_->GetNumberRows();
    cols_ = table_->GetNumberCols();
    HideRowLabels();
    EnableEditing(false);
    EnableGridLines(false);
    DisableDragRowSize();
    SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetCellHighlightPenWidth(0);
    SetCellHighlightROPenWidth(0);
    SetDefaultColSize(80);
    SetMinSize(wxSize(200, 80));
    for (int c = 0; c < cols_; ++c) {
        ids_.push_back(panel->List().columns.IdAt(c));
        SetColSize(c, c == 0 ? 160 : 110);
    }

    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &LocatorGrid::OnLabelLeftClick, this);
    Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &LocatorGrid::OnLabelRightClick, this);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &LocatorGrid::OnCellLeftClick, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &LocatorGrid::OnCellRightClick, this);
    Bind(wxEVT_GRID_COL_AUTO_SIZE, &LocatorGrid::OnAutoSize, this);
    // Bound without an id, so the commands of both popups arrive here; RunMenuCommand tells them
    // apart by number.
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) { RunMenuCommand(e.GetId()); });
    // The grid sends this when the user drags a column border, not when code calls SetColSize, so
    // FitColumn and FillWidth leave userWidths as it is.
    Bind(wxEVT_GRID_COL_SIZE, [this](wxGridSizeEvent& e) {
        userWidths = true;
        e.Skip();
    });
    GetGridWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        FillWidth();
        e.Skip();
    });
}

LocatorGrid::~LocatorGrid()
{
    // The table is detached before it is deleted because the wxGrid destructor runs after this
    // body and must not find a pointer to a freed table.
    SetTable(nullptr);
    delete table_;
}

// Tells the grid that all its old rows went and the new ones came, even when the count is the
// same. Going from 500 rows to 20 sends a deletion of 500 at row 0, then an append of 20. The
// batch holds back painting until both messages are through.
void LocatorGrid::RowsChanged()
{
    int now = table_->GetNumberRows();
    BeginBatch();
    ClearSelection();
    // Count changes only: the grid keeps no object per row.
    if (rows_ > 0) {
        wxGridTableMessage gone(table_, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, rows_);
        ProcessTableMessage(gone);
    }
    rows_ = 0;
    if (now > 0) {
        wxGridTableMessage added(table_, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, now);
        ProcessTableMessage(added);
    }
    rows_ = now;
    EndBatch();
    // A new list starts at its top. An empty list has no cell (0, 0) to scroll to.
    if (rows_ > 0) MakeCellVisible(0, 0);
    ForceRefresh();
}

void LocatorGrid::ColumnsChanged()
{
    // The widths are saved under the old identities, so this must run before ids_ is refilled
    // below. An identity of -1 marks a position without a column and would index outside
    // idWidths_.
    for (int p = 0; p < cols_ && size_t(p) < ids_.size(); ++p)
        if (ids_[size_t(p)] >= 0) idWidths_[ids_[size_t(p)]] = GetColSize(p);
    int now = table_->GetNumberCols();
    const LocatorColumns& c = panel_->List().columns;
    BeginBatch();
    if (now < cols_) {
        // Columns are dropped at the right end whichever one was hidden, since the grid needs just
        // the right count. Hiding Kind out of four columns deletes position 3; the loop below then
        // makes position 1 Declared In and gives it that column's saved width.
        wxGridTableMessage gone(table_, wxGRIDTABLE_NOTIFY_COLS_DELETED, now, cols_ - now);
        ProcessTableMessage(gone);
    } else if (now > cols_) {
        wxGridTableMessage added(table_, wxGRIDTABLE_NOTIFY_COLS_APPENDED, now - cols_);
        ProcessTableMessage(added);
    }
    cols_ = now;
    ids_.assign(size_t(cols_), -1);
    for (int p = 0; p < cols_; ++p) {
        ids_[size_t(p)] = c.IdAt(p);
        if (ids_[size_t(p)] >= 0) SetColSize(p, idWidths_[ids_[size_t(p)]]);
    }
    FillWidth();
    EndBatch();
    ForceRefresh();
}

void LocatorGrid::FitColumn(int col)
{
    if (col < 0 || col >= GetNumberCols()) return;
    const LocatorList& list = panel_->List();
    wxClientDC dc(GetGridWindow());
    dc.SetFont(GetDefaultCellFont());
    int widest = 10;
    // Null and empty texts are skipped, so a column of blanks is sized by its label or the
    // starting 10 pixels.
    auto measure = [&](const char* t) {
        if (t && *t) widest = std::max(widest, dc.GetTextExtent(guiString(t)).x);
    };
    size_t n = list.shown.size();
    // The visible rows, then at most 2000 rows spread evenly over the list:
    // reading every row of a large database would take seconds.
    int first = std::max(0, YToRow(GetViewStart().y * GetScrollLineY()));
    for (size_t r = size_t(first); r < n && r < size_t(first) + 200; ++r) measure(list.TextAt(list.shown[r], col));
    // The division rounds down: 10000 rows give a step of 5 and 2000 reads, while a list of fewer
    // than 4000 rows gets a step of 1 and is read whole. The max keeps the step from being 0,
    // which would loop forever.
    size_t step = std::max<size_t>(1, n / 2000);
    for (size_t r = 0; r < n; r += step) measure(list.TextAt(list.shown[r], col));
    // The label is drawn in its own font, so it is measured apart from the cells.
    dc.SetFont(GetLabelFont());
    widest = std::max(widest, dc.GetTextExtent(GetColLabelValue(col)).x);
    SetColSize(col, widest + 20);
    ForceRefresh();
}

void LocatorGrid::FitAll()
{
    if (userWidths) return;
    BeginBatch();
    for (int c = 0; c < GetNumberCols(); ++c) FitColumn(c);
    // Comes after the loop because FitColumn sets the entity column back to the width of its
    // texts, which would undo the filling.
    FillWidth();
    EndBatch();
}

void LocatorGrid::FillWidth()
{
    // The list never ends in an empty strip while the entity column could
    // use the room.
    int cols = GetNumberCols();
    if (cols == 0) return;
    // Summed wide: the widths come from the settings and must not overflow.
    long long spare = GetGridWindow()->GetClientSize().x;
    for (int c = 0; c < cols; ++c) spare -= GetColSize(c);
    // The entity column is only widened here. With a window of 600 and columns of 160, 110, 110
    // and 110, the spare 110 makes it 270. When the columns are wider than the window nothing
    // changes and the grid scrolls sideways.
    if (spare > 0) SetColSize(0, GetColSize(0) + static_cast<int>(spare));
}

// The event is not skipped, so the grid's own automatic sizing does not run after FitColumn.
void LocatorGrid::OnAutoSize(wxGridSizeEvent& event) { FitColumn(event.GetRowOrCol()); }

void LocatorGrid::OnLabelLeftClick(wxGridEvent& event)
{
    int col = event.GetCol();
    if (col < 0 || panel_->List().shown.empty() || busy_) return;
    const LocatorList& list = panel_->List();
    // A click on the column already sorted by turns the direction round; another column starts
    // ascending.
    panel_->SortBy(col, col == list.sortColumn ? !list.ascending : true);
}

// Builds a new menu that the caller owns. The texts and ticks are taken from the list's state at
// this moment, so a menu is made for one popup and not kept.
wxMenu* LocatorGrid::ColumnMenu(int col) const
{
    const LocatorList& list = panel_->List();
    int id = list.columns.IdAt(col);
    auto* menu = new wxMenu;
    if (id == LOCCOL_FILE) {
        menu->AppendCheckItem(LOCGRID_FULL_PATHS, "Full Path Filename");
        menu->AppendCheckItem(LOCGRID_FILE_NAMES, "Filename");
        menu->Check(list.fullPaths ? LOCGRID_FULL_PATHS : LOCGRID_FILE_NAMES, true);
        menu->AppendSeparator();
    }
    menu->Append(LOCGRID_SORT_ASCENDING, "Sort Ascending");
    menu->Append(LOCGRID_SORT_DESCENDING, "Sort Descending");
    // The entity column cannot be hidden, and an identity of -1 has nothing to hide; both fall
    // outside this test.
    if (id > LOCCOL_ENTITY) {
        static const char* const hide[] = {"", "Hide Kinds", "Hide Declared In", "Hide File"};
        menu->AppendSeparator();
        // The command id is the column identity shifted to start at MENU_KIND_COLUMN, and
        // RunMenuCommand shifts it back. The MENU_ ids therefore have to run in the same order as
        // the LOCCOL_ ones, as does the hide array.
        menu->Append(MENU_KIND_COLUMN + id - LOCCOL_KIND, hide[id]);
    }
    return menu;
}

void LocatorGrid::OnLabelRightClick(wxGridEvent& event)
{
    int col = event.GetCol();
    if (col < 0 || panel_->List().shown.empty() || busy_) return;
    // While the popup is open, further clicks on labels and cells are ignored, so menuColumn and
    // menuRow keep the place that the menu was made for.
    busy_ = true;
    menuColumn = col;
    std::unique_ptr<wxMenu> menu(ColumnMenu(col));
    // When the grid was destroyed while the menu was open, no member may be touched any more, so
    // busy_ is left alone. The menu belongs to a local pointer and is still freed.
    if (guiPopupMenu(this, *menu, event.GetPosition() + wxPoint(1, 1), PopupDelivery::Dispatch).ownerGone) return;
    busy_ = false;
}

wxMenu* LocatorGrid::CellMenu(int row, int col) const
{
    const LocatorList& list = panel_->List();
    auto* menu = new wxMenu;
    // A cell outside the list gives an empty menu, not null, and leaves menuEntity unchanged.
    if (row < 0 || size_t(row) >= list.shown.size()) return menu;
    int id = list.columns.IdAt(col);
    const char* text = list.TextAt(list.shown[size_t(row)], col);
    // Reset first, so that a Kind cell, which stands for no entity, does not leave the entity of
    // an earlier popup for RunMenuCommand to act on.
    menuEntity = 0;
    if (id != LOCCOL_KIND) {
        int rowEntity = int(list.shown[size_t(row)]);
        // The cell's entity: the row's own, its declaring entity or its
        // file, by the column.
        engine::LocatorPart part = id == LOCCOL_DECLAREDIN ? engine::LocatorPart::DeclaredIn
                                   : id == LOCCOL_FILE     ? engine::LocatorPart::File
                                                           : engine::LocatorPart::Entity;
        // The entity's views, drawn in new drawing windows, and its class.
        if ((menuEntity = engine::rememberLocatorRow(rowEntity, part)) > 0) {
            const WindowServices& services = windowServices();
            if (services.appendEntityViews) services.appendEntityViews(menu, menuEntity, LOCGRID_VIEW_BASE);
            if (theMainFrame) theMainFrame->SetCurrentEntity(menuEntity);
        }
        bool hasFile = false;
        if (id == LOCCOL_ENTITY) {
            // An Entity cell asks by row, so the answer does not depend on whether the row could
            // be remembered as an entity.
            hasFile = engine::locatorRowHasSourceFile(rowEntity);
        } else {
            hasFile = menuEntity > 0 && engine::hasSourceFile(menuEntity);
        }
        menu->Append(LOCGRID_VIEW_SOURCE, "View Source File");
        menu->Enable(LOCGRID_VIEW_SOURCE, hasFile);
        // In a menu label "&" marks the shortcut letter, so a name such as "operator&" needs
        // escaping. The command reads the cell's text again and does not use this label.
        menu->Append(LOCGRID_HYPER_GREP, "Hyper Grep for \"" + guiString(EscapeMenuLabel(text ? text : "")) + "\"");
        if (menuEntity > 0 && windowServices().appendEntityTools)
            windowServices().appendEntityTools(menu, menuEntity, theMainFrame ? theMainFrame->Settings() : nullptr);
        menu->AppendSeparator();
    }
    if (id != LOCCOL_ENTITY) menu->Append(LOCGRID_FILTER_BY_SELECTION, "Filter By Selection");
    menu->Append(LOCGRID_REMOVE_FILTER, "Remove Filter");
    menu->Enable(LOCGRID_REMOVE_FILTER, list.filterActive);
    return menu;
}

void LocatorGrid::OnCellLeftClick(wxGridEvent& event)
{
    SetFocus();
    if (panel_->List().shown.empty() || busy_) return;
    busy_ = true;
    if (theMainFrame) theMainFrame->ClearSelections();
    // Set before the synchronising call below, which is told the kind of cell but not the row.
    panel_->currentRow = event.GetRow();
    SelectRow(event.GetRow());
    // The synchronised windows follow the row: its entity, or for the
    // Declared In and File cells its declaring entity or its file.
    int column = panel_->List().columns.IdAt(event.GetCol());
    if (theMainFrame) theMainFrame->SyncToLocatorRow(column == LOCCOL_DECLAREDIN, column == LOCCOL_FILE);
    busy_ = false;
}

void LocatorGrid::OnCellRightClick(wxGridEvent& event)
{
    if (panel_->List().shown.empty() || busy_) return;
    busy_ = true;
    menuRow = event.GetRow();
    menuColumn = event.GetCol();
    panel_->currentRow = menuRow;
    SelectRow(menuRow);
    std::unique_ptr<wxMenu> menu(CellMenu(menuRow, menuColumn));
    if (guiPopupMenu(this, *menu, event.GetPosition() + wxPoint(1, 1), PopupDelivery::Dispatch).ownerGone) return;
    busy_ = false;
}

// The id alone does not say where the user clicked: the work is done on menuColumn, menuRow and
// menuEntity, which the right-click handlers and CellMenu set before the popup opens.
void LocatorGrid::RunMenuCommand(int id)
{
    const LocatorList& list = panel_->List();
    switch (id) {
    case LOCGRID_SORT_ASCENDING:
    case LOCGRID_SORT_DESCENDING:
        if (menuColumn >= 0) panel_->SortBy(menuColumn, id == LOCGRID_SORT_ASCENDING);
        return;
    case LOCGRID_FULL_PATHS:
    case LOCGRID_FILE_NAMES: panel_->SetFullPaths(id == LOCGRID_FULL_PATHS); return;
    case MENU_KIND_COLUMN:
    case MENU_DECLAREDIN_COLUMN:
    case MENU_FILE_COLUMN: panel_->ToggleColumn(LOCCOL_KIND + id - MENU_KIND_COLUMN); return;
    case LOCGRID_FILTER_BY_SELECTION:
        // The row is checked against the present list, which may be shorter than when menuRow was
        // stored; a row that is gone makes the command do nothing.
        if (menuRow >= 0 && size_t(menuRow) < list.shown.size())
            panel_->FilterByCell(list.columns.IdAt(menuColumn), list.shown[size_t(menuRow)]);
        return;
    case LOCGRID_REMOVE_FILTER: panel_->RemoveFilter(); return;
    case LOCGRID_HYPER_GREP:
        if (theMainFrame && menuRow >= 0 && size_t(menuRow) < list.shown.size()) {
            const char* t = list.TextAt(list.shown[size_t(menuRow)], menuColumn);
            theMainFrame->OpenHyperGrep(t ? t : "");
        }
        return;
    case LOCGRID_VIEW_SOURCE:
        if (list.columns.IdAt(menuColumn) == LOCCOL_ENTITY) {
            if (theMainFrame) theMainFrame->RunCommand(LOCGRID_VIEW_SOURCE);
        } else if (menuEntity > 0) {
            // A Declared In or File cell: the popup's own entity.
            if (windowServices().openEntitySource) windowServices().openEntitySource(menuEntity, nullptr);
        }
        return;
    default:
        // Ids 1001 to 1999 are views: 1005 opens view 5. Without an entity neither branch applies
        // and the command is dropped.
        if (id > LOCGRID_VIEW_BASE && id < LOCGRID_VIEW_BASE + 1000 && menuEntity > 0) {
            if (windowServices().openDrawing) windowServices().openDrawing(id - LOCGRID_VIEW_BASE, menuEntity);
        } else if (menuEntity > 0 && windowServices().runEntityCommand) {
            // Tools and class browsing act on the popup's entity as every
            // entity popup does.
            windowServices().runEntityCommand(id, menuEntity, theMainFrame ? theMainFrame->Settings() : nullptr);
        }
        return;
    }
}
