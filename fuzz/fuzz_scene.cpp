// Reads arbitrary text as a scene file, makes its nodes and runs them in a game tree for a
// couple of steps, as a room or an object's scene would be. Any failure must be a reported error:
// no crash, no sanitizer finding, no hang.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/packed_scene.h"
#include "engine/core/resource_cache.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    fuzz::FuzzGame* game = &fuzz::FuzzGame::fresh("tests/counter");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::shared_ptr<PackedScene> scene =
        PackedScene::parse(text, "res://fuzz/input.scene", ResourceCache::get(), &error);
    if (!scene) return 0;
    std::unique_ptr<Node> root = scene->instantiate(&error);
    if (!root) return 0;
    game->tree.set_current_scene(std::move(root), "fuzz/input");
    game->step(2);
    return 0;
}
