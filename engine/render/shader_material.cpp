/*
 * Keeps a shader and a dictionary of parameter values keyed by name, and exposes both to the class
 * binder.
 */
#include "engine/render/shader_material.h"

#include "engine/render/shader.h"

namespace pello {

void ShaderMaterial::bind(ClassBinder<ShaderMaterial>& b) {
    b.property("shader", &ShaderMaterial::get_shader, &ShaderMaterial::set_shader)
        .property("shader_params", &ShaderMaterial::get_shader_params, &ShaderMaterial::set_shader_params)
        .method("set_shader_param",
                [](ShaderMaterial& m, const std::string& name, const Variant& v) { m.set_shader_param(name, v); })
        .method("get_shader_param", [](ShaderMaterial& m, const std::string& name) { return m.get_shader_param(name); });
}

// The key is built the same way as in set_shader_param, so the two find the same entry. A missing
// name yields an empty Variant.
Variant ShaderMaterial::get_shader_param(std::string_view name) const {
    return params_.get(Variant(std::string(name)), Variant());
}

void ShaderMaterial::set_shader_param(std::string_view name, const Variant& value) {
    params_.set(Variant(std::string(name)), value);
}

// The Shader object itself is shared, so set_code on it affects both materials. State held by the
// Resource base is not carried over.
std::shared_ptr<ShaderMaterial> ShaderMaterial::duplicate_material() const {
    auto copy = std::make_shared<ShaderMaterial>();
    copy->shader_ = shader_;
    copy->params_ = params_;
    return copy;
}

}  // namespace pello
