#pragma once
// A hash of everything the walker scene does over a number of steps: every walker's position
// after each step and every area event in delivery order. Physics changes meant to be pure
// speed-ups must leave it unchanged; the physics tests pin it, and the physics_scene_hash
// tool prints it for other scene sizes.

#include <cstdint>
#include <cstring>

#include "bench/physics/walker_scene.h"

namespace pello::bench {

struct SceneHash {
    uint64_t positions = 0;
    uint64_t events = 0;
    uint64_t event_count = 0;
};

// FNV-1a over the bytes of each value.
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

inline SceneHash hash_walker_scene(int walkers, int steps) {
    Scene scene(walkers);
    Fnv positions, events;
    uint64_t event_count = 0;
    for (int s = 0; s < steps; ++s) {
        scene.step([&](const AreaEvent& e) {
            events.add(uint64_t{e.area.index} << 32 | e.other.index);
            events.add(uint64_t{e.entered} << 1 | uint64_t{e.other_is_area});
            ++event_count;
        });
        for (const Walker& w : scene.walkers) {
            Vector2 p = scene.space.get_transform(w.body).origin;
            positions.add(p.x);
            positions.add(p.y);
        }
    }
    return {positions.h, events.h, event_count};
}

}  // namespace pello::bench
