// PostScript driver.
#include "diagrams/drvps.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "diagrams/print.h"
#include "foundation/mem.h"
#include "foundation/time.h"

namespace {

// Font metrics: widths in points at the reference size. Only characters
// first..last are measured and written.
struct PsFont {
    const char* name;
    int first;
    int last;
    // The widths and the descent hold at this size; drvps_textAnalyze and drvps_elementOut
    // multiply them by fontSize / refSize. At size 14 the factor is 1.4, so a Helvetica "A" of
    // 6.67 becomes 9.338.
    double refSize;
    double descent;     // below the baseline, negative
    double fixedWidth;  // every character, or 0: the width table
    const double* widths;
};

// Indexed by character code minus the font's first code, so it needs one entry for each code from
// 32 to 126, which makes 95.
const double kHelveticaWidths[95] = {
    2.77, 2.77, 3.54, 5.55, 5.55, 8.89, 6.67, 2.22, 3.32, 3.32, 3.89, 5.83, 2.77, 3.32,  2.77, 2.77, 5.55, 5.55, 5.55,
    5.55, 5.55, 5.55, 5.55, 5.55, 5.55, 5.55, 2.77, 2.77, 5.83, 5.83, 5.83, 5.55, 10.14, 6.67, 6.67, 7.21, 7.21, 6.67,
    6.10, 7.77, 7.21, 2.77, 4.99, 6.67, 5.55, 8.32, 7.21, 7.77, 6.67, 7.77, 7.21, 6.67,  6.10, 7.21, 6.67, 9.44, 6.67,
    6.67, 6.10, 2.77, 2.77, 2.77, 4.68, 5.55, 2.22, 5.55, 5.55, 4.99, 5.55, 5.55, 2.77,  5.55, 5.55, 2.22, 2.22, 4.99,
    2.22, 8.32, 5.55, 5.55, 5.55, 5.55, 3.32, 4.99, 2.77, 5.55, 4.99, 7.21, 4.99, 4.99,  4.99, 3.33, 2.59, 3.33, 5.83,
};

// The order matters: entry 0 is the fallback drvps_fontSet takes for an unknown name, and
// kHelvetica points at entry 1.
const PsFont kFonts[] = {
    {"Courier", 32, 126, 10.0, -1.96, 6.0, nullptr},
    {"Helvetica", 32, 126, 10.0, -2.2, 0.0, kHelveticaWidths},
};
const PsFont* const kHelvetica = &kFonts[1];
// Parsed when no size is given and named in the warning about a bad one. It must agree with the
// number 14.0 that the driver's state starts from and falls back to.
const char* const kDefaultFontSize = "14.0";

enum { ELEM_ARROW = 1, ELEM_LINE = 2, ELEM_SHAPE = 3, ELEM_TEXT = 4 };

// One recorded drawing call. Coordinates stay as the caller gave them, with y growing downwards
// from the top of the page; drvps_elementOut turns them over when the page height is known.
struct PsElement {
    int type;
    int style;       // line style; the arrowhead style for arrows
    int a, b, c, d;  // arrow: x, y, direction; line, shape, text: x1, y1, x2, y2
    int shape, size, slash, erase;
    int horizontal, vertical;
    std::string text;
};

struct PsPage {
    std::vector<PsElement> elements;
    int sheet;  // page-number counter at the page's beginning, 0 unnumbered
    int width;
    int height;
    bool clip = false;  // elements are cut at the drawing area
};

// The print settings as a document sees them.
struct PsSettings {
    std::string cls;
    std::string title;
    double margins[5];
    int orientation;
    int page;
    int titlePosition;
    double scale;
};

// The state of the one document that can be under way. Pages collect in memory until
// drvps_documentOut writes them. The font, settings, counter and line style outlive
// drvps_documentDiscard, and drvps_documentOut relies on that for the settings.
struct PsDriver {
    bool fontsBuilt = false;
    const PsFont* font = kHelvetica;
    double fontSize = 14.0;
    bool inDocument = false;
    FILE* file = nullptr;
    DrvpsViewValues values{};
    PsSettings settings;
    std::vector<PsPage> pages;
    bool pageOpen = false;
    PsPage current;
    // Number for the next page, starting from the print settings' page; 0 means unnumbered and
    // stays 0.
    int counter = 0;
    int lineStyle = DRVPS_SOLID;
    bool sheets = false;
    // Holds for a single element: drvps_elementAdd clears it after putting that element at the
    // front.
    bool nextFirst = false;
};

PsDriver drvps;

// Numbers in the form of "%g", always with a decimal point.
std::string drvps_num(double v)
{
    char buf[64];
    // to_chars ignores the locale, so a decimal comma can never reach the PostScript text. Six
    // significant digits are kept: 1.4285714 becomes "1.42857".
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

std::string drvps_int(long v) { return std::to_string(v); }

PsSettings drvps_settingsNow()
{
    PsSettings s;
    const char* t = nullptr;
    printGetClass(&t);
    s.cls = t ? t : "";
    printGetTitle(&t);
    s.title = t ? t : "";
    // The margins are indexed by the PRINT_ side constants themselves; entry 0 belongs to no side
    // and is zeroed after the loop.
    for (int side = PRINT_BOTTOM; side <= PRINT_TOP; side++) printGetMargin(side, &s.margins[side]);
    s.margins[0] = 0;
    printGetOrientation(&s.orientation);
    printGetPage(&s.page);
    printGetTitlePosition(&s.titlePosition);
    printGetScale(&s.scale);
    return s;
}

// The paper's printable area in whole points, before any page line.
void drvps_paperRoom(const PsSettings& s, int* w, int* h)
{
    double pw, ph;
    printGetPaper(&pw, &ph);
    // Inches to points, with fractions cut off. Paper of 8.5 by 11 with margins of 1 all round
    // leaves 468 by 648, and in landscape 648 by 468. The margins name sides of the upright paper
    // in both orientations.
    int across = (int)((pw - s.margins[PRINT_LEFT] - s.margins[PRINT_RIGHT]) * 72);
    int down = (int)((ph - s.margins[PRINT_TOP] - s.margins[PRINT_BOTTOM]) * 72);
    if (s.orientation == PRINT_LANDSCAPE) {
        *w = down;
        *h = across;
    } else {
        *w = across;
        *h = down;
    }
}

// Points of the room's height that the page lines take.
int drvps_linesHeight(const PsSettings& s, bool sheets)
{
    // These amounts must stay equal to what drvps_pageOut takes off h for the same lines, or the
    // room promised to a drawing differs from the room it gets. The class line is printed at the
    // bottom and at the top, 45 points each. With every line present the sum is 12 + 90 + 30 + 12
    // = 144.
    int lines = 0;
    if (s.page != 0) lines += 12;
    if (!s.cls.empty()) lines += 90;
    if (s.titlePosition == PRINT_TITLE_BOTTOM || s.titlePosition == PRINT_TITLE_TOP) lines += 30;
    if (sheets) lines += 12;
    return lines;
}

// The room left for drawings; false when there is none.
bool drvps_drawingRoom(const PsSettings& s, bool sheets, int* w, int* h)
{
    drvps_paperRoom(s, w, h);
    *h -= drvps_linesHeight(s, sheets);
    return *w > 0 && *h > 0;
}

// Answers the settings copied at the document's beginning while one is under way, otherwise the
// present ones read into scratch. The reference may point to scratch, so scratch must live as long
// as the reference is used.
const PsSettings& drvps_settings(PsSettings* scratch)
{
    if (drvps.inDocument) return drvps.settings;
    *scratch = drvps_settingsNow();
    return *scratch;
}

struct TextAnalysis {
    std::vector<std::string> lines;
    std::vector<double> widths;
    double width = 0;
    double height = 0;
};

// Splits the text at line feeds and measures each line in the current font. A null or empty text
// gives no lines and height 0, a final line feed adds no line, and an empty line in the middle
// counts like any other. At size 14, "a", an empty line and "b" are 42 high.
TextAnalysis drvps_textAnalyze(const char* text)
{
    TextAnalysis a;
    const PsFont* f = drvps.font;
    double factor = drvps.fontSize / f->refSize;
    const char* p = text ? text : "";
    while (*p) {
        const char* end = std::strchr(p, '\n');
        if (!end) end = p + std::strlen(p);
        std::string line;
        double w = 0;
        for (const char* q = p; q < end; q++) {
            int ch = (unsigned char)*q;
            // Skipped characters are left out of the line as well as the width, so the measured
            // width belongs to exactly the text that is written.
            if (ch < f->first || ch > f->last) continue;
            line += (char)ch;
            w += f->fixedWidth != 0 ? f->fixedWidth : f->widths[ch - f->first];
        }
        w *= factor;
        a.lines.push_back(line);
        a.widths.push_back(w);
        a.width = std::max(a.width, w);
        // Steps over the line feed, but stays on the terminator so that the outer loop ends.
        p = *end ? end + 1 : end;
    }
    a.height = a.lines.size() * drvps.fontSize;
    return a;
}

// A PostScript string and a blank: "\", "(" and ")" escaped, every byte
// outside 32..126 as an octal escape, so that no text can end the string or
// break the line.
void drvps_textOut(std::string& out, const std::string& text)
{
    // The text "f(x)" comes out as "(f\(x\)) ". Drawing texts arrive already filtered by
    // drvps_textAnalyze; the class and title come straight from the settings, so for them the
    // octal branch matters: a line feed becomes "\012".
    out += '(';
    for (unsigned char ch : text) {
        if (ch == '\\' || ch == '(' || ch == ')') {
            out += '\\';
            out += (char)ch;
        } else if (ch < 32 || ch > 126) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\%03o", ch);
            out += esc;
        } else {
            out += (char)ch;
        }
    }
    out += ") ";
}

void drvps_fontLine(std::string& out, double size)
{
    out += "/" + std::string(drvps.font->name) + " findfont " + drvps_num(size) + " scalefont setfont\n";
}

// The operators pop their operands in the order drvps_elementOut and drvps_pageOut write them, so
// both sides must change together. ShapeProcs is indexed by shape code minus 1 and must follow the
// order of the DRVPS_ shape codes. A code outside 1..14 draws nothing: Shape pops the seven
// operands left and restores the graphics state. The sizes used here (Double, Jag, HexCut and the
// others) are defined by drvps_headerOut just before.
const char* const kProlog = "% string x y Text -: shows the string from x y\n"
                            "/Text { moveto show } def\n"
                            "\n"
                            "% string x1 x2 M string x: x centres the string between x1 and x2\n"
                            "/M { add 1 index stringwidth pop sub 2 div } def\n"
                            "\n"
                            "% string x R string x: x right-justifies the string at x\n"
                            "/R { 1 index stringwidth pop sub } def\n"
                            "\n"
                            "% string SBox llx lly urx ury: the box of the string's outline\n"
                            "/SBox { gsave newpath 0 0 moveto false charpath flattenpath pathbbox grestore } def\n"
                            "\n"
                            "% string x y B string x y: y puts the bottom of the string on y\n"
                            "/B { 2 index SBox pop pop exch pop sub } def\n"
                            "\n"
                            "% string x y1 y2 C string x y: y centres the string between y1 and y2\n"
                            "/C { add 2 div 2 index SBox exch pop add exch pop 2 div sub } def\n"
                            "\n"
                            "% string x y T string x y: y puts the top of the string on y\n"
                            "/T { 2 index SBox 4 1 roll pop pop pop sub } def\n"
                            "\n"
                            "% style Style -: 1 dashed, 2 dotted, any other solid\n"
                            "/Style { dup 2 eq { [1 6] 0 setdash } { dup 1 eq { [10 5] 0 setdash }\n"
                            "  { [] 0 setdash } ifelse } ifelse pop } def\n"
                            "\n"
                            "% x1 y1 x2 y2 style Line -: a line in the style\n"
                            "/Line { gsave Style newpath 4 2 roll moveto lineto stroke grestore } def\n"
                            "\n"
                            "% x1 y x2 JagPath -: a zigzag at height y from x1 to x2 on the current path\n"
                            "/JagPath { 8 dict begin /x2 exch def /y exch def /x1 exch def\n"
                            "  /s x2 x1 lt { -1 } { 1 } ifelse def /l x2 x1 sub abs def\n"
                            "  x1 y lineto\n"
                            "  l Jag 2 mul lt Jag 0 le or { x2 y lineto } {\n"
                            "    /n l Jag 2 mul sub Jag 4 mul div floor def\n"
                            "    l Jag 2 mul sub n Jag 4 mul mul sub 2 div s mul 0 rlineto\n"
                            "    n cvi { Jag s mul Jag neg rlineto Jag 2 mul s mul Jag 2 mul rlineto\n"
                            "      Jag s mul Jag neg rlineto } repeat\n"
                            "    Jag s mul Jag neg rlineto Jag s mul Jag rlineto\n"
                            "    x2 y lineto } ifelse end } def\n"
                            "\n"
                            "% x1 y1 x2 y2 Jagged -: a horizontal zigzag from x1 to x2 at y1\n"
                            "/Jagged { pop newpath 2 index 2 index moveto JagPath stroke } def\n"
                            "\n"
                            "% x1 y1 x2 y2 Slash -: a hairline\n"
                            "/Slash { gsave 0 setlinewidth newpath 4 2 roll moveto lineto stroke grestore } def\n"
                            "\n"
                            "% x1 y1 x2 y2 corner Box5 -: the box and corner as local names\n"
                            "/Box5 { /c exch def /y2 exch def /x2 exch def /y1 exch def /x1 exch def } def\n"
                            "\n"
                            "% x1 y1 x2 y2 corner RectPath -: the paths of the shapes\n"
                            "/RectPath { 8 dict begin Box5 x1 y1 moveto x2 y1 lineto x2 y2 lineto\n"
                            "  x1 y2 lineto closepath end } def\n"
                            "/HexPath { 8 dict begin Box5 /ym y1 y2 add 2 div def x1 ym moveto\n"
                            "  x1 c add y1 lineto x2 c sub y1 lineto x2 ym lineto x2 c sub y2 lineto\n"
                            "  x1 c add y2 lineto closepath end } def\n"
                            "/OctPath { 8 dict begin Box5 x1 c add y1 moveto x2 c sub y1 lineto\n"
                            "  x2 y1 c add lineto x2 y2 c sub lineto x2 c sub y2 lineto x1 c add y2 lineto\n"
                            "  x1 y2 c sub lineto x1 y1 c add lineto closepath end } def\n"
                            "/ParaPath { 8 dict begin Box5 x1 y1 moveto x2 c sub y1 lineto x2 y2 lineto\n"
                            "  x1 c add y2 lineto closepath end } def\n"
                            "/OvalPath { 8 dict begin Box5 x2 x1 sub 0 gt y2 y1 sub 0 gt and\n"
                            "  { matrix currentmatrix x1 x2 add 2 div y1 y2 add 2 div translate\n"
                            "    x2 x1 sub 2 div y2 y1 sub 2 div scale 0 0 1 0 360 arc closepath setmatrix }\n"
                            "  { x1 y1 moveto x2 y2 lineto } ifelse end } def\n"
                            "/ULPath { 8 dict begin Box5 x1 y1 moveto x1 y2 lineto x2 y2 lineto end } def\n"
                            "/URPath { 8 dict begin Box5 x1 y2 moveto x2 y2 lineto x2 y1 lineto end } def\n"
                            "/LLPath { 8 dict begin Box5 x1 y2 moveto x1 y1 lineto x2 y1 lineto end } def\n"
                            "/LRPath { 8 dict begin Box5 x1 y1 moveto x2 y1 lineto x2 y2 lineto end } def\n"
                            "/TopPath { 8 dict begin Box5 x2 y1 moveto x2 y2 lineto x1 y2 lineto\n"
                            "  x1 y1 x2 JagPath end } def\n"
                            "/MiddlePath { 8 dict begin Box5 x1 y1 moveto x1 y2 lineto x1 y2 x2 JagPath\n"
                            "  x2 y1 lineto x2 y1 x1 JagPath end } def\n"
                            "/BottomPath { 8 dict begin Box5 x1 y2 moveto x1 y1 lineto x2 y1 lineto\n"
                            "  x2 y2 x1 JagPath end } def\n"
                            "\n"
                            "% erase slash corner size x1 y1 x2 y2 fillpath outlinepath inner Outline -:\n"
                            "% the inside filled white first when erase is 1, the outline, the slash\n"
                            "% when slash is 1, and for size 2 the outline once more Double inside with\n"
                            "% the corner that inner makes of the corner\n"
                            "/Outline { 16 dict begin\n"
                            "  /inner exch def /strk exch def /fil exch def\n"
                            "  /y2 exch def /x2 exch def /y1 exch def /x1 exch def\n"
                            "  /size exch def /c exch def /slash exch def /erase exch def\n"
                            "  erase 1 eq { gsave 1 setgray newpath x1 y1 x2 y2 c fil fill grestore } if\n"
                            "  newpath x1 y1 x2 y2 c strk stroke\n"
                            "  slash 1 eq { x1 y1 x2 y2 Slash } if\n"
                            "  size 2 eq Double 0 gt and x2 x1 sub Double 2 mul gt and\n"
                            "  y2 y1 sub Double 2 mul gt and {\n"
                            "    0 0 c inner 1 x1 Double add y1 Double add x2 Double sub y2 Double sub\n"
                            "    /fil load /strk load /inner load Outline } if\n"
                            "  end } def\n"
                            "\n"
                            "% erase slash corner size x1 y1 x2 y2 Hex -: pointed left and right ends\n"
                            "/Hex { {HexPath} {HexPath} {} Outline } def\n"
                            "\n"
                            "% erase slash corner size x1 y1 x2 y2 HexRect -: a white hexagon on a black box\n"
                            "/HexRect { gsave newpath 4 copy 0 RectPath 0 setgray fill grestore\n"
                            "  8 -1 roll pop 1 8 1 roll Hex } def\n"
                            "\n"
                            "% erase slash corner size x1 y1 x2 y2 Octa -: the four corners cut\n"
                            "/Octa { {OctPath} {OctPath} {Double 2 sqrt 1 sub mul add} Outline } def\n"
                            "\n"
                            "% erase slash corner size x1 y1 x2 y2 OctaRect -: a white octagon on a black box\n"
                            "/OctaRect { gsave newpath 4 copy 0 RectPath 0 setgray fill grestore\n"
                            "  8 -1 roll pop 1 8 1 roll Octa } def\n"
                            "\n"
                            "% erase slash size x1 y1 x2 y2 Oval -: an ellipse inside the box\n"
                            "/Oval { 0 6 1 roll {OvalPath} {OvalPath} {} Outline } def\n"
                            "\n"
                            "% erase slash corner size x1 y1 x2 y2 Para -: slanted by the corner\n"
                            "/Para { {ParaPath} {ParaPath} {y2 y1 sub dup Double 2 mul sub exch div mul}\n"
                            "  Outline } def\n"
                            "\n"
                            "% erase slash size x1 y1 x2 y2 Rect -: a rectangle\n"
                            "/Rect { 0 6 1 roll {RectPath} {RectPath} {} Outline } def\n"
                            "\n"
                            "% erase slash size x1 y1 x2 y2 RectUL -: pieces of a box split over sheets\n"
                            "/RectUL { 0 6 1 roll {RectPath} {ULPath} {} Outline } def\n"
                            "/RectUR { 0 6 1 roll {RectPath} {URPath} {} Outline } def\n"
                            "/RectLL { 0 6 1 roll {RectPath} {LLPath} {} Outline } def\n"
                            "/RectLR { 0 6 1 roll {RectPath} {LRPath} {} Outline } def\n"
                            "/RectTop { 0 6 1 roll {TopPath closepath} {TopPath} {} Outline } def\n"
                            "/RectMiddle { 0 6 1 roll {MiddlePath closepath} {MiddlePath} {} Outline } def\n"
                            "/RectBottom { 0 6 1 roll {BottomPath closepath} {BottomPath} {} Outline } def\n"
                            "\n"
                            "% shape erase slash size x1 y1 x2 y2 style Shape -: the shape of code 1..14\n"
                            "/Shape { gsave Style 8 -1 roll dup 1 ge 1 index 14 le and\n"
                            "  { 1 sub ShapeProcs exch get exec } { pop 7 { pop } repeat } ifelse grestore } def\n"
                            "/ShapeProcs [ { HexCut 6 1 roll Hex } { HexCut 6 1 roll HexRect }\n"
                            "  { OctCut 6 1 roll Octa } { OctCut 6 1 roll OctaRect } { Oval }\n"
                            "  { ParaCut 6 1 roll Para } { Rect } { RectUL } { RectUR } { RectLL } { RectLR }\n"
                            "  { RectTop } { RectMiddle } { RectBottom } ] def\n"
                            "\n"
                            "% x y style dir Arrow -: an arrowhead with its point at x y, pointing up,\n"
                            "% right, down or left for dir 1..4; open for style 1, filled for style 2\n"
                            "/Arrow { gsave [] 0 setdash 4 2 roll translate [0 270 180 90] exch 1 sub get rotate\n"
                            "  newpath ArrowWidth neg ArrowLength neg moveto 0 0 lineto\n"
                            "  ArrowWidth ArrowLength neg lineto\n"
                            "  2 eq { closepath fill } { stroke } ifelse grestore } def\n"
                            "\n";

void drvps_headerOut(std::string& out)
{
    const DrvpsViewValues& v = drvps.values;
    std::string title;
    // A comment ends at the line end; every other control byte goes too.
    for (unsigned char ch : drvps.settings.title) title += (ch < 32 || ch > 126) ? ' ' : (char)ch;
    double pw, ph;
    printGetPaper(&pw, &ph);
    TIMEREC now;
    timeNow(&now);
    char* date = timeStrFixed1(&now);
    out += "%!PS-Adobe-1.0\n";
    out += "%%DocumentFonts: " + std::string(drvps.font->name) + "\n";
    out += "%%Title: " + title + "\n";
    out += "%%Creator: Plotwright 4.0\n";
    out += "%%CreationDate: " + std::string(date ? date : "") + "\n";
    // The count is deferred to the trailer, where drvps_documentOut writes the matching "%%Pages:"
    // line.
    out += "%%Pages: (atend)\n";
    // The whole paper in points, without regard to margins or to how much of it the drawings
    // cover.
    out += "%%BoundingBox: 0 0 " + drvps_int((int)(pw * 72)) + " " + drvps_int((int)(ph * 72)) + "\n";
    out += "\n";
    // The date text is owned here; it has already been copied into out.
    memFree(date, "drvps_headerOut");
    out += "% shape sizes, in drawing units\n";
    // Plain drawing units: each page sets its scale before its elements, so arrowheads, corners
    // and insets shrink together with the drawing.
    out += "/ArrowLength " + drvps_int(v.arrowLength) + " def\n";
    out += "/ArrowWidth " + drvps_int(v.arrowWidth) + " def\n";
    out += "/Double " + drvps_int(v.dbl) + " def\n";
    out += "/HexCut " + drvps_int(v.hex) + " def\n";
    out += "/Jag " + drvps_int(v.jagged) + " def\n";
    out += "/OctCut " + drvps_int(v.oct) + " def\n";
    out += "/ParaCut " + drvps_int(v.para) + " def\n";
    out += "\n";
    out += kProlog;
}

// PostScript's y grows upwards, so each y is written as h minus y, h being the height the page was
// ended with: on a page 100 high, y 10 becomes 90. The cast to long keeps the subtraction from
// overflowing int where long is wider.
void drvps_elementOut(std::string& out, const PsElement& e, int h)
{
    switch (e.type) {
    case ELEM_ARROW:
        out += drvps_int(e.a) + " " + drvps_int((long)h - e.b) + " " + drvps_int(e.style) + " " + drvps_int(e.c) +
               " Arrow\n";
        break;
    case ELEM_LINE:
        out += drvps_int(e.a) + " " + drvps_int((long)h - e.b) + " " + drvps_int(e.c) + " " + drvps_int((long)h - e.d) +
               " " + drvps_int(e.style) + " Line\n";
        break;
    case ELEM_SHAPE:
        // The two y values change places when turned over, because the prolog expects the lower
        // edge first. A box from y 10 to 30 on a page 100 high is written with 70 and then 90.
        out += drvps_int(e.shape) + " " + drvps_int(e.erase) + " " + drvps_int(e.slash) + " " + drvps_int(e.size) +
               " " + drvps_int(e.a) + " " + drvps_int((long)h - e.d) + " " + drvps_int(e.c) + " " +
               drvps_int((long)h - e.b) + " " + drvps_int(e.style) + " Shape\n";
        break;
    case ELEM_TEXT: {
        // Lines are split and measured with the font in force at output time, so drvps_fontSet
        // must not be called between measuring texts and writing the document.
        TextAnalysis a = drvps_textAnalyze(e.text.c_str());
        double factor = drvps.fontSize / drvps.font->refSize;
        double base;
        // First finds the top of the whole block of lines inside the box. A block higher than its
        // box sticks out at the top for bottom alignment and on both sides when centred.
        if (e.vertical == DRVPS_VBOTTOM)
            base = e.d - a.height;
        else if (e.vertical == DRVPS_VCENTRE)
            base = e.b + (e.d - e.b - a.height) / 2;
        else
            base = e.b;
        // Moves from the top of a line to its baseline. Helvetica at 14 gives 14 - 2.2 * 1.4 =
        // 10.92, so a text at the top of a page 100 high is written at y 89, and its second line,
        // 14 further down, at 75.
        base += drvps.fontSize + drvps.font->descent * factor;
        for (const std::string& line : a.lines) {
            // The string stays on the PostScript stack while the operands behind it produce x: M
            // centres between both edges, R right-justifies at the right edge, and for left
            // alignment the left edge is x itself. The y value and Text then use it up.
            drvps_textOut(out, line);
            if (e.horizontal == DRVPS_HCENTRE)
                out += drvps_int(e.a) + " " + drvps_int(e.c) + " M ";
            else if (e.horizontal == DRVPS_HLEFT)
                out += drvps_int(e.a) + " ";
            else
                out += drvps_int(e.c) + " R ";
            out += drvps_int((long)(h - base)) + " Text\n";
            base += drvps.fontSize;
        }
        break;
    }
    }
}

// Writes one page from the outside in: the page lines first, each taking its strip off h, then the
// drawing, scaled and centred in what is left. Lines at the bottom also move the origin up above
// themselves; lines at the top only lower h. This order decides how the lines stack.
void drvps_pageOut(std::string& out, const PsPage& page, int ordinal, int count)
{
    const PsSettings& s = drvps.settings;
    double pw, ph;
    printGetPaper(&pw, &ph);
    // The first number is the page's label, the second its position in the document. Unnumbered
    // pages use the position for both.
    out += "%%Page: " + drvps_int(page.sheet ? page.sheet : ordinal) + " " + drvps_int(ordinal) + "\n";
    // Paired with the restore at the page's end, which undoes the page's translations, rotation,
    // scale, font and clipping, so that no page depends on the one before.
    out += "save\n";
    // Landscape puts the origin at the lower right of the upright paper and turns the axes by 90
    // degrees, so x runs up the paper and y to the left. With paper 8.5 wide and margins of 1 the
    // origin is 540 72.
    if (s.orientation == PRINT_LANDSCAPE)
        out += drvps_int((int)((pw - s.margins[PRINT_RIGHT]) * 72)) + " " +
               drvps_int((int)(s.margins[PRINT_BOTTOM] * 72)) + " translate 90 rotate\n";
    else
        out += drvps_int((int)(s.margins[PRINT_LEFT] * 72)) + " " + drvps_int((int)(s.margins[PRINT_BOTTOM] * 72)) +
               " translate\n";
    int w, h;
    drvps_paperRoom(s, &w, &h);
    // The number goes to the lower right corner; then the origin rises 12 points, and whatever
    // follows counts from there.
    if (s.page != 0) {
        drvps_fontLine(out, 12);
        out += "(" + drvps_int(page.sheet) + ") " + drvps_int(w) + " R 0 B Text 0 " + drvps_num(12) + " translate\n";
        h -= 12;
    }
    if (!s.cls.empty()) {
        drvps_fontLine(out, 30);
        drvps_textOut(out, s.cls);
        out += "0 " + drvps_int(w) + " M 0 B Text 0 " + drvps_num(45) + " translate\n";
        h -= 45;
    }
    if (s.titlePosition == PRINT_TITLE_BOTTOM) {
        drvps_fontLine(out, 20);
        drvps_textOut(out, s.title);
        out += "0 " + drvps_int(w) + " M 0 B Text 0 " + drvps_num(30) + " translate\n";
        h -= 30;
    }
    // The same class line again, this time hanging from the top edge. h is measured from the
    // origin already raised by the lines at the bottom, so it names the top of the room that
    // remains.
    if (!s.cls.empty()) {
        drvps_fontLine(out, 30);
        drvps_textOut(out, s.cls);
        out += "0 " + drvps_int(w) + " M " + drvps_int(h) + " T Text\n";
        h -= 45;
    }
    if (s.titlePosition == PRINT_TITLE_TOP) {
        drvps_fontLine(out, 20);
        drvps_textOut(out, s.title);
        out += "0 " + drvps_int(w) + " M " + drvps_int(h) + " T Text\n";
        h -= 30;
    }
    if (drvps.sheets) {
        drvps_fontLine(out, 12);
        out += "(SHEET " + drvps_int(ordinal) + " of " + drvps_int(count) + ") " + drvps_int(w) + " R " + drvps_int(h) +
               " T Text\n";
        h -= 12;
    }
    // The drawing is never enlarged beyond the natural scale, only shrunk until both sides fit.
    // With a natural scale of 1 and a room of 468 by 600, a drawing of 936 by 600 gets 0.5. A
    // width or height of 0 is left out, which also avoids dividing by it.
    double scale = drvps_naturalScale();
    if (page.width > 0) scale = std::min(scale, (double)w / page.width);
    if (page.height > 0) scale = std::min(scale, (double)h / page.height);
    // Needed again because the page lines chose other sizes. The size is in drawing units:
    // PostScript applies the scale set below when the text is shown.
    drvps_fontLine(out, drvps.fontSize);
    // Centres the scaled drawing in whole points: 400 wide at scale 1 in a room of 468 starts at
    // 34.
    out += drvps_int((int)((w - page.width * scale) / 2)) + " " + drvps_int((int)((h - page.height * scale) / 2)) +
           " translate ";
    out += drvps_num(scale) + " " + drvps_num(scale) + " scale ";
    // Dividing by the scale cancels it, so lines print a quarter of a point wide however far the
    // drawing was shrunk.
    out += drvps_num(0.25 / scale) + " setlinewidth\n";
    // The clipping path is in drawing units and so must follow the scale. The closing newpath is
    // needed because clip leaves its path current.
    if (page.clip)
        out += "newpath 0 0 moveto " + drvps_int(page.width) + " 0 lineto " + drvps_int(page.width) + " " +
               drvps_int(page.height) + " lineto 0 " + drvps_int(page.height) + " lineto closepath clip newpath\n";
    out += "\n";
    for (const PsElement& e : page.elements) drvps_elementOut(out, e, page.height);
    out += "showpage restore\n";
    out += "\n";
}

// Forgets the document without writing or closing its file; the file belongs to the caller. The
// sheets flag is reset too, so drvpsSetSheets has to come after drvpsDocumentBegin.
void drvps_documentDiscard()
{
    drvps.inDocument = false;
    drvps.file = nullptr;
    drvps.pages.clear();
    drvps.pageOpen = false;
    drvps.current = PsPage();
    drvps.nextFirst = false;
    drvps.sheets = false;
}

// An element of a type with its four numbers, in the current line style.
PsElement drvps_element(int type, int a, int b, int c, int d)
{
    PsElement e{};
    e.type = type;
    // The line style is copied into the element, so a later drvpsSetLineStyle affects only what is
    // drawn afterwards.
    e.style = drvps.lineStyle;
    e.a = a;
    e.b = b;
    e.c = c;
    e.d = d;
    return e;
}

int drvps_elementAdd(PsElement&& e)
{
    // The one state check behind every drvpsDraw function: outside an open page nothing is
    // recorded, and a pending drvpsNextFirst stays pending.
    if (!drvps.inDocument || !drvps.pageOpen) return DRVPS_ERR_STATE;
    std::vector<PsElement>& list = drvps.current.elements;
    // Elements are painted in list order, so one placed at the front lies beneath everything
    // already on the page.
    if (drvps.nextFirst)
        list.insert(list.begin(), std::move(e));
    else
        list.push_back(std::move(e));
    drvps.nextFirst = false;
    return DRVPS_OK;
}

const PsFont* drvps_fontFind(const char* name)
{
    for (const PsFont& f : kFonts)
        if (strcasecmp(f.name, name) == 0) return &f;
    return nullptr;
}

// A positive decimal number in the C locale, blanks around it allowed.
bool drvps_sizeParse(const char* text, double* size)
{
    if (!text) return false;
    while (*text == ' ' || *text == '\t') text++;
    const char* end = text + std::strlen(text);
    while (end > text && (end[-1] == ' ' || end[-1] == '\t')) end--;
    double v = 0;
    // Like to_chars, from_chars takes a decimal point in any locale. It may stop early, hence the
    // comparison with end: " 12.5 " is accepted, while "14pt" and "12,5" are refused. On refusal
    // the caller's size is left as it was.
    auto r = std::from_chars(text, end, v);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v) || !(v > 0)) return false;
    *size = v;
    return true;
}

}  // namespace

