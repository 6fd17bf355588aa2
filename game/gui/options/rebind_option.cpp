/*
 * A toggle button for one action: it lists the action's inputs, and once pressed it waits for the
 * next key, pad button or firm stick movement and adds that to the action. _gui_input starts or
 * cancels the wait and handles clearing, while _input catches the new input and ends the wait. A
 * change goes to the input map first, then to Singleton for saving, then to the label, since both
 * later steps read the map. The label is also compared with the map every frame, so bindings
 * changed elsewhere show up.
 */
#include "game/gui/options/rebind_option.h"

#include <array>
#include <utility>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/input/key.h"
#include "engine/ui/joypad_names.h"
#include "engine/ui/label.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/singleton.h"
#include "game/gui/options/menu_helpers.h"
#include "game/gui/options/options_menu.h"

namespace pello {

namespace {

// Maps action names to the text shown for them. The count must match the rows: more rows would not
// compile, and fewer would leave empty entries with a null label.
constexpr std::array<std::pair<std::string_view, const char*>, 25> ACTION_LABELS = {{
    {"left", "Left"},
    {"right", "Right"},
    {"jump", "Jump"},
    {"dive", "Dive"},
    {"spin", "Spin"},
    {"pound", "Ground Pound"},
    {"aquapak", "Use AQUAPAK"},
    {"switch_aquapak", "Switch AQUAPAK Nozzle"},
    {"pause", "Pause"},
    {"interact", "Interact"},
    {"skip", "Skip Text"},
    {"zoom+", "Zoom In"},
    {"zoom-", "Zoom Out"},
    {"semi", "Power Swim"},
    {"reset", "Reset Run"},
    {"timer_show", "Show Timer"},
    {"volume_music+", "Music Volume +"},
    {"volume_music-", "Music Volume -"},
    {"volume_sfx+", "SFX Volume +"},
    {"volume_sfx-", "SFX Volume -"},
    {"fullscreen", "Fullscreen"},
    {"screen+", "Screen Size +"},
    {"screen-", "Screen Size -"},
    {"feedback", "Open Feedback Menu"},
    {"debug", "Open Debug Console"},
}};

// The list's row height and the gap kept between the name and the inputs.
constexpr real_t ROW_HEIGHT = 14;
constexpr real_t SIDE_PAD = 4;

}  // namespace

RebindOption::RebindOption() {
    // Toggle mode keeps the button down after the press is let go, which is what lets the row wait
    // for an input.
    set_toggle_mode(true);
    set_action_mode(ACTION_MODE_PRESS);
}

void RebindOption::bind(ClassBinder<RebindOption>& b) {
    b.property("action_id", &RebindOption::get_action_id, &RebindOption::set_action_id)
        .property("scale", &RebindOption::get_label_scale, &RebindOption::set_label_scale)
        .method("update_list", &RebindOption::update_list)
        .method("get_brand_id", &RebindOption::get_brand_id)
        .method("unpress", &RebindOption::unpress);
}

std::string RebindOption::action_label(std::string_view action) {
    for (const auto& [name, label] : ACTION_LABELS) {
        if (name == action) return label;
    }
    // An action without a table row is shown under its own name, so it still gets a readable
    // entry.
    return std::string(action);
}

// May be called before the labels exist, in which case only the id is stored and _ready fills in
// the texts.
void RebindOption::set_action_id(const std::string& action) {
    action_id_ = action;
    if (Label* name = action_name()) name->set_text(action_label(action));
    update_list();
}

void RebindOption::set_label_scale(Vector2 scale) {
    label_scale_ = scale;
    layout_labels();
}

Label* RebindOption::action_name() const { return object_cast<Label>(get_node_or_null("ActionName")); }
Label* RebindOption::key_list() const { return object_cast<Label>(get_node_or_null("KeyList")); }

// Labels are found by name, so ones the scene provides, or that are left from an earlier entry
// into the tree, are used as they are.
void RebindOption::ensure_labels() {
    if (!action_name()) {
        auto* name = add_child<Label>();
        name->set_name("ActionName");
        name->set_mouse_filter(MOUSE_FILTER_IGNORE);
    }
    if (!key_list()) {
        auto* keys = add_child<Label>();
        keys->set_name("KeyList");
        keys->set_mouse_filter(MOUSE_FILTER_IGNORE);
        // Key and button names are not translation keys; the pad names are translated here.
        keys->set_auto_translate(false);
        keys->set_align(TextAlign::RIGHT);
    }
}

void RebindOption::_ready() {
    ensure_labels();
    set_flat(true);
    if (Label* name = action_name()) name->set_text(action_label(action_id_));
    set_label_color(IDLE_COLOR);
    update_list();
    // The input list hangs on the right edge, so its position has to follow the row's width.
    connect("resized", this, [this](const Array&) { layout_labels(); });
    layout_labels();
}

// Width 0 leaves the width to the surrounding column; the height follows the scale, 14 at scale 1
// and 28 at scale 2.
Vector2 RebindOption::_get_minimum_size() const { return Vector2(0, ROW_HEIGHT * label_scale_.y); }

void RebindOption::layout_labels() {
    const Vector2 size = get_size();
    if (Label* name = action_name()) {
        name->set_scale(label_scale_);
        // Centres the scaled height: a label 10 high at scale 1 in a row of 14 starts at 2.
        name->set_position(Vector2(SIDE_PAD, (size.y - name->get_combined_minimum_size().y * label_scale_.y) / 2));
    }
    if (Label* keys = key_list()) {
        const Vector2 min = keys->get_combined_minimum_size();
        keys->set_size(min);
        // Pivot on the right edge: the list grows leftward from the row's end at any scale.
        keys->set_pivot_offset(Vector2(min.x, 0));
        keys->set_scale(label_scale_);
        // In a row 200 wide, a list 50 wide is placed at 146 and ends at 196. The pivot holds that
        // right edge, so at scale 2 the list covers 96 to 196. The pivot's height is 0, so the
        // vertical centring works with the scaled height as for the name.
        keys->set_position(Vector2(size.x - SIDE_PAD - min.x, (size.y - min.y * label_scale_.y) / 2));
    }
}

void RebindOption::_process(double /*delta*/) { update_list(); }

int RebindOption::get_brand_id() const {
    SceneTree* tree = get_tree();
    // Outside a tree there is no input to ask about the pad, so a fixed label set is used.
    return tree ? JoypadNames::label_set_for(tree->get_input()) : JoypadNames::LABELS_BAYX;
}

std::string RebindOption::get_joypad_motion_name(int axis, real_t value) const {
    SceneTree* tree = get_tree();
    if (!tree) return "";
    // An empty result stands for an axis without a name; join_action_array shows it as a question
    // mark.
    return JoypadNames::axis_name(axis, value, tree->service<TranslationServer>()).value_or("");
}

std::string RebindOption::join_action_array(const std::vector<InputEvent>& inputs) const {
    SceneTree* tree = get_tree();
    std::string text;
    const int brand = get_brand_id();
    for (const InputEvent& input : inputs) {
        std::string part;
        if (input.is_joy_button()) {
            std::optional<std::string> name;
            if (tree) name = JoypadNames::button_name(int(input.joy_button), brand, tree->service<TranslationServer>());
            // Pad inputs stand in brackets to set them apart from keys. A pad button without a
            // known name still appears, as "(?)", so the list does not hide a binding.
            part = "(" + name.value_or("?") + ")";
        } else if (input.is_joy_motion()) {
            const std::string name = get_joypad_motion_name(int(input.axis), input.axis_value);
            part = "(" + (name.empty() ? std::string("?") : name) + ")";
        } else if (input.is_key()) {
            part = key_display_name(input.keycode);
        } else {
            part = event_display_text(input);
        }
        // The separator goes before each part but the first, so an action without inputs gives an
        // empty text.
        if (!text.empty()) text += ", ";
        text += part;
    }
    return text;
}

void RebindOption::update_list() {
    Label* keys = key_list();
    SceneTree* tree = get_tree();
    if (!keys || !tree) return;
    const std::string text = join_action_array(tree->get_input().get_input_map().get_action_list(action_id_));
    // Called every frame, so the label is set and laid out again only for a new text. The layout
    // has to follow because the list's width changes with it.
    if (keys->get_text() != text) {
        keys->set_text(text);
        layout_labels();
    }
}

void RebindOption::set_label_color(Color color) {
    if (Label* name = action_name()) name->add_theme_color_override("font_color", color);
    if (Label* keys = key_list()) keys->add_theme_color_override("font_color", color);
}

// Ends the wait without sending a signal, so _toggled does not run and the colour has to be put
// back here. Forgetting the starter keeps it from affecting the next wait.
void RebindOption::unpress() {
    starter_.reset();
    set_pressed_no_signal(false);
    set_label_color(IDLE_COLOR);
}

void RebindOption::save_bindings() {
    // Without a Singleton the change still holds in the input map but is not saved.
    if (Singleton* singleton = Singleton::of(*this)) singleton->save_input_map(singleton->get_input_map_json_current());
}

void RebindOption::clear_bindings() {
    play_interface_sound(*this, "Back");
    // Removes all inputs of the action at once; there is no way here to take out a single one.
    if (SceneTree* tree = get_tree()) tree->get_input().get_input_map().action_erase_events(action_id_);
    save_bindings();
    update_list();
}

void RebindOption::_gui_input(InputEvent& event) {
    // The right button clears the row on its press. Its release is accepted too, so that the base
    // button does not get to act on either half of the click. Ending the wait first means a row
    // that was listening is left idle with an empty list.
    if (event.is_mouse_button() && event.button_index == MouseButton::Right) {
        if (event.pressed) {
            unpress();
            clear_bindings();
        }
        accept_event();
        return;
    }
    SceneTree* tree = get_tree();
    const InputMap* map = tree ? &tree->get_input().get_input_map() : nullptr;
    // Asks whether the action exists before matching, so a map without it simply gives no match.
    auto is = [&](const char* action) { return map && map->has_action(action) && map->event_is_action(event, action); };
    // Not tested while the row listens, so the clear input can itself be bound. Ignoring echoes
    // makes a held key clear once.
    if (!is_listening() && event.is_pressed() && !event.is_echo() && is(CLEAR_ACTION)) {
        clear_bindings();
        accept_event();
        return;
    }
    // Started from the keyboard or a pad, the key or button that started it is not the input
    // to bind: its release is let by (see _input).
    if (!is_listening() && event.is_pressed() && !event.is_echo() && is("ui_accept")) starter_ = event;
    Button::_gui_input(event);
    // The press may have ended the wait or not started one. A starter left over from it would
    // swallow a matching release in a later wait.
    if (!is_listening()) starter_.reset();
}

// Runs when the player toggles the row. Pressing a waiting row again leads to the second branch,
// which gives up the wait without binding anything.
void RebindOption::_toggled(bool pressed) {
    if (pressed) {
        play_interface_sound(*this, "Next");
        set_label_color(LISTENING_COLOR);
    } else {
        set_label_color(is_hovered() ? HOVER_COLOR : IDLE_COLOR);
    }
}

// Compares just what identifies the key or button, because the press and the release of one input
// differ in other fields. Pad buttons must also come from the same device, so a second pad's
// button is not mistaken for the starter. Other kinds of input never match.
bool RebindOption::same_input(const InputEvent& a, const InputEvent& b) {
    if (a.is_key() && b.is_key()) return a.keycode == b.keycode;
    if (a.is_joy_button() && b.is_joy_button()) return a.joy_button == b.joy_button && a.device == b.device;
    return false;
}

void RebindOption::_input(InputEvent& event) {
    // An event that something else has already used is not bound.
    if (!is_listening() || event.handled) return;
    // Releases count as input further down, so without this step the Enter that started the wait
    // would be bound as soon as it was let go. Once its release has passed, the starter is
    // forgotten and pressing Enter again does bind it.
    if (starter_ && !event.is_pressed() && same_input(event, *starter_)) {
        starter_.reset();
        event.handled = true;
        return;
    }
    // A stick has to pass the threshold in either direction, which keeps small movements around
    // rest from being bound. Mouse buttons are not bound here and stay free to operate the page.
    const bool binds = event.is_key() || event.is_joy_button() ||
                       (event.is_joy_motion() && (event.axis_value > AXIS_THRESHOLD || event.axis_value < -AXIS_THRESHOLD));
    // Repeats from holding down the key that started the wait are passed over here.
    if (!binds || event.is_echo()) return;
    event.handled = true;
    // Noted before unpress, because after that the row no longer listens and a menu above would
    // have no sign that this input was spent.
    if (OptionsMenu* page = OptionsMenu::of(*this)) page->note_captured_input();
    play_interface_sound(*this, "Confirm");
    // The input joins those the action already has; clearing the row first is how a player
    // replaces them.
    if (SceneTree* tree = get_tree()) tree->get_input().get_input_map().action_add_event(action_id_, event);
    unpress();
    save_bindings();
    update_list();
}

void RebindOption::_engine_notification(int what) {
    Button::_engine_notification(what);
    // While the row waits, moving the mouse must not replace the listening colour. When the player
    // toggles it off, _toggled checks the hover state itself to catch up.
    if (is_listening()) return;
    if (what == NOTIFICATION_MOUSE_ENTER) set_label_color(HOVER_COLOR);
    if (what == NOTIFICATION_MOUSE_EXIT) set_label_color(IDLE_COLOR);
}

}  // namespace pello
