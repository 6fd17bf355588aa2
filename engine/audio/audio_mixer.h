#pragma once
// The mixer: buses with volumes and effect slots, and the voices playing into them.
//
// Design. Bus 0 is the master bus and its output is the mixer's output. Every other bus
// sends to a bus with a lower index, so mixing runs the buses from the last to the first
// and each bus is complete before it is processed, with no cycles possible. A block of at
// most MIX_BLOCK_FRAMES frames is mixed at a time: clear the bus buffers, add each playing
// voice into its bus, then process the buses downwards, each adding into its send bus.
//
// Threads. The game thread calls the setters and queries; an output device pulls `mix` on
// its own thread (or the game clock pulls it through the null device). One mutex guards
// the whole state, held for the length of one `mix` call, which for a device callback is a
// few milliseconds at most. Effect parameters are atomics on the effect objects and may be
// changed without the lock.
//
// Voices that reach the end of a non-looping stream are freed during mixing and their ids
// queued; `take_finished_voices` hands them to the game thread, which delivers "finished".
// A stopped voice is freed at once and never reported as finished.
//
// Misuse (a bus index out of range, an unknown bus name, a stale voice) prints one line
// naming the function and does nothing; queries then return a neutral value.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_effect.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/audio_voice_id.h"

namespace pello {

class AudioBusLayout;

// How a sound starts; every field can be changed later through the voice setters.
struct AudioPlayParams {
    double volume_db = 0.0;
    // 1 plays at the recorded speed; 2 an octave higher and twice as fast.
    double pitch_scale = 1.0;
    // Name of the bus; an unknown name plays on the master bus (with a message).
    std::string bus = "Master";
    // Seconds into the stream to start from.
    double from_position = 0.0;
    // -1 left .. 1 right.
    double pan = 0.0;
    // Linear gain 0..1 on top of the volume (distance falloff).
    double attenuation = 1.0;
    bool paused = false;
};

class AudioMixer {
public:
    // A mixer with the master bus "Master" alone.
    AudioMixer();
    ~AudioMixer();

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // ---- Buses ----
    int get_bus_count() const;
    // -1 when there is no bus of that name.
    int get_bus_index(std::string_view name) const;
    std::string get_bus_name(int bus) const;
    // Adds a bus at the end, feeding `send` (which must exist). Returns its index, or -1.
    int add_bus(std::string_view name, std::string_view send = "Master");
    // Replaces every bus (and its effects) by the layout's; voices keep their bus by name.
    void set_layout(const AudioBusLayout& layout);
    // Reads a layout file (see AudioBusLayout) and applies it. On error the current buses
    // stay as they are and false is returned.
    bool load_layout(std::string_view path, std::string* error = nullptr);

    void set_bus_volume_db(int bus, double db);
    double get_bus_volume_db(int bus) const;
    void set_bus_mute(int bus, bool mute);
    bool is_bus_mute(int bus) const;
    // Routes `bus` into `send`, which must come before it.
    void set_bus_send(int bus, std::string_view send);
    std::string get_bus_send(int bus) const;

    // ---- Effect slots ----
    // Inserts `effect` at `at` (-1 or past the end appends) with fresh state.
    void add_bus_effect(int bus, std::shared_ptr<AudioEffect> effect, int at = -1, bool enabled = true);
    // Removes the slot and its state; the effect object lives on with whoever holds it.
    void remove_bus_effect(int bus, int effect);
    int get_bus_effect_count(int bus) const;
    std::shared_ptr<AudioEffect> get_bus_effect(int bus, int effect) const;
    // A disabled effect is skipped and keeps its state as it was.
    void set_bus_effect_enabled(int bus, int effect, bool enabled);
    bool is_bus_effect_enabled(int bus, int effect) const;

    // ---- Voices ----
    // Starts `stream`. Returns an invalid id (with a message) for a null stream or when
    // MAX_VOICES are playing.
    AudioVoiceId play(std::shared_ptr<const AudioStream> stream, const AudioPlayParams& params = {});
    void stop(AudioVoiceId voice);
    // True while the voice exists: playing or paused, not yet ended or stopped.
    bool is_voice_active(AudioVoiceId voice) const;
    void set_voice_paused(AudioVoiceId voice, bool paused);
    bool is_voice_paused(AudioVoiceId voice) const;
    void set_voice_volume_db(AudioVoiceId voice, double db);
    void set_voice_pitch_scale(AudioVoiceId voice, double pitch_scale);
    void set_voice_pan(AudioVoiceId voice, double pan);
    void set_voice_attenuation(AudioVoiceId voice, double attenuation);
    void set_voice_bus(AudioVoiceId voice, std::string_view bus);
    // Seconds into the stream; 0 for an id that is no longer active.
    double get_voice_playback_position(AudioVoiceId voice) const;
    int get_active_voice_count() const;
    // Voices that reached their end since the last call, in the order they ended.
    std::vector<AudioVoiceId> take_finished_voices();

    // ---- Output ----
    // Mixes `frames` interleaved stereo frames at MIX_RATE into `out`.
    void mix(float* out, int frames);
    std::vector<float> mix(int frames);

private:
    bool bus_ok(int bus, const char* where) const;
    bool effect_ok(int bus, int effect, const char* where) const;
    AudioVoice* find_voice(AudioVoiceId id, const char* where);
    const AudioVoice* find_voice(AudioVoiceId id, const char* where) const;
    int resolve_voice_bus(const std::string& name) const;
    void resolve_routes();
    void mix_block(float* out, int frames);

    mutable std::mutex mutex_;
    std::vector<AudioBus> buses_;
    std::vector<AudioVoice> voices_;
    std::vector<uint32_t> free_slots_;
    // Slots of the voices playing, in slot order (the order they are summed in), so a block
    // mixes only those and never walks the idle ones.
    std::vector<uint32_t> playing_;
    std::vector<AudioVoiceId> finished_;
    std::vector<float> scratch_;
};

}  // namespace pello
