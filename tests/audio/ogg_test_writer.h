#pragma once
// Writes a tiny but valid Ogg Vorbis file of silence, so the decoder path can be tested
// without an encoder or a binary file in the repository.
//
// The stream has the smallest setup a decoder accepts: one two-entry codebook, one floor of
// type 1 with no partitions, one empty residue, one mapping and one short-block mode of
// 256 samples. Every audio packet marks each channel's floor as unused, which decodes to
// silence. All audio packets sit on one final page whose granule position gives the
// length; after the first packet each one yields 128 samples, so `audio_packets` must
// cover `length_frames`.

#include <cstdint>
#include <string>
#include <vector>

namespace pello::test {

class VorbisBitWriter {
public:
    // Vorbis packs fields least significant bit first.
    void put(uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i) {
            if (used_ == 0) bytes_.push_back('\0');
            if ((value >> i) & 1u) bytes_.back() = char(uint8_t(bytes_.back()) | (1u << used_));
            used_ = (used_ + 1) % 8;
        }
    }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
    int used_ = 0;
};

inline uint32_t ogg_crc(const std::string& page) {
    uint32_t crc = 0;
    for (unsigned char c : page) {
        crc ^= uint32_t(c) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

inline std::string ogg_page(const std::vector<std::string>& packets, uint8_t flags, uint64_t granule, uint32_t seq) {
    std::string lacing;
    std::string body;
    for (const std::string& p : packets) {
        size_t n = p.size();
        while (n >= 255) {
            lacing += char(255);
            n -= 255;
        }
        lacing += char(n);
        body += p;
    }
    std::string page = "OggS";
    page += '\0';
    page += char(flags);
    for (int i = 0; i < 8; ++i) page += char((granule >> (8 * i)) & 0xff);
    const uint32_t fields[] = {0x50454c4c, seq, 0};  // serial, sequence, CRC (filled below)
    for (uint32_t v : fields)
        for (int i = 0; i < 4; ++i) page += char((v >> (8 * i)) & 0xff);
    page += char(lacing.size());
    page += lacing + body;
    uint32_t crc = ogg_crc(page);
    for (int i = 0; i < 4; ++i) page[22 + size_t(i)] = char((crc >> (8 * i)) & 0xff);
    return page;
}

inline std::string ogg_vorbis_silence(int channels, int rate, int audio_packets, uint32_t length_frames,
                                      const std::vector<std::string>& comments = {}) {
    auto u32 = [](uint32_t v) {
        std::string s;
        for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff);
        return s;
    };
    std::string ident = "\x01vorbis" + u32(0);
    ident += char(channels);
    ident += u32(uint32_t(rate)) + u32(0) + u32(0) + u32(0);
    ident += char(0x88);  // both block sizes 2^8
    ident += char(1);     // framing

    std::string comment = "\x03vorbis" + u32(4) + "test" + u32(uint32_t(comments.size()));
    for (const std::string& c : comments) comment += u32(uint32_t(c.size())) + c;
    comment += char(1);

    VorbisBitWriter w;
    w.put(0, 8);         // one codebook
    w.put(0x564342, 24);  // codebook sync
    w.put(1, 16);        // dimensions
    w.put(2, 24);        // entries
    w.put(0, 1);         // not ordered
    w.put(0, 1);         // not sparse
    w.put(0, 5);         // length 1
    w.put(0, 5);         // length 1
    w.put(0, 4);         // no lookup
    w.put(0, 6);         // one time-domain transform
    w.put(0, 16);
    w.put(0, 6);         // one floor
    w.put(1, 16);        // floor type 1
    w.put(0, 5);         // no partitions
    w.put(0, 2);         // multiplier 1
    w.put(8, 4);         // range bits
    w.put(0, 6);         // one residue
    w.put(0, 16);        // residue type 0
    w.put(0, 24);        // begin
    w.put(0, 24);        // end
    w.put(0, 24);        // partition size 1
    w.put(0, 6);         // one classification
    w.put(0, 8);         // class book 0
    w.put(0, 3);         // no cascade bits
    w.put(0, 1);
    w.put(0, 6);         // one mapping
    w.put(0, 16);        // mapping type 0
    w.put(0, 1);         // one submap
    w.put(0, 1);         // no coupling
    w.put(0, 2);         // reserved
    w.put(0, 8);         // submap: unused time index
    w.put(0, 8);         // floor 0
    w.put(0, 8);         // residue 0
    w.put(0, 6);         // one mode
    w.put(0, 1);         // short blocks
    w.put(0, 16);        // window type
    w.put(0, 16);        // transform type
    w.put(0, 8);         // mapping 0
    w.put(1, 1);         // framing
    std::string setup = "\x05vorbis" + w.take();

    // An audio packet: type bit 0, then an "unused" bit per channel's floor.
    std::vector<std::string> audio(size_t(audio_packets), std::string(1, '\0'));

    return ogg_page({ident}, 0x02, 0, 0) + ogg_page({comment, setup}, 0x00, 0, 1) +
           ogg_page(audio, 0x04, length_frames, 2);
}

}  // namespace pello::test
