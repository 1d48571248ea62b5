// SourcePrintout: a list of text lines (a source file, or Hyper Grep's hit
// list) printed with line numbers, 80 lines a page (3 fewer with a header
// banner, 3 fewer again with a footer banner), each page headed
// "Page: n  of m  File: <title>". The page is scaled so that 80 lines and the
// margins fill its height; a line is printed up to its first line feed, and
// only as far as the page is wide.
#ifndef KENWISE_GUI_SOURCE_SOURCEPRINTOUT_H
#define KENWISE_GUI_SOURCE_SOURCEPRINTOUT_H

#include <wx/font.h>
#include <wx/print.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/main/sourcefilecache.h"

class SourceTextView;

// The page banners of every printout: printed when their flag is on.
struct SourcePrintBanners {
    bool header = false, footer = false;
    wxString headerText, footerText;
};
// The main window's banners; none without a main window.
SourcePrintBanners sourcePrintBanners();

// Text lines on pages of 80 lines, 3 fewer with a header banner and 3 fewer
// again with a footer banner, each page headed by the derived printout's
// heading. The page is scaled so that 80 lines and the margins fill its
// height; what the derived printout draws of a line is its own.
class LinePagesPrintout : public wxPrintout {
public:
    bool OnBeginDocument(int startPage, int endPage) override;
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;

    int PageCount() const { return pageCount_; }
    int LinesPerPage() const { return linesPerPage_; }

protected:
    // Where and how wide a page's lines go, in the page's scaled units.
    struct LineMetrics {
        double scale;
        int height, charWidth;
        int textX;    // where a line's text starts after a number column
        size_t fits;  // characters that fit from textX to the page's edge
    };

    LinePagesPrintout(const wxString& jobTitle, const SourcePrintBanners& banners);

    virtual size_t PrintedLines() const = 0;
    virtual wxString PageHeading(int page) const = 0;
    // Draws line k (from 0) with its top at y.
    virtual void DrawLine(wxDC& dc, size_t k, int y, const LineMetrics& m) = 0;

    // The text is set black before anything is drawn.
    bool blackText_ = false;

private:
    SourcePrintBanners banners_;
    int pageCount_ = 0;
    int linesPerPage_ = 80;
    wxFont font_, boldFont_;
};

class SourcePrintout : public LinePagesPrintout {
public:
    // List form: the job title and the page header's file text are the title.
    SourcePrintout(const std::vector<std::string>& lines, const wxString& title,
                   const SourcePrintBanners& banners = sourcePrintBanners());
    // View form: the view's lines, headed by its file name.
    SourcePrintout(const SourceTextView* view, const wxString& jobTitle,
                   const SourcePrintBanners& banners = sourcePrintBanners());

    const wxString& FileText() const { return fileText; }

protected:
    size_t PrintedLines() const override { return text ? text->size() : lines.size(); }
    wxString PageHeading(int page) const override;
    void DrawLine(wxDC& dc, size_t k, int y, const LineMetrics& m) override;

private:
    wxString fileText;
    std::vector<std::string> lines;
    // The view form shares the view's lines rather than copying them.
    std::shared_ptr<const SourceLines> text;
};

// Prints through the toolkit's printer with its print dialog; when psFile
// is given, into that PostScript file without a dialog. False when nothing
// was printed (cancelled, failed, or no pages).
bool sourcePrint(wxWindow* parent, SourcePrintout& printout, const std::string& psFile = std::string());

#endif
