// Runs arbitrary text as developer console lines (one command a line), in a room with the
// player, stepping the game after each as a player typing them would.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_game.h"
#include "game/classes/console/console.h"
#include "game/classes/global/singleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    fuzz::FuzzGame& game = fuzz::FuzzGame::fresh("tests/console/room");
    Singleton* singleton = Singleton::of(*game.tree.get_root());
    Console* console = singleton ? dynamic_cast<Console*>(singleton->console()) : nullptr;
    if (!console) __builtin_trap();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (int lines = 0; start <= text.size() && lines < 16; ++lines) {
        const size_t end = std::min(text.find('\n', start), text.size());
        console->run_command(std::string(text.substr(start, end - start)));
        game.step(2);
        start = end + 1;
    }
    return 0;
}
