/*
 * Moves a shell by changing `vel` and leaving the actual movement to EntityEnemy. Strikes and
 * stomps set the sideways speed; each step then applies friction, reverses at walls and matches
 * the animation before the base step runs. `strikes_enemies` is worked out from the current speed,
 * so it lapses as the shell slows.
 */
#include "game/classes/entity/enemy/tortel/tortel_shell.h"

#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/entity/enemy/tortel/shell_palette.h"
#include "game/classes/player/player_character.h"

namespace pello {

void TortelShell::bind(ClassBinder<TortelShell>& b) {
    b.field("color", &TortelShell::color).field("speed", &TortelShell::speed);
}

bool TortelShell::strikes_enemies() const { return std::abs(vel.x) > STRIKING_SPEED; }

void TortelShell::_ready_override() {
    EntityEnemy::_ready_override();
    ShellPalette::apply(sprite, color);
}

void TortelShell::_physics_step() {
    // A shell kicked at 5 drops below the striking speed of 1 after 257 steps, a little over 4
    // seconds.
    vel.x *= FRICTION;
    if (is_on_floor()) vel.y = 0;
    // The wall contact comes from the previous move, which left `vel.x` unchanged, so negating it
    // keeps the full speed.
    if (is_on_wall()) {
        mirror = !mirror;
        vel.x = -vel.x;
    }
    if (sprite) {
        sprite->set_speed_scale(std::abs(vel.x));
        sprite->set_animation(vel.x > 0 ? "counterclockwise" : "clockwise");
    }
    EntityEnemy::_physics_step();
}

bool TortelShell::_strike_check(Object* /*body*/) { return true; }

void TortelShell::_hurt_struck(Object* body) {
    auto* node = object_cast<Node2D>(body);
    if (!node) return;
    const double dx = node->get_global_position().x - get_global_position().x;
    // With no sideways offset there is no direction to slide in, so the touch is ignored and makes
    // no sound.
    if (dx == 0) return;
    vel.x = dx < 0 ? speed : -speed;
    if (sfx_struck) sfx_struck->play();
}

void TortelShell::_hurt_stomp(Object* area) {
    stomped = true;
    if (sfx_stomp) sfx_stomp->play();
    auto* sensor = object_cast<Node>(area);
    auto* player = sensor ? object_cast<PlayerCharacter>(sensor->get_owner()) : nullptr;
    if (!player) return;
    player->vel.y = -STOMP_BOUNCE;
    vel.x = player->get_global_position().x < get_global_position().x ? speed : -speed;
}

}  // namespace pello
