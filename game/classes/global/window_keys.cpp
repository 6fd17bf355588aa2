#include "game/classes/global/window_keys.h"

#include <algorithm>
#include <string_view>

#include "engine/core/os.h"
#include "engine/core/scene_tree.h"
#include "engine/render/render_server.h"
#include "game/classes/global/singleton.h"

namespace pello {

WindowKeys::WindowKeys() {
    set_name("WindowKeys");
    set_pause_mode(PAUSE_MODE_PROCESS);
}

Vector2i WindowKeys::stepped_size(Vector2i window, Vector2i screen, bool grow) {
    const Vector2i step = Singleton::DEFAULT_SIZE;
    // The whole multiple of the base size that fits in the window: a window dragged to any
    // shape comes back to the game's own on the first step.
    const int fits = std::max(1, std::min(window.x / step.x, window.y / step.y));
    const bool exact = window == step * fits;
    if (grow) {
        const Vector2i next = step * (fits + 1);
        // Strictly smaller than the screen: a window as large as the screen would hide its
        // frame and the task bar.
        if (next.x < screen.x && next.y < screen.y) return next;
        return exact ? window : step * fits;
    }
    if (!exact) return step * fits;
    return fits > 1 ? step * (fits - 1) : window;
}

void WindowKeys::_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    const Input& input = tree->get_input();
    RenderServer& render = tree->service<RenderServer>();
    // The browser page decides about fullscreen.
    if (input.is_action_just_pressed("fullscreen") && std::string_view(OS::platform_name()) != "Web") {
        render.set_fullscreen(!render.is_fullscreen());
    }
    for (bool grow : {true, false}) {
        if (!input.is_action_just_pressed(grow ? "screen+" : "screen-")) continue;
        const Vector2i now = render.get_window_size();
        const Vector2i next = stepped_size(now, render.get_screen_size(), grow);
        if (next != now) render.set_window_size(next);
    }
}

}  // namespace pello
