/*
 * Maps live Texture and Shader objects to backend handles, uploading or compiling on demand. A
 * lookup by address is confirmed against the entry's weak owner. After that, a dirty flag decides
 * whether a texture is uploaded again, and a version number decides whether a shader is compiled
 * again. collect() drops entries whose owner has gone, while clear() frees everything and also
 * runs from the destructor, so the backend must outlive this object.
 */
#include "engine/render/render_resources.h"

#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/render/shader.h"

namespace pello {

namespace {

// Neither pointer ordering before the other means both share one control block. The weak pointer
// in the entry keeps its control block allocated, so a new object at a reused address still
// compares as different.
template <class T, class E>
bool same_owner(const E& entry, const std::shared_ptr<T>& p) {
    return !entry.owner.owner_before(p) && !p.owner_before(entry.owner);
}

TextureFlags flags_of(const Texture& t) { return {t.repeat, t.filter}; }

// Returns null when there is no image or it is empty. The pointer refers to the image's own
// buffer, so use it before the image is released or changed.
const uint8_t* pixels_of(const Texture& t) {
    const auto& image = t.get_image();
    return image && !image->is_empty() ? image->get_data().data() : nullptr;
}

}  // namespace

RenderResources::~RenderResources() { clear(); }

// Call this only after the backend has taken the pixels, since it may drop them. Without a GPU
// they are kept.
void RenderResources::uploaded(Texture& texture) {
    if (release_uploaded_images_ && backend_->has_gpu()) texture.release_image();
}

TextureHandle RenderResources::texture(const std::shared_ptr<Texture>& texture) {
    if (!texture) return 0;
    auto it = textures_.find(texture.get());
    if (it != textures_.end() && same_owner(it->second, texture)) {
        if (texture->is_dirty()) {
            backend_->texture_update(it->second.handle, {texture->get_width(), texture->get_height()},
                                     pixels_of(*texture), flags_of(*texture));
            texture->clear_dirty();
            uploaded(*texture);
        }
        return it->second.handle;
    }
    // The address matched but the owner did not, so the old texture is dead. Its handle is freed
    // here, because overwriting the entry would lose it.
    if (it != textures_.end()) {
        backend_->texture_free(it->second.handle);
        textures_.erase(it);
    }
    TextureHandle handle =
        backend_->texture_create({texture->get_width(), texture->get_height()}, pixels_of(*texture), flags_of(*texture));
    texture->clear_dirty();
    texture->set_gpu_handle(handle);
    textures_[texture.get()] = {texture, handle};
    uploaded(*texture);
    return handle;
}

ShaderHandle RenderResources::shader(const std::shared_ptr<Shader>& shader) {
    if (!shader || shader->is_broken()) return 0;
    auto it = shaders_.find(shader.get());
    if (it != shaders_.end() && !same_owner(it->second, shader)) {
        backend_->shader_free(it->second.handle);
        shaders_.erase(it);
        it = shaders_.end();
    }
    // A failed compile is remembered per version: if version 1 fails, later calls return 0 without
    // compiling or logging again, until set_code makes it version 2.
    if (it != shaders_.end() && it->second.version == shader->get_version())
        return it->second.failed ? 0 : it->second.handle;
    if (it != shaders_.end()) backend_->shader_free(it->second.handle);

    std::string name = shader->get_path().empty() ? std::string("inline shader") : shader->get_path();
    std::string error;
    ShaderHandle handle = backend_->shader_create(name, shader->get_code(), error);
    if (!handle) log_error("shader failed, drawing plain: " + error);
    shaders_[shader.get()] = {shader, handle, shader->get_version(), handle == 0};
    return handle;
}

// The index alone is the key, so name and code matter only on the first call for that index. A
// failure is stored as 0 and not retried until clear() empties the map.
ShaderHandle RenderResources::builtin_shader(int index, const char* name, const char* code) {
    auto it = builtins_.find(index);
    if (it != builtins_.end()) return it->second;
    std::string error;
    ShaderHandle handle = backend_->shader_create(name, code, error);
    if (!handle) log_error("built-in shader failed: " + error);
    builtins_[index] = handle;
    return handle;
}

void RenderResources::collect() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Only the weak owner is consulted; the key may be a dangling address and must not be
        // dereferenced.
        if (it->second.owner.expired()) {
            backend_->texture_free(it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = shaders_.begin(); it != shaders_.end();) {
        if (it->second.owner.expired()) {
            backend_->shader_free(it->second.handle);
            it = shaders_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderResources::clear() {
    for (auto& [key, entry] : textures_) {
        backend_->texture_free(entry.handle);
        // Textures that outlive their handle are marked dirty, as their contents are no longer on
        // the backend.
        if (auto t = entry.owner.lock()) t->mark_dirty();
    }
    for (auto& [key, entry] : shaders_) backend_->shader_free(entry.handle);
    for (auto& [key, handle] : builtins_) backend_->shader_free(handle);
    textures_.clear();
    shaders_.clear();
    builtins_.clear();
}

}  // namespace pello
