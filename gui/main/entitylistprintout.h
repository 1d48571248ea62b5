// EntityListPrintout: the entity locator's shown rows printed in the
// columns and name styles the locator shows, 80 lines a page (3 fewer for a
// header banner, 3 fewer again for a footer banner), each page headed by
// the database's name, the page number and the list's selection. The page
// is scaled so that every column and the margins fit its width.
#ifndef KENWISE_GUI_MAIN_ENTITYLISTPRINTOUT_H
#define KENWISE_GUI_MAIN_ENTITYLISTPRINTOUT_H

#include <wx/print.h>

#include <string>

class EntityLocatorPanel;

class EntityListPrintout : public wxPrintout {
public:
    // The banners are printed when their text is not empty.
    EntityListPrintout(EntityLocatorPanel* locator, const wxString& title, const std::string& databasePath,
                       const wxString& headerBanner = wxString(), const wxString& footerBanner = wxString());

    void OnPreparePrinting() override;
    bool OnBeginDocument(int startPage, int endPage) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    int PageCount() const { return pageCount_; }

private:
    EntityLocatorPanel* locator_;
    std::string databaseName_;
    wxString header_, footer_;
    int linesPerPage_;
    int pageCount_ = 0;
    size_t rows_;
    wxFont font_, boldFont_;
};

// Prints the locator's list titled "My printout": into a PostScript file
// when psFile is given (no dialog), else through the printer with its print
// dialog. Answers whether the pages were printed.
bool entityListPrint(wxWindow* parent, EntityLocatorPanel* locator, const std::string& databasePath,
                     const wxString& headerBanner, const wxString& footerBanner,
                     const std::string& psFile = std::string());

#endif
