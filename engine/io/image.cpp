/*
 * Keeps an image's pixels and moves them to and from PNG through stb and the file helpers. Loading
 * from a path reads the bytes and hands them to the in-memory loader, which replaces the members
 * only after decoding succeeds; saving encodes to a string and then writes it atomically. Pixel
 * offsets are computed from the width and height, so code that edits the buffer through get_data
 * must keep it at width * height * 4 bytes.
 */
#include "engine/io/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>

#include "engine/io/file_access.h"

namespace pello {

namespace {

bool fail(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    return false;
}

// Has the signature stb expects of a write callback; `context` is the string encode_png passes in,
// and each chunk goes on its end.
void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

Image::Image(int width, int height, Color fill_color) {
    // Returning early leaves the member defaults, so a refused size gives a 0x0 image without
    // pixels.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return;
    width_ = width;
    height_ = height;
    // At the largest size this is 8192 * 8192 * 4 = 268,435,456 bytes.
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    fill(fill_color);
}

bool Image::load_png(std::string_view path, std::string* error) {
    std::string why;
    // Passing `why` stops read_file from printing the failure itself, so it is reported once, by
    // fail.
    std::optional<std::string> bytes = read_file(path, &why);
    if (!bytes) return fail(error, why);
    return load_png_from_memory(*bytes, path, error);
}

bool Image::load_png_from_memory(std::string_view bytes, std::string_view source, std::string* error) {
    // stb takes the length as an int, which a larger size would not fit.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return fail(error, std::string(source) + ": file too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Check the header before decoding, so an oversized picture costs no memory.
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        return fail(error, std::string(source) + ": not a readable PNG (" + stbi_failure_reason() + ")");
    }
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) {
        return fail(error, std::string(source) + ": image of " + std::to_string(w) + "x" + std::to_string(h) +
                               " exceeds the " + std::to_string(MAX_SIDE) + " pixel limit");
    }
    // The final 4 asks for RGBA output whatever the file holds; `channels` receives the file's own
    // count and is not used for sizes.
    stbi_uc* decoded = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!decoded) return fail(error, std::string(source) + ": cannot decode PNG (" + stbi_failure_reason() + ")");
    width_ = w;
    height_ = h;
    pixels_.assign(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(decoded);
    return true;
}

std::string Image::encode_png() const {
    std::string out;
    if (is_empty()) return out;
    // The last argument is the row stride in bytes. Rows have no padding, so a 10 pixel wide image
    // uses 40.
    stbi_write_png_to_func(append_bytes, &out, width_, height_, 4, pixels_.data(), width_ * 4);
    return out;
}

bool Image::save_png(std::string_view path, std::string* error) const {
    if (is_empty()) return fail(error, std::string(path) + ": cannot save an empty image");
    std::string bytes = encode_png();
    // encode_png has no error result, so an empty string stands for failure; the empty image was
    // ruled out above.
    if (bytes.empty()) return fail(error, std::string(path) + ": PNG encoding failed");
    return write_file_atomic(path, bytes, error);
}

Color Image::get_pixel(int x, int y) const {
    if (!has(x, y)) return Color(0, 0, 0, 0);
    // In an image 10 wide, pixel (3, 2) is number 2 * 10 + 3 = 23 and starts at byte 92.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::from_rgba8(p[0], p[1], p[2], p[3]);
}

void Image::set_pixel(int x, int y, Color color) {
    if (!has(x, y)) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = Color::to_byte(color.r);
    p[1] = Color::to_byte(color.g);
    p[2] = Color::to_byte(color.b);
    p[3] = Color::to_byte(color.a);
}

void Image::fill(Color color) {
    const uint8_t px[4] = {Color::to_byte(color.r), Color::to_byte(color.g), Color::to_byte(color.b),
                           Color::to_byte(color.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
}

void Image::blit(const Image& src, Vector2i src_pos, Vector2i size, Vector2i dst_pos) {
    // Clip the block to the source, then to this image, moving both corners together.
    int sx = src_pos.x, sy = src_pos.y, dx = dst_pos.x, dy = dst_pos.y;
    int w = size.x, h = size.y;
    auto clip_start = [&](int& s, int& d, int& extent) {
        // With s = -2, d = 1 and extent = 10, the shift is 2, giving s = 0, d = 3 and extent = 8.
        // Source and target stay aligned.
        int shift = std::max({0, -s, -d});
        s += shift;
        d += shift;
        extent -= shift;
    };
    clip_start(sx, dx, w);
    clip_start(sy, dy, h);
    w = std::min({w, src.width_ - sx, width_ - dx});
    h = std::min({h, src.height_ - sy, height_ - dy});
    // Covers zero or negative sizes and blocks wholly outside either image; the row pointers below
    // need at least one valid pixel.
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row) {
        const uint8_t* from = &src.pixels_[(static_cast<size_t>(sy + row) * src.width_ + sx) * 4];
        uint8_t* to = &pixels_[(static_cast<size_t>(dy + row) * width_ + dx) * 4];
        std::copy(from, from + static_cast<size_t>(w) * 4, to);
    }
}

}  // namespace pello
