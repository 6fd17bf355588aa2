// Reads arbitrary text as the key-bindings file. Whatever it holds, the bindings it leaves
// must write out and read back, without a problem, to the same file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_map.h"
#include "engine/io/json.h"
#include "fuzz/fuzz_game.h"
#include "game/classes/global/input_bindings.h"
#include "game/classes/global/singleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    // Loaded on the first input and not changed afterwards, so each input starts from the
    // project's own bindings.
    static const InputMap project = [] {
        fuzz::set_up_process();
        InputMap map;
        if (!map.load_from_file("res://project/input_map.json")) __builtin_trap();
        return map;
    }();
    InputMap map = project;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Json> doc = parse_json(text, "fuzz");
    if (!doc) return 0;
    std::string problems;
    // The result and the problems go unchecked here, since arbitrary text may well be faulty; what
    // counts is the map it leaves.
    input_bindings_from_json(map, Singleton::WHITELISTED_ACTIONS, *doc, true, &problems);
    const std::string written = input_bindings_to_json(map, Singleton::WHITELISTED_ACTIONS);
    const std::optional<Json> reread = parse_json(written, "fuzz written");
    if (!reread) __builtin_trap();
    // Starts from the project's bindings rather than from the map just written, so a changed
    // binding missing from the text would show up as a difference below.
    InputMap again = project;
    std::string again_problems;
    if (!input_bindings_from_json(again, Singleton::WHITELISTED_ACTIONS, *reread, true, &again_problems))
        __builtin_trap();
    // The second text must match the first byte for byte, order included.
    if (input_bindings_to_json(again, Singleton::WHITELISTED_ACTIONS) != written) __builtin_trap();
    return 0;
}
