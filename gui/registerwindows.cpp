// Every window family registers with the main window, so that the main
// window reaches them without naming them.
#include "gui/registerwindows.h"

#include "gui/drawing/drawingwindows.h"
#include "gui/main/windowservices.h"
#include "gui/prefs/prefswindows.h"
#include "gui/project/projectwindows.h"
#include "gui/server/commandserver.h"
#include "gui/source/sourcewindows.h"

void guiRegisterWindows()
{
    WindowServices& services = windowServices();
    commandServerRegister(services);
    projectWindowsRegister(services);
    prefsWindowsRegister(services);
    sourceWindowsRegister(services);
    drawingWindowsRegister(services);
}
