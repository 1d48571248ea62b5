// SourcesPanel: the Sources tab of the Project Configuration window, where
// the user chooses the project's source files: a directory field with Add
// and Browse, the file filter, "Add All Files in Sub-Directories" and the
// directory tree grid. Folders and files dropped on the panel are added too.
//
// Sources named by the project's source list file are shown with the
// project's own, marked as coming from the list; the list file keeps them,
// so Store never writes them among the project's own sources.
//
// The panel builds its tree from the project when it is made and gives
// nothing back until Store: the enabled and disabled sources, the enabled
// and disabled directories and the filter then go to the project object and
// the project model (which writes them on the project's next save).
#ifndef KENWISE_GUI_PROJECT_SOURCESPANEL_H
#define KENWISE_GUI_PROJECT_SOURCESPANEL_H

#include "gui/project/sourcetree.h"

#include <wx/panel.h>

#include <functional>
#include <string>
#include <vector>

class ProjectObject;
class SourcesGrid;
class wxButton;
class wxCheckBox;
class wxTextCtrl;

class SourcesPanel : public wxPanel {
public:
    SourcesPanel(wxWindow* parent, ProjectObject& project);

    // Adds a directory (one trailing "/" ignored) with its files that match
    // the filter, and with the box checked every folder below it; a
    // directory that does not exist is refused with "Directory Does Not
    // Exist". The directory becomes an enabled one and the tree opens to it.
    void AddSourceDirectory(const std::string& directory);
    // Dropped paths: a folder is added like AddSourceDirectory, a file
    // joins the project (one that does not exist is kept as missing).
    void AddDropped(const std::vector<std::string>& paths);
    // Re-reads filterPatterns from the filter field.
    void ParseFilter();
    // Hands the sources, the directory lists and the filter to the project
    // object, and those the user changed to the project model. Never
    // refuses.
    bool Store(ProjectObject& project);

    // The number of sources the project had when the panel was built, and
    // the number the tree gives now (enabled project files).
    int LoadedCount() const { return loadedCount_; }
    int SourceCount() const;
    wxString FilterText() const;
    bool AddSubdirectories() const;
    // Called by the grid after each change of the project's files.
    void SourcesChanged();

    // Told after every change of the source list (the frame shows the
    // count), and when adding starts (true) and ends (false), so that the
    // frame can refuse to be stored or closed meanwhile.
    std::function<void()> onSourcesChanged;
    std::function<void(bool)> onAdding;

    SourceTree tree;
    std::vector<std::string> sourceList;           // the project's sources when built, sorted
    std::vector<std::string> enabledDirectories;   // added by the user or holding project files
    std::vector<std::string> disabledDirectories;  // parsing switched off
    std::vector<std::string> filterPatterns;

    SourcesGrid* Grid() { return grid_; }
    wxTextCtrl* DirectoryField() { return directoryField_; }
    wxTextCtrl* FilterField() { return filterField_; }
    wxCheckBox* SubdirectoriesBox() { return subdirectoriesBox_; }
    wxButton* AddButton() { return addButton_; }
    wxButton* BrowseButton() { return browseButton_; }

    // The Browse button: a file selector; the chosen file's folder is added.
    void Browse();

private:
    void SetAdding(bool adding);

    SourcesGrid* grid_ = nullptr;
    wxTextCtrl* directoryField_ = nullptr;
    wxTextCtrl* filterField_ = nullptr;
    wxCheckBox* subdirectoriesBox_ = nullptr;
    wxButton* addButton_ = nullptr;
    wxButton* browseButton_ = nullptr;
    int loadedCount_ = 0;
    std::string projectDir_;  // where Browse starts
    // What Store hands over, as the tab shows it; built_ when it was made.
    struct Lists {
        std::vector<std::string> enabled, disabled, listed, enabledDirectories, disabledDirectories;
        std::string filter;
    };
    Lists Collect() const;
    Lists built_;
};

#endif
