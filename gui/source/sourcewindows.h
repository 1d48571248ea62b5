// Source viewing's entries of the main window's service table.
#ifndef KENWISE_GUI_SOURCE_SOURCEWINDOWS_H
#define KENWISE_GUI_SOURCE_SOURCEWINDOWS_H

struct WindowServices;

// Fills in the entries of the File Browsers and Hyper Grep.
void sourceWindowsRegister(WindowServices& services);

#endif
