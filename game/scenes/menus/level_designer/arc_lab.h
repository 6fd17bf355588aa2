#pragma once
// ArcLab: where the player's jumps go, measured with the player itself.
//
// The lab is a scene tree of its own holding solid ground (a level's terrain and solids, or
// only a small ledge) and, while a move plays, the player's own scene. A `JumpMove` is a
// take-off as a player makes it: standing still or at the top walking speed, with the jump
// chain where a second or a triple jump starts, crouched for a backflip, and then "jump" held
// to the top of the jump, a direction held or none, "dive" pressed at a set step, the water
// pack sprayed from a set step. The lab steps it at 60 Hz with that scripted input, as the
// headless runner steps a run, from the standing start until the body stands again, falls
// FALL_LIMIT below the start, or MAX_STEPS have passed.
//
// A `JumpArc` keeps, per step, the body's box (what solid ground stops) and the box that
// collects pickups (the body's and the feet's), relative to the point under the feet at the
// start; its first entry is the body standing there.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/math/rect2.h"

namespace pello {

class Node;
class PhysicsSpace;
class PlayerCharacter;

struct JumpMove {
    const char* name;
    // Jumps of the chain already made: 1 makes a second jump, 2 a triple jump.
    int chain = 0;
    // Horizontal speed at the take-off, px per step toward the facing direction.
    double run_speed = 0;
    // Crouches first, so the jump is a backflip (it leaves backward).
    bool backflip = false;
    // The direction held from the take-off on: 1 the facing direction, -1 the other, 0 none.
    int steer = 0;
    // The step of the arc in which "dive" is pressed (0: never).
    int dive_at = 0;
    // 1 the hover nozzle, 2 the rocket: fitted, and "aquapak" held from step `spray_at`.
    int nozzle = 0;
    int spray_at = 0;
    // False for a rocket blast from standing, which presses no jump.
    bool jump = true;
};

struct JumpArc {
    const JumpMove* move = nullptr;
    int facing = 1;
    std::vector<Rect2> body;
    std::vector<Rect2> reach;
    // Of every box in `reach`.
    Rect2 bounds;
    // The arc ended with the body standing on something.
    bool landed = false;
};

class ArcLab {
public:
    static constexpr int MAX_STEPS = 300;
    static constexpr double FALL_LIMIT = 640;
    // The feet are this far below the player's position (the standing hit box's bottom).
    static constexpr double FEET = 16;
    // Collision layer of the lab's ground: the one the player's body collides with.
    static constexpr uint32_t SOLID_LAYER = 1;

    // A lab holding nothing yet (add ground under `ground()`).
    ArcLab();
    ~ArcLab();
    ArcLab(const ArcLab&) = delete;
    ArcLab& operator=(const ArcLab&) = delete;

    // Every move the checker tries, facing right; nozzle moves last.
    static std::span<const JumpMove> moves();
    // The top walking speed, px per step: the walk's pull against the ground's friction.
    static double run_speed();

    // The node the ground goes under (in the lab's tree).
    Node& ground() const { return *ground_; }
    // A solid outline of level coordinates under ground().
    void add_outline(const std::vector<Vector2>& outline);
    SceneTree& tree() { return tree_; }
    // The lab's physics space: what its ground is made of.
    const PhysicsSpace& space() const { return *space_; }

    // Plays `move` facing `facing` (1 or -1) with the feet starting at `feet`. An arc with no
    // boxes when the player's scene does not load.
    JumpArc play(const JumpMove& move, int facing, Vector2 feet);

    // The arcs of every move both ways from a ledge with nothing else around: what a jump does
    // wherever it meets nothing. Made once per process.
    static const std::vector<JumpArc>& clear_arcs();

private:
    void step(PlayerCharacter& player, JumpArc& arc, Vector2 feet);
    SceneTree tree_;
    Node* ground_ = nullptr;
    const PhysicsSpace* space_ = nullptr;
};

}  // namespace pello
