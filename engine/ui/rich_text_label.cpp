/*
 * Feeds text and style changes into a document, wraps it paragraph by paragraph, and draws the
 * lines that fit the view. Edits that add or replace text end in changed(), while the push and pop
 * calls touch only the document. Layout is lazy: relayout() is const and refreshes mutable caches,
 * so whatever reads layout_, para_top_ or para_first_char_ must call it first. Those three vectors
 * run parallel to the document's paragraphs, and scroll_ is measured in pixels from the top of the
 * content.
 */
#include "engine/ui/rich_text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/glyph_batch.h"

namespace pello {

RichTextLabel::RichTextLabel() { set_mouse_filter(MOUSE_FILTER_PASS); }

void RichTextLabel::bind(ClassBinder<RichTextLabel>& b) {
    b.property("bbcode_text", &RichTextLabel::get_bbcode, [](RichTextLabel& r, std::string s) { r.set_bbcode(s); })
        .property("visible_characters", &RichTextLabel::get_visible_characters, &RichTextLabel::set_visible_characters)
        .property("scroll_following", &RichTextLabel::is_scroll_following, &RichTextLabel::set_scroll_following)
        .property("fit_content_height", &RichTextLabel::is_fit_content_height, &RichTextLabel::set_fit_content_height)
        .property("scroll", &RichTextLabel::get_scroll, &RichTextLabel::set_scroll, PropertyUsage::NONE)
        .property_read_only("text", &RichTextLabel::get_text)
        .property_read_only("content_height", &RichTextLabel::get_content_height)
        .method("append_bbcode", [](RichTextLabel& r, std::string s) { r.append_bbcode(s); })
        .method("add_text", [](RichTextLabel& r, std::string s) { r.add_text(s); })
        .method("newline", &RichTextLabel::newline)
        .method("push_color", &RichTextLabel::push_color)
        .method("pop", &RichTextLabel::pop)
        .method("clear", &RichTextLabel::clear)
        .method("get_line_count", &RichTextLabel::get_line_count)
        .method("get_total_character_count", &RichTextLabel::get_total_character_count);
}

void RichTextLabel::changed() {
    if (fit_content_) minimum_size_changed();
    // max_scroll() runs relayout(), so while following, the changed paragraphs are laid out here
    // at once. Otherwise layout can wait until a draw or a query needs it.
    if (scroll_following_) scroll_ = max_scroll();
    update();
}

void RichTextLabel::set_bbcode(std::string_view markup) {
    doc_.clear();
    bbcode_ = std::string(markup);
    doc_.append_bbcode(markup);
    // Reset before changed(), which may then move the view to the end when following.
    scroll_ = 0;
    changed();
}
void RichTextLabel::append_bbcode(std::string_view m) {
    bbcode_ += m;
    doc_.append_bbcode(m);
    changed();
}
void RichTextLabel::add_text(std::string_view t) {
    // Goes into the document only; bbcode_ collects just the markup passed to set_bbcode() and
    // append_bbcode().
    doc_.add_text(t);
    changed();
}
void RichTextLabel::newline() {
    doc_.newline();
    changed();
}
void RichTextLabel::push_color(Color c) { doc_.push_color(c); }
void RichTextLabel::push_bold() { doc_.push_bold(); }
void RichTextLabel::push_italic() { doc_.push_italic(); }
void RichTextLabel::push_underline() { doc_.push_underline(); }
void RichTextLabel::push_align(TextAlign a) { doc_.push_align(a); }
void RichTextLabel::pop() { doc_.pop(); }
void RichTextLabel::clear() {
    doc_.clear();
    bbcode_.clear();
    scroll_ = 0;
    changed();
}

void RichTextLabel::set_visible_characters(int n) {
    // A negative value shows everything. The limit is applied while drawing and not in the layout,
    // so line breaks stay put as more characters appear.
    visible_chars_ = n;
    update();
}
void RichTextLabel::set_scroll_following(bool f) {
    scroll_following_ = f;
    if (f) scroll_ = max_scroll();
    update();
}
void RichTextLabel::set_fit_content_height(bool fit) {
    fit_content_ = fit;
    minimum_size_changed();
}
void RichTextLabel::set_scroll(real_t px) {
    // max_scroll() is never below 0, so the clamp bounds are in order. With 250 pixels of content
    // in a 100 pixel view, a request for 163.4 rounds to 163 and ends at 150.
    scroll_ = std::clamp<real_t>(std::round(px), 0, max_scroll());
    update();
}

void RichTextLabel::relayout() const {
    if (fonts_dirty_) {
        fonts_ = FontSet{get_theme_font("normal_font"), get_theme_font("bold_font"), get_theme_font("italics_font"),
                         get_theme_font("bold_italics_font")};
        // Items the theme lacks resolve to the default font; keep only real overrides.
        if (fonts_.bold == fonts_.normal) fonts_.bold = nullptr;
        if (fonts_.italic == fonts_.normal) fonts_.italic = nullptr;
        if (fonts_.bold_italic == fonts_.normal) fonts_.bold_italic = nullptr;
        // Called after the resets above, so a null marks each style for which the theme has no
        // font of its own.
        if (fonts_.normal) fonts_.complete();
        fonts_dirty_ = false;
        // Makes the width test below fail, so a font change lays out every paragraph again.
        laid_width_ = -1;
    }
    real_t width = get_size().x;
    size_t first = doc_.first_changed_paragraph();
    // Wrapping depends on the width, so a new width invalidates paragraphs whose text did not
    // change.
    if (width != laid_width_) first = 0;
    const auto& paras = doc_.paragraphs();
    // The size test catches a document that lost paragraphs without a changed one left to report.
    if (first >= paras.size() && layout_.size() == paras.size()) return;
    // The loop reads entry i - 1, so it must not start beyond the entries that are already laid
    // out.
    first = std::min(first, layout_.size());
    layout_.resize(paras.size());
    para_top_.resize(paras.size());
    para_first_char_.resize(paras.size());
    for (size_t i = first; i < paras.size(); ++i) {
        // Without a normal font the entries stay empty, but the caches still match the paragraph
        // count.
        layout_[i] = fonts_.normal ? TextLayout::layout(paras[i], fonts_, width, true) : ParagraphLayout{};
        // Running sums: heights 20, 30 and 10 give tops 0, 20 and 50. A change in one paragraph
        // shifts all later ones, which is why the loop runs to the end.
        para_top_[i] = i == 0 ? 0 : para_top_[i - 1] + layout_[i - 1].height;
        para_first_char_[i] = i == 0 ? 0 : para_first_char_[i - 1] + layout_[i - 1].char_count;
    }
    laid_width_ = width;
    // Clears the document's change mark, which belongs to the layout cache and not to the text. It
    // comes last, once the cache matches the document.
    const_cast<RichTextDocument&>(doc_).mark_laid_out();
}

int RichTextLabel::get_line_count() const {
    relayout();
    int n = 0;
    for (const ParagraphLayout& p : layout_) n += int(p.lines.size());
    return n;
}

real_t RichTextLabel::get_content_height() const {
    relayout();
    return layout_.empty() ? 0 : para_top_.back() + layout_.back().height;
}

real_t RichTextLabel::get_line_height() const {
    std::shared_ptr<Font> f = get_theme_font("normal_font");
    return f ? f->get_height() : 0;
}

real_t RichTextLabel::max_scroll() const { return std::max<real_t>(0, get_content_height() - get_size().y); }

Vector2 RichTextLabel::_get_minimum_size() const {
    // The width is left at 0 because text wraps to whatever width it gets; only the height can be
    // demanded.
    if (!fit_content_) return Vector2();
    return Vector2(0, get_content_height());
}

void RichTextLabel::_draw() {
    relayout();
    if (!fonts_.normal || layout_.empty()) return;
    Color base = get_theme_color("default_color");
    const auto& paras = doc_.paragraphs();
    // When fitting, the view is as tall as the content and scroll_ is ignored.
    real_t view_h = fit_content_ ? get_content_height() : get_size().y;
    real_t top = fit_content_ ? 0 : scroll_;
    // First paragraph that reaches into the view.
    size_t p0 = size_t(std::upper_bound(para_top_.begin(), para_top_.end(), top) - para_top_.begin());
    // upper_bound finds the first paragraph that starts below the view's top, so the one before it
    // contains that edge. With tops 0, 20 and 50 and a view top of 25 it gives 2, and p0 becomes
    // 1.
    if (p0 > 0) --p0;
    GlyphBatch batch;
    // Count the glyphs in view first so the batch never grows while it is filled.
    size_t in_view = 0;
    for (size_t p = p0; p < layout_.size() && para_top_[p] < top + view_h; ++p)
        for (const LaidLine& line : layout_[p].lines) in_view += size_t(line.glyph_count);
    batch.reserve(fonts_.normal->get_texture(), in_view);
    for (size_t p = p0; p < layout_.size(); ++p) {
        if (para_top_[p] >= top + view_h) break;
        const ParagraphLayout& pl = layout_[p];
        for (const LaidLine& line : pl.lines) {
            real_t y = para_top_[p] + line.top - top;
            // Only whole lines are drawn, so nothing spills outside the box.
            if (y < 0) continue;
            if (y + line.height > view_h) break;
            for (int i = line.first_glyph; i < line.first_glyph + line.glyph_count; ++i) {
                const LaidGlyph& g = pl.glyphs[size_t(i)];
                // char_index counts from the start of the paragraph. If 10 characters come before
                // it, index 2 is character 12 of the text and is hidden when visible_chars_ is 12.
                if (visible_chars_ >= 0 && para_first_char_[p] + g.char_index >= visible_chars_) break;
                const TextStyle& st = paras[p].runs[g.run].style;
                Color c = st.has_color ? st.color : base;
                const Font* f = fonts_.for_style(st);
                // The glyph's pen is relative to its paragraph; swapping line.top for y moves it
                // into the view.
                Vector2 pen(g.pen.x, g.pen.y - line.top + y);
                real_t adv = f->draw_char(batch, pen, g.c, c);
                // One strip per glyph, as wide as its advance, so the strips of neighbouring
                // glyphs join up.
                if (st.underline) batch.add_rect(Rect2(pen.x, pen.y + 1, adv, 1), c);
            }
        }
    }
    batch.flush(*this);
}

void RichTextLabel::_gui_input(InputEvent& event) {
    if (fit_content_ || !event.is_mouse_button() || !event.pressed) return;
    real_t step = get_line_height() * 3;
    if (event.button_index == MouseButton::WheelUp) {
        set_scroll(scroll_ - step);
        accept_event();
    } else if (event.button_index == MouseButton::WheelDown) {
        set_scroll(scroll_ + step);
        accept_event();
    }
}

void RichTextLabel::_engine_notification(int what) {
    Super::_engine_notification(what);
    if (what == NOTIFICATION_THEME_CHANGED) fonts_dirty_ = true;
    if (what == NOTIFICATION_RESIZED) {
        // A new width can change the number of wrapped lines, and with it the height to ask for.
        if (fit_content_) minimum_size_changed();
        if (scroll_following_) scroll_ = max_scroll();
        update();
    }
}

}  // namespace pello
