/*
 * Turns text sizes, zoom clicks and scroll places into plain numbers, with no window and no stored
 * state. Sizes read from option texts form the list in which a zoom looks for its next position.
 * The ratio of new to old drawing size then says where a scroll bar goes. Input that gives no
 * answer yields 0, -1 or a default place.
 */
#include "gui/drawing/drawingscale.h"

#include <algorithm>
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

int drawingZoomTarget(const std::vector<int>& sizes, int scaleIndex, int scaleCount, bool magnify)
{
    int positions = std::min(static_cast<int>(sizes.size()), scaleCount + 1);
    if (scaleIndex < 0 || scaleIndex >= positions) return -1;
    int now = sizes[static_cast<size_t>(scaleIndex)];
    int best = -1;
    for (int i = 0; i < positions; ++i) {
        int size = sizes[static_cast<size_t>(i)];
        // With sizes 8, 12, 10 and index 2, magnifying skips 8 and 10 and picks index 1.
        if (size < 1 || size == now || (size > now) != magnify) continue;
        if (best < 0 || (magnify ? size < sizes[static_cast<size_t>(best)] : size > sizes[static_cast<size_t>(best)]))
            best = i;
    }
    return best;
}

int drawingScaleEntry(const DrawingScale& scale, int i) { return i + scale.base + (scale.last - scale.count); }

int drawingZoomScrollPosition(int p, int newSize, int oldSize, double scale, int viewLength, int rangeMax)
{
    if (oldSize <= 0 || !(scale > 0)) return 0;
    double units = p * (static_cast<double>(newSize) / oldSize) / DRAWING_SCROLL_UNIT / scale;
    // Checked before the cast, since converting a double outside int's range is undefined.
    if (!std::isfinite(units) || units > INT_MAX / 2 || units < INT_MIN / 2) return 0;
    int position = static_cast<int>(units) - viewLength / 2;
    if (position > rangeMax) position = rangeMax;
    if (position < 0) position = 0;
    return position;
}

DrawingZoomPlace drawingZoomPlace(int p, int newSize, int oldSize, double scale, int at, int rangeMax)
{
    DrawingZoomPlace place;
    if (oldSize <= 0 || !(scale > 0) || rangeMax < 0) return place;
    double unit = DRAWING_SCROLL_UNIT * scale;
    double offset = p * (static_cast<double>(newSize) / oldSize) - at;
    if (!std::isfinite(offset) || offset <= 0) return place;
    // With unit 30 and offset 165 this gives 5 units and a rest of 15 pixels.
    double units = std::floor(offset / unit);
    if (units >= rangeMax) {
        place.position = rangeMax;
        place.rest = static_cast<int>(std::min(offset - rangeMax * unit, unit - 1));
    } else {
        place.position = static_cast<int>(units);
        place.rest = static_cast<int>(offset - units * unit);
    }
    // Whole pixels only: at scale 0.75 the unit is 22.5, so a rest of 22 becomes 21.
    place.rest = std::max(0, std::min(place.rest, static_cast<int>(unit) - 1));
    return place;
}
