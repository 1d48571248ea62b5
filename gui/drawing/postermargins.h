// The OK action of the poster print preferences: the margins and the two
// flags the user typed reach the settings file (section "MARGIN": "lr" and
// "tb" as typed, "cut" and "title" as 0 or 1) and the main window's values.
// The dialog itself shows the fields and closes after this.
#ifndef KENWISE_GUI_DRAWING_POSTERMARGINS_H
#define KENWISE_GUI_DRAWING_POSTERMARGINS_H

#include <string>

class SettingsFile;
struct MainSettings;

struct PosterMarginFields {
    std::string leftRight, topBottom;  // inches, as typed
    bool cutMarkers = true, printTitle = true;
};

// Writes the fields to the settings and reads the margins back as numbers
// into prefs (a text that is not a number reads as 0.0).
void posterMarginsOk(SettingsFile& settings, MainSettings& prefs, const PosterMarginFields& fields);

// Whether margins of lr inches left and right and tb inches top and bottom
// leave a printable area of at least an inch each way on a page of
// width x height inches (negative margins leave none either).
bool posterMarginsLeaveRoom(double pageWidth, double pageHeight, double lr, double tb);

#endif
