// The windows of another process (the real kenwise_c), seen through the X
// side of the display, and a fixture for tests that run it. Include it
// after the toolkit's headers: Xlib's macros clash with names they use.
#ifndef KENWISE_TESTS_GUI_SUPPORT_XWINDOWS_H
#define KENWISE_TESTS_GUI_SUPPORT_XWINDOWS_H

#include "gui/main/splashframe.h"
#include "gui/support/guisample.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// The X side of the display, for windows of another process: libX11 is
// taken at run time (the toolkit has it loaded), so a test links nothing
// more than the GUI library.
struct XWindows {
    using Clock = std::chrono::steady_clock;

    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    Display* display = nullptr;
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XQueryTree) queryTree = nullptr;
    decltype(&XGetWindowAttributes) attributes = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) property = nullptr;
    decltype(&XFree) xfree = nullptr;
    decltype(&XSetInputFocus) setFocus = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XGetImage) getImage = nullptr;

    XWindows()
    {
        if (!lib) return;
        openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(lib, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(lib, "XCloseDisplay"));
        queryTree = reinterpret_cast<decltype(queryTree)>(dlsym(lib, "XQueryTree"));
        attributes = reinterpret_cast<decltype(attributes)>(dlsym(lib, "XGetWindowAttributes"));
        internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(lib, "XInternAtom"));
        property = reinterpret_cast<decltype(property)>(dlsym(lib, "XGetWindowProperty"));
        xfree = reinterpret_cast<decltype(xfree)>(dlsym(lib, "XFree"));
        setFocus = reinterpret_cast<decltype(setFocus)>(dlsym(lib, "XSetInputFocus"));
        sync = reinterpret_cast<decltype(sync)>(dlsym(lib, "XSync"));
        getImage = reinterpret_cast<decltype(getImage)>(dlsym(lib, "XGetImage"));
        if (openDisplay) display = openDisplay(nullptr);
    }
    ~XWindows()
    {
        if (display) closeDisplay(display);
    }
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    std::string Title(Window w)
    {
        Atom utf8 = internAtom(display, "UTF8_STRING", False);
        Atom name = internAtom(display, "_NET_WM_NAME", False);
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::string title;
        if (property(display, w, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
            data) {
            title.assign(reinterpret_cast<char*>(data), count);
            xfree(data);
        }
        return title;
    }
    // The first top-level window, in stacking order, that `pick` takes
    // (given its attributes); 0 when it takes none.
    Window First(const std::function<bool(Window, const XWindowAttributes&)>& pick)
    {
        if (!display) return 0;
        Window root = DefaultRootWindow(display), parent, *children = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (!queryTree(display, root, &root, &parent, &children, &n)) return 0;
        for (unsigned i = 0; i < n && !found; ++i) {
            XWindowAttributes a;
            if (attributes(display, children[i], &a) && pick(children[i], a)) found = children[i];
        }
        if (children) xfree(children);
        return found;
    }
    // A shown window whose title is `title` (or begins with it, with
    // `prefix`); 0 when there is none.
    Window Find(const std::string& title, wxRect* rect = nullptr, bool prefix = false)
    {
        return First([&](Window w, const XWindowAttributes& a) {
            if (a.map_state != IsViewable) return false;
            std::string t = Title(w);
            if (prefix ? t.compare(0, title.size(), title) != 0 : t != title) return false;
            if (rect) *rect = wxRect(a.x, a.y, a.width, a.height);
            return true;
        });
    }
    // A shown top-level window with a title other than the main window's;
    // 0 when there is none.
    Window FindOther(wxRect* rect)
    {
        return First([&](Window w, const XWindowAttributes& a) {
            if (a.map_state != IsViewable || a.override_redirect) return false;
            std::string title = Title(w);
            if (title.empty() || title == kenwiseTitle) return false;
            if (rect) *rect = wxRect(a.x, a.y, a.width, a.height);
            return true;
        });
    }
    // True while a popup menu (a shown window that the window manager does
    // not place) is on the screen.
    bool PopupShown()
    {
        return First([](Window, const XWindowAttributes& a) {
                   return a.map_state == IsViewable && a.override_redirect && a.width > 20 && a.height > 20;
               }) != 0;
    }
    bool WaitForPopup(bool shown, int ms)
    {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            if (PopupShown() == shown) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        } while (Clock::now() < end);
        return false;
    }
    bool WaitFor(const std::string& title, bool shown, int ms, wxRect* rect = nullptr, bool prefix = false)
    {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            if ((Find(title, rect, prefix) != 0) == shown) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < end);
        return false;
    }
    // Points of a drawing window that lie on its nodes' frames (dark blue
    // lines on the light canvas), below its menu and tool bars, a few
    // pixels inside each node: the top-left corner of every frame found.
    std::vector<wxPoint> NodePoints(Window w, const wxRect& rect)
    {
        std::vector<wxPoint> points;
        if (!getImage) return points;
        XImage* image = getImage(display, w, 0, 0, unsigned(rect.width), unsigned(rect.height), AllPlanes, ZPixmap);
        if (!image) return points;
        for (int y = 80; y + 10 < rect.height && points.size() < 6; ++y)
            for (int x = 2; x + 10 < rect.width && points.size() < 6; ++x) {
                unsigned long p = XGetPixel(image, x, y);
                int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
                if (!(b > 90 && r < 60 && g < 60)) continue;
                wxPoint inside(rect.x + x + 8, rect.y + y + 8);
                bool near = false;
                for (const wxPoint& q : points)
                    near = near || (std::abs(q.x - inside.x) < 40 && std::abs(q.y - inside.y) < 30);
                if (!near) points.push_back(inside);
            }
        image->f.destroy_image(image);
        return points;
    }
    // Gives a window the keyboard and points into it; waits `settleMs` for
    // the focus to arrive.
    void Focus(Window w, const wxRect& rect, int settleMs = 200)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(rect.GetX() + rect.GetWidth() / 2, rect.GetY() + rect.GetHeight() / 2);
        setFocus(display, w, RevertToPointerRoot, CurrentTime);
        sync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    }
    // Answers a message box of that title with Return, as a user does;
    // again while it stays (a box just mapped may not take the focus yet).
    bool Answer(const std::string& title)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            wxRect rect;
            Window w = Find(title, &rect);
            if (!w) return true;
            Focus(w, rect, 300);
            wxUIActionSimulator sim;
            sim.Char(WXK_RETURN);
            if (WaitFor(title, false, 3000)) return true;
        }
        return false;
    }
};

// Private settings and socket folders for a real kenwise_c started by the
// test or by its clients, and its windows; no other kenwise_c may be on
// the display when the test starts.
struct RealKenwiseTest : testing::Test {
    std::string settings = guiTempDir(), runtime = guiTempDir();
    XWindows x;

    void SetUp() override
    {
        ASSERT_TRUE(x.display) << "libX11 and the display";
        setenv("windir", settings.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ASSERT_EQ(0, x.Find(kenwiseTitle)) << "no other kenwise_c on this display";
    }
    void TearDown() override
    {
        unsetenv("windir");
        unsetenv("XDG_RUNTIME_DIR");
    }
    // Options > Configurations from the keyboard in the main window, as a
    // user opens it: true once the dialog is up.
    bool OpenConfigurations()
    {
        wxRect main;
        Window w = x.Find(kenwiseTitle, &main);
        if (!w) return false;
        x.Focus(w, main);
        wxUIActionSimulator sim;
        sim.Char('o', wxMOD_ALT);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sim.Char('c');
        return x.WaitFor("Configurations", true, 10000);
    }
};

#endif
