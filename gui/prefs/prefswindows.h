// The preferences and tool dialogs' entries of the main window's service
// table.
#ifndef KENWISE_GUI_PREFS_PREFSWINDOWS_H
#define KENWISE_GUI_PREFS_PREFSWINDOWS_H

struct WindowServices;

// Fills in the entries of the Software Preferences, Configurations, header
// and footer, Library Selection and Source File Preferences windows.
void prefsWindowsRegister(WindowServices& services);

#endif
