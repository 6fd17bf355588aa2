#pragma once
// One submission to a render backend: the vertices and indices of a whole target (the screen
// or a render-to-texture view), cut into batches that share a shader, a blend mode, a set of
// shader parameters, a clip rectangle and up to MAX_BATCH_TEXTURES textures.
//
// Positions are already in the target's pixels (y down, origin top-left): the renderer applies
// every transform on the CPU, so the backend only maps pixels to clip space. A batch of the
// default shader may mix textures: each vertex names its texture slot, which is what lets a
// scene of sprites from a few atlases go out in one or two draw calls whatever the draw order.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace pello {

using TextureHandle = uint32_t;       // 0 = none: the backend samples plain white
using RenderTargetHandle = uint32_t;  // 0 = the window's own framebuffer
using ShaderHandle = uint32_t;        // 0 = the default textured, vertex-coloured shader

// Textures per batch of the default shader. Eight units are guaranteed by every GL 3.3
// driver with room to spare for custom shaders' extra samplers.
inline constexpr int MAX_BATCH_TEXTURES = 8;

enum class BlendMode : uint8_t {
    mix,  // straight alpha over what is there
    add,  // brightens: lights, sparkles
    sub,
    mul,
};

struct Vertex2D {
    float x, y;        // target pixels
    float u, v;        // texture coordinates, 0..1 across the texture
    float r, g, b, a;  // vertex colour times modulate (may exceed 1)
    float slot;        // texture slot within the batch (default shader only)
};

// A named shader parameter; colours and the light rows travel as vec4.
struct ShaderUniform {
    enum class Type : uint8_t { real, vec2, vec4, texture };
    std::string name;
    Type type = Type::real;
    float value[4] = {0, 0, 0, 0};
    TextureHandle texture = 0;
};

// A scissor rectangle in target pixels (y down, like the vertices). Disabled draws everywhere;
// an enabled one of zero size draws nothing.
struct ClipRect {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
};

struct DrawBatch {
    ShaderHandle shader = 0;
    ClipRect clip;
    BlendMode blend = BlendMode::mix;
    int uniform_set = -1;  // index into RenderList::uniform_sets, -1 for none
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    TextureHandle textures[MAX_BATCH_TEXTURES] = {};
    int texture_count = 0;
};

struct RenderList {
    RenderTargetHandle target = 0;
    Vector2i size{1, 1};
    bool clear = true;
    Color clear_color{0, 0, 0, 1};
    float time = 0;  // seconds, the shaders' TIME
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch> batches;
    std::vector<std::vector<ShaderUniform>> uniform_sets;

    void reset() {
        vertices.clear();
        indices.clear();
        batches.clear();
        uniform_sets.clear();
    }
};

}  // namespace pello
