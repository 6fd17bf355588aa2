/*
 * Holds the state a 2D node is drawn with and turns its draw calls into a cached list of
 * DrawCommands. update() sets a flag, and the next get_draw_commands() opens a recording window in
 * which the draw methods append vertices already multiplied by draw_transform_. Global transforms
 * are cached per item, computed through the parent on demand and invalidated down the subtree.
 * Effective visibility, colour and z are not cached but found by walking up the parents at each
 * query.
 */
#include "engine/core/canvas_item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/resource.h"
#include "engine/core/texture.h"
#include "engine/math/geometry.h"

namespace pello {

CanvasItem::CanvasItem() = default;
CanvasItem::~CanvasItem() = default;

void CanvasItem::bind(ClassBinder<CanvasItem>& b) {
    b.property("visible", &CanvasItem::is_visible, &CanvasItem::set_visible)
        .property("modulate", &CanvasItem::get_modulate, &CanvasItem::set_modulate)
        .property("self_modulate", &CanvasItem::get_self_modulate, &CanvasItem::set_self_modulate)
        .property("z_index", &CanvasItem::get_z_index, &CanvasItem::set_z_index)
        .property("z_as_relative", &CanvasItem::is_z_relative, &CanvasItem::set_z_as_relative)
        .property("show_behind_parent", &CanvasItem::is_draw_behind_parent, &CanvasItem::set_draw_behind_parent)
        .property("light_mask", &CanvasItem::get_light_mask, &CanvasItem::set_light_mask)
        .property("material", &CanvasItem::get_material, &CanvasItem::set_material)
        .property("use_parent_material", &CanvasItem::get_use_parent_material, &CanvasItem::set_use_parent_material)
        .property("clip_children", &CanvasItem::is_clipping_children, &CanvasItem::set_clip_children)
        .method("show", &CanvasItem::show)
        .method("hide", &CanvasItem::hide)
        .method("update", &CanvasItem::update)
        .method("is_visible_in_tree", &CanvasItem::is_visible_in_tree)
        .signal("visibility_changed")
        .signal("draw");
}

// --- Visibility and colour ---

void CanvasItem::set_visible(bool visible) {
    // Setting the same value sends nothing. The field changes before the notification and the
    // signal, so handlers that query visibility see the new state.
    if (visible == visible_) return;
    visible_ = visible;
    update();
    propagate_notification(NOTIFICATION_VISIBILITY_CHANGED);
    emit_signal("visibility_changed");
}

// This is the parent for transforms, and a top-level item has none. The visibility, modulate and z
// walks use get_parent() directly, so a top-level item still inherits those.
CanvasItem* CanvasItem::get_parent_item() const {
    if (top_level_) return nullptr;
    return object_cast<CanvasItem>(get_parent());
}

bool CanvasItem::is_visible_in_tree() const {
    if (!is_inside_tree()) return false;
    // The walk ends at the first parent that is not a CanvasItem; a hidden item above a plain Node
    // therefore does not hide what is below that Node.
    for (const CanvasItem* c = this; c; c = object_cast<CanvasItem>(c->get_parent()))
        if (!c->visible_) return false;
    return true;
}

void CanvasItem::set_modulate(Color c) {
    modulate_ = c;
    update();
}

void CanvasItem::set_self_modulate(Color c) {
    self_modulate_ = c;
    update();
}

// Ancestors contribute modulate_ alone. Their self_modulate_ is left out, which is what keeps that
// colour from reaching the children.
Color CanvasItem::get_global_modulate() const {
    Color out = modulate_ * self_modulate_;
    for (const CanvasItem* p = object_cast<CanvasItem>(get_parent()); p; p = object_cast<CanvasItem>(p->get_parent()))
        out = p->modulate_ * out;
    return out;
}

// --- Clipping ---

// The cut changes what the children show, not what they record, so nothing is redrawn.
void CanvasItem::set_clip_children(bool clip) { clip_children_ = clip; }

void CanvasItem::set_clip_rect(const Rect2& rect) { clip_rect_ = rect; }

void CanvasItem::set_z_index(int z) { z_index_ = std::clamp(z, Z_MIN, Z_MAX); }

// Adds parents' z for as long as the item last reached is relative. With z 5 (relative) under z 10
// (absolute) under z 100, the result is 15: the absolute parent counts, but nothing above it does.
// The sum is clamped once, at the end, so intermediate values may leave the range.
int CanvasItem::get_effective_z_index() const {
    int z = z_index_;
    const CanvasItem* c = this;
    while (c->z_as_relative_) {
        const CanvasItem* p = object_cast<CanvasItem>(c->get_parent());
        if (!p) break;
        z += p->z_index_;
        c = p;
    }
    return std::clamp(z, Z_MIN, Z_MAX);
}

// --- Transforms ---

Transform2D CanvasItem::get_global_transform() const {
    if (!global_valid_) {
        const CanvasItem* parent = get_parent_item();
        // Asking the parent fills its cache first, which keeps the rule that a valid item has a
        // valid parent. invalidate_global_transform() relies on that rule to stop early.
        global_transform_ = parent ? parent->get_global_transform() * get_transform() : get_transform();
        global_valid_ = true;
    }
    return global_transform_;
}

void CanvasItem::invalidate_global_transform() {
    // An invalid item has invalid descendants already (a valid cache needs a valid parent),
    // so the walk stops there.
    if (!global_valid_) return;
    // Cleared before the notification, so a handler that asks for the global transform gets a
    // newly computed one. Top-level children are skipped because their transform does not depend
    // on this item.
    global_valid_ = false;
    if (notify_transform_) notification(NOTIFICATION_TRANSFORM_CHANGED);
    for (Node* c : get_children()) {
        if (CanvasItem* ci = object_cast<CanvasItem>(c); ci && !ci->top_level_) ci->invalidate_global_transform();
    }
}

// The flag changes which parent the transform is built on, so the cached value here and in the
// descendants no longer holds.
void CanvasItem::set_as_top_level(bool top_level) {
    if (top_level == top_level_) return;
    top_level_ = top_level;
    global_valid_ = true;  // force the walk below to run
    invalidate_global_transform();
}

// Finds the nearest layer through ancestors of any node kind, so plain Nodes in between do not
// break the search. Null means no ancestor is a layer.
CanvasLayer* CanvasItem::get_canvas_layer() const {
    for (Node* p = get_parent(); p; p = p->get_parent())
        if (CanvasLayer* l = object_cast<CanvasLayer>(p)) return l;
    return nullptr;
}

void CanvasItem::_engine_notification(int what) {
    Node::_engine_notification(what);
    switch (what) {
        case NOTIFICATION_PARENTED:
        case NOTIFICATION_UNPARENTED:
        case NOTIFICATION_ENTER_TREE:
            // Setting the flag also makes the walk run when nothing was cached, so an item with
            // notify_transform_ set hears of the new parent either way.
            global_valid_ = true;  // the parent changed: whatever was cached is wrong
            invalidate_global_transform();
            update();
            break;
        default: break;
    }
}

// --- Drawing ---

void CanvasItem::update() { redraw_queued_ = true; }

const std::vector<DrawCommand>& CanvasItem::get_draw_commands() {
    if (redraw_queued_ && !drawing_) {
        // Cleared before drawing, so an update() called from inside _draw() survives and causes
        // another recording at the next request. A nested call to this method skips the block and
        // returns the commands recorded so far.
        redraw_queued_ = false;
        commands_.clear();
        // A transform set during the previous recording must not carry over into this one.
        draw_transform_ = Transform2D();
        drawing_ = true;
        // The notification, _draw() and the "draw" signal all record into the same list, in that
        // order. drawing_ stays true through all three, so signal handlers may draw as well.
        notification(NOTIFICATION_DRAW);
        _draw();
        emit_signal("draw");
        drawing_ = false;
    }
    return commands_;
}

bool CanvasItem::check_drawing(const char* where) {
    if (drawing_) return true;
    log_error(std::string("CanvasItem::") + where + ": '" + get_name() +
              "' may only draw inside _draw(); call update() to redraw");
    return false;
}

// Applies the draw transform at recording time, so a later change to it leaves recorded vertices
// alone.
DrawVertex CanvasItem::vertex(Vector2 p, Color c, Vector2 uv) const { return DrawVertex{draw_transform_.xform(p), uv, c}; }

// Corners must go round the outline, because the two triangles share the diagonal a-c; listing
// them crosswise would fold the quad.
void CanvasItem::add_quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    DrawCommand cmd;
    cmd.vertices = {vertex(a, color), vertex(b, color), vertex(c, color), vertex(d, color)};
    cmd.indices = {0, 1, 2, 0, 2, 3};
    commands_.push_back(std::move(cmd));
}