void drvpsViewValuesDefault(DrvpsViewValues* values)
{
    values->font = "helvetica";
    values->fontSize = kDefaultFontSize;
    values->arrowLength = 8;
    values->arrowWidth = 4;
    values->dbl = 3;
    values->hex = 5;
    values->jagged = 30;
    values->oct = 8;
    values->para = 5;
}

void drvpsInit(void)
{
    // A repeated call returns here and keeps the font chosen in the meantime; only drvpsFinish
    // makes the next call start afresh.
    if (drvps.fontsBuilt) return;
    drvps.fontsBuilt = true;
    drvps.font = kHelvetica;
    drvps.fontSize = 14.0;
}

void drvpsFinish(void)
{
    drvps_documentDiscard();
    drvps.fontsBuilt = false;
    drvps.font = kHelvetica;
    drvps.fontSize = 14.0;
}

void drvps_fontSet(const char* font, const char* fontSize)
{
    // No font name means Helvetica, while an unknown name is reported and replaced by Courier.
    // Names match whatever their case.
    const char* name = font ? font : "helvetica";
    const PsFont* f = drvps_fontFind(name);
    if (!f) {
        std::fprintf(stderr, "Unrecognized postscript font '%s'. Using '%s'.\n", name, kFonts[0].name);
        f = &kFonts[0];
    }
    drvps.font = f;
    double size = 0;
    const char* sizeText = fontSize ? fontSize : kDefaultFontSize;
    if (!drvps_sizeParse(sizeText, &size)) {
        std::fprintf(stderr, "Unrecognized postscript font size '%s'. Using '%s'.\n", sizeText, kDefaultFontSize);
        size = 14.0;
    }
    drvps.fontSize = size;
}

