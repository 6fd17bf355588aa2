// Health: damage and its invulnerable period with the flashing, the knock-back, healing, the
// locked body, and death handed to the death manager, which reloads the room.

#include <cmath>

#include "game/classes/global/death_manager.h"
#include "game/classes/player/player_constants.h"
#include "tests/player_moves/moves_fixture.h"

namespace pello {
namespace {

using testing::MovesRun;

TEST(Health, DamageClampsAndHealingCaps) {
    struct Case {
        int hp;
        int damage;   // taken first (0: none)
        int healing;  // then received
        int after;
    };
    // In order: plain damage, damage beyond zero, healing beyond the full 8, plain healing, and
    // healing from zero. No step runs in between, so a body at 0 can still be healed.
    for (Case c : {Case{8, 1, 0, 7}, {1, 2, 0, 0}, {8, 0, 3, 8}, {3, 0, 2, 5}, {0, 0, 1, 1}}) {
        MovesRun run("flat");
        run.p->health.hp = c.hp;
        if (c.damage) run.p->take_damage(c.damage);
        run.p->receive_health(c.healing);
        EXPECT_EQ(run.p->health.hp, c.after) << c.hp << " -" << c.damage << " +" << c.healing;
    }
}

TEST(Health, InvulnerableForThreeSecondsWhileFlashing) {
    MovesRun run("flat");
    run.settle();
    run.p->take_damage(1);
    run.p->take_damage(1);  // the same step: ignored
    EXPECT_EQ(run.p->health.hp, 7);
    // One flash cycle of ten steps, a sine wave around 0.75 with an amplitude of 0.25, rounded to
    // two places; the tolerance of 0.006 covers the rounding.
    const double opacity[] = {0.75, 0.90, 0.99, 0.99, 0.90, 0.75, 0.60, 0.51, 0.51, 0.60};
    for (int i = 0; i < 20; ++i) {
        run.step();
        EXPECT_NEAR(run.p->get_modulate().a, opacity[i % 10], 0.006) << "step " << i + 1;
    }
    run.p->take_damage_shove(1, 1);
    EXPECT_EQ(run.p->health.hp, 7);
    EXPECT_NE(run.p->state, PlayerCharacter::HURT) << "no shove while invulnerable";
    // With the 20 steps already taken this makes INVULN_TIME - 1, so one invulnerable step is
    // left.
    run.step(player::INVULN_TIME - 21);
    EXPECT_EQ(run.p->health.invuln_frames, 1);
    EXPECT_LT(run.p->get_modulate().a, 1);
    run.step();
    EXPECT_EQ(run.p->health.invuln_frames, 0);
    // The counter is already 0; one more step is allowed for the opacity to return to 1.
    run.step();
    EXPECT_EQ(run.p->get_modulate().a, 1);
    run.p->take_damage(1);
    EXPECT_EQ(run.p->health.hp, 6);
}

TEST(Health, ShovePushesAwayFromTheSourceAndFacesIt) {
    for (int direction : {1, -1}) {
        MovesRun run("flat");
        run.settle();
        // The body starts out facing the way it will be pushed, so the turn toward the source is
        // visible.
        run.p->facing_direction = direction;
        run.p->take_damage_shove(1, direction);
        EXPECT_EQ(run.p->health.hp, 7);
        EXPECT_EQ(run.p->state, PlayerCharacter::HURT);
        // The direction is that of the push, not of the source: 1 throws the body right and up and
        // leaves it facing left.
        EXPECT_EQ(run.p->vel, Vector2(4.0 * direction, -3));
        EXPECT_EQ(run.p->facing_direction, -direction);
        EXPECT_EQ(run.p->health.hurt_timer, player::HURT_TIME);
        run.press(direction > 0 ? "right" : "left");  // input does not turn a hurt body
        run.step();
        EXPECT_FALSE(run.p->grounded) << "the shove leaves the ground";
        EXPECT_EQ(run.p->facing_direction, -direction);
        for (int i = 0; i < 40 && run.p->state == PlayerCharacter::HURT; ++i) run.step();
        EXPECT_EQ(run.p->state, PlayerCharacter::NEUTRAL) << "the knock-back ends on landing";
    }
}

// In the air no landing can end the knock-back, so its timer has to: step 30 is still HURT, step
// 31 is not.
TEST(Health, KnockBackEndsAfterThirtyOneAirborneSteps) {
    MovesRun run("air");
    run.p->take_damage_shove(1, 1);
    run.step(30);
    EXPECT_EQ(run.p->state, PlayerCharacter::HURT);
    run.step();
    EXPECT_EQ(run.p->state, PlayerCharacter::NEUTRAL);
}

TEST(Health, LockedBodyTakesNoDamage) {
    MovesRun run("flat");
    run.p->locked = true;
    run.p->take_damage(3);
    run.p->take_damage_shove(3, 1);
    EXPECT_EQ(run.p->health.hp, 8);
    EXPECT_EQ(run.p->health.invuln_frames, 0);
    // A negative amount shows that the call gets through the lock: at full health a positive one
    // would be capped at 8 and change nothing.
    run.p->receive_health(-1);
    EXPECT_EQ(run.p->health.hp, 7) << "healing applies while locked";
}

TEST(Health, DeathIsRegisteredAndTheRoomReloadsWithFullHealth) {
    MovesRun run("flat");
    run.settle();
    DeathManager* deaths = run.singleton().death_manager();
    ASSERT_TRUE(deaths);
    // The id is kept as a plain value because the reload replaces the body, after which the old
    // pointer must not be used.
    const ObjectId first = run.p->get_instance_id();
    run.p->health.hp = 1;
    run.p->take_damage(2);
    EXPECT_EQ(run.p->health.hp, 0);
    // The damage call brings health to 0; death and its registration are checked after a step has
    // run.
    run.step();
    EXPECT_TRUE(run.p->health.dead);
    EXPECT_TRUE(deaths->player_dead);
    run.press("right");
    run.step(10);
    // Moving right after death shows that the reload is delayed and that the body is not frozen
    // meanwhile.
    EXPECT_GT(run.p->get_global_position().x, 5) << "a dead body still obeys input until the reload";
    run.step(30);
    // The player is looked up again, since run.p still points to the body from before the reload.
    PlayerCharacter* reloaded = run.player();
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded->get_instance_id(), first);
    EXPECT_EQ(reloaded->health.hp, 8);
    EXPECT_FALSE(reloaded->health.dead);
}

}  // namespace
}  // namespace pello
