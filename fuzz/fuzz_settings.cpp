// Reads arbitrary text as the player's settings file. Whatever it holds, the options it
// leaves must write out and read back, without a problem, to the same options.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/json.h"
#include "fuzz/fuzz_game.h"
#include "game/classes/global/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    fuzz::set_up_process();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Json> doc = parse_json(text, GameSettings::PATH);
    if (!doc) return 0;
    std::string problems;
    const GameSettings read = GameSettings::from_json(*doc, GameSettings{}, GameSettings::PATH, &problems);
    const std::string written = read.to_text();
    const std::optional<Json> reread = parse_json(written, "written settings");
    if (!reread) __builtin_trap();
    std::string again_problems;
    const GameSettings again = GameSettings::from_json(*reread, GameSettings{}, GameSettings::PATH, &again_problems);
    if (!again_problems.empty() || !(again == read) || again.to_text() != written) __builtin_trap();
    return 0;
}
