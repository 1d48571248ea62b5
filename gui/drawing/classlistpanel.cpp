/*
 * Draws the class browser's text lists and runs the three panels built on them: the class picker,
 * the member list that steers the source view, and the friends list. Rows on screen and engine
 * item numbers are separate numberings, joined by an index vector, except in the picker, where
 * they are equal. A right click turns its row into an engine number, gets an entity handle for it
 * and stores that in ClassBrowserCurrentEntity before the popup opens, because the popup works on
 * that global. A zero handle ends the action.
 */
#include "gui/drawing/classlistpanel.h"

#include "foundation/str.h"
#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/classcolumns.h"
#include "gui/drawing/membertree.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/source/sourcetextview.h"

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

wxFont listFont() { return wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL); }

const wxColour kNavy(0, 0, 128);

}  // namespace

// ---- ClassListCanvas ------------------------------------------------------------------

ClassListCanvas::ClassListCanvas(wxWindow* parent)
    : wxVListBox(parent, wxID_ANY, wxDefaultPosition, wxSize(100, 150), wxBORDER_SIMPLE, "panel")
{
    SetFont(listFont());
    SetBackgroundColour(*wxWHITE);
    SetSelectionBackground(kNavy);
}

// Replaces all rows and drops the grey marks, so SetGrey has to come after this call. A selection
// past the new end is cleared; one within range stays on its row number, whatever text is there
// now.
void ClassListCanvas::SetTexts(const std::vector<wxString>& texts, const std::vector<wxString>& kinds)
{
    texts_ = texts;
    kinds_ = kinds;
    grey_.clear();
    kindWidth_ = 0;
    // The kind column gets one fixed width, measured in the list's font, so that the names after
    // it line up.
    if (!kinds_.empty()) kindWidth_ = GetTextExtent("Function").x + 15;
    SetItemCount(texts_.size());
    if (GetSelection() >= static_cast<int>(texts_.size())) SetSelection(wxNOT_FOUND);
    RefreshAll();
}

// Only the height of the point counts, so a click to the right of a short text still hits its row;
// below the last row the answer is -1.
int ClassListCanvas::RowAt(const wxPoint& p) const
{
    int n = VirtualHitTest(p.y);
    return n == wxNOT_FOUND ? -1 : n;
}

// The two extra pixels leave one above and one below the text, which OnDrawItem draws at y + 1.
wxCoord ClassListCanvas::OnMeasureItem(size_t) const { return GetCharHeight() + 2; }

void ClassListCanvas::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    // Other rows need no painting here, since the window's white background shows through.
    if (IsSelected(n)) {
        dc.SetBrush(wxBrush(kNavy));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
    }
}

void ClassListCanvas::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    dc.SetFont(GetFont());
    bool selected = IsSelected(n);
    // grey_ is empty after SetTexts and may be shorter than the list, hence the bounds check; a
    // row without a mark is drawn black.
    bool grey = n < grey_.size() && grey_[n];
    // Selection wins over grey, as light grey would be hard to read on navy.
    dc.SetTextForeground(selected ? *wxWHITE : grey ? *wxLIGHT_GREY : *wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    int x = rect.x + 2;
    if (n < kinds_.size()) {
        dc.DrawText(kinds_[n], x, rect.y + 1);
        x += kindWidth_;
    }
    if (n < texts_.size()) dc.DrawText(texts_[n], x, rect.y + 1);
}

// ---- Find tab -------------------------------------------------------------------------

