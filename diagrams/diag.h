// Diagrams: a view applied to a start entity on an output device under an
// option list. Creating one runs the build of its view kind (text,
// declaration or tree drawing), which keeps the drawing in its kind's list
// of open drawings for the getters the drawing windows read.
//
// Lifetime: a diagram made by diagNew lives in the live list until
// diagDestroy or the finish signal. The finish signal destroys every live
// diagram together with its kind drawing, so no drawing outlives the
// database its entities point into; the drawing's slot in its kind's list
// stays (positions are stable) and reads as "no drawing".
#ifndef KENWISE_DIAGRAMS_DIAG_H
#define KENWISE_DIAGRAMS_DIAG_H

#include "database/pw.h"
#include "diagrams/device.h"
#include "diagrams/option.h"
#include "diagrams/view.h"

struct stDiagram {
    unsigned char registered;  // 1: made by diagNew and in the live list
    ViewConfig* view;
    ViewKind kind;
    OptionList* options;          // the diagram's own copy, owned
    OptionList* creationOptions;  // not owned
    KdbrEntity* entity;
    OutputDevice device;
    void* drawing;  // TextDrawing, DeclDrawing or TreeDrawing, or null
};

void diagInit(void);
void diagFinish(void);
// Records the registered flag and starts an empty live list.
void diagSignalDbOpen(int registered);
// Destroys every live diagram with its kind drawing.
void diagSignalFinish(void);

// Creates and builds a diagram; answers its view kind (for an Alias view the
// kind of the last diagram it created, 0 when none).
int diagNew(ViewConfig* view, KdbrEntity* entity, int device, OptionList* options);
// Destroys a live diagram (its drawing, options and record); a diagram that
// is not live is left untouched. Answers 0.
int diagDestroy(stDiagram* diagram);
// Builds a diagram on device "none" without keeping it; answers the view
// kind built (0 when nothing was built). When keep is given, it receives
// the number of drawing lines/nodes found before the drawing was destroyed.
int diagOutput(ViewConfig* view, KdbrEntity* entity, OptionList* options, int* items = nullptr);
// The number of live diagrams.
int diag_liveCount(void);

void systemInit(void);
void systemFinish(void);
void system_diagNew(stDiagram* diagram);

#endif
