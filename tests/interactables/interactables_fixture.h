#pragma once
// The test room with a sign, a Mopsi, doors and pipes spread along one floor, and small
// helpers to stand the player somewhere and to find the room's objects.

#include <string>

#include "game/gui/dialog_box/dialog_box.h"
#include "tests/game/game_run.h"

namespace pello::testing {

constexpr const char* ROOM = "tests/interactables/room";
constexpr const char* TARGET_ROOM = "tests/interactables/target";
// The floor's top is y = 16; a standing player's origin is one pixel above the middle of its box.
constexpr double STAND_Y = -1;

// The room's dialog box, under the player's HUD.
DialogBox& dialog_box(GameRun& run);

template <class T>
T& object(GameRun& run, const std::string& name) {
    return *dynamic_cast<T*>(run.tree.get_current_scene()->get_node_or_null(name));
}

// Puts the player on the floor at x and lets it settle (and the areas notice it).
void stand_at(GameRun& run, double x);

// One step with the action just pressed, then released.
void tap(GameRun& run, const char* action);

}  // namespace pello::testing
