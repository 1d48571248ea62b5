/*
 * Prints a drawing in one of three ways: scaled onto a single page, cut into poster tiles, or, for
 * text drawings, as lines over several pages. drawingPrintSource picks the printout and hands it
 * to the print dialog or to a PostScript file. The two graphic printouts build a fresh hidden
 * canvas for each page while drawingOutputActive is set, then shift it with SetOffsets so that the
 * wanted part falls on the paper. Margins, banners and flags come from the main window's
 * preferences, which the poster dialog at the end edits.
 */
#include "gui/guipch.h"

#include "gui/drawing/drawingprintout.h"

#include "gui/drawing/diagramcanvas.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawinggeometry.h"
#include "gui/drawing/postermargins.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/main/colourpalette.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/generic/printps.h>
#include <wx/paper.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

namespace {

enum { PEN_WHITE = 33, PEN_BLACK = 44, BRUSH_WHITE_EXPORT = 61 };

// Screen to printer scale: whole printer pixels per screen pixel.
double printScale(wxPrintout& p)
{
    int px = 0, py = 0, sx = 0, sy = 0;
    p.GetPPIPrinter(&px, &py);
    p.GetPPIScreen(&sx, &sy);
    if (sx < 1 || sy < 1) return 1.0;
    double s = std::min(px / sx, py / sy);
    return s > 0 ? s : 1.0;
}

// A canvas of the same drawing, built while the printer measures the texts,
// on a frame of its own that never shows.
class PrintCanvas {
public:
    explicit PrintCanvas(const DrawingPrintSource& s)
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "print");
        canvas_ = new DiagramCanvas(frame_, s.handle, s.view, s.options);
    }
    // Destroy is used instead of delete because wxWidgets puts off deleting a top level window
    // until its pending events are handled. The canvas, built on the frame, goes with it.
    ~PrintCanvas() { frame_->Destroy(); }
    DiagramCanvas* operator->() const { return canvas_; }
    DiagramCanvas* get() const { return canvas_; }

private:
    wxFrame* frame_;
    DiagramCanvas* canvas_;
};

// Raises drawingOutputActive for a scope and puts the earlier value back, so nested uses work.
// Declare it before the PrintCanvas: the flag is then set while the canvas is built, and locals
// are destroyed in reverse order, so it still holds when the canvas is released.
struct OutputOn {
    OutputOn() : was(drawingOutputActive) { drawingOutputActive = true; }
    ~OutputOn() { drawingOutputActive = was; }
    bool was;
};

// Null without a main window. Callers then use margins of half an inch, print the title and
// markers on a poster, and leave out the banners.
MainSettings* prefs() { return theMainFrame ? &theMainFrame->Prefs() : nullptr; }

// Measures with the font currently set in the DC, so select the banner font first. The sample
// mixes tall letters with descenders to get a full line height, in the DC's scaled units.
int bannerHeight(wxDC& dc)
{
    wxCoord w = 0, h = 0;
    dc.GetTextExtent("AaBbCcGgYyqQZj", &w, &h);
    return h;
}

// The page setup printing starts from: the main window's, else one of this
// module's own (a drawing window without a main window, as in tests).
wxPrintData& pageSetup()
{
    static wxPrintData own;
    return theMainFrame ? theMainFrame->PrintData() : own;
}

// The paper's size in inches as it lies in the page setup's orientation.
void paperInches(const wxPrintData& data, double* width, double* height)
{
    // Sizes here are in millimetres, while the paper database holds tenths of a millimetre, hence
    // the division by 10. A4 upright comes out as 210 / 25.4 = 8.27 by 297 / 25.4 = 11.69 inches.
    wxSize mm(210, 297);  // A4 when the setup names no paper we know
    if (wxThePrintPaperDatabase) {
        if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()))
            mm = wxSize(paper->GetWidth() / 10, paper->GetHeight() / 10);
        else if (data.GetPaperSize().x > 0 && data.GetPaperSize().y > 0)
            mm = data.GetPaperSize();
    }
    *width = mm.x / 25.4;
    *height = mm.y / 25.4;
    if (data.GetOrientation() == wxLANDSCAPE) std::swap(*width, *height);
}

