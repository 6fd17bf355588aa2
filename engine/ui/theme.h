#pragma once
// Theme: the fonts, colours, numbers and panel styles controls draw with, by item name and
// control type ("font_color" of "Button"). A control looks an item up in its own overrides,
// then in the theme of each control above it (the nearest that has the item wins), then in
// the default theme; within each theme it tries its own type and then its base classes' (a
// CheckBox uses "Button" items it does not override). So a theme set on a menu's root reaches
// every control inside it.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/resource.h"
#include "engine/math/color.h"

namespace pello {

class Font;
class StyleBox;

class Theme : public Resource {
    PELLO_CLASS(Theme, Resource)

public:
    static void bind(ClassBinder<Theme>& b);

    // The engine's look: Bylight text, dark panels, light buttons. Made once.
    static const std::shared_ptr<Theme>& get_default();

    void set_font(std::string_view name, std::string_view type, std::shared_ptr<Font> font);
    std::shared_ptr<Font> get_font(std::string_view name, std::string_view type) const;
    void set_color(std::string_view name, std::string_view type, Color color);
    const Color* find_color(std::string_view name, std::string_view type) const;
    void set_constant(std::string_view name, std::string_view type, int value);
    const int* find_constant(std::string_view name, std::string_view type) const;
    void set_stylebox(std::string_view name, std::string_view type, std::shared_ptr<StyleBox> box);
    std::shared_ptr<StyleBox> get_stylebox(std::string_view name, std::string_view type) const;

    // Font for any "font" item no type names.
    std::shared_ptr<Font> default_font;

private:
    static std::string key(std::string_view name, std::string_view type);
    std::unordered_map<std::string, std::shared_ptr<Font>> fonts_;
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, int> constants_;
    std::unordered_map<std::string, std::shared_ptr<StyleBox>> styles_;
};

}  // namespace pello
