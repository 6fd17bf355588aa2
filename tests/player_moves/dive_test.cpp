// Dive, crouch and slide: the air dive's push, the doubled push out of a late backflip, the
// crouch/slide speed limit, no dive while pushed upward on the ground, standing up, and the
// crouch's reset cancelled by pressing "dive" again.

#include <cmath>

#include "game/classes/player/player_constants.h"
#include "tests/player_moves/moves_fixture.h"

namespace pello {
namespace {

using player::DIVE_VEL;
using player::FPS_MOD;
using testing::MovesRun;

// The horizontal speed that one step of walking friction brings down to `speed`.
double before_friction(double speed) { return (speed / FPS_MOD * 1.15 + 0.3) * FPS_MOD; }

TEST(Dive, AirDivePushesTowardTheDiveSpeed) {
    struct Case {
        int facing;
        double speed;
    };
    for (Case c : {Case{1, 0}, {-1, 0}, {1, 10}}) {
        MovesRun run("air");
        run.step();
        // Facing alone gives the push its direction, since no left or right input is held.
        run.p->facing_direction = c.facing;
        run.p->vel.x = c.speed;
        run.press("dive");
        run.step();
        EXPECT_EQ(run.p->state, PlayerCharacter::DIVE);
        EXPECT_EQ(run.p->dive.gp_dive_timer, player::GP_DIVE_TIME);
        // The air drag, twice with no input held, comes first in the step.
        const double dragged = c.speed / 1.001 / 1.001;
        // The push is a fifth of the gap between DIVE_VEL and the present speed. From rest that is
        // about 18.67 / 5 = 3.733; from 10, dragged to 9.98, the gap is slightly negative and the
        // body loses about 0.009.
        EXPECT_NEAR(run.p->vel.x, dragged + (DIVE_VEL - dragged / FPS_MOD) / 5 * c.facing, 1e-9);
        if (c.speed == 0) {
            EXPECT_NEAR(run.p->vel.x, 3.733 * c.facing, 5e-4);
        } else {
            EXPECT_LT(run.p->vel.x, dragged) << "above 9.956 the dive brakes";
        }
    }
}

TEST(Dive, DiveOutOfTheLastQuarterOfABackflipPushesTwice) {
    MovesRun run("flat");
    run.settle();
    run.press("dive");
    run.step(2);
    ASSERT_EQ(run.p->state, PlayerCharacter::CROUCH);
    // The jump has to come out of the crouch to become a backflip, and the held "dive" is what
    // later cuts the flip short.
    run.press("jump");  // backflip; "dive" stays held
    run.step();
    ASSERT_EQ(run.p->state, PlayerCharacter::BACKFLIP);
    int steps = 0;
    double before = 0;
    while (run.p->state == PlayerCharacter::BACKFLIP && steps < 40) {
        // The angle is read before each step, so a flip that went past three quarters of a turn
        // without becoming a dive would fail here on the next pass.
        EXPECT_LE(std::abs(run.p->body_rotation), 3 * PI / 2) << "still in the early part of the flip";
        // Keeps the speed from just before the step that starts the dive, the base for the push
        // computed below.
        before = run.p->vel.x;
        run.step();
        ++steps;
    }
    ASSERT_EQ(run.p->state, PlayerCharacter::DIVE);
    EXPECT_EQ(steps, 20) << "the last quarter of the flip starts in its 20th step";
    const double dragged = before / 1.001 / 1.001;
    // Both pushes are taken from the same dragged speed, hence the plain factor 2; a second push
    // based on the result of the first would be smaller.
    EXPECT_NEAR(run.p->vel.x - dragged, 2 * (DIVE_VEL - std::abs(dragged) / FPS_MOD) / 5, 1e-9);
}

TEST(Dive, OnTheGroundSlowBodiesCrouchAndFasterOnesSlide) {
    struct Case {
        double speed;
        int state;
    };
    for (Case c : {Case{0, PlayerCharacter::CROUCH}, {0.5, PlayerCharacter::CROUCH}, {0.6, PlayerCharacter::DIVE}}) {
        MovesRun run("flat");
        run.settle();
        // Friction acts before the dive is decided, so the speed is raised beforehand: to have 0.5
        // left, the body starts at about 0.735.
        run.p->vel.x = before_friction(c.speed);
        run.press("dive");
        run.step();
        EXPECT_EQ(run.p->state, c.state) << c.speed;
        EXPECT_EQ(run.p->dive.gp_dive_timer, 0) << "a dive on the ground gets no push";
    }
}

TEST(Dive, NoDiveOnTheGroundWhileThePackPushesUp) {
    for (bool hovering : {false, true}) {
        MovesRun run("flat");
        run.settle();
        // The nozzle is fitted in both runs, so the held spray button is the one difference
        // between them.
        run.p->pack.collected_nozzles[0] = true;
        run.p->pack.current_nozzle = Singleton::HOVER;
        // Fast enough for a slide, so the run without the spray must end in DIVE and not in a
        // crouch.
        run.p->vel.x = 3;
        if (hovering) run.press("aquapak");
        run.press("dive");
        run.step();
        EXPECT_EQ(run.p->state, hovering ? PlayerCharacter::NEUTRAL : PlayerCharacter::DIVE) << hovering;
    }
}

TEST(Dive, SlideStandsUpOverEightStepsOnceSlowAndReleased) {
    MovesRun run("flat");
    run.settle();
    run.p->vel.x = 4;
    run.press("dive");
    run.step();
    ASSERT_EQ(run.p->state, PlayerCharacter::DIVE);
    run.release("dive");
    int steps = 0;
    // The step limit keeps a slide that never starts its reset from hanging the test; the
    // assertion after the loop then reports it.
    while (!run.p->dive.dive_resetting && steps < 300) {
        EXPECT_EQ(run.p->state, PlayerCharacter::DIVE);
        run.step();
        ++steps;
    }
    ASSERT_TRUE(run.p->dive.dive_resetting);
    EXPECT_LT(std::abs(run.p->vel.x), 1) << "the reset waits for the slide to slow down";
    EXPECT_GT(steps, 10);
    // Counted from the step that set the flag, the body still lies after 7 more steps and stands
    // after the 8th.
    run.step(7);
    EXPECT_EQ(run.p->state, PlayerCharacter::DIVE);
    run.step();
    EXPECT_EQ(run.p->state, PlayerCharacter::NEUTRAL);
    EXPECT_EQ(run.p->body_rotation, 0);
}

TEST(Dive, HoldingDiveKeepsTheBodyLying) {
    MovesRun run("flat");
    run.settle();
    run.p->vel.x = 4;
    run.press("dive");
    // Long enough for the slide to slow down, so that the held button is what holds back the
    // reset.
    run.step(200);
    EXPECT_EQ(run.p->state, PlayerCharacter::DIVE);
    EXPECT_FALSE(run.p->dive.dive_resetting);
}

TEST(Dive, PressingDiveAgainCancelsTheCrouchReset) {
    for (bool press_again : {false, true}) {
        MovesRun run("flat");
        run.settle();
        run.press("dive");
        run.step(3);
        run.release("dive");
        run.step();
        // The step that sees the release starts the reset; the 3 + 5 = 8 steps that follow
        // complete it unless "dive" is pressed after the third.
        ASSERT_TRUE(run.p->dive.crouch_resetting);
        run.step(3);
        if (press_again) run.press("dive");
        run.step(5);  // eight steps after the release
        EXPECT_EQ(run.p->state, press_again ? PlayerCharacter::CROUCH : PlayerCharacter::NEUTRAL) << press_again;
        // False in both runs for different reasons: the reset has either finished or been
        // cancelled, which the state above tells apart.
        EXPECT_FALSE(run.p->dive.crouch_resetting);
    }
}

TEST(Dive, SlideFollowsTheSlope) {
    MovesRun run("slope");
    run.p->set_global_position(Vector2(-20, -1));
    run.settle();
    run.p->vel.x = 3;
    run.press("dive");
    run.step(30);
    // On the flat part the body would lie level, so the angle below means something only once x is
    // past 0, where the slope begins.
    ASSERT_GT(run.pos().x, 0) << "the slide did not reach the slope";
    EXPECT_EQ(run.p->state, PlayerCharacter::DIVE);
    // Negative rotation turns the nose up for a body sliding right.
    EXPECT_NEAR(run.p->body_rotation, -PI / 6, 0.01) << "nose up along the 30 degree slope";
}

}  // namespace
}  // namespace pello
