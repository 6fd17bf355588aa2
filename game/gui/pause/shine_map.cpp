#include "game/gui/pause/shine_map.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/render_server.h"
#include "engine/ui/gui_root.h"

namespace pello {

namespace {

// Moves the control's top edge to `top`, keeping its height.
void set_top(Control& c, double top) {
    const real_t height = c.get_margin(Control::SIDE_BOTTOM) - c.get_margin(Control::SIDE_TOP);
    c.set_margin(Control::SIDE_TOP, real_t(top));
    c.set_margin(Control::SIDE_BOTTOM, real_t(top) + height);
}

}  // namespace

void ShineMap::bind(ClassBinder<ShineMap>& b) {
    b.field("target_scroll", &ShineMap::target_scroll, PropertyUsage::NONE)
        .method("refresh_scroll", &ShineMap::refresh_scroll);
}

Control* ShineMap::courses() const { return object_cast<Control>(get_node_or_null("Courses")); }
Control* ShineMap::scroll() const { return object_cast<Control>(get_node_or_null("Scroll")); }

void ShineMap::_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    Control* list = courses();
    if (!tree || !list) return;
    const Input& input = tree->get_input();
    const double top = list->get_margin(SIDE_TOP);
    if (input.is_action_just_released("scroll_down")) target_scroll = std::max(top - SCROLL_STEP, -max_height);
    if (input.is_action_just_released("scroll_up")) target_scroll = std::min(top + SCROLL_STEP, 0.0);
    set_top(*list, top + (target_scroll - top) * 0.5);
    refresh_scroll();
}

void ShineMap::refresh_scroll() {
    Control* list = courses();
    Control* handle = scroll();
    SceneTree* tree = get_tree();
    if (!list || !handle || !tree) return;
    // The track is measured in interface pixels, like the handle it carries: measured in
    // window pixels it would run off the page at any interface scale above 1.
    GuiRoot* gui = get_gui();
    const double height = gui ? gui->get_ui_size().y : tree->service<RenderServer>().get_view_size().y;
    set_top(*handle, 1 - (list->get_margin(SIDE_TOP) / max_height) * (height - TRACK_TOP - TRACK_BOTTOM));
}

}  // namespace pello
