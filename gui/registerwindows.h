// Fills in the main window's service table with every window family above
// it: what the program's start (and the GUI test main) calls before the
// first main window is made.
#ifndef KENWISE_GUI_REGISTERWINDOWS_H
#define KENWISE_GUI_REGISTERWINDOWS_H

void guiRegisterWindows();

#endif
