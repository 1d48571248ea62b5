// Printing lists of source lines.
#include "gui/guipch.h"

#include "gui/source/sourceprintout.h"

#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/source/sourcetextview.h"

#include <wx/generic/printps.h>

#include <algorithm>

SourcePrintBanners sourcePrintBanners()
{
    SourcePrintBanners b;
    if (!theMainFrame) return b;
    const MainSettings& p = theMainFrame->Prefs();
    b.header = p.printHeader != 0;
    b.footer = p.printFooter != 0;
    b.headerText = guiString(p.headerBanner);
    b.footerText = guiString(p.footerBanner);
    return b;
}

LinePagesPrintout::LinePagesPrintout(const wxString& jobTitle, const SourcePrintBanners& banners)
    : wxPrintout(jobTitle), banners_(banners), font_(wxFontInfo(12).Family(wxFONTFAMILY_MODERN)),
      boldFont_(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold())
{
}

bool LinePagesPrintout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void LinePagesPrintout::OnPreparePrinting()
{
    linesPerPage_ = 80 - (banners_.header ? 3 : 0) - (banners_.footer ? 3 : 0);
    pageCount_ = static_cast<int>((PrintedLines() + size_t(linesPerPage_) - 1) / size_t(linesPerPage_));
}

bool LinePagesPrintout::HasPage(int page) { return page >= 1 && page <= pageCount_; }

void LinePagesPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = pageCount_;
    *pageFrom = 1;
    *pageTo = pageCount_;
}

bool LinePagesPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc) return false;
    dc->SetFont(font_);
    wxSize extent = dc->GetTextExtent("AaBbCcGgYyqQZj");
    int h = std::max(1, extent.y);
    int w = std::max(1, extent.x / 14);
    int devW = 0, devH = 0;
    dc->GetSize(&devW, &devH);
    // Always 80 lines to the page's height, banners or not.
    double s = double(devH) / double(80 * h + 120);
    if (s <= 0) s = 1;
    dc->SetUserScale(s, s);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (blackText_) dc->SetTextForeground(*wxBLACK);

    int y = 60;
    if (banners_.header) {
        dc->SetFont(boldFont_);
        dc->DrawText(banners_.headerText, int(25 / s), int(25 / s));
        y += 3 * h;
        dc->SetFont(font_);
    }
    LineMetrics m{s, h, w, 6 * w + int(20 / s), 0};
    // Characters past the page's right edge are never seen: a very long line
    // is not sent to the printer whole.
    m.fits = size_t(std::max(1, int((devW / s - m.textX) / w) + 2));
    size_t from = size_t(page - 1) * size_t(linesPerPage_);
    size_t to = std::min(PrintedLines(), size_t(page) * size_t(linesPerPage_));
    for (size_t k = from; k < to; ++k) {
        DrawLine(*dc, k, y, m);
        y += h;
    }
    dc->DrawText(PageHeading(page), int(20 / s), int(25 / s) + (banners_.header ? 3 * h : 0));
    if (banners_.footer) {
        dc->SetFont(boldFont_);
        dc->DrawText(banners_.footerText, int(25 / s), int(devH / s) - 60 - h);
    }
    return true;
}

SourcePrintout::SourcePrintout(const std::vector<std::string>& list, const wxString& title,
                               const SourcePrintBanners& banners)
    : LinePagesPrintout(title, banners), fileText(title), lines(list)
{
}

SourcePrintout::SourcePrintout(const SourceTextView* view, const wxString& jobTitle, const SourcePrintBanners& banners)
    : LinePagesPrintout(jobTitle, banners)
{
    if (!view) return;
    fileText = guiString(view->fileName);
    text = view->lines();
}

wxString SourcePrintout::PageHeading(int page) const
{
    return wxString::Format("Page: %d  of %d  File: %s", page, PageCount(), fileText);
}

void SourcePrintout::DrawLine(wxDC& dc, size_t k, int y, const LineMetrics& m)
{
    std::string_view line = this->text ? (*this->text)[k] : std::string_view(lines[k]);
    line = line.substr(0, std::min(line.find('\n'), line.size()));
    // No more of a long line is converted than can reach the page's edge
    // (a character is at most 4 bytes of UTF-8), cut where a character starts.
    if (line.size() > m.fits * 4) {
        size_t n = m.fits * 4;
        for (int back = 0; back < 3 && n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80; ++back) --n;
        line = line.substr(0, n);
    }
    std::string text(line);
    for (char& c : text)
        if (c == '\t' || c == '\r') c = ' ';
    wxString shown = guiString(text);
    if (shown.length() > m.fits) shown.Truncate(m.fits);
    // Number and text go out as one string in the fixed-pitch font: the
    // printer's measure of the font can differ from the width it prints,
    // and two strings placed by that measure would run into each other.
    dc.DrawText(wxString::Format("%5d ", int(k + 1)) + shown, int(20 / m.scale), y);
}

bool sourcePrint(wxWindow* parent, SourcePrintout& printout, const std::string& psFile)
{
    if (psFile.empty()) {
        wxPrintDialogData dialogData(theMainFrame ? theMainFrame->PrintData() : wxPrintData());
        wxPrinter printer(&dialogData);
        return guiPrint(parent, printer, &printout);
    }
    printout.OnPreparePrinting();
    return guiPrintToFile(parent, &printout, psFile, printout.PageCount());
}
