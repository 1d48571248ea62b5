// Device spacing keys. See device.h.
#include "diagrams/device.h"

#include "diagrams/prop.h"
#include "foundation/mem.h"
#include "foundation/str.h"

#include <string>

namespace {

// Turns the spacing key numbers 1..23 into option names and reads their values from a view's
// configuration. Both deviceValueGet overloads take the name from device_keyName, look it up with
// propValueGet and free the name again; the integer one also raises what it found to
// device_minimum. The table is indexed directly by key number, so its order must match the DEVICE_
// enum in device.h, and slot 0 only fills the place of the missing key 0.
const char* const device_suffix[24] = {
    nullptr,  "ArrowLength", "ArrowLine", "ArrowWidth", "BackgroundColor", "Border", "Double",
    "Font",   "FontColor",   "Hex",       "Jagged",     "LineColor",       "NodeX",  "NodeY",
    "Nonsib", "Oct",         "Offset",    "Para",       "RegionTitleY",    "Row",    "Seg1",
    "Seg2",   "Seg3",        "Sib",
};

// The smallest value a configuration may give each spacing key: sizes that
// are drawn or divided by stay at least 1, distances at least 0.
int device_minimum(int n)
{
    switch (n) {
    case DEVICE_ARROW_LENGTH:
    case DEVICE_ARROW_LINE:
    case DEVICE_ARROW_WIDTH:
    case DEVICE_DOUBLE:
    case DEVICE_HEX:
    case DEVICE_OCT:
    case DEVICE_PARA:
    case DEVICE_ROW: return 1;
    default: return 0;
    }
}

}  // namespace

char* device_keyName(int device, int n)
{
    // Must precede the table access: slot 0 holds null, which cannot be appended to a string, and
    // numbers above 23 lie past the table.
    if (n < 1 || n > 23) return nullptr;
    if (device == DEVICE_SCREEN) return memStr((std::string("Draw") + device_suffix[n]).c_str(), "device_keyName");
    if (device == DEVICE_POSTSCRIPT && n != DEVICE_BACKGROUND_COLOR && n != DEVICE_FONT_COLOR && n != DEVICE_LINE_COLOR)
        return memStr((std::string("Ps") + device_suffix[n]).c_str(), "device_keyName");
    return nullptr;
}

int deviceValueGet(int device, const ViewConfig* owner, const PwKind* kind, OptionList* options, int n, int* value)
{
    char* key = device_keyName(device, n);
    if (!key) return PROP_NOKEY;
    int number = 0;
    int rc = propValueGet(owner, kind, key, options, &number);
    memFree(key, "deviceValueGet");
    // Changes the output only when a value was read, so the caller's preset stays as the default.
    // A configured DrawHex of -4 comes out as 1, a DrawSib of -4 as 0.
    if (rc == PROP_OK && value) *value = number < device_minimum(n) ? device_minimum(n) : number;
    return rc;
}

int deviceValueGet(int device, const ViewConfig* owner, const PwKind* kind, OptionList* options, int n,
                   const char** value)
{
    char* key = device_keyName(device, n);
    if (!key) return PROP_NOKEY;
    int rc = propValueGet(owner, kind, key, options, value);
    memFree(key, "deviceValueGet");
    return rc;
}

void deviceShapeSizes(const ViewConfig* owner, OptionList* options, int* arrowLength, int* arrowWidth, int* dbl,
                      int* hex, int* oct, int* para)
{
    const struct {
        int key;
        int* out;
    } sizes[] = {{DEVICE_ARROW_LENGTH, arrowLength},
                 {DEVICE_ARROW_WIDTH, arrowWidth},
                 {DEVICE_DOUBLE, dbl},
                 {DEVICE_HEX, hex},
                 {DEVICE_OCT, oct},
                 {DEVICE_PARA, para}};
    // The result codes are dropped: a size that cannot be read keeps what the caller stored
    // beforehand, which is why DrawingKind::shapeSizes zeroes its outputs first. Null outputs are
    // skipped.
    for (const auto& size : sizes)
        if (size.out) deviceValueGet(DEVICE_SCREEN, owner, nullptr, options, size.key, size.out);
}

double deviceFontSizeGet(const ViewConfig* owner, const PwKind* kind, OptionList* options)
{
    const char* text = nullptr;
    propValueGet(owner, kind, "PsFontSize", options, &text);
    double size = text ? strToDouble(text) : 14.0;
    // A size that is no number (NaN), zero or negative would scale every
    // text to nothing.
    if (!(size >= 1.0)) size = 1.0;
    if (size > 1000.0) size = 1000.0;
    return size;
}
