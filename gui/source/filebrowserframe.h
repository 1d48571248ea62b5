// FileBrowserFrame: a window showing one source file in a source text view,
// with a tool bar to find a text in it, menus to print it, go to a line,
// Hyper Grep its folder, copy the selection and open the source
// preferences, and a "Sync" box by which the view follows the entity the
// user selects anywhere in the program. The main window keeps the open File
// Browsers in its FileBrowserList.
#ifndef KENWISE_GUI_SOURCE_FILEBROWSERFRAME_H
#define KENWISE_GUI_SOURCE_FILEBROWSERFRAME_H

#include "gui/main/framelist.h"

#include <wx/frame.h>

#include <string>

class FileBrowserToolBar;
class SourceTextView;
class wxMenu;

// Menu commands.
enum {
    FILEBROWSER_PRINT = 3,
    FILEBROWSER_CLOSE = 5,
    FILEBROWSER_CASE_SENSITIVE = 11,
    FILEBROWSER_GO_TO_LINE = 12,
    FILEBROWSER_GREP_FILE = 13,
    FILEBROWSER_COPY = 15,
    FILEBROWSER_PREFERENCES = 16,
};

class FileBrowserFrame : public wxFrame, public ListedWindow {
public:
    // Builds the window; it is neither shown nor listed.
    FileBrowserFrame();

    // Shows the file (found as given or through the main window's search
    // paths) titled "File: <path>"; a file that can't be found or shown
    // empties the view and titles the window "File Browser" (false).
    bool ShowFile(const std::string& path);
    // Runs a menu command.
    void RunCommand(int id);
    // Finds the tool bar's text in the view (a repeated search moves to the
    // next occurrence in the direction); tells when it is not there.
    void FindText(bool forward);
    // A Hyper Grep window over this file's folder with the file's name as
    // the pattern; with start, searching for the text.
    void HyperGrepFile(const std::string& text, bool start);
    // The "Sync" box: checked, the view follows the selected entity.
    void SetSync(bool on);

    SourceTextView* View() { return view; }
    FileBrowserToolBar* Tools() { return toolBar; }

    // ListedWindow
    void ClearSelection() override;
    void ApplyPreferences() override;
    bool IsSynced() const override;

    int findForward = 1;  // direction of the last Find Next or Find Previous

private:
    void OnMenu(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnSyncBox(wxCommandEvent& event);

    FileBrowserToolBar* toolBar = nullptr;
    SourceTextView* view = nullptr;
    wxMenu *fileMenu = nullptr, *searchMenu = nullptr, *editMenu = nullptr, *preferencesMenu = nullptr;
    wxMenuBar* menuBar = nullptr;
    int ready = 0;
};

// Opens a new File Browser on a file, at a line (not marked) with a name
// selected on it, lists it with the main window and shows it.
FileBrowserFrame* fileBrowserOpen(const std::string& path, long line, const std::string& name);
// The same, but only when the file can be shown: null, and no window left,
// when it cannot (the user was told why, or cancelled the search for it).
FileBrowserFrame* fileBrowserShow(const std::string& path, long line, const std::string& name);

#endif
