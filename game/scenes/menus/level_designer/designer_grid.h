#pragma once
// DesignerGrid: the background of the level designer: faint lines every 8 pixels, stronger
// every 64 and on the axes, over the part of the level the camera shows. It is redrawn
// whenever the camera moves.

#include "engine/core/node_2d.h"

namespace pello {

class DesignerGrid : public Node2D {
    PELLO_CLASS(DesignerGrid, Node2D)
public:
    static constexpr int CELL = 8;
    static constexpr int MAJOR = 64;

    DesignerGrid();
    static void bind(ClassBinder<DesignerGrid>& b);

protected:
    void _process(double delta) override;
    void _draw() override;

private:
    Vector2 drawn_at_{1e30f, 1e30f};
};

}  // namespace pello
