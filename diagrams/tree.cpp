// Tree diagrams: loading and layout. See tree.h.
#include "diagrams/tree.h"

#include "diagrams/attrib.h"
#include "diagrams/device.h"
#include "diagrams/diag.h"
#include "diagrams/draw.h"
#include "diagrams/drawkind.h"
#include "diagrams/fmt.h"
#include "diagrams/kind.h"
#include "diagrams/main.h"
#include "diagrams/prop.h"
#include "diagrams/psout.h"
#include "diagrams/view.h"
#include "foundation/mem.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The node and edge lists as arrays, so that the getters, which the canvas
// calls once per node and edge, answer in constant time.
struct TreeIndex {
    // Node and edge numbers used throughout, such as an edge's from and to or a node's parent, are
    // positions in these vectors, counted from 0 in list order. The records stay owned by the
    // drawing's lists.
    std::vector<TreeNode*> nodes;
    std::vector<TreeRelation*> edges;
    std::vector<std::vector<int>> out;  // edge numbers starting at each node, in edge order
    explicit TreeIndex(TreeDrawing* drawing)
    {
        for (LSNODE* n = drawing->nodes ? drawing->nodes->first : nullptr; n; n = n->next)
            nodes.push_back(static_cast<TreeNode*>(n->element));
        // Sized before the edges are read, because each edge is entered under its from number;
        // that number must be a valid node position.
        out.resize(nodes.size());
        for (LSNODE* n = drawing->edges ? drawing->edges->first : nullptr; n; n = n->next) {
            TreeRelation* edge = static_cast<TreeRelation*>(n->element);
            out[edge->from].push_back(static_cast<int>(edges.size()));
            edges.push_back(edge);
        }
    }
};

