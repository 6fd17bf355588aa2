/*
 * Looks for the placer from the node upwards, so the nearest one wins over the current scene;
 * outside a tree, the ancestors alone are tried.
 */
#include "game/classes/ld_item/item_placer.h"

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace pello {

ItemPlacer* ItemPlacer::of(const Node& node) {
    for (const Node* n = &node; n; n = n->get_parent()) {
        if (auto* placer = object_cast<ItemPlacer>(n)) return const_cast<ItemPlacer*>(placer);
    }
    SceneTree* tree = node.get_tree();
    return tree ? object_cast<ItemPlacer>(tree->get_current_scene()) : nullptr;
}

}  // namespace pello
