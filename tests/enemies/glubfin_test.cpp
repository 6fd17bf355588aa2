// The Glubfin: its drift in water, chasing the first body to arrive, the leap out of the
// water and the flop on land, and the spin of a struck fish.

#include <cmath>
#include <set>

#include "engine/core/object_db.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/entity/enemy/glubfin/glubfin.h"
#include "game/classes/pickup/coin/coin_entity.h"
#include "tests/enemies/enemy_fixture.h"

namespace pello {
namespace {

using testing::EnemyRun;

// Four seconds are 240 steps at 60 steps a second. The count runs one behind the steps, so 22 more
// steps bring it to 261, well past the turn.
TEST(Glubfin, DriftsRightForFourSecondsThenLeft) {
    EnemyRun run("glubfin");
    auto* f = run.find<Glubfin>("Glubfin");
    ASSERT_TRUE(f);
    run.step(240);
    EXPECT_EQ(f->idle_time, 239) << "the water sensor reports from the second step on";
    EXPECT_FALSE(f->mirror);
    EXPECT_DOUBLE_EQ(f->vel.x, 0.25);
    run.step(22);
    EXPECT_TRUE(f->mirror);
    EXPECT_DOUBLE_EQ(f->vel.x, -0.25);
    // 502 steps in all give a count of 501, which is 21 into the second cycle of 480, so the fish
    // faces right again.
    run.step(240);
    EXPECT_FALSE(f->mirror) << "a cycle of 480 steps";
}

// The two bodies are on opposite sides, so the sign of vel.x tells which one is being chased. The
// order of the handler calls sets who arrived first.
TEST(Glubfin, ChasesTheBodyThatArrivedFirst) {
    EnemyRun run("glubfin");
    auto* f = run.find<Glubfin>("Glubfin");
    ASSERT_TRUE(f);
    run.step(3);
    auto* other = run.main()->add_child(std::make_unique<Node2D>());
    other->set_global_position(f->get_global_position() + Vector2(50, 0));
    run.hold_player_at(f->get_global_position() + Vector2(-40, -30));
    f->_on_AlertArea_body_entered(other);
    f->_on_AlertArea_body_entered(run.p);
    run.step();
    // Speed is per step: 32 units a second over 60 steps is about 0.533.
    EXPECT_NEAR(f->vel.length(), 32.0 / 60.0, 1e-9);
    EXPECT_GT(f->vel.x, 0) << "toward the first arrival, on the right";
    // When the first arrival leaves, the chase has to pass to the player, who is still in the
    // area.
    f->_on_AlertArea_body_exited(other);
    run.step();
    EXPECT_LT(f->vel.x, 0);
    EXPECT_LT(f->vel.y, 0) << "toward the player, up and left";
    EXPECT_TRUE(f->mirror);
}

TEST(Glubfin, LeapsOutOfTheWaterAndFlopsOnLand) {
    EnemyRun run("glubfin");
    auto* f = run.find<Glubfin>("Glubfin");
    ASSERT_TRUE(f);
    run.step(3);
    ASSERT_GT(f->_water_bodies, 0);
    // Moved straight out of the water; the steps after it give the sensor time to report the exit
    // and the leap time to start.
    f->set_global_position(Vector2(-300, -10));
    run.step(2);
    EXPECT_EQ(f->_water_bodies, 0);
    EXPECT_LT(f->vel.y, -4) << "the leap";
    std::set<double> flops;
    double was_vel_y = f->vel.y;
    for (int i = 0; i < 400 && flops.size() < 4; ++i) {
        run.step();
        // A flop sets vel.y to exactly -2. Comparing with the previous step counts each one once,
        // and the set drops equal sideways speeds, so reaching four means four different values.
        if (f->vel.y == -2 && was_vel_y != -2) {
            EXPECT_GE(f->vel.x, -1);
            EXPECT_LT(f->vel.x, 1);
            flops.insert(f->vel.x);
        }
        was_vel_y = f->vel.y;
    }
    EXPECT_EQ(flops.size(), 4u) << "each landing a new sideways speed";
}

// The player stands 20 units to the right, so the fish is thrown left with a negative vel.x.
TEST(Glubfin, AStruckFishSpinsAwayAndDies) {
    EnemyRun run("glubfin");
    auto* f = run.find<Glubfin>("Glubfin");
    ASSERT_TRUE(f);
    run.step(3);
    run.hold_player_at(f->get_global_position() + Vector2(20, 0));
    run.p->state = PlayerCharacter::SPIN;
    run.p->spin.spin_frames = 10;
    f->_on_HurtboxStrike_body_entered(run.p);
    EXPECT_TRUE(f->struck);
    EXPECT_DOUBLE_EQ(f->vel.x, -10);
    EXPECT_DOUBLE_EQ(f->vel.y, -1);
    run.park_player_away();
    // Taken before stepping on, because the fish is freed when it dies and f must not be read
    // after that.
    const ObjectId id = f->get_instance_id();
    run.step();
    EXPECT_NE(f->sprite->get_rotation(), 0);
    ASSERT_TRUE(run.step_until([&] { return ObjectDB::get(id) == nullptr; }, 60));
    EXPECT_EQ(run.count("CoinEntity"), 1);
}

}  // namespace
}  // namespace pello
