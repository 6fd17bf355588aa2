#pragma once
// An RGBA8 picture in memory, row by row from the top-left, 4 bytes per pixel.
//
// PNG decoding and encoding go through stb. Loading converts any PNG (grey, palette, 16-bit)
// to RGBA8. Sizes are capped so that a hostile file cannot ask for gigabytes; a failed load
// leaves the image as it was. Pixel access outside the image reads transparent black and
// writes nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace pello {

class Image {
public:
    // Larger sides are refused: 8192 covers any sprite sheet or screen we make.
    static constexpr int MAX_SIDE = 8192;

    Image() = default;
    // A transparent image; sizes outside 0..MAX_SIDE give an empty image.
    Image(int width, int height, Color fill = Color(0, 0, 0, 0));

    int get_width() const { return width_; }
    int get_height() const { return height_; }
    Vector2i get_size() const { return {width_, height_}; }
    bool is_empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& get_data() const { return pixels_; }
    std::vector<uint8_t>& get_data() { return pixels_; }

    bool load_png(std::string_view path, std::string* error = nullptr);
    // `source` names the bytes in error messages.
    bool load_png_from_memory(std::string_view bytes, std::string_view source = "PNG data",
                              std::string* error = nullptr);
    bool save_png(std::string_view path, std::string* error = nullptr) const;
    // Empty for an empty image.
    std::string encode_png() const;

    Color get_pixel(int x, int y) const;
    void set_pixel(int x, int y, Color color);
    void fill(Color color);

    // Copies the `size` block at `src_pos` of `src` to `dst_pos` here, clipped to both images.
    // Pixels are replaced, not blended.
    void blit(const Image& src, Vector2i src_pos, Vector2i size, Vector2i dst_pos);
    void blit(const Image& src, Vector2i dst_pos) { blit(src, {0, 0}, src.get_size(), dst_pos); }

    bool operator==(const Image&) const = default;

private:
    bool has(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace pello