void CanvasItem::draw_command(DrawCommand command) {
    if (!check_drawing("draw_command")) return;
    // The caller's vertices have not been through vertex(), so their positions are transformed
    // here; colours and uvs stay as given.
    for (DrawVertex& v : command.vertices) v.position = draw_transform_.xform(v.position);
    commands_.push_back(std::move(command));
}

void CanvasItem::draw_line(Vector2 from, Vector2 to, Color color, real_t width) {
    if (!check_drawing("draw_line")) return;
    Vector2 dir = to - from;
    // A zero-length line has no direction to take a normal from, so it draws nothing.
    if (dir.length_squared() == 0) return;
    // The normal is half the width long: a line from (0, 0) to (10, 0) with width 4 covers y from
    // -2 to 2. Widths below 1 count as 1.
    Vector2 n = dir.normalized().orthogonal() * (std::max<real_t>(width, 1) * 0.5);
    add_quad(from + n, to + n, to - n, from - n, color);
}

void CanvasItem::draw_polyline(const std::vector<Vector2>& points, Color color, real_t width) {
    if (!check_drawing("draw_polyline")) return;
    // Every segment becomes a command of its own. Starting at 1 makes lists of zero or one point
    // draw nothing.
    for (size_t i = 1; i < points.size(); ++i) draw_line(points[i - 1], points[i], color, width);
}

