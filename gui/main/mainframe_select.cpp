// The main window's current entity: following the entity locator's row in
// the synchronised windows, the commands that act on the current entity and
// the views opened on "main" when a database opens.
#include "gui/guipch.h"

#include "database/kdbr.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/windowservices.h"

EntityHandle MainFrame::CurrentEntity() const
{
    return windowServices().currentEntity ? windowServices().currentEntity() : EntityHandle();
}

void MainFrame::SetCurrentEntity(EntityHandle handle)
{
    if (windowServices().setCurrentEntity) windowServices().setCurrentEntity(handle);
}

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
    if (CurrentEntity() > 0 && windowServices().browseClassOf) windowServices().browseClassOf(CurrentEntity());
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
    if (windowServices().openMainViews) windowServices().openMainViews(handle, w, h);
    locator_->SetFocus();
}