// Without a canvas the width and height stay 0. The option list is borrowed, so it must stay alive
// until the printout has built its last canvas.
DrawingPrintSource sourceOf(DrawingFrame* f)
{
    DrawingPrintSource s;
    s.handle = f->Handle();
    s.view = f->View();
    s.options = f->Options();
    if (DiagramCanvas* c = f->Canvas()) {
        s.width = c->DrawingWidth();
        s.height = c->DrawingHeight();
    }
    s.title = f->GetTitle();
    return s;
}

}  // namespace

// The margins are taken off both sides of a page. With pages 800 wide and mx 50 a tile is 700
// wide, so a drawing 1500 wide needs 1500 / 700 + 1 = 3 columns.
void drawingPosterGrid(int drawingWidth, int drawingHeight, int pageWidth, int pageHeight, int mx, int my, int* columns,
                       int* rows)
{
    int w = pageWidth - 2 * mx, h = pageHeight - 2 * my;
    *columns = w > 0 ? drawingWidth / w + 1 : 1;
    *rows = h > 0 ? drawingHeight / h + 1 : 1;
}

// ---- one page ------------------------------------------------------------------------

DrawingPrintout::DrawingPrintout(const wxString& title, const DrawingPrintSource& source)
    : wxPrintout(title), source_(source)
{
}

void DrawingPrintout::GetPageInfo(int* minPage, int* maxPage, int* from, int* to)
{
    *minPage = *maxPage = *from = *to = 1;
}

// Centres the whole drawing on the page, then adds the banners and the title. Returning false
// makes wxWidgets cancel the print job.
bool DrawingPrintout::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    if (!dc) return false;
    double s = printScale(*this);
    OutputOn output;
    PrintCanvas canvas(source_);
    int dw = canvas->DrawingWidth(), dh = canvas->DrawingHeight();
    int pw = 0, ph = 0;
    dc->GetSize(&pw, &ph);
    // Holds back 300 device pixels each way from the fitting and centring; a page no larger than
    // that fails.
    pw -= 300;
    ph -= 300;
    if (pw < 1 || ph < 1) return false;
    // The 300 added to the drawing's size leaves blank space around it. A page of 4800 x 6400
    // leaves 4500 x 6100; a drawing of 1200 x 600 then gives min(4500 / 1500, 6100 / 900) = 3. The
    // cap at s keeps a small drawing from being blown up beyond the normal screen to printer
    // scale.
    double fit = std::min(double(pw) / (dw + 300), double(ph) / (dh + 300));
    double scale = std::min(s, fit);
    double xo = (pw - dw * scale) / 2, yo = (ph - dh * scale) / 2;
    // Keeps at least 150 drawing units above the drawing, where the header and title are written.
    if (yo / scale < 150) yo = 150 * scale;
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetUserScale(scale, scale);
    dc->SetDeviceOrigin(0, 0);
    // The origins are in device pixels and the offsets in drawing units, hence the division.
    // Negative offsets move the drawing right and down: with xo 450 and scale 3 it starts 150
    // units from the left.
    canvas->SetOffsets(-static_cast<int>(xo / scale), -static_cast<int>(yo / scale));
    canvas->PaintDrawing(*dc);

    int titleOffset = 0;
    MainSettings* p = prefs();
    wxFont bold(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold());
    // Positions divided by scale stay a fixed number of device pixels from the page edge, whatever
    // the scale. The title below moves down by three banner heights to clear the header.
    if (p && p->printHeader) {
        dc->SetFont(bold);
        int h = bannerHeight(*dc);
        dc->DrawText(wxString::FromUTF8(p->headerBanner.c_str()), int(25 / scale), int(25 / scale));
        titleOffset = 3 * h;
    }
    if (p && p->printFooter) {
        dc->SetFont(bold);
        int h = bannerHeight(*dc);
        int devH = 0;
        // Asks for the page height again because ph has already been reduced by 300. The footer's
        // lower edge ends up 20 device pixels above the bottom of the page.
        dc->GetSize(nullptr, &devH);
        dc->DrawText(wxString::FromUTF8(p->footerBanner.c_str()), int(25 / scale), int((devH - 20) / scale) - h);
    }
    dc->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    dc->DrawText(canvas->Title(), int(20 / scale), int(25 / scale) + titleOffset);
    return true;
}

