/*
 * Computes each control's rectangle from anchors, margins and minimum size, and looks up its theme
 * values, focus and translations. Anchors and margins are the stored truth; position_ and size_
 * are derived by update_layout and stored by apply_rect, which passes a resize on to the children.
 * Changes of minimum size travel the other way, up through parent containers, which queue a sort
 * instead of placing children at once. Focus, hover and the sort queue live in GuiRoot, reached
 * through the scene tree, so those calls do nothing outside a tree.
 */
#include "engine/ui/control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/container.h"
#include "engine/ui/font.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"
#include "engine/ui/translation_server.h"

namespace pello {

Control::Control() = default;
Control::~Control() = default;

void Control::bind(ClassBinder<Control>& b) {
    // Anchor properties keep the margin's number, so anchors and margins can be restored in either
    // order without one rewriting the other. "layout_preset" is a write-only shortcut: it reads as
    // -1, and negative values are ignored.
    b.property("anchor_left", [](const Control& c) { return c.anchor_[0]; }, [](Control& c, real_t v) { c.set_anchor(SIDE_LEFT, v, true); })
        .property("anchor_top", [](const Control& c) { return c.anchor_[1]; }, [](Control& c, real_t v) { c.set_anchor(SIDE_TOP, v, true); })
        .property("anchor_right", [](const Control& c) { return c.anchor_[2]; }, [](Control& c, real_t v) { c.set_anchor(SIDE_RIGHT, v, true); })
        .property("anchor_bottom", [](const Control& c) { return c.anchor_[3]; }, [](Control& c, real_t v) { c.set_anchor(SIDE_BOTTOM, v, true); })
        .property("margin_left", [](const Control& c) { return c.margin_[0]; }, [](Control& c, real_t v) { c.set_margin(SIDE_LEFT, v); })
        .property("margin_top", [](const Control& c) { return c.margin_[1]; }, [](Control& c, real_t v) { c.set_margin(SIDE_TOP, v); })
        .property("margin_right", [](const Control& c) { return c.margin_[2]; }, [](Control& c, real_t v) { c.set_margin(SIDE_RIGHT, v); })
        .property("margin_bottom", [](const Control& c) { return c.margin_[3]; }, [](Control& c, real_t v) { c.set_margin(SIDE_BOTTOM, v); })
        .property("layout_preset", [](const Control&) { return -1; }, [](Control& c, int p) { if (p >= 0) c.set_anchors_preset(LayoutPreset(p)); }, PropertyUsage::NONE)
        .property("rect_position", &Control::get_position, &Control::set_position, PropertyUsage::NONE)
        .property("rect_size", &Control::get_size, &Control::set_size, PropertyUsage::NONE)
        .property("rect_min_size", &Control::get_custom_minimum_size, &Control::set_custom_minimum_size)
        .property("rect_scale", &Control::get_scale, &Control::set_scale)
        .property("rect_pivot_offset", &Control::get_pivot_offset, &Control::set_pivot_offset)
        .property("size_flags_horizontal", &Control::get_h_size_flags, &Control::set_h_size_flags)
        .property("size_flags_vertical", &Control::get_v_size_flags, &Control::set_v_size_flags)
        .property("size_flags_stretch_ratio", &Control::get_stretch_ratio, &Control::set_stretch_ratio)
        .property("grow_horizontal", [](const Control& c) { return int(c.grow_h_); }, [](Control& c, int g) { c.set_h_grow_direction(GrowDirection(g)); })
        .property("grow_vertical", [](const Control& c) { return int(c.grow_v_); }, [](Control& c, int g) { c.set_v_grow_direction(GrowDirection(g)); })
        .property("mouse_filter", [](const Control& c) { return int(c.mouse_filter_); }, [](Control& c, int f) { c.set_mouse_filter(MouseFilter(f)); })
        .property("focus_mode", [](const Control& c) { return int(c.focus_mode_); }, [](Control& c, int f) { c.set_focus_mode(FocusMode(f)); })
        .field("focus_neighbour_left", &Control::focus_neighbour_left)
        .field("focus_neighbour_top", &Control::focus_neighbour_top)
        .field("focus_neighbour_right", &Control::focus_neighbour_right)
        .field("focus_neighbour_bottom", &Control::focus_neighbour_bottom)
        .field("focus_next", &Control::focus_next)
        .field("focus_previous", &Control::focus_previous)
        .field("focus_scope", &Control::focus_scope)
        .property("theme", &Control::get_theme, &Control::set_theme)
        .field("theme_type_variation", &Control::theme_type_variation)
        .method("get_position", &Control::get_position)
        .method("set_position", &Control::set_position)
        .method("grab_focus", &Control::grab_focus)
        .method("release_focus", &Control::release_focus)
        .method("has_focus", &Control::has_focus)
        .method("get_minimum_size", &Control::get_combined_minimum_size)
        .signal("resized")
        .signal("mouse_entered")
        .signal("mouse_exited")
        .signal("focus_entered")
        .signal("focus_exited")
        .signal("gui_input", {"event"})
        .signal("minimum_size_changed");
}

// --- Anchors and margins ---

Vector2 Control::get_parent_area_size() const {
    // A top-level control ignores its parent's size and is laid out against the whole interface.
    // Outside a tree and without a parent the area is zero, so only margins count.
    if (Control* p = get_parent_control(); p && !is_set_as_top_level()) return p->get_size();
    if (GuiRoot* gui = get_gui()) return gui->get_ui_size();
    return Vector2();
}

void Control::set_anchor(Side side, real_t value, bool keep_margin) {
    Vector2 parent = get_parent_area_size();
    real_t extent = (side == SIDE_LEFT || side == SIDE_RIGHT) ? parent.x : parent.y;
    if (!keep_margin) {
        // Keep the edge where it is: the margin absorbs the anchor's move.
        real_t edge = anchor_[side] * extent + margin_[side];
        // In a 200 wide parent, a left edge with anchor 0 and margin 50 moved to anchor 1 gets
        // margin -150: the edge stays at 50. With keep_margin set the margin stays 50 and the edge
        // moves.
        margin_[side] = edge - value * extent;
    }
    anchor_[side] = value;
    update_layout();
}

void Control::set_margin(Side side, real_t value) {
    if (margin_[side] == value) return;
    margin_[side] = value;
    update_layout();
}

void Control::set_anchors_preset(LayoutPreset preset, bool keep_margins) {
    real_t a[4] = {0, 0, 0, 0};
    switch (preset) {
        case PRESET_TOP_LEFT: break;
        case PRESET_TOP_RIGHT: a[0] = a[2] = 1; break;
        case PRESET_BOTTOM_LEFT: a[1] = a[3] = 1; break;
        case PRESET_BOTTOM_RIGHT: a[0] = a[1] = a[2] = a[3] = 1; break;
        case PRESET_CENTER: a[0] = a[1] = a[2] = a[3] = 0.5; break;
        case PRESET_TOP_WIDE: a[2] = 1; break;
        case PRESET_BOTTOM_WIDE: a[1] = a[3] = a[2] = 1; break;
        case PRESET_FULL_RECT: a[2] = a[3] = 1; break;
    }
    // Each call runs a layout, so resize handlers can see rectangles with only some of the four
    // anchors changed.
    for (int i = 0; i < 4; ++i) set_anchor(Side(i), a[i], keep_margins);
}

void Control::set_anchors_and_margins_preset(LayoutPreset preset) {
    // Copied first, because changing the anchors below runs layouts that can overwrite size_.
    Vector2 size = size_;
    set_anchors_preset(preset, true);
    Vector2 parent = get_parent_area_size();
    Vector2 pos;
    switch (preset) {
        case PRESET_TOP_LEFT: case PRESET_TOP_WIDE: case PRESET_FULL_RECT: pos = Vector2(); break;
        case PRESET_TOP_RIGHT: pos = Vector2(parent.x - size.x, 0); break;
        case PRESET_BOTTOM_LEFT: case PRESET_BOTTOM_WIDE: pos = Vector2(0, parent.y - size.y); break;
        case PRESET_BOTTOM_RIGHT: pos = parent - size; break;
        case PRESET_CENTER: pos = ((parent - size) / 2).floor(); break;
    }
    if (preset == PRESET_TOP_WIDE || preset == PRESET_BOTTOM_WIDE) size.x = parent.x;
    if (preset == PRESET_FULL_RECT) size = parent;
    // An 80x20 control set to the bottom right of a 320x180 parent lands at (240, 160), which
    // gives margins -80, -20, 0 and 0.
    compute_margins_for(pos, size);
    update_layout();
}

void Control::set_h_grow_direction(GrowDirection g) {
    grow_h_ = g;
    update_layout();
}
void Control::set_v_grow_direction(GrowDirection g) {
    grow_v_ = g;
    update_layout();
}

// The inverse of the edge formula in update_layout: margin = edge - anchor * parent extent. It
// changes only the margins, so callers must follow it with update_layout to move the control.
void Control::compute_margins_for(Vector2 pos, Vector2 size) {
    Vector2 parent = get_parent_area_size();
    margin_[SIDE_LEFT] = pos.x - anchor_[SIDE_LEFT] * parent.x;
    margin_[SIDE_TOP] = pos.y - anchor_[SIDE_TOP] * parent.y;
    margin_[SIDE_RIGHT] = pos.x + size.x - anchor_[SIDE_RIGHT] * parent.x;
    margin_[SIDE_BOTTOM] = pos.y + size.y - anchor_[SIDE_BOTTOM] * parent.y;
}

void Control::set_position(Vector2 position) {
    // Uses the current size, including any growth to the minimum. That grown size is then held in
    // the margins and remains if the minimum shrinks later.
    compute_margins_for(position, size_);
    update_layout();
}

void Control::set_size(Vector2 size) {
    compute_margins_for(position_, size);
    update_layout();
}

void Control::set_rect(const Rect2& rect) {
    compute_margins_for(rect.position, rect.size);
    update_layout();
}

// Turns anchors and margins into a rectangle, then enlarges it to the minimum size. The margins
// are not touched by the growth, so the control returns to its anchored size once the minimum
// allows it.
void Control::update_layout() {
    if (in_layout_) return;  // a resize handler that changes margins settles on the next call
    Vector2 parent = get_parent_area_size();
    Vector2 pos(anchor_[SIDE_LEFT] * parent.x + margin_[SIDE_LEFT], anchor_[SIDE_TOP] * parent.y + margin_[SIDE_TOP]);
    Vector2 end(anchor_[SIDE_RIGHT] * parent.x + margin_[SIDE_RIGHT],
                anchor_[SIDE_BOTTOM] * parent.y + margin_[SIDE_BOTTOM]);
    Vector2 size = end - pos;
    Vector2 min = get_combined_minimum_size();
    // For a start of 100, a length of 30 and a minimum of 50, GROW_BEGIN moves the start to 80,
    // GROW_BOTH to 90, and otherwise it stays at 100. A negative length, from edges that cross, is
    // raised to the minimum the same way.
    auto grow = [](real_t& p, real_t& s, real_t m, GrowDirection g) {
        if (s >= m) return;
        if (g == GROW_BEGIN) p -= m - s;
        else if (g == GROW_BOTH) p -= std::floor((m - s) / 2);
        s = m;
    };
    grow(pos.x, size.x, min.x, grow_h_);
    grow(pos.y, size.y, min.y, grow_v_);
    apply_rect(pos, size);
}

void Control::apply_rect(Vector2 pos, Vector2 size) {
    bool moved = pos != position_;
    bool resized = size != size_;
    // Ends the cascade: an unchanged rectangle causes no redraw, no signal and no layout of the
    // children.
    if (!moved && !resized) return;
    // Held while children and handlers run, so a handler that sets this control's size cannot
    // recurse into it. The flag belongs to one control; the children still lay themselves out.
    in_layout_ = true;
    position_ = pos;
    size_ = size;
    invalidate_global_transform();
    update();
    // Children are placed relative to the parent's origin, so a mere move needs no new layout for
    // them. On a resize they are updated before the notification and signal, so handlers find them
    // already following the new size.
    if (resized) {
        for (Node* n : get_children())
            if (auto* c = object_cast<Control>(n)) c->update_layout();
        notification(NOTIFICATION_RESIZED);
        emit_signal("resized");
        queue_sort();
    }
    in_layout_ = false;
}

// --- Minimum size and flags ---

void Control::set_custom_minimum_size(Vector2 size) {
    if (size == custom_minimum_size_) return;
    custom_minimum_size_ = size;
    minimum_size_changed();
}

// Worked out anew on each call. A container's override asks its children in turn, so the cost
// grows with the subtree below it.
Vector2 Control::get_combined_minimum_size() const {
    Vector2 m = _get_minimum_size();
    return Vector2(std::max(m.x, custom_minimum_size_.x), std::max(m.y, custom_minimum_size_.y));
}

// Call this after anything that alters _get_minimum_size. It lays out this control, then repeats
// itself on the parent for as long as the parents are containers; the first other parent ends the
// climb.
void Control::minimum_size_changed() {
    emit_signal("minimum_size_changed");
    update_layout();
    // A container's own minimum depends on its children's.
    if (auto* c = object_cast<Container>(get_parent_control())) {
        // Queued explicitly, because the parent may keep its size while its children need new
        // shares, and apply_rect queues a sort only on a resize.
        c->queue_sort();
        c->minimum_size_changed();
    }
}

void Control::set_h_size_flags(int flags) {
    size_flags_h_ = flags;
    // Flags and ratio do not enter this control's own minimum, so the parent only has to place its
    // children again.
    if (auto* c = object_cast<Container>(get_parent_control())) c->queue_sort();
}
void Control::set_v_size_flags(int flags) {
    size_flags_v_ = flags;
    if (auto* c = object_cast<Container>(get_parent_control())) c->queue_sort();
}
void Control::set_stretch_ratio(real_t ratio) {
    stretch_ratio_ = ratio;
    if (auto* c = object_cast<Container>(get_parent_control())) c->queue_sort();
}

// Places a child in the slot its container chose, treating each axis separately by its size flags.
void Control::fit_child_in_rect(Control* child, const Rect2& rect) {
    if (!child) return;
    Vector2 min = child->get_combined_minimum_size();
    Rect2 r = rect;
    auto place = [](real_t& p, real_t& s, real_t m, int flags) {
        // SIZE_FILL wins over the shrink flags. Without it, a minimum of 40 in a slot of 100 is
        // placed at 30 for centre, 60 for end, and 0 with neither flag.
        if (flags & SIZE_FILL) return;
        real_t room = s;
        s = std::min(m, room);
        if (flags & SIZE_SHRINK_CENTER) p += std::floor((room - s) / 2);
        else if (flags & SIZE_SHRINK_END) p += room - s;
    };
    place(r.position.x, r.size.x, min.x, child->size_flags_h_);
    place(r.position.y, r.size.y, min.y, child->size_flags_v_);
    // Goes through the child's margins and update_layout, so a slot smaller than the child's
    // minimum is still exceeded, in the child's grow direction.
    child->set_rect(r);
}

// --- Transform ---

void Control::set_scale(Vector2 scale) {
    // Scale and pivot act only on the transform; size, minimum size and the parent's layout stay
    // as they were.
    scale_ = scale;
    invalidate_global_transform();
}

void Control::set_pivot_offset(Vector2 pivot) {
    pivot_ = pivot;
    invalidate_global_transform();
}

Transform2D Control::get_transform() const {
    // Read from right to left: move the pivot to the origin, scale, move it back and add the
    // position. With position 10, pivot 5 and scale 2, local 5 stays at 15 while local 0 lands at
    // 5.
    Transform2D t = Transform2D::translation(position_ + pivot_) * Transform2D::from_parts(Vector2(), 0, scale_) *
                    Transform2D::translation(-pivot_);
    // The interface scale belongs to controls that start a canvas chain (under a layer or a
    // plain node), not to controls inside a world object.
    if (!get_parent_item() || is_set_as_top_level()) {
        if (GuiRoot* gui = get_gui()) {
            real_t s = gui->get_ui_scale();
            // Multiplied from the left, so it scales the position too: at a scale of 2, position
            // 10 appears at 20, while layout goes on in unscaled units.
            t = Transform2D::from_parts(Vector2(), 0, Vector2(s, s)) * t;
        }
    }
    return t;
}

Rect2 Control::get_global_rect() const { return get_global_transform().xform(Rect2(Vector2(), size_)); }

Transform2D Control::get_screen_transform() const {
    Transform2D t = get_global_transform();
    // The layer's transform is applied last and is not part of get_global_rect, so use this one
    // for positions on the screen.
    if (CanvasLayer* layer = get_canvas_layer()) t = layer->get_transform() * t;
    return t;
}

// --- Input and focus ---

void Control::accept_event() {
    if (GuiRoot* gui = get_gui()) gui->accept_current_event();
}

bool Control::is_hovered() const {
    GuiRoot* gui = get_gui();
    return gui && gui->get_hovered() == this;
}

void Control::set_focus_mode(FocusMode mode) {
    focus_mode_ = mode;
    // Keeps the rule that a control with FOCUS_NONE does not own the focus.
    if (mode == FOCUS_NONE && has_focus()) release_focus();
}

void Control::grab_focus() {
    if (focus_mode_ == FOCUS_NONE) {
        log_warning("Control::grab_focus: '" + get_name() + "' takes no focus");
        return;
    }
    if (GuiRoot* gui = get_gui()) gui->set_focus(this);
}

void Control::release_focus() {
    // Only the owner may clear the focus, so a call from another control does not take it away
    // from whoever has it.
    if (GuiRoot* gui = get_gui(); gui && gui->get_focus_owner() == this) gui->set_focus(nullptr);
}

bool Control::has_focus() const {
    GuiRoot* gui = get_gui();
    return gui && gui->get_focus_owner() == this;
}

// --- Theme ---

void Control::set_theme(std::shared_ptr<Theme> theme) {
    theme_ = std::move(theme);
    // Propagated, because controls below this one find the theme through theme_chain and must
    // measure themselves again.
    propagate_notification(NOTIFICATION_THEME_CHANGED);
}

// Themes that apply here, nearest first, with the default theme last. The walk stops at the first
// ancestor that is not a Control, so themes above such a node have no effect. The pointers are
// borrowed, for use within one lookup.
std::vector<const Theme*> Control::theme_chain() const {
    std::vector<const Theme*> out;
    for (const Node* n = this; n; n = n->get_parent()) {
        const auto* c = object_cast<const Control>(n);
        if (!c) break;
        if (c->theme_) out.push_back(c->theme_.get());
    }
    out.push_back(Theme::get_default().get());
    return out;
}

// Type names to try, most specific first: the caller's type, the variation, then the class and its
// parents up to Control. A CheckBox gives "CheckBox", "Button", "BaseButton", "Control".
std::vector<std::string> Control::type_chain(std::string_view type) const {
    std::vector<std::string> out;
    if (!type.empty()) out.emplace_back(type);
    if (!theme_type_variation.empty()) out.push_back(theme_type_variation);
    for (const ClassInfo* c = &get_class_info(); c; c = c->parent) {
        out.push_back(c->name);
        if (c->name == "Control") break;
    }
    return out;
}

// The four lookups share one order: this control's overrides, by name alone whatever the type,
// then each theme in turn with all its types. A nearer theme's entry for "Control" therefore beats
// a farther theme's entry for the exact class.
std::shared_ptr<Font> Control::get_theme_font(std::string_view name, std::string_view type) const {
    if (overrides_)
        if (auto f = overrides_->get_font(name, "")) return f;
    std::vector<std::string> types = type_chain(type);
    for (const Theme* t : theme_chain()) {
        for (const std::string& ty : types)
            if (auto f = t->get_font(name, ty)) return f;
        // Checked before going on to the next theme, so a near theme's default font hides a more
        // specific font farther out.
        if (t->default_font) return t->default_font;
    }
    return nullptr;
}

Color Control::get_theme_color(std::string_view name, std::string_view type) const {
    if (overrides_)
        if (const Color* c = overrides_->find_color(name, "")) return *c;
    std::vector<std::string> types = type_chain(type);
    for (const Theme* t : theme_chain())
        for (const std::string& ty : types)
            if (const Color* c = t->find_color(name, ty)) return *c;
    // Opaque white when no theme knows the name, so the text still shows.
    return Color(1, 1, 1, 1);
}

int Control::get_theme_constant(std::string_view name, std::string_view type) const {
    // A pointer tells a stored 0 from a missing entry; with a plain value an override of 0 could
    // not win over the theme.
    if (overrides_)
        if (const int* v = overrides_->find_constant(name, "")) return *v;
    std::vector<std::string> types = type_chain(type);
    for (const Theme* t : theme_chain())
        for (const std::string& ty : types)
            if (const int* v = t->find_constant(name, ty)) return *v;
    return 0;
}

std::shared_ptr<StyleBox> Control::get_theme_stylebox(std::string_view name, std::string_view type) const {
    if (overrides_)
        if (auto b = overrides_->get_stylebox(name, "")) return b;
    std::vector<std::string> types = type_chain(type);
    for (const Theme* t : theme_chain())
        for (const std::string& ty : types)
            if (auto b = t->get_stylebox(name, ty)) return b;
    // Null is a normal result when nothing defines the box, so callers test it before drawing.
    return nullptr;
}

// Creates the override theme on first use. Until then overrides_ is null and the lookups skip it.
static Theme& ensure(std::unique_ptr<Theme>& t) {
    if (!t) t = std::make_unique<Theme>();
    return *t;
}

void Control::add_theme_font_override(std::string_view name, std::shared_ptr<Font> font) {
    ensure(overrides_).set_font(name, "", std::move(font));
    // Overrides are seen by this control alone, so a plain notification is enough here, unlike
    // set_theme. Its handler measures and redraws the control.
    notification(NOTIFICATION_THEME_CHANGED);
}
void Control::add_theme_color_override(std::string_view name, Color color) {
    ensure(overrides_).set_color(name, "", color);
    notification(NOTIFICATION_THEME_CHANGED);
}
void Control::add_theme_constant_override(std::string_view name, int value) {
    ensure(overrides_).set_constant(name, "", value);
    notification(NOTIFICATION_THEME_CHANGED);
}
void Control::add_theme_stylebox_override(std::string_view name, std::shared_ptr<StyleBox> box) {
    ensure(overrides_).set_stylebox(name, "", std::move(box));
    notification(NOTIFICATION_THEME_CHANGED);
}

// --- Tree ---

std::string Control::tr(std::string_view key) const {
    SceneTree* tree = get_tree();
    // Outside a tree the key itself is the text, so a size measured there may change; entering the
    // tree runs the layout again with the translation.
    if (!tree) return std::string(key);
    return tree->service<TranslationServer>().translate(key);
}

GuiRoot* Control::get_gui() const {
    SceneTree* tree = get_tree();
    return tree ? &tree->service<GuiRoot>() : nullptr;
}

Control* Control::get_parent_control() const { return object_cast<Control>(get_parent()); }

void Control::queue_sort() {
    // Only a request, dropped outside a tree; entering the tree queues one again.
    if (GuiRoot* gui = get_gui()) gui->queue_sort(this);
}

void Control::_engine_notification(int what) {
    Super::_engine_notification(what);
    switch (what) {
        case NOTIFICATION_ENTER_TREE:
            // Registers with GuiRoot before the layout and the sort request that follow.
            if (GuiRoot* gui = get_gui()) gui->control_entered(this);
            update_layout();
            queue_sort();
            // The new child may raise the parent's minimum, which can travel further up; this also
            // queues the parent's sort.
            if (auto* c = object_cast<Container>(get_parent_control())) c->minimum_size_changed();
            break;
        case NOTIFICATION_EXIT_TREE:
            if (GuiRoot* gui = get_gui()) gui->control_exited(this);
            if (auto* c = object_cast<Container>(get_parent_control())) c->queue_sort();
            break;
        case NOTIFICATION_THEME_CHANGED:
        case NOTIFICATION_TRANSLATION_CHANGED:
            // A new font, style or translation can alter the measured size. The redraw is asked
            // for separately, because a layout that ends in the same rectangle does not request
            // one.
            minimum_size_changed();
            update();
            break;
        case NOTIFICATION_VISIBILITY_CHANGED:
            // get_sorted_children leaves out hidden controls, so showing or hiding one makes the
            // siblings close up or make room.
            if (auto* c = object_cast<Container>(get_parent_control())) c->queue_sort();
            // A control that can no longer be seen gives up the focus, so it does not go on
            // receiving keys.
            if (!is_visible_in_tree() && has_focus()) release_focus();
            break;
        default: break;
    }
}

}  // namespace pello
