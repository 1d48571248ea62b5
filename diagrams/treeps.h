// PostScript output of tree diagrams: a laid-out tree drawing written
// through the PostScript driver (drvps.h) into the document the caller has
// begun, shrunk onto one page: the edges first (in the NonCrossing layout
// with an arrowhead pointing down at each edge's last point), then every
// shown node's shape in its line style with its name centred in its text
// rectangle. In the Crossing layout edges may run beneath other nodes, so
// the nodes are filled white before their outlines are drawn.
//
// Trees have no connected (multi-sheet) form: in the connected page mode
// treeps_display refuses with TREEPS_ERR_CONNECTED and writes nothing, and
// a front end says so rather than leave an empty file.
//
// The drawing must have been laid out on the PostScript device, so that its
// sizes are in the driver's units (texts measured with drvpsTextMeasure).
#ifndef KENWISE_DIAGRAMS_TREEPS_H
#define KENWISE_DIAGRAMS_TREEPS_H

struct TreeDrawing;

// Beyond the DRVPS_* codes: the print settings ask for connected sheets.
enum { TREEPS_ERR_CONNECTED = 100 };

// Writes the drawing's page and the document (drvps_documentOut). Answers
// a DRVPS_* result code or TREEPS_ERR_CONNECTED (the document is then left
// begun and empty). DRVPS_ERR_STATE without a begun document or drawing,
// DRVPS_ERR_NOROOM when the page lines leave no room, DRVPS_ERR_WRITE when
// the file could not be written.
int treeps_display(TreeDrawing* drawing);

#endif
