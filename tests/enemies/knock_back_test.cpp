// Knock-back: an enemy that touches the player shoves it away, 4 pixels a step to the side
// and up, and the shove carries the player clear of the enemy that gave it, from either
// side, instead of leaving it pressed against the enemy (and later bounced off it as if it
// had stomped it).

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/object_db.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "game/classes/entity/enemy/entity_enemy.h"
#include "game/classes/entity/enemy/glubfin/glubfin.h"
#include "game/classes/entity/enemy/klonder/klonder.h"
#include "tests/enemies/enemy_fixture.h"

namespace pello {
namespace {

using testing::EnemyRun;

// The steps after a shove each carry the player at least `least` pixels further from the
// hazard's side; once the hurt is over the player stands clear of it.
void expect_carried_clear(EnemyRun& run, int side, double least, ObjectId hazard_id, double clear) {
    double x = run.p->get_global_position().x;
    for (int i = 0; i < 4; ++i) {
        run.step();
        const double moved = (run.p->get_global_position().x - x) * side;
        EXPECT_GT(moved, least) << "step " << i + 1 << " after the shove";
        x = run.p->get_global_position().x;
    }
    run.step_until([&] { return run.p->state != PlayerCharacter::HURT; }, 120);
    EXPECT_FALSE(run.p->bouncing) << "never bounced off the enemy that shoved it";
    auto* hazard = ObjectDB::get_as<Node2D>(hazard_id);
    ASSERT_TRUE(hazard) << "the enemy that shoved the player is still there";
    EXPECT_GT((run.p->get_global_position().x - hazard->get_global_position().x) * side, clear);
}

TEST(KnockBack, TheShoveCarriesThePlayerClearOfTheEnemyFromEitherSide) {
    // The walkers come to the player as well as the player to them; the winged Tortel only
    // hangs where it flies (its wings above the player's head, its body at the player's), so
    // the player walks into it.
    struct Kind {
        const char* scene;
        bool walks;
        double y;
    };
    for (Kind kind : {Kind{"grubbet/grubbet", true, 10}, Kind{"tortel/tortel", true, 10},
                      Kind{"kablit/kablit", true, 10}, Kind{"tortel/paratortel", false, -10}}) {
        for (int side : {-1, 1}) {
            for (bool player_walks : {false, true}) {
                if (!kind.walks && !player_walks) continue;
                SCOPED_TRACE(std::string(kind.scene) + (side < 0 ? " from the left" : " from the right") +
                             (player_walks ? ", the player walking in" : ", the enemy walking in"));
                EnemyRun run("knock_back");
                std::string error;
                std::unique_ptr<Node> node =
                    load_scene(std::string("classes/entity/enemy/") + kind.scene, ResourceCache::get(), &error);
                ASSERT_TRUE(node) << error;
                auto* hazard = dynamic_cast<Node2D*>(node.get());
                ASSERT_TRUE(hazard);
                auto* e = dynamic_cast<EntityEnemy*>(node.get());
                const ObjectId hazard_id = hazard->get_instance_id();
                hazard->set_position(Vector2(0, kind.y));
                run.main()->add_child(std::move(node));
                run.place_player(Vector2(side * 40.0, -1));
                run.step(2);
                if (player_walks) run.press(side < 0 ? "right" : "left");
                ASSERT_TRUE(run.step_until([&] { return run.p->health.hp < 8; }, 300));
                run.release("right");
                run.release("left");
                ASSERT_EQ(run.p->state, PlayerCharacter::HURT);
                ASSERT_EQ(run.p->vel.x, 4.0 * side) << "shoved away from the enemy";
                expect_carried_clear(run, side, 3, hazard_id, 16);
                if (e && ObjectDB::get(hazard_id)) {
                    EXPECT_FALSE(e->stomped);
                }
            }
        }
    }
}

TEST(KnockBack, AKlonderThatLandsBesideThePlayerShovesItClearOfTheBlock) {
    // The block is a solid moved by position: it comes down overlapping the player's side, so
    // a shove that collided with it would start stuck.
    for (int side : {-1, 1}) {
        SCOPED_TRACE(side < 0 ? "the player on the left" : "the player on the right");
        EnemyRun run("knock_back");
        std::string error;
        std::unique_ptr<Node> node = load_scene("classes/entity/enemy/klonder/klonder", ResourceCache::get(), &error);
        ASSERT_TRUE(node) << error;
        auto* klonder = dynamic_cast<Klonder*>(node.get());
        ASSERT_TRUE(klonder);
        klonder->set_position(Vector2(0, -70));
        const ObjectId id = klonder->get_instance_id();
        run.main()->add_child(std::move(node));
        run.place_player(Vector2(side * 12.0, -1));
        ASSERT_TRUE(run.step_until([&] { return run.p->health.hp < 8; }, 300));
        EXPECT_EQ(run.p->health.hp, 8 - Klonder::DAMAGE);
        ASSERT_EQ(run.p->state, PlayerCharacter::HURT);
        EXPECT_EQ(run.p->vel.x, 4.0 * side) << "shoved away from the block";
        expect_carried_clear(run, side, 3, id, 16);
    }
}

TEST(KnockBack, AGlubfinShovesASwimmingPlayerAwayFromEitherSide) {
    for (int side : {-1, 1}) {
        SCOPED_TRACE(side < 0 ? "the player on the left" : "the player on the right");
        EnemyRun run("glubfin");
        auto* fish = run.find<Glubfin>("Glubfin");
        ASSERT_TRUE(fish);
        run.place_player(fish->get_global_position() + Vector2(side * 40.0, 0));
        ASSERT_TRUE(run.step_until([&] { return run.p->health.hp < 8; }, 600));
        ASSERT_EQ(run.p->state, PlayerCharacter::HURT);
        EXPECT_GT(run.p->vel.x * side, 0) << "shoved away from the fish";
        const ObjectId id = fish->get_instance_id();
        expect_carried_clear(run, side, 0, id, 8);
        if (ObjectDB::get(id)) {
            EXPECT_FALSE(fish->stomped);
        }
    }
}

}  // namespace
}  // namespace pello
