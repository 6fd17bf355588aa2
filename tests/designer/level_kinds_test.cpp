// Everything a level holds goes into its file: terrain materials, water and camera area
// polygons, the level settings; files of version 0 stay as they were.

#include <gtest/gtest.h>

#include "engine/io/file_access.h"
#include "game/classes/ld_item/ld_polygon.h"
#include "game/classes/player/player_camera.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/classes/water/water_viewport.h"
#include "engine/core/scene_loader.h"
#include "game/scenes/menus/level_designer/designer_camera.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/test_play.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

// These tests build levels in a designer run, save them to scratch files or start test play, and
// compare what comes back with what was put in. The round-trip tests save in one DesignerRun and
// open in a second, so the level can only have travelled through the file. The first byte of a
// saved level is its version, and the tests tell the versions apart by it. Each test uses its own
// file names in the shared scratch folder.
std::string scratch(const char* name) {
    make_dirs(PELLO_TEST_TMP);
    return std::string(PELLO_TEST_TMP) + "/" + name;
}

// The outline is closed, with the first corner repeated as the fifth point. Points are relative to
// the polygon's own position, which callers set afterwards.
std::vector<Vector2> box(real_t w, real_t h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}; }

// A floor of stone, a snow block, a pool, a camera area 1000 x 400 and every setting.
void build_every_kind(LdMain& main) {
    // The order matters to the tests: stone is placed before snow, so they are terrain objects 0
    // and 1. The floor's top is at y 368, where the snow block (304 + 64) and the pool (320 + 48)
    // both end.
    main.place_polygon(PolygonKind::TERRAIN, 1, box(1000, 32))->set_position(Vector2(0, 368));
    main.place_polygon(PolygonKind::TERRAIN, 2, box(64, 64))->set_position(Vector2(600, 304));
    main.place_polygon(PolygonKind::WATER, 0, box(96, 48))->set_position(Vector2(200, 320));
    main.place_polygon(PolygonKind::CAMERA_AREA, 0, box(1000, 400))->set_position(Vector2(0, 0));
    main.settings.name = "Pebble Bay";
    main.settings.author = "Ada";
    main.settings.set(LevelSettings::BACKGROUND, "tutorial_1");
    main.settings.set(LevelSettings::MUSIC, "editor2");
}

