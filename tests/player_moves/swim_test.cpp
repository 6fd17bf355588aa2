// Swimming: overlapping water bodies, the hop out of the surface, the stroke and the stroke
// out of a spin, dives only on the pool's floor, and the muffled sound's fade.

#include <cmath>

#include "engine/audio/audio_effect_low_pass.h"
#include "engine/audio/audio_effect_reverb.h"
#include "engine/audio/audio_service.h"
#include "engine/physics/area_2d.h"
#include "game/classes/player/player_constants.h"
#include "tests/player_moves/moves_fixture.h"

namespace pello {
namespace {

using testing::MovesRun;

// The pool room with the player floating inside both water bodies.
std::unique_ptr<MovesRun> in_pool(Vector2 at = Vector2(50, 0)) {
    auto run = std::make_unique<MovesRun>("pool");
    run->p->set_global_position(at);
    run->step();  // the entry is reported at the end of the step
    EXPECT_TRUE(run->p->swim.swimming);
    return run;
}

TEST(Swim, LeavingOneOfTwoOverlappingBodiesKeepsSwimming) {
    auto run = in_pool();
    EXPECT_EQ(run->p->swim.water_areas, 2);
    run->p->set_global_position(Vector2(-150, 0));  // in WaterA only
    run->step(2);
    EXPECT_EQ(run->p->swim.water_areas, 1);
    EXPECT_TRUE(run->p->swim.swimming);
    run->p->set_global_position(Vector2(-500, 0));  // out of both
    run->step(2);
    EXPECT_EQ(run->p->swim.water_areas, 0);
    EXPECT_FALSE(run->p->swim.swimming);
}

enum ExitSetup { RISING, FALLING, STRAINING, SPINNING };

// Vertical speed at the end of the step in which the body leaves the water (the leave is
// reported after the step's movement). With `still_inside` a third, imaginary body of water
// keeps the count above 0, so the same step ends without leaving.
double speed_leaving_water(ExitSetup setup, bool still_inside) {
    auto run = in_pool();
    if (setup == STRAINING) {
        run->p->pack.collected_nozzles[0] = true;
        run->p->pack.current_nozzle = Singleton::HOVER;
        run->press("aquapak");
    }
    if (setup == SPINNING) {
        run->press("spin");
        run->step();
        EXPECT_TRUE(run->p->is_spinning());
    }
    if (still_inside) ++run->p->swim.water_areas;
    run->p->set_global_position(Vector2(50, -70));  // just above the surface
    run->p->vel.y = setup == FALLING ? 1 : -2;
    run->step();
    EXPECT_EQ(run->p->swim.swimming, still_inside);
    return run->p->vel.y;
}

TEST(Swim, HopOutOfTheSurfaceOnlyWhenRisingFreely) {
    struct Case {
        ExitSetup setup;
        bool hops;
    };
    for (Case c : {Case{RISING, true}, {FALLING, false}, {STRAINING, false}, {SPINNING, false}}) {
        const double hop = speed_leaving_water(c.setup, false) - speed_leaving_water(c.setup, true);
        EXPECT_NEAR(hop, c.hops ? -player::WATER_EXIT_HOP : 0, 1e-12) << c.setup;
    }
}

// A floating body with vertical speed `vel_y`, with or without a stroke ("jump" pressed).
double after_stroke(double vel_y, bool stroke) {
    auto run = in_pool();
    run->p->vel.y = vel_y;
    if (stroke) run->press("jump");
    run->step();
    return run->p->vel.y;
}

TEST(Swim, StrokeRisesAtLeastAtStrokeSpeed) {
    EXPECT_EQ(after_stroke(0.7, true), -player::SWIM_STROKE_VEL) << "sinking at 0.7";
    EXPECT_EQ(after_stroke(-5, true), after_stroke(-5, false)) << "rising faster than a stroke";
}

TEST(Swim, StrokeOutOfASpinBoostsForward) {
    // What the water's drag makes of a speed in the step.
    auto dragged = [](double vx) { return vx + (player::resist(vx, 0.05, 1.05) - vx) * player::FPS_MOD; };
    for (auto [from, boosted] : {std::pair{7.0, 8.0}, std::pair{-2.0, -3.5}}) {
        auto run = in_pool();
        run->press("spin");
        run->step();
        run->release("spin");
        ASSERT_EQ(run->p->state, PlayerCharacter::SPIN);
        run->p->vel.x = from;
        run->press("jump");
        run->step();
        EXPECT_EQ(run->p->state, PlayerCharacter::NEUTRAL);
        EXPECT_LT(run->p->vel.y, -4);
        EXPECT_NEAR(run->p->vel.x, dragged(boosted), 0.01) << from;
    }
}

TEST(Swim, HoldingSpinKeepsTheBodyFromSinking) {
    auto run = in_pool();
    run->press("spin");
    run->step(200);
    EXPECT_LT(run->p->vel.y, 0.01);
    run->release("spin");
    run->step(300);
    EXPECT_NEAR(run->p->vel.y, 0.70, 0.01) << "a fall in water settles at 0.70";
}

TEST(Swim, DiveOnlyOnThePoolFloor) {
    auto floating = in_pool();
    floating->press("dive");
    floating->step();
    EXPECT_EQ(floating->p->state, PlayerCharacter::NEUTRAL);

    auto standing = in_pool(Vector2(50, 199));
    for (int i = 0; i < 30 && !standing->p->grounded; ++i) standing->step();
    ASSERT_TRUE(standing->p->grounded);
    standing->press("dive");
    standing->step();
    EXPECT_EQ(standing->p->state, PlayerCharacter::CROUCH);
}

TEST(Swim, UnderwaterSoundFadesInOverTenFrames) {
    auto run = std::make_unique<MovesRun>("pool");
    run->step();
    ASSERT_TRUE(run->p->swim.swimming);
    AudioMixer& mixer = run->tree.service<AudioService>().get_mixer();
    auto reverb = std::dynamic_pointer_cast<AudioEffectReverb>(mixer.get_bus_effect(Singleton::WATER_VRB_BUS, 0));
    auto low_pass = std::dynamic_pointer_cast<AudioEffectLowPass>(mixer.get_bus_effect(Singleton::WATER_LPF_BUS, 0));
    ASSERT_TRUE(reverb && low_pass);
    // The first step's frame was the first frame in water.
    run->frames(4);
    EXPECT_DOUBLE_EQ(run->p->swim.fade_timer, 5);
    EXPECT_EQ(low_pass->get_cutoff_hz(), 11250);
    EXPECT_DOUBLE_EQ(reverb->get_wet(), 0.125);
    EXPECT_TRUE(mixer.is_bus_effect_enabled(Singleton::WATER_VRB_BUS, 0));
    EXPECT_TRUE(mixer.is_bus_effect_enabled(Singleton::WATER_LPF_BUS, 0));
    run->frames(20);
    EXPECT_EQ(low_pass->get_cutoff_hz(), 2000);
    EXPECT_DOUBLE_EQ(reverb->get_wet(), 0.25);

    run->p->set_global_position(Vector2(-500, 0));
    run->step();
    ASSERT_FALSE(run->p->swim.swimming);
    run->frames(8);
    EXPECT_TRUE(mixer.is_bus_effect_enabled(Singleton::WATER_LPF_BUS, 0));
    run->frames(1);
    EXPECT_EQ(run->p->swim.fade_timer, 0);
    EXPECT_FALSE(mixer.is_bus_effect_enabled(Singleton::WATER_VRB_BUS, 0));
    EXPECT_FALSE(mixer.is_bus_effect_enabled(Singleton::WATER_LPF_BUS, 0));
    EXPECT_EQ(low_pass->get_cutoff_hz(), 20500);
}

}  // namespace
}  // namespace pello
