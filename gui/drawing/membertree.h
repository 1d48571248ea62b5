// The browsed class and all its base classes as a tree, built from the class
// glue's base lists, tied to the rows of the class's member list: the root's
// own members come first, then each base's contribution in pre-order (a
// node, its bases, its next sibling). Each node has a shown flag; the tree
// derives one shown flag per member row from them, which the members grid
// and the Source tab's member list filter by. Plain code: no toolkit.
#ifndef KENWISE_GUI_DRAWING_MEMBERTREE_H
#define KENWISE_GUI_DRAWING_MEMBERTREE_H

#include "gui/main/engine.h"

#include <memory>
#include <string>
#include <vector>

// The name of the entity of a history handle; empty for none.
std::string classHandleName(EntityHandle handle);

struct MemberTreeNode {
    std::string name;
    int expanded = 1;
    int shown = 1;
    int gridColumn = -1, gridRow = -1;
    std::unique_ptr<MemberTreeNode> firstBase;
    std::unique_ptr<MemberTreeNode> nextSibling;
    MemberTreeNode* derived = nullptr;
    EntityHandle cls = 0;
    int memberCount = 0;
    int memberList = 0;  // root only
    int access = 0;      // 5 private, 6 protected, 7 public inheritance; 0 root
    int isVirtual = 0;   // 10 virtual inheritance, 11 not; 0 root
    int abstract = 0;
};

class MemberTree {
public:
    // Builds the tree for the class of `cls`. A base already on the path
    // from the root is not entered again, so a cyclic base relation in a
    // damaged database cannot make the tree endless.
    explicit MemberTree(EntityHandle cls);

    MemberTreeNode* Root() { return root_.get(); }
    // (Re)loads the root's member list and every node's member count; the
    // shown flags are all set.
    void LoadMembers();
    // Rebuilds the per-row shown flags from the nodes' flags.
    void BuildShownFlags();
    // The class owning member row n (counted from 1); 0 beyond the last row.
    EntityHandle ClassOfRow(int n) const;
    const std::vector<int>& ShownFlags() const { return shownFlags_; }
    // The members of `order` whose row is shown, in that order (all of them
    // when the tree is null).
    static std::vector<int> ShownOf(const MemberTree* tree, const std::vector<int>& order);
    int ShownCount() const { return shownCount_; }
    // Nodes in pre-order.
    std::vector<MemberTreeNode*> Nodes() const;

private:
    void AddBases(MemberTreeNode* node, int depth);
    std::unique_ptr<MemberTreeNode> root_;
    std::vector<int> shownFlags_;
    int shownCount_ = 0;
};

#endif
