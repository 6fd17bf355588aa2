#include "game/gui/pause/map_course.h"

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/render_server.h"
#include "engine/ui/grid_container.h"

namespace pello {

void MapCourse::bind(ClassBinder<MapCourse>& b) {
    b.method("resize", &MapCourse::resize).method("layout_for", &MapCourse::layout_for);
}

void MapCourse::_ready() {
    connect("resized", this, [this](const Array&) { resize(); });
    resize();
}

void MapCourse::resize() {
    SceneTree* tree = get_tree();
    if (!tree) return;
    const Vector2i window = tree->service<RenderServer>().get_view_size();
    layout_for(window.x, window.y);
}

void MapCourse::layout_for(double width, double height) {
    if (height == 0) return;
    const bool wide = width / height > WIDE_ASPECT;
    if (auto* grid = object_cast<GridContainer>(get_node_or_null("CoinGroup"))) {
        grid->set_columns(wide ? 6 : 2);
        const real_t h = grid->get_margin(SIDE_BOTTOM) - grid->get_margin(SIDE_TOP);
        const real_t top = wide ? 90 : 62;
        grid->set_margin(SIDE_TOP, top);
        grid->set_margin(SIDE_BOTTOM, top + h);
    }
    if (auto* hover = object_cast<AnimatedSprite>(get_node_or_null("AquapakGroup/Hover"))) {
        hover->set_offset(wide ? Vector2(-20, 10) : Vector2());
    }
    if (auto* turbo = object_cast<AnimatedSprite>(get_node_or_null("AquapakGroup/Turbo"))) {
        turbo->set_offset(wide ? Vector2(-21, -10) : Vector2());
    }
}

}  // namespace pello
