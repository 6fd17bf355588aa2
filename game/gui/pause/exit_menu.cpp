/*
 * Runs the exit page's buttons and its hint line. A button press connects a one-shot handler to
 * one of Singleton's scene-change signals and then starts the warp; the handler finishes the job
 * by resuming the game or quitting. The connection is made before the warp so that the signal
 * cannot be missed. The hint is placed once in _ready() and its text is chosen again each frame
 * while the page is visible.
 */
#include "game/gui/pause/exit_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/os.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/window_warp.h"

namespace pello {

void ExitMenu::bind(ClassBinder<ExitMenu>& b) {
    b.method("_on_ButtonExitLevel_pressed", &ExitMenu::_on_ButtonExitLevel_pressed)
        .method("_on_ButtonQuitToTitle_pressed", &ExitMenu::_on_ButtonQuitToTitle_pressed)
        .method("_on_ButtonCloseGame_pressed", &ExitMenu::_on_ButtonCloseGame_pressed);
}

// Names are compared exactly, case included, and a name not listed here counts as able to close.
bool ExitMenu::platform_can_close(const std::string& platform) {
    return platform != "Android" && platform != "IOS" && platform != "HTML5";
}

namespace {

// What each button does, shown under the buttons for the one under the focus or the pointer.
constexpr std::pair<const char*, const char*> HINTS[] = {
    {"ButtonExit", "Start this room again from where you came in."},
    {"ButtonQuit", "Go back to the title screen. This run's coins and progress are lost."},
    {"ButtonClose", "Close the game."},
    {"ButtonWatch", "Watch this room's run again from its start, then carry on from here."},
};
// These two replace the first line of HINTS, which is only right where leaving restarts the room.
constexpr const char* DESIGNER_HINT = "Go back to the level designer.";
constexpr const char* LOBBY_HINT = "Go back to the castle lobby. Your shines are saved.";
constexpr real_t HINT_GAP = 10;
constexpr real_t HINT_WIDTH = 220;

}  // namespace

// Judged by the current scene's file name containing "level_designer"; without a tree or a current
// scene the answer is false.
bool ExitMenu::in_test_play() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    return scene && scene->get_filename().find("level_designer") != std::string::npos;
}

// Puts the hint below the lowest button visible at the time of the call: with a lowest bottom
// margin of 100 its top is at 110. A second call finds the "Hint" node and adds nothing.
void ExitMenu::add_hint() {
    if (get_node_or_null("Hint")) return;
    real_t bottom = 0;
    for (const auto& [name, text] : HINTS) {
        (void)text;
        auto* button = object_cast<Control>(get_node_or_null(name));
        if (button && button->is_visible()) bottom = std::max(bottom, button->get_margin(SIDE_BOTTOM));
    }
    auto* hint = add_child<Label>();
    hint->set_name("Hint");
    hint->set_autowrap(true);
    hint->set_align(TextAlign::CENTER);
    hint->set_mouse_filter(MOUSE_FILTER_IGNORE);
    hint->set_anchor(SIDE_LEFT, 0.5);
    hint->set_anchor(SIDE_RIGHT, 0.5);
    hint->set_margin(SIDE_LEFT, -HINT_WIDTH / 2);
    hint->set_margin(SIDE_RIGHT, HINT_WIDTH / 2);
    hint->set_margin(SIDE_TOP, bottom + HINT_GAP);
    hint->set_margin(SIDE_BOTTOM, bottom + HINT_GAP + 40);
}

void ExitMenu::_process(double /*delta*/) {
    auto* hint = object_cast<Label>(get_node_or_null("Hint"));
    if (!hint || !is_visible_in_tree()) return;
    // The focused button, else the one under the pointer, else Leave Level, which a player
    // could otherwise press and think nothing happened.
    const char* text = HINTS[0].second;
    bool chosen = false;
    // Two passes over the buttons, focus first and pointer second. `chosen` keeps the first match,
    // so a focused button wins over a hovered one wherever they stand in HINTS.
    for (bool by_focus : {true, false}) {
        for (const auto& [name, line] : HINTS) {
            auto* button = object_cast<Control>(get_node_or_null(name));
            if (!chosen && button && (by_focus ? button->has_focus() : button->is_hovered())) {
                text = line;
                chosen = true;
            }
        }
    }
    // This compares pointers, asking whether Leave Level's line is still the one picked. Once the
    // designer hint has replaced it the next test fails, so test play takes precedence over a
    // course.
    if (text == HINTS[0].second && in_test_play()) text = DESIGNER_HINT;
    if (text == HINTS[0].second && leaves_course()) text = LOBBY_HINT;
    if (hint->get_text() != text) hint->set_text(text);
}

