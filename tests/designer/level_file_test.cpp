// Saving, opening and test play: the level survives every round trip.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "game/classes/global/singleton.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/classes/zone/warp_zone.h"
#include "game/scenes/menus/level_designer/test_play.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

std::string scratch(const char* name) {
    make_dirs(PELLO_TEST_TMP);
    return std::string(PELLO_TEST_TMP) + "/" + name;
}

// Two items with changed values and a terrain polygon away from the origin.
void build_level(DesignerRun& d) {
    LdItem* zone = d.put(0, Vector2(40, -16));
    zone->set_property("Size", Variant(Vector2(8, 48)));
    zone->set_property("Scene Path", Variant("scenes/levels/tutorial_1/tutorial_1_1"));
    d.put(1, Vector2(-24, 8));
    TerrainPolygon* poly = d.main().place_terrain({{0, 0}, {96, 0}, {96, 32}, {0, 32}, {0, 0}});
    poly->set_position(Vector2(-32, 16));
    poly->set_z_index(3);
}

struct ItemView {
    int id;
    Dictionary values;
    Vector2 position;
    bool operator==(const ItemView&) const = default;
};

std::vector<ItemView> view(const DesignerRun& d) {
    std::vector<ItemView> out;
    for (LdItem* item : d.items()) out.push_back({item->item_id, item->properties, item->get_position()});
    return out;
}

std::vector<std::vector<Vector2>> polygons_in_level(const Node& terrain) {
    std::vector<std::vector<Vector2>> out;
    for (Node* n : terrain.get_children()) {
        auto* poly = dynamic_cast<TerrainPolygon*>(n);
        if (!poly || poly->is_queued_for_deletion()) continue;
        std::vector<Vector2> points;
        for (Vector2 p : poly->get_polygon()) points.push_back(p + poly->get_position());
        out.push_back(points);
    }
    return out;
}

TEST(LevelFile, AnEmptyDesignerSavesTheNineteenByteLevel) {
    DesignerRun d;
    Bytes expected = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0};
    EXPECT_EQ(d.main().level_bytes(), expected);
}

TEST(LevelFile, SaveThenOpenGivesTheSameLevelByteForByte) {
    std::string path = scratch("round_trip.lvl");
    Bytes saved;
    std::vector<ItemView> items;
    std::vector<std::vector<Vector2>> polygons;
    {
        DesignerRun d;
        build_level(d);
        ASSERT_TRUE(d.main().save_level(path));
        saved = d.main().level_bytes();
        items = view(d);
        polygons = polygons_in_level(*d.main().get_terrain_container());
    }
    std::optional<std::string> file = read_file(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(Bytes(file->begin(), file->end()), saved);

    DesignerRun d;
    ASSERT_TRUE(d.main().open_level(path));
    d.run.step(1);
    EXPECT_EQ(d.main().level_bytes(), saved);
    EXPECT_EQ(view(d), items);
    EXPECT_EQ(polygons_in_level(*d.main().get_terrain_container()), polygons);
    auto* poly = dynamic_cast<TerrainPolygon*>(d.main().get_terrain_container()->get_child(0));
    EXPECT_EQ(poly->get_z_index(), 3);
    EXPECT_EQ(d.items()[0]->get_texture_path(), "res://scenes/menus/level_designer/icons/warp_zone.png");

    // Opening adds to what is there: twice doubles everything.
    ASSERT_TRUE(d.main().open_level(path));
    EXPECT_EQ(d.items().size(), 2 * items.size());
    EXPECT_EQ(polygons_in_level(*d.main().get_terrain_container()).size(), 2u);
}

TEST(LevelFile, FailuresAreReportedAndLoseNothing) {
    DesignerRun d;
    build_level(d);
    LogCapture quiet;
    EXPECT_FALSE(d.main().open_level(scratch("no_such_level.lvl")));
    // A save into a folder that does not exist fails without touching the level.
    EXPECT_FALSE(d.main().save_level(scratch("no_such_dir/level.lvl")));
    EXPECT_EQ(d.items().size(), 2u);
    // A file cut short keeps the records read before the cut.
    Bytes whole = d.main().level_bytes();
    std::string cut_path = scratch("cut.lvl");
    std::string cut(whole.begin(), whole.begin() + 25);
    ASSERT_TRUE(write_file_atomic(cut_path, cut));
    DesignerRun other;
    LogCapture quiet_too;
    EXPECT_FALSE(other.main().open_level(cut_path));
    EXPECT_TRUE(other.items().empty());
}

TEST(TestPlay, ToVarNameLowersAndJoinsWords) {
    EXPECT_EQ(TestPlay::to_var_name("Max Speed"), "max_speed");
    EXPECT_EQ(TestPlay::to_var_name("Is Active"), "is_active");
    EXPECT_EQ(TestPlay::to_var_name("Position"), "position");
}

TEST(TestPlay, BuildsTheObjectsWithTheirValuesAndComesBackIntact) {
    DesignerRun d;
    build_level(d);
    d.put(1, Vector2(160, -40));  // a second start marker: the first one counts
    Bytes before = d.main().level_bytes();
    std::vector<ItemView> items = view(d);
    TerrainPolygon* poly = dynamic_cast<TerrainPolygon*>(d.main().get_terrain_container()->get_child(0));
    ASSERT_TRUE(d.main().start_test_play());
    d.run.step(2);

    EXPECT_TRUE(d.main().in_level);
    EXPECT_EQ(d.run.singleton().ld_buffer, before);
    EXPECT_FALSE(d.main().get_node_or_null("Level"));
    EXPECT_FALSE(d.main().get_node_or_null("UILayer"));
    auto* zone = dynamic_cast<WarpZone*>(d.main().get_node_or_null("Items/WarpZone"));
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->get_position(), Vector2(40, -16));
    EXPECT_EQ(zone->get_size(), Vector2(8, 48));  // "Size" through its field name
    EXPECT_EQ(zone->scene_path, "scenes/levels/tutorial_1/tutorial_1_1");  // "Scene Path" -> scene_path
    EXPECT_EQ(zone->sweep_direction, Vector2(0, 1));  // "Push" -> sweep_direction
    // The same polygon object, moved.
    EXPECT_EQ(d.main().get_node_or_null("Terrain")->get_child(0), poly);
    ASSERT_TRUE(d.run.player());
    EXPECT_NEAR(d.run.player()->get_position().x, -24, 1);
    EXPECT_TRUE(d.main().get_node_or_null("CameraArea"));

    d.run.press("ld_exit");
    d.run.step(1);
    d.run.release("ld_exit");
    d.run.step(1);
    auto* back = dynamic_cast<LdMain*>(d.run.tree.get_current_scene());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->in_level);
    EXPECT_TRUE(d.run.singleton().ld_buffer.empty());
    EXPECT_EQ(back->level_bytes(), before);
    EXPECT_EQ(view(d), items);
}

