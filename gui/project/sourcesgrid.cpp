// The project's directory tree drawn in a grid.
#include "gui/guipch.h"

#include "gui/project/sourcesgrid.h"

#include "gui/main/guiplatform.h"
#include "gui/main/popupmenu.h"
#include "gui/project/sourcespanel.h"
#include "gui/main/fsys.h"

#include <algorithm>

namespace {

// The drawings rely on this width: the open folder's lid reaches 2 + 21 = 23 pixels from the
// cell's left edge.
const int PICTURE_WIDTH = 25;
const int STEM_X = 7;  // where vertical connectors run inside a picture cell

const wxColour FOLDER_COLOUR(232, 192, 64);
const wxColour FOLDER_OPEN_COLOUR(248, 216, 112);
const wxColour DISABLED_COLOUR(176, 176, 176);
const wxColour PROJECT_COLOUR(40, 140, 60);
const wxColour MISSING_COLOUR(200, 30, 30);
const wxColour LINE_COLOUR(128, 128, 128);

void drawFolder(wxDC& dc, const wxRect& r, SourcePicture pic)
{
    // The folder is 13 pixels high, so starting 6 above the middle centres it: in a row 18 high it
    // begins 3 pixels down. The body overlaps the tab by one pixel to join the two outlines.
    int x = r.x + 2, y = r.y + r.height / 2 - 6;
    wxColour fill = pic == SRCPIC_FOLDER_OPEN       ? FOLDER_OPEN_COLOUR
                    : pic == SRCPIC_FOLDER_DISABLED ? DISABLED_COLOUR
                                                    : FOLDER_COLOUR;
    dc.SetPen(wxPen(fill.ChangeLightness(60)));
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(x, y, 7, 3);  // the tab
    dc.DrawRectangle(x, y + 2, 18, 11);
    // The lid is drawn over the body in a lighter shade, so it has to come after it.
    if (pic == SRCPIC_FOLDER_OPEN) {
        wxPoint lid[] = {{x + 3, y + 6}, {x + 21, y + 6}, {x + 18, y + 13}, {x, y + 13}};
        dc.SetBrush(wxBrush(fill.ChangeLightness(115)));
        dc.DrawPolygon(4, lid);
    } else if (pic == SRCPIC_FOLDER_DISABLED) {
        dc.SetPen(wxPen(MISSING_COLOUR, 2));
        dc.DrawLine(x + 5, y + 4, x + 13, y + 12);
        dc.DrawLine(x + 13, y + 4, x + 5, y + 12);
    }
}

void drawFile(wxDC& dc, const wxRect& r, SourcePicture pic, bool last)
{
    int cx = r.x + STEM_X, cy = r.y + r.height / 2;
    dc.SetPen(wxPen(LINE_COLOUR));
    // DrawLine() leaves out its end point, so cy + 1 is needed to reach the middle pixel. In a row
    // 18 high at y 0 the last file's line covers 0 to 9 and meets the crossbar, while another
    // file's covers 0 to 17 and joins the row below.
    dc.DrawLine(cx, r.y, cx, last ? cy + 1 : r.y + r.height);
    dc.DrawLine(cx, cy, cx + 5, cy);
    int x = cx + 5, y = cy - 6;
    bool project = pic == SRCPIC_PROJECT_FILE || pic == SRCPIC_PROJECT_FILE_LAST;
    bool missing = pic == SRCPIC_MISSING_FILE || pic == SRCPIC_MISSING_FILE_LAST;
    // A missing file gets a red outline and a cross on white, a project file a black outline on
    // green, and another file a black outline on white.
    dc.SetPen(wxPen(missing ? MISSING_COLOUR : *wxBLACK));
    dc.SetBrush(project ? wxBrush(PROJECT_COLOUR) : *wxWHITE_BRUSH);
    wxPoint sheet[] = {{x, y}, {x + 7, y}, {x + 10, y + 3}, {x + 10, y + 12}, {x, y + 12}};
    dc.DrawPolygon(5, sheet);
    if (missing) {
        dc.SetPen(wxPen(MISSING_COLOUR, 2));
        dc.DrawLine(x + 2, y + 3, x + 8, y + 10);
        dc.DrawLine(x + 8, y + 3, x + 2, y + 10);
    }
}

void drawPicture(wxDC& dc, const wxRect& r, SourcePicture pic)
{
    int cx = r.x + STEM_X, cy = r.y + r.height / 2;
    switch (pic) {
    case SRCPIC_FOLDER_CLOSED:
    case SRCPIC_FOLDER_DISABLED:
    case SRCPIC_FOLDER_OPEN: drawFolder(dc, r, pic); break;
    case SRCPIC_PROJECT_FILE:
    case SRCPIC_OTHER_FILE:
    case SRCPIC_MISSING_FILE: drawFile(dc, r, pic, false); break;
    case SRCPIC_PROJECT_FILE_LAST:
    case SRCPIC_OTHER_FILE_LAST:
    case SRCPIC_MISSING_FILE_LAST: drawFile(dc, r, pic, true); break;
    case SRCPIC_BRANCH:
    case SRCPIC_BRANCH_LAST:
        dc.SetPen(wxPen(LINE_COLOUR));
        // The same stem rule as in drawFile(), but the crossbar runs to the cell's right edge, to
        // meet the folder drawn in the next column.
        dc.DrawLine(cx, r.y, cx, pic == SRCPIC_BRANCH ? r.y + r.height : cy + 1);
        dc.DrawLine(cx, cy, r.x + r.width, cy);
        break;
    case SRCPIC_VERTICAL:
        dc.SetPen(wxPen(LINE_COLOUR));
        dc.DrawLine(cx, r.y, cx, r.y + r.height);
        break;
    case SRCPIC_NONE: break;
    }
}

// Draws a cell's picture, or its text as the grid would (a name runs on
// over the empty cells to its right).
class SourcesCellRenderer : public wxGridCellStringRenderer {
public:
    // The renderer keeps a plain pointer to the grid for PictureAt(). The grid holds the renderer,
    // so the pointer stays valid as long as the grid uses it.
    explicit SourcesCellRenderer(SourcesGrid* grid) : grid_(grid) {}
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col, bool) override
    {
        SourcePicture pic = grid_->PictureAt(row, col);
        if (pic == SRCPIC_NONE) {
            // Selection is passed as false, so text is drawn in the cell's own colours even in a
            // selected cell.
            wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, false);
            return;
        }
        // The cell is wiped before the picture is drawn, since the pictures cover only parts of it
        // and old lines would show through.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(rect);
        drawPicture(dc, rect, pic);
    }
    wxGridCellRenderer* Clone() const override { return new SourcesCellRenderer(grid_); }

