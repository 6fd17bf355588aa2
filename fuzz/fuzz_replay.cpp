// Reads arbitrary bytes as a replay file. A file that is refused must say why; one that is
// taken must encode to bytes that read back to the same replay.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    std::string error;
    const std::optional<Replay> replay = parse_replay(std::span(data, size), "fuzz.replay", &error);
    if (!replay) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::vector<uint8_t> bytes = encode_replay(*replay);
    std::string again_error;
    const std::optional<Replay> again = parse_replay(bytes, "encoded.replay", &again_error);
    if (!again || encode_replay(*again) != bytes) __builtin_trap();
    if (again->steps != replay->steps || again->input_steps() != replay->input_steps()) __builtin_trap();
    return 0;
}
