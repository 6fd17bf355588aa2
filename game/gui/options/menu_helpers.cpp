#include "game/gui/options/menu_helpers.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/canvas_item.h"
#include "engine/core/scene_tree.h"
#include "engine/render/render_server.h"
#include "game/classes/global/singleton.h"

namespace pello {

void play_interface_sound(const Node& from, std::string_view name) {
    Singleton* singleton = Singleton::of(from);
    if (!singleton) return;
    auto* sound = dynamic_cast<AudioStreamPlayer*>(singleton->get_node_or_null("SFX/" + std::string(name)));
    if (sound) sound->play();
}

Vector2 menu_window_size(const Node& from) {
    SceneTree* tree = from.get_tree();
    if (!tree) return Vector2(Singleton::DEFAULT_SIZE.x, Singleton::DEFAULT_SIZE.y);
    return tree->service<RenderServer>().get_window_size().to_vector2();
}

void fade_item(CanvasItem& item, double amount) {
    Color c = item.get_modulate();
    const float a = float(std::clamp(double(c.a) + amount, 0.0, 1.0));
    if (a == c.a) return;
    c.a = a;
    item.set_modulate(c);
}

}  // namespace pello
