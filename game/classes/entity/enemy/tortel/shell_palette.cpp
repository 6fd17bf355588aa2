/*
 * Recolours a picture through three colour parameters on a shader material of its own. `apply`
 * copies the picture's ShaderMaterial if it has one, or builds one from the cached shader, then
 * fills in the values from `colors`.
 */
#include "game/classes/entity/enemy/tortel/shell_palette.h"

#include <memory>

#include "engine/core/canvas_item.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/render/shader.h"
#include "engine/render/shader_material.h"

namespace pello {

namespace {

Color hex(uint32_t rgb) {
    return Color(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f);
}

}  // namespace

std::array<Color, 3> ShellPalette::colors(int color) {
    if (color == RED) return {hex(0xCB5E09), hex(0x911230), hex(0x7A4234)};
    return {hex(0x9cc56d), hex(0x1f887a), hex(0x2b4a3d)};
}

ShellPalette::ShellColor ShellPalette::from_name(std::string_view name) { return name == "red" ? RED : GREEN; }

void ShellPalette::apply(CanvasItem* item, int color) {
    if (!item) return;
    auto material = std::dynamic_pointer_cast<ShaderMaterial>(item->get_material());
    if (material) {
        // A material shared with other pictures must not take this one's colour.
        material = material->duplicate_material();
    } else {
        std::string error;
        auto shader = ResourceCache::get().load_as<Shader>(SHADER, &error);
        if (!shader) {
            log_error("ShellPalette::apply: " + error);
            // The item keeps whatever material it had, so a shader that fails to load costs only
            // the colour.
            return;
        }
        material = std::make_shared<ShaderMaterial>();
        material->set_shader(std::move(shader));
    }
    const std::array<Color, 3> c = colors(color);
    material->set_shader_param("color0", c[0]);
    material->set_shader_param("color1", c[1]);
    material->set_shader_param("color2", c[2]);
    item->set_material(material);
}

}  // namespace pello
