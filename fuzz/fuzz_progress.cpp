// Reads arbitrary text as the player's progress file. Whatever it holds, the progress it
// leaves must write out and read back, without a problem, to the same progress.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/json.h"
#include "fuzz/fuzz_game.h"
#include "game/classes/global/game_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    fuzz::set_up_process();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Json> doc = parse_json(text, "progress.json");
    if (!doc) return 0;
    std::string problems;
    const GameProgress read = GameProgress::from_json(*doc, "progress.json", &problems);
    const std::string written = read.to_text();
    const std::optional<Json> reread = parse_json(written, "written progress");
    if (!reread) __builtin_trap();
    std::string again_problems;
    const GameProgress again = GameProgress::from_json(*reread, "written progress", &again_problems);
    if (!again_problems.empty() || !(again == read) || again.to_text() != written) __builtin_trap();
    read.shine_total();
    return 0;
}
