/*
 * Runs the class browser window, a notebook showing one class's members, source, base and derived
 * drawings and friends, plus a Find page. history_ has one entry for each class browsed to, with
 * its MemberTree, and browseIndex_ picks the current one. ShowClass, Back, Forward and
 * SelectHistory lead to LoadClass, which hands the current class and tree to the panels. The popup
 * functions take their entity from the global ClassBrowserCurrentEntity, so it must be set before
 * they are called. Frames enter classBrowserList when built and leave it when closed or destroyed.
 */
#include "gui/drawing/classbrowserframe.h"

#include "foundation/mem.h"
#include "gui/drawing/classbrowserhistory.h"
#include "gui/drawing/classlistpanel.h"
#include "gui/drawing/classmembersgrid.h"
#include "gui/drawing/classprintout.h"
#include "gui/drawing/diagramcanvas.h"
#include "gui/drawing/drawingprintout.h"
#include "gui/drawing/inheritedmembersgrid.h"
#include "gui/drawing/membertree.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/prompt.h"
#include "gui/main/popupmenu.h"
#include "gui/main/windowservices.h"
#include "gui/drawing/drawingopen.h"
#include "gui/source/sourceprintout.h"
#include "gui/source/sourcetextview.h"
#include "gui/source/sourcetool.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>

// The entity the popup functions act on. It is shared between windows and holds whatever was
// written last, so code that lets events run in between must keep its own copy, as
// classEntityPopup does.
EntityHandle ClassBrowserCurrentEntity = 0;

namespace {

const int kUnit = 30;  // drawings scroll in units of 30 pixels

// Tab ids in the order the tabs are shown.
const int kTabOrder[] = {CLASSTAB_MEMBERS, CLASSTAB_SOURCE,  CLASSTAB_BASE,
                         CLASSTAB_DERIVED, CLASSTAB_FRIENDS, CLASSTAB_FIND};
// Index i means the same page here, in kTabOrder and in the constructor's pages array, and the
// loops over them stop at 6. A new or moved tab has to be changed in all of these places.
const char* const kTabLabels[] = {"Members", "Source", "Base", "Derived", "Friends", "Find"};

// A splitter whose panes can never be closed by a double click on the sash.
wxSplitterWindow* makeSplitter(wxWindow* parent)
{
    auto* s = new wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE,
                                   "splitter");
    // With a minimum above zero the sash cannot be dragged until a pane disappears. FitPanes reads
    // this value back as the lower limit for both panes.
    s->SetMinimumPaneSize(50);
    s->Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& e) { e.Veto(); });
    s->Bind(wxEVT_SPLITTER_UNSPLIT, [](wxSplitterEvent& e) { e.Veto(); });
    return s;
}

// Holds the open windows when there is no main frame to keep the list.
ClassBrowserList g_ownList;

}  // namespace

ClassBrowserList& classBrowserList() { return theMainFrame ? theMainFrame->ClassBrowsers() : g_ownList; }

std::vector<ClassBrowserFrame*> classBrowsersOpen()
{
    // The list holds top-level windows in general, so the cast picks out the class browsers and
    // keeps their order.
    std::vector<ClassBrowserFrame*> out;
    for (wxTopLevelWindow* w : classBrowserList().Windows())
        if (auto* b = dynamic_cast<ClassBrowserFrame*>(w)) out.push_back(b);
    return out;
}

ClassBrowserFrame* classBrowserOpen(int tab, EntityHandle cls)
{
    // Without classes there is nothing to show, so callers must expect a null result.
    if (engine::classCount() <= 0) {
        promptMessage("No Classes or Structs in the database", "None Available", wxOK, theMainFrame);
        return nullptr;
    }
    // The frame has no parent and is not deleted here: wx destroys it once it is closed, see
    // OnClose.
    auto* b = new ClassBrowserFrame(nullptr, cls, tab);
    CentreOnWorkArea(b);
    b->Show();
    b->Raise();
    return b;
}

