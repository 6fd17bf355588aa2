#include "tests/game/game_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/scene_loader.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/tree_setup.h"
#include "game/register_game_types.h"

namespace pello::testing {

namespace {

// A game that a test starts without naming a user folder gets an empty one of its own, so no
// test reads or writes the player's real files, or what an earlier test in the same process
// left there. A test that restarts the game on purpose names its folder (PELLO_USER_DIR).
void isolate_user_folder() {
    static std::string ours;
    const char* named = std::getenv("PELLO_USER_DIR");
    if (named && ours != named) return;
    static int runs = 0;
    const std::filesystem::path dir = std::filesystem::path(PELLO_TEST_TMP) / "user" /
                                      (std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::remove_all(dir);
    ours = dir.string();
    setenv("PELLO_USER_DIR", ours.c_str(), 1);
}

}  // namespace

GameRun::GameRun(std::string_view scene) {
    isolate_user_folder();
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
