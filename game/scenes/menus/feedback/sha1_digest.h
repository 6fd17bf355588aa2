#pragma once
// Sha1Digest: the SHA-1 digest of a text, written as 40 lower-case hexadecimal digits.
//
// The feedback form stamps each submission with a short reference taken from it, so a
// player and the team can name the same report; it is not used for anything secret.

#include <string>
#include <string_view>

namespace pello {

class Sha1Digest {
public:
    static std::string hex(std::string_view text);
};

}  // namespace pello
