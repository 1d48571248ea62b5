// Tree diagrams: the start entity and, level by level, the entities its
// relations of the view's Relation kinds lead to (in the view's direction),
// down to Level levels (0: all, bounded by TREE_MAX_DEPTH). An entity met
// again on its own path is shown once more but not followed, so cycles end.
// This module loads the nodes; tree_layout places them.
#ifndef KENWISE_DIAGRAMS_TREE_H
#define KENWISE_DIAGRAMS_TREE_H

#include "database/pw.h"
#include "foundation/ls.h"

struct stDiagram;

enum { TREE_MAX_DEPTH = 64, TREE_MAX_NODES = 20000 };

struct TreeNode {
    KdbrEntity* entity;
    int parent;             // index of the parent node, -1 for the root
    int depth;
    char* name;             // owned
    unsigned char repeated; // met before on its path: not followed
    int x1, y1, x2, y2;
};

struct TreeDrawing {
    stDiagram* diagram;
    char* title;            // owned
    int width, height;
    LS* nodes;              // TreeNode, owned, in depth-first order
};

void tree_drawingListInit(void);
void tree_diagOpen(stDiagram* diagram);
void tree_diagBuild(stDiagram* diagram);
void tree_diagLoad(TreeDrawing* drawing);
void tree_layout(TreeDrawing* drawing);
void tree_diagDestroy(stDiagram* diagram);

void select_TreeDrawing(int n);
void close_TreeDrawing(int n);
TreeDrawing* tree_drawingGet(int n, TreeDrawing** drawing);
TreeDrawing* tree_drawingCurrent(void);

void get_TreeDrawingSize(int* width, int* height);
void get_TreelDrawingTitle(char** title);
int get_TreeNodeEntity(int n);

#endif
