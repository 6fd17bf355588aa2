/*
 * Runs the title carousel and the two pages that open over it. Each frame `_process` picks one
 * mode: hidden, Extras open, options open, or the carousel itself; the first three return early,
 * so the carousel neither moves nor takes presses under a page. Key and touch handlers only change
 * the rotation state and the `show_` flags; later steps of `_process` turn these into positions,
 * fades and focus. Leaving for another scene goes through `leave_for`, which sets the title's
 * `dampen` flag that the press and rotation paths check.
 */
#include "game/scenes/menus/title/main_menu.h"

#include <cmath>
#include <numbers>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/window_warp.h"
#include "game/gui/options/menu_helpers.h"
#include "game/gui/options/options_menu.h"
#include "game/scenes/menus/title/preview_orb.h"
#include "game/scenes/menus/title/records_page.h"
#include "game/scenes/menus/title/title.h"

namespace pello {

namespace {

// The remainder of a negative number is negative in C++, so NUM_ITEMS is added before the second
// one: -1 becomes 3, and 4 becomes 0.
int wrap_items(int n) { return ((n % MainMenu::NUM_ITEMS) + MainMenu::NUM_ITEMS) % MainMenu::NUM_ITEMS; }

// Touch buttons of the entries, by selection number.
constexpr std::array<const char*, MainMenu::NUM_ITEMS> TOUCH_BUTTONS = {"Story/StoryButton", "LevelDesigner/LDButton",
                                                                       "Extras/ExtrasButton", "Settings/SettingsButton"};

}  // namespace

void MainMenu::bind(ClassBinder<MainMenu>& b) {
    b.field("center_pos_idx", &MainMenu::center_pos_idx, PropertyUsage::NONE)
        .field("cycle_step", &MainMenu::cycle_step, PropertyUsage::NONE)
        .field("cycle_direction", &MainMenu::cycle_direction, PropertyUsage::NONE)
        .field("cycle_progress", &MainMenu::cycle_progress, PropertyUsage::NONE)
        .field("num_items", &MainMenu::num_items, PropertyUsage::NONE)
        .field("show_options", &MainMenu::show_options, PropertyUsage::NONE)
        .field("show_extras", &MainMenu::show_extras, PropertyUsage::NONE)
        .method("get_selected", &MainMenu::get_selected)
        .method("_press_button", &MainMenu::_press_button)
        .method("_cycle_through", &MainMenu::_cycle_through)
        .method("_touch_cycle", &MainMenu::_touch_cycle)
        .method("_on_back_pressed", &MainMenu::_on_back_pressed);
}

void MainMenu::_ready() {
    // Gives the list its five places at once, since `place_entries` fills it only when the menu is
    // visible.
    visible_positions.assign(5, Vector2());
    for (int n = 0; n < NUM_ITEMS; ++n) {
        if (Node* button = get_node_or_null(TOUCH_BUTTONS[n])) {
            // `n` is captured by value, as each handler must keep its own selection number after
            // the loop has ended.
            button->connect("pressed", this, [this, n](const Array&) { _touch_cycle(n); });
        }
    }
    if (Node* back = get_node_or_null("OptionsControl/BackButton")) {
        back->connect("pressed", this, [this](const Array&) { _on_back_pressed(); });
    }
    if (Node* back = get_node_or_null("ExtrasControl/BackButton")) {
        back->connect("pressed", this, [this](const Array&) {
            play_interface_sound(*this, "Back");
            // Only the flag changes here; `extras_step` fades the page out over the next frames
            // and `follow_extras_focus` lets go of its focus.
            show_extras = false;
        });
    }
}

Title* MainMenu::title() const { return object_cast<Title>(get_parent()); }

// During a rotation this is already the entry coming in: step 0 with direction -1 gives 3,
// Settings. A press in mid-rotation therefore acts on the target, not on the entry leaving the
// centre.
int MainMenu::get_selected() const { return wrap_items(cycle_step + cycle_direction); }

// For a 640 by 360 window at scale 1 the slots are (-320, 360), (4, 188), (320, 124), (636, 188)
// and (960, 360). The first and last lie outside the window, which hides the jump an entry makes
// when its scroll wraps from 4 to 0.
std::array<Vector2, 5> MainMenu::slots_for(Vector2 window, double s) {
    const double w = window.x, h = window.y;
    return {Vector2(-0.5 * w, h), Vector2(4 * s, 188.0 / 360 * h), Vector2(0.5 * w, 124.0 / 360 * h),
            Vector2(w - 4 * s, 188.0 / 360 * h), Vector2(1.5 * w, h)};
}

Vector2 MainMenu::slot_point(const std::array<Vector2, 5>& slots, double f) {
    f = std::fmod(f, double(NUM_ITEMS));
    if (f < 0) f += NUM_ITEMS;
    // Adding 4 to a tiny negative `f` can round to exactly 4. The limit keeps `k + 1` inside the
    // five slots; `t` is then 1 and the point is the last slot.
    const int k = std::min(int(std::floor(f)), NUM_ITEMS - 1);
    const double t = f - k;
    // In the 640 by 360 example f = 2.5 lies halfway from the centre to the right slot, at (478,
    // 156).
    const Vector2 p = slots[k] + (slots[k + 1] - slots[k]) * t;
    return Vector2(std::round(p.x), std::round(p.y));
}

void MainMenu::_process(double delta) {
    const double dmod = 60 * delta;
    Singleton* singleton = Singleton::of(*this);
    const double s = singleton ? singleton->get_screen_scale() : 1;
    const Vector2 window = menu_window_size(*this);
    set_scale(Vector2(s, s));
    // The size is in units before scaling, so that the scaled menu covers the window: 1280 by 720
    // at scale 2 gives 640 by 360.
    set_size(window / s);

    Color c = get_modulate();
    if (!is_visible()) {
        if (c.a != 0) set_modulate(c.with_alpha(0));
        return;
    }
    if (auto* options = object_cast<CanvasItem>(get_node_or_null("OptionsControl"))) {
        // A closed options page vanishes at once, while Extras stays visible until its fade has
        // ended.
        options->set_visible(show_options);
    }
    SceneTree* tree = get_tree();
    const Input* input = tree ? &tree->get_input() : nullptr;
    auto just = [input](const char* action) { return input && input->is_action_just_pressed(action); };

    // Both focus steps come before the early returns below, so that opening or closing a page is
    // noticed in every mode.
    follow_options_focus();
    follow_extras_focus();
    if (extras_step(dmod, just("ui_cancel"))) return;
    if (show_options) {
        fade_pages(-FADE_SPEED * dmod);
        auto* page = object_cast<OptionsMenu>(get_node_or_null("OptionsControl/OptionsMenu"));
        // While the page is capturing input, the cancel action does not close it.
        if (just("ui_cancel") && !(page && page->is_capturing_input())) {
            show_options = false;
            play_interface_sound(*this, "Back");
        }
        return;
    }
    fade_pages(FADE_SPEED * dmod);

    // Once the story is starting the menu stands still until the iris has closed.
    const bool starting = title() && title()->dampen;
    if (just("left") && !starting) _cycle_through(-1);
    if (just("right") && !starting) _cycle_through(1);

    // Placed before the progress advances, so progress 1 is never drawn. The next frame draws the
    // committed step with progress 0, which is the same place, and the entries do not jump.
    place_entries(s);

    if (cycle_direction != 0) {
        cycle_progress += dmod / CYCLE_FRAMES;
        if (cycle_progress >= 1) {
            cycle_step = wrap_items(cycle_step + cycle_direction);
            cycle_progress = 0;
            cycle_direction = 0;
        }
    }
    light_crystals();
    show_description();

    // The opacity is still 0 on the first visible frame, as the fade-in comes last; this is what
    // drops the press that opened the menu.
    if ((just("ui_accept") || just("interact")) && get_modulate().a > 0) _press_button(get_selected());
    if (just("ui_cancel")) {
        hide();
        play_interface_sound(*this, "Back");
        return;
    }
    fade_item(*this, FADE_SPEED * dmod);
}

// The keyboard and pad reach the settings page through the focus: it starts on the page's
// first control when the page opens and goes when it closes, so the carousel's arrows are
// never also moving a hidden focus.
void MainMenu::follow_options_focus() {
    auto* control = object_cast<Control>(get_node_or_null("OptionsControl"));
    // `options_focused_` holds the state last acted on, so the focus moves once per change and the
    // player's own focus moves are left alone in between.
    if (!control || show_options == options_focused_) return;
    options_focused_ = show_options;
    control->focus_scope = true;
    if (show_options) {
        focus_first_control(*control);
    } else {
        release_focus_within(*control);
    }
}

void MainMenu::follow_extras_focus() {
    auto* control = object_cast<Control>(get_node_or_null("ExtrasControl"));
    if (!control || show_extras == extras_focused_) return;
    extras_focused_ = show_extras;
    control->focus_scope = true;
    if (show_extras) {
        focus_first_control(*control);
    } else {
        release_focus_within(*control);
    }
}

// True tells `_process` to stop for this frame. That also holds on the frame cancel closes the
// page; otherwise the same press would reach the carousel and hide the whole menu.
bool MainMenu::extras_step(double dmod, bool cancel) {
    auto* control = object_cast<CanvasItem>(get_node_or_null("ExtrasControl"));
    if (!control) return false;
    if (!show_extras) {
        fade_item(*control, -FADE_SPEED * dmod);
        // The page stays visible until its opacity reaches 0, so closing shows a fade.
        control->set_visible(control->get_modulate().a > 0);
        return false;
    }
    control->set_visible(true);
    fade_item(*control, FADE_SPEED * dmod);
    // This also fades the options page up, but it stays unseen because its visibility follows
    // `show_options`.
    fade_pages(-FADE_SPEED * dmod);
    if (cancel) {
        // Cancel first closes the new-game question, then the page.
        auto* page = object_cast<RecordsPage>(get_node_or_null("ExtrasControl/RecordsPage"));
        if (page && page->confirming()) {
            page->answer_new_game(false);
        } else {
            show_extras = false;
            play_interface_sound(*this, "Back");
        }
    }
    return true;
}

void MainMenu::leave_for(const std::string& scene, const Variant& location) {
    // Set before the warp, so that further presses and rotations are refused while the iris
    // closes.
    if (Title* t = title()) t->dampen = true;
    Singleton* singleton = Singleton::of(*this);
    auto* iris = singleton ? object_cast<WindowWarp>(singleton->get_node_or_null("WindowWarp")) : nullptr;
    if (iris) iris->warp(location, scene);
    play_interface_sound(*this, "Start");
}

void MainMenu::place_entries(double s) {
    const std::array<Vector2, 5> slots = slots_for(menu_window_size(*this), s);
    visible_positions.assign(slots.begin(), slots.end());
    const double eased = std::sin(cycle_progress * std::numbers::pi / 2);
    // The 2 is the centre slot: at step 0 entry 0 stands there. At step 1 it is entry 3, since 2 +
    // 1 + 3 = 6 wraps to 2, and its selection number is 1. Halfway through a rotation the entries
    // have gone sin(45°) = 0.707 of the way and the arrows 0.5.
    const double entry_scroll = 2 + cycle_step + cycle_direction * eased;
    const double arrow_scroll = 2 + cycle_step + cycle_direction * cycle_progress;
    for (int i = 0; i < NUM_ITEMS; ++i) {
        if (auto* entry = object_cast<Control>(get_node_or_null(ENTRIES[i]))) {
            // Slots are in window pixels but children are placed in the menu's scaled space, hence
            // the division by `s`.
            entry->set_position(slot_point(slots, entry_scroll + i) / s);
        }
        if (auto* arrow = object_cast<Control>(get_node_or_null(SELECTORS[i]))) {
            arrow->set_position((slot_point(slots, arrow_scroll + i) + Vector2(0, ARROW_DROP * s)) / s);
        }
    }
}

void MainMenu::light_crystals() {
    for (int i = 0; i < NUM_ITEMS; ++i) {
        // Compares with the committed step, so the crystals change when a rotation is committed,
        // while the description switches as soon as it starts.
        const int lit = selection_of_entry(i) == cycle_step ? 1 : 0;
        for (const char* side : {"/Frame/CrystalL", "/Frame/CrystalR"}) {
            auto* crystal = object_cast<AnimatedSprite>(get_node_or_null(std::string(ENTRIES[i]) + side));
            if (crystal && crystal->get_frame() != lit) crystal->set_frame(lit);
        }
    }
}

void MainMenu::show_description() {
    Node* box = get_node_or_null("Border/DescriptionBox");
    if (!box) return;
    const int selected = get_selected();
    for (int i = 0; i < box->get_child_count(); ++i) {
        // The box's children must be in selection order, not carousel order.
        if (auto* item = object_cast<CanvasItem>(box->get_child(i))) item->set_visible(i == selected);
    }
}

void MainMenu::fade_pages(double amount) {
    if (SceneTree* tree = get_tree()) {
        tree->for_each_in_group("menu_hide", [amount](Node* node) {
            if (auto* item = object_cast<CanvasItem>(node)) fade_item(*item, amount);
        });
    }
    // The options page takes the opposite amount, so one call crossfades it with the "menu_hide"
    // group.
    if (auto* options = object_cast<CanvasItem>(get_node_or_null("OptionsControl"))) fade_item(*options, -amount);
}

void MainMenu::_cycle_through(int dir) {
    play_interface_sound(*this, "Next");
    // Pressing right moves the entries left, towards lower scroll, so the sign is turned round.
    const int d = -dir;
    if (cycle_direction != 0 && cycle_direction == d) {
        cycle_progress = 0;
    } else if (cycle_direction != 0 && cycle_direction == -d) {
        // Solves for the progress whose eased value is 1 minus the current one, so the entries
        // turn back from where they are. From step 0, direction -1, progress 0.5, they are at
        // scroll 2 - 0.707 = 1.293; the new progress is about 0.189, and step 3 with direction 1
        // gives 2 + 3 + 0.293, which wraps to 1.293.
        cycle_progress = 2 * std::asin(1 - std::sin(cycle_progress * std::numbers::pi / 2)) / std::numbers::pi;
    }
    // Must come after the progress is worked out and before the direction is replaced, as it
    // commits the old direction; when idle that is 0 and the step stays.
    cycle_step = wrap_items(cycle_step + cycle_direction);
    cycle_direction = d;
    if (auto* orb = object_cast<PreviewOrb>(get_node_or_null("PreviewOrb"))) orb->transition(get_selected());
}

void MainMenu::_press_button(int n) {
    Title* t = title();
    if (t && t->dampen) return;
    if (n == STORY) {
        // The tutorial until its shine is found; from then on the story goes on in the lobby,
        // where the room puts the player.
        const ProgressKeeper* progress = ProgressKeeper::of(*this);
        const std::string lobby = progress && progress->story_done() ? progress->lobby_scene() : std::string();
        // An empty name also covers a missing ProgressKeeper or lobby scene; the story then starts
        // in the tutorial.
        if (lobby.empty()) {
            leave_for(STORY_SCENE, Variant(STORY_LOCATION));
        } else {
            leave_for(lobby, Variant());
        }
    } else if (n == LEVEL_DESIGNER) {
        if (Singleton* singleton = Singleton::of(*this)) singleton->prepare_exit_game();
        leave_for(DESIGNER_SCENE, Variant());
    } else if (n == EXTRAS) {
        play_interface_sound(*this, "Confirm");
        show_extras = true;
        // Refreshed at each opening through this entry.
        if (auto* page = object_cast<RecordsPage>(get_node_or_null("ExtrasControl/RecordsPage"))) page->refresh();
    } else if (n == SETTINGS) {
        play_interface_sound(*this, "Confirm");
        show_options = true;
    }
}

void MainMenu::_touch_cycle(int n) {
    if (show_options || show_extras || (title() && title()->dampen)) return;
    if (n == cycle_step) {
        _press_button(n);
    } else if (n == wrap_items(cycle_step + 1)) {
        _cycle_through(-1);
    } else {
        // Also taken for the entry opposite the centre, which needs two turns: from step 0 a touch
        // on Extras (2) only brings Settings (3) to the centre.
        _cycle_through(1);
    }
}

void MainMenu::_on_back_pressed() {
    play_interface_sound(*this, "Back");
    if (Singleton* singleton = Singleton::of(*this)) singleton->save_input_map_current();
    show_options = false;
}

}  // namespace pello
