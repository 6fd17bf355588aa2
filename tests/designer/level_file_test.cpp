// Saving, opening and test play: the level survives every round trip.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/global/singleton.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/classes/zone/warp_zone.h"
#include "game/scenes/menus/level_designer/test_play.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

// Makes the directory on every call, so no test depends on another having run first. The named
// file itself is not created, which the failure tests rely on.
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
    // The ring is closed by repeating its first point. Moved by (-32, 16), it covers (-32, 16) to
    // (64, 48) in the level. With the offset and the z index both away from zero, a save that lost
    // either of them would show.
    TerrainPolygon* poly = d.main().place_terrain({{0, 0}, {96, 0}, {96, 32}, {0, 32}, {0, 0}});
    poly->set_position(Vector2(-32, 16));
    poly->set_z_index(3);
}

// A copy of what matters about an item, so it can still be compared after its designer is gone.
// The position is held beside the properties because the node and its values have to agree after
// loading as well.
struct ItemView {
    int id;
    Dictionary values;
    Vector2 position;
    bool operator==(const ItemView&) const = default;
};

// Keeps the order of the designer's items, so comparing two views also checks that loading and
// test play did not reorder them.
std::vector<ItemView> view(const DesignerRun& d) {
    std::vector<ItemView> out;
    for (LdItem* item : d.items()) out.push_back({item->item_id, item->properties, item->get_position()});
    return out;
}

// Adds each polygon's position to its points and so compares shapes in level coordinates: (0, 0)
// in a polygon at (-32, 16) becomes (-32, 16). Two polygons that cover the same ground are equal
// however they divide it between points and position.
std::vector<std::vector<Vector2>> polygons_in_level(const Node& terrain) {
    std::vector<std::vector<Vector2>> out;
    for (Node* n : terrain.get_children()) {
        auto* poly = dynamic_cast<TerrainPolygon*>(n);
        // A node queued for deletion remains a child until the queue is processed, so it is
        // skipped here and not counted as terrain.
        if (!poly || poly->is_queued_for_deletion()) continue;
        std::vector<Vector2> points;
        for (Vector2 p : poly->get_polygon()) points.push_back(p + poly->get_position());
        out.push_back(points);
    }
    return out;
}

TEST(LevelFile, AnEmptyDesignerSavesTheNineteenByteLevel) {
    DesignerRun d;
    // The bytes are written out because a round trip cannot notice a change of format made to
    // saving and opening alike. This comparison does.
    Bytes expected = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0};
    EXPECT_EQ(d.main().level_bytes(), expected);
}

// The first designer saves and is destroyed, and a second one opens the file. Equality is checked
// on three levels: the bytes of the file, the items with their values, and the terrain in level
// coordinates.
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

TEST(LevelFile, ANamedItemNeedsVersionTwoAndKeepsItsNameThroughSaveOpenAndTestPlay) {
    std::string path = scratch("named.lvl");
    Bytes saved;
    {
        DesignerRun d;
        build_level(d);
        // The first byte is the version. It stays at 0 until an item gets a name and then becomes
        // 2, so levels that don't use names are written as before.
        EXPECT_EQ(d.main().level_bytes()[0], 0) << "nothing of a later version used";
        d.items()[0]->set_property("Name", Variant("Gate"));
        saved = d.main().level_bytes();
        EXPECT_EQ(saved[0], 2);
        ASSERT_TRUE(d.main().save_level(path));
    }
    // A new designer opens the file, so the name found below can only have come from there.
    DesignerRun d;
    ASSERT_TRUE(d.main().open_level(path));
    d.run.step(1);
    EXPECT_EQ(d.main().level_bytes(), saved);
    EXPECT_EQ(d.items()[0]->properties.find(Variant("Name"))->as_string(), "Gate");
    EXPECT_EQ(d.items()[1]->properties.find(Variant("Name"))->as_string(), "");
    ASSERT_TRUE(d.main().start_test_play());
    d.run.step(2);
    // Scripts find it by that name; an unnamed item keeps its kind's own.
    EXPECT_TRUE(dynamic_cast<WarpZone*>(d.main().get_node_or_null("Items/Gate")));
    EXPECT_TRUE(d.run.player());
}

