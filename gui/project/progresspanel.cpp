// The progress area of the analysis, report and metrics windows.
#include "gui/guipch.h"

#include "gui/project/progresspanel.h"

#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/main/colourpalette.h"
#include "gui/main/fsys.h"
#include "project/cpars.h"

#include <wx/evtloop.h>

#include <cmath>

// ---- texts ------------------------------------------------------------------

std::string progressTimeText(FreshTime time)
{
    // The text may end in a line feed; progressProjectStatus and SetStatusLines take it off where
    // it would show.
    time_t t = time_t(time);
    std::string text;
    fsysTimeText(&t, &text);
    return text;
}

ProgressStatusLines progressProjectStatus(const std::string& databaseFile, FreshTime databaseTime,
                                          FreshTime projectTime)
{
    ProgressStatusLines lines;
    lines[0] = "Database: " + databaseFile;
    // A negative time stands for a missing database; the third line then stays empty.
    if (databaseTime < 0) {
        lines[1] = "Database Does Not Yet Exist";
        return lines;
    }
    lines[1] = "Database Updated: " + progressTimeText(databaseTime);
    if (projectTime < 1) {
        lines[2] = "Project has not been saved";
    } else {
        std::string project = progressTimeText(projectTime);
        // The line feed has to go here, because "(Modified)" may follow on the same line. The
        // database line ends with its time, so SetStatusLines can strip that one.
        if (!project.empty() && project.back() == '\n') project.pop_back();
        lines[2] = "Project  Updated: " + project;
        // Equal times do not count as modified; the project must be strictly newer.
        if (databaseTime < projectTime) lines[2] += "  (Modified)";
    }
    return lines;
}

namespace {

// One report output: its line, and its word added to `words` when it is
// missing or not newer than the database.
std::string reportItem(const char* label, const std::string& file, const char* word, FreshTime databaseTime,
                       std::string& words)
{
    time_t t = 0;
    // An empty name and a file without a readable time are treated alike, as not generated.
    if (!file.empty() && fsysModTime(file, &t)) {
        // The status panel's rule, so the two never disagree.
        if (!freshReportCurrent(FreshTime(t), databaseTime)) words += word;
        return label + progressTimeText(FreshTime(t));
    }
    words += word;
    return std::string(label) + "Has Not Been Generated";
}

}  // namespace

ProgressStatusLines progressReportStatus(const ProgressReportSettings& s)
{
    ProgressStatusLines lines;
    if (!s.reportText && !s.html) {
        lines[0] = "No Reports are Selected";
        lines[1] = "No Reports to be Generated";
        return lines;
    }
    const FreshTime d = s.databaseTime;
    std::string words;
    // These are lambdas rather than ready texts because a call also adds to words: a report that
    // is not selected must not be named as out of date.
    auto htmlItem = [&] {
        return reportItem("Generate: HTML    Generated: ", s.htmlIndexFile, "Html Files, ", d, words);
    };
    auto prefixItem = [&] {
        // The ".dic" file stands for the whole set: with the prefix "out/rep" the time of
        // "out/rep.dic" decides.
        return reportItem("Generate: Prefix Files    Generated: ", s.separatePrefix + ".dic", "Prefix Files, ", d,
                          words);
    };
    auto fileItem = [&](const char* label) { return reportItem(label, s.textReportFile, "Report File, ", d, words); };
    // HTML takes the first line when selected and pushes the text report to the second. In the
    // other branches reportText is known to be set, since the early return handled the case of
    // neither.
    if (s.html) {
        lines[0] = htmlItem();
        if (s.reportText && s.textSeparate)
            lines[1] = prefixItem();
        else if (s.reportText && s.textOneFile)
            lines[1] = fileItem("Generate: Report File    Generated: ");
    } else if (s.textSeparate) {
        lines[0] = prefixItem();
    } else if (s.textOneFile) {
        lines[0] = fileItem("Generate: Report File    Updated: ");
    }
    // The length picks the verb: "Html Files, " has 12 characters and "Report File, " 13, so
    // either alone takes "is"; "Prefix Files, " has 14 and takes "are", as does a pair. Rewording
    // an item can shift this. A missing database overrides both.
    if (d < 0)
        lines[2] = words + "Can NOT generate Reports, No Project Database Found";
    else if (words.size() > 13)
        lines[2] = words + "are currently out of date. ";
    else if (!words.empty())
        lines[2] = words + "is currently out of date. ";
    else
        lines[2] = "All Selected Reports are up to date.";
    return lines;
}

// The number is padded to three places, so 0.07 gives "  7%" and 1 gives "100%".
wxString progressPercentText(float fraction) { return wxString::Format("%3.0f%%", double(fraction) * 100.0); }

// Cuts the fraction into steps of 1/30000, so 0.5 gives 15000. SetFraction compares these values
// to skip needless repaints.
int progressBarValue(float fraction) { return int(fraction * 300 * 100); }

