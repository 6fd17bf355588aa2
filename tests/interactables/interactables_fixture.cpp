/*
 * Drives a GameRun for the tests: finds the dialog box in the current scene, places the player at
 * rest and presses an action for a single step.
 */
#include "tests/interactables/interactables_fixture.h"

#include <gtest/gtest.h>

#include "game/classes/interactable/interactable_dialog.h"

namespace pello::testing {

DialogBox& dialog_box(GameRun& run) {
    auto* box = dynamic_cast<DialogBox*>(
        run.tree.get_current_scene()->get_node_or_null(InteractableDialog::DIALOG_BOX_PATH));
    EXPECT_TRUE(box) << "no dialog box in the room";
    return *box;
}

void stand_at(GameRun& run, double x) {
    PlayerCharacter* p = run.player();
    p->set_global_position(Vector2(real_t(x), real_t(STAND_Y)));
    // Speed left from earlier movement would carry the player away from x during the steps below.
    p->vel = Vector2();
    run.step(4);
}

void tap(GameRun& run, const char* action) {
    run.press(action);
    run.step();
    run.release(action);
}

}  // namespace pello::testing
