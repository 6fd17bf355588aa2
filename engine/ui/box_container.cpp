/*
 * Lays out visible children one after another along a main axis, a row or a column depending on
 * vertical_. The same flag decides which component of each size counts as "along" and which as
 * "across". The minimum size adds up the children's minimums and gaps; the sort starts from those
 * same lengths, hands out whatever room is left, then passes one slot per child to
 * fit_child_in_rect. Nothing is cached between the two, so both read the children afresh.
 */
#include "engine/ui/box_container.h"

#include <algorithm>
#include <cmath>

namespace pello {

void BoxContainer::bind(ClassBinder<BoxContainer>& b) {
    b.property("alignment", [](const BoxContainer& x) { return int(x.alignment_); },
               [](BoxContainer& x, int a) { x.set_alignment(TextAlign(a)); });
}

void BoxContainer::set_alignment(TextAlign a) {
    alignment_ = a;
    queue_sort();
}

Vector2 BoxContainer::_get_minimum_size() const {
    real_t along = 0, across = 0;
    std::vector<Control*> kids = get_sorted_children();
    for (Control* c : kids) {
        Vector2 m = c->get_combined_minimum_size();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
    }
    // Gaps lie only between children. The guard matters because size() is unsigned: 0 - 1 would
    // wrap to a huge count.
    if (kids.size() > 1) along += real_t(kids.size() - 1) * get_theme_constant("separation");
    return vertical_ ? Vector2(across, along) : Vector2(along, across);
}

void BoxContainer::_sort_children() {
    std::vector<Control*> kids = get_sorted_children();
    // Also keeps kids.size() - 1 below from wrapping.
    if (kids.empty()) return;
    real_t sep = get_theme_constant("separation");
    real_t total = vertical_ ? get_size().y : get_size().x;
    real_t across = vertical_ ? get_size().x : get_size().y;
    std::vector<real_t> len(kids.size());
    real_t used = sep * real_t(kids.size() - 1);
    real_t ratio_sum = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 m = kids[i]->get_combined_minimum_size();
        len[i] = vertical_ ? m.y : m.x;
        used += len[i];
        int flags = vertical_ ? kids[i]->get_v_size_flags() : kids[i]->get_h_size_flags();
        if (flags & SIZE_EXPAND) ratio_sum += kids[i]->get_stretch_ratio();
    }
    // When the minimums do not fit, spare is 0 and the children keep their minimum lengths,
    // running past the end of the box.
    real_t spare = std::max<real_t>(0, total - used);
    real_t start = 0;
    if (ratio_sum > 0) {
        // Whole pixels: each expanding child gets its floor share; the last one the remainder.
        real_t given = 0;
        size_t last = 0;
        for (size_t i = 0; i < kids.size(); ++i) {
            int flags = vertical_ ? kids[i]->get_v_size_flags() : kids[i]->get_h_size_flags();
            if (!(flags & SIZE_EXPAND)) continue;
            real_t share = std::floor(spare * kids[i]->get_stretch_ratio() / ratio_sum);
            len[i] += share;
            given += share;
            last = i;
        }
        // Spare 100 over three equal ratios gives 33 each, 99 in all, so the last expanding child
        // gets 34. A positive ratio_sum means the loop has set `last`.
        len[last] += spare - given;
    } else if (alignment_ == TextAlign::CENTER) {
        start = std::floor(spare / 2);
    } else if (alignment_ == TextAlign::RIGHT) {
        start = spare;
    }
    real_t pos = start;
    for (size_t i = 0; i < kids.size(); ++i) {
        Rect2 r = vertical_ ? Rect2(0, pos, across, len[i]) : Rect2(pos, 0, len[i], across);
        fit_child_in_rect(kids[i], r);
        pos += len[i] + sep;
    }
}

}  // namespace pello
