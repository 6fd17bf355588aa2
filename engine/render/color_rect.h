#pragma once
// ColorRect: a rectangle of one colour, `size` pixels from the node's position (fades,
// covers, backgrounds). A positioned node with a size until the interface layer's controls
// exist; the properties keep their names when it moves there.

#include "engine/core/node_2d.h"

namespace pello {

class ColorRect : public Node2D {
    PELLO_CLASS(ColorRect, Node2D)

public:
    static void bind(ClassBinder<ColorRect>& b);

    Color get_color() const { return color_; }
    void set_color(Color color);
    Vector2 get_size() const { return size_; }
    void set_size(Vector2 size);
    Rect2 get_rect() const { return {{0, 0}, size_}; }

protected:
    void _draw() override;

private:
    Color color_{1, 1, 1, 1};
    Vector2 size_{40, 40};
};

}  // namespace pello
