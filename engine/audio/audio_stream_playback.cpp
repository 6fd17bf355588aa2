#include "engine/audio/audio_stream_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_constants.h"
#include "engine/audio/audio_stream.h"

namespace pello {

namespace {

// Frames decoded per refill: small enough to keep the buffer in cache, large enough that
// the virtual decode call is rare.
constexpr int DECODE_CHUNK = 256;

}  // namespace

double AudioStream::get_length() const {
    int rate = get_source_rate();
    return rate > 0 ? double(get_length_frames()) / rate : 0.0;
}

AudioStreamPlayback::AudioStreamPlayback(const AudioStream& stream)
    : source_rate_(std::max(stream.get_source_rate(), 1)),
      length_(std::max<int64_t>(stream.get_length_frames(), 0)),
      loop_(stream.has_loop()),
      loop_begin_(std::clamp<int64_t>(stream.get_loop_begin(), 0, length_)),
      loop_end_(stream.get_loop_end() > 0 ? std::min(stream.get_loop_end(), length_) : length_),
      buffer_(size_t(DECODE_CHUNK) * 2) {
    // An empty loop range would spin forever without producing a frame.
    if (loop_end_ <= loop_begin_) loop_ = false;
}

void AudioStreamPlayback::start(double from_seconds) {
    int64_t from = 0;
    if (from_seconds > 0.0) {
        double f = std::floor(from_seconds * source_rate_);
        from = f >= double(length_) ? length_ : int64_t(f);
    }
    buffer_count_ = 0;
    buffer_pos_ = 0;
    decode_pos_ = from;
    buffer_first_index_ = from;
    frac_ = 0.0;
    ended_ = false;
    if (from >= length_ || !_seek(from)) {
        s0_ = Frame{};
        s1_ = Frame{};
        ended_ = true;
        return;
    }
    s0_ = next_frame();
    s1_ = s0_.valid ? next_frame() : Frame{};
    ended_ = !s0_.valid;
}

bool AudioStreamPlayback::refill() {
    buffer_pos_ = 0;
    buffer_count_ = 0;
    // Two attempts: the second follows a jump back to the loop start.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int64_t limit = loop_ ? loop_end_ : length_;
        int want = int(std::min<int64_t>(DECODE_CHUNK, limit - decode_pos_));
        int got = want > 0 ? _read(buffer_.data(), want) : 0;
        if (got > 0) {
            buffer_first_index_ = decode_pos_;
            decode_pos_ += got;
            buffer_count_ = got;
            return true;
        }
        if (!loop_ || !_seek(loop_begin_)) return false;
        decode_pos_ = loop_begin_;
    }
    return false;
}

AudioStreamPlayback::Frame AudioStreamPlayback::next_frame() {
    if (buffer_pos_ >= buffer_count_ && !refill()) return Frame{};
    Frame f;
    f.l = buffer_[size_t(buffer_pos_) * 2];
    f.r = buffer_[size_t(buffer_pos_) * 2 + 1];
    f.index = buffer_first_index_ + buffer_pos_;
    f.valid = true;
    ++buffer_pos_;
    return f;
}

int AudioStreamPlayback::render(float* out, int frames, double pitch_scale) {
    if (ended_) return 0;
    // A zero or negative pitch would never advance; a huge one would decode for ever per
    // output frame. The player clamps too; this keeps the audio thread safe regardless.
    double step = double(source_rate_) / MIX_RATE * std::clamp(pitch_scale, 0.01, 16.0);
    for (int i = 0; i < frames; ++i) {
        float a = float(frac_);
        out[2 * i] = s0_.l + (s1_.l - s0_.l) * a;
        out[2 * i + 1] = s0_.r + (s1_.r - s0_.r) * a;
        frac_ += step;
        while (frac_ >= 1.0) {
            frac_ -= 1.0;
            s0_ = s1_;
            if (!s0_.valid) {
                ended_ = true;
                return i + 1;
            }
            s1_ = next_frame();
        }
    }
    return frames;
}

double AudioStreamPlayback::get_position() const {
    if (ended_) return double(length_) / source_rate_;
    return (double(s0_.index) + frac_) / source_rate_;
}

}  // namespace pello
