#include "game/gui/pause/exit_menu.h"

#include "engine/core/class_binder.h"
#include "engine/core/os.h"
#include "engine/core/scene_tree.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/window_warp.h"

namespace pello {

void ExitMenu::bind(ClassBinder<ExitMenu>& b) {
    b.method("_on_ButtonExitLevel_pressed", &ExitMenu::_on_ButtonExitLevel_pressed)
        .method("_on_ButtonQuitToTitle_pressed", &ExitMenu::_on_ButtonQuitToTitle_pressed)
        .method("_on_ButtonCloseGame_pressed", &ExitMenu::_on_ButtonCloseGame_pressed);
}

bool ExitMenu::platform_can_close(const std::string& platform) {
    return platform != "Android" && platform != "IOS" && platform != "HTML5";
}

void ExitMenu::_ready() {
    auto* close = dynamic_cast<Control*>(get_node_or_null("ButtonClose"));
    if (!close) return;
    const bool can_close = platform_can_close(OS::platform_name());
    close->set_visible(can_close);
    if (can_close) return;
    // The two remaining buttons take the close button's place at the bottom.
    const real_t height = close->get_size().y;
    for (const char* name : {"ButtonExit", "ButtonQuit"}) {
        if (auto* button = dynamic_cast<Control*>(get_node_or_null(name))) {
            button->set_margin(SIDE_TOP, button->get_margin(SIDE_TOP) + height);
            button->set_margin(SIDE_BOTTOM, button->get_margin(SIDE_BOTTOM) + height);
        }
    }
}

WindowWarp* ExitMenu::window_warp() const {
    Singleton* s = Singleton::of(*this);
    return s ? dynamic_cast<WindowWarp*>(s->get_node_or_null("WindowWarp")) : nullptr;
}

void ExitMenu::transition_out(const std::string& path, double open_time) {
    WindowWarp* iris = window_warp();
    if (!iris) return;
    iris->set_pause_mode(PAUSE_MODE_PROCESS);
    iris->warp(Variant(), path, CLOSE_TIME, open_time);
}

// No destination: Singleton loads nothing for an empty path, so the iris closes and opens on
// the same level, still paused.
void ExitMenu::_on_ButtonExitLevel_pressed() { transition_out(""); }

void ExitMenu::_on_ButtonQuitToTitle_pressed() {
    Singleton* s = Singleton::of(*this);
    if (!s) return;
    s->connect("after_scene_change", s, [s](const Array&) {
        if (SceneTree* tree = s->get_tree()) tree->set_paused(false);
        s->pause_menu = false;
        if (auto* iris = dynamic_cast<WindowWarp*>(s->get_node_or_null("WindowWarp"))) {
            iris->set_pause_mode(PAUSE_MODE_STOP);
        }
        s->prepare_exit_game();
    }, CONNECT_ONESHOT);
    transition_out(TITLE_SCENE, 1);
}

void ExitMenu::_on_ButtonCloseGame_pressed() {
    Singleton* s = Singleton::of(*this);
    if (!s) return;
    s->connect("before_scene_change", this, [s](const Array&) {
        if (SceneTree* tree = s->get_tree()) tree->quit();
    }, CONNECT_ONESHOT);
    transition_out(TITLE_SCENE);
}

}  // namespace pello
