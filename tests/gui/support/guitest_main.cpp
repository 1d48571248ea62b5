// The test main of every GUI test program: GoogleTest first (it strips its
// own options), then one wx application that lives for all tests. Asserts,
// log errors and unexpected modal dialogs become test failures, because under
// Xvfb any of them would otherwise open a dialog and wait forever. Fonts come
// from the tests' own fontconfig file, so that text sizes do not depend on
// which fonts the machine has installed.
#include "gui/support/guitest.h"

#include "gui/main/mainapp.h"
#include "gui/registerwindows.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/rawbmp.h>
#include <wx/wx.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

int g_unexpectedModals = 0;
std::string g_allowedModal;

// The program's own application class, so that what it does with events
// (an exception that escapes a handler among them) is what the tests see;
// only its start-up is left out.
class TestApp : public MainApp {
public:
    bool OnInit() override { return true; }  // the base would start the program
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override
    {
        ADD_FAILURE() << "wx assert: " << wxString(cond) << " " << wxString(msg) << " at " << wxString(file) << ":"
                      << line << " in " << wxString(func);
    }
};

class FailOnModal : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (!g_allowedModal.empty() && g_allowedModal == wxString(dialog->GetClassInfo()->GetClassName())) {
            g_allowedModal.clear();
            return wxID_NONE;
        }
        ++g_unexpectedModals;
        ADD_FAILURE() << "unexpected modal dialog: " << dialog->GetTitle();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

void guiPump(int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (std::chrono::steady_clock::now() < end);
}

bool guiPumpUntil(const std::function<bool()>& cond, int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        if (cond()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        wxMilliSleep(5);
    }
}

std::string guiScreensDir()
{
    std::string dir = std::string(KENWISE_BUILD_DIR) + "/screens";
    mkdir(dir.c_str(), 0755);
    return dir;
}

wxImage guiClientImage(wxWindow* win)
{
    wxSize sz = win->GetClientSize();
    if (sz.x <= 0 || sz.y <= 0) return wxImage();
    wxBitmap bmp(sz.x, sz.y, 24);
    {
        wxClientDC src(win);
        wxMemoryDC dst(bmp);
        dst.Blit(0, 0, sz.x, sz.y, &src, 0, 0);
    }
    return bmp.ConvertToImage();
}

bool guiSaveClientPicture(wxWindow* win, const std::string& name)
{
    win->Refresh();
    win->Update();
    guiPump(50);
    wxImage img = guiClientImage(win);
    return img.IsOk() && img.SaveFile(wxString::FromUTF8(guiScreensDir() + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

bool guiSaveWindowPicture(wxTopLevelWindow* win, const std::string& name)
{
    win->Refresh();
    win->Update();
    guiPump(100);
    GtkWidget* widget = win->GetHandle();
    GdkWindow* gdkwin = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkwin) return guiSaveClientPicture(win, name);
    int w = gdk_window_get_width(gdkwin), h = gdk_window_get_height(gdkwin);
    GdkPixbuf* pix = gdk_pixbuf_get_from_window(gdkwin, 0, 0, w, h);
    if (!pix) return false;
    std::string path = guiScreensDir() + "/" + name + ".png";
    GError* err = nullptr;
    bool ok = gdk_pixbuf_save(pix, path.c_str(), "png", &err, nullptr);
    if (err) g_error_free(err);
    g_object_unref(pix);
    return ok;
}

int guiUnexpectedModalCount() { return g_unexpectedModals; }

void guiAllowNextModal(const char* className) { g_allowedModal = className ? className : ""; }

std::string guiFontConfigFile() { return std::string(KENWISE_SOURCE_DIR) + "/tests/gui/support/fonts.conf"; }

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Before GTK starts: fontconfig reads its configuration once, on first use.
    setenv("FONTCONFIG_FILE", guiFontConfigFile().c_str(), 1);
    if (!getenv("DISPLAY") || !*getenv("DISPLAY")) {
        fprintf(stderr, "GUI tests need an X display (run them under xvfb-run -a)\n");
        return 2;
    }
    // The windows register with the main window as the program's start does.
    guiRegisterWindows();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start wxWidgets on display %s\n", getenv("DISPLAY"));
        return 2;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    FailOnModal hook;
    hook.Register();
    int rc = RUN_ALL_TESTS();
    hook.Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