void progressCloseDuringRun(wxCloseEvent& event, wxWindow* window, int* abort, bool* destroyWhenDone)
{
    // An ordinary close is refused while the run goes on. A forced one cannot be, so the run is
    // told to stop and the window is merely hidden: it must outlive the run, whose owner destroys
    // it on seeing destroyWhenDone.
    if (event.CanVeto()) {
        event.Veto();
        return;
    }
    *abort = 1;
    *destroyWhenDone = true;
    window->Hide();
}

void progressFitWindow(wxWindow* window, wxSize atLeast)
{
    // With a best size of 500 by 300 and atLeast 480 by 350 the window opens at 500 by 350, yet
    // may be shrunk to 500 by 300.
    wxSize best = window->GetBestSize();
    window->SetClientSize(wxSize(std::max(atLeast.x, best.x), std::max(atLeast.y, best.y)));
    window->SetMinClientSize(best);
    window->Layout();
}

// ---- the bar ------------------------------------------------------------------

class ProgressBar : public wxWindow {
public:
    explicit ProgressBar(ProgressPanel* panel) : wxWindow(panel, wxID_ANY), panel_(panel)
    {
        // Required by wxAutoBufferedPaintDC, which OnPaint uses.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetMinSize(wxSize(465, 35));
        Bind(wxEVT_PAINT, &ProgressBar::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
        if (!panel_->Running()) return;
        wxSize size = GetClientSize();
        // A fraction outside 0..1 (files of a source list are not always
        // counted in the whole) is drawn as a full or an empty bar.
        float f = std::min(1.0f, std::max(0.0f, panel_->Fraction()));
        // At a width of 465 and a fraction of 0.5 this is 232, leaving 233 for the rest. The
        // percentage is drawn last so that it lies over both parts.
        int done = int(size.x * f);
        const wxPen* pen = colourPalette ? colourPalette->Pen(45) : wxBLACK_PEN;
        const wxBrush* grey = colourPalette ? colourPalette->Brush(63) : wxGREY_BRUSH;
        const wxBrush* navy = colourPalette ? colourPalette->Brush(58) : wxBLUE_BRUSH;
        dc.SetPen(*pen);
        dc.SetBrush(*grey);
        dc.DrawRectangle(done, 0, size.x - done, size.y);
        dc.SetBrush(*navy);
        dc.DrawRectangle(0, 0, done, size.y);
        dc.SetBackgroundMode(wxTRANSPARENT);
        dc.SetTextForeground(*wxWHITE);
        dc.SetFont(GetParent()->GetFont());
        wxString text = progressPercentText(f);
        wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, size.x / 2 - extent.x / 2, (size.y - extent.y) / 2);
    }

    ProgressPanel* panel_;
};

// ---- the panel ----------------------------------------------------------------

