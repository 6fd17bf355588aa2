/*
 * Carries settings between the page's controls and the game. When the page comes into view,
 * _reset_values loads the boxes; in each visible frame write_back then stores them in Singleton,
 * the mixer and the timer. The load has to come first, or old box states would be written over
 * newer settings. Apart from that, captured_ records that a child control has just used up an
 * input, and lasts until the page's next _process so that menus above can ask is_capturing_input
 * in between.
 */
#include "game/gui/options/options_menu.h"

#include "engine/audio/audio_service.h"
#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/check_box.h"
#include "engine/ui/option_button.h"
#include "game/classes/global/game_settings.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/gui/options/menu_helpers.h"
#include "game/gui/options/rebind_option.h"

namespace pello {

namespace {

// A bus the mixer does not have counts as not muted.
bool bus_mute(AudioMixer& mixer, const char* bus) {
    const int index = mixer.get_bus_index(bus);
    return index >= 0 && mixer.is_bus_mute(index);
}

void set_bus_mute(AudioMixer& mixer, const char* bus, bool mute) {
    const int index = mixer.get_bus_index(bus);
    // Runs every visible frame, so the mixer is touched just when the state really differs.
    if (index >= 0 && mixer.is_bus_mute(index) != mute) mixer.set_bus_mute(index, mute);
}

}  // namespace

void OptionsMenu::bind(ClassBinder<OptionsMenu>& b) {
    b.field("_prev_visible", &OptionsMenu::_prev_visible, PropertyUsage::NONE)
        .method("_reset_values", &OptionsMenu::_reset_values);
}

CheckBox* OptionsMenu::check_box(const char* name) const { return object_cast<CheckBox>(find_node(name)); }

void OptionsMenu::_ready() {
    add_to_group(SpeedrunTimer::OPTIONS_GROUP);
    if (auto* speed = object_cast<Button>(find_node("GameSpeed"))) {
        // Its text is made here, already translated, with the number in it.
        speed->set_auto_translate(false);
        // The speed button changes the setting directly, as it has no checked state for write_back
        // to store; its text follows in show_game_speed.
        speed->connect("pressed", this, [this](const Array&) {
            if (Singleton* singleton = Singleton::of(*this)) {
                singleton->game_speed = next_game_speed(singleton->game_speed);
                play_interface_sound(*this, "Next");
            }
        });
    }
    // A cancel press that closed a drop-down list is spent: it leaves the page open.
    for (const char* name : {"LocaleSelect", "LayoutSelect"}) {
        if (auto* select = object_cast<OptionButton>(find_node(name)))
            select->connect("popup_cancelled", this, [this](const Array&) { note_captured_input(); });
    }
    // If the page enters already visible, _process sees no change from hidden to shown and would
    // not load the boxes, so they are loaded here before the flag is set.
    _reset_values();
    _prev_visible = is_visible_in_tree();
}

void OptionsMenu::_reset_values() {
    Singleton* singleton = Singleton::of(*this);
    SceneTree* tree = get_tree();
    if (!singleton || !tree) return;
    AudioMixer& mixer = tree->service<AudioService>().get_mixer();
    auto set = [this](const char* name, bool value) {
        // Set without a signal, because this shows a state and is not a choice by the player. A
        // box missing from the scene is passed over.
        if (CheckBox* box = check_box(name)) box->set_pressed_no_signal(value);
    };
    set("CameraFix", singleton->disable_limits);
    set("TouchControls", singleton->touch_control);
    set("MuteMusic", bus_mute(mixer, MUSIC_BUS));
    set("MuteSFX", bus_mute(mixer, SFX_BUS));
    // Without a timer the box keeps whatever state it had.
    if (SpeedrunTimer* timer = singleton->timer()) set("ShowTimer", timer->shown);
    set("Ghost", singleton->ghost);
    set("InfiniteWater", singleton->infinite_water);
}

int OptionsMenu::next_game_speed(int speed) {
    // 100, 75, 50, then back to full speed.
    const auto& speeds = GameSettings::SPEEDS;
    // Walks from the highest speed down and takes the first one below the current: 100 gives 75,
    // and 50 finds nothing and falls through to the last entry. A value between the steps, such as
    // 80, gives 75. The table must stay in ascending order for this, and testing before the
    // decrement keeps the unsigned index from wrapping.
    for (size_t i = std::size(speeds); i-- > 0;) {
        if (speeds[i] < speed) return speeds[i];
    }
    return speeds[std::size(speeds) - 1];
}

void OptionsMenu::show_game_speed() {
    Singleton* singleton = Singleton::of(*this);
    auto* button = object_cast<Button>(find_node("GameSpeed"));
    if (!singleton || !button) return;
    const std::string text = tr("Game Speed") + ": " + std::to_string(singleton->game_speed) + " %";
    // The text is rebuilt every visible frame, which picks up a new language or a speed set
    // elsewhere; comparing first avoids setting the same text again.
    if (button->get_text() != text) button->set_text(text);
}

OptionsMenu* OptionsMenu::of(const Node& node) {
    // The search starts at the parent, so a page passed in does not find itself.
    for (Node* n = node.get_parent(); n; n = n->get_parent()) {
        if (auto* page = object_cast<OptionsMenu>(n)) return page;
    }
    return nullptr;
}

bool OptionsMenu::is_capturing_input() const {
    // Checked first because an entry that has just taken an input no longer listens, yet the menus
    // above must still leave that input alone.
    if (captured_) return true;
    for (const char* name : {"LocaleSelect", "LayoutSelect"}) {
        auto* select = object_cast<OptionButton>(find_node(name));
        if (select && select->is_popup_open()) return true;
    }
    Node* list = find_node("BindingList");
    if (!list) return false;
    for (int i = 0; i < list->get_child_count(); ++i) {
        auto* entry = object_cast<RebindOption>(list->get_child(i));
        if (entry && entry->is_listening()) return true;
    }
    return false;
}

void OptionsMenu::_process(double /*delta*/) {
    const bool visible = is_visible_in_tree();
    // Loads on the step from hidden to shown only; doing so in every frame would undo the player's
    // click before write_back could store it.
    if (visible && !_prev_visible) _reset_values();
    _prev_visible = visible;
    if (visible) write_back();
    // Menus above the page have had their frame by now (parents run first).
    captured_ = false;
}

void OptionsMenu::write_back() {
    Singleton* singleton = Singleton::of(*this);
    SceneTree* tree = get_tree();
    if (!singleton || !tree) return;
    // As with the other boxes, one missing from the scene leaves its setting untouched.
    if (CheckBox* box = check_box("CameraFix")) singleton->disable_limits = box->is_pressed();
    if (CheckBox* box = check_box("TouchControls")) singleton->touch_control = box->is_pressed();
    AudioMixer& mixer = tree->service<AudioService>().get_mixer();
    if (CheckBox* box = check_box("MuteMusic")) set_bus_mute(mixer, MUSIC_BUS, box->is_pressed());
    if (CheckBox* box = check_box("MuteSFX")) {
        set_bus_mute(mixer, SFX_BUS, box->is_pressed());
        set_bus_mute(mixer, SFX_CLEAR_BUS, box->is_pressed());
    }
    if (CheckBox* box = check_box("ShowTimer")) {
        if (SpeedrunTimer* timer = singleton->timer()) timer->shown = box->is_pressed();
    }
    if (CheckBox* box = check_box("Ghost")) singleton->ghost = box->is_pressed();
    if (CheckBox* box = check_box("InfiniteWater")) singleton->infinite_water = box->is_pressed();
    show_game_speed();
    // Uses the value just stored from the TouchControls box, so the two sections swap in the same
    // frame as the click.
    if (auto* buttons = object_cast<CanvasItem>(find_node("ButtonMenu")))
        buttons->set_visible(!singleton->touch_control);
    if (auto* touch = object_cast<CanvasItem>(find_node("TouchMenu"))) touch->set_visible(singleton->touch_control);
}

}  // namespace pello
