/*
 * Drives a block that hangs at its starting place, drops, rests on the ground and climbs back.
 * _physics_process runs the cycle WAITING, ALERTED, FALLING, GROUNDED, RISING, and switch_state
 * clears the timer and speed at each change. Child areas decide when to look and when to strike,
 * child rays find the ground, and the hurtbox signal deals the damage apart from the cycle. Speeds
 * are scaled by dt, unlike per-step ones.
 */
#include "game/classes/entity/enemy/klonder/klonder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/class_binder.h"
#include "engine/core/hash.h"
#include "engine/math/math_funcs.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/cpu_particles_2d.h"
#include "game/classes/player/player_character.h"

namespace pello {

namespace {

void set_box(Area2D* area, Vector2 extents, Vector2 position) {
    if (!area) return;
    area->set_position(position);
    // Only the first rectangular shape is resized; other children stay as they are.
    for (int i = 0; i < area->get_child_count(); ++i) {
        auto* shape = object_cast<CollisionShape2D>(area->get_child(i));
        auto* box = shape ? object_cast<RectangleShape2D>(shape->get_shape().get()) : nullptr;
        if (box) {
            box->set_extents(extents);
            return;
        }
    }
}

}  // namespace

void Klonder::bind(ClassBinder<Klonder>& b) {
    b.field("attack_mode", &Klonder::attack_mode)
        .field("attack_delay", &Klonder::attack_delay)
        .field("ground_wait", &Klonder::ground_wait)
        .field("always_attack_initial_delay", &Klonder::always_attack_initial_delay)
        .field("falling_speed", &Klonder::falling_speed)
        .field("falling_accel", &Klonder::falling_accel)
        .field("rising_speed", &Klonder::rising_speed)
        .field("rising_accel", &Klonder::rising_accel)
        .property("detection_range", &Klonder::get_detection_range, &Klonder::set_detection_range)
        .field("_state", &Klonder::_state)
        .field("_velocity", &Klonder::_velocity)
        .field("_timer", &Klonder::_timer)
        .method("attack", &Klonder::attack)
        .method("_on_body_enter", &Klonder::_on_body_enter);
}

Area2D* Klonder::area(const char* name) const { return object_cast<Area2D>(get_node_or_null(name)); }

void Klonder::set_detection_range(Vector2 value) {
    detection_range = value;
    // The setter may run before the child areas exist; set_box then does nothing, and _ready
    // applies the stored range again.
    apply_detection_range();
}

void Klonder::apply_detection_range() {
    Vector2 below(0, detection_range.y);
    set_box(area("DetectionBox"), detection_range, below);
    set_box(area("PeekZone"), detection_range + Vector2(PEEK_MARGIN, 0), below);
}

void Klonder::_ready() {
    apply_detection_range();
    _original_pos = get_position();
    // Seeded from the starting place, so blocks in different places can blink out of step. The
    // factor PI keeps (10, 20) and (20, 10) apart: about 72.8 and 51.4.
    rng_.seed(hash_text(std::to_string(_original_pos.x + _original_pos.y * PI)));
    _blinktimer = rng_.randf_range(BLINK_MIN, BLINK_MAX);
    if (Node* rays = get_node_or_null("Raycasters")) {
        for (int i = 0; i < rays->get_child_count(); ++i) {
            auto* ray = object_cast<RayCast2D>(rays->get_child(i));
            if (!ray) continue;
            ray->add_exception(this);
            // The first ray's length serves as the distance from the block's origin to the ground
            // it stands on; land() relies on it.
            if (i == 0) _groundref = ray->get_cast_to().length();
        }
    }
    if (Area2D* hurtbox = area("Hurtbox")) hurtbox->connect("body_entered", this, "_on_body_enter");
}

void Klonder::attack() {
    // Ignored in mid-cycle, so a repeated call cannot restart a fall.
    if (_state == WAITING) switch_state(ALERTED);
}

void Klonder::_on_body_enter(Object* body) {
    auto* player = object_cast<PlayerCharacter>(body);
    if (!player) return;
    // The block comes down overlapping the player's side: the shove passes through it.
    player->take_damage_shove(DAMAGE, player->get_global_position().x > get_global_position().x ? 1 : -1, this);
}

void Klonder::switch_state(int state) {
    _state = state;
    _timer = 0;
    _velocity = 0;
}

void Klonder::set_frame(int frame) {
    if (auto* sprite = object_cast<AnimatedSprite>(get_node_or_null("Sprite"))) sprite->set_frame(frame);
}

void Klonder::_physics_process(double dt) {
    _timer += dt;
    switch (_state) {
        case WAITING: waiting_step(dt); break;
        case ALERTED:
            set_frame(IDLE);
            if (_timer > attack_delay) {
                // This frame lasts through the fall, since falling_step sets none until it lands.
                set_frame(ANGRY);
                switch_state(FALLING);
            }
            break;
        case FALLING: falling_step(dt); break;
        case GROUNDED:
            if (_timer > ground_wait) switch_state(RISING);
            break;
        case RISING: rising_step(dt); break;
        default: break;
    }
}

void Klonder::waiting_step(double dt) {
    Area2D* peek = area("PeekZone");
    std::vector<CollisionObject2D*> peeking = peek ? peek->get_overlapping_bodies() : std::vector<CollisionObject2D*>();
    if (peeking.empty()) {
        // Counts down only while the peek zone is empty. BLINK shows for the last BLINK_TIME of
        // the interval, then a new one is drawn.
        _blinktimer -= dt;
        set_frame(_blinktimer > BLINK_TIME ? IDLE : BLINK);
        if (_blinktimer < 0) _blinktimer = rng_.randf_range(BLINK_MIN, BLINK_MAX);
    } else {
        set_frame(peeking[0]->get_global_position().x < get_global_position().x ? LOOKLEFT : LOOKRIGHT);
    }
    Area2D* detection = area("DetectionBox");
    bool go = false;
    if (attack_mode == AWAIT_PLAYER) go = detection && !detection->get_overlapping_bodies().empty();
    // The delay applies until one attack has started from here; after that the block goes again on
    // its first waiting step.
    if (attack_mode == ALWAYS_ATTACK) go = !_first_attack || _timer > always_attack_initial_delay;
    if (go) {
        _first_attack = false;
        switch_state(ALERTED);
    }
}

void Klonder::falling_step(double dt) {
    _velocity = std::min(_velocity + falling_accel * dt, falling_speed);
    set_position(get_position() + Vector2(0, _velocity * dt));
    Node* rays = get_node_or_null("Raycasters");
    std::optional<double> lowest;
    for (int i = 0; rays && i < rays->get_child_count(); ++i) {
        auto* ray = object_cast<RayCast2D>(rays->get_child(i));
        if (!ray) continue;
        // The block has just moved, so the rays are recast now; otherwise they could report hits
        // from its previous place.
        ray->force_raycast_update();
        if (!ray->is_colliding()) continue;
        double y = ray->get_collision_point().y;
        // y grows downward, so the maximum is the lowest hit: 200 and 204 give 204. One hit is
        // enough to land.
        lowest = lowest ? std::max(*lowest, y) : y;
    }
    if (lowest) land(*lowest);
}

void Klonder::land(double ground_y) {
    Vector2 at = get_global_position();
    // With a _groundref of 16 and ground at 204 the origin goes to 188, which undoes any overshoot
    // of the last fall step.
    set_global_position(Vector2(at.x, ground_y - _groundref));
    set_frame(BLINK);
    if (Node* sound = get_node_or_null("SFXUmph")) sound->call("play", {0.0});
    for (const char* name : {"DustLeft", "DustRight"}) {
        if (auto* dust = object_cast<CPUParticles2D>(get_node_or_null(name))) dust->set_emitting(true);
    }
    switch_state(GROUNDED);
}

void Klonder::rising_step(double dt) {
    double above_rest = get_position().y - _original_pos.y;
    // The limit shrinks on the way up: halfway through SLOW_RISE_DISTANCE it is midway between
    // MIN_RISE_SPEED and rising_speed, and it nears MIN_RISE_SPEED at the starting height, so the
    // block eases in.
    double limit = MIN_RISE_SPEED + (rising_speed - MIN_RISE_SPEED) * std::min(1.0, above_rest / SLOW_RISE_DISTANCE);
    _velocity = std::min(_velocity + rising_accel * dt, limit);
    Vector2 next = get_position() - Vector2(0, _velocity * dt);
    if (next.y <= _original_pos.y) {
        // Snapping to the exact starting height keeps errors from adding up over repeated cycles.
        set_position(Vector2(next.x, _original_pos.y));
        switch_state(WAITING);
        return;
    }
    set_position(next);
}

}  // namespace pello
