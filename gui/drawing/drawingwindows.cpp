// How the main window opens drawings and class browsers, shares their
// entity popups and current entity, and places the first views.
#include "gui/guipch.h"

#include "gui/drawing/drawingwindows.h"

#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/classcolumns.h"
#include "gui/drawing/diagramcanvas.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/windowservices.h"
#include "gui/source/filebrowserframe.h"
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

int classTab(ClassBrowserPage page)
{
    switch (page) {
    case ClassBrowserPage::Derived: return CLASSTAB_DERIVED;
    case ClassBrowserPage::Base: return CLASSTAB_BASE;
    case ClassBrowserPage::Source: return CLASSTAB_SOURCE;
    case ClassBrowserPage::Members: break;
    }
    return CLASSTAB_MEMBERS;
}

// The Invocation drawing across the lower half of the work area, the
// Function Declaration drawing at the upper right when the screen is wide
// enough, the main window at the upper left and a synchronised File Browser
// between them.
void openMainViews(EntityHandle handle, int w, int h)
{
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
    if (!theMainFrame) return;

    // The main window takes the left column; it cannot be narrower than its
    // menu bar, so the File Browser starts at its real right edge.
    theMainFrame->SetSize(0, 0, 350, h / 2);
    int left = std::max(350, guiFrameMinimumWidth(theMainFrame));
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
}

}  // namespace

void drawingWindowsRegister(WindowServices& s)
{
    s.loadSettings = [](const SettingsFile& settings) {
        classColRead(settings);
        // The engine sizes node texts in the drawings' font from now on.
        drawingTextMeasureInstall();
    };
    s.storeSettings = [](SettingsFile& settings) { classColWrite(settings); };
    s.openDrawing = [](int view, EntityHandle entity) -> wxWindow* { return drawingOpenWindow(view, entity); };
    s.syncDrawings = [](EntityHandle entity) {
        ViewEntries e;
        e.count = engine::viewEntries(entity, &e.texts, &e.enabled, &e.views);
        drawingSyncAll(entity, e.count, e.views.data());
    };
    s.openClassBrowser = [](ClassBrowserPage page, EntityHandle cls) -> wxWindow* {
        return classBrowserOpen(classTab(page), cls);
    };
    s.browseClassOf = [](EntityHandle entity) { classBrowserOpenForEntity(entity); };
    s.openMainViews = openMainViews;
    s.currentEntity = [] { return popupEntityHandle; };
    s.setCurrentEntity = [](EntityHandle entity) { popupEntityHandle = entity; };
    s.appendEntityViews = [](wxMenu* menu, EntityHandle entity, int viewBase) {
        ViewEntries e;
        e.count = engine::viewEntries(entity, &e.texts, &e.enabled, &e.views);
        for (int i = 0; i < e.count; ++i) {
            menu->Append(viewBase + e.views[size_t(i)], guiString(e.texts[size_t(i)]));
            menu->Enable(viewBase + e.views[size_t(i)], e.enabled[size_t(i)] != 0);
        }
        if (e.count > 0) menu->AppendSeparator();
        drawingAppendClassItems(menu, entity);
    };
    s.appendEntityTools = [](wxMenu* menu, EntityHandle entity, const SettingsFile* settings) {
        drawingAppendToolItems(menu, entity, settings);
    };
    s.runEntityCommand = [](int id, EntityHandle entity, const SettingsFile* settings) {
        if (!((id > DRAWING_POPUP_TOOL_BASE && id < DRAWING_POPUP_VIEW_SOURCE) || id == DRAWING_POPUP_BROWSE_CLASS ||
              id == DRAWING_POPUP_BROWSE_PARENT))
            return false;
        popupEntityHandle = entity;
        popupDrawingFrame = nullptr;
        DiagramCanvas::PopupCommand(id, settings);
        return true;
    };
}
