/*
 * Starts a watch of the current run through ReplayKeeper and gives it a callback that restores the
 * menu. _process keeps the button enabled only while the keeper can watch, and both a press and a
 * direct call end up in watch().
 */
#include "game/gui/replay/watch_again_button.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/classes/global/replay_keeper.h"
#include "game/classes/global/singleton.h"

namespace pello {

void WatchAgainButton::bind(ClassBinder<WatchAgainButton>&) {}

void WatchAgainButton::_ready() {
    if (get_text().empty()) set_text("Watch Again");
}

void WatchAgainButton::_process(double) {
    SceneTree* tree = get_tree();
    ReplayKeeper* replays = tree ? ReplayKeeper::of(*tree) : nullptr;
    const bool can = replays && replays->can_watch();
    // Equal flags mean the button is out of date: disabled though a run can be watched, or enabled
    // though none can. It is written only then.
    if (is_disabled() == can) set_disabled(!can);
}

void WatchAgainButton::_pressed() { watch(); }

void WatchAgainButton::watch() {
    SceneTree* tree = get_tree();
    ReplayKeeper* replays = tree ? ReplayKeeper::of(*tree) : nullptr;
    if (!replays) return;
    // A copy, so show_menu is still set for the next watch after `back` is moved away.
    std::function<void()> back = show_menu;
    if (!back) {
        // The pause menu opens again over the room as the player left it.
        back = [tree]() {
            if (Singleton* s = Singleton::of(*tree->get_root())) s->pause_menu = true;
            tree->set_paused(true);
        };
    }
    // The menu is hidden before the watch begins, so it is already out of the way when the run
    // starts over.
    if (hide_menu) hide_menu();
    std::string error;
    if (!replays->watch_current_run(std::move(back), &error)) log_warning("replays: " + error);
}

}  // namespace pello
