// The windows a source window opens for an entity. They belong to rooms
// above source viewing and are defined there (drawings and the class browser
// in gui/drawing, the File Browser in filebrowserframe.cpp); declaring them
// here lets source windows open them without including those rooms.
#ifndef KENWISE_GUI_SOURCE_SOURCEOPENERS_H
#define KENWISE_GUI_SOURCE_SOURCEOPENERS_H

#include "gui/main/engine.h"

#include <string>

// A new drawing window of a view for the entity (gui/drawing/drawingopen.cpp).
void drawingOpen(int view, EntityHandle handle);
// Every Sync-checked drawing window follows the entity.
void drawingSyncAll(EntityHandle handle, int count, const int* views);
// A new class browser window for the entity (gui/drawing/classbrowserframe.cpp).
void classBrowserOpenForEntity(EntityHandle handle);
// A new File Browser at the file and line with the name highlighted.
void fileBrowserOpenAt(const std::string& file, long line, const std::string& name);

#endif
