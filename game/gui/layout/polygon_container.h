#pragma once
// PolygonContainer: a closed outline through `polygon` with a 12 x 12 drag handle on each point.
//
// Handle i is child i and is centred on point i by the sort; the last point's handle is tinted
// `head_color`, the first's `foot_color` (a lone point counts as the last), the rest white.
// Handles act on press so a drag starts at once.

#include <vector>

#include "engine/math/color.h"
#include "engine/ui/container.h"

namespace pello {

class TextureButton;

class PolygonContainer : public Container {
    PELLO_CLASS(PolygonContainer, Container)
public:
    static constexpr real_t HANDLE_SIZE = 12;
    static constexpr const char* HANDLE_ART = "res://scenes/menus/visual_quillet/art/drag_handle.png";

    static void bind(ClassBinder<PolygonContainer>& b);

    const std::vector<Vector2>& get_polygon() const { return polygon_; }
    void set_polygon(std::vector<Vector2> polygon);
    Color color{0.5f, 0.25f, 0, 1};
    Color head_color{1, 1, 1, 1};
    Color foot_color{1, 1, 1, 1};
    int width = 2;

    TextureButton* append(Vector2 pos);
    void set_vert(int idx, Vector2 pos);
    void reset();

protected:
    void _sort_children() override;
    void _draw() override;

private:
    std::vector<Vector2> polygon_;
};

}  // namespace pello
