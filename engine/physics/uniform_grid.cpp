/*
 * Keeps the grid's writing side: boxes go into the lists of the cells they cover, or into the
 * oversize list. insert() makes cells through list_of(), while remove() and set_tags() reach the
 * same lists again by working out the cells from the box, which is why they need the box given at
 * insertion. rebuild_table() resizes the hash table and, when asked, packs the lists that still
 * hold entries.
 */
#include "engine/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

namespace pello {

namespace {
// Cells are addressed by 32-bit coordinates; boxes beyond this are kept on the oversize list.
constexpr real_t MAX_COORD_CELLS = 1 << 30;
}  // namespace

UniformGrid::UniformGrid(real_t cell_size) : inv_cell_(1 / cell_size) {}

// With cells of 64, a box from x = -10 to 128 covers columns -1 to 2: -0.16 steps down to -1, and
// a far edge exactly on 2.0 counts as inside cell 2. False means that the box is not finite, too
// far out or of negative size.
bool UniformGrid::cell_range(const Rect2& box, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const {
    const real_t lo_x = box.position.x * inv_cell_, lo_y = box.position.y * inv_cell_;
    const real_t hi_x = (box.position.x + box.size.x) * inv_cell_, hi_y = (box.position.y + box.size.y) * inv_cell_;
    for (real_t v : {lo_x, lo_y, hi_x, hi_y})
        if (!std::isfinite(v) || std::abs(v) > MAX_COORD_CELLS) return false;
    if (hi_x < lo_x || hi_y < lo_y) return false;
    x0 = floor_cell(lo_x);
    y0 = floor_cell(lo_y);
    x1 = floor_cell(hi_x);
    y1 = floor_cell(hi_y);
    return true;
}

void UniformGrid::insert(int user, const Rect2& box, uint64_t tags) {
    ++version_;
    ++size_;
    all_tags_ |= tags;
    int64_t x0, y0, x1, y1;
    // Sides are at most 2^31 + 1 cells here, so the product fits 64 bits. for_lists_of() repeats
    // this test, and the two must agree or an entry could not be found again.
    if (!cell_range(box, x0, y0, x1, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > MAX_ENTRY_CELLS) {
        oversize_.push_back({box, tags, user});
        return;
    }
    for (int64_t y = y0; y <= y1; ++y) {
        for (int64_t x = x0; x <= x1; ++x) {
            std::vector<Entry>& list = list_of(key(x, y));
            if (list.empty() && list.capacity() > 0) --empty_cells_;  // a kept cell filling again
            list.push_back({box, tags, user});
        }
    }
}

// The reference holds only until the next call, which may grow lists_ and move them.
std::vector<UniformGrid::Entry>& UniformGrid::list_of(uint64_t k) {
    if (int list = find(k); list >= 0) return lists_[static_cast<size_t>(list)];
    // Keeps the table at most half full, so probing always meets a free slot: with 8 lists in 16
    // slots, a ninth makes 18 > 16 and the table grows to 32.
    if (2 * (lists_.size() + 1) > table_.size()) rebuild_table(lists_.size() + 1, true);
    const size_t mask = table_.size() - 1;
    size_t i = slot_of(k);
    while (table_[i].list >= 0) i = (i + 1) & mask;
    table_[i] = {k, static_cast<int>(lists_.size())};
    list_keys_.push_back(k);
    lists_.emplace_back();
    return lists_.back();
}

void UniformGrid::rebuild_table(size_t cells, bool keep_empty) {
    if (!keep_empty) {
        size_t kept = 0;
        for (size_t i = 0; i < lists_.size(); ++i) {
            if (lists_[i].empty()) continue;
            if (kept != i) {
                lists_[kept].swap(lists_[i]);
                list_keys_[kept] = list_keys_[i];
            }
            ++kept;
        }
        lists_.resize(kept);
        list_keys_.resize(kept);
        cells = std::max(cells, kept);
    }
    size_t size = 16;
    int bits = 4;
    while (size < 2 * cells) {
        size *= 2;
        ++bits;
    }
    table_.assign(size, Slot{});
    shift_ = 64 - bits;
    const size_t mask = size - 1;
    for (size_t list = 0; list < lists_.size(); ++list) {
        size_t i = slot_of(list_keys_[list]);
        while (table_[i].list >= 0) i = (i + 1) & mask;
        table_[i] = {list_keys_[list], static_cast<int>(list)};
    }
}

template <typename F>
bool UniformGrid::for_lists_of(const Rect2& box, F&& f) {
    int64_t x0, y0, x1, y1;
    if (!cell_range(box, x0, y0, x1, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > MAX_ENTRY_CELLS) return f(oversize_);
    bool found = false;
    for (int64_t y = y0; y <= y1; ++y) {
        for (int64_t x = x0; x <= x1; ++x) {
            const int list = find(key(x, y));
            // f runs before `|| found`, so the walk still changes the remaining cells after the
            // first hit.
            if (list >= 0) found = f(lists_[static_cast<size_t>(list)]) || found;
        }
    }
    return found;
}

void UniformGrid::remove(int user, const Rect2& box) {
    ++version_;
    const bool found = for_lists_of(box, [&](std::vector<Entry>& list) {
        auto it = std::find_if(list.begin(), list.end(), [user](const Entry& e) { return e.user == user; });
        if (it == list.end()) return false;
        *it = list.back();
        list.pop_back();
        if (list.empty() && &list != &oversize_) ++empty_cells_;
        return true;
    });
    if (found) --size_;
    // With 600 lists the limit is 556, so the 557th empty cell starts the rebuild.
    if (empty_cells_ > lists_.size() / 2 + EMPTY_CELL_SLACK) drop_empty_cells();
}

void UniformGrid::set_tags(int user, const Rect2& box, uint64_t tags) {
    ++version_;
    all_tags_ |= tags;
    for_lists_of(box, [&](std::vector<Entry>& list) {
        for (Entry& e : list) {
            if (e.user != user) continue;
            e.tags = tags;
            return true;
        }
        return false;
    });
}

void UniformGrid::drop_empty_cells() {
    rebuild_table(0, false);
    empty_cells_ = 0;
}

}  // namespace pello
