/*
 * Turns pairs of level snapshots into reversible steps and walks back and forth through them.
 * record diffs the new state against current_ and keeps the result on undo_; move shifts a step
 * between undo_ and redo_, updates current_ and hands the caller the same operations to run on the
 * real level. current_ has to match that level, since the next diff starts from it.
 */
#include "game/scenes/menus/level_designer/designer_history.h"

#include <algorithm>

namespace pello {

void DesignerHistory::reset(LevelSnapshot now) {
    current_ = std::move(now);
    undo_.clear();
    redo_.clear();
    base_serial_ = next_serial_++;
    merge_open_ = false;
}

std::vector<DesignerHistory::Op> DesignerHistory::diff(const LevelSnapshot& before, const LevelSnapshot& after) {
    std::vector<Op> ops;
    for (int c = 0; c < LEVEL_CONTAINER_COUNT; ++c) {
        const std::vector<Bytes>& a = before.objects[size_t(c)];
        const std::vector<Bytes>& b = after.objects[size_t(c)];
        if (a.size() == b.size()) {
            for (size_t i = 0; i < a.size(); ++i) {
                if (a[i] == b[i]) continue;
                ops.push_back({false, c, int(i), a[i]});
                ops.push_back({true, c, int(i), b[i]});
            }
            continue;
        }
        size_t start = 0;
        while (start < a.size() && start < b.size() && a[start] == b[start]) ++start;
        // The end scan stops at start, so duplicates are not matched twice: going from A, A to A,
        // start is 1, end_a 2 and end_b 1, which leaves one take-out at index 1.
        size_t end_a = a.size(), end_b = b.size();
        while (end_a > start && end_b > start && a[end_a - 1] == b[end_b - 1]) --end_a, --end_b;
        // Taking out from the back keeps the remaining indexes valid, and putting in upwards from
        // start rebuilds the run in order.
        for (size_t i = end_a; i-- > start;) ops.push_back({false, c, int(i), a[i]});
        for (size_t i = start; i < end_b; ++i) ops.push_back({true, c, int(i), b[i]});
    }
    return ops;
}

// Later operations count on the earlier ones having run, so the order is reversed as well as the
// direction. Each op carries its record, which is how a take-out can be put back.
std::vector<DesignerHistory::Op> DesignerHistory::inverse(const std::vector<Op>& ops) {
    std::vector<Op> out(ops.rbegin(), ops.rend());
    for (Op& op : out) op.insert = !op.insert;
    return out;
}

void DesignerHistory::apply(LevelSnapshot& level, const std::vector<Op>& ops) {
    for (const Op& op : ops) {
        std::vector<Bytes>& list = level.objects[size_t(op.container)];
        // An index past the end is pulled in to the list's size, so an insert there appends and a
        // take-out does nothing.
        size_t at = std::min(size_t(std::max(op.index, 0)), list.size());
        if (op.insert) {
            list.insert(list.begin() + ptrdiff_t(at), op.record);
        } else if (at < list.size()) {
            list.erase(list.begin() + ptrdiff_t(at));
        }
    }
}

bool DesignerHistory::record(LevelSnapshot now, const std::string& merge_key) {
    std::vector<Op> ops = diff(current_, now);
    bool settings_changed = !(now.settings == current_.settings);
    if (ops.empty() && !settings_changed) return false;
    // Redo steps are differences from a state this edit has left, so they no longer fit.
    redo_.clear();
    if (merge_open_ && !merge_key.empty() && !undo_.empty() && undo_.back().merge_key == merge_key) {
        Step& last = undo_.back();
        last.ops.insert(last.ops.end(), std::make_move_iterator(ops.begin()), std::make_move_iterator(ops.end()));
        last.settings_after = now.settings;
        // The state is a new one, so a save mark on the step before the merge no longer holds.
        last.serial = next_serial_++;
    } else {
        Step step;
        step.ops = std::move(ops);
        step.settings_before = current_.settings;
        step.settings_after = now.settings;
        step.merge_key = merge_key;
        step.serial = next_serial_++;
        undo_.push_back(std::move(step));
        if (undo_.size() > MAX_STEPS) {
            base_serial_ = 0;  // the oldest state can no longer be reached
            undo_.pop_front();
        }
    }
    merge_open_ = !merge_key.empty();
    current_ = std::move(now);
    return true;
}

DesignerHistory::Change DesignerHistory::move(bool back) {
    Change change;
    auto& from = back ? undo_ : redo_;
    if (from.empty()) return change;
    Step step = std::move(from.back());
    from.pop_back();
    change.ops = back ? inverse(step.ops) : step.ops;
    change.settings_changed = !(step.settings_before == step.settings_after);
    change.settings = back ? step.settings_before : step.settings_after;
    apply(current_, change.ops);
    current_.settings = change.settings;
    // The step moves over whole, serial included, so undo followed by redo gives back the same
    // state_serial.
    if (back) {
        redo_.push_back(std::move(step));
    } else {
        undo_.push_back(std::move(step));
    }
    merge_open_ = false;
    return change;
}

}  // namespace pello