// The popups of the other windows open class browsers through this.
void classBrowserOpenForEntity(EntityHandle handle)
{
    // Handles that cannot be browsed are ignored, so callers need not test them first.
    if (!engine::isBrowsableClass(handle)) return;
    classBrowserOpen(CLASSTAB_MEMBERS, handle);
}

// ---- entity popup ---------------------------------------------------------------------

wxMenu* classEntityPopupMenu(const wxString& grepText, bool separator)
{
    // The caller owns the returned menu. Its item ids are a contract with classEntityPopupCommand,
    // which has to decode the same ranges.
    EntityHandle e = ClassBrowserCurrentEntity;
    auto* menu = new wxMenu;
    std::vector<std::string> texts;
    std::vector<char> enabled;
    std::vector<int> views;
    // The three arrays run in parallel, one element for each view. View 12 becomes item 1012, and
    // the command handler subtracts 1000 to get the view back.
    int count = engine::viewEntries(e, &texts, &enabled, &views);
    for (int i = 0; i < count && i < static_cast<int>(texts.size()); i++)
        menu->Append(1000 + views[i], guiString(texts[i]))->Enable(enabled[i] != 0);
    // separator asks for the dividing line even when the entity has no views above it.
    if (count > 0 || separator) menu->AppendSeparator();
    if (engine::isClass(e)) {
        menu->Append(8020, "Browse Class")->Enable(engine::isBrowsableClass(e));
        menu->AppendSeparator();
    }
    if (engine::isClassMember(e)) {
        menu->Append(8021, "Browse Parent Class")->Enable(engine::hasParentClass(e));
        menu->AppendSeparator();
    }
    menu->Append(8000, "View Source File")->Enable(engine::hasSourceFile(e));
    menu->Append(8003, drawingGrepLabel(std::string(grepText.utf8_str())));
    // A tool numbered 4 becomes item 3004. Tools with needsCur are greyed here, and those with
    // needsDecl need an entity with a source file.
    if (theMainFrame && theMainFrame->Settings())
        for (const SourceToolItem& tool : sourcePopupTools(*theMainFrame->Settings()))
            menu->Append(3000 + tool.number, guiString(EscapeMenuLabel(tool.label)))
                ->Enable(!tool.needsCur && (!tool.needsDecl || engine::hasSourceFile(e)));
    return menu;
}

void classEntityPopup(wxWindow* win, const wxString& grepText, const wxPoint& pos, bool separator)
{
    // The entity is copied first: the popup's loop may see another window
    // take the current entity, and the choice is for this one.
    EntityHandle entity = ClassBrowserCurrentEntity;
    // A popup menu belongs to no menu bar, so it is freed here when the function returns.
    std::unique_ptr<wxMenu> menu(classEntityPopupMenu(grepText, separator));
    PopupResult r = guiPopupMenu(win, *menu, pos + wxPoint(1, 1));
    // If the window went away while the menu was up, or nothing was picked, the choice is dropped
    // and the current entity is left as it is.
    if (r.ownerGone || r.choice == wxID_NONE) return;
    ClassBrowserCurrentEntity = entity;
    classEntityPopupCommand(r.choice);
}

void classEntityPopupCommand(int id)
{
    // Views are tested by range first and the fixed ids by value. The tool range comes last
    // because it has no upper end: 8000 is also above 3000 and would otherwise be taken for a
    // tool.
    EntityHandle e = ClassBrowserCurrentEntity;
    if (id > 1000 && id < 2000) {
        drawingOpen(id - 1000, e);
    } else if (id == 8000) {
        if (windowServices().openEntitySource) windowServices().openEntitySource(e, classHandleName(e).c_str());
    } else if (id == 8003) {
        if (theMainFrame) theMainFrame->OpenHyperGrep(classHandleName(e).c_str());
    } else if (id == 8020) {
        classBrowserOpenForEntity(e);
    } else if (id == 8021) {
        // The parent becomes the current entity before its browser opens; with no parent the
        // command does nothing.
        if (EntityHandle parent = engine::rememberParentClass(e)) {
            ClassBrowserCurrentEntity = parent;
            classBrowserOpenForEntity(ClassBrowserCurrentEntity);
        }
    } else if (id > 3000 && theMainFrame && theMainFrame->Settings()) {
        std::string command;
        std::vector<std::string> arguments;
        if (drawingToolCommand(*theMainFrame->Settings(), id - 3000, e, &command, &arguments))
            theMainFrame->RunTool(command, arguments);
    }
}

