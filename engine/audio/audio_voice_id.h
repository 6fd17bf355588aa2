#pragma once
// Handle of one playing sound in the mixer. A voice's slot is reused once the sound ends,
// with a new generation, so a handle kept after its sound ended never reaches a later one.

#include <cstdint>

namespace pello {

struct AudioVoiceId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;

    constexpr bool is_valid() const { return slot != UINT32_MAX; }
    constexpr bool operator==(const AudioVoiceId&) const = default;
};

}  // namespace pello
