/*
 * Opens a nozzle box once, on contact with an area whose parent is the player. The contact handler
 * releases the pickup, records the nozzle as collected and pushes the player; the picture's
 * animation_finished signal then takes the box from bounce to open to deletion. nozzle_label links
 * these steps, as its text completes both animation names and the pickup's scene path, and an
 * empty label marks a nozzle the box cannot give.
 */
#include "game/classes/pickup/aquapak_box/aquapak_box.h"

#include <memory>

#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/packed_scene.h"
#include "engine/core/resource_cache.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"

namespace pello {

void AquapakBox::bind(ClassBinder<AquapakBox>& b) {
    b.field("nozzle", &AquapakBox::nozzle)
        .method("_on_area_entered", &AquapakBox::_on_area_entered)
        .method("_on_animation_finished", &AquapakBox::_on_animation_finished);
}

std::string AquapakBox::nozzle_label(int nozzle) {
    switch (nozzle) {
        case Singleton::HOVER: return "hover";
        case Singleton::ROCKET: return "rocket";
        case Singleton::TURBO: return "turbo";
        default: return "";
    }
}

std::string AquapakBox::pickup_scene(int nozzle) {
    const std::string label = nozzle_label(nozzle);
    return label.empty() ? "" : "res://classes/pickup/aquapak_box/aquapak_pickup_" + label + ".scene";
}

AnimatedSprite* AquapakBox::sprite() const { return object_cast<AnimatedSprite>(get_node_or_null("AnimatedSprite")); }

// A box with an invalid nozzle is reported but still connected; it plays no animation here and is
// refused later in _on_area_entered.
void AquapakBox::_ready() {
    if (nozzle_label(nozzle).empty()) {
        if (Singleton* s = Singleton::of(*this)) {
            s->log_msg("Invalid nozzle type!", Singleton::ERROR);
        } else {
            log_error("AquapakBox " + get_name() + ": Invalid nozzle type!");
        }
    }
    if (AnimatedSprite* pic = sprite()) {
        if (!nozzle_label(nozzle).empty()) pic->play("stand_" + nozzle_label(nozzle));
        pic->connect("animation_finished", this, "_on_animation_finished");
    }
    connect("area_entered", this, "_on_area_entered");
}

void AquapakBox::_on_area_entered(Object* area) {
    auto* node = object_cast<Node>(area);
    auto* player = node ? object_cast<PlayerCharacter>(node->get_parent()) : nullptr;
    // Negative y is upward, so a vel.y of -3 or exactly -2 is turned away, while -1.5 or any fall
    // opens the box.
    if (!player || opened_ || player->vel.y <= MAX_RISE) return;
    // A box with no nozzle to give stays shut rather than handing out nothing.
    if (nozzle_label(nozzle).empty()) return;
    // Set before the rest so that a second contact during the bounce cannot release another
    // pickup.
    opened_ = true;
    if (AnimatedSprite* pic = sprite()) pic->play("bounce_" + nozzle_label(nozzle));
    release_pickup();
    // Nozzles count from 1 and the array from 0, so nozzle 3 fills slot 2. The label check above
    // keeps the index in range.
    player->pack.collected_nozzles[size_t(nozzle - 1)] = true;
    player->vel.y = BUMP_VEL_Y;
    Node* open = get_node_or_null("Open");
    // The sound node may be of either player kind, so both casts are tried.
    if (auto* p2 = object_cast<AudioStreamPlayer2D>(open)) p2->play();
    if (auto* p = object_cast<AudioStreamPlayer>(open)) p->play();
    set_monitoring(false);
    // Without a picture there is no animation to wait for.
    if (!sprite()) queue_free();
}

// A failure here is only logged: the caller still records the nozzle, pushes the player and plays
// the opening.
void AquapakBox::release_pickup() {
    Node* parent = get_parent();
    if (!parent) return;
    std::string error;
    auto scene = ResourceCache::get().load_as<PackedScene>(pickup_scene(nozzle), &error);
    std::unique_ptr<Node> made = scene ? scene->instantiate(&error) : nullptr;
    auto* carrier = object_cast<Node2D>(made.get());
    if (!carrier) {
        log_error("AquapakBox " + get_name() + ": cannot make the nozzle pickup: " + error);
        return;
    }
    // The pickup becomes a sibling of the box, so the box's local position is valid for it, and it
    // stays when the box is deleted.
    carrier->set_position(get_position() + Vector2(0, PICKUP_DROP_Y));
    parent->add_child_deferred(std::move(made));
}

// The end of any animation other than this nozzle's bounce or open is ignored, so the standing
// picture never removes the box.
void AquapakBox::_on_animation_finished() {
    AnimatedSprite* pic = sprite();
    if (!pic) return;
    const std::string label = nozzle_label(nozzle);
    if (pic->get_animation() == "bounce_" + label) {
        pic->play("open_" + label);
    } else if (pic->get_animation() == "open_" + label) {
        queue_free();
    }
}

}  // namespace pello
