/*
 * Builds a small centred panel with a title and two buttons, and shows or hides it as a whole. The
 * panel's visibility is the only state: is_open reads it, open and go_on check it first, and
 * show_panel changes it. Watch Again hides the panel for the watch and shows it again afterwards
 * through the button's two hooks. Continue hides it and hands the next scene and the arrival spot
 * to the WindowWarp node under Singleton.
 */
#include "game/gui/replay/shine_end_screen.h"

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/replay_playback.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box_flat.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/window_warp.h"
#include "game/gui/replay/watch_again_button.h"

namespace pello {

namespace {

const Color FILL(0.114f, 0.102f, 0.169f, 0.85f);
constexpr real_t WIDTH = 180;
constexpr real_t HEIGHT = 96;
constexpr real_t BUTTON_WIDTH = 140;
constexpr real_t BUTTON_HEIGHT = 24;

// The margins are offsets from the control's anchors, so the anchors decide what the numbers are
// measured from.
void place(Control& c, real_t left, real_t top, real_t right, real_t bottom) {
    c.set_margin(Control::SIDE_LEFT, left);
    c.set_margin(Control::SIDE_TOP, top);
    c.set_margin(Control::SIDE_RIGHT, right);
    c.set_margin(Control::SIDE_BOTTOM, bottom);
}

}  // namespace

ShineEndScreen::ShineEndScreen() {
    set_name("ShineEnd");
    set_layer(LAYER);
    // The buttons have to keep working if the tree is paused.
    set_pause_mode(PAUSE_MODE_PROCESS);
}

void ShineEndScreen::bind(ClassBinder<ShineEndScreen>& b) {
    b.method("open", &ShineEndScreen::open)
        .method("go_on", &ShineEndScreen::go_on)
        .property_read_only("shown", &ShineEndScreen::is_open);
}

Control* ShineEndScreen::panel() const { return object_cast<Control>(get_node_or_null("Panel")); }

void ShineEndScreen::_ready() {
    // Builds the panel once; a later call finds it and leaves it as it is.
    if (panel()) return;
    auto box = std::make_unique<Panel>();
    box->set_name("Panel");
    box->add_theme_stylebox_override("panel", std::make_shared<StyleBoxFlat>(FILL));
    box->focus_scope = true;
    // With all four anchors at the middle, the margins below make a box from -90 to 90 across and
    // -48 to 48 down, centred at any view size.
    for (Control::Side side : {Control::SIDE_LEFT, Control::SIDE_TOP, Control::SIDE_RIGHT, Control::SIDE_BOTTOM})
        box->set_anchor(side, 0.5);
    place(*box, -WIDTH / 2, -HEIGHT / 2, WIDTH / 2, HEIGHT / 2);

    auto title = std::make_unique<Label>();
    title->set_name("Title");
    title->set_text("Shine collected!");
    title->set_align(TextAlign::CENTER);
    // The left anchor is not set here; with the right one at 1 the title spans the panel and its
    // text can be centred.
    title->set_anchor(Control::SIDE_RIGHT, 1);
    place(*title, 0, 8, 0, 24);
    box->add_child(std::move(title));

    auto watch = std::make_unique<WatchAgainButton>();
    watch->set_name("ButtonWatch");
    watch->set_text("Watch Again");
    watch->set_anchor(Control::SIDE_LEFT, 0.5);
    watch->set_anchor(Control::SIDE_RIGHT, 0.5);
    // Runs from 32 to 56 down the panel. Continue runs from 62 to 86, which leaves a gap of 6
    // between them and 10 below.
    place(*watch, -BUTTON_WIDTH / 2, 32, BUTTON_WIDTH / 2, 32 + BUTTON_HEIGHT);
    // Both hooks are set because without show_menu the button would bring back the pause menu
    // instead of this panel.
    watch->hide_menu = [this]() { show_panel(false); };
    watch->show_menu = [this]() { show_panel(true); };
    box->add_child(std::move(watch));

    auto next = std::make_unique<Button>();
    next->set_name("ButtonContinue");
    next->set_text("Continue");
    next->set_anchor(Control::SIDE_LEFT, 0.5);
    next->set_anchor(Control::SIDE_RIGHT, 0.5);
    place(*next, -BUTTON_WIDTH / 2, 62, BUTTON_WIDTH / 2, 62 + BUTTON_HEIGHT);
    next->connect("pressed", this, [this](const Array&) { go_on(); });
    box->add_child(std::move(next));

    // Hidden before it joins the tree, so nothing shows until open is called.
    box->set_visible(false);
    add_child(std::move(box));
}

void ShineEndScreen::show_panel(bool shown) {
    Control* box = panel();
    if (!box) return;
    box->set_visible(shown);
    if (!shown) return;
    // Focus goes to Continue each time the panel appears, after a watch too, so a key or pad can
    // press it at once. It comes after set_visible because a hidden control is no use as the
    // focus.
    if (auto* next = object_cast<Control>(box->get_node_or_null("ButtonContinue"))) next->grab_focus();
}

bool ShineEndScreen::is_open() const {
    const Control* box = panel();
    return box && box->is_visible();
}

// Does nothing if the panel is already up, so repeated calls do not take the focus back from Watch
// Again.
void ShineEndScreen::open() {
    SceneTree* tree = get_tree();
    if (!tree || is_open()) return;
    if (const ReplayPlayback* playback = tree->find_service<ReplayPlayback>(); playback && playback->is_playing())
        return;
    show_panel(true);
}

void ShineEndScreen::go_on() {
    if (!is_open()) return;
    // Hidden before the warp starts, so a second press during the closing iris stops at the
    // is_open check and cannot start another warp.
    show_panel(false);
    Singleton* s = Singleton::of(*this);
    auto* iris = s ? object_cast<WindowWarp>(s->get_node_or_null("WindowWarp")) : nullptr;
    // Back to the lobby in front of the course's door, or the title from a room of no course.
    const ProgressKeeper* progress = ProgressKeeper::of(*this);
    // Without a ProgressKeeper the way leads to NEXT_SCENE with a zero spot.
    const auto [scene, spot] = progress ? progress->after_shine() : std::pair<std::string, Vector2>{NEXT_SCENE, {}};
    if (iris) iris->warp(Variant(spot), scene, CLOSE_TIME);
}

}  // namespace pello
