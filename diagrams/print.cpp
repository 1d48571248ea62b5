// Print settings.
#include "diagrams/print.h"

#include <cmath>

#include "foundation/mem.h"

namespace {

// Keeps the print settings in one static record that setters overwrite and getters read back.
// Setters that check a range do so before they store, so a refused value leaves the record as it
// was. Text settings share one helper that replaces the old text with a copy. Finishing the module
// frees the texts and restores the defaults, after which the setters can be used again.
const double kPaperWidth = 8.5;
const double kPaperHeight = 11.0;
const double kDefaultMargin = 0.25;

struct PrintSettings {
    char* cls = nullptr;
    // Indexed directly by the side codes 1 to 4; slot 0 only fills the gap.
    double margins[5] = {0, kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
    int orientation = PRINT_PORTRAIT;
    char* outfile = nullptr;
    int page = 0;
    int titlePosition = PRINT_TITLE_TOP;
    double scale = 12.0;
    int mode = PRINT_SHRINK;
    char* title = nullptr;
};

PrintSettings print_settings;

// The copy is made before the old text is freed, so a caller may pass back the very text a getter
// handed out for the same setting.
void print_textSet(char** slot, const char* text)
{
    char* copy = memStr(text, "printSetText");
    memFree(*slot, "printSetText");
    *slot = copy;
}

}  // namespace

void printInit(void) {}

void printFinish(void)
{
    memFree(print_settings.cls, "printFinish");
    memFree(print_settings.outfile, "printFinish");
    memFree(print_settings.title, "printFinish");
    // Besides restoring the defaults, this nulls the three pointers just freed; without it the
    // next setter or finish would free them again.
    print_settings = PrintSettings();
}

void printSetClass(const char* text) { print_textSet(&print_settings.cls, text); }

int printSetMargin(int side, double inches)
{
    if (side < PRINT_BOTTOM || side > PRINT_TOP || !std::isfinite(inches) || inches < 0) return PRINT_ERR_VALUE;
    // The page's room is counted in whole points; a pair of margins that
    // leaves none would make every drawing scale to nothing.
    int opposite = side == PRINT_BOTTOM ? PRINT_TOP
                   : side == PRINT_TOP  ? PRINT_BOTTOM
                   : side == PRINT_LEFT ? PRINT_RIGHT
                                        : PRINT_LEFT;
    double paper = side == PRINT_LEFT || side == PRINT_RIGHT ? kPaperWidth : kPaperHeight;
    // Measured against the opposite margin as it stands now, so the order of setting a pair
    // matters. With a left margin of 0.25, a right margin of 8.24 leaves 0.72 point and is
    // refused, while 8.0 leaves 18 points.
    double room = (paper - inches - print_settings.margins[opposite]) * 72;
    if (!(room >= 1)) return PRINT_ERR_VALUE;
    print_settings.margins[side] = inches;
    return PRINT_OK;
}

int printSetOrientation(int code)
{
    if (code != PRINT_LANDSCAPE && code != PRINT_PORTRAIT) return PRINT_ERR_VALUE;
    print_settings.orientation = code;
    return PRINT_OK;
}

void printSetOutfile(const char* text) { print_textSet(&print_settings.outfile, text); }

void printSetPage(int number) { print_settings.page = number; }

void printSetTitlePosition(int code) { print_settings.titlePosition = code; }

int printSetScale(double points)
{
    if (!std::isfinite(points) || !(points > 0)) return PRINT_ERR_VALUE;
    print_settings.scale = points;
    return PRINT_OK;
}

int printSetMode(int code)
{
    if (code != PRINT_CONNECTED && code != PRINT_SHRINK) return PRINT_ERR_VALUE;
    print_settings.mode = code;
    return PRINT_OK;
}

void printSetTitle(const char* text) { print_textSet(&print_settings.title, text); }

void printGetClass(const char** text) { *text = print_settings.cls; }

int printGetMargin(int side, double* inches)
{
    if (side < PRINT_BOTTOM || side > PRINT_TOP) return PRINT_ERR_VALUE;
    *inches = print_settings.margins[side];
    return PRINT_OK;
}

void printGetOrientation(int* code) { *code = print_settings.orientation; }
void printGetOutfile(const char** text) { *text = print_settings.outfile; }
void printGetPage(int* number) { *number = print_settings.page; }
void printGetTitlePosition(int* code) { *code = print_settings.titlePosition; }
void printGetScale(double* points) { *points = print_settings.scale; }

void printGetPaper(double* width, double* height)
{
    *width = kPaperWidth;
    *height = kPaperHeight;
}

void printGetMode(int* code) { *code = print_settings.mode; }
void printGetTitle(const char** text) { *text = print_settings.title; }
