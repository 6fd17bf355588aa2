/*
 * Loads well-formed scenes from the scratch data folder and compares the resulting nodes with the
 * text: property values, names, groups, owners, instances and connections. Text goes from scene()
 * to load_scene, which works through a ResourceCache and returns a root that the caller owns; the
 * tests then read the Probe members directly. The last test asks the cache for the PackedScene
 * itself, to tell the shared parsed scene from the nodes made from it.
 */
#include <gtest/gtest.h>

#include "engine/core/packed_scene.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/io/image.h"
#include "tests/scene/probe_nodes.h"

namespace pello::test {
namespace {

using SceneLoadingTest = SceneFiles;

TEST_F(SceneLoadingTest, EveryValueKindReachesItsProperty) {
    std::filesystem::create_directories(data / "art");
    ASSERT_TRUE(Image(2, 3, Color(1, 0, 0, 1)).save_png((data / "art/red.png").string()));
    // The plain values differ from Probe's defaults (7 against 0, 2 against 1.5, false against
    // true), so a skipped property would show. The innermost Probe is left without a name.
    scene("levels/kinds", R"({
      "root": {"type": "Probe", "name": "Main", "properties": {
        "count": 7, "speed": 2, "title": "hi \"there\"", "on": false,
        "offset": {"Vector2": [1.5, -2]},
        "area": {"Rect2": [0, 1, 640, 360]},
        "tint": {"Color": [1, 0.5, 0]},
        "target": {"NodePath": "Child"},
        "items": [1, 2.5, "x", {"Vector2": [3, 4]}, [true]],
        "extra": {"Dictionary": {"b": 1, "a": {"Color": [0, 0, 0, 0]}}},
        "shape": {"SubResource": "ProbeShape", "properties": {"extents": {"Vector2": [8, 4]}}},
        "texture": {"Resource": "res://art/red.png"}
      },
      "groups": ["level", "saved"],
      "children": [{"type": "Node", "name": "Child", "children": [{"type": "Probe"}]}]}
    })");
    ResourceCache cache;
    std::string error;
    std::unique_ptr<Node> root = load_scene("levels/kinds", cache, &error);
    ASSERT_TRUE(root) << error;
    auto* main = object_cast<Probe>(root.get());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->get_name(), "Main");
    EXPECT_EQ(main->count, 7);
    // The file says 2, an integer; the real property receives 2.0.
    EXPECT_EQ(main->speed, 2.0);
    EXPECT_EQ(main->title, "hi \"there\"");
    EXPECT_FALSE(main->on);
    EXPECT_EQ(main->offset, Vector2(1.5, -2));
    EXPECT_EQ(main->area, Rect2(0, 1, 640, 360));
    // The file gives three numbers, red, green and blue; alpha is filled in as 1.
    EXPECT_EQ(main->tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(main->target, NodePath("Child"));
    EXPECT_EQ(Variant(main->items), Variant(Array{1, 2.5, "x", Vector2(3, 4), Array{true}}));
    ASSERT_EQ(main->extra.size(), 2u);
    EXPECT_EQ(main->extra.keys(), (Array{"b", "a"})) << "dictionary keeps file order";
    ASSERT_TRUE(main->shape);
    EXPECT_EQ(main->shape->extents, Vector2(8, 4));
    ASSERT_TRUE(main->texture);
    EXPECT_EQ(main->texture->get_size(), Vector2(2, 3));
    EXPECT_EQ(main->texture->get_path(), "res://art/red.png");

    EXPECT_TRUE(main->is_in_group("level"));
    EXPECT_TRUE(main->is_in_group("saved"));
    EXPECT_EQ(main->get_filename(), "res://levels/kinds.scene");
    Node* grandchild = main->get_node_or_null(NodePath("Child/Probe"));
    ASSERT_TRUE(grandchild) << "a node without a name takes its type's";
    // The owner is the scene root and not the parent: this node sits under Child yet belongs to
    // Main, and the root itself has no owner.
    EXPECT_EQ(grandchild->get_owner(), main);
    EXPECT_EQ(main->get_owner(), nullptr);
}

TEST_F(SceneLoadingTest, InstancesTakeOverridesExtraChildrenAndTheirOwnSubResources) {
    scene("classes/enemy/enemy", R"({"root": {"type": "Probe", "name": "Enemy",
        "properties": {"count": 3, "title": "base", "shape": {"SubResource": "ProbeShape"}},
        "groups": ["enemies"],
        "children": [{"type": "Probe", "name": "Sensor", "properties": {"count": 1}}]}})");
    // The first instance gives no name and changes nothing, so it keeps the name Enemy and the
    // count 3. The second is renamed, overrides count with 9, and adds a group and a child of its
    // own.
    scene("levels/room", R"({"root": {"type": "Node", "name": "Main", "children": [
        {"instance": "classes/enemy/enemy"},
        {"instance": "classes/enemy/enemy", "name": "Boss", "properties": {"count": 9},
         "groups": ["bosses"], "children": [{"type": "Probe", "name": "Crown"}]}
      ]}})");
    ResourceCache cache;
    std::string error;
    std::unique_ptr<Node> main = load_scene("levels/room", cache, &error);
    ASSERT_TRUE(main) << error;

    auto* enemy = main->get_node_as<Probe>(NodePath("Enemy"));
    auto* boss = main->get_node_as<Probe>(NodePath("Boss"));
    ASSERT_TRUE(enemy && boss);
    EXPECT_EQ(enemy->count, 3);
    EXPECT_EQ(boss->count, 9);
    EXPECT_EQ(boss->title, "base") << "properties not overridden keep the instanced scene's values";
    // Groups add up rather than replace: Boss is in 'enemies' from its own scene and in 'bosses'
    // from the room.
    EXPECT_TRUE(boss->is_in_group("enemies"));
    EXPECT_TRUE(boss->is_in_group("bosses"));
    EXPECT_FALSE(enemy->is_in_group("bosses"));
    ASSERT_TRUE(enemy->shape && boss->shape);
    EXPECT_NE(enemy->shape, boss->shape) << "each instance gets its own sub-resource";

    // Owners: the instance roots and extra children belong to the room; the instanced
    // scene's own nodes to their instance root.
    EXPECT_EQ(boss->get_filename(), "res://classes/enemy/enemy.scene");
    EXPECT_EQ(boss->get_owner(), main.get());
    EXPECT_EQ(boss->get_node_or_null(NodePath("Sensor"))->get_owner(), boss);
    EXPECT_EQ(boss->get_node_or_null(NodePath("Crown"))->get_owner(), main.get());
    EXPECT_EQ(main->get_filename(), "res://levels/room.scene");
}

