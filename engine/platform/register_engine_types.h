#pragma once
// Makes every engine node and resource kind known to ClassDB, so scene files can name them:
// the core's, then each module's that is part of this build. The game calls it once at
// start-up, before its own register_game_types(). Safe to repeat.

namespace pello {

void register_engine_types();

}  // namespace pello
