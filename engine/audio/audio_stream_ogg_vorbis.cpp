/*
 * Loads Ogg Vorbis data and decodes it piece by piece during playback. Loading copies the bytes
 * into a shared string, opens a temporary decoder to read format, length and loop comments, and
 * closes it before validating them. Each playback then opens a decoder of its own on the same
 * bytes. The base class does looping and resampling and calls `_read` and `_seek` for raw frames,
 * so all positions here are in source frames.
 */
#include "engine/audio/audio_stream_ogg_vorbis.h"

#include <cctype>
#include <climits>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

#include "engine/audio/audio_report.h"
#include "engine/audio/audio_stream_playback.h"
#include "engine/io/file_access.h"

namespace pello {

namespace {

// Each text is a predicate that follows the source name and a colon, so new entries should read on
// from it, as in "music.ogg: is truncated".
std::string vorbis_error_text(int code) {
    switch (code) {
        case VORBIS_outofmem: return "out of memory";
        case VORBIS_feature_not_supported: return "uses floor type 0, which is not supported";
        case VORBIS_too_many_channels: return "has too many channels";
        case VORBIS_unexpected_eof: return "is truncated";
        case VORBIS_invalid_setup: return "has an invalid Vorbis setup header";
        case VORBIS_invalid_stream: return "has an invalid Vorbis stream";
        case VORBIS_missing_capture_pattern: return "is not an Ogg file (no \"OggS\" page)";
        case VORBIS_invalid_stream_structure_version: return "has an unknown Ogg page version";
        case VORBIS_continued_packet_flag_invalid: return "has a broken continued packet";
        case VORBIS_incorrect_stream_serial_number: return "mixes several Ogg streams";
        case VORBIS_invalid_first_page: return "has an invalid first page";
        case VORBIS_bad_packet_type: return "has a packet of an unexpected type (not Vorbis?)";
        case VORBIS_cant_find_last_page: return "has no final page";
        case VORBIS_ogg_skeleton_not_supported: return "carries an Ogg Skeleton stream, which is not supported";
        default: return "could not be decoded (error " + std::to_string(code) + ")";
    }
}

// The decoder reads `bytes` in place without copying, so the string must outlive it. The cast to
// int relies on load_from_memory having refused anything above INT_MAX.
stb_vorbis* open_decoder(const std::string& bytes, int* error) {
    return stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), error,
                                  nullptr);
}

// Value of comment `key` ("KEY=value", key case-insensitive) as a frame number, or -1.
int64_t comment_frame(const stb_vorbis_comment& comments, std::string_view key) {
    for (int i = 0; i < comments.comment_list_length; ++i) {
        std::string_view c = comments.comment_list[i];
        // The size test comes first so that `c[key.size()]` exists. Requiring '=' there keeps a
        // longer name such as LOOPSTARTX from matching LOOPSTART.
        if (c.size() <= key.size() || c[key.size()] != '=') continue;
        bool same = true;
        for (size_t k = 0; k < key.size(); ++k) {
            // Only the comment's side is upper-cased, so `key` must be passed in capitals.
            if (std::toupper(static_cast<unsigned char>(c[k])) != key[k]) same = false;
        }
        if (!same) continue;
        std::string_view value = c.substr(key.size() + 1);
        // At most 15 digits keeps `n` below 10^15, so neither the loop below nor adding a loop
        // start to a loop length can overflow. The first comment with a matching key decides: if
        // its value is malformed the result is -1, and later duplicates are not tried.
        if (value.empty() || value.size() > 15) return -1;
        int64_t n = 0;
        for (char ch : value) {
            if (ch < '0' || ch > '9') return -1;
            n = n * 10 + (ch - '0');
        }
        return n;
    }
    return -1;
}

// Decoder for one voice. It holds a share of the compressed bytes, so they stay alive for the
// decoder even if the stream object is released first.
class OggPlayback : public AudioStreamPlayback {
public:
    OggPlayback(const AudioStreamOggVorbis& stream, std::shared_ptr<const std::string> bytes)
        : AudioStreamPlayback(stream), bytes_(std::move(bytes)), channels_(stream.get_channels()) {
        int error = 0;
        decoder_ = open_decoder(*bytes_, &error);
        // Without a decoder `_seek` returns false, which makes start() mark the playback as ended,
        // so the voice is silent.
        if (!decoder_) audio_report(stream.get_path() + ": " + vorbis_error_text(error));
    }
    ~OggPlayback() override {
        // The destructor body runs before `bytes_` is released, so the decoder is closed while its
        // data still exists.
        if (decoder_) stb_vorbis_close(decoder_);
    }

protected:
    int _read(float* stereo, int frames) override {
        if (!decoder_) return 0;
        // The last argument counts floats, while the result counts frames per channel: 256 stereo
        // frames ask for 512 floats and return up to 256.
        int n = stb_vorbis_get_samples_float_interleaved(decoder_, channels_, stereo, frames * channels_);
        // The base class's buffer has room for two floats per frame, also for mono. With two
        // frames a, b the loop writes b to slots 2 and 3, then a to 0 and 1, giving a a b b.
        if (channels_ == 1) {
            // Spread mono in place from the back so no sample is overwritten before it is read.
            for (int i = n - 1; i >= 0; --i) stereo[2 * i] = stereo[2 * i + 1] = stereo[i];
        }
        return n;
    }
    bool _seek(int64_t frame) override {
        // The range check comes before the cast to unsigned, which would turn a negative frame
        // into a huge one.
        if (!decoder_ || frame < 0 || frame > INT_MAX) return false;
        return frame == 0 ? stb_vorbis_seek_start(decoder_) != 0 : stb_vorbis_seek(decoder_, unsigned(frame)) != 0;
    }

private:
    std::shared_ptr<const std::string> bytes_;
    int channels_;
    stb_vorbis* decoder_ = nullptr;
};

}  // namespace

