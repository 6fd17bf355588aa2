#pragma once
// DejitterGroup: keeps the picture of a resting object on whole pixels while leaving a moving
// one to move smoothly.
//
// Placed between an object and its picture. Each physics step, on every axis on which the
// parent's global position has not changed since the previous step, the group's global
// coordinate becomes the parent's rounded coordinate plus the half-pixel offset of the
// picture (half a pixel on an axis where the picture's size is odd, so it lands on pixel
// centres) plus `dejitter_position`. On an axis that moved, the group sits at
// `dejitter_position` from the parent, following it smoothly. The picture is the group's
// first Sprite or AnimatedSprite child (its texture's size, or its current frame's).

#include "engine/core/node_2d.h"

namespace pello {

class DejitterGroup : public Node2D {
    PELLO_CLASS(DejitterGroup, Node2D)
public:
    static void bind(ClassBinder<DejitterGroup>& b);

    // Half a pixel on each axis where the picture's size is odd.
    Vector2 half_pixel_offset() const;
    void dejitter();

    Vector2 dejitter_position;
    Vector2 last_pos;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    Vector2 picture_size() const;
    bool has_last_ = false;
};

}  // namespace pello
