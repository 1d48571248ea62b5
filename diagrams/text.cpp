// Text diagrams. See text.h.
#include "diagrams/text.h"

#include "diagrams/attrib.h"
#include "diagrams/diag.h"
#include "diagrams/drawkind.h"
#include "diagrams/drvps.h"
#include "diagrams/fmt.h"
#include "diagrams/kind.h"
#include "diagrams/main.h"
#include "diagrams/print.h"
#include "diagrams/prop.h"
#include "diagrams/psout.h"
#include "diagrams/view.h"
#include "foundation/filrepl.h"
#include "foundation/mem.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Destroys one element of the lines list. Only the text is the line's own; the kind, file and
// entity pointers are borrowed and must not be freed here.
void text_refCBlsDestroy(void* p)
{
    TextLine* line = static_cast<TextLine*>(p);
    if (!line) return;
    memFree(line->text, "text_refCBlsDestroy");
    memFree(line, "text_refCBlsDestroy");
}

// The start entity is taken from the diagram once, and later loads go on using it. The empty list
// gives the line count and the getters something to read before the first load.
void text_init(TextDrawing* drawing)
{
    drawing->start = drawing->diagram->entity;
    drawing->lines = lsCBNew(text_refCBlsDestroy);
}

// Frees the drawing with its title, intro and lines, but not the diagram record it points to.
void text_free(TextDrawing* drawing)
{
    if (!drawing) return;
    memFree(drawing->title, "text_diagDestroy");
    memFree(drawing->intro, "text_diagDestroy");
    lsDestroy(drawing->lines);
    memFree(drawing, "text_diagDestroy");
}

// The part after the last slash, as a pointer into path rather than a copy: "src/db/a.c" gives
// "a.c". A null path gives an empty string, so the result can be joined to a std::string.
const char* text_baseName(const char* path)
{
    const char* slash = path ? strrchr(path, '/') : nullptr;
    return slash ? slash + 1 : (path ? path : "");
}

// The formatted line, built whole whatever the lengths of the names.
char* text_format(const char* kind, const char* file, uint32_t line, const char* name)
{
    // Padded to four places and wider when needed: 7 becomes "7" and three blanks, 12345 stays as
    // it is. Ten digits are the most a uint32_t takes, so 16 bytes hold any line number.
    char number[16];
    snprintf(number, sizeof number, "%-4" PRIu32, line);
    std::string k(kind ? kind : "");
    // Short kinds are filled up to ten columns so that the FILE column lines up; a longer kind is
    // kept whole and pushes the rest to the right.
    if (k.size() < 10) k.append(10 - k.size(), ' ');
    std::string text = "    " + k + "  FILE: " + file + "   LINE: " + number + "   " + (name ? name : "");
    return memStr(text.c_str(), "text_diagLoad");
}

// The intro and the lines afresh from the database.
void text_diagLoad(TextDrawing* drawing)
{
    stDiagram* diagram = drawing->diagram;
    ViewConfig* view = diagram->view;
    OptionList* options = diagram->options;
    memFree(drawing->intro, "text_diagLoad");
    // The looked-up text belongs to the configuration and is not freed here; the expanded string
    // is the drawing's own, which is why the previous one is freed first.
    const char* intro = nullptr;
    propValueGet(view, nullptr, "Intro", options, &intro);
    drawing->intro = attribExpand(intro, nullptr, drawing->start);

    // Both kind lists are new sets made for this load, so they are destroyed at the end, also when
    // there is no start entity.
    LS* relations = nullptr;
    propValueGet(view, nullptr, "Relation", options, &relations);
    LS* kinds = kind_viewEntityKinds(view, options, nullptr);

    lsDestroy(drawing->lines);
    drawing->lines = lsCBNew(text_refCBlsDestroy);
    // Without a start entity the drawing keeps the empty list made above.
    if (drawing->start) {
        LS* refs = pwReferenceList(drawing->start, relations, kinds, nullptr);
        for (LSNODE* n = refs ? refs->first : nullptr; n; n = n->next) {
            PwReference* ref = static_cast<PwReference*>(n->element);
            TextLine* line = static_cast<TextLine*>(memAllocZero(sizeof(TextLine), "text_diagLoad"));
            PwKind* kind = nullptr;
            line->fileEntity = pwReferenceFile(ref);
            // The fallback keeps the file pointer non-null for text_baseName and for callers of
            // get_TextDrawingLine.
            line->file = line->fileEntity ? pwEntityLongname(line->fileEntity) : "";
            pwReferenceInfo(ref, &kind, nullptr, &line->line, nullptr, &line->entity);
            line->kind = pwKindShortname(kind);
            char* name = attribExpand("[name]", nullptr, line->entity);
            line->text = text_format(line->kind, text_baseName(line->file), line->line, name);
            memFree(name, "text_diagLoad");
            lsAdd(drawing->lines, LS_LAST, line);
        }
        // The lines keep the entity, kind and file pointers taken out of the references, not the
        // reference records, so the list can go now.
        pwReferenceListDestroy(refs);
    }
    lsDestroy(kinds);
    lsDestroy(relations);
}

