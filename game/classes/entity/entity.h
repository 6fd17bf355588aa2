#pragma once
// Entity: the base of every moving object that falls under gravity and slides along the
// level's solids (enemies, dropped coins).
//
// The base runs a small template method: entering the level calls `_ready_override`, every
// frame calls `_process_override`, every physics step calls `_physics_step` unless the entity
// is disabled. Subclasses override the hooks and chain to the base version first.
//
// Parts (sensors, sounds, sprites) are found by exported paths and may be missing; every use
// checks first. A part can be asked for before the entity is ready (a `disabled` set from a
// level file runs before _ready), which is what the `_preempt_*` helpers are for.
//
// Velocity is in pixels per physics step (at 60 steps per second) and is handed to the
// engine multiplied by 60. The base step keeps `vel` as it was after the move: a wall does not
// zero `vel.x`, so subclasses test `is_on_wall()` themselves.

#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/math/vector2.h"
#include "engine/physics/kinematic_body_2d.h"
#include "game/classes/misc/mover.h"

namespace pello {

class Area2D;

class Entity : public KinematicBody2D, public Mover {
    PELLO_CLASS(Entity, KinematicBody2D)
public:
    // Pixels per step added to vel.y each physics step.
    static constexpr double GRAVITY = 0.17;
    // Greatest fall speeds out of and in water, pixels per step.
    static constexpr double TERM_VEL_AIR = 6;
    static constexpr double TERM_VEL_WATER = 2;
    // How far below the feet the floor snap reaches while standing, pixels.
    static constexpr double FLOOR_SNAP = 4;

    static void bind(ClassBinder<Entity>& b);

    bool get_disabled() const { return disabled; }
    // May run before the entity has entered the level; the setting is kept either way.
    void set_disabled(bool value);

    Vector2 vel;
    Vector2 get_vel() const override { return vel; }
    void set_vel(Vector2 v) override { vel = v; }
    int _water_bodies = 0;
    std::string _water_check_path = "WaterCheck";
    Area2D* water_check = nullptr;

    void _on_WaterCheck_area_entered(Object* area);
    void _on_WaterCheck_area_exited(Object* area);

protected:
    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;

    // --- Hooks: chain to the base version first ---
    // Once, on entering the level. The base connects the sensors.
    virtual void _ready_override();
    // The base resolves the parts and connects the water sensor.
    virtual void _connect_signals();
    // Resolves every part still unset from its path. The base resolves water_check.
    virtual void _preempt_all_node_readies();
    // Every frame, disabled or not.
    virtual void _process_override(double delta);
    // Every physics step while not disabled: gravity, then slide with snap.
    virtual void _physics_step();

    // --- Utilities ---
    // `node` when set, else the node of kind T at `path`, else null.
    template <class T>
    T* _preempt_node_ready(T* node, std::string_view path) const {
        if (node) return node;
        if (path.empty()) return nullptr;
        return object_cast<T>(get_node_or_null(NodePath(std::string(path))));
    }
    static void _set_node_property_if_exists(Object* node, std::string_view property, const Variant& value);
    static void _connect_node_signal_if_exists(Object* node, std::string_view signal, Object* target,
                                               const std::string& method);

    bool disabled = false;
};

}  // namespace pello
