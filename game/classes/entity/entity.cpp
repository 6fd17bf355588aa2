#include "game/classes/entity/entity.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/physics/area_2d.h"

namespace pello {

void Entity::bind(ClassBinder<Entity>& b) {
    b.property("disabled", &Entity::get_disabled, &Entity::set_disabled)
        .field("vel", &Entity::vel, PropertyUsage::NONE)
        .field("_water_bodies", &Entity::_water_bodies, PropertyUsage::NONE)
        .field("_water_check_path", &Entity::_water_check_path)
        .method("_on_WaterCheck_area_entered", &Entity::_on_WaterCheck_area_entered)
        .method("_on_WaterCheck_area_exited", &Entity::_on_WaterCheck_area_exited);
}

void Entity::set_disabled(bool value) {
    disabled = value;
    _preempt_all_node_readies();
    // Not solid for others while disabled: a dormant enemy must not be stood on.
    set_collision_layer_bit(0, !value);
}

void Entity::_ready() { _ready_override(); }

void Entity::_process(double delta) { _process_override(delta); }

void Entity::_physics_process(double /*delta*/) {
    if (!disabled) _physics_step();
}

void Entity::_ready_override() { _connect_signals(); }

void Entity::_connect_signals() {
    _preempt_all_node_readies();
    _connect_node_signal_if_exists(water_check, "area_entered", this, "_on_WaterCheck_area_entered");
    _connect_node_signal_if_exists(water_check, "area_exited", this, "_on_WaterCheck_area_exited");
}

void Entity::_preempt_all_node_readies() { water_check = _preempt_node_ready(water_check, _water_check_path); }

void Entity::_process_override(double /*delta*/) {}

void Entity::_physics_step() {
    const double terminal = _water_bodies > 0 ? TERM_VEL_WATER : TERM_VEL_AIR;
    vel.y = std::min(vel.y + GRAVITY, terminal);
    // Standing: keep the downward speed small so leaving a ledge does not start at full fall.
    if (is_on_floor()) vel.y = std::min(vel.y, GRAVITY);
    const Vector2 snap = is_on_floor() && vel.y >= 0 ? Vector2(0, FLOOR_SNAP) : Vector2();
    // The returned velocity is discarded on purpose (see the note in the header).
    move_and_slide_with_snap(vel * 60.0, snap, Vector2(0, -1), true);
}

void Entity::_set_node_property_if_exists(Object* node, std::string_view property, const Variant& value) {
    if (node) node->set(property, value);
}

void Entity::_connect_node_signal_if_exists(Object* node, std::string_view signal, Object* target,
                                            const std::string& method) {
    if (node) node->connect(signal, target, method);
}

void Entity::_on_WaterCheck_area_entered(Object* /*area*/) { ++_water_bodies; }

// Never below 0: a body left before the sensor was connected must not count negative.
void Entity::_on_WaterCheck_area_exited(Object* /*area*/) { _water_bodies = std::max(0, _water_bodies - 1); }

}  // namespace pello
