#include "game/classes/zone/camera_area.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/math/geometry.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/physics/kinematic_body_2d.h"
#include "engine/platform/state_hash.h"
#include "engine/physics/static_body_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/render_server.h"
#include "game/classes/global/singleton.h"

namespace pello {

CameraArea::CameraArea() = default;

void CameraArea::bind(ClassBinder<CameraArea>& b) {
    b.field("window_prev_length", &CameraArea::window_prev_length, PropertyUsage::NONE)
        .field("shrink_number", &CameraArea::shrink_number, PropertyUsage::NONE)
        .field("frozen", &CameraArea::frozen, PropertyUsage::NONE)
        .method("set_physics_polygon", &CameraArea::set_physics_polygon)
        .method("set_hitbox_extends", &CameraArea::set_hitbox_extends)
        .method("get_rect", [](CameraArea&, std::vector<Vector2> polygon, double margin) {
            return get_rect(polygon, margin);
        });
}

Rect2 CameraArea::get_rect(const std::vector<Vector2>& polygon, double margin) {
    if (polygon.empty()) return Rect2();
    Vector2 lo = polygon[0], hi = polygon[0];
    for (Vector2 p : polygon) {
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return Rect2(lo - Vector2(margin, margin), hi - lo + Vector2(margin, margin) * 2.0);
}

// The frame walks the grown rectangle's corners (top-left, top-right, bottom-right,
// bottom-left); right after the corner that starts the edge the slit meets, it goes down the
// slit to the topmost vertex, round the outline the other way, back to that vertex and up
// the slit again. The hole is exactly the outline: the slit has no width.
std::vector<Vector2> CameraArea::frame_outline(const std::vector<Vector2>& polygon) {
    if (polygon.size() < 3) return {};
    const Rect2 r = get_rect(polygon, FRAME_MARGIN);
    const std::array<Vector2, 4> corners = {r.position, Vector2(r.end().x, r.position.y), r.end(),
                                            Vector2(r.position.x, r.end().y)};
    const size_t n = polygon.size();
    // Topmost vertex; among equals the last in the list.
    size_t top = 0;
    for (size_t i = 0; i < n; ++i) {
        if (polygon[i].y <= polygon[top].y) top = i;
    }
    auto p = [&](size_t k) { return polygon[(top + k) % n]; };
    const Vector2 p0 = p(0);
    const Vector2 ray_end = p0 - Vector2(0, SLIT_RAY_LENGTH);
    size_t slit_edge = 0;
    Vector2 slit_point(p0.x, r.position.y);
    for (size_t k = 0; k < corners.size(); ++k) {
        Vector2 hit;
        if (geometry::segment_intersects_segment(p0, ray_end, corners[k], corners[(k + 1) % 4], &hit)) {
            slit_edge = k;
            slit_point = hit;
            break;
        }
    }
    std::vector<Vector2> out;
    out.reserve(n + 8);
    for (size_t k = 0; k < corners.size(); ++k) {
        out.push_back(corners[k]);
        if (k != slit_edge) continue;
        out.push_back(slit_point);
        out.push_back(p0);
        for (size_t j = n - 1; j >= 1; --j) out.push_back(p(j));
        out.push_back(p0);
        out.push_back(slit_point);
    }
    return out;
}

void CameraArea::make_parts() {
    frame_ = object_cast<StaticBody2D>(get_node_or_null("Frame"));
    if (!frame_) {
        frame_ = add_child<StaticBody2D>();
        frame_->set_name("Frame");
    }
    frame_->set_collision_layer(FRAME_LAYER);
    frame_->set_collision_mask(0);
    frame_shape_ = object_cast<CollisionPolygon2D>(frame_->get_node_or_null("Shape"));
    if (!frame_shape_) {
        frame_shape_ = frame_->add_child<CollisionPolygon2D>();
        frame_shape_->set_name("Shape");
    }
    // The slit makes the frame touch itself, which the solid splitter refuses; the proxy only
    // ever moves inside the hole, where the frame's edges alone hold it.
    frame_shape_->set_build_mode(CollisionPolygon2D::BUILD_SEGMENTS);

    proxy_ = object_cast<KinematicBody2D>(get_node_or_null("Proxy"));
    if (!proxy_) {
        proxy_ = add_child<KinematicBody2D>();
        proxy_->set_name("Proxy");
    }
    proxy_->set_collision_layer(0);
    proxy_->set_collision_mask(FRAME_LAYER);
    footprint_ = object_cast<CollisionPolygon2D>(proxy_->get_node_or_null("Footprint"));
    if (!footprint_) {
        footprint_ = proxy_->add_child<CollisionPolygon2D>();
        footprint_->set_name("Footprint");
    }
}

void CameraArea::set_physics_polygon(const std::vector<Vector2>& polygon) {
    outline_ = polygon;
    std::vector<Vector2> frame = frame_outline(polygon);
    set_polygon(frame);
    if (frame_shape_) frame_shape_->set_polygon(frame);
}

void CameraArea::set_hitbox_extends(Vector2 size) {
    window_prev_length = size.length();
    if (!footprint_) return;
    const double w = size.x / 2, h = size.y / 2;
    // A footprint without area (a minimised window) would be refused as a solid.
    if (w <= 0 || h <= 0) {
        footprint_->set_polygon({});
        return;
    }
    footprint_->set_polygon({Vector2(0, -h), Vector2(w, 0), Vector2(0, h), Vector2(-w, 0)});
}

double CameraArea::footprint_narrowest_width() const {
    if (!footprint_ || footprint_->get_polygon().size() < 3) return 0;
    // The diamond of half-extents (a, b) is narrowest across the direction that makes its two
    // widths, 2a|u.x| and 2b|u.y|, equal: 2ab / sqrt(a² + b²).
    const std::vector<Vector2>& diamond = footprint_->get_polygon();
    const double a = diamond[1].x, b = diamond[2].y;
    return 2 * a * b / std::sqrt(a * a + b * b);
}

bool CameraArea::footprint_is_point() const { return footprint_ && footprint_->get_polygon().size() < 3; }

Node2D* CameraArea::player() const { return ObjectDB::get_as<Node2D>(player_); }
Camera2D* CameraArea::camera() const { return ObjectDB::get_as<Camera2D>(camera_); }

Vector2 CameraArea::window_size() const { return get_tree()->service<RenderServer>().get_view_size().to_vector2(); }

void CameraArea::_ready() {
    // Its parts follow the window's size: view state, not the run's.
    add_to_group(VIEW_STATE_GROUP);
    auto* p = object_cast<Node2D>(get_tree()->get_root()->get_node_or_null("Main/Player"));
    if (!p) return;
    player_ = p->get_instance_id();
    if (auto* c = object_cast<Camera2D>(p->get_node_or_null("Camera"))) camera_ = c->get_instance_id();
    make_parts();
    set_physics_polygon(std::vector<Vector2>(get_polygon()));
    set_hitbox_extends(window_size());
    shrink_number = 0;
    proxy_->set_global_position(p->get_global_position());
    Color c = get_color();
    c.a = 0;
    set_color(c);
    active_ = true;
}

void CameraArea::_physics_process(double delta) {
    if (!active_) return;
    Node2D* p = player();
    if (!p) return;
    Camera2D* cam = camera();
    shrink_number = std::min(1.0, shrink_number + FOOTPRINT_GROWTH_RATE * delta);
    const Vector2 zoom = cam ? cam->get_zoom() : Vector2(1, 1);
    const Vector2 footprint = window_size() * zoom * shrink_number;
    if (footprint.length() != window_prev_length) set_hitbox_extends(footprint);
    const Singleton* singleton = Singleton::of(*this);
    if (singleton && singleton->disable_limits) {
        if (!limits_off_) bounded_position_ = proxy_->get_global_position();
        limits_off_ = true;
        if (!footprint_is_point()) footprint_->set_polygon({});
    } else if (limits_off_) {
        limits_off_ = false;
        set_hitbox_extends(footprint);
        proxy_->set_global_position(bounded_position_);
    }
    if (!frozen) {
        const Vector2 from = proxy_->get_global_position();
        proxy_->move_and_slide((p->get_global_position() - from) / delta);
        // A cast meets a frame edge only where the footprint overlaps it at the end of the
        // move, so a move longer than the footprint is wide can pass right through an edge
        // (the player warped or walked far off) and leave the proxy outside the area. Then the
        // move is made again in parts no longer than half the footprint's narrowest width,
        // which no edge can slip between, toward the player held inside the area's bounding
        // box (so the parts stay few however far the player is). Ordinary moves stay one move.
        const double part = footprint_narrowest_width() / 2;
        if (part > 0 && !geometry::is_point_in_polygon(to_local(proxy_->get_global_position()), outline_)) {
            proxy_->set_global_position(from);
            const Rect2 hole = get_global_transform().xform(get_rect(outline_, 0));
            const Vector2 player_at = p->get_global_position();
            const Vector2 target(std::clamp(player_at.x, hole.position.x, hole.end().x),
                                 std::clamp(player_at.y, hole.position.y, hole.end().y));
            const int parts = std::max(1, int(std::ceil((target - from).length() / part)));
            for (int i = 0; i < parts; ++i) {
                proxy_->move_and_slide((target - proxy_->get_global_position()) / double(parts - i) / delta);
            }
        }
        // A cast places its contact only to a fraction of the motion, so a long move stops a
        // few pixels short, by an amount that changes as the player walks on: the view would
        // shake at the edge. A short second move settles the footprint against the frame.
        Vector2 rest = p->get_global_position() - proxy_->get_global_position();
        if (rest.length() > SETTLE_DISTANCE) rest = rest.normalized() * SETTLE_DISTANCE;
        if (rest != Vector2()) proxy_->move_and_slide(rest / delta);
    }
    if (cam) modifier_.set_base(*cam, "position", proxy_->get_global_position() - p->get_global_position());
}

}  // namespace pello
