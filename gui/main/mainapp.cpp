// Start-up of kenwise_c: splash, main frame, the start argument, key hook.
#include "gui/guipch.h"

#include "gui/main/mainapp.h"

#include "foundation/debug.h"
#include "foundation/ls.h"
#include "foundation/qmshome.h"
#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/popupmenu.h"
#include "gui/main/prompt.h"
#include "gui/main/splashframe.h"
#include "gui/main/windowservices.h"

#include <wx/evtloop.h>
#include <wx/modalhook.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <unistd.h>
#include <utility>

BusyGuard theCommandGuard;

namespace {

// Message boxes that start-up itself raises (settings that could not be
// read or saved) wait until the main window is up: a box's loop inside
// start-up would run the splash's end and client commands under it.
bool g_startupRunning = false;
std::vector<std::pair<wxString, wxString>> g_startupMessages;  // text, title
// From the splash's end until its boxes were said and the start argument
// opened: client commands wait meanwhile.
bool g_startupFinishing = false;
// The holds of questions that opening asks: all of them, and those taken
// while start-up ran.
int g_openQuestions = 0;
int g_startupQuestions = 0;

// Says the kept boxes one after the other, then opens the start argument,
// all from the main loop in one go: nothing else runs between them, and no
// client command runs before them (its own boxes would lie under theirs).
void startupFinish(const std::string& startPath)
{
    std::vector<std::pair<wxString, wxString>> messages;
    messages.swap(g_startupMessages);
    if ((messages.empty() && startPath.empty()) || !wxTheApp) return;
    g_startupFinishing = true;
    wxTheApp->CallAfter([messages, startPath] {
        struct Finished {
            ~Finished() { g_startupFinishing = false; }
        } finished;
        for (const auto& m : messages)
            if (theMainFrame && !mainExitRequested())
                promptMessage(m.first, m.second, wxOK | wxICON_EXCLAMATION, theMainFrame);
        if (theMainFrame && !mainExitRequested() && !startPath.empty()) theMainFrame->OpenFile(startPath);
    });
}

}  // namespace

bool mainStartupKeep(const wxString& text, const wxString& title)
{
    if (!g_startupRunning) return false;
    for (const auto& m : g_startupMessages)
        if (m.second == title) return true;
    g_startupMessages.emplace_back(text, title);
    return true;
}

bool mainStartupBusy() { return g_startupRunning || g_startupFinishing || g_startupQuestions > 0; }

OpenQuestionHold::OpenQuestionHold() : startup_(mainStartupBusy())
{
    ++g_openQuestions;
    if (startup_) ++g_startupQuestions;
}

OpenQuestionHold::~OpenQuestionHold()
{
    --g_openQuestions;
    if (startup_) --g_startupQuestions;
}

bool mainOpenQuestionWaiting() { return g_openQuestions > 0; }

const char* mainBuildArgument(int argc, char** argv)
{
    for (int i = 0; i + 1 < argc; ++i)
        if (argv[i] && strcmp(argv[i], "-build") == 0) return argv[i + 1];
    return nullptr;
}

std::string mainStartPath(const std::vector<std::string>& args, const std::string& cwd)
{
    if (args.size() < 2 || args[1].empty()) return std::string();
    if (args[1][0] == '/') return args[1];
    return cwd + "/" + args[1];
}

SplashTimer::SplashTimer(int ms, const std::string& startPath)
    : splash_(new SplashFrame), startPath_(startPath),
      commandsWait_(std::make_unique<BusyScope>(theCommandGuard, BusyScope::Mark))
{
    g_startupRunning = true;
    splash_->Show();
    StartOnce(ms);
}

SplashTimer::~SplashTimer()
{
    if (ended_) return;
    // A start-up that never ended has nobody to tell.
    g_startupRunning = false;
    g_startupMessages.clear();
}

