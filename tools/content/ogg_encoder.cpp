#include "tools/content/ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace pello {

namespace {

// Every stream is the only one in its file, so one serial number serves all.
constexpr int STREAM_SERIAL = 0x5e110;
// Samples handed to the encoder at a time.
constexpr int CHUNK_FRAMES = 4096;

void append_page(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

// Everything libvorbis needs for one file, released in the reverse order of set-up.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Takes every finished block out of the analysis and into pages.
    void drain(std::string& out) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append_page(out, page);
            }
        }
    }
};

}  // namespace

std::string OggEncoder::encode(const std::vector<float>& samples, int channels, int sample_rate, std::string* error) {
    Encoder e;
    if (channels < 1 || channels > 2 || vorbis_encode_init_vbr(&e.info, channels, sample_rate, QUALITY) != 0) {
        if (error)
            *error = "Vorbis cannot encode " + std::to_string(channels) + " channels at " +
                     std::to_string(sample_rate) + " Hz";
        return {};
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "pello_content_tool");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, STREAM_SERIAL);
    e.analysing = true;

    std::string out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // The headers end their own page, so the audio starts on a fresh one.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) append_page(out, page);

    const size_t frames = samples.size() / size_t(channels);
    for (size_t first = 0; first < frames; first += CHUNK_FRAMES) {
        const int n = int(std::min<size_t>(CHUNK_FRAMES, frames - first));
        float** buffer = vorbis_analysis_buffer(&e.dsp, n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = std::clamp(samples[(first + size_t(i)) * size_t(channels) + size_t(c)], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, n);
        e.drain(out);
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    e.drain(out);
    while (ogg_stream_flush(&e.stream, &page)) append_page(out, page);
    return out;
}

}  // namespace pello
