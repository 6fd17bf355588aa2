// The water pack: the nozzle cycle, the hover's kick, lift and pressure, the rocket's charge
// and blast, and the states and tank levels in which it does nothing.

#include <array>
#include <cmath>
#include <vector>

#include "game/classes/player/player_constants.h"
#include "tests/player_moves/moves_fixture.h"

namespace pello {
namespace {

using testing::MovesRun;

// Fits a nozzle directly, with no pickup or switch press. Nozzle numbers start at 1 and the
// collected flags at 0, so HOVER sets flag 0 and ROCKET flag 1. NONE must not be passed, as it has
// no flag.
void fit(PlayerCharacter& p, int nozzle) {
    p.pack.collected_nozzles[size_t(nozzle - 1)] = true;
    p.pack.current_nozzle = nozzle;
}

TEST(Aquapak, SwitchCyclesThroughCollectedNozzlesOnly) {
    struct Case {
        // Flags in the order hover, rocket, turbo: {true, false, true} steps over the rocket and
        // gives hover, turbo, none.
        std::array<bool, 3> collected;
        std::vector<int> cycle;  // nozzles after each press, from NONE
    };
    const Case cases[] = {
        {{false, true, false}, {Singleton::ROCKET, Singleton::NONE, Singleton::ROCKET}},
        {{true, true, true}, {Singleton::HOVER, Singleton::ROCKET, Singleton::TURBO, Singleton::NONE}},
        {{true, false, true}, {Singleton::HOVER, Singleton::TURBO, Singleton::NONE}},
        {{false, false, false}, {Singleton::NONE, Singleton::NONE}},
    };
    for (const Case& c : cases) {
        MovesRun run("flat");
        run.p->pack.collected_nozzles = c.collected;
        Node* sound = run.p->get_node_or_null("SwitchSFX");
        ASSERT_TRUE(sound);
        for (int expected : c.cycle) {
            // The release gets a step of its own, so that the next press in the cycle counts as a
            // new one.
            run.press("switch_aquapak");
            run.step();
            run.release("switch_aquapak");
            run.step();
            EXPECT_EQ(run.p->pack.current_nozzle, expected);
        }
        const bool any = c.collected[0] || c.collected[1] || c.collected[2];
        EXPECT_EQ(sound->call("is_playing").as_bool(), any) << "a switch clicks; no nozzle, no sound";
    }
}

TEST(Aquapak, HoverKicksOffTheGroundButNotAgainInTheAir) {
    MovesRun run("flat");
    run.settle();
    fit(*run.p, Singleton::HOVER);
    run.press("aquapak");
    run.step();
    EXPECT_TRUE(run.p->pack.strain);
    // Up is negative y, so a stronger kick gives a smaller number.
    EXPECT_LT(run.p->vel.y, -1.5) << "the extra 2 px/step at full pressure";
    const double after_kick = run.p->vel.y;
    run.step();
    EXPECT_FALSE(run.p->grounded) << "the kick lifts the body off";
    EXPECT_LT(run.p->pack.power, 100);
    // The button is still held, so a repeated kick would drive the speed further below the first
    // one.
    EXPECT_GT(run.p->vel.y, after_kick) << "no second kick in the air";
}

TEST(Aquapak, HoverPressureLastsOneHundredTwentyFiveSteps) {
    MovesRun run("flat");
    // Starting high keeps the floor out of reach while the pressure drains; a landing would refill
    // it and spoil the count.
    run.p->set_global_position(Vector2(0, -300));
    run.step();
    fit(*run.p, Singleton::HOVER);
    run.press("aquapak");
    int hovering = 0;
    // 200 steps run well past the expected 125, so the count also shows that the spray stops by
    // itself under a held button.
    for (int i = 0; i < 200; ++i) {
        run.step();
        if (run.p->pack.strain) ++hovering;
    }
    EXPECT_EQ(hovering, 125);
    EXPECT_EQ(run.p->pack.power, 0);
    // Water drains far slower than pressure: the 125 steps that empty the pressure cost about 4.7
    // of the 100 units of water.
    EXPECT_NEAR(run.p->pack.water, 100 - 125 * 0.07 * player::FPS_MOD, 1e-9);
    run.release("aquapak");
    run.step(5);
    EXPECT_EQ(run.p->pack.power, 0) << "the hover nozzle does not refill in the air";
    for (int i = 0; i < 300 && !run.p->grounded; ++i) run.step();
    ASSERT_TRUE(run.p->grounded);
    EXPECT_EQ(run.p->pack.power, 100) << "landing refills it";
}

TEST(Aquapak, RocketBlastsOnTheTwentySeventhChargingStep) {
    MovesRun run("flat");
    run.settle();
    fit(*run.p, Singleton::ROCKET);
    run.press("aquapak");
    run.step(26);
    // The charge grows by one per held step, so 26 steps leave the body standing at 26; the next
    // step fires and puts the counter back to 0.
    EXPECT_EQ(run.p->pack.rocket_charge, 26);
    EXPECT_TRUE(run.p->grounded);
    run.step();
    EXPECT_EQ(run.p->pack.rocket_charge, 0);
    EXPECT_LT(run.p->vel.y, -15);
    EXPECT_EQ(run.p->pack.water, 95);
    EXPECT_EQ(run.p->pack.power, 0);
    // Held on, it cannot charge in the air; on landing the pressure is full and it charges.
    run.step();
    // The loop below ends as soon as the body is grounded, so without this check it could finish
    // at once and prove nothing about the air.
    ASSERT_FALSE(run.p->grounded);
    int charging_in_air = 0;
    for (int i = 0; i < 300 && !run.p->grounded; ++i) {
        run.step();
        if (!run.p->grounded && run.p->pack.rocket_charge > 0) ++charging_in_air;
    }
    ASSERT_TRUE(run.p->grounded);
    EXPECT_EQ(charging_in_air, 0);
    run.step();
    EXPECT_GT(run.p->pack.rocket_charge, 0);
}

TEST(Aquapak, RocketBlastFromAFall) {
    // The blast comes after gravity in the step: compare with the same fall unblasted.
    auto falling = [](bool blast) {
        MovesRun run("air");
        run.p->vel.y = 6;
        fit(*run.p, Singleton::ROCKET);
        if (blast) {
            // Presetting 26 makes the coming step the 27th, the one that fires. The charge cannot
            // be built up by holding the button here, because the body is in the air.
            run.p->pack.rocket_charge = 26;
            run.press("aquapak");
        }
        run.step();
        return run.p->vel.y;
    };
    const double fall = falling(false);
    ASSERT_NEAR(fall, 6, 0.1);
    // The blast keeps a third of the falling speed and then pushes up: a fall of 6 gives 2 - 15.3
    // - 0.267 = -13.567. Gravity is already contained in the unblasted result.
    EXPECT_NEAR(falling(true), fall / 3 - 15.3 - 0.5 * player::FPS_MOD, 1e-9);
    EXPECT_NEAR(falling(true), -13.567, 0.05) << "from a fall at about 6";
}

TEST(Aquapak, NothingSpraysInOtherStatesOrWithAnEmptyTank) {
    enum Setup { SPIN, ROLLOUT, POUND, CROUCH, HURT, EMPTY };
    for (Setup setup : {SPIN, ROLLOUT, POUND, CROUCH, HURT, EMPTY}) {
        MovesRun run(setup == CROUCH ? "flat" : "air");
        // A limit of 0 takes no steps, so the airborne cases start as loaded, while the crouch
        // needs a floor under it first.
        run.settle(setup == CROUCH ? 60 : 0);
        fit(*run.p, Singleton::HOVER);
        switch (setup) {
            case SPIN:
                run.p->switch_state(PlayerCharacter::SPIN);
                run.p->spin.spin_frames = player::SPIN_TIME;
                break;
            case ROLLOUT: run.p->switch_state(PlayerCharacter::ROLLOUT); break;
            case POUND:
                run.p->switch_state(PlayerCharacter::POUND);
                run.p->pound_state = PlayerCharacter::POUND_SPIN;
                break;
            case CROUCH:
                run.press("dive");
                run.step();
                ASSERT_EQ(run.p->state, PlayerCharacter::CROUCH);
                break;
            case HURT: run.p->take_damage_shove(1, 1); break;
            case EMPTY:
                run.p->pack.water = 0;
                break;
        }
        // Strain starts on, so finding it off proves that the step cleared it. Pressure starts at
        // 50 so that both spending and refilling would show.
        run.p->pack.strain = true;
        run.p->pack.power = 50;
        run.press("aquapak");
        run.step();
        EXPECT_FALSE(run.p->pack.strain) << setup;
        EXPECT_FALSE(run.p->aquapak_spraying()) << setup;
        // The crouching body stands on the ground, where the pressure refills to 100; the airborne
        // ones must keep their 50.
        EXPECT_EQ(run.p->pack.power, setup == CROUCH ? 100 : 50) << "nothing spent, " << setup;
    }
}

TEST(Aquapak, InWaterTheHoverLiftsAndSpendsNothing) {
    MovesRun run("pool");
    run.p->set_global_position(Vector2(50, 150));  // deep enough not to climb out
    run.step();
    ASSERT_TRUE(run.p->swim.swimming);
    fit(*run.p, Singleton::HOVER);
    run.press("aquapak");
    run.step(20);
    // Had the body surfaced on the way, the unchanged pressure and water below would say nothing
    // about hovering in water.
    ASSERT_TRUE(run.p->swim.swimming);
    EXPECT_TRUE(run.p->pack.strain);
    EXPECT_EQ(run.p->pack.power, 100);
    EXPECT_EQ(run.p->pack.water, 100);
    EXPECT_LT(run.p->vel.y, -1) << "the hover climbs in water";
}

}  // namespace
}  // namespace pello
