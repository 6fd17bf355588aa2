#pragma once
// Writes a node tree back as scene text (the level designer saves with it).
//
// What is written: the root and every descendant whose owner is the root (the scene loader
// sets owners; code that builds a scene to be saved sets them with set_owner). Nodes made at
// run time without an owner (effects, generated parts) are left out, as they will be made
// again. A node with a filename below the root is written as an instance of that scene, with
// only the properties and groups that differ from a fresh instance and with its extra
// children. Properties: the exported, writable ones whose values differ from the class's
// defaults. Signal connections are not written.

#include <optional>
#include <string>

#include "engine/core/node.h"

namespace pello {

class ResourceCache;

// The scene text, or nullopt with `error` set when some value cannot be written (a reference
// to a node, say) or an owned node sits inside an instanced scene below its root.
std::optional<std::string> pack_scene(const Node& root, ResourceCache& cache, std::string* error = nullptr);

// "res://classes/player/player.scene" -> "classes/player/player"; other paths unchanged.
std::string scene_path_from_file(std::string_view file);

}  // namespace pello
