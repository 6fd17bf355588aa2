/*
 * Parses the bytes of a WAV file into interleaved floats and plays them from memory. load() reads
 * the file and hands its bytes to load_from_memory(), which first walks the chunks, noting format,
 * sample bytes and loop, and converts the samples after the walk. Parsed files and sounds made in
 * code are both built by from_samples(), so its limits hold for either. Each playback keeps its
 * own position over the stream's one sample vector, so several can run without copying it.
 */
#include "engine/audio/audio_stream_wav.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/audio/audio_report.h"
#include "engine/audio/audio_stream_playback.h"
#include "engine/io/file_access.h"

namespace pello {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_RATE = 384000;

// Values are put together byte by byte, so the result depends neither on the host's byte order nor
// on the alignment of p.
uint16_t u16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

class WavPlayback : public AudioStreamPlayback {
public:
    explicit WavPlayback(const AudioStreamWAV& stream) : AudioStreamPlayback(stream), stream_(stream) {}

protected:
    // The clamp makes the last read short and later ones empty: with 1000 frames, position 900 and
    // 256 asked for, it returns 100 and then 0.
    int _read(float* stereo, int frames) override {
        const std::vector<float>& s = stream_.get_samples();
        int64_t length = stream_.get_length_frames();
        int n = int(std::clamp<int64_t>(length - pos_, 0, frames));
        if (stream_.get_channels() == 2) {
            std::memcpy(stereo, s.data() + pos_ * 2, sizeof(float) * size_t(n) * 2);
        } else {
            for (int i = 0; i < n; ++i) stereo[2 * i] = stereo[2 * i + 1] = s[size_t(pos_ + i)];
        }
        pos_ += n;
        return n;
    }
    bool _seek(int64_t frame) override {
        // The length itself is a valid target: the next _read then returns 0, which signals the
        // end.
        pos_ = std::clamp<int64_t>(frame, 0, stream_.get_length_frames());
        return true;
    }

private:
    // The mixer keeps the stream alive (shared pointer) for as long as the voice exists.
    const AudioStreamWAV& stream_;
    int64_t pos_ = 0;
};

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Reads the body of a "fmt " chunk into `out`. The size is checked before the fields are read, so
// a short chunk is never read past its end. On failure `out` may be partly filled and must not be
// used.
bool read_format(const unsigned char* p, uint32_t size, std::string_view source, Format& out, std::string* error) {
    std::string where = std::string(source) + ": \"fmt \" chunk: ";
    if (size < 16) return audio_fail(error, where + "is " + std::to_string(size) + " bytes, needs 16");
    uint16_t tag = u16(p);
    out.channels = u16(p + 2);
    uint32_t rate = u32(p + 4);
    uint16_t block_align = u16(p + 12);
    out.bits = u16(p + 14);
    if (tag == FORMAT_EXTENSIBLE) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) return audio_fail(error, where + "extensible format is " + std::to_string(size) + " bytes, needs 40");
        // Replacing the tag lets the PCM test below cover plain and extensible files alike.
        tag = u16(p + 24);
    }
    if (tag != FORMAT_PCM) return audio_fail(error, where + "format " + std::to_string(tag) + " is not PCM (1)");
    if (out.channels != 1 && out.channels != 2)
        return audio_fail(error, where + std::to_string(out.channels) + " channels; only mono and stereo play");
    if (out.bits != 8 && out.bits != 16)
        return audio_fail(error, where + std::to_string(out.bits) + " bits per sample; only 8 and 16 are read");
    // Tested while still unsigned, so a huge rate cannot turn negative in the conversion to int
    // below.
    if (rate < 1 || rate > uint32_t(MAX_RATE))
        return audio_fail(error, where + "sample rate " + std::to_string(rate) + " Hz is out of range");
    // Conversion assumes tightly packed frames; 16-bit stereo, for instance, must give 2 * 16 / 8
    // = 4 bytes.
    if (block_align != out.channels * out.bits / 8)
        return audio_fail(error, where + "block align " + std::to_string(block_align) + " does not match " +
                                     std::to_string(out.channels) + " channels of " + std::to_string(out.bits) + " bits");
    out.rate = int(rate);
    return true;
}

}  // namespace

AudioStreamWAV::AudioStreamWAV(int rate, int channels, std::vector<float> samples)
    : rate_(rate), channels_(channels), samples_(std::move(samples)) {}

