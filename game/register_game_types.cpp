#include "game/register_game_types.h"

#include <memory>

#include "engine/core/class_db.h"
#include "engine/core/scene_tree.h"
#include "game/classes/console/console.h"
#include "game/classes/global/death_manager.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"
#include "game/gui/speedrun_timer.h"

namespace pello {

void register_game_types() {
    ClassDB::register_class<Singleton>();
    ClassDB::register_class<FlagServer>();
    ClassDB::register_class<DeathManager>();
    ClassDB::register_class<SpeedrunTimer>();
    ClassDB::register_class<Console>();
    ClassDB::register_class<PlayerCharacter>();
}

void install_game_globals(SceneTree& tree) {
    auto flags = std::make_unique<FlagServer>();
    flags->set_name("FlagServer");
    tree.add_global(std::move(flags));
    tree.add_global(std::make_unique<Singleton>());
}

}  // namespace pello
