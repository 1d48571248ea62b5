// Shared helpers of the GUI test programs: one wx application for all tests
// of a program (started by the shared test main), event pumping outside the
// main loop, and pictures of windows saved under <build>/screens/.
#ifndef KENWISE_TESTS_GUI_GUITEST_H
#define KENWISE_TESTS_GUI_GUITEST_H

#include <functional>
#include <string>

class wxImage;
class wxWindow;
class wxTopLevelWindow;

// Runs pending events and idle handlers for about `ms` milliseconds.
void guiPump(int ms = 50);

// Pumps events until `cond` holds or `ms` milliseconds have passed; returns
// whether the condition held.
bool guiPumpUntil(const std::function<bool()>& cond, int ms = 3000);

// The folder that pictures go to (<build>/screens), created on first use.
std::string guiScreensDir();

// Saves the client area of a shown window as <build>/screens/<name>.png.
bool guiSaveClientPicture(wxWindow* win, const std::string& name);
// What a window's client area shows now, as an image (not valid for an
// empty area).
wxImage guiClientImage(wxWindow* win);

// Saves a whole top-level window (menu bar, toolbar, status bar) as
// <build>/screens/<name>.png.
bool guiSaveWindowPicture(wxTopLevelWindow* win, const std::string& name);

// Any modal dialog that a test did not expect fails the test instead of
// blocking the run; a test that expects some installs wxTEST_DIALOG, whose
// hook is asked first.
int guiUnexpectedModalCount();

// A test that drives a toolkit dialog itself, through the toolkit (GTK's
// print dialog, whose widgets wx does not own), lets the next modal dialog
// of that wx class (its class name, "wxGtkPrintDialog") be shown.
void guiAllowNextModal(const char* className);

// The fontconfig file that the test main installs (FONTCONFIG_FILE) before
// GTK starts: every family maps to DejaVu, and only DejaVu's folder is read.
std::string guiFontConfigFile();

#endif