namespace {

// Destroys one sub-item of a node's subs list together with its text; the entity is borrowed.
void tree_subDestroy(void* p)
{
    TreeSub* sub = static_cast<TreeSub*>(p);
    if (!sub) return;
    memFree(sub->text, "tree_subDestroy");
    memFree(sub, "tree_subDestroy");
}

// Destroys one element of the node list. The subs list takes its sub-items along through
// tree_subDestroy.
void tree_nodeDestroy(void* p)
{
    TreeNode* node = static_cast<TreeNode*>(p);
    if (!node) return;
    memFree(node->name, "tree_nodeDestroy");
    lsDestroy(node->subs);
    memFree(node, "tree_nodeDestroy");
}

void tree_edgeDestroy(void* p) { memFree(p, "tree_relationDestroy"); }

// The index holds only pointers to nodes and edges, so deleting it frees none of them; the two
// lists do that. The diagram record is left alone.
void tree_free(TreeDrawing* drawing)
{
    if (!drawing) return;
    memFree(drawing->title, "tree_diagDestroy");
    delete drawing->index;
    lsDestroy(drawing->nodes);
    lsDestroy(drawing->edges);
    memFree(drawing, "tree_diagDestroy");
}

// Working state of one load. The vectors nodes, out and mark run in parallel, one entry per node
// number, and grow together in tree_nodeNew. The two kind lists are made and destroyed by
// tree_diagLoad.
struct TreeLoad {
    TreeDrawing* drawing;
    LS* relations;
    LS* kinds;
    std::vector<TreeNode*> nodes;
    std::vector<std::vector<int>> out;  // target node numbers of each node's edges
    // The number of the first node made for each entity. That node is the one expanded; later
    // nodes for the same entity are leaves that point back to it through earlier.
    std::unordered_map<KdbrEntity*, int> first;
    std::vector<unsigned> mark;  // visit stamps of the ancestor search
    unsigned stamp = 0;
};

// Appends a node to the drawing's list and to the parallel vectors of the load, and answers its
// number. List and vectors must grow in step, since TreeIndex later numbers the nodes by list
// order. A parent or earlier of -1 means there is none.
int tree_nodeNew(TreeLoad& load, KdbrEntity* entity, int earlier, int parent, int level)
{
    TreeNode* node = static_cast<TreeNode*>(memAllocZero(sizeof(TreeNode), "tree_nodeNew"));
    node->entity = entity;
    node->earlier = earlier;
    node->parent = parent;
    node->level = level;
    lsAdd(load.drawing->nodes, LS_LAST, node);
    load.nodes.push_back(node);
    load.out.emplace_back();
    load.mark.push_back(0);
    return static_cast<int>(load.nodes.size()) - 1;
}

// Records the edge twice: in the drawing's list, which owns it, and as a target number under its
// from node, which is what tree_isAncestor walks.
void tree_relationNew(TreeLoad& load, PwKind* kind, int from, int to)
{
    TreeRelation* edge = static_cast<TreeRelation*>(memAllocZero(sizeof(TreeRelation), "tree_relationNew"));
    edge->from = from;
    edge->to = to;
    edge->kind = kind;
    lsAdd(load.drawing->edges, LS_LAST, edge);
    load.out[from].push_back(to);
}

// Whether node `to` is reached from node `from` along edges (or is it). Each
// node is visited once per question, so a dense graph costs no more than
// its size.
bool tree_isAncestor(TreeLoad& load, int from, int to)
{
    // A new stamp makes all old marks invalid without clearing them. When the counter wraps to 0,
    // the value new nodes start with, the marks are cleared and counting restarts at 1.
    if (++load.stamp == 0) {
        std::fill(load.mark.begin(), load.mark.end(), 0);
        load.stamp = 1;
    }
    std::vector<int> stack{from};
    load.mark[from] = load.stamp;
    while (!stack.empty()) {
        int n = stack.back();
        stack.pop_back();
        // Compared by entity, not by number, so a leaf that stands for the same entity counts as
        // reaching it as well.
        if (load.nodes[n]->entity == load.nodes[to]->entity) return true;
        for (int m : load.out[n])
            if (load.mark[m] != load.stamp) {
                // Marked when pushed rather than when popped, so that a node with several incoming
                // edges enters the stack once.
                load.mark[m] = load.stamp;
                stack.push_back(m);
            }
    }
    return false;
}

// Makes the edges from one node to its relation targets and, where needed, the target nodes. New
// entities are put on the queue, so tree_diagLoad expands them after all nodes queued earlier. If
// A leads to B and C, and C to B, the crossing layout has one B with two edges; the non-crossing
// layout gets a second B as a leaf.
void tree_nodeExpand(TreeLoad& load, int self, std::vector<int>& queue)
{
    TreeNode* node = load.nodes[self];
    LS* rels = pwRelationList(node->entity, load.relations, load.kinds, nullptr);
    // Several relations to one target give a single edge, with the kind of the first relation in
    // the list.
    std::unordered_set<KdbrEntity*> seen;
    for (LSNODE* n = rels ? rels->first : nullptr; n; n = n->next) {
        PwRelation* rel = static_cast<PwRelation*>(n->element);
        KdbrEntity* target = rel->target;
        if (!target || !seen.insert(target).second) continue;
        // At the node limit the whole expansion stops, including edges to nodes that exist
        // already.
        if (static_cast<int>(load.nodes.size()) >= TREE_MAX_NODES) break;
        int level = node->level + 1;
        auto it = load.first.find(target);
        int to;
        if (it == load.first.end()) {
            to = tree_nodeNew(load, target, -1, self, level);
            load.first[target] = to;
            // Only an entity met for the first time is queued, so none is expanded twice, which
            // bounds the load.
            queue.push_back(to);
        } else if (load.drawing->layout == TREE_LAYOUT_NONCROSSING || tree_isAncestor(load, it->second, self)) {
            // An edge back to an ancestor would close a cycle, so it ends in a new node that is
            // not queued. An entity related to itself takes this path too: the search from the
            // node finds the node at once.
            to = tree_nodeNew(load, target, it->second, self, level);  // a leaf
        } else {
            to = it->second;
        }
        tree_relationNew(load, rel->kind, self, to);
    }
    lsDestroy(rels);
}

// The fallback is passed in as the starting value, so it stands wherever the device lookup writes
// nothing.
int tree_value(const TreeDrawing* drawing, int key, int fallback)
{
    int value = fallback;
    deviceValueGet(drawing->diagram->device, drawing->diagram->view, nullptr, drawing->diagram->options, key, &value);
    return value;
}

// The distances of one layout, read once by tree_spacing so that sizing and placing work with the
// same numbers.
struct TreeSpacing {
    int B, D, NX, NY, NS, S, S1, S2, S3, R;
};

TreeSpacing tree_spacing(const TreeDrawing* drawing)
{
    TreeSpacing s;
    s.B = tree_value(drawing, DEVICE_BORDER, 10);
    s.D = tree_value(drawing, DEVICE_DOUBLE, 3);
    s.NX = tree_value(drawing, DEVICE_NODE_X, 15);
    s.NY = tree_value(drawing, DEVICE_NODE_Y, 15);
    s.NS = tree_value(drawing, DEVICE_NONSIB, 30);
    s.S = tree_value(drawing, DEVICE_SIB, 12);
    s.S1 = tree_value(drawing, DEVICE_SEG1, 5);
    s.S2 = tree_value(drawing, DEVICE_SEG2, 60);
    s.S3 = tree_value(drawing, DEVICE_SEG3, 15);
    s.R = tree_value(drawing, DEVICE_ROW, 80);
    // Upward arrows exchange the two outer segment lengths. The sum S1 + S2 + S3, and with it the
    // distance between rows, stays the same.
    if (drawing->arrowDir == TREE_ARROW_UP) std::swap(s.S1, s.S3);
    return s;
}

// Levels count from 1 at the root, and a Level of 0 or less sets no limit. Level 2 admits the root
// and two levels below it, that is levels 1 to 3. This matches the load, which expands nodes up to
// the Level and so makes nodes one level deeper.
bool tree_levelAdmits(const TreeDrawing* drawing, int level)
{
    return drawing->level <= 0 || level <= drawing->level + 1;
}

// Walks from the root one row at a time and gives each node the last row in which it is reached,
// so an edge leads to a later row. With edges root to A, root to B and A to B, B is first put in
// row 2 and then moved to row 3. Row 0 means not reached.
void tree_rowsCrossing(TreeDrawing* drawing, TreeIndex& index)
{
    size_t count = index.nodes.size();
    for (TreeNode* node : index.nodes) node->row = 0;
    if (count == 0) return;
    // The edge graph is acyclic (calls back to an ancestor end in leaves),
    // so a node can move down at most once per row; the row cap guards it.
    std::vector<int> current{0};
    int row = 1;
    // Keeps a node reached by several edges from entering the next row twice. It is cleared after
    // each row, because the same node may be reached again further down.
    std::vector<unsigned char> inNext(count, 0);
    while (!current.empty() && row <= static_cast<int>(count)) {
        std::vector<int> next;
        for (int n : current) {
            TreeNode* node = index.nodes[n];
            node->row = row;
            drawing->rowCount = std::max(drawing->rowCount, row);
            if (node->hidden) continue;  // nothing is reached through a hidden node
            for (int e : index.out[n]) {
                int to = index.edges[e]->to;
                // The limit is tested against the level given at load time, not against the row,
                // which can be larger.
                if (!tree_levelAdmits(drawing, index.nodes[to]->level) || inNext[to]) continue;
                inNext[to] = 1;
                next.push_back(to);
            }
        }
        for (int n : next) inNext[n] = 0;
        current.swap(next);
        row++;
    }
    // Decided only after the walk, when the rows are final. A hidden node keeps its row but is not
    // shown.
    for (TreeNode* node : index.nodes) node->shown = node->row != 0 && !node->hidden;
}

void tree_rowsNonCrossing(TreeDrawing* drawing, TreeIndex& index)
{
    // Breadth-first order puts every parent before its children.
    for (TreeNode* node : index.nodes) {
        node->row = tree_levelAdmits(drawing, node->level) ? node->level : 0;
        // Reads the parent's shown flag from this same pass, which is why the node order matters:
        // hiding a node takes its whole subtree out.
        bool parentShown = node->parent < 0 || index.nodes[node->parent]->shown;
        if (!parentShown) node->row = 0;
        node->shown = node->row != 0 && !node->hidden;
        if (node->row) drawing->rowCount = std::max(drawing->rowCount, node->row);
    }
}

// Width of a node's box: the text area with NX on both sides, plus extra for shape 5 and for
// double borders. A text area 60 wide with NX = 15 gives 90, and with size 2 and D = 3 it gives
// 96.
int tree_bw(const TreeNode* node, const TreeSpacing& s)
{
    int bh = (node->tb - node->ty) + 2 * s.NY;
    int bw = (node->tr - node->tx) + 2 * s.NX;
    if (node->shape == 5) bw += (2 * bh) / 8;
    if (node->size == 2) bw += 2 * s.D;
    return bw;
}

// Height of the box. Sub-items are included because tree_nodeSizes has already moved tb below
// them.
int tree_bh(const TreeNode* node, const TreeSpacing& s) { return (node->tb - node->ty) + 2 * s.NY; }

// The name policy keys of a view (or the sub-item subview).
struct TreeNamePolicy {
    int length = 25, policy = FMT_POLICY_WRAP, tolerance = 10;
    const char* wrapChars = " ._-:";
    TreeNamePolicy(const ViewConfig* view, OptionList* options)
    {
        // The member defaults stay only where a lookup leaves its output untouched. A key without
        // a value writes 0 or null, which is why name() tests wrapChars again.
        propValueGet(view, nullptr, "NameLength", options, &length);
        propValueGet(view, nullptr, "NameLongpolicy", options, &policy);
        propValueGet(view, nullptr, "NameWraptolerance", options, &tolerance);
        propValueGet(view, nullptr, "NameWrapchars", options, &wrapChars);
    }
    // The view's Name for the entity's kind, expanded and shaped.
    char* name(const ViewConfig* view, OptionList* options, KdbrEntity* entity) const
    {
        // Looked up for each entity because the Name pattern can differ by kind; without one the
        // plain name is used.
        const char* pattern = nullptr;
        propValueGet(view, pwEntityKind(entity), "Name", options, &pattern);
        return fmt_name(attribExpand(pattern ? pattern : "[name]", nullptr, entity), policy, length, tolerance,
                        wrapChars ? wrapChars : "");
    }
};

// Makes the name and measures the text area of each shown node, then adds the sub-items. Must run
// after the rows are assigned, since it relies on shown, and before placing, which gets box sizes
// from tx to tb. These text positions are relative to the box's corner, so moving a box leaves
// them valid.
void tree_nodeSizes(TreeDrawing* drawing, TreeIndex& index, const TreeSpacing& s)
{
    stDiagram* diagram = drawing->diagram;
    const char* font = nullptr;
    deviceValueGet(diagram->device, diagram->view, nullptr, diagram->options, DEVICE_FONT, &font);
    // The measurements below depend on the current font, so it is set before the first name is
    // measured.
    draw_fontSet(font);
    TreeNamePolicy names(diagram->view, diagram->options);
    for (TreeNode* node : index.nodes) {
        // Names and positions from an earlier layout are cleared for all nodes, also those no
        // longer shown, so that nothing stale is left behind.
        memFree(node->name, "tree_nodeSizes");
        node->name = nullptr;
        node->x1 = node->y1 = node->x2 = node->y2 = 0;
        for (LSNODE* n = node->subs ? node->subs->first : nullptr; n; n = n->next) {
            TreeSub* sub = static_cast<TreeSub*>(n->element);
            memFree(sub->text, "tree_nodeSizes");
            sub->text = nullptr;
            sub->x = sub->y = sub->right = sub->bottom = 0;
        }
        if (!node->shown) continue;
        PwKind* kind = pwEntityKind(node->entity);
        node->name = names.name(diagram->view, diagram->options, node->entity);
        // Starting values for shape and size, kept where the lookups leave their outputs
        // untouched.
        node->shape = 7;
        node->size = 1;
        propValueGet(diagram->view, kind, "Shape", diagram->options, &node->shape);
        propValueGet(diagram->view, kind, "Size", diagram->options, &node->size);
        int w = 0, h = 0;
        draw_textMeasure(node->name, &w, &h);
        int p = node->shape == 5 ? h / 8 : 0;
        node->tx = s.NX + p;
        node->ty = s.NY + p;
        node->tr = node->tx + w + p;
        node->tb = node->ty + h + p;
        if (node->size == 2) {
            node->tx += s.D;
            node->tr += s.D;
        }
    }
    if (!drawing->subview) return;
    // Sub-items go below the name, one line each, left-aligned with it.
    TreeNamePolicy subNames(drawing->subview, diagram->options);
    for (TreeNode* node : index.nodes) {
        if (!node->shown || !node->subs || lsCount(node->subs) == 0) continue;
        // One NY separates the name from the sub-items. With ty = 15, a name 12 high and NY = 15,
        // tb goes from 27 to 42; two sub-items 12 high then lie at 42 and 54, and tb ends at 66.
        node->tb += s.NY;
        for (LSNODE* n = node->subs->first; n; n = n->next) {
            TreeSub* sub = static_cast<TreeSub*>(n->element);
            sub->text = subNames.name(drawing->subview, diagram->options, sub->entity);
            int w = 0, h = 0;
            draw_textMeasure(sub->text, &w, &h);
            sub->x = node->tx;
            sub->right = sub->x + w;
            sub->y = node->tb;
            sub->bottom = sub->y + h;
            // The text area widens to the longest sub-item, so the box must not be measured before
            // this loop is done.
            node->tr = std::max(node->tr, sub->right);
            node->tb += h;
        }
    }
}

// Places the rows as columns from left to right, each centred vertically. A column is as wide as
// its widest box, and R separates neighbours. With B = 10, R = 80 and columns 50 and 70 wide, the
// drawing is 220 wide and the second column starts at 140.
void tree_layoutCrossing(TreeDrawing* drawing, TreeIndex& index, const TreeSpacing& s)
{
    int rows = drawing->rowCount;
    std::vector<int> cw(rows + 1, 0), ch(rows + 1, 0), seen(rows + 1, 0);
    for (TreeNode* node : index.nodes) {
        if (!node->shown) continue;
        cw[node->row] = std::max(cw[node->row], tree_bw(node, s));
        // The gap S is added before each box but the first of its column, so n boxes have n - 1
        // gaps.
        ch[node->row] += tree_bh(node, s) + (seen[node->row]++ ? s.S : 0);
    }
    // The maximum keeps the gap count from going negative when there are no rows.
    int width = 2 * s.B + s.R * std::max(rows - 1, 0);
    int height = 0;
    for (int r = 1; r <= rows; r++) {
        width += cw[r];
        height = std::max(height, ch[r]);
    }
    drawing->width = width;
    drawing->height = height + 2 * s.B;
    std::vector<std::vector<TreeNode*>> byRow(rows + 1);
    for (TreeNode* node : index.nodes)
        if (node->shown) byRow[node->row].push_back(node);
    int x = s.B;
    for (int r = 1; r <= rows; r++) {
        // Centres the column in the drawing's height: a column of 40 in a drawing 120 high starts
        // at 40. The tallest column starts at the border B.
        int y = (drawing->height - ch[r]) / 2;
        for (TreeNode* node : byRow[r]) {
            int bw = tree_bw(node, s), bh = tree_bh(node, s);
            node->x1 = x;
            node->x2 = x + bw;
            node->y1 = y;
            node->y2 = y + bh;
            y += bh + s.S;
        }
        x += s.R + cw[r];
    }
    // Edges run straight from the middle of one box's right side to the middle of the other's left
    // side, so they use two of the four points. They can be set only after all boxes are placed.
    for (TreeRelation* edge : index.edges) {
        TreeNode* from = index.nodes[edge->from];
        TreeNode* to = index.nodes[edge->to];
        std::fill(edge->x, edge->x + 4, 0);
        std::fill(edge->y, edge->y + 4, 0);
        if (!from->row || !to->row) continue;
        edge->x[0] = from->x2;
        edge->y[0] = (from->y1 + from->y2) / 2;
        edge->x[1] = to->x1;
        edge->y[1] = (to->y1 + to->y2) / 2;
    }
}

// Mirrors the finished layout from left to right. In a drawing 300 wide, a box from 10 to 60 moves
// to 240 to 290. The width does not change, and the y positions of the boxes stay.
void tree_flipCrossing(TreeDrawing* drawing, TreeIndex& index)
{
    int w = drawing->width;
    for (TreeNode* node : index.nodes) {
        if (!node->shown) continue;
        int x1 = node->x1;
        node->x1 = w - node->x2;
        node->x2 = w - x1;
    }
    for (TreeRelation* edge : index.edges) {
        if (!index.nodes[edge->from]->shown || !index.nodes[edge->to]->shown) continue;
        // The ends are exchanged along with the mirroring, so point 0 stays the left one; after
        // the flip it lies at the edge's to node.
        int x0 = w - edge->x[0], y0 = edge->y[0];
        edge->x[0] = w - edge->x[1];
        edge->y[0] = edge->y[1];
        edge->x[1] = x0;
        edge->y[1] = y0;
    }
}

// What the recursive placing shares. For each row, right is the right edge of the last box placed
// there, 0 while the row is empty, and top is the y of the row. Rows count from 1, so entry 0 is
// unused.
struct TreePlace {
    TreeDrawing* drawing;
    TreeIndex& index;
    const TreeSpacing& s;
    std::vector<int> right, top;
};

// Moves a placed subtree to the right by d, with the edges inside it. The edge leading into node n
// is not moved; tree_placeNC sets it after the shift. The row ends and the drawing width are
// raised too, so that boxes placed later keep clear of the moved ones.
void tree_shiftNC(TreePlace& place, int n, int d)
{
    TreeNode* node = place.index.nodes[n];
    node->x1 += d;
    node->x2 += d;
    place.drawing->width = std::max(place.drawing->width, node->x2 + place.s.B);
    place.right[node->row] = std::max(place.right[node->row], node->x2);
    for (int e : place.index.out[n]) {
        TreeRelation* edge = place.index.edges[e];
        if (!place.index.nodes[edge->to]->shown) continue;
        tree_shiftNC(place, edge->to, d);
        for (int k = 0; k < 4; k++) edge->x[k] += d;
    }
}

// A leaf (no shown children) stays where its row and its smallest x put it.
void tree_placeNC(TreePlace& place, int n, int minX, bool firstChild)
{
    TreeNode* node = place.index.nodes[n];
    if (!node->shown) return;
    const TreeSpacing& s = place.s;
    // The box starts after the last one in its row, with the wider gap NS when it begins a new
    // group of siblings and S otherwise, but not left of minX.
    int x = place.right[node->row];
    if (x == 0)
        x = s.B;
    else
        x += firstChild ? s.NS : s.S;
    x = std::max(x, minX);
    int x0 = x;
    std::vector<int> kids;  // edge numbers
    for (int e : place.index.out[n])
        if (place.index.nodes[place.index.edges[e]->to]->shown) kids.push_back(e);
    int bw = tree_bw(node, s), bh = tree_bh(node, s);
    // Children are placed before their parent, whose position depends on them. Each child's
    // minimum x is the end of the sibling before it plus S.
    if (!kids.empty()) {
        int next = x0;
        for (size_t k = 0; k < kids.size(); k++) {
            int child = place.index.edges[kids[k]]->to;
            tree_placeNC(place, child, next, k == 0);
            next = place.index.nodes[child]->x2 + s.S;
        }
        TreeNode* firstKid = place.index.nodes[place.index.edges[kids.front()]->to];
        TreeNode* lastKid = place.index.nodes[place.index.edges[kids.back()]->to];
        // Centres the parent over its children: children from 10 to 110 and a box 40 wide give x =
        // 10 + (100 - 40) / 2 = 40.
        x = firstKid->x1 + ((lastKid->x2 - firstKid->x1) - bw) / 2;
        // A parent wider than its children can come out left of its limit. Children from 10 to 110
        // under a box 140 wide give x = -10; with x0 = 10 the children move right by 20, and the
        // parent at 10 is centred again.
        if (x < x0) {
            for (int e : kids) tree_shiftNC(place, place.index.edges[e]->to, x0 - x);
            x = x0;
        }
    }
    node->x1 = x;
    node->x2 = x + bw;
    node->y1 = place.top[node->row];
    node->y2 = node->y1 + bh;
    // Set last, after the children, because centring may have moved the box beyond the x it
    // started from.
    place.right[node->row] = node->x2;
    int c = static_cast<int>(kids.size());
    bool topDown = place.drawing->orientation == TREE_TOP_TO_BOTTOM;
    // Without top-to-bottom orientation the outer segments are exchanged here. For a tree that is
    // turned over afterwards, tree_flipNC reverses the points, which puts S1 at the top again.
    int firstLen = topDown ? s.S1 : s.S3;
    int lastLen = topDown ? s.S3 : s.S1;
    for (int k = 1; k <= c; k++) {
        TreeRelation* edge = place.index.edges[kids[k - 1]];
        TreeNode* child = place.index.nodes[edge->to];
        // The starting points divide the parent's lower side evenly: a box 90 wide with two
        // children has them 30 and 60 from its left side. Each edge ends at the middle of its
        // child's top.
        edge->x[0] = edge->x[1] = node->x1 + (k * bw) / (c + 1);
        edge->x[2] = edge->x[3] = (child->x1 + child->x2) / 2;
        // The gap is the height by which this box falls short of the tallest in its row. It goes
        // into the middle segment, or into the first when S2 is 0, so that the last point still
        // meets the child.
        int gap = child->y1 - node->y2 - s.S1 - s.S2 - s.S3;
        edge->y[0] = node->y2;
        edge->y[1] = edge->y[0] + firstLen + (gap != 0 && s.S2 == 0 ? gap : 0);
        edge->y[2] = edge->y[1] + s.S2 + (gap != 0 && s.S2 != 0 ? gap : 0);
        edge->y[3] = edge->y[2] + lastLen;
    }
    place.drawing->width = std::max(place.drawing->width, node->x2 + s.B);
    place.drawing->height = std::max(place.drawing->height, node->y2 + s.B);
}

// Turns the placed tree upside down within the drawing's height. In the non-crossing layout a node
// has one incoming edge at most, so the recursion reaches each node once and no box is turned
// twice.
void tree_flipNC(TreeDrawing* drawing, TreeIndex& index, int n)
{
    TreeNode* node = index.nodes[n];
    if (!node->shown) return;
    int h = drawing->height;
    int y1 = node->y1;
    node->y1 = h - node->y2;
    node->y2 = h - y1;
    for (int e : index.out[n]) {
        TreeRelation* edge = index.edges[e];
        if (!index.nodes[edge->to]->shown) continue;
        int x[4], y[4];
        for (int k = 0; k < 4; k++) {
            // The points are also taken in reverse order, so an edge still runs from top to
            // bottom. They are collected in local arrays first, because writing in place would
            // overwrite points not yet read.
            x[k] = edge->x[3 - k];
            y[k] = h - edge->y[3 - k];
        }
        std::copy(x, x + 4, edge->x);
        std::copy(y, y + 4, edge->y);
        tree_flipNC(drawing, index, edge->to);
    }
}

// Node n (from 0), or null.
TreeNode* tree_node(TreeDrawing* drawing, int n)
{
    // Accepting a null drawing lets the getters pass the current drawing straight in, whether
    // there is one or not.
    if (!drawing || !drawing->index || n < 0 || n >= static_cast<int>(drawing->index->nodes.size())) return nullptr;
    return drawing->index->nodes[n];
}

// An edge counts as shown when both its ends are. Runs last in the layout, since the shown flags
// come from the row pass.
void tree_countShown(TreeDrawing* drawing, TreeIndex& index)
{
    drawing->shownNodes = drawing->shownEdges = 0;
    for (TreeNode* node : index.nodes) drawing->shownNodes += node->shown;
    for (TreeRelation* edge : index.edges)
        drawing->shownEdges += index.nodes[edge->from]->shown && index.nodes[edge->to]->shown;
}

}  // namespace