// ---- drawing panel --------------------------------------------------------------------

ClassDrawingPanel::ClassDrawingPanel(wxWindow* parent, EntityHandle cls, int view)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    hbar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    vbar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    // The thumb track event moves the drawing while the thumb is being dragged, the changed event
    // once a movement has ended.
    hbar_->Bind(wxEVT_SCROLL_CHANGED, &ClassDrawingPanel::OnScroll, this);
    hbar_->Bind(wxEVT_SCROLL_THUMBTRACK, &ClassDrawingPanel::OnScroll, this);
    vbar_->Bind(wxEVT_SCROLL_CHANGED, &ClassDrawingPanel::OnScroll, this);
    vbar_->Bind(wxEVT_SCROLL_THUMBTRACK, &ClassDrawingPanel::OnScroll, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { LayoutCanvas(); });
    // Must come after both bars exist, because SetClass resets their positions and lays them out.
    SetClass(cls, view);
}

void ClassDrawingPanel::SetClass(EntityHandle cls, int view)
{
    // A double click on the old canvas re-targets the browser from within
    // that canvas's own handler: retired, not destroyed under it.
    if (canvas_) canvas_->Retire();
    cls_ = cls;
    view_ = view;
    canvas_ = new DiagramCanvas(this, cls, view, nullptr);
    // onClassDoubleClick is looked up at the time of the click, so the owner can set it after the
    // panel, and its first canvas, have been made.
    canvas_->onTreeDoubleClick = [this](EntityHandle h) {
        if (onClassDoubleClick) onClassDoubleClick(h);
    };
    // The wheel scrolls the drawing as in a drawing window: Shift sideways.
    canvas_->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        // The delta is the divisor below, so an event without one is dropped.
        if (e.GetWheelDelta() == 0) return;
        bool sideways = e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
        // Turning the wheel away from the user gives a positive rotation but has to lower the
        // thumb position, hence the minus sign. With a rotation of 120, a delta of 120 and 3 lines
        // the result is -3, which is 90 pixels up. On the horizontal axis positive means right, so
        // the sign is turned back.
        int steps = -(e.GetWheelRotation() / e.GetWheelDelta()) * std::max(1, e.GetLinesPerAction());
        if (sideways) steps = -steps;
        wxScrollBar* bar = sideways || e.ShiftDown() ? hbar_ : vbar_;
        // The thumb's last position is the range less the thumb size: a range of 34 with a thumb
        // of 14 stops at 20.
        int top = std::max(0, bar->GetRange() - bar->GetThumbSize());
        bar->SetThumbPosition(std::min(top, std::max(0, bar->GetThumbPosition() + steps)));
        // SetThumbPosition sends no scroll event, so the handler is called directly; it does not
        // look at the event's contents.
        wxScrollEvent moved;
        OnScroll(moved);
    });
    // The new drawing starts at its top left corner. This has to precede LayoutCanvas, which keeps
    // the thumb positions it finds.
    hbar_->SetThumbPosition(0);
    vbar_->SetThumbPosition(0);
    LayoutCanvas();
}

