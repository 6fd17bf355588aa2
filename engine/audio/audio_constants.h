#pragma once
// Fixed figures of the mixer. Everything downstream (effect tunings, the null device's clock,
// the tests' expected frame counts) assumes these, so change them together.

#include <cstdint>

namespace pello {

// Output rate of the mixer. Streams at other rates are resampled while mixing. Effect delay
// lengths are tuned at this rate and scaled when it differs.
inline constexpr int MIX_RATE = 44100;
// Output is always interleaved stereo (left, right).
inline constexpr int MIX_CHANNELS = 2;
// Largest block mixed in one pass. Gain changes are ramped across one block, so this also
// bounds how long a volume change takes to settle (512 frames = 11.6 ms).
inline constexpr int MIX_BLOCK_FRAMES = 512;
// Voices beyond this are refused with an error: a runaway loop of play() calls must not
// exhaust the audio thread's time.
inline constexpr int MAX_VOICES = 256;
// Buses beyond this are refused; a layout never needs more than a handful.
inline constexpr int MAX_BUSES = 64;
// Volumes at or below this are treated as silence (the slider floor of most mixers).
inline constexpr double SILENCE_DB = -200.0;

}  // namespace pello
