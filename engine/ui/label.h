#pragma once
// Label: one block of plain text, translated by key, optionally wrapped and upper-cased.
//
// `text` is the key; what is shown is its translation in the current locale (set
// auto_translate off for text that is not a key, like numbers). The minimum size is the
// text's size, or, when wrapping, one character wide and as tall as the wrapped lines, so a
// wrapping label in a container takes the width it is given and grows downwards.

#include <string>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/text_layout.h"

namespace pello {

class Label : public Control {
    PELLO_CLASS(Label, Control)

public:
    enum VAlign : int { VALIGN_TOP, VALIGN_CENTER, VALIGN_BOTTOM };

    Label();
    explicit Label(std::string text);
    static void bind(ClassBinder<Label>& b);

    const std::string& get_text() const { return text_; }
    void set_text(std::string text);
    TextAlign get_align() const { return align_; }
    void set_align(TextAlign align);
    VAlign get_valign() const { return valign_; }
    void set_valign(VAlign v);
    bool get_autowrap() const { return autowrap_; }
    void set_autowrap(bool wrap);
    bool is_uppercase() const { return uppercase_; }
    void set_uppercase(bool upper);
    bool is_auto_translating() const { return auto_translate_; }
    void set_auto_translate(bool on);
    // Characters shown from the start; -1 for all.
    int get_visible_characters() const { return visible_chars_; }
    void set_visible_characters(int n);
    // Drawn one pixel down and right under the text, so light text reads over light
    // backgrounds; transparent (the default) draws none.
    Color get_shadow_color() const { return shadow_color_; }
    void set_shadow_color(Color color);
    // Drawn one pixel around every glyph (the eight neighbours), under all of the text, so
    // digits read over any background, white clouds included; transparent draws none.
    Color get_outline_color() const { return outline_color_; }
    void set_outline_color(Color color);

    // What is drawn: translated, upper-cased when asked.
    std::string get_displayed_text() const;
    int get_line_count() const;
    real_t get_line_height() const;
    // Height of all lines at the current width.
    real_t get_content_height() const;
    int get_total_character_count() const;

protected:
    Vector2 _get_minimum_size() const override;
    void _draw() override;
    void _engine_notification(int what) override;

private:
    void relayout() const;
    void changed();

    std::string text_;
    TextAlign align_ = TextAlign::LEFT;
    VAlign valign_ = VALIGN_TOP;
    bool autowrap_ = false;
    bool uppercase_ = false;
    bool auto_translate_ = true;
    int visible_chars_ = -1;
    Color shadow_color_{0, 0, 0, 0};
    Color outline_color_{0, 0, 0, 0};

    mutable bool dirty_ = true;
    mutable real_t laid_width_ = -1;
    mutable std::vector<ParagraphLayout> layout_;
    mutable FontSet fonts_;
};

}  // namespace pello
