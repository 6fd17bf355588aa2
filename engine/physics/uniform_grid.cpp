#include "engine/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

namespace pello {

namespace {
// Cells are addressed by 32-bit coordinates; boxes beyond this are kept on the oversize list.
constexpr real_t MAX_COORD_CELLS = 1 << 30;
}  // namespace

UniformGrid::UniformGrid(real_t cell_size) : cell_size_(cell_size), inv_cell_(1 / cell_size) {}

int64_t UniformGrid::cell_of(real_t v) const { return static_cast<int64_t>(std::floor(v * inv_cell_)); }

bool UniformGrid::cell_range(const Rect2& box, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const {
    const real_t lo_x = box.position.x * inv_cell_, lo_y = box.position.y * inv_cell_;
    const real_t hi_x = (box.position.x + box.size.x) * inv_cell_, hi_y = (box.position.y + box.size.y) * inv_cell_;
    for (real_t v : {lo_x, lo_y, hi_x, hi_y})
        if (!std::isfinite(v) || std::abs(v) > MAX_COORD_CELLS) return false;
    if (hi_x < lo_x || hi_y < lo_y) return false;
    x0 = static_cast<int64_t>(std::floor(lo_x));
    y0 = static_cast<int64_t>(std::floor(lo_y));
    x1 = static_cast<int64_t>(std::floor(hi_x));
    y1 = static_cast<int64_t>(std::floor(hi_y));
    return true;
}

void UniformGrid::insert(int user, const Rect2& box, uint64_t tags) {
    ++size_;
    all_tags_ |= tags;
    int64_t x0, y0, x1, y1;
    if (!cell_range(box, x0, y0, x1, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > MAX_ENTRY_CELLS) {
        oversize_.push_back({box, tags, user});
        return;
    }
    for (int64_t y = y0; y <= y1; ++y) {
        for (int64_t x = x0; x <= x1; ++x) {
            std::vector<Entry>& list = cells_[key(x, y)];
            if (list.empty() && list.capacity() > 0) --empty_cells_;  // a kept cell filling again
            list.push_back({box, tags, user});
        }
    }
}

template <typename F>
bool UniformGrid::for_lists_of(const Rect2& box, F&& f) {
    int64_t x0, y0, x1, y1;
    if (!cell_range(box, x0, y0, x1, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > MAX_ENTRY_CELLS) return f(oversize_);
    bool found = false;
    for (int64_t y = y0; y <= y1; ++y) {
        for (int64_t x = x0; x <= x1; ++x) {
            auto it = cells_.find(key(x, y));
            if (it != cells_.end()) found = f(it->second) || found;
        }
    }
    return found;
}

void UniformGrid::remove(int user, const Rect2& box) {
    const bool found = for_lists_of(box, [&](std::vector<Entry>& list) {
        auto it = std::find_if(list.begin(), list.end(), [user](const Entry& e) { return e.user == user; });
        if (it == list.end()) return false;
        *it = list.back();
        list.pop_back();
        if (list.empty() && &list != &oversize_) ++empty_cells_;
        return true;
    });
    if (found) --size_;
    if (empty_cells_ > cells_.size() / 2 + EMPTY_CELL_SLACK) drop_empty_cells();
}

void UniformGrid::set_tags(int user, const Rect2& box, uint64_t tags) {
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
    for (auto it = cells_.begin(); it != cells_.end();) it = it->second.empty() ? cells_.erase(it) : std::next(it);
    empty_cells_ = 0;
}

}  // namespace pello
