#pragma once
// PlayerJump: what the jumps remember between steps (player_jump.cpp): coyote time, the
// buffered press, the jump chain and its somersaults, the bounce off an enemy.

namespace pello {

struct PlayerJump {
    int coyote_frames = 0;
    int jump_buffer_frames = 0;
    int jump_vary_frames = 0;
    int double_jump_state = 0;
    int double_jump_frames = 0;
    int frontflip_direction = 1;
    bool double_anim_cancel = false;
    int triple_flip_frames = 0;
    int backflip_flip_frames = 0;
    bool full_bounce = false;
    int bounce_frames = 0;
};

}  // namespace pello
