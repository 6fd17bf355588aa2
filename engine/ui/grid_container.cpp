/*
 * Lays children out in a grid whose column and row sizes come from the children's minimum sizes.
 * measure is the shared first step: _get_minimum_size sums its result with the gaps, and
 * _sort_children widens the expanding tracks with the spare room before placing each child. Both
 * rely on get_sorted_children giving the same order, since a child's cell follows from its index
 * alone.
 */
#include "engine/ui/grid_container.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pello {

void GridContainer::bind(ClassBinder<GridContainer>& b) {
    b.property("columns", &GridContainer::get_columns, &GridContainer::set_columns);
}

void GridContainer::set_columns(int columns) {
    columns_ = std::max(1, columns);
    minimum_size_changed();
    queue_sort();
}

void GridContainer::measure(std::vector<real_t>& widths, std::vector<real_t>& heights, std::vector<bool>& col_expand,
                            std::vector<bool>& row_expand) const {
    std::vector<Control*> kids = get_sorted_children();
    // Columns that no child reaches are dropped, so they add no gaps: 5 columns with 2 children
    // measure as 2. With no children this stays 1, which keeps the divisions below valid.
    int cols = std::min<int>(columns_, std::max<int>(1, int(kids.size())));
    // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    int rows = (int(kids.size()) + cols - 1) / cols;
    widths.assign(size_t(cols), 0);
    heights.assign(size_t(rows), 0);
    col_expand.assign(size_t(cols), false);
    row_expand.assign(size_t(rows), false);
    for (size_t i = 0; i < kids.size(); ++i) {
        size_t c = i % size_t(cols), r = i / size_t(cols);
        Vector2 m = kids[i]->get_combined_minimum_size();
        widths[c] = std::max(widths[c], m.x);
        heights[r] = std::max(heights[r], m.y);
        if (kids[i]->get_h_size_flags() & SIZE_EXPAND) col_expand[c] = true;
        if (kids[i]->get_v_size_flags() & SIZE_EXPAND) row_expand[r] = true;
    }
}

Vector2 GridContainer::_get_minimum_size() const {
    std::vector<real_t> w, h;
    std::vector<bool> ce, re;
    measure(w, h, ce, re);
    real_t hs = get_theme_constant("h_separation"), vs = get_theme_constant("v_separation");
    real_t W = std::accumulate(w.begin(), w.end(), real_t(0)) + hs * real_t(w.empty() ? 0 : w.size() - 1);
    real_t H = std::accumulate(h.begin(), h.end(), real_t(0)) + vs * real_t(h.empty() ? 0 : h.size() - 1);
    return Vector2(W, H);
}

void GridContainer::_sort_children() {
    std::vector<real_t> w, h;
    std::vector<bool> ce, re;
    measure(w, h, ce, re);
    if (w.empty()) return;
    real_t hs = get_theme_constant("h_separation"), vs = get_theme_constant("v_separation");
    Vector2 min = _get_minimum_size();
    auto spread = [](std::vector<real_t>& lens, const std::vector<bool>& expand, real_t spare) {
        int n = int(std::count(expand.begin(), expand.end(), true));
        // Without spare room the tracks keep their minimum sizes, even if they overflow the
        // container.
        if (n == 0 || spare <= 0) return;
        // Whole-pixel shares, with the remainder going to the first expanding track: 10 spare over
        // 3 tracks gives 4, 3 and 3.
        real_t share = std::floor(spare / n), left = spare - share * n;
        for (size_t i = 0; i < lens.size(); ++i) {
            if (!expand[i]) continue;
            lens[i] += share + left;
            left = 0;
        }
    };
    spread(w, ce, get_size().x - min.x);
    spread(h, re, get_size().y - min.y);
    std::vector<Control*> kids = get_sorted_children();
    size_t cols = w.size();
    for (size_t i = 0; i < kids.size(); ++i) {
        size_t c = i % cols, r = i / cols;
        real_t x = 0, y = 0;
        for (size_t k = 0; k < c; ++k) x += w[k] + hs;
        for (size_t k = 0; k < r; ++k) y += h[k] + vs;
        fit_child_in_rect(kids[i], Rect2(x, y, w[c], h[r]));
    }
}

}  // namespace pello
