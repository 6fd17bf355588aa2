#pragma once
// What the game may ask of its window: the platform's window implements it and hands it to
// the tree's RenderServer. Without one (headless runs) the RenderServer answers for a window
// of the default size that is never minimised, and remembers what it was asked to change.

#include "engine/math/vector2.h"

namespace pello {

class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual Vector2i get_window_size() const = 0;
    virtual void set_window_size(Vector2i size) = 0;
    virtual Vector2i get_screen_size() const = 0;
    virtual bool is_fullscreen() const = 0;
    virtual void set_fullscreen(bool on) = 0;
    virtual bool is_minimized() const = 0;
    virtual bool has_vsync() const = 0;
    virtual void set_vsync(bool on) = 0;
};

}  // namespace pello
