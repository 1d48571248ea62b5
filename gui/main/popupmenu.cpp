// Popup menus: the open-popup state, dismissal, and the choice check.
#include "gui/guipch.h"

#include "gui/main/popupmenu.h"

#include "diagrams/main.h"
#include "gui/main/mainapp.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

namespace {

// One open popup: what its choice is checked against once made.
class OpenPopup : public wxEvtHandler {
public:
    OpenPopup(wxWindow* owner, wxMenu& menu, PopupDelivery delivery)
        : owner_(owner), menu_(menu), delivery_(delivery), databaseOpen_(mainDbIsOpen() != 0),
          generation_(mainDbGeneration())
    {
    }

    // Pops the menu down: its loop sees it closed at its next pass.
    void Dismiss()
    {
        dismissed_ = true;
        if (menu_.m_menu && gtk_widget_get_visible(menu_.m_menu)) gtk_menu_popdown(GTK_MENU(menu_.m_menu));
    }
    bool OwnerGone() const { return !owner_; }
    int Choice() const { return choice_; }

    void OnMenu(wxCommandEvent& event)
    {
        // The choice stands only where the popup stands: its owner alive,
        // not dismissed, the same database as when it opened.
        bool databaseSame = (mainDbIsOpen() != 0) == databaseOpen_ && mainDbGeneration() == generation_;
        if (dismissed_ || !owner_ || owner_->IsBeingDeleted() || !databaseSame || mainExitRequested()) return;
        choice_ = event.GetId();
        if (delivery_ == PopupDelivery::Dispatch) event.Skip();
    }
    void OnOwnerDestroyed(wxWindowDestroyEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() == owner_.get()) Dismiss();
    }
    // The menu's items are the popup's own: the frame's update handlers for
    // the same ids must not enable or check them.
    void OnUpdateUI(wxUpdateUIEvent&) {}
    // A close of the popup's window while the popup is open would destroy
    // the window under the handler that waits for the popup: the popup is
    // closed instead, and the window's close asked again from the main loop
    // once the popup's loop has returned.
    void OnTopClose(wxCloseEvent& event)
    {
        if (event.CanVeto()) event.Veto();
        Dismiss();
        wxWeakRef<wxWindow> top(top_);
        bool force = !event.CanVeto();
        if (wxTheApp)
            wxTheApp->CallAfter([top, force] {
                if (top && !top->IsBeingDeleted()) top->Close(force);
            });
    }
    void SetTop(wxWindow* top) { top_ = top; }
    wxWindow* Top() const { return top_; }

private:
    wxWeakRef<wxWindow> owner_, top_;
    wxMenu& menu_;
    PopupDelivery delivery_;
    bool databaseOpen_;
    unsigned generation_;
    bool dismissed_ = false;
    int choice_ = wxID_NONE;
};

// The popups open now, innermost last.
std::vector<OpenPopup*>& openPopups()
{
    static std::vector<OpenPopup*> open;
    return open;
}

void bindChoice(wxMenu& menu, OpenPopup& popup, bool bind)
{
    if (bind)
        menu.Bind(wxEVT_MENU, &OpenPopup::OnMenu, &popup);
    else
        menu.Unbind(wxEVT_MENU, &OpenPopup::OnMenu, &popup);
    for (wxMenuItem* item : menu.GetMenuItems())
        if (wxMenu* sub = item->GetSubMenu()) bindChoice(*sub, popup, bind);
}

}  // namespace

PopupResult guiPopupMenu(wxWindow* owner, wxMenu& menu, const wxPoint& at, PopupDelivery delivery)
{
    PopupResult result;
    if (!owner || owner->IsBeingDeleted() || mainExitRequested()) return result;
    OpenPopup popup(owner, menu, delivery);
    bindChoice(menu, popup, true);
    owner->Bind(wxEVT_DESTROY, &OpenPopup::OnOwnerDestroyed, &popup);
    if (delivery == PopupDelivery::Return) owner->Bind(wxEVT_UPDATE_UI, &OpenPopup::OnUpdateUI, &popup);
    wxWindow* top = wxGetTopLevelParent(owner);
    popup.SetTop(top);
    if (top) top->Bind(wxEVT_CLOSE_WINDOW, &OpenPopup::OnTopClose, &popup);
    openPopups().push_back(&popup);
    owner->PopupMenu(&menu, at.x, at.y);
    auto& open = openPopups();
    open.erase(std::remove(open.begin(), open.end(), &popup), open.end());
    bindChoice(menu, popup, false);
    if (wxWindow* t = popup.Top()) t->Unbind(wxEVT_CLOSE_WINDOW, &OpenPopup::OnTopClose, &popup);
    if (popup.OwnerGone()) {
        result.ownerGone = true;
        return result;
    }
    owner->Unbind(wxEVT_DESTROY, &OpenPopup::OnOwnerDestroyed, &popup);
    if (delivery == PopupDelivery::Return) owner->Unbind(wxEVT_UPDATE_UI, &OpenPopup::OnUpdateUI, &popup);
    result.choice = popup.Choice();
    return result;
}

bool guiPopupOpen() { return !openPopups().empty(); }

void guiPopupDismiss()
{
    for (OpenPopup* p : std::vector<OpenPopup*>(openPopups())) p->Dismiss();
}
