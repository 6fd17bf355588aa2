/*
 * Links the audio, render and interface services of one scene tree through callbacks, and connects
 * them to the clipboard, pointer events and the sound device. The callbacks keep pointers or
 * references to the tree and its services, so these must outlive any use of them.
 */
#include "engine/platform/tree_setup.h"

#include <optional>
#include <string>

#include "engine/audio/audio_output_sdl.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/render/camera_2d.h"
#include "engine/render/render_server.h"
#include "engine/ui/gui_root.h"

namespace pello {

void connect_engine_services(SceneTree& tree) {
    SceneTree* t = &tree;
    tree.service<AudioService>().set_listener_source([t]() -> std::optional<Vector2> {
        // The camera is looked up on every call, so the listener follows a change of camera;
        // without one there is no listener position.
        Camera2D* camera = Camera2D::current_of(t, nullptr);
        if (!camera) return std::nullopt;
        return camera->get_camera_screen_center();
    });
    RenderServer& render = tree.service<RenderServer>();
    GuiRoot& gui = tree.service<GuiRoot>();
    gui.set_window_size_source([&render] { return render.get_view_size(); });
    render.before_draw_hook = [&gui] {
        // The window size must be taken over first, as the layout that follows depends on it.
        gui.follow_window();
        gui.flush_layout();
    };
}

void connect_clipboard(SceneTree& tree, std::function<void(const std::string&)> set, std::function<std::string()> get) {
    GuiRoot& gui = tree.service<GuiRoot>();
    gui.clipboard_set_hook = std::move(set);
    gui.clipboard_get_hook = std::move(get);
}

void window_event_to_view(SceneTree& tree, InputEvent& event) {
    switch (event.type) {
        case InputEventType::MouseButton:
        case InputEventType::MouseMotion:
        case InputEventType::ScreenTouch:
        case InputEventType::ScreenDrag:
            break;
        default:
            return;
    }
    const RenderServer& render = tree.service<RenderServer>();
    // Rewrites the event in place, so it must run once per event. The position needs the offset of
    // the bars and the scale, while the relative motion is a difference between two points and
    // needs only the scale.
    event.position = render.window_to_view(event.position);
    event.relative *= render.window_to_view_scale();
}

bool open_audio_device(SceneTree& tree) {
    AudioService& audio = tree.service<AudioService>();
    std::string error;
    auto output = AudioOutputSDL::open(audio.get_mixer(), &error);
    if (!output) {
        log_warning("audio: no sound device, the game stays silent: " + error);
        return false;
    }
    audio.set_output(std::move(output));
    return true;
}

}  // namespace pello
