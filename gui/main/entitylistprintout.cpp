// Printing the entity locator's list.
#include "gui/guipch.h"

#include "gui/main/entitylistprintout.h"

#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/locatorlist.h"

#include <wx/generic/printps.h>

#include <algorithm>
#include <vector>

// The row count is taken once, here, while pages read the locator's live list; the locator must
// therefore outlive the printout.
EntityListPrintout::EntityListPrintout(EntityLocatorPanel* locator, const wxString& title,
                                       const std::string& databasePath, const wxString& headerBanner,
                                       const wxString& footerBanner)
    : wxPrintout(title), locator_(locator), databaseName_(locatorDatabaseName(databasePath)), header_(headerBanner),
      footer_(footerBanner), linesPerPage_(locatorPrintLinesPerPage(!headerBanner.empty(), !footerBanner.empty())),
      rows_(locator->List().shown.size()), font_(wxFontInfo(12).Family(wxFONTFAMILY_MODERN)),
      boldFont_(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold())
{
}

void EntityListPrintout::OnPreparePrinting()
{
    // Uses the same banner flags as linesPerPage_, so paging and page count rest on the same
    // layout.
    pageCount_ = locatorPrintPageCount(rows_, !header_.empty(), !footer_.empty());
}

bool EntityListPrintout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void EntityListPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = pageCount_;
    *pageFrom = 1;
    *pageTo = pageCount_;
}

bool EntityListPrintout::HasPage(int page) { return page >= 1 && page <= pageCount_; }

bool EntityListPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    // Returning false makes wxWidgets cancel the print job.
    if (!dc) return false;
    const LocatorList& list = locator_->List();
    dc->SetFont(font_);
    int h = dc->GetTextExtent("AaBbCcGgYyqQZj").y;
    // A zero height would draw all rows on top of each other.
    if (h <= 0) h = 12;

    // Column widths over every shown row, not only this page's.
    int columns = std::min(list.columns.Count(), 4);
    std::vector<int> widths(size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
        int widest = 0;
        for (unsigned row : list.shown) {
            const char* t = list.TextAt(row, c);
            if (t && *t) widest = std::max(widest, dc->GetTextExtent(guiString(t)).x);
        }
        // An empty column gets width 0 and is skipped below; otherwise 20 units separate it from
        // the next.
        widths[size_t(c)] = widest > 0 ? widest + 20 : 0;
    }
    int total = 0;
    for (int w : widths) total += w;

    int devW = 0, devH = 0;
    dc->GetSize(&devW, &devH);
    // Both margins and 80 lines plus 120 units must fit, so the smaller ratio wins. With total 500
    // and h 15 the layout is 600 by 1320; a 2400 by 3300 device gives 4 and 2.5, hence scale 2.5.
    double sx = double(devW) / double(total + 2 * 50);
    double sy = double(devH) / double(80 * h + 120);
    double scale = std::min(sx, sy);
    // Later positions divide by the scale, so it must not be zero.
    if (scale <= 0) scale = 1;
    dc->SetUserScale(scale, scale);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    int y = 60;
    int headerOffset = 0;
    dc->SetFont(boldFont_);
    if (!header_.empty()) {
        // Dividing by the scale keeps the banner at a fixed device offset: 50 / 2.5 is 20 units,
        // drawn at device 50.
        dc->DrawText(header_, int(50 / scale), int(25 / scale));
        y += 3 * h;
        headerOffset += 3 * h;
    }
    std::vector<int> xs(size_t(columns), 50);
    // Running sum of widths: 100, 0, 60 start at 50, 150, 150. The empty column shares its
    // neighbour's start but draws nothing.
    for (int c = 1; c < columns; ++c) xs[size_t(c)] = xs[size_t(c - 1)] + widths[size_t(c - 1)];
    for (int c = 0; c < columns; ++c)
        if (c == 0 || widths[size_t(c)] > 0) dc->DrawText(locatorColumnLabel(list.columns.IdAt(c)), xs[size_t(c)], y);
    y += h;

    dc->SetFont(font_);
    size_t from = size_t(page - 1) * size_t(linesPerPage_);
    // Pages count from 1: with 60 lines per page and 130 rows, page 3 covers indexes 120 to 129.
    // Bounding by the live list as well prevents reading past its end if it has shrunk since
    // construction.
    size_t to = std::min(rows_, std::min(list.shown.size(), size_t(page) * size_t(linesPerPage_)));
    for (size_t i = from; i < to; ++i) {
        unsigned row = list.shown[i];
        for (int c = 0; c < columns; ++c) {
            if (c > 0 && widths[size_t(c)] == 0) continue;
            const char* t = list.TextAt(row, c);
            if (t && *t) dc->DrawText(guiString(t), xs[size_t(c)], y);
        }
        y += h;
    }

    wxString top =
        wxString::Format("Database: %s%sPAGE %d of %d", guiString(databaseName_), wxString(' ', 53), page, pageCount_);
    dc->DrawText(top, 50, int(25 / scale) + headerOffset);
    dc->DrawText(guiString(locator_->SelectionLine()), 50, int(25 / scale) + headerOffset + h);

    if (!footer_.empty()) {
        dc->SetFont(boldFont_);
        // devH / scale is the page height in drawing units: 3300 / 2.5 is 1320, so with h 15 the
        // footer sits at 1245.
        dc->DrawText(footer_, int(50 / scale), int(devH / scale) - h - 60);
    }
    return true;
}

bool entityListPrint(wxWindow* parent, EntityLocatorPanel* locator, const std::string& databasePath,
                     const wxString& headerBanner, const wxString& footerBanner, const std::string& psFile)
{
    EntityListPrintout printout(locator, "My printout", databasePath, headerBanner, footerBanner);
    if (psFile.empty()) {
        wxPrinter printer;
        return guiPrint(parent, printer, &printout);
    }
    // PageCount() is read for the call below, so the count has to be computed first.
    printout.OnPreparePrinting();
    return guiPrintToFile(parent, &printout, psFile, printout.PageCount());
}
