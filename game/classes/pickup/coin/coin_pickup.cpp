/*
 * Supplies the counting and the collection effect shared by the coloured coins, whose
 * _award_pickup overrides pass their own value to _add_coins. The effect plays a sound held by
 * Singleton, then places a particle emitter next to the coin.
 */
#include "game/classes/pickup/coin/coin_pickup.h"

#include <memory>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/packed_scene.h"
#include "engine/core/resource_cache.h"
#include "engine/core/texture.h"
#include "engine/render/cpu_particles_2d.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"

namespace pello {

void CoinPickup::bind(ClassBinder<CoinPickup>& b) { b.field("particle_texture", &CoinPickup::particle_texture); }

void CoinPickup::_add_coins(int count, Object* player) {
    if (Singleton* singleton = Singleton::of(*this)) singleton->coin_total += count;
    auto* character = object_cast<PlayerCharacter>(player);
    // The total grows whatever the health: at 7 hp a coin also counts toward healing, at 8 it does
    // not.
    if (character && character->health.hp < MAX_HEALTH_FOR_COINS) character->health.coins_toward_health += count;
}

void CoinPickup::_pickup_effect() {
    Pickup::_pickup_effect();
    if (Singleton* singleton = Singleton::of(*this)) {
        if (auto* sound = object_cast<AudioStreamPlayer>(singleton->get_node_or_null("SFX/Coin"))) sound->play();
    }
    Node2D* at = root_node();
    // The burst goes under the parent of the coin's root, so removing the coin does not take it
    // along.
    Node* under = at ? at->get_parent() : nullptr;
    if (!under) return;
    std::string error;
    auto scene = ResourceCache::get().load_as<PackedScene>(PARTICLES_SCENE, &error);
    // The sound has already started, so a failed load costs only the particles.
    if (!scene) {
        log_error("CoinPickup::_pickup_effect: " + error);
        return;
    }
    std::unique_ptr<Node> made = scene->instantiate(&error);
    auto* particles = object_cast<CPUParticles2D>(made.get());
    if (!particles) {
        log_error("CoinPickup::_pickup_effect: " + std::string(PARTICLES_SCENE) + " is not a particle emitter " + error);
        return;
    }
    if (particle_texture) particles->texture = particle_texture;
    // Copying the local position works because the emitter becomes a sibling of the coin's root.
    particles->set_position(at->get_position());
    // Safe inside the overlap notification: a node that enters during a step starts with the next.
    under->add_child(std::move(made));
}

}  // namespace pello
