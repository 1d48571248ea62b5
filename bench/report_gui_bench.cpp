// Report window benchmark: the GUI's Report > Generate on a project, as the
// user runs it: the main window opens the project (its database loaded), the
// Generate Report Files window is opened from the menu and its Generate
// button pressed.
//
//   report_gui_bench project.kdc [picture.png]
//
// Prints the time of the run, the longest time in which the window showed
// no new progress (neither a new bar value nor a new report name), and how
// long the report name was blank while the run went. The window is watched
// by a timer of 10 ms: it fires only when the run lets the toolkit work, so
// what it sees is what the user sees. With a picture file, the window two
// seconds into the run is saved there.
#include "gui/guipch.h"

#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/prompt.h"
#include "gui/project/progresspanel.h"
#include "gui/project/reportframes.h"
#include "gui/project/updatedfilesframe.h"
#include "gui/registerwindows.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

class BenchApp : public MainApp {
public:
    bool OnInit() override { return true; }
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void pump(int ms)
{
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    do {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (Clock::now() < end);
}

template <class Cond> bool pumpUntil(Cond cond, int ms)
{
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        if (cond()) return true;
        if (Clock::now() >= end) return false;
        wxMilliSleep(5);
    }
}

// What the window shows of the run, sampled by the timer.
struct Watch {
    Clock::time_point start, lastChange;
    int lastBar = -2;
    wxString lastName;
    double longestGap = 0, blank = 0;
    std::string gapBefore;  // the name shown after the longest gap
    Clock::time_point lastSample;
    bool lastBlank = false;
    int samples = 0;

    void Sample(ReportFrame* rf)
    {
        Clock::time_point now = Clock::now();
        if (lastBlank) blank += seconds(now - lastSample);
        lastSample = now;
        if (!rf || !rf->Running()) return;
        samples++;
        int bar = progressBarValue(rf->Panel()->Fraction());
        wxString name = rf->NameText();
        lastBlank = name.empty();
        if (bar != lastBar || name != lastName) {
            double gap = seconds(now - lastChange);
            if (gap > longestGap) {
                longestGap = gap;
                gapBefore = std::string(name.utf8_str());
            }
            lastChange = now;
            lastBar = bar;
            lastName = name;
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: report_gui_bench project.kdc\n");
        return 2;
    }
    std::string project = argv[1];
    char settings[] = "/tmp/kwreportbenchXXXXXX";
    if (!mkdtemp(settings)) return 2;
    setenv("windir", settings, 1);
    guiRegisterWindows();
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wxWidgets (is DISPLAY set?)\n");
        return 2;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    // Every question is answered Yes, and said on standard error.
    promptSetHandler([](const PromptRequest& r) {
        std::fprintf(stderr, "prompt: %s: %s\n", (const char*)r.caption.utf8_str(), (const char*)r.message.utf8_str());
        return PromptAnswer{wxYES, wxString()};
    });

    auto* frame = new MainFrame(nullptr, 0, 0, 350, 500, 0);
    frame->Show();
    pumpUntil([&] { return frame->IsShownOnScreen(); }, 10000);
    frame->OpenFile(project);
    pump(200);
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* u = dynamic_cast<UpdatedSourceFilesFrame*>(w))
            if (u->IsShown()) u->Close(true);
    pump(200);
    if (!frame->IsDatabaseOpen()) {
        std::fprintf(stderr, "the project's database did not load: %s\n", project.c_str());
        return 1;
    }
    frame->RunCommand(MENU_GENERATE_REPORT);
    ReportFrame* rf = theReportFrame;
    if (!rf || !pumpUntil([&] { return rf->IsShownOnScreen(); }, 10000)) {
        std::fprintf(stderr, "no Generate Report Files window\n");
        return 1;
    }
    pump(200);

    Watch watch;
    wxTimer timer;
    // A picture of the window two seconds into the run, for a look at
    // what it shows then.
    bool pictured = false;
    std::string picture = argc > 2 ? argv[2] : "";
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        watch.Sample(rf);
        if (picture.empty() || pictured || !rf->Running() || seconds(Clock::now() - watch.start) < 2) return;
        pictured = true;
        wxSize size = rf->Panel()->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxClientDC from(rf->Panel());
            wxMemoryDC to(bitmap);
            to.Blit(0, 0, size.x, size.y, &from, 0, 0);
        }
        bitmap.SaveFile(wxString::FromUTF8(picture), wxBITMAP_TYPE_PNG);
    });
    wxButton* generate = rf->Panel()->runButton;
    wxCommandEvent press(wxEVT_BUTTON, generate->GetId());
    press.SetEventObject(generate);
    watch.start = watch.lastChange = watch.lastSample = Clock::now();
    timer.Start(10);
    generate->ProcessWindowEvent(press);
    Clock::time_point end = Clock::now();
    timer.Stop();
    // The time from the last change to the end counts as a gap too.
    double tail = seconds(end - watch.lastChange);
    if (tail > watch.longestGap) {
        watch.longestGap = tail;
        watch.gapBefore = "(the end)";
    }

    std::printf("gui result: %s\n", (const char*)rf->ResultText().utf8_str());
    std::printf("gui seconds: %.2f\n", seconds(end - watch.start));
    std::printf("gui longest gap between progress updates: %.2f s (before \"%s\")\n", watch.longestGap,
                watch.gapBefore.c_str());
    std::printf("gui report name blank: %.2f s\n", watch.blank);
    std::printf("gui progress samples: %d\n", watch.samples);
    std::fflush(stdout);
    int rc = rf->ResultText() == "Selected Reports Have Been Generated" ? 0 : 1;
    frame->Close(true);
    pump(200);
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::string rm = std::string("rm -rf '") + settings + "'";
    if (std::system(rm.c_str()) != 0) return 1;
    return rc;
}