TEST(TestPlay, ExitWhileEditingDoesNothing) {
    DesignerRun d;
    d.put(1, Vector2(0, 0));
    Node* scene = d.run.tree.get_current_scene();
    d.run.press("ld_exit");
    d.run.step(2);
    EXPECT_EQ(d.run.tree.get_current_scene(), scene);
    EXPECT_EQ(d.items().size(), 1u);
}

TEST(TestPlay, AnItemWithoutASceneIsLeftOut) {
    DesignerRun d;
    d.put(1, Vector2(0, 0));
    d.main().catalogue.item_scenes[1].clear();
    LogCapture quiet;
    ASSERT_TRUE(d.main().start_test_play());
    d.run.step(1);
    EXPECT_EQ(d.main().get_node("Items")->get_child_count(), 0);
    EXPECT_TRUE(d.run.player());
}

}  // namespace
}  // namespace pello::testing

namespace pello::testing {
namespace {

TEST(TestPlay, TheShippedCatalogueMakesItsObjects) {
    DesignerRun d("scenes/menus/level_designer/level_designer");
    LdMain& main = d.main();
    int water = -1;
    for (size_t id = 0; id < main.catalogue.items.size(); ++id)
        if (main.catalogue.items[id] && main.catalogue.items[id]->name == "Water") water = int(id);
    ASSERT_GE(water, 0);
    LdItem* box = d.put(water, Vector2(64, 0));
    box->set_property("Size", Variant(Vector2(96, 40)));
    for (size_t id = 0; id < main.catalogue.items.size(); ++id)
        if (main.catalogue.items[id] && int(id) != water) d.put(int(id), Vector2(real_t(200 + 32 * id), 0));
    size_t placed = d.items().size();
    ASSERT_TRUE(main.start_test_play());
    d.run.step(2);
    EXPECT_EQ(size_t(main.get_node("Items")->get_child_count()), placed);
    Node* pool = main.get_node_or_null("Items/Water/WaterViewport");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->get("polygon").as_array().size(), 4u);
    EXPECT_EQ(pool->get("polygon").as_array()[2], Variant(Vector2(96, 40)));
}

}  // namespace
}  // namespace pello::testing
