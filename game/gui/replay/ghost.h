#pragma once
// Ghost: the room's best run, drawn half transparent beside the player while the option
// "Ghost" is on (Singleton's `ghost`, kept in the settings file). It is the `Ghost` child of
// Singleton, built in code, and draws in the world under the room's camera, just behind the
// player.
//
// Entering a room (a scene whose root holds a "Player"), it counts the steps the room moves;
// while the option is on and the room has a best run kept by the ReplayKeeper, it shows that
// run's pose at the same count (GhostTrack), then fades once the run's steps are over. A best
// run of a designer level is shown only while that same level is played.
//
// It only reads: it lives outside the room's scene (so the room's state hash never sees it),
// has no body or area, draws nothing from the game's generator and stands still while the game
// is paused. Watching a run again starts the room over, and the ghost with it.

#include <cstdint>
#include <memory>

#include "engine/core/node_2d.h"
#include "engine/core/object_id.h"
#include "game/gui/replay/ghost_track.h"

namespace pello {

class AnimatedSprite;

class Ghost : public Node2D {
    PELLO_CLASS(Ghost, Node2D)
public:
    static constexpr real_t OPACITY = 0.5;
    // Steps the fade at the end of the run takes.
    static constexpr int FADE_STEPS = 30;

    Ghost();
    static void bind(ClassBinder<Ghost>& b);

    // Steps the current room has moved since it began (0 outside a room).
    uint64_t get_step() const { return step_; }
    // A best run is loaded for this room.
    bool has_run() const { return !track_.empty(); }
    const GhostTrack& track() const { return track_; }
    AnimatedSprite* sprite() const;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void enter_room(Node* scene);
    void load_run();
    void show_step();

    ObjectId scene_;
    bool in_room_ = false;
    bool looked_ = false;  // the best run of this room was looked for
    uint64_t step_ = 0;
    GhostTrack track_;
};

}  // namespace pello
