// The enemy base through a Grubbet in the game: stomping and striking it, being hurt by
// touching it, and the coins it drops, remembered per room through the flags.

#include "engine/core/object_db.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/entity/enemy/grubbet/grubbet.h"
#include "game/classes/entity/enemy/smoke_poof.h"
#include "game/classes/pickup/coin/coin_entity.h"
#include "game/classes/pickup/coin/coin_pickup.h"
#include "tests/enemies/enemy_fixture.h"

namespace pello {
namespace {

using testing::EnemyRun;

// Looks the object up by id because a raw pointer dangles once the enemy is freed, so tests must
// take the id while the enemy is still alive.
bool gone(ObjectId id) { return ObjectDB::get(id) == nullptr; }

// The player is dropped from 60 units above with its own physics still on, so the stomp comes from
// a real fall and not from a handler called by the test.
TEST(EnemyBase, FallingOntoAGrubbetSquashesItBouncesThePlayerAndLeavesACoinAndSmoke) {
    EnemyRun run("grubbet");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    EnemyRun::blind(g);
    run.step(5);
    const ObjectId id = g->get_instance_id();
    // Read now because the Grubbet is freed before its coin can be checked; the coin has to carry
    // this same id.
    const int claimed = g->_pickup_ids.at(0);
    run.place_player(g->get_global_position() + Vector2(0, -60));
    ASSERT_TRUE(run.step_until([&] { return g->stomped; }, 60));
    EXPECT_EQ(run.p->health.hp, 8) << "a stomp does not hurt";
    EXPECT_TRUE(run.p->bouncing);
    EXPECT_EQ(g->sprite->get_animation(), "squish");
    Vector2 at;
    // The lambda tests gone(id) before it touches g, so g is never read after it is freed. Each
    // earlier pass overwrites `at`, which ends as the last position seen while the enemy lived,
    // the place where the coin should appear.
    ASSERT_TRUE(run.step_until([&] {
        if (gone(id)) return true;
        at = g->get_global_position();
        return false;
    }, 60));
    EXPECT_EQ(run.count("SmokePoof"), 1);
    ASSERT_EQ(run.count("CoinEntity"), 1);
    auto* coin = run.first<CoinEntity>("CoinEntity");
    EXPECT_TRUE(coin->dropped);
    EXPECT_NEAR(coin->get_global_position().x, at.x, 6);
    EXPECT_EQ(coin->get_pickup_node()->_pickup_id, claimed);
    EXPECT_LT(coin->vel.y, 0) << "popped out";
    run.step(60);
    EXPECT_EQ(run.count("SmokePoof"), 0) << "the puff goes when its animation ends";
}

// Of the claimed ids 1, 2 and 3, the flag of 1 is set before the enemy dies, so only 2 and 3 may
// drop. enemy_die is called directly, which leaves stomping and striking out of the test.
TEST(EnemyBase, CoinsAlreadyCollectedAreNotDroppedAgain) {
    EnemyRun run("grubbet_coins");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    const std::vector<int> ids = g->_pickup_ids;
    ASSERT_EQ(ids, (std::vector<int>{1, 2, 3})) << "claimed in one run after the room's own coin";
    run.flags().set_flag_state(ids[0], true);
    g->enemy_die();
    g->enemy_die();  // a second call must not drop the coins twice
    run.step();
    std::vector<int> dropped;
    for (Node* c : run.main()->get_children()) {
        // Counts only coins marked as dropped, so a coin that belongs to the room itself does not
        // get into the list.
        if (auto* coin = dynamic_cast<CoinEntity*>(c); coin && coin->dropped) {
            dropped.push_back(coin->get_pickup_node()->_pickup_id);
        }
    }
    EXPECT_EQ(dropped, (std::vector<int>{2, 3}));

    // Everything collected, the room entered again: the same ids, and no coins.
    for (int id : ids) run.flags().set_flag_state(id, true);
    // Id assignment has to start over before the scene loads, so that the new Grubbet claims 1, 2
    // and 3 again and meets the flags set above.
    run.flags().reset_assign_id();
    run.tree.change_scene("tests/enemies/grubbet_coins");
    run.step();
    // Found afresh, since the earlier pointer belongs to the scene that was replaced.
    g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->_pickup_ids, ids);
    g->enemy_die();
    run.step();
    for (Node* c : run.main()->get_children()) {
        auto* coin = dynamic_cast<CoinEntity*>(c);
        EXPECT_FALSE(coin && coin->dropped) << "nothing dropped on the second visit";
    }
}

TEST(EnemyBase, TouchingHurtsEveryStepUntilInvulnerabilityTakesOver) {
    EnemyRun run("grubbet");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    EnemyRun::blind(g);
    run.step(5);
    // Starts to the left of the enemy and runs right into it, so a shove away from the enemy gives
    // a negative vel.x.
    run.place_player(g->get_global_position() + Vector2(-30, -11));
    run.press("right");
    ASSERT_TRUE(run.step_until([&] { return run.p->health.hp < 8; }, 60));
    run.release("right");
    EXPECT_EQ(run.p->health.hp, 7);
    EXPECT_EQ(run.p->state, PlayerCharacter::HURT);
    EXPECT_LT(run.p->vel.x, 0) << "shoved away from the enemy, to the left";

    // Standing inside the hitbox: the next hit lands as soon as the player can take one.
    run.hold_player_at(g->get_global_position() + Vector2(-8, -10));
    run.step(2);
    // Shows that the enemy does have the player in contact, so the unchanged hp below is due to
    // invulnerability and not to a missed overlap.
    ASSERT_EQ(g->get_player_body(), run.p);
    EXPECT_EQ(run.p->health.hp, 7) << "invulnerable";
    // The player has not left the hitbox, so the hit in the next step needs no new entry: contact
    // is checked again while it lasts.
    run.p->health.invuln_frames = 0;
    run.step();
    EXPECT_EQ(run.p->health.hp, 6);

    // A stomped enemy never hurts.
    g->stomped = true;
    // Cleared once more so that `stomped` is the only thing left that can hold the hit back.
    run.p->health.invuln_frames = 0;
    run.step();
    EXPECT_EQ(run.p->health.hp, 6);
}

// Each row gets its own run and calls the strike handler once without stepping, so a change in the
// enemy's velocity can only come from that call.
TEST(EnemyBase, WhatStrikesAnEnemy) {
    struct Case {
        const char* what;
        int state;
        int spin_frames;
        double vel_x;
        bool enemy_struck_before;
        // Whether this contact must strike anew. It is false for an enemy struck before, although
        // its `struck` flag stays true.
        bool strikes;
    };
    // The rows sit on either side of each limit: a spin strikes with 5 spin frames left but not
    // with 0, and a dive strikes at speed 1.1 but not at exactly 1.0.
    const Case cases[] = {
        {"active spin", PlayerCharacter::SPIN, 5, 0, false, true},
        {"continued spin", PlayerCharacter::SPIN, 0, 0, false, false},
        {"slow dive", PlayerCharacter::DIVE, 0, -1.0, false, false},
        {"fast dive", PlayerCharacter::DIVE, 0, -1.1, false, true},
        {"fast rollout", PlayerCharacter::ROLLOUT, 0, 3, false, true},
        {"running", PlayerCharacter::NEUTRAL, 0, 5, false, false},
        {"spin on a struck enemy", PlayerCharacter::SPIN, 5, 0, true, false},
    };
    for (const Case& c : cases) {
        EnemyRun run("grubbet");
        auto* g = run.find<Grubbet>("Grubbet");
        ASSERT_TRUE(g);
        g->struck = c.enemy_struck_before;
        run.p->state = c.state;
        run.p->spin.spin_frames = c.spin_frames;
        run.p->vel.x = c.vel_x;
        const Vector2 before = g->vel;
        g->_on_HurtboxStrike_body_entered(run.p);
        EXPECT_EQ(g->struck, c.strikes || c.enemy_struck_before) << c.what;
        // `struck` alone cannot tell a second strike from the first, so an unchanged velocity is
        // what proves that a struck enemy is not thrown again.
        EXPECT_EQ(g->vel != before, c.strikes) << c.what;
    }
}

TEST(EnemyBase, StruckEnemyFliesAwayAndDiesWhereItLands) {
    EnemyRun run("grubbet");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    EnemyRun::blind(g);
    run.step(5);
    const ObjectId id = g->get_instance_id();
    run.hold_player_at(g->get_global_position() + Vector2(-40, -10));
    run.p->state = PlayerCharacter::SPIN;
    run.p->spin.spin_frames = 10;
    // Clears the walking speed so that it can play no part in the exact throw values expected
    // below.
    g->vel = Vector2();
    g->_on_HurtboxStrike_body_entered(run.p);
    EXPECT_TRUE(g->struck);
    EXPECT_DOUBLE_EQ(g->vel.x, 4.32) << "thrown away from the player";
    EXPECT_NEAR(g->vel.y, -2.63, 1e-9);
    const double start_x = g->get_global_position().x;
    // With the player far away, the squash that follows can only come from landing, not from a
    // stomp.
    run.park_player_away();
    run.step();
    EXPECT_FALSE(g->stomped) << "still flying";
    double landed_x = 0;
    // landed_x is updated only while the enemy is not yet stomped, so it keeps the position from
    // just before the step in which it landed.
    ASSERT_TRUE(run.step_until([&] {
        if (g->stomped) return true;
        landed_x = g->get_global_position().x;
        return false;
    }, 60));
    EXPECT_GT(landed_x, start_x + 40);
    EXPECT_EQ(g->sprite->get_animation(), "squish");
    EXPECT_EQ(g->vel.x, 0) << "stays where it landed";
    ASSERT_TRUE(run.step_until([&] { return gone(id); }, 60));
    auto* coin = run.first<CoinEntity>("CoinEntity");
    ASSERT_TRUE(coin);
    EXPECT_NEAR(coin->get_global_position().x, landed_x, 8);
}

// The player is already in the strike box when the spin begins, so no new entry reports it; only
// the repeated check that inside_check turns on can notice the spin.
TEST(EnemyBase, ASpinStartedInsideTheStrikeBoxCountsOnlyWithInsideCheck) {
    for (bool inside_check : {true, false}) {
        EnemyRun run("grubbet");
        auto* g = run.find<Grubbet>("Grubbet");
        ASSERT_TRUE(g);
        EnemyRun::blind(g);
        g->inside_check = inside_check;
        run.step(5);
        // Keeps contact damage from hurting the player and changing its state while it stands
        // against the enemy.
        run.p->health.invuln_frames = 1000;
        run.hold_player_at(g->get_global_position() + Vector2(-16, -10));
        // Lets the overlap register while the player is not spinning, so the entry itself strikes
        // nothing.
        run.step(2);
        EXPECT_FALSE(g->struck);
        run.p->state = PlayerCharacter::SPIN;
        run.p->spin.spin_frames = 10;
        run.step();
        EXPECT_EQ(g->struck, inside_check) << inside_check;
    }
}

}  // namespace
}  // namespace pello
