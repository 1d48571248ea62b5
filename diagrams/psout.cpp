/*
 * Prints a declaration or tree diagram as a PostScript document. psout_diagram opens a replacement
 * for the output file, begins the document with the sizes psout_values collects, then builds the
 * drawing, displays it and destroys it. The driver's status travels in rc and decides at the end
 * whether the replacement is committed or discarded. The text measurer is shared with the drawings
 * on screen, so it is exchanged only around the build and display.
 */
#include "diagrams/psout.h"
#include "diagrams/decl.h"
#include "diagrams/declps.h"
#include "diagrams/device.h"
#include "diagrams/diag.h"
#include "diagrams/drawkind.h"
#include "diagrams/draw.h"
#include "diagrams/drvps.h"
#include "diagrams/print.h"
#include "diagrams/prop.h"
#include "diagrams/tree.h"
#include "foundation/filrepl.h"
#include "diagrams/treeps.h"
#include "diagrams/view.h"
#include <cerrno>
#include <cstdio>

namespace {

int psout_measure(const char* text, int* width, int* height)
{
    drvpsTextMeasure(text, width, height);
    return 0;
}

// What the view gives the PostScript device: its font and shape sizes.
void psout_values(ViewConfig* view, OptionList* options, DrvpsViewValues* values)
{
    // Defaults go in first so that a setting whose lookup leaves its output untouched still has a
    // value.
    drvpsViewValuesDefault(values);
    deviceValueGet(DEVICE_POSTSCRIPT, view, nullptr, options, DEVICE_FONT, &values->font);
    propValueGet(view, nullptr, "PsFontSize", options, &values->fontSize);
    const struct {
        int key;
        int* value;
    } sizes[] = {
        {DEVICE_ARROW_LENGTH, &values->arrowLength},
        {DEVICE_ARROW_WIDTH, &values->arrowWidth},
        {DEVICE_DOUBLE, &values->dbl},
        {DEVICE_HEX, &values->hex},
        {DEVICE_JAGGED, &values->jagged},
        {DEVICE_OCT, &values->oct},
        {DEVICE_PARA, &values->para},
    };
    for (const auto& s : sizes) deviceValueGet(DEVICE_POSTSCRIPT, view, nullptr, options, s.key, s.value);
}

}  // namespace

int psout_diagram(stDiagram* diagram)
{
    // The display step casts the drawing to one of these two types by kind, so other kinds must be
    // turned away here.
    if (!diagram || (diagram->kind != VIEW_KIND_DECL && diagram->kind != VIEW_KIND_TREE)) return DRVPS_ERR_STATE;
    const char* outfile = nullptr;
    printGetOutfile(&outfile);
    if (!outfile || !*outfile) return PSOUT_ERR_OPEN;
    FilreplFile* replacing = filreplBegin(outfile);
    FILE* file = filreplStream(replacing);
    if (!file) {
        filreplDiscard(replacing);
        return PSOUT_ERR_OPEN;
    }
    DrvpsViewValues values;
    psout_values(diagram->view, diagram->options, &values);
    int rc = drvpsDocumentBegin(file, &values);
    if (rc == DRVPS_OK) {
        // Laid out in the driver's units; a window's measurer is kept for
        // the drawings on screen.
        TextMeasureCallback screen = get_TextMeasure();
        // No return may be added before the measurer is put back, or windows would go on measuring
        // in driver units.
        set_TextMeasure(psout_measure);
        DrawingLifecycle* drawings = drawingLifecycle(diagram->kind);
        drawings->build(diagram);
        if (diagram->kind == VIEW_KIND_DECL)
            rc = declps_display(static_cast<DeclDrawing*>(diagram->drawing));
        else
            rc = treeps_display(static_cast<TreeDrawing*>(diagram->drawing));
        // Destroying the drawing can overwrite errno, so the value the display left is carried
        // past it to the commit.
        int error = errno;
        drawings->destroy(diagram);
        set_TextMeasure(screen);
        errno = error;
    }
    // A stream whose write failed is committed to no name: the commit
    // removes the new file and keeps the write's reason (filreplWhy).
    if (rc == DRVPS_ERR_WRITE)
        filreplCommit(replacing);
    else if (rc != DRVPS_OK)
        filreplDiscard(replacing);
    else if (!filreplCommit(replacing))
        rc = DRVPS_ERR_WRITE;
    return rc;
}