private:
    SourcesGrid* grid_;
};

// The callers pass file kinds only; the default branch is there for OTHER_FILE.
SourcePicture filePicture(SourceTreeRow::Kind kind, bool last)
{
    switch (kind) {
    case SourceTreeRow::PROJECT_FILE: return last ? SRCPIC_PROJECT_FILE_LAST : SRCPIC_PROJECT_FILE;
    case SourceTreeRow::MISSING_FILE: return last ? SRCPIC_MISSING_FILE_LAST : SRCPIC_MISSING_FILE;
    default: return last ? SRCPIC_OTHER_FILE_LAST : SRCPIC_OTHER_FILE;
    }
}

// A string shorter than the prefix compares as unequal, so it needs no length check of its own.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// The panel must already have its font and disabledDirectories, and be ready for ParseFilter(),
// because all of these are used during construction. Directories are disabled in the tree before
// the first Rebuild(), so that their folders get the right picture at once.
SourcesGrid::SourcesGrid(SourcesPanel* panel, SourceTree& tree)
    : wxGrid(panel, wxID_ANY, wxDefaultPosition, wxSize(400, 200), wxWANTS_CHARS | wxBORDER_SUNKEN, "gridWindow"),
      panel_(panel), tree_(tree)
{
    // The size is only a start; Rebuild() deletes these cells and adds as many as the tree needs.
    CreateGrid(1, 2);
    HideRowLabels();
    HideColLabels();
    EnableEditing(false);
    EnableGridLines(false);
    EnableDragGridSize(false);
    // Without the cell cursor's frame and with selection colours equal to the normal ones, the
    // grid looks like a plain tree.
    SetCellHighlightPenWidth(0);
    SetCellHighlightROPenWidth(0);
    SetDefaultCellOverflow(true);
    SetDefaultCellBackgroundColour(*wxWHITE);
    SetDefaultCellFont(panel->GetFont());
    SetFont(panel->GetFont());
    SetDefaultRowSize(std::max(GetCharHeight() + 4, 18), true);
    SetDefaultColSize(80, true);
    // The grid takes over the renderer and deletes it, so it must come from new and not be deleted
    // here.
    SetDefaultRenderer(new SourcesCellRenderer(this));
    SetSelectionBackground(*wxWHITE);
    SetSelectionForeground(*wxBLACK);

    for (const std::string& dir : panel_->disabledDirectories) tree_.DisablePath(dir);
    tree_.OpenSingleChains();
    Rebuild();

    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &SourcesGrid::OnLeftClick, this);
    // The empty handler does not call Skip(), so the grid's own double click action is held back.
    // The second press of a quick pair therefore does not toggle a row again.
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [](wxGridEvent&) {});
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &SourcesGrid::OnRightClick, this);
    // The veto keeps the grid's current cell from moving; clicks act through LeftClick() instead.
    Bind(wxEVT_GRID_SELECT_CELL, [](wxGridEvent& e) { e.Veto(); });
    Bind(wxEVT_MENU, &SourcesGrid::OnPopup, this);
}

