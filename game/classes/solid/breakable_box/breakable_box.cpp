/*
 * Turns a pound or a spin by the player into a one-time break that leaves fragments, coins and a
 * sound behind. `_ready` claims the coin ids and seeds `rng`; the area signals and a check in each
 * physics step then lead to `break_box`, which spawns everything and frees the box. All the
 * helpers draw from the one `rng`, so adding, removing or reordering a draw changes every value
 * after it.
 */
#include "game/classes/solid/breakable_box/breakable_box.h"

#include <memory>
#include <string>

#include "engine/audio/audio_stream_resource.h"
#include "engine/core/class_binder.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/math/math_funcs.h"
#include "engine/physics/area_2d.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/misc/residual_sfx.h"
#include "game/classes/pickup/coin/coin_entity.h"
#include "game/classes/pickup/coin/coin_pickup.h"
#include "game/classes/player/player_character.h"
#include "game/classes/solid/breakable_box/box_particle.h"

namespace pello {

namespace {

// The two draws are separate statements because C++ leaves the order of evaluating function
// arguments open, and the order decides which value goes sideways. With draws of 0.9 and 0.4 the
// result is (2, -1): right and up, as negative y is up.
Vector2 throw_velocity(Random& rng) {
    double x = (rng.randf() - 0.5) * BreakableBox::THROW_X;
    double y = rng.randf() * BreakableBox::THROW_UP;
    return Vector2(x, y);
}

}  // namespace

void BreakableBox::bind(ClassBinder<BreakableBox>& b) {
    b.field("coin_count", &BreakableBox::coin_count)
        .method("break_box", &BreakableBox::break_box)
        .method("_on_PoundArea_body_entered", &BreakableBox::_on_PoundArea_body_entered)
        .method("_on_SpinArea_body_entered", &BreakableBox::_on_SpinArea_body_entered);
}

Area2D* BreakableBox::area(const char* name) const { return object_cast<Area2D>(get_node_or_null(name)); }

void BreakableBox::_ready() {
    if (FlagServer* flags = FlagServer::of(*this)) {
        _pickup_ids = flags->claim_flag_id_array(coin_count);
    } else if (coin_count > 0) {
        log_error("BreakableBox " + get_name() + ": no FlagServer, its coins will not be remembered");
    }
    Vector2 p = get_position();
    // The factor PI keeps boxes with swapped coordinates apart: (32, 16) gives about 82.27 and
    // (16, 32) about 116.53, so they get different seed texts.
    rng.seed(hash_text(std::to_string(p.x + p.y * PI)));
    if (auto* sprite = object_cast<AnimatedSprite>(get_node_or_null("Sprite"))) {
        sprite->set_playing(false);
        sprite->set_frame(int(rng.randi_range(0, PICTURES - 1)));
    }
    if (Area2D* pound = area("PoundArea")) pound->connect("body_entered", this, "_on_PoundArea_body_entered");
    if (Area2D* spin = area("SpinArea")) spin->connect("body_entered", this, "_on_SpinArea_body_entered");
}

// A null or non-player body fails the cast and breaks nothing. The pound's spin phase is excluded,
// so a player who is still turning in the air does not break the box.
bool BreakableBox::breaks_by_pound(const Object* body) {
    auto* player = object_cast<PlayerCharacter>(body);
    return player && player->state == PlayerCharacter::POUND && player->pound_state != PlayerCharacter::POUND_SPIN;
}

bool BreakableBox::breaks_by_spin(const Object* body) {
    auto* player = object_cast<PlayerCharacter>(body);
    return player && player->is_spinning();
}

void BreakableBox::_on_PoundArea_body_entered(Object* body) {
    if (breaks_by_pound(body)) break_box();
}

void BreakableBox::_on_SpinArea_body_entered(Object* body) {
    if (breaks_by_spin(body)) break_box();
}

// The entered signals cover only the moment a body comes in. A player already inside an area who
// starts to pound or spin there sends no new signal, so the overlaps are checked again each step.
void BreakableBox::_physics_process(double /*delta*/) {
    if (broken_) return;
    if (Area2D* pound = area("PoundArea")) {
        for (CollisionObject2D* body : pound->get_overlapping_bodies()) {
            if (breaks_by_pound(body)) {
                break_box();
                return;
            }
        }
    }
    if (Area2D* spin = area("SpinArea")) {
        for (CollisionObject2D* body : spin->get_overlapping_bodies()) {
            if (breaks_by_spin(body)) {
                break_box();
                return;
            }
        }
    }
}

bool BreakableBox::break_box() {
    if (broken_) return false;
    // Set before anything is spawned. The box stays in the tree until the queued free takes
    // effect, and a second signal in that time must not drop a second set of coins.
    broken_ = true;
    if (Node* parent = get_parent()) {
        spawn_fragments(parent);
        drop_coins(parent);
        play_sound(parent);
    }
    queue_free();
    return true;
}

void BreakableBox::spawn_fragments(Node* parent) {
    for (int i = 0; i < FRAGMENTS; ++i) {
        std::string error;
        std::unique_ptr<Node> made = load_scene(PARTICLE_SCENE, ResourceCache::get(), &error);
        auto* fragment = object_cast<BoxParticle>(made.get());
        if (!fragment) {
            // `made` tells the two failures apart: null means the scene did not load and `error`
            // says why; otherwise its root has the wrong type.
            log_error("BreakableBox.break_box: " + (made ? std::string(PARTICLE_SCENE) + " is no BoxParticle" : error));
            return;
        }
        double x = (rng.randf() - 0.5) * SCATTER;
        double y = (rng.randf() - 0.5) * SCATTER;
        // Fragments become siblings of the box, so its local position is the right base. Each
        // offset lies within 13.5 pixels of the centre on either axis.
        fragment->set_position(get_position() + Vector2(x, y));
        fragment->vel = throw_velocity(rng);
        fragment->set_picture_frame(int(rng.randi_range(0, FRAGMENT_FRAMES - 1)));
        parent->add_child_deferred(std::move(made));
    }
}

void BreakableBox::drop_coins(Node* parent) {
    FlagServer* flags = FlagServer::of(*this);
    // The drop follows the ids claimed in `_ready`, so changing `coin_count` later does not change
    // the number of coins.
    for (int id : _pickup_ids) {
        if (flags && flags->get_flag_state(id)) continue;  // collected on an earlier visit
        std::string error;
        std::unique_ptr<CoinEntity> coin = CoinEntity::make_dropped(id, get_position(), &error);
        if (!coin) {
            log_error("BreakableBox.break_box: " + error);
            return;
        }
        coin->vel = throw_velocity(rng);
        parent->add_child_deferred(std::move(coin));
    }
}

void BreakableBox::play_sound(Node* parent) {
    const char* path = rng.randi() % 2 == 0 ? SOUND_BOOM : SOUND_BREAK;
    std::string error;
    auto sound = ResourceCache::get().load_as<AudioStreamResource>(path, &error);
    if (!sound) {
        log_error("BreakableBox.break_box: " + error);
        return;
    }
    // The sound is a node of the parent, not of the box, so freeing the box does not take it
    // along.
    parent->add_child_deferred(std::make_unique<ResidualSFX>(sound, get_global_position()));
}

}  // namespace pello
