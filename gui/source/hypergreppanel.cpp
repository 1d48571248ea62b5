// The Hyper Grep options panel and its search.
#include "gui/guipch.h"

#include "gui/source/hypergreppanel.h"

#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/source/hypergrepframe.h"
#include "gui/source/hypergrepresultscanvas.h"
#include "gui/source/sourcetextview.h"

#include <algorithm>

#include <wx/wrapsizer.h>

namespace {

// The folder of a path without its closing slash, except for the root: "/src/a.c" gives "/src",
// "/a.c" gives "/", and "a.c" gives an empty string.
std::string directoryPart(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string utf8(const wxString& s) { return std::string(s.utf8_str()); }

}  // namespace

// Builds the controls and their sizers. The splitter is left unsplit, because the frame can place
// the sash only once the window has its size.
HyperGrepPanel::HyperGrepPanel(HyperGrepFrame* frame) : wxPanel(frame, wxID_ANY), frame_(frame)
{
    SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    // Without a main window there are no settings, and fullNames keeps its initial value.
    if (theMainFrame && theMainFrame->Settings())
        theMainFrame->Settings()->ReadInt("GREPRESULTS_FILENAME_DIPLAY", "fullname", &fullNames);

    splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxSP_3D | wxSP_LIVE_UPDATE | wxSP_NO_XP_THEME);
    results = new HyperGrepResultsCanvas(splitter, this);
    view = new SourceTextView(splitter, 0, 0, 400, 200);

