// HyperGrepPanel: the options of a Hyper Grep window (search text, file set,
// match options, "Search In" boxes, Search/Stop/Browse), the search itself
// and the hits it found. It owns the splitter below its controls with the
// results list above and a source text view of the current hit's file below.
//
// A search runs on the GUI thread. A few times a second (checked after each
// hit, each file and each block read) it updates the status line, shows the
// hits found so far and lets events through, so Stop, scrolling and the
// other windows keep working; Stop is seen before the next file. While it runs the window
// refuses to close, and no second search starts (in any window: the main
// window's busy guard is held).
#ifndef KENWISE_GUI_SOURCE_HYPERGREPPANEL_H
#define KENWISE_GUI_SOURCE_HYPERGREPPANEL_H

#include "gui/source/hypergrep.h"

#include <wx/panel.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class HyperGrepFrame;
class HyperGrepResultsCanvas;
class SourceTextView;
class wxButton;
class wxCheckBox;
class wxSplitterWindow;
class wxTextCtrl;

class HyperGrepPanel : public wxPanel {
public:
    explicit HyperGrepPanel(HyperGrepFrame* frame);

    // One search with the controls' values.
    void Search();
    // Records one hit, listed when the "Search In" boxes choose it.
    void AddHit(const HyperGrepHit& hit);
    // Rebuilds the listed hits from all hits with the boxes as they are now.
    void Refilter();
    // Full paths (1) or file names (0) in the hit texts.
    void SetFullNames(int flag);
    void ClearResults();
    // Shows listed hit i in the source text view: its file, its line marked,
    // the search text selected on it.
    void ShowHit(int i);
    // The values a search would read now.
    HyperGrepRequest ReadRequest() const;
    // Stop: ends the running search before its next file.
    void Stop();

    // Analysed-files mode with these files, or directory mode (files none).
    void SetAnalysedFiles(const std::vector<std::string>* files);
    // Directory mode for one file: "File(s):" shows its name, which is taken
    // literally for as long as the field holds it.
    void SetExactFileName(const std::string& name);

    int optionsHeight = 0;
    std::string lastSearchText;
    int searching = 0;
    int stringsOn = 1, statementsOn = 1, commentsOn = 1, inactiveOn = 1;
    int fullNames = 0;
    bool hasAnalysedFiles = false;
    std::vector<std::string> analysedFiles;
    std::vector<std::string> gatheredFiles;
    // All hits, and the listed ones (indexes into allHits, in order).
    std::vector<HyperGrepHit> allHits;
    std::vector<std::string> allHitTexts;
    std::vector<size_t> shownHits;
    size_t shownWidest = 1;
    // Listed rows that stand for files that could not be read.
    size_t shownErrors = 0;
    size_t unreadableFiles = 0;
    // Matching lines listed (rows less the unreadable files).
    size_t OccurrenceCount() const { return shownHits.size() - shownErrors; }
    size_t ShownCount() const { return shownHits.size(); }
    const std::string& ShownText(size_t j) const { return allHitTexts[shownHits[j]]; }
    const HyperGrepHit& ShownHit(size_t j) const { return allHits[shownHits[j]]; }

    // The controls, for the frame and for tests.
    wxTextCtrl *searchField = nullptr, *directoryField = nullptr, *filesField = nullptr;
    wxCheckBox* analysedBox = nullptr;
    wxButton *searchButton = nullptr, *browseButton = nullptr, *stopButton = nullptr;
    wxCheckBox *subdirBox = nullptr, *matchCaseBox = nullptr, *wholeWordsBox = nullptr, *regexBox = nullptr;
    wxCheckBox *statementsBox = nullptr, *commentsBox = nullptr, *stringsBox = nullptr, *inactiveBox = nullptr;
    wxSplitterWindow* splitter = nullptr;
    HyperGrepResultsCanvas* results = nullptr;
    SourceTextView* view = nullptr;

    // Set when the window was closed by force during a search: the search
    // destroys it when it returns.
    bool destroyWhenDone = false;

private:
    void OnSearch(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnAnalysedBox(wxCommandEvent& event);
    void OnRegexBox(wxCommandEvent& event);
    void OnSearchInBox(wxCommandEvent& event);
    void EnableFileSet(bool directoryMode);
    HyperGrepFilter Filter() const;
    bool Shown(const HyperGrepHit& hit) const;
    void Yield();
    // A status update, the hits so far and an event pass, when enough time
    // has gone by since the last; false once the window has gone.
    bool Tick(const std::string& file, bool force = false);
    wxString CountText() const;
    void SetStatus(const wxString& text);
    void EnableMenus();

    HyperGrepFrame* frame_;
    // The matcher of the last search: the "Search In" filter judges a hit by
    // the matches it really holds.
    std::unique_ptr<HyperGrepMatcher> matcher_;
    std::string exactFileName_;
    std::chrono::steady_clock::time_point lastTick_;
};

#endif
