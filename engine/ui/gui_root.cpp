/*
 * Coordinates the controls of a scene tree: the scaled UI area, queued container sorts, focus,
 * hover, modal controls and input routing. An event enters at input_event. Mouse events and
 * first-finger touches go to the control under the pointer, or to the one that captured an earlier
 * press, and climb its parents; other events go to the focus owner and then to navigate. Focus,
 * hover, capture, modals and pending sorts are held as object ids and looked up again on use, so a
 * freed control reads as null. flush_layout must run for queued sorts to take effect.
 */
#include "engine/ui/gui_root.h"

#include <algorithm>
#include <cmath>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/translation_server.h"

namespace pello {

namespace {

// Sorts that keep queueing each other (a container growing its parent which shrinks it)
// stop after this many rounds instead of hanging the frame.
constexpr int MAX_SORT_ROUNDS = 16;

// Counts the node itself, so a root has depth 1 and every parent sorts before its children in
// flush_layout.
int depth_of(const Node* n) {
    int d = 0;
    for (; n; n = n->get_parent()) ++d;
    return d;
}

// True when a clipping control above `c` cuts away the point: the part of a scrolled list
// outside its box is not drawn, so it must not take clicks either. Top-level controls and
// canvas layers escape the clips above them, as they do when drawn.
bool clipped_away(const Control* c, Vector2 screen_position) {
    for (const Node* n = c; n; n = n->get_parent()) {
        if (object_cast<CanvasLayer>(n)) return false;
        auto* item = object_cast<CanvasItem>(n);
        if (!item) continue;
        // Tested before the parent's clip, because a top-level item ignores the clips of
        // everything above it.
        if (item->is_set_as_top_level()) return false;
        auto* parent = object_cast<Control>(n->get_parent());
        if (!parent || !parent->is_clipping_children()) continue;
        Vector2 local = parent->get_screen_transform().xform_inv(screen_position);
        if (!parent->get_clip_rect().has_point(local)) return true;
    }
    return false;
}

// A control may also be a focus scope by joining this group, which leaves its saved state
// (its properties, which replays hash) as it was.
constexpr const char* FOCUS_SCOPE_GROUP = "focus_scope";

// The innermost focus scope holding `c` (itself included); null when none does.
const Control* scope_of(const Control* c) {
    for (const Node* n = c; n; n = n->get_parent()) {
        auto* control = object_cast<Control>(n);
        if (control && (control->focus_scope || control->is_in_group(FOCUS_SCOPE_GROUP))) return control;
    }
    return nullptr;
}

// A null scope means no restriction. A null control is inside no actual scope, so a pointer over
// empty space counts as outside an open modal.
bool within(const Control* c, const Control* scope) {
    if (!scope) return true;
    for (const Node* n = c; n; n = n->get_parent())
        if (n == scope) return true;
    return false;
}

}  // namespace

// --- Area and scale ---

void GuiRoot::set_viewport_size(Vector2 size) {
    if (size == viewport_size_) return;
    viewport_size_ = size;
    // Only controls with no parent control, or set as top-level, are started here; the rest are
    // left to their ancestors' layout. Iterating over a copy keeps the loop valid if a layout
    // changes controls_.
    for (Control* c : std::vector<Control*>(controls_.begin(), controls_.end()))
        if (!c->get_parent_control() || c->is_set_as_top_level()) c->update_layout();
}

void GuiRoot::set_ui_scale(int scale) {
    scale = std::max(scale, 1);
    if (scale == ui_scale_) return;
    ui_scale_ = scale;
    for (Control* c : std::vector<Control*>(controls_.begin(), controls_.end())) {
        if (c->get_parent_control() && !c->is_set_as_top_level()) continue;
        // The scale is part of where a control lands on screen, so the cached transform has to go
        // as well as the layout.
        c->invalidate_global_transform();
        c->update_layout();
    }
}

Vector2 GuiRoot::get_ui_size() const {
    // Rounds up so the UI area covers the whole viewport: 1367 pixels at scale 2 give 684 units,
    // not 683.5, and the last unit is partly cut off.
    return Vector2(std::ceil(viewport_size_.x / ui_scale_), std::ceil(viewport_size_.y / ui_scale_));
}

int GuiRoot::scale_for_window(Vector2 window) {
    // The tighter axis decides: a window 2.5 times the default width and 3.2 times the default
    // height gets scale 2. Below the default size the result would be 0, hence the clamp.
    int scale = int(std::min(std::floor(window.x / DEFAULT_WIDTH), std::floor(window.y / DEFAULT_HEIGHT)));
    return std::max(scale, 1);
}

void GuiRoot::set_window_size_source(std::function<Vector2i()> source) {
    window_size_source_ = std::move(source);
    // Forgets the last size so that the new source is applied at once, even if it reports the size
    // the old one did.
    followed_window_size_ = Vector2i();
    follow_window();
}

// Compares with the size last followed, not with the current viewport, so a size or scale set by
// hand lasts until the window itself changes. A minimised window leaves the last usable size in
// place.
void GuiRoot::follow_window() {
    if (!window_size_source_) return;
    Vector2i size = window_size_source_();
    if (size.x <= 0 || size.y <= 0 || size == followed_window_size_) return;  // minimised, or no change
    followed_window_size_ = size;
    Vector2 pixels = size.to_vector2();
    set_viewport_size(pixels);
    set_ui_scale(scale_for_window(pixels));
}

// --- Controls in the tree ---

void GuiRoot::control_entered(Control* control) {
    controls_.insert(control);
    // The locale signal is connected once, when the first control enters with a tree available;
    // that one connection then notifies whatever controls are registered at the time of the
    // change.
    if (!listening_locale_ && get_tree()) {
        listening_locale_ = true;
        get_tree()->service<TranslationServer>().connect_locale_changed([this](const std::string&) {
            for (Control* c : std::vector<Control*>(controls_.begin(), controls_.end()))
                c->notification(Control::NOTIFICATION_TRANSLATION_CHANGED);
        });
    }
}

void GuiRoot::control_exited(Control* control) {
    controls_.erase(control);
    ObjectId id = control->get_instance_id();
    if (focus_ == id) {
        // Cleared before the notification, so a handler that asks for the focus owner already gets
        // null. Unlike set_focus, this path emits no "focus_exited" signal.
        focus_ = ObjectId();
        control->notification(Control::NOTIFICATION_FOCUS_EXIT);
    }
    if (hovered_ == id) hovered_ = ObjectId();
    if (capture_ == id) capture_ = ObjectId();
}

// --- Layout ---

void GuiRoot::queue_sort(Control* control) {
    ObjectId id = control->get_instance_id();
    // A control waits in the queue at most once, however many changes ask for a sort before the
    // next flush.
    if (std::find(pending_sorts_.begin(), pending_sorts_.end(), id) == pending_sorts_.end()) pending_sorts_.push_back(id);
}

void GuiRoot::flush_layout() {
    for (int round = 0; round < MAX_SORT_ROUNDS && !pending_sorts_.empty(); ++round) {
        std::vector<ObjectId> ids;
        // Taking the queue first means that sorts requested while this round runs land in the next
        // round instead of changing the list being walked.
        ids.swap(pending_sorts_);
        std::vector<std::pair<int, Control*>> live;
        for (ObjectId id : ids) {
            auto* c = ObjectDB::get_as<Control>(id);
            // Controls freed or removed from the tree since they were queued are dropped.
            if (c && c->is_inside_tree()) live.emplace_back(depth_of(c), c);
        }
        // Shallowest first: a parent's sort can resize its children, so a nested container sorts
        // after it has its new size. Equal depths keep the order they were queued in.
        std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [depth, c] : live) {
            // An earlier sort in this round may have freed it (a file dialog rebuilding its list).
            (void)depth;
            c->notification(Control::NOTIFICATION_SORT_CHILDREN);
        }
    }
    if (!pending_sorts_.empty()) {
        log_warning("GuiRoot::flush_layout: containers still re-sorting after " + std::to_string(MAX_SORT_ROUNDS) +
                    " rounds; left for the next frame");
    }
}

