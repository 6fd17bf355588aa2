/*
 * Turns overlaps with an enemy's three areas into stomps, strikes and damage to the player, and
 * handles its death. Signals report bodies as they enter, and the physics step tests again those
 * that stay. Both paths go through the same virtual hooks, and the `struck` and `stomped` flags
 * keep a beaten enemy from being struck again or hurting the player. Dying puts coins and smoke
 * under the parent, so they outlast the enemy.
 */
#include "game/classes/entity/enemy/entity_enemy.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/area_2d.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/global/singleton.h"
#include "game/classes/misc/residual_sfx.h"
#include "game/classes/pickup/coin/coin_entity.h"
#include "game/classes/pickup/coin/coin_pickup.h"
#include "game/classes/player/player_character.h"
#include "game/classes/entity/enemy/smoke_poof.h"

namespace pello {

namespace {

double sign_of(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// Uses the game's own message log when the Singleton can be reached from the node, otherwise the
// engine's log.
void log_enemy_error(const Node& where, const std::string& message) {
    if (Singleton* s = Singleton::of(where)) {
        s->log_msg(message, Singleton::ERROR);
    } else {
        log_error(message);
    }
}

}  // namespace

void EntityEnemy::bind(ClassBinder<EntityEnemy>& b) {
    // Re-bound so that scenes and the designer reach the enemy's own setter.
    b.property(
         "disabled", [](const EntityEnemy& e) { return e.get_disabled(); },
         [](EntityEnemy& e, bool value) { e.set_disabled(value); })
        .field("coin_count", &EntityEnemy::coin_count)
        .field("inside_check", &EntityEnemy::inside_check)
        .field("multi_stomp", &EntityEnemy::multi_stomp)
        .field("dead", &EntityEnemy::dead, PropertyUsage::NONE)
        .field("stomped", &EntityEnemy::stomped, PropertyUsage::NONE)
        .field("struck", &EntityEnemy::struck, PropertyUsage::NONE)
        .field("_hurtbox_stomp_path", &EntityEnemy::_hurtbox_stomp_path)
        .field("_hurtbox_strike_path", &EntityEnemy::_hurtbox_strike_path)
        .field("_hitbox_path", &EntityEnemy::_hitbox_path)
        .field("_sfx_stomp_path", &EntityEnemy::_sfx_stomp_path)
        .field("_sfx_struck_path", &EntityEnemy::_sfx_struck_path)
        .field("_sfx_struck_land_path", &EntityEnemy::_sfx_struck_land_path)
        .method("enemy_die", &EntityEnemy::enemy_die)
        .method("_on_HurtboxStomp_area_entered", &EntityEnemy::_on_HurtboxStomp_area_entered)
        .method("_on_HurtboxStrike_body_entered", &EntityEnemy::_on_HurtboxStrike_body_entered)
        .method("_on_Hitbox_body_entered", &EntityEnemy::_on_Hitbox_body_entered)
        .method("_on_Hitbox_body_exited", &EntityEnemy::_on_Hitbox_body_exited);
}

void EntityEnemy::set_disabled(bool value) {
    Entity::set_disabled(value);
    // The part pointers are null until _preempt_all_node_readies has filled them, hence the tests.
    for (Area2D* area : {hurtbox_stomp, hurtbox_strike, hitbox}) {
        if (area) area->set_monitoring(!value);
    }
    if (sprite) sprite->set_playing(!value);
}

// The body is kept as an id and looked up at each use, so no pointer to it is held between steps.
Node2D* EntityEnemy::get_player_body() const { return ObjectDB::get_as<Node2D>(player_body_); }

void EntityEnemy::_ready_override() {
    EntityMirrorable::_ready_override();
    // A `disabled` set from the scene may have come before the parts existed.
    if (disabled) set_disabled(true);
    if (FlagServer* flags = FlagServer::of(*this)) {
        // One id per coin; drop_coins walks this list when the enemy dies.
        _pickup_ids = flags->claim_flag_id_array(coin_count);
    } else if (coin_count > 0) {
        log_enemy_error(*this, "EntityEnemy " + get_name() + ": no FlagServer, its coins will not be remembered");
    }
    if (sprite) {
        sprite->set_playing(!disabled);
        if (!disabled) sprite->set_frame(start_frame(sprite->get_frame_count()));
    }
}

void EntityEnemy::_connect_signals() {
    EntityMirrorable::_connect_signals();
    _connect_node_signal_if_exists(hurtbox_stomp, "area_entered", this, "_on_HurtboxStomp_area_entered");
    _connect_node_signal_if_exists(hurtbox_strike, "body_entered", this, "_on_HurtboxStrike_body_entered");
    _connect_node_signal_if_exists(hitbox, "body_entered", this, "_on_Hitbox_body_entered");
    _connect_node_signal_if_exists(hitbox, "body_exited", this, "_on_Hitbox_body_exited");
}

// Looks the parts up by the paths a scene may override. Code using a part tests its pointer first,
// so an enemy may lack some of them.
void EntityEnemy::_preempt_all_node_readies() {
    EntityMirrorable::_preempt_all_node_readies();
    hurtbox_stomp = _preempt_node_ready(hurtbox_stomp, _hurtbox_stomp_path);
    hurtbox_strike = _preempt_node_ready(hurtbox_strike, _hurtbox_strike_path);
    hitbox = _preempt_node_ready(hitbox, _hitbox_path);
    sfx_stomp = _preempt_node_ready(sfx_stomp, _sfx_stomp_path);
    sfx_struck = _preempt_node_ready(sfx_struck, _sfx_struck_path);
    sfx_struck_landed = _preempt_node_ready(sfx_struck_landed, _sfx_struck_land_path);
}

void EntityEnemy::_physics_step() {
    EntityMirrorable::_physics_step();
    // The throw subtracts from vel.y, so an enemy still rising off the floor is not taken as
    // landed.
    if (is_on_floor() && struck && !stomped && vel.y > 0) _struck_land();
    // The entered signal reports a body once. This catches a player who was already inside and
    // only then starts to spin or dive. After the first strike `struck` makes _strike_check refuse
    // the other bodies.
    if (inside_check && hurtbox_strike) {
        for (CollisionObject2D* body : hurtbox_strike->get_overlapping_bodies()) {
            if (_strike_check(body)) _hurt_struck(body);
        }
    }
    // Comes after the strike test, so a player who has just struck the enemy is not hurt by it in
    // the same step.
    hitbox_check();
}

void EntityEnemy::_hurt_stomp(Object* /*area*/) { play_residual(sfx_stomp); }

void EntityEnemy::_hurt_struck(Object* body) {
    // Played on the enemy's own node, unlike the stomp and landing sounds, so it can sound again.
    if (sfx_struck) sfx_struck->play();
    struck = true;
    throw_from(object_cast<Node2D>(body));
}

// The step may call this many times while the enemy lies on the floor, but play_residual forgets
// the sound on the first call, so it is heard once.
void EntityEnemy::_struck_land() { play_residual(sfx_struck_landed); }

bool EntityEnemy::_strike_check(Object* body) {
    if (struck || stomped) return false;
    if (auto* player = object_cast<PlayerCharacter>(body)) {
        // Spinning strikes at any speed; a dive must exceed STRIKE_MIN_SPEED, so exactly 1 pixel
        // per step is not enough.
        return player->is_spinning() || (player->is_diving(true) && std::abs(player->vel.x) > STRIKE_MIN_SPEED);
    }
    auto* other = object_cast<EntityEnemy>(body);
    return other && other != this && other->strikes_enemies();
}

void EntityEnemy::throw_from(const Node2D* body) {
    // The sign points from the striker to the enemy. With no body, or both at the same x, it is 0
    // and the enemy is thrown without sideways speed.
    const double away = body ? sign_of(get_global_position().x - body->get_global_position().x) : 0.0;
    vel.y -= STRUCK_RISE;
    // An enemy moving at 3 flies off at (12 + 2) * 0.36 = 5.04, whichever way it was going. The
    // old speed adds force but does not choose the direction.
    vel.x = (STRUCK_BASE_SPEED + std::abs(vel.x) / 1.5) * STRUCK_SPEED_FACTOR * away;
}

void EntityEnemy::play_residual(AudioStreamPlayer2D*& sound) {
    if (!sound) return;
    AudioStreamPlayer2D* handed = sound;
    // Forgotten first: once handed over the node is no longer ours and frees itself.
    sound = nullptr;
    ResidualSFX::new_from_existing(handed, get_parent());
}

void EntityEnemy::hitbox_check() {
    Node2D* body = get_player_body();
    // Runs on entry and again every step while the body stays, so the player is passed damage
    // repeatedly; any limit on that is up to take_damage_shove.
    if (!body || struck || stomped) return;
    if (auto* player = object_cast<PlayerCharacter>(body)) {
        // The shove is 1 when the player is to the right, -1 to the left and 0 at the same x, so
        // it points away from the enemy.
        player->take_damage_shove(1, int(sign_of(body->get_global_position().x - get_global_position().x)), this);
    }
}

int EntityEnemy::start_frame(int frame_count) const {
    if (frame_count <= 0) return 0;
    const Vector2 p = get_position();
    // Weighting y by pi separates mirrored places: (16, 0) gives 16 and (0, 16) about 50.27, where
    // a plain sum would give 16 for both.
    const double key = p.x + p.y * std::numbers::pi;
    uint64_t bits = 0;
    std::memcpy(&bits, &key, sizeof bits);
    // splitmix64 finaliser: every bit of the position reaches the low bits.
    bits ^= bits >> 30;
    bits *= 0xbf58476d1ce4e5b9ull;
    bits ^= bits >> 27;
    bits *= 0x94d049bb133111ebull;
    bits ^= bits >> 31;
    // The remainder is taken unsigned, so the result stays within 0 and frame_count - 1.
    return int(bits % uint64_t(frame_count));
}

void EntityEnemy::_on_HurtboxStomp_area_entered(Object* area) {
    // The base hook leaves `stomped` alone, so a subclass must set it for later stomps to be
    // ignored; multi_stomp lets them through regardless.
    if (!stomped || multi_stomp) _hurt_stomp(area);
}

void EntityEnemy::_on_HurtboxStrike_body_entered(Object* body) {
    if (_strike_check(body)) _hurt_struck(body);
}

void EntityEnemy::_on_Hitbox_body_entered(Object* body) {
    auto* node = object_cast<Node2D>(body);
    if (!node) return;
    // Only one body is remembered; a later arrival replaces it.
    player_body_ = node->get_instance_id();
    hitbox_check();
}

void EntityEnemy::_on_Hitbox_body_exited(Object* body) {
    // Another body leaving must not clear the one being tracked.
    if (body && body->get_instance_id() == player_body_) player_body_ = ObjectId();
}

void EntityEnemy::enemy_die() {
    // Without this a second call would drop the coins and smoke again.
    if (died_) return;
    died_ = true;
    if (Node* parent = get_parent()) {
        drop_coins(parent);
        leave_smoke(parent);
    }
    queue_free();
}

void EntityEnemy::drop_coins(Node* parent) {
    FlagServer* flags = FlagServer::of(*this);
    for (int id : _pickup_ids) {
        if (flags && flags->get_flag_state(id)) continue;  // collected on an earlier visit
        std::string error;
        // The local position is right here because the coin joins the same parent as the enemy.
        std::unique_ptr<CoinEntity> coin = CoinEntity::make_dropped(id, get_position(), &error);
        if (!coin) {
            log_enemy_error(*this, "EntityEnemy.enemy_die: " + error);
            // Gives up on the remaining coins too, but enemy_die still goes on to the smoke and
            // the removal.
            return;
        }
        // The move below empties the unique_ptr, so the raw pointer is kept for the throw.
        CoinEntity* thrown = coin.get();
        parent->add_child(std::move(coin));
        // Thrown once in the tree: the throw draws from the game's generator, found there.
        thrown->pop_velocity();
    }
}

void EntityEnemy::leave_smoke(Node* parent) {
    std::string error;
    std::unique_ptr<Node> smoke = load_scene(SmokePoof::SCENE, ResourceCache::get(), &error);
    if (!smoke) {
        // A smoke scene that fails to load is only logged; the enemy is still removed.
        log_enemy_error(*this, "EntityEnemy.enemy_die: " + error);
        return;
    }
    if (auto* smoke_2d = object_cast<Node2D>(smoke.get())) smoke_2d->set_position(get_position());
    parent->add_child(std::move(smoke));
}

}  // namespace pello