void CanvasItem::draw_rect(const Rect2& rect, Color color, bool filled, real_t width) {
    if (!check_drawing("draw_rect")) return;
    // A negative size is normalised first, so the bands below can be measured inwards from the
    // top-left corner.
    Rect2 r = rect.abs();
    Vector2 a = r.position, c = r.end();
    if (filled) {
        add_quad(a, {c.x, a.y}, c, {a.x, c.y}, color);
        return;
    }
    // Four bands inside the rectangle's edges, not overlapping at the corners.
    real_t w = std::min({std::max<real_t>(width, 1), r.size.x * 0.5, r.size.y * 0.5});
    add_quad(a, {c.x, a.y}, {c.x, a.y + w}, {a.x, a.y + w}, color);
    add_quad({a.x, c.y - w}, {c.x, c.y - w}, c, {a.x, c.y}, color);
    add_quad({a.x, a.y + w}, {a.x + w, a.y + w}, {a.x + w, c.y - w}, {a.x, c.y - w}, color);
    add_quad({c.x - w, a.y + w}, {c.x, a.y + w}, {c.x, c.y - w}, {c.x - w, c.y - w}, color);
}

void CanvasItem::draw_circle(Vector2 center, real_t radius, Color color) {
    if (!check_drawing("draw_circle")) return;
    // Written as a negation so that NaN is turned away along with zero and negative radii.
    if (!(radius > 0)) return;
    // About one segment per 2 pixels of circumference: round at any size the game draws.
    int segments = std::clamp(int(TAU * radius / 2), 16, 128);
    DrawCommand cmd;
    cmd.vertices.reserve(size_t(segments) + 1);
    cmd.vertices.push_back(vertex(center, color));
    for (int i = 0; i < segments; ++i) {
        real_t a = TAU * i / segments;
        cmd.vertices.push_back(vertex(center + Vector2(std::cos(a), std::sin(a)) * radius, color));
    }
    for (int i = 0; i < segments; ++i) {
        cmd.indices.push_back(0);
        cmd.indices.push_back(uint32_t(1 + i));
        // The remainder closes the fan: with 16 segments the last triangle is 0, 16, 1.
        cmd.indices.push_back(uint32_t(1 + (i + 1) % segments));
    }
    commands_.push_back(std::move(cmd));
}

