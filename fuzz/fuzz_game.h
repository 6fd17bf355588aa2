#pragma once
// The game as the executable sets it up, for the fuzz targets that drive the game itself:
// every type registered, the project's input map, the engine's services and the game's
// globals, and one scene. A user folder of its own keeps the player's files out of reach.
// Log lines are dropped (their formatting alone would cost more than most inputs).

#include <memory>
#include <string_view>

#include "engine/core/scene_tree.h"

namespace pello::fuzz {

// Once per process, before the first tree: types, the quiet log, the scratch user folder.
void set_up_process();

class FuzzGame {
public:
    // Traps when `scene` does not load: a target that cannot start is a fault of the target.
    explicit FuzzGame(std::string_view scene);
    // The process's game, made on the first call; every call starts `scene` afresh in it (a
    // new copy of the room, the game's totals reset), so each input meets the same room
    // without paying for the whole set-up again.
    static FuzzGame& fresh(std::string_view scene);
    // Replaces the current scene by a new copy of `scene`; traps when it does not load.
    void start(std::string_view scene);
    // Physics steps, each followed by a frame, as the headless runner makes them.
    void step(int count = 1);

    SceneTree tree;
};

}  // namespace pello::fuzz