namespace {

// Every node's sub-items: the targets of the subview's relations.
void tree_subsLoad(TreeDrawing* drawing)
{
    OptionList* options = drawing->diagram->options;
    LS* relations = kind_viewRelationKinds(drawing->subview, options, nullptr);
    LS* kinds = kind_viewEntityKinds(drawing->subview, options, nullptr);
    for (LSNODE* n = drawing->nodes->first; n; n = n->next) {
        TreeNode* node = static_cast<TreeNode*>(n->element);
        // Each node gets a list, even if it stays empty, once the view has a sub-item subview;
        // without such a subview subs stays null.
        node->subs = lsCBNew(tree_subDestroy);
        // No relation kinds lists nothing rather than everything.
        if (!relations || lsCount(relations) == 0) continue;
        LS* rels = pwRelationList(node->entity, relations, kinds, nullptr);
        for (LSNODE* r = rels ? rels->first : nullptr; r; r = r->next) {
            TreeSub* sub = static_cast<TreeSub*>(memAllocZero(sizeof(TreeSub), "tree_subNew"));
            sub->entity = static_cast<PwRelation*>(r->element)->target;
            lsAdd(node->subs, LS_LAST, sub);
        }
        lsDestroy(rels);
    }
    lsDestroy(relations);
    lsDestroy(kinds);
}

// Builds the nodes and edges afresh from the database, within the bounds
// of tree.h.
void tree_diagLoad(TreeDrawing* drawing)
{
    stDiagram* diagram = drawing->diagram;
    // The index points into the two lists, so it goes with them and is rebuilt at the end, when
    // all nodes and edges exist.
    delete drawing->index;
    drawing->index = nullptr;
    lsDestroy(drawing->nodes);
    lsDestroy(drawing->edges);
    drawing->nodes = lsCBNew(tree_nodeDestroy);
    drawing->edges = lsCBNew(tree_edgeDestroy);
    drawing->layout = TREE_LAYOUT_CROSSING;
    drawing->orientation = 0;
    drawing->arrowDir = TREE_ARROW_DOWN;
    drawing->level = 0;
    propValueGet(diagram->view, nullptr, "Layout", diagram->options, &drawing->layout);
    propValueGet(diagram->view, nullptr, "Orientation", diagram->options, &drawing->orientation);
    propValueGet(diagram->view, nullptr, "ArrowDir", diagram->options, &drawing->arrowDir);
    propValueGet(diagram->view, nullptr, "Level", diagram->options, &drawing->level);
    // Nodes deeper than Level + 1 would never be shown: they are not made.
    drawing->loadDepth = TREE_MAX_DEPTH;
    // Nodes up to this level are expanded. Level 3 expands levels 1 to 3 and so makes nodes down
    // to level 4, the deepest that tree_levelAdmits lets through. tree_diagRelayout compares
    // against this value later.
    if (drawing->level > 0 && drawing->level < drawing->loadDepth) drawing->loadDepth = drawing->level;
    drawing->subview = viewSubviewFind(diagram->view, nullptr, diagram->options, nullptr);
    if (diagram->entity) {
        TreeLoad load;
        load.drawing = drawing;
        load.relations = kind_viewRelationKinds(diagram->view, diagram->options, nullptr);
        load.kinds = kind_viewEntityKinds(diagram->view, diagram->options, nullptr);
        // The root is node 0, on level 1, without a parent. The row passes and the placing start
        // from that number.
        int root = tree_nodeNew(load, diagram->entity, -1, -1, 1);
        load.first[diagram->entity] = root;
        std::vector<int> queue{root};
        // Breadth first: expansion appends to the queue while this loop runs, so the loop goes by
        // position and reads the size anew each time. With no relation kinds the root stays alone.
        for (size_t q = 0; q < queue.size() && load.relations && lsCount(load.relations) > 0; q++)
            if (load.nodes[queue[q]]->level <= drawing->loadDepth) tree_nodeExpand(load, queue[q], queue);
        lsDestroy(load.relations);
        lsDestroy(load.kinds);
    }
    if (drawing->subview) tree_subsLoad(drawing);
    drawing->index = new TreeIndex(drawing);
}

// Computes titles, rows, sizes and positions from the loaded nodes without touching the database
// relations. It can be run repeatedly on one load. The order is fixed: rows decide what is shown,
// sizes need shown, and placing needs both.
void tree_layout(TreeDrawing* drawing)
{
    stDiagram* diagram = drawing->diagram;
    memFree(drawing->title, "tree_layout");
    const char* title = nullptr;
    propValueGet(diagram->view, nullptr, "Title", diagram->options, &title);
    drawing->title = fmt_oneLine(attribExpand(title, nullptr, diagram->entity));
    drawing->width = 0;
    drawing->height = 0;
    // Must restart at 0, because the row passes only ever raise it.
    drawing->rowCount = 0;
    drawing->shownNodes = drawing->shownEdges = 0;
    // An option may have changed these since the load; the node set does not
    // depend on them.
    propValueGet(diagram->view, nullptr, "Orientation", diagram->options, &drawing->orientation);
    propValueGet(diagram->view, nullptr, "ArrowDir", diagram->options, &drawing->arrowDir);
    propValueGet(diagram->view, nullptr, "Level", diagram->options, &drawing->level);
    // A diagram without an entity has no nodes; it keeps its title and a size of 0.
    if (!drawing->index || drawing->index->nodes.empty()) return;
    TreeIndex& index = *drawing->index;
    // Read after ArrowDir, which decides whether the outer segments are exchanged.
    TreeSpacing s = tree_spacing(drawing);
    if (drawing->layout == TREE_LAYOUT_NONCROSSING)
        tree_rowsNonCrossing(drawing, index);
    else
        tree_rowsCrossing(drawing, index);
    tree_nodeSizes(drawing, index, s);
    // Clears points from an earlier layout, since the non-crossing placing sets only edges between
    // shown nodes.
    for (TreeRelation* edge : index.edges) {
        std::fill(edge->x, edge->x + 4, 0);
        std::fill(edge->y, edge->y + 4, 0);
    }
    if (drawing->layout == TREE_LAYOUT_NONCROSSING) {
        TreePlace place{drawing, index, s, std::vector<int>(drawing->rowCount + 1, 0),
                        std::vector<int>(drawing->rowCount + 1, 0)};
        std::vector<int> height(drawing->rowCount + 1, 0);
        for (TreeNode* node : index.nodes)
            if (node->shown) height[node->row] = std::max(height[node->row], tree_bh(node, s));
        // Each row starts below the tallest box of the row above plus the three edge segments.
        // With B = 10, a first row 42 high and segments of 5, 60 and 15, the second row starts at
        // 132.
        for (int r = 1; r <= drawing->rowCount; r++)
            place.top[r] = r == 1 ? s.B : place.top[r - 1] + height[r - 1] + s.S1 + s.S2 + s.S3;
        tree_placeNC(place, 0, s.B, false);
        if (drawing->orientation == TREE_BOTTOM_TO_TOP || drawing->orientation == TREE_RIGHT_TO_LEFT)
            tree_flipNC(drawing, index, 0);
    } else {
        tree_layoutCrossing(drawing, index, s);
        if (drawing->orientation == TREE_RIGHT_TO_LEFT || drawing->orientation == TREE_BOTTOM_TO_TOP)
            tree_flipCrossing(drawing, index);
    }
    tree_countShown(drawing, index);
}

// Reads every node's Slash and Style for its entity's kind and every edge's
// Arrow for its relation's kind; positions stay.
void tree_diagStyle(TreeDrawing* drawing)
{
    stDiagram* diagram = drawing->diagram;
    for (LSNODE* n = drawing->nodes ? drawing->nodes->first : nullptr; n; n = n->next) {
        TreeNode* node = static_cast<TreeNode*>(n->element);
        PwKind* kind = pwEntityKind(node->entity);
        // Starting values, kept where a lookup leaves its output untouched; the same holds for the
        // arrow below.
        node->slash = 0;
        node->style = 3;
        propValueGet(diagram->view, kind, "Slash", diagram->options, &node->slash);
        propValueGet(diagram->view, kind, "Style", diagram->options, &node->style);
    }
    for (LSNODE* n = drawing->edges ? drawing->edges->first : nullptr; n; n = n->next) {
        TreeRelation* edge = static_cast<TreeRelation*>(n->element);
        edge->arrow = 2;
        propValueGet(diagram->view, edge->kind, "Arrow", diagram->options, &edge->arrow);
    }
}

// Declared ahead because the table below names it, while its body calls tree_drawings.reload.
void tree_diagRelayout(TreeDrawing* drawing);
int tree_nodeCount(const TreeDrawing* drawing) { return lsCount(drawing->nodes); }

// The hooks are matched by position. There is no init hook: the load itself creates the node and
// edge lists. Printing goes through psout_diagram, which builds a drawing of its own.
DrawingKind<TreeDrawing> tree_drawings({"tree_diagNew", nullptr, tree_diagLoad, tree_layout, tree_diagStyle,
                                        tree_diagRelayout, psout_diagram, tree_free, tree_nodeCount});

}  // namespace

