#pragma once
// PlayerSpin: what the spin and the ground pound remember between steps (player_spin.cpp).
// Which phase of the pound runs is the body's `pound_state`, tied to its state.

namespace pello {

struct PlayerSpin {
    int spin_frames = 0;
    int pound_spin_frames = 0;
    double pound_spin_factor = 1;
    int pound_land_frames = 0;
};

}  // namespace pello
