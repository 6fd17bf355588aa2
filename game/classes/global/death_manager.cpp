#include "game/classes/global/death_manager.h"

#include <algorithm>

#include "engine/core/canvas_item.h"
#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/color_rect.h"
#include "game/classes/global/inter_scene_data.h"
#include "game/classes/global/singleton.h"

namespace pello {

DeathManager::DeathManager() {
    set_name("DeathManager");
    // The fade keeps going while the game is paused.
    set_pause_mode(PAUSE_MODE_PROCESS);
    set_layer(COVER_LAYER);
    auto cover = std::make_unique<ColorRect>();
    cover->set_name("DeathCover");
    cover->set_color(Color(0, 0, 0, 1));
    // Larger than any window at any interface scale: the cover needs no resizing.
    cover->set_position(Vector2(-4096, -4096));
    cover->set_size(Vector2(16384, 16384));
    cover->set_modulate(Color(1, 1, 1, 0));
    cover->set_visible(false);
    add_child(std::move(cover));
}

void DeathManager::bind(ClassBinder<DeathManager>& b) {
    b.field("player_dead", &DeathManager::player_dead)
        .property_read_only("opacity", &DeathManager::get_opacity)
        .method("register_player_death", [](DeathManager& d, Object* player) {
            if (player) d.register_player_death(*player);
        });
}

void DeathManager::register_player_death(Object& player) {
    if (Singleton* s = Singleton::of(*this)) {
        auto* carrier = object_cast<SceneCarrier>(&player);
        InterSceneData data = carrier ? carrier->capture_scene_data() : InterSceneData();
        data.hp = 8;
        s->warp_data = data;
    }
    player_dead = true;
}

CanvasItem* DeathManager::cover() const { return object_cast<CanvasItem>(get_node_or_null("DeathCover")); }

void DeathManager::apply_cover() {
    CanvasItem* c = cover();
    if (!c) return;
    Color m = c->get_modulate();
    m.a = float(opacity_);
    c->set_modulate(m);
    c->set_visible(opacity_ > 0 || player_dead);
}

void DeathManager::_process(double delta) {
    const double d = delta * 60.0;
    // Thirtieths do not add up exactly in binary: within this of an end counts as the end,
    // so the fade takes 30 frames and not 31.
    constexpr double END_TOLERANCE = 1e-9;
    if (player_dead) {
        opacity_ = std::min(opacity_ + d / FADE_FRAMES, 1.0);
        if (opacity_ >= 1.0 - END_TOLERANCE) {
            opacity_ = 1.0;
            // No player: the state captured at the death survives, and so does warp_location.
            if (Singleton* s = Singleton::of(*this)) s->warp_to(get_tree()->current_scene_path(), nullptr);
            player_dead = false;
        }
    } else {
        opacity_ = std::max(opacity_ - d / FADE_FRAMES, 0.0);
        if (opacity_ <= END_TOLERANCE) opacity_ = 0;
    }
    apply_cover();
}

}  // namespace pello
