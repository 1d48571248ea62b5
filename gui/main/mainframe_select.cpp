// The main window's current entity: following the entity locator's row in
// the synchronised windows, the commands that act on the current entity and
// the views opened on "main" when a database opens.
#include "gui/guipch.h"

#include "gui/drawing/diagramcanvas.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/main/engine.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/source/filebrowserframe.h"
#include "gui/source/sourceopeners.h"
#include "gui/source/sourcetextview.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The view entries offered for a history entity: titles and view numbers.
struct ViewEntries {
    int count = 0;
    std::vector<std::string> texts;
    std::vector<char> enabled;
    std::vector<int> views;

    int ViewTitled(const char* title) const
    {
        for (int i = 0; i < count; ++i)
            if (texts[size_t(i)] == title && enabled[size_t(i)]) return views[size_t(i)];
        return 0;
    }
};

}  // namespace

EntityHandle MainFrame::CurrentEntity() const { return popupEntityHandle; }

void MainFrame::SetCurrentEntity(EntityHandle handle) { popupEntityHandle = handle; }

void MainFrame::SyncToLocatorRow(bool declaring, bool file)
{
    const LocatorList& list = locator_->List();
    int row = locator_->currentRow;
    if (row < 0 || size_t(row) >= list.shown.size()) return;
    engine::LocatorPart part = declaring ? engine::LocatorPart::DeclaredIn
                               : file    ? engine::LocatorPart::File
                                         : engine::LocatorPart::Entity;
    EntityHandle handle = engine::rememberLocatorRow(int(list.shown[size_t(row)]), part);
    if (!handle) {
        // No declaring entity or file to follow: the row is let go.
        locator_->currentRow = -1;
        return;
    }
    SetCurrentEntity(handle);
    // The row just clicked keeps its highlight: no ClearSelections here.
    SyncWindowsTo(handle);
}

void MainFrame::BrowseCurrentClass()
{
    if (CurrentEntity() > 0) classBrowserOpenForEntity(CurrentEntity());
}

void MainFrame::OpenMainViews()
{
    if (!databaseOpen_) return;
    locator_->SetSearchText("main");
    locator_->Search();
    const LocatorList& list = locator_->List();
    if (list.shown.empty()) {
        locator_->SetSearchText("*");
        locator_->Search();
        return;
    }
    int w = 0, h = 0;
    GetWorkAreaSize(&w, &h);
    locator_->currentRow = 0;
    EntityHandle handle = engine::rememberLocatorRow(int(list.shown[0]));
    if (handle <= 0) return;
    SetCurrentEntity(handle);
    ViewEntries e;
    e.count = engine::viewEntries(handle, &e.texts, &e.enabled, &e.views);

    int invocation = e.ViewTitled("View Invocation");
    if (invocation > 0) {
        DrawingFrame* f = drawingOpenWindow(invocation, handle);
        f->SetSize(0, h / 2, w, h / 2);
    }
    int declaration = w > 1199 ? e.ViewTitled("View Function Declaration") : 0;
    if (declaration > 0) {
        DrawingFrame* f = drawingOpenWindow(declaration, handle);
        f->SetSize(350 + (w - 350) / 2, 0, (w - 350) / 2, h / 2);
    }

    // The main window takes the left column; it cannot be narrower than its
    // menu bar, so the File Browser starts at its real right edge.
    SetSize(0, 0, 350, h / 2);
    int left = std::max(350, guiFrameMinimumWidth(this));
    std::string file, name;
    long line = engine::entityFile(handle, &file);
    name = engine::entityName(handle);
    FileBrowserFrame* browser = fileBrowserOpen(file, line, name);
    browser->SetSync(true);
    browser->SetSize(left, 0, std::max(200, (declaration > 0 ? (w - 350) / 2 : w - 350) - (left - 350)), h / 2);
    // The browser scrolled to main's line at its first size; centre the line
    // again now that the view has its final height.
    browser->Layout();
    if (browser->View()->LineCount() > 0) {
        browser->View()->GoToLine(line, false);
        if (!name.empty()) browser->View()->SelectName(line, name);
        browser->View()->Refresh(false);
    }
    locator_->SetFocus();
}
