#pragma once
// Packs the frames of an ArtDocument into one atlas picture and describes the animations in
// JSON for the renderer's SpriteFrames loader (format in docs/content.md).
//
// Identical frames are stored once and shared by every animation that shows them (the
// spin poses repeat, for instance). Frames sit on a grid with a 1-pixel transparent border
// each, so nearest sampling at a rotated frame's edge never picks up a neighbour.

#include <string>
#include <vector>

#include "engine/io/image.h"
#include "tools/content/art_document.h"

namespace pello {

struct AtlasRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class SpriteSheet {
public:
    void build(const ArtDocument& doc);

    const Image& atlas() const { return atlas_; }
    // `atlas_path` is written as is, e.g. "res://classes/player/sprites/pello.png".
    std::string to_json(const std::string& atlas_path) const;

private:
    struct Anim {
        std::string name;
        double fps = 0;
        bool loop = true;
        int offset_x = 0, offset_y = 0;
        std::vector<int> frames;  // indices into rects_
    };

    Image atlas_;
    std::vector<AtlasRect> rects_;
    std::vector<Anim> anims_;
    int frame_w_ = 0, frame_h_ = 0, origin_x_ = 0, origin_y_ = 0;
};

}  // namespace pello
