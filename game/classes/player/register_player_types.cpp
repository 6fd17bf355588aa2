/*
 * Registers the player's classes with ClassDB one by one; this has to run before a scene that
 * names one of them is loaded, and a new class meant for scene files needs its own line here.
 */
#include "game/classes/player/register_player_types.h"

#include "engine/core/class_db.h"
#include "game/classes/player/aquapak_spray_renderer.h"
#include "game/classes/player/aquapak_sprite.h"
#include "game/classes/player/character_sprite.h"
#include "game/classes/player/ground_pound_stars.h"
#include "game/classes/player/player_camera.h"
#include "game/classes/player/player_character.h"

namespace pello {

void register_player_types() {
    ClassDB::register_class<PlayerCharacter>();
    ClassDB::register_class<CharacterSprite>();
    ClassDB::register_class<AquapakSprite>();
    ClassDB::register_class<AquapakSprayRenderer>();
    ClassDB::register_class<PlayerCamera>();
    ClassDB::register_class<GroundPoundStars>();
}

}  // namespace pello
