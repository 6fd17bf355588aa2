#pragma once
// The shared palette: every colour the art may use, each with a one-character key (used in
// pixel rows and drawing commands) and a name (used by the texture generators).
//
// File format, one colour a line:   KEY  NAME  #RRGGBB[AA]
// '.' is reserved for transparent and may not be redefined; '#' and '|' cannot be keys
// because they start comments and pixel rows. Keys and names must be unique.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/content/source_error.h"

namespace pello {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Palette {
public:
    static constexpr char TRANSPARENT_KEY = '.';

    // Parses a palette file; `file` names it in errors.
    bool parse(std::string_view text, const std::string& file, SourceError& error);

    bool has_key(char key) const;
    // Transparent black for '.' and for unknown keys.
    Rgba8 color(char key) const;
    std::optional<char> key_of(const std::string& name) const;
    std::optional<Rgba8> color_of(const std::string& name) const;

    // Adds or replaces a key locally (sprite files may map a key to an existing name).
    bool alias(char key, const std::string& name);

private:
    std::array<std::optional<Rgba8>, 128> colors_{};
    std::map<std::string, char> names_;
};

// "#rrggbb" or "#rrggbbaa".
std::optional<Rgba8> parse_hex_color(std::string_view text);

}  // namespace pello
