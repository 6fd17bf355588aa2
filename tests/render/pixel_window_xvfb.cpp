// A pixel-art game in a real SDL window of another shape than its own: the picture is drawn
// small and blown up by whole pixels between black bars, and a real X click on a button in
// the picture presses that button. Run under Xvfb by run_under_xvfb.sh (see CMakeLists.txt).

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/io/image.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/sdl/sdl_gamepads.h"
#include "engine/platform/sdl/sdl_input_translator.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/tree_setup.h"
#include "engine/render/color_rect.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render_server.h"
#include "engine/ui/button.h"

// Last: Xlib's macros (None, Bool, Status) would break every header after it.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace pello {
namespace {

constexpr Vector2i BASE{640, 360};
// 21:9: a view of 1920 x 1080 (3 x the base) between bars of 320 pixels.
constexpr Vector2i WINDOW{2560, 1080};
constexpr int BAR = 320;
constexpr int SCALE = 3;

struct Display {
    ::Display* x = XOpenDisplay(nullptr);
    ~Display() {
        if (x) XCloseDisplay(x);
    }
};

TEST(PixelWindow, LetterboxedPictureIsWholePixelsAndTakesClicksWhereItIsShown) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run through run_under_xvfb.sh";
    register_engine_types();
    WindowSettings settings;
    settings.size = WINDOW;
    settings.vsync = false;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::create(settings, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->get_window_size(), WINDOW) << "the Xvfb screen must hold the window";

    SceneTree tree;
    RenderServer& render = tree.service<RenderServer>();
    auto backend = std::make_unique<GlRenderBackend>();
    ASSERT_TRUE(backend->ok()) << backend->error();
    render.set_backend(std::move(backend));
    render.set_window_control(window.get());
    render.set_pixel_base(BASE);
    render.set_clear_color(Color(0, 0, 1, 1));
    connect_engine_services(tree);
    EXPECT_EQ(render.get_view_size(), BASE * SCALE);

    Node* scene = tree.set_current_scene(std::make_unique<Node>());
    auto* layer = scene->add_child<CanvasLayer>();
    auto* button = layer->add_child<Button>();
    button->set_position(Vector2(10, 10));
    button->set_size(Vector2(20, 12));
    int presses = 0;
    button->connect("pressed", button, [&](const Array&) { ++presses; });
    // One art pixel (three view pixels a side): three by three window pixels, with no
    // neighbour touched.
    auto* dot = layer->add_child<ColorRect>();
    dot->set_color(Color(1, 1, 1, 1));
    dot->set_position(Vector2(300, 300));
    dot->set_size(Vector2(SCALE, SCALE));
    tree.iteration(1.0 / 60);

    render.draw_frame();
    Image image;
    ASSERT_TRUE(render.read_frame(image, error)) << error;
    window->swap();
    ASSERT_TRUE(make_dirs(PELLO_TEST_TMP));
    image.save_png(std::string(PELLO_TEST_TMP) + "/pixel_window.png");
    EXPECT_EQ(render.get_presentation().picture, BASE) << "nothing in the scene needs more than the base size";
    auto at = [&](int x, int y) { return image.get_pixel(x, y); };
    EXPECT_EQ(at(BAR / 2, 500), Color(0, 0, 0, 1)) << "left bar";
    EXPECT_EQ(at(WINDOW.x - BAR / 2, 500), Color(0, 0, 0, 1)) << "right bar";
    EXPECT_EQ(at(BAR + 1, 500), Color(0, 0, 1, 1)) << "the picture starts after the bar";
    for (int dy = 0; dy < SCALE; ++dy)
        for (int dx = 0; dx < SCALE; ++dx)
            EXPECT_EQ(at(BAR + 300 + dx, 300 + dy), Color(1, 1, 1, 1)) << dx << "," << dy;
    EXPECT_EQ(at(BAR + 299, 300), Color(0, 0, 1, 1));
    EXPECT_EQ(at(BAR + 303, 300), Color(0, 0, 1, 1));
    EXPECT_EQ(at(BAR + 300, 303), Color(0, 0, 1, 1));

    // A real click in the middle of the button as it is shown: interface (20, 16) is view
    // (60, 48) and window (320 + 60, 48).
    Display display;
    ASSERT_TRUE(display.x) << "cannot open the X display";
    SdlGamepads gamepads;
    SdlInputTranslator translator;
    std::vector<InputEvent> events;
    // Runs the window loop's input path until `done` or a generous time limit.
    auto pump_until = [&](auto done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (gamepads.handle_event(event, tree.get_input())) continue;
                events.clear();
                translator.translate(event, window->get_window_size(), gamepads.device_map(), events);
                for (InputEvent& e : events) {
                    window_event_to_view(tree, e);
                    tree.input_event(e);
                }
            }
            tree.iteration(1.0 / 60);
            SDL_Delay(5);
        }
    };
    // With no window manager, the window takes the pointer's buttons once it has the focus.
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window->handle(), &wm));
    XRaiseWindow(display.x, wm.info.x11.window);
    XSetInputFocus(display.x, wm.info.x11.window, RevertToParent, CurrentTime);
    XSync(display.x, False);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window->handle(), &wx, &wy);
    const Vector2 aim(20 * SCALE, 16 * SCALE);
    XTestFakeMotionEvent(display.x, DefaultScreen(display.x), wx + BAR + int(aim.x), wy + int(aim.y), CurrentTime);
    XSync(display.x, False);
    pump_until([&] { return tree.get_input().get_mouse_position() == aim; });
    EXPECT_EQ(tree.get_input().get_mouse_position(), aim) << "in view pixels";
    // SDL drops a click that comes within a few milliseconds of the window taking the focus.
    SDL_Delay(50);
    XTestFakeButtonEvent(display.x, 1, True, CurrentTime);
    XSync(display.x, False);
    pump_until([&] { return button->is_pressed(); });
    XTestFakeButtonEvent(display.x, 1, False, CurrentTime);
    XSync(display.x, False);
    pump_until([&] { return presses > 0; });
    EXPECT_EQ(presses, 1);

    tree.set_current_scene(std::make_unique<Node>());
    render.set_window_control(nullptr);
    render.shutdown_backend();
}

}  // namespace
}  // namespace pello
