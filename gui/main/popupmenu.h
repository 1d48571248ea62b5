// Popup menus. The toolkit runs each popup in a loop of its own, which the
// main loop cannot see: timers, socket input, signals and CallAfter calls
// all run inside it, and the loop returns into the handler that opened the
// popup only once the menu has closed. Every popup of the program opens
// through guiPopupMenu, which keeps the one "popup open" state that the
// exit, the close and the client commands ask before they change what a
// popup belongs to:
// - guiPopupOpen() is true while a popup's loop runs; guiPopupDismiss()
//   closes the open popups unchosen (their loops return at their next pass);
// - a close of the window a popup belongs to closes the popup first and
//   asks the window's close again from the main loop, once the popup's loop
//   (and the handler waiting in it) has returned;
// - a popup whose owner is destroyed is dismissed with it, and a choice made
//   after its owner has gone, after a dismissal, or once the database it was
//   opened on was closed or replaced, is dropped;
// - no popup opens once the program is ending.
#ifndef KENWISE_GUI_MAIN_POPUPMENU_H
#define KENWISE_GUI_MAIN_POPUPMENU_H

#include <wx/defs.h>
#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

struct PopupResult {
    // The id of the item chosen; wxID_NONE when none was, or the choice was
    // dropped.
    int choice = wxID_NONE;
    // The owner was destroyed while the popup was open: the caller returns
    // at once, touching nothing of it (it may be the caller itself).
    bool ownerGone = false;
};

enum class PopupDelivery {
    Dispatch,  // the chosen item's menu event goes on to the owner's handlers
    Return,    // the choice is only returned, no menu event is delivered
};

// Shows `menu` at `at` (the owner's client coordinates) and returns once it
// has closed. The menu must outlive the call (the caller's own object).
PopupResult guiPopupMenu(wxWindow* owner, wxMenu& menu, const wxPoint& at,
                         PopupDelivery delivery = PopupDelivery::Return);

// True while a popup menu is open.
bool guiPopupOpen();
// Closes every open popup unchosen.
void guiPopupDismiss();

#endif
