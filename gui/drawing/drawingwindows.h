// The drawings' and the class browser's entries of the main window's
// service table.
#ifndef KENWISE_GUI_DRAWING_DRAWINGWINDOWS_H
#define KENWISE_GUI_DRAWING_DRAWINGWINDOWS_H

struct WindowServices;

// Fills in the entries of the drawing windows, the class browser, the
// entity popups they share with the locator, and the views that open
// around the main window on a database's "main".
void drawingWindowsRegister(WindowServices& services);

#endif