// --- Focus and hover ---

Control* GuiRoot::get_focus_owner() const { return ObjectDB::get_as<Control>(focus_); }
Control* GuiRoot::get_hovered() const { return ObjectDB::get_as<Control>(hovered_); }

void GuiRoot::set_focus(Control* control) {
    Control* old = get_focus_owner();
    if (old == control) return;
    // Stored before any notification or signal, so handlers on both sides already see the new
    // owner. set_hovered follows the same order.
    focus_ = control ? control->get_instance_id() : ObjectId();
    if (old) {
        old->notification(Control::NOTIFICATION_FOCUS_EXIT);
        old->emit_signal("focus_exited");
        old->update();
    }
    if (control) {
        control->notification(Control::NOTIFICATION_FOCUS_ENTER);
        control->emit_signal("focus_entered");
        control->update();
        // A list scrolls to what the keyboard or pad moved to.
        for (Node* n = control->get_parent(); n; n = n->get_parent())
            if (auto* scroll = object_cast<ScrollContainer>(n)) scroll->ensure_control_visible(control);
    }
}

void GuiRoot::set_hovered(Control* control) {
    Control* old = get_hovered();
    if (old == control) return;
    hovered_ = control ? control->get_instance_id() : ObjectId();
    if (old) {
        old->notification(Control::NOTIFICATION_MOUSE_EXIT);
        old->emit_signal("mouse_exited");
        old->update();
    }
    if (control) {
        control->notification(Control::NOTIFICATION_MOUSE_ENTER);
        control->emit_signal("mouse_entered");
        control->update();
    }
}

