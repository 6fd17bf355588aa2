#include "game/classes/player/player_camera.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/render_server.h"
#include "game/classes/global/singleton.h"

namespace pello {

PlayerCamera::PlayerCamera() { set_pause_mode(PAUSE_MODE_PROCESS); }

void PlayerCamera::bind(ClassBinder<PlayerCamera>& b) {
    b.field("current_zoom", &PlayerCamera::current_zoom, PropertyUsage::NONE)
        .field("prev_zoom", &PlayerCamera::prev_zoom, PropertyUsage::NONE)
        .field("target_zoom", &PlayerCamera::target_zoom, PropertyUsage::NONE)
        .field("zoom_timer", &PlayerCamera::zoom_timer, PropertyUsage::NONE)
        .field("rezooming", &PlayerCamera::rezooming, PropertyUsage::NONE)
        .field("first_frame", &PlayerCamera::first_frame, PropertyUsage::NONE)
        .method("rezoom", &PlayerCamera::rezoom);
}

void PlayerCamera::_ready() {
    set_limit_left(-DEFAULT_LIMIT);
    set_limit_top(-DEFAULT_LIMIT);
    set_limit_right(DEFAULT_LIMIT);
    set_limit_bottom(DEFAULT_LIMIT);
    // A player placed anywhere but as the room's own Player (a preview, a second player in a
    // test) must not steal the view.
    if (get_path().to_string() != LEVEL_PATH) {
        clear_current();
        queue_free();
        return;
    }
    make_current();
}

void PlayerCamera::rezoom() {
    prev_zoom = current_zoom;
    zoom_timer = 0;
    rezooming = true;
}

void PlayerCamera::advance_zoom(double delta) {
    if (!rezooming) return;
    zoom_timer += delta;
    // Ease-out: 97 % of the way at half time, exact at the end.
    current_zoom = prev_zoom + (target_zoom - prev_zoom) * (1 - std::pow(2.0, -10 * zoom_timer / ZOOM_TIME));
    // Sixtieths of a second do not add up exactly to a half in binary.
    constexpr double END_TOLERANCE = 1e-9;
    if (zoom_timer >= ZOOM_TIME - END_TOLERANCE) {
        current_zoom = target_zoom;
        rezooming = false;
    }
}

void PlayerCamera::read_zoom_keys() {
    SceneTree* tree = get_tree();
    if (tree->is_paused()) return;
    const Input& input = tree->get_input();
    if (input.is_action_just_pressed("zoom+") && target_zoom > ZOOM_MIN) {
        target_zoom /= 2;
        rezoom();
    }
    if (input.is_action_just_pressed("zoom-") && target_zoom < ZOOM_MAX) {
        target_zoom *= 2;
        rezoom();
    }
}

void PlayerCamera::_process(double delta) {
    advance_zoom(delta);
    SceneTree* tree = get_tree();
    RenderServer& render = tree->service<RenderServer>();
    // A minimised window has no size to scale to; keep the last view.
    if (!render.is_window_minimized() && render.get_view_size().x > 0) {
        const Singleton* singleton = Singleton::of(*this);
        const int screen_scale = singleton ? singleton->get_screen_scale(1)
                                           : Singleton::screen_scale_for(render.get_view_size().to_vector2(), 1);
        read_zoom_keys();
        const double z = current_zoom / screen_scale;
        set_zoom(Vector2(z, z));
        set_smoothing_enabled(!first_frame);
        first_frame = false;
    }
    Super::_process(delta);
}

}  // namespace pello
