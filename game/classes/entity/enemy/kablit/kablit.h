#pragma once
// Kablit: a walking bomb. Spotting the player lights its fuse for good: the body flashes red
// 18 times, faster and deeper as the fuse burns (eased by p^1.5 over the last 198 steps),
// the build-up sound starts 42 steps in, and 240 steps after lighting it explodes and dies,
// dropping its coins. Struck, it flies off with its fuse and key hidden and explodes where
// it lands, lit or not. A stomp only plays the stomp sound: it neither defeats the Kablit
// nor bounces the player.
//
// Three layered pictures: Sprites/Base (the body), Sprites/Fuse and Sprites/Key, which
// follow the body's bob and facing.

#include "game/classes/entity/enemy/entity_enemy_walk.h"

namespace pello {

class Kablit : public EntityEnemyWalk {
    PELLO_CLASS(Kablit, EntityEnemyWalk)
public:
    static constexpr int FUSE_DURATION = 240;
    // Remaining fuse at which the build-up sound starts and the flashing begins.
    static constexpr int BUILDUP_SOUND_START = 198;
    static constexpr double EASE_FACTOR = 1.5;
    static constexpr int FLASH_COUNT = 18;
    // A struck Kablit's fuse is heard only nearby.
    static constexpr double STRUCK_FUSE_DISTANCE = 100;
    static constexpr double STRUCK_FUSE_ATTENUATION = 0.75;

    static void bind(ClassBinder<Kablit>& b);

    // Places the blast and dies. Only the first call does anything.
    void explode();

    bool _is_lit = false;
    int _fuse_time = FUSE_DURATION;

    AnimatedSprite* base = nullptr;
    AnimatedSprite* fuse = nullptr;
    AnimatedSprite* key = nullptr;
    AudioStreamPlayer2D* sfx_fuse = nullptr;
    AudioStreamPlayer2D* sfx_buildup = nullptr;

protected:
    void _preempt_all_node_readies() override;
    void _physics_step() override;
    void _target_alert(Node2D* body) override;
    void _hurt_struck(Object* body) override;
    void _struck_land() override;

private:
    void arrange_pictures();
    void burn_fuse();

    bool exploded_ = false;
};

}  // namespace pello
