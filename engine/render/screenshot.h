#pragma once
// Off-screen screenshots for `pello --screenshot FILE`: draws the tree as it stands into a
// render target of `size` on a GL context without a window (EGL's surfaceless platform, so
// no display server is needed), reads the pixels back and writes them as PNG. The tree's
// renderer is left on the null backend afterwards (headless runs draw nothing else).

#include <string>

#include "engine/math/vector2.h"

namespace pello {

class Image;
class SceneTree;

class Screenshot {
public:
    // Renders the tree's current state into `out`; false with `error` set when no GL
    // context can be had.
    static bool capture(SceneTree& tree, Vector2i size, Image& out, std::string& error);
};

// Renders and writes `png_path` (a file-system or user:// path); false with `error` set.
bool render_screenshot(SceneTree& tree, const std::string& png_path, Vector2i size, std::string& error);

}  // namespace pello
