/*
 * Builds the inheritance tree of one class and maps its nodes to rows of a flat member list. The
 * constructor makes only the nodes; LoadMembers must follow to give the member counts, and
 * BuildShownFlags then spreads the node flags over the rows. Row lookups add up the counts in the
 * order of Nodes(), so that order must match the one in which the members were loaded.
 */
#include "gui/drawing/membertree.h"

#include <functional>

std::string classHandleName(EntityHandle h) { return engine::entityNameAttribute(h); }

namespace {

void preorder(MemberTreeNode* n, std::vector<MemberTreeNode*>& out)
{
    for (; n; n = n->nextSibling.get()) {
        out.push_back(n);
        preorder(n->firstBase.get(), out);
    }
}

// Deep enough for any real hierarchy; stops a runaway one.
const int kMaxDepth = 64;

}  // namespace

MemberTree::MemberTree(EntityHandle cls) : root_(new MemberTreeNode)
{
    root_->cls = cls;
    root_->name = classHandleName(cls);
    root_->abstract = engine::isAbstractClass(cls);
    AddBases(root_.get(), 0);
}

void MemberTree::AddBases(MemberTreeNode* node, int depth)
{
    if (depth >= kMaxDepth) return;
    int b = engine::classSupers(node->cls);
    if (b <= 0) return;
    MemberTreeNode* last = nullptr;
    for (int i = 0; i < b; i++) {
        int access = 0, isVirtual = 0;
        EntityHandle base = engine::rememberClassSuper(i, &access, &isVirtual);
        // A base without a handle is left out; last stays put, so the sibling chain has no gap.
        if (!base) continue;
        std::unique_ptr<MemberTreeNode> n(new MemberTreeNode);
        n->cls = base;
        n->derived = node;
        n->access = access;
        n->isVirtual = isVirtual;
        n->abstract = engine::superIsAbstract(i);
        n->name = classHandleName(n->cls);
        MemberTreeNode* raw = n.get();
        if (last)
            last->nextSibling = std::move(n);
        else
            node->firstBase = std::move(n);
        last = raw;
    }
    // The glue keeps one base list: take all of this node's bases before
    // any of them loads its own.
    for (MemberTreeNode* n = node->firstBase.get(); n; n = n->nextSibling.get()) {
        bool cycle = false;
        // Only the path up to the root is compared, so a base shared by two branches appears under
        // both. A repeated class stays in the tree as a leaf.
        for (MemberTreeNode* up = node; up; up = up->derived)
            if (up->name == n->name && engine::sameEntity(up->cls, n->cls)) cycle = true;
        if (!cycle) AddBases(n, depth + 1);
    }
}

std::vector<MemberTreeNode*> MemberTree::Nodes() const
{
    std::vector<MemberTreeNode*> out;
    preorder(root_.get(), out);
    return out;
}

void MemberTree::LoadMembers()
{
    int list = 0, count = 0;
    // The root goes first, because its load yields the list that the other nodes fill.
    bool created = engine::classMembersLoad(root_->cls, &list, &count);
    root_->memberList = list;
    root_->memberCount = count;
    std::vector<MemberTreeNode*> nodes = Nodes();
    for (size_t i = 1; i < nodes.size(); i++)
        nodes[i]->memberCount = engine::classMembersFill(nodes[i]->cls, list, created);
    // Sets every row whatever the nodes say; BuildShownFlags applies their flags again.
    shownFlags_.assign(engine::classMemberCount(list), 1);
    shownCount_ = static_cast<int>(shownFlags_.size());
}

void MemberTree::BuildShownFlags()
{
    shownCount_ = 0;
    size_t p = 0;
    for (MemberTreeNode* n : Nodes())
        for (int i = 0; i < n->memberCount && p < shownFlags_.size(); i++, p++) {
            shownFlags_[p] = n->shown;
            shownCount_ += n->shown ? 1 : 0;
        }
}

EntityHandle MemberTree::ClassOfRow(int n) const
{
    int t = 0;
    for (MemberTreeNode* node : Nodes()) {
        t += node->memberCount;
        // With counts 3 and 2, row 4 passes the root's total of 3 and falls to the base at 5.
        if (t >= n && n >= 1) return node->cls;
    }
    return 0;
}

std::vector<int> MemberTree::ShownOf(const MemberTree* tree, const std::vector<int>& order)
{
    std::vector<int> shown;
    // Here rows count from 0. One outside the flags is kept, not hidden.
    for (int m : order)
        if (!tree || m < 0 || m >= static_cast<int>(tree->shownFlags_.size()) || tree->shownFlags_[m])
            shown.push_back(m);
    return shown;
}
