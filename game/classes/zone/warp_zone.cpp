/*
 * Builds its own collision box in the constructor and, on contact, checks that a warp can run
 * before handing the three target fields to Singleton's Warp.
 */
#include "game/classes/zone/warp_zone.h"

#include <memory>

#include "engine/core/class_binder.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/warp.h"

namespace pello {

WarpZone::WarpZone() {
    set_collision_layer(0);
    set_collision_mask(PLAYER_LAYER);
    // The zone and its shape share this one RectangleShape2D, so set_size resizes the live box,
    // and `size` can be set before _ready runs.
    box_ = std::make_shared<RectangleShape2D>();
    auto shape = std::make_unique<CollisionShape2D>();
    shape->set_name("Shape");
    shape->set_shape(box_);
    add_child(std::move(shape));
}

void WarpZone::bind(ClassBinder<WarpZone>& b) {
    b.field("sweep_direction", &WarpZone::sweep_direction)
        .field("spawn_location", &WarpZone::spawn_location)
        .field("scene_path", &WarpZone::scene_path)
        .property("size", &WarpZone::get_size, &WarpZone::set_size)
        .method("trigger", &WarpZone::trigger);
}

Vector2 WarpZone::get_size() const { return box_->get_extents(); }

void WarpZone::set_size(Vector2 half_extents) { box_->set_extents(half_extents); }

void WarpZone::_ready() {
    // The entering body is ignored: the collision mask alone decides who can trigger the zone.
    connect("body_entered", this, [this](const Array&) { trigger(); });
}

bool WarpZone::trigger() {
    Singleton* singleton = Singleton::of(*this);
    if (!singleton) return false;
    if (scene_path.empty()) {
        singleton->log_msg("WarpZone " + get_path().to_string() + ": no scene_path, nothing to warp to",
                           Singleton::WARNING);
        return false;
    }
    auto* sweep = object_cast<Warp>(singleton->get_node_or_null("Warp"));
    if (!sweep) {
        singleton->log_msg("WarpZone " + get_path().to_string() + ": Singleton has no Warp", Singleton::ERROR);
        return false;
    }
    // 1 means a sweep is covering the screen. Testing it last lets the messages above be logged
    // even during a sweep.
    if (sweep->enter == 1) return false;
    sweep->warp(sweep_direction, spawn_location, scene_path);
    return true;
}

}  // namespace pello