// The title, by the view's Title under the drawing's options.
void text_diagLayout(TextDrawing* drawing)
{
    // Layout can run more than once on a drawing, so the earlier title is freed before the new one
    // is made.
    memFree(drawing->title, "text_diagLayout");
    const char* title = nullptr;
    propValueGet(drawing->diagram->view, nullptr, "Title", drawing->diagram->options, &title);
    drawing->title = fmt_oneLine(attribExpand(title, nullptr, drawing->start));
}

// Writes the drawing through the PostScript driver into the print
// settings' output file, in the view's PostScript font; answers the
// driver's status.
int text_diagDisplayPS(TextDrawing* drawing)
{
    const char* outfile = nullptr;
    printGetOutfile(&outfile);
    if (!outfile || !*outfile) return -1;
    FilreplFile* replacing = filreplBegin(outfile);
    FILE* file = filreplStream(replacing);
    if (!file) {
        filreplDiscard(replacing);
        return PSOUT_ERR_OPEN;
    }
    DrvpsViewValues values;
    drvpsViewValuesDefault(&values);
    const char* font = nullptr;
    const char* fontSize = nullptr;
    ViewConfig* view = drawing->diagram->view;
    // A key without a value also answers PROP_OK but writes null, so both tests are needed to keep
    // the driver's default.
    if (propValueGet(view, nullptr, "PsFont", drawing->diagram->options, &font) == PROP_OK && font) values.font = font;
    if (propValueGet(view, nullptr, "PsFontSize", drawing->diagram->options, &fontSize) == PROP_OK && fontSize)
        values.fontSize = fontSize;
    int rc = drvpsDocumentBegin(file, &values);
    if (rc == 0) {
        std::vector<std::string> lines;
        const char* p = drawing->intro ? drawing->intro : "";
        // Splits the intro at line breaks. "a\n\nb" gives three lines, the middle one empty, while
        // a break at the very end adds no further line.
        while (*p) {
            const char* end = strchr(p, '\n');
            lines.emplace_back(p, end ? end - p : strlen(p));
            if (!end) break;
            p = end + 1;
        }
        for (LSNODE* n = drawing->lines->first; n; n = n->next)
            lines.emplace_back(static_cast<TextLine*>(n->element)->text);
        int W = 0, H = 0, lineHeight = 0;
        for (const std::string& l : lines) {
            int w = 0, h = 0;
            drvpsTextMeasure(l.empty() ? " " : l.c_str(), &w, &h);
            if (w > W) W = w;
            H += h;
            lineHeight = h;
        }
        drvpsPageBegin();
        int y = 0;
        for (const std::string& l : lines) {
            drvpsDrawText(l.c_str(), DRVPS_HLEFT, DRVPS_VTOP, 0, y, W, H);
            y += lineHeight;
        }
        drvpsPageEnd(W, H);
        rc = drvps_documentOut();
    }
    // A stream whose write failed is committed to no name: the commit
    // removes the new file and keeps the write's reason (filreplWhy).
    if (rc == DRVPS_ERR_WRITE)
        filreplCommit(replacing);
    else if (rc != 0)
        filreplDiscard(replacing);
    else if (!filreplCommit(replacing))
        rc = -1;
    return rc;
}

// Declared ahead because the table below names it, while its body in turn uses text_drawings.
int text_diagPrint(stDiagram* diagram);
int text_lineCount(const TextDrawing* drawing) { return lsCount(drawing->lines); }