std::shared_ptr<AudioStreamWAV> AudioStreamWAV::from_samples(int rate, int channels, std::vector<float> samples) {
    rate = std::clamp(rate, 1, MAX_RATE);
    channels = std::clamp(channels, 1, 2);
    // Seven samples in stereo become six. Channels are clamped first, so the remainder never
    // divides by zero.
    samples.resize(samples.size() - samples.size() % size_t(channels));
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioStreamWAV>(new AudioStreamWAV(rate, channels, std::move(samples)));
}

std::shared_ptr<AudioStreamWAV> AudioStreamWAV::load(std::string_view path, std::string* error) {
    std::string read_error;
    std::optional<std::string> bytes = read_file(path, &read_error);
    if (!bytes) {
        audio_fail(error, read_error);
        return nullptr;
    }
    return load_from_memory(*bytes, path, error);
}

std::shared_ptr<AudioStreamWAV> AudioStreamWAV::load_from_memory(std::string_view bytes, std::string_view source,
                                                                 std::string* error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size();
    std::string src(source);
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        audio_fail(error, src + ": not a WAV file (no RIFF/WAVE header)");
        return nullptr;
    }

    Format format;
    bool have_format = false;
    // Points into `bytes`, which must outlive this call but no longer: the samples are copied out
    // as floats. Conversion waits until the walk is over, so "data" may come before "fmt ".
    const unsigned char* pcm = nullptr;
    uint32_t pcm_size = 0;
    bool have_loop = false;
    uint32_t loop_start = 0;
    uint32_t loop_last = 0;

    size_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        uint32_t chunk_size = u32(chunk + 4);
        std::string id(reinterpret_cast<const char*>(chunk), 4);
        // The loop condition guarantees that size - pos - 8 is not negative, and comparing this
        // way round avoids an addition that could overflow.
        if (chunk_size > size - pos - 8) {
            audio_fail(error, src + ": \"" + id + "\" chunk at byte " + std::to_string(pos) + " runs past the end of the file");
            return nullptr;
        }
        const unsigned char* body = chunk + 8;
        if (id == "fmt ") {
            if (!read_format(body, chunk_size, source, format, error)) return nullptr;
            have_format = true;
        } else if (id == "data") {
            pcm = body;
            pcm_size = chunk_size;
        } else if (id == "smpl" && chunk_size >= 36 + 24 && u32(body + 28) > 0) {
            // First sample loop: start and end frames, the end inclusive.
            have_loop = true;
            loop_start = u32(body + 36 + 8);
            loop_last = u32(body + 36 + 12);
        }
        // Chunks are padded to an even size.
        pos += 8 + size_t(chunk_size) + (chunk_size & 1);
    }
    if (!have_format) {
        audio_fail(error, src + ": no \"fmt \" chunk");
        return nullptr;
    }
    if (!pcm) {
        audio_fail(error, src + ": no \"data\" chunk");
        return nullptr;
    }

    size_t frame_bytes = size_t(format.channels) * size_t(format.bits / 8);
    // read_format accepts nothing smaller than one byte per frame, so the divisor is not zero. The
    // division drops a partial last frame.
    size_t frames = pcm_size / frame_bytes;
    if (frames > size_t(MAX_FRAMES)) {
        audio_fail(error, src + ": " + std::to_string(frames) + " frames is longer than the " +
                              std::to_string(MAX_FRAMES) + " a sound may have");
        return nullptr;
    }
    std::vector<float> samples(frames * size_t(format.channels));
    if (format.bits == 8) {
        // Unsigned bytes centre on 128: 0 becomes -1, 128 becomes 0 and 255 becomes about 0.992.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = (float(pcm[i]) - 128.0f) / 128.0f;
    } else {
        // The cast to int16_t restores the sign: 0x8000 becomes -32768 and so -1, while 32767 ends
        // just below 1.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = float(int16_t(u16(pcm + 2 * i))) / 32768.0f;
    }

    auto stream = from_samples(format.rate, format.channels, std::move(samples));
    stream->set_path(source);
    if (have_loop) {
        // A bad loop costs the loop but not the sound. In a good one the inclusive end becomes
        // exclusive: 100..199 is stored as begin 100 and end 200.
        if (loop_start <= loop_last && loop_last < frames) {
            stream->set_loop(true);
            stream->set_loop_begin(loop_start);
            stream->set_loop_end(int64_t(loop_last) + 1);
        } else {
            audio_report(src + ": \"smpl\" loop " + std::to_string(loop_start) + ".." + std::to_string(loop_last) +
                         " lies outside the " + std::to_string(frames) + " frames; the sound plays without a loop");
        }
    }
    return stream;
}

std::unique_ptr<AudioStreamPlayback> AudioStreamWAV::instantiate_playback() const {
    return std::make_unique<WavPlayback>(*this);
}

}  // namespace pello
