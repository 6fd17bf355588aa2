/*
 * Turns touches into game actions in two stages. _input follows each finger and, through
 * move_finger, tells buttons of arrivals and departures; the buttons call press and release, which
 * only change action_presses, and _physics_process then brings Input into line with those counts.
 * _process keeps the visibility and the anchors current and drops fingers that Input no longer
 * reports as down. select_layout builds the buttons under the anchors from a parsed layout, so the
 * atlas must be loaded before it, and a rebuild releases held buttons before removing them.
 */
#include "game/classes/global/touch_controls.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/node_2d.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/render/render_server.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/touch_button.h"
#include "game/classes/global/touch_layout.h"
#include "game/classes/misc/character_sprite_sheet.h"

namespace pello {

namespace {
// Above the HUD, the pause menu and the timer, so the pause button stays reachable; below
// the death and transition covers, the feedback form and the console.
constexpr int TOUCH_LAYER = 64;
}  // namespace

TouchControls::TouchControls() {
    set_name("TouchControls");
    set_layer(TOUCH_LAYER);
    // The pause button must work while the game is paused.
    set_pause_mode(PAUSE_MODE_PROCESS);
    // Hidden until its first frame has looked at touch_control.
    set_visible(false);
}

void TouchControls::bind(ClassBinder<TouchControls>& b) {
    b.field("button_scale", &TouchControls::button_scale)
        .field("current_layout", &TouchControls::current_layout)
        .method("select_layout", &TouchControls::select_layout)
        .method("swap_sides", &TouchControls::swap_sides)
        .method("press", &TouchControls::press)
        .method("release", &TouchControls::release);
}

TouchControls* TouchControls::of(const Node& node) {
    SceneTree* tree = node.get_tree();
    if (!tree || !tree->get_root()) return nullptr;
    return object_cast<TouchControls>(tree->get_root()->get_node_or_null("TouchControls"));
}

std::string_view TouchControls::preset(std::string_view id) {
    for (const auto& [name, text] : LAYOUT_PRESETS) {
        if (name == id) return text;
    }
    return {};
}

// Cells count away from the screen corner, and the pivot term moves the button's top-left so that
// the whole button lies on screen. For anchor 1, cell 2, row 1: (40, 21) turns into (-40, -21),
// and adding (-20, -21) gives (-60, -42).
Vector2 TouchControls::button_position(int anchor, int cell, int row) {
    const Vector2 cell_corner(BUTTON_DIMENSIONS.x * real_t(cell), BUTTON_DIMENSIONS.y * real_t(row));
    return cell_corner * ANCHOR_DIRECTION_OFFSETS[size_t(anchor)] +
           BUTTON_DIMENSIONS * ANCHOR_PIVOT_OFFSETS[size_t(anchor)];
}

// Whole steps only: 1920 wide gives 3, 1000 gives 1, and a window narrower than BASE_WIDTH still
// gets 1.
int TouchControls::gui_scale(Vector2 window) { return std::max(int(std::floor(window.x / BASE_WIDTH)), 1); }

int TouchControls::initial_button_scale(Vector2 window) {
    // Buttons are drawn at gui scale times button_scale, so the fit is worked out in the
    // interface's own area; from the raw window a large screen would get the gui scale twice.
    const Vector2 area = window / real_t(gui_scale(window));
    // A 1280x720 window has gui scale 2 and an area of 640x360: 320 / 120 gives 2 across and 180 /
    // 84 gives 2 down, so the result is 2.
    const int across = int(std::floor(area.x / 2 / (BUTTON_DIMENSIONS.x * 6)));
    const int down = int(std::floor(area.y / 2 / (BUTTON_DIMENSIONS.y * 4)));
    return std::max(std::min(across, down), 1);
}

Vector2 TouchControls::window_size() const {
    SceneTree* tree = get_tree();
    if (!tree) return Vector2(Singleton::DEFAULT_SIZE.x, Singleton::DEFAULT_SIZE.y);
    return tree->service<RenderServer>().get_view_size().to_vector2();
}

bool TouchControls::touch_on() const {
    const Singleton* s = Singleton::of(*this);
    return s && s->touch_control;
}

Node2D* TouchControls::anchor(int index) const {
    if (index < 0 || index >= int(ANCHOR_NAMES.size())) return nullptr;
    return object_cast<Node2D>(get_node_or_null(ANCHOR_NAMES[size_t(index)]));
}

// Existing anchors are kept, so this can be called again before every rebuild.
void TouchControls::ensure_anchors() {
    for (const char* name : ANCHOR_NAMES) {
        if (get_node_or_null(name)) continue;
        auto node = std::make_unique<Node2D>();
        node->set_name(name);
        add_child(std::move(node));
    }
}

void TouchControls::load_atlas() {
    std::string error;
    std::shared_ptr<SpriteFrames> frames = CharacterSpriteSheet::load(ATLAS_PATH, &error);
    const SpriteFrames::Frame* frame = frames ? frames->get_frame("atlas", 0) : nullptr;
    if (!frame || !frame->texture) {
        // An empty error here means the sheet loaded but lacks a usable "atlas" frame, so the
        // message is made up on the spot.
        log_error("TouchControls::load_atlas: " + (error.empty() ? std::string(ATLAS_PATH) + " has no frame \"atlas\"" : error));
        return;
    }
    atlas_ = frame->texture;
    atlas_origin_ = frame->region.position;
}

void TouchControls::_ready() {
    // The order matters: buttons receive the atlas as they are built, and place_anchors multiplies
    // by button_scale, which is computed just before it.
    ensure_anchors();
    load_atlas();
    button_scale = initial_button_scale(window_size());
    place_anchors();
    select_layout(current_layout);
}

// Runs every frame, so a resized window or a changed button_scale takes effect without rebuilding
// the buttons. The corners are listed in the order of ANCHOR_NAMES.
void TouchControls::place_anchors() {
    const Vector2 window = window_size();
    const real_t scale = real_t(gui_scale(window) * button_scale);
    const std::array<Vector2, 4> corners = {{{0, window.y}, {window.x, window.y}, {0, 0}, {window.x, 0}}};
    for (int i = 0; i < 4; ++i) {
        if (Node2D* a = anchor(i)) {
            a->set_position(corners[size_t(i)]);
            a->set_scale(Vector2(scale, scale));
        }
    }
}

void TouchControls::_process(double /*delta*/) {
    const bool on = touch_on();
    set_visible(on);
    if (was_on_ && !on) release_all_touches();
    was_on_ = on;
    drop_lifted_fingers();
    place_anchors();
}

void TouchControls::drop_lifted_fingers() {
    // A release another node consumed before it reached us must not leave a button held.
    SceneTree* tree = get_tree();
    if (!tree) return;
    const Input& input = tree->get_input();
    // Indices are gathered first because move_finger erases from fingers_, which would invalidate
    // the iterator of a loop over it.
    std::vector<int> lifted;
    for (const auto& [index, id] : fingers_) {
        if (!input.is_touch_pressed(index)) lifted.push_back(index);
    }
    for (int index : lifted) move_finger(index, nullptr);
}

void TouchControls::release_all_touches() {
    fingers_.clear();
    // The physics step no longer runs to let go of what the buttons held, so do it here.
    std::vector<std::string> held;
    for (const auto& [action, count] : action_presses) {
        if (count > 0) held.push_back(action);
    }
    for (int i = 0; i < 4; ++i) {
        Node2D* a = anchor(i);
        if (!a) continue;
        for (Node* child : a->get_children()) {
            if (auto* button = object_cast<TouchButton>(child)) button->release_fingers();
        }
    }
    for (auto& entry : action_presses) entry.second = 0;
    SceneTree* tree = get_tree();
    if (!tree) return;
    Input& input = tree->get_input();
    // Only actions with a count are released, so an action held by a key alone stays pressed.
    for (const std::string& action : held) input.action_release(action);
}

void TouchControls::_physics_process(double /*delta*/) {
    if (!touch_on()) return;
    Input& input = get_tree()->get_input();
    // Entries stay in the map at zero after a release; that zero is what makes this step release
    // the action.
    for (const auto& [action, count] : action_presses) {
        const bool pressed = input.is_action_pressed(action);
        if (count > 0 && !pressed) input.action_press(action);
        if (count <= 0 && pressed) input.action_release(action);
    }
}

// Counting lets buttons share an action: in "one-finger", `jleft` and `up` both hold "jump", so
// with a finger on each the count is 2 and lifting one leaves it held.
void TouchControls::press(const std::string& action) { ++action_presses[action]; }

void TouchControls::release(const std::string& action) {
    int& count = action_presses[action];
    // A stray release must not leave the action needing two presses.
    count = std::max(count - 1, 0);
}

void TouchControls::select_layout(const std::string& id) {
    const std::string_view text = preset(id);
    if (text.empty()) {
        log_error("TouchControls::select_layout: no built-in layout \"" + id + "\"");
        return;
    }
    std::string error;
    // Parsed in full before any button is touched, so that a failure can return with the current
    // layout intact.
    std::optional<TouchLayout> layout = TouchLayout::parse(text, "touch layout \"" + id + "\"", &error);
    if (!layout) {
        log_error("TouchControls::select_layout: " + error);
        return;
    }
    current_layout = id;
    ensure_anchors();
    // Held buttons let go before they go, so no action stays counted by a button that is gone.
    fingers_.clear();
    for (int i = 0; i < 4; ++i) {
        Node2D* a = anchor(i);
        if (!a) continue;
        while (a->get_child_count() > 0) {
            Node* child = a->get_child(-1);
            // The button reaches this object by walking up its parents, so it must let go while
            // still attached; after remove_child its releases would find no TouchControls.
            if (auto* button = object_cast<TouchButton>(child)) button->release_fingers();
            a->remove_child(child);
        }
    }
    for (const TouchLayout::Button& spec : layout->buttons) {
        // The layout names a corner and anchor_order says which anchor serves it; after
        // swap_sides, corner 0 is built under anchor 1.
        const int anchor_index = anchor_order[size_t(spec.corner)];
        Node2D* a = anchor(anchor_index);
        if (!a) continue;
        // Registers the action at zero without disturbing a count that is already there.
        for (const std::string& action : spec.actions) action_presses.try_emplace(action, 0);
        // Right-hand anchors count cells leftwards from the edge, so the index is mirrored to keep
        // the row reading left to right: in a row of three, cell 0 becomes 2, the one farthest
        // from the edge.
        const int cell = ANCHOR_REVERSE_OFFSETS[size_t(anchor_index)] ? spec.row_length - 1 - spec.cell : spec.cell;
        auto button = std::make_unique<TouchButton>();
        button->set_name(spec.id + "_" + std::to_string(spec.row) + "_" + std::to_string(cell));
        button->id = spec.id;
        button->actions = spec.actions;
        button->set_position(button_position(anchor_index, cell, spec.row));
        // Comes after `id` is set, because set_atlas picks the picture from it.
        button->set_atlas(atlas_, atlas_origin_);
        a->add_child(std::move(button));
    }
}

// Only the mapping is swapped here; the rebuild is what moves the buttons. A second call restores
// the first arrangement.
void TouchControls::swap_sides() {
    std::swap(anchor_order[0], anchor_order[1]);
    std::swap(anchor_order[2], anchor_order[3]);
    select_layout(current_layout);
}

// Applies the anchor's position and scale by hand. At 1280x720 with button_scale 2 the scale is 4,
// so a button at (-20, -21) under AnchorRight covers 80x84 pixels from (1200, 636).
Rect2 TouchControls::button_rect(const TouchButton& button) const {
    const auto* a = object_cast<Node2D>(button.get_parent());
    if (!a) return {};
    const Vector2 scale = a->get_scale();
    return Rect2(a->get_position() + button.get_position() * scale, TouchButton::BUTTON_SIZE * scale);
}

TouchButton* TouchControls::button_at(Vector2 screen_position) const {
    // Walks anchors and children backwards, so where buttons overlap the one added last wins.
    for (int i = 3; i >= 0; --i) {
        Node2D* a = anchor(i);
        if (!a) continue;
        const auto& children = a->get_children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* button = object_cast<TouchButton>(*it);
            if (button && button_rect(*button).has_point(screen_position)) return button;
        }
    }
    return nullptr;
}

