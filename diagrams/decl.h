// Declaration diagrams: the start entity as the main node with up to eleven
// regions of related entities, each filled from the subview of the view
// that bears the region's name. This module loads the drawing (regions and
// their nodes); decl_layout places them and is where the geometry goes.
#ifndef KENWISE_DIAGRAMS_DECL_H
#define KENWISE_DIAGRAMS_DECL_H

#include "database/pw.h"
#include "foundation/ls.h"

struct stDiagram;
struct ViewConfig;

enum { DECL_REGION_COUNT = 11 };

struct DeclNode {
    ViewConfig* view;       // the subview (or the view for the main node)
    PwRelation* relation;   // owned; null for the main node
    KdbrEntity* entity;
    char* name;             // owned
    int x1, y1, x2, y2;
};

struct DeclRegion {
    unsigned char visible;
    char* title;            // owned, or null
    ViewConfig* subview;
    unsigned char side;
    unsigned char titled;
    LS* nodes;              // DeclNode, owned
    int width, height;
    int direction;          // In 1, Out 2
};

struct DeclDrawing {
    stDiagram* diagram;
    char* title;            // owned
    int width, height;
    DeclNode* main;         // owned
    DeclRegion regions[DECL_REGION_COUNT];
};

// The name of region i (0..10), or null.
const char* decl_regionName(int i);

void decl_drawingListInit(void);
void decl_diagOpen(stDiagram* diagram);
void decl_diagBuild(stDiagram* diagram);
void decl_diagLoad(DeclDrawing* drawing);
// Places regions and nodes; for now only the extent of a plain column.
void decl_layout(DeclDrawing* drawing);
void decl_diagDestroy(stDiagram* diagram);

void select_DeclDrawing(int n);
void close_DeclDrawing(int n);
DeclDrawing* decl_drawingGet(int n, DeclDrawing** drawing);
DeclDrawing* decl_drawingCurrent(void);
// The number of nodes of all regions.
int decl_nodeCount(const DeclDrawing* drawing);

void get_DeclDrawingSize(int* width, int* height);
void get_DeclDrawingTitle(char** title);
int GetRegionNodeCount(int region);

#endif
