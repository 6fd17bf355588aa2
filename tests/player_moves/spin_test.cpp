// Spin and ground pound: the spin's lift, the continued spin, the pound's hang and fall, the
// dive turned downward by "pound", and the pound's landing with its sound, shake and stars.

#include <cmath>

#include "engine/core/node_2d.h"
#include "game/classes/player/player_constants.h"
#include "tests/player_moves/moves_fixture.h"

namespace pello {
namespace {

using testing::MovesRun;

// A body at `vel_y` in the air; "spin" pressed for one step. Returns the run.
std::unique_ptr<MovesRun> spin_from(double vel_y, bool press) {
    auto run = std::make_unique<MovesRun>("air");
    run->p->vel.y = vel_y;
    if (press) run->press("spin");
    run->step();
    run->release("spin");
    return run;
}

TEST(Spin, LiftDependsOnTheVerticalSpeed) {
    struct Case {
        double vel_y;
        bool starts;
        double lifted;  // vel.y right after the spin's start
    };
    for (Case c : {Case{0, true, -2.427}, {-1.7, true, -3.567}, {-2, false, 0}}) {
        auto spun = spin_from(c.vel_y, true);
        EXPECT_EQ(spun->p->state, c.starts ? PlayerCharacter::SPIN : PlayerCharacter::NEUTRAL) << c.vel_y;
        if (!c.starts) {
            EXPECT_EQ(spun->p->vel.y, spin_from(c.vel_y, false)->p->vel.y) << "no lift from " << c.vel_y;
            continue;
        }
        // The same step for a body that was already spinning at the lifted speed: the spin's
        // start must have left exactly that speed for the gravity that follows it.
        MovesRun already("air");
        already.p->switch_state(PlayerCharacter::SPIN);
        already.p->spin.spin_frames = player::SPIN_TIME;
        already.p->vel.y = c.vel_y == 0 ? -3.5 * player::FPS_MOD * 1.3 : c.vel_y - 3.5 * player::FPS_MOD;
        EXPECT_NEAR(already.p->vel.y, c.lifted, 5e-4);
        already.step();
        EXPECT_DOUBLE_EQ(spun->p->vel.y, already.p->vel.y) << c.vel_y;
    }
}

TEST(Spin, OnlyTheFirstThirtyStepsStrikeAndHoldingKeepsSpinning) {
    MovesRun run("air");
    run.press("spin");
    int striking = 0;
    for (int i = 0; i < 400; ++i) {
        run.step();
        if (run.p->is_spinning()) ++striking;
        ASSERT_EQ(run.p->state, PlayerCharacter::SPIN);
    }
    EXPECT_EQ(striking, player::SPIN_TIME);
    EXPECT_TRUE(run.p->is_spinning(true));
    EXPECT_NEAR(run.p->vel.y, 4.49, 0.01) << "a spinning fall settles slower";
    run.release("spin");
    run.step();
    EXPECT_EQ(run.p->state, PlayerCharacter::NEUTRAL);
}

TEST(Pound, HangsEighteenStepsThenFallsAtEight) {
    MovesRun run("air");
    run.step(5);
    run.p->vel.x = 3;
    run.press("pound");
    run.step();
    ASSERT_EQ(run.p->state, PlayerCharacter::POUND);
    ASSERT_EQ(run.p->pound_state, PlayerCharacter::POUND_SPIN);
    const Vector2 hang = run.pos();
    for (int i = 1; i < player::POUND_TIME_TO_FALL; ++i) {
        run.step();
        EXPECT_EQ(run.pos(), hang) << "hang step " << i;
    }
    EXPECT_NEAR(std::abs(run.p->body_rotation), TAU, 1e-9) << "one turn in 9 steps, then still";
    run.step();
    EXPECT_EQ(run.p->pound_state, PlayerCharacter::POUND_FALL);
    EXPECT_NEAR(run.pos().y - hang.y, 8, 1e-9);
    EXPECT_EQ(run.pos().x, hang.x);
    run.step(300);
    EXPECT_NEAR(run.p->vel.y, 13.86, 0.01);
}

// An air dive with "pound" pressed in the given step after the dive began.
std::unique_ptr<MovesRun> dive_then_pound(int pound_step) {
    auto run = std::make_unique<MovesRun>("air");
    run->step();
    run->press("dive");
    run->step();
    run->release("dive");
    run->step(pound_step - 1);
    if (pound_step > 0) run->press("pound");
    run->step();
    return run;
}

TEST(Pound, EarlyInADivePoundTurnsTheDiveDownward) {
    for (int k = 1; k <= 6; ++k) {
        auto pounded = dive_then_pound(k);
        if (k < player::GP_DIVE_TIME) {
            auto plain = dive_then_pound(0);
            plain->step(k - 1);
            ASSERT_EQ(pounded->p->state, PlayerCharacter::DIVE) << k;
            EXPECT_NEAR(pounded->p->vel.angle(), player::POUND_DIVE_ANGLE, 1e-9) << k;
            EXPECT_NEAR(pounded->p->vel.length(), plain->p->vel.length(), 1e-9) << "same speed, step " << k;
        } else {
            EXPECT_EQ(pounded->p->state, PlayerCharacter::POUND) << "after the dive timer a pound starts";
        }
    }
}

TEST(Pound, LandingThudsOnTheFourthGroundedStepAndEndsOnTheSixteenth) {
    MovesRun run("flat");
    run.p->set_global_position(Vector2(0, -100));
    run.step(3);
    run.press("pound");
    run.step();
    run.release("pound");
    for (int i = 0; i < 120 && !run.p->grounded; ++i) run.step();
    ASSERT_TRUE(run.p->grounded);
    Node* thud = run.p->get_node_or_null("Thud");
    Node* camera = run.p->get_node_or_null("Camera");
    ASSERT_TRUE(thud && camera);
    Node* main = run.tree.get_current_scene();
    const int children_before = main->get_child_count();
    run.step(2);  // grounded steps 2 and 3
    EXPECT_EQ(thud->get("stream").as_string(), "");
    EXPECT_NE(camera->get("offset").as_vector2().y, 0) << "the shake starts at touch-down";
    run.step();  // the 4th grounded step
    EXPECT_EQ(run.p->pound_state, PlayerCharacter::POUND_LAND);
    EXPECT_EQ(thud->get("stream").as_string(), "res://classes/player/sfx/pound/pound_sand.wav");
    EXPECT_EQ(camera->get("offset").as_vector2(), Vector2(0, player::POUND_SHAKE_INITIAL));
    ASSERT_EQ(main->get_child_count(), children_before + 1) << "the stars appear beside the player";
    auto* effect = dynamic_cast<Node2D*>(main->get_child(children_before));
    ASSERT_TRUE(effect);
    EXPECT_NEAR(effect->get_global_position().y, run.pos().y + player::POUND_EFFECT_DROP, 0.1);
    Node* stars = effect->get_node_or_null("StarsAnim");
    ASSERT_TRUE(stars);
    EXPECT_TRUE(stars->call("is_playing").as_bool());
    EXPECT_EQ(run.p->vel.x, 0);

    run.step(11);
    EXPECT_EQ(run.p->state, PlayerCharacter::POUND);
    run.step();  // the 16th grounded step
    EXPECT_EQ(run.p->state, PlayerCharacter::NEUTRAL);
    EXPECT_EQ(camera->get("offset").as_vector2(), Vector2());
    run.step(30);
    EXPECT_EQ(main->get_child_count(), children_before) << "the effect frees itself";
}

}  // namespace
}  // namespace pello
