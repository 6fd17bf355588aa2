#pragma once
// ItemPlacer: what an item being placed needs from the level designer it stands in: where the
// mouse points, snapped to the grid, and a way to say the placing is over. The designer
// (LdMain) is one; the items know it only by this, so they do not depend on the designer.

#include "engine/math/vector2.h"

namespace pello {

class Node;

class ItemPlacer {
public:
    virtual Vector2 get_snapped_mouse_position() const = 0;
    // The item being placed was put down or cancelled: the designer goes back to idle.
    virtual void placing_done() = 0;

    // The ItemPlacer among `node` and its ancestors, else the tree's current scene if it is
    // one; null when neither is.
    static ItemPlacer* of(const Node& node);

protected:
    ~ItemPlacer() = default;
};

}  // namespace pello
