// Start-up of kenwise_c: splash, main frame, the start argument, key hook.
#include "gui/guipch.h"

#include "gui/main/mainapp.h"

#include "gui/main/maini.h"

#include "foundation/debug.h"
#include "foundation/ls.h"
#include "foundation/qmshome.h"
#include "gui/main/commandserver.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/splashframe.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

int commandBusy = 0;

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

SplashTimer::SplashTimer(int ms, const std::string& startPath) : splash_(new SplashFrame), startPath_(startPath)
{
    splash_->Show();
    StartOnce(ms);
}

SplashTimer::~SplashTimer() = default;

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
    commandBusy = 0;
    ended_ = true;
    if (!startPath_.empty()) theMainFrame->OpenFile(startPath_);
}

SplashTimer* mainStartWindows(const std::string& startPath, int splashMs)
{
    commandBusy = 1;
    auto* timer = new SplashTimer(splashMs, startPath);
    int width = 0, height = 0;
    GetWorkAreaSize(&width, &height);
    auto* frame = new MainFrame(nullptr, 0, 0, 350, height / 2, 0);
    if (frame->Prefs().lheight != 0) frame->ApplyStoredGeometry();
    frame->SetSplash(timer->Splash());
    return timer;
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

// SIGTERM and SIGINT close the main frame as the Exit command does, so the
// settings are saved; the toolkit calls this from its loop, not from the
// signal itself. While no frame is there (or it refuses) nothing happens.
void closeOnSignal(int);

// A signal that arrives while a long operation holds the main frame (which
// then refuses to close) is kept and tried again once the operation ended.
class SignalCloseRetry : public wxTimer {
public:
    void Notify() override { closeOnSignal(0); }
};

void closeOnSignal(int)
{
    if (!theMainFrame) return;
    if (theMainFrame->Busy().IsBusy()) {
        static SignalCloseRetry* retry = new SignalCloseRetry;
        retry->StartOnce(200);
        return;
    }
    theMainFrame->Close();
    // A signal is no toolkit event: without a wake-up the closed frame
    // would wait for the next event to be deleted, and the program with it.
    wxWakeUpIdle();
}

}  // namespace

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
    mainiEngineStart();
    std::vector<std::string> words;
    for (int i = 0; i < n; ++i) words.push_back(args[i] ? args[i] : "");
    for (char* a : args) free(a);

    GetWorkAreaSize(&workWidth, &workHeight);
    wxInitAllImageHandlers();
    splashTimer_ = mainStartWindows(mainStartPath(words, guiCurrentDirectory()), 3000);
    commandServerStart();
    SetSignalHandler(SIGTERM, closeOnSignal);
    SetSignalHandler(SIGINT, closeOnSignal);
    return true;
}

int MainApp::OnExit()
{
    delete splashTimer_;
    splashTimer_ = nullptr;
    // Removes the socket, so the next start finds no stale one.
    delete theCommandServer;
    theCommandServer = nullptr;
    return wxApp::OnExit();
}

int MainApp::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_CHAR_HOOK) mainKeyHook(static_cast<wxKeyEvent&>(event), &keyHookGuard_);
    return Event_Skip;
}
