#pragma once
// A contact sheet of every frame of an ArtDocument for looking at art while drawing it: one
// row per animation, scaled up, each frame shown twice, on a light sky and on a dark ground,
// so a silhouette that only works against one of them shows at once. A one-pixel tick
// marks each frame's origin.

#include <string>
#include <vector>

#include "engine/io/image.h"
#include "tools/content/art_document.h"

namespace pello {

class ArtPreview {
public:
    // With `only` non-empty, just the animations named there.
    static Image render(const ArtDocument& doc, int scale, const std::vector<std::string>& only = {});
};

}  // namespace pello
