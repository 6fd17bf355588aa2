/*
 * Copies the player's lasting values out of its properties by name and later sets them on a player
 * again. Both functions name the same properties, so a new one belongs in both.
 */
#include "game/classes/global/inter_scene_data.h"

namespace pello {

InterSceneData InterSceneData::from_player(const Object& player) {
    InterSceneData d;
    d.facing_direction = int(player.get("facing_direction").as_int());
    d.hp = int(player.get("hp").as_int());
    d.coins_toward_health = int(player.get("coins_toward_health").as_int());
    // Kept in a local so that the array reference below stays valid through the loop.
    const Variant nozzles_value = player.get("collected_nozzles");
    const Array& nozzles = nozzles_value.as_array();
    // Stops at the shorter of the two; slots the player's array lacks stay false.
    for (size_t i = 0; i < d.collected_nozzles.size() && i < nozzles.size(); ++i) {
        d.collected_nozzles[i] = nozzles[i].as_bool();
    }
    d.current_nozzle = int(player.get("current_nozzle").as_int());
    d.water = player.get("water").as_real();
    d.aquapak_power = player.get("aquapak_power").as_real();
    return d;
}

void InterSceneData::apply_to(Object& player) const {
    player.set("facing_direction", facing_direction);
    player.set("hp", hp);
    player.set("coins_toward_health", coins_toward_health);
    player.set("collected_nozzles", Array{collected_nozzles[0], collected_nozzles[1], collected_nozzles[2]});
    player.set("current_nozzle", current_nozzle);
    player.set("water", water);
    player.set("aquapak_power", aquapak_power);
}

}  // namespace pello
