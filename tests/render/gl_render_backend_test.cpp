/*
 * Checks the GL backend by drawing quads into small off-screen targets and reading the pixels
 * back. Each test creates its textures or shader and a target through the fixture's backend, fills
 * a render list with vertices and indices, describes them in a batch and compares chosen pixels
 * with exact bytes. Positions are in target pixels with y running down, for drawing and reading
 * alike.
 */
#include "engine/render/gl_render_backend.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/math/rect2.h"

#include "tests/render/gl_fixture.h"

namespace pello {
namespace {

using GlBackend = testing::GlTest;

// Adds four corners, clockwise from the top left, and two triangles that share the diagonal. The
// base is taken before the corners are pushed, so the indices point at this quad: the second one
// in a list gets 4, 5, 6 and 4, 6, 7.
void add_quad(RenderList& list, Rect2 r, Color c, float slot = 0, Rect2 uv = {0, 0, 1, 1}) {
    uint32_t base = uint32_t(list.vertices.size());
    auto v = [&](real_t x, real_t y, real_t u, real_t w) {
        list.vertices.push_back({float(x), float(y), float(u), float(w), c.r, c.g, c.b, c.a, slot});
    };
    v(r.position.x, r.position.y, uv.position.x, uv.position.y);
    v(r.end().x, r.position.y, uv.end().x, uv.position.y);
    v(r.end().x, r.end().y, uv.end().x, uv.end().y);
    v(r.position.x, r.end().y, uv.position.x, uv.end().y);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
}

// Rows are stored one after another at four bytes a pixel, so (4, 2) in a 32 wide image starts at
// byte (2 * 32 + 4) * 4 = 272. The caller must keep x below the width and y within the image.
std::array<uint8_t, 4> pixel_at(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Two textures in one batch of the default shader, drawn into a target whose top row reads
// back first: checks slots, nearest sampling, vertex colour and the orientation in one go.
TEST_F(GlBackend, DrawsSlotsOfOneBatchIntoATarget) {
    const uint8_t red[4] = {255, 0, 0, 255};
    // Blue and white in the first row, white and blue in the second, so the two blue texels lie on
    // the diagonal from the top left.
    const uint8_t checker[16] = {0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 255};
    TextureHandle a = backend_->texture_create({1, 1}, red, {});
    TextureHandle b = backend_->texture_create({2, 2}, checker, {});
    RenderTargetHandle target = backend_->render_target_create({32, 16});

    RenderList list;
    list.target = target;
    list.size = {32, 16};
    list.clear_color = {0, 0, 0, 1};
    // The three quads cover the whole target, so a black pixel from the clear would betray a
    // misplaced one.
    add_quad(list, {0, 0, 16, 8}, {1, 1, 1, 1}, 0);
    add_quad(list, {16, 0, 16, 16}, {1, 1, 1, 1}, 1);
    add_quad(list, {0, 8, 16, 8}, {0, 1, 0, 1}, 2);  // slot 2 is empty: plain white times green
    DrawBatch batch;
    batch.index_count = uint32_t(list.indices.size());
    batch.textures[0] = a;
    batch.textures[1] = b;
    batch.texture_count = 2;
    list.batches.push_back(batch);
    // All 18 indices belong to one batch, so one is returned although the quads name three slots.
    EXPECT_EQ(backend_->draw(list), 1);

    std::vector<uint8_t> pixels;
    ASSERT_TRUE(backend_->read_pixels(target, {32, 16}, pixels));
    EXPECT_EQ(pixel_at(pixels, 32, 4, 2), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel_at(pixels, 32, 4, 12), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    // Each checker texel covers 8 x 8 pixels of a quad starting at x = 16, so x = 18 falls in the
    // first column and x = 29 in the second.
    EXPECT_EQ(pixel_at(pixels, 32, 18, 2), (std::array<uint8_t, 4>{0, 0, 255, 255}));     // checker top-left
    EXPECT_EQ(pixel_at(pixels, 32, 29, 2), (std::array<uint8_t, 4>{255, 255, 255, 255}));  // top-right
    EXPECT_EQ(pixel_at(pixels, 32, 29, 13), (std::array<uint8_t, 4>{0, 0, 255, 255}));     // bottom-right
    EXPECT_GT(backend_->texture_memory(), 0);
}

TEST_F(GlBackend, CustomShaderReadsNamedUniformsAndReportsCompileErrors) {
    std::string error;
    ShaderHandle tint = backend_->shader_create("tint", "uniform vec4 tint;\nuniform float amount;\n"
                                                        "void fragment() { COLOR = mix(COLOR, tint, amount); }\n",
                                                error);
    ASSERT_NE(tint, 0u) << error;
    // A failed compile returns handle 0 and puts the given name in the message. The good shader is
    // used after this failure and must still work.
    EXPECT_EQ(backend_->shader_create("broken.glsl", "void fragment() { COLOR = nonsense; }\n", error), 0u);
    EXPECT_NE(error.find("broken.glsl"), std::string::npos) << error;

    RenderTargetHandle target = backend_->render_target_create({8, 8});
    RenderList list;
    list.target = target;
    list.size = {8, 8};
    add_quad(list, {0, 0, 8, 8}, {1, 1, 1, 1});
    ShaderUniform color{"tint", ShaderUniform::Type::vec4, {0, 0, 1, 1}, 0};
    // Values sit in an array of four, and a single real uses the first. With an amount of 1 the
    // mix gives the tint alone, so the white quad must come out blue.
    ShaderUniform amount{"amount", ShaderUniform::Type::real, {1, 0, 0, 0}, 0};
    list.uniform_sets.push_back({color, amount});
    DrawBatch batch;
    batch.shader = tint;
    // The batch refers to its uniforms by their place in the list's sets, here the first and only
    // one.
    batch.uniform_set = 0;
    batch.index_count = 6;
    list.batches.push_back(batch);
    backend_->draw(list);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(backend_->read_pixels(target, {8, 8}, pixels));
    EXPECT_EQ(pixel_at(pixels, 8, 3, 3), (std::array<uint8_t, 4>{0, 0, 255, 255}));
}

}  // namespace
}  // namespace pello
