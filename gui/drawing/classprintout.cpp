/*
 * Prints what a class browser shows, the inheritance tree first and the member table after it, and
 * draws the icon legend, which also has a window of its own. classPrint expands the tree, builds a
 * ClassPrintout and runs it through a printer or into a file. The printout takes its row and
 * member counts when it is built, works out the page count in OnPreparePrinting, and OnPrintPage
 * then finds the contents of a page from its number. Page count and page drawing share their line
 * arithmetic and have to be changed together.
 */
#include "gui/drawing/classprintout.h"

#include "foundation/mem.h"
#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/classcolumns.h"
#include "gui/drawing/classicons.h"
#include "gui/drawing/classmembersgrid.h"
#include "gui/drawing/inheritedmembersgrid.h"
#include "gui/drawing/membertree.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"

#include <wx/dcbuffer.h>
#include <wx/dcps.h>
#include <wx/generic/printps.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// On page 1 the legend stands beside the inheritance rows and is at least 11 lines high, so a
// shorter tree still counts as 14 lines. classPrintLayout, the padding in OnPrintPage and its
// count of earlier members all rest on this number.
const int kMinInheritanceLines = 14;

wxFont roman(bool bold = false, bool italic = false)
{
    return wxFont(12, wxFONTFAMILY_ROMAN, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}

bool isMark(int a)
{
    return a == CLASSCOL_ACCESS || a == CLASSCOL_VIRTUAL || a == CLASSCOL_STATIC || a == CLASSCOL_CONST;
}

}  // namespace

// With 5 inheritance rows, 100 members and a header but no footer, a page holds 80 - 3 = 77 lines
// and the total is 15 + 100 = 115. That is one full page and a rest of 38, so 2 pages.
ClassPrintLayout classPrintLayout(int inheritanceRows, int members, bool header, bool footer)
{
    ClassPrintLayout l;
    l.linesPerPage = 80 - (header ? 3 : 0) - (footer ? 3 : 0);
    l.totalLines = (inheritanceRows > 13 ? inheritanceRows + 1 : kMinInheritanceLines + 1) + members;
    l.pages = l.totalLines / l.linesPerPage + (l.totalLines % l.linesPerPage ? 1 : 0);
    if (l.pages < 1) l.pages = 1;
    return l;
}

wxSize classIconLegendSize(wxDC& dc, int h)
{
    // Ten lines from half a line below the top, half a line of room below
    // the last: never smaller than the classic 225 x 200 box, larger where
    // the device's lines are taller or its words wider.
    dc.SetFont(roman(false, true));
    int italicWidth = dc.GetTextExtent("Italics ").x;
    dc.SetFont(roman());
    int width = std::max(20 + italicWidth + dc.GetTextExtent("Abstract Class").x,
                         40 + dc.GetTextExtent("Pure Virtual").x) + 10;
    return wxSize(std::max(225, width), std::max(200, 11 * h));
}

// Returns the height of the box so that the caller can go on below it. The device's font, pen and
// brush stay changed, and the caller must set its own again.
int classDrawIconLegend(wxDC& dc, int x, int y, int h)
{
    wxSize box = classIconLegendSize(dc, h);
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x, y, box.x, box.y);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(roman(true));
    dc.DrawText("KEY", x + 10, y + h / 2);
    dc.SetFont(roman(false, true));
    dc.DrawText("Italics", x + 10, y + h / 2 + h);
    int italicWidth = dc.GetTextExtent("Italics ").x;
    dc.SetFont(roman());
    dc.DrawText("Abstract Class", x + 20 + italicWidth, y + h / 2 + h);
    struct Entry {
        int code;
        const char* word;
    };
    const Entry entries[] = {{-1, "Show Members"}, {5, "Private"},       {7, "Public"}, {6, "Protected"},
                             {10, "Virtual"},      {12, "Pure Virtual"}, {8, "Static"}, {3, "Constant"}};
    int line = y + h / 2 + 2 * h;
    for (const Entry& e : entries) {
        // An entry without a picture gets a crossed box drawn by hand in its place.
        if (const wxBitmap* icon = classAttributeIcon(e.code)) {
            dc.DrawBitmap(*icon, x + 10, line + (h - icon->GetHeight()) / 2, true);
        } else {
            // The shown box of the inheritance grid.
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawRectangle(x + 11, line + (h - 13) / 2, 13, 13);
            dc.SetPen(wxPen(wxColour(128, 0, 0), 2));
            dc.DrawLine(x + 14, line + (h - 13) / 2 + 3, x + 21, line + (h - 13) / 2 + 10);
            dc.DrawLine(x + 21, line + (h - 13) / 2 + 3, x + 14, line + (h - 13) / 2 + 10);
        }
        dc.DrawText(e.word, x + 40, line);
        line += h;
    }
    return box.y;
}

// ---- printout -----------------------------------------------------------------------

ClassPrintout::ClassPrintout(ClassBrowserFrame* frame, const wxString& title, const wxString& header,
                             const wxString& footer)
    : wxPrintout(title), frame_(frame), header_(header), footer_(footer)
{
    // Both counts are taken once, here. The tree must already be laid out fully expanded, and
    // neither it nor the member list may change until printing ends.
    rows_ = frame_->MembersTree()->RowCount();
    members_ = frame_->MembersPanel()->ShownCount();
}

