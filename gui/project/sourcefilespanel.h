// SourceFilesPanel: a self-contained way to choose source files: the
// project's files in a list ("Current Source Files") beside the files of a
// browsed directory, from which files are picked and added with the arrow
// button. Files already in the project show in a second colour and cannot
// be picked. The owner takes the files back with Files().
#ifndef KENWISE_GUI_PROJECT_SOURCEFILESPANEL_H
#define KENWISE_GUI_PROJECT_SOURCEFILESPANEL_H

#include <wx/panel.h>

#include <string>
#include <vector>

class wxButton;
class wxChoice;
class wxListBox;
class wxScrollBar;
class wxStaticText;

class SourceFilesPanel : public wxPanel {
public:
    SourceFilesPanel(wxWindow* parent, const std::vector<std::string>& projectFiles);

    // The project's files, copies in name order.
    std::vector<std::string> Files() const;

    // The browsed directory and its files that match the chosen filter
    // (sorted by path), and which of them are picked.
    const std::string& BrowseDirectory() const { return browseDir_; }
    const std::vector<std::string>& DirectoryFiles() const { return dirFiles_; }
    const std::vector<int>& Picked() const { return picked_; }
    bool InProject(const std::string& path) const;

    // Lists the directory again with the filter: 0 "Source (*.c)", 1 all
    // files.
    void SetBrowseDirectory(const std::string& dir);
    void SetFilter(int choice);
    // A click on a line of the file display: with shift (after an earlier
    // click) the lines from that one to this one are picked, files of the
    // project left out; else the picks are cleared unless ctrl is held and
    // the line's file is picked or unpicked. A double click then adds the
    // picks.
    void ClickLine(int line, bool shift, bool ctrl, bool doubleClick);
    // The arrow button: the picked files join the project.
    void AddPicked();
    // "Remove From Project": the selected project file leaves.
    void RemoveSelected();
    // "Browse for Directory": a file selector; the chosen file's folder, or
    // the current directory when cancelled, is listed.
    void Browse();

    wxListBox* List() { return list_; }
    wxString ShownSourceDirectory() const;

private:
    void Relist();
    void Refill(int select);
    void ShowSelectedDirectory();
    void UpdateScrollBar();
    void OnPaintDisplay(wxPaintEvent& event);
    void OnMouseDisplay(wxMouseEvent& event);

    std::vector<std::string> names_, paths_;  // parallel, in name order
    std::string browseDir_;
    std::vector<std::string> dirFiles_;
    std::vector<int> picked_;
    int anchor_ = -1;
    int filter_ = 0;

    wxListBox* list_ = nullptr;
    wxWindow* display_ = nullptr;
    wxScrollBar* scroll_ = nullptr;
    wxChoice* filterChoice_ = nullptr;
    wxStaticText* browseLabel_ = nullptr;
    wxStaticText* sourceDirLabel_ = nullptr;
};

#endif
