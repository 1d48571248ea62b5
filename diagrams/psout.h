// Declaration and tree diagrams made on the PostScript device are written
// to the print settings' output file (print.h): the document is begun with
// the view's PostScript font and shape sizes, the drawing is built with the
// driver's text measures (the screen measurer is put back afterwards), its
// pages are written and the file is closed. The drawing is destroyed again;
// the diagram record stays the caller's.
#ifndef KENWISE_DIAGRAMS_PSOUT_H
#define KENWISE_DIAGRAMS_PSOUT_H

struct stDiagram;

enum {
    PSOUT_ERR_OPEN = -1,  // no output file set, or it cannot be created (filreplWhy)
};

// A DRVPS_* result code or PSOUT_ERR_OPEN. The file replaces the one at its
// name whole (filrepl.h): a failed run leaves the old file as it was.
int psout_diagram(stDiagram* diagram);

#endif
