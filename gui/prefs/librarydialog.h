// LibrarySelectionDialog: "View Entities From The Following Selected
// Libraries", which libraries of the open database contribute entities to
// the main window's lists. A library named "standard" gets a check box of
// its own above the list. The choice is kept per database in the settings
// section "LIBRARIES_AT_STARTUP" (keys "<database>_0", "<database>_1", ...);
// keys of other databases stay. Databases of C and C++ sources have no
// libraries, so the dialog then shows no check box and refuses Okay.
#ifndef KENWISE_GUI_PREFS_LIBRARYDIALOG_H
#define KENWISE_GUI_PREFS_LIBRARYDIALOG_H

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxCheckBox;
class wxScrolledWindow;

class LibrarySelectionDialog : public wxDialog {
public:
    // The libraries of the open database.
    explicit LibrarySelectionDialog(wxWindow* parent);
    // The given libraries, in list order.
    LibrarySelectionDialog(wxWindow* parent, const std::vector<std::string>& libraries);

    // Ticks every library except the standard one.
    void OnSelectAll();
    // Refuses an empty selection; after the user confirms, reloads the
    // database's entities with the selection and stores it. False when the
    // dialog stays open.
    bool OnOkay();
    void OnCancel();
    // Rewrites the open database's keys of "LIBRARIES_AT_STARTUP" from the
    // ticked boxes and reloads the settings.
    void StoreStartupLibraries();

    // The 1-based library numbers of the ticked boxes.
    std::vector<int> Selection() const;

    std::vector<std::string> names;
    std::vector<wxCheckBox*> boxes;  // one per library, in list order
    int standardIndex = -1;          // position of "standard", -1 when none
    wxScrolledWindow* list;

private:
    void Build();
};

// The libraries of the open database, in list order.
std::vector<std::string> libraryNames();

#endif