void ClassDrawingPanel::LayoutCanvas()
{
    if (!canvas_) return;
    wxSize size = GetClientSize();
    int bar = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
    // GetMetric gives -1 when the platform does not know the size, so a usual bar width is used
    // instead.
    if (bar <= 0) bar = 16;
    // The canvas takes the client area less a strip for each bar, and stays at least one pixel
    // wide and high while the panel is still tiny.
    int w = std::max(1, size.x - bar), h = std::max(1, size.y - bar);
    canvas_->SetSize(0, 0, w, h);
    hbar_->SetSize(0, h, w, bar);
    vbar_->SetSize(w, 0, bar, h);
    // Converts pixels to scroll units. With 430 pixels visible of 1000, visible is 14 and total is
    // 33 + 1 = 34; the extra unit keeps the rounded-off end reachable. The thumb may then go to
    // 20, an offset of 600 pixels, which shows the drawing to its end.
    auto setBar = [](wxScrollBar* b, int visible, int total) {
        if (visible > kUnit) {
            visible /= kUnit;
            total = total / kUnit + 1;
        }
        visible = std::max(1, visible);
        total = std::max(1, total);
        // Keeps total - visible from going below zero when the whole drawing fits, so the thumb
        // then rests at 0.
        visible = std::min(visible, total);
        b->SetScrollbar(std::min(b->GetThumbPosition(), total - visible), visible, total, visible);
    };
    setBar(vbar_, h, canvas_->VerticalExtent());
    setBar(hbar_, w, canvas_->HorizontalExtent());
    // Read from the bars again, since setBar may have pulled a thumb back after the panel grew.
    canvas_->SetOffsets(hbar_->GetThumbPosition() * kUnit, vbar_->GetThumbPosition() * kUnit);
    canvas_->Refresh(false);
}

void ClassDrawingPanel::OnScroll(wxScrollEvent&)
{
    if (!canvas_) return;
    canvas_->SetOffsets(hbar_->GetThumbPosition() * kUnit, vbar_->GetThumbPosition() * kUnit);
    canvas_->Refresh(false);
}

// ---- the window -------------------------------------------------------------------------