ProgressPanel::ProgressPanel(wxWindow* parent, ProgressVariant variant)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxTAB_TRAVERSAL, "panel"), variant_(variant)
{
    SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    auto* main = new wxBoxSizer(wxVERTICAL);
    headArea_ = new wxBoxSizer(wxVERTICAL);
    statusArea_ = new wxBoxSizer(wxVERTICAL);
    infoArea_ = new wxBoxSizer(wxVERTICAL);
    bar = new ProgressBar(this);
    bar->Hide();
    main->Add(headArea_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    // The status labels and the bar share one place: the labels go when a
    // run starts, the bar shows only while it runs.
    statusArea_->SetMinSize(wxSize(-1, std::max(3 * GetCharHeight() + 8, 37)));
    main->Add(statusArea_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    statusArea_->Add(bar, 0, wxEXPAND);
    main->Add(infoArea_, 0, wxEXPAND | wxLEFT | wxRIGHT, 15);

    if (variant == PROGRESS_METRICS) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, "Save As:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        fileField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(380, -1), 0,
                                   wxDefaultValidator, "text");
        row->Add(fileField, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
        browseButton =
            new wxButton(this, wxID_ANY, "Browse", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        browseButton->SetMinSize(wxSize(std::max(80, browseButton->GetBestSize().x), -1));
        row->Add(browseButton, 0, wxALIGN_CENTER_VERTICAL);
        main->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
        titlesBox = new wxCheckBox(this, wxID_ANY, "Write Column Titles");
        main->Add(titlesBox, 0, wxLEFT | wxRIGHT | wxTOP, 10);

        // The project's file, else metrics.txt beside the project file (or
        // in the current folder without a project).
        ProjectObject* project = theMainFrame ? theMainFrame->Project() : nullptr;
        // Stays null without a project, and an empty name counts as none, so both cases reach the
        // default below.
        const char* metrics = nullptr;
        if (project) cparsMetricsFilenameGet(&metrics);
        std::string file;
        if (metrics && *metrics)
            file = metrics;
        else
            file = (project ? project->directory : guiCurrentDirectory()) + "/metrics.txt";
        fileField->SetValue(guiString(file));
        // The box is ticked unless a project says otherwise.
        int titles = 1;
        if (project) cparsMetricsTitlesGet(&titles);
        titlesBox->SetValue(titles != 0);
    }

    log = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(480, 100),
                         wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL, wxDefaultValidator, "textWindow");
    main->Add(log, 1, wxEXPAND | wxALL, 10);

    auto makeButton = [this](const char* label) {
        return new wxButton(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    };
    if (variant == PROGRESS_ANALYZE) {
        firstButton = makeButton("Configuration");
        filesButton = makeButton("Files Status");
        runButton = makeButton("Analyze");
    } else {
        if (variant == PROGRESS_REPORT) firstButton = makeButton("Options");
        runButton = makeButton("Generate");
    }
    abortButton = makeButton("Abort");
    closeButton = makeButton("Close");
    abortButton->Disable();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The variants differ in their buttons: metrics has neither of the first two, report lacks the
    // second. Null entries are skipped.
    for (wxButton* b : {firstButton, filesButton, runButton, abortButton})
        if (b) buttons->Add(b, 0, wxRIGHT, 10);
    buttons->AddStretchSpacer();
    buttons->Add(closeButton, 0);
    main->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(main);

    // Comes after SetSizer, because filling the status area lays the panel out again. The metrics
    // variant starts without status lines.
    if (variant == PROGRESS_ANALYZE)
        ShowProjectStatus();
    else if (variant == PROGRESS_REPORT)
        ShowReportStatus();
}

void ProgressPanel::SetStatusLines(const ProgressStatusLines& lines)
{
    // The old labels must go first, as the loop overwrites their pointers.
    ClearStatus();
    for (int i = 0; i < 3; ++i) {
        // A ctime text ends in a line feed, which a label would show as an
        // empty line of its own.
        std::string line = lines[size_t(i)];
        while (!line.empty() && line.back() == '\n') line.pop_back();
        wxString text = guiString(line);
        statusLabel_[i] = new wxStaticText(this, wxID_ANY, text);
        // GTK would wrap a label narrower than its text into a line the
        // sizer has no room for: it asks for its whole width.
        statusLabel_[i]->SetMinSize(statusLabel_[i]->GetTextExtent(text) + wxSize(4, 0));
        // Inserting at 0, 1 and 2 keeps the labels in order and the bar behind them. Empty lines
        // get a label too, so the index matches the line number.
        statusArea_->Insert(size_t(i), statusLabel_[i], 0, wxBOTTOM, 2);
    }
    Relayout();
}

void ProgressPanel::ShowProjectStatus()
{
    ProjectObject* project = theMainFrame ? theMainFrame->Project() : nullptr;
    // Without a main window the time is -1, which reads as a missing database.
    FreshTime databaseTime = theMainFrame ? theMainFrame->DatabaseTime() : -1;
    SetStatusLines(progressProjectStatus(project ? project->databaseFile : std::string(), databaseTime,
                                         project ? project->projectTime : -1));
}

void ProgressPanel::ShowReportStatus()
{
    ProgressReportSettings s;
    if (ProjectObject* project = theMainFrame ? theMainFrame->Project() : nullptr) {
        s.reportText = project->reportText;
        // The two text flags are opposites here, so exactly one form of text report applies when
        // reportText is set.
        s.textOneFile = !project->textSeparate;
        s.textSeparate = project->textSeparate;
        s.html = project->html;
        s.htmlIndexFile = project->htmlIndexFile;
        s.separatePrefix = project->separatePrefix;
        s.textReportFile = project->textReportFile;
    }
    s.databaseTime = theMainFrame ? theMainFrame->DatabaseTime() : -1;
    SetStatusLines(progressReportStatus(s));
}

void ProgressPanel::ClearStatus()
{
    // The loop variable is a reference to the pointer, so the null is written into the array
    // itself. A second call then finds nothing to do, and StatusText answers with an empty text.
    for (wxStaticText*& label : statusLabel_) {
        if (!label) continue;
        label->SetLabel(wxEmptyString);
        statusArea_->Detach(label);
        label->Destroy();
        label = nullptr;
    }
    Relayout();
    Refresh(true);
}

wxString ProgressPanel::StatusText(int line) const
{
    if (line < 0 || line > 2 || !statusLabel_[line]) return wxString();
    return statusLabel_[line]->GetLabel();
}

void ProgressPanel::SetRunning(bool running)
{
    // Set before the repaint, because the bar's OnPaint asks Running and draws nothing but
    // background when it is false. The status labels are not removed here; ClearStatus does that.
    running_ = running;
    bar->Show(running);
    Relayout();
    bar->Refresh(false);
}

bool ProgressPanel::SetFraction(float fraction, int* lastDrawn)
{
    // The fraction is stored even when no repaint follows, so the next paint uses the latest
    // value.
    fraction_ = fraction;
    int v = progressBarValue(fraction);
    // lastDrawn belongs to the caller and carries the last step between calls: after 0.5 (15000),
    // 0.50001 is still 15000 and returns false. A null pointer turns the comparison off and
    // repaints on every call.
    if (lastDrawn && v == *lastDrawn) return false;
    if (lastDrawn) *lastDrawn = v;
    // Refresh only marks the bar for painting; it moves once pending paint events are handled.
    bar->Refresh(false);
    return true;
}

void ProgressPanel::Relayout()
{
    Layout();
    // The parent is laid out too, since the panel's own size needs may have changed.
    if (GetParent()) GetParent()->Layout();
}

void ProgressPanel::AppendLog(const wxString& text) { log->AppendText(text + "\n"); }
