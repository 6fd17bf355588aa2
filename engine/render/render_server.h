#pragma once
// RenderServer: the tree's renderer, reached with `tree.service<RenderServer>()`.
//
// It owns the backend (the null one until the platform installs a GL one), the textures and
// shaders uploaded to it, and the canvas renderer, and it answers the window questions the
// game asks (size, screen size, fullscreen, minimised, vsync) through the platform's
// WindowControl, or for an imaginary 1280 x 720 window when there is none. Rendering is
// asked for by the platform after each frame step (`draw_frame`); headless runs that never
// draw still animate, move cameras and run every node.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/object_id.h"
#include "engine/core/tree_service.h"
#include "engine/math/color.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_resources.h"
#include "engine/render/render_stats.h"
#include "engine/render/window_control.h"

namespace pello {

class Image;

class RenderServer : public TreeService {
public:
    // Twice the game's base size of 640 x 360.
    static constexpr Vector2i DEFAULT_WINDOW_SIZE{1280, 720};

    RenderServer();
    ~RenderServer() override;

    // --- Backend ---
    // Replaces the backend; everything uploaded to the old one is released first, and
    // re-uploaded to the new one on the next draw.
    void set_backend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& get_backend() { return *backend_; }
    // Releases the backend's resources and returns it to the null backend (before the GL
    // context goes away).
    void shutdown_backend();
    // Textures read from files drop their CPU pixels once a GPU has them (the window does
    // this; tests that switch backends keep them).
    void set_release_uploaded_images(bool on);

    // --- Window ---
    void set_window_control(WindowControl* control) { window_ = control; }
    WindowControl* get_window_control() const { return window_; }
    Vector2i get_window_size() const;
    void set_window_size(Vector2i size);
    Vector2i get_screen_size() const;
    bool is_fullscreen() const;
    void set_fullscreen(bool on);
    bool is_window_minimized() const;
    // The size the game lays itself out and draws in: the window's size, or with a pixel
    // base the view (a whole multiple of the base inside the window).
    Vector2i get_view_size() const;

    // --- Pixel-art presentation ---
    // Zero (the default) draws straight into the window at its own size.
    void set_pixel_base(Vector2i base) { pixel_base_ = base; }
    Vector2i get_pixel_base() const { return pixel_base_; }
    // How the last frame was laid out (for a window of the current size before any frame).
    const PixelPresentation& get_presentation() const { return presentation_; }
    // A window position in pixels to the game's view, through the bars and the blit.
    Vector2 window_to_view(Vector2 position) const;
    real_t window_to_view_scale() const;
    // A view position to the window pixel it is shown at.
    Vector2 view_to_window(Vector2 position) const;
    bool has_vsync() const;
    void set_vsync(bool on);

    // --- Drawing ---
    // Runs first in every draw_frame. The platform lets the interface finish its layout
    // there, so a frame drawn before any step (a screenshot of a scene just loaded) shows
    // it laid out.
    std::function<void()> before_draw_hook;
    Color get_clear_color() const { return clear_color_; }
    void set_clear_color(Color color) { clear_color_ = color; }
    // Draws every view and the main view into `target` (0: the window) of `size` (the
    // window's size when zero). Shaders see `time` as TIME.
    void draw_frame(RenderTargetHandle target = 0, Vector2i size = {});
    // Reads back what the last draw_frame drew; false with `error` set without a GPU.
    bool read_frame(Image& out, std::string& error);
    const RenderStats& get_stats() const { return canvas_->stats(); }
    // Frames per second as the window loop measures them (60 in headless runs, which step
    // at exactly that rate of game time).
    double get_fps() const { return fps_; }
    void set_fps(double fps) { fps_ = fps; }

    void after_frame(double delta) override;

private:
    void release_view_targets();
    PixelPresentation plan_presentation(Vector2i size) const;

    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<RenderResources> resources_;
    std::unique_ptr<CanvasRenderer> canvas_;
    WindowControl* window_ = nullptr;
    Vector2i headless_size_ = DEFAULT_WINDOW_SIZE;
    bool headless_fullscreen_ = false;
    bool headless_vsync_ = true;
    Color clear_color_{0.3f, 0.3f, 0.3f, 1};
    Vector2i pixel_base_;
    bool release_uploaded_images_ = false;
    PixelPresentation presentation_;
    RenderTargetHandle picture_ = 0;  // the off-screen picture of a pixel-art frame
    RenderTargetHandle last_target_ = 0;
    Vector2i last_size_;
    double time_ = 0;
    double fps_ = 60;
    uint64_t frames_drawn_ = 0;
    std::unordered_map<RenderTargetHandle, ObjectId> view_targets_;
};

}  // namespace pello