// Ear clipping; outlines are tens to hundreds of points, so O(n^2) is fine. Degenerate or
// self-intersecting outlines still finish: without an ear the next corner is cut anyway.
static std::vector<uint32_t> triangulate(const std::vector<Vector2>& points) {
    std::vector<uint32_t> out;
    size_t n = points.size();
    if (n < 3) return out;
    // Holds the indices of the corners not yet cut off. Each cut emits one triangle and removes
    // one corner, so n points give n - 2 triangles: 5 points make 3 triangles, or 9 indices.
    std::vector<uint32_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = uint32_t(i);
    // Work counter-clockwise in the maths sense (positive area with y up = negative here).
    if (geometry::signed_area(points) > 0) std::reverse(ring.begin(), ring.end());
    // Negative matches the winding fixed above: (0, 0), (0, 1), (1, 1) gives 0 * 0 - 1 * 1 = -1, a
    // convex corner. Collinear points give 0 and are not taken as ears.
    auto convex = [&](Vector2 a, Vector2 b, Vector2 c) { return (b - a).cross(c - b) < 0; };
    auto inside = [](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        real_t d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        // A point is outside when the three cross products have mixed signs. One lying on an edge
        // gives a zero and counts as inside, which blocks the ear.
        return !(neg && pos);
    };
    size_t guard = 0;
    // Every pass removes one corner, by an ear or by the fallback, so the loop ends after n - 3
    // passes; the guard is a second bound.
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        size_t m = ring.size();
        bool cut = false;
        for (size_t i = 0; i < m; ++i) {
            uint32_t ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            Vector2 a = points[ia], b = points[ib], c = points[ic];
            if (!convex(a, b, c)) continue;
            bool ear = true;
            for (uint32_t j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                if (inside(points[j], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + std::ptrdiff_t(i));
            cut = true;
            // Erasing shifts the positions after i, so the search starts again on the smaller
            // ring.
            break;
        }
        if (!cut) {
            out.insert(out.end(), {ring[m - 1], ring[0], ring[1]});
            ring.erase(ring.begin());
        }
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

void CanvasItem::draw_polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                              const std::vector<Vector2>& uvs, std::shared_ptr<Texture> texture) {
    if (!check_drawing("draw_polygon")) return;
    if (points.size() < 3) return;
    // Either one colour for the whole polygon or exactly one per point; other counts are logged
    // and nothing is recorded.
    if (colors.empty() || (colors.size() != 1 && colors.size() != points.size())) {
        log_error("CanvasItem::draw_polygon: '" + get_name() + "' gave " + std::to_string(colors.size()) +
                  " colours for " + std::to_string(points.size()) + " points");
        return;
    }
    if (!uvs.empty() && uvs.size() != points.size()) {
        log_error("CanvasItem::draw_polygon: '" + get_name() + "' gave " + std::to_string(uvs.size()) + " uvs for " +
                  std::to_string(points.size()) + " points");
        return;
    }
    DrawCommand cmd;
    cmd.vertices.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        cmd.vertices.push_back(
            vertex(points[i], colors.size() == 1 ? colors[0] : colors[i], uvs.empty() ? Vector2() : uvs[i]));
    }
    // Works on the points before draw_transform_ is applied. The indices still fit because
    // vertices were pushed in the same order as the points.
    cmd.indices = triangulate(points);
    cmd.texture = std::move(texture);
    commands_.push_back(std::move(cmd));
}

void CanvasItem::draw_colored_polygon(const std::vector<Vector2>& points, Color color, const std::vector<Vector2>& uvs,
                                      std::shared_ptr<Texture> texture) {
    // The one-element list takes the single-colour path, and draw_polygon does the checks.
    draw_polygon(points, {color}, uvs, std::move(texture));
}

void CanvasItem::draw_texture(const std::shared_ptr<Texture>& texture, Vector2 position, Color modulate) {
    if (!check_drawing("draw_texture") || !texture) return;
    // The whole texture is the source region, so it is drawn at its own size with uvs from 0 to 1.
    draw_texture_rect_region(texture, Rect2(position, texture->get_size()), Rect2(Vector2(), texture->get_size()),
                             modulate);
}

void CanvasItem::draw_texture_rect(const std::shared_ptr<Texture>& texture, const Rect2& rect, bool tile,
                                   Color modulate) {
    if (!check_drawing("draw_texture_rect") || !texture) return;
    Vector2 size = texture->get_size();
    // Tiling samples past 1 and relies on the texture repeating.
    Vector2 uv_end = tile && size.x > 0 && size.y > 0 ? rect.size / size : Vector2(1, 1);
    DrawCommand cmd;
    Vector2 a = rect.position, c = rect.end();
    cmd.vertices = {vertex(a, modulate, {0, 0}), vertex({c.x, a.y}, modulate, {uv_end.x, 0}),
                    vertex(c, modulate, uv_end), vertex({a.x, c.y}, modulate, {0, uv_end.y})};
    cmd.indices = {0, 1, 2, 0, 2, 3};
    cmd.texture = texture;
    commands_.push_back(std::move(cmd));
}

void CanvasItem::draw_texture_rect_region(const std::shared_ptr<Texture>& texture, const Rect2& dest, const Rect2& src,
                                          Color modulate) {
    if (!check_drawing("draw_texture_rect_region") || !texture) return;
    Vector2 size = texture->get_size();
    if (size.x <= 0 || size.y <= 0) return;
    // The source is in pixels and the uvs are fractions: in a 128 x 64 texture, the region at (32,
    // 0) of size 32 x 32 runs from (0.25, 0) to (0.5, 0.5).
    Vector2 uv0 = src.position / size, uv1 = src.end() / size;
    Vector2 a = dest.position, c = dest.end();
    DrawCommand cmd;
    cmd.vertices = {vertex(a, modulate, uv0), vertex({c.x, a.y}, modulate, {uv1.x, uv0.y}), vertex(c, modulate, uv1),
                    vertex({a.x, c.y}, modulate, {uv0.x, uv1.y})};
    cmd.indices = {0, 1, 2, 0, 2, 3};
    cmd.texture = texture;
    commands_.push_back(std::move(cmd));
}

void CanvasItem::draw_set_transform(Vector2 position, real_t rotation, Vector2 scale) {
    draw_set_transform_matrix(Transform2D::from_parts(position, rotation, scale));
}

void CanvasItem::draw_set_transform_matrix(const Transform2D& transform) {
    if (!check_drawing("draw_set_transform")) return;
    // Replaces the previous transform instead of combining with it, and affects the draw calls
    // that follow, until the next recording resets it.
    draw_transform_ = transform;
}

}  // namespace pello