void drvpsTextMeasure(const char* text, int* width, int* height)
{
    // Fractions are cut off, not rounded: a width of 9.338 is answered as 9. Both outputs must be
    // given.
    TextAnalysis a = drvps_textAnalyze(text);
    *width = (int)a.width;
    *height = (int)a.height;
}

int drvpsDocumentBegin(FILE* file, const DrvpsViewValues* values)
{
    if (!file || !values) return DRVPS_ERR_ARG;
    // Settings are read and checked before anything is discarded, so a call that fails leaves a
    // document already under way as it was.
    PsSettings s = drvps_settingsNow();
    int w, h;
    // Checked without the sheet label, since sheets are only switched on after the beginning;
    // drvps_documentOut checks again with the final flag.
    if (!drvps_drawingRoom(s, false, &w, &h)) return DRVPS_ERR_NOROOM;
    drvps_documentDiscard();
    // Must read the font texts before the two pointers in the kept copy are cleared.
    drvps_fontSet(values->font, values->fontSize);
    drvps.values = *values;
    drvps.values.font = nullptr;  // the caller's texts are not kept
    drvps.values.fontSize = nullptr;
    drvps.settings = s;
    drvps.file = file;
    drvps.inDocument = true;
    // Page numbering continues from the print settings; drvps_documentOut stores the next free
    // number back after a successful write.
    drvps.counter = s.page;
    drvps.lineStyle = DRVPS_SOLID;
    return DRVPS_OK;
}

