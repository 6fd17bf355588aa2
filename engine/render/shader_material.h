#pragma once
// ShaderMaterial: a Shader plus the values of its named parameters, set as a CanvasItem's
// material. Parameters are reals (int and bool become reals), vectors, colours and textures
// (image textures and render-to-texture views alike). Scene files give the parameters as
// the dictionary property "shader_params":
//
//   "material": {"SubResource": "ShaderMaterial", "properties": {
//       "shader": {"Resource": "res://shaders/flash.glsl"},
//       "shader_params": {"Dictionary": {"flash_factor": 0.5}}}}
//
// Items that share one material share its parameters, and batch together.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/resource.h"
#include "engine/core/variant.h"

namespace pello {

class Shader;

class ShaderMaterial : public Resource {
    PELLO_CLASS(ShaderMaterial, Resource)

public:
    static void bind(ClassBinder<ShaderMaterial>& b);

    const std::shared_ptr<Shader>& get_shader() const { return shader_; }
    void set_shader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    // Nil for a parameter never set.
    Variant get_shader_param(std::string_view name) const;
    void set_shader_param(std::string_view name, const Variant& value);
    const Dictionary& get_shader_params() const { return params_; }
    void set_shader_params(const Dictionary& params) { params_ = params; }

    // A copy with its own parameters (one water body's colour must not tint another's).
    std::shared_ptr<ShaderMaterial> duplicate_material() const;

private:
    std::shared_ptr<Shader> shader_;
    Dictionary params_;
};

}  // namespace pello
