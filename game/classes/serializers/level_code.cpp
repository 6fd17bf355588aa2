/*
 * Turns the bytes of a level file into one line of text and back. Encoding compresses with zlib,
 * spells the result in base64url and puts the prefix, the level's first byte in decimal and a dot
 * before it. Decoding undoes this in reverse, and each step checks what the next one relies on:
 * the prefix, the version, the characters, the zlib stream, and last the version byte inside. The
 * quick test for pasted text looks only at the beginning and unpacks nothing. No state is shared
 * between calls; a failure returns no bytes and leaves its message through the error pointer.
 */
#include "game/classes/serializers/level_code.h"

#include <zlib.h>

#include <cctype>

namespace pello {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Must stay the exact inverse of ALPHABET; -1 marks a character outside it.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string strip_blanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!is_blank(c)) out += c;
    return out;
}

// A null pointer means the caller wants no message.
void set(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::string LevelCode::base64url_encode(const Bytes& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Three bytes make 24 bits, cut into four characters: 1, 2, 3 gives the values 0, 16, 8, 3,
    // which spell "AQID".
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += ALPHABET[(v >> s) & 63];
    }
    size_t left = bytes.size() - i;
    // One byte left over takes two characters and two bytes take three, with zero bits filling the
    // last one: 255 alone gives 63 and 48, "_w".
    if (left == 1) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
    } else if (left == 2) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
    }
    return out;
}

std::optional<Bytes> LevelCode::base64url_decode(std::string_view text, std::string* error) {
    // Full groups take four characters and a remainder two or three, so one extra character can
    // never come from the encoder.
    if (text.size() % 4 == 1) {
        set(error, "the code's length is wrong (" + std::to_string(text.size()) +
                       " characters after the prefix): part of it is missing");
        return std::nullopt;
    }
    Bytes out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int v = sextet(text[i]);
        if (v < 0) {
            std::string shown = std::isprint(static_cast<unsigned char>(text[i])) ? std::string(1, text[i]) : "?";
            set(error, "the code holds a character that cannot be in a level code ('" + shown + "' at " +
                           std::to_string(i + 1) + " after the prefix)");
            return std::nullopt;
        }
        // For "_w", 63 and then 48 make 4080 in 12 bits; the upper eight give 255 and the lower
        // four are filler.
        acc = acc << 6 | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    return out;
}

std::string LevelCode::encode(const Bytes& level) {
    int version = level.empty() ? 0 : level[0];
    // compressBound is the worst case, so the buffer is large enough; compress2 then puts the true
    // length in size.
    uLongf size = compressBound(uLong(level.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, level.data(), uLong(level.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
    packed.resize(size);
    return std::string(PREFIX) + std::to_string(version) + "." + base64url_encode(packed);
}

bool LevelCode::looks_like_code(std::string_view text) {
    std::string code = strip_blanks(text.substr(0, 64));
    // Room for at least one digit and the dot, which also keeps the read of code[i] below in
    // range.
    if (code.size() < PREFIX.size() + 2 || code.compare(0, PREFIX.size(), PREFIX) != 0) return false;
    size_t i = PREFIX.size();
    if (!std::isdigit(static_cast<unsigned char>(code[i]))) return false;
    while (i < code.size() && std::isdigit(static_cast<unsigned char>(code[i]))) ++i;
    return i < code.size() && code[i] == '.';
}

std::optional<Bytes> LevelCode::decode(std::string_view text, int newest_version, std::string* error) {
    std::string code = strip_blanks(text);
    if (code.compare(0, PREFIX.size(), PREFIX) != 0) {
        set(error, "this is not a level code: it does not start with \"" + std::string(PREFIX) + "\"");
        return std::nullopt;
    }
    size_t dot = code.find('.', PREFIX.size());
    std::string_view digits = std::string_view(code).substr(PREFIX.size(), dot == std::string::npos ? 0 : dot - PREFIX.size());
    // At most three digits, so std::stoi below cannot overflow.
    bool digits_ok = !digits.empty() && digits.size() <= 3;
    for (char c : digits) digits_ok = digits_ok && std::isdigit(static_cast<unsigned char>(c));
    if (dot == std::string::npos || !digits_ok) {
        set(error, "the code's prefix is damaged: it should be \"" + std::string(PREFIX) + "\", a version number and \".\"");
        return std::nullopt;
    }
    int version = std::stoi(std::string(digits));
    if (version > newest_version) {
        set(error, "the code is of level format version " + std::to_string(version) +
                       ", newer than this game reads (up to version " + std::to_string(newest_version) + ")");
        return std::nullopt;
    }
    std::optional<Bytes> packed = base64url_decode(std::string_view(code).substr(dot + 1), error);
    if (!packed) return std::nullopt;
    // A zlib stream spends two bytes on its header and four on its checksum, before any data.
    if (packed->size() < 6) {
        set(error, "the code is too short to hold a level: part of it is missing");
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        set(error, "the code could not be unpacked (zlib would not start)");
        return std::nullopt;
    }
    stream.next_in = packed->data();
    stream.avail_in = uInt(packed->size());
    Bytes out;
    uint8_t chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Tested after each chunk, so the output passes the limit by at most one chunk before it
        // is refused.
        if (out.size() > MAX_LEVEL_BYTES) {
            inflateEnd(&stream);
            set(error, "the code unpacks to more than " + std::to_string(MAX_LEVEL_BYTES >> 20) +
                           " MB, more than any level holds");
            return std::nullopt;
        }
        // No input is left although the output had room, so the stream is unfinished; result stays
        // Z_OK and is reported below as an early end.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;
    }
    size_t unused = stream.avail_in;
    inflateEnd(&stream);
    if (result == Z_DATA_ERROR) {
        bool checksum = stream.msg && std::string_view(stream.msg).find("check") != std::string_view::npos;
        set(error, checksum ? "the code's checksum does not match: it was changed or mistyped"
                            : "the code is damaged: its data cannot be unpacked");
        return std::nullopt;
    }
    if (result != Z_STREAM_END) {
        set(error, "the code ends early: part of it is missing");
        return std::nullopt;
    }
    if (unused > 0) {
        set(error, "the code's length is wrong: " + std::to_string(unused) + " bytes follow the level");
        return std::nullopt;
    }
    // The digits before the dot lie outside the checksum, so they are compared with the level's
    // own first byte.
    if (out.empty() || out[0] != version) {
        set(error, "the code's prefix says version " + std::to_string(version) + " but the level inside is of version " +
                       (out.empty() ? std::string("(none)") : std::to_string(out[0])));
        return std::nullopt;
    }
    return out;
}

}  // namespace pello
