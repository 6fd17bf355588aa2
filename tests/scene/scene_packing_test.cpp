/*
 * Tests the way back from nodes to scene text. One test loads a level, edits it in memory, packs
 * it with pack_scene, parses the text again and compares the two trees; the other checks that a
 * value with no text form stops the packing with an error. Within a test one ResourceCache serves
 * loading, packing and parsing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/packed_scene.h"
#include "engine/core/packed_scene_writer.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "tests/scene/probe_nodes.h"

namespace pello::test {
namespace {

using ScenePackingTest = SceneFiles;

std::unique_ptr<Node> reparse(const std::string& text, ResourceCache& cache) {
    std::string error;
    auto scene = PackedScene::parse(text, "res://packed.scene", cache, &error);
    EXPECT_TRUE(scene) << error << "\n" << text;
    return scene ? scene->instantiate(&error) : nullptr;
}

TEST_F(ScenePackingTest, EditedTreeSurvivesPackAndLoad) {
    scene("classes/enemy", R"({"root": {"type": "Probe", "name": "Enemy", "properties": {"count": 3},
        "children": [{"type": "Probe", "name": "Sensor"}]}})");
    scene("levels/room", R"({"root": {"type": "Node", "name": "Main", "children": [
        {"instance": "classes/enemy", "name": "Boss"}]}})");
    ResourceCache cache;
    std::unique_ptr<Node> main = load_scene("levels/room", cache);
    ASSERT_TRUE(main);

    // What a level designer does: edit an instance, add a node with every value kind, and
    // leave a run-time node without an owner.
    auto* boss = main->get_node_as<Probe>(NodePath("Boss"));
    boss->title = "edited";
    boss->add_to_group("bosses");
    auto* item = main->add_child(std::make_unique<Probe>());
    item->set_name("Item");
    // Having an owner is what makes a node part of the saved scene; the node 'Effect' below
    // differs in having none.
    item->set_owner(main.get());
    item->count = -4;
    // 0.1 has no exact binary form, so the exact comparison after reloading requires enough digits
    // in the text.
    item->speed = 0.1;
    item->offset = {1.25, -3};
    item->area = Rect2(1, 2, 3, 4);
    item->tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
    item->target = NodePath("../Boss");
    // Mixes in values that plain JSON would blur or cannot hold: 2.0 could come back as an
    // integer, and bytes and infinity have no JSON form.
    item->items = Array{1, 2.0, "three", Vector2(4, 5), Bytes{0, 255}, std::numeric_limits<double>::infinity()};
    item->extra = Dictionary{{"k", 1}, {2, "non-string key"}};
    item->shape = std::make_shared<ProbeShape>();
    item->shape->extents = {3, 4};
    main->add_child(std::make_unique<Probe>())->set_name("Effect");

    std::string error;
    std::optional<std::string> text = pack_scene(*main, cache, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_NE(text->find("\"instance\": \"classes/enemy\""), std::string::npos) << *text;
    EXPECT_EQ(text->find("Sensor"), std::string::npos) << "nodes of the instanced scene are not repeated\n" << *text;
    EXPECT_EQ(text->find("Effect"), std::string::npos) << "nodes without owner are left out\n" << *text;
    EXPECT_EQ(text->find("\"on\""), std::string::npos) << "defaults are left out\n" << *text;

    std::unique_ptr<Node> again = reparse(*text, cache);
    ASSERT_TRUE(again);
    auto* boss2 = again->get_node_as<Probe>(NodePath("Boss"));
    auto* item2 = again->get_node_as<Probe>(NodePath("Item"));
    ASSERT_TRUE(boss2 && item2);
    EXPECT_EQ(boss2->count, 3);
    EXPECT_EQ(boss2->title, "edited");
    EXPECT_TRUE(boss2->is_in_group("bosses"));
    EXPECT_TRUE(boss2->has_node(NodePath("Sensor")));
    EXPECT_EQ(item2->count, -4);
    EXPECT_EQ(item2->speed, 0.1);
    EXPECT_EQ(item2->offset, item->offset);
    EXPECT_EQ(item2->area, item->area);
    EXPECT_EQ(item2->tint, item->tint);
    EXPECT_EQ(item2->target, item->target);
    EXPECT_EQ(Variant(item2->items), Variant(item->items));
    EXPECT_EQ(item2->items[1].type(), Variant::REAL) << "2.0 stays a real";
    EXPECT_EQ(Variant(item2->extra), Variant(item->extra));
    ASSERT_TRUE(item2->shape);
    EXPECT_EQ(item2->shape->extents, Vector2(3, 4));
    EXPECT_FALSE(again->has_node(NodePath("Effect")));
    EXPECT_EQ(pack_scene(*again, cache), text) << "packing is stable";
}

TEST_F(ScenePackingTest, UnsavableValuesAreErrorsNotSilentLosses) {
    auto root = std::make_unique<Probe>();
    root->set_name("Main");
    auto* other = root->add_child(std::make_unique<Probe>());
    // A reference to a live node cannot be written as text. It sits inside an array, so the check
    // has to look into containers.
    root->items = Array{Variant(static_cast<const Object*>(other))};
    ResourceCache cache;
    std::string error;
    EXPECT_FALSE(pack_scene(*root, cache, &error));
    EXPECT_NE(error.find("property 'items'"), std::string::npos) << error;

    // The byte 0xFF never occurs in UTF-8, so this string cannot be written as JSON text.
    root->items = Array{std::string("\xff\xfe")};
    EXPECT_FALSE(pack_scene(*root, cache, &error));
    EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
}

}  // namespace
}  // namespace pello::test
