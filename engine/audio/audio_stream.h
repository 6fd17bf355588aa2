#pragma once
// A sound that can be played: its source rate, channel count, length and loop points.
//
// Streams are immutable once handed to the mixer (the mixer holds them by shared pointer to
// const and several voices may play one stream at once). Each voice reads through its own
// AudioStreamPlayback, so decoding state is never shared between voices.
//
// Loop points are in source frames. With `loop` set, playback that reaches `loop_end` (0 or
// anything past the end means the end of the stream) jumps back to `loop_begin`; such a
// stream never finishes by itself.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pello {

class AudioStreamPlayback;

class AudioStream {
public:
    virtual ~AudioStream() = default;

    // Frames per second of the source data.
    virtual int get_source_rate() const = 0;
    // 1 (mono, played on both sides) or 2.
    virtual int get_channels() const = 0;
    virtual int64_t get_length_frames() const = 0;
    virtual std::unique_ptr<AudioStreamPlayback> instantiate_playback() const = 0;

    double get_length() const;

    void set_loop(bool loop) { loop_ = loop; }
    bool has_loop() const { return loop_; }
    void set_loop_begin(int64_t frame) { loop_begin_ = frame; }
    int64_t get_loop_begin() const { return loop_begin_; }
    void set_loop_end(int64_t frame) { loop_end_ = frame; }
    int64_t get_loop_end() const { return loop_end_; }

    // Where the stream came from, for messages ("res://sfx/coin.wav", or a description).
    void set_path(std::string_view path) { path_ = path; }
    const std::string& get_path() const { return path_; }

private:
    bool loop_ = false;
    int64_t loop_begin_ = 0;
    int64_t loop_end_ = 0;
    std::string path_;
};

}  // namespace pello
