#pragma once
// Dynamic bounding-volume tree: the physics space's answer to rays, point and shape queries.
//
// Leaves hold a box and an integer the space gives them (a proxy id). Inserting walks down
// to the sibling whose box grows least, then the path back up is rebalanced by rotations
// (AVL style), so queries stay logarithmic however the level was built. The space gives
// moving leaves fattened boxes and puts them back only when a shape has left its box, so a
// walker costs a tree update only every few pixels. Nodes live in one array with a free list; queries use an
// explicit stack and visit children in a fixed order, so results are deterministic.

#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/math/rect2.h"

namespace pello {

class AabbTree {
public:
    static constexpr int NULL_NODE = -1;

    // Returns the leaf id. `fat_margin` grows the stored box. `tags` are bits a query can
    // select on (the space uses collision layers and object kinds); every node keeps the
    // union of its leaves' tags, so whole subtrees a query cannot want are skipped.
    int insert(const Rect2& box, int user, real_t fat_margin = 0, uint64_t tags = ~uint64_t{0});
    // Adds tag bits to a leaf (bits are never taken away from the unions above it, which
    // only costs a visit now and then).
    void add_tags(int leaf, uint64_t tags);
    void remove(int leaf);
    // Puts a leaf back with exactly this box, fattened by the caller (the space gives moving
    // leaves room to move, so they are put back only every few pixels).
    void set_fat_box(int leaf, const Rect2& fat);
    int user(int leaf) const { return nodes_[leaf].user; }
    const Rect2& fat_box(int leaf) const { return nodes_[leaf].box; }

    // Calls `visit(user)` for every leaf whose box overlaps `box` (borders included) in a
    // subtree holding some tag of `want`; a visit returning false stops the query, and then
    // the query returns false.
    template <typename F>
    bool query(const Rect2& box, F&& visit, uint64_t want = ~uint64_t{0}) const {
        if (root_ == NULL_NODE) return true;
        // A depth-first walk keeps at most one pending sibling per level, so a balanced tree
        // never needs more than its height of stack; the vector is for a pathological one.
        int local[STACK_INLINE];
        int* stack = local;
        int capacity = STACK_INLINE;
        if (nodes_[root_].height + 2 > STACK_INLINE) {
            stack_.resize(static_cast<size_t>(nodes_[root_].height) + 2);
            stack = stack_.data();
            capacity = static_cast<int>(stack_.size());
        }
        (void)capacity;
        int top = 0;
        stack[top++] = root_;
        while (top > 0) {
            const Node& n = nodes_[stack[--top]];
            if (!(n.tags & want)) continue;
            if (!n.box.intersects(box, true)) continue;
            if (n.child1 == NULL_NODE) {
                if (!visit(n.user)) return false;
            } else {
                assert(top + 2 <= capacity);
                stack[top++] = n.child2;
                stack[top++] = n.child1;
            }
        }
        return true;
    }

    int height() const { return root_ == NULL_NODE ? 0 : nodes_[root_].height; }
    // Debug check of parent links, heights and enclosing boxes.
    bool validate() const;

private:
    struct Node {
        Rect2 box;
        int parent = NULL_NODE;
        int child1 = NULL_NODE;
        int child2 = NULL_NODE;
        int height = 0;  // 0 for leaves, -1 for free nodes
        int user = -1;
        uint64_t tags = 0;
    };

    int allocate();
    void release(int id);
    void insert_leaf(int leaf);
    void remove_leaf(int leaf);
    int balance(int a);
    bool validate_node(int id) const;

    std::vector<Node> nodes_;
    int root_ = NULL_NODE;
    int free_ = NULL_NODE;
    int leaves_ = 0;
    static constexpr int STACK_INLINE = 64;
    mutable std::vector<int> stack_;  // only for trees taller than STACK_INLINE - 2
};

}  // namespace pello