void TouchControls::move_finger(int index, TouchButton* button) {
    TouchButton* current = nullptr;
    if (auto it = fingers_.find(index); it != fingers_.end()) {
        current = object_cast<TouchButton>(ObjectDB::get(it->second));
    }
    // A drag that stays on the same button must not count the finger again.
    if (current == button) return;
    // When both buttons share an action its count may fall to 0 and rise to 1 within this call,
    // but the physics step sees only the final count, so the action stays held across the slide.
    if (current) current->touch_up();
    if (button) {
        button->touch_down();
        fingers_[index] = button->get_instance_id();
    } else {
        fingers_.erase(index);
    }
}

void TouchControls::_input(InputEvent& event) {
    if (!event.is_touch() && !event.is_touch_drag()) return;
    if (!touch_on()) return;
    // The feedback form and the console lie above the buttons: their touches are theirs.
    const Singleton* s = Singleton::of(*this);
    // Lifts still pass while meta_paused is set, so a finger that was already down can let go of
    // its button. `s` is not null here, as touch_on has just found it.
    if (s->meta_paused && !(event.is_touch() && !event.pressed)) return;
    if (event.is_touch() && !event.pressed) {
        // Read before move_finger erases the entry; a lift that was on no button is left unhandled
        // for the game.
        const bool had = fingers_.count(event.touch_index) > 0;
        move_finger(event.touch_index, nullptr);
        if (had) event.handled = true;
        return;
    }
    TouchButton* button = button_at(event.position);
    move_finger(event.touch_index, button);
    // A touch on a button is the button's; one beside the buttons goes on to the game.
    if (button) event.handled = true;
}

}  // namespace pello
