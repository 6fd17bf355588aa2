#include "tests/game/game_run.h"

#include <gtest/gtest.h>

#include "engine/core/scene_loader.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/tree_setup.h"
#include "game/register_game_types.h"

namespace pello::testing {

GameRun::GameRun(std::string_view scene) {
    register_engine_types();
    register_game_types();
    install_scene_loader(tree, ResourceCache::get());
    std::string error;
    EXPECT_TRUE(tree.get_input().get_input_map().load_from_file("res://project/input_map.json", &error)) << error;
    connect_engine_services(tree);
    install_game_globals(tree);
    std::unique_ptr<Node> root = load_scene(scene, ResourceCache::get(), &error);
    EXPECT_TRUE(root) << error;
    if (root) tree.set_current_scene(std::move(root), std::string(scene));
}

void GameRun::step(int count) {
    for (int i = 0; i < count; ++i) {
        tree.physics_step();
        tree.frame_step(SceneTree::PHYSICS_DELTA);
    }
}

void GameRun::frames(int count) {
    for (int i = 0; i < count; ++i) tree.frame_step(SceneTree::PHYSICS_DELTA);
}

PlayerCharacter* GameRun::player() const {
    Node* scene = tree.get_current_scene();
    return scene ? dynamic_cast<PlayerCharacter*>(scene->get_node_or_null("Player")) : nullptr;
}

}  // namespace pello::testing
