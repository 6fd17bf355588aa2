/*
 * Runs a two-phase screen sweep as a small state machine on `enter`: 1, then -1, then 0. warp()
 * records the request and places the edge, the physics step counts each phase and asks for the
 * scene change between them, and the frame step moves the edge and rebuilds the filled polygon.
 * The two steps share the curve points, `direction` and `enter`, so a phase change takes effect at
 * the next frame step.
 */
#include "game/classes/global/warp.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/render_server.h"
#include "game/classes/global/singleton.h"

namespace pello {

namespace {
// The sweep's fill: the palette's ink.
constexpr Color SWEEP_COLOR{0.114f, 0.102f, 0.169f, 1};
}  // namespace

Warp::Warp() {
    set_name("Warp");
    set_layer(LAYER);
    set_pause_mode(PAUSE_MODE_STOP);
    auto polygon = std::make_unique<Polygon2D>();
    polygon->set_name("Polygon");
    polygon->set_color(SWEEP_COLOR);
    add_child(std::move(polygon));
    set_visible(false);
}

void Warp::bind(ClassBinder<Warp>& b) {
    b.field("curve_top", &Warp::curve_top, PropertyUsage::NONE)
        .field("curve_arc", &Warp::curve_arc, PropertyUsage::NONE)
        .field("curve_bottom", &Warp::curve_bottom, PropertyUsage::NONE)
        .field("direction", &Warp::direction, PropertyUsage::NONE)
        .field("enter", &Warp::enter, PropertyUsage::NONE)
        .field("scene_path", &Warp::scene_path, PropertyUsage::NONE)
        .field("anim_timer", &Warp::anim_timer, PropertyUsage::NONE)
        .method("warp", &Warp::warp);
}

Polygon2D* Warp::get_polygon_node() const { return object_cast<Polygon2D>(get_node_or_null("Polygon")); }

// Outside a tree there is no render server to ask, so the default size stands in.
Vector2 Warp::window_size() const {
    SceneTree* tree = get_tree();
    if (!tree) return Vector2(Singleton::DEFAULT_SIZE.x, Singleton::DEFAULT_SIZE.y);
    return tree->service<RenderServer>().get_view_size().to_vector2();
}

void Warp::_ready() {
    const Vector2 size = window_size();
    curve_top = Vector2(0, 0);
    curve_arc = Vector2(0, size.y / 2);
    curve_bottom = Vector2(0, size.y);
    // A line along the left edge: nothing shows until a sweep starts.
    if (Polygon2D* p = get_polygon_node()) p->set_polygon(curve_points());
}

// The edge starts on the side it moves away from: with direction.x = 1 the formula gives x = 0,
// with -1 the full width. `curve_arc` is an offset from `curve_top`, not a screen position, and is
// reset here to lie along the edge, which makes the curve a straight line again.
void Warp::place_edge_at_start(bool horizontal) {
    const Vector2 size = window_size();
    if (horizontal) {
        const double x = (1 - direction.x) * size.x / 2;
        curve_top = Vector2(x, 0);
        curve_arc = Vector2(0, size.y / 2);
        curve_bottom = Vector2(x, size.y);
    } else {
        const double y = (1 - direction.y) * size.y / 2;
        curve_top = Vector2(0, y);
        curve_arc = Vector2(size.x / 2, 0);
        curve_bottom = Vector2(size.x, y);
    }
}

// Only sets up state; the scene changes later, when the covering phase has run its steps. `dir`
// must have one component of exactly 1 or -1 and the other 0, because later code compares these
// values exactly.
void Warp::warp(Vector2 dir, Vector2 location, const std::string& path) {
    SceneTree* tree = get_tree();
    if (tree && tree->get_current_scene()) {
        if (Node* area = tree->get_current_scene()->get_node_or_null("CameraArea")) {
            if (area->has_property("frozen")) area->set("frozen", true);
        }
    }
    enter = 1;
    direction = dir;
    scene_path = path;
    if (Singleton* s = Singleton::of(*this)) s->warp_location = location;
    place_edge_at_start(dir.y == 0);
}

void Warp::_physics_process(double /*delta*/) {
    if (enter == 0) return;
    ++anim_timer;
    // The phase ends on the 44th step counted, and the timer returns to 0 so that the next phase
    // gets the same length.
    if (anim_timer < PHASE_STEPS) return;
    anim_timer = 0;
    if (enter == 1) {
        // Back to the starting side before `enter` flips: the uncovering edge makes the same
        // journey as the covering one.
        place_edge_at_start(direction.x != 0);
        enter = -1;
        // Without a Singleton the scene stays as it is and the sweep still uncovers the screen.
        // The player is passed as null when there is no current scene or it has no "Player" node.
        if (Singleton* s = Singleton::of(*this)) {
            Node* scene = get_tree()->get_current_scene();
            s->warp_to(scene_path, scene ? scene->get_node_or_null("Player") : nullptr);
        }
    } else {
        enter = 0;
        set_visible(false);
    }
}

void Warp::_process(double delta) {
    if (enter == 0) return;
    // Movement per second is the same at 60 frames per second and above: at 120 the factor is 0.5,
    // so two frames move the edge as far as one does at 60.
    const double dmod = std::min(60 * delta, 1.0);
    // Shown in the same call that rebuilds the outline, so the shape left by an earlier sweep does
    // not appear first.
    set_visible(true);
    const Vector2 size = window_size();
    const bool horizontal = direction.y == 0;
    // Scales the speed to the window along the direction of motion: at 1280 pixels wide s is 2 and
    // the edge moves 40 pixels per full frame, crossing in as many frames as at 640.
    const double s = horizontal ? size.x / Singleton::DEFAULT_SIZE.x : size.y / Singleton::DEFAULT_SIZE.y;
    const Vector2 step = direction * (EDGE_SPEED * s * dmod);
    curve_top += step;
    curve_bottom += step;
    // `enter` gives the lean its sign. At the default size 44 full frames of covering bring the
    // handle to 220 pixels against the motion.
    curve_arc += direction * (-ARC_LEAN * enter * s * dmod);
    rebuild_polygon();
}

std::vector<Vector2> Warp::curve_points() const {
    // Control points of the cubic: the first end, the end of its handle, and the second end
    // twice (it has no handle).
    const Vector2 a = curve_top, b = curve_top + curve_arc, c = curve_bottom, d = curve_bottom;
    // With the second end doubled, the handle's weight is 3 * u * u * t, at most 4/9 at t = 1/3. A
    // handle leaning back 220 pixels therefore holds the curve back by about 98, and an edge that
    // has moved 880 pixels is still past a 640-pixel screen at its deepest point.
    std::vector<Vector2> points;
    points.reserve(CURVE_SAMPLES + 1);
    for (int i = 0; i <= CURVE_SAMPLES; ++i) {
        const double t = double(i) / CURVE_SAMPLES, u = 1 - t;
        points.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return points;
}

// The filled side is behind the edge while covering and ahead of it while uncovering; the
// two screen corners of that side close the outline.
void Warp::rebuild_polygon() {
    Polygon2D* p = get_polygon_node();
    if (!p) return;
    const Vector2 size = window_size();
    Vector2 before, after;
    if (direction.y != 0) {
        // Moving down (direction.y = 1), covering gives 1 and takes the top corners, behind the
        // edge; uncovering gives -1 and takes the bottom ones, ahead of it.
        const bool bottom = direction.y * enter == -1;
        before = Vector2(0, bottom ? size.y : 0);
        after = Vector2(size.x, bottom ? size.y : 0);
    } else {
        const bool right = direction.x * enter == -1;
        before = Vector2(right ? size.x : 0, 0);
        after = Vector2(right ? size.x : 0, size.y);
    }
    std::vector<Vector2> outline;
    outline.reserve(CURVE_SAMPLES + 3);
    // The curve runs top to bottom or left to right, and `before` and `after` follow the same
    // order. Swapping them would make the outline cross itself.
    outline.push_back(before);
    for (Vector2 q : curve_points()) outline.push_back(q);
    outline.push_back(after);
    p->set_polygon(std::move(outline));
}

}  // namespace pello