TEST(LevelFile, FailuresAreReportedAndLoseNothing) {
    DesignerRun d;
    build_level(d);
    // Captures the log while the failing calls run, as the errors they report are expected.
    LogCapture quiet;
    EXPECT_FALSE(d.main().open_level(scratch("no_such_level.lvl")));
    // A save into a folder that does not exist fails without touching the level.
    EXPECT_FALSE(d.main().save_level(scratch("no_such_dir/level.lvl")));
    // Both items placed by build_level are still there after the failed open and the failed save.
    EXPECT_EQ(d.items().size(), 2u);
    // A file cut short keeps the records read before the cut.
    Bytes whole = d.main().level_bytes();
    std::string cut_path = scratch("cut.lvl");
    // 25 bytes reach past the 19 of an empty level but end before the first item is complete.
    // Opening therefore fails, and no half-read item may appear in the list.
    std::string cut(whole.begin(), whole.begin() + 25);
    ASSERT_TRUE(write_file_atomic(cut_path, cut));
    DesignerRun other;
    LogCapture quiet_too;
    EXPECT_FALSE(other.main().open_level(cut_path));
    EXPECT_TRUE(other.items().empty());
}

// Test play uses this to get from a property's label to a field name: "Max Speed" becomes
// "max_speed", and a single word is only lowered.
TEST(TestPlay, ToVarNameLowersAndJoinsWords) {
    EXPECT_EQ(TestPlay::to_var_name("Max Speed"), "max_speed");
    EXPECT_EQ(TestPlay::to_var_name("Is Active"), "is_active");
    EXPECT_EQ(TestPlay::to_var_name("Position"), "position");
}

TEST(TestPlay, StartsWithNothingCarriedFromTheLastRun) {
    DesignerRun d;
    build_level(d);
    Singleton& s = d.run.singleton();
    // Each value is set away from zero first, as a reset that did nothing would otherwise go
    // unnoticed.
    s.coin_total = 7;
    s.red_coin_total = 2;
    s.meter_progress = 0.8;
    FlagServer* flags = FlagServer::of(s);
    ASSERT_TRUE(flags);
    flags->set_flag_state(flags->claim_flag_id(), true);
    ASSERT_TRUE(d.main().start_test_play());
    EXPECT_EQ(s.coin_total, 0);
    EXPECT_EQ(s.red_coin_total, 0);
    EXPECT_EQ(s.meter_progress, 0);
    // Flag ids are handed out in order, so the numbering is rewound before claiming again. Without
    // this the last check would ask about a fresh id, which is unset in any case.
    flags->reset_assign_id();
    EXPECT_FALSE(flags->get_flag_state(flags->claim_flag_id()));
}

TEST(TestPlay, BuildsTheObjectsWithTheirValuesAndComesBackIntact) {
    DesignerRun d;
    build_level(d);
    d.put(1, Vector2(160, -40));  // a second start marker: the first one counts
    // Taken after the second start marker is placed, so it is the full level that both the buffer
    // during play and the designer afterwards must match.
    Bytes before = d.main().level_bytes();
    std::vector<ItemView> items = view(d);
    // The pointer is kept to show that test play moves this very polygon under "Terrain" and does
    // not build a copy.
    TerrainPolygon* poly = dynamic_cast<TerrainPolygon*>(d.main().get_terrain_container()->get_child(0));
    ASSERT_TRUE(d.main().start_test_play());
    d.run.step(2);

    EXPECT_TRUE(d.main().in_level);
    // During play the level lives on as bytes in the singleton, and the designer is rebuilt from
    // them on exit. The buffer must be empty again afterwards.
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
    // The first start marker is at x -24 and the second at 160, so this shows which one was used.
    // The tolerance allows for movement in the two frames already run.
    EXPECT_NEAR(d.run.player()->get_position().x, -24, 1);
    EXPECT_TRUE(d.main().get_node_or_null("CameraArea"));

    d.run.press("ld_exit");
    d.run.step(1);
    d.run.release("ld_exit");
    d.run.step(1);
    // Asks the tree for the current scene, since the designer that comes back need not be the
    // object that started the play.
    auto* back = dynamic_cast<LdMain*>(d.run.tree.get_current_scene());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->in_level);
    EXPECT_TRUE(d.run.singleton().ld_buffer.empty());
    EXPECT_EQ(back->level_bytes(), before);
    EXPECT_EQ(view(d), items);
}

