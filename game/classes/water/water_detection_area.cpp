/*
 * Connects bodies crossing the water with the moving surface and its splash sounds. on_ready hands
 * the water shape's outline to surface_, and from then on a frame advances the surface, steps the
 * running impacts and copies the points back to the shape. The enter and exit signals lead to
 * handle_impact, which filters bodies, finds the point of contact, plays a sound and starts an
 * impact. Those impacts act on the same surface_, in coordinates relative to top_left_corner.
 */
#include "game/classes/water/water_detection_area.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/core/texture.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/kinematic_body_2d.h"
#include "engine/physics/physics_space.h"
#include "engine/render/camera_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/render_server.h"
#include "game/classes/misc/mover.h"

namespace pello {

namespace {

// The first shape of a collision object, in canvas coordinates.
bool first_shape(const Node& object, PhysicsShape& shape, Transform2D& xform) {
    // Looks at direct children in order and skips those that yield no shape. The outputs count
    // only when the result is true.
    for (Node* child : object.get_children()) {
        if (auto* s = object_cast<CollisionShape2D>(child)) {
            if (s->get_shape() && s->make_shape(shape)) {
                xform = s->get_global_transform();
                return true;
            }
        } else if (auto* p = object_cast<CollisionPolygon2D>(child)) {
            const std::vector<PhysicsShape>& shapes = p->get_shapes();
            if (!shapes.empty()) {
                // A collision polygon can hold several shapes; the front one alone stands for the
                // whole object.
                shape = shapes.front();
                xform = p->get_global_transform();
                return true;
            }
        }
    }
    return false;
}

// The result becomes part of a sound file name, so these words must match the files.
const char* size_name(WaterImpact::SplashSize size) {
    switch (size) {
        case WaterImpact::SplashSize::BIG: return "big";
        case WaterImpact::SplashSize::MEDIUM: return "medium";
        case WaterImpact::SplashSize::SMALL: break;
    }
    return "small";
}

}  // namespace

WaterDetectionArea::WaterDetectionArea() {
    set_collision_layer(WATER_LAYER);
    set_collision_mask(BODY_MASK);
    add_to_group(GROUP);
}

WaterDetectionArea::~WaterDetectionArea() = default;

void WaterDetectionArea::bind(ClassBinder<WaterDetectionArea>& b) {
    b.property("water_segment_size", &WaterDetectionArea::get_water_segment_size,
               &WaterDetectionArea::set_water_segment_size)
        .property("surface_wave_properties", &WaterDetectionArea::get_surface_wave_properties,
                  &WaterDetectionArea::set_surface_wave_properties)
        .field("top_left_corner", &WaterDetectionArea::top_left_corner)
        .property_read_only("elapsed_time", [](const WaterDetectionArea& a) { return a.surface_.elapsed_time; })
        .property_read_only("wave_id_counter", [](const WaterDetectionArea& a) { return a.surface_.wave_id_counter; })
        .property_read_only("wave_count", [](const WaterDetectionArea& a) { return int(a.surface_.waves.size()); })
        .method("on_ready", &WaterDetectionArea::on_ready)
        .method("handle_impact", &WaterDetectionArea::handle_impact);
}

Dictionary WaterDetectionArea::get_surface_wave_properties() const {
    const WaterWaveProperties& p = surface_.surface_wave_properties;
    return Dictionary{{"width", p.width}, {"height", p.height}, {"speed", p.speed}};
}

// Keys that are absent leave their value alone, so {"speed": 2} changes the speed and keeps width
// and height.
void WaterDetectionArea::set_surface_wave_properties(const Dictionary& properties) {
    WaterWaveProperties& p = surface_.surface_wave_properties;
    if (const Variant* v = properties.find("width")) p.width = v->as_real();
    if (const Variant* v = properties.find("height")) p.height = v->as_real();
    if (const Variant* v = properties.find("speed")) p.speed = v->as_real();
}

// Stores the instance id rather than a pointer; get_water_polygon looks it up at each use, and its
// callers handle null.
void WaterDetectionArea::set_water_polygon(Polygon2D* polygon) {
    water_polygon_ = polygon ? polygon->get_instance_id() : ObjectId();
}

Polygon2D* WaterDetectionArea::get_water_polygon() const { return ObjectDB::get_as<Polygon2D>(water_polygon_); }

// Call this after set_water_polygon and before frames run, because update_surface overwrites the
// shape's points with those of surface_.
void WaterDetectionArea::on_ready() {
    Polygon2D* shape = get_water_polygon();
    if (!shape) {
        log_error("WaterDetectionArea::on_ready: '" + get_name() + "' has no water shape to move");
        return;
    }
    const std::vector<Vector2>& outline = shape->get_polygon();
    // The plain white picture the shape is filled with spans the whole outline.
    double w = 1, h = 1;
    // Measures from the local origin to the furthest right and lowest points. Starting at 1 keeps
    // the picture at least 1 x 1 for an empty outline, and rounding up makes a width of 200.5 into
    // 201 pixels.
    for (Vector2 p : outline) {
        w = std::max(w, p.x);
        h = std::max(h, p.y);
    }
    white_ = Texture::from_image(std::make_shared<Image>(int(std::ceil(w)), int(std::ceil(h)), Color(1, 1, 1, 1)));
    shape->set_texture(white_);
    surface_.set_outline(outline);
    shape->set_polygon(surface_.get_points());
}

// Gives the horizontal span of the view in canvas coordinates: a centre of 500 and a width of 320
// give 340 to 660. The player's camera is preferred over the current one. On false, left and right
// are untouched, which lets the caller preset its own fallback.
bool WaterDetectionArea::camera_range(double& left, double& right) const {
    SceneTree* tree = get_tree();
    if (!tree) return false;
    Node2D* camera = object_cast<Node2D>(tree->get_root()->get_node_or_null(NodePath("Main/Player/Camera")));
    if (!camera) camera = Camera2D::current_of(tree, nullptr);
    if (!camera) return false;
    auto* cam2d = object_cast<Camera2D>(camera);
    // A Camera2D reports its screen centre, which can differ from the node's own position; another
    // Node2D at that path has just its position.
    double x = cam2d ? cam2d->get_camera_screen_center().x : camera->get_global_position().x;
    double width = tree->service<RenderServer>().get_view_size().x;
    left = x - width / 2;
    right = left + width;
    return true;
}

void WaterDetectionArea::update_surface(double delta) {
    double left = -INFINITY, right = INFINITY;
    // Without a camera (a test room, the designer) the whole surface moves.
    camera_range(left, right);
    surface_.advance(delta, left, right, top_left_corner.x);
    // The impacts step after the surface has advanced and before its points are copied, so their
    // effect shows in the same frame. An impact is dropped once its step returns false.
    std::erase_if(impacts_, [&](WaterImpact& impact) { return !impact.step(surface_); });
    if (Polygon2D* shape = get_water_polygon()) shape->set_polygon(surface_.get_points());
}

// Finds where the body meets the water, relative to top_left_corner, and sets point only when
// returning true. A body that enters without a contact gives false and so makes no splash.
bool WaterDetectionArea::impact_point(Node2D& body, bool exiting, Vector2& point) const {
    PhysicsShape mine, theirs;
    Transform2D my_xform, their_xform;
    if (!first_shape(*this, mine, my_xform)) return false;
    if (first_shape(body, theirs, their_xform)) {
        std::vector<Vector2> contacts = PhysicsSpace::shape_contacts(mine, my_xform, theirs, their_xform, 1);
        if (!contacts.empty()) {
            point = contacts.front() - top_left_corner;
            return true;
        }
    }
    if (!exiting) return false;
    // A body that has just left no longer touches the water: take the water's point nearest
    // to it, or its way out through the surface would make no splash at all.
    Rect2 box = my_xform.xform(mine.bounds());
    Vector2 at = body.get_global_position();
    // With a water box from y = 100 to 200 and a body at y = 90, the nearest y is 100; a
    // top_left_corner.y of 100 then makes it 0, the surface.
    Vector2 nearest{std::clamp(at.x, box.position.x, box.end().x), std::clamp(at.y, box.position.y, box.end().y)};
    point = nearest - top_left_corner;
    return true;
}

void WaterDetectionArea::handle_impact(Node* body, bool exiting) {
    // Bodies reported while the surface clock still reads zero make no splash, such as those
    // already lying in the water at the start.
    if (surface_.elapsed_time == 0) return;
    auto* kinematic = object_cast<KinematicBody2D>(body);
    if (!kinematic) return;
    // Only bodies moving down splash, on the way in and on the way out; a body that keeps no
    // velocity of its own splashes at the default speed.
    auto* mover = object_cast<Mover>(kinematic);
    // Written as a negated comparison, this turns away a mover at rest (y exactly 0) as well as a
    // rising one.
    if (mover && !(mover->get_vel().y > 0)) return;

    Vector2 point;
    if (!impact_point(*kinematic, exiting, point)) return;

    double speed = mover ? std::abs(mover->get_vel().y) : WaterImpact::DEFAULT_SPEED;
    play_splash(WaterImpact::splash_size(speed), *kinematic);

    PhysicsShape shape;
    Transform2D xform;
    // The factor stays 1 for a body without a shape, which can get this far when exiting, through
    // the nearest-point fallback. Otherwise half the bounds are passed: a 16 x 32 body gives (8,
    // 16).
    double area = 1;
    if (first_shape(*kinematic, shape, xform)) area = WaterImpact::area_factor(shape.bounds().size / 2);
    impacts_.push_back(WaterImpact::start(surface_, point, speed, exiting, area));
}

// Uses a node named Splash beside this area, under the same parent. Without it the sound is
// skipped, but handle_impact still starts the waves.
void WaterDetectionArea::play_splash(WaterImpact::SplashSize size, Node2D& body) {
    auto* splash =
        object_cast<AudioStreamPlayer2D>(get_parent() ? get_parent()->get_node_or_null(NodePath("Splash")) : nullptr);
    if (!splash) return;
    int which = int(rng_.randi_range(0, 1));
    splash->set_stream_path(std::string("res://classes/water/splash_") + size_name(size) + "_" + std::to_string(which) + ".wav");
    splash->set_global_position(body.get_global_position());
    splash->set_pitch_scale(rng_.randf_range(MIN_SPLASH_PITCH, MAX_SPLASH_PITCH));
    splash->play();
}

// Both signals carry the body as their first argument and share one handler; the flag tells it
// whether the body is leaving, which permits the nearest-point fallback.
void WaterDetectionArea::_ready() {
    connect("body_entered", this, [this](const Array& args) {
        if (!args.empty()) handle_impact(object_cast<Node>(args[0].as_object()), false);
    });
    connect("body_exited", this, [this](const Array& args) {
        if (!args.empty()) handle_impact(object_cast<Node>(args[0].as_object()), true);
    });
}

// Impacts started by the signals take their first step in the next call of this.
void WaterDetectionArea::_process(double delta) { update_surface(delta); }

}  // namespace pello
