#include "game/classes/pickup/shine/shine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/render/color_rect.h"
#include "engine/render/render_server.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/replay_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/classes/player/player_camera.h"
#include "game/classes/player/player_character.h"

namespace pello {

void Shine::bind(ClassBinder<Shine>& b) {
    b.field("play_time", &Shine::play_time, PropertyUsage::NONE).method("_on_body_entered", &Shine::_on_body_entered);
}

void Shine::_ready() { connect("body_entered", this, "_on_body_entered"); }

ColorRect* Shine::cover() const { return object_cast<ColorRect>(find_node("Cover")); }

Vector2 Shine::window_size() const {
    SceneTree* tree = get_tree();
    if (!tree) return Vector2(640, 360);
    Vector2i size = tree->service<RenderServer>().get_view_size();
    return Vector2(size.x, size.y);
}

void Shine::_on_body_entered(Object* body) {
    auto* player = object_cast<PlayerCharacter>(body);
    if (!player || collected_) return;
    collected_ = true;
    play_time = 0.01;
    player->locked = true;
    player->collect_pos_final = get_global_position();
    player->collect_pos_init = player->get_global_position();
    player->collect_frames = 0;
    // Saved first, while the timer still holds the run's time.
    if (ProgressKeeper* progress = ProgressKeeper::of(*this)) progress->collect_shine(*this);
    stop_speedrun_timer();
    if (ReplayKeeper* replays = ReplayKeeper::of(*get_tree())) replays->mark_shine();
    if (auto* camera = object_cast<PlayerCamera>(player->get_node_or_null("Camera"))) {
        camera->target_zoom /= 2;
        camera->rezoom();
    }
    player->set_z_index(FRONT_Z);
    set_z_index(FRONT_Z);
    // Without shapes the area notices nothing more: the goal is reached once.
    for (Node* child : std::vector<Node*>(get_children())) {
        if (object_cast<CollisionShape2D>(child)) child->queue_free();
    }
    Node* sfx = get_node_or_null("SFX");
    if (auto* p2 = object_cast<AudioStreamPlayer2D>(sfx)) p2->play();
    if (auto* p = object_cast<AudioStreamPlayer>(sfx)) p->play();
}

// The glide holds the player in the air until the level ends, so a player who jumps at the
// shine never stands in the room's finish line: reaching the shine finishes the run itself.
void Shine::stop_speedrun_timer() {
    Singleton* singleton = Singleton::of(*this);
    SpeedrunTimer* timer = singleton ? singleton->timer() : nullptr;
    if (timer) timer->running = false;
}

void Shine::_process(double /*delta*/) {
    if (play_time <= 0) return;
    if (ColorRect* rect = cover()) {
        const Vector2 size = window_size();
        rect->set_position(-size);
        rect->set_size(size * 2);
        Color c = rect->get_color();
        c.a = float(std::sin(play_time * std::numbers::pi / 2) * COVER_ALPHA);
        rect->set_color(c);
    }
    play_time = std::min(play_time + FADE_STEP, 1.0);
}

}  // namespace pello
