#pragma once
// 32-bit hashes of text. djb2 (h = h * 33 + c, from 5381) is the text hash the game's data
// relies on (stable across runs and machines), so it must not change.

#include <cstdint>
#include <string_view>

namespace pello {

constexpr uint32_t hash_djb2(std::string_view text) {
    uint32_t h = 5381;
    for (char c : text) h = h * 33u + uint8_t(c);
    return h;
}

// The text hash: djb2.
constexpr uint32_t hash_text(std::string_view text) { return hash_djb2(text); }

// Mixes a value into a running hash (for hashing state in determinism checks).
constexpr uint32_t hash_combine(uint32_t seed, uint32_t value) {
    return seed ^ (value + 0x9e3779b9u + (seed << 6) + (seed >> 2));
}

}  // namespace pello
