// kenwise_c: "kenwise_c [project.kdc | database.kdb]" starts the GUI;
// "kenwise_c -build project.kdc" analyses the project without a window.
#include "gui/main/mainapp.h"
#include "gui/main/mainbuild.h"

#include <wx/app.h>

int main(int argc, char** argv)
{
    if (const char* project = mainBuildArgument(argc, argv)) return mainBuildProject(project);
    wxApp::SetInstance(new MainApp);
    return wxEntry(argc, argv);
}