DrawingLifecycle& tree_lifecycle(void) { return tree_drawings; }

void select_TreeDrawing(int n) { tree_drawings.select(n); }
void close_TreeDrawing(int n) { tree_drawings.close(n); }
TreeDrawing* tree_drawingGet(int n, TreeDrawing** out) { return tree_drawings.get(n, out); }
TreeDrawing* tree_drawingCurrent(void) { return tree_drawings.current(); }
void get_TreeDrawingSize(int* width, int* height) { tree_drawings.size(width, height); }

// Hands out a copy for the caller to free, empty when there is no title and null when no drawing
// is current.
void get_TreelDrawingTitle(char** title)
{
    TreeDrawing* drawing = tree_drawingCurrent();
    if (title) *title = drawing ? memStr(drawing->title ? drawing->title : "", "get_TreelDrawingTitle") : nullptr;
}

int tree_drawingCurrentPosition(void) { return tree_drawings.currentPosition(); }

void get_TreeDrawingShapeSizes(int* arrowLength, int* arrowWidth, int* dbl, int* hex, int* oct, int* para)
{
    tree_drawings.shapeSizes(arrowLength, arrowWidth, dbl, hex, oct, para);
}

int GetTreeArrowDir(void)
{
    TreeDrawing* drawing = tree_drawingCurrent();
    return drawing ? drawing->arrowDir : 0;
}

