/*
 * Builds a ring of platforms and dots and turns the platforms by setting their positions each
 * step. `build_ring` fills two lists of object ids, and the physics step and `get_platforms` look
 * the nodes up through them, skipping those that no longer exist. Building and moving share
 * `platform_position`, so a new platform starts exactly where the motion would put it.
 */
#include "game/classes/solid/moving_platform/moving_platform_pivot.h"

#include <cmath>
#include <string>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/math/math_funcs.h"
#include "game/classes/misc/sheet_sprite.h"
#include "game/classes/solid/moving_platform/moving_platform.h"

namespace pello {

void MovingPlatformPivot::bind(ClassBinder<MovingPlatformPivot>& b) {
    b.property("radius", &MovingPlatformPivot::get_radius, &MovingPlatformPivot::set_radius)
        .property("count", &MovingPlatformPivot::get_count, &MovingPlatformPivot::set_count)
        .field("speed", &MovingPlatformPivot::speed)
        .field("offset", &MovingPlatformPivot::offset)
        .field("rot", &MovingPlatformPivot::rot)
        .method("build_ring", &MovingPlatformPivot::build_ring);
}

void MovingPlatformPivot::set_radius(double value) {
    radius = value;
    // Outside the tree only the value is stored, so a scene can set radius and count in either
    // order and `_ready` builds the ring once.
    if (is_inside_tree()) build_ring();
}

void MovingPlatformPivot::set_count(int value) {
    count = value < 0 ? 0 : value;
    if (is_inside_tree()) build_ring();
}

void MovingPlatformPivot::_ready() { build_ring(); }

Node2D* MovingPlatformPivot::container(const char* name) {
    if (auto* node = object_cast<Node2D>(get_node_or_null(name))) return node;
    auto* node = add_child<Node2D>();
    node->set_name(name);
    return node;
}

Vector2 MovingPlatformPivot::platform_position(int i) const {
    // With count 3 and no offset or rot the platforms stand at 0, 120 and 240 degrees. `count` is
    // not zero here as long as i comes from a ring built with that count.
    double angle = TAU * i / count + offset + rot;
    return Vector2(std::cos(angle), std::sin(angle)) * radius;
}

void MovingPlatformPivot::build_ring() {
    // The old nodes are only queued for freeing and may still exist while the new ones are made.
    // Clearing the lists at once keeps the physics step from moving them.
    for (auto* list : {&platforms_, &dots_}) {
        for (ObjectId id : *list) {
            if (Node* node = ObjectDB::get_as<Node>(id)) node->queue_free();
        }
        list->clear();
    }
    Node2D* platforms = container("Platforms");
    Node2D* dots = container("Dots");
    for (int i = 0; i < count; ++i) {
        std::string error;
        std::unique_ptr<Node> made = load_scene(MovingPlatform::SCENE, ResourceCache::get(), &error);
        auto* platform = object_cast<MovingPlatform>(made.get());
        if (!platform) {
            log_error("MovingPlatformPivot " + get_name() + ": " +
                      (made ? std::string(MovingPlatform::SCENE) + " is no MovingPlatform" : error));
            // Stops the whole build: platforms made so far stay and keep moving, but no dots are
            // added.
            return;
        }
        // Rot is left as it is: a ring rebuilt mid-level keeps its phase.
        platform->set_position(platform_position(i));
        // The id and the position are settled before `add_child`: `made` gives up ownership there,
        // and the platform's `_ready` takes its position as the starting point for carrying
        // riders. Placed later, the jump from the origin would count as movement.
        platforms_.push_back(platform->get_instance_id());
        platforms->add_child(std::move(made));
    }
    int n = dot_count();
    for (int i = 0; i < n; ++i) {
        double angle = TAU * i / n;
        auto dot = std::make_unique<SheetSprite>();
        dot->set_frames_path(DOT_FRAMES);
        dot->set_position((Vector2(std::cos(angle), std::sin(angle)) * radius).round());
        dots_.push_back(dot->get_instance_id());
        dots->add_child(std::move(dot));
    }
}

// Rounded down: radius 50 has a circumference of about 314.16, which gives 15 dots, spread evenly
// by angle. A radius of zero or less gives none.
int MovingPlatformPivot::dot_count() const { return radius > 0 ? int(std::floor(TAU * radius / DOT_SPACING)) : 0; }

std::vector<MovingPlatform*> MovingPlatformPivot::get_platforms() const {
    std::vector<MovingPlatform*> out;
    for (ObjectId id : platforms_) {
        if (auto* p = ObjectDB::get_as<MovingPlatform>(id)) out.push_back(p);
    }
    return out;
}

void MovingPlatformPivot::_physics_process(double /*delta*/) {
    for (size_t i = 0; i < platforms_.size(); ++i) {
        if (auto* p = ObjectDB::get_as<MovingPlatform>(platforms_[i])) p->set_position(platform_position(int(i)));
    }
    // Advanced after placing, so the first step leaves the platforms where the ring was built.
    rot += deg_to_rad(speed / 10.0);
}

}  // namespace pello
