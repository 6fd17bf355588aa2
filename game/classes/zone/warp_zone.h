#pragma once
// WarpZone: an invisible box at the border of a room that sends the player on to another
// room behind the sweep (Singleton's `Warp`).
//
// When a body enters, the sweep starts in `sweep_direction` toward `scene_path`, and the
// player will stand at `spawn_location` there. While the sweep is already covering the
// screen a second contact starts nothing, so a player lingering in the zone cannot restart
// the sweep; once it is uncovering, a contact starts a new covering phase (the sweep keeps
// its step count, which is its own rule).
//
// The zone only watches the player's layer: enemies and loose objects walking into it do
// not change the room. Its box is made here and sized by `size` (half-extents), so a room
// file needs nothing but the exported fields.

#include <string>

#include "engine/math/vector2.h"
#include "engine/physics/area_2d.h"

namespace pello {

class RectangleShape2D;

class WarpZone : public Area2D {
    PELLO_CLASS(WarpZone, Area2D)
public:
    // The player's collision layer (bit 1).
    static constexpr uint32_t PLAYER_LAYER = 1u << 1;

    WarpZone();
    static void bind(ClassBinder<WarpZone>& b);

    Vector2 get_size() const;
    // Half-extents of the zone's box.
    void set_size(Vector2 half_extents);

    // Starts the sweep unless one is covering the screen; false when nothing started.
    bool trigger();

    Vector2 sweep_direction{1, 0};
    Vector2 spawn_location;
    std::string scene_path;

protected:
    void _ready() override;

private:
    std::shared_ptr<RectangleShape2D> box_;
};

}  // namespace pello
