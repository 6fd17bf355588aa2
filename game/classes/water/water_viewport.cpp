/*
 * Builds a water body out of its child nodes and animates its outline. Entering the tree runs
 * refresh, which finds or makes the parts, sizes them from the polygon's bounding box, hands the
 * shape to the detection area and then sets up the material. The material samples the off-screen
 * view's texture, so the polygon drawn there appears on this sprite. After that, each frame only
 * steps the outline phase here, and the phase is passed to the material as a shader parameter.
 */
#include "game/classes/water/water_viewport.h"

#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/texture.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/render/placeholder_texture.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/shader.h"
#include "engine/render/shader_material.h"
#include "engine/render/viewport.h"
#include "engine/render/viewport_texture.h"
#include "game/classes/water/water_detection_area.h"

namespace pello {

namespace {

constexpr double TIME_EPSILON = 1e-9;

template <class T>
T* child_as(const Node& parent, const char* path) {
    return object_cast<T>(parent.get_node_or_null(NodePath(path)));
}

// The parent takes ownership and the returned pointer only borrows. The name has to match the path
// the getters look up, or the part would not be found again.
template <class T>
T* make_child(Node& parent, const char* name) {
    auto node = std::make_unique<T>();
    node->set_name(name);
    return parent.add_child(std::move(node));
}

}  // namespace

WaterViewport::WaterViewport() = default;
WaterViewport::~WaterViewport() = default;

void WaterViewport::bind(ClassBinder<WaterViewport>& b) {
    b.field("polygon", &WaterViewport::polygon)
        .field("outline_texture", &WaterViewport::outline_texture)
        .field("outline_texture_size", &WaterViewport::outline_texture_size)
        .field("water_color", &WaterViewport::water_color)
        .property_read_only("outline_phase", &WaterViewport::get_outline_phase)
        .method("refresh", &WaterViewport::refresh);
}

Viewport* WaterViewport::get_render_target() const { return child_as<Viewport>(*this, "Viewport"); }
Polygon2D* WaterViewport::get_water_polygon() const { return child_as<Polygon2D>(*this, "Viewport/WaterPolygon"); }
WaterDetectionArea* WaterViewport::get_detection_area() const {
    return child_as<WaterDetectionArea>(*this, "DetectionArea");
}
AudioStreamPlayer2D* WaterViewport::get_splash() const { return child_as<AudioStreamPlayer2D>(*this, "Splash"); }

// Parts already in place are kept. A parent comes before its child: the view before WaterPolygon,
// the area before Collision. refresh relies on this and uses the getters without null checks.
void WaterViewport::ensure_parts() {
    Viewport* view = get_render_target();
    if (!view) view = make_child<Viewport>(*this, "Viewport");
    if (!get_water_polygon()) make_child<Polygon2D>(*view, "WaterPolygon");
    WaterDetectionArea* area = get_detection_area();
    if (!area) area = make_child<WaterDetectionArea>(*this, "DetectionArea");
    if (!child_as<CollisionPolygon2D>(*area, "Collision")) make_child<CollisionPolygon2D>(*area, "Collision");
    if (!get_splash()) make_child<AudioStreamPlayer2D>(*this, "Splash");
}

void WaterViewport::refresh() {
    if (refreshed_) return;
    // Leaving before refreshed_ is set lets a later call do the setup once there is an outline.
    if (polygon.empty()) return;
    // A second run would translate the node again, so the flag guards its position too.
    refreshed_ = true;
    ensure_parts();

    // The box starts at the first point with no size, so the origin does not stretch it.
    Rect2 box(polygon[0], {});
    for (Vector2 p : polygon) box = box.expand(p);
    const double w = box.size.x, h = box.size.y;

    Viewport* view = get_render_target();
    // Water 100 by 40 gets a view of 100 by 100 with the shape 30 down: it fills 30 to 70, centred
    // in the view, with 30 free on each side. Rounding up gives whole pixels.
    Vector2 view_size{std::ceil(w), std::ceil(VIEW_HEIGHTS * h)};
    view->set_size(view_size);
    view->set_transparent_background(true);
    Polygon2D* shape = get_water_polygon();
    shape->set_position({0, ABOVE * h});
    shape->set_polygon(polygon);

    WaterDetectionArea* area = get_detection_area();
    child_as<CollisionPolygon2D>(*area, "Collision")->set_polygon({{0, 0}, {w, 0}, {w, h}, {0, h}});

    // The picture is drawn centred on this node, so the node moves to the water's centre and
    // the detection area moves back to keep the outline's coordinates.
    translate({w / 2, h / 2});
    area->set_position({-w / 2, -h / 2});
    // Read after both moves, since each of them changes the area's global position.
    area->top_left_corner = area->get_global_position();
    area->set_water_polygon(shape);
    area->on_ready();

    make_material(view_size);
    // The material applies the transparency.
    shape->set_color(Color(water_color.r, water_color.g, water_color.b, 1));
}

void WaterViewport::make_material(Vector2 view_size) {
    if (auto shared = std::dynamic_pointer_cast<ShaderMaterial>(get_material())) {
        // Each body needs its own copy, because the view texture and phase set below would
        // otherwise overwrite those of other bodies sharing the material.
        water_material_ = shared->duplicate_material();
    } else {
        water_material_ = std::make_shared<ShaderMaterial>();
        std::string error;
        auto shader = ResourceCache::get().load_as<Shader>(WATER_SHADER, &error);
        if (!shader) log_error("WaterViewport '" + get_name() + "': " + error + "; the water is drawn plain");
        water_material_->set_shader(shader);
    }
    if (!outline_texture) {
        std::string error;
        outline_texture = ResourceCache::get().load_as<Texture>(DEFAULT_OUTLINE_TEXTURE, &error);
        if (!outline_texture) {
            log_error("WaterViewport '" + get_name() + "': " + error);
            outline_texture = PlaceholderTexture::get();
        }
    }
    view_texture_ = get_render_target()->get_texture();
    // The parameters are built from raw pointers, while view_texture_ and outline_texture hold the
    // shared ownership.
    water_material_->set_shader_param("water_texture", Variant(static_cast<const Object*>(view_texture_.get())));
    water_material_->set_shader_param("water_color", water_color);
    water_material_->set_shader_param("outline_texture", Variant(static_cast<const Object*>(outline_texture.get())));
    water_material_->set_shader_param("outline_texture_size", outline_texture_size);
    water_material_->set_shader_param("outline_phase", outline_phase_);
    set_material(water_material_);

    // The sprite's own texture has the view's size, and the picture itself comes in through
    // water_texture.
    blank_ = Texture::from_image(std::make_shared<Image>(int(view_size.x), int(view_size.y)));
    set_texture(blank_);
}

void WaterViewport::advance_outline(double delta) {
    outline_timer_ += delta;
    // Twelve frames of 1/60 s add up to a hair under 0.2 s; they still make a phase.
    if (outline_timer_ < next_switch_ - TIME_EPSILON) return;
    // Counted from the current time, not the missed mark: a frame of 0.5 s moves one phase on and
    // sets the next switch to 0.7, with no catching up.
    next_switch_ = outline_timer_ + OUTLINE_PHASE_TIME;
    outline_phase_ = (outline_phase_ + 1) % OUTLINE_PHASES;
    if (water_material_) water_material_->set_shader_param("outline_phase", outline_phase_);
}

// Entering (not only the first time) sets up, so a body given its outline after it first
// entered the tree is set up when it enters again; refresh itself runs once.
void WaterViewport::_enter_tree() { refresh(); }

void WaterViewport::_process(double delta) { advance_outline(delta); }

}  // namespace pello
