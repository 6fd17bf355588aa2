#pragma once
// AudioService: the tree's mixer, its output device, the listener, and the voices that
// player nodes own.
//
// Frame step (after the nodes' _process): positional players refresh their gain and pan,
// voices whose owner was freed or has left the tree are stopped, the output advances by the
// frame time (the null device mixes exactly that much; a sound card runs on its own), and
// "finished" is sent for every voice that ended. A node that is reparented leaves and
// re-enters within one flush, so its sound plays on across the move.
//
// The mixer starts with the layout in LAYOUT_PATH. The output starts as the null device;
// the platform layer swaps in the sound card when there is one. The listener is the current
// camera's position when a source for it is set, else the fallback (the view's centre).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/object_id.h"
#include "engine/core/tree_service.h"
#include "engine/math/vector2.h"

namespace pello {

class Object;

class AudioService : public TreeService {
public:
    static constexpr const char* LAYOUT_PATH = "res://project/audio_buses.json";

    using ListenerSource = std::function<std::optional<Vector2>()>;

    AudioService();
    ~AudioService() override;

    AudioMixer& get_mixer() { return mixer_; }
    AudioOutput& get_output() { return *output_; }
    // Null puts the null device back.
    void set_output(std::unique_ptr<AudioOutput> output);

    // Returns the current camera's position, or nothing when no camera is current.
    void set_listener_source(ListenerSource source) { listener_source_ = std::move(source); }
    Vector2 get_listener_position() const;

    // Starts a voice owned by `owner` (an Object that is an AudioVoiceOwner).
    AudioVoiceId play(Object& owner, std::shared_ptr<const AudioStream> stream, const AudioPlayParams& params);
    void stop(AudioVoiceId voice);

    void after_frame(double delta) override;

private:
    struct OwnedVoice {
        AudioVoiceId voice;
        ObjectId owner;
    };

    // Declared before the output, so a device that pulls the mixer closes first.
    AudioMixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    ListenerSource listener_source_;
    // Centre of the 640 x 360 base view.
    Vector2 listener_fallback_{320, 180};
    std::vector<OwnedVoice> voices_;
};

}  // namespace pello
