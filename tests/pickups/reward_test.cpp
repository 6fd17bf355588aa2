// Bottles, nozzle boxes and their pickups, twirl hearts and shines, played through a room.

#include <gtest/gtest.h>

#include "engine/render/color_rect.h"
#include "game/classes/console/console.h"
#include "game/classes/pickup/aquapak_box/aquapak_box.h"
#include "game/classes/pickup/heart/twirl_heart.h"
#include "game/classes/pickup/shine/shine.h"
#include "game/classes/player/player_camera.h"
#include "tests/pickups/pickup_fixture.h"

namespace pello {
namespace {

using testing::PickupRun;

TEST(Bottle, RefillsUpToAFullPack) {
    struct Case {
        double water;
        double after;
    };
    // A bottle adds 15 and the result stops at 100: 50 becomes 65, while 90 would reach 105 and is
    // held at 100. Each case loads the room anew because collecting removes the bottle.
    for (Case c : {Case{50, 65}, {90, 100}, {100, 100}, {0, 15}}) {
        PickupRun run("rewards");
        run.player()->pack.water = c.water;
        run.touch("Bottle1");
        EXPECT_FALSE(run.has("Bottle1")) << "collected even when full";
        EXPECT_DOUBLE_EQ(run.player()->pack.water, c.after) << "from " << c.water;
    }
}

TEST(Bottle, CollectSoundOutlivesTheBottle) {
    PickupRun run("rewards");
    run.touch("Bottle1", 1);
    // The lookup finds only direct children of Main by this name, so a sound still inside the
    // bottle would not count.
    EXPECT_TRUE(run.has("SFXCollect")) << "handed to Main";
    run.step(120);
    EXPECT_FALSE(run.has("SFXCollect")) << "removed once it has finished";
}

TEST(AquapakBox, FallingOntoItGrantsTheNozzleAndReleasesItsPickup) {
    PickupRun run("rewards");
    PlayerCharacter* p = run.player();
    auto* box = run.find<AquapakBox>("AquapakBox1");
    ASSERT_TRUE(box);
    p->set_global_position(box->get_global_position() + Vector2(0, -40));
    bool opened = false;
    // Stops on the very step that grants the nozzle, so the bump speed is read below before
    // another step can change it.
    for (int i = 0; i < 30 && !opened; ++i) {
        run.step();
        opened = p->pack.collected_nozzles[0];
    }
    ASSERT_TRUE(opened);
    EXPECT_DOUBLE_EQ(p->vel.y, AquapakBox::BUMP_VEL_Y);
    // Here 0 means that no nozzle is equipped, whereas index 0 of collected_nozzles is the flag
    // for the hover nozzle, so the two numberings must not be mixed.
    EXPECT_EQ(p->pack.current_nozzle, 0) << "equipped only when the pickup is collected";
    EXPECT_FALSE(box->is_monitoring());
    // Lowered so that the refill to 100 by the pickup can be seen.
    p->pack.water = 20;
    // The pickup falls to the ground below the box, where the player lands on it.
    for (int i = 0; i < 120 && p->pack.current_nozzle == 0; ++i) run.step();
    EXPECT_EQ(p->pack.current_nozzle, Singleton::HOVER);
    EXPECT_DOUBLE_EQ(p->pack.water, 100);
    run.step(60);
    EXPECT_FALSE(run.has("AquapakBox1")) << "gone once its open animation has played";
}

TEST(AquapakBox, RisingFastThroughItDoesNothing) {
    PickupRun run("rewards");
    PlayerCharacter* p = run.player();
    auto* box = run.find<AquapakBox>("AquapakBox1");
    ASSERT_TRUE(box);
    // Feet 2 pixels under the box, rising at 6 pixels per step.
    p->set_global_position(box->get_global_position() + Vector2(0, 12 + 13 + 2));
    // At 6 pixels a step the gap of 2 closes within the first step, so the three steps below do
    // bring the player into the box, and it is the upward motion that keeps it shut.
    p->vel.y = -6;
    p->off_ground();
    run.step(3);
    EXPECT_FALSE(p->pack.collected_nozzles[0]);
    EXPECT_TRUE(box->is_monitoring());
}

TEST(AquapakBox, InvalidNozzleIsReported) {
    PickupRun run("bad_box");
    Console* console = run.console();
    ASSERT_TRUE(console);
    // No step is run first, so the message has to be logged while the room is being set up.
    EXPECT_NE(console->log_text.find("[color=#f28d7c]Invalid nozzle type![/color]"), std::string::npos);
    EXPECT_EQ(AquapakBox::nozzle_label(7), "");
    EXPECT_EQ(AquapakBox::pickup_scene(Singleton::TURBO), "res://classes/pickup/aquapak_box/aquapak_pickup_turbo.scene");
}

TEST(TwirlHeart, HealsOnePointEveryThirtyOneStepsUntilFull) {
    PickupRun run("rewards");
    PlayerCharacter* p = run.player();
    p->health.hp = 5;
    auto* heart = run.find<TwirlHeart>("TwirlHeart1");
    ASSERT_TRUE(heart);
    p->set_global_position(heart->get_global_position());
    // Slot 0 is for reaching 6 points, slot 1 for 7 and slot 2 for 8; -1 marks a point never
    // gained.
    int healed_at[3] = {-1, -1, -1};
    for (int i = 0; i < 100; ++i) {
        const int before = p->health.hp;
        run.step();
        // The range check keeps an unexpected health value from writing outside the array: 9 would
        // give slot 3 and is skipped.
        if (p->health.hp > before && p->health.hp - 6 >= 0 && p->health.hp - 6 < 3) healed_at[p->health.hp - 6] = i;
        // Walk off after the first point: the heart keeps healing.
        if (i == 5) p->set_global_position(Vector2(0, -1));
    }
    EXPECT_EQ(p->health.hp, 8);
    ASSERT_GE(healed_at[0], 0);
    EXPECT_EQ(healed_at[1] - healed_at[0], 31);
    EXPECT_EQ(healed_at[2] - healed_at[1], 31);
    EXPECT_FALSE(heart->crossed_item) << "done once health is full";
    EXPECT_EQ(heart->timer, TwirlHeart::HEAL_INTERVAL);
    EXPECT_TRUE(run.has("TwirlHeart1")) << "the heart stays";
}

TEST(Shine, LocksThePlayerOntoItOnceAndDimsTheView) {
    PickupRun run("rewards");
    PlayerCharacter* p = run.player();
    auto* shine = run.find<Shine>("Shine1");
    ASSERT_TRUE(shine);
    auto* camera = p->get_node_as<PlayerCamera>("Camera");
    ASSERT_TRUE(camera);
    const double zoom = camera->target_zoom;
    // Starting 4 pixels to the left lets the check on collect_pos_final tell the shine's position
    // from the player's own.
    const Vector2 from = shine->get_global_position() + Vector2(-4, 0);
    p->set_global_position(from);
    run.step(1);
    ASSERT_TRUE(p->locked);
    EXPECT_EQ(p->collect_pos_final, shine->get_global_position());
    EXPECT_DOUBLE_EQ(camera->target_zoom, zoom / 2);
    EXPECT_EQ(p->get_z_index(), Shine::FRONT_Z);
    // Gives the cover time to fade in to its final alpha.
    run.step(12);
    auto* cover = dynamic_cast<ColorRect*>(shine->find_node("Cover"));
    ASSERT_TRUE(cover);
    EXPECT_NEAR(cover->get_color().a, Shine::COVER_ALPHA, 1e-6);
    // A second touch does nothing: the zoom is not halved again.
    p->set_global_position(shine->get_global_position());
    run.step(3);
    // A second halving would leave a quarter of the starting zoom.
    EXPECT_DOUBLE_EQ(camera->target_zoom, zoom / 2);
    // By now 16 steps have run since the first touch. A count restarted by the second touch would
    // be about 3, so passing 10 shows that the collection carried on undisturbed.
    EXPECT_GT(p->collect_frames, 10);
}

}  // namespace
}  // namespace pello
