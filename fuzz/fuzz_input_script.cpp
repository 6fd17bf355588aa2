// Reads arbitrary text as a runner input script (the --input file of a headless run) and
// plays it on a room with the player for a third of a second of game time: every press and release it
// can express must be refused with a message or played without fault.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/resource_cache.h"
#include "engine/platform/headless_runner.h"
#include "fuzz/fuzz_game.h"

constexpr int64_t STEPS = 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    static const std::string path = [] {
        fuzz::set_up_process();
        return std::string(std::getenv("PELLO_USER_DIR")) + "/fuzz.input";
    }();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    fuzz::FuzzGame& game = fuzz::FuzzGame::fresh("tests/enemies/knock_back");
    CommandLine options;
    options.headless = true;
    options.scene = "tests/enemies/knock_back";
    options.steps = STEPS;
    options.input_file = path;
    options.traces.push_back({"root/Main/Player", {"position", "velocity"}});
    std::ostringstream trace;
    HeadlessRunner runner(game.tree, ResourceCache::get(), trace);
    const int status = runner.run(options);
    // A run that started plays every step and prints a line for each.
    if (status == 0 && runner.get_steps_run() != STEPS) __builtin_trap();
    return 0;
}
