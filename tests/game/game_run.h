#pragma once
// A game run for tests: the tree set up as the pello executable sets it up (engine and game
// types, the scene loader, the project's input map, Singleton and FlagServer), one scene, and
// steps made as the headless runner makes them (one physics step, then a frame of 1/60 s).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "game/classes/console/console.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"

namespace pello::testing {

class GameRun {
public:
    // Loads `scene` (a scene path such as "tests/player/flat"); fails the test when it does not load.
    explicit GameRun(std::string_view scene);

    void press(std::string_view action) { tree.get_input().action_press(action); }
    void release(std::string_view action) { tree.get_input().action_release(action); }
    // Physics steps, each followed by a frame, as the headless runner makes them.
    void step(int count = 1);
    // Frames without physics steps.
    void frames(int count);

    Singleton& singleton() const { return *Singleton::of(*tree.get_root()); }
    FlagServer& flags() const { return *FlagServer::of(*tree.get_root()); }
    // The room's player (Main/Player); null when there is none.
    PlayerCharacter* player() const;
    // The developer console under Singleton.
    Console* console() const { return dynamic_cast<Console*>(singleton().get_node_or_null("Console")); }

    SceneTree tree;
};

}  // namespace pello::testing
