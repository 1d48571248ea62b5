// PostScript driver: the diagram engine's output device 2.
//
// A diagram kind's PostScript output begins a document, then for every page
// calls drvpsPageBegin, adds elements in drawing coordinates (device units,
// x to the right, y downwards from the page's top-left corner) and ends the
// page with the page's drawing size; drvps_documentOut then writes the whole
// document to the file given at the beginning and empties it. Layouts on
// this device measure their texts with drvpsTextMeasure after drvps_fontSet.
//
//   drvpsDocumentBegin(file, &values)
//   drvpsPageBegin()
//     drvpsSetLineStyle(3); drvpsDrawShape(...); drvpsDrawText(...); ...
//   drvpsPageEnd(width, height)
//   ... more pages ...
//   drvps_documentOut()          -- the caller then closes the file
//
// Document format (PostScript level 1 with conforming comments):
//   header    "%!PS-Adobe-1.0", %%DocumentFonts, %%Title, %%Creator,
//             %%CreationDate, "%%Pages: (atend)", %%BoundingBox of the paper
//   prolog    one procedure per element kind (Text, M, R, B, C, T, Style,
//             Line, Jagged, Slash, Shape, the shape procedures, Arrow)
//   pages     "%%Page: <sheet> <ordinal>", save, placement on the paper by
//             the print settings (print.h), the page number, class, title and
//             sheet lines, the drawing scaled to fit the room that is left
//             and centred in it, one line per element, "showpage restore"
//   trailer   "%%Trailer", "%%Pages: <count>"
// Every number is written in the C locale, whatever the process locale.
// Texts keep their characters 32..126 only (measuring drops the others
// alike); "\", "(" and ")" are escaped. Class and title lines escape every
// other byte as an octal escape; the %%Title comment shows it as a blank.
//
// Printable room, in whole points: portrait (8.5 - left - right) x 72 wide
// and (11 - top - bottom) x 72 high, 576 by 756 with the default margins;
// landscape swaps the two. The page number takes 12 points of its height,
// the class 90 (45 at the bottom and 45 at the top), a title line 30 and the
// sheet label 12. A drawing is written at scale setting / font size (the
// text then appears at the scale setting's size in points) unless it must
// shrink to fit the room.
//
// Result codes: every operation that can fail returns one; a failed
// operation changes nothing unless its comment says otherwise.
#ifndef KENWISE_DIAGRAMS_DRVPS_H
#define KENWISE_DIAGRAMS_DRVPS_H

#include <cstdio>

enum {
    DRVPS_OK = 0,
    DRVPS_ERR_STATE = 1,   // no document, no open page, or a page already open
    DRVPS_ERR_ARG = 2,     // a code outside its range, or no file
    DRVPS_ERR_NOROOM = 3,  // margins and page lines leave no room for a drawing
    DRVPS_ERR_WRITE = 4,   // the output file could not be written
};

// Line styles (the Style property's values), arrowhead styles (Arrow) and
// directions (ArrowheadCode).
enum { DRVPS_DASHED = 1, DRVPS_DOTTED = 2, DRVPS_SOLID = 3 };
enum { DRVPS_ARROW_OPEN = 1, DRVPS_ARROW_SOLID = 2 };
enum { DRVPS_UP = 1, DRVPS_RIGHT = 2, DRVPS_DOWN = 3, DRVPS_LEFT = 4 };

// Shape codes: 0..7 are the Shape property's values (None, Hexagon,
// HexaRectangle, Octagon, OctaRectangle, Oval, Parallelogram, Rectangle);
// 8..14 are pieces of a box split over sheets.
enum {
    DRVPS_SHAPE_NONE = 0,
    DRVPS_HEX = 1,       // left and right ends pointed, corners cut Hex wide
    DRVPS_HEXRECT = 2,   // black rectangle, white hexagon over it
    DRVPS_OCTA = 3,      // the four corners cut by Oct
    DRVPS_OCTARECT = 4,  // black rectangle, white octagon over it
    DRVPS_OVAL = 5,      // ellipse inside the box
    DRVPS_PARA = 6,      // parallelogram slanted by Para
    DRVPS_RECT = 7,
    DRVPS_RECT_UL = 8,       // upper and left sides only
    DRVPS_RECT_UR = 9,       // upper and right sides
    DRVPS_RECT_LL = 10,      // lower and left sides
    DRVPS_RECT_LR = 11,      // lower and right sides
    DRVPS_RECT_TOP = 12,     // box whose lower side is jagged
    DRVPS_RECT_MIDDLE = 13,  // vertical sides, jagged upper and lower sides
    DRVPS_RECT_BOTTOM = 14,  // box whose upper side is jagged
};

// Text alignment: horizontal 2 centred between x1 and x2, 3 left at x1,
// 4 right at x2; vertical 1 bottom at y2, 2 centred between y1 and y2,
// 5 top at y1.
enum { DRVPS_HCENTRE = 2, DRVPS_HLEFT = 3, DRVPS_HRIGHT = 4 };
enum { DRVPS_VBOTTOM = 1, DRVPS_VCENTRE = 2, DRVPS_VTOP = 5 };

