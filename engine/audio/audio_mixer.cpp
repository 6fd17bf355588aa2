/*
 * Mixes playing voices through a chain of buses into one stereo output, and lets callers change
 * both while sound is running. Playing takes a slot from a free list and returns its number with a
 * generation count, which later calls must match to reach that voice. Voices and buses refer to
 * each other by name, with cached indices that are recomputed whenever the bus list changes.
 * Public methods that touch this state take the one mutex first, and the private helpers rely on
 * their caller already holding it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_bus_layout.h"
#include "engine/audio/audio_constants.h"
#include "engine/audio/audio_report.h"

namespace pello {

namespace {

constexpr std::string_view MASTER_BUS = "Master";

// Builds a bus with its buffer already sized for the largest block, two floats per frame, so
// mixing can clear and fill it without allocating.
AudioBus make_bus(std::string name, std::string send) {
    AudioBus bus;
    bus.name = std::move(name);
    bus.send = std::move(send);
    bus.buffer.assign(size_t(MIX_BLOCK_FRAMES) * 2, 0.0f);
    return bus;
}

}  // namespace

// The voice array gets its full size here and is never resized, so a slot number stays a valid
// index for the mixer's whole life.
AudioMixer::AudioMixer() : voices_(MAX_VOICES), scratch_(size_t(MIX_BLOCK_FRAMES) * 2, 0.0f) {
    buses_.push_back(make_bus(std::string(MASTER_BUS), ""));
    // Neither list can hold more than MAX_VOICES slots, so with this capacity reserved, freeing a
    // voice in the middle of a mix never reallocates them.
    free_slots_.reserve(MAX_VOICES);
    playing_.reserve(MAX_VOICES);
    // Pushed from high to low because slots are taken from the back: slot 0 is handed out first,
    // then 1, then 2.
    for (int i = MAX_VOICES - 1; i >= 0; --i) free_slots_.push_back(uint32_t(i));
}

AudioMixer::~AudioMixer() = default;

// ---- Checks ----

bool AudioMixer::bus_ok(int bus, const char* where) const {
    // Takes no lock itself. The mutex is not recursive, so locking here would deadlock with the
    // public methods that call this while holding it.
    if (bus >= 0 && bus < int(buses_.size())) return true;
    audio_report(std::string("AudioMixer::") + where + ": no bus " + std::to_string(bus) + " (there are " +
                 std::to_string(buses_.size()) + ")");
    return false;
}

// Checks the bus first, since the effect index can only be compared with the slots of a bus that
// exists. A failure prints one message, from whichever check failed.
bool AudioMixer::effect_ok(int bus, int effect, const char* where) const {
    if (!bus_ok(bus, where)) return false;
    if (effect >= 0 && effect < int(buses_[size_t(bus)].effects.size())) return true;
    audio_report(std::string("AudioMixer::") + where + ": bus \"" + buses_[size_t(bus)].name + "\" has no effect " +
                 std::to_string(effect));
    return false;
}

const AudioVoice* AudioMixer::find_voice(AudioVoiceId id, const char* where) const {
    if (id.slot < voices_.size()) {
        const AudioVoice& v = voices_[id.slot];
        // Both tests matter. A slot is reused after its voice ends, so an old id may name a slot
        // that is active again, and only the generation tells the two sounds apart.
        if (v.active && v.generation == id.generation) return &v;
    }
    // Asking about a voice that already ended is normal (a sound finished between two
    // frames), so only setters complain.
    if (where) audio_report(std::string("AudioMixer::") + where + ": the voice is no longer playing");
    return nullptr;
}

AudioVoice* AudioMixer::find_voice(AudioVoiceId id, const char* where) {
    // Casting const away is sound here because this overload only runs on a non-const mixer, whose
    // voices are themselves non-const.
    return const_cast<AudioVoice*>(static_cast<const AudioMixer*>(this)->find_voice(id, where));
}

// ---- Buses ----

int AudioMixer::get_bus_count() const {
    std::lock_guard lock(mutex_);
    return int(buses_.size());
}

int AudioMixer::get_bus_index(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < buses_.size(); ++i) {
        if (buses_[i].name == name) return int(i);
    }
    return -1;
}

std::string AudioMixer::get_bus_name(int bus) const {
    std::lock_guard lock(mutex_);
    return bus_ok(bus, "get_bus_name") ? buses_[size_t(bus)].name : std::string();
}

int AudioMixer::add_bus(std::string_view name, std::string_view send) {
    std::lock_guard lock(mutex_);
    std::string where = "AudioMixer::add_bus(\"" + std::string(name) + "\"): ";
    // The comma expression prints the message and then yields -1 as the return value.
    if (name.empty()) return audio_report(where + "a bus needs a name"), -1;
    if (int(buses_.size()) >= MAX_BUSES) return audio_report(where + "the mixer is full"), -1;
    bool send_found = false;
    // One pass does both checks: it rejects a duplicate name and notes whether the send exists. As
    // the new bus goes at the end, any send found here has a lower index, which the mixing order
    // depends on.
    for (const AudioBus& b : buses_) {
        if (b.name == name) return audio_report(where + "a bus of that name exists"), -1;
        if (b.name == send) send_found = true;
    }
    if (!send_found) return audio_report(where + "no send bus \"" + std::string(send) + "\""), -1;
    buses_.push_back(make_bus(std::string(name), std::string(send)));
    // This also looks up the voices again. A voice that fell back to bus 0 because its bus did not
    // exist yet moves to the new bus if the name matches.
    resolve_routes();
    return int(buses_.size()) - 1;
}

void AudioMixer::set_layout(const AudioBusLayout& layout) {
    std::lock_guard lock(mutex_);
    if (layout.buses.empty()) {
        audio_report("AudioMixer::set_layout: a layout needs at least the master bus");
        return;
    }
    buses_.clear();
    for (const AudioBusLayout::Bus& desc : layout.buses) {
        // The first bus in the layout becomes the master, so whatever send it names is dropped.
        AudioBus bus = make_bus(desc.name, buses_.empty() ? std::string() : desc.send);
        bus.volume_db = desc.volume_db;
        bus.mute = desc.mute;
        for (const AudioBusLayout::Effect& e : desc.effects) {
            if (!e.effect) continue;
            // Each slot gets its own fresh instance, so no filter or delay state carries over from
            // the replaced buses.
            bus.effects.push_back({e.effect, e.effect->instantiate(MIX_RATE), e.enabled});
        }
        buses_.push_back(std::move(bus));
    }
    // Must happen before the lock is released: voices still hold indices into the old list, which
    // may lie past the end of a shorter new one.
    resolve_routes();
}

bool AudioMixer::load_layout(std::string_view path, std::string* error) {
    std::optional<AudioBusLayout> layout = AudioBusLayout::load(path, error);
    if (!layout) return false;
    // The mutex is not held at this point, because set_layout locks it itself. Reading the file
    // therefore does not hold up mixing either.
    set_layout(*layout);
    return true;
}

void AudioMixer::resolve_routes() {
    for (size_t i = 0; i < buses_.size(); ++i) {
        AudioBus& bus = buses_[i];
        // A send that names no earlier bus falls back to the master. Searching only below i keeps
        // every route pointing downwards, whatever order a layout lists its buses in.
        bus.send_index = 0;
        for (size_t j = 0; j < i; ++j) {
            if (buses_[j].name == bus.send) bus.send_index = int(j);
        }
    }
    for (AudioVoice& v : voices_) {
        if (v.active) v.bus_index = resolve_voice_bus(v.bus);
    }
}

// Falls back to index 0, which always exists because the bus list is never left empty. The voice
// keeps the name it asked for, so a later lookup can still succeed.
int AudioMixer::resolve_voice_bus(const std::string& name) const {
    for (size_t i = 0; i < buses_.size(); ++i) {
        if (buses_[i].name == name) return int(i);
    }
    audio_report("AudioMixer: no bus \"" + name + "\"; the sound plays on \"" + buses_[0].name + "\"");
    return 0;
}

void AudioMixer::set_bus_volume_db(int bus, double db) {
    std::lock_guard lock(mutex_);
    if (!bus_ok(bus, "set_bus_volume_db")) return;
    // The previous volume stays in force.
    if (std::isnan(db)) {
        audio_report("AudioMixer::set_bus_volume_db: NaN volume ignored");
        return;
    }
    buses_[size_t(bus)].volume_db = db;
}

double AudioMixer::get_bus_volume_db(int bus) const {
    std::lock_guard lock(mutex_);
    return bus_ok(bus, "get_bus_volume_db") ? buses_[size_t(bus)].volume_db : 0.0;
}

void AudioMixer::set_bus_mute(int bus, bool mute) {
    std::lock_guard lock(mutex_);
    if (bus_ok(bus, "set_bus_mute")) buses_[size_t(bus)].mute = mute;
}

bool AudioMixer::is_bus_mute(int bus) const {
    std::lock_guard lock(mutex_);
    return bus_ok(bus, "is_bus_mute") && buses_[size_t(bus)].mute;
}

void AudioMixer::set_bus_send(int bus, std::string_view send) {
    std::lock_guard lock(mutex_);
    if (!bus_ok(bus, "set_bus_send")) return;
    if (bus == 0) {
        audio_report("AudioMixer::set_bus_send: the master bus sends to the output");
        return;
    }
    // Only lower indices are searched, so a bus cannot be routed to itself or to a later one. On
    // failure the old route stays.
    for (int j = 0; j < bus; ++j) {
        if (buses_[size_t(j)].name == send) {
            buses_[size_t(bus)].send = std::string(send);
            buses_[size_t(bus)].send_index = j;
            return;
        }
    }
    audio_report("AudioMixer::set_bus_send: bus \"" + buses_[size_t(bus)].name + "\" can only send to a bus before it, not \"" +
                 std::string(send) + "\"");
}

std::string AudioMixer::get_bus_send(int bus) const {
    std::lock_guard lock(mutex_);
    return bus_ok(bus, "get_bus_send") ? buses_[size_t(bus)].send : std::string();
}

// ---- Effect slots ----

void AudioMixer::add_bus_effect(int bus, std::shared_ptr<AudioEffect> effect, int at, bool enabled) {
    std::lock_guard lock(mutex_);
    if (!bus_ok(bus, "add_bus_effect")) return;
    if (!effect) {
        audio_report("AudioMixer::add_bus_effect: null effect");
        return;
    }
    auto& slots = buses_[size_t(bus)].effects;
    // With two slots, at = 1 inserts between them, while at = -1 or at = 5 both give position 2,
    // the end.
    size_t pos = at < 0 || size_t(at) > slots.size() ? slots.size() : size_t(at);
    // Created before the insertion because the next statement moves the effect pointer away.
    std::unique_ptr<AudioEffectInstance> instance = effect->instantiate(MIX_RATE);
    slots.insert(slots.begin() + std::ptrdiff_t(pos), AudioBus::EffectSlot{std::move(effect), std::move(instance), enabled});
}

void AudioMixer::remove_bus_effect(int bus, int effect) {
    std::lock_guard lock(mutex_);
    if (!effect_ok(bus, effect, "remove_bus_effect")) return;
    auto& slots = buses_[size_t(bus)].effects;
    slots.erase(slots.begin() + effect);
}

int AudioMixer::get_bus_effect_count(int bus) const {
    std::lock_guard lock(mutex_);
    return bus_ok(bus, "get_bus_effect_count") ? int(buses_[size_t(bus)].effects.size()) : 0;
}

std::shared_ptr<AudioEffect> AudioMixer::get_bus_effect(int bus, int effect) const {
    std::lock_guard lock(mutex_);
    // Returns shared ownership, so the caller's effect stays valid even if the slot is removed
    // afterwards.
    return effect_ok(bus, effect, "get_bus_effect") ? buses_[size_t(bus)].effects[size_t(effect)].effect : nullptr;
}

void AudioMixer::set_bus_effect_enabled(int bus, int effect, bool enabled) {
    std::lock_guard lock(mutex_);
    if (effect_ok(bus, effect, "set_bus_effect_enabled")) buses_[size_t(bus)].effects[size_t(effect)].enabled = enabled;
}

bool AudioMixer::is_bus_effect_enabled(int bus, int effect) const {
    std::lock_guard lock(mutex_);
    return effect_ok(bus, effect, "is_bus_effect_enabled") && buses_[size_t(bus)].effects[size_t(effect)].enabled;
}

// ---- Voices ----

AudioVoiceId AudioMixer::play(std::shared_ptr<const AudioStream> stream, const AudioPlayParams& params) {
    std::lock_guard lock(mutex_);
    if (!stream) {
        audio_report("AudioMixer::play: no stream");
        return {};
    }
    // Must be tested before the slot is taken below, as reading the back of an empty vector is
    // undefined.
    if (free_slots_.empty()) {
        audio_report("AudioMixer::play: " + std::to_string(MAX_VOICES) + " sounds are already playing; \"" +
                     stream->get_path() + "\" is dropped");
        return {};
    }
    uint32_t slot = free_slots_.back();
    free_slots_.pop_back();
    AudioVoice& v = voices_[slot];
    // The playback is made from the stream before the pointer is moved into the voice on the next
    // line.
    v.playback = stream->instantiate_playback();
    v.stream = std::move(stream);
    v.playback->start(params.from_position);
    // A NaN volume starts the sound at 0 dB, whereas the later setter ignores NaN and keeps the
    // current volume.
    v.volume_db = std::isnan(params.volume_db) ? 0.0 : params.volume_db;
    v.pitch_scale = params.pitch_scale;
    v.pan = params.pan;
    v.attenuation = params.attenuation;
    v.paused = params.paused;
    v.bus = params.bus;
    v.bus_index = resolve_voice_bus(v.bus);
    v.active = true;
    v.reset_gain();
    // Keeps the list sorted: with slots 0 and 2 playing, slot 1 goes between them. Stopping a
    // voice relies on this order for its binary search.
    playing_.insert(std::lower_bound(playing_.begin(), playing_.end(), slot), slot);
    return {slot, v.generation};
}

void AudioMixer::stop(AudioVoiceId id) {
    std::lock_guard lock(mutex_);
    // No name is passed, so stopping a voice that has already ended is silent.
    AudioVoice* v = find_voice(id, nullptr);
    if (!v) return;
    v->active = false;
    v->playback.reset();
    v->stream.reset();
    // Makes every copy of the old id stale. If the voice had generation 4, the slot's next sound
    // gets 5 and the old id no longer matches.
    ++v->generation;
    free_slots_.push_back(id.slot);
    // An active voice is always in this list, so the search lands exactly on its slot.
    playing_.erase(std::lower_bound(playing_.begin(), playing_.end(), id.slot));
}

bool AudioMixer::is_voice_active(AudioVoiceId id) const {
    std::lock_guard lock(mutex_);
    return find_voice(id, nullptr) != nullptr;
}

void AudioMixer::set_voice_paused(AudioVoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (AudioVoice* v = find_voice(id, "set_voice_paused")) v->paused = paused;
}

bool AudioMixer::is_voice_paused(AudioVoiceId id) const {
    std::lock_guard lock(mutex_);
    const AudioVoice* v = find_voice(id, nullptr);
    return v && v->paused;
}

void AudioMixer::set_voice_volume_db(AudioVoiceId id, double db) {
    std::lock_guard lock(mutex_);
    if (AudioVoice* v = find_voice(id, "set_voice_volume_db")) {
        if (!std::isnan(db)) v->volume_db = db;
    }
}

void AudioMixer::set_voice_pitch_scale(AudioVoiceId id, double pitch_scale) {
    std::lock_guard lock(mutex_);
    if (AudioVoice* v = find_voice(id, "set_voice_pitch_scale")) v->pitch_scale = pitch_scale;
}

void AudioMixer::set_voice_pan(AudioVoiceId id, double pan) {
    std::lock_guard lock(mutex_);
    if (AudioVoice* v = find_voice(id, "set_voice_pan")) v->pan = pan;
}

void AudioMixer::set_voice_attenuation(AudioVoiceId id, double attenuation) {
    std::lock_guard lock(mutex_);
    if (AudioVoice* v = find_voice(id, "set_voice_attenuation")) v->attenuation = attenuation;
}

void AudioMixer::set_voice_bus(AudioVoiceId id, std::string_view bus) {
    std::lock_guard lock(mutex_);
    if (AudioVoice* v = find_voice(id, "set_voice_bus")) {
        v->bus = std::string(bus);
        v->bus_index = resolve_voice_bus(v->bus);
    }
}

double AudioMixer::get_voice_playback_position(AudioVoiceId id) const {
    std::lock_guard lock(mutex_);
    const AudioVoice* v = find_voice(id, nullptr);
    return v ? v->playback->get_position() : 0.0;
}

int AudioMixer::get_active_voice_count() const {
    std::lock_guard lock(mutex_);
    // Counts the slots taken from the free list, so paused voices are included.
    return MAX_VOICES - int(free_slots_.size());
}

std::vector<AudioVoiceId> AudioMixer::take_finished_voices() {
    std::lock_guard lock(mutex_);
    std::vector<AudioVoiceId> out;
    // Swapping with an empty vector hands over the ids and clears the queue in one step, so each
    // finished voice is delivered once.
    out.swap(finished_);
    return out;
}

// ---- Mixing ----

void AudioMixer::mix(float* out, int frames) {
    // Held across all blocks of the request, so no setter can take effect between two blocks of
    // one call.
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        // The bus and scratch buffers hold only MIX_BLOCK_FRAMES frames, so a longer request is
        // cut into blocks and the last one may be shorter.
        int n = std::min(frames, MIX_BLOCK_FRAMES);
        mix_block(out, n);
        out += size_t(n) * 2;
        frames -= n;
    }
}

std::vector<float> AudioMixer::mix(int frames) {
    std::vector<float> out(size_t(std::max(frames, 0)) * 2, 0.0f);
    // The lock is taken inside this call. A negative count is treated as zero and gives an empty
    // vector.
    mix(out.data(), std::max(frames, 0));
    return out;
}

void AudioMixer::mix_block(float* out, int frames) {
    // Clears only the part this block uses; anything beyond it is left over from a longer block
    // and is not read.
    for (AudioBus& bus : buses_) std::fill_n(bus.buffer.begin(), size_t(frames) * 2, 0.0f);

    size_t kept = 0;
    for (uint32_t slot : playing_) {
        AudioVoice& v = voices_[slot];
        // A paused voice skips mix_into through the short circuit, so it adds no sound and stays
        // in the list. A true result from mix_into means the voice has ended.
        if (v.paused || !v.mix_into(buses_[size_t(v.bus_index)].buffer.data(), scratch_.data(), frames)) {
            // Compacts the list in place. kept never overtakes the read position, so survivors
            // keep their slot order: 0, 3, 5 becomes 0, 5 when slot 3 ends.
            playing_[kept++] = slot;
            continue;
        }
        // Queued before the generation goes up, so the id equals the one play returned and its
        // owner can recognise it.
        finished_.push_back({slot, v.generation});
        v.active = false;
        v.playback.reset();
        v.stream.reset();
        ++v.generation;
        free_slots_.push_back(slot);
    }
    playing_.resize(kept);

    // With three buses this visits 2, then 1. Bus 2 may feed bus 1, so its samples must be added
    // before bus 1 is processed. With the master alone the loop does not run.
    for (size_t i = buses_.size(); i-- > 1;) {
        AudioBus& bus = buses_[i];
        bus.process(frames);
        float* dst = buses_[size_t(bus.send_index)].buffer.data();
        for (int k = 0; k < frames * 2; ++k) dst[k] += bus.buffer[size_t(k)];
    }
    // The master goes last, once every other bus has been added in, directly or through another
    // bus.
    buses_[0].process(frames);
    std::copy_n(buses_[0].buffer.begin(), size_t(frames) * 2, out);
}

}  // namespace pello
