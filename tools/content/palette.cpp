/*
 * Turns palette text into two tables, one from key character to colour and one from name to key,
 * and answers lookups on them. A name reaches its colour through its key, so both lookups read the
 * same stored colour. Parsing comes first, because aliases copy colours that are already loaded. A
 * failed parse stops at the bad line and keeps the entries read before it.
 */
#include "tools/content/palette.h"

#include "tools/content/source_lines.h"

namespace pello {

namespace {

// Bytes of 128 and up fail here whether char is signed or not, which keeps a parsed key inside the
// 128-slot colour table.
bool valid_key(char c) { return c > ' ' && c < 127 && c != '#' && c != '|'; }

}  // namespace

std::optional<Rgba8> parse_hex_color(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 255, so the six-digit form comes out opaque.
    uint8_t v[4] = {0, 0, 0, 255};
    // Each pass reads the digit pair at i + 1 and i + 2: "#ffd23f" gives 255, 210 and 63 for i =
    // 0, 2 and 4.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = nibble(text[i + 1]);
        int lo = i + 2 < text.size() ? nibble(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Rgba8{v[0], v[1], v[2], v[3]};
}

bool Palette::parse(std::string_view text, const std::string& file, SourceError& error) {
    for (const SourceLine& line : SourceLines::split(text)) {
        auto fail = [&](const std::string& message) {
            error = {file, line.number, message};
            return false;
        };
        if (line.is_row) return fail("pixel rows do not belong in a palette");
        if (line.words.size() != 3) return fail("expected: KEY NAME #RRGGBB[AA]");
        const std::string& key = line.words[0];
        const std::string& name = line.words[1];
        // This test has to come before the colour table is indexed with the key below.
        if (key.size() != 1 || !valid_key(key[0])) return fail("key '" + key + "' must be one printable character other than # and |");
        if (key[0] == TRANSPARENT_KEY) return fail("'.' is always transparent and cannot be redefined");
        auto color = parse_hex_color(line.words[2]);
        if (!color) return fail("bad colour '" + line.words[2] + "' (expected #RRGGBB or #RRGGBBAA)");
        if (colors_[static_cast<size_t>(key[0])]) return fail("key '" + key + "' is defined twice");
        if (names_.count(name)) return fail("name '" + name + "' is defined twice");
        colors_[static_cast<size_t>(key[0])] = *color;
        names_[name] = key[0];
    }
    if (names_.empty()) {
        error = {file, 0, "the palette defines no colours"};
        return false;
    }
    return true;
}

bool Palette::has_key(char key) const {
    if (key == TRANSPARENT_KEY) return true;
    auto k = static_cast<unsigned char>(key);
    return k < colors_.size() && colors_[k].has_value();
}

Rgba8 Palette::color(char key) const {
    auto k = static_cast<unsigned char>(key);
    if (key == TRANSPARENT_KEY || k >= colors_.size() || !colors_[k]) return {};
    return *colors_[k];
}

std::optional<char> Palette::key_of(const std::string& name) const {
    auto it = names_.find(name);
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

std::optional<Rgba8> Palette::color_of(const std::string& name) const {
    auto key = key_of(name);
    if (!key) return std::nullopt;
    return color(*key);
}

// Copies the colour as it is now and leaves the name table alone, so key_of(name) still gives the
// original key. An unknown name or an unusable key returns false and changes nothing.
bool Palette::alias(char key, const std::string& name) {
    auto color = color_of(name);
    if (!color || !valid_key(key) || key == TRANSPARENT_KEY) return false;
    colors_[static_cast<unsigned char>(key)] = *color;
    return true;
}

}  // namespace pello
