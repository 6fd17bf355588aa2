#pragma once
// Random: a seedable PCG32 generator (O'Neill's pcg32, XSH-RR output). The same seed gives the
// same sequence on every machine, which replays and determinism tests rely on. Each user
// owns its generator; there is no global one.

#include <cstdint>

namespace pello {

class Random {
public:
    // Seeded with 0 until seed() is called, so an unseeded run is still reproducible.
    Random() { seed(0); }
    explicit Random(uint64_t seed_value) { seed(seed_value); }

    // Restarts the sequence from `seed_value`.
    void seed(uint64_t seed_value);
    uint64_t get_seed() const { return seed_; }

    // Uniform over all 32-bit values.
    uint32_t randi();
    // Uniform in [0, 1).
    double randf();
    // Uniform in [from, to); from when they are equal.
    double randf_range(double from, double to);
    // Uniform in [from, to], both ends included; the ends may come in either order.
    int64_t randi_range(int64_t from, int64_t to);
    // Normally distributed (Box-Muller).
    double randfn(double mean = 0, double deviation = 1);

    // Generator state, to save and restore a sequence position.
    uint64_t get_state() const { return state_; }
    void set_state(uint64_t state) { state_ = state; }

private:
    uint64_t state_ = 0;
    uint64_t seed_ = 0;
    // The stream selector; fixed, so a seed alone decides the sequence.
    static constexpr uint64_t INCREMENT = 1442695040888963407ull;
};

}  // namespace pello
