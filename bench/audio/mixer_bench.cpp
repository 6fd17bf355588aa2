// Cost of mixing: 64 voices of different pitches through the game's bus layout with the
// water reverb and low-pass switched on, the worst case the game reaches (every sound
// underwater), and the common case of a song and one sound. Reported as CPU time per second
// of audio.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/audio_constants.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream_wav.h"

namespace pello {
namespace {

std::shared_ptr<AudioStreamWAV> tone(double hz, int rate) {
    std::vector<float> s(static_cast<size_t>(rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(0.1 * std::sin(2.0 * M_PI * hz * double(i) / rate));
    auto stream = AudioStreamWAV::from_samples(rate, 1, std::move(s));
    stream->set_loop(true);
    return stream;
}

void BM_Mix64VoicesThroughWaterEffects(benchmark::State& state) {
    AudioMixer mixer;
    if (!mixer.load_layout("res://project/audio_buses.json")) {
        state.SkipWithError("mixer layout did not load");
        return;
    }
    mixer.set_bus_effect_enabled(1, 0, true);
    mixer.set_bus_effect_enabled(2, 0, true);
    for (int i = 0; i < 64; ++i) {
        mixer.play(tone(220.0 + 10.0 * i, i % 2 ? 22050 : 44100),
                   {.pitch_scale = 0.8 + 0.01 * i, .bus = i % 3 ? "SFX" : "Music", .pan = (i % 5 - 2) * 0.4});
    }
    std::vector<float> out(size_t(MIX_RATE) * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), MIX_RATE);  // one second
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["cpu_per_audio_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix64VoicesThroughWaterEffects)->Unit(benchmark::kMillisecond);

// The common case: a song and one sound, the other voice slots idle. The mix must cost what
// the two voices cost, not what the idle slots would.
void BM_MixASongAndOneSound(benchmark::State& state) {
    AudioMixer mixer;
    if (!mixer.load_layout("res://project/audio_buses.json")) {
        state.SkipWithError("mixer layout did not load");
        return;
    }
    mixer.play(tone(220.0, 44100), {.bus = "Music"});
    mixer.play(tone(660.0, 22050), {.bus = "SFX"});
    std::vector<float> out(size_t(MIX_RATE) * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), MIX_RATE);  // one second
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["cpu_per_audio_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixASongAndOneSound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pello
