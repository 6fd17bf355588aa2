#pragma once
// Volume conversion and the positional falloff shared by the mixer and the players.

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_constants.h"

namespace pello {

// Gain of a volume: 0 dB is unity, -6 dB about half amplitude. Unlike the general
// db_to_linear, anything at or below SILENCE_DB and NaN give exact silence, so a bad value
// never reaches the mix.
inline double volume_db_to_gain(double db) {
    if (!(db > SILENCE_DB)) return 0.0;
    return std::pow(10.0, db / 20.0);
}

// Gain of a positional sound `distance` pixels from the listener: 1 at the listener, falling
// to 0 at `max_distance` along (1 - d / max)^exponent. A larger exponent falls off faster
// near the listener. Non-positive max distance means the sound is heard nowhere.
inline double distance_attenuation(double distance, double max_distance, double exponent) {
    if (!(max_distance > 0.0) || !(distance < max_distance)) return 0.0;
    double t = 1.0 - std::max(distance, 0.0) / max_distance;
    return std::pow(t, std::max(exponent, 0.0));
}

}  // namespace pello
