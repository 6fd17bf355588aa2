/*
 * Packs the frames of an art document into one atlas image and describes them as JSON. Building
 * collects the distinct frames, gives each a grid cell and paints it through the palette;
 * animations keep only indices into the rectangle list. The JSON is written from those stored
 * results, so the sheet has to be built first.
 */
#include "tools/content/sprite_sheet.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "tools/content/json_text.h"

namespace pello {

void SpriteSheet::build(const ArtDocument& doc) {
    frame_w_ = doc.frame_width();
    frame_h_ = doc.frame_height();
    origin_x_ = doc.origin_x();
    origin_y_ = doc.origin_y();

    // Holds pointers, not copies, so the frames must stay alive until the painting loop is done.
    std::vector<const KeyCanvas*> unique;
    std::map<std::string, int> index_of;  // frame keys -> unique frame
    anims_.clear();
    for (const ArtAnimation& a : doc.animations()) {
        Anim anim{a.name, a.fps, a.loop, a.offset_x, a.offset_y, {}};
        for (const KeyCanvas& frame : a.frames) {
            // The index offered is the next free one, and emplace ignores it when the keys are
            // already known. Frames A, B, A give 0, 1, 0 and take two cells.
            auto [it, fresh] = index_of.emplace(frame.keys(), static_cast<int>(unique.size()));
            if (fresh) unique.push_back(&frame);
            anim.frames.push_back(it->second);
        }
        anims_.push_back(std::move(anim));
    }

    // A near-square grid keeps both sides of the atlas small.
    const int count = static_cast<int>(unique.size());
    // Five frames give 3 columns and 2 rows. The minimum of 1 prevents a division by zero when
    // there are no frames.
    const int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
    const int rows = (count + cols - 1) / cols;
    // Each cell has a border one pixel wide that is not painted, so neighbouring frames lie two
    // pixels apart.
    const int cell_w = frame_w_ + 2, cell_h = frame_h_ + 2;
    atlas_ = Image(cols * cell_w, rows * cell_h);
    rects_.assign(unique.size(), {});

    const Palette& palette = doc.palette();
    std::vector<uint8_t>& px = atlas_.get_data();
    for (int i = 0; i < count; ++i) {
        // With 3 columns and 16 by 16 frames, frame 4 sits in column 1, row 1, and its rectangle
        // starts at (19, 19), inside the border.
        AtlasRect r{(i % cols) * cell_w + 1, (i / cols) * cell_h + 1, frame_w_, frame_h_};
        rects_[i] = r;
        for (int y = 0; y < frame_h_; ++y) {
            for (int x = 0; x < frame_w_; ++x) {
                Rgba8 c = palette.color(unique[i]->at(x, y));
                size_t p = (static_cast<size_t>(r.y + y) * atlas_.get_width() + (r.x + x)) * 4;
                px[p] = c.r;
                px[p + 1] = c.g;
                px[p + 2] = c.b;
                px[p + 3] = c.a;
            }
        }
    }
}

std::string SpriteSheet::to_json(const std::string& atlas_path) const {
    std::string out = "{\n";
    out += "  \"atlas\": " + json_string(atlas_path) + ",\n";
    out += "  \"atlas_size\": [" + std::to_string(atlas_.get_width()) + ", " + std::to_string(atlas_.get_height()) + "],\n";
    out += "  \"frame_size\": [" + std::to_string(frame_w_) + ", " + std::to_string(frame_h_) + "],\n";
    out += "  \"origin\": [" + std::to_string(origin_x_) + ", " + std::to_string(origin_y_) + "],\n";
    out += "  \"animations\": {";
    for (size_t a = 0; a < anims_.size(); ++a) {
        const Anim& anim = anims_[a];
        // The comma goes before every entry but the first, because JSON allows none after the
        // last.
        out += a == 0 ? "\n" : ",\n";
        out += "    " + json_string(anim.name) + ": {\"speed\": " + json_number(anim.fps) +
               ", \"loop\": " + (anim.loop ? "true" : "false") + ", \"frames\": [";
        for (size_t f = 0; f < anim.frames.size(); ++f) {
            // Repeated frames point at the same rectangle, while the offset below comes from the
            // animation, so two animations can place one picture differently.
            const AtlasRect& r = rects_[anim.frames[f]];
            out += f == 0 ? "\n" : ",\n";
            // The offset runs from the origin to the frame's top-left corner: origin (8, 16) with
            // no animation offset gives (-8, -16).
            out += "      {\"rect\": [" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                   std::to_string(r.w) + ", " + std::to_string(r.h) + "], \"offset\": [" +
                   std::to_string(anim.offset_x - origin_x_) + ", " + std::to_string(anim.offset_y - origin_y_) + "]}";
        }
        out += "\n    ]}";
    }
    out += "\n  }\n}\n";
    return out;
}

}  // namespace pello
