// Swimming: the stroke, sinking on purpose, the horizontal drag in water, and the muffled
// sound under water. Entering and leaving water bodies is in player_character.cpp; gravity
// and the water resistance are in player_body.cpp.

#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/scene_tree.h"
#include "game/classes/player/player_character.h"
#include "game/classes/player/player_constants.h"
#include "game/classes/water/underwater_fade.h"

namespace pello {

using namespace player;

bool PlayerCharacter::swim_input() const { return just_pressed("jump") || held("semi"); }

// Replaces the jump while swimming. "jump" gives one stroke per press; "semi" held strokes
// every step, a steady climb.
void PlayerCharacter::swim_stroke() {
    if (swim_input()) {
        if (state == NEUTRAL) {
            vel.y = std::min(-SWIM_STROKE_VEL, vel.y);
        } else if (state == SPIN) {
            // A stroke out of a spin is boosted forward.
            switch_state(NEUTRAL);
            vel.y = std::min(-SWIM_STROKE_VEL, vel.y);
            vel.x = std::copysign(std::min(std::abs(vel.x) + SPIN_STROKE_BOOST, SPIN_STROKE_CAP), vel.x);
        } else if ((state & (DIVE | CROUCH)) && held("jump") && backflip_possible()) {
            action_backflip();
        }
    }
    if (held("down")) vel.y += SINK_PUSH;
}

void PlayerCharacter::swim_drag() {
    const double s = resist(vel.x, 0.05, 1.05);
    vel.x += (s - vel.x) * FPS_MOD;
}

// Every frame: the muffle fades in over 10 frames in water and out over 10 after leaving.
void PlayerCharacter::underwater_fade(double delta) {
    UnderwaterFade fade;
    fade.set_fade_timer(swim.fade_timer);
    fade.advance(swim.swimming, delta * 60.0);
    swim.fade_timer = fade.get_fade_timer();
    if (SceneTree* tree = get_tree()) fade.apply(tree->service<AudioService>().get_mixer());
}

}  // namespace pello
