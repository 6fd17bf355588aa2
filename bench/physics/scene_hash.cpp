// Prints a hash of everything the walker scene does over a number of steps: every walker's
// position after each step and every area event in delivery order. Physics changes meant to
// be pure speed-ups must leave it unchanged:
//   physics_scene_hash [walkers=1000] [steps=300]

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/physics/walker_scene.h"

namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void add(uint64_t v) {
        for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
    }
    void add(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace pello;
    int walkers = argc > 1 ? std::atoi(argv[1]) : 1000;
    int steps = argc > 2 ? std::atoi(argv[2]) : 300;
    if (walkers < 1 || steps < 0) {
        std::fprintf(stderr, "physics_scene_hash: walkers must be at least 1 and steps not negative\n");
        return 2;
    }
    bench::Scene scene(walkers);
    Fnv positions, events;
    uint64_t event_count = 0;
    for (int s = 0; s < steps; ++s) {
        scene.step([&](const AreaEvent& e) {
            events.add(uint64_t{e.area.index} << 32 | e.other.index);
            events.add(uint64_t{e.entered} << 1 | uint64_t{e.other_is_area});
            ++event_count;
        });
        for (const bench::Walker& w : scene.walkers) {
            Vector2 p = scene.space.get_transform(w.body).origin;
            positions.add(p.x);
            positions.add(p.y);
        }
    }
    std::printf("walkers %d steps %d positions %016llx events %016llx (%llu)\n", walkers, steps,
                static_cast<unsigned long long>(positions.h), static_cast<unsigned long long>(events.h),
                static_cast<unsigned long long>(event_count));
    return 0;
}
