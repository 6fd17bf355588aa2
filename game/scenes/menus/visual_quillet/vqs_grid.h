#pragma once
// VqsGrid: the visual script editor's background: a dot grid every 16 pixels that scrolls
// with the editor camera ("camera_position"), so panning shows the graph moving.

#include "engine/ui/control.h"

namespace pello {

class VqsGrid : public Control {
    PELLO_CLASS(VqsGrid, Control)
public:
    static constexpr int CELL = 16;

    VqsGrid();
    static void bind(ClassBinder<VqsGrid>& b);

    Vector2 get_camera_position() const { return camera_position_; }
    void set_camera_position(Vector2 pos);

protected:
    void _draw() override;

private:
    Vector2 camera_position_;
};

}  // namespace pello