bool GuiRoot::focusable(const Control* c) const {
    // Keyboard and pad navigation accepts only FOCUS_ALL, while a mouse press in input_event
    // focuses any control whose mode is not FOCUS_NONE.
    return c && c->get_focus_mode() == Control::FOCUS_ALL && c->is_visible_in_tree() && c->can_process();
}

// Walks depth first, listing parents before children. A canvas layer's number applies to
// everything below it until a nested layer replaces it, and a hidden layer or item removes its
// whole subtree.
void GuiRoot::collect_controls(Node* node, int layer, std::vector<std::pair<int, Control*>>& out) const {
    if (auto* l = object_cast<CanvasLayer>(node)) {
        if (!l->is_visible()) return;
        layer = l->get_layer();
    }
    if (auto* c = object_cast<Control>(node)) {
        if (!c->is_visible()) return;  // hidden controls hide their children too
        out.emplace_back(layer, c);
    } else if (auto* item = object_cast<CanvasItem>(node); item && !item->is_visible()) {
        return;
    }
    for (Node* child : node->get_children()) collect_controls(child, layer, out);
}

Control* GuiRoot::find_control_at(Vector2 screen_position) const {
    if (!get_tree()) return nullptr;
    std::vector<std::pair<int, Control*>> all;
    collect_controls(get_tree()->get_root(), 0, all);
    // Later in the list draws later: by layer, then z, then tree order (the stable part).
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->get_effective_z_index() < b.second->get_effective_z_index();
    });
    // Walks from the front backwards, so the first hit is the topmost. Layer outranks z: layer 1
    // at z 0 is found before layer 0 at z 5. Ignored or non-processing controls let the search go
    // on to what lies beneath.
    for (size_t i = all.size(); i-- > 0;) {
        Control* c = all[i].second;
        if (c->get_mouse_filter() == Control::MOUSE_FILTER_IGNORE || !c->can_process()) continue;
        Vector2 local = c->get_screen_transform().xform_inv(screen_position);
        if (c->has_point(local) && !clipped_away(c, screen_position)) return c;
    }
    return nullptr;
}

