#pragma once
// OpenGL 3.3 core backend through libepoxy. It draws on whatever context is current when it
// is created (a window's, or an off-screen EGL one) and must be destroyed while that context
// is still current.
//
// One vertex array with a streamed vertex and index buffer, re-specified each draw (buffer
// orphaning keeps the driver from stalling on the previous frame's data). Programs are built
// from the canvas shader wrapper (gl_shader_source.h); uniform locations are looked up once
// per program and name. Textures use nearest filtering unless a texture asks for linear.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

namespace pello {

class GlRenderBackend final : public RenderBackend {
public:
    // Builds the default program and buffers; on failure `ok()` is false and `error()` says why.
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    const char* name() const override { return "gl33"; }
    bool has_gpu() const override { return true; }

    TextureHandle texture_create(Vector2i size, const uint8_t* rgba, TextureFlags flags) override;
    void texture_update(TextureHandle texture, Vector2i size, const uint8_t* rgba, TextureFlags flags) override;
    void texture_free(TextureHandle texture) override;

    RenderTargetHandle render_target_create(Vector2i size) override;
    void render_target_resize(RenderTargetHandle target, Vector2i size) override;
    TextureHandle render_target_texture(RenderTargetHandle target) const override;
    void render_target_free(RenderTargetHandle target) override;

    ShaderHandle shader_create(const std::string& name, const std::string& code, std::string& error) override;
    void shader_free(ShaderHandle shader) override;

    int draw(const RenderList& list) override;
    void present(RenderTargetHandle picture, RenderTargetHandle target, Vector2i target_size,
                 const PixelRect& placement) override;
    bool read_pixels(RenderTargetHandle target, Vector2i size, std::vector<uint8_t>& rgba) override;

    int64_t texture_memory() const override;
    int64_t vertex_memory() const override { return vertex_capacity_ + index_capacity_; }

private:
    struct Texture {
        unsigned id = 0;
        Vector2i size;
    };
    struct Target {
        unsigned fbo = 0;
        TextureHandle texture = 0;
        Vector2i size;
    };
    struct Program {
        unsigned id = 0;
        bool multi_texture = false;  // the default program: textures by per-vertex slot
        std::unordered_map<std::string, int> locations;
        int location(const std::string& uniform);
    };

    bool build_program(Program& program, const std::string& name, const std::string& fragment, std::string& error);
    void apply_blend(BlendMode mode);
    void apply_uniforms(Program& program, const RenderList& list, const DrawBatch& batch);

    bool ok_ = false;
    std::string error_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int64_t vertex_capacity_ = 0, index_capacity_ = 0;
    unsigned white_ = 0;
    uint32_t next_texture_ = 1, next_target_ = 1, next_shader_ = 1;
    std::unordered_map<TextureHandle, Texture> textures_;
    std::unordered_map<RenderTargetHandle, Target> targets_;
    std::unordered_map<ShaderHandle, Program> programs_;
    // The default program for batches of 1 to MAX_BATCH_TEXTURES textures (index count - 1);
    // programs_[0] is the one for all of them.
    std::vector<Program> default_programs_;
};

}  // namespace pello