std::shared_ptr<AudioStreamOggVorbis> AudioStreamOggVorbis::load(std::string_view path, std::string* error) {
    std::string read_error;
    std::optional<std::string> bytes = read_file(path, &read_error);
    if (!bytes) {
        audio_fail(error, read_error);
        return nullptr;
    }
    return load_from_memory(*bytes, path, error);
}

std::shared_ptr<AudioStreamOggVorbis> AudioStreamOggVorbis::load_from_memory(std::string_view bytes,
                                                                             std::string_view source,
                                                                             std::string* error) {
    std::string src(source);
    if (bytes.size() > size_t(INT_MAX)) {
        audio_fail(error, src + ": too large for the Ogg decoder");
        return nullptr;
    }
    // This single copy serves the temporary decoder and every later playback.
    auto shared = std::make_shared<const std::string>(bytes);
    int code = 0;
    stb_vorbis* decoder = open_decoder(*shared, &code);
    if (!decoder) {
        audio_fail(error, src + ": " + vorbis_error_text(code));
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(decoder);
    unsigned length = stb_vorbis_stream_length_in_samples(decoder);
    stb_vorbis_comment comments = stb_vorbis_get_comment(decoder);
    // The comment strings belong to the decoder, so they must be parsed before it is closed.
    int64_t loop_start = comment_frame(comments, "LOOPSTART");
    int64_t loop_end = comment_frame(comments, "LOOPEND");
    int64_t loop_length = comment_frame(comments, "LOOPLENGTH");
    // Closing here, ahead of the checks, means the error returns below have no decoder to release.
    stb_vorbis_close(decoder);

    if (info.channels != 1 && info.channels != 2) {
        audio_fail(error, src + ": " + std::to_string(info.channels) + " channels; only mono and stereo play");
        return nullptr;
    }
    // The upper limit also keeps the later conversion of the unsigned rate to int in range.
    if (info.sample_rate < 1 || info.sample_rate > 384000) {
        audio_fail(error, src + ": sample rate " + std::to_string(info.sample_rate) + " Hz is out of range");
        return nullptr;
    }
    // The decoder reports 0 when it cannot determine the length. Such a stream is refused because
    // playback and loop checks depend on the length.
    if (length == 0) {
        audio_fail(error, src + ": " + vorbis_error_text(VORBIS_cant_find_last_page) + ", so its length is unknown");
        return nullptr;
    }

    // The constructor is private, so make_shared could not call it.
    auto stream = std::shared_ptr<AudioStreamOggVorbis>(new AudioStreamOggVorbis());
    stream->bytes_ = std::move(shared);
    stream->rate_ = int(info.sample_rate);
    stream->channels_ = info.channels;
    stream->length_ = int64_t(length);
    stream->set_path(source);
    if (loop_start >= 0) {
        // LOOPEND takes precedence over LOOPLENGTH, and with neither the loop runs to the end of
        // the stream. Start 1000 with length 5000 gives end 6000, which is exclusive: frame 5999
        // is the last one played before the jump back.
        if (loop_end < 0 && loop_length > 0) loop_end = loop_start + loop_length;
        if (loop_end < 0) loop_end = stream->length_;
        // A bad loop is reported but does not fail the load.
        if (loop_start < loop_end && loop_end <= stream->length_) {
            stream->set_loop(true);
            stream->set_loop_begin(loop_start);
            stream->set_loop_end(loop_end);
        } else {
            audio_report(src + ": loop " + std::to_string(loop_start) + ".." + std::to_string(loop_end) +
                         " lies outside the " + std::to_string(stream->length_) + " frames; the sound plays without a loop");
        }
    }
    return stream;
}

std::unique_ptr<AudioStreamPlayback> AudioStreamOggVorbis::instantiate_playback() const {
    return std::make_unique<OggPlayback>(*this, bytes_);
}

}  // namespace pello
