// HyperGrepFrame: a Hyper Grep window: the options panel on top, below it a
// splitter with the listed hits above and the current hit's file below. Its
// File menu prints the hit list or the shown file and switches the hit texts
// between full paths and file names. The main window keeps the open ones in
// its HyperGrepFrameList.
#ifndef KENWISE_GUI_SOURCE_HYPERGREPFRAME_H
#define KENWISE_GUI_SOURCE_HYPERGREPFRAME_H

#include "gui/main/framelist.h"

#include <wx/frame.h>

#include <string>
#include <vector>

class HyperGrepPanel;

// Menu commands.
enum {
    HYPERGREP_CLOSE = 1,
    HYPERGREP_PRINT_RESULTS = 10,
    HYPERGREP_PRINT_FILE = 11,
    HYPERGREP_FULL_NAMES = 12,
};

class HyperGrepFrame : public wxFrame, public ListedWindow {
public:
    // With files: searches those (the analysed files); without: a directory.
    // The frame lists itself with the main window and shows itself.
    explicit HyperGrepFrame(const std::vector<std::string>* files);

    void RunCommand(int id);
    void EnableMenu(int id, bool enable);
    // Widens the window (within the work area) when its option rows need more.
    void FitOptions();
    HyperGrepPanel* Panel() { return panel; }

    // ListedWindow
    void ClearSelection() override;
    void ApplyPreferences() override;

private:
    void OnMenu(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    HyperGrepPanel* panel = nullptr;
    wxMenuBar* menuBar = nullptr;
};

// A new Hyper Grep window over the open database's files (when one of them
// exists), else over a directory. With a text: "Search For:" is the text,
// Match Case and Match Whole Words are checked, and the search starts when
// there are files.
HyperGrepFrame* hyperGrepOpen(const char* text);
// A new Hyper Grep window over a folder's files by a pattern (with
// exactName, one file's name taken literally); with start, searching for the
// text at once.
HyperGrepFrame* hyperGrepOpenForFiles(const std::string& directory, const std::string& pattern, const std::string& text,
                                      bool start, bool exactName = false);

#endif
