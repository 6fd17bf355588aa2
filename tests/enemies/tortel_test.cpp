// Tortels, their shells and the winged paratortel: turning into shells, the patrol, kicks,
// wall bounces, shells knocking other enemies over, and losing the wings.

#include <algorithm>
#include <cmath>

#include "engine/core/object_db.h"
#include "game/classes/entity/enemy/grubbet/grubbet.h"
#include "game/classes/entity/enemy/tortel/paratortel.h"
#include "game/classes/entity/enemy/tortel/tortel.h"
#include "game/classes/entity/enemy/tortel/tortel_shell.h"
#include "tests/enemies/enemy_fixture.h"

namespace pello {
namespace {

using testing::EnemyRun;

// The shell made last (the one not named "TortelShell" in the room).
TortelShell* new_shell(EnemyRun& run) {
    for (Node* c : run.main()->get_children()) {
        // Tells the shells apart by name alone, so it depends on the room's shell keeping the name
        // "TortelShell". The first other shell found is returned, which is enough while a test
        // makes just one.
        if (auto* s = dynamic_cast<TortelShell*>(c); s && c->get_name() != "TortelShell") return s;
    }
    return nullptr;
}

// The player really falls 70 pixels onto the Tortel here, so the collision areas are exercised
// too, where other tests call the handler themselves.
TEST(Tortel, AStompLeavesAShellAtRestAndBouncesThePlayer) {
    EnemyRun run("shells");
    auto* t = run.find<Tortel>("Tortel");
    ASSERT_TRUE(t);
    EnemyRun::blind(t);
    t->speed = 0;  // stays under the falling player
    run.step(3);
    // The Tortel is replaced by its shell and freed, so its disappearance is watched through the
    // id and t is not read afterwards.
    const ObjectId id = t->get_instance_id();
    run.place_player(t->get_global_position() + Vector2(0, -70));
    ASSERT_TRUE(run.step_until([&] { return ObjectDB::get(id) == nullptr; }, 60));
    EXPECT_EQ(run.p->health.hp, 8);
    EXPECT_LT(run.p->vel.y, -4) << "bounced";
    TortelShell* shell = new_shell(run);
    ASSERT_TRUE(shell);
    EXPECT_DOUBLE_EQ(shell->vel.x, 0);
}

TEST(Tortel, AStrikeSendsTheShellAwayFromThePlayer) {
    for (double side : {-1.0, 1.0}) {
        EnemyRun run("shells");
        auto* t = run.find<Tortel>("Tortel");
        ASSERT_TRUE(t);
        run.step(3);
        // Copied as a value because the Tortel has turned into a shell by the time the positions
        // are compared.
        const Vector2 at = t->get_position();
        run.hold_player_at(t->get_global_position() + Vector2(20 * side, -4));
        run.p->state = PlayerCharacter::SPIN;
        run.p->spin.spin_frames = 10;
        t->_on_HurtboxStrike_body_entered(run.p);
        t->_on_HurtboxStrike_body_entered(run.p);  // once only
        run.step();
        int shells = 0;
        for (Node* c : run.main()->get_children()) shells += c->is_class("TortelShell");
        EXPECT_EQ(shells, 2) << "the room's shell and one new one";
        TortelShell* shell = new_shell(run);
        ASSERT_TRUE(shell);
        EXPECT_NEAR(shell->get_position().y, at.y + 7.5, 1);
        // The shell has already had a step to slide at about 5 pixels, so x gets a tolerance of 6
        // where y gets 1.
        EXPECT_NEAR(shell->get_position().x, at.x, 6);
        // Multiplying by side folds both directions into one check: with the player on the right
        // (side 1) a speed of -5 gives -5, and on the left (side -1) a speed of 5 gives -5 as
        // well.
        EXPECT_LT(shell->vel.x * side, -4.9) << "away from the player";
    }
}

TEST(Tortel, GreenWalksOffLedgesRedTurnsBothPatrolWithin100Pixels) {
    EnemyRun run("ledges");
    auto* green = run.find<Tortel>("TortelGreen");
    auto* red = run.find<Tortel>("TortelRed");
    ASSERT_TRUE(green && red);
    EXPECT_EQ(green->edge_check, nullptr);
    EXPECT_NE(red->edge_check, nullptr);
    run.step(200);
    EXPECT_GT(green->get_global_position().y, 100) << "walked off its platform";
    EXPECT_LT(std::abs(red->get_global_position().y - 2.5), 2) << "still on its platform";

    EnemyRun open("shells");
    auto* t = open.find<Tortel>("Tortel");
    ASSERT_TRUE(t);
    // A Tortel that noticed the player would chase it, and the span measured would no longer be
    // that of the patrol.
    EnemyRun::blind(t);
    const double start = t->get_global_position().x;
    double lo = start, hi = start;
    // From the start to one end and back to the other is about 101 + 202 = 303 pixels, so 600
    // steps at roughly a pixel each are enough to reach both turning points.
    for (int i = 0; i < 600; ++i) {
        open.step();
        lo = std::min(lo, t->get_global_position().x);
        hi = std::max(hi, t->get_global_position().x);
    }
    // The Tortel turns once it has passed the 100 pixel limit, hence 101 with a little slack.
    EXPECT_NEAR(hi - start, 101, 2);
    EXPECT_NEAR(start - lo, 101, 2);
}

TEST(TortelShell, AKickSlidesAtFiveSlowsAndBouncesOffTheWall) {
    EnemyRun run("shells");
    auto* shell = run.find<TortelShell>("TortelShell");
    ASSERT_TRUE(shell);
    run.step(3);
    // The Grubbet stands where a shell sliding right would hit it, as the next test relies on;
    // here the shell has to reach the wall undisturbed.
    run.find<Node2D>("Grubbet")->queue_free();
    run.p->set_global_position(shell->get_global_position() + Vector2(-14, -4));
    shell->_on_HurtboxStrike_body_entered(run.p);
    EXPECT_DOUBLE_EQ(shell->vel.x, 5);
    EXPECT_FALSE(shell->struck) << "a kicked shell still hurts";
    run.park_player_away();
    run.step();
    // One step of slowing: 5 * 0.99375 = 4.96875.
    EXPECT_NEAR(shell->vel.x, 5 * 0.99375, 1e-9);
    double before_wall = 0;
    // Keeps the last speed seen before the turn. The bouncing step slows the shell as usual and
    // flips the sign, so a shell at 4 would come back at -3.975.
    ASSERT_TRUE(run.step_until([&] {
        if (shell->vel.x < 0) return true;
        before_wall = shell->vel.x;
        return false;
    }, 200));
    EXPECT_NEAR(shell->vel.x, -before_wall * 0.99375, 1e-6) << "same speed back";
    EXPECT_TRUE(shell->mirror);
}

TEST(TortelShell, ASlidingShellKnocksOtherEnemiesOver) {
    EnemyRun run("shells");
    auto* shell = run.find<TortelShell>("TortelShell");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(shell && g);
    EnemyRun::blind(g);
    run.step(3);
    EXPECT_FALSE(g->struck) << "a shell at rest is harmless";
    // Set directly instead of by a kick, so the player plays no part in what happens to the
    // Grubbet.
    shell->vel.x = 5;
    ASSERT_TRUE(run.step_until([&] { return g->struck || g->stomped; }, 80));
    EXPECT_GT(g->vel.x, 0) << "thrown away from the shell";
}

TEST(TortelShell, AStompedShellSlidesAwayAndNeverHurts) {
    EnemyRun run("shells");
    auto* shell = run.find<TortelShell>("TortelShell");
    ASSERT_TRUE(shell);
    run.step(3);
    run.p->set_global_position(shell->get_global_position() + Vector2(-3, -30));
    shell->_on_HurtboxStomp_area_entered(run.p->feet_area());
    EXPECT_TRUE(shell->stomped);
    EXPECT_DOUBLE_EQ(run.p->vel.y, -5);
    EXPECT_DOUBLE_EQ(shell->vel.x, 5);
    // The touch is forced through the handler, so the unchanged health comes from the shell having
    // been stomped and not from the player being out of reach.
    shell->_on_Hitbox_body_entered(run.p);
    EXPECT_EQ(run.p->health.hp, 8);
}

TEST(Paratortel, LandedOnItDropsATortelSpunIntoItBecomesAShell) {
    struct Case {
        const char* what;
        int state;
        // The player's vertical speed on contact; y grows downward, so -3 is rising and 2 is
        // falling.
        double vel_y;
        const char* becomes;  // null: nothing happens
    };
    const Case cases[] = {
        {"rising fast", PlayerCharacter::NEUTRAL, -3, nullptr},
        {"falling", PlayerCharacter::NEUTRAL, 2, "Tortel"},
        {"spinning", PlayerCharacter::SPIN, 2, "TortelShell"},
    };
    for (const Case& c : cases) {
        EnemyRun run("paratortel");
        auto* para = run.find<Paratortel>("Paratortel");
        ASSERT_TRUE(para);
        run.step(2);
        run.hold_player_at(para->get_global_position() + Vector2(-4, -30));
        run.p->state = c.state;
        run.p->spin.spin_frames = 10;
        run.p->vel = Vector2(1, c.vel_y);
        para->_on_TopCollision_body_entered(run.p);
        run.step();
        const int tortels = run.count("Tortel"), shells = run.count("TortelShell");
        if (!c.becomes) {
            // The Paratortel is still in the room, so a sum of 0 also relies on count not taking
            // it for a Tortel.
            EXPECT_EQ(tortels + shells, 0) << c.what;
            EXPECT_TRUE(para->is_visible()) << c.what;
            EXPECT_DOUBLE_EQ(run.p->vel.y, c.vel_y) << c.what;
        } else if (std::string(c.becomes) == "Tortel") {
            EXPECT_EQ(tortels, 1) << c.what;
            EXPECT_DOUBLE_EQ(run.p->vel.y, -5.5) << c.what;
            EXPECT_NEAR(run.p->vel.x, 1.2, 1e-9) << c.what;
            // The Paratortel is hidden at this point but not yet freed, which is why para can
            // still be read a step after the landing.
            EXPECT_FALSE(para->is_visible()) << c.what;
        } else {
            EXPECT_EQ(shells, 1) << c.what;
            EXPECT_DOUBLE_EQ(run.p->vel.y, -5) << c.what;
            // The player was held 4 pixels to the left, so the shell leaves to the right.
            EXPECT_DOUBLE_EQ(run.first<TortelShell>("TortelShell")->vel.x, 5) << c.what;
        }
    }
}

TEST(Paratortel, TouchingItHurtsUnlessDiving) {
    for (int state : {PlayerCharacter::NEUTRAL, PlayerCharacter::DIVE}) {
        EnemyRun run("paratortel");
        auto* para = run.find<Paratortel>("Paratortel");
        ASSERT_TRUE(para);
        run.p->set_global_position(para->get_global_position() + Vector2(-10, 0));
        run.p->state = state;
        // No step is run before the health is read, so the result comes from this one call.
        para->_on_Damage_body_entered(run.p);
        EXPECT_EQ(run.p->health.hp, state == PlayerCharacter::DIVE ? 8 : 7) << state;
    }
}

}  // namespace
}  // namespace pello
