#pragma once
// Button: a BaseButton with a translated text label and an optional icon, drawn on the
// theme's style of its state ("normal", "hover", "pressed", "disabled", plus "focus" on top
// while focused). Its minimum size is the content plus the style's margins.

#include <memory>
#include <string>

#include "engine/ui/base_button.h"
#include "engine/ui/rich_text_document.h"

namespace pello {

class Texture;

class Button : public BaseButton {
    PELLO_CLASS(Button, BaseButton)

public:
    Button();
    explicit Button(std::string text);
    static void bind(ClassBinder<Button>& b);

    const std::string& get_text() const { return text_; }
    void set_text(std::string text);
    const std::shared_ptr<Texture>& get_icon() const { return icon_; }
    void set_icon(std::shared_ptr<Texture> icon);
    TextAlign get_text_align() const { return align_; }
    void set_text_align(TextAlign a);
    // No background except while hovered or pressed.
    bool is_flat() const { return flat_; }
    void set_flat(bool f);
    bool is_auto_translating() const { return auto_translate_; }
    void set_auto_translate(bool on);
    std::string get_displayed_text() const;

protected:
    Vector2 _get_minimum_size() const override;
    void _draw() override;
    // Where the text and icon go: the state's style content area, after any indicator.
    virtual real_t _content_indent() const { return 0; }
    const char* state_style_name() const;
    Color state_font_color() const;

private:
    std::string text_;
    std::shared_ptr<Texture> icon_;
    TextAlign align_ = TextAlign::CENTER;
    bool flat_ = false;
    bool auto_translate_ = true;
};

}  // namespace pello