SourcePicture SourcesGrid::PictureAt(int row, int col) const
{
    // The renderer may ask about a cell outside the table, and SRCPIC_NONE makes it draw text
    // there.
    if (row < 0 || size_t(row) >= pictures_.size() || col < 0 || size_t(col) >= pictures_[size_t(row)].size())
        return SRCPIC_NONE;
    return SourcePicture(pictures_[size_t(row)][size_t(col)]);
}

int SourcesGrid::FindRow(const std::string& path) const
{
    // The result is good only until the next Rebuild(), which numbers the rows anew.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].path == path) return int(i);
    return -1;
}

void SourcesGrid::Rebuild()
{
    // The patterns must be parsed before tree_.Rows() uses them, and the scroll position read
    // before the cells are deleted, so that Scroll() can restore it at the end.
    panel_->ParseFilter();
    int sx = 0, sy = 0;
    GetViewStart(&sx, &sy);
    rows_ = tree_.Rows(panel_->filterPatterns);
    int depth = 0;
    for (const SourceTreeRow& r : rows_) depth = std::max(depth, r.depth);
    // A greatest depth of 2 gives 5 columns: 0 to 2 for pictures, 3 for the deepest name and 4 as
    // spare room.
    int cols = depth + 3;  // pictures, the deepest name, and room for long names

    BeginBatch();
    // All cells go and come back empty, which also drops the spans and text colours of the former
    // rows.
    if (GetNumberRows() > 0) DeleteRows(0, GetNumberRows());
    if (GetNumberCols() > 0) DeleteCols(0, GetNumberCols());
    AppendCols(cols);
    AppendRows(int(rows_.size()));
    pictures_.assign(rows_.size(), std::vector<unsigned char>(size_t(cols), SRCPIC_NONE));
    for (size_t i = 0; i < rows_.size(); ++i) {
        const SourceTreeRow& r = rows_[i];
        std::vector<unsigned char>& pics = pictures_[i];
        bool directory = r.kind == SourceTreeRow::DIRECTORY;
        // A directory's own branch sits one column left of its folder, so its ancestors' lines
        // stop before that. A directory of depth 3 has lines in columns 0 and 1, its branch in 2
        // and its folder in 3; a file of depth 3 can have lines in 0 to 2 and draws its own stem
        // in 3.
        int connector = directory ? r.depth - 1 : r.depth;
        for (int c = 0; c < connector && size_t(c) < r.through.size(); ++c)
            if (r.through[size_t(c)]) pics[size_t(c)] = SRCPIC_VERTICAL;
        if (directory) {
            if (r.depth > 0) pics[size_t(r.depth - 1)] = r.last ? SRCPIC_BRANCH_LAST : SRCPIC_BRANCH;
            // The open picture wins over the disabled one, so an expanded folder with parsing off
            // is told apart by its grey name alone.
            pics[size_t(r.depth)] = r.node->expanded       ? SRCPIC_FOLDER_OPEN
                                    : r.node->parseEnabled ? SRCPIC_FOLDER_CLOSED
                                                           : SRCPIC_FOLDER_DISABLED;
        } else {
            pics[size_t(r.depth)] = filePicture(r.kind, r.last);
        }
        SetCellValue(int(i), r.depth + 1, wxString::FromUTF8(r.name));
        // The name's cell spans the rest of the row, so no name is cut at
        // the narrow picture columns.
        if (r.depth + 2 < cols) SetCellSize(int(i), r.depth + 1, 1, cols - r.depth - 1);
        wxColour text = *wxBLACK;
        if (r.kind == SourceTreeRow::OTHER_FILE) text = wxColour(96, 96, 96);
        if (r.kind == SourceTreeRow::MISSING_FILE) text = MISSING_COLOUR;
        if (directory && !r.node->parseEnabled) text = wxColour(128, 128, 128);
        if (text != *wxBLACK) SetCellTextColour(int(i), r.depth + 1, text);
    }
    for (int c = 0; c < cols; ++c) SetColSize(c, PICTURE_WIDTH);
    // The last column takes the longest name, so the grid scrolls to it.
    int widest = 0;
    for (const SourceTreeRow& r : rows_) {
        int w = 0, h = 0;
        GetTextExtent(wxString::FromUTF8(r.name), &w, &h);
        widest = std::max(widest, (r.depth + 1) * PICTURE_WIDTH + w + 10);
    }
    // With 5 columns, a name 200 pixels wide at depth 2 needs 3 * 25 + 200 + 10 = 285. The first
    // four columns give 100, so the last becomes 185; it never gets narrower than a picture.
    SetColSize(cols - 1, std::max(PICTURE_WIDTH, widest - (cols - 1) * PICTURE_WIDTH));
    EndBatch();
    Scroll(sx, sy);
    ForceRefresh();
}

