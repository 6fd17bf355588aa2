/*
 * Shows a strip along the bottom edge during a test play: the keys for leaving, editing here and
 * rewinding, or the rewind's progress while one runs. _ready builds a panel with a label inside,
 * and from then on _process calls refresh every frame to compose the line again from the input
 * map, the translations and TestPlayRewind. The bar keeps no copy of the rewind's state, so what
 * it shows follows that service.
 */
#include "game/scenes/menus/level_designer/test_play_bar.h"

#include <cstdio>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/translation_server.h"
#include "game/scenes/menus/level_designer/test_play_rewind.h"

namespace pello {

namespace {

const Color BACK(0.114f, 0.102f, 0.169f, 0.75f);
const Color INK(0.965f, 0.890f, 0.706f, 1);
const Color REWIND_INK(1.0f, 0.62f, 0.35f, 1);
constexpr real_t HEIGHT = 14;

}  // namespace

TestPlayBar::TestPlayBar() {
    set_name(NODE_NAME);
    set_layer(LAYER);
    // It shows the rewind, which goes on while the game stands still.
    set_pause_mode(PAUSE_MODE_PROCESS);
}

void TestPlayBar::bind(ClassBinder<TestPlayBar>& b) {
    b.property_read_only("rewinding", &TestPlayBar::is_rewinding).property_read_only("text", &TestPlayBar::get_text);
}

bool TestPlayBar::is_rewinding() const {
    const SceneTree* tree = get_tree();
    const TestPlayRewind* rewind = tree ? TestPlayRewind::of(*tree) : nullptr;
    return rewind && rewind->rewinding();
}

// Found by path on every call, so the names given in _ready must stay "Back" and "Text"; null
// until _ready has built them.
Label* TestPlayBar::label() const { return object_cast<Label>(get_node_or_null("Back/Text")); }

std::string TestPlayBar::get_text() const {
    const Label* text = label();
    return text ? text->get_text() : std::string();
}

std::string TestPlayBar::key_of(const char* action, const char* fallback) const {
    const SceneTree* tree = get_tree();
    if (!tree) return fallback;
    // The first keyboard binding wins and other kinds of input are passed over; an action with no
    // key gives the fallback.
    for (const InputEvent& binding : tree->get_input().get_input_map().get_action_list(action))
        if (binding.is_key()) return key_display_name(binding.keycode);
    return fallback;
}

void TestPlayBar::_ready() {
    // A second _ready must not add a second panel.
    if (label()) return;
    auto back = std::make_unique<Panel>();
    back->set_name("Back");
    back->add_theme_stylebox_override("panel", std::make_shared<StyleBoxFlat>(BACK));
    back->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    back->set_anchor(Control::SIDE_TOP, 1);
    back->set_anchor(Control::SIDE_RIGHT, 1);
    back->set_anchor(Control::SIDE_BOTTOM, 1);
    // The top anchor is at the parent's bottom edge, so the negative margin lifts the panel's top
    // 14 above it.
    back->set_margin(Control::SIDE_TOP, -HEIGHT);
    auto text = std::make_unique<Label>();
    text->set_name("Text");
    // refresh puts in text that is already translated.
    text->set_auto_translate(false);
    text->set_align(TextAlign::CENTER);
    text->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    text->set_anchor(Control::SIDE_RIGHT, 1);
    text->set_anchor(Control::SIDE_BOTTOM, 1);
    back->add_child(std::move(text));
    add_child(std::move(back));
    refresh();
}

void TestPlayBar::refresh() {
    Label* text = label();
    SceneTree* tree = get_tree();
    if (!text || !tree) return;
    const TranslationServer& tr = tree->service<TranslationServer>();
    std::string line;
    const TestPlayRewind* rewind = TestPlayRewind::of(*tree);
    if (rewind && rewind->rewinding()) {
        // Steps count at 60 per second: 90 of 300 steps reads "1.5 s / 5.0 s".
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f s / %.1f s", double(rewind->shown_step()) / 60.0,
                      double(rewind->recorded_steps()) / 60.0);
        line = "<< " + tr.translate("Rewinding") + "  " + seconds;
    } else {
        line = key_of("ld_exit", "Tab") + ": " + tr.translate("Designer") + "   " + key_of("ld_edit_here", "Q") + ": " +
               tr.translate("Edit here") + "   " + key_of(TestPlayRewind::ACTION, "Backspace") + " (" +
               tr.translate("hold") + "): " + tr.translate("Rewind");
    }
    // Leaving early cannot keep a stale colour: only the rewinding line starts with "<< ", so a
    // change of mode changes the text too.
    if (text->get_text() == line) return;
    text->set_text(line);
    text->add_theme_color_override("font_color", rewind && rewind->rewinding() ? REWIND_INK : INK);
}

void TestPlayBar::_process(double) { refresh(); }

}  // namespace pello