int drvpsPageBegin(void)
{
    // Pages do not nest: the open one must be ended first.
    if (!drvps.inDocument || drvps.pageOpen) return DRVPS_ERR_STATE;
    drvps.current = PsPage();
    drvps.current.sheet = drvps.counter;
    drvps.pageOpen = true;
    return DRVPS_OK;
}

int drvpsPageClip(void)
{
    if (!drvps.inDocument || !drvps.pageOpen) return DRVPS_ERR_STATE;
    drvps.current.clip = true;
    return DRVPS_OK;
}

int drvpsPageEnd(int width, int height)
{
    if (!drvps.inDocument || !drvps.pageOpen) return DRVPS_ERR_STATE;
    // The size is given only now. Elements can be recorded before it is known because their y
    // values are turned over at output.
    drvps.current.width = width;
    drvps.current.height = height;
    drvps.pages.push_back(std::move(drvps.current));
    // The moved-from page is replaced by an empty one, so that no old elements or clip flag
    // linger.
    drvps.current = PsPage();
    drvps.pageOpen = false;
    if (drvps.counter != 0) drvps.counter++;
    return DRVPS_OK;
}

int drvpsDrawArrow(int style, int x, int y, int direction)
{
    if (style != DRVPS_ARROW_OPEN && style != DRVPS_ARROW_SOLID) return DRVPS_ERR_ARG;
    if (direction < DRVPS_UP || direction > DRVPS_LEFT) return DRVPS_ERR_ARG;
    PsElement e = drvps_element(ELEM_ARROW, x, y, direction, 0);
    // Replaces the line style that drvps_element filled in: for arrows this member selects the
    // open or solid head.
    e.style = style;
    return drvps_elementAdd(std::move(e));
}