    std::string startDir;
    if (theMainFrame) startDir = directoryPart(theMainFrame->OpenFileName());
    searchField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(250, -1), wxTE_PROCESS_ENTER);
    searchButton = new wxButton(this, wxID_ANY, "Search", wxDefaultPosition, wxSize(80, -1));
    analysedBox = new wxCheckBox(this, wxID_ANY, "Search For String in Analyzed Files");
    stopButton = new wxButton(this, wxID_ANY, "Stop", wxDefaultPosition, wxSize(80, -1));
    directoryField = new wxTextCtrl(this, wxID_ANY, guiString(startDir), wxDefaultPosition, wxSize(250, -1));
    filesField = new wxTextCtrl(this, wxID_ANY, "*.c, *.cpp, *.h", wxDefaultPosition, wxSize(160, -1));
    browseButton = new wxButton(this, wxID_ANY, "Browse", wxDefaultPosition, wxSize(80, -1));
    matchCaseBox = new wxCheckBox(this, wxID_ANY, "Match Case");
    wholeWordsBox = new wxCheckBox(this, wxID_ANY, "Match Whole Words");
    regexBox = new wxCheckBox(this, wxID_ANY, "Regular Expression");
    subdirBox = new wxCheckBox(this, wxID_ANY, "Search sub-directories");
    commentsBox = new wxCheckBox(this, wxID_ANY, "Comments");
    stringsBox = new wxCheckBox(this, wxID_ANY, "Strings");
    statementsBox = new wxCheckBox(this, wxID_ANY, "Statements");
    inactiveBox = new wxCheckBox(this, wxID_ANY, "Inactive");
    // All four parts are on at first, so a new window hides no kind of hit until a box is cleared.
    for (wxCheckBox* b : {commentsBox, stringsBox, statementsBox, inactiveBox}) b->SetValue(true);
    stopButton->Disable();

    // Five rows; the buttons line up in a right-hand column.
    auto label = [this](const char* text) { return new wxStaticText(this, wxID_ANY, text); };
    // Three columns: label, field, button. Only the middle one grows with the window.
    auto* grid = new wxFlexGridSizer(3, 3, 6, 10);
    grid->AddGrowableCol(1);
    grid->Add(label("Search For: "), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(searchField, 1, wxEXPAND);
    grid->Add(searchButton, 0);
    // Fills the label cell of the second row. Without it the check box and the Stop button would
    // each move one column to the left.
    grid->AddSpacer(0);
    grid->Add(analysedBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(stopButton, 0);
    grid->Add(label("Directory:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* dirRow = new wxBoxSizer(wxHORIZONTAL);
    dirRow->Add(directoryField, 1, wxEXPAND | wxRIGHT, 10);
    dirRow->Add(label("File(s):"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    dirRow->Add(filesField, 0, wxEXPAND);
    grid->Add(dirRow, 1, wxEXPAND);
    grid->Add(browseButton, 0);
    // The option rows wrap in a narrow window instead of losing their ends.
    auto* options = new wxWrapSizer(wxHORIZONTAL);
    for (wxCheckBox* b : {matchCaseBox, wholeWordsBox, regexBox, subdirBox}) options->Add(b, 0, wxRIGHT | wxBOTTOM, 10);
    auto* searchIn = new wxWrapSizer(wxHORIZONTAL);
    searchIn->Add(label("Search In:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    for (wxCheckBox* b : {commentsBox, stringsBox, statementsBox, inactiveBox})
        searchIn->Add(b, 0, wxRIGHT | wxBOTTOM, 20);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(options, 0, wxEXPAND | wxLEFT | wxTOP, 10);
    sizer->Add(searchIn, 0, wxEXPAND | wxLEFT, 10);
    // The only item with a proportion, so the splitter gets all the height the option rows leave.
    sizer->Add(splitter, 1, wxEXPAND);
    SetSizer(sizer);

    searchField->Bind(wxEVT_TEXT_ENTER, &HyperGrepPanel::OnSearch, this);
    searchButton->Bind(wxEVT_BUTTON, &HyperGrepPanel::OnSearch, this);
    browseButton->Bind(wxEVT_BUTTON, &HyperGrepPanel::OnBrowse, this);
    stopButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Stop(); });
    analysedBox->Bind(wxEVT_CHECKBOX, &HyperGrepPanel::OnAnalysedBox, this);
    regexBox->Bind(wxEVT_CHECKBOX, &HyperGrepPanel::OnRegexBox, this);
    for (wxCheckBox* b : {commentsBox, stringsBox, statementsBox, inactiveBox})
        b->Bind(wxEVT_CHECKBOX, &HyperGrepPanel::OnSearchInBox, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skip lets the panel's own size handling run as well, which lays out the sizer.
        event.Skip();
        optionsHeight = splitter->GetPosition().y;
    });
}

// The pointer alone decides the mode: null means directory mode, while an empty list still counts
// as analysed files. Inactive is greyed in directory mode, where it only follows Statements.
void HyperGrepPanel::SetAnalysedFiles(const std::vector<std::string>* files)
{
    hasAnalysedFiles = files != nullptr;
    analysedFiles = files ? *files : std::vector<std::string>();
    analysedBox->SetValue(hasAnalysedFiles);
    analysedBox->Enable(hasAnalysedFiles);
    EnableFileSet(!hasAnalysedFiles);
    if (!hasAnalysedFiles) inactiveBox->Disable();
}

// The name is kept beside the field. ReadRequest compares the two, so editing the field ends the
// literal meaning without further bookkeeping.
void HyperGrepPanel::SetExactFileName(const std::string& name)
{
    exactFileName_ = name;
    filesField->SetValue(guiString(name));
}

void HyperGrepPanel::EnableFileSet(bool directoryMode)
{
    for (wxWindow* w : std::initializer_list<wxWindow*>{directoryField, filesField, subdirBox, browseButton})
        w->Enable(directoryMode);
}

// Takes a copy of all options at one moment. Search works from this copy, so changes made in the
// fields during its event passes don't alter the files or the text it looks for.
HyperGrepRequest HyperGrepPanel::ReadRequest() const
{
    HyperGrepRequest r;
    r.searchText = utf8(searchField->GetValue());
    r.matchCase = matchCaseBox->GetValue();
    r.wholeWords = wholeWordsBox->GetValue();
    r.regularExpression = regexBox->GetValue();
    r.statementsOn = statementsBox->GetValue();
    r.commentsOn = commentsBox->GetValue();
    r.stringsOn = stringsBox->GetValue();
    r.inactiveOn = inactiveBox->GetValue();
    r.analysedMode = analysedBox->GetValue();
    if (r.analysedMode) r.analysedFiles = analysedFiles;
    r.directory = utf8(directoryField->GetValue());
    r.patterns = utf8(filesField->GetValue());
    r.subdirectories = subdirBox->GetValue();
    // After SetExactFileName("a[1].c") this is true while the field reads "a[1].c". Once the user
    // types "*.c" it is false and the field is a pattern again.
    r.exactFileName = !exactFileName_.empty() && r.patterns == exactFileName_;
    return r;
}

void HyperGrepPanel::SetStatus(const wxString& text)
{
    if (frame_) frame_->SetStatusText(text);
}

void HyperGrepPanel::Yield()
{
    // Only when no other loop is yielding: never a nested one.
    if (wxTheApp) wxTheApp->Yield(true);
}

// Called for every hit and file of a search. The result tells only whether the panel still exists,
// not whether the search goes on: after false the caller must not touch any member, and after true
// it still has to look at searching.
bool HyperGrepPanel::Tick(const std::string& file, bool force)
{
    // A status update and an event pass cost far more than reading a small
    // file: a few a second keep the window alive without slowing the search.
    auto now = std::chrono::steady_clock::now();
    // A call 50 ms after the last update returns here at once, one after 210 ms goes on. With
    // force the wait is skipped.
    if (!force && now - lastTick_ < std::chrono::milliseconds(200)) return true;
    lastTick_ = now;
    wxWeakRef<HyperGrepPanel> self(this);
    // Once the search is stopped, the message that Stop wrote must stay in the status bar.
    if (searching) SetStatus("Searching file: " + guiString(file));
    results->LayoutRows();
    results->Refresh(false);
    // Handlers run inside this call: Stop may clear searching, a check box may refilter the list,
    // or the window may be destroyed. Hence the test of self before any member is used again.
    Yield();
    // The program is ending: the search stops, and says so.
    if (self && searching && mainExitRequested()) {
        searching = 0;
        SetStatus("Exiting: the search is stopped");
    }
    return bool(self);
}

// Unreadable files are added only when there are some, for example "; 1 file could not be read" or
// "; 3 files could not be read".
wxString HyperGrepPanel::CountText() const
{
    wxString text = wxString::Format("%d occurences found", int(OccurrenceCount()));
    if (unreadableFiles > 0)
        text += wxString::Format(unreadableFiles == 1 ? "; %d file could not be read" : "; %d files could not be read",
                                 int(unreadableFiles));
    return text;
}

void HyperGrepPanel::EnableMenus()
{
    if (!frame_) return;
    frame_->EnableMenu(HYPERGREP_PRINT_RESULTS, !shownHits.empty());
    frame_->EnableMenu(HYPERGREP_PRINT_FILE, view->LineCount() > 0);
}

void HyperGrepPanel::OnSearch(wxCommandEvent&)
{
    // Search makes the same test, but here it has to come before the view is cleared, or pressing
    // Enter during a search would empty the preview.
    if (searching) return;
    view->Clear();
    view->Refresh();
    Search();
}

// Runs on the GUI thread from start to end: check the options, gather the files, search them one
// by one, then show the count and the first hit. The window stays alive through the event passes
// in Tick and in the gathering callback, so other handlers run in the middle of it. They end the
// search by setting searching to 0, which the loops here test.
void HyperGrepPanel::Search()
{
    if (searching) return;
    frame_->EnableMenu(HYPERGREP_PRINT_RESULTS, false);
    frame_->EnableMenu(HYPERGREP_PRINT_FILE, false);
    HyperGrepRequest request = ReadRequest();
    // Shown filters by these members and not by the boxes, so they must be set before the first
    // AddHit.
    statementsOn = request.statementsOn;
    stringsOn = request.stringsOn;
    commentsOn = request.commentsOn;
    inactiveOn = request.inactiveOn;
    if (!statementsOn && !stringsOn && !commentsOn && !inactiveOn) {
        promptMessage("No part of source selected to search\nNeed to select atleast one of following: Code and/or "
                      "Comments and/or Strings",
                      "Nothing to Search", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    shownWidest = 1;
    if (request.searchText.empty()) return;
    // Compiled apart from matcher_. If the expression is wrong, the earlier hits stay listed
    // together with the matcher that Shown needs to filter them.
    std::unique_ptr<HyperGrepMatcher> compiled(new HyperGrepMatcher);
    std::string error;
    if (!compiled->Compile(request, &error)) {
        promptMessage(guiString(error), "Hyper Grep", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // One long operation at a time in the whole program.
    BusyGuard spare;
    BusyScope busy(theMainFrame ? theMainFrame->Busy() : spare);
    if (!busy) {
        SetStatus("Wait for the running operation to end before searching");
        return;
    }
    // Becomes null if the panel is destroyed during an event pass. After each call that may yield
    // it is tested before any member is used.
    wxWeakRef<HyperGrepPanel> self(this);
    stopButton->Enable();
    searchButton->Disable();
    browseButton->Disable();
    searching = 1;
    SetStatus("Getting Files.....");
    {
        // The inner block limits the wait cursor to the search itself; it is gone before the
        // buttons come back.
        wxBusyCursor wait;
        view->Clear();
        // The old hits go before their matcher is replaced, so no hit is ever filtered with a
        // matcher from another search.
        ClearResults();
        matcher_ = std::move(compiled);
        const HyperGrepMatcher& matcher = *matcher_;
        // -1 stands for no current hit. The end of the search relies on it to tell whether one was
        // set in the meantime.
        results->currentHit = -1;
        results->LayoutRows();
        results->Refresh();
        view->LayoutBars();
        view->Refresh();
        lastSearchText = request.searchText;
        frame_->SetTitle(wxString::Format("Hyper Grep: \"%s\"", guiString(request.searchText)));
        if (theMainFrame) theMainFrame->UpdateWindowsMenu();

        // A walk of a large tree shows its progress and can be stopped.
        lastTick_ = std::chrono::steady_clock::time_point();
        // The callback returns false to end the walk, either because the panel is gone or because
        // Stop was pressed. self is tested first, since searching is a member and can't be read
        // once the panel is destroyed.
        gatheredFiles = hypergrepGatherFiles(request, [&](size_t folders) {
            auto now = std::chrono::steady_clock::now();
            if (now - lastTick_ >= std::chrono::milliseconds(200)) {
                lastTick_ = now;
                SetStatus(wxString::Format("Getting Files..... (%d folders)", int(folders)));
                Yield();
            }
            return bool(self) && searching == 1;
        });
        if (!self) return;
        // The two callbacks pass on Tick's result, which stays true after a stop. The stop
        // therefore takes effect in this condition, before the next file.
        for (size_t f = 0; f < gatheredFiles.size() && searching; ++f) {
            const std::string& path = gatheredFiles[f];
            std::string reason;
            HyperGrepFileResult r = hypergrepSearchFile(
                path, matcher,
                [&](const HyperGrepHit& hit) {
                    AddHit(hit);
                    return Tick(path);
                },
                [&] { return Tick(path); }, &reason);
            if (!self) return;
            if (r != HYPERGREP_FILE_READ) {
                // Listed as a row of its own and counted in the final message.
                HyperGrepHit failed;
                failed.file = path;
                // The fallback makes sure that the row has some reason to show.
                failed.error = reason.empty() ? "unknown error" : reason;
                ++unreadableFiles;
                AddHit(failed);
            }
            if (!Tick(path)) return;
        }
        results->LayoutRows();
        // Still set means that the loop ran through all files. Stop and the exit test in Tick
        // clear it, and then neither the count nor the first hit is shown.
        if (searching) {
            searching = 0;
            SetStatus(CountText());
            if (splitter->IsSplit() && !shownHits.empty()) {
                // A current hit set during an event pass, by Refilter for instance, is kept;
                // otherwise the first one is shown.
                if (results->currentHit < 0) results->currentHit = 0;
                ShowHit(results->currentHit);
            }
            results->Refresh(false);
        } else if (!mainExitRequested()) {
            SetStatus(wxString::Format("Hyper Grep Canceled after %d occurences were found", int(OccurrenceCount())));
        }
    }
    searching = 0;
    searchButton->Enable();
    stopButton->Disable();
    results->LayoutRows();
    results->Refresh();
    view->Refresh(false);
    // Browse belongs to directory mode, so it comes back only when the analysed files are not
    // selected.
    browseButton->Enable(!analysedBox->GetValue());
    EnableMenus();
    // Set by OnClose when the window was closed by force. It comes last because the frame owns
    // this panel.
    if (destroyWhenDone) frame_->Destroy();
}

// Only clears the flag; Search, further up the call stack, notices it and tidies up. Without a
// running search it does no more than grey the button.
void HyperGrepPanel::Stop()
{
    stopButton->Disable();
    if (!searching) return;
    searching = 0;
    SetStatus("*** Search Terminated Early ***");
    EnableMenus();
}

HyperGrepFilter HyperGrepPanel::Filter() const
{
    // Built from the members, which keep the choice of the last Search or Refilter, even if the
    // boxes have changed since.
    HyperGrepFilter f;
    f.statementsOn = statementsOn;
    f.commentsOn = commentsOn;
    f.stringsOn = stringsOn;
    f.inactiveOn = inactiveOn;
    return f;
}

bool HyperGrepPanel::Shown(const HyperGrepHit& hit) const
{
    // Rows for unreadable files pass every filter, so they can't be hidden by the Search In boxes.
    if (hit.IsError()) return true;
    if (!matcher_) return false;
    return hypergrepHitShown(hit, Filter(), *matcher_, [](const std::string& file, unsigned long line) {
        return engine::fileLineActive(file, static_cast<long>(line));
    });
}

// Keeps every hit, shown or not, so that Refilter can bring hidden ones back without reading the
// files again. allHits and allHitTexts run in step, and shownHits holds indexes into both: if the
// second of three hits is filtered out, shownHits is {0, 2}.
void HyperGrepPanel::AddHit(const HyperGrepHit& hit)
{
    allHits.push_back(hit);
    allHitTexts.push_back(hypergrepHitText(hit, fullNames != 0));
    if (Shown(hit)) {
        shownHits.push_back(allHits.size() - 1);
        if (hit.IsError()) ++shownErrors;
        shownWidest = std::max(shownWidest, allHitTexts.back().size());
    }
}

// Applies the present state of the Search In boxes to the stored hits and rebuilds shownHits with
// its error count and widest text. The order of the hits is kept, and the first shown one becomes
// current. It may also run during a search, since the box handlers can be called from an event
// pass.
void HyperGrepPanel::Refilter()
{
    if (allHits.empty()) return;
    statementsOn = statementsBox->GetValue();
    stringsOn = stringsBox->GetValue();
    commentsOn = commentsBox->GetValue();
    inactiveOn = inactiveBox->GetValue();
    shownHits.clear();
    shownErrors = 0;
    shownWidest = 1;
    for (size_t i = 0; i < allHits.size(); ++i)
        if (Shown(allHits[i])) {
            shownHits.push_back(i);
            if (allHits[i].IsError()) ++shownErrors;
            shownWidest = std::max(shownWidest, allHitTexts[i].size());
        }
    results->currentHit = 0;
    if (shownHits.empty()) {
        view->Clear();
        view->Refresh();
        results->currentHit = -1;
    } else {
        ShowHit(0);
    }
    results->LayoutRows();
    results->Refresh();
    SetStatus(CountText());
    // While a search runs the print commands stay off; Search turns them on at its end.
    if (!searching) EnableMenus();
}

// Rewrites the text of each stored hit, hidden ones included, because a later Refilter may show
// them. The widest width is only reset here, so Refilter has to follow to measure it again.
void HyperGrepPanel::SetFullNames(int flag)
{
    fullNames = flag;
    for (size_t i = 0; i < allHits.size(); ++i)
        allHitTexts[i] = hypergrepHitText(allHits[i], fullNames != 0);
    shownWidest = 1;
}

// Empties the three lists together, since shownHits would otherwise point at entries that are
// gone. The matcher and the current hit are left to the caller.
void HyperGrepPanel::ClearResults()
{
    allHits.clear();
    allHitTexts.clear();
    shownHits.clear();
    shownErrors = 0;
    unreadableFiles = 0;
    shownWidest = 1;
}

// The index counts the shown rows, not allHits. An index outside the list, such as the -1 for no
// current hit, is ignored.
void HyperGrepPanel::ShowHit(int i)
{
    if (i < 0 || size_t(i) >= shownHits.size()) return;
    const HyperGrepHit& hit = ShownHit(size_t(i));
    if (hit.IsError()) {
        // Nothing to show of a file that could not be read.
        view->Clear();
        view->Refresh();
        return;
    }
    engine::rememberFile(engine::fileIndex(hit.file));
    // hit refers into the panel's lists, so what is needed later is copied before the view is
    // called.
    std::string file = hit.file;
    long line = long(hit.line);
    std::string text = lastSearchText;
    // Never a box here: the preview of the first hit comes in the middle of
    // a search. The view names the reason instead.
    std::string why;
    // A file already in the view is not opened again, so going from hit to hit within it only
    // moves the line and the selection.
    if (view->fileName != file && !view->OpenFile(file, &why)) {
        SetStatus(guiString(why));
        return;
    }
    view->GoToLine(line, true);
    view->SelectName(line, text);
    view->Refresh(false);
}

void HyperGrepPanel::OnBrowse(wxCommandEvent&)
{
    wxString dir = promptDirSelector("Select Directory To Search", directoryField->GetValue(), this);
    // An empty answer leaves the directory as it was.
    if (!dir.empty()) directoryField->SetValue(dir);
}

void HyperGrepPanel::OnAnalysedBox(wxCommandEvent&)
{
    bool analysed = analysedBox->GetValue();
    EnableFileSet(!analysed);
    if (analysed) {
        inactiveBox->Enable();
    } else {
        // For files from a directory Inactive has no choice of its own: it takes the value of
        // Statements and is greyed. OnSearchInBox keeps the two equal afterwards.
        inactiveBox->SetValue(statementsBox->GetValue());
        inactiveBox->Disable();
    }
}

void HyperGrepPanel::OnRegexBox(wxCommandEvent&)
{
    bool regex = regexBox->GetValue();
    // The boxes are only greyed; their checks stay and are back in use when the regular expression
    // is switched off.
    wholeWordsBox->Enable(!regex);
    matchCaseBox->Enable(!regex);
}

void HyperGrepPanel::OnSearchInBox(wxCommandEvent&)
{
    // Has to come before Refilter, which reads Inactive from the box. Clearing Statements in
    // directory mode thus clears both parts in one step.
    if (!analysedBox->GetValue()) inactiveBox->SetValue(statementsBox->GetValue());
    wxBusyCursor wait;
    Refilter();
}
