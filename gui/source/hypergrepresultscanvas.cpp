// The Hyper Grep results list.
#include "gui/guipch.h"

#include "gui/source/hypergrepresultscanvas.h"

#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/colourpalette.h"
#include "gui/main/engine.h"
#include "gui/main/popupmenu.h"
#include "gui/source/filebrowserframe.h"
#include "gui/source/hypergreppanel.h"
#include "gui/main/windowservices.h"
#include "gui/source/sourcetool.h"

#include <algorithm>

HyperGrepResultsCanvas::HyperGrepResultsCanvas(wxWindow* parent, HyperGrepPanel* panel)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN),
      font_(wxFontInfo(12).Family(wxFONTFAMILY_MODERN)), panel_(panel)
{
    // wxAutoBufferedPaintDC needs this background style. With it the toolkit no longer erases the
    // window first, so OnPaint must fill the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    {
        wxClientDC dc(this);
        dc.SetFont(font_);
        // The sample string has 14 characters, so a fourteenth of its width is the column width of
        // the monospace font. The floor of 1 keeps the divisions by lineHeight and charWidth in
        // HitAt and OnPaint valid.
        wxSize s = dc.GetTextExtent("AaBbCcGgYyqQZj");
        lineHeight = std::max(1, s.y);
        charWidth = std::max(1, s.x / 14);
    }
    // One scroll unit is one character by one row. GetViewStart therefore answers a column and a
    // row index directly, which HitAt and OnPaint rely on.
    SetScrollRate(charWidth, lineHeight);
    Bind(wxEVT_PAINT, &HyperGrepResultsCanvas::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &HyperGrepResultsCanvas::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &HyperGrepResultsCanvas::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &HyperGrepResultsCanvas::OnMouse, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) { PopupCommand(e.GetId()); });
    LayoutRows();
}

void HyperGrepResultsCanvas::LayoutRows()
{
    size_t n = panel_->ShownCount();
    // The caps keep both products inside an int: at 8 by 14 pixels a character the width stops at
    // 8000010 and the height at 140000004.
    int width = int(std::min<size_t>(panel_->shownWidest, 1000000)) * charWidth + 10;
    int height = int(std::min<size_t>(n, 10000000)) * lineHeight + 4;
    SetVirtualSize(width, height);
}

int HyperGrepResultsCanvas::HitAt(int y) const
{
    int first = 0, unused = 0;
    GetViewStart(&unused, &first);
    // Undoes the row placing of OnPaint, which starts rows 2 pixels down. With 14-pixel rows and
    // row 10 on top, y = 44 gives 42 / 14 = 3 and so row 13. The two margin pixels count as the
    // top row.
    int row = std::max(0, y - 2) / lineHeight + first;
    return row >= 0 && size_t(row) < panel_->ShownCount() ? row : -1;
}

void HyperGrepResultsCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font_);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    int firstColumn = 0, firstRow = 0;
    GetViewStart(&firstColumn, &firstRow);
    wxSize client = GetClientSize();
    // One row more than fits whole, so that a row cut by the bottom edge is drawn too; the two
    // extra columns below do the same for the right edge.
    int rows = client.y / lineHeight + 1;
    size_t columns = size_t(client.x / charWidth + 2);
    static const wxColour navy(0, 0, 128);
    for (int i = 0; i < rows; ++i) {
        size_t hit = size_t(firstRow + i);
        if (hit >= panel_->ShownCount()) break;
        int y = i * lineHeight + 2;
        bool current = int(hit) == currentHit;
        if (current) {
            dc.SetPen(wxPen(navy));
            dc.SetBrush(wxBrush(navy));
            dc.DrawRectangle(0, y, client.x, lineHeight);
        }
        const std::string& text = panel_->ShownText(hit);
        // A text that ends left of the scrolled position has nothing to draw, though its
        // current-row bar above still shows.
        if (text.size() > size_t(firstColumn)) {
            // Convert a little more than the visible part: enough for the
            // offset in characters of a UTF-8 text.
            size_t bytes = std::min(text.size(), (size_t(firstColumn) + columns) * 4);
            // Never cut inside a UTF-8 sequence: the piece would no longer be
            // valid UTF-8 and would be shown as Latin-1.
            while (bytes < text.size() && bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
                --bytes;
            // Mid counts characters, not bytes, so the scrolled columns can be cut off only after
            // the conversion.
            wxString shown = guiString(text.substr(0, bytes)).Mid(size_t(firstColumn), columns);
            dc.SetTextForeground(current ? *wxWHITE : *wxBLACK);
            dc.DrawText(shown, 5, y);
        }
    }
}

void HyperGrepResultsCanvas::OnMouse(wxMouseEvent& event)
{
    int hit = HitAt(event.GetY());
    if (hit < 0) return;
    if (event.LeftDClick()) {
        DoubleClick(hit);
    } else if (event.LeftDown()) {
        Click(hit);
    } else if (event.RightDown()) {
        // BuildPopup hands the menu over, and the pointer frees it once the popup call has
        // returned.
        std::unique_ptr<wxMenu> menu(BuildPopup(hit));
        guiPopupMenu(this, *menu, wxPoint(event.GetX() + 1, event.GetY() + 1), PopupDelivery::Dispatch);
    }
}

