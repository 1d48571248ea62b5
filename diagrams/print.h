// Print settings of the PostScript output: paper, margins, orientation,
// scale, page mode, page numbering and the texts that every page shows.
//
// Module state that lives for the whole run; the stand-alone front end's
// command line changes it, and the PostScript driver (drvps.h) copies it when
// a document begins, so a change made while a document is being built shows
// only in the next one. Units are inches unless said otherwise.
//
// Setters copy their texts (the previous text is freed); getters hand out the
// module's own texts, valid until the next setter of that value. A setter
// that returns PRINT_ERR_VALUE has kept the previous value.
#ifndef KENWISE_DIAGRAMS_PRINT_H
#define KENWISE_DIAGRAMS_PRINT_H

enum {
    PRINT_OK = 0,
    PRINT_ERR_VALUE = 1,  // value out of range; the setting is unchanged
};

// Margin sides.
enum { PRINT_BOTTOM = 1, PRINT_LEFT = 2, PRINT_RIGHT = 3, PRINT_TOP = 4 };
// Orientation codes.
enum { PRINT_LANDSCAPE = 1, PRINT_PORTRAIT = 2 };
// Page modes: a large drawing is split into connected sheets, or shrunk
// onto one page.
enum { PRINT_CONNECTED = 1, PRINT_SHRINK = 2 };
// Title positions; any other value prints no title line.
enum { PRINT_TITLE_BOTTOM = 1, PRINT_TITLE_TOP = 2 };

// Defaults: margins 0.25, portrait, no numbering (page 0), title at the top,
// scale 12.0 points, shrink mode, no class, title or output file.
void printInit(void);
// Frees the texts and puts every value back to its default.
void printFinish(void);

// Class text, printed in a large font at the bottom and the top of each
// page; null or "" prints none.
void printSetClass(const char* text);
// side 1..4 (PRINT_BOTTOM..PRINT_TOP). Refused: another side, a negative or
// non-finite value, and a value that together with the opposite side's
// margin leaves less than one point of paper between them.
int printSetMargin(int side, double inches);
// PRINT_LANDSCAPE or PRINT_PORTRAIT; other codes are refused.
int printSetOrientation(int code);
// Kept for a front end that opens the file; the driver writes to the file it
// is given.
void printSetOutfile(const char* text);
// 0: pages are not numbered; otherwise the number of the next page.
void printSetPage(int number);
void printSetTitlePosition(int code);
// The size in points at which the PostScript font's text appears when the
// drawing is not shrunk; refused unless positive and finite.
int printSetScale(double points);
// PRINT_CONNECTED or PRINT_SHRINK; other codes are refused.
int printSetMode(int code);
void printSetTitle(const char* text);

void printGetClass(const char** text);
// PRINT_ERR_VALUE (value untouched) for a side outside 1..4.
int printGetMargin(int side, double* inches);
void printGetOrientation(int* code);
void printGetOutfile(const char** text);
void printGetPage(int* number);
void printGetTitlePosition(int* code);
void printGetScale(double* points);
// Letter paper, 8.5 by 11.0, fixed.
void printGetPaper(double* width, double* height);
void printGetMode(int* code);
void printGetTitle(const char** text);

#endif