int drvpsDrawLine(int x1, int y1, int x2, int y2) { return drvps_elementAdd(drvps_element(ELEM_LINE, x1, y1, x2, y2)); }

int drvpsDrawShape(int shape, int size, int slash, int x1, int y1, int x2, int y2, int erase)
{
    if (shape < DRVPS_SHAPE_NONE || shape > DRVPS_RECT_BOTTOM) return DRVPS_ERR_ARG;
    // The prolog tests these operands against exactly 1 or 2, so other values are refused here.
    if ((size != 1 && size != 2) || (slash != 0 && slash != 1) || (erase != 0 && erase != 1)) return DRVPS_ERR_ARG;
    PsElement e = drvps_element(ELEM_SHAPE, x1, y1, x2, y2);
    e.shape = shape;
    e.size = size;
    e.slash = slash;
    e.erase = erase;
    return drvps_elementAdd(std::move(e));
}

int drvpsDrawText(const char* text, int horizontal, int vertical, int x1, int y1, int x2, int y2)
{
    if (horizontal != DRVPS_HCENTRE && horizontal != DRVPS_HLEFT && horizontal != DRVPS_HRIGHT) return DRVPS_ERR_ARG;
    if (vertical != DRVPS_VBOTTOM && vertical != DRVPS_VCENTRE && vertical != DRVPS_VTOP) return DRVPS_ERR_ARG;
    PsElement e = drvps_element(ELEM_TEXT, x1, y1, x2, y2);
    // A copy of its own, so the caller may free or change the text as soon as the call returns;
    // null is kept as an empty text.
    e.text = text ? text : "";
    e.horizontal = horizontal;
    e.vertical = vertical;
    return drvps_elementAdd(std::move(e));
}

