#pragma once
// Texture: an image the renderer can sample.
//
// The pixels live in an Image on the CPU; the renderer uploads them when `dirty` is set and
// keeps its own handle in `gpu_handle` (0 until uploaded, opaque to everyone else). Changing
// the image marks the texture dirty again. Textures without an image (render-to-texture
// views) only have a size and whatever the renderer draws into them.
//
// A texture read from a file may give its pixels back once the GPU has them
// (`release_image`, which the windowed renderer calls after each upload): the driver keeps
// its own copy, and holding a second one for every picture of the game is memory spent
// twice. Whoever asks for the image afterwards (a click mask, the designer cutting icons)
// gets it read from the file again.

#include <cstdint>
#include <memory>

#include "engine/core/resource.h"
#include "engine/io/image.h"
#include "engine/math/vector2.h"

namespace pello {

class Texture : public Resource {
    PELLO_CLASS(Texture, Resource)

public:
    static void bind(ClassBinder<Texture>& b);

    // A texture showing `image` (shared, not copied).
    static std::shared_ptr<Texture> from_image(std::shared_ptr<Image> image);
    // What is shown where a picture could not be loaded: plain magenta, so the hole is obvious
    // on screen while the error line names the file. A new texture named "placeholder" each
    // time, so a cache may give it the failed file's path.
    static std::shared_ptr<Texture> make_placeholder();
    static constexpr int PLACEHOLDER_SIZE = 16;
    bool is_placeholder() const { return get_resource_name() == "placeholder"; }

    int get_width() const { return width_; }
    int get_height() const { return height_; }
    Vector2 get_size() const { return Vector2(width_, height_); }

    const std::shared_ptr<Image>& get_image() const;
    // Drops the CPU copy of a texture read from a file (`get_path()` set); the size stays.
    // Textures made from pixels in memory keep theirs, having nowhere to read them again.
    void release_image();
    bool is_image_released() const { return released_; }
    // Shows `image` from now on (its size becomes the texture's) and marks the texture dirty.
    void set_image(std::shared_ptr<Image> image);
    // Size of a texture without an image; ignored when an image is set.
    void set_size(int width, int height);

    // Smooth (linear) sampling instead of nearest pixels. Pixel art keeps it off.
    bool filter = false;
    // Coordinates outside 0..1 wrap instead of clamping to the edge.
    bool repeat = false;

    // Renderer bookkeeping: upload wanted, and the renderer's own id for the texture.
    bool is_dirty() const { return dirty_; }
    void mark_dirty() { dirty_ = true; }
    void clear_dirty() { dirty_ = false; }
    uint32_t get_gpu_handle() const { return gpu_handle_; }
    void set_gpu_handle(uint32_t handle) { gpu_handle_ = handle; }

private:
    mutable std::shared_ptr<Image> image_;
    mutable bool released_ = false;
    int width_ = 0;
    int height_ = 0;
    bool dirty_ = true;
    uint32_t gpu_handle_ = 0;
};

}  // namespace pello
