#pragma once
// Where the HUD's parts stand in a room, for the HUD tests.

#include "engine/core/scene_tree.h"

namespace pello::testing {

inline constexpr const char* HUD_CONTROL = "Main/Player/Camera/HUD/HUDControl";

template <class T>
T* hud_part(const SceneTree& tree, const std::string& path) {
    Node* root = tree.get_root();
    std::string full = std::string(HUD_CONTROL) + (path.empty() ? "" : "/" + path);
    return dynamic_cast<T*>(root->get_node_or_null(NodePath(full)));
}

}  // namespace pello::testing