// Adds the files that match the current filter to the project, with recurse also those of the
// directories below. It changes the tree and tells the panel but leaves rows_ as they are;
// RunCommand() rebuilds them afterwards.
void SourcesGrid::AddDirectory(const std::string& directory, bool recurse)
{
    panel_->ParseFilter();
    auto addFiles = [&](const std::string& dir) {
        std::vector<std::string> files;
        std::string d = dir;
        fsysListFiles(d, files, panel_->filterPatterns);
        tree_.AddFiles(files, true, false, true);
    };
    addFiles(directory);
    if (recurse)
        fsysWalkSubdirs(directory, [&](const std::string& sub, bool first) {
            // The walk can report a directory with first unset, and those calls are passed over.
            if (first) addFiles(sub);
            return true;
        });
    panel_->SourcesChanged();
}

// Changes one row in place, without a Rebuild(), so the row keeps its place even if the filter
// would now leave it out. Picture, kind and text colour must change together: the next click goes
// by the kind.
void SourcesGrid::SetFilePicture(int row, bool inProject)
{
    const SourceTreeRow& r = rows_[size_t(row)];
    pictures_[size_t(row)][size_t(r.depth)] =
        filePicture(inProject ? SourceTreeRow::PROJECT_FILE : SourceTreeRow::OTHER_FILE, r.last);
    rows_[size_t(row)].kind = inProject ? SourceTreeRow::PROJECT_FILE : SourceTreeRow::OTHER_FILE;
    SetCellTextColour(row, r.depth + 1, inProject ? *wxBLACK : wxColour(96, 96, 96));
}

