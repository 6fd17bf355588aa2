/*
 * Closes and reopens a star-shaped hole around a scene change, with a black cover fading in and
 * out below it. warp() only stores the request; the frame step raises `progress` from 0 towards 1
 * once for closing and once for opening, and derives the star's size, its turn and the cover's
 * opacity from it. The cover is not a child of this layer but is looked up through the parent at
 * each use, so the star also works where no cover exists.
 */
#include "game/classes/global/window_warp.h"

#include <algorithm>
#include <array>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/color_rect.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/render_server.h"
#include "game/classes/global/singleton.h"

namespace pello {

namespace {

// The star's corners around its centre, in units of a sixth of the window's width.
constexpr std::array<Vector2, 16> STAR = {{
    {-3, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -3}, {1, -2}, {2, -2}, {2, -1},
    {3, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 3}, {-1, 2}, {-2, 2}, {-2, 1},
}};

// Sums of 1/t_in do not land exactly on 1 - 1/t_in in binary: within this counts as there, so
// a 25-frame closing ends on its 25th frame and not its 26th.
constexpr double END_TOLERANCE = 1e-9;

}  // namespace

WindowWarp::WindowWarp() {
    set_name("WindowWarp");
    set_layer(LAYER);
    set_pause_mode(PAUSE_MODE_STOP);
    auto star = std::make_unique<Polygon2D>();
    star->set_name("Star");
    star->set_color(Color(0, 0, 0, 1));
    star->set_invert(true);
    add_child(std::move(star));
    set_visible(false);
}

void WindowWarp::bind(ClassBinder<WindowWarp>& b) {
    b.field("in_time", &WindowWarp::in_time, PropertyUsage::NONE)
        .field("out_time", &WindowWarp::out_time, PropertyUsage::NONE)
        .field("enter", &WindowWarp::enter, PropertyUsage::NONE)
        .field("progress", &WindowWarp::progress, PropertyUsage::NONE)
        .field("scene_path", &WindowWarp::scene_path, PropertyUsage::NONE)
        .property_read_only("cover_opacity", &WindowWarp::get_cover_opacity)
        .method("warp", &WindowWarp::warp, {Variant(DEFAULT_IN_TIME), Variant(DEFAULT_OUT_TIME)})
        .method("resize_polygon", &WindowWarp::resize_polygon);
}

// The two names set here form the path that get_cover() looks up, so they must change together
// with it.
std::unique_ptr<CanvasLayer> WindowWarp::make_cover_layer() {
    auto layer = std::make_unique<CanvasLayer>();
    layer->set_name("CoverLayer");
    layer->set_layer(COVER_LAYER);
    auto cover = std::make_unique<ColorRect>();
    cover->set_name("WarpCover");
    cover->set_color(Color(0, 0, 0, 1));
    // Larger than any window: the cover needs no resizing.
    cover->set_position(Vector2(-4096, -4096));
    // From -4096 a side of 16384 reaches to 12288, on both axes.
    cover->set_size(Vector2(16384, 16384));
    // The fade works through the modulate's alpha; the rectangle's own colour stays opaque black.
    cover->set_modulate(Color(1, 1, 1, 0));
    cover->set_visible(false);
    layer->add_child(std::move(cover));
    return layer;
}

Polygon2D* WindowWarp::get_star() const { return object_cast<Polygon2D>(get_node_or_null("Star")); }

CanvasItem* WindowWarp::get_cover() const {
    return get_parent() ? object_cast<CanvasItem>(get_parent()->get_node_or_null("CoverLayer/WarpCover")) : nullptr;
}

double WindowWarp::get_cover_opacity() const {
    CanvasItem* cover = get_cover();
    return cover ? cover->get_modulate().a : 0.0;
}

// The clamp matters at the ends of both phases: with capped or fractional frame steps, progress +
// in_unit can pass 1 and 1 - progress can fall below 0.
void WindowWarp::set_cover_opacity(double opacity) {
    if (CanvasItem* cover = get_cover()) {
        Color m = cover->get_modulate();
        m.a = float(std::clamp(opacity, 0.0, 1.0));
        cover->set_modulate(m);
    }
}

void WindowWarp::set_shown(bool shown) {
    set_visible(shown);
    if (CanvasItem* cover = get_cover()) cover->set_visible(shown);
}

Vector2 WindowWarp::window_size() const {
    SceneTree* tree = get_tree();
    if (!tree) return Vector2(Singleton::DEFAULT_SIZE.x, Singleton::DEFAULT_SIZE.y);
    return tree->service<RenderServer>().get_view_size().to_vector2();
}

// The open star's upright sides stand 2 units from the centre: 2 * 640 / 6 * 1.5 = 320 pixels in a
// 640 x 360 window, so before the star turns the whole window lies inside the hole.
void WindowWarp::_ready() { resize_polygon(OPEN_FACTOR); }

void WindowWarp::warp(const Variant& location, const std::string& path, double t_in, double t_out) {
    // At least one frame for each phase: the frame step divides by these times. A `t_in` of 0
    // becomes 1, which closes on the first frame when progress is 0.
    in_time = std::max(t_in, 1.0);
    out_time = std::max(t_out, 1.0);
    scene_path = path;
    // An iris started while another opens closes from where that one stands.
    enter = 1;
    if (Singleton* s = Singleton::of(*this)) {
        // Anything but a 2D vector counts as no location, so a position from an earlier warp is
        // not kept.
        s->warp_location = location.type() == Variant::VECTOR2 ? location.as_vector2() : Singleton::no_position();
    }
}

std::vector<Vector2> WindowWarp::star_points(Vector2 size, double factor, double progress) {
    const Vector2 centre = size / 2.0;
    const double unit = size.x / 6;
    const double turn = deg_to_rad(progress * TURN_DEGREES);
    std::vector<Vector2> points;
    points.reserve(STAR.size());
    // Turning and scaling happen around the origin and the centre is added last; in another order
    // the star would swing away from the middle of the window.
    for (Vector2 p : STAR) points.push_back(centre + (p * unit).rotated(turn) * factor);
    return points;
}

// The turn comes from the member `progress`, not from `factor`, so the frame step updates progress
// before it calls this.
void WindowWarp::resize_polygon(double factor) {
    Polygon2D* star = get_star();
    if (!star) return;
    const Vector2 size = window_size();
    star->set_invert_border(size.x);
    star->set_polygon(star_points(size, factor, progress));
}

void WindowWarp::change_scene() {
    Singleton* s = Singleton::of(*this);
    if (!s) return;
    Node* scene = get_tree()->get_current_scene();
    s->warp_to(scene_path, scene ? scene->get_node_or_null("Player") : nullptr);
}

void WindowWarp::_process(double delta) {
    const double dmod = std::min(60 * delta, 1.0);
    const double in_unit = 1 / in_time, out_unit = 1 / out_time;
    if (enter == 1) {
        set_shown(true);
        // One step ahead of progress, so the cover is fully opaque on the frame that ends the
        // closing: at 25 frames, progress is 0.96 there and the opacity 0.96 + 0.04 = 1.
        set_cover_opacity(progress + in_unit);
        if (progress >= 1 - in_unit - END_TOLERANCE) {
            // Deferred, so the scene is not replaced in the middle of this callback; by the time
            // it runs, `enter` and `progress` already describe the opening. The star is left at
            // its last small size for this frame, hidden against the opaque cover.
            call_deferred([this] { change_scene(); });
            enter = -1;
            progress = 0;
        } else {
            progress += in_unit * dmod;
            resize_polygon(OPEN_FACTOR - OPEN_FACTOR * progress);
        }
    } else if (enter == -1) {
        set_shown(true);
        set_cover_opacity(1 - progress);
        // With 15 full frames the star reaches its open size on the 15th opening frame, and the
        // next one hides both layers and returns to idle.
        if (progress >= 1 - END_TOLERANCE) {
            enter = 0;
            progress = 0;
            set_shown(false);
        } else {
            progress += out_unit * dmod;
            resize_polygon(OPEN_FACTOR * progress);
        }
    } else {
        // Repeated on every idle frame, so the star and the cover stay hidden for as long as
        // `enter` is 0.
        set_shown(false);
    }
}

}  // namespace pello