// The position is relative to the root's box. The name is a copy for the caller to free, and null
// outputs are skipped.
int GetTreename(int* tx, int* ty, char** name)
{
    TreeNode* root = tree_node(tree_drawingCurrent(), 0);
    if (!root) return 0;
    if (tx) *tx = root->tx;
    if (ty) *ty = root->ty;
    if (name) *name = memStr(root->name ? root->name : "", "GetTreename");
    return 1;
}

// All four pointers must be valid. A root that is hidden gives four zeros, as the layout clears
// its box.
int GetTreeRootBox(int* x1, int* y1, int* x2, int* y2)
{
    TreeNode* root = tree_node(tree_drawingCurrent(), 0);
    if (!root) return 0;
    *x1 = root->x1;
    *y1 = root->y1;
    *x2 = root->x2;
    *y2 = root->y2;
    return 1;
}

int GetTreeNodeCount(void)
{
    TreeDrawing* drawing = tree_drawingCurrent();
    return drawing ? drawing->shownNodes : 0;
}

// Node i counts from 1, while tree_node counts from 0. Answers 0 for a number out of range and
// also for a node not shown. The outputs must all be valid pointers; the name is the node's own
// string, not a copy, and is replaced by the next layout.
int GetTreeNode(int i, int* x1, int* y1, int* x2, int* y2, int* tx, int* ty, int* shape, char** name, int* isDouble,
                unsigned char* slash, int* style)
{
    TreeNode* node = tree_node(tree_drawingCurrent(), i - 1);
    if (!node || !node->shown) return 0;
    *x1 = node->x1;
    *y1 = node->y1;
    *x2 = node->x2;
    *y2 = node->y2;
    *tx = node->tx;
    *ty = node->ty;
    *shape = node->shape;
    *name = node->name;
    *isDouble = node->size == 2;
    *slash = static_cast<unsigned char>(node->slash);
    *style = node->style;
    return 1;
}