TEST_F(SceneLoadingTest, ConnectionsCallMethodsWithBindsAndFlags) {
    scene("levels/wired", R"({
      "root": {"type": "Node", "name": "Main", "children": [
        {"type": "Probe", "name": "Button"}, {"type": "Probe", "name": "Door"}]},
      "connections": [
        {"from": "Button", "signal": "fired", "to": "Door", "method": "hit", "binds": ["door"]},
        {"from": "Button", "signal": "fired", "to": "Button", "method": "hit", "binds": ["once"], "flags": ["one_shot"]}
      ]})");
    ResourceCache cache;
    std::string error;
    std::unique_ptr<Node> main = load_scene("levels/wired", cache, &error);
    ASSERT_TRUE(main) << error;
    auto* button = main->get_node_as<Probe>(NodePath("Button"));
    auto* door = main->get_node_as<Probe>(NodePath("Door"));
    // The signal's arguments come first and the binds after them, so emitting 5 calls hit(5,
    // "door") on Door and hit(5, "once") on Button. The one_shot connection is gone after that,
    // and emitting 6 reaches Door alone.
    button->emit_signal("fired", 5);
    button->emit_signal("fired", 6);
    EXPECT_EQ(door->hits, (std::vector<Array>{{5, "door"}, {6, "door"}}));
    EXPECT_EQ(button->hits, (std::vector<Array>{{5, "once"}}));
}

TEST_F(SceneLoadingTest, SceneIsParsedOnceAndSharedThroughTheCache) {
    scene("classes/coin", R"({"root": {"type": "Probe", "name": "Coin"}})");
    ResourceCache cache;
    auto first = cache.load_as<PackedScene>(scene_file_path("classes/coin"));
    ASSERT_TRUE(first);
    // Another spelling of the same file has to reach the same object: the doubled slash and the
    // '.' step make no difference to the lookup.
    EXPECT_EQ(first, cache.load_as<PackedScene>("res://classes//./coin.scene"));
    // One parsed scene, two separate trees: the PackedScene serves as a template, and the caller
    // owns the nodes it instantiates.
    std::unique_ptr<Node> a = first->instantiate(), b = first->instantiate();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
}

}  // namespace
}  // namespace pello::test