ClassBrowserFrame::ClassBrowserFrame(wxWindow* parent, EntityHandle cls, int tab)
    : wxFrame(parent, wxID_ANY, "Class Browser...", wxPoint(0, 0), wxSize(640, 480))
{
    SetMinSize(wxSize(640, 480));
    SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    historyMenu_ = new wxMenu;
    // A negative handle opens the browser without a chosen class. rememberClass(0) then supplies
    // one if it can, and the window starts on the Find tab instead of the requested one.
    bool none = cls < 0;
    if (EntityHandle first = none ? engine::rememberClass(0) : EntityHandle()) cls = first;
    class_ = cls;
    ClassBrowserCurrentEntity = cls;

    fileMenu_ = new wxMenu;
    fileMenu_->Append(CLASSMENU_HYPERGREP, "Hyper &Grep");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(CLASSMENU_ICONS, "&Icon Definitions");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(CLASSMENU_PRINT, "&Print");
    fileMenu_->Append(CLASSMENU_CLOSE, "&Close");
    auto* bar = new wxMenuBar;
    bar->Append(fileMenu_, "&File");
    bar->Append(historyMenu_, "&History");
    SetMenuBar(bar);

    auto* top = new wxBoxSizer(wxVERTICAL);
    notebook_ = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    notebook_->SetFont(GetFont());
    top->Add(notebook_, 1, wxEXPAND);
    historyPanel_ = new ClassBrowserHistoryPanel(this);
    top->Add(historyPanel_, 0, wxEXPAND);
    SetSizer(top);

    // The first history entry is made by hand, because LoadClass further down reads the class and
    // tree from history_.
    history_.emplace_back();
    history_[0].cls = cls;
    history_[0].tree.reset(new MemberTree(cls));

    // Members: the members grid over the inheritance grid.
    membersSplitter_ = makeSplitter(notebook_);
    membersPanel_ = new ClassMembersPanel(membersSplitter_, this);
    membersTree_ = new InheritedMembersGrid(membersSplitter_, this);
    // A negative position is measured from the bottom, so the lower pane starts 140 pixels high.
    // Gravity 1.0 then gives later height changes to the upper pane.
    membersSplitter_->SplitHorizontally(membersPanel_, membersTree_, -140);
    membersSplitter_->SetSashGravity(1.0);
    // Source: the source view over the inheritance grid and the member list.
    sourceSplitter_ = makeSplitter(notebook_);
    sourceView_ = new SourceTextView(sourceSplitter_, 0, 0, 600, 200);
    memberSourceSplitter_ = makeSplitter(sourceSplitter_);
    sourceTree_ = new InheritedMembersGrid(memberSourceSplitter_, this);
    memberList_ = new MemberListPanel(memberSourceSplitter_, this);
    // Half each; the splitter is not sized yet, so a fixed position would
    // leave the member list a sliver.
    memberSourceSplitter_->SplitVertically(sourceTree_, memberList_, 0);
    memberSourceSplitter_->SetSashGravity(0.5);
    sourceSplitter_->SplitHorizontally(sourceView_, memberSourceSplitter_, -200);
    sourceSplitter_->SetSashGravity(1.0);

    // The panes are fitted to the class once each splitter has a size.
    for (wxSplitterWindow* splitter : {membersSplitter_, sourceSplitter_})
        splitter->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            // Skip lets the splitter handle its own resize first. FitPanes is put off with
            // CallAfter so that it sets the sash after that, not during it.
            e.Skip();
            if (fitMembersPane_ || fitSourcePane_) CallAfter([this] { FitPanes(); });
        });

    // The two drawings are found by view name. If either is absent the user is warned once here,
    // and that panel gets view 0.
    int derivedView = engine::viewByName("Derived Classes");
    int baseView = engine::viewByName("Base Classes");
    if (derivedView <= 0 || baseView <= 0)
        promptMessage("Some Class Dependent CFG entries where not found.\nCFG may be out of date", "Warning",
                      wxOK | wxICON_EXCLAMATION, this);
    basePanel_ = new ClassDrawingPanel(notebook_, cls, baseView > 0 ? baseView : 0);
    derivedPanel_ = new ClassDrawingPanel(notebook_, cls, derivedView > 0 ? derivedView : 0);
    for (ClassDrawingPanel* p : {basePanel_, derivedPanel_})
        p->onClassDoubleClick = [this](EntityHandle h) {
            // Mode 2 adds the class to the history and moves to the Members tab. The drawing that
            // was clicked is replaced during this call, which SetClass allows for by retiring the
            // old canvas.
            if (engine::isBrowsableClass(h)) {
                ClassBrowserCurrentEntity = h;
                ShowClass(h, 2);
            }
        };
    friendsPanel_ = new FriendsPanel(notebook_, this, cls);
    findPanel_ = new ClassFindPanel(notebook_, this);

    wxWindow* pages[] = {membersSplitter_, sourceSplitter_, basePanel_, derivedPanel_, friendsPanel_, findPanel_};
    for (int i = 0; i < 6; i++) notebook_->AddPage(pages[i], kTabLabels[i]);
    notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ClassBrowserFrame::OnPageChanged, this);

    Bind(wxEVT_MENU, &ClassBrowserFrame::OnMenu, this);
    Bind(wxEVT_CLOSE_WINDOW, &ClassBrowserFrame::OnClose, this);

    // quietSource_ is passed to ShowFirstMember and is set just for this first load, when no class
    // was asked for. LoadClass reaches into every panel, so it cannot run before they are all
    // made.
    quietSource_ = none;
    LoadClass();
    quietSource_ = false;
    if (!none) {
        SelectTab(tab);
    } else {
        findPanel_->SelectClass(0);
        SelectTab(CLASSTAB_FIND);
    }
    // The frame joins the list before the Windows menu is updated, so that the update can find it.
    classBrowserList().Add(this);
    if (theMainFrame) theMainFrame->UpdateWindowsMenu();
}

// history_ and its trees are destroyed as members, before the wxFrame base deletes the child
// windows. Panels still holding a tree at that point would outlive it.
ClassBrowserFrame::~ClassBrowserFrame()
{
    // The panels point into the trees: take them away first.
    membersPanel_->SetTree(nullptr);
    memberList_->Reset();
    membersTree_->SetTree(nullptr);
    sourceTree_->SetTree(nullptr);
    classBrowserList().Remove(this);
}

MemberTree* ClassBrowserFrame::Tree()
{
    // The tree stays owned by its history entry; callers only borrow it and must drop it before
    // the entry goes.
    return browseIndex_ < BrowseCount() ? history_[browseIndex_].tree.get() : nullptr;
}