void drvpsNextFirst(void) { drvps.nextFirst = true; }

int drvpsSetLineStyle(int style)
{
    if (style < DRVPS_DASHED || style > DRVPS_SOLID) return DRVPS_ERR_ARG;
    drvps.lineStyle = style;
    return DRVPS_OK;
}

// The "SHEET n of m" line takes 12 points of height. Set the flag before calling drvps_scale, so
// that the room it answers already excludes that line.
void drvpsSetSheets(int on) { drvps.sheets = on != 0; }

double drvps_naturalScale(void)
{
    PsSettings scratch;
    // Points per drawing unit: the settings' scale is the printed size of text that is fontSize
    // units high. A scale of 7 with font size 14 gives 0.5.
    return drvps_settings(&scratch).scale / drvps.fontSize;
}

int drvps_scale(int width, int height, double* scale, int* roomWidth, int* roomHeight)
{
    PsSettings scratch;
    const PsSettings& s = drvps_settings(&scratch);
    int w, h;
    if (!drvps_drawingRoom(s, drvps.sheets, &w, &h)) return DRVPS_ERR_NOROOM;
    // Chooses the scale as drvps_pageOut does, so the two must change together. In a room of 468
    // by 648 with natural scale 1, a drawing 936 by 300 gets 0.5.
    double sc = s.scale / drvps.fontSize;
    if (width > 0) sc = std::min(sc, (double)w / width);
    if (height > 0) sc = std::min(sc, (double)h / height);
    *scale = sc;
    *roomWidth = (int)(w / sc);
    *roomHeight = (int)(h / sc);
    return DRVPS_OK;
}