int GetTreeRelationCount(void)
{
    TreeDrawing* drawing = tree_drawingCurrent();
    return drawing ? drawing->shownEdges : 0;
}

// Answers the number of points written, -1 for an edge with an end that is not shown, and 0 for a
// bad number or an edge without a position. The caller's arrays need room for four points, which
// the non-crossing layout uses; the crossing layout writes two.
int GetTreeRelationLine(int i, int* x, int* y)
{
    TreeDrawing* drawing = tree_drawingCurrent();
    if (!drawing || !drawing->index || i < 1 || i > static_cast<int>(drawing->index->edges.size())) return 0;
    TreeRelation* edge = drawing->index->edges[i - 1];
    if (!tree_node(drawing, edge->from)->shown || !tree_node(drawing, edge->to)->shown) return -1;
    if (edge->x[0] == 0 || edge->x[1] == 0) return 0;
    int points = drawing->layout == TREE_LAYOUT_NONCROSSING ? 4 : 2;
    std::copy(edge->x, edge->x + points, x);
    std::copy(edge->y, edge->y + points, y);
    return points;
}

int GetParameterCount(int a)
{
    TreeNode* node = tree_node(tree_drawingCurrent(), a - 1);
    return node && node->subs ? lsCount(node->subs) : 0;
}

