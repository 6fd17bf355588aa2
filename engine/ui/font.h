#pragma once
// Font: what every control measures and draws text with.
//
// A font is a glyph atlas (one texture) plus, per character, where the glyph sits in the
// atlas, where it is drawn relative to the pen (on the baseline) and how far the pen moves.
// Two kinds exist: PixelFont (bitmap fonts compiled from text sources in data/fonts) and
// TrueTypeFont (rasterised once at a fixed pixel size). Both keep whole-pixel metrics, so
// text placed at whole-pixel positions and drawn at a whole-number scale stays crisp.
//
// Strings are UTF-8. Characters the font lacks are drawn with its fallback glyph ('?') so a
// missing glyph is visible but never breaks a line's measurements.

#include <memory>
#include <string_view>

#include "engine/core/resource.h"
#include "engine/math/color.h"
#include "engine/math/rect2.h"

namespace pello {

class CanvasItem;
class GlyphBatch;
class Texture;

class Font : public Resource {
    PELLO_CLASS(Font, Resource)

public:
    struct Glyph {
        Rect2 atlas_rect;  // texture pixels; empty for blanks
        Vector2 offset;    // top-left of the quad relative to the pen on the baseline
        real_t advance = 0;
    };

    static void bind(ClassBinder<Font>& b);

    // Distance between baselines of two lines.
    virtual int get_height() const = 0;
    // Pixels from the top of a line to its baseline.
    virtual int get_ascent() const = 0;
    int get_descent() const { return get_height() - get_ascent(); }
    // The glyph for `c`, or the fallback glyph when the font lacks it.
    virtual const Glyph& get_glyph(char32_t c) const = 0;
    virtual bool has_char(char32_t c) const = 0;
    virtual const std::shared_ptr<Texture>& get_texture() const = 0;

    real_t get_char_width(char32_t c) const { return get_glyph(c).advance; }
    // Width of one line (line breaks are measured as nothing).
    real_t get_string_width(std::string_view utf8) const;
    real_t get_string_width(std::u32string_view text) const;
    // Width of the widest line and the height of all lines.
    Vector2 get_string_size(std::string_view utf8) const;

    // Draws one line with its top-left corner at `position` (not the baseline); returns the
    // width drawn. Glyph quads go into one draw command per call.
    real_t draw_string(CanvasItem& item, Vector2 position, std::string_view utf8, Color color) const;
    // Same into a batch that the caller flushes, so a whole control's text is one command.
    real_t draw_string(GlyphBatch& batch, Vector2 position, std::u32string_view text, Color color) const;
    // One glyph with the pen at `baseline_pen`; returns the advance.
    real_t draw_char(GlyphBatch& batch, Vector2 baseline_pen, char32_t c, Color color) const;
};

}  // namespace pello