void SplashTimer::Notify()
{
    if (!theMainFrame) {
        Start(1000, wxTIMER_CONTINUOUS);
        return;
    }
    Stop();
    if (splash_) splash_->Hide();
    theMainFrame->Show();
    theMainFrame->Raise();
    // Client commands are taken only from here on, once the frame is up.
    commandsWait_.reset();
    ended_ = true;
    g_startupRunning = false;
    startupFinish(startPath_);
}

SplashTimer* mainStartWindows(const std::string& startPath, int splashMs)
{
    auto* timer = new SplashTimer(splashMs, startPath);
    int width = 0, height = 0;
    GetWorkAreaSize(&width, &height);
    auto* frame = new MainFrame(nullptr, 0, 0, 350, height / 2, 0);
    if (frame->Prefs().lheight != 0) frame->ApplyStoredGeometry();
    frame->SetSplash(timer->Splash());
    return timer;
}

void progressYield()
{
    if (!wxTheApp) return;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && loop->IsYielding()) return;
    wxTheApp->Yield(true);
}

void mainKeyHook(wxKeyEvent& event, int* guard)
{
    if (!theMainFrame || *guard) return;
    *guard = 1;
    if (event.GetKeyCode() == WXK_TAB && theMainFrame->repaintPending) {
        theMainFrame->repaintPending = 0;
        theMainFrame->Refresh(true);
    }
    *guard = 0;
}

namespace {

// The modal dialogs open now, innermost last. Message boxes and selectors
// run their own toolkit loops; the hook is how every kind is seen.
class ModalTracker : public wxModalDialogHook {
public:
    std::vector<wxDialog*> open;

protected:
    int Enter(wxDialog* dialog) override
    {
        // Nothing new is asked once the program is ending.
        if (exitRequested) return wxID_CANCEL;
        open.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        auto it = std::find(open.rbegin(), open.rend(), dialog);
        if (it != open.rend()) open.erase(std::next(it).base());
    }

public:
    bool exitRequested = false;
};

ModalTracker* g_modals = nullptr;
bool g_exitRequested = false;

// Ends one modal dialog as if cancelled: the toolkit's own dialogs (message
// boxes) answer a response, the others end their modal loop.
void endModal(wxDialog* dialog)
{
    if (dialog->IsModal()) {
        dialog->EndModal(wxID_CANCEL);
        return;
    }
    GtkWidget* widget = dialog->GetHandle();
    if (widget && GTK_IS_DIALOG(widget)) gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
}

// Closes the main frame once nothing runs that would return into it: no
// modal dialog, no nested event loop, no long operation. Tried again every
// 50 ms until then; ends the main loop once the frame has gone.
class ExitRetry : public wxTimer {
public:
    void Notify() override
    {
        if (!theMainFrame) {
            Stop();
            if (wxTheApp) wxTheApp->ExitMainLoop();
            return;
        }
        if (g_modals && !g_modals->open.empty()) {
            for (wxDialog* d : std::vector<wxDialog*>(g_modals->open)) endModal(d);
            return;
        }
        // A popup's loop is no wx loop: only our own state sees it.
        if (guiPopupOpen()) {
            guiPopupDismiss();
            return;
        }
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if ((loop && !loop->IsMain()) || theMainFrame->IsBeingDeleted()) return;
        // A long operation stops at its next check of the exit; until then
        // the user is told why the program is still there.
        if (theMainFrame->Busy().IsBusy()) {
            if (!saidWaiting_) theMainFrame->SetStatusText("Exiting once the running operation has stopped");
            saidWaiting_ = true;
            return;
        }
        theMainFrame->Close(true);
        // A signal is no toolkit event: without a wake-up the closed frame
        // would wait for the next event to be deleted, and the program with it.
        wxWakeUpIdle();
    }

private:
    bool saidWaiting_ = false;
};

ExitRetry* g_exitRetry = nullptr;

// SIGTERM and SIGINT end the program as the Exit command does, so the
// settings are saved; the toolkit calls this from its loop, not from the
// signal itself.
void closeOnSignal(int) { mainRequestExit(); }

}  // namespace

