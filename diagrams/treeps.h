// PostScript output of tree diagrams: a laid-out tree drawing written
// through the PostScript driver (drvps.h) into the document the caller has
// begun. In the shrink page mode it is shrunk onto one page: the edges first (in the NonCrossing layout
// with an arrowhead pointing down at each edge's last point), then every
// shown node's shape in its line style with its name centred in its text
// rectangle. In the Crossing layout edges may run beneath other nodes, so
// the nodes are filled white before their outlines are drawn.
//
// In the connected page mode a tree that does not fit one page without
// shrinking is cut into sheets of the printable room at the unshrunk scale,
// row by row from the top left, each labelled "(SHEET n of m)" and cut at
// its edges, so that the sheets put together give the whole drawing; a tree
// that fits is printed on one page as in the shrink mode.
//
// The drawing must have been laid out on the PostScript device, so that its
// sizes are in the driver's units (texts measured with drvpsTextMeasure).
#ifndef KENWISE_DIAGRAMS_TREEPS_H
#define KENWISE_DIAGRAMS_TREEPS_H

struct TreeDrawing;

// Writes the drawing's pages and the document (drvps_documentOut). Answers
// a DRVPS_* result code: DRVPS_ERR_STATE without a begun document or
// drawing, DRVPS_ERR_NOROOM when the page lines leave no room, DRVPS_ERR_WRITE
// when the file could not be written. The document is emptied in every case.
int treeps_display(TreeDrawing* drawing);

#endif
