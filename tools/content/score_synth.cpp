/*
 * Lays every note of every track into one buffer exactly as long as the loop, rendering each
 * through SfxSynth with its instrument's layer. Sums are left unclipped until all the tracks are
 * in, then scaled and clamped once.
 */
#include "tools/content/score_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/content/sfx_synth.h"

namespace pello {

std::vector<float> ScoreSynth::render(const MusicScore& score) {
    const int loop_steps = score.loop_steps();
    const double step = score.step_seconds();
    const size_t total = static_cast<size_t>(std::llround(loop_steps * step * SfxSynth::SAMPLE_RATE));
    std::vector<float> mix(total, 0.0f);
    if (total == 0) return mix;

    for (const ScoreTrack& track : score.tracks) {
        // A track of zero steps would never advance the repeat loop below.
        if (track.steps == 0) continue;
        const SfxLayer& voice = score.instruments[static_cast<size_t>(track.instrument)].voice;
        for (int repeat_start = 0; repeat_start < loop_steps; repeat_start += track.steps) {
            for (const ScoreNote& note : track.notes) {
                const int first = repeat_start + note.step;
                // Drops notes of a last, partial repeat. Leaving the loop instead of skipping one
                // note needs the notes in ascending step order.
                if (first >= loop_steps) break;
                SfxLayer layer = voice;
                layer.delay = 0;
                if (note.freq > 0) layer.freq = note.freq;
                // The attack counts as part of the note: 0.25 s with an attack of 0.05 s leaves
                // 0.2 s of sustain.
                layer.sustain = std::max(0.0, note.length * step - layer.attack);
                std::vector<float> samples = SfxSynth::render_layer(layer);
                // Computed from the absolute step, so rounding errors do not add up along the
                // loop.
                const size_t start = static_cast<size_t>(std::llround(first * step * SfxSynth::SAMPLE_RATE));
                for (size_t i = 0; i < samples.size(); ++i)
                    mix[(start + i) % total] += samples[i] * static_cast<float>(track.volume);
            }
        }
    }
    for (float& s : mix) s = std::clamp(s * static_cast<float>(score.volume), -1.0f, 1.0f);
    return mix;
}

}  // namespace pello
