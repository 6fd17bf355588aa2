#pragma once
// A backend with no GPU: it keeps handles and sizes so memory statistics and render targets
// behave as with the GL backend, counts the draw calls the list would need, and draws nothing.
// It keeps the batches of the last list drawn so tests can see what the GPU would have been
// asked for (clip rectangles, shaders, blend modes).

#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

namespace pello {

class NullRenderBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    bool has_gpu() const override { return false; }

    TextureHandle texture_create(Vector2i size, const uint8_t* rgba, TextureFlags flags) override;
    void texture_update(TextureHandle texture, Vector2i size, const uint8_t* rgba, TextureFlags flags) override;
    void texture_free(TextureHandle texture) override;

    RenderTargetHandle render_target_create(Vector2i size) override;
    void render_target_resize(RenderTargetHandle target, Vector2i size) override;
    TextureHandle render_target_texture(RenderTargetHandle target) const override;
    void render_target_free(RenderTargetHandle target) override;

    ShaderHandle shader_create(const std::string& name, const std::string& code, std::string& error) override;
    void shader_free(ShaderHandle) override {}

    int draw(const RenderList& list) override;
    void present(RenderTargetHandle, RenderTargetHandle, Vector2i, const PixelRect&) override {}
    bool read_pixels(RenderTargetHandle, Vector2i, std::vector<uint8_t>&) override { return false; }

    int64_t texture_memory() const override { return texture_bytes_; }
    int64_t vertex_memory() const override { return vertex_bytes_; }

    const std::vector<DrawBatch>& last_batches() const { return last_batches_; }

private:
    struct Target {
        Vector2i size;
        TextureHandle texture = 0;
    };
    uint32_t next_texture_ = 1;
    uint32_t next_target_ = 1;
    uint32_t next_shader_ = 1;
    std::unordered_map<TextureHandle, Vector2i> textures_;
    std::unordered_map<RenderTargetHandle, Target> targets_;
    int64_t texture_bytes_ = 0;
    int64_t vertex_bytes_ = 0;
    std::vector<DrawBatch> last_batches_;
};

}  // namespace pello