void SourcesGrid::LeftClick(int row, int col)
{
    if (row < 0 || size_t(row) >= rows_.size()) return;
    const SourceTreeRow& r = rows_[size_t(row)];
    if (col < r.depth) return;  // a connector of an ancestor
    switch (r.kind) {
    case SourceTreeRow::DIRECTORY:
        // A disabled folder that is still open can be closed, but not opened again.
        if (!r.node->parseEnabled && !r.node->expanded) return;  // a disabled folder stays shut
        {
            wxBusyCursor wait;
            r.node->expanded = !r.node->expanded;
            // Rebuild() replaces rows_, so r refers to nothing valid afterwards; this case returns
            // without using it.
            Rebuild();
        }
        return;
    case SourceTreeRow::PROJECT_FILE:
        // The source list file decides about its files, not this tab.
        if (r.listed) return;
        tree_.AddFile(r.path, false, true, true);
        SetFilePicture(row, false);
        panel_->SourcesChanged();
        break;
    case SourceTreeRow::OTHER_FILE:
        tree_.AddFile(r.path, true, false, true);
        SetFilePicture(row, true);
        panel_->SourcesChanged();
        break;
    case SourceTreeRow::MISSING_FILE: break;
    }
    ForceRefresh();
}

void SourcesGrid::OnLeftClick(wxGridEvent& event) { LeftClick(event.GetRow(), event.GetCol()); }

// Returns a new menu that the caller must delete, or null for a row outside the table. A submenu
// belongs to the menu it is appended to and goes with it.
wxMenu* SourcesGrid::BuildPopup(int row)
{
    if (row < 0 || size_t(row) >= rows_.size()) return nullptr;
    const SourceTreeRow& r = rows_[size_t(row)];
    auto* menu = new wxMenu;
    switch (r.kind) {
    case SourceTreeRow::DIRECTORY: {
        bool enabled = r.node->parseEnabled;
        wxString filter = panel_->FilterText();
        auto* sub = new wxMenu;
        sub->Append(SRCGRID_SHOW_FILTERED, "Show Project Files and All Current \"" + filter + "\" Files");
        sub->Append(SRCGRID_SHOW_ALL, "Show All Files");
        sub->Append(SRCGRID_REMOVE_ALL, "Remove All Files From Project");
        sub->Append(SRCGRID_ADD_ALL, "Add All \"" + filter + "\" Files to Project");
        if (enabled)
            sub->Append(SRCGRID_DISABLE, "Disable Parsing");
        else
            sub->Append(SRCGRID_ENABLE, "Enable Parsing");
        // At most one of the two show commands is enabled, by what the directory shows now; with
        // parsing disabled neither is, and only the enable command in this submenu stays usable.
        sub->Enable(SRCGRID_SHOW_FILTERED, r.node->showAll && enabled);
        sub->Enable(SRCGRID_SHOW_ALL, !r.node->showAll && enabled);
        sub->Enable(SRCGRID_REMOVE_ALL, enabled);
        sub->Enable(SRCGRID_ADD_ALL, enabled);
        menu->Append(SRCGRID_DIRECTORY_MENU, "In Directory \"" + wxString::FromUTF8(r.node->name) + "\" ...", sub,
                     "Directory Options");
        menu->Append(SRCGRID_REMOVE_DIRECTORY, "Remove Directory");
        break;
    }
    case SourceTreeRow::MISSING_FILE: menu->Append(SRCGRID_REMOVE_INVALID, "Remove Invalid File from Project"); break;
    case SourceTreeRow::PROJECT_FILE: menu->Append(SRCGRID_DO_NOT_PARSE, "Do Not Parse File"); break;
    case SourceTreeRow::OTHER_FILE: menu->Append(SRCGRID_PARSE, "Parse File"); break;
    }
    return menu;
}

void SourcesGrid::OnRightClick(wxGridEvent& event)
{
    int row = event.GetRow();
    if (row < 0 || size_t(row) >= rows_.size() || event.GetCol() < rows_[size_t(row)].depth) return;
    wxMenu* menu = BuildPopup(row);
    if (!menu) return;
    // Stored before the menu opens, because OnPopup() gets only the command's id and needs the row
    // from here.
    popupRow_ = row;
    wxPoint at = ScreenToClient(wxGetMousePosition()) + wxPoint(1, 1);
    guiPopupMenu(this, *menu, at, PopupDelivery::Dispatch);
    delete menu;
}

