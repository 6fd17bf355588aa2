/*
 * Holds a colour as four floats and converts it to and from bytes, packed integers and HTML hex
 * text. Arithmetic works on the floats without clamping, so intermediate results may leave 0..1.
 * The range is enforced on the way out, where both the packed and the text form go through the
 * same byte conversion.
 */
#pragma once
// RGBA colour with components in 0..1 (values above 1 brighten through modulate).

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/math_funcs.h"

namespace pello {

struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color from_rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Parses "rrggbb", "rrggbbaa", "rgb" or "rgba", with or without a leading '#'.
    static std::optional<Color> from_html(std::string_view text) {
        if (!text.empty() && text.front() == '#') text.remove_prefix(1);
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // Only the first text.size() entries are filled, and each case below reads no further than
        // its own length.
        int v[8];
        // The bound protects `v`; longer text falls through to the default case and is rejected.
        for (size_t i = 0; i < text.size() && i < 8; ++i) {
            v[i] = nibble(text[i]);
            if (v[i] < 0) return std::nullopt;
        }
        switch (text.size()) {
            // Multiplying by 17 doubles a hex digit: "8" gives 8 * 17 = 136, the same as "88".
            case 3: return from_rgba8(v[0] * 17, v[1] * 17, v[2] * 17);
            case 4: return from_rgba8(v[0] * 17, v[1] * 17, v[2] * 17, v[3] * 17);
            case 6: return from_rgba8(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
            case 8: return from_rgba8(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], v[6] * 16 + v[7]);
            default: return std::nullopt;
        }
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;

    // `w` is not clamped, so values outside 0..1 extrapolate.
    constexpr Color lerp(const Color& to, float w) const {
        return {r + (to.r - r) * w, g + (to.g - g) * w, b + (to.b - b) * w, a + (to.a - a) * w};
    }
    constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr uint8_t to_byte(float v) {
        float c = v < 0 ? 0 : (v > 1 ? 1 : v);
        // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp
        // above keeps the result within a byte, so 1.7 gives 255.
        return static_cast<uint8_t>(c * 255.0f + 0.5f);
    }
    // Red takes the highest byte and alpha the lowest: opaque red is 0xFF0000FF.
    constexpr uint32_t to_rgba32() const {
        return (uint32_t(to_byte(r)) << 24) | (uint32_t(to_byte(g)) << 16) | (uint32_t(to_byte(b)) << 8) | to_byte(a);
    }
    // "rrggbb", plus "aa" when `with_alpha` is set; lower case, no '#'.
    std::string to_html(bool with_alpha = true) const {
        static constexpr char digits[] = "0123456789abcdef";
        std::string out;
        auto put = [&](float v) {
            uint8_t b8 = to_byte(v);
            // High digit first: 200 is 12 * 16 + 8, written "c8".
            out += digits[b8 >> 4];
            out += digits[b8 & 15];
        };
        put(r); put(g); put(b);
        if (with_alpha) put(a);
        return out;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << '(' << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace pello
