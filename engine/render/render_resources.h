#pragma once
// The backend handles of the textures and shaders a tree draws with.
//
// Textures are found by address, with a weak pointer beside each entry to tell a live
// texture from a new one that took the address of a freed one. A texture marked dirty is
// uploaded again; entries of freed textures are released every few hundred frames.
// Shaders compile on first use and again when their code changes; a shader that fails is
// reported once (with the file and the compiler's words) and then drawn as plain.
// With `set_release_uploaded_images`, a texture read from a file gives back its CPU pixels
// once they are on a GPU (see Texture::release_image).

#include <memory>
#include <unordered_map>

#include "engine/render/render_backend.h"

namespace pello {

class Shader;
class Texture;

class RenderResources {
public:
    explicit RenderResources(RenderBackend* backend) : backend_(backend) {}
    ~RenderResources();
    RenderResources(const RenderResources&) = delete;
    RenderResources& operator=(const RenderResources&) = delete;

    // Handle of an image texture, uploading it when new or dirty (0 for null).
    TextureHandle texture(const std::shared_ptr<Texture>& texture);
    // Handle of a shader, or 0 (the default shader) when broken or failing to compile.
    ShaderHandle shader(const std::shared_ptr<Shader>& shader);
    // Handle of one of the renderer's own shaders, compiled on first use.
    ShaderHandle builtin_shader(int index, const char* name, const char* code);

    void set_release_uploaded_images(bool on) { release_uploaded_images_ = on; }

    // Releases what belongs to freed textures and shaders.
    void collect();
    // Releases everything (before the backend goes away).
    void clear();

private:
    void uploaded(Texture& texture);

    struct TextureEntry {
        std::weak_ptr<Texture> owner;
        TextureHandle handle = 0;
    };
    struct ShaderEntry {
        std::weak_ptr<Shader> owner;
        ShaderHandle handle = 0;
        uint64_t version = 0;
        bool failed = false;
    };

    RenderBackend* backend_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    std::unordered_map<const Shader*, ShaderEntry> shaders_;
    std::unordered_map<int, ShaderHandle> builtins_;
    bool release_uploaded_images_ = false;
};

}  // namespace pello