// ---- poster ----------------------------------------------------------------------------

PosterPrintout::PosterPrintout(const wxString& title, const DrawingPrintSource& source)
    : wxPrintout(title), source_(source)
{
}

// Works out the page, margins and tile counts, all in drawing pixels at scale s_. Without a DC it
// changes nothing, so a printout not yet measured keeps its initial count of 999 pages.
void PosterPrintout::Grid(int drawingWidth, int drawingHeight)
{
    wxDC* dc = GetDC();
    if (!dc) return;
    s_ = printScale(*this);
    int pw = 0, ph = 0;
    // At scale 6 a page of 4800 x 6600 printer pixels becomes 800 x 1100 drawing pixels.
    dc->GetSize(&pw, &ph);
    W_ = int(pw / s_);
    H_ = int(ph / s_);
    if (W_ < 1 || H_ < 1) return;
    // A device that reports a landscape page upright: the tiles are laid
    // out on the page as it is printed.
    if (landscape_ && H_ > W_) std::swap(W_, H_);
    int px = 0, py = 0;
    GetPPIPrinter(&px, &py);
    MainSettings* p = prefs();
    float lr = p ? p->marginLR : 0.5f, tb = p ? p->marginTB : 0.5f;
    // Converts inches to drawing pixels: 600 dpi at scale 6 is 100 pixels an inch, so a margin of
    // 0.5 gives 50.
    mx_ = int(int(px / s_) * lr);
    my_ = int(int(py / s_) * tb);
    roomy_ = W_ - 2 * mx_ > 0 && H_ - 2 * my_ > 0;
    drawingPosterGrid(drawingWidth, drawingHeight, W_, H_, mx_, my_, &columns_, &rows_);
    pageCount_ = columns_ * rows_;
}

void PosterPrintout::OnPreparePrinting()
{
    // The grid is known before the dialog's page range is needed: the page
    // size and the shown drawing's size decide it.
    Grid(source_.width, source_.height);
}

void PosterPrintout::GetPageInfo(int* minPage, int* maxPage, int* from, int* to)
{
    *minPage = 1;
    *maxPage = pageCount_;
    *from = 1;
    *to = pageCount_;
}

