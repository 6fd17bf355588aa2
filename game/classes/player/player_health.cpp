// Health: hit points, the invulnerable period with its flashing, the knock-back and the
// death test that hands over to the death manager.

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/canvas_item.h"
#include "engine/core/object_db.h"
#include "engine/render/camera_2d.h"
#include "game/classes/global/death_manager.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"

#include "game/classes/player/player_constants.h"

namespace pello {

using namespace player;

namespace {

// Hit points after adding `change`, held at the ends of int instead of wrapping.
int saturated_sum(int hp, int64_t change) {
    constexpr int64_t LOW = std::numeric_limits<int>::min(), HIGH = std::numeric_limits<int>::max();
    return int(clamp(int64_t(hp) + change, LOW, HIGH));
}

}  // namespace

// A hit that gets through starts the full invulnerable period, even with an amount of 0. Without a
// shove the state and velocity stay as they are.
void PlayerCharacter::take_damage(int amount) {
    if (health.invuln_frames > 0 || locked) return;
    // Negating in 64 bits keeps even the lowest int from overflowing. With 3 hp, an amount of 5
    // gives -2, which is clamped to 0.
    health.hp = clamp(saturated_sum(health.hp, -int64_t(amount)), 0, MAX_HP);
    health.invuln_frames = INVULN_TIME;
}

void PlayerCharacter::take_damage_shove(int amount, int direction, PhysicsBody2D* from) {
    // The same test as in take_damage, which does not report a refused hit; without it a refused
    // hit would still knock the player back.
    if (health.invuln_frames > 0 || locked) return;
    if (direction == 0) direction = -facing_direction;
    direction = direction > 0 ? 1 : -1;
    take_damage(amount);
    switch_state(HURT);
    // Only one body id is remembered, so the earlier exception must go before a new one overwrites
    // it, or it could no longer be removed.
    end_shove_exception();
    if (from && from != this) {
        add_collision_exception_with(from);
        shoved_by_ = from->get_instance_id();
    }
    health.hurt_timer = HURT_TIME;
    clear_rotation_origin();
    if (camera_) camera_->set_offset(Vector2());
    vel = Vector2(4.0 * direction, -3.0);
    // The player faces where the hit came from: direction 1 sends it right at 4 px/step, looking
    // left.
    facing_direction = -direction;
    // Still counted as grounded, the body would leave HURT at the next hurt_recovery.
    off_ground();
}

void PlayerCharacter::end_shove_exception() {
    if (!shoved_by_.is_valid()) return;
    if (auto* body = ObjectDB::get_as<PhysicsBody2D>(shoved_by_)) remove_collision_exception_with(body);
    shoved_by_ = ObjectId();
}

void PlayerCharacter::receive_health(int amount) { health.hp = clamp(saturated_sum(health.hp, amount), 0, MAX_HP); }

// The result may leave 0..MAX_HP: 2 hp less 10 is -8, which death_test treats like 0.
void PlayerCharacter::force_damage(int amount) { health.hp = saturated_sum(health.hp, -int64_t(amount)); }

void PlayerCharacter::invulnerability_step() {
    Color m = get_modulate();
    if (health.invuln_frames > 0) {
        --health.invuln_frames;
        // The sine swings from -1 to 1, so the alpha runs between 0.5 and 1 and starts at 0.75.
        m.a = float((std::sin(TAU * health.invuln_flash / INVULN_FLASH_PERIOD) + 3) / 4);
        ++health.invuln_flash;
    } else {
        m.a = 1;
        health.invuln_flash = 0;
    }
    set_modulate(m);
}

void PlayerCharacter::hurt_recovery() {
    if (state != HURT) return;
    if (grounded || health.hurt_timer <= 0) {
        switch_state(NEUTRAL);
    } else {
        --health.hurt_timer;
    }
}

void PlayerCharacter::death_test() {
    if (health.hp > 0) return;
    // Set even when no death manager can be reached.
    health.dead = true;
    if (Singleton* s = Singleton::of(*this)) {
        if (DeathManager* d = s->death_manager()) d->register_player_death(*this);
    }
}

}  // namespace pello
