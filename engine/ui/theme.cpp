/*
 * Stores theme items in four maps, one per kind, and builds the default theme on first use.
 * Setters and getters meet through one combined string key, so an item is found only under the
 * exact name and type it was stored with. Walking base classes or parent controls is left to the
 * caller, who treats a null result as a sign to look further.
 */
#include "engine/ui/theme.h"

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/ui/font.h"
#include "engine/ui/pixel_font.h"
#include "engine/ui/style_box_flat.h"

namespace pello {

// Only the default font is bound as a field; the item maps are reached through the setters and
// getters.
void Theme::bind(ClassBinder<Theme>& b) { b.field("default_font", &Theme::default_font); }

// Puts the type first although the arguments come name first: ("hover", "Button") becomes
// "Button/hover". Both sides of each map must use this function or lookups miss.
std::string Theme::key(std::string_view name, std::string_view type) {
    std::string k(type);
    k += '/';
    k += name;
    return k;
}

// Setting an existing item replaces it, as in the other setters.
void Theme::set_font(std::string_view n, std::string_view t, std::shared_ptr<Font> f) { fonts_[key(n, t)] = std::move(f); }
std::shared_ptr<Font> Theme::get_font(std::string_view n, std::string_view t) const {
    auto it = fonts_.find(key(n, t));
    return it == fonts_.end() ? nullptr : it->second;
}
void Theme::set_color(std::string_view n, std::string_view t, Color c) { colors_[key(n, t)] = c; }
// Returns a pointer into the map, which stays valid while other items are added. Setting the same
// item again changes the value it points to.
const Color* Theme::find_color(std::string_view n, std::string_view t) const {
    auto it = colors_.find(key(n, t));
    return it == colors_.end() ? nullptr : &it->second;
}
void Theme::set_constant(std::string_view n, std::string_view t, int v) { constants_[key(n, t)] = v; }
// The pointer tells a stored zero from a missing item, which matters for constants such as
// "line_separation", set to 0 below.
const int* Theme::find_constant(std::string_view n, std::string_view t) const {
    auto it = constants_.find(key(n, t));
    return it == constants_.end() ? nullptr : &it->second;
}
void Theme::set_stylebox(std::string_view n, std::string_view t, std::shared_ptr<StyleBox> b) { styles_[key(n, t)] = std::move(b); }
// Null means either that the item is missing or that a null box was stored; callers cannot tell
// the two apart.
std::shared_ptr<StyleBox> Theme::get_stylebox(std::string_view n, std::string_view t) const {
    auto it = styles_.find(key(n, t));
    return it == styles_.end() ? nullptr : it->second;
}

const std::shared_ptr<Theme>& Theme::get_default() {
    // The static initialiser runs once, on the first call, even if several threads arrive
    // together. Later calls share this one object, so changing an item in it affects every user of
    // the default theme.
    static const std::shared_ptr<Theme> theme = [] {
        auto t = std::make_shared<Theme>();
        std::string err;
        t->default_font = PixelFont::load("res://fonts/bylight/bylight.font", &err);
        // A failed font load is only logged: the theme is still returned with a null default_font,
        // and the load is not tried again because the static is already set.
        if (!t->default_font) log_error("Theme::get_default: " + err);
        const Color text(0.94f, 0.92f, 0.90f), dim(0.55f, 0.55f, 0.6f), dark(0.09f, 0.09f, 0.13f);
        const Color accent(0.45f, 0.85f, 0.95f);
        // Makes a new box at each call, so items with equal values, such as the two "panel"
        // entries, can be altered separately.
        auto flat = [](Color bg, Color border, int bw, real_t margin) {
            return std::make_shared<StyleBoxFlat>(bg, border, bw, margin);
        };
        // Items under "Control" serve as the common base: a type without its own "font_color"
        // reaches this one when the lookup tries its base classes.
        t->set_color("font_color", "Control", text);
        t->set_color("font_color_disabled", "Control", dim);
        t->set_color("font_color_hover", "Control", accent);
        t->set_color("font_color_pressed", "Control", Color(1, 0.85f, 0.45f));
        t->set_color("selection_color", "Control", Color(0.25f, 0.45f, 0.75f));
        t->set_color("caret_color", "Control", text);
        t->set_constant("separation", "BoxContainer", 4);
        t->set_constant("h_separation", "GridContainer", 4);
        t->set_constant("v_separation", "GridContainer", 4);
        t->set_constant("line_separation", "Control", 0);
        t->set_constant("check_gap", "CheckBox", 4);
        for (const char* side : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
            t->set_constant(side, "MarginContainer", 4);
        t->set_stylebox("panel", "Panel", flat(Color(0.13f, 0.13f, 0.19f, 0.94f), Color(0.35f, 0.35f, 0.5f), 1, 4));
        t->set_stylebox("panel", "PanelContainer", flat(Color(0.13f, 0.13f, 0.19f, 0.94f), Color(0.35f, 0.35f, 0.5f), 1, 4));
        t->set_stylebox("normal", "Button", flat(Color(0.22f, 0.24f, 0.34f), Color(0.42f, 0.45f, 0.6f), 1, 3));
        t->set_stylebox("hover", "Button", flat(Color(0.28f, 0.31f, 0.44f), accent, 1, 3));
        t->set_stylebox("pressed", "Button", flat(Color(0.16f, 0.17f, 0.25f), Color(1, 0.85f, 0.45f), 1, 3));
        t->set_stylebox("disabled", "Button", flat(Color(0.17f, 0.17f, 0.2f), Color(0.3f, 0.3f, 0.34f), 1, 3));
        // The focus boxes have a fully transparent fill and a visible border, so they outline a
        // control without covering what is under them.
        t->set_stylebox("focus", "Button", flat(Color(0, 0, 0, 0), accent, 1, 0));
        t->set_stylebox("normal", "LineEdit", flat(dark, Color(0.42f, 0.45f, 0.6f), 1, 3));
        t->set_stylebox("focus", "LineEdit", flat(Color(0, 0, 0, 0), accent, 1, 0));
        t->set_stylebox("normal", "TextEdit", flat(dark, Color(0.42f, 0.45f, 0.6f), 1, 3));
        t->set_stylebox("focus", "TextEdit", flat(Color(0, 0, 0, 0), accent, 1, 0));
        // These nearly invisible boxes are needed because a CheckBox would otherwise pick up the
        // "Button" ones. It has no "disabled" or "focus" entry here, so those still come from
        // "Button".
        t->set_stylebox("normal", "CheckBox", flat(Color(0, 0, 0, 0), Color(0, 0, 0, 0), 0, 2));
        t->set_stylebox("hover", "CheckBox", flat(Color(1, 1, 1, 0.06f), Color(0, 0, 0, 0), 0, 2));
        t->set_stylebox("pressed", "CheckBox", flat(Color(0, 0, 0, 0), Color(0, 0, 0, 0), 0, 2));
        t->set_stylebox("box", "CheckBox", flat(dark, Color(0.6f, 0.62f, 0.75f), 1, 0));
        t->set_stylebox("check", "CheckBox", flat(accent, Color(0, 0, 0, 0), 0, 0));
        t->set_stylebox("normal", "TextureButton", flat(Color(0, 0, 0, 0), Color(0, 0, 0, 0), 0, 0));
        t->set_stylebox("scroll", "ScrollContainer", flat(Color(0.3f, 0.32f, 0.42f), Color(0, 0, 0, 0), 0, 0));
        t->set_stylebox("grabber", "ScrollContainer", flat(Color(0.6f, 0.63f, 0.8f), Color(0, 0, 0, 0), 0, 0));
        t->set_stylebox("popup", "OptionButton", flat(dark, Color(0.42f, 0.45f, 0.6f), 1, 2));
        t->set_stylebox("item_hover", "OptionButton", flat(Color(0.25f, 0.45f, 0.75f), Color(0, 0, 0, 0), 0, 0));
        return t;
    }();
    return theme;
}

}  // namespace pello