// The same action that ends test play is pressed in the editor. An unchanged scene pointer shows
// that no scene was reloaded, and the item count that nothing was lost.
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
    // Clears the scene of the only item placed, the start marker. No object is made for it, yet
    // the player must still appear, because the player does not depend on the marker's own scene.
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

// Every item of the shipped catalogue, the object test play makes of it, and one property
// that must reach that object's field under the catalogue's field name.
struct ShippedItem {
    // A row with only a name and a class checks which object is made. The other four belong
    // together: value is set under label in the designer, and expected is read back from field on
    // the object.
    const char* name;
    const char* object_class;
    const char* label = nullptr;
    Variant value = {};
    // May lead to a child node: in "PickupArea/persistent_collect" the part before the slash is a
    // node below the object and the rest is the field.
    const char* field = nullptr;
    Variant expected = {};
};

// The object's class can differ from the catalogue name, as with Log, which makes a StaticSolid.
// The value can change form on the way too: the Sign's text is split at the bar into an array of
// two lines.
const ShippedItem SHIPPED[] = {
    {"PlayerStart", "Node2D"},
    {"WarpZone", "WarpZone", "Scene Path", Variant("scenes/levels/tutorial_1/tutorial_1_2"), "scene_path",
     Variant("scenes/levels/tutorial_1/tutorial_1_2")},
    {"CoinYellow", "CoinEntity", "Persistent Collect", Variant(false), "PickupArea/persistent_collect", Variant(false)},
    {"CoinRed", "CoinPickupRed", "Respawn Seconds", Variant(2.5), "respawn_seconds", Variant(2.5)},
    {"CoinBlue", "CoinPickupBlue"},
    {"Grubbet", "Grubbet", "Coin Count", Variant(3), "coin_count", Variant(3)},
    {"Tortel", "Tortel", "Mirror", Variant(true), "mirror", Variant(true)},
    {"Water", "LdWaterBox"},
    {"Sign", "Sign", "Text", Variant("Welcome!|Mind the gap."), "lines",
     Variant(Array{Variant("Welcome!"), Variant("Mind the gap.")})},
    {"Mopsi", "Mopsi", "Skin", Variant(1), "skin", Variant(1)},
    {"Door", "Door", "Target Pos", Variant(Vector2(64, -32)), "target_pos", Variant(Vector2(64, -32))},
    {"DoorDouble", "DoorDouble", "Force Exact Target", Variant(true), "force_exact_target", Variant(true)},
    {"Pipe", "Pipe", "Move To Scene", Variant(true), "move_to_scene", Variant(true)},
    {"Bottle", "Bottle", "Amount", Variant(30), "amount", Variant(30)},
    {"TwirlHeart", "TwirlHeart"},
    {"AquapakBox", "AquapakBox", "Nozzle", Variant(2), "nozzle", Variant(2)},
    {"Shine", "Shine"},
    {"Kablit", "Kablit", "Coin Count", Variant(4), "coin_count", Variant(4)},
    {"Glubfin", "Glubfin", "Coin Count", Variant(3), "coin_count", Variant(3)},
    {"Paratortel", "Paratortel", "Color", Variant("red"), "color", Variant("red")},
    {"Klonder", "Klonder", "Detection Range", Variant(Vector2(24, 120)), "detection_range", Variant(Vector2(24, 120))},
    {"Glidra", "Glidra", "Mirror", Variant(true), "mirror", Variant(true)},
    {"Butterfly", "Butterfly", "Area", Variant(Vector2(30, 12)), "area", Variant(Vector2(30, 12))},
    {"Fossil", "Fossil"},
    {"BreakableBox", "BreakableBox", "Coin Count", Variant(3), "coin_count", Variant(3)},
    {"WoodenPlatform", "WoodenPlatform", "Disabled", Variant(true), "disabled", Variant(true)},
    {"BigRock", "BigRock", "Mirror", Variant(true), "mirror", Variant(true)},
    {"Log", "StaticSolid"},
    {"MovingPlatform", "MovingPlatform"},
    // A "uint" edited to a real in the property menu still reaches an int field.
    {"MovingPlatformPivot", "MovingPlatformPivot", "Count", Variant(4.0), "count", Variant(4)},
    {"RotatingBlock", "RotatingBlock", "Size", Variant(Vector2(32, 96)), "size", Variant(Vector2(32, 96))},
    {"LogFall", "LogFall", "Wait Time", Variant(30), "wait_time", Variant(30)},
    {"Telescoping", "Telescoping", "Width", Variant(3), "width", Variant(3)},
    {"TippingLog", "TippingLog", "Pivot Offset", Variant(8.0), "pivot_offset", Variant(8.0)},
    {"SafetyNet", "SafetyNet"},
    {"DeathPlane", "DeathPlane"},
    {"TimerEnd", "TimerEnd"},
    {"ScriptTrigger", "ScriptTrigger", "When", Variant("interact"), "when", Variant("interact")},
    {"ScriptPlatform", "ScriptPlatform", "Hidden", Variant(true), "hidden", Variant(true)},
    {"TortelColored", "Tortel", "Color", Variant(1), "color", Variant(1)},
};