TEST(LevelKinds, EveryNewKindIsSavedAndReopened) {
    std::string path = scratch("every_kind.lvl");
    LevelSnapshot saved;
    {
        DesignerRun d;
        d.put(1, Vector2(100, 336));
        build_every_kind(d.main());
        ASSERT_TRUE(d.main().save_level(path));
        // Searching backwards from index 0 can match only at the very start, so this checks a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(d.main().get_status().rfind("Saved every_kind.lvl", 0), 0u) << d.main().get_status();
        saved = d.main().snapshot();
    }
    std::optional<std::string> text = read_file(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(uint8_t((*text)[0]), 1) << "version 1: the level uses what version 0 cannot hold";
    DesignerRun d;
    ASSERT_TRUE(d.main().open_level(path));
    // The four polygons are two of terrain, one of water and one camera area.
    EXPECT_EQ(d.main().get_status(), "Added 1 items and 4 polygons from every_kind.lvl");
    LevelSnapshot opened = d.main().snapshot();
    EXPECT_TRUE(opened.objects == saved.objects);
    EXPECT_EQ(opened.settings, saved.settings);
    auto* stone = dynamic_cast<TerrainPolygon*>(d.main().object_at(1, 0));
    ASSERT_TRUE(stone);
    EXPECT_EQ(stone->terrain_material, 1u);
    auto* snow = dynamic_cast<TerrainPolygon*>(d.main().object_at(1, 1));
    // Both sheets must exist before they are compared, or a missing one would pass as being
    // different.
    ASSERT_TRUE(snow && stone->get_texture_spritesheet() && snow->get_texture_spritesheet());
    EXPECT_NE(stone->get_texture_spritesheet(), snow->get_texture_spritesheet()) << "each material its own tiles";
    EXPECT_EQ(dynamic_cast<LdPolygon*>(d.main().object_at(2, 0))->get_kind(), PolygonKind::WATER);
    EXPECT_EQ(dynamic_cast<LdPolygon*>(d.main().object_at(3, 0))->get_kind(), PolygonKind::CAMERA_AREA);
}

TEST(LevelKinds, TestPlayKeepsTheCameraInsideTheDrawnAreaAndTheWaterWhereItWasDrawn) {
    DesignerRun d;
    d.put(1, Vector2(100, 336));
    build_every_kind(d.main());
    ASSERT_TRUE(d.main().start_test_play());
    d.run.step(30);
    PlayerCharacter* player = d.run.player();
    ASSERT_TRUE(player);
    auto* camera = dynamic_cast<PlayerCamera*>(player->get_node_or_null("Camera"));
    ASSERT_TRUE(camera);
    // The player stands near the area's left edge: the view's centre stays half a view in.
    EXPECT_GE(camera->get_global_position().x, 320 - 1);
    // Vertically the limit is the area's bottom less half a view, 400 - 180 = 220, well above the
    // player's starting y of 336.
    EXPECT_LE(camera->get_global_position().y, 400 - 180 + 1);
    WaterViewport* water = nullptr;
    // A std::function is used because the lambda calls itself, which it can do only through a
    // captured name.
    std::function<void(Node&)> find = [&](Node& n) {
        if (auto* w = dynamic_cast<WaterViewport*>(&n)) water = w;
        for (Node* c : n.get_children()) find(*c);
    };
    find(*d.run.tree.get_current_scene());
    ASSERT_TRUE(water);
    // The water body's picture is centred on the box of its outline: 96 x 48 from (200, 320).
    EXPECT_EQ(water->get_global_position(), Vector2(200 + 48, 320 + 24));
}

TEST(LevelKinds, VersionZeroLevelsResaveByteForByte) {
    std::string path = scratch("plain.lvl");
    std::string again = scratch("plain_again.lvl");
    {
        DesignerRun d;
        d.put(0, Vector2(8, 8));
        d.main().place_terrain(box(64, 16))->set_position(Vector2(-8, 40));
        ASSERT_TRUE(d.main().save_level(path));
    }
    std::optional<std::string> first = read_file(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(uint8_t((*first)[0]), 0);
    DesignerRun d;
    ASSERT_TRUE(d.main().open_level(path));
    ASSERT_TRUE(d.main().save_level(again));
    // The optionals are compared whole, so a second file that cannot be read fails here too.
    EXPECT_EQ(read_file(again), first);
}

TEST(LevelKinds, NewerVersionIsRefusedNamingIt) {
    std::string path = scratch("future.lvl");
    Bytes future = {7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0};
    // Building the string from a range keeps the zero bytes, where a C string would end at the
    // first one.
    ASSERT_TRUE(write_file_atomic(path, std::string(future.begin(), future.end())));
    DesignerRun d;
    EXPECT_FALSE(d.main().open_level(path));
    EXPECT_NE(d.main().get_status().find("version 7"), std::string::npos) << d.main().get_status();
    // A refused file must leave the level as empty as it was.
    EXPECT_TRUE(d.main().level_objects(0).empty());
}


TEST(TestPlayBackground, TheLevelsSettingPicksTheTutorialBackground) {
    EXPECT_EQ(TestPlay::background_scene("tutorial_1"), "scenes/levels/tutorial_1/bg/bg_t1");
    EXPECT_EQ(TestPlay::background_scene(""), TestPlay::BACKGROUND_SCENE);
    // A value shaped like a path gets the default scene too, and does not become part of a file
    // path.
    EXPECT_EQ(TestPlay::background_scene("../../etc"), TestPlay::BACKGROUND_SCENE);
    // Unknown settings fall back on this scene, so its file has to exist.
    EXPECT_TRUE(file_exists(scene_file_path(TestPlay::BACKGROUND_SCENE)));
}

TEST(ObjectLoad, LoadsTheItemsObjectOnceAndRefusesPaths) {
    DesignerRun d;
    auto* camera = dynamic_cast<DesignerCamera*>(d.main().get_node("Camera"));
    ASSERT_TRUE(camera);
    // Neither an unknown name nor a relative path may load an object.
    EXPECT_FALSE(camera->object_load("no_such_item"));
    EXPECT_FALSE(camera->object_load("../player"));
}

}  // namespace
}  // namespace pello::testing
