// SplashFrame: the window shown while kenwise_c starts: the logo, the
// program's title, a notice line and its version. Any mouse event over it
// hides it once the main frame exists.
#ifndef KENWISE_GUI_MAIN_SPLASHFRAME_H
#define KENWISE_GUI_MAIN_SPLASHFRAME_H

#include <wx/frame.h>

class SplashFrame : public wxFrame {
public:
    SplashFrame();

private:
    void OnMouse(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);
};

// The title, notice and version lines that the splash and About show.
extern const char* const kenwiseTitle;  // "Kenwise for C++"
extern const char* const kenwiseNotice;

// The logo bitmap (164 x 125).
class wxBitmap;
wxBitmap kenwiseLogo();

// Puts the logo, title, notice and version on a panel (in the 12-point roman
// font) and answers the vertical sizer holding them, for the caller to
// finish and set.
class wxBoxSizer;
wxBoxSizer* kenwiseBrandBox(wxWindow* panel);

#endif
