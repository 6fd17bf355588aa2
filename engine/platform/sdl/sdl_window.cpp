/*
 * Wraps an SDL window and its OpenGL 3.3 core context in one owning object. create builds both in
 * the order SDL needs: video, GL attributes, window, context, then the version check and vsync,
 * which need the context to be current. When a step fails it fills in error and returns null, and
 * the destructor frees whatever was made by then. The other methods pass straight to SDL and
 * expect a window that create has finished.
 */
#include "engine/platform/sdl/sdl_window.h"

#include <SDL_syswm.h>
#include <epoxy/gl.h>

#include "engine/io/image.h"

namespace pello {

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowSettings& settings, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Owned from here on, so the early returns below release the window and context through the
    // destructor.
    std::unique_ptr<SdlWindow> out(new SdlWindow());
    out->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.size.x, settings.size.y, flags);
    if (!out->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    out->context_ = SDL_GL_CreateContext(out->window_);
    if (!out->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    out->make_current();
    // epoxy gives ten times the major version plus the minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is older than 3.3";
        return nullptr;
    }
    out->set_vsync(settings.vsync);
    return out;
}

// The context goes first, while its window still exists. Either may be null after a failed create.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

// Measured in pixels, which can be more than the window's nominal size on a high-DPI screen:
// 800x600 at double scale gives 1600x1200.
Vector2i SdlWindow::get_window_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::set_window_size(Vector2i size) {
    // The size is in SDL's window units, not the pixels get_window_size returns.
    if (size.x <= 0 || size.y <= 0) return;
    SDL_SetWindowSize(window_, size.x, size.y);
}

Vector2i SdlWindow::get_screen_size() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    // When the display cannot be found or read, the window's own size stands in for the screen's.
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return get_window_size();
    return {mode.w, mode.h};
}

bool SdlWindow::is_fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::set_fullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

bool SdlWindow::is_minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

uint64_t SdlWindow::x11_window_id() const {
    SDL_SysWMinfo info;
    // SDL needs the version filled in before the call, to know which layout of the struct the
    // caller has.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return uint64_t(info.info.x11.window);
}

void SdlWindow::set_icon(const Image& icon) {
    if (icon.get_width() <= 0 || icon.get_height() <= 0) return;
    // The bytes are R, G, B, A in memory whatever the machine's byte order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.get_data().data()), icon.get_width(), icon.get_height(), 32, icon.get_width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    // The surface only borrowed the icon's pixels, so this frees the surface and leaves the image
    // intact.
    SDL_FreeSurface(surface);
}

void SdlWindow::set_vsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
        return;
    }
    // Tries adaptive vsync (-1) first and plain vsync (1) only if that is refused. When both are
    // refused vsync_ is false, and the window loops pace themselves with the frame limiter.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void SdlWindow::make_current() { SDL_GL_MakeCurrent(window_, context_); }

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace pello
