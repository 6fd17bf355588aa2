/*
 * Runs a one-way fuse on top of the inherited walk. Acquiring a target lights it, and each physics
 * step then lines up the pictures, burns one step of fuse, and either explodes or walks on.
 * Landing after a strike leads to the same explode(), which leaves the blast in the parent and
 * ends the enemy.
 */
#include "game/classes/entity/enemy/kablit/kablit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/entity/enemy/kablit/explosion.h"
#include "game/classes/global/singleton.h"

namespace pello {

void Kablit::bind(ClassBinder<Kablit>& b) {
    b.field("_is_lit", &Kablit::_is_lit, PropertyUsage::NONE)
        .field("_fuse_time", &Kablit::_fuse_time, PropertyUsage::NONE)
        .method("explode", &Kablit::explode);
}

void Kablit::_preempt_all_node_readies() {
    EntityEnemyWalk::_preempt_all_node_readies();
    base = _preempt_node_ready(base, "Sprites/Base");
    fuse = _preempt_node_ready(fuse, "Sprites/Fuse");
    key = _preempt_node_ready(key, "Sprites/Key");
    sfx_fuse = _preempt_node_ready(sfx_fuse, "SFXFuse");
    sfx_buildup = _preempt_node_ready(sfx_buildup, "SFXBuildup");
    // The walking logic steers the body picture (footsteps, speed, frame 0 turns).
    if (!sprite) sprite = base;
}

void Kablit::_physics_step() {
    if (!struck) arrange_pictures();
    if (_is_lit) burn_fuse();
    // burn_fuse has just counted down, so this matches on the 42nd lit step (240 - 42 = 198), and
    // only there, as the fuse keeps burning.
    if (_fuse_time == BUILDUP_SOUND_START && sfx_buildup) sfx_buildup->play();
    if (_fuse_time <= 0) {
        explode();
        return;
    }
    EntityEnemyWalk::_physics_step();
}

void Kablit::arrange_pictures() {
    const int frame = base ? base->get_frame() : 0;
    const bool low = frame == 1 || frame == 2 || frame == 5 || frame == 6;
    for (AnimatedSprite* layer : {base, fuse, key}) {
        if (layer) layer->set_flip_h(mirror);
    }
    // Our three pictures share one centred frame, so flipping them together keeps the fuse
    // on top and the key on the back; only the bob moves them.
    const double bob = low ? 1 : 0;
    if (fuse) fuse->set_offset(Vector2(0, bob));
    if (key) key->set_offset(Vector2(0, bob));
}

void Kablit::burn_fuse() {
    if (fuse) fuse->play("lit");
    const double burnt = std::max(0, BUILDUP_SOUND_START - _fuse_time);
    // With 99 steps left p is 0.5, e about 0.354 and 6.36 flashes have passed, so r is 0.83 and
    // green and blue drop to 0.59. While 198 or more remain, p is 0 and both stay at 1.
    const double p = burnt / BUILDUP_SOUND_START;
    const double e = std::pow(p, EASE_FACTOR);
    const double r = (1 - std::cos(e * 2 * std::numbers::pi * FLASH_COUNT)) / 2;
    if (base) {
        Color tint = base->get_modulate();
        tint.g = tint.b = float(1 - r * p);
        base->set_modulate(tint);
    }
    --_fuse_time;
}

void Kablit::_target_alert(Node2D* /*body*/) {
    // A later target must not start the fuse sound again.
    if (_is_lit) return;
    _is_lit = true;
    if (sfx_fuse) sfx_fuse->play();
}

void Kablit::_hurt_struck(Object* body) {
    EntityEnemyWalk::_hurt_struck(body);
    if (base) base->play("struck");
    for (AnimatedSprite* layer : {fuse, key}) {
        if (layer) layer->set_visible(false);
    }
    if (sfx_fuse) {
        sfx_fuse->set_max_distance(STRUCK_FUSE_DISTANCE);
        sfx_fuse->set_attenuation(STRUCK_FUSE_ATTENUATION);
    }
}

void Kablit::_struck_land() { explode(); }

void Kablit::explode() {
    // The fuse running out and a landing can both lead here; the flag keeps it to one blast.
    if (exploded_) return;
    exploded_ = true;
    if (Node* parent = get_parent()) {
        std::string error;
        std::unique_ptr<Node> blast = load_scene(Explosion::SCENE, ResourceCache::get(), &error);
        if (auto* blast_2d = object_cast<Node2D>(blast.get())) {
            // The blast becomes a sibling, so the local position can be copied as it is. This
            // comes before add_child takes ownership.
            blast_2d->set_position(get_position());
            parent->add_child(std::move(blast));
        } else if (Singleton* s = Singleton::of(*this)) {
            s->log_msg("Kablit.explode: " + error, Singleton::ERROR);
        }
    }
    // The enemy dies even when the blast scene fails to load.
    enemy_die();
}

}  // namespace pello
