/*
 * Does the bookkeeping of a renderer without touching pixels: maps from handles to sizes, plus
 * running byte totals. A render target owns an ordinary texture entry, so creating, resizing and
 * freeing it goes through the texture methods and is counted there once.
 */
#include "engine/render/null_render_backend.h"

#include <algorithm>

namespace pello {

namespace {
// Widened to 64 bits before multiplying so large sizes do not overflow. A negative side counts as
// 0; 64 x 32 gives 8192 bytes.
int64_t bytes_of(Vector2i size) { return int64_t(std::max(size.x, 0)) * std::max(size.y, 0) * 4; }
}  // namespace

TextureHandle NullRenderBackend::texture_create(Vector2i size, const uint8_t*, TextureFlags) {
    TextureHandle handle = next_texture_++;
    textures_[handle] = size;
    texture_bytes_ += bytes_of(size);
    return handle;
}

// Swaps the old size's bytes for the new one's: going from 64 x 64 to 32 x 32 adds 4096 - 16384.
// An unknown handle changes nothing.
void NullRenderBackend::texture_update(TextureHandle texture, Vector2i size, const uint8_t*, TextureFlags) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    texture_bytes_ += bytes_of(size) - bytes_of(it->second);
    it->second = size;
}

void NullRenderBackend::texture_free(TextureHandle texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    texture_bytes_ -= bytes_of(it->second);
    textures_.erase(it);
}

RenderTargetHandle NullRenderBackend::render_target_create(Vector2i size) {
    RenderTargetHandle handle = next_target_++;
    targets_[handle] = {size, texture_create(size, nullptr, {})};
    return handle;
}

void NullRenderBackend::render_target_resize(RenderTargetHandle target, Vector2i size) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.size = size;
    texture_update(it->second.texture, size, nullptr, {});
}

TextureHandle NullRenderBackend::render_target_texture(RenderTargetHandle target) const {
    auto it = targets_.find(target);
    // Handles count up from 1, which leaves 0 to mean no texture.
    return it == targets_.end() ? 0 : it->second.texture;
}

void NullRenderBackend::render_target_free(RenderTargetHandle target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // The texture goes first, since its handle is held in the entry erased next.
    texture_free(it->second.texture);
    targets_.erase(it);
}

ShaderHandle NullRenderBackend::shader_create(const std::string& name, const std::string& code, std::string& error) {
    // Without a compiler the one check left is the entry point every canvas shader needs.
    if (code.find("fragment(") == std::string::npos) {
        error = name + ": no 'void fragment()' function";
        return 0;
    }
    return next_shader_++;
}

int NullRenderBackend::draw(const RenderList& list) {
    // Holds the size of the last list only, not a sum over draws.
    vertex_bytes_ = int64_t(list.vertices.size() * sizeof(Vertex2D) + list.indices.size() * sizeof(uint32_t));
    last_batches_.assign(list.batches.begin(), list.batches.end());
    return static_cast<int>(list.batches.size());
}

}  // namespace pello
