// The Kablit: the fuse lit by spotting the player, the blast 240 steps later, the blast
// of a struck Kablit where it lands, and the blast hurting only while it grows.

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/object_db.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/entity/enemy/kablit/explosion.h"
#include "game/classes/entity/enemy/kablit/kablit.h"
#include "game/classes/pickup/coin/coin_entity.h"
#include "tests/enemies/enemy_fixture.h"

namespace pello {
namespace {

using testing::EnemyRun;

// Follows a Kablit to its blast by both routes, the burning fuse and the strike, then looks at the
// blast by itself. The Kablit is freed when it blows up, so the tests keep its ObjectId and look
// the Explosion up by class name instead of reading the old pointer. The stomp and strike cases
// call the hurtbox handlers directly after setting up the player, while the fuse case relies on
// the room's own stepping.
TEST(Kablit, ExplodesExactly240StepsAfterSpottingThePlayer) {
    EnemyRun run("kablit");
    auto* k = run.find<Kablit>("Kablit");
    ASSERT_TRUE(k);
    run.step(3);
    EXPECT_FALSE(k->_is_lit);
    run.p->health.invuln_frames = 100000;
    run.hold_player_at(k->get_global_position() + Vector2(-80, -6));
    const ObjectId id = k->get_instance_id();
    int steps = 0, buildup_at = -1;
    while (steps < 400 && ObjectDB::get(id) && !k->_is_lit) run.step();
    // Lit as the step that noticed the player ended: the fuse burns from the next one.
    EXPECT_EQ(k->_fuse_time, Kablit::FUSE_DURATION);
    while (steps < 400 && run.count("Explosion") == 0) {
        // Read before the step, so the 42 expected below means the sound was playing once 42 steps
        // of fuse had burned. Only the first sighting is kept.
        if (buildup_at < 0 && k->sfx_buildup->is_playing()) buildup_at = steps;
        run.step();
        ++steps;
    }
    EXPECT_EQ(steps, 240);
    EXPECT_EQ(buildup_at, 42);
    EXPECT_EQ(run.count("Explosion"), 1);
    run.step();
    EXPECT_EQ(ObjectDB::get(id), nullptr);
    EXPECT_EQ(run.count("CoinEntity"), 2);
}

TEST(Kablit, AStruckKablitExplodesWhereItLandsUnlit) {
    EnemyRun run("kablit");
    auto* k = run.find<Kablit>("Kablit");
    ASSERT_TRUE(k);
    EnemyRun::blind(k);
    run.step(3);
    run.p->set_global_position(k->get_global_position() + Vector2(-30, -6));
    run.p->state = PlayerCharacter::SPIN;
    run.p->spin.spin_frames = 10;
    k->_on_HurtboxStrike_body_entered(run.p);
    EXPECT_TRUE(k->struck);
    EXPECT_FALSE(k->fuse->is_visible());
    run.park_player_away();
    const ObjectId id = k->get_instance_id();
    double last_x = 0;
    // The id is checked before k is touched, because k dangles once the Kablit is gone. last_x
    // therefore holds its position after the last step it survived. The limit of 90 steps is well
    // short of the 240 step fuse, so a burning fuse could not cause this blast.
    ASSERT_TRUE(run.step_until([&] {
        if (!ObjectDB::get(id)) return true;
        EXPECT_FALSE(k->_is_lit);
        last_x = k->get_global_position().x;
        return false;
    }, 90));
    ASSERT_EQ(run.count("Explosion"), 1);
    EXPECT_GT(last_x, 20) << "thrown before it blew up";
    EXPECT_NEAR(run.first<Explosion>("Explosion")->get_global_position().x, last_x, 6);
}

TEST(Kablit, AStompNeitherDefeatsNorBounces) {
    EnemyRun run("kablit");
    auto* k = run.find<Kablit>("Kablit");
    ASSERT_TRUE(k);
    k->_on_HurtboxStomp_area_entered(run.p->feet_area());
    EXPECT_FALSE(k->stomped);
    EXPECT_FALSE(run.p->bouncing);
}

TEST(Explosion, HurtsOnlyThoseEnteringWhileItGrows) {
    for (int enter_frame : {2, 5}) {
        EnemyRun run("kablit");
        // With the room's own Kablit gone, the blast loaded below is what can cost the player
        // health.
        run.find<Node>("Kablit")->queue_free();
        std::unique_ptr<Node> made = load_scene(Explosion::SCENE, ResourceCache::get());
        auto* blast = dynamic_cast<Explosion*>(made.get());
        ASSERT_TRUE(blast);
        blast->set_position(Vector2(0, 0));
        // The tree takes ownership here; blast stays usable as a plain pointer until the explosion
        // removes itself.
        run.main()->add_child(std::move(made));
        auto* picture = dynamic_cast<AnimatedSprite*>(blast->get_node("AnimatedSprite"));
        ASSERT_TRUE(run.step_until([&] { return picture->get_frame() >= enter_frame; }, 60));
        run.hold_player_at(Vector2(6, 0));
        run.step(2);
        // One point is lost from 8 when the entering frame is below HARMLESS_FRAME, none
        // otherwise, so the expectation moves with that constant.
        EXPECT_EQ(run.p->health.hp, enter_frame < Explosion::HARMLESS_FRAME ? 7 : 8)
            << "entering at frame " << enter_frame;
        run.step(60);
        EXPECT_EQ(run.count("Explosion"), 0) << "gone at frame 10";
    }
}

}  // namespace
}  // namespace pello
