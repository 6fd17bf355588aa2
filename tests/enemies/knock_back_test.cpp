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
#include "tests/enemies/enemy_fixture.h"

namespace pello {
namespace {

using testing::EnemyRun;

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
                ASSERT_TRUE(run.step_until([&] { return run.p->hp < 8; }, 300));
                run.release("right");
                run.release("left");
                ASSERT_EQ(run.p->state, PlayerCharacter::HURT);
                ASSERT_EQ(run.p->vel.x, 4.0 * side) << "shoved away from the enemy";
                double x = run.p->get_global_position().x;
                for (int i = 0; i < 4; ++i) {
                    run.step();
                    const double moved = (run.p->get_global_position().x - x) * side;
                    EXPECT_GT(moved, 3) << "step " << i + 1 << " after the shove";
                    x = run.p->get_global_position().x;
                }
                run.step_until([&] { return run.p->state != PlayerCharacter::HURT; }, 120);
                EXPECT_FALSE(run.p->bouncing) << "never bounced off the enemy that shoved it";
                hazard = ObjectDB::get_as<Node2D>(hazard_id);
                ASSERT_TRUE(hazard) << "the enemy that shoved the player is still there";
                if (e) {
                    EXPECT_FALSE(e->stomped);
                }
                EXPECT_GT((run.p->get_global_position().x - hazard->get_global_position().x) * side, 16);
            }
        }
    }
}

}  // namespace
}  // namespace pello
