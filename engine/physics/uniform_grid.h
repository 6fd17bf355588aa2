#pragma once
// A uniform grid of boxes: the broad phase's answer to "what is near this body".
//
// The motion test asks for the solids near one body twice or more per move, and every area
// asks for what overlaps it every step; walking a tree of thousands of leaves for that
// touches a dozen scattered nodes each time, while the grid reads the one to four cells the
// box is in. Each entry is listed in every cell its box covers, together with the box and
// its tag bits, so a query reads one contiguous list per cell and skips entries of layers it
// does not want without looking anywhere else. A box that would cover too many cells (or is
// not finite) goes to a short list every query reads.
//
// The grid mirrors boxes kept elsewhere (a tree's leaves): it reports exactly the entries
// whose box overlaps the query box, borders included, each once, in no set order, so it
// serves only queries that take every answer and put them in an order of their own.
//
// Cells are found through an open-addressed table of (cell, list) pairs: one probe into a
// flat array, then the list, instead of a bucket, a node and the list. Cells of moving
// entries empty and fill again all the time; an emptied cell keeps its list (no allocation
// when an entry comes back) until there are more empty cells than some slack over the full
// ones, and then the table is built again from the full ones.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/rect2.h"

namespace pello {

class UniformGrid {
public:
    explicit UniformGrid(real_t cell_size = 64);

    void insert(int user, const Rect2& box, uint64_t tags = ~uint64_t{0});
    // `box` must be the box the entry was inserted with.
    void remove(int user, const Rect2& box);
    // Replaces the tags of an entry (`box` as for `remove`).
    void set_tags(int user, const Rect2& box, uint64_t tags);
    int size() const { return size_; }
    // Changes with every insert, remove and change of tags, so a caller can keep what a
    // query gave for as long as it stays the same.
    uint64_t version() const { return version_; }
    // Whether a query wanting `want` would find nothing whatever the box.
    bool holds_none_of(uint64_t want) const { return !(all_tags_ & want); }

    // False when the query box is too big or not finite for the grid to answer; the caller
    // then asks the tree instead. Otherwise calls `visit(user)` for every entry whose box
    // overlaps `box` (borders included) and whose tags share a bit with `want`, once each.
    template <typename F>
    bool query(const Rect2& box, F&& visit, uint64_t want = ~uint64_t{0}) const {
        if (holds_none_of(want)) return true;  // nothing here could be wanted, the tree agrees
        int64_t x0, y0, x1, y1;
        if (!cell_range(box, x0, y0, x1, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > MAX_QUERY_CELLS) return false;
        for (const Entry& e : oversize_)
            if ((e.tags & want) && e.box.intersects(box, true)) visit(e.user);
        for (int64_t y = y0; y <= y1; ++y) {
            for (int64_t x = x0; x <= x1; ++x) {
                const int list = find(key(x, y));
                if (list < 0) continue;
                // An entry in several cells of the query is reported from the one holding the
                // corner where the two boxes' overlap starts: in the query's first column
                // (row) any entry of the cell, further on only one whose box starts in it.
                // The entry is in this cell, so it starts in it or before, and it starts in
                // it when its coordinate in cells is at least the cell's.
                const real_t cx = static_cast<real_t>(x), cy = static_cast<real_t>(y);
                for (const Entry& e : lists_[static_cast<size_t>(list)]) {
                    if (!(e.tags & want) || !e.box.intersects(box, true)) continue;
                    if ((x != x0 && e.box.position.x * inv_cell_ < cx) || (y != y0 && e.box.position.y * inv_cell_ < cy))
                        continue;
                    visit(e.user);
                }
            }
        }
        return true;
    }

private:
    struct Entry {
        Rect2 box;
        uint64_t tags;
        int user;
    };
    static constexpr int64_t MAX_ENTRY_CELLS = 4096;
    static constexpr int64_t MAX_QUERY_CELLS = 64;
    static constexpr size_t EMPTY_CELL_SLACK = 256;

    // Calls `f(list)` for the list of every cell `box` covers that has one, or for the
    // oversize list; `f` returns whether it changed the list's entry for `user`.
    template <typename F>
    bool for_lists_of(const Rect2& box, F&& f);
    void drop_empty_cells();

    // The cell coordinate of a coordinate. The values are finite and well inside the 64-bit
    // range (cell_range checks them), so truncating and stepping down below zero gives what
    // std::floor would, without a library call.
    static int64_t floor_cell(real_t v) {
        const int64_t i = static_cast<int64_t>(v);
        return i - (static_cast<real_t>(i) > v ? 1 : 0);
    }
    bool cell_range(const Rect2& box, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const;
    static uint64_t key(int64_t x, int64_t y) {
        return (static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(y) & 0xffffffffu);
    }
    size_t slot_of(uint64_t k) const { return static_cast<size_t>((k * 0x9e3779b97f4a7c15ull) >> shift_); }
    // The list of a cell, -1 when it has none.
    int find(uint64_t k) const {
        if (table_.empty()) return -1;
        const size_t mask = table_.size() - 1;
        for (size_t i = slot_of(k);; i = (i + 1) & mask) {
            const Slot& slot = table_[i];
            if (slot.list < 0) return -1;
            if (slot.key == k) return slot.list;
        }
    }
    // The list of a cell, made when it has none.
    std::vector<Entry>& list_of(uint64_t k);
    // Builds the table again for at least `cells` cells, from the lists worth keeping.
    void rebuild_table(size_t cells, bool keep_empty);

    real_t inv_cell_;
    struct Slot {
        uint64_t key = 0;
        int list = -1;  // -1: a free slot
    };
    std::vector<Slot> table_;                 // power-of-two size, at most half full
    int shift_ = 64;                          // 64 - log2 of the table's size
    std::vector<uint64_t> list_keys_;         // by list
    std::vector<std::vector<Entry>> lists_;   // by list
    std::vector<Entry> oversize_;
    int size_ = 0;
    size_t empty_cells_ = 0;
    uint64_t all_tags_ = 0;  // every tag ever inserted: a query wanting none of them is over at once
    uint64_t version_ = 0;
};

}  // namespace pello
