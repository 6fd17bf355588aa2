// Opens arbitrary bytes as a level file in the level designer, as opening a file does, and
// test-plays what was read for a few steps with the real game objects, then goes back to
// the editor.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_game.h"
#include "game/classes/serializers/serializer.h"
#include "game/scenes/menus/level_designer/ld_main.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    fuzz::FuzzGame& game = fuzz::FuzzGame::fresh("scenes/menus/level_designer/level_designer");
    auto* main = dynamic_cast<LdMain*>(game.tree.get_current_scene());
    if (!main) __builtin_trap();
    game.step(1);
    if (!main->load_bytes(Bytes(data, data + size))) return 0;
    game.step(1);
    if (main->start_test_play()) game.step(3);
    return 0;
}
