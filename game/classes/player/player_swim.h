#pragma once
// PlayerSwim: what swimming remembers between steps (player_swim.cpp): whether the body is
// in water, how many water areas it is in, and the fade of the underwater sound.

namespace pello {

struct PlayerSwim {
    bool swimming = false;
    int water_areas = 0;
    double fade_timer = 0;
};

}  // namespace pello
