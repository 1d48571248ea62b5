// kenwise_c: "kenwise_c [project.kdc | database.kdb]" starts the GUI;
// "kenwise_c -build project.kdc" analyses the project without a window.
#include "gui/main/mainapp.h"
#include "gui/main/mainbuild.h"
#include "gui/main/windowservices.h"
#include "gui/registerwindows.h"
#include "project/proj.h"

#include <wx/app.h>

int main(int argc, char** argv)
{
    // Source lists only from regular files: a FIFO's writer could hold the
    // analysis (and the window with it) for ever.
    projListRegularOnly(1);
    if (const char* project = mainBuildArgument(argc, argv)) return mainBuildProject(project);
    guiRegisterWindows();
    wxApp::SetInstance(new MainApp);
    // The command lock and socket before the toolkit starts: a client that
    // arrives from now on waits for this program instead of starting another.
    if (windowServices().startCommandServer) windowServices().startCommandServer();
    int status = wxEntry(argc, argv);
    // Already stopped on a normal end; not when the toolkit could not start.
    if (windowServices().stopCommandServer) windowServices().stopCommandServer();
    return status;
}
