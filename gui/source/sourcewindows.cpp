// How the main window opens File Browsers and Hyper Grep and makes the
// synchronised File Browsers follow it.
#include "gui/guipch.h"

#include "gui/source/sourcewindows.h"

#include "gui/main/engine.h"
#include "gui/main/mainframe.h"
#include "gui/main/windowservices.h"
#include "gui/source/filebrowserframe.h"
#include "gui/source/hypergrepframe.h"
#include "gui/source/sourcetextview.h"

#include <string>

namespace {

// Every File Browser whose "Sync" box is checked shows the file at the line
// with the text selected on it.
void syncBrowsers(const std::string& file, long line, const std::string& text, bool mark)
{
    if (!theMainFrame) return;
    for (wxTopLevelWindow* w : theMainFrame->FileBrowsers().Windows()) {
        auto* browser = dynamic_cast<FileBrowserFrame*>(w);
        if (!browser || !browser->IsSynced()) continue;
        browser->ShowFile(file);
        browser->View()->GoToLine(line, mark);
        browser->View()->SelectName(line, text);
        browser->View()->Refresh(false);
    }
}

}  // namespace

void sourceWindowsRegister(WindowServices& s)
{
    s.openEntitySource = [](EntityHandle handle, const char* selected) {
        std::string file, name;
        long line = engine::entityFile(handle, &file);
        if (file.empty()) return false;
        if (selected)
            name = selected;
        else
            name = engine::entityName(handle);
        return fileBrowserShow(file, line, name) != nullptr;
    };
    s.openHyperGrep = [](const char* text) { hyperGrepOpen(text); };
    s.syncFileBrowsers = [](EntityHandle entity) {
        std::string file, name;
        long line = engine::entityFile(entity, &file);
        if (file.empty()) return;
        name = engine::entityName(entity);
        syncBrowsers(file, line, name, true);
    };
    s.syncFileBrowsersToLine = [](const std::string& path, const std::string& text, int line) {
        syncBrowsers(path, line, text, false);
    };
}