ClassFindPanel::ClassFindPanel(wxWindow* parent, ClassBrowserFrame* frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), frame_(frame)
{
    SetFont(listFont());
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(this, wxID_ANY, wxEmptyString);
    // Set after the font, so that the label is measured in it and never cut.
    label->SetFont(GetFont());
    label->SetLabel("Center To:");
    top->Add(label, 0, wxLEFT | wxTOP, 10);
    // Without wxTE_PROCESS_ENTER the field would not send the wxEVT_TEXT_ENTER event bound below.
    field_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                            wxDefaultValidator, "text");
    top->Add(field_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    list_ = new ClassListCanvas(this);
    top->Add(list_, 1, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    newBrowse_ = new wxButton(this, wxID_ANY, "New Browse");
    view_ = new wxButton(this, wxID_ANY, "View Class");
    buttons->AddStretchSpacer();
    buttons->Add(newBrowse_, 0, wxRIGHT, 10);
    buttons->Add(view_, 0);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
    newBrowse_->Disable();
    view_->Disable();

    // Names go in by class number, so row k is class k. The rest of the panel hands row numbers
    // straight to the engine, so sorting or filtering the rows here would need an index vector as
    // in the other panels.
    std::vector<wxString> names;
    int n = engine::classCount();
    for (int i = 0; i < n; i++) names.push_back(guiString(engine::className(i)));
    list_->SetTexts(names);

    field_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { CenterTo(field_->GetValue()); });
    field_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ViewClass(); });
    view_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ViewClass(); });
    newBrowse_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NewBrowse(); });
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { ViewClass(); });
    list_->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
        int k = list_->RowAt(e.GetPosition());
        if (k < 0) return;
        // Selects the row first, so that the highlight and the buttons agree with the class the
        // popup is about.
        SelectClass(k);
        EntityHandle cls = engine::rememberClass(k);
        if (!cls) return;
        ClassBrowserCurrentEntity = cls;
        classEntityPopup(list_, list_->Text(k), e.GetPosition());
    });
}

int ClassFindPanel::Selected() const { return list_->GetSelection(); }

void ClassFindPanel::UpdateButtons()
{
    int k = Selected();
    bool on = k >= 0 && engine::classIsBrowsable(k);
    view_->Enable(on);
    newBrowse_->Enable(on);
}

// Setting the selection from code sends no wxEVT_LISTBOX, so the buttons are updated here by hand.
// The list scrolls to one row above the target, which keeps its predecessor in view.
void ClassFindPanel::SelectClass(int n)
{
    if (n < 0 || n >= static_cast<int>(list_->Count())) return;
    list_->SetSelection(n);
    list_->ScrollToRow(n > 0 ? n - 1 : 0);
    UpdateButtons();
}

// Runs on each change of the field. With Alpha, Beta and Gamma, "b" passes Alpha and stops at
// Beta, while "z" ends on Gamma because the loop halts at n - 1.
void ClassFindPanel::CenterTo(const wxString& text)
{
    int n = static_cast<int>(list_->Count());
    if (n == 0) return;
    std::string x(text.utf8_str());
    // The class list is sorted by name: the first class not less than the
    // text, the last one when every name is less.
    int i = 0;
    while (i < n - 1 && strICmp(std::string(list_->Text(i).utf8_str()).c_str(), x.c_str()) < 0) i++;
    SelectClass(i);
}

// Enter and a double click come here even while the View button is disabled; ShowClass then
// refuses a class that cannot be browsed.
void ClassFindPanel::ViewClass()
{
    int k = Selected();
    EntityHandle cls = k >= 0 ? engine::rememberClass(k) : EntityHandle();
    if (!cls) return;
    ClassBrowserCurrentEntity = cls;
    frame_->ShowClass(ClassBrowserCurrentEntity, 2);
}

ClassBrowserFrame* ClassFindPanel::NewBrowse()
{
    int k = Selected();
    EntityHandle cls = k >= 0 ? engine::rememberClass(k) : EntityHandle();
    if (!cls) return nullptr;
    ClassBrowserCurrentEntity = cls;
    // The null parent makes this a window of its own, which does not close with the present one.
    // It is still hidden, so it can be placed first: next to a browser at (100, 100) it lands at
    // (110, 125).
    auto* b = new ClassBrowserFrame(nullptr, ClassBrowserCurrentEntity, CLASSTAB_MEMBERS);
    CentreOnWorkArea(b);
    b->Move(frame_->GetPosition() + wxPoint(10, 25));
    b->Show();
    return b;
}

// ---- Source tab member list ---------------------------------------------------------

