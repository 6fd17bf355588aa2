#pragma once
// TestPlayRewind: holding "ld_rewind" in a test play plays it backwards; letting go goes on
// playing from there. A per-tree service, installed with the game's replays.
//
// The game steps at a fixed 60 Hz and a test play depends only on its start and the input of
// each step, which its recording keeps. So the play at any earlier step is made again, never
// stored: the recorded run is cut at that step, the test play is built again from the level
// in its header (TestPlay::make_replayed_scene) and the cut run's input is played into it as
// fast as it goes, without drawing. While the key is held the game stands still and every
// frame shows the play STEPS_PER_SECOND steps of play further back (twice as fast as it went
// on), down to its start; on release the play is made once more at the step reached, the
// recording goes on from there (what came after is dropped) and the player plays on. Keys
// held while rewinding count from when they are pressed again.
//
// The cost of a frame while rewinding is building the level and playing the steps up to
// where it is shown: bench/replay measures it.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/core/tree_service.h"
#include "engine/platform/replay.h"

namespace pello {

class TestPlayRewind : public TreeService {
public:
    static constexpr const char* ACTION = "ld_rewind";
    // Steps of play gone back per second the key is held.
    static constexpr double STEPS_PER_SECOND = 120;
    // The reason the game stands still while rewinding (Singleton's meta pauses).
    static constexpr const char* PAUSE_REASON = "rewind";

    // The service, and how a recorded test play is made again (also for playing a replay of one).
    static TestPlayRewind& install(SceneTree& tree);
    static TestPlayRewind* of(const SceneTree& tree) { return tree.find_service<TestPlayRewind>(); }

    bool rewinding() const { return run_.has_value(); }
    // While rewinding: the step shown now, and the steps the play had when the rewind began.
    uint64_t shown_step() const { return shown_; }
    uint64_t recorded_steps() const { return run_ ? run_->steps : 0; }

    // `run` cut after its first `steps` steps (all of it when it has fewer).
    static Replay cut(const Replay& run, uint64_t steps);
    // Makes the test play of `run` again as it was after its first `steps` steps, in place of
    // the current scene. Called between two steps of the tree, never inside one. False with
    // `error` set when it cannot be made (the current scene then stays). `divergence` gets
    // where the play made again differs from its recording ("" when it does not).
    static bool play_to(SceneTree& tree, const Replay& run, uint64_t steps, std::string* error,
                        std::string* divergence = nullptr);

    void input(InputEvent& event) override;
    void input_consumed(const InputEvent& event) override;
    void step_starting() override;
    void before_frame(double delta) override;

private:
    bool can_begin() const;
    void begin();
    // Shows the play at `shown_` (at the end of this frame); with `resume` the rewind ends there.
    void schedule(bool resume);
    void remake(bool resume);
    void end();

    bool held_ = false;
    bool busy_ = false;       // the play is being made again: the steps it takes are not frames
    bool scheduled_ = false;  // a remake waits for the end of this frame
    bool warned_ = false;     // a difference from the recording was told
    std::optional<Replay> run_;
    uint64_t shown_ = 0;
    uint64_t made_ = 0;  // the step the scene in the tree was made at
    double owed_ = 0;    // steps to go back, not yet shown
};

}  // namespace pello
