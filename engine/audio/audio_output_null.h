#pragma once
// Output that plays nothing and is pulled by the game clock: `advance(seconds)` mixes that
// many frames at MIX_RATE and drops them. Fractions of a frame carry over to the next call,
// so sixty frame steps of 1/60 s mix exactly one second (44,100 frames).
//
// The last mixed block can be kept for inspection (`set_capture`), which the tests use to
// measure what would have been heard.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_output.h"

namespace pello {

class AudioOutputNull : public AudioOutput {
public:
    explicit AudioOutputNull(AudioMixer& mixer) : mixer_(mixer) {}

    void advance(double seconds) override;
    const char* get_name() const override { return "null"; }

    // When set, every mixed frame is appended to `captured()`.
    void set_capture(bool capture) { capture_ = capture; }
    const std::vector<float>& captured() const { return captured_; }
    void clear_captured() { captured_.clear(); }
    // Frames mixed so far.
    int64_t get_mixed_frames() const { return mixed_frames_; }

private:
    AudioMixer& mixer_;
    double pending_frames_ = 0.0;
    int64_t mixed_frames_ = 0;
    bool capture_ = false;
    std::vector<float> buffer_;
    std::vector<float> captured_;
};

}  // namespace pello
