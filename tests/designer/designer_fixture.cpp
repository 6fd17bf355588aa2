/*
 * Runs the level designer inside a game and feeds it input events, so tests pass through the same
 * handling as a user's mouse and keyboard. Level positions are turned into window positions, and
 * the last one is remembered as the place where buttons act. The input helpers step the game after
 * sending, so a test can look at the result as soon as they return. The user folder is set before
 * the game starts, which keeps the autosave copies of parallel test processes apart.
 */
#include "tests/designer/designer_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "game/scenes/menus/level_designer/designer_autosave.h"

namespace pello::testing {

namespace {

// The designer writes its autosave copy under user://: keep it in the build tree, one folder
// per test process, since tests run side by side.
// Each run starts as after a clean exit (no copy to offer back) unless it keeps the last one's.
std::string_view with_test_user_dir(std::string_view scene, bool keep_autosave) {
    // A static initialiser runs once per process, so later runs in the same process keep the
    // folder.
    static const bool set = [] {
        std::string dir = std::string(PELLO_TEST_TMP) + "/designer-user-" + std::to_string(getpid());
        setenv("PELLO_USER_DIR", dir.c_str(), 1);
        return true;
    }();
    (void)set;
    // Comes after the folder is set, or it would look for the copy in the user's real folder.
    if (!keep_autosave) DesignerAutosave::remove_copy();
    return scene;
}

}  // namespace

// The helper is called while `run` is being initialised, because the folder must be in place
// before the game starts.
DesignerRun::DesignerRun(std::string_view scene, bool keep_autosave) : run(with_test_user_dir(scene, keep_autosave)) {
    run.step(1);
}

LdMain& DesignerRun::main() const { return *dynamic_cast<LdMain*>(run.tree.get_current_scene()); }

SelectionHandler& DesignerRun::selection() const {
    return *dynamic_cast<SelectionHandler*>(main().get_node("SelectionHandler"));
}

SelectionActionHandler& DesignerRun::actions() const {
    return *dynamic_cast<SelectionActionHandler*>(main().get_node("UILayer/SelectionActions"));
}

std::vector<LdItem*> DesignerRun::items() const {
    std::vector<LdItem*> out;
    Node* container = main().get_items_container();
    if (!container) return out;
    for (Node* n : container->get_children()) {
        // An object queued for deletion stays a child until it is freed, so it is left out here.
        auto* item = dynamic_cast<LdItem*>(n);
        if (item && !item->is_queued_for_deletion()) out.push_back(item);
    }
    return out;
}

void DesignerRun::mouse_to(Vector2 level_point) {
    Vector2 window = main().level_to_window(level_point);
    // The motion is relative to the previous position, so mouse_ is updated after the event is
    // built.
    InputEvent e = InputEvent::make_mouse_motion(window, window - mouse_);
    mouse_ = window;
    run.tree.input_event(e);
    run.step(1);
}

void DesignerRun::left(bool pressed) {
    InputEvent e = InputEvent::make_mouse_button(MouseButton::Left, pressed, mouse_);
    run.tree.input_event(e);
    run.step(1);
}

void DesignerRun::right(bool pressed) {
    InputEvent e = InputEvent::make_mouse_button(MouseButton::Right, pressed, mouse_);
    run.tree.input_event(e);
    run.step(1);
}

void DesignerRun::click_at(Vector2 level_point) {
    mouse_to(level_point);
    left(true);
    left(false);
}

void DesignerRun::drag_select(Vector2 from, Vector2 to) {
    mouse_to(from);
    left(true);
    mouse_to(to);
    left(false);
}

void DesignerRun::action(std::string_view name, bool pressed) {
    InputEvent e = InputEvent::make_action(std::string(name), pressed);
    run.tree.input_event(e);
    run.step(1);
}

void DesignerRun::key(Key key, KeyModifiers modifiers) {
    std::vector<Key> held;
    if (modifiers.ctrl) held.push_back(Key::Ctrl);
    if (modifiers.shift) held.push_back(Key::Shift);
    for (Key k : held) {
        InputEvent e = InputEvent::make_key(k, true, modifiers);
        run.tree.input_event(e);
    }
    InputEvent down = InputEvent::make_key(key, true, modifiers);
    run.tree.input_event(down);
    run.step(1);
    InputEvent up = InputEvent::make_key(key, false, modifiers);
    run.tree.input_event(up);
    // Modifiers are released in reverse order and after the key, so the key is pressed and
    // released while they are held.
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        InputEvent e = InputEvent::make_key(*it, false);
        run.tree.input_event(e);
    }
    run.step(1);
}

// Returns the ghost itself, which becomes the placed item on release. The position is snapped like
// any click.
LdItem* DesignerRun::put(int item_id, Vector2 at) {
    LdItem* ghost = main().place_item(item_id);
    EXPECT_TRUE(ghost);
    click_at(at);
    return ghost;
}

}  // namespace pello::testing