// Prints one tile. Each page builds its own canvas and recomputes the grid, so no page relies on
// what an earlier one left behind.
bool PosterPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc) return false;
    OutputOn output;
    PrintCanvas canvas(source_);
    // The print canvas measures its texts for the printer, so its size can differ from the one in
    // source_. The row and column below must come from this grid.
    Grid(canvas->DrawingWidth(), canvas->DrawingHeight());
    // Margins without room leave nothing to print: the print fails rather
    // than write blank pages.
    if (W_ < 1 || H_ < 1 || !roomy_) return false;
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetUserScale(s_, s_);
    dc->SetDeviceOrigin(0, 0);
    MainSettings* p = prefs();
    bool title = p ? p->printTitle != 0 : true;
    bool cut = p ? p->printCut != 0 : true;
    dc->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    // The title takes one text line at the top of the first page. The height is read after the
    // font and scale are set, since both affect it.
    int t = title ? dc->GetCharHeight() : 0;
    // Pages run left to right, then down. With 3 columns, page 5 has r = 4 / 3 = 1 and c = 4 - 3 =
    // 1, the middle tile of the second row.
    int r = (page - 1) / columns_, c = (page - 1) - r * columns_;
    // Each column moves on by the page width less both margins, so neighbouring tiles join up.
    // With W_ 800 and mx_ 50 the offsets are -51, 649 and 1349, a step of 700. The title height t
    // is taken off on every row, not just the first, because a shift on one row alone would break
    // the join between rows.
    canvas->SetOffsets(c * W_ - (2 * c + 1) * mx_ - 1, r * H_ - (2 * r + 1) * my_ - 1 - t);
    if (page == 1 && title) dc->DrawText(source_.title, mx_, my_);
    // Keeps parts that belong to neighbouring tiles out of the margins. The title is drawn before
    // this and the markers and banners after the region is removed, as the banners lie in the
    // margins and would be cut away.
    dc->SetClippingRegion(mx_ - 1, my_, W_ - 2 * mx_ + 1, H_ - 2 * my_);
    canvas->PaintDrawing(*dc);
    dc->DestroyClippingRegion();
    if (cut) {
        // Falls back to the stock black pen when no palette has been set up.
        dc->SetPen(colourPalette ? drawingPen(PEN_BLACK) : *wxBLACK_PEN);
        // Each corner of the tile gets two strokes of 25 drawing pixels pointing inwards along its
        // edges, to show where to trim and join the sheets.
        const int L = 25;
        int x1 = mx_ - 1, y1 = my_, x2 = W_ - mx_, y2 = H_ - my_;
        dc->DrawLine(x1, y1, x1 + L, y1);
        dc->DrawLine(x1, y1, x1, y1 + L);
        dc->DrawLine(x2, y1, x2 - L, y1);
        dc->DrawLine(x2, y1, x2, y1 + L);
        dc->DrawLine(x1, y2, x1, y2 - L);
        dc->DrawLine(x1, y2, x1 + L, y2);
        dc->DrawLine(x2, y2, x2, y2 - L);
        dc->DrawLine(x2, y2, x2 - L, y2);
    }
    wxFont bold(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold());
    if (p && p->printHeader) {
        dc->SetFont(bold);
        // The banners sit in the margins, 2 pixels clear of the tile. bannerHeight has to run
        // after SetFont to measure the bold font.
        dc->DrawText(wxString::FromUTF8(p->headerBanner.c_str()), mx_, my_ - bannerHeight(*dc) - 2);
    }
    if (p && p->printFooter) {
        dc->SetFont(bold);
        dc->DrawText(wxString::FromUTF8(p->footerBanner.c_str()), mx_, H_ - my_ + 2);
    }
    return true;
}

// ---- printing a window's drawing ---------------------------------------------------------

bool drawingPrint(DrawingFrame* frame, bool poster, const std::string& psFile)
{
    if (!frame || !frame->Canvas()) return false;
    return drawingPrintSource(frame, sourceOf(frame), poster, psFile);
}

// Chooses the printout and reports failure to the user. Only the single page request checks for a
// text drawing; a poster request always goes to the tiles.
bool drawingPrintSource(wxWindow* parent, const DrawingPrintSource& source, bool poster, const std::string& psFile)
{
    if (!poster) {
        // A text drawing prints as lines on as many pages as it needs, not
        // squeezed onto one page.
        TextDrawingLayout layout;
        bool isText = false;
        {
            // This canvas lives just long enough to tell whether the drawing is text. The layout
            // holds its own copies of the strings, so it remains usable after the canvas has gone.
            PrintCanvas canvas(source);
            if (canvas->text) {
                isText = true;
                layout = textDrawingLayout(*canvas->text);
            }
        }
        if (isText) {
            TextDrawingPrintout text(layout, "Print drawing");
            bool ok = textDrawingPrint(parent, text, psFile);
            if (!ok) promptMessage("Drawing Not Printed.", "Printing Aborted", wxOK, parent);
            return ok;
        }
    }
    std::unique_ptr<wxPrintout> printout;
    if (poster) {
        MainSettings* p = prefs();
        double lr = p ? p->marginLR : 0.5, tb = p ? p->marginTB : 0.5, width = 0, height = 0;
        // The check uses the page setup's paper, before any device is open. The printout's own
        // roomy_ test covers the page size the device really reports.
        paperInches(pageSetup(), &width, &height);
        if (!posterMarginsLeaveRoom(width, height, lr, tb)) {
            promptMessage(wxString::Format("The poster margins leave no room on the page:\n"
                                           "Right/Left %1.2f and Top/Bottom %1.2f inches on a page of "
                                           "%1.2f x %1.2f inches.\nChange them in Poster Print Setup.",
                                           lr, tb, width, height),
                          "Drawing Not Printed", wxOK | wxICON_EXCLAMATION, parent);
            return false;
        }
        // Kept under its own type first because SetLandscape is not part of wxPrintout. It must be
        // called before printing starts, as Grid reads the flag when it lays out the tiles.
        auto* tiles = new PosterPrintout("Print drawing", source);
        tiles->SetLandscape(pageSetup().GetOrientation() == wxLANDSCAPE);
        printout.reset(tiles);
    } else
        printout.reset(new DrawingPrintout("Print drawing", source));
    bool ok = false;
    if (psFile.empty()) {
        wxPrintDialogData dialogData(pageSetup());
        wxPrinter printer(&dialogData);
        ok = guiPrint(parent, printer, printout.get());
    } else {
        // The poster's page size is known only with a device: the grid of
        // the page setup's paper at the printer's resolution decides the range.
        ok = guiPrintToFile(parent, printout.get(), psFile, poster ? 999 : 1, pageSetup());
    }
    if (!ok) promptMessage("Drawing Not Printed.", "Printing Aborted", wxOK, parent);
    return ok;
}

