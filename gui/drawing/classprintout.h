// Two outputs of the class browser's Members tab: the printout of a class
// (the inheritance tree with the icon legend on page 1, then the members in
// the window's current columns, the titles repeated on every page that
// lists members) and the "Icon Key" window that shows the same legend.
#ifndef KENWISE_GUI_DRAWING_CLASSPRINTOUT_H
#define KENWISE_GUI_DRAWING_CLASSPRINTOUT_H

#include <wx/frame.h>
#include <wx/print.h>

#include <string>

class ClassBrowserFrame;

// Lines and pages of a class printout: the inheritance rows (padded to 14
// lines when there are fewer than 14), the member title line and one line
// per member, on pages of 80 lines less 3 for each printed banner.
struct ClassPrintLayout {
    int linesPerPage = 80;
    int totalLines = 0;
    int pages = 1;
};
ClassPrintLayout classPrintLayout(int inheritanceRows, int members, bool header, bool footer);

class ClassPrintout : public wxPrintout {
public:
    ClassPrintout(ClassBrowserFrame* frame, const wxString& title, const wxString& header = wxString(),
                  const wxString& footer = wxString());
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override;
    bool OnPrintPage(int page) override;
    int Pages() const { return layout_.pages; }

private:
    ClassBrowserFrame* frame_;
    wxString header_, footer_;
    ClassPrintLayout layout_;
    int rows_ = 0, members_ = 0;
};

// Prints the Members tab of a class browser titled "Print File": into a
// PostScript file when psFile is given (no dialog), else through the
// printer with its print dialog. Answers whether the pages were printed.
bool classPrint(ClassBrowserFrame* frame, const std::string& psFile = std::string());

// The size of the icon legend box for line height h on that device: room
// for its ten lines and widest words, at least 225 x 200.
wxSize classIconLegendSize(wxDC& dc, int h);
// Draws the icon legend box at (x, y) with line height h; its height.
int classDrawIconLegend(wxDC& dc, int x, int y, int h);

// The "Icon Key" window: made on first use, kept to the end of the run.
wxFrame* classIconKeyFrame();

#endif