// Both numbers count from 1, and x and y are relative to the node's box. The text is a copy for
// the caller to free.
int GetParameter(int a, int b, int* x, int* y, char** text)
{
    TreeNode* node = tree_node(tree_drawingCurrent(), a - 1);
    if (!node || !node->subs || b < 1 || b > lsCount(node->subs)) return 0;
    void* p = nullptr;
    lsGet(node->subs, b, &p);
    TreeSub* sub = static_cast<TreeSub*>(p);
    if (x) *x = sub->x;
    if (y) *y = sub->y;
    if (text) *text = memStr(sub->text ? sub->text : "", "GetParameter");
    return 1;
}

// Here n counts from 0, as it does for expanding and for the popup, unlike in GetTreeNode.
int get_TreeNodeEntity(int n)
{
    TreeNode* node = tree_node(tree_drawingCurrent(), n);
    return node && main_historyAdd(node->entity) == 0;
}

int set_TreeNodeExpanded(int n, int expand)
{
    TreeDrawing* drawing = tree_drawingCurrent();
    TreeNode* node = tree_node(drawing, n);
    if (!node) return 0;
    // Collapsing hides the node itself and whatever is reached only through it. The flag lives in
    // the node record, so laying out again keeps it, while a reload makes new records with nothing
    // hidden.
    node->hidden = expand ? 0 : 1;
    tree_layout(drawing);
    return 1;
}