void ExitMenu::_ready() {
    // The hint is measured while ButtonClose still has the visibility the scene gave it. If that
    // button is then hidden, the other two move down into its space and the hint still sits below
    // them.
    add_hint();
    auto* close = object_cast<Control>(get_node_or_null("ButtonClose"));
    if (!close) return;
    const bool can_close = platform_can_close(OS::platform_name());
    close->set_visible(can_close);
    if (can_close) return;
    // The two remaining buttons take the close button's place at the bottom.
    const real_t height = close->get_size().y;
    // Top and bottom margins move by the same amount, so the buttons keep their height.
    for (const char* name : {"ButtonExit", "ButtonQuit"}) {
        if (auto* button = object_cast<Control>(get_node_or_null(name))) {
            button->set_margin(SIDE_TOP, button->get_margin(SIDE_TOP) + height);
            button->set_margin(SIDE_BOTTOM, button->get_margin(SIDE_BOTTOM) + height);
        }
    }
}

// Null without a Singleton or without its WindowWarp child; the callers check for that before they
// start a warp.
WindowWarp* ExitMenu::window_warp() const {
    Singleton* s = Singleton::of(*this);
    return s ? object_cast<WindowWarp>(s->get_node_or_null("WindowWarp")) : nullptr;
}

// The way out for quitting and closing. The empty Variant passes no player position, unlike
// leaving a level, which has an entrance to give.
void ExitMenu::transition_out(const std::string& path, double open_time) {
    WindowWarp* iris = window_warp();
    if (!iris) return;
    iris->set_pause_mode(PAUSE_MODE_PROCESS);
    iris->warp(Variant(), path, CLOSE_TIME, open_time);
}

// leave_course() gives an optional pair of scene path and entrance; the hint only needs to know
// whether there is one.
bool ExitMenu::leaves_course() const {
    const ProgressKeeper* progress = ProgressKeeper::of(*this);
    return progress && progress->leave_course();
}

// In a course the player goes back to the lobby, in front of the course's door. Elsewhere the
// room starts again from where the player came in (the position the last warp gave); from
// the designer's test play that room is the designer. Either way the game runs again once the
// new room is in.
void ExitMenu::_on_ButtonExitLevel_pressed() {
    Singleton* s = Singleton::of(*this);
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    WindowWarp* iris = window_warp();
    if (!s || !scene || !iris) return;
    const ProgressKeeper* progress = ProgressKeeper::of(*this);
    const auto lobby = progress ? progress->leave_course() : std::nullopt;
    const Vector2 entrance = lobby ? lobby->second : s->warp_location;
    const std::string destination = lobby ? lobby->first : scene->get_filename();
    // The handler holds only the Singleton and looks the warp up again, because this page goes
    // away with the old scene. One-shot matters: left connected, it would also unpause the game on
    // later scene changes.
    s->connect("after_scene_change", s, [s](const Array&) {
        if (SceneTree* t = s->get_tree()) t->set_paused(false);
        s->pause_menu = false;
        if (auto* w = object_cast<WindowWarp>(s->get_node_or_null("WindowWarp"))) w->set_pause_mode(PAUSE_MODE_STOP);
    }, CONNECT_ONESHOT);
    iris->set_pause_mode(PAUSE_MODE_PROCESS);
    // An infinite or NaN coordinate means that no entrance is known, and the warp then gets an
    // empty Variant instead of a position.
    const bool known = std::isfinite(entrance.x) && std::isfinite(entrance.y);
    iris->warp(known ? Variant(entrance) : Variant(), destination, CLOSE_TIME, DEFAULT_OPEN_TIME);
}

void ExitMenu::_on_ButtonQuitToTitle_pressed() {
    Singleton* s = Singleton::of(*this);
    if (!s) return;
    // Besides resuming the game as leaving a level does, this calls prepare_exit_game(), and only
    // after the title has replaced the level.
    s->connect("after_scene_change", s, [s](const Array&) {
        if (SceneTree* tree = s->get_tree()) tree->set_paused(false);
        s->pause_menu = false;
        if (auto* iris = object_cast<WindowWarp>(s->get_node_or_null("WindowWarp"))) {
            iris->set_pause_mode(PAUSE_MODE_STOP);
        }
        s->prepare_exit_game();
    }, CONNECT_ONESHOT);
    transition_out(TITLE_SCENE, 1);
}

void ExitMenu::_on_ButtonCloseGame_pressed() {
    Singleton* s = Singleton::of(*this);
    if (!s) return;
    // The title is only a destination for the warp here: the quit is requested on
    // before_scene_change, ahead of the swap, so this page is still there to own the connection.
    s->connect("before_scene_change", this, [s](const Array&) {
        if (SceneTree* tree = s->get_tree()) tree->quit();
    }, CONNECT_ONESHOT);
    transition_out(TITLE_SCENE);
}

}  // namespace pello
