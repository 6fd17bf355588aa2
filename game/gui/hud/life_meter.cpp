/*
 * Drives the health gauge from the player's health and the pause state, once per frame. _process
 * picks one of two paths: the pause menu pulls the meter fully down, otherwise step_health decides
 * whether it slides in, waits or slides out, and then lets convert_coins trade coins for health.
 * Both paths just change `progress` and `end_adjust`; target_margin turns those into the top
 * margin that set_top applies. The last progress goes back to Singleton, where the next _ready
 * picks it up.
 */
#include "game/gui/hud/life_meter.h"

#include <cmath>
#include <numbers>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/global/death_manager.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"
#include "game/gui/hud/coin_charge.h"

namespace pello {

namespace {

constexpr const char* FILLER = "MeterBase/Filler";
constexpr const char* COIN_METER = "MeterBase/Filler/CoinMeter";
constexpr const char* COIN_RING = "MeterBase/Filler/CoinMeter/CoinRing";
constexpr const char* POWER_INDICATOR = "PowerIndicator";

// Moves `value` halfway toward `goal`: the meter's unscaled easing.
double halfway(double value, double goal) { return value + (goal - value) * 0.5; }

// Moves the control's top edge to `top`, keeping its height.
void set_top(Control& c, double top) {
    // The height is taken before the top moves; read afterwards, it would include the shift and
    // the control would stretch.
    const real_t height = c.get_margin(Control::SIDE_BOTTOM) - c.get_margin(Control::SIDE_TOP);
    c.set_margin(Control::SIDE_TOP, real_t(top));
    c.set_margin(Control::SIDE_BOTTOM, real_t(top) + height);
}

}  // namespace

void LifeMeter::bind(ClassBinder<LifeMeter>& b) {
    b.field("end_adjust", &LifeMeter::end_adjust, PropertyUsage::NONE)
        .field("progress", &LifeMeter::progress, PropertyUsage::NONE)
        .field("act", &LifeMeter::act, PropertyUsage::NONE)
        .field("rechange_timer", &LifeMeter::rechange_timer, PropertyUsage::NONE)
        .field("rechange_moving", &LifeMeter::rechange_moving, PropertyUsage::NONE)
        .field("save_count", &LifeMeter::save_count, PropertyUsage::NONE)
        .field("coin_save", &LifeMeter::coin_save, PropertyUsage::NONE);
}

PlayerCharacter* LifeMeter::player() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    return scene ? object_cast<PlayerCharacter>(scene->get_node_or_null("Player")) : nullptr;
}

double LifeMeter::target_margin() const {
    // A quarter sine wave, so the slide starts fast and settles gently. With end_adjust at 42,
    // progress 0 gives -35, 0.5 gives about 19.4 and 1 gives 42.
    return start_pos + std::sin(std::numbers::pi * progress / 2) * (end_adjust + -start_pos);
}

void LifeMeter::apply_brightness() {
    Singleton* s = Singleton::of(*this);
    DeathManager* death = s ? s->death_manager() : nullptr;
    // The meter darkens with the death fade: white scaled to the fade's remaining light.
    const float v = float(1 - (death ? death->get_opacity() : 0.0));
    Color m = get_modulate();
    // The alpha is carried over, so the fade changes the colour channels alone.
    set_modulate(Color(v, v, v, m.a));
}

void LifeMeter::set_filler_frame(int hp) {
    if (auto* filler = object_cast<AnimatedSprite>(get_node_or_null(FILLER))) filler->set_frame(hp);
}

