#include "game/scenes/menus/feedback/sha1_digest.h"

#include <openssl/sha.h>

namespace pello {

std::string Sha1Digest::hex(std::string_view text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * SHA_DIGEST_LENGTH);
    // Each byte gives two digits, high half first: 0x3f becomes "3" then "f". Unsigned bytes keep
    // the table index within 0 to 15.
    for (unsigned char byte : digest) {
        out += digits[byte >> 4];
        out += digits[byte & 0xf];
    }
    return out;
}

}  // namespace pello
