// The class browser: one class of the open database at a time on six tabs
// (Members: the members grid over the inheritance grid; Source: the source
// of the selected member beside the member list; Base and Derived: the
// engine's inheritance drawings; Friends; Find: every class), with a browse
// history of the classes shown in it (History menu, Back and Forward
// buttons along the bottom). Every open class browser is listed in the main
// window's ClassBrowserList.
#ifndef KENWISE_GUI_DRAWING_CLASSBROWSERFRAME_H
#define KENWISE_GUI_DRAWING_CLASSBROWSERFRAME_H

#include "gui/drawing/membertree.h"
#include "gui/main/engine.h"
#include "gui/main/framelist.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxNotebook;
class wxScrollBar;
class wxMenu;
class wxSplitterWindow;
class DiagramCanvas;
class SourceTextView;
class ClassMembersPanel;
class MemberListPanel;
class ClassFindPanel;
class FriendsPanel;
class InheritedMembersGrid;
class ClassBrowserHistoryPanel;

// The tab a class browser shows (tab ids).
enum ClassBrowserTab {
    CLASSTAB_MEMBERS = 1,
    CLASSTAB_SOURCE = 2,
    CLASSTAB_BASE = 3,
    CLASSTAB_DERIVED = 4,
    CLASSTAB_FIND = 5,
    CLASSTAB_FRIENDS = 6
};

enum {
    CLASSMENU_CLOSE = 101,
    CLASSMENU_PRINT = 102,
    CLASSMENU_ICONS = 103,
    CLASSMENU_HYPERGREP = 221,
    CLASSMENU_HISTORY = 300  // + k: browse history item k
};

// The entity a class browser click or popup is about (shared by all
// class browsers).
extern EntityHandle ClassBrowserCurrentEntity;

// Opens a class browser for a class handle (-1: the first class, on the
// Find tab); without classes in the database, says so and opens nothing.
// Answers the new window, null when none was opened.
class ClassBrowserFrame;
ClassBrowserFrame* classBrowserOpen(int tab, EntityHandle cls);
// A class browser on the entity when it is a class the browser can show.
void classBrowserOpenForEntity(EntityHandle handle);

// The main window's list of class browsers (a list of its own while no
// main window exists) and its windows in list order.
ClassBrowserList& classBrowserList();
std::vector<ClassBrowserFrame*> classBrowsersOpen();

// The class browser's entity popup for ClassBrowserCurrentEntity (appended
// to the history list last), with "Hyper Grep for" the given text; opened at
// pos in win. `separator` puts a separator after the view items even when
// there are none.
void classEntityPopup(wxWindow* win, const wxString& grepText, const wxPoint& pos, bool separator = false);
// Builds that popup's menu without opening it (the caller owns it).
wxMenu* classEntityPopupMenu(const wxString& grepText, bool separator = false);
// Runs a command of that popup for ClassBrowserCurrentEntity.
void classEntityPopupCommand(int id);

// An inheritance drawing ("Base Classes" / "Derived Classes") of the class
// with its own scroll bars (units of 30 pixels).
class ClassDrawingPanel : public wxPanel {
public:
    ClassDrawingPanel(wxWindow* parent, EntityHandle cls, int view);
    // Builds the canvas anew for a class and view.
    void SetClass(EntityHandle cls, int view);
    DiagramCanvas* Canvas() { return canvas_; }
    EntityHandle Class() const { return cls_; }
    int View() const { return view_; }
    void LayoutCanvas();
    // Called with a class double-clicked in the drawing.
    std::function<void(EntityHandle)> onClassDoubleClick;

private:
    void OnScroll(wxScrollEvent& event);
    DiagramCanvas* canvas_ = nullptr;
    EntityHandle cls_ = 0;
    int view_ = 0;
    wxScrollBar* hbar_ = nullptr;
    wxScrollBar* vbar_ = nullptr;
};

