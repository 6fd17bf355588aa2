/*
 * Assembles a resizable block from nine sprites, a collision box and a ride area, and turns it in
 * steps of `interval` degrees, taking its riders along. The constructor makes all the child nodes,
 * so the property setters can work before the block enters the tree. `set_size` lays the parts
 * out, `set_type` gives them their pictures, and `_ready` sets the starting angle and timer. From
 * then on the physics step counts, turns and snaps to the finished angle.
 */
#include "game/classes/solid/rotating_block/rotating_block.h"

#include <cmath>
#include <string>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/math/math_funcs.h"
#include "engine/math/rect2.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/kinematic_body_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/render/sprite.h"
#include "engine/core/texture.h"
#include "game/classes/ride_area/ride_area.h"

namespace pello {

namespace {

constexpr const char* IMAGE_DIR = "res://classes/solid/rotating_block/";
// The fill and case images are single-frame sprites: the frame sits one pixel in from the
// atlas corner (every atlas frame has a one-pixel border).
constexpr double FILL_SIZE = 8;

// One edge or corner image serves several sides through flipping. `corner` parts are centred on
// their position, while the others are placed by their top-left corner, which `set_size` relies
// on.
struct PartLayout {
    const char* name;
    bool corner;
    bool flip_h;
    bool flip_v;
};

constexpr PartLayout PARTS[] = {
    {"Middle", false, false, false},  {"Top", false, false, false},     {"Bottom", false, false, true},
    {"Left", false, false, false},    {"Right", false, true, false},    {"CornerTL", true, false, false},
    {"CornerTR", true, true, false},  {"CornerBL", true, false, true},  {"CornerBR", true, true, true},
};

std::shared_ptr<Texture> load_texture(const std::string& path) {
    std::string error;
    auto texture = ResourceCache::get().load_as<Texture>(path, &error);
    if (!texture) log_error("RotatingBlock: " + error);
    return texture;
}

}  // namespace

RotatingBlock::RotatingBlock() {
    // The block keeps a shared pointer to each of the two shapes, so `set_size` can change their
    // extents in place without finding the collision nodes.
    collision_box_ = std::make_shared<RectangleShape2D>();
    auto collision = std::make_unique<CollisionShape2D>();
    collision->set_name("Collision");
    collision->set_shape(collision_box_);
    add_child(std::move(collision));

    ride_box_ = std::make_shared<RectangleShape2D>();
    auto ride = std::make_unique<RideArea>();
    ride->set_name("RideArea");
    auto ride_shape = std::make_unique<CollisionShape2D>();
    ride_shape->set_name("RideShape");
    ride_shape->set_shape(ride_box_);
    ride->add_child(std::move(ride_shape));
    add_child(std::move(ride));

    for (const PartLayout& layout : PARTS) {
        auto sprite = std::make_unique<Sprite>();
        sprite->set_name(layout.name);
        sprite->set_region(true);
        sprite->set_centered(layout.corner);
        sprite->set_flip_h(layout.flip_h);
        sprite->set_flip_v(layout.flip_v);
        add_child(std::move(sprite));
    }
    // Comes last because it looks the sprites up by name and writes to both boxes, which must
    // exist by now.
    set_size(size);
}

void RotatingBlock::bind(ClassBinder<RotatingBlock>& b) {
    b.property("size", &RotatingBlock::get_size, &RotatingBlock::set_size)
        .property("type", &RotatingBlock::get_type, &RotatingBlock::set_type)
        .property("disabled", &RotatingBlock::get_disabled, &RotatingBlock::set_disabled)
        .field("speed", &RotatingBlock::speed)
        .field("wait", &RotatingBlock::wait)
        .field("time_offset", &RotatingBlock::time_offset)
        .field("interval", &RotatingBlock::interval)
        .field("angle_offset", &RotatingBlock::angle_offset)
        .field("timer", &RotatingBlock::timer)
        .field("turning", &RotatingBlock::turning)
        .field("total_interval", &RotatingBlock::total_interval);
}

Sprite* RotatingBlock::part(const char* name) { return object_cast<Sprite>(get_node_or_null(name)); }

RideArea* RotatingBlock::ride_area() const { return object_cast<RideArea>(get_node_or_null("RideArea")); }

void RotatingBlock::set_size(Vector2 value) {
    size = value;
    const Vector2 S = value;
    const double c = CASE_WIDTH;
    // Passing an empty `part_size` leaves the scale alone; the corners use this to keep their
    // image size while edges and middle stretch.
    auto place = [&](const char* name, Vector2 position, Vector2 part_size, double image_size) {
        Sprite* sprite = part(name);
        if (!sprite) return;
        sprite->set_position(position);
        sprite->set_region_rect(Rect2(1, 1, image_size, image_size));
        if (part_size != Vector2()) sprite->set_scale(part_size / image_size);
    };
    // Positions are relative to the block's centre. For a size of (64, 32) the middle starts at
    // (-28, -12) and measures 56 by 24, so its 8-pixel image is scaled by 7 and 3, and a rim of 4
    // pixels is left on each side for edges and corners.
    place("Middle", (Vector2(8, 8) - S) / 2, S - Vector2(8, 8), FILL_SIZE);
    place("Top", Vector2((8 - S.x) / 2, -S.y / 2), Vector2(S.x - 8, c), c);
    place("Bottom", Vector2((8 - S.x) / 2, (S.y - 8) / 2), Vector2(S.x - 8, c), c);
    place("Left", Vector2(-S.x / 2, (8 - S.y) / 2), Vector2(c, S.y - 8), c);
    place("Right", Vector2((S.x - 8) / 2, (8 - S.y) / 2), Vector2(c, S.y - 8), c);
    place("CornerTL", Vector2((4 - S.x) / 2, (4 - S.y) / 2), Vector2(), c);
    place("CornerTR", Vector2((S.x - 4) / 2, (4 - S.y) / 2), Vector2(), c);
    place("CornerBL", Vector2((4 - S.x) / 2, (S.y - 4) / 2), Vector2(), c);
    place("CornerBR", Vector2((S.x - 4) / 2, (S.y - 4) / 2), Vector2(), c);
    collision_box_->set_extents(S / 2);
    // Larger than the solid box on every side, so a body resting against the surface, and not
    // inside it, still overlaps the ride area.
    ride_box_->set_extents(S / 2 + Vector2(RIDE_MARGIN, RIDE_MARGIN));
}

void RotatingBlock::set_type(int value) {
    type = value;
    // Any value other than GHOST gets the normal pictures and full opacity.
    std::string kind = value == GHOST ? "ghost" : "normal";
    auto fill = load_texture(std::string(IMAGE_DIR) + "block_" + kind + "_fill.png");
    auto edge = load_texture(std::string(IMAGE_DIR) + "block_" + kind + "_case.png");
    if (Sprite* middle = part("Middle")) middle->set_texture(fill);
    for (const char* name : {"Center", "Top", "Bottom", "Left", "Right", "CornerTL", "CornerTR", "CornerBL", "CornerBR"}) {
        if (Sprite* sprite = part(name)) sprite->set_texture(edge);
    }
    Color tint = get_modulate();
    tint.a = value == GHOST ? 0.5 : 1.0;
    set_modulate(tint);
}

void RotatingBlock::set_disabled(bool value) {
    disabled = value;
    // Needs no check for being in the tree, as the ride area has existed since construction.
    set_collision_layer_bit(0, !value);
    if (RideArea* area = ride_area()) area->set_monitoring(!value);
}

void RotatingBlock::_ready() {
    // `angle_offset` is in radians, unlike `speed` and `interval`, which are in degrees.
    set_rotation(angle_offset);
    timer = time_offset;
    // Setting the type again loads the pictures even when the scene never set one, since the
    // constructor does not.
    set_type(type);
}

// Swings each rider's position around the block's centre by the same angle as the block; the
// rider's own rotation is left alone. A rider at (0, -20) from the centre turned by 90 degrees
// ends up at (20, 0).
void RotatingBlock::turn_riders(double degrees) {
    RideArea* area = ride_area();
    if (!area) return;
    Vector2 centre = get_global_position();
    for (KinematicBody2D* body : area->get_riding_bodies()) {
        Vector2 from_centre = body->get_global_position() - centre;
        body->set_global_position(centre + from_centre.rotated(deg_to_rad(degrees)));
    }
}

void RotatingBlock::_physics_process(double /*delta*/) {
    if (disabled) return;
    // Counts during a turn as well, so `wait` runs from the start of one turn to the start of the
    // next and includes the turning time.
    timer += 1;
    if (timer >= wait) {
        turning = true;
        timer = 0;
    }
    if (!turning) return;
    // The absolute value lets one limit serve both directions. With `total_interval` 0, `interval`
    // 90 and `speed` 4, a block starting at 0 turns for 23 steps to 92 degrees.
    if (std::abs(get_rotation_degrees()) < total_interval + interval) {
        set_rotation_degrees(get_rotation_degrees() + speed);
        turn_riders(speed);
    } else {
        turning = false;
        total_interval += interval;
        // Snaps to the exact multiple, 90 in that example, so overshoot does not build up from
        // turn to turn; `sign` restores the direction.
        set_rotation_degrees(total_interval * sign(speed));
    }
}

}  // namespace pello