int ClassBrowserFrame::SelectedTab() const
{
    // Gives 0 when the notebook has no selected page.
    int page = notebook_->GetSelection();
    return page >= 0 && page < 6 ? kTabOrder[page] : 0;
}

void ClassBrowserFrame::SelectTab(int tab)
{
    for (int i = 0; i < 6; i++)
        if (kTabOrder[i] == tab) {
            // ChangeSelection sends no page event, so OnPageChanged does not run and its work on
            // the Print item and the source strip is repeated here.
            notebook_->ChangeSelection(i);
            fileMenu_->Enable(CLASSMENU_PRINT, tab != CLASSTAB_FIND && tab != CLASSTAB_FRIENDS);
        }
    if (tab == CLASSTAB_SOURCE) LayoutSourceStrip();
}

void ClassBrowserFrame::OnPageChanged(wxCommandEvent&)
{
    int tab = SelectedTab();
    fileMenu_->Enable(CLASSMENU_PRINT, tab != CLASSTAB_FIND && tab != CLASSTAB_FRIENDS);
    if (tab == CLASSTAB_SOURCE) LayoutSourceStrip();
}

void ClassBrowserFrame::LayoutSourceStrip()
{
    // The source view's file strip was laid out while its page was hidden,
    // where the labels' sizes are not final: laid out again once it shows,
    // the path starts after "File:" instead of over it.
    for (wxWindow* child : sourceView_->GetChildren()) {
        if (!child->GetSizer()) continue;
        // A label keeps the minimum size it was measured at when made,
        // before the strip's font reached it: measured again now.
        for (wxWindow* w : child->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(w))
                if (!label->HasFlag(wxST_NO_AUTORESIZE)) {
                    label->InvalidateBestSize();
                    label->SetMinSize(label->GetBestSize());
                }
        child->Layout();
    }
}

// Brings the window in line with history_[browseIndex_]. Whoever changes the index or the history
// must call this afterwards, or the panels keep showing the earlier tree.
void ClassBrowserFrame::LoadClass()
{
    class_ = history_[browseIndex_].cls;
    ClassBrowserCurrentEntity = class_;
    std::string name = classHandleName(class_);
    SetTitle(name.empty() ? wxString("Class Browser:") : "Class Browser: " + guiString(name));
    MemberTree* tree = Tree();
    membersPanel_->SetTree(tree);
    membersTree_->SetTree(tree);
    sourceTree_->SetTree(tree);
    memberList_->LoadMembers(tree);
    memberList_->ShowFirstMember(quietSource_);
    int baseView = engine::viewByName("Base Classes");
    int derivedView = engine::viewByName("Derived Classes");
    basePanel_->SetClass(class_, baseView > 0 ? baseView : 0);
    derivedPanel_->SetClass(class_, derivedView > 0 ? derivedView : 0);
    friendsPanel_->SetClass(class_);
    // Each newly loaded class gets its panes fitted again. If a splitter has no usable height yet,
    // its flag stays set and the size event tries later.
    fitMembersPane_ = fitSourcePane_ = true;
    FitPanes();
    RebuildHistoryMenu();
    historyPanel_->UpdateButtons(browseIndex_, BrowseCount());
}