class ClassBrowserFrame : public wxFrame, public ListedWindow {
public:
    // Hidden until the opener shows it. A negative class shows the first
    // class of the database on the Find tab.
    ClassBrowserFrame(wxWindow* parent, EntityHandle cls, int tab);
    ~ClassBrowserFrame() override;

    // Shows a class: mode 2 browses a new class (a new history entry), 0 and
    // 1 show the entry the history moved to (back, forward) with the member
    // choices made there. False, changing nothing, for an entity that is not
    // a browsable class.
    bool ShowClass(EntityHandle cls, int mode);
    // Back and Forward of the history panel; History menu item 300 + k.
    void Back();
    void Forward();
    void SelectHistory(int k);

    EntityHandle CurrentClass() const { return class_; }
    int BrowseIndex() const { return browseIndex_; }
    int BrowseCount() const { return static_cast<int>(history_.size()); }
    MemberTree* Tree();

    int SelectedTab() const;
    void SelectTab(int tab);

    // The member displays follow the inheritance grids' shown boxes.
    void ApplyShownFlags();
    // Both inheritance grids draw the tree again (after expand / collapse).
    void RedrawTrees();

    SourceTextView* SourceView() { return sourceView_; }
    ClassMembersPanel* MembersPanel() { return membersPanel_; }
    MemberListPanel* MemberList() { return memberList_; }
    ClassFindPanel* FindPanel() { return findPanel_; }
    FriendsPanel* Friends() { return friendsPanel_; }
    ClassDrawingPanel* BasePanel() { return basePanel_; }
    ClassDrawingPanel* DerivedPanel() { return derivedPanel_; }
    InheritedMembersGrid* MembersTree() { return membersTree_; }
    InheritedMembersGrid* SourceTree() { return sourceTree_; }
    ClassBrowserHistoryPanel* HistoryPanel() { return historyPanel_; }
    wxMenu* HistoryMenu() { return historyMenu_; }

    void ClearSelection() override;
    void ApplyPreferences() override;

    // Runs a menu command (File and History menus).
    void Command(int id);
    // Prints the selected tab (into a PostScript file when one is given);
    // false, after telling the user, when nothing was printed.
    bool Print(const std::string& psFile = std::string());
    // The Icon Key window, shown and raised.
    wxFrame* ShowIconKey();

private:
    void OnMenu(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnPageChanged(wxCommandEvent& event);
    void LoadClass();
    void RebuildHistoryMenu();
    // Gives the inheritance grids the height their rows need (within limits)
    // and the source view the rest, for each splitter that has a size yet;
    // one without waits for its first size.
    void FitPanes();
    void LayoutSourceStrip();

    struct BrowseNode {
        EntityHandle cls = 0;
        std::unique_ptr<MemberTree> tree;
    };
    std::vector<BrowseNode> history_;
    int browseIndex_ = 0;
    EntityHandle class_ = 0;

    wxMenu* historyMenu_ = nullptr;
    wxMenu* fileMenu_ = nullptr;
    wxNotebook* notebook_ = nullptr;
    wxSplitterWindow* membersSplitter_ = nullptr;
    ClassMembersPanel* membersPanel_ = nullptr;
    InheritedMembersGrid* membersTree_ = nullptr;
    wxSplitterWindow* sourceSplitter_ = nullptr;
    SourceTextView* sourceView_ = nullptr;
    wxSplitterWindow* memberSourceSplitter_ = nullptr;
    InheritedMembersGrid* sourceTree_ = nullptr;
    MemberListPanel* memberList_ = nullptr;
    ClassDrawingPanel* basePanel_ = nullptr;
    ClassDrawingPanel* derivedPanel_ = nullptr;
    FriendsPanel* friendsPanel_ = nullptr;
    ClassFindPanel* findPanel_ = nullptr;
    ClassBrowserHistoryPanel* historyPanel_ = nullptr;
    bool fitMembersPane_ = true, fitSourcePane_ = true;
    // While the browser opens on a class nobody chose: its source is said
    // in the pane when it cannot be shown, never asked for.
    bool quietSource_ = false;
};

#endif
