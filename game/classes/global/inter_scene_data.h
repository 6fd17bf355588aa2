#pragma once
// InterSceneData: everything of the player that survives a change of scene. Position comes
// from Singleton's warp_location instead; state, velocity, timers and zoom start afresh.
//
// Captured and restored by field name, so the record depends only on the player's exported
// fields, and the death manager, warps and tests can all make one from any player object.

#include <array>

#include "engine/core/object.h"

namespace pello {

struct InterSceneData {
    int facing_direction = 1;
    int hp = 8;
    int coins_toward_health = 0;
    std::array<bool, 3> collected_nozzles = {false, false, false};
    int current_nozzle = 0;  // Singleton::Nozzles
    double water = 100.0;
    double aquapak_power = 100.0;

    // Copies the fields of the same names from the player.
    static InterSceneData from_player(const Object& player);
    // Writes the fields back into a player.
    void apply_to(Object& player) const;
};

}  // namespace pello
