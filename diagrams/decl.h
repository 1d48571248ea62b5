// Declaration diagrams: the start entity as the main node with up to eleven
// regions of related entities, each filled from the subview of the view
// that bears the region's name. This module loads the drawing (regions and
// their nodes); decl_layout places them and is where the geometry goes.
#ifndef KENWISE_DIAGRAMS_DECL_H
#define KENWISE_DIAGRAMS_DECL_H

#include "database/pw.h"
#include "foundation/ls.h"

class DrawingLifecycle;
struct OptionList;
struct stDiagram;
struct ViewConfig;

enum { DECL_REGION_COUNT = 11 };

struct DeclNode {
    ViewConfig* view;      // the subview (or the view for the main node)
    PwRelation* relation;  // owned; null for the main node
    KdbrEntity* entity;
    char* name;                 // owned
    int shape, size, position;  // read by the layout
    int slash, style, arrow;    // read by decl_diagStyle; arrow for the relation's kind
    int x1, y1, x2, y2;         // relative to the region's origin; the main box in drawing coordinates
    int tx, ty, tr, tb;         // the name's rectangle relative to the box's top-left corner
};

struct DeclRegion {
    unsigned char visible;
    char* title;  // owned, or null
    ViewConfig* subview;
    unsigned char side;
    unsigned char titled;
    LS* nodes;  // DeclNode, owned
    int width, height;
    int direction;  // In 1, Out 2
    int ox, oy;     // origin: drawing coordinates for regions 0-4, main-box relative for 5-10
    int widest;
    int titleX1, titleY1, titleX2, titleY2;  // relative to the origin
    int arrow, arrows;
    int cx[4], cy[4];  // connector points, drawing coordinates; all 0 without a connector
    int arrowCode, arrowX, arrowY;
};

struct DeclDrawing {
    stDiagram* diagram;
    char* title;  // owned
    int width, height;
    DeclNode* main;  // owned
    DeclRegion regions[DECL_REGION_COUNT];
};

// The name of region i (0..10), or null.
const char* decl_regionName(int i);

// The declaration kind's drawings and their lifecycle (drawkind.h).
DrawingLifecycle& decl_lifecycle(void);

void select_DeclDrawing(int n);
void close_DeclDrawing(int n);
DeclDrawing* decl_drawingGet(int n, DeclDrawing** drawing);
DeclDrawing* decl_drawingCurrent(void);
// A node's name whole, on one line: the main node's own name, or the
// subview's Name for the entity expanded, neither wrapped nor truncated by
// the name length policy. New text, the caller frees it.
char* decl_nodeWholeName(const DeclDrawing* drawing, const DeclNode* node);
// The current drawing's position in the list (what select and close take); 0 for none.
int decl_drawingCurrentPosition(void);
// The number of nodes of all regions.
int decl_nodeCount(const DeclDrawing* drawing);

void get_DeclDrawingSize(int* width, int* height);
void get_DeclDrawingTitle(char** title);
// As get_TreeDrawingShapeSizes, for the current declaration drawing.
void get_DeclDrawingShapeSizes(int* arrowLength, int* arrowWidth, int* dbl, int* hex, int* oct, int* para);
int GetRegionNodeCount(int region);
// The main box's x and y extents; false with no current drawing.
int GetDeclnameX(int* x1, int* x2);
int GetDeclnameY(int* y1, int* y2);
// The main name's position relative to the main box and a copy of it.
int GetDeclname(int* tx, int* ty, char** name);
// Whether region i has nodes; its title (a copy, null when untitled) and
// the title's position.
int RegionIsVisible(int region, char** title, int* x, int* y);
int GetRegionOrigin(int region, int* x, int* y);
// Node j (from 1) of region i: its box relative to the region's origin.
int GetRegionNode(int region, int j, int* x1, int* y1, int* x2, int* y2, int* tx, int* ty, int* shape, char** name,
                  int* isDouble, unsigned char* slash, int* style);
// The number of connector points written (0 to 4).
int GetRegionLine(int region, int* x, int* y);
int GetRegionArrows(int region);
int GetRegionArrowEnd(int region);
int GetRegionArrowPoint(int region, int* x, int* y);

// The "View" menu of node n (from 0) of a region, or of the main node: the
// node's entity is appended to the history list, then the arrays (sized by
// get_ViewCount) receive one "View <group>" entry per view group whose view
// applies to the entity: a new text (memFree), the enabled flag, the group's
// 1-based number. False, with *count 0, when there is no such node (or the
// history list refused the entity). The first argument is not used.
int get_DeclRegionNodePopup(int unused, int region, int n, int* count, char** texts, unsigned char* enabled,
                            int* views);
int get_DeclMainNodePopup(int unused, int* count, char** texts, unsigned char* enabled, int* views);

// The Options menu of the current drawing's option list (see optionMenuFill
// for the entries; every text is a new copy the caller frees).
int get_DeclOptionMenuCount(void);
void get_DeclOptionMenu(char** texts, unsigned char* hidden, unsigned char* global, unsigned char* valueItem,
                        unsigned char* checked);
// The Hidden flag of the option at 1-based position i.
int get_DeclOptionHidden(int i);
// Makes the value at 0-based menu position n current for its option; when
// that changes the option, the drawing is restyled, laid out again or
// reloaded by the option's update mode. *options (when given) receives a
// new copy of the drawing's option list, which the caller owns. Nothing
// happens with no current drawing; the entry of an option itself changes
// nothing.
void set_DeclOption(int n, OptionList** options);
// The same choice of value, without redrawing anything.
void decl_optionValueSet(int n);

// A screen drawing (device 1, the view's own options) of the view that view
// group `group` (from 1) has for the entity of a history handle; its number,
// or 0 when the handle names no entity or the group has no view for it.
int decl_diagramForView(int group, int handle);

// Debugging aids on standard output: node n (from 1) of a region of the
// current drawing (its name, shape and box; false when there is none), and
// the number and title of the first visible region.
int decl_printNode(int region, int n);
void decl_printRegions(void);

#endif
