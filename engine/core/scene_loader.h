#pragma once
// From a scene path as the game writes it to a node tree.
//
// "classes/player/player" names the file res://classes/player/player.scene, that is
// data/classes/player/player.scene; a path that already starts with res:// or user:// is
// used as it is (with ".scene" added when it has no extension). install_scene_loader() makes
// a SceneTree load its scene changes this way, so a change to a broken file logs the file's
// error and keeps the current scene.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node.h"

namespace pello {

class ResourceCache;
class SceneTree;

std::string scene_file_path(std::string_view scene_path);

// Loads (once, through `cache`) and instantiates the scene; null with `error` set (or logged
// when null) on failure.
std::unique_ptr<Node> load_scene(std::string_view scene_path, ResourceCache& cache, std::string* error = nullptr);

void install_scene_loader(SceneTree& tree, ResourceCache& cache);

}  // namespace pello
