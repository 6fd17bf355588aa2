#pragma once
// Shader: the GLSL of a canvas shader, from a file in data/shaders (".glsl").
//
// The file declares its uniforms and a `void fragment()` that reads and writes COLOR (see
// RenderBackend::shader_create for the built-ins). A file that cannot be read still gives a
// Shader, marked broken, so the scene that names it loads: the error is logged once, naming
// the file, and whatever uses the shader is drawn plain. Compile errors are found by the
// renderer when it first draws with the shader, and are reported the same way.

#include <memory>
#include <string>

#include "engine/core/resource.h"

namespace pello {

class Shader : public Resource {
    PELLO_CLASS(Shader, Resource)

public:
    static void bind(ClassBinder<Shader>& b);

    // The ResourceCache loader for ".glsl" files.
    static std::shared_ptr<Resource> load(const std::string& path, std::string* error);

    const std::string& get_code() const { return code_; }
    // Replaces the code; the renderer compiles it again before the next draw.
    void set_code(std::string code);
    // Counts code changes, so the renderer knows when to rebuild.
    uint64_t get_version() const { return version_; }

    // Set when the file was missing or the code failed to compile; drawn plain.
    bool is_broken() const { return broken_; }

private:
    std::string code_;
    uint64_t version_ = 1;
    bool broken_ = false;
};

}  // namespace pello
