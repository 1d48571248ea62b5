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

#include <string>
#include <vector>

class SourceTextView;

// The page banners of every printout: printed when their flag is on.
struct SourcePrintBanners {
    bool header = false, footer = false;
    wxString headerText, footerText;
};
// The main window's banners; none without a main window.
SourcePrintBanners sourcePrintBanners();

class SourcePrintout : public wxPrintout {
public:
    // List form: the job title and the page header's file text are the title.
    SourcePrintout(const std::vector<std::string>& lines, const wxString& title,
                   const SourcePrintBanners& banners = sourcePrintBanners());
    // View form: the view's lines, headed by its file name.
    SourcePrintout(const SourceTextView* view, const wxString& jobTitle,
                   const SourcePrintBanners& banners = sourcePrintBanners());

    bool OnBeginDocument(int startPage, int endPage) override;
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;

    int PageCount() const { return pageCount; }
    int LinesPerPage() const { return linesPerPage; }
    const wxString& FileText() const { return fileText; }

private:
    wxString fileText;
    int pageCount = 0;
    int linesPerPage = 80;
    int scaleLines = 80;
    std::vector<std::string> lines;
    SourcePrintBanners banners_;
    wxFont font_, boldFont_;
};

// Prints through the toolkit's printer with its print dialog; when psFile
// is given, into that PostScript file without a dialog. False when nothing
// was printed (cancelled, failed, or no pages).
bool sourcePrint(wxWindow* parent, SourcePrintout& printout, const std::string& psFile = std::string());

#endif
