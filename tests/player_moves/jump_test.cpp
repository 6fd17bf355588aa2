// Jumps: heights of the chain and the backflip, coyote time, the jump buffer, the triple-jump
// speed threshold, the chain's reset, the bounce off an enemy and the rollout out of a dive.

#include "tests/player_moves/moves_fixture.h"

#include <memory>
#include <utility>

#include "game/classes/player/player_constants.h"

namespace pello {
namespace {

using testing::MovesRun;

// How high a jump rises above the floor it left, with "jump" held for `hold` steps (0: to
// the top of the jump). The chain step and the run-up speed are set on the standing body.
double jump_height(int chain, double run_speed, int hold, bool backflip = false) {
    MovesRun run("flat");
    run.settle();
    const double floor_y = run.pos().y;
    if (backflip) {
        run.press("dive");
        run.step(2);
        EXPECT_EQ(run.p->state, PlayerCharacter::CROUCH);
    }
    run.p->jump.double_jump_state = chain;
    run.p->jump.double_jump_frames = player::DOUBLE_JUMP_TIME;
    run.p->vel.x = run_speed;
    run.press("jump");
    if (backflip) run.release("dive");  // held on, the dive would cut the backflip short
    if (hold > 0) {
        run.step(hold);
        run.release("jump");
    }
    return run.rise_from(floor_y);
}

TEST(Jump, HeightsOfTheChainAndTheBackflip) {
    struct Case {
        const char* name;
        int chain;
        double run_speed;
        int hold;
        bool backflip;
        double height;
    };
    const Case cases[] = {
        {"first, held", 0, 0, 0, false, 69},      {"first, released", 0, 0, 1, false, 55},
        {"second, held", 1, 0, 0, false, 102},    {"second, released", 1, 0, 1, false, 84},
        {"triple, held", 2, 3, 0, false, 118},    {"triple, released", 2, 3, 1, false, 118},
        {"backflip from standing", 0, 0, 0, true, 84},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(jump_height(c.chain, c.run_speed, c.hold, c.backflip), c.height, 1.0) << c.name;
    }
}

// Pressing "jump" in the given airborne step after walking off a ledge.
bool jumps_after_leaving_ledge(int airborne_step) {
    MovesRun run("ledge");
    run.settle();
    run.press("right");
    for (int i = 0; i < 200 && run.p->grounded; ++i) run.step();
    EXPECT_FALSE(run.p->grounded) << "never left the ledge";
    run.release("right");
    run.step(airborne_step - 2);  // the step that found it airborne was airborne step 1
    run.press("jump");
    run.step();
    return run.p->jump.jump_vary_frames == player::JUMP_VARY_TIME;
}

TEST(Jump, CoyoteTimeAcceptsAJumpForFourStepsAfterTheLedge) {
    EXPECT_TRUE(jumps_after_leaving_ledge(2));
    EXPECT_TRUE(jumps_after_leaving_ledge(4));
    EXPECT_FALSE(jumps_after_leaving_ledge(5));
}

// A drop onto the floor with "jump" pressed `early` steps before the landing step and held
// for `hold` steps (0: held on). Whether the body jumped in the landing step.
bool buffered_jump_on_landing(int early, int hold) {
    auto drop = [] {
        auto run = std::make_unique<MovesRun>("flat");
        run->p->set_global_position(Vector2(0, -60));
        return run;
    };
    int landing = 0;
    {
        auto probe = drop();
        while (!probe->p->grounded && landing < 200) {
            probe->step();
            ++landing;
        }
    }
    auto run = drop();
    run->step(landing - early - 1);
    run->press("jump");
    if (hold > 0) {
        run->step(hold);
        run->release("jump");
        run->step(early + 1 - hold);
    } else {
        run->step(early + 1);
    }
    return run->p->jump.jump_vary_frames == player::JUMP_VARY_TIME && run->p->vel.y < -4;
}

TEST(Jump, BufferedPressJumpsOnLandingOnlyWhileHeld) {
    EXPECT_TRUE(buffered_jump_on_landing(5, 0)) << "pressed 5 steps before landing, held";
    EXPECT_FALSE(buffered_jump_on_landing(6, 0)) << "pressed 6 steps before landing, held";
    EXPECT_FALSE(buffered_jump_on_landing(5, 2)) << "pressed 5 steps before landing, released";
}

// Jumps of a chain on the flat floor, each in the given grounded step after landing from the
// last one, at the given horizontal speed at the moment of the jump.
struct ChainJump {
    int grounded_step;
    double speed;
};

void jump_in_chain(MovesRun& run, ChainJump j) {
    for (int i = 0; i < 300 && !run.p->grounded; ++i) run.step();
    ASSERT_TRUE(run.p->grounded);
    // The landing step was grounded step 1. The speed is set so that one step of ground
    // friction (the first grounded step brakes twice, so never ask for that one) leaves it.
    ASSERT_GE(j.grounded_step, 2);
    run.step(j.grounded_step - 2);
    run.p->vel.x = (j.speed / player::FPS_MOD * 1.15 + 0.3) * player::FPS_MOD;
    run.press("jump");
    run.step();
    run.release("jump");
    run.step();  // off the floor
}

TEST(Jump, ThirdJumpTriplesOnlyAboveTheSpeedThreshold) {
    MovesRun run("flat");
    run.settle();
    jump_in_chain(run, {2, 2.0});
    EXPECT_EQ(run.p->jump.double_jump_state, 1);
    jump_in_chain(run, {2, 2.0});
    EXPECT_EQ(run.p->jump.double_jump_state, 2);
    jump_in_chain(run, {2, 1.0});
    EXPECT_EQ(run.p->state, PlayerCharacter::NEUTRAL) << "too slow: another second jump";
    EXPECT_EQ(run.p->jump.double_jump_state, 2);
    jump_in_chain(run, {2, 1.2});
    EXPECT_EQ(run.p->state, PlayerCharacter::TRIPLE_JUMP) << "a fourth quick jump can triple";
    EXPECT_EQ(run.p->jump.double_jump_state, 0);
}

TEST(Jump, ChainBreaksAfterSevenGroundedSteps) {
    for (auto [grounded_step, chain_after] : {std::pair{7, 2}, std::pair{8, 1}}) {
        MovesRun run("flat");
        run.settle();
        jump_in_chain(run, {2, 0});
        jump_in_chain(run, {grounded_step, 0});
        EXPECT_EQ(run.p->jump.double_jump_state, chain_after) << "second jump in grounded step " << grounded_step;
    }
}

TEST(Jump, BounceLaunchSpeedDependsOnTheJumpButton) {
    enum Jump { NOT_HELD, HELD_BEFORE, PRESSED_DURING };
    struct Case {
        Jump jump;
        double launch;
    };
    for (Case c : {Case{NOT_HELD, -5}, {HELD_BEFORE, -6}, {PRESSED_DURING, -6.5}}) {
        MovesRun run("air");
        run.step();
        if (c.jump == HELD_BEFORE) run.press("jump");
        run.step();
        run.p->start_bounce();
        run.step(3);
        if (c.jump == PRESSED_DURING) run.press("jump");
        run.step(8);
        EXPECT_TRUE(run.p->bouncing);
        EXPECT_EQ(run.p->vel.y, 0) << "the body hangs during the bounce";
        run.step();
        EXPECT_FALSE(run.p->bouncing);
        EXPECT_EQ(run.p->state, PlayerCharacter::NEUTRAL);
        EXPECT_DOUBLE_EQ(run.p->vel.y, c.launch) << c.jump;
    }
}

TEST(Jump, BounceOutOfADiveEndsInARollout) {
    MovesRun run("air");
    run.step();
    run.press("dive");
    run.step();
    run.release("dive");
    ASSERT_EQ(run.p->state, PlayerCharacter::DIVE);
    run.p->start_bounce();
    run.step(12);
    EXPECT_EQ(run.p->state, PlayerCharacter::ROLLOUT);
    EXPECT_DOUBLE_EQ(run.p->vel.y, -player::JUMP_VEL_1 / 1.5);
    EXPECT_EQ(run.p->jump.double_jump_state, 0);
    run.step(player::ROLLOUT_TIME);
    EXPECT_EQ(run.p->state, PlayerCharacter::NEUTRAL) << "the rollout lasts 18 steps";
}

}  // namespace
}  // namespace pello
