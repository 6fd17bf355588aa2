#pragma once
// PlayerAquapak: the water pack's state (player_aquapak.cpp): the nozzles collected and
// the one fitted, the water left, the pack's power and strain, the rocket's charge.

#include <array>

namespace pello {

struct PlayerAquapak {
    std::array<bool, 3> collected_nozzles = {false, false, false};
    int current_nozzle = 0;
    double water = 100.0;
    double power = 100;
    bool strain = false;
    int rocket_charge = 0;
    // True from the start of the movement step until the pack's step has run.
    bool stale = false;
    // This step's results: spraying at all, and pushing upward.
    bool spraying = false;
    bool rising = false;
};

}  // namespace pello
