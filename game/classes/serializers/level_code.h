#pragma once
// Level codes: a level file as one line of text, to paste into a chat or another game.
//
//   "PL" <version> "." <base64url of the zlib-compressed level file, no padding>
//
// for example "PL1.eJxj..."; the version is the level file's own version byte in decimal.
// zlib's stream carries the Adler-32 checksum of the level bytes, so a code cut short or
// mistyped is caught when it is opened. Blanks and line breaks around and inside a code are
// ignored (chats wrap long lines).
//
// Decoding never trusts the text: every fault gives a message saying what is wrong (the
// prefix, the version, the characters, the length, the checksum) and no bytes.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace pello {

class LevelCode {
public:
    static constexpr std::string_view PREFIX = "PL";
    // A level file never needs more; a code that says more is refused before it is inflated.
    static constexpr size_t MAX_LEVEL_BYTES = size_t(64) << 20;

    // The code of a level file (its first byte is the version).
    static std::string encode(const Bytes& level);
    // The level file of a code; nullopt with `error` set when the code is not a good one.
    // `newest_version` is the newest level version this game reads.
    static std::optional<Bytes> decode(std::string_view code, int newest_version, std::string* error);
    // Whether the text looks like a level code at all (its prefix), so a paste can tell a
    // code from other text.
    static bool looks_like_code(std::string_view text);

    static std::string base64url_encode(const Bytes& bytes);
    // nullopt on a character outside the alphabet or an impossible length.
    static std::optional<Bytes> base64url_decode(std::string_view text, std::string* error);
};

}  // namespace pello