void SourcesGrid::OnPopup(wxCommandEvent& event) { RunCommand(popupRow_, event.GetId()); }

void SourcesGrid::RunCommand(int row, int id)
{
    if (row < 0 || size_t(row) >= rows_.size()) return;
    // The row is copied and the path taken now, because a command may remove the node or change
    // the rows while both are still needed.
    SourceTreeRow r = rows_[size_t(row)];
    SourceDirectoryNode* node = r.node;
    std::string dir = SourceTree::PathOf(node);
    auto& enabledDirs = panel_->enabledDirectories;
    auto& disabledDirs = panel_->disabledDirectories;
    // Together these two helpers keep a directory in one list at most once: enabling "/src" takes
    // it out of the disabled list before it joins the enabled one.
    auto eraseDir = [](std::vector<std::string>& list, const std::string& d) {
        list.erase(std::remove(list.begin(), list.end(), d), list.end());
    };
    auto addDir = [](std::vector<std::string>& list, const std::string& d) {
        if (std::find(list.begin(), list.end(), d) == list.end()) list.push_back(d);
    };
    switch (id) {
    case SRCGRID_SHOW_FILTERED: node->showAll = false; break;
    case SRCGRID_SHOW_ALL: {
        std::vector<std::string> files;
        std::string d = dir;
        // The pattern "*" is used in place of the panel's filter, and the files enter the tree as
        // not belonging to the project. showAll then makes the next Rebuild() show them.
        fsysListFiles(d, files, {"*"});
        tree_.AddFiles(files, false, false, true);
        node->showAll = true;
        break;
    }
    case SRCGRID_REMOVE_ALL:
        // Missing files must leave allFiles too, or they would stay behind as ordinary files once
        // missingFiles is cleared. The loop reads missingFiles, so it has to run before the
        // clearing.
        for (const std::string& f : node->missingFiles)
            node->allFiles.erase(std::remove(node->allFiles.begin(), node->allFiles.end(), f), node->allFiles.end());
        node->projectFiles.clear();
        node->missingFiles.clear();
        break;
    case SRCGRID_ADD_ALL: AddDirectory(dir, panel_->AddSubdirectories()); break;
    case SRCGRID_DISABLE:
        node->parseEnabled = false;
        // The folder is shut as well, since LeftClick() lets a disabled one be closed but not
        // opened.
        node->expanded = false;
        eraseDir(enabledDirs, dir);
        addDir(disabledDirs, dir);
        break;
    case SRCGRID_ENABLE:
        node->parseEnabled = true;
        eraseDir(disabledDirs, dir);
        addDir(enabledDirs, dir);
        break;
    case SRCGRID_REMOVE_DIRECTORY: {
        // The node is not used after this call; the lists below are cleaned with the copied path.
        // Removing "/src/gui" drops "/src/gui" and "/src/gui/main" but keeps "/src/guide". For "/"
        // no slash is added, as "//" would match nothing below it.
        tree_.Remove(node);
        // The directory goes from both lists with every directory below it
        // (a sibling that only shares the name's beginning stays).
        std::string below = dir == "/" ? dir : dir + "/";
        for (auto* list : {&enabledDirs, &disabledDirs})
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [&](const std::string& d) { return d == dir || startsWith(d, below); }),
                        list->end());
        break;
    }
    case SRCGRID_REMOVE_INVALID:
        for (auto* list : {&node->projectFiles, &node->allFiles, &node->missingFiles})
            list->erase(std::remove(list->begin(), list->end(), r.path), list->end());
        break;
    case SRCGRID_DO_NOT_PARSE:
        // LeftClick() toggles, so the kind is checked first, or the command could do the opposite
        // of its name. It also updates the row and tells the panel, which is why this returns
        // before the Rebuild() below.
        if (r.kind == SourceTreeRow::PROJECT_FILE) LeftClick(row, r.depth);
        return;
    case SRCGRID_PARSE:
        if (r.kind == SourceTreeRow::OTHER_FILE) LeftClick(row, r.depth);
        return;
    default: return;
    }
    Rebuild();
    panel_->SourcesChanged();
}
