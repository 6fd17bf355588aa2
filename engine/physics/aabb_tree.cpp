/*
 * Keeps a binary tree of boxes in which an inner node has two children and holds their merged box,
 * their joined tags and a height one above the taller child. Inserting puts a new parent over the
 * leaf and a chosen sibling; removing drops that parent and lifts the sibling into its place. Both
 * then climb to the root, rotating where needed and refitting each node from its children. Links
 * are indexes into one array, so they survive its growth, while references into it do not.
 */
#include "engine/physics/aabb_tree.h"

#include <algorithm>
#include <cassert>

namespace pello {

namespace {

// Unlike an area, this stays above zero for a flat box, so thin floors and walls still count in
// the insertion cost.
real_t perimeter(const Rect2& r) { return 2 * (r.size.x + r.size.y); }

}  // namespace

// Takes the most recently released node, or grows the array, which invalidates any Node reference
// held across the call. A reused node is reset, clearing its free-list link and its height of -1.
int AabbTree::allocate() {
    if (free_ == NULL_NODE) {
        nodes_.push_back({});
        return static_cast<int>(nodes_.size()) - 1;
    }
    int id = free_;
    free_ = nodes_[id].parent;
    nodes_[id] = {};
    return id;
}

// A free node's `parent` holds the next free id. The height of -1 marks it as free, so the assert
// in remove() catches a leaf removed twice.
void AabbTree::release(int id) {
    nodes_[id].parent = free_;
    nodes_[id].height = -1;
    free_ = id;
}

int AabbTree::insert(const Rect2& box, int user, real_t fat_margin, uint64_t tags) {
    int leaf = allocate();
    nodes_[leaf].box = box.grow(fat_margin);
    nodes_[leaf].user = user;
    nodes_[leaf].tags = tags;
    nodes_[leaf].height = 0;
    insert_leaf(leaf);
    ++leaves_;
    return leaf;
}

void AabbTree::remove(int leaf) {
    assert(leaf >= 0 && leaf < static_cast<int>(nodes_.size()) && nodes_[leaf].height == 0);
    remove_leaf(leaf);
    release(leaf);
    --leaves_;
}

void AabbTree::add_tags(int leaf, uint64_t tags) {
    // The union has to grow all the way to the root, because a query drops a whole subtree as soon
    // as its top node lacks the wanted bits.
    for (int i = leaf; i != NULL_NODE; i = nodes_[i].parent) nodes_[i].tags |= tags;
}

// The leaf keeps its id: remove_leaf() unlinks it and releases just its parent, which
// insert_leaf() then takes back from the free list.
void AabbTree::set_fat_box(int leaf, const Rect2& fat) {
    remove_leaf(leaf);
    nodes_[leaf].box = fat;
    insert_leaf(leaf);
}

void AabbTree::insert_leaf(int leaf) {
    if (root_ == NULL_NODE) {
        root_ = leaf;
        nodes_[leaf].parent = NULL_NODE;
        return;
    }
    // Copied, not referenced, because allocate() below may move the array.
    const Rect2 box = nodes_[leaf].box;
    // Descend toward the child whose perimeter grows least (surface area heuristic in 2D).
    int index = root_;
    while (nodes_[index].child1 != NULL_NODE) {
        int c1 = nodes_[index].child1, c2 = nodes_[index].child2;
        real_t area = perimeter(nodes_[index].box);
        real_t combined = perimeter(nodes_[index].box.merge(box));
        // Pairing with this node costs twice the merged perimeter; going deeper makes this box
        // grow, and `inherit` charges that to both children. With perimeter 20 growing to 24,
        // stopping costs 48 and inherit is 8, so a leaf child merging to 22 costs 30 and wins.
        real_t cost = 2 * combined;
        real_t inherit = 2 * (combined - area);
        auto child_cost = [&](int c) {
            real_t merged = perimeter(box.merge(nodes_[c].box));
            // A leaf child would need a new parent of the full merged size, whereas an inner child
            // just grows by the difference.
            if (nodes_[c].child1 == NULL_NODE) return merged + inherit;
            return merged - perimeter(nodes_[c].box) + inherit;
        };
        real_t cost1 = child_cost(c1), cost2 = child_cost(c2);
        if (cost < cost1 && cost < cost2) break;
        // Ties go to child1, so the same inserts build the same tree.
        index = cost1 <= cost2 ? c1 : c2;
    }
    int sibling = index;
    int old_parent = nodes_[sibling].parent;
    int parent = allocate();
    nodes_[parent].parent = old_parent;
    nodes_[parent].box = box.merge(nodes_[sibling].box);
    nodes_[parent].tags = nodes_[leaf].tags | nodes_[sibling].tags;
    nodes_[parent].height = nodes_[sibling].height + 1;
    nodes_[parent].child1 = sibling;
    nodes_[parent].child2 = leaf;
    nodes_[sibling].parent = parent;
    nodes_[leaf].parent = parent;
    if (old_parent == NULL_NODE) {
        root_ = parent;
    } else if (nodes_[old_parent].child1 == sibling) {
        nodes_[old_parent].child1 = parent;
    } else {
        nodes_[old_parent].child2 = parent;
    }
    for (int i = nodes_[leaf].parent; i != NULL_NODE; i = nodes_[i].parent) {
        // The rotation may lift a child above `i`, so the climb goes on from the node that now
        // tops this subtree.
        i = balance(i);
        Node& n = nodes_[i];
        n.height = 1 + std::max(nodes_[n.child1].height, nodes_[n.child2].height);
        n.box = nodes_[n.child1].box.merge(nodes_[n.child2].box);
        n.tags = nodes_[n.child1].tags | nodes_[n.child2].tags;
    }
}

void AabbTree::remove_leaf(int leaf) {
    if (leaf == root_) {
        root_ = NULL_NODE;
        return;
    }
    int parent = nodes_[leaf].parent;
    int grand = nodes_[parent].parent;
    // The parent has no purpose with one child left, so the sibling replaces it. The leaf's own
    // parent link stays stale until it is inserted again or released.
    int sibling = nodes_[parent].child1 == leaf ? nodes_[parent].child2 : nodes_[parent].child1;
    if (grand == NULL_NODE) {
        root_ = sibling;
        nodes_[sibling].parent = NULL_NODE;
        release(parent);
        return;
    }
    if (nodes_[grand].child1 == parent) nodes_[grand].child1 = sibling;
    else nodes_[grand].child2 = sibling;
    nodes_[sibling].parent = grand;
    release(parent);
    for (int i = grand; i != NULL_NODE; i = nodes_[i].parent) {
        i = balance(i);
        Node& n = nodes_[i];
        n.box = nodes_[n.child1].box.merge(nodes_[n.child2].box);
        n.height = 1 + std::max(nodes_[n.child1].height, nodes_[n.child2].height);
        n.tags = nodes_[n.child1].tags | nodes_[n.child2].tags;
    }
}

// Rotates the higher grandchild up when the two subtrees of `a` differ in height by more
// than one; returns the root of the rotated subtree.
int AabbTree::balance(int ia) {
    Node& A = nodes_[ia];
    // Below height 2 both children are leaves, so nothing can lean.
    if (A.child1 == NULL_NODE || A.height < 2) return ia;
    int ib = A.child1, ic = A.child2;
    int diff = nodes_[ic].height - nodes_[ib].height;
    auto rotate_up = [&](int ia_, int high, int low) {
        // `high` child rises above `ia_`; its taller child stays with it.
        Node& H = nodes_[high];
        int f = H.child1, g = H.child2;
        H.child1 = ia_;
        H.parent = nodes_[ia_].parent;
        nodes_[ia_].parent = high;
        if (H.parent != NULL_NODE) {
            if (nodes_[H.parent].child1 == ia_) nodes_[H.parent].child1 = high;
            else nodes_[H.parent].child2 = high;
        } else {
            root_ = high;
        }
        // The taller grandchild stays near the top and the shorter one goes down to `ia_`. With
        // low at height 0 and grandchildren at 1 and 0, `ia_` ends at 1 and `high` at 2, where the
        // subtree was 3 tall.
        int keep = nodes_[f].height > nodes_[g].height ? f : g;
        int give = keep == f ? g : f;
        H.child2 = keep;
        Node& An = nodes_[ia_];
        if (An.child1 == high) An.child1 = give;
        else An.child2 = give;
        nodes_[give].parent = ia_;
        // The lowered node must be refitted first, since the risen one builds its box, tags and
        // height from it.
        An.box = nodes_[low].box.merge(nodes_[give].box);
        An.height = 1 + std::max(nodes_[low].height, nodes_[give].height);
        An.tags = nodes_[low].tags | nodes_[give].tags;
        H.box = An.box.merge(nodes_[keep].box);
        H.tags = An.tags | nodes_[keep].tags;
        H.height = 1 + std::max(An.height, nodes_[keep].height);
        return high;
    };
    if (diff > 1) return rotate_up(ia, ic, ib);
    if (diff < -1) return rotate_up(ia, ib, ic);
    return ia;
}

bool AabbTree::validate_node(int id) const {
    const Node& n = nodes_[id];
    if (n.child1 == NULL_NODE) return n.height == 0 && n.child2 == NULL_NODE;
    const Node& a = nodes_[n.child1];
    const Node& b = nodes_[n.child2];
    if (a.parent != id || b.parent != id) return false;
    if (n.height != 1 + std::max(a.height, b.height)) return false;
    // Boxes are unions of floating-point boxes: allow a rounding error at their ends.
    Rect2 outer = n.box.grow(1e-9);
    if (!outer.encloses(a.box) || !outer.encloses(b.box)) return false;
    return validate_node(n.child1) && validate_node(n.child2);
}

bool AabbTree::validate() const {
    if (root_ == NULL_NODE) return leaves_ == 0;
    return nodes_[root_].parent == NULL_NODE && validate_node(root_);
}

}  // namespace pello