// wxWidgets calls this before it asks for pages; HasPage and GetPageInfo read the layout it
// leaves.
void ClassPrintout::OnPreparePrinting()
{
    layout_ = classPrintLayout(rows_, members_, !header_.empty(), !footer_.empty());
}

bool ClassPrintout::HasPage(int page) { return page >= 1 && page <= layout_.pages; }

void ClassPrintout::GetPageInfo(int* minPage, int* maxPage, int* from, int* to)
{
    *minPage = 1;
    *maxPage = layout_.pages;
    *from = 1;
    *to = layout_.pages;
}

// Draws one page without relying on the ones before it, so pages can be printed singly. The
// variable line counts text lines through the whole printout, starting at (page - 1) * lpp, while
// y is the place on this page.
bool ClassPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc) return false;
    wxFont font(12, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    // The text height is measured at scale 1, since it decides the scale that follows.
    dc->SetUserScale(1, 1);
    dc->SetFont(font);
    wxSize text = dc->GetTextExtent("AaBbCcGgYyqQZj");
    int h = std::max(1, text.y);
    // 80 lines and a margin of 60 above and below have to fill the sheet's height. With h = 15
    // that is 1320 units, so a device 3300 high gets scale 2.5.
    int logical = 80 * h + 120;
    int dw = 0, dh = 0;
    dc->GetSize(&dw, &dh);
    double s = double(dh) / logical;
    if (s <= 0) s = 1;
    dc->SetUserScale(s, s);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    const int m = 60;
    int y = m;
    int width = int(dw / s);
    if (!header_.empty()) {
        dc->SetFont(roman(true));
        // Divided by the scale, the offset comes to about 25 device units from the edges whatever
        // the scale.
        dc->DrawText(header_, int(25 / s), int(25 / s));
        y += 3 * h;
        dc->SetFont(font);
    }
    dc->DrawText(wxString::Format("Page: %d  of %d ", page, layout_.pages), m, y - 2 * h);
    std::string className = classHandleName(frame_->CurrentClass());
    int legendBottom = 0;
    if (page == 1) {
        dc->DrawText(wxString::Format("Inherited classes of class \"%s\"", guiString(className)), m, y - h + h);
        y += h;
        // The legend starts 300 units left of the right margin, or further left if its box is
        // wider.
        int legendX = std::min(width - m - 300, width - m - classIconLegendSize(*dc, h).x);
        legendBottom = y + classDrawIconLegend(*dc, legendX, y, h);
        // The legend leaves a roman font set; the member table is measured and written in this
        // one.
        dc->SetFont(font);
    }
    // The inheritance rows of this page, joined as on screen: a line from
    // the derived class's row down to each base, and a plain connector in
    // place of the expand and collapse boxes.
    InheritedMembersGrid* tree = frame_->MembersTree();
    const int cell = InheritedMembersGrid::kCell;
    int lpp = layout_.linesPerPage;
    int line = (page - 1) * lpp;
    int firstRow = line, rowsTop = y;
    dc->SetPen(wxPen(*wxBLACK, 1));
    for (int r = line; r < page * lpp && r < rows_; r++, line++) {
        MemberTreeNode* n = tree->NodeAtRow(r);
        int column = tree->ColumnOfRow(r);
        int x = m + cell * column, cy = y + h / 2;
        if (n->derived && column > 0) {
            int vx = m + (column - 1) * cell + cell / 2;
            int from = n->derived->gridRow;
            // The vertical line starts just below the middle of the derived class's row. If that
            // row is on an earlier page, the line comes in from the top of this page's rows.
            int top = from >= firstRow && from < r ? rowsTop + (from - firstRow) * h + h / 2 + 6 : rowsTop;
            dc->DrawLine(vx, top, vx, cy);
            dc->DrawLine(vx, cy, x + 3, cy);
        }
        dc->DrawLine(x + 3, cy, x + cell, cy);
        dc->SetFont(roman(false, n->abstract != 0));
        if (const wxBitmap* icon = classAttributeIcon(n->access))
            dc->DrawBitmap(*icon, x + 2 * cell + 1, y + (h - icon->GetHeight()) / 2, true);
        dc->DrawText(guiString(n->name), x + 3 * cell + 4, y);
        y += h;
    }
    if (line < kMinInheritanceLines && rows_ < kMinInheritanceLines) line = kMinInheritanceLines;
    dc->SetFont(font);
    if (line >= page * lpp) return true;
    if (page == 1) y = std::max(y, legendBottom + h);
    // Member titles, then the members.
    ClassMembersPanel* panel = frame_->MembersPanel();
    ClassMembersGrid* grid = panel->Grid();
    int shown = classColumnSettings.numberShown;
    // Widths are measured over all the shown members and not just this page's, so the columns line
    // up from page to page. Icon columns skip the measuring.
    std::vector<int> widths(shown, 80);
    for (int p = 0; p < shown; p++) {
        int a = classColumnSettings.AttributeAt(p);
        int w = std::max(dc->GetTextExtent(classColumnLabel(a)).x, 18);
        for (int r = 0; r < members_ && !(isMark(a) && classColumnSettings.IconMode(a)); r++)
            w = std::max(w, dc->GetTextExtent(guiString(panel->AttributeText(panel->MemberAtRow(r), a))).x);
        widths[p] = w + 20;
    }
    dc->DrawText(wxString::Format("Members of class \"%s\"", guiString(className)), m, y);
    y += h;
    dc->SetFont(wxFont(12, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    line++;
    int x = m + 16;
    for (int p = 0; p < shown; p++) {
        dc->DrawText(grid->GetColLabelValue(p), x, y);
        x += widths[p];
    }
    dc->SetFont(font);
    y += h;
    // Members before this page: every line of the earlier pages past the
    // inheritance part, less one title line per earlier page that had room.
    int first = 0;
    // With 5 inheritance rows and 80 lines a page, page 3 starts at member 144: page 1 had room
    // for 80 - 14 - 1 = 65 and page 2 for 80 - 1 = 79.
    for (int q = 1; q < page; q++) {
        int start = std::max((q - 1) * lpp, std::max(rows_, kMinInheritanceLines));
        if (start < q * lpp) first += q * lpp - start - 1;
    }
    for (int k = first; k < members_ && line < page * lpp; k++, line++) {
        int member = panel->MemberAtRow(k);
        x = m + 16;
        for (int p = 0; p < shown; p++) {
            int a = classColumnSettings.AttributeAt(p);
            if (isMark(a) && classColumnSettings.IconMode(a)) {
                if (const wxBitmap* icon = classAttributeIcon(panel->AttributeCode(member, a)))
                    dc->DrawBitmap(*icon, x, y, true);
            } else {
                dc->DrawText(guiString(panel->AttributeText(member, a)), x, y);
            }
            x += widths[p];
        }
        y += h;
    }
    if (!footer_.empty()) {
        dc->SetFont(roman(true));
        dc->DrawText(footer_, int(25 / s), int(dh / s) - m - h);
    }
    return true;
}

bool classPrint(ClassBrowserFrame* frame, const std::string& psFile)
{
    // Every class of the tree is printed, collapsed or not.
    frame->MembersTree()->SetDrawAllExpanded(true);
    // Has to come before the printout is built, whose constructor copies the tree's row count.
    frame->MembersTree()->Draw();
    bool ok = false;
    {
        // Disables the program's other top-level windows during printing. The enclosing block ends
        // its life, so they work again before the tree is redrawn.
        wxWindowDisabler disable(frame);
        // The banners the user set for printing, as the drawing printouts
        // show them.
        wxString header, footer;
        if (theMainFrame) {
            const MainSettings& p = theMainFrame->Prefs();
            if (p.printHeader) header = wxString::FromUTF8(p.headerBanner.c_str());
            if (p.printFooter) footer = wxString::FromUTF8(p.footerBanner.c_str());
        }
        ClassPrintout printout(frame, "Print File", header, footer);
        if (psFile.empty()) {
            wxPrinter printer;
            ok = guiPrint(frame, printer, &printout);
        } else {
            // Called by hand because the page count is passed to guiPrintToFile as an argument and
            // must be known by then.
            printout.OnPreparePrinting();
            ok = guiPrintToFile(frame, &printout, psFile, printout.Pages());
        }
    }
    frame->MembersTree()->SetDrawAllExpanded(false);
    frame->MembersTree()->Draw();
    return ok;
}

// ---- Icon Key window ------------------------------------------------------------------

namespace {

class IconKeyFrame : public wxFrame {
public:
    IconKeyFrame() : wxFrame(nullptr, wxID_ANY, "Icon Key", wxDefaultPosition, wxSize(250, 250))
    {
        auto* canvas = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "canvas");
        // wxAutoBufferedPaintDC requires this style. The background is then not erased beforehand,
        // so the paint handler clears it itself.
        canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
        canvas->SetFont(roman());
        canvas->Bind(wxEVT_PAINT, [canvas](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(canvas);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetFont(canvas->GetFont());
            classDrawIconLegend(dc, 10, 10, dc.GetTextExtent("AaBbCcGgYyqQZj").y);
        });
        // Leaves room for the smallest legend, 225 by 200 drawn at 10, 10.
        SetClientSize(250, 225);
        // Closing only hides it: the window lives to the end of the run.
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            if (e.CanVeto()) {
                e.Veto();
                Hide();
            } else {
                // A close that cannot be vetoed goes on to the default handler, which destroys the
                // frame.
                e.Skip();
            }
        });
    }
};

// The weak reference turns null when the frame is destroyed, so classIconKeyFrame builds a new one
// then and does not return a dangling pointer.
wxWeakRef<wxFrame> g_iconKey;

}  // namespace

// A newly built frame comes back hidden; showing it is up to the caller.
wxFrame* classIconKeyFrame()
{
    if (!g_iconKey) g_iconKey = new IconKeyFrame;
    return g_iconKey.get();
}