void HyperGrepResultsCanvas::Click(int hit)
{
    if (hit < 0 || size_t(hit) >= panel_->ShownCount()) return;
    currentHit = hit;
    wxSplitterWindow* splitter = panel_->splitter;
    // When the splitter is not split there is no source view to fill, so the file is only put into
    // the history list.
    if (splitter && splitter->IsSplit())
        panel_->ShowHit(hit);
    else {
        engine::rememberFile(engine::fileIndex(panel_->ShownHit(size_t(hit)).file));
    }
    Refresh(false);
    if (theMainFrame && !panel_->ShownHit(size_t(hit)).IsError()) {
        // A copy, so the file name and line stay valid even if the call leads to a change of the
        // panel's hit list.
        HyperGrepHit h = panel_->ShownHit(size_t(hit));
        theMainFrame->SyncSourceWindowsToLine(h.file, panel_->lastSearchText, int(h.line));
    }
}

void HyperGrepResultsCanvas::DoubleClick(int hit)
{
    if (hit < 0 || size_t(hit) >= panel_->ShownCount()) return;
    currentHit = hit;
    OpenInFileBrowser(hit);
    Refresh(false);
}

void HyperGrepResultsCanvas::OpenInFileBrowser(int i)
{
    if (i < 0 || size_t(i) >= panel_->ShownCount()) return;
    HyperGrepHit h = panel_->ShownHit(size_t(i));
    if (h.IsError()) return;  // a file that could not be read
    fileBrowserShow(h.file, long(h.line), panel_->lastSearchText);
}

wxMenu* HyperGrepResultsCanvas::BuildPopup(int hit)
{
    // Stored before the range check: after a press with an invalid hit, PopupCommand finds the
    // same invalid value and does nothing.
    popupHit = hit;
    auto* menu = new wxMenu;
    if (hit < 0 || size_t(hit) >= panel_->ShownCount()) return menu;
    const HyperGrepHit& h = panel_->ShownHit(size_t(hit));
    // Kept for PopupCommand, which opens a drawing for this file. A handle that is not positive
    // leaves count at 0, so the menu has neither drawing entries nor their separator.
    popupFileHandle_ = engine::rememberFile(engine::fileIndex(h.file));
    int count = 0;
    std::vector<std::string> texts;
    std::vector<char> enabled;
    std::vector<int> views;
    if (popupFileHandle_ > 0) count = engine::viewEntries(popupFileHandle_, &texts, &enabled, &views);
    // The command id carries the view number: view 3 becomes 1003, and PopupCommand subtracts the
    // base again.
    for (int k = 0; k < count && k < int(texts.size()); ++k)
        menu->Append(HYPERGREP_POPUP_VIEW_BASE + views[size_t(k)], guiString(texts[size_t(k)]))
            ->Enable(enabled[size_t(k)] != 0);
    if (count > 0) menu->AppendSeparator();
    menu->Append(HYPERGREP_POPUP_VIEW_SOURCE, "View Source");
    // A hit supplies a file and a line but no entity, so tools that need a declaration are listed
    // disabled.
    if (theMainFrame && theMainFrame->Settings())
        for (const SourceToolItem& tool : sourcePopupTools(*theMainFrame->Settings()))
            menu->Append(HYPERGREP_POPUP_TOOL_BASE + tool.number, guiString(tool.label))->Enable(!tool.needsDecl);
    return menu;
}

void HyperGrepResultsCanvas::PopupCommand(int id)
{
    // Checked again because the listed hits may have changed since the popup was built.
    if (popupHit < 0 || size_t(popupHit) >= panel_->ShownCount()) return;
    if (id == HYPERGREP_POPUP_VIEW_SOURCE) {
        OpenInFileBrowser(popupHit);
    } else if (id > HYPERGREP_POPUP_VIEW_BASE && id < HYPERGREP_POPUP_VIEW_BASE + 1000) {
        if (windowServices().openDrawing) windowServices().openDrawing(id - HYPERGREP_POPUP_VIEW_BASE, popupFileHandle_);
    } else if (id > HYPERGREP_POPUP_TOOL_BASE && theMainFrame && theMainFrame->Settings()) {
        const HyperGrepHit& h = panel_->ShownHit(size_t(popupHit));
        SourceToolValues v;
        v.curFile = h.file;
        v.curLine = long(h.line);
        // A hit records no column that a tool could use here, so the tool gets the start of the
        // line.
        v.curCol = 1;
        std::string command;
        std::vector<std::string> args;
        if (sourceToolCommand(*theMainFrame->Settings(), id - HYPERGREP_POPUP_TOOL_BASE, v, &command, &args))
            theMainFrame->RunTool(command, args);
    }
}
