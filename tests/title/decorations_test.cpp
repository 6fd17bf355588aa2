// The title's self-running decorations, stepped frame by frame in the real title scene.

#include <gtest/gtest.h>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/resource_cache.h"
#include "engine/core/texture.h"
#include "engine/render/render_server.h"
#include "game/scenes/menus/title/logo.h"
#include "game/scenes/menus/title/magmoon.h"
#include "game/scenes/menus/title/mushmoon.h"
#include "game/scenes/menus/title/sheen.h"
#include "game/scenes/menus/title/shine_mask.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

class TitleDecorationsTest : public ::testing::Test {
protected:
    // The window of the game's base size, where the figures below are whole pixels.
    void SetUp() override { run.tree.service<RenderServer>().set_window_size(Vector2i(640, 360)); }

    GameRun run{"scenes/menus/title/title"};
    Node* title() const { return run.tree.get_current_scene(); }
    template <typename T>
    T* piece(const char* path) const {
        return dynamic_cast<T*>(title()->get_node_or_null(path));
    }
};

TEST_F(TitleDecorationsTest, LogoLandsAtThreeEighthsOfTheHeightAfter90Frames) {
    Logo* logo = piece<Logo>("Logo");
    ASSERT_NE(logo, nullptr);
    run.step(89);
    EXPECT_LT(logo->get_position().y, 135);
    run.step();
    EXPECT_EQ(logo->get_position(), Vector2(320, 135));
    // The landing flash is half gone 30 frames later.
    run.step(30);
    EXPECT_NEAR(piece<CanvasItem>("Logo/Flash")->get_modulate().a, 0.375, 1e-6);
}

TEST_F(TitleDecorationsTest, SheenSweepsAfterSevenSecondsThenEveryNinePlusTheSweep) {
    ShineMask* shine = piece<ShineMask>("Logo/ShineMask");
    ASSERT_NE(shine, nullptr);
    run.step(420);
    EXPECT_EQ(shine->get_position().x, ShineMask::START_X);
    run.step();
    EXPECT_EQ(shine->get_position().x, ShineMask::START_X + 30);
    run.step(15);
    EXPECT_GT(shine->get_position().x, ShineMask::END_X);
    EXPECT_EQ(shine->countdown, ShineMask::LATER_WAIT);
    run.step(540);
    EXPECT_EQ(shine->get_position().x, ShineMask::START_X);
    run.step();
    EXPECT_EQ(shine->get_position().x, ShineMask::START_X + 30);
}

TEST(TitleMoons, PathsAcrossTheSky) {
    // The lava moon enters at the left edge, peaks at mid width and leaves at the right.
    EXPECT_EQ(Magmoon::position_at(0.1, 640), Vector2(0, 90));
    EXPECT_NEAR(Magmoon::position_at(0.6, 640).y, 45, 1e-9);
    EXPECT_NEAR(Magmoon::position_at(1.1, 640).x, 640, 1e-9);
    // Each season's rise of the mushroom moon starts a tenth of the width further left.
    const Vector2 window(640, 360);
    EXPECT_EQ(Mushmoon::position_at(0, 0, window), Vector2(512, 360));
    EXPECT_EQ(Mushmoon::position_at(0, 1, window), Vector2(448, 360));
    EXPECT_EQ(Mushmoon::position_at(1.5, 0, window), Vector2(416, -180));
}

TEST_F(TitleDecorationsTest, MushroomMoonChangesSeasonAtTheEndOfEachRise) {
    Mushmoon* moon = piece<Mushmoon>("Mushmoon");
    ASSERT_NE(moon, nullptr);
    run.step(599);
    EXPECT_EQ(moon->c, 0);
    run.step();
    EXPECT_EQ(moon->c, 1);
    EXPECT_EQ(moon->p, 0);
}

TEST_F(TitleDecorationsTest, CoverFadesForASecondAndTheTitleSongStartsAtOnce) {
    run.step();
    auto* song = piece<AudioStreamPlayer>("TitleLoop");
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(song->is_playing());
    EXPECT_EQ(song->get_volume_db(), -8);
    ASSERT_NE(piece<CanvasItem>("TitleCover"), nullptr);
    run.step(60);
    EXPECT_EQ(piece<CanvasItem>("TitleCover"), nullptr);
}

// The grotto's waterfall shimmers with a sheen: the band tiles a picture of its own, over
// the same pixels, while the picture every other user shares still clamps at its edges.
TEST(SheenInARoom, TilesItsOwnCopyOfAPictureThatDoesNotRepeat) {
    GameRun run("scenes/levels/lake_1/lake_1_2");
    auto* sheen = dynamic_cast<Sheen*>(run.tree.get_current_scene()->get_node_or_null("FallsSheen"));
    ASSERT_TRUE(sheen);
    ASSERT_TRUE(sheen->get_texture());
    EXPECT_TRUE(sheen->get_texture()->repeat);
    auto shared = ResourceCache::get().load_as<Texture>("res://scenes/levels/lake_1/art/falls_sheen.png");
    ASSERT_TRUE(shared);
    EXPECT_FALSE(shared->repeat);
    EXPECT_NE(shared, sheen->get_texture());
    EXPECT_EQ(shared->get_size(), sheen->get_texture()->get_size());
    // A hundred frames on, the sway has moved it sideways only.
    run.step();
    const Vector2 before = sheen->get_texture_offset();
    run.step(100);
    EXPECT_NE(sheen->get_texture_offset().x, before.x);
    EXPECT_EQ(sheen->get_texture_offset().y, before.y);
}

}  // namespace
}  // namespace pello
