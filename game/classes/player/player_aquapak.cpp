// The water pack. Holding "aquapak" sprays through the fitted nozzle: the hover nozzle holds
// the body up (or jets it forward in a dive or a triple jump), the rocket charges for 27
// steps at full pressure and then blasts the body upward. Spraying spends water and
// pressure, except in water; pressure refills on the ground, in water, and slowly in the air
// with the button released (never in the air with the hover nozzle fitted).
//
// The pack's step computes two results that earlier steps of the next movement step read
// (the ground failsafe) and later steps of this one (the floor snap): whether it sprays and
// whether it pushes upward. `pack.stale` marks the window in which they are last step's.

#include <cassert>
#include <cmath>

#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"
#include "game/classes/player/player_constants.h"

namespace pello {

using namespace player;

bool PlayerCharacter::aquapak_spraying(bool allow_stale) const {
    assert((allow_stale || !pack.stale) && "water pack asked before its step ran");
    (void)allow_stale;
    return pack.spraying;
}

bool PlayerCharacter::aquapak_spraying_rising(bool allow_stale) const {
    assert((allow_stale || !pack.stale) && "water pack asked before its step ran");
    (void)allow_stale;
    return pack.rising;
}

void PlayerCharacter::end_aquapak() {
    pack.strain = false;
    pack.rocket_charge = 0;
}

// NONE, then each collected nozzle in the order hover, rocket, turbo, then NONE again.
void PlayerCharacter::switch_aquapak() {
    const int before = pack.current_nozzle;
    int next = clamp(pack.current_nozzle, int(Singleton::NONE), int(Singleton::TURBO)) + 1;
    while (next <= Singleton::TURBO && !pack.collected_nozzles[size_t(next - 1)]) ++next;
    pack.current_nozzle = next > Singleton::TURBO ? Singleton::NONE : next;
    if (pack.current_nozzle == before) return;
    pack.strain = false;
    if (Node* sound = get_node_or_null("SwitchSFX")) sound->call("play", {0.0});
}

void PlayerCharacter::aquapak_step() {
    pack.stale = false;
    // The infinite-water assist keeps the pack full before anything spends from it.
    if (const Singleton* singleton = Singleton::of(*this); singleton && singleton->infinite_water)
        pack.water = WATER_FULL;
    pack.spraying = false;
    pack.rising = false;
    if (grounded) {
        pack.power = AQUAPAK_FULL;
    } else if (!held("aquapak") && pack.current_nozzle != Singleton::HOVER) {
        pack.power = std::min(pack.power + FPS_MOD, AQUAPAK_FULL);
    }
    const bool can_spray =
        held("aquapak") && pack.power > 0 && pack.water > 0 && (state & (NEUTRAL | BACKFLIP | TRIPLE_JUMP | DIVE));
    if (!can_spray) {
        end_aquapak();
        return;
    }
    pack.spraying = true;
    if (pack.current_nozzle == Singleton::HOVER) {
        hover_nozzle();
    } else if (pack.current_nozzle == Singleton::ROCKET) {
        rocket_nozzle();
    }
    // The turbo nozzle and no nozzle spray without any thrust.
}

void PlayerCharacter::hover_nozzle() {
    pack.strain = true;
    jump.double_anim_cancel = true;
    if (state != DIVE) pack.rising = true;
    // Upside down in the first turn of a triple jump the jet points the wrong way: it idles.
    const double turn = std::abs(body_rotation);
    if (state == TRIPLE_JUMP && turn >= PI / 2 && turn <= 3 * PI / 2) return;

    const double f2 = FPS_MOD * FPS_MOD;
    if (state & (DIVE | TRIPLE_JUMP)) {
        // A forward jet along the body.
        vel.y *= 1 - 0.02 * FPS_MOD;
        vel.x *= 1 - 0.03 * FPS_MOD;
        if (grounded) {
            vel.x += std::cos(body_rotation) * f2 * facing_direction;
        } else if (state == DIVE) {
            vel.y += std::sin(body_rotation) * 0.92 * f2 * facing_direction;
            vel.x += std::cos(body_rotation) / 2 * f2 * facing_direction;
        } else {
            const double a = body_rotation * facing_direction - PI / 2;
            vel.y += std::sin(a) * 0.92 * f2;
            vel.x += std::cos(a) * 0.46 * f2 * facing_direction;
        }
    } else {
        // Hovering. Full pressure means the first step in the air, or standing on the ground.
        if (pack.power == AQUAPAK_FULL && !swim.swimming) vel.y -= HOVER_KICK;
        vel.y *= held("jump") ? 1 - 0.13 * FPS_MOD : 1 - 0.2 * FPS_MOD;
        if (swim.swimming) {
            vel.y -= HOVER_WATER_LIFT;
        } else {
            // Weakens as the pressure falls, grows while the body falls.
            const double p = pack.power;
            const double v = vel.y;
            const double f = FPS_MOD;
            vel.y -= ((-4 * p * v * f * f) + (-525 * v * f) + (368 * p * f * f) + 48300) / 7000 * std::pow(f, 5);
        }
        vel.x = resist(vel.x, 0.05, 1.03);
    }
    if (!swim.swimming) {
        pack.water = std::max(0.0, pack.water - HOVER_WATER_COST);
        pack.power -= HOVER_PRESSURE_COST;
        // 125 steps of 0.8 leave a rounding crumb, not pressure for a 126th step.
        if (pack.power < PRESSURE_EPSILON) pack.power = 0;
    }
}

void PlayerCharacter::rocket_nozzle() {
    // The rocket charges only at full pressure; after a blast in the air it waits for a refill.
    if (pack.power == AQUAPAK_FULL) {
        pack.strain = true;
        ++pack.rocket_charge;
    } else {
        pack.strain = false;
    }
    if (pack.rocket_charge < ROCKET_CHARGE_TIME) return;
    const double turn = rad_to_deg(std::abs(body_rotation));
    if (state == TRIPLE_JUMP && turn >= 20 && turn <= 340) return;
    pack.rising = true;
    if (state == DIVE) {
        const double m = facing_direction * (grounded ? 2 : 1);
        const double push = 25 * FPS_MOD * FPS_MOD;
        vel += Vector2(std::cos(body_rotation) * push * m, -std::sin(body_rotation - PI / 2) * push);
    } else {
        vel.y = std::min(std::max(vel.y / 3, 0.0) - ROCKET_BLAST, vel.y);
        vel.y -= 0.5 * FPS_MOD;
    }
    pack.rocket_charge = 0;
    if (!swim.swimming) {
        pack.water = std::max(pack.water - ROCKET_WATER_COST, 0.0);
        pack.power = 0;
    }
}

}  // namespace pello
