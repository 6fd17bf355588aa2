/*
 * Builds one scene that exercises the main kinds of drawing, and holds the pixel colours it must
 * produce. build_test_scene() places the nodes, scene_probes() lists points on them in screen
 * pixels, and check_probes() compares any image with such a list. Positions, camera zoom and
 * probes depend on each other, so moving a node means working out its probes again. The caller
 * must run enough iterations for the animation to reach its second frame.
 */
#include "tests/render/test_scene.h"

#include <cmath>

#include "engine/core/canvas_layer.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_draw.h"
#include "engine/render/color_rect.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frames.h"
#include "tests/render/render_test_util.h"

namespace pello::testing {

namespace {

const Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1}, WHITE{1, 1, 1, 1}, GREEN{0, 1, 0, 1}, YELLOW{1, 1, 0, 1},
    MAGENTA{1, 0, 1, 1};
const Color BACKGROUND{0.3f, 0.3f, 0.3f, 1};  // the renderer's default clear colour

class TextItem : public Node2D {
protected:
    void _draw() override { CanvasDraw::draw_string(*this, {0, 0}, "HI 42", WHITE); }
};

}  // namespace

// The camera at (160, 90) with zoom 0.5 shows half the view's size, canvas 0..320 x 0..180,
// each canvas pixel as 2 x 2 screen pixels: screen = canvas * 2.
std::unique_ptr<Node> build_test_scene() {
    auto root = std::make_unique<Node>();
    root->set_name("RenderTest");

    auto* camera = root->add_child<Camera2D>();
    camera->set_position({160, 90});
    camera->set_zoom({0.5, 0.5});
    camera->make_current();

    auto* sprite = root->add_child<Sprite>();
    sprite->set_texture(solid_texture(RED, 8, 8));
    sprite->set_position({100, 60});  // canvas 96..104 x 56..64: screen 192..208 x 112..128

    auto* polygon = root->add_child<Polygon2D>();
    auto checker = checker_texture(BLUE, WHITE);
    // The texture is only 2 x 2 texels and the polygon 20 x 20 canvas pixels, so without repeat
    // there would be no checker across the fill. The probe at screen x 277 lies 18 texels in, an
    // even column, and is blue again.
    checker->repeat = true;
    polygon->set_texture(checker);
    polygon->set_polygon({{120, 60}, {140, 60}, {140, 80}, {120, 80}});  // screen 240..280 x 120..160

    auto frames = std::make_shared<SpriteFrames>();
    auto atlas = std::make_shared<Image>(16, 8, GREEN);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) atlas->set_pixel(x, y, YELLOW);
    auto atlas_texture = Texture::from_image(atlas);
    frames->add_frame("blink", atlas_texture, Rect2(0, 0, 8, 8));
    frames->add_frame("blink", atlas_texture, Rect2(8, 0, 8, 8));
    // At 8 frames per second a frame lasts 0.125 s, or 7.5 iterations of 1/60 s, so the yellow
    // second frame shows from about the 8th iteration until the 15th.
    frames->set_animation_speed("blink", 8);
    auto* animated = root->add_child<AnimatedSprite>();
    animated->set_sprite_frames(frames);
    animated->set_position({180, 60});  // screen 352..368 x 112..128
    animated->play("blink");

    auto* text = root->add_child<TextItem>();
    text->set_position({100, 100});  // screen from (200, 200)

    auto* layer = root->add_child<CanvasLayer>();
    layer->set_layer(10);
    auto* badge = layer->add_child<ColorRect>();
    badge->set_color(MAGENTA);
    // The layer is not moved or zoomed by the camera, so these are screen pixels: x 600..640, y
    // 0..40. Under the camera's zoom the badge would start at 1200, outside the picture.
    badge->set_position({600, 0});
    badge->set_size({40, 40});
    return root;
}

const std::vector<Probe>& scene_probes() {
    static const std::vector<Probe> probes{
        {{200, 120}, RED, "sprite centred on its position"},
        {{241, 121}, BLUE, "polygon: checker texel (0, 0)"},
        {{243, 121}, WHITE, "polygon: next texel, nearest filtering at zoom 2"},
        {{277, 157}, BLUE, "polygon: the checker repeats across the fill"},
        {{360, 120}, YELLOW, "animated sprite on its second frame"},
        {{201, 201}, WHITE, "text: first pixel of 'H'"},
        {{203, 201}, BACKGROUND, "text: gap inside 'H'"},
        {{620, 20}, MAGENTA, "screen layer ignores the camera"},
        {{5, 350}, BACKGROUND, "clear colour elsewhere"},
    };
    return probes;
}

// Returns one line for each probe that fails, so a single run shows them all; an empty string
// means that everything matched. Alpha is not compared.
std::string check_probes(const Image& image, const std::vector<Probe>& probes) {
    std::string out;
    for (const Probe& p : probes) {
        Color got = image.get_pixel(p.at.x, p.at.y);
        // Allows one step of 8-bit rounding: the background's 0.3 x 255 = 76.5 may be stored as 76
        // or 77, and both must pass.
        auto near = [](float a, float b) { return std::abs(a - b) <= 1.5f / 255; };
        if (!near(got.r, p.expected.r) || !near(got.g, p.expected.g) || !near(got.b, p.expected.b)) {
            out += std::string(p.what) + " at (" + std::to_string(p.at.x) + ", " + std::to_string(p.at.y) +
                   "): got " + got.to_html(false) + ", want " + p.expected.to_html(false) + "\n";
        }
    }
    return out;
}

}  // namespace pello::testing
