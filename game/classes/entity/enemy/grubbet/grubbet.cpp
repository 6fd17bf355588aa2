#include "game/classes/entity/enemy/grubbet/grubbet.h"

#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/player/player_character.h"

namespace pello {

void Grubbet::bind(ClassBinder<Grubbet>& b) {
    b.field("land_timer", &Grubbet::land_timer, PropertyUsage::NONE)
        .property(
            "jump_state", [](const Grubbet& g) { return int(g.jump_state); },
            [](Grubbet& g, int s) { g.jump_state = JumpStates(s); }, PropertyUsage::NONE)
        .field("_sfx_jump_path", &Grubbet::_sfx_jump_path);
}

void Grubbet::_preempt_all_node_readies() {
    EntityEnemyWalk::_preempt_all_node_readies();
    sfx_jump = _preempt_node_ready(sfx_jump, _sfx_jump_path);
}

void Grubbet::show(const std::string& animation, int frame) {
    if (!sprite) return;
    sprite->set_animation(animation);
    sprite->set_frame(frame);
}

void Grubbet::_physics_step() {
    if (stomped) {
        if (dead) {
            enemy_die();
        } else if (sprite && sprite->get_animation() == "squish" && sprite->get_frame() >= SQUISH_LAST_FRAME) {
            dead = true;
        } else if (!sprite) {
            dead = true;  // nothing to wait for
        }
    } else {
        if (!is_on_floor()) {
            show("jumping", 1);
            jump_state = AIRBORNE;
        } else if (!struck && jump_state != FLOOR && vel.y >= 0) {
            // (Rising off the floor in the hop's own step is no landing.)
            if (jump_state != LANDING) {
                show("jumping", 2);
                land_timer = 0;
                jump_state = LANDING;
            }
            land_timer += LAND_TIMER_STEP;
            // Nine additions of 0.2 fall just short of 1.8 in binary: walking resumes on the
            // 10th step, after frame 2 for 4 steps and frame 3 for 5.
            if (land_timer >= LAND_TIMER_END) {
                show("walking", 0);
                jump_state = FLOOR;
            } else {
                show("jumping", 2 + int(std::floor(land_timer)));
            }
        }
    }
    EntityEnemyWalk::_physics_step();
}

bool Grubbet::_move_condition() { return jump_state == FLOOR; }

void Grubbet::_target_alert(Node2D* /*body*/) {
    if (!is_on_floor()) return;
    show("jumping", 0);
    if (sfx_jump) sfx_jump->play();
    jump_state = AIRBORNE;
    vel.y = -HOP_SPEED;
}

void Grubbet::_hurt_stomp(Object* area) {
    Node* sensor = object_cast<Node>(area);
    auto* player = sensor ? object_cast<PlayerCharacter>(sensor->get_owner()) : nullptr;
    if (player && player->is_diving() && get_tree() && get_tree()->get_input().is_action_pressed("down")) {
        _hurt_struck(player);
        return;
    }
    squash();
    if (player) player->start_bounce();
}

void Grubbet::_hurt_struck(Object* body) {
    EntityEnemyWalk::_hurt_struck(body);
    show("jumping", 1);
    jump_state = AIRBORNE;
}

void Grubbet::_struck_land() {
    // No landing sound of its own: the squash is the landing. It stops where it lands
    // instead of skidding on at the throw's speed while flattened.
    set_target(nullptr);
    squash();
    vel.x = 0;
}

void Grubbet::squash() {
    stomped = true;
    if (sprite) {
        sprite->set_animation("squish");
        sprite->set_frame(0);
        sprite->set_speed_scale(1);
        sprite->play();
    }
    struck = false;
    vel.y = 0;
}

}  // namespace pello
