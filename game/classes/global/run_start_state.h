#pragma once
// RunStartState: the game's values a run in a room starts from, as JSON for a replay's header,
// and back. They are what the room's objects read as they start: the coin totals, the
// carried player state and place (Singleton's warp_data and warp_location), every room's
// flags, the flag counter and the game-wide generator.

#include <string>

#include "engine/io/json.h"

namespace pello {

class Singleton;
class FlagServer;

struct RunStartState {
    static Json capture(const Singleton& singleton, const FlagServer& flags);
    // False with `error` naming the field when the JSON does not hold a start state.
    static bool apply(const Json& start, Singleton& singleton, FlagServer& flags, std::string* error);
};

}  // namespace pello
