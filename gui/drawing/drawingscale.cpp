#include "gui/drawing/drawingscale.h"

#include <climits>
#include <cmath>

int drawingScaleSize(const char* text)
{
    if (!text) return 0;
    while (*text == ' ' || *text == '\t') ++text;
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > 1000) return 1000;  // no sane font is larger; keeps fonts and layouts bounded
    }
    return static_cast<int>(value);
}

int drawingZoomTarget(int scaleIndex, int scaleCount, bool leftButton)
{
    if (leftButton) return scaleIndex > 0 ? scaleIndex - 1 : -1;
    return scaleIndex + 1 <= scaleCount ? scaleIndex + 1 : -1;
}

int drawingScaleEntry(const DrawingScale& scale, int i) { return i + scale.base + (scale.last - scale.count); }

int drawingZoomScrollPosition(int p, int newSize, int oldSize, double scale, int viewLength, int rangeMax)
{
    if (oldSize <= 0 || !(scale > 0)) return 0;
    double units = p * (static_cast<double>(newSize) / oldSize) / DRAWING_SCROLL_UNIT / scale;
    if (!std::isfinite(units) || units > INT_MAX / 2 || units < INT_MIN / 2) return 0;
    int position = static_cast<int>(units) - viewLength / 2;
    if (position > rangeMax) position = rangeMax;
    if (position < 0) position = 0;
    return position;
}