// What the view gives the PostScript device for a document, as the caller
// looked it up with the view's properties and the diagram's options (the
// Ps spacing keys and PsFont, PsFontSize; all without kind). Sizes are in
// drawing units.
struct DrvpsViewValues {
    const char* font;      // PsFont: a font name, compared ignoring case
    const char* fontSize;  // PsFontSize: a decimal number, in points
    int arrowLength;       // PsArrowLength
    int arrowWidth;        // PsArrowWidth
    int dbl;               // PsDouble: the inset of a double outline
    int hex;               // PsHex
    int jagged;            // PsJagged: the tooth size of jagged sides
    int oct;               // PsOct
    int para;              // PsPara
};

// The values a view without definitions gives: "helvetica", "14.0", 8, 4,
// 3, 5, 30, 8, 5.
void drvpsViewValuesDefault(DrvpsViewValues* values);

// Builds and frees the font table; the current font becomes Helvetica at
// 14 points.
void drvpsInit(void);
void drvpsFinish(void);

// Selects the font that later measuring and documents use. An unknown font
// name (null counts as "helvetica") writes "Unrecognized postscript font
// '%s'. Using '%s'.\n" to standard error and takes Courier; a size that is
// not a positive decimal number (C locale) writes "Unrecognized postscript
// font size '%s'. Using '%s'.\n" and takes 14.0.
void drvps_fontSet(const char* font, const char* fontSize);

// Width of the widest line and height of all lines of a text (lines end at
// line feeds, a final line feed adds none; line count x font size) in the
// current font, truncated to whole drawing units. An empty text is 0 by 0.
void drvpsTextMeasure(const char* text, int* width, int* height);

// Starts a document on an open file, which stays the caller's: it closes the
// file after drvps_documentOut and checks that close too. Selects the
// values' font, copies the print settings, empties the page list and sets
// line style Solid, sheet labels off. An unfinished earlier document is
// discarded. DRVPS_ERR_ARG without file or values; DRVPS_ERR_NOROOM when
// the page number, class and title lines leave no room on the paper.
int drvpsDocumentBegin(FILE* file, const DrvpsViewValues* values);

// A new current page, numbered by the page-number counter (0: unnumbered).
int drvpsPageBegin(void);
// The current page's elements are cut at its drawing area (0, 0 to the
// size given at its end): a sheet of a drawing tiled over several pages.
int drvpsPageClip(void);
// The page's drawing size in drawing units; appends the page to the
// document and advances the page-number counter when numbering.
int drvpsPageEnd(int width, int height);

// Elements of the current page, in drawing coordinates. Lines and shapes
// take the current line style. DRVPS_ERR_ARG for a code outside its range.
int drvpsDrawArrow(int style, int x, int y, int direction);
int drvpsDrawLine(int x1, int y1, int x2, int y2);
// size 1 single, 2 double outline; slash 0/1 adds a diagonal; erase 0/1
// fills the inside white first.
int drvpsDrawShape(int shape, int size, int slash, int x1, int y1, int x2, int y2, int erase);
// The text is copied.
int drvpsDrawText(const char* text, int horizontal, int vertical, int x1, int y1, int x2, int y2);
// The next element goes to the front of its page (drawn beneath the others).
void drvpsNextFirst(void);
int drvpsSetLineStyle(int style);
// Adds "(SHEET n of m)" at the top right of every page of the current
// document; every document begins without.
void drvpsSetSheets(int on);

// The scale (points per drawing unit) at which a drawing of that size fits
// the room that is left for drawings, never above the unshrunk scale
// (scale setting / font size), and that room in drawing units at the scale
// found. A size of 0 (or less) does not limit the scale. Uses the current
// document's settings, or the print settings when no document is open.
// DRVPS_ERR_NOROOM (outputs untouched) when nothing is left for drawings.
int drvps_scale(int width, int height, double* scale, int* roomWidth, int* roomHeight);
// The scale of a drawing that is not shrunk: scale setting / font size.
double drvps_naturalScale(void);
// True when a drawing of that size fits one page without shrinking, i.e.
// drvps_scale's result equals drvps_naturalScale's (both in points per
// drawing unit). The connected mode asks this before splitting a drawing.
bool drvpsFitsPage(int width, int height);

// Moves a box by an offset.
void drvps_boxOffset(int* x1, int* y1, int* x2, int* y2, int dx, int dy);

// Number of pages ended in the current document.
int drvpsPageCount(void);

// Writes the document: header, prolog, every ended page, trailer, and
// flushes the file; an unfinished page is left out. The document is emptied
// in every case. On success, when pages are numbered, the next number is
// stored with printSetPage so that a later document continues; on
// DRVPS_ERR_WRITE (the file reported an error) the numbering is not
// advanced. DRVPS_ERR_STATE without a document, DRVPS_ERR_NOROOM when the
// page lines leave no room (nothing is written then).
int drvps_documentOut(void);

#endif