bool drvpsFitsPage(int width, int height)
{
    double scale;
    int rw, rh;
    if (drvps_scale(width, height, &scale, &rw, &rh) != DRVPS_OK) return false;
    // Both sides are points per drawing unit; the smaller-of in drvps_scale
    // hands back the natural scale itself when nothing had to shrink.
    return scale >= drvps_naturalScale();
}

void drvps_boxOffset(int* x1, int* y1, int* x2, int* y2, int dx, int dy)
{
    *x1 += dx;
    *y1 += dy;
    *x2 += dx;
    *y2 += dy;
}

// Counts ended pages only; a page still open is not included.
int drvpsPageCount(void) { return drvps.inDocument ? (int)drvps.pages.size() : 0; }

int drvps_documentOut(void)
{
    if (!drvps.inDocument) return DRVPS_ERR_STATE;
    int w, h;
    // The sheet label may have taken the last of the room since the beginning. The document is
    // dropped in this case as well.
    if (!drvps_drawingRoom(drvps.settings, drvps.sheets, &w, &h)) {
        drvps_documentDiscard();
        return DRVPS_ERR_NOROOM;
    }
    // The whole text is built in memory before the file is touched. A page begun but not ended is
    // left out.
    std::string out;
    drvps_headerOut(out);
    int count = (int)drvps.pages.size();
    for (int i = 0; i < count; i++) drvps_pageOut(out, drvps.pages[i], i + 1, count);
    out += "%%Trailer\n";
    out += "%%Pages: " + drvps_int(count) + "\n";

    FILE* file = drvps.file;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fflush stands first in the expression so that it runs even after a short write; otherwise
    // buffered bytes and their error could surface only when the caller closes the file.
    ok = std::fflush(file) == 0 && ok;
    ok = !std::ferror(file) && ok;
    int next = drvps.counter;
    // Saved before the discard, because freeing the pages may change errno.
    int error = errno;
    drvps_documentDiscard();
    if (!ok) {
        // The write's reason stays in errno for the caller's message.
        errno = error ? error : EIO;
        return DRVPS_ERR_WRITE;
    }
    // Reads the settings after the discard, which leaves them in place. A document of three pages
    // that began at 5 stores 8, so the next one continues from there; unnumbered documents change
    // nothing.
    if (drvps.settings.page != 0) printSetPage(next);
    return DRVPS_OK;
}
