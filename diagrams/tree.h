// Tree diagrams: the start entity (the root) and, breadth-first, the
// entities its relations of the view's Relation kinds lead to. In the
// Crossing layout an entity reached again is the same node (a call back to
// an ancestor gets a leaf of its own, so cycles end) and the levels are laid
// out as columns; in the NonCrossing layout every relation gets a node of
// its own (a repeat stays a leaf) and the levels are rows with each parent
// centred over its children.
//
// Loading is bounded: nodes deeper than Level + 1 (when Level is set) are
// never expanded, nor deeper than TREE_MAX_DEPTH levels, and no more than
// TREE_MAX_NODES nodes are made. Finding whether an edge closes a cycle
// visits each node at most once, so it is linear in the drawing.
//
// A node is shown when it has a row and neither it nor any node on the path
// that made it is hidden: hiding an inner node takes its subtree out.
#ifndef KENWISE_DIAGRAMS_TREE_H
#define KENWISE_DIAGRAMS_TREE_H

#include "database/pw.h"
#include "foundation/ls.h"

class DrawingLifecycle;
struct OptionList;
struct stDiagram;
struct TreeIndex;
struct ViewConfig;

enum { TREE_MAX_DEPTH = 64, TREE_MAX_NODES = 20000 };
enum { TREE_LAYOUT_CROSSING = 1, TREE_LAYOUT_NONCROSSING = 2 };
enum { TREE_BOTTOM_TO_TOP = 1, TREE_LEFT_TO_RIGHT = 2, TREE_RIGHT_TO_LEFT = 3, TREE_TOP_TO_BOTTOM = 4 };
enum { TREE_ARROW_UP = 1, TREE_ARROW_RIGHT = 2, TREE_ARROW_DOWN = 3, TREE_ARROW_LEFT = 4 };

// A sub-item: an entity the sub-item subview's relations find for a node's
// entity, listed under the node's name inside its box.
struct TreeSub {
    KdbrEntity* entity;
    char* text;               // owned, replaced by every layout; null while the node is not shown
    int x, y, right, bottom;  // relative to the node box's top-left corner
};

struct TreeNode {
    KdbrEntity* entity;
    int earlier;           // node number (from 0) of the entity's first node, or -1
    int parent;            // node number (from 0) of the node whose expansion made it, -1 for the root
    int level;             // 1 for the root
    int row;               // 1-based row (column when Crossing); 0 when not shown
    unsigned char hidden;  // hidden by the user
    unsigned char shown;   // has a row and no hidden node on its path (set by the layout)
    char* name;            // owned, replaced by every layout
    int shape, size;       // read by the layout
    int slash, style;      // read by tree_diagStyle
    int x1, y1, x2, y2;    // the box, drawing coordinates
    int tx, ty, tr, tb;    // the name's rectangle, with the sub-items below the name, relative to the box
    LS* subs;              // TreeSub, owned; null when the view has no sub-item subview
};

struct TreeRelation {
    int from, to;    // node numbers (from 0)
    PwKind* kind;    // the relation's kind
    int arrow;       // the Arrow value of the relation's kind (Single 1, SolidSingle 2)
    int x[4], y[4];  // 2 points when Crossing, 4 when NonCrossing
};

struct TreeDrawing {
    stDiagram* diagram;
    char* title;  // owned
    int width, height;
    int layout, orientation, arrowDir, level;
    int loadDepth;  // nodes of this level or less were expanded by the load
    int rowCount;
    LS* nodes;                   // TreeNode, owned, breadth-first; node 0 is the root
    LS* edges;                   // TreeRelation, owned, in creation order
    ViewConfig* subview;         // the unnamed subview that lists sub-items, or null
    int shownNodes, shownEdges;  // counted by the layout
    TreeIndex* index;            // both lists as arrays, owned, rebuilt by every load
};

// The tree kind's drawings and their lifecycle (drawkind.h).
DrawingLifecycle& tree_lifecycle(void);

void select_TreeDrawing(int n);
void close_TreeDrawing(int n);
TreeDrawing* tree_drawingGet(int n, TreeDrawing** drawing);
TreeDrawing* tree_drawingCurrent(void);
// A shown node's name whole, on one line: the view's Name for the entity
// expanded, neither wrapped nor truncated by the name length policy (the
// node's own name is shaped for the box). New text, the caller frees it.
char* tree_nodeWholeName(const TreeDrawing* drawing, const TreeNode* node);
// The current drawing's position in the list (what select and close take); 0 for none.
int tree_drawingCurrentPosition(void);

// Getters of the current tree drawing. With no current drawing the sizes
// are 0, the title stays unset, and the answers are 0/false.
void get_TreeDrawingSize(int* width, int* height);
void get_TreelDrawingTitle(char** title);
// DrawArrowLength, DrawArrowWidth, DrawDouble, DrawHex, DrawOct and DrawPara
// of the drawing's view under its options (the screen names whatever the
// device); all 0 with no current drawing.
void get_TreeDrawingShapeSizes(int* arrowLength, int* arrowWidth, int* dbl, int* hex, int* oct, int* para);
int GetTreeArrowDir(void);
// The root's text position and a copy of its name (freed by the caller).
int GetTreename(int* tx, int* ty, char** name);
int GetTreeRootBox(int* x1, int* y1, int* x2, int* y2);
int GetTreeNodeCount(void);
// Node i from 1; false when it does not exist or is not shown. The name is
// the node's own text, valid until the next layout.
int GetTreeNode(int i, int* x1, int* y1, int* x2, int* y2, int* tx, int* ty, int* shape, char** name, int* isDouble,
                unsigned char* slash, int* style);
int GetTreeRelationCount(void);
// Edge i from 1: the number of points written (2 or 4); 0 when there is no
// such edge or it has no points; -1 when an end node is not shown.
int GetTreeRelationLine(int i, int* x, int* y);
// The number of sub-items of node a (from 1); 0 when there is none.
int GetParameterCount(int a);
// Sub-item b (from 1) of node a (from 1): its position relative to the node
// box and a copy of its text (freed by the caller); false, and the outputs
// untouched, when there is no such sub-item.
int GetParameter(int a, int b, int* x, int* y, char** text);
// Node n from 0.
int get_TreeNodeEntity(int n);
int set_TreeNodeExpanded(int n, int expand);
// The "View" menu of node n (from 0), as get_DeclRegionNodePopup.
int get_TreeNodePopup(int unused, int n, int* count, char** texts, unsigned char* enabled, int* views);

// The Options menu and option changes, as for declaration drawings.
int get_TreeOptionMenuCount(void);
void get_TreeOptionMenu(char** texts, unsigned char* hidden, unsigned char* global, unsigned char* valueItem,
                        unsigned char* checked);
int get_TreeOptionHidden(int i);
void set_TreeOption(int n, OptionList** options);
void tree_optionValueSet(int n);

#endif
