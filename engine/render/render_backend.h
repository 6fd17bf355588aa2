#pragma once
// What the canvas renderer needs from a graphics API. Two implementations: GlRenderBackend
// (OpenGL 3.3 core through libepoxy, on a window's context or an off-screen one) and
// NullRenderBackend (no GPU at all: the headless runner, tests and benchmarks). The renderer
// builds the same RenderList for both, so everything above this line runs headless.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/render/pixel_presentation.h"
#include "engine/render/render_list.h"

namespace pello {

struct TextureFlags {
    bool repeat = false;  // wrap outside 0..1 (terrain tiles); clamp to the edge otherwise
    bool filter = false;  // linear filtering; pixel art wants nearest
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual const char* name() const = 0;
    // False for the null backend: pixels cannot be read back.
    virtual bool has_gpu() const = 0;

    // `rgba` holds width * height * 4 bytes, top row first; null leaves the texels undefined.
    virtual TextureHandle texture_create(Vector2i size, const uint8_t* rgba, TextureFlags flags) = 0;
    virtual void texture_update(TextureHandle texture, Vector2i size, const uint8_t* rgba, TextureFlags flags) = 0;
    virtual void texture_free(TextureHandle texture) = 0;

    // An off-screen colour buffer that can be drawn into and then sampled as a texture whose
    // top row is the target's top row.
    virtual RenderTargetHandle render_target_create(Vector2i size) = 0;
    virtual void render_target_resize(RenderTargetHandle target, Vector2i size) = 0;
    virtual TextureHandle render_target_texture(RenderTargetHandle target) const = 0;
    virtual void render_target_free(RenderTargetHandle target) = 0;

    // Compiles a canvas shader: `code` declares its uniforms and a `void fragment()` that may
    // read and write COLOR and read UV, VERTEX_COLOR, VERTEX, SCREEN_UV, TEXTURE,
    // TEXTURE_PIXEL_SIZE, SCREEN_PIXEL_SIZE and TIME. Returns 0 with `error` set on failure.
    virtual ShaderHandle shader_create(const std::string& name, const std::string& code, std::string& error) = 0;
    virtual void shader_free(ShaderHandle shader) = 0;

    // Draws one list into its target; returns the number of draw calls issued.
    virtual int draw(const RenderList& list) = 0;

    // Clears `target` (0: the window) of `target_size` to black and copies the whole of
    // `picture` into `placement` with nearest-neighbour sampling: the window's bars and blit.
    virtual void present(RenderTargetHandle picture, RenderTargetHandle target, Vector2i target_size,
                         const PixelRect& placement) = 0;

    // Copies a target's pixels (RGBA8, top row first). False when there is no GPU.
    virtual bool read_pixels(RenderTargetHandle target, Vector2i size, std::vector<uint8_t>& rgba) = 0;

    // Bytes held by textures and render targets, and by the vertex and index buffers.
    virtual int64_t texture_memory() const = 0;
    virtual int64_t vertex_memory() const = 0;
};

}  // namespace pello
