/*
 * Converts the state a run starts from into JSON and back: coin totals, warp position, the player
 * data carried between scenes, the random generator and the flags. capture and apply mirror each
 * other key by key, so a field added to one needs the same key and a matching type in the other.
 * apply reads with at and get, which throw on a missing key or a wrong type, and the catch turns
 * that into an error text and false.
 */
#include "game/classes/global/run_start_state.h"

#include <cmath>

#include "game/classes/global/flag_server.h"
#include "game/classes/global/singleton.h"

namespace pello {

namespace {

// JSON has no number for NaN or infinity, so such a position is stored as null, which apply turns
// back into no_position.
Json place(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y) ? Json::array({p.x, p.y}) : Json(nullptr); }

}  // namespace

Json RunStartState::capture(const Singleton& s, const FlagServer& flags) {
    Json out = Json::object();
    out["coin_total"] = s.coin_total;
    out["red_coin_total"] = s.red_coin_total;
    out["meter_progress"] = s.meter_progress;
    out["classic"] = s.classic;
    out["warp_location"] = place(s.warp_location);
    if (s.warp_data) {
        const InterSceneData& d = *s.warp_data;
        out["player"] = {{"facing_direction", d.facing_direction}, {"hp", d.hp},
                         {"coins_toward_health", d.coins_toward_health},
                         {"collected_nozzles", d.collected_nozzles}, {"current_nozzle", d.current_nozzle},
                         {"water", d.water}, {"aquapak_power", d.aquapak_power}};
    } else {
        // An explicit null records that no player data was carried over, and apply then resets
        // warp_data.
        out["player"] = nullptr;
    }
    out["rng_state"] = s.rng.get_state();
    out["flag_counter"] = flags._assign_id;
    Json rooms = Json::object();
    for (const auto& [room, states] : flags._flag_dict) rooms[room] = states;
    out["flags"] = std::move(rooms);
    return out;
}

bool RunStartState::apply(const Json& start, Singleton& s, FlagServer& flags, std::string* error) {
    try {
        s.coin_total = start.at("coin_total").get<int>();
        s.red_coin_total = start.at("red_coin_total").get<int>();
        s.meter_progress = start.at("meter_progress").get<double>();
        s.classic = start.at("classic").get<bool>();
        const Json& at = start.at("warp_location");
        s.warp_location = at.is_null() ? Singleton::no_position() : Vector2(at.at(0).get<double>(), at.at(1).get<double>());
        const Json& p = start.at("player");
        if (p.is_null()) {
            s.warp_data.reset();
        } else {
            // Filled completely before it is assigned, so a bad field cannot leave warp_data half
            // read.
            InterSceneData d;
            d.facing_direction = p.at("facing_direction").get<int>();
            d.hp = p.at("hp").get<int>();
            d.coins_toward_health = p.at("coins_toward_health").get<int>();
            d.collected_nozzles = p.at("collected_nozzles").get<std::array<bool, 3>>();
            d.current_nozzle = p.at("current_nozzle").get<int>();
            d.water = p.at("water").get<double>();
            d.aquapak_power = p.at("aquapak_power").get<double>();
            s.warp_data = d;
        }
        s.rng.set_state(start.at("rng_state").get<uint64_t>());
        flags._assign_id = start.at("flag_counter").get<int>();
        // Emptied first, so rooms that the recorded start does not list keep no flags from the
        // present game.
        flags._flag_dict.clear();
        for (const auto& [room, states] : start.at("flags").items()) flags._flag_dict[room] = states.get<std::vector<bool>>();
    } catch (const std::exception& e) {
        *error = std::string("the start state does not fit this game: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace pello
