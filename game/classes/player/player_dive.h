#pragma once
// PlayerDive: what the dive, the crouch and the rollout remember between steps
// (player_dive.cpp): the dive after a ground pound, getting up again, the rollout's frames.

namespace pello {

struct PlayerDive {
    int gp_dive_timer = 0;
    bool dive_resetting = false;
    int dive_reset_frames = 0;
    bool crouch_resetting = false;
    int crouch_reset_frames = 0;
    int rollout_frames = 0;
};

}  // namespace pello
