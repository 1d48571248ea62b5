// The arithmetic of a drawing window's Scale and zoom, kept apart from the
// windows so that it is tested without a display: the text sizes of the
// drawing's Global "Scale" option, which Scale position a zoom click asks
// for, which option entry a position names, and where the scroll bars go
// so that the clicked point stays under the mouse.
//
// Nothing here divides by a drawing size: an empty drawing (0 wide or high)
// or a zero scale factor leaves the scroll bar at 0.
#ifndef KENWISE_GUI_DRAWING_DRAWINGSCALE_H
#define KENWISE_GUI_DRAWING_DRAWINGSCALE_H

#include <vector>

// Drawings scroll in units of this many pixels.
enum { DRAWING_SCROLL_UNIT = 30 };

// The Scale values of a drawing window: the entry number of the option's
// first value (base), the position of its last value (last), the number of
// positions (count, which equals last once the menu is built) and the text
// size of each position.
struct DrawingScale {
    int base = 0;
    int count = 0;
    int last = 0;
    std::vector<int> sizes;
    // Set until the first drawing with more than one Scale value built the
    // window's Scale menu.
    bool firstBuild = true;
};

// The text size of a Scale value text such as " 12pt": leading blanks
// skipped, cut at the first "p", read as a decimal number; 0 when it holds
// no number.
int drawingScaleSize(const char* text);

// The Scale position a zoom click asks for, whatever order the view
// configuration lists the sizes in: to magnify (a left click), the position
// of the next larger text size; to shrink (a right click), that of the next
// smaller one. Positions 0 to scaleCount with a size are candidates; -1 when
// there is none (the size is already the largest or smallest).
int drawingZoomTarget(const std::vector<int>& sizes, int scaleIndex, int scaleCount, bool magnify);

// The Options-menu entry number of Scale position i.
int drawingScaleEntry(const DrawingScale& scale, int i);

// Where a scroll bar goes after a zoom around drawing coordinate p: the
// point scaled by newSize / oldSize, in scroll units, less half the visible
// part, within 0 .. rangeMax. An oldSize or scale of 0 gives 0.
int drawingZoomScrollPosition(int p, int newSize, int oldSize, double scale, int viewLength, int rangeMax);

// Where a scroll bar goes after a zoom so that drawing coordinate p, scaled
// by newSize / oldSize, shows `at` pixels from the window's edge: whole
// scroll units on the bar (within 0 .. rangeMax) and the pixels the view
// stands beyond them (0 .. one unit less a pixel). A point that cannot stay
// there (too near the drawing's start or end) comes as near as the bar goes.
struct DrawingZoomPlace {
    int position = 0;
    int rest = 0;
};
DrawingZoomPlace drawingZoomPlace(int p, int newSize, int oldSize, double scale, int at, int rangeMax);

#endif
