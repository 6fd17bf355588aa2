/*
 * Assembles GLSL 3.30 source as plain strings; nothing here compiles them. The vertex stage passes
 * UV, colour, pixel position and slot to either fragment stage, so the inputs declared in both
 * must keep matching its outputs in name and type. The default stage picks a texture by slot,
 * while a wrapped shader samples the single TEXTURE.
 */
#include "engine/render/gl_shader_source.h"

#include <algorithm>

namespace pello::gl_shader_source {

// Positions from 0 to u_target_size map to -1 to 1, so x = 200 on a target 800 wide gives -0.5.
// Adding 0.5 before the int cast rounds the float slot to the nearest integer.
const char* vertex() {
    return R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_slot;
uniform vec2 u_target_size;
uniform float u_flip_y;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_position;
flat out int v_slot;
void main() {
    vec2 ndc = a_position / u_target_size * 2.0 - 1.0;
    ndc.y *= u_flip_y;
    gl_Position = vec4(ndc, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_position = a_position;
    v_slot = int(a_slot + 0.5);
}
)";
}

std::string default_fragment(int textures) {
    // GLSL 3.30 indexes sampler arrays only with constants, hence the chain.
    std::string out = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec2 v_position;
flat in int v_slot;
uniform sampler2D u_tex0, u_tex1, u_tex2, u_tex3, u_tex4, u_tex5, u_tex6, u_tex7;
out vec4 out_color;
void main() {
    vec4 t;
)";
    // For 3 textures this tests slots 0 and 1 and leaves u_tex2 to the bare else, so t is assigned
    // on every path.
    for (int i = 0; i < textures - 1; ++i) {
        out += i == 0 ? "    if" : "    else if";
        out += " (v_slot == " + std::to_string(i) + ") t = texture(u_tex" + std::to_string(i) + ", v_uv);\n";
    }
    const std::string last = "t = texture(u_tex" + std::to_string(std::max(textures - 1, 0)) + ", v_uv);\n";
    out += textures > 1 ? "    else " + last : "    " + last;
    out += "    out_color = t * v_color;\n}\n";
    return out;
}

std::string wrap_fragment(const std::string& code) {
    std::string out = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec2 v_position;
flat in int v_slot;
uniform sampler2D TEXTURE;
uniform vec2 TEXTURE_PIXEL_SIZE;
uniform vec2 SCREEN_PIXEL_SIZE;
uniform float TIME;
uniform float u_flip_y;
out vec4 pello_out_color;
vec2 UV;
vec4 COLOR;
vec4 VERTEX_COLOR;
vec2 VERTEX;
vec2 SCREEN_UV;
)";
    // Error lines then count from the shader file's first line.
    out += "#line 1\n";
    // The text appended next starts with a newline, so code ending in a line comment cannot
    // swallow main.
    out += code;
    out += R"(
void main() {
    UV = v_uv;
    VERTEX_COLOR = v_color;
    VERTEX = v_position;
    SCREEN_UV = gl_FragCoord.xy * SCREEN_PIXEL_SIZE;
    if (u_flip_y < 0.0) SCREEN_UV.y = 1.0 - SCREEN_UV.y;
    COLOR = texture(TEXTURE, v_uv) * v_color;
    fragment();
    pello_out_color = COLOR;
}
)";
    return out;
}

}  // namespace pello::gl_shader_source
