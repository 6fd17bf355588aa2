#pragma once
// GlyphBatch: collects textured and plain quads into as few draw commands as possible (one
// per texture, in first-use order), so a text block of thousands of glyphs costs a handful
// of commands instead of one each. Controls fill one during _draw and flush it into the item.
// Later quads of a texture that already has a command join that command, so a batch is for
// things that do not overlap (text and its underlines); overlapping layers use two batches.

#include <memory>
#include <vector>

#include "engine/core/draw_command.h"
#include "engine/math/rect2.h"

namespace pello {

class CanvasItem;
class Texture;

class GlyphBatch {
public:
    // `src` is in texture pixels.
    void add_quad(const std::shared_ptr<Texture>& texture, const Rect2& dest, const Rect2& src, Color color);
    void add_rect(const Rect2& dest, Color color);
    bool empty() const { return commands_.empty(); }
    // Room for `quads` quads of `texture` without growing (large text blocks).
    void reserve(const std::shared_ptr<Texture>& texture, size_t quads);
    // Hands every command to the item (inside its _draw) and empties the batch.
    void flush(CanvasItem& item);

private:
    DrawCommand& command_for(const std::shared_ptr<Texture>& texture);
    std::vector<DrawCommand> commands_;
    int quads_ = 0;
};

}  // namespace pello
