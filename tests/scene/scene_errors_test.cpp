#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "tests/scene/probe_nodes.h"

namespace pello::test {
namespace {

using SceneErrorsTest = SceneFiles;

// A scene whose node "Main/Body/Part" holds `part`, wrapped so each case is one line.
std::string with_part(const std::string& part) {
    // The literal stops inside Body's child list, and the tail closes that list, Body, Main's
    // list, Main and the file object, in that order. `part` therefore has to be complete node
    // objects.
    return R"({"root": {"type": "Node", "name": "Main", "children": [{"type": "Probe", "name": "Body", "children": [)" +
           part + "]}]}}";
}

TEST_F(SceneErrorsTest, EachProblemIsOneLineNamingFileNodeAndProperty) {
    // Scenes that the cases instance: one that loads, one whose child has an unknown type, and one
    // that instances itself. They stay on disk for the whole table, while t.scene is rewritten.
    scene("classes/good", R"({"root": {"type": "Probe", "name": "Good"}})");
    scene("classes/broken", R"({"root": {"type": "Probe", "name": "Broken", "children": [{"type": "Nope", "name": "Inner"}]}})");
    scene("classes/loop", R"({"root": {"type": "Node", "name": "Loop", "children": [{"instance": "classes/loop"}]}})");
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;  // each must appear in the message
    };
    // In the malformed case the value is missing after the newline, hence ':2:' as the line
    // number. A fault inside an instanced scene has to name both places: the node in t.scene that
    // instances it, then the file and node within. The target 'Gone' is looked up from the root,
    // which is why the message says 'Main/Gone'.
    const Case cases[] = {
        {"malformed JSON", "{\"root\": {\"type\": \"Node\",\n \"name\": }}", {"res://t.scene:2:"}},
        {"unknown type",
         with_part(R"({"type": "Wumbler", "name": "Part"})"),
         {"res://t.scene: node 'Main/Body/Part': unknown type 'Wumbler'"}},
        {"not a node kind",
         with_part(R"({"type": "ProbeShape", "name": "Part"})"),
         {"node 'Main/Body/Part'", "ProbeShape"}},
        {"unknown property",
         with_part(R"({"type": "Probe", "name": "Part", "properties": {"speeed": 1}})"),
         {"res://t.scene: node 'Main/Body/Part': property 'speeed'"}},
        {"bad value form",
         with_part(R"({"type": "Probe", "name": "Part", "properties": {"offset": {"Vector2": [1]}}})"),
         {"node 'Main/Body/Part': property 'offset': Vector2 wants [x, y]"}},
        {"value of the wrong kind",
         with_part(R"({"type": "Probe", "name": "Part", "properties": {"count": "many"}})"),
         {"res://t.scene: node 'Main/Body/Part': property 'count'", "\"many\""}},
        {"unknown tag",
         with_part(R"({"type": "Probe", "name": "Part", "properties": {"offset": {"Vec2": [1, 2]}}})"),
         {"property 'offset': unknown value tag 'Vec2'"}},
        {"missing resource",
         with_part(
             R"({"type": "Probe", "name": "Part", "properties": {"texture": {"Resource": "res://art/none.ogg"}}})"),
         {"node 'Main/Body/Part': property 'texture'", "res://art/none.ogg"}},
        {"sub-resource property",
         with_part(
             R"({"type": "Probe", "name": "Part", "properties": {"shape": {"SubResource": "ProbeShape", "properties": {"size": 1}}}})"),
         {"node 'Main/Body/Part': property 'shape'", "'size'"}},
        {"missing sub-scene",
         with_part(R"({"instance": "classes/missing", "name": "Part"})"),
         {"res://t.scene: node 'Main/Body/Part': instance 'classes/missing'", "res://classes/missing.scene"}},
        {"broken sub-scene",
         with_part(R"({"instance": "classes/broken", "name": "Part"})"),
         {"res://t.scene: node 'Main/Body/Part'",
          "res://classes/broken.scene: node 'Broken/Inner': unknown type 'Nope'"}},
        {"instance cycle",
         with_part(R"({"instance": "classes/loop", "name": "Part"})"),
         {"node 'Main/Body/Part'", "loads itself"}},
        {"override of unknown property",
         with_part(R"({"instance": "classes/good", "name": "Part", "properties": {"nope": 1}})"),
         {"node 'Main/Body/Part': property 'nope'"}},
        {"unknown key",
         with_part(R"({"type": "Probe", "name": "Part", "propertys": {}})"),
         {"node 'Main/Body/Part': unknown key \"propertys\""}},
        {"type and instance",
         with_part(R"({"type": "Probe", "instance": "classes/good", "name": "Part"})"),
         {"node 'Main/Body/Part'", "exactly one"}},
        {"unknown signal",
         R"({"root": {"type": "Probe", "name": "Main"}, "connections": [{"signal": "boom", "method": "hit"}]})",
         {"res://t.scene:", "connections[0]", "no signal 'boom'"}},
        {"missing connection target",
         R"({"root": {"type": "Probe", "name": "Main"}, "connections": [{"signal": "fired", "to": "Gone", "method": "hit"}]})",
         {"node 'Main/Gone'", "connections[0]"}},
        {"no root", R"({"nodes": []})", {"res://t.scene: unknown key \"nodes\""}},
    };
    for (const Case& c : cases) {
        scene("t", c.text);
        // A fresh cache for each case, so that nothing loaded by an earlier one can affect the
        // result.
        ResourceCache cache;
        std::string error;
        LogCapture quiet;
        EXPECT_FALSE(load_scene("t", cache, &error)) << c.what;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": " << error;
        for (const std::string& part : c.expected) {
            EXPECT_NE(error.find(part), std::string::npos) << c.what << ":\n  wanted: " << part << "\n  got:    " << error;
        }
    }
}

// Recursion over nodes or values could exhaust the stack, so the loader has to stop at a limit and
// report it as an ordinary error.
TEST_F(SceneErrorsTest, DeepNestingIsRefusedNotOverflowed) {
    std::string nested = R"({"type": "Node", "name": "N"})";
    // Each pass wraps the text so far in one more parent, so 200 passes give 201 nested nodes.
    for (int i = 0; i < 200; ++i) nested = R"({"type": "Node", "name": "N", "children": [)" + nested + "]}";
    scene("deep", "{\"root\": " + nested + "}");
    std::string value = "1";
    for (int i = 0; i < 200; ++i) value = "[" + value + "]";
    scene("deep_value", R"({"root": {"type": "Probe", "properties": {"items": )" + value + "}}}");
    // Far deeper inside a tag that quotes its bad value in the message.
    std::string abyss = std::string(100000, '[') + std::string(100000, ']');
    // As many closing brackets as opening ones make this valid JSON of the wrong shape. The
    // expected message is the tag's own complaint, not the one about nesting, so reading and
    // quoting the value must cope with that depth.
    scene("deep_quote", R"({"root": {"type": "Probe", "properties": {"offset": {"Vector2": )" + abyss + "}}}}");
    ResourceCache cache;
    std::string error;
    EXPECT_FALSE(load_scene("deep", cache, &error));
    EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
    EXPECT_FALSE(load_scene("deep_value", cache, &error));
    EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
    EXPECT_FALSE(load_scene("deep_quote", cache, &error));
    EXPECT_NE(error.find("property 'offset': Vector2 wants [x, y]"), std::string::npos) << error;
}

TEST_F(SceneErrorsTest, ChangeToBrokenSceneKeepsTheCurrentOne) {
    scene("levels/good", R"({"root": {"type": "Probe", "name": "Main"}})");
    scene("levels/broken",
          R"({"root": {"type": "Node", "name": "Main", "children": [{"type": "Wumbler", "name": "Enemy"}]}})");
    ResourceCache cache;
    SceneTree tree;
    // Connects the tree to the loader and the cache, so it comes before the first change_scene.
    install_scene_loader(tree, cache);
    tree.change_scene("levels/good");
    tree.frame_step(SceneTree::PHYSICS_DELTA);
    Node* good = tree.get_current_scene();
    ASSERT_TRUE(good);
    EXPECT_EQ(good->get_filename(), "res://levels/good.scene");

    LogCapture log;
    tree.change_scene("levels/broken");
    tree.frame_step(SceneTree::PHYSICS_DELTA);
    // The same pointer as before: the failed change neither replaced the scene nor loaded it anew.
    EXPECT_EQ(tree.get_current_scene(), good);
    EXPECT_TRUE(good->is_inside_tree());
    EXPECT_TRUE(log.contains("res://levels/broken.scene: node 'Main/Enemy': unknown type 'Wumbler'"));

    // Fixing the file on disk is enough: failed loads are not cached.
    scene("levels/broken", R"({"root": {"type": "Probe", "name": "Fixed"}})");
    // Same tree, cache and path as the failed change. The name 'Fixed' exists only in the
    // rewritten text, so finding it proves that the file was read again.
    tree.change_scene("levels/broken");
    tree.frame_step(SceneTree::PHYSICS_DELTA);
    ASSERT_TRUE(tree.get_current_scene());
    EXPECT_EQ(tree.get_current_scene()->get_name(), "Fixed");
}

}  // namespace
}  // namespace pello::test
