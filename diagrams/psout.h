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
    PSOUT_ERR_OPEN = -1,  // no output file set, or it cannot be created
    PSOUT_ERR_LINK = -2,  // the output name is a symbolic link: not followed
};

// A DRVPS_* result code, PSOUT_ERR_OPEN or PSOUT_ERR_LINK. The file is
// opened as every output is (filsafe.h): a link at the name is refused, a
// FIFO without a reader fails at once.
int psout_diagram(stDiagram* diagram);

#endif
