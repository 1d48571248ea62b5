// AVL: the rebalancing steps and the lookup shared by the height-balanced
// trees of SYM and TBL; no module outside the foundation uses it.
//
// The steps are templates over the node type, so that each table keeps its
// own node layout and the calls inline into its code as hand-written ones
// would. A node type has members left and right (pointers to its own type)
// and balance: -1 left subtree higher, 0 balanced, +1 right higher.
#ifndef KENWISE_FOUNDATION_AVL_H
#define KENWISE_FOUNDATION_AVL_H

// Rebalances *pp whose left subtree is two levels higher. Returns true when
// the subtree got lower (always after an insertion).
template <class Node> bool avlFixLeftHeavy(Node** pp)
{
    Node* p = *pp;
    Node* l = p->left;
    if (l->balance <= 0) {
        p->left = l->right;
        l->right = p;
        *pp = l;
        if (l->balance == 0) {
            p->balance = -1;
            l->balance = 1;
            return false;
        }
        p->balance = 0;
        l->balance = 0;
        return true;
    }
    Node* r = l->right;
    l->right = r->left;
    p->left = r->right;
    r->left = l;
    r->right = p;
    p->balance = (r->balance == -1) ? 1 : 0;
    l->balance = (r->balance == 1) ? -1 : 0;
    r->balance = 0;
    *pp = r;
    return true;
}

template <class Node> bool avlFixRightHeavy(Node** pp)
{
    Node* p = *pp;
    Node* r = p->right;
    if (r->balance >= 0) {
        p->right = r->left;
        r->left = p;
        *pp = r;
        if (r->balance == 0) {
            p->balance = 1;
            r->balance = -1;
            return false;
        }
        p->balance = 0;
        r->balance = 0;
        return true;
    }
    Node* l = r->left;
    r->left = l->right;
    p->right = l->left;
    l->right = r;
    l->left = p;
    p->balance = (l->balance == 1) ? -1 : 0;
    r->balance = (l->balance == -1) ? 1 : 0;
    l->balance = 0;
    *pp = l;
    return true;
}

// After an insertion made the left subtree of *pp one level higher: *grew
// stays true while *pp itself got higher.
template <class Node> void avlLeftGrew(Node** pp, bool* grew)
{
    Node* p = *pp;
    if (p->balance == 1) {
        p->balance = 0;
        *grew = false;
    } else if (p->balance == 0) {
        p->balance = -1;
    } else {
        avlFixLeftHeavy(pp);
        *grew = false;
    }
}

template <class Node> void avlRightGrew(Node** pp, bool* grew)
{
    Node* p = *pp;
    if (p->balance == -1) {
        p->balance = 0;
        *grew = false;
    } else if (p->balance == 0) {
        p->balance = 1;
    } else {
        avlFixRightHeavy(pp);
        *grew = false;
    }
}

// After a deletion made the left subtree of *pp one level lower: *shrunk
// tells whether *pp itself got lower.
template <class Node> void avlLeftShrunk(Node** pp, bool* shrunk)
{
    Node* p = *pp;
    if (p->balance == -1) {
        p->balance = 0;
        *shrunk = true;
    } else if (p->balance == 0) {
        p->balance = 1;
        *shrunk = false;
    } else {
        *shrunk = avlFixRightHeavy(pp);
    }
}

template <class Node> void avlRightShrunk(Node** pp, bool* shrunk)
{
    Node* p = *pp;
    if (p->balance == 1) {
        p->balance = 0;
        *shrunk = true;
    } else if (p->balance == 0) {
        p->balance = -1;
        *shrunk = false;
    } else {
        *shrunk = avlFixLeftHeavy(pp);
    }
}

// The node whose key compares equal to key, or null. The tables differ in
// the answer their compare gives for "sorts first": Left names it; every
// other answer but 0 goes right.
template <int Left, class Node> Node* avlLookup(Node* p, const void* key, int (*compare)(const void*, const void*))
{
    while (p) {
        int c = compare(key, p->key);
        if (c == 0) return p;
        p = (c == Left) ? p->left : p->right;
    }
    return nullptr;
}

#endif
