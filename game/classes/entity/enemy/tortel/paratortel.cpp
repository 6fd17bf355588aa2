/*
 * Shows a picture with two sensor areas and trades it, once, for a real enemy. `_ready` finds the
 * areas, makes a spare Tortel and a spare shell, and sets the colour, flip and starting frame.
 * After that a body entering an area leads to `lose_wings`, `become_shell`, damage or nothing, and
 * `used_` makes the first change final. Each change hands its spare to the parent by a deferred
 * call and turns both areas off.
 */
#include "game/classes/entity/enemy/tortel/paratortel.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/area_2d.h"
#include "game/classes/entity/enemy/tortel/shell_palette.h"
#include "game/classes/entity/enemy/tortel/tortel.h"
#include "game/classes/entity/enemy/tortel/tortel_shell.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"

namespace pello {

namespace {

// Returns null when the scene fails to load or its root is not a T, so the result must be tested
// before use.
template <class T>
std::unique_ptr<T> make_from_scene(const Node& where, const char* scene) {
    std::string error;
    std::unique_ptr<Node> made = load_scene(scene, ResourceCache::get(), &error);
    if (made && !object_cast<T>(made.get())) error = std::string(scene) + " has the wrong root kind";
    if (!made || !object_cast<T>(made.get())) {
        if (Singleton* s = Singleton::of(where)) s->log_msg("Paratortel: " + error, Singleton::ERROR);
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(made.release()));
}

// Any stable hash of the position will do: neighbours just must not flap in step.
int position_frame(Vector2 p, int count) {
    const double key = p.x + p.y * std::numbers::pi;
    uint64_t bits = 0;
    std::memcpy(&bits, &key, sizeof bits);
    // Small whole numbers stored as doubles, such as 16.0, have only zeros in their low bits, so
    // the high bits are folded down before the remainder is taken. Position (0, 0) stays 0
    // throughout and gives frame 0.
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdull;
    bits ^= bits >> 33;
    return int(bits % uint64_t(count));
}

}  // namespace

// Defined here because the header only declares Tortel and TortelShell, and the unique_ptr members
// need the complete types to delete them.
Paratortel::Paratortel() = default;
Paratortel::~Paratortel() = default;

void Paratortel::bind(ClassBinder<Paratortel>& b) {
    b.property("disabled", &Paratortel::get_disabled, &Paratortel::set_disabled)
        .field("mirror", &Paratortel::mirror)
        .field("color", &Paratortel::color)
        .method("_on_TopCollision_body_entered", &Paratortel::_on_TopCollision_body_entered)
        .method("_on_Damage_body_entered", &Paratortel::_on_Damage_body_entered);
}

void Paratortel::set_disabled(bool value) {
    disabled_ = value;
    apply_disabled();
}

// Runs from the setter and again at the end of `_ready`, since a setter called earlier finds the
// areas still null. After use it does nothing, so enabling cannot wake the areas again.
void Paratortel::apply_disabled() {
    if (used_) return;
    for (Area2D* area : {damage_, top_}) {
        if (area) area->set_monitoring(!disabled_);
    }
    set_playing(!disabled_);
}

void Paratortel::_ready() {
    SheetSprite::_ready();
    damage_ = object_cast<Area2D>(get_node_or_null("Damage"));
    top_ = object_cast<Area2D>(get_node_or_null("TopCollision"));
    kick_ = object_cast<AudioStreamPlayer2D>(get_node_or_null("Kick"));
    if (top_) top_->connect("body_entered", this, "_on_TopCollision_body_entered");
    if (damage_) damage_->connect("body_entered", this, "_on_Damage_body_entered");
    tortel_ = make_from_scene<Tortel>(*this, TORTEL_SCENE);
    shell_ = make_from_scene<TortelShell>(*this, TortelShell::SCENE);
    ShellPalette::apply(this, ShellPalette::from_name(color));
    set_flip_h(mirror);
    set_frame(position_frame(get_position(), FRAME_COUNT));
    apply_disabled();
}

void Paratortel::_on_TopCollision_body_entered(Object* body) {
    auto* node = object_cast<Node2D>(body);
    auto* player = object_cast<PlayerCharacter>(body);
    if (!node || used_) return;
    if (player && player->is_spinning()) {
        become_shell(node);
        return;
    }
    // A body that is not a player counts as speed 0 and so lands. For a player, 3 (falling) and
    // -1.5 pass the test; -2 and -5 do not.
    const double vel_y = player ? player->vel.y : 0;
    if (vel_y > -LAND_MAX_RISE) lose_wings(node);
}

void Paratortel::_on_Damage_body_entered(Object* body) {
    auto* node = object_cast<Node2D>(body);
    auto* player = object_cast<PlayerCharacter>(body);
    if (!node || !player || used_) return;
    if (player->is_diving(true)) return;
    if (player->is_spinning()) {
        become_shell(node);
        return;
    }
    // The shove points away from the centre, so a player exactly in line with it has no direction
    // and takes no damage.
    const double dx = node->get_global_position().x - get_global_position().x;
    if (dx != 0) player->take_damage_shove(1, dx < 0 ? -1 : 1);
}

void Paratortel::lose_wings(Node2D* body) {
    used_ = true;
    if (kick_) {
        // The hidden node stays until the sound ends, because freeing it now would take its sound
        // player along.
        kick_->connect("finished", this, [this](const Array&) { queue_free(); });
        kick_->play();
    } else {
        queue_free();
    }
    auto* player = object_cast<PlayerCharacter>(body);
    if (tortel_) {
        // The global height difference brings the body's height into the parent's coordinates:
        // with own y 100 and a body 20 higher, 100 - 20 + 33 = 113.
        tortel_->set_position(Vector2(get_position().x, get_position().y + (body->get_global_position().y - get_global_position().y) + TORTEL_DROP));
        // Copies the player's speed from before the bounce, so this must stay ahead of the lines
        // that change it.
        tortel_->vel.y = player ? player->vel.y : 0;
        tortel_->mirror = mirror;
        tortel_->color = ShellPalette::from_name(color);
        if (Node* parent = get_parent()) parent->add_child_deferred(std::move(tortel_));
    }
    if (player) {
        player->vel.y = -WING_BOUNCE;
        player->vel.x *= WING_BOOST;
    }
    stop_noticing();
    set_visible(false);
}

void Paratortel::become_shell(Node2D* body) {
    used_ = true;
    if (kick_) kick_->play();
    auto* player = object_cast<PlayerCharacter>(body);
    if (player) player->vel.y = -SHELL_BOUNCE;
    if (shell_) {
        shell_->set_position(get_position() + Vector2(0, SHELL_DROP));
        // Set before the shell is added, because it reads its colour when it becomes ready.
        shell_->color = ShellPalette::from_name(color);
        const bool from_left = body->get_global_position().x < get_global_position().x;
        shell_->vel.x = from_left ? TortelShell::SPEED : -TortelShell::SPEED;
        if (Node* parent = get_parent()) parent->add_child_deferred(std::move(shell_));
    }
    stop_noticing();
    call_deferred([this] { set_visible(false); });
}

void Paratortel::stop_noticing() {
    for (Area2D* area : {damage_, top_}) {
        if (area) area->set_monitoring(false);
    }
}

}  // namespace pello
