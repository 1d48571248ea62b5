// ProjectSummaryDialog: "Project Summary", the open project and database
// and the numbers of classes, files, functions and lines the database
// holds. Without a project it names the open database only.
#ifndef KENWISE_GUI_PROJECT_PROJECTSUMMARY_H
#define KENWISE_GUI_PROJECT_PROJECTSUMMARY_H

#include <wx/dialog.h>

#include <vector>

class ProjectSummaryDialog : public wxDialog {
public:
    explicit ProjectSummaryDialog(wxWindow* parent);

    // The texts shown, top to bottom.
    std::vector<wxString> lines;
};

#endif
