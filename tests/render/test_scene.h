#pragma once
// The scene the real-window and off-screen render tests draw: a sprite, a textured polygon
// with a repeating checker, a frame-animated sprite, text, a camera at zoom 0.5 and a screen
// layer, at a view of 640 x 360. `PROBES` lists the pixels the tests check and why.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/io/image.h"

namespace pello::testing {

inline constexpr Vector2i SCENE_SIZE{640, 360};
// Frame steps to run before drawing, so the animated sprite shows its second frame.
inline constexpr int SCENE_FRAMES = 10;

struct Probe {
    Vector2i at;
    Color expected;
    const char* what;
};

std::unique_ptr<Node> build_test_scene();
const std::vector<Probe>& scene_probes();
// One line per probe that does not match (within a rounding step), empty when all do.
std::string check_probes(const Image& image, const std::vector<Probe>& probes);

}  // namespace pello::testing
