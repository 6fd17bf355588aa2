// Moves whose rules are still to come: diving and crouching, spinning and the ground pound,
// swimming, and the water pack. Each hook is called from its place in the movement step;
// until its move exists it leaves the body as it is.

#include "game/classes/player/player_character.h"

namespace pello {

bool PlayerCharacter::is_spinning(bool continued) const { return state == SPIN && (spin_frames > 0 || continued); }
bool PlayerCharacter::is_diving(bool rollout_counts) const { return state == DIVE || (rollout_counts && state == ROLLOUT); }

void PlayerCharacter::reset_dive() { dive_resetting = true; dive_reset_frames = 0; }
void PlayerCharacter::reset_crouch() { crouch_resetting = true; crouch_reset_frames = 0; }
void PlayerCharacter::dive_recovery() {}
void PlayerCharacter::crouch_recovery() {}
void PlayerCharacter::dive_step() {}
void PlayerCharacter::dive_slope_update() {}
void PlayerCharacter::dive_airborne_pose() {}

void PlayerCharacter::spin_step() {}
void PlayerCharacter::pound_step() {}
void PlayerCharacter::pound_landing() {}

void PlayerCharacter::swim_stroke() {}
void PlayerCharacter::swim_drag() {}
void PlayerCharacter::underwater_fade(double) {}

void PlayerCharacter::switch_nozzle() {}
void PlayerCharacter::aquapak_step() { aquapak_stale = false; }

}  // namespace pello
