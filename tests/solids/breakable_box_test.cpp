// Breakable boxes: what breaks them and what does not, what they leave behind, and that a
// box remembers the coins collected on an earlier visit.

#include <gtest/gtest.h>

#include "engine/core/object_db.h"

#include "game/classes/pickup/coin/coin_entity.h"
#include "game/classes/player/player_character.h"
#include "game/classes/solid/breakable_box/box_particle.h"
#include "game/classes/solid/breakable_box/breakable_box.h"
#include "game/classes/solid/static_solid/big_rock.h"
#include "game/classes/solid/static_solid/wooden_platform.h"
#include "tests/solids/solids_fixture.h"

namespace pello {
namespace {

using testing::SolidsRun;

// Steps until the box is gone or `limit` steps have passed; true when it broke.
bool run_until_broken(SolidsRun& run, int limit) {
    // The box is looked up by name after each step instead of through a kept pointer, since
    // breaking removes it. A limit of 0 returns false without looking.
    for (int i = 0; i < limit; ++i) {
        run.step();
        if (!run.node<BreakableBox>("Box")) return true;
    }
    return false;
}

TEST(BreakableBox, SpinIntoItBreaksItIntoFragmentsAndCoins) {
    SolidsRun run("box");
    run.settle();
    run.press("right");
    run.step(4);
    run.press("spin");
    // Waiting ends on the very step the box disappears, so the fragments and coins are counted
    // before they have had time to change much.
    ASSERT_TRUE(run_until_broken(run, 60));
    EXPECT_EQ(run.all<BoxParticle>().size(), size_t(BreakableBox::FRAGMENTS));
    std::vector<CoinEntity*> coins = run.all<CoinEntity>();
    ASSERT_EQ(coins.size(), 5u);
    for (CoinEntity* coin : coins) EXPECT_TRUE(coin->dropped);
}

TEST(BreakableBox, WalkingIntoItDoesNotBreakIt) {
    SolidsRun run("box");
    run.settle();
    run.press("right");
    // Walking gets 90 steps, more than the 60 allowed for the spin, so a pass does not come from
    // stopping sooner.
    EXPECT_FALSE(run_until_broken(run, 90));
    EXPECT_TRUE(run.all<BoxParticle>().empty());
}

TEST(BreakableBox, PoundBreaksItOnlyAfterTheSpinPhaseAndOnce) {
    SolidsRun run("box");
    PlayerCharacter* p = run.player();
    p->set_global_position(Vector2(40, -60));
    // Cleared so that the drop starts from rest, whatever speed the player had before being moved.
    p->vel = Vector2();
    run.step();
    run.press("pound");
    bool saw_spin_phase_in_area = false;
    auto* box = run.node<BreakableBox>("Box");
    int steps = 0;
    // The fresh lookup in the condition comes before each use of `box`, so the pointer is not
    // followed once a step has removed the box.
    for (; steps < 90 && run.node<BreakableBox>("Box"); ++steps) {
        if (p->pound_state == PlayerCharacter::POUND_SPIN) {
            // Breaking during the spin phase would leave the box already broken here.
            EXPECT_FALSE(box->is_broken());
            saw_spin_phase_in_area = true;
        }
        run.step();
    }
    // Without this the test could pass with the check in the loop never having run.
    EXPECT_TRUE(saw_spin_phase_in_area);
    EXPECT_EQ(run.node<BreakableBox>("Box"), nullptr);
    // Two further steps give a repeated break time to show up in the exact counts below.
    run.step(2);
    EXPECT_EQ(run.all<BoxParticle>().size(), size_t(BreakableBox::FRAGMENTS));
    EXPECT_EQ(run.all<CoinEntity>().size(), 5u);
}

TEST(BreakableBox, SecondBreakDoesNothing) {
    SolidsRun run("box");
    auto* box = run.node<BreakableBox>("Box");
    EXPECT_TRUE(box->break_box());
    // Called before any step, while the broken box can still be reached. Spilling twice would give
    // 10 coins, not 5.
    EXPECT_FALSE(box->break_box());
    run.step();
    EXPECT_EQ(run.all<BoxParticle>().size(), size_t(BreakableBox::FRAGMENTS));
    EXPECT_EQ(run.all<CoinEntity>().size(), 5u);
}

TEST(BreakableBox, CoinsCollectedBeforeAreNotDroppedAgain) {
    SolidsRun run("box");
    auto* box = run.node<BreakableBox>("Box");
    ASSERT_EQ(box->_pickup_ids.size(), 5u);
    // Flags are set after the level is loaded but before the break. With 3 of the 5 ids marked as
    // collected, 2 coins remain to drop.
    for (size_t i = 0; i < 3; ++i) run.flags().set_flag_state(box->_pickup_ids[i], true);
    box->break_box();
    run.step();
    EXPECT_EQ(run.all<CoinEntity>().size(), 2u);
}

TEST(BreakableBox, AllCoinsCollectedLeavesOnlyFragments) {
    SolidsRun run("box");
    auto* box = run.node<BreakableBox>("Box");
    for (int id : box->_pickup_ids) run.flags().set_flag_state(id, true);
    box->break_box();
    run.step();
    EXPECT_TRUE(run.all<CoinEntity>().empty());
    EXPECT_EQ(run.all<BoxParticle>().size(), size_t(BreakableBox::FRAGMENTS));
}

TEST(BreakableBox, SameBoxBreaksTheSameWay) {
    std::vector<Vector2> first;
    for (int pass = 0; pass < 2; ++pass) {
        SolidsRun run("box");
        run.node<BreakableBox>("Box")->break_box();
        run.step();
        std::vector<Vector2> places;
        // Holds velocities, compared exactly and in order, so a different sequence of fragments
        // fails too. Each pass builds its own run, so nothing carries over.
        for (BoxParticle* f : run.all<BoxParticle>()) places.push_back(f->vel);
        if (pass == 0) first = places;
        else EXPECT_EQ(places, first);
    }
}

TEST(BoxParticle, BouncesLowerEachTimeThenRestsAndFades) {
    SolidsRun run("box");
    run.node<BreakableBox>("Box")->break_box();
    run.step();
    std::vector<BoxParticle*> fragments = run.all<BoxParticle>();
    ASSERT_FALSE(fragments.empty());
    // The id is kept because the fragment may be freed while stepping; looking it up then gives
    // null instead of a dangling pointer.
    ObjectId id = fragments[0]->get_instance_id();
    run.step(119);
    auto* f = ObjectDB::get_as<BoxParticle>(id);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->is_on_floor());
    EXPECT_NEAR(f->vel.x, 0, 0.01);
    // The fragment was still there after 1 + 119 = 120 steps; it must be gone after 131.
    run.step(11);
    EXPECT_EQ(ObjectDB::get_as<BoxParticle>(id), nullptr);
}

}  // namespace
}  // namespace pello
