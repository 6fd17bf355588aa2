/*
 * Builds a column of separators, captions and buttons from option strings, and reports the one
 * pressed. A change to the options, spacing or margin goes through refresh, which recreates the
 * children, tags each with its kind, sets should_update and queues a sort. _sort_children then
 * reads the tags to size and place everything. Clicks and press_option both end in option_pressed,
 * which emits the signal and frees the menu, while an unhandled press of the place action frees it
 * silently.
 */
#include "game/gui/layout/dropdown_menu.h"

#include <algorithm>
#include <memory>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box_flat.h"

namespace pello {

namespace {

// What each child of the menu stands for; the layout treats the kinds differently.
constexpr const char* KIND = "dropdown_kind";

// Searching backwards from position 0 can match just at the start, so the rest of the string is
// not scanned.
bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::unique_ptr<Panel> make_line(Color color) {
    auto line = std::make_unique<Panel>();
    line->add_theme_stylebox_override("panel", std::make_shared<StyleBoxFlat>(color));
    // The zero minimum width keeps a line from affecting the widest-item measurement.
    line->set_custom_minimum_size(Vector2(0, DropdownMenu::LINE_HEIGHT));
    line->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return line;
}

}  // namespace

// The menu takes clicks that land on its gaps and lines, so they do not reach _unhandled_input and
// dismiss it.
DropdownMenu::DropdownMenu() { set_mouse_filter(MOUSE_FILTER_STOP); }

void DropdownMenu::bind(ClassBinder<DropdownMenu>& b) {
    b.property("options", &DropdownMenu::get_options, &DropdownMenu::set_options)
        .property("spacing", &DropdownMenu::get_spacing, &DropdownMenu::set_spacing)
        .property("margin", &DropdownMenu::get_margin_px, &DropdownMenu::set_margin_px)
        .field("color", &DropdownMenu::color)
        .field("seperator_color", &DropdownMenu::seperator_color)
        .field("should_update", &DropdownMenu::should_update)
        .method("refresh", &DropdownMenu::refresh)
        .method("press_option", &DropdownMenu::press_option)
        .signal("button_pressed", {"index", "text"});
}

void DropdownMenu::set_options(std::vector<std::string> options) {
    // {"Cut"} becomes {"Cut", "---", "Close"}, with Close at index 2. get_options returns the
    // extended list, so passing that back in would append a second pair.
    options.emplace_back(SEPARATOR);
    options.emplace_back(CLOSE);
    options_ = std::move(options);
    refresh();
}

void DropdownMenu::set_spacing(real_t spacing) {
    spacing_ = spacing;
    // A queued sort alone would do nothing here, because _sort_children returns early unless
    // refresh has set should_update.
    refresh();
}

void DropdownMenu::set_margin_px(real_t margin) {
    margin_ = margin;
    refresh();
}

void DropdownMenu::refresh() {
    while (get_child_count() > 0) {
        Node* child = get_child(get_child_count() - 1);
        // Removed now (not at the frame's end) so the new items are the only children.
        remove_child(child);
    }
    auto panel = std::make_unique<Panel>();
    panel->set_name("Panel");
    panel->set_meta(KIND, Variant("panel"));
    panel->set_mouse_filter(MOUSE_FILTER_IGNORE);
    add_child(std::move(panel));

    auto clear_box = std::make_shared<StyleBoxFlat>(Color(0, 0, 0, 0));
    for (int i = 0; i < int(options_.size()); ++i) {
        const std::string& option = options_[size_t(i)];
        // The separator must match the whole string, while captions and disabled buttons match by
        // prefix. A string such as "---x" therefore becomes an ordinary button.
        if (option == SEPARATOR) {
            auto line = make_line(seperator_color);
            line->set_meta(KIND, Variant("separator"));
            add_child(std::move(line));
        } else if (starts_with(option, CAPTION_PREFIX)) {
            auto caption = std::make_unique<Label>();
            // Drops the four characters of CAPTION_PREFIX.
            caption->set_text(option.substr(4));
            caption->set_align(TextAlign::CENTER);
            caption->add_theme_color_override("font_color", color);
            caption->set_meta(KIND, Variant("caption"));
            caption->set_mouse_filter(MOUSE_FILTER_IGNORE);
            Label* raw = add_child(std::move(caption));
            auto left = make_line(seperator_color);
            left->set_name("LineLeft");
            // The side lines are children of the label, not of the menu, so they take no row of
            // their own. _sort_children finds them by name.
            raw->add_child(std::move(left));
            auto right = make_line(seperator_color);
            right->set_name("LineRight");
            raw->add_child(std::move(right));
        } else {
            const bool disabled = starts_with(option, DISABLED_PREFIX);
            auto button = std::make_unique<Button>(option);
            button->set_meta(KIND, Variant("button"));
            button->set_text_align(TextAlign::CENTER);
            for (const char* look : {"normal", "focus", "hover", "disabled", "pressed"}) {
                button->add_theme_stylebox_override(look, clear_box);
            }
            button->add_theme_color_override("font_color", color);
            button->set_disabled(disabled);
            // The handler keeps its own copy, because `option` refers to an element of options_.
            const std::string text = option;
            button->connect("pressed", this, [this, i, text](const Array&) { option_pressed(i, text); });
            add_child(std::move(button));
        }
    }
    should_update = true;
    queue_sort();
}

void DropdownMenu::press_option(int index) {
    // An index out of range is ignored, as are the kinds a click could not press.
    if (index < 0 || index >= int(options_.size())) return;
    const std::string& option = options_[size_t(index)];
    if (option == SEPARATOR || starts_with(option, CAPTION_PREFIX) || starts_with(option, DISABLED_PREFIX)) return;
    option_pressed(index, option);
}

void DropdownMenu::option_pressed(int index, const std::string& text) {
    // The signal goes out first, so listeners run while the menu still exists. queue_free delays
    // the deletion, which matters because the pressed button's own handler may be running.
    emit_signal("button_pressed", index, text);
    queue_free();
}

void DropdownMenu::_sort_children() {
    if (!should_update) return;
    // Cleared before the layout, so a further sort caused by the size changes below stops at the
    // check above.
    should_update = false;
    real_t widest = 0;
    Control* panel = nullptr;
    std::vector<Control*> items;
    for (Node* n : get_children()) {
        auto* c = object_cast<Control>(n);
        if (!c) continue;
        if (c->get_meta(KIND).as_string() == "panel") {
            // The background is kept out of the measuring and stacking, and is stretched over the
            // finished size at the end.
            panel = c;
            continue;
        }
        widest = std::max(widest, c->get_combined_minimum_size().x);
        items.push_back(c);
    }
    real_t y = margin_;
    for (Control* c : items) {
        const std::string kind = c->get_meta(KIND).as_string();
        const real_t height = c->get_combined_minimum_size().y;
        if (kind == "separator") {
            // Inset by one more margin on both sides: with margin 6 and widest 80, items span 6 to
            // 86 and the separator 12 to 80.
            c->set_rect(Rect2(margin_ + margin_, y, widest - 2 * margin_, height));
        } else {
            c->set_rect(Rect2(margin_, y, widest, height));
        }
        if (kind == "caption") {
            // The cast is unchecked and relies on refresh giving the "caption" tag to Labels
            // alone.
            auto* label = static_cast<Label*>(c);
            real_t text_width = 0;
            if (auto font = label->get_theme_font()) text_width = font->get_string_size(label->get_text()).x;
            // With margin 6, widest 80 and text 30 wide, each line is (80 - 12 - 36) / 2 = 16
            // long, leaving 3 pixels beside the centred text. A caption that fills the width would
            // give a negative length, hence the clamp to 0.
            const real_t line_width = std::max<real_t>(0, (widest - 2 * margin_ - (text_width + margin_)) / 2);
            const real_t line_y = height / 2 - 1;
            if (auto* left = object_cast<Control>(label->get_node_or_null("LineLeft"))) {
                left->set_rect(Rect2(margin_, line_y, line_width, LINE_HEIGHT));
            }
            if (auto* right = object_cast<Control>(label->get_node_or_null("LineRight"))) {
                right->set_rect(Rect2(widest - line_width - margin_, line_y, line_width, LINE_HEIGHT));
            }
        }
        y += height + spacing_;
    }
    // The loop adds spacing after the last item too, so it is taken off again. Two items 20 high
    // with margin 6 and spacing 4 leave y at 54 and give a height of 56.
    const Vector2 size(widest + 2 * margin_, y + margin_ - spacing_);
    set_custom_minimum_size(size);
    set_size(size);
    if (panel) panel->set_rect(Rect2(Vector2(), size));
}

void DropdownMenu::_unhandled_input(InputEvent& event) {
    SceneTree* tree = get_tree();
    if (!tree || event.handled || !event.is_pressed()) return;
    if (!tree->get_input().get_input_map().event_is_action(event, "ld_place")) return;
    // A click that no control took (outside the menu) dismisses it without a choice.
    queue_free();
}

}  // namespace pello