// Places one of each item, starts test play once and reads every object back. The catalogue and
// the table are checked against each other in both directions, so an entry missing from either
// side fails by name.
TEST(TestPlay, TheShippedCatalogueMakesItsObjects) {
    DesignerRun d("scenes/menus/level_designer/level_designer");
    LdMain& main = d.main();
    std::map<std::string, int> ids;
    // An id is an index into the catalogue and some slots may be empty, so those are passed over
    // and the ids are looked up by name.
    for (size_t id = 0; id < main.catalogue.items.size(); ++id)
        if (main.catalogue.items[id]) ids[main.catalogue.items[id]->name] = int(id);
    // A new catalogue entry needs its row here.
    for (const auto& [name, id] : ids) {
        bool listed = false;
        for (const ShippedItem& row : SHIPPED) listed = listed || name == row.name;
        EXPECT_TRUE(listed) << name << " is not in the table";
    }

    std::vector<const ShippedItem*> placed;
    for (const ShippedItem& row : SHIPPED) {
        auto found = ids.find(row.name);
        if (found == ids.end()) {
            // Reports the row and goes on with the others. The missing row stays out of placed,
            // which keeps that list in step with the objects made.
            ADD_FAILURE() << row.name << " is missing from the catalogue";
            continue;
        }
        // Spread out and far below the start, so nothing meets anything in two frames.
        Vector2 at = row.name == std::string("PlayerStart") ? Vector2(0, 0)
                                                            : Vector2(real_t(96 * placed.size()), 400);
        LdItem* item = d.put(found->second, at);
        // The values have to be set before test play starts, since the objects are built from them
        // at that point.
        if (row.label) item->set_property(row.label, row.value);
        if (row.name == std::string("Water")) item->set_property("Size", Variant(Vector2(96, 40)));
        placed.push_back(&row);
    }
    // Starts after the placing, so only messages from building and running the objects count. One
    // warning or worse among them fails the test.
    LogCapture log;
    ASSERT_TRUE(main.start_test_play());
    d.run.step(2);
    for (const LogCapture::Line& line : log.lines()) EXPECT_LT(int(line.level), int(LogLevel::WARNING)) << line.text;

    Node* made = main.get_node("Items");
    // Object i is matched with row i below, which works only if every item made exactly one
    // object, in the order placed. A different count therefore ends the test here.
    ASSERT_EQ(size_t(made->get_child_count()), placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        const ShippedItem& row = *placed[i];
        Node* object = made->get_child(int(i));
        EXPECT_EQ(object->get_class(), row.object_class) << row.name;
        if (row.field) {
            std::string path = row.field;
            size_t slash = path.rfind('/');
            Node* holder = slash == std::string::npos ? object : object->get_node_or_null(path.substr(0, slash));
            ASSERT_TRUE(holder) << row.name << "." << row.field;
            // Without a slash the position is npos, and adding 1 wraps it to 0, so substr returns
            // the whole name. With one, as in "PickupArea/persistent_collect", it returns what
            // follows the slash.
            EXPECT_EQ(holder->get(path.substr(slash + 1)), row.expected) << row.name << "." << row.field;
        }
    }
    Node* pool = main.get_node_or_null("Items/Water/WaterViewport");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->get("polygon").as_array().size(), 4u);
    // The water was given the size (96, 40), so the third of its four corners, the one opposite
    // the origin, must be exactly that.
    EXPECT_EQ(pool->get("polygon").as_array()[2], Variant(Vector2(96, 40)));
}

}  // namespace
}  // namespace pello::testing