Control* GuiRoot::find_focus_neighbour(Control* from, Control::Side direction) const {
    if (!from || !get_tree()) return nullptr;
    // Indexed by Control::Side, so this array and DIRS must both keep the order left, top, right,
    // bottom.
    const std::string* explicit_path[4] = {&from->focus_neighbour_left, &from->focus_neighbour_top,
                                           &from->focus_neighbour_right, &from->focus_neighbour_bottom};
    // An explicit path is final: if it does not lead to a control the result is null, with no
    // search by position, and the target is not checked with focusable.
    if (!explicit_path[direction]->empty()) {
        return object_cast<Control>(from->get_node_or_null(NodePath(*explicit_path[direction])));
    }
    // Nearest focusable control whose centre lies in that direction, preferring those
    // straight ahead: distance along the direction plus twice the sideways offset.
    static const Vector2 DIRS[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    Vector2 dir = DIRS[direction];
    Rect2 fr = from->get_screen_transform().xform(Rect2(Vector2(), from->get_size()));
    std::vector<std::pair<int, Control*>> all;
    collect_controls(get_tree()->get_root(), 0, all);
    // Inside the innermost scope first; at its edge the move goes on in the scope around it
    // (a pause-menu page, then the menu with its tabs), never past the outermost one.
    for (const Control* scope = scope_of(from);;) {
        Control* best = nullptr;
        real_t best_score = 0;
        for (auto& [layer, c] : all) {
            (void)layer;
            if (c == from || !focusable(c) || !within(c, scope)) continue;
            Rect2 r = c->get_screen_transform().xform(Rect2(Vector2(), c->get_size()));
            Vector2 d = r.center() - fr.center();
            real_t ahead = d.dot(dir);
            if (ahead <= 0) continue;
            real_t side = std::abs(d.cross(dir));
            // Moving right, a control offset by (100, 0) scores 100 and one at (60, 30) scores 60
            // + 2 * 30 = 120, so the farther one straight ahead wins. Equal scores keep the one
            // met first.
            real_t score = ahead + 2 * side;
            if (!best || score < best_score) {
                best = c;
                best_score = score;
            }
        }
        const Control* outer = scope ? scope_of(scope->get_parent_control()) : nullptr;
        // Ends with a hit or when no scope is left around this one. A control outside every scope
        // searches the whole tree in a single pass.
        if (best || !outer) return best;
        scope = outer;
    }
}

Control* GuiRoot::find_next_focus(Control* from, bool forward) const {
    if (!get_tree()) return nullptr;
    if (from) {
        const std::string& path = forward ? from->focus_next : from->focus_previous;
        if (!path.empty()) return object_cast<Control>(from->get_node_or_null(NodePath(path)));
    }
    std::vector<std::pair<int, Control*>> all;
    collect_controls(get_tree()->get_root(), 0, all);
    std::vector<Control*> ring;
    const Control* scope = scope_of(from);
    for (auto& [layer, c] : all)
        if (c == from || (focusable(c) && within(c, scope))) ring.push_back(c);
    if (ring.empty()) return nullptr;
    auto it = std::find(ring.begin(), ring.end(), from);
    // With no starting control, or one that is hidden and so was not collected, forward begins at
    // the first entry and backward at the last.
    if (it == ring.end()) return forward ? ring.front() : ring.back();
    size_t i = size_t(it - ring.begin());
    size_t n = ring.size();
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: from 0 of 4,
    // backward gives (0 + 4 - 1) % 4 = 3.
    size_t next = forward ? (i + 1) % n : (i + n - 1) % n;
    return ring[next] == from ? nullptr : ring[next];
}

// --- Modal controls ---

void GuiRoot::push_modal(Control* control) {
    if (!control) return;
    // Removing it first keeps each control on the stack once and brings a repeated push to the
    // top.
    pop_modal(control);
    modals_.push_back(control->get_instance_id());
}

void GuiRoot::pop_modal(Control* control) {
    if (!control) return;
    ObjectId id = control->get_instance_id();
    modals_.erase(std::remove(modals_.begin(), modals_.end(), id), modals_.end());
}

Control* GuiRoot::get_modal() const {
    // Hidden or freed entries are passed over but not removed, so a modal that is hidden without
    // pop_modal takes effect again when shown.
    for (size_t i = modals_.size(); i-- > 0;) {
        auto* c = ObjectDB::get_as<Control>(modals_[i]);
        if (c && c->is_inside_tree() && c->is_visible_in_tree()) return c;
    }
    return nullptr;
}

// --- Clipboard ---

void GuiRoot::set_clipboard(const std::string& text) {
    clipboard_ = text;
    if (clipboard_set_hook) clipboard_set_hook(text);
}

// The stored text is read only when no get hook is set.
std::string GuiRoot::get_clipboard() const { return clipboard_get_hook ? clipboard_get_hook() : clipboard_; }

// --- Input ---

void GuiRoot::accept_current_event() {
    // During mouse delivery this marks the control's local copy, which deliver_mouse then carries
    // over to the caller's event. Outside a delivery it does nothing.
    if (current_event_) current_event_->handled = true;
}

void GuiRoot::deliver_mouse(Control* target, InputEvent& event) {
    // Each control sees the event in its own coordinates; the caller's copy keeps the
    // window position.
    bool wheel = event.is_mouse_button() && mouse_button_is_wheel(event.button_index);
    // Remembered rather than applied at once, because setting handled inside the loop would end a
    // wheel event's climb at the first STOP control.
    bool stopped = false;
    for (Control* c = target; c && !event.handled; c = c->get_parent_control()) {
        if (!c->can_process()) break;
        InputEvent local = event;
        Transform2D inv = c->get_screen_transform().affine_inverse();
        local.position = inv.xform(event.position);
        // A movement is a direction, so only the basis applies, not the translation: at scale 2, 6
        // window pixels become 3 units.
        local.relative = inv.basis_xform(event.relative);
        ObjectId id = c->get_instance_id();
        // Saved and restored because a handler may cause another delivery, after which
        // accept_current_event must refer to this event again.
        InputEvent* outer = current_event_;
        current_event_ = &local;
        c->emit_signal("gui_input", int(local.type));
        c->_gui_input(local);
        current_event_ = outer;
        if (local.handled) event.handled = true;
        if (!ObjectDB::get_as<Control>(id)) break;  // freed by its own handler
        if (c->get_mouse_filter() == Control::MOUSE_FILTER_STOP) stopped = true;
        // A wheel notch nobody used climbs on to the scrolling parents even past a STOP
        // control (a list of buttons still scrolls); other events end at a STOP control.
        if (c->get_mouse_filter() != Control::MOUSE_FILTER_PASS && !wheel) break;
    }
    // A STOP control uses up the event even when its handler did nothing with it, so whatever
    // receives input after the GUI sees it as handled.
    if (stopped) event.handled = true;
}

// Only the focus owner gets the event; it does not climb to the parents as mouse events do.
void GuiRoot::deliver_key(InputEvent& event) {
    Control* focus = get_focus_owner();
    if (!focus || !focus->is_visible_in_tree() || !focus->can_process()) return;
    InputEvent* outer = current_event_;
    current_event_ = &event;
    focus->_gui_input(event);
    current_event_ = outer;
}

// Returns true when the event matches a navigation action, even if there is nowhere to move, so
// the caller still marks it handled. It needs a focus owner to start from and acts on presses
// only.
bool GuiRoot::navigate(const InputEvent& event) {
    Control* focus = get_focus_owner();
    if (!focus || !event.is_pressed() || !get_tree()) return false;
    const InputMap& map = get_tree()->get_input().get_input_map();
    auto is = [&](const char* action) { return map.has_action(action) && map.event_is_action(event, action); };
    Control* next = nullptr;
    bool moved = false;
    if (is("ui_focus_next")) {
        // Shift turns the "next" action into a backward move.
        next = find_next_focus(focus, !event.modifiers.shift);
        moved = true;
    } else if (is("ui_focus_prev")) {
        next = find_next_focus(focus, false);
        moved = true;
    } else {
        static const std::pair<const char*, Control::Side> DIRS[] = {
            {"ui_left", Control::SIDE_LEFT}, {"ui_up", Control::SIDE_TOP},
            {"ui_right", Control::SIDE_RIGHT}, {"ui_down", Control::SIDE_BOTTOM}};
        for (auto& [action, side] : DIRS) {
            if (is(action)) {
                next = find_focus_neighbour(focus, side);
                moved = true;
                break;
            }
        }
    }
    if (next) set_focus(next);
    return moved;
}

// Handles a release that something else consumed before the GUI saw it. Without this the held
// button's bit would stay set and the capture would go on holding the pointer.
void GuiRoot::input_consumed(const InputEvent& event) {
    bool touch = event.is_touch() && event.touch_index == 0;
    if (event.pressed || !(touch || (event.is_mouse_button() && !mouse_button_is_wheel(event.button_index)))) return;
    MouseButton button = touch ? MouseButton::Left : event.button_index;
    uint32_t bit = 1u << (int(button) - 1);
    // Only a button whose press was recorded here has anything to finish.
    if (!(buttons_down_ & bit)) return;
    if (Control* capture = ObjectDB::get_as<Control>(capture_)) {
        // A fresh event is needed because deliver_mouse does nothing with one already marked
        // handled.
        InputEvent release = InputEvent::make_mouse_button(button, false, event.position);
        deliver_mouse(capture, release);
    }
    buttons_down_ &= ~bit;
    if (buttons_down_ == 0) {
        capture_ = ObjectId();
        set_hovered(find_control_at(event.position));
    }
}

bool GuiRoot::input_event(InputEvent& event) {
    if (event.handled) {
        input_consumed(event);
        return false;
    }
    // Works on a copy, so a touch can be turned into a mouse event while the caller's event keeps
    // its type; only the handled flag is copied back at the end.
    InputEvent mouse = event;
    bool is_mouse = true;
    // Touches act as the left button so every control works on a touch screen.
    if (event.is_touch()) {
        // Further fingers are left unhandled for other receivers.
        if (event.touch_index != 0) return false;
        mouse = InputEvent::make_mouse_button(MouseButton::Left, event.pressed, event.position);
    } else if (event.is_touch_drag()) {
        if (event.touch_index != 0) return false;
        mouse = InputEvent::make_mouse_motion(event.position, event.relative, 1);
    } else if (!event.is_mouse_button() && !event.is_mouse_motion()) {
        is_mouse = false;
    }

    if (is_mouse) {
        Control* hit = find_control_at(mouse.position);
        // Outside an open modal the pointer reaches nothing: no hover, no click underneath.
        if (Control* modal = get_modal(); modal && !ObjectDB::get_as<Control>(capture_) && !within(hit, modal)) {
            set_hovered(nullptr);
            event.handled = true;
            return true;
        }
        Control* capture = ObjectDB::get_as<Control>(capture_);
        if (mouse.is_mouse_motion()) {
            // While a button is held only the capturing control can be hovered, and only with the
            // pointer over it: dragging off a pressed button ends its hover and returning restores
            // it.
            set_hovered(capture ? (capture == hit ? capture : nullptr) : hit);
            deliver_mouse(capture ? capture : hit, mouse);
        } else {
            bool wheel = mouse_button_is_wheel(mouse.button_index);
            // The button numbered n uses bit n - 1, so number 3 is binary 100.
            uint32_t bit = 1u << (int(mouse.button_index) - 1);
            if (mouse.pressed && !wheel) {
                // The first press picks the capture; pressing a second button elsewhere does not
                // move it.
                if (!capture) {
                    capture = hit;
                    capture_ = hit ? hit->get_instance_id() : ObjectId();
                }
                buttons_down_ |= bit;
                // A press on a FOCUS_NONE control leaves the focus alone, while a press on empty
                // space clears it.
                if (hit && hit->get_focus_mode() != Control::FOCUS_NONE) {
                    set_focus(hit);
                } else if (!hit) {
                    set_focus(nullptr);
                }
            }
            // The wheel acts on what is under the pointer, even during a drag.
            Control* target = wheel ? hit : (capture ? capture : hit);
            deliver_mouse(target, mouse);
            if (!mouse.pressed && !wheel) {
                buttons_down_ &= ~bit;
                // The capture lasts until the last held button is up, and ends only after the
                // release was delivered to it. Hover was limited during the hold, so it is worked
                // out afresh here.
                if (buttons_down_ == 0) {
                    capture_ = ObjectId();
                    set_hovered(find_control_at(mouse.position));
                }
            }
        }
        if (mouse.handled) event.handled = true;
        return event.handled;
    }

    deliver_key(event);
    // The focus owner comes first, so a control that uses the arrow keys itself can handle them
    // before they move the focus.
    if (!event.handled && navigate(event)) event.handled = true;
    return event.handled;
}

}  // namespace pello
