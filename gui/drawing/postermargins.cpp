/*
 * Stores the poster print choices and tests whether margins leave enough paper. The margins take
 * effect as numbers read back from the settings just written.
 */
#include "gui/drawing/postermargins.h"

#include "gui/main/mainlogic.h"
#include "gui/main/settingsfile.h"

void posterMarginsOk(SettingsFile& settings, MainSettings& prefs, const PosterMarginFields& fields)
{
    settings.WriteString("MARGIN", "lr", fields.leftRight);
    settings.WriteString("MARGIN", "tb", fields.topBottom);
    settings.WriteInt("MARGIN", "cut", fields.cutMarkers ? 1 : 0);
    settings.WriteInt("MARGIN", "title", fields.printTitle ? 1 : 0);
    prefs.marginLR = 0.0f;
    prefs.marginTB = 0.0f;
    settings.ReadFloat("MARGIN", "lr", &prefs.marginLR);
    settings.ReadFloat("MARGIN", "tb", &prefs.marginTB);
    prefs.printCut = fields.cutMarkers ? 1 : 0;
    prefs.printTitle = fields.printTitle ? 1 : 0;
}

bool posterMarginsLeaveRoom(double pageWidth, double pageHeight, double lr, double tb)
{
    // A sliver of a tile would spread a drawing over thousands of pages.
    const double kLeast = 1.0;
    // Written as negated comparisons so that NaN is refused too.
    if (!(lr >= 0.0) || !(tb >= 0.0)) return false;
    // On a width of 8.5, margins of 3.75 leave exactly 1.0, which still passes.
    return pageWidth - 2.0 * lr >= kLeast && pageHeight - 2.0 * tb >= kLeast;
}