MemberListPanel::MemberListPanel(wxWindow* parent, ClassBrowserFrame* frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), frame_(frame)
{
    SetFont(listFont());
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The order matters: selection index 1 is tested as "Definition" throughout this panel.
    wxString items[] = {"Declaration", "Definition"};
    choice_ = new wxRadioBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 2, items, 1,
                             wxRA_SPECIFY_ROWS, wxDefaultValidator, "radioBox");
    top->Add(choice_, 0, wxLEFT, 10);
    list_ = new ClassListCanvas(this);
    top->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(top);
    choice_->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { LocationChoice(); });
    // The event is not skipped, so the list box's own click handling does not select the row;
    // SelectRow decides and can turn down a grey one.
    list_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        int k = list_->RowAt(e.GetPosition());
        if (k >= 0) SelectRow(k);
    });
    // Swallows the double click for the same reason: the list box's own handler could select a row
    // past the check in SelectRow.
    list_->Bind(wxEVT_LEFT_DCLICK, [](wxMouseEvent&) {});
    list_->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
        int k = list_->RowAt(e.GetPosition());
        int m = MemberAt(k);
        EntityHandle member = m >= 0 ? engine::rememberClassMember(memberList_, m) : EntityHandle();
        if (!member) return;
        ClassBrowserCurrentEntity = member;
        classEntityPopup(list_, guiString(names_[m]), e.GetPosition());
    });
}

void MemberListPanel::Reset()
{
    tree_ = nullptr;
    memberList_ = 0;
    names_.clear();
    nameOrder_.clear();
    shown_.clear();
    hasDefinition_.clear();
    list_->SetTexts({});
}

// The tree pointer is kept for later ApplyShownClasses calls, so the tree must live until another
// load or Reset replaces it. Without a tree or root the list stays empty.
void MemberListPanel::LoadMembers(MemberTree* tree)
{
    Reset();
    tree_ = tree;
    if (!tree_ || !tree_->Root()) return;
    memberList_ = tree_->Root()->memberList;
    names_ = engine::classMemberNames(memberList_);
    // names_ and hasDefinition_ are indexed by member number and stay in engine order; sorting
    // touches nameOrder_ alone. As that starts ascending and the sort is stable, members of the
    // same name keep their engine order.
    for (int m = 0; m < static_cast<int>(names_.size()); m++) {
        nameOrder_.push_back(m);
        hasDefinition_.push_back(engine::classMemberHasDefinition(memberList_, m));
    }
    classNameSort(nameOrder_, names_);
    ApplyShownClasses();
}

void MemberListPanel::ApplyShownClasses()
{
    // Starts from the full sorted order each time, not from the last result, so members hidden
    // earlier can come back.
    shown_ = MemberTree::ShownOf(tree_, nameOrder_);
    Refill();
}

void MemberListPanel::Refill()
{
    std::vector<wxString> texts;
    std::vector<bool> grey;
    bool definition = choice_->GetSelection() == 1;
    for (int m : shown_) {
        texts.push_back(guiString(names_[m]));
        // Grey marks a member without a definition, and only while Definition is chosen.
        grey.push_back(definition && !hasDefinition_[m]);
    }
    int sel = list_->GetSelection();
    list_->SetTexts(texts);
    // Must follow SetTexts, which clears the marks.
    list_->SetGrey(grey);
    if (sel >= 0 && sel < static_cast<int>(texts.size())) list_->SetSelection(sel);
    list_->RefreshAll();
}

// Answers false when the engine knows no place for the member or the file does not open. The file
// has to be open before the line is sought, since the line number belongs to it.
bool MemberListPanel::ShowMember(int m, bool definition, bool quiet)
{
    engine::MemberPlace place =
        definition ? engine::classMemberDefinition(memberList_, m) : engine::classMemberDeclaration(memberList_, m);
    if (!place.fileHandle) return false;
    SourceTextView* view = frame_->SourceView();
    std::string failure;
    // In quiet mode the view gets a string to put its failure text in; otherwise it gets null.
    if (!view || !view->OpenFile(place.file, quiet ? &failure : nullptr)) return false;
    long line = static_cast<long>(place.line);
    view->GoToLine(line, false);
    view->SelectName(line, names_[m]);
    return true;
}