void ClassBrowserFrame::FitPanes()
{
    // bottom: the lower pane's wanted height, at most `most` of the splitter.
    auto fit = [](wxSplitterWindow* s, int bottom, double most) {
        // In a splitter 400 high with a 5 pixel sash, 3 rows of 20 plus 8 and a 16 pixel scroll
        // bar want 84, below the limit of 200 for one half. The sash goes to 400 - 84 - 5 = 311.
        int H = s->GetClientSize().y;
        int least = s->GetMinimumPaneSize();
        // Two minimum panes and the sash do not fit yet: report failure so that the caller keeps
        // its flag.
        if (H < 2 * least + s->GetSashSize()) return false;
        bottom = std::max(least, std::min(bottom, static_cast<int>(H * most)));
        s->SetSashPosition(std::max(least, H - bottom - s->GetSashSize()));
        return true;
    };
    // The grid's rows, its border and room for a horizontal scroll bar.
    auto gridNeed = [](InheritedMembersGrid* g) {
        // The splitter keeps a pane no lower than its minimum size: the
        // grid's own is a row, not the size it was made with.
        g->SetMinSize(wxSize(-1, g->RowHeight()));
        return g->RowCount() * g->RowHeight() + 8 + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, g);
    };
    // The flag is cleared once the fit succeeds, so a sash the user moves later is not moved back
    // on the next resize.
    if (fitMembersPane_ && fit(membersSplitter_, gridNeed(membersTree_), 0.5)) fitMembersPane_ = false;
    // The Source tab's lower pane also lists the members: a few rows of
    // them at least, the code above keeping two thirds of the height.
    int sourceNeed = std::max(gridNeed(sourceTree_), 5 * sourceTree_->RowHeight());
    if (fitSourcePane_ && fit(sourceSplitter_, sourceNeed, 1.0 / 3)) fitSourcePane_ = false;
}

void ClassBrowserFrame::RebuildHistoryMenu()
{
    while (historyMenu_->GetMenuItemCount() > 0) historyMenu_->Destroy(historyMenu_->FindItemByPosition(0));
    // The id carries the history index, not the menu position. A class without a name is left out,
    // but the entries after it keep their own k, so SelectHistory still finds the right one.
    for (int k = 0; k < BrowseCount(); k++) {
        std::string name = classHandleName(history_[k].cls);
        if (name.empty()) continue;
        historyMenu_->AppendCheckItem(CLASSMENU_HISTORY + k, guiString(EscapeMenuLabel(name)))
            ->Check(k == browseIndex_);
    }
}

// Mode 2 browses to a new class; with 0 (back) and 1 (forward) the caller has already moved
// browseIndex_, and the entry is just loaded. Returns false for a class that cannot be browsed.
bool ClassBrowserFrame::ShowClass(EntityHandle cls, int mode)
{
    if (!engine::isBrowsableClass(cls)) return false;
    if (mode == 2) {
        // Browsing a new class drops every entry after the current one.
        history_.resize(browseIndex_ + 1);
        history_.emplace_back();
        history_.back().cls = cls;
        history_.back().tree.reset(new MemberTree(cls));
        browseIndex_ = BrowseCount() - 1;
    }
    LoadClass();
    if (mode == 2) SelectTab(CLASSTAB_MEMBERS);
    if (theMainFrame) theMainFrame->UpdateWindowsMenu();
    return true;
}

void ClassBrowserFrame::Back()
{
    // At the oldest entry there is nothing to go back to, and the index must not drop below 0.
    if (browseIndex_ <= 0) return;
    browseIndex_--;
    ShowClass(history_[browseIndex_].cls, 0);
}

void ClassBrowserFrame::Forward()
{
    if (browseIndex_ >= BrowseCount() - 1) return;
    browseIndex_++;
    ShowClass(history_[browseIndex_].cls, 1);
}

void ClassBrowserFrame::SelectHistory(int k)
{
    if (k < 0 || k >= BrowseCount()) return;
    // Clicking a check item toggles its mark, so picking the current class would leave it
    // unchecked. Rebuilding the menu restores the mark without loading the class again.
    if (k == browseIndex_) {
        RebuildHistoryMenu();
        return;
    }
    int mode = k < browseIndex_ ? 0 : 1;
    browseIndex_ = k;
    ShowClass(history_[k].cls, mode);
}

void ClassBrowserFrame::ApplyShownFlags()
{
    // The flags in the tree are rebuilt first, since the panels updated below show that same tree.
    if (MemberTree* tree = Tree()) tree->BuildShownFlags();
    membersPanel_->ApplyShownClasses();
    memberList_->ApplyShownClasses();
    membersTree_->Refresh(false);
    sourceTree_->Refresh(false);
}

void ClassBrowserFrame::RedrawTrees()
{
    membersTree_->Draw();
    sourceTree_->Draw();
}