void LifeMeter::_ready() {
    Singleton* s = Singleton::of(*this);
    PlayerCharacter* p = player();
    progress = s ? s->meter_progress : 0;
    // Starting from the player's current health keeps the first step_health from taking an old
    // injury for a new change.
    save_count = p ? p->health.hp : FULL_HP;
    coin_save = p ? p->health.coins_toward_health : 0;
    apply_brightness();
    // Window pixels on this first frame only; the first frame step sets HUD pixels.
    set_top(*this, target_margin() * (s ? s->get_screen_scale() : 1));
    set_filler_frame(save_count);
    // Coins carried in from the last room show at once rather than after the next pickup.
    for (const char* path : {COIN_METER, POWER_INDICATOR}) {
        if (auto* c = object_cast<CoinCharge>(get_node_or_null(path))) c->set_charge_level(coin_save);
    }
}

void LifeMeter::step_health(PlayerCharacter& p, double dmod) {
    // Eases the target back to 42 after the pause menu lowered it, but not during a slide out,
    // which keeps its target until it has finished.
    if (!rechange_moving) end_adjust = halfway(end_adjust, end_pos);
    if (p.health.hp != save_count) {
        save_count = p.health.hp;
        act = true;
        rechange_moving = false;
    }
    // Below full health `act` stays set and the meter comes fully in, in about 20 frames at 60 per
    // second. At full health it is cleared after a single step.
    if (act) {
        if (progress < 1) progress += 0.05 * dmod;
        if (p.health.hp == FULL_HP) act = false;
    }
    if (p.health.hp == FULL_HP) {
        rechange_timer += dmod;
        if (rechange_timer >= RECHANGE_FRAMES) {
            rechange_timer = 0;
            rechange_moving = true;
        }
    } else {
        rechange_timer = 0;
    }
    // Sliding out takes 0.1 a frame, twice the speed of sliding in. The flag is dropped on the
    // step after progress reaches zero, and at once if health falls below full.
    if (p.health.hp == FULL_HP && rechange_moving) {
        if (progress > 0) {
            progress -= 0.1 * dmod;
        } else {
            rechange_moving = false;
        }
    } else if (p.health.hp < FULL_HP) {
        rechange_moving = false;
    }
    // This runs before convert_coins, so a point gained from coins shows on the next step, where
    // the new hp also counts as a health change.
    set_filler_frame(p.health.hp);
    convert_coins(p);
}

void LifeMeter::convert_coins(PlayerCharacter& p) {
    auto* coin_meter = object_cast<CoinCharge>(get_node_or_null(COIN_METER));
    auto* power = object_cast<CoinCharge>(get_node_or_null(POWER_INDICATOR));
    if (p.health.coins_toward_health >= COINS_PER_HP && p.health.hp < FULL_HP) {
        p.health.hp += 1;
        p.health.coins_toward_health = 0;
        // Zeroed together with the player's count, so the next step sees no difference and does
        // not replace the flash with a charge level.
        coin_save = 0;
        for (CoinCharge* c : {coin_meter, power}) {
            if (c) c->flash();
        }
    } else if (p.health.coins_toward_health != coin_save) {
        for (CoinCharge* c : {coin_meter, power}) {
            if (c) c->set_charge_level(p.health.coins_toward_health);
        }
        coin_save = p.health.coins_toward_health;
    }
    if (auto* ring = object_cast<CanvasItem>(get_node_or_null(COIN_RING))) {
        // The ring shows just while the coin meter is on the first frame of its flash.
        ring->set_visible(coin_meter && coin_meter->get_animation() == "flash" && coin_meter->get_frame() == 0);
    }
}

void LifeMeter::_process(double delta) {
    const double dmod = 60 * delta;
    Singleton* s = Singleton::of(*this);
    apply_brightness();
    if (s && s->pause_menu) {
        progress = std::min(progress + 0.1 * dmod, 1.0);
        end_adjust = halfway(end_adjust, end_pos + PAUSE_DROP);
        // Makes the meter slide out as soon as the menu closes at full health, without the
        // three-second wait. Below full health, step_health clears the flag and the meter stays.
        rechange_moving = true;
    } else if (PlayerCharacter* p = player()) {
        step_health(*p, dmod);
    }
    set_top(*this, target_margin());
    if (s) s->meter_progress = progress;
}

}  // namespace pello
