// The player's body through whole game steps: gravity and drag, walking, the wall rule, the
// ground failsafe, slopes, locking and the scene-entry restore.

#include <gtest/gtest.h>

#include "game/classes/player/player_constants.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

TEST(PlayerBody, FallFromRestFollowsGravityAndAirDrag) {
    GameRun run("tests/player/air");
    PlayerCharacter* p = run.player();
    ASSERT_TRUE(p);
    run.step();
    EXPECT_NEAR(p->vel.y, 0.2165, 5e-5);
    // 401 steps in all, enough for drag to balance gravity, so the speed checked next is the
    // settled falling speed.
    run.step(400);
    EXPECT_NEAR(p->vel.y, 8.36, 0.005);
    EXPECT_FALSE(p->grounded);
}

TEST(PlayerBody, WalkingSettlesAtItsTopSpeed) {
    GameRun run("tests/player/flat");
    PlayerCharacter* p = run.player();
    ASSERT_TRUE(p);
    run.step(10);
    EXPECT_TRUE(p->grounded);
    run.press("right");
    run.step(120);
    EXPECT_NEAR(p->vel.x, 3.431, 5e-4);
    EXPECT_EQ(p->facing_direction, 1);
    EXPECT_NEAR(p->get_global_position().y, 0, 0.1) << "walking keeps the feet on the floor";
}

TEST(PlayerBody, BothDirectionsHeldIsNoInput) {
    GameRun run("tests/player/flat");
    PlayerCharacter* p = run.player();
    run.step(5);
    // The speed is set by hand so that friction has something to slow down; the two keys must
    // cancel out and add nothing to it.
    p->vel.x = 2;
    run.press("right");
    run.press("left");
    EXPECT_EQ(p->get_walk_direction(), 0);
    run.step();
    EXPECT_NEAR(p->vel.x, player::resist(2, 0.3, 1.15), 1e-12) << "friction only, no acceleration";
}

TEST(PlayerBody, WallStopsOnlyWholePixelSpeedsAndBouncesAgainstInput) {
    GameRun run("tests/player/wall");
    PlayerCharacter* p = run.player();
    run.step(5);
    run.press("right");
    run.step(30);  // walk into the wall: the last move touched it
    ASSERT_TRUE(p->is_on_wall());
    run.release("right");

    // The wall rule goes by the contact of the last move, so the speed is set only after the body
    // has touched the wall.
    p->vel.x = 0.9;
    run.step();
    EXPECT_GT(p->vel.x, 0) << "below one pixel per step the wall rule does not act";

    // Walks back against the wall, since the second half of the test needs a fresh contact too.
    run.press("right");
    run.step(3);
    ASSERT_TRUE(p->is_on_wall());
    run.release("right");
    run.press("left");
    p->vel.x = 3;
    run.step();
    // Order within the step: friction slows the 3, the held left key takes off WALK_ACCEL, and
    // only then does the wall turn round what is left and scale it by WALL_BOUNCE.
    const double at_wall = player::resist(3, 0.3, 1.15) - player::WALK_ACCEL;
    EXPECT_NEAR(p->vel.x, -at_wall * player::WALL_BOUNCE, 1e-9);
}

TEST(PlayerBody, GroundFailsafeGroundsAWedgedBodyAfterTenStuckMoves) {
    GameRun run("tests/player/notch");
    PlayerCharacter* p = run.player();
    ASSERT_TRUE(p);
    int steps = 0;
    // Stops at the first stuck move, with the timer at 1, so the 8 steps below bring it to 9. The
    // limit of 300 keeps the test from hanging if the body never comes to rest.
    while (p->ground_failsafe_timer == 0 && steps < 300) {
        run.step();
        ++steps;
    }
    ASSERT_LT(steps, 300) << "the body never came to rest in the notch";
    ASSERT_FALSE(p->is_on_floor());
    EXPECT_FALSE(p->grounded);
    run.step(8);
    EXPECT_EQ(p->ground_failsafe_timer, 9);
    EXPECT_FALSE(p->grounded);
    run.step();  // the 10th stuck move
    EXPECT_EQ(p->ground_failsafe_timer, 10);
    EXPECT_FALSE(p->grounded);
    // The count is acted on one step after it reaches 10, so the body is still airborne in the
    // check above.
    run.step();
    EXPECT_TRUE(p->grounded) << "grounded in the step after the 10th stuck move";

    p->vel.y = -1;  // rising resets the count
    run.step();
    EXPECT_EQ(p->ground_failsafe_timer, 0);
}

