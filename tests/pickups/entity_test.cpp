// The entity base: gravity with the air and water terminal speeds, resting on the floor, and
// the disabled switch set from a scene file before the entity is in the tree, and the facing.

#include "game/classes/entity/entity.h"

#include <gtest/gtest.h>

#include "engine/render/animated_sprite.h"
#include "game/classes/entity/entity_mirrorable.h"
#include "tests/pickups/pickup_fixture.h"

namespace pello {
namespace {

using testing::PickupRun;

// With no sensor to detect water, the count of water bodies stays 0 and only the air limit
// applies. One step gives exactly one GRAVITY of speed. After 60 more steps the speed equals
// TERM_VEL_AIR, so the room must leave this entity at least 61 steps of free fall.
TEST(Entity, FallsAtAirSpeedWithoutAWaterSensor) {
    PickupRun run("entities");
    auto* dry = run.find<Entity>("Dry");
    ASSERT_TRUE(dry);
    EXPECT_FALSE(dry->water_check);
    run.step(1);
    EXPECT_DOUBLE_EQ(dry->vel.y, Entity::GRAVITY);
    run.step(60);
    EXPECT_DOUBLE_EQ(dry->vel.y, Entity::TERM_VEL_AIR);
    EXPECT_EQ(dry->_water_bodies, 0);
}

TEST(Entity, WaterCapsTheFallAndLeavingRestoresIt) {
    PickupRun run("entities");
    auto* wet = run.find<Entity>("Wet");
    ASSERT_TRUE(wet);
    double top_in_water = 0;
    double top_after = 0;
    bool was_in = false;
    // The loop ends on landing, so no resting speed enters the maxima, and the limit of 300 steps
    // keeps it from running forever if the floor is missed.
    for (int i = 0; i < 300 && !wet->is_on_floor(); ++i) {
        run.step();
        if (wet->_water_bodies > 0) {
            // The entry is noticed after the step that made it; the cap applies from the next.
            if (was_in) top_in_water = std::max(top_in_water, wet->vel.y);
            // Set after the check above, so the first wet step is left out of the maximum. Setting
            // it earlier would record the entry speed.
            was_in = true;
        } else if (was_in) {
            // Speeds from before the water are not counted, so the air limit has to be reached
            // again between leaving the water and landing.
            top_after = std::max(top_after, wet->vel.y);
        }
    }
    EXPECT_TRUE(was_in);
    EXPECT_DOUBLE_EQ(top_in_water, Entity::TERM_VEL_WATER);
    EXPECT_DOUBLE_EQ(top_after, Entity::TERM_VEL_AIR);
    EXPECT_EQ(wet->_water_bodies, 0);
}

TEST(Entity, RestingKeepsASmallDownwardSpeed) {
    PickupRun run("entities");
    auto* rest = run.find<Entity>("Rest");
    ASSERT_TRUE(rest);
    run.step(20);
    const Vector2 settled = rest->get_global_position();
    run.step(20);
    EXPECT_TRUE(rest->is_on_floor());
    // At rest the speed stays at one step's GRAVITY instead of building up, and the exact position
    // match shows that this push never sinks the body.
    EXPECT_DOUBLE_EQ(rest->vel.y, Entity::GRAVITY);
    EXPECT_EQ(rest->get_global_position(), settled);
}

TEST(Entity, DisabledFromTheFileStaysStillAndIsNotSolid) {
    PickupRun run("entities");
    auto* sleeper = run.find<Entity>("Sleeper");
    ASSERT_TRUE(sleeper);
    EXPECT_TRUE(sleeper->get_disabled());
    EXPECT_FALSE(sleeper->get_collision_layer_bit(0));
    EXPECT_TRUE(sleeper->water_check) << "parts resolved by the setter, before ready";
    const Vector2 start = sleeper->get_global_position();
    run.step(30);
    EXPECT_EQ(sleeper->get_global_position(), start);
    sleeper->set_disabled(false);
    EXPECT_TRUE(sleeper->get_collision_layer_bit(0));
    run.step(10);
    EXPECT_GT(sleeper->get_global_position().y, start.y);
}

TEST(EntityMirrorable, SpriteFollowsMirrorEvenWhileDisabled) {
    PickupRun run("entities");
    auto* facing = run.find<EntityMirrorable>("Facing");
    ASSERT_TRUE(facing && facing->sprite);
    run.frames(1);
    EXPECT_TRUE(facing->sprite->is_flipped_h());
    facing->mirror = false;
    // The sprite is read only after a frame has run, since that is when it takes up the new value.
    run.frames(1);
    EXPECT_FALSE(facing->sprite->is_flipped_h());
}

}  // namespace
}  // namespace pello
