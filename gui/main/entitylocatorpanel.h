// EntityLocatorPanel: the main frame's list of the open database's entities.
// Above the list, the project title; below it the search row (match mode
// "Case", "No Case" or "Regex", the search text, "Search") and the list
// choice ("Kind", "View" or "Top" and the kind set or view). The list itself
// is a LocatorList (filtering, sorting, columns, the list file) shown by a
// virtual LocatorGrid.
//
// A search never leaves the panel busy or its controls disabled, whatever
// the search text; a search, list or set change that arrives while one runs
// is ignored.
#ifndef KENWISE_GUI_MAIN_ENTITYLOCATORPANEL_H
#define KENWISE_GUI_MAIN_ENTITYLOCATORPANEL_H

#include "gui/main/locatorlist.h"

#include <wx/panel.h>

#include <string>

class wxStaticText;
class wxTextCtrl;
class wxChoice;
class wxButton;
class wxCommandEvent;
class LocatorGrid;
class SettingsFile;

class EntityLocatorPanel : public wxPanel {
public:
    EntityLocatorPanel(wxWindow* parent, int databaseLoaded);
    ~EntityLocatorPanel() override;

    int DatabaseLoaded() const { return databaseLoaded_; }
    void SetDatabaseLoaded(int loaded) { databaseLoaded_ = loaded; }
    // Fills the set choice and the index after a database opened, then
    // searches.
    void Load();
    // Empties the locator when the database closes (the selection filter
    // goes; the search text stays for a database loaded again).
    void Clear();
    // The default search ("*", or ".*" in Regex mode), for the next project
    // or database.
    void ResetSearch();
    // Why the list is empty ("No entity matches ..." with the pattern's
    // syntax, an empty set, a database without entities); "" while it shows
    // rows or no database is loaded.
    wxString EmptyReason() const;
    // The reason as the note under an empty list shows it (the status line
    // may be too narrow for it); "" while the note is hidden.
    wxString NoteText() const;
    // Rows shown.
    long EntityCount() const { return long(list_.shown.size()); }
    void SetTitleLabel(const wxString& text);
    wxString TitleLabel() const;
    // Enables the match-mode choice, the search field, the Search button
    // and the two list choices.
    void EnableControls(bool enable);
    bool ControlsEnabled() const;
    // Reads and writes the LOCATOR display choices.
    void ReadSettings(const SettingsFile& settings);
    void StoreSettings(SettingsFile& settings) const;
    LocatorGrid* Grid() { return grid_; }
    LocatorList& List() { return list_; }
    const LocatorList& List() const { return list_; }

    // Rebuilds the index for the list choice, the set and the sort column,
    // and shows all its rows.
    void BuildIndex();
    // The Search button: filters the index with the search text.
    void Search();
    // A match mode, list mode ("Kind", "View", "Top") or set chosen as the
    // user would.
    void ChooseMatchMode(int mode);
    void ChooseListBy(int mode);
    void ChooseSet(int n);
    void SetSearchText(const wxString& text);
    wxString SearchText() const;
    wxString ListByText() const;
    wxString SetText() const;
    int SetCount() const;

    // Sorts by a grid column; the same column again in the other direction
    // only reverses the list.
    void SortBy(int position, bool ascending);
    // Hides or shows the Kind, Declared In or File column. The menu labels
    // follow through the frame's column menu.
    void ToggleColumn(int id);
    // Full paths or file names in the File column.
    void SetFullPaths(bool full);
    // Keeps only the rows whose text in the column equals text; the search
    // text then narrows those.
    void FilterBySelection(int id, const std::string& text);
    // The same for the text of an index row's cell, kept in short and long
    // form so that the filter follows the column's name style.
    void FilterByCell(int id, unsigned indexRow);
    void RemoveFilter();

    // Writes the shown rows as the "Print To Text File" command does: 1
    // written, 0 not (then *error says why).
    int WriteEntityList(const std::string& path, std::string* error = nullptr) const;
    // "Entity List [ ... ]" of the current choices.
    std::string SelectionLine() const;

    // The shown row last clicked; -1 for none.
    int currentRow = -1;

private:
    void OnSearch(wxCommandEvent& event);
    void OnMatchChoice(wxCommandEvent& event);
    void OnListByChoice(wxCommandEvent& event);
    void OnSetChoice(wxCommandEvent& event);
    void FillSetChoice();
    void SetStatus(const wxString& text);
    void FilterChanged();
    // Shows EmptyReason under the list, wrapped to the panel's width, or
    // hides the note when there is none.
    void UpdateNote();

    int databaseLoaded_;
    LocatorList list_;
    wxStaticText* title_;
    wxTextCtrl* search_;
    wxChoice* matchChoice_;
    wxChoice* listBy_;
    wxChoice* setChoice_;
    wxButton* searchButton_;
    LocatorGrid* grid_;
    wxStaticText* note_;
    int remembered_[3] = {0, 0, 0};  // set selection per list mode
    bool busy_ = false;
    int lastMatchMode_ = 0;
};

#endif
