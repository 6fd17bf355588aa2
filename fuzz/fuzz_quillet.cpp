// Runs arbitrary text as a Quillet program in a small room, with its root node as "self" (as
// the editor's Run hands the program its button), then lets the room play on for a step
// with whatever the program made or moved.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_game.h"
#include "game/scenes/menus/visual_quillet/quillet_interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    fuzz::FuzzGame& game = fuzz::FuzzGame::fresh("tests/counter");
    Node* self = game.tree.get_current_scene();
    if (!self) __builtin_trap();
    {
        QuilletInterpreter interpreter;
        interpreter.set_output([](std::string_view) {});
        if (interpreter.interpret(std::string_view(reinterpret_cast<const char*>(data), size))) {
            interpreter.set_object_variable("self", self);
            interpreter.execute();
        }
    }
    game.step(1);
    return 0;
}
