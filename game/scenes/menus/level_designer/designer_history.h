#pragma once
// DesignerHistory: undo and redo for the level designer.
//
// The history keeps the level as it stands after the last recorded change, as one record
// per object per container (the object's bytes in the level file) plus the level settings.
// Recording compares the level now with that and keeps the difference as one step: per
// container, objects that changed in place when the count is the same, otherwise the run
// between the common start and the common end, taken out and put in. A step is thus small
// whatever the size of the level, and undoing it touches only what it changed.
//
// Steps are made of two operations, take out (erase) and put in (insert) at an index among
// a container's objects; a step is undone by running its operations backwards with the two
// swapped. The same operations bring the history's own copy of the level along.
//
// A step recorded with a merge key equal to the last step's (typing into one property, a
// run of nudges) joins that step, so one user action stays one step. At most MAX_STEPS are
// kept; the oldest go first.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "game/classes/serializers/level_settings.h"

namespace pello {

// The containers of the level being edited, in the order snapshots keep them.
inline constexpr int LEVEL_CONTAINER_COUNT = 4;
inline constexpr const char* LEVEL_CONTAINERS[LEVEL_CONTAINER_COUNT] = {"Items", "Terrain", "Water", "CameraLimits"};

struct LevelSnapshot {
    std::array<std::vector<Bytes>, LEVEL_CONTAINER_COUNT> objects;
    LevelSettings settings;
};

class DesignerHistory {
public:
    static constexpr size_t MAX_STEPS = 500;

    struct Op {
        bool insert = false;  // put in; otherwise take out
        int container = 0;
        int index = 0;
        Bytes record;  // the object put in or taken out
    };
    // What to do to the level to move one step.
    struct Change {
        std::vector<Op> ops;
        bool settings_changed = false;
        LevelSettings settings;  // the settings after the move
    };

    // Forgets every step; the level stands as `now`.
    void reset(LevelSnapshot now);
    // One step from the last state to `now`; false (nothing kept) when nothing changed.
    bool record(LevelSnapshot now, const std::string& merge_key = {});
    // Stops the next record from joining the last step.
    void break_merge() { merge_open_ = false; }

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    size_t undo_count() const { return undo_.size(); }
    size_t redo_count() const { return redo_.size(); }
    // What takes the level back (forward) one step; the history moves with it. Empty when
    // there is nothing to undo (redo).
    Change undo() { return move(true); }
    Change redo() { return move(false); }

    // The level as the history has it.
    const LevelSnapshot& current() const { return current_; }
    // A number for the state the level is in: changes with every step recorded, undone or
    // redone, and comes back when the same state comes back (save marks use it).
    uint64_t state_serial() const { return undo_.empty() ? base_serial_ : undo_.back().serial; }

    // Runs operations on a snapshot (the history's own copy, or another).
    static void apply(LevelSnapshot& level, const std::vector<Op>& ops);
    // The operations that turn `before` into `after`.
    static std::vector<Op> diff(const LevelSnapshot& before, const LevelSnapshot& after);
    // The operations that undo `ops`.
    static std::vector<Op> inverse(const std::vector<Op>& ops);

private:
    // One step back (undo) or forward (redo).
    Change move(bool back);
    struct Step {
        std::vector<Op> ops;
        LevelSettings settings_before;
        LevelSettings settings_after;
        std::string merge_key;
        uint64_t serial = 0;
    };
    LevelSnapshot current_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    uint64_t next_serial_ = 1;
    uint64_t base_serial_ = 0;
    bool merge_open_ = false;
};

}  // namespace pello
