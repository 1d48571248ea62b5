// The class browser's plain lists: the Find tab's list of every class (with
// the "Center To:" search and the View Class / New Browse buttons), the
// Source tab's member list (with the Declaration / Definition choice) and
// the Friends tab's list. All three draw their rows themselves in the
// browser's font through one list class.
#ifndef KENWISE_GUI_DRAWING_CLASSLISTPANEL_H
#define KENWISE_GUI_DRAWING_CLASSLISTPANEL_H

#include "gui/main/engine.h"

#include <wx/panel.h>
#include <wx/vlbox.h>

#include <string>
#include <vector>

class wxButton;
class wxRadioBox;
class wxTextCtrl;
class ClassBrowserFrame;
class MemberTree;
class SourceTextView;

// A list of texts, one row per character height, the selected row white on
// navy; rows can be greyed, and a second column (kind words) can precede the
// texts.
class ClassListCanvas : public wxVListBox {
public:
    ClassListCanvas(wxWindow* parent);
    void SetTexts(const std::vector<wxString>& texts, const std::vector<wxString>& kinds = {});
    void SetGrey(const std::vector<bool>& grey) { grey_ = grey; }
    const wxString& Text(size_t n) const { return texts_[n]; }
    size_t Count() const { return texts_.size(); }
    // The row under a point of the list, -1 for none.
    int RowAt(const wxPoint& p) const;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    std::vector<wxString> texts_, kinds_;
    std::vector<bool> grey_;
    int kindWidth_ = 0;
};

class ClassFindPanel : public wxPanel {
public:
    ClassFindPanel(wxWindow* parent, ClassBrowserFrame* frame);
    // Selects class n of the class list and shows it in view.
    void SelectClass(int n);
    int Selected() const;
    // The incremental search of the "Center To:" field.
    void CenterTo(const wxString& text);
    // Enter, "View Class": the selected class in this window; "New Browse":
    // in a new window beside this one.
    void ViewClass();
    ClassBrowserFrame* NewBrowse();
    ClassListCanvas* List() { return list_; }
    wxTextCtrl* Field() { return field_; }
    wxButton* ViewButton() { return view_; }
    wxButton* NewButton() { return newBrowse_; }

private:
    void UpdateButtons();
    ClassBrowserFrame* frame_;
    wxTextCtrl* field_;
    ClassListCanvas* list_;
    wxButton* view_;
    wxButton* newBrowse_;
};

class MemberListPanel : public wxPanel {
public:
    MemberListPanel(wxWindow* parent, ClassBrowserFrame* frame);
    void Reset();
    // The members of the tree's root member list, sorted by name.
    void LoadMembers(MemberTree* tree);
    // Keeps the members whose class is shown, in name order.
    void ApplyShownClasses();
    // Selects the first shown member and shows its location. With `quiet`
    // a source that cannot be shown is said in the source view's file line;
    // nobody is asked where it went.
    void ShowFirstMember(bool quiet = false);
    // Selects shown row k and shows its declaration or definition (by the
    // radio box); false, changing nothing, for "Definition" on a member
    // without one.
    bool SelectRow(int k);
    // The radio box changed: shows the selected member again.
    void LocationChoice();
    ClassListCanvas* List() { return list_; }
    wxRadioBox* Choice() { return choice_; }
    int ShownCount() const { return static_cast<int>(shown_.size()); }
    int MemberAt(int k) const { return k >= 0 && k < ShownCount() ? shown_[k] : -1; }

private:
    void Refill();
    bool ShowMember(int member, bool definition, bool quiet = false);
    ClassBrowserFrame* frame_;
    wxRadioBox* choice_;
    ClassListCanvas* list_;
    MemberTree* tree_ = nullptr;
    int memberList_ = 0;
    std::vector<std::string> names_;
    std::vector<int> nameOrder_, shown_;
    std::vector<bool> hasDefinition_;
};

class FriendsPanel : public wxPanel {
public:
    FriendsPanel(wxWindow* parent, ClassBrowserFrame* frame, EntityHandle cls);
    void SetClass(EntityHandle cls);
    ClassListCanvas* List() { return list_; }
    int Count() const { return static_cast<int>(names_.size()); }

private:
    ClassBrowserFrame* frame_;
    EntityHandle cls_ = 0;
    ClassListCanvas* list_;
    std::vector<std::string> names_;
    std::vector<int> codes_, order_;
};

#endif
