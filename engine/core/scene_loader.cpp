/*
 * Leads from a scene path to a new node tree: scene_file_path completes the path, the cache
 * supplies the shared PackedScene, and each load_scene call instantiates a separate tree that the
 * caller owns.
 */
#include "engine/core/scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/packed_scene.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"

namespace pello {

std::string scene_file_path(std::string_view scene_path) {
    std::string path(scene_path);
    if (!path.starts_with("res://") && !path.starts_with("user://")) {
        while (path.starts_with("/")) path.erase(0, 1);
        path = "res://" + path;
    }
    if (ResourceCache::extension_of(path).empty()) path += ".scene";
    return path;
}

std::unique_ptr<Node> load_scene(std::string_view scene_path, ResourceCache& cache, std::string* error) {
    std::string why;
    std::shared_ptr<Resource> res = cache.load(scene_file_path(scene_path), &why);
    std::unique_ptr<Node> node;
    // The cast of a null resource is null too, so a failed load falls through with the cache's
    // message still in `why`.
    if (auto scene = std::dynamic_pointer_cast<PackedScene>(res)) {
        node = scene->instantiate(&why);
    } else if (res) {
        why = scene_file_path(scene_path) + ": is a " + res->get_class() + ", not a scene";
    }
    if (!node) {
        if (error)
            *error = why;
        else
            log_error("load_scene: " + why);
    }
    return node;
}

void install_scene_loader(SceneTree& tree, ResourceCache& cache) {
    // The cache is captured by reference and must outlive the tree's use of this loader.
    tree.set_scene_loader(
        [&cache](const std::string& path, std::string* error) { return load_scene(path, cache, error); });
}

}  // namespace pello