// ---- text drawings on pages ----------------------------------------------------------------

TextDrawingLayout textDrawingLayout(const TextGeometry& text)
{
    TextDrawingLayout layout;
    layout.intro = text.intro;
    size_t kindWidth = 0, fileWidth = 0, lineWidth = 0;
    for (const GeometryRow& row : text.rows) {
        kindWidth = std::max(kindWidth, row.kind.size());
        fileWidth = std::max(fileWidth, row.shortFile.size());
        lineWidth = std::max(lineWidth, std::to_string(row.line).size());
    }
    for (const GeometryRow& row : text.rows) {
        std::string number = std::to_string(row.line);
        std::string line = row.kind + std::string(kindWidth - row.kind.size() + 2, ' ') + "FILE: " + row.shortFile +
                           std::string(fileWidth - row.shortFile.size() + 2, ' ') + "LINE: " + number +
                           std::string(lineWidth - number.size() + 2, ' ') + row.entity;
        layout.rows.push_back(line);
    }
    return layout;
}

TextDrawingPrintout::TextDrawingPrintout(const TextDrawingLayout& layout, const wxString& jobTitle,
                                         const SourcePrintBanners& banners)
    : LinePagesPrintout(jobTitle, banners), layout_(layout)
{
    blackText_ = true;
    // Each line feed ends an intro line; a last line without one counts too.
    size_t from = 0;
    // Blank lines inside the intro are kept as empty entries and take up a printed line. A line
    // feed at the very end adds no extra line: "a\n\nb\n" gives "a", "" and "b".
    while (from < layout_.intro.size()) {
        size_t end = layout_.intro.find('\n', from);
        if (end == std::string::npos) end = layout_.intro.size();
        introLines_.push_back(layout_.intro.substr(from, end - from));
        from = end + 1;
    }
}

wxString TextDrawingPrintout::PageHeading(int page) const
{
    return wxString::Format("Page: %d of %d", page, PageCount());
}

// Line numbers k run through the intro first and the rows after it, so a row's index is k less the
// number of intro lines; k must be below LineCount(). Text longer than m.fits characters is cut,
// not wrapped, which keeps one entry to one printed line.
void TextDrawingPrintout::DrawLine(wxDC& dc, size_t k, int y, const LineMetrics& m)
{
    bool isIntro = k < introLines_.size();
    wxString shown = guiString(isIntro ? introLines_[k] : layout_.rows[k - introLines_.size()]);
    if (shown.length() > m.fits) shown.Truncate(m.fits);
    if (!shown.empty()) dc.DrawText(shown, isIntro ? m.height : m.textX, y);
}

