#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context (loaded through libepoxy),
// resizable, with fullscreen, size control, the screen size, the minimised state and vsync.
//
// Vsync is asked for adaptively first, then plainly; where the driver refuses both (or the
// display is virtual), `has_vsync()` is false and the main loop paces frames itself.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/math/vector2.h"
#include "engine/render/window_control.h"

namespace pello {

class Image;

struct WindowSettings {
    std::string title = "Pello";
    Vector2i size{1280, 720};  // twice the game's base size of 640 x 360
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests draw into a window nobody needs to see
};

class SdlWindow final : public WindowControl {
public:
    // Initialises SDL's video (and game controllers) on first use. Null with `error` set when
    // there is no display or no GL 3.3 context.
    static std::unique_ptr<SdlWindow> create(const WindowSettings& settings, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    uint32_t id() const { return SDL_GetWindowID(window_); }

    // Size of the drawable area in pixels.
    Vector2i get_window_size() const override;
    void set_window_size(Vector2i size) override;
    // Size of the display the window is on.
    Vector2i get_screen_size() const override;
    bool is_fullscreen() const override;
    void set_fullscreen(bool on) override;
    bool is_minimized() const override;
    // The picture the desktop shows for the window (RGBA).
    void set_icon(const Image& icon);
    // The X11 window under this one; 0 on other window systems.
    uint64_t x11_window_id() const;

    bool has_vsync() const override { return vsync_; }
    void set_vsync(bool on) override;

    void make_current();
    void swap();

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace pello
