#pragma once
// A sound effect described by synthesis parameters (".sfx" files).
//
// A sound is one or more layers mixed together; each layer is a single oscillator with an
// envelope, pitch movement and filters. Units are chosen to be read by a person: seconds,
// hertz, octaves per second, semitones. Every key and its default is listed in
// docs/content.md; `SfxParams::parse` rejects unknown keys and values out of range.

#include <string>
#include <string_view>
#include <vector>

#include "tools/content/source_error.h"

namespace pello {

enum class SfxWave { square, saw, triangle, sine, noise };

struct SfxLayer {
    SfxWave wave = SfxWave::square;
    double volume = 0.5;        // 0..1 peak level
    double delay = 0;           // seconds of silence before the layer starts
    double attack = 0;          // seconds rising from silence to full level
    double sustain = 0.1;       // seconds at full level
    double punch = 0;           // 0..1 extra level at the start of the sustain, fading across it
    double decay = 0.2;         // seconds falling back to silence
    double freq = 440;          // starting pitch, Hz (noise: how fast the noise changes)
    double freq_limit = 0;      // the layer stops when a falling pitch drops below this, Hz
    double slide = 0;           // pitch change, octaves per second
    double delta_slide = 0;     // change of the slide, octaves per second per second
    double vibrato_depth = 0;   // semitones
    double vibrato_speed = 0;   // Hz
    double arp_semitones = 0;   // jump in pitch ...
    double arp_time = 0;        // ... this many seconds in (0 = never)
    double duty = 0.5;          // square wave: fraction of the period spent high, 0..1
    double duty_sweep = 0;      // change of the duty per second
    double repeat = 0;          // seconds: pitch, arpeggio and duty restart this often (0 = never)
    double lowpass = 0;         // cutoff Hz (0 = off)
    double lowpass_sweep = 0;   // octaves per second
    double resonance = 0;       // 0..0.95
    double highpass = 0;        // cutoff Hz (0 = off)
    double highpass_sweep = 0;  // octaves per second
    int seed = 1;               // noise sequence

    double length() const { return delay + attack + sustain + decay; }
};

struct SfxParams {
    // Longer sounds are a typo in a time field; ten seconds covers every effect we make.
    static constexpr double MAX_LENGTH = 10.0;

    std::vector<SfxLayer> layers;

    // "layer" lines start further layers; keys before the first one go to the first layer.
    bool parse(std::string_view text, const std::string& file, SourceError& error);

    // Applies one "KEY VALUE" line to a layer; music instruments share these keys.
    static bool apply_key(SfxLayer& layer, const std::vector<std::string>& words, std::string& message);
};

}  // namespace pello