void MemberListPanel::ShowFirstMember(bool quiet)
{
    if (shown_.empty()) return;
    list_->SetSelection(0);
    ShowMember(shown_[0], choice_->GetSelection() == 1, quiet);
    list_->RefreshAll();
}

// A grey row is refused before anything changes, so the earlier selection and source stay. True
// means that the row was accepted, even if its source could not be shown.
bool MemberListPanel::SelectRow(int k)
{
    int m = MemberAt(k);
    if (m < 0) return false;
    bool definition = choice_->GetSelection() == 1;
    if (definition && !hasDefinition_[m]) return false;
    list_->SetSelection(k);
    ShowMember(m, definition);
    list_->RefreshAll();
    return true;
}

// Switching keeps the rows and their order, so the selected row is still the same member after
// Refill. It is then shown at its other place, or deselected when Definition is chosen and it has
// none.
void MemberListPanel::LocationChoice()
{
    bool definition = choice_->GetSelection() == 1;
    Refill();
    int m = MemberAt(list_->GetSelection());
    if (m >= 0) {
        if (definition && !hasDefinition_[m])
            list_->SetSelection(wxNOT_FOUND);
        else
            ShowMember(m, definition);
    }
    list_->RefreshAll();
}

// ---- Friends tab ----------------------------------------------------------------------

FriendsPanel::FriendsPanel(wxWindow* parent, ClassBrowserFrame* frame, EntityHandle cls)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), frame_(frame)
{
    SetFont(listFont());
    auto* top = new wxBoxSizer(wxVERTICAL);
    list_ = new ClassListCanvas(this);
    top->Add(list_, 1, wxEXPAND | wxALL, 10);
    SetSizer(top);
    auto friendAt = [this](const wxPoint& p) {
        int k = list_->RowAt(p);
        return k >= 0 && k < static_cast<int>(order_.size()) ? order_[k] : -1;
    };
    // friendAt is captured by copy because the handlers outlive this constructor, where it is a
    // local.
    list_->Bind(wxEVT_LEFT_DOWN, [this, friendAt](wxMouseEvent& e) {
        int f = friendAt(e.GetPosition());
        if (f < 0) return;
        list_->SetSelection(list_->RowAt(e.GetPosition()));
        if (EntityHandle chosen = engine::rememberClassFriend(cls_, f)) {
            ClassBrowserCurrentEntity = chosen;
            // A class browser can exist without a main window, so there may be no views to bring
            // in step.
            if (theMainFrame) theMainFrame->SyncViewsToEntity(ClassBrowserCurrentEntity);
        }
        list_->RefreshAll();
    });
    list_->Bind(wxEVT_RIGHT_DOWN, [this, friendAt](wxMouseEvent& e) {
        int f = friendAt(e.GetPosition());
        if (f < 0) return;
        list_->SetSelection(list_->RowAt(e.GetPosition()));
        list_->RefreshAll();
        EntityHandle chosen = engine::rememberClassFriend(cls_, f);
        if (!chosen) return;
        ClassBrowserCurrentEntity = chosen;
        classEntityPopup(list_, guiString(names_[f]), e.GetPosition());
    });
    // Comes last because it fills list_.
    SetClass(cls);
}

// names_ and codes_ keep the engine's numbering, which rememberClassFriend expects, and order_
// maps rows to it. Friends Widget and Anchor give order_ {1, 0}, so a click on row 0 means friend
// 1. A class without friends ends with an empty list, as the old entries are cleared first.
void FriendsPanel::SetClass(EntityHandle cls)
{
    cls_ = cls;
    names_.clear();
    codes_.clear();
    order_.clear();
    if (engine::classFriendCount(cls) > 0) {
        engine::classFriends(cls, &names_, &codes_);
        for (int i = 0; i < static_cast<int>(names_.size()); i++) order_.push_back(i);
        classNameSort(order_, names_);
    }
    std::vector<wxString> texts, kinds;
    for (int f : order_) {
        texts.push_back(guiString(names_[f]));
        kinds.push_back(guiString(engine::memberAttributeName(codes_[f])));
    }
    list_->SetTexts(texts, kinds);
}
