// The project windows' entries of the main window's service table.
#ifndef KENWISE_GUI_PROJECT_PROJECTWINDOWS_H
#define KENWISE_GUI_PROJECT_PROJECTWINDOWS_H

struct WindowServices;

// Fills in the project windows' entries: configuration, configurations
// dialog, wizard, analysis, reports, metrics, summary and updated files.
void projectWindowsRegister(WindowServices& services);

#endif
