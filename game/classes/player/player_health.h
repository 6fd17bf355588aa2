#pragma once
// PlayerHealth: the player's health (player_health.cpp): hit points, the coins counting
// toward the next one, the frames of invulnerability and hurt after a hit, death.

namespace pello {

struct PlayerHealth {
    int hp = 8;
    int coins_toward_health = 0;
    int invuln_frames = 0;
    int invuln_flash = 0;
    int hurt_timer = 0;
    bool dead = false;
};

}  // namespace pello