void mainRequestExit()
{
    g_exitRequested = true;
    if (g_modals) {
        g_modals->exitRequested = true;
        for (wxDialog* d : std::vector<wxDialog*>(g_modals->open)) endModal(d);
    }
    guiPopupDismiss();
    if (!g_exitRetry) g_exitRetry = new ExitRetry;
    if (!g_exitRetry->IsRunning()) g_exitRetry->Start(50);
    // The first try comes from the loop, never from the caller's handler.
    wxWakeUpIdle();
}

bool mainExitRequested() { return g_exitRequested; }

void mainModalTrackingStart()
{
    if (g_modals) return;
    g_modals = new ModalTracker;
    g_modals->Register();
}

int mainModalCount() { return g_modals ? int(g_modals->open.size()) : 0; }

void mainExitCleanup()
{
    delete g_exitRetry;
    g_exitRetry = nullptr;
    if (g_modals) {
        g_modals->Unregister();
        delete g_modals;
        g_modals = nullptr;
    }
}

bool MainApp::OnInit()
{
    // The base OnInit would reject the program's own arguments.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) args.push_back(strdup(wxString(argv[i]).utf8_str()));
    args.push_back(nullptr);
    int n = argc;
    debugArgs(&n, args.data());
    qmshomeInit(n > 0 ? args[0] : nullptr);
    lsInit();
    engine::start();
    std::vector<std::string> words;
    for (int i = 0; i < n; ++i) words.push_back(args[i] ? args[i] : "");
    for (char* a : args) free(a);

    // The command server runs already: the program's entry starts it before
    // the toolkit, so no window or message box of start-up comes before it.
    GetWorkAreaSize(&workWidth, &workHeight);
    wxInitAllImageHandlers();
    mainModalTrackingStart();
    splashTimer_ = mainStartWindows(mainStartPath(words, guiCurrentDirectory()), 3000);
    SetSignalHandler(SIGTERM, closeOnSignal);
    SetSignalHandler(SIGINT, closeOnSignal);
    return true;
}

int MainApp::OnExit()
{
    mainExitCleanup();
    // Removes the socket, so the next start finds no stale one.
    if (windowServices().stopCommandServer) windowServices().stopCommandServer();
    delete splashTimer_;
    splashTimer_ = nullptr;
    return wxApp::OnExit();
}

std::string mainCurrentExceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

namespace {

bool g_exceptionBoxPending = false;

}  // namespace

void mainReportException(const std::string& what, const std::string& text)
{
    fprintf(stderr, "kenwise_c: %s: %s\n", what.c_str(), text.c_str());
    if (!theMainFrame || mainExitRequested() || g_exceptionBoxPending || !wxTheApp) return;
    // From the main loop: the handler that failed may have left its window
    // half changed, and a box's loop must not run inside it.
    g_exceptionBoxPending = true;
    wxString message =
        guiString(what + ":\n" + text + "\n\nThe action was stopped where it failed; Kenwise goes on running.");
    wxTheApp->CallAfter([message] {
        if (theMainFrame && !mainExitRequested())
            promptMessage(message, "Unexpected Error", wxOK | wxICON_ERROR, theMainFrame);
        g_exceptionBoxPending = false;
    });
}

bool MainApp::OnExceptionInMainLoop()
{
    mainReportException("an action failed", mainCurrentExceptionText());
    return true;
}

void MainApp::OnUnhandledException()
{
    fprintf(stderr, "kenwise_c: the program stopped on an unexpected error: %s\n", mainCurrentExceptionText().c_str());
}

void MainApp::ProcessPendingEvents()
{
    try {
        wxApp::ProcessPendingEvents();
    } catch (...) {
        if (!OnExceptionInMainLoop()) throw;
    }
}

int MainApp::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_CHAR_HOOK) mainKeyHook(static_cast<wxKeyEvent&>(event), &keyHookGuard_);
    return Event_Skip;
}
