#pragma once
// One voice's read head on a stream: decodes source frames, follows the loop points and
// resamples to the mix rate.
//
// Resampling is linear interpolation between two neighbouring source frames (s0, s1) with a
// fractional position in [0, 1). Each output frame advances the position by
// source_rate / MIX_RATE * pitch_scale. Linear interpolation is cheap and good enough for
// the short effects and music of a 2D game; it rolls off a little above 15 kHz.
//
// The playback has ended once s0 runs past the last source frame, that is right after the
// last frame has been output, so a one-shot of N frames at the mix rate ends after exactly
// N output frames. Subclasses only decode: `_read` fills interleaved stereo from the current
// decode position, `_seek` moves it.

#include <cstdint>
#include <vector>

namespace pello {

class AudioStream;

class AudioStreamPlayback {
public:
    explicit AudioStreamPlayback(const AudioStream& stream);
    virtual ~AudioStreamPlayback() = default;

    AudioStreamPlayback(const AudioStreamPlayback&) = delete;
    AudioStreamPlayback& operator=(const AudioStreamPlayback&) = delete;

    // Restarts at `from_seconds` (clamped to the stream). Starting at or past the end gives a
    // playback that ends on the first render.
    void start(double from_seconds);

    // Writes up to `frames` interleaved stereo frames at the mix rate into `out` and returns
    // how many were written; fewer than asked means the stream ended. `pitch_scale` above 1
    // plays faster and higher.
    int render(float* out, int frames, double pitch_scale);

    bool has_ended() const { return ended_; }
    // Seconds into the stream of the frame being played (wraps with the loop).
    double get_position() const;

protected:
    // Decodes up to `frames` frames from the decode position as interleaved stereo (mono
    // sources duplicated) and returns how many; 0 at the end or on a decode error.
    virtual int _read(float* stereo, int frames) = 0;
    // Moves the decode position to source frame `frame`; false on failure.
    virtual bool _seek(int64_t frame) = 0;

private:
    struct Frame {
        float l = 0.0f;
        float r = 0.0f;
        int64_t index = 0;
        bool valid = false;
    };

    Frame next_frame();
    bool refill();

    int source_rate_;
    int64_t length_;
    bool loop_;
    int64_t loop_begin_;
    int64_t loop_end_;  // exclusive, within the stream

    std::vector<float> buffer_;  // decoded stereo frames
    int buffer_count_ = 0;
    int buffer_pos_ = 0;
    int64_t buffer_first_index_ = 0;  // source index of buffer_[0]
    int64_t decode_pos_ = 0;

    Frame s0_;
    Frame s1_;
    double frac_ = 0.0;
    bool ended_ = true;
};

}  // namespace pello