// Horizontal distance of each of the last `count` steps of a walk of `steps` steps.
double walk_distance_per_step(GameRun& run, const char* direction, int steps, int count) {
    PlayerCharacter* p = run.player();
    run.step(10);
    run.press(direction);
    // With 90 and 20, it walks 70 steps to reach full speed and measures the last 20. The 10 steps
    // before the key press let the body settle and are not counted.
    run.step(steps - count);
    const double x0 = p->get_global_position().x;
    run.step(count);
    return std::abs(p->get_global_position().x - x0) / count;
}

TEST(PlayerBody, WalkingRightUpASlopeKeepsFlatGroundSpeed) {
    GameRun flat("tests/player/flat");
    GameRun right("tests/player/valley");
    GameRun left("tests/player/valley");
    const double on_flat = walk_distance_per_step(flat, "right", 90, 20);
    const double up_right = walk_distance_per_step(right, "right", 90, 20);
    const double up_left = walk_distance_per_step(left, "left", 90, 20);
    EXPECT_NEAR(on_flat, 3.431, 1e-3);
    // The re-move restores the distance the slope took, up to the skin the slide keeps off it.
    EXPECT_NEAR(up_right, on_flat, on_flat * 0.015);
    EXPECT_LT(up_left, on_flat - 0.2) << "moves to the left are not re-done";
    // y grows downward, so below -20 means more than 20 pixels up. Without this check, a walk that
    // never reached the slope would pass as well.
    EXPECT_LT(right.player()->get_global_position().y, -20) << "the walk went up the slope";
}

TEST(PlayerBody, LockedBodyIsDrawnTowardTheReadingPosition) {
    GameRun run("tests/player/air");
    PlayerCharacter* p = run.player();
    p->set_global_position(Vector2(140, 0));
    p->locked = true;
    p->read_pos_x = 100;
    run.step();
    // Each step covers a quarter of the distance left: 40 / 4 = 10 gives 130, then 30 / 4 = 7.5
    // gives 122.5.
    EXPECT_DOUBLE_EQ(p->get_global_position().x, 130);
    run.step();
    EXPECT_DOUBLE_EQ(p->get_global_position().x, 122.5);
    EXPECT_EQ(p->get_global_position().y, 0) << "a locked body does not fall";
}

TEST(PlayerBody, OffGroundMakesTheNextStepAirborne) {
    GameRun run("tests/player/flat");
    PlayerCharacter* p = run.player();
    run.step(5);
    ASSERT_TRUE(p->grounded);
    p->off_ground();
    run.step();
    // The exception is used up by one step, and the step after it must find the floor again.
    EXPECT_FALSE(p->ground_except);
    run.step();
    EXPECT_TRUE(p->grounded);
}

TEST(PlayerBody, ADiveThatEndsUnderALowRoofStaysLyingDown) {
    GameRun run("tests/player/tunnel");
    PlayerCharacter* p = run.player();
    run.step(5);
    run.press("right");
    // A run-up, so that the dive has the speed to slide in under the roof.
    run.step(40);
    run.press("dive");
    run.step(60);
    run.release("dive");
    run.release("right");
    // With no keys held, the slide has time to end and the body would stand up if it could.
    run.step(120);
    const double x = p->get_global_position().x;
    // The body reaches 6 to each side of x, so both edges lie between 150 and 600 when x is
    // between 156 and 594.
    ASSERT_GT(x - 6, 150) << "the slide should end with the whole body under the roof";
    ASSERT_LT(x + 6, 600);
    EXPECT_EQ(p->state, PlayerCharacter::DIVE) << "no room to stand";
    EXPECT_NEAR(p->get_global_position().y, 0, 0.5) << "not pushed into the floor";
}

TEST(PlayerBody, TerrainKindsComeFromLayerBits) {
    struct Case {
        uint32_t bits;
        const char* kind;
    };
    for (Case c : {Case{128, "grass"}, {64, "metal"}, {32, "snow"}, {16, "cloud"}, {8, "ice"}, {4, "sand"}, {2, "wood"},
                   {1, "generic"}, {0, "generic"}, {128 | 64, "generic"}}) {
        // The kind bits sit 16 places up in the layer, above the plain bit 1 that is set in each
        // case: grass is 1 | (128 << 16) = 0x800001. Exactly one known bit names a kind; none, or
        // two at once as in 128 | 64, gives "generic".
        EXPECT_EQ(PlayerCharacter::terrain_typestring_for_layer(1u | (c.bits << 16)), c.kind) << c.bits;
    }
}

}  // namespace
}  // namespace pello
