#pragma once
// LdWaterBox: the level designer's water: a box of water whose top-left corner is the node
// and whose width and height are `size`. The level file holds values, not outlines, so the
// designer places water as this item and the water body itself is made when the box enters
// a level.

#include "engine/core/node_2d.h"

namespace pello {

class LdWaterBox : public Node2D {
    PELLO_CLASS(LdWaterBox, Node2D)
public:
    static constexpr const char* WATER_SCENE = "classes/water/water_viewport";

    static void bind(ClassBinder<LdWaterBox>& b);

    Vector2 size{64, 64};

protected:
    void _ready() override;
};

}  // namespace pello
