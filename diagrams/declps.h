// PostScript output of declaration diagrams: a laid-out drawing written
// through the PostScript driver (drvps.h) into the document the caller has
// begun, by the print settings' page mode (print.h):
//
//   shrink     one page: the main box with its name, every visible region's
//              title and nodes (inner regions erase what lies beneath), and
//              the outer regions' connectors with their arrowheads; the
//              driver shrinks the page onto the paper when it is too large.
//   connected  the same single page when the drawing fits the paper without
//              shrinking; otherwise connected sheets, each labelled
//              "(SHEET n of m)": first the main box with its inner regions,
//              continued from sheet to sheet with jagged cut edges, then one
//              set of sheets per visible outer region, which shows a corner
//              of the main box (a stub holding its name), the connector and
//              the region's nodes, continued with solid arrowheads pointing
//              down ("more on the next sheet") and up ("continued from the
//              sheet before").
//
// The drawing must have been laid out on the PostScript device, so that its
// sizes are in the driver's units (texts measured with drvpsTextMeasure);
// the sheets read the Ps spacing keys of the drawing's view and subviews.
//
//   drvpsDocumentBegin(file, &values);
//   declps_display(drawing);      // pages, then drvps_documentOut
//   fclose(file);
#ifndef KENWISE_DIAGRAMS_DECLPS_H
#define KENWISE_DIAGRAMS_DECLPS_H

struct DeclDrawing;

// Writes the drawing's pages and the document (drvps_documentOut). Answers
// a DRVPS_* result code: DRVPS_ERR_STATE without a begun document or
// drawing, DRVPS_ERR_NOROOM when the page lines leave no room for a sheet,
// DRVPS_ERR_WRITE when the file could not be written. The document is
// emptied in every case.
int declps_display(DeclDrawing* drawing);

#endif
