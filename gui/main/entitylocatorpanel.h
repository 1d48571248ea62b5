// EntityLocatorPanel: the main frame's list of every entity of the open
// database, with the search field and choices above it. This version lists
// the entities (name, kind, declaring entity, file) and enables its input
// controls by the database state; filtering, sorting, popups and column
// choices build on it.
#ifndef KENWISE_GUI_MAIN_ENTITYLOCATORPANEL_H
#define KENWISE_GUI_MAIN_ENTITYLOCATORPANEL_H

#include <wx/panel.h>

class wxStaticText;
class wxTextCtrl;
class wxChoice;
class wxButton;
class wxGrid;
class LocatorTable;
class SettingsFile;

class EntityLocatorPanel : public wxPanel {
public:
    EntityLocatorPanel(wxWindow *parent, int databaseLoaded);
    ~EntityLocatorPanel() override;

    int DatabaseLoaded() const { return databaseLoaded_; }
    void SetDatabaseLoaded(int loaded) { databaseLoaded_ = loaded; }
    // Fills the list from the open database.
    void Load();
    // Empties the list, the search field and the choices.
    void Clear();
    // Entities in the list.
    long EntityCount() const;
    void SetTitleLabel(const wxString &text);
    wxString TitleLabel() const;
    // Enables the search field, its option, the selector, the list choice
    // and the search button.
    void EnableControls(bool enable);
    bool ControlsEnabled() const;
    // The display choices written at shut-down (LOCATOR fullpaths, ...).
    void StoreSettings(SettingsFile &settings) const;
    wxGrid *Grid() { return grid_; }

private:
    void FillWidth();

    int databaseLoaded_;
    wxStaticText *title_;
    wxTextCtrl *search_;
    wxChoice *searchOption_;
    wxChoice *selector_;
    wxChoice *list_;
    wxButton *searchButton_;
    wxGrid *grid_;
    LocatorTable *table_;
};

#endif
