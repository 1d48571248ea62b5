// Printing a drawing window's drawing: on one page scaled to fit
// (DrawingPrintout, also usable for any canvas), or as a poster spread over
// as many pages as the drawing needs at screen scale, with margins, corner
// markers and the title (PosterPrintout); and the dialog that sets the
// poster's margins and flags.
//
// The page is never painted from the window's own canvas: a canvas is built
// for the same drawing on a hidden frame while the page is drawn, measuring
// its texts with the print box factor, and deleted after the page.
#ifndef KENWISE_GUI_DRAWING_DRAWINGPRINTOUT_H
#define KENWISE_GUI_DRAWING_DRAWINGPRINTOUT_H

#include "gui/main/engine.h"
#include "gui/source/sourceprintout.h"

#include <wx/font.h>
#include <wx/print.h>

#include <string>
#include <vector>

class DiagramCanvas;
class DrawingFrame;
struct OptionList;

// What a printout needs to build its own canvas of the drawing.
struct DrawingPrintSource {
    EntityHandle handle = 0;
    int view = 0;
    OptionList* options = nullptr;  // borrowed
    int width = 0, height = 0;      // the shown drawing's size in pixels
    wxString title;
};

class DrawingPrintout : public wxPrintout {
public:
    DrawingPrintout(const wxString& title, const DrawingPrintSource& source);
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override;

private:
    DrawingPrintSource source_;
};

class PosterPrintout : public wxPrintout {
public:
    PosterPrintout(const wxString& title, const DrawingPrintSource& source);
    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page >= 1 && page <= pageCount_; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override;
    int PageCount() const { return pageCount_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // The page setup prints landscape: a page the device reports upright is
    // taken turned.
    void SetLandscape(bool on) { landscape_ = on; }

private:
    // Columns, rows and pages for the drawing at screen scale within the margins.
    void Grid(int drawingWidth, int drawingHeight);
    DrawingPrintSource source_;
    int pageCount_ = 999, columns_ = 1, rows_ = 1;
    double s_ = 1.0;
    int W_ = 0, H_ = 0, mx_ = 0, my_ = 0;
    bool landscape_ = false;
    bool roomy_ = true;  // the margins leave a tile to print
};

// What a text drawing prints: its intro text (lines separated by line feeds)
// and one text per row.
struct TextDrawingLayout {
    std::string intro;
    std::vector<std::string> rows;
};
class TextGeometry;
// The layout of a canvas's text drawing: each row as its kind, "FILE:" and
// file name, "LINE:" and number, and the entity, in aligned columns.
TextDrawingLayout textDrawingLayout(const TextGeometry& text);

// A text drawing on pages of 80 lines (3 fewer with a header banner, 3 fewer
// again with a footer banner): its intro lines, then its rows, each page
// headed "Page: n of m". The page is scaled so that 80 lines and the margins
// fill its height.
class TextDrawingPrintout : public LinePagesPrintout {
public:
    TextDrawingPrintout(const TextDrawingLayout& layout, const wxString& jobTitle,
                        const SourcePrintBanners& banners = sourcePrintBanners());

    int LineCount() const { return int(introLines_.size() + layout_.rows.size()); }

protected:
    size_t PrintedLines() const override { return size_t(LineCount()); }
    wxString PageHeading(int page) const override;
    void DrawLine(wxDC& dc, size_t k, int y, const LineMetrics& m) override;

private:
    TextDrawingLayout layout_;
    std::vector<std::string> introLines_;
};

// Prints a text drawing: through the print dialog, or into the PostScript
// file psFile without one. False when nothing was printed.
bool textDrawingPrint(wxWindow* parent, TextDrawingPrintout& printout, const std::string& psFile = std::string());

// The poster grid without a device: columns and rows of pages of width x
// height pixels less twice the margins that a drawing needs (each at least
// 1). Pages too small for their margins count as one column or row.
void drawingPosterGrid(int drawingWidth, int drawingHeight, int pageWidth, int pageHeight, int mx, int my, int* columns,
                       int* rows);

// Prints the window's drawing (poster: as a poster) on the main window's
// page setup (paper, orientation). With psFile empty the print dialog asks
// where; otherwise the pages go to that PostScript file without a dialog.
// Poster margins that leave no room on the paper are refused with a
// message before anything is printed. A failure or cancel says "Drawing Not Printed." in a box
// titled "Printing Aborted". Answers whether pages were printed.
bool drawingPrint(DrawingFrame* frame, bool poster, const std::string& psFile = std::string());
// The same for a drawing described by its source (a canvas outside a
// drawing window, such as the class browser's inheritance drawings).
bool drawingPrintSource(wxWindow* parent, const DrawingPrintSource& source, bool poster,
                        const std::string& psFile = std::string());

// Opens the "Poster Print Preferences" dialog for the window (modeless).
wxWindow* drawingPosterSetup(DrawingFrame* frame);

#endif