namespace {

// Lays the drawing out again after an option change; loads it again first
// when the nodes it holds no longer serve: another Layout, or a Level that
// shows deeper than the load went.
void tree_diagRelayout(TreeDrawing* drawing)
{
    stDiagram* diagram = drawing->diagram;
    int layout = TREE_LAYOUT_CROSSING, level = 0;
    propValueGet(diagram->view, nullptr, "Layout", diagram->options, &layout);
    propValueGet(diagram->view, nullptr, "Level", diagram->options, &level);
    // Bounded in the same way as loadDepth so that the two can be compared; a Level of 0 or less
    // asks for the full depth. After a load with Level 3, Level 2 needs only a new layout, as the
    // extra nodes are simply not shown.
    int depth = level > 0 && level < TREE_MAX_DEPTH ? level : TREE_MAX_DEPTH;
    if (layout != drawing->layout || depth > drawing->loadDepth)
        tree_drawings.reload(drawing);
    else
        tree_layout(drawing);
}

}  // namespace

int get_TreeNodePopup(int, int n, int* count, char** texts, unsigned char* enabled, int* views)
{
    // Cleared first so that the count is defined when there is no such node.
    if (count) *count = 0;
    TreeNode* node = tree_node(tree_drawingCurrent(), n);
    return node ? view_entityPopup(node->entity, count, texts, enabled, views) : 0;
}

int get_TreeOptionMenuCount(void) { return tree_drawings.optionMenuCount(); }

void get_TreeOptionMenu(char** texts, unsigned char* hidden, unsigned char* global, unsigned char* valueItem,
                        unsigned char* checked)
{
    tree_drawings.optionMenu(texts, hidden, global, valueItem, checked);
}

int get_TreeOptionHidden(int i) { return tree_drawings.optionHidden(i); }
void set_TreeOption(int n, OptionList** options) { tree_drawings.setOption(n, options); }
void tree_optionValueSet(int n) { tree_drawings.optionValueSet(n); }

// The name as the view's pattern gives it, without the length and wrapping settings that shape
// node->name. It is expanded anew on each call, and missing arguments give an empty string rather
// than null.
char* tree_nodeWholeName(const TreeDrawing* drawing, const TreeNode* node)
{
    if (!drawing || !node || !drawing->diagram) return memStr("", "tree_nodeWholeName");
    const stDiagram* diagram = drawing->diagram;
    const char* pattern = nullptr;
    propValueGet(diagram->view, pwEntityKind(node->entity), "Name", diagram->options, &pattern);
    return fmt_oneLine(attribExpand(pattern ? pattern : "[name]", nullptr, node->entity));
}
