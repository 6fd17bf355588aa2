// Prints the walker scene's hash (bench/physics/scene_hash.h) for a scene size:
//   physics_scene_hash [walkers=1000] [steps=300]

#include <cstdio>
#include <cstdlib>

#include "bench/physics/scene_hash.h"

// Turns up to two positional counts into one walker scene run and prints its two hashes and event
// count on a line.
int main(int argc, char** argv) {
    using namespace pello;
    int walkers = argc > 1 ? std::atoi(argv[1]) : 1000;
    int steps = argc > 2 ? std::atoi(argv[2]) : 300;
    // Zero steps is allowed: both hashes then keep their FNV start value, with 0 events.
    if (walkers < 1 || steps < 0) {
        std::fprintf(stderr, "physics_scene_hash: walkers must be at least 1 and steps not negative\n");
        return 2;
    }
    // The 120 settling steps in Scene's constructor come on top of `steps` and are not hashed.
    bench::SceneHash hash = bench::hash_walker_scene(walkers, steps);
    std::printf("walkers %d steps %d positions %016llx events %016llx (%llu)\n", walkers, steps,
                static_cast<unsigned long long>(hash.positions), static_cast<unsigned long long>(hash.events),
                static_cast<unsigned long long>(hash.event_count));
    return 0;
}