void ClassBrowserFrame::ClearSelection()
{
    membersPanel_->Fill();
    membersTree_->Refresh(false);
    sourceTree_->Refresh(false);
    sourceView_->ClearSelection();
    // The canvas pointers are tested because a panel may have no drawing.
    if (basePanel_->Canvas()) basePanel_->Canvas()->ClearHighlight();
    if (derivedPanel_->Canvas()) derivedPanel_->Canvas()->ClearHighlight();
}

void ClassBrowserFrame::ApplyPreferences() { sourceView_->ApplyPreferences(); }

void ClassBrowserFrame::Command(int id)
{
    switch (id) {
    case CLASSMENU_CLOSE:
        // Hidden first so that the window disappears at once, then closed through OnClose.
        Hide();
        Close();
        return;
    case CLASSMENU_PRINT: Print(); return;
    case CLASSMENU_ICONS: ShowIconKey(); return;
    case CLASSMENU_HYPERGREP:
        if (theMainFrame) {
            // The main frame gets the same command id, as if the item had been chosen from its own
            // menu.
            wxCommandEvent e(wxEVT_MENU, CLASSMENU_HYPERGREP);
            theMainFrame->GetEventHandler()->ProcessEvent(e);
        }
        return;
    default:
        // Just the ids of existing history entries are accepted; other ids are ignored, as this
        // handler sees every menu event that reaches the frame.
        if (id >= CLASSMENU_HISTORY && id < CLASSMENU_HISTORY + BrowseCount()) SelectHistory(id - CLASSMENU_HISTORY);
        return;
    }
}

void ClassBrowserFrame::OnMenu(wxCommandEvent& event) { Command(event.GetId()); }

// Prints what the selected tab shows and passes psFile on to the print functions. Returns false if
// nothing was printed, also for Friends and Find, whose Print item SelectTab and OnPageChanged
// disable.
bool ClassBrowserFrame::Print(const std::string& psFile)
{
    switch (SelectedTab()) {
    case CLASSTAB_MEMBERS:
        if (classPrint(this, psFile)) return true;
        promptMessage("File Not Printed.", "Printing Aborted", wxOK, this);
        return false;
    case CLASSTAB_SOURCE: {
        if (sourceView_) {
            // The printout lives on the stack and borrows the source view, so sourcePrint has to
            // be done with it before this block ends.
            SourcePrintout printout(sourceView_, "Print File");
            if (sourcePrint(this, printout, psFile)) return true;
        }
        promptMessage("File Not Printed.", "Printing Aborted", wxOK, this);
        return false;
    }
    case CLASSTAB_BASE:
    case CLASSTAB_DERIVED: {
        ClassDrawingPanel* panel = SelectedTab() == CLASSTAB_BASE ? basePanel_ : derivedPanel_;
        DiagramCanvas* canvas = panel ? panel->Canvas() : nullptr;
        if (!canvas) {
            promptMessage("Drawing Not Printed.", "Printing Aborted", wxOK, this);
            return false;
        }
        // The drawing is described by class, view and size rather than by handing over the canvas;
        // the window title becomes the printed title.
        DrawingPrintSource source;
        source.handle = panel->Class();
        source.view = panel->View();
        source.width = canvas->DrawingWidth();
        source.height = canvas->DrawingHeight();
        source.title = GetTitle();
        return drawingPrintSource(this, source, false, psFile);
    }
    default: return false;
    }
}

wxFrame* ClassBrowserFrame::ShowIconKey()
{
    wxFrame* key = classIconKeyFrame();
    CentreOnWorkArea(key);
    key->Show();
    key->Raise();
    return key;
}

void ClassBrowserFrame::OnClose(wxCloseEvent& event)
{
    Hide();
    // Leaves the list before the menu update, so that the Windows menu no longer finds this frame.
    classBrowserList().Remove(this);
    if (theMainFrame) theMainFrame->UpdateWindowsMenu();
    // Skipping passes the event to the default handler of wx, which destroys the frame; without it
    // the window would stay hidden in memory.
    event.Skip();
}
