#pragma once
// RichTextLabel: styled, wrapped text (the dialog box's text area, the console log).
//
// The text is a RichTextDocument (see there for the markup). Layout is cached per paragraph:
// appending re-lays only the paragraphs from the first one changed, so a log that grows by a
// line per frame costs one paragraph's layout, and drawing walks only the lines inside the
// visible area. `visible_characters` shows a prefix of the text (the dialog box types with
// it); with `scroll_following` the view stays at the end as text is added.
//
// Fonts: theme items "normal_font", "bold_font", "italics_font", "bold_italics_font" (each
// falling back to the pixel-font variant of the normal one); colour "default_color".

#include <string>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/rich_text_document.h"
#include "engine/ui/text_layout.h"

namespace pello {

class RichTextLabel : public Control {
    PELLO_CLASS(RichTextLabel, Control)

public:
    RichTextLabel();
    static void bind(ClassBinder<RichTextLabel>& b);

    // Replaces the whole text with parsed markup (no translation: callers translate first).
    void set_bbcode(std::string_view markup);
    const std::string& get_bbcode() const { return bbcode_; }
    void append_bbcode(std::string_view markup);
    void add_text(std::string_view text);
    void newline();
    void push_color(Color c);
    void push_bold();
    void push_italic();
    void push_underline();
    void push_align(TextAlign align);
    void pop();
    void clear();
    const RichTextDocument& get_document() const { return doc_; }
    std::string get_text() const { return doc_.get_parsed_text(); }

    int get_visible_characters() const { return visible_chars_; }
    void set_visible_characters(int n);
    int get_total_character_count() const { return doc_.get_total_character_count(); }

    bool is_scroll_following() const { return scroll_following_; }
    void set_scroll_following(bool follow);
    bool is_fit_content_height() const { return fit_content_; }
    void set_fit_content_height(bool fit);
    real_t get_scroll() const { return scroll_; }
    void set_scroll(real_t pixels);

    int get_line_count() const;
    real_t get_content_height() const;
    // The normal font's line height.
    real_t get_line_height() const;

protected:
    Vector2 _get_minimum_size() const override;
    void _draw() override;
    void _gui_input(InputEvent& event) override;
    void _engine_notification(int what) override;

private:
    void relayout() const;
    void changed();
    real_t max_scroll() const;

    RichTextDocument doc_;
    std::string bbcode_;
    int visible_chars_ = -1;
    bool scroll_following_ = false;
    bool fit_content_ = false;
    real_t scroll_ = 0;

    mutable std::vector<ParagraphLayout> layout_;
    mutable std::vector<real_t> para_top_;  // top of each paragraph
    mutable std::vector<int> para_first_char_;
    mutable real_t laid_width_ = -1;
    mutable FontSet fonts_;
    mutable bool fonts_dirty_ = true;
};

}  // namespace pello
