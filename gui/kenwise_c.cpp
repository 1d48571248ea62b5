// kenwise_c: "kenwise_c [project.kdc | database.kdb]" starts the GUI;
// "kenwise_c -build project.kdc" analyses the project without a window.
#include "gui/main/mainapp.h"
#include "gui/main/mainbuild.h"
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
    return wxEntry(argc, argv);
}
