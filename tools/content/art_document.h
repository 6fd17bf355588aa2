#pragma once
// A sprite source file (".art"): named animations of equally sized frames, drawn in palette
// keys with pixel rows and a few drawing commands. See docs/content.md for the language.
//
// The parser checks everything a frame needs before anything is drawn into an atlas: every
// key is in the palette, every stamp is defined before use, every animation has frames and
// a positive speed. The first problem found is returned with the file and line.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/key_canvas.h"
#include "tools/content/palette.h"
#include "tools/content/source_error.h"
#include "tools/content/source_lines.h"

namespace pello {

struct ArtAnimation {
    std::string name;
    double fps = 10.0;
    bool loop = true;
    int offset_x = 0;  // added to every frame's drawing offset
    int offset_y = 0;
    std::vector<KeyCanvas> frames;
};

class ArtDocument {
public:
    // `palette` is copied: local "key" lines add aliases to the copy only.
    bool parse(std::string_view text, const std::string& file, const Palette& palette, SourceError& error);

    int frame_width() const { return frame_width_; }
    int frame_height() const { return frame_height_; }
    // The frame pixel that sits on the sprite's position.
    int origin_x() const { return origin_x_; }
    int origin_y() const { return origin_y_; }
    const std::vector<ArtAnimation>& animations() const { return animations_; }
    const Palette& palette() const { return palette_; }

private:
    bool parse_line(const SourceLine& line, SourceError& error);
    bool run_command(const SourceLine& line, KeyCanvas& canvas, SourceError& error);
    bool check_keys(const SourceLine& line, const std::string& keys, SourceError& error) const;
    bool finish_part(SourceError& error);

    enum class Block { none, part, pose, frame };

    std::string file_;
    Palette palette_;
    int frame_width_ = 32;
    int frame_height_ = 32;
    int origin_x_ = -1;  // -1: the centre, resolved at the end
    int origin_y_ = -1;
    bool frames_started_ = false;

    Block block_ = Block::none;
    std::string block_name_;
    int block_line_ = 0;
    std::vector<std::string> part_rows_;
    KeyCanvas* target_ = nullptr;  // the pose or frame being drawn
    int row_cursor_ = 0;           // next pixel row of a pose or frame

    std::map<std::string, KeyCanvas> stamps_;
    std::vector<ArtAnimation> animations_;
};

}  // namespace pello
