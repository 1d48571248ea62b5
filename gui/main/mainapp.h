// Start-up of kenwise_c: the application object, the splash timer that ends
// the splash, shows the main frame and opens the project or database named
// on the command line, and the application-wide key hook.
#ifndef KENWISE_GUI_MAIN_MAINAPP_H
#define KENWISE_GUI_MAIN_MAINAPP_H

#include "gui/main/busyguard.h"
#include "gui/main/splashframe.h"

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

class wxKeyEvent;

// Ends the splash once the main frame exists: shows the frame, lets client
// commands in (the timer holds the command guard until then) and opens the
// start argument. Re-arms itself every second while the main frame is still
// missing.
class SplashTimer : public wxTimer {
public:
    // Builds and shows the splash and starts itself once after `ms`.
    SplashTimer(int ms, const std::string& startPath);
    ~SplashTimer() override;
    void Notify() override;
    SplashFrame* Splash() { return splash_; }
    // True once the splash has ended and the main frame is shown.
    bool Ended() const { return ended_; }

private:
    wxWeakRef<SplashFrame> splash_;  // the main frame's close destroys it
    std::string startPath_;
    bool ended_ = false;
    std::unique_ptr<BusyScope> commandsWait_;  // client commands wait for the frame
};

class MainApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    int FilterEvent(wxEvent& event) override;
    // An exception that escaped an event handler: reported (mainReportException)
    // and the program goes on, the failed action left where it stopped.
    bool OnExceptionInMainLoop() override;
    // One that escaped the main loop itself: reported on standard error only,
    // the windows being gone.
    void OnUnhandledException() override;
    // Posted events and CallAfter calls run here, outside the toolkit's own
    // catch around handlers: an exception from one of them is handled the
    // same way instead of unwinding into the toolkit's C code.
    void ProcessPendingEvents() override;
    int workWidth = 0, workHeight = 0;

private:
    SplashTimer* splashTimer_ = nullptr;
    int keyHookGuard_ = 0;
};

// The text of the exception being handled (call it inside a catch block):
// what() of a standard exception, else a note that its type is unknown.
std::string mainCurrentExceptionText();

// Reports an exception that stopped an action: "kenwise_c: <what failed>:
// <text>" on standard error at once, and, while the main frame is up and
// the program is not ending, a message box from the main loop (never from
// the handler that failed; one box at a time).
void mainReportException(const std::string& what, const std::string& text);

// The word after the first "-build" that has one; null when there is none.
const char* mainBuildArgument(int argc, char** argv);

// The path that start-up opens: the first argument after the program name,
// taken from `cwd` when relative; empty when there is none.
std::string mainStartPath(const std::vector<std::string>& args, const std::string& cwd);

// Builds the splash (with its timer of `splashMs`) and the main frame the
// way the program starts: the main frame at 0, 0, 350 wide and half the work
// area high, moved to its stored geometry when one is stored. The timer is
// returned (the caller owns it); theMainFrame is set.
SplashTimer* mainStartWindows(const std::string& startPath, int splashMs);

// While start-up runs (from the splash until the main window shows), a
// message box that start-up itself would raise is kept instead, one per
// title, and said once the main window is up; true when this one was kept
// (the caller shows nothing), false when the caller says it as usual.
bool mainStartupKeep(const wxString& text, const wxString& title);
// True from the splash until the boxes kept above were said, one after the
// other, the start argument was opened and the questions its opening asked
// (below) were answered: client commands wait for it, and none is refused.
bool mainStartupBusy();

// Held while a question that opening a project asks (the updated-files
// window) waits for its answer, and while what the answer started runs (an
// analysis, until its window has gone and loaded the new database): client
// commands wait meanwhile, in the order they came. One taken while start-up
// runs is one of start-up's questions: start-up lasts until it is released.
class OpenQuestionHold {
public:
    OpenQuestionHold();
    ~OpenQuestionHold();
    OpenQuestionHold(const OpenQuestionHold&) = delete;
    OpenQuestionHold& operator=(const OpenQuestionHold&) = delete;

private:
    bool startup_;
};
// True while an OpenQuestionHold is held.
bool mainOpenQuestionWaiting();

// The key hook: Tab with a repaint pending repaints the main frame; keys
// always go on to the focused window.
void mainKeyHook(wxKeyEvent& event, int* guard);

// Lets the toolkit run pending events, so that Abort and the other windows
// stay usable during a run, also while client commands wait (they run only
// from the main loop itself, never inside this yield). Never nested in
// another yield.
void progressYield();

// ---- ending the program --------------------------------------------------------
// Exit, a client's "exit" and SIGTERM all come here, whatever is open. The
// modal dialogs, message boxes, file selectors and popup menus that are open
// are ended (as if cancelled) and no new one is shown from now on; a long
// operation stops at its next look at mainExitRequested; the main frame is
// closed once their loops have returned and no long operation holds it, so
// nothing is destroyed under a loop that would return into it. Once the main
// frame has gone the main loop ends.
void mainRequestExit();
// True once an exit was asked for.
bool mainExitRequested();
// Starts following modal dialogs (the program's own start-up does it), so
// that an exit can end them.
void mainModalTrackingStart();
// The number of modal dialogs open now, as far as they are followed.
int mainModalCount();
// Stops the exit machinery (the program's OnExit).
void mainExitCleanup();

#endif
