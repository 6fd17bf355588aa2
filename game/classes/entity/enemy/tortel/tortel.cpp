/*
 * Drives a walker that paces around its starting point until a hurt hook swaps it for a shell.
 * Becoming ready records the start and removes the edge probe unless the colour is red; `_wander`
 * then sets speed and turns. `_hurt_stomp` and `_hurt_struck` both end in `become_shell` with
 * different sideways speeds, and `shelled_` lets only the first call through.
 */
#include "game/classes/entity/enemy/tortel/tortel.h"

#include <memory>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/entity/enemy/tortel/shell_palette.h"
#include "game/classes/entity/enemy/tortel/tortel_shell.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"

namespace pello {

void Tortel::bind(ClassBinder<Tortel>& b) {
    b.field("color", &Tortel::color)
        .field("speed", &Tortel::speed)
        .field("init_position", &Tortel::init_position, PropertyUsage::NONE)
        .method("become_shell", &Tortel::become_shell);
}

void Tortel::_ready_override() {
    EntityEnemyWalk::_ready_override();
    init_position = get_position();
    // Freeing is deferred, so the pointer and path are cleared too: `_preempt_node_ready` would
    // otherwise look the probe up again, while an empty path gives null.
    if (color != ShellPalette::RED && edge_check) {
        edge_check->queue_free();
        edge_check = nullptr;
        _edge_check_path.clear();
    }
    ShellPalette::apply(sprite, color);
}

void Tortel::_wander() {
    if (!_move_condition()) return;
    wander_turns();
    if (sprite) {
        sprite->set_speed_scale(1);
        sprite->play();
    }
    vel.x = mirror ? -speed : speed;
    // Turns only when past the limit and still heading outward. At 100.5 with speed 0.9 it turns;
    // on the way back at 100.2 with -0.9 it does not, which stops it flipping on the spot.
    const double from_start = get_position().x - init_position.x;
    if ((from_start > PATROL_DISTANCE && vel.x > 0) || (from_start < -PATROL_DISTANCE && vel.x < 0)) turn_around();
}

void Tortel::_hurt_stomp(Object* area) {
    if (shelled_) return;
    stomped = true;
    play_residual(sfx_stomp);
    auto* sensor = object_cast<Node>(area);
    if (auto* player = sensor ? object_cast<PlayerCharacter>(sensor->get_owner()) : nullptr) {
        player->vel.y = -STOMP_BOUNCE;
    }
    become_shell(0);
}

void Tortel::_hurt_struck(Object* body) {
    if (shelled_) return;
    struck = true;
    play_residual(sfx_struck);
    auto* node = object_cast<Node2D>(body);
    // A striker on the left sends the shell right at 5; one on the right, exactly in line or not a
    // Node2D sends it left.
    const bool from_left = node && node->get_global_position().x < get_global_position().x;
    become_shell(from_left ? TortelShell::SPEED : -TortelShell::SPEED);
}

void Tortel::become_shell(double speed_x) {
    if (shelled_) return;
    shelled_ = true;
    Node* parent = get_parent();
    if (!parent) return;
    std::string error;
    std::unique_ptr<Node> made = load_scene(TortelShell::SCENE, ResourceCache::get(), &error);
    auto* shell = object_cast<TortelShell>(made.get());
    if (!shell) {
        const std::string message = "Tortel.become_shell: " + (made ? TortelShell::SCENE + std::string(" is no TortelShell") : error);
        if (Singleton* s = Singleton::of(*this)) s->log_msg(message, Singleton::ERROR);
        return;
    }
    // All of this is set before the shell is added, because it applies its colour on becoming
    // ready.
    shell->color = color;
    shell->mirror = mirror;
    shell->set_position(get_position() + Vector2(0, SHELL_DROP));
    shell->vel = Vector2(speed_x, 0);
    // The shell joins the level at the end of the step, as the Tortel leaves it.
    parent->add_child_deferred(std::move(made));
    queue_free();
}

}  // namespace pello
