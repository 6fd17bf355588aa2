/*
 * Every number comes from randi, which advances the 64-bit state by one step; the other methods
 * only shape its output. The number of draws a call makes is thus part of the reproducible
 * sequence.
 */
#include "engine/core/random.h"

#include <cmath>

#include "engine/math/math_funcs.h"

namespace pello {

void Random::seed(uint64_t seed_value) {
    seed_ = seed_value;
    state_ = 0;
    // With the state at 0, this draw just sets it to INCREMENT; the second one mixes in the seed
    // added between them.
    randi();
    state_ += seed_value;
    randi();
}

uint32_t Random::randi() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ull + INCREMENT;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Random::randf() { return randi() * (1.0 / 4294967296.0); }

double Random::randf_range(double from, double to) { return from + (to - from) * randf(); }

int64_t Random::randi_range(int64_t from, int64_t to) {
    if (from > to) std::swap(from, to);
    uint64_t span = uint64_t(to) - uint64_t(from) + 1;  // 0 means the whole 64-bit range
    if (span == 0) return int64_t((uint64_t(randi()) << 32) | randi());
    if (span <= 0xffffffffull) {
        // Rejection keeps the result unbiased for spans that do not divide 2^32.
        uint32_t s = uint32_t(span);
        // This is 2^32 mod s. For s = 6 it is 4, so draws 0 to 3 are rejected and the rest divide
        // evenly by 6.
        uint32_t limit = uint32_t(-s) % s;
        uint32_t r;
        do r = randi();
        while (r < limit);
        return from + int64_t(r % s);
    }
    uint64_t limit = uint64_t(-span) % span;
    uint64_t r;
    do r = (uint64_t(randi()) << 32) | randi();
    while (r < limit);
    return int64_t(uint64_t(from) + r % span);
}

double Random::randfn(double mean, double deviation) {
    double u1 = 1.0 - randf();  // (0, 1]: log stays finite
    double u2 = randf();
    return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(TAU * u2);
}

}  // namespace pello
