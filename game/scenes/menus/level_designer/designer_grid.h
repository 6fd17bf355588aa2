#pragma once
// DesignerGrid: the background of the level designer: the level's sky tinted to 70 %, with
// faint lines every 8 pixels, stronger every 64 and on the axes, over the part of the level
// the camera shows.
//
// The lines are drawn by a shader over one rectangle covering the view; the grid hands it
// the designer camera's position ("camera_position") and zoom every frame. A shader that
// cannot be had leaves the plain tinted sky (the renderer logs why).

#include <memory>

#include "engine/core/node_2d.h"

namespace pello {

class Camera2D;
class ShaderMaterial;

class DesignerGrid : public Node2D {
    PELLO_CLASS(DesignerGrid, Node2D)
public:
    static constexpr const char* SHADER_PATH = "res://scenes/menus/level_designer/ldui/designer_grid.glsl";
    // The rooms' sky, darkened so that terrain, items and the grid read over it.
    static constexpr Color BACKGROUND{0.604f, 0.847f, 1.0f, 1};
    static constexpr float BACKGROUND_TINT = 0.7f;

    DesignerGrid();
    static void bind(ClassBinder<DesignerGrid>& b);

    const std::shared_ptr<ShaderMaterial>& get_grid_material() const { return material_; }
    // The sky times the tint.
    static Color background_color();

protected:
    void _ready() override;
    void _process(double delta) override;
    void _draw() override;

private:
    Camera2D* camera() const;
    std::shared_ptr<ShaderMaterial> material_;
    Vector2 drawn_at_{1e30f, 1e30f};
    Vector2 drawn_size_;
};

}  // namespace pello
