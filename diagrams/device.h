// Output devices and their spacing keys. A diagram is drawn on the screen
// (spacing keys named "Draw..."), in PostScript ("Ps...") or nowhere. The
// layouts read the spacing values by number 1..23 through deviceValueGet.
#ifndef KENWISE_DIAGRAMS_DEVICE_H
#define KENWISE_DIAGRAMS_DEVICE_H

#include "database/pw.h"
#include "diagrams/option.h"

struct ViewConfig;

enum OutputDevice { DEVICE_SCREEN = 1, DEVICE_POSTSCRIPT = 2, DEVICE_NONE = 3 };

// Spacing key numbers.
enum {
    DEVICE_ARROW_LENGTH = 1,
    DEVICE_ARROW_LINE = 2,
    DEVICE_ARROW_WIDTH = 3,
    DEVICE_BACKGROUND_COLOR = 4,
    DEVICE_BORDER = 5,
    DEVICE_DOUBLE = 6,
    DEVICE_FONT = 7,
    DEVICE_FONT_COLOR = 8,
    DEVICE_HEX = 9,
    DEVICE_JAGGED = 10,
    DEVICE_LINE_COLOR = 11,
    DEVICE_NODE_X = 12,
    DEVICE_NODE_Y = 13,
    DEVICE_NONSIB = 14,
    DEVICE_OCT = 15,
    DEVICE_OFFSET = 16,
    DEVICE_PARA = 17,
    DEVICE_REGION_TITLE_Y = 18,
    DEVICE_ROW = 19,
    DEVICE_SEG1 = 20,
    DEVICE_SEG2 = 21,
    DEVICE_SEG3 = 22,
    DEVICE_SIB = 23
};

// The key name of spacing key n on a device ("DrawArrowLength", ...), or
// null when the device has no such key (PostScript lacks 4, 8 and 11; the
// device "none" has none at all). A new text the caller frees.
char* device_keyName(int device, int n);
// propValueGet of spacing key n of the device; the output is left as it was
// when the device has no key n (answer PROP_NOKEY). A number read from a
// configuration never comes out negative, and the sizes that drawings
// divide by or draw with (arrow length, line and width, row, node margins,
// shape insets) never below 1.
int deviceValueGet(int device, const ViewConfig* owner, const PwKind* kind, OptionList* options, int n, int* value);
int deviceValueGet(int device, const ViewConfig* owner, const PwKind* kind, OptionList* options, int n,
                   const char** value);
// The shape sizes a canvas draws node outlines and arrowheads with: the
// screen keys DrawArrowLength, DrawArrowWidth, DrawDouble, DrawHex, DrawOct
// and DrawPara for owner under options, whatever device the drawing is on.
void deviceShapeSizes(const ViewConfig* owner, OptionList* options, int* arrowLength, int* arrowWidth, int* dbl,
                      int* hex, int* oct, int* para);
// The PostScript font size (PsFontSize, C locale), never below 1.0.
double deviceFontSizeGet(const ViewConfig* owner, const PwKind* kind, OptionList* options);

#endif