bool textDrawingPrint(wxWindow* parent, TextDrawingPrintout& printout, const std::string& psFile)
{
    // Called here so that the page count is known before a dialog or file is opened. wxPrinter
    // calls it again when printing, so it must stay harmless to repeat.
    printout.OnPreparePrinting();
    if (printout.PageCount() == 0) return false;
    if (psFile.empty()) {
        wxPrintDialogData dialogData(theMainFrame ? theMainFrame->PrintData() : wxPrintData());
        wxPrinter printer(&dialogData);
        return guiPrint(parent, printer, &printout);
    }
    return guiPrintToFile(parent, &printout, psFile, printout.PageCount());
}

// ---- poster preferences ---------------------------------------------------------------------

namespace {

// A modeless dialog created with new, so each way out ends in Destroy. It shows the preferences as
// they were when it opened and writes nothing back until Okay.
class PosterPrintDialog : public wxDialog {
public:
    explicit PosterPrintDialog(wxWindow* parent)
        : wxDialog(parent, wxID_ANY, "Poster Print Preferences", wxPoint(300, 300), wxSize(300, 350),
                   wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU)
    {
        auto* panel = new wxPanel(this);
        panel->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
        MainSettings* p = prefs();
        float lr = p ? p->marginLR : 0.5f, tb = p ? p->marginTB : 0.5f;
        auto* grid = new wxFlexGridSizer(2, 8, 8);
        grid->Add(new wxStaticText(panel, wxID_ANY, "Right/Left:"), 0, wxALIGN_CENTER_VERTICAL);
        leftRight = new wxTextCtrl(panel, wxID_ANY, wxString::Format("%1.2f", lr), wxDefaultPosition, wxSize(70, -1));
        grid->Add(leftRight);
        grid->Add(new wxStaticText(panel, wxID_ANY, "Top/Bottom:"), 0, wxALIGN_CENTER_VERTICAL);
        topBottom = new wxTextCtrl(panel, wxID_ANY, wxString::Format("%1.2f", tb), wxDefaultPosition, wxSize(70, -1));
        grid->Add(topBottom);
        cut = new wxCheckBox(panel, wxID_ANY, "Print Margin Markers");
        cut->SetValue(p ? p->printCut != 0 : true);
        title = new wxCheckBox(panel, wxID_ANY, "Print Title as Header");
        title->SetValue(p ? p->printTitle != 0 : true);
        auto* okay = new wxButton(panel, wxID_ANY, "Okay");
        auto* cancel = new wxButton(panel, wxID_ANY, "Cancel");
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(okay, 0, wxRIGHT, 10);
        buttons->Add(cancel);
        auto* col = new wxBoxSizer(wxVERTICAL);
        col->Add(new wxStaticText(panel, wxID_ANY, "Margins (inches)"), 0, wxALL, 10);
        col->Add(grid, 0, wxLEFT | wxRIGHT, 10);
        col->Add(cut, 0, wxALL, 10);
        col->Add(title, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
        col->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
        panel->SetSizer(col);
        auto* outer = new wxBoxSizer(wxVERTICAL);
        outer->Add(panel, 1, wxEXPAND);
        SetSizerAndFit(outer);
        okay->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Okay(); });
        cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); });
        // The default close handling of a modeless wxDialog merely hides it, which would leave the
        // object behind.
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    }
    // Passes the margins on as typed, leaving their parsing to posterMarginsOk, whose outcome does
    // not keep the dialog open. Without a main window or its settings the entries are dropped.
    void Okay()
    {
        if (theMainFrame && theMainFrame->Settings()) {
            PosterMarginFields f;
            f.leftRight = std::string(leftRight->GetValue().utf8_str());
            f.topBottom = std::string(topBottom->GetValue().utf8_str());
            f.cutMarkers = cut->GetValue();
            f.printTitle = title->GetValue();
            posterMarginsOk(*theMainFrame->Settings(), theMainFrame->Prefs(), f);
        }
        Destroy();
    }
    wxTextCtrl *leftRight, *topBottom;
    wxCheckBox *cut, *title;
};

}  // namespace

// The caller does not own the returned window: the dialog destroys itself when the user closes it,
// after which the pointer must not be used.
wxWindow* drawingPosterSetup(DrawingFrame* frame)
{
    auto* d = new PosterPrintDialog(frame);
    CentreOnWorkArea(d);
    d->Show();
    return d;
}
