// The Grubbet's own moves: the hop when it spots the player and the landing that follows,
// and a diving stomp that knocks it away instead of squashing it.

#include "engine/core/object_db.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/entity/enemy/grubbet/grubbet.h"
#include "tests/enemies/enemy_fixture.h"

namespace pello {
namespace {

using testing::EnemyRun;

// Each test builds its own EnemyRun room with one Grubbet, so no state carries over from test to
// test. The first lets the room run and waits for the Grubbet to notice a held player, then
// samples its state and sprite frame step by step. The other two set the player's state first and
// then call the stomp handler directly, because the outcome asserted depends on that state and on
// whether down is held.
TEST(Grubbet, HopsWhenItSpotsThePlayerAndWalksTenStepsAfterLanding) {
    EnemyRun run("grubbet");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    run.step(5);
    // Far more than the 90 or so steps that follow, so a touch from the Grubbet cannot hurt the
    // held player and disturb the scene.
    run.p->health.invuln_frames = 100000;
    run.hold_player_at(g->get_global_position() + Vector2(-80, -6));
    ASSERT_TRUE(run.step_until([&] { return g->get_target() != nullptr; }, 3));
    EXPECT_EQ(g->jump_state, Grubbet::AIRBORNE);
    EXPECT_DOUBLE_EQ(g->vel.y, -2.5);
    EXPECT_TRUE(g->mirror) << "faces the player";
    run.step();
    EXPECT_LT(g->get_global_position().y, 10 - 1) << "rising";
    EXPECT_EQ(g->jump_state, Grubbet::AIRBORNE);
    ASSERT_TRUE(run.step_until([&] { return g->jump_state == Grubbet::LANDING; }, 60));
    // The landing step itself shows frame 2; then 3 more of frame 2, 5 of frame 3.
    std::vector<int> frames{g->sprite->get_frame()};
    // The cap of 20 ends the loop even if the landing never does. A sample of -1 marks the step
    // that left LANDING, so nine landing samples come before it.
    while (g->jump_state == Grubbet::LANDING && frames.size() < 20) {
        run.step();
        frames.push_back(g->jump_state == Grubbet::LANDING ? g->sprite->get_frame() : -1);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 2, 2, 2, 3, 3, 3, 3, 3, -1}));
    EXPECT_EQ(g->jump_state, Grubbet::FLOOR);
    EXPECT_EQ(g->sprite->get_animation(), "walking");
}

TEST(Grubbet, ADivingStompHoldingDownKnocksItAway) {
    EnemyRun run("grubbet");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    EnemyRun::blind(g);
    run.step(5);
    run.hold_player_at(g->get_global_position() + Vector2(-6, -24));
    run.p->state = PlayerCharacter::DIVE;
    run.press("down");
    run.step();
    g->_on_HurtboxStomp_area_entered(run.p->feet_area());
    EXPECT_TRUE(g->struck);
    EXPECT_FALSE(g->stomped) << "not squashed";
    EXPECT_FALSE(run.p->bouncing);
    EXPECT_GT(g->vel.x, 0);
    run.park_player_away();
    // Taken while the Grubbet is alive: once it is freed, g dangles and only the id can still be
    // asked about.
    const ObjectId id = g->get_instance_id();
    ASSERT_TRUE(run.step_until([&] { return g->stomped; }, 60)) << "squashed where it lands";
    ASSERT_TRUE(run.step_until([&] { return ObjectDB::get(id) == nullptr; }, 60));
    EXPECT_EQ(run.count("CoinEntity"), 1);
}

TEST(Grubbet, AStompWithoutDownSquashesEvenWhileDiving) {
    EnemyRun run("grubbet");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    run.p->state = PlayerCharacter::DIVE;
    g->_on_HurtboxStomp_area_entered(run.p->feet_area());
    EXPECT_TRUE(g->stomped);
    EXPECT_FALSE(g->struck);
    EXPECT_TRUE(run.p->bouncing);
}

}  // namespace
}  // namespace pello