// The hooks are matched by position. The two nulls stand where the tree kind has its style and
// relayout hooks; text drawings have neither.
DrawingKind<TextDrawing> text_drawings({"text_diagNew", text_init, text_diagLoad, text_diagLayout, nullptr, nullptr,
                                        text_diagPrint, text_free, text_lineCount});

// The text kind writes its own document rather than going through psout:
// its lines are laid out by the driver one under another, whatever their
// length.
int text_diagPrint(stDiagram* diagram)
{
    // The drawing exists just for the printing: it is built from the database, written and
    // destroyed again, whatever the status.
    text_drawings.build(diagram);
    int rc = text_diagDisplayPS(static_cast<TextDrawing*>(diagram->drawing));
    text_drawings.destroy(diagram);
    return rc;
}

TextDrawing* text_currentDrawing(void) { return text_drawings.current(); }

}  // namespace

DrawingLifecycle& text_lifecycle(void) { return text_drawings; }

void select_TextDrawing(int n) { text_drawings.select(n); }
// The diagram record goes too; destroying it destroys the drawing.
void close_TextDrawing(int n) { text_drawings.close(n); }
TextDrawing* text_drawingGet(int n, TextDrawing** out) { return text_drawings.get(n, out); }
int text_drawingCurrent(void) { return text_drawings.currentPosition(); }
int text_drawingCount(void) { return text_drawings.count(); }

int get_TextDrawingLineCount(void)
{
    TextDrawing* drawing = text_currentDrawing();
    return drawing ? lsCount(drawing->lines) : 0;
}

// The result and *title are the same single copy, so the caller frees it once. With no current
// drawing both are null; a missing title gives an empty string.
char* get_TextDrawingTitle(char** title)
{
    TextDrawing* drawing = text_currentDrawing();
    char* copy = drawing ? memStr(drawing->title ? drawing->title : "", "get_TextDrawingTitle") : nullptr;
    if (title) *title = copy;
    return copy;
}

// Works like get_TextDrawingTitle: one copy, handed out twice.
char* get_TextDrawingIntro(char** intro)
{
    TextDrawing* drawing = text_currentDrawing();
    char* copy = drawing ? memStr(drawing->intro ? drawing->intro : "", "get_TextDrawingIntro") : nullptr;
    if (intro) *intro = copy;
    return copy;
}

// Line i counts from 1. The strings handed out are not copies: text belongs to the line and is
// lost when the drawing is loaded again or closed. Null outputs are skipped.
int get_TextDrawingLine(int i, uint32_t* line, const char** kind, const char** file, const char** entityName,
                        const char** text)
{
    TextDrawing* drawing = text_currentDrawing();
    if (!drawing || i < 1 || i > lsCount(drawing->lines)) return 0;
    TextLine* l = nullptr;
    lsGet(drawing->lines, i, reinterpret_cast<void**>(&l));
    if (!l) return 0;
    if (line) *line = l->line;
    if (kind) *kind = l->kind;
    if (file) *file = l->file;
    if (entityName) *entityName = pwEntityName(l->entity);
    if (text) *text = l->text;
    return 1;
}

// The argument is ignored, since whichever line is meant, the start entity is what goes into the
// history. Answers 1 when main_historyAdd gives 0.
int get_TextDrawingEntity(int)
{
    TextDrawing* drawing = text_currentDrawing();
    if (!drawing) return 0;
    return main_historyAdd(drawing->start) == 0;
}

// Here n counts from 0, unlike the line number of get_TextDrawingLine, hence the n + 1 when the
// list is read. The count is cleared first so that it is defined on each failing return.
int get_TextDrawingPopup(int, int n, int* count, char** texts, unsigned char* enabled, int* views)
{
    if (count) *count = 0;
    TextDrawing* drawing = text_currentDrawing();
    if (!drawing || n < 0 || n >= lsCount(drawing->lines)) return 0;
    TextLine* l = nullptr;
    lsGet(drawing->lines, n + 1, reinterpret_cast<void**>(&l));
    // Nothing is appended when the glue is missing, and then no entries are
    // given either: the caller would take a handle for an append that failed.
    if (!l || main_historyAdd(l->entity) != 0) return 0;
    int filled = view_popupEntries(l->entity, texts, enabled, views);
    if (count) *count = filled;
    return 1;
}
