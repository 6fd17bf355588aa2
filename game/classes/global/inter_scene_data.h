#pragma once
// InterSceneData: everything of the player that survives a change of scene. Position comes
// from Singleton's warp_location instead; state, velocity, timers and zoom start afresh.
//
// The player captures its own state into the record and takes it back (SceneCarrier), so
// Singleton and the death manager, which live below the player, know it only by that.

#include <array>

namespace pello {

struct InterSceneData {
    int facing_direction = 1;
    int hp = 8;
    int coins_toward_health = 0;
    std::array<bool, 3> collected_nozzles = {false, false, false};
    int current_nozzle = 0;  // Singleton::Nozzles
    double water = 100.0;
    double aquapak_power = 100.0;
};

// What carries its state through a change of scene: the player.
class SceneCarrier {
public:
    virtual InterSceneData capture_scene_data() const = 0;
    virtual void restore_scene_data(const InterSceneData& data) = 0;

protected:
    ~SceneCarrier() = default;
};

}  // namespace pello
