#pragma once
// DropdownMenu: a pop-up menu that builds itself from a list of option strings.
//
// Option forms: "---" is a separator line, "---#text" a centred caption that cannot be
// pressed, "---!text" a button that cannot be pressed (showing the whole string), anything
// else a pressable button. Setting `options` appends "---" and "Close", so every menu ends
// with a way out. Pressing a button announces button_pressed(index, text), where the index
// counts every option (separators and captions too), and then removes the menu.
//
// Building (refresh) and laying out are split: refresh replaces the children and marks a
// layout pending; the next sort measures the widest child and stacks everything in one
// column, so changing several settings in a row costs one layout.

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/container.h"

namespace pello {

class DropdownMenu : public Container {
    PELLO_CLASS(DropdownMenu, Container)
public:
    static constexpr const char* SEPARATOR = "---";
    static constexpr const char* CAPTION_PREFIX = "---#";
    static constexpr const char* DISABLED_PREFIX = "---!";
    static constexpr const char* CLOSE = "Close";
    // Height of separator lines and of a caption's side lines.
    static constexpr real_t LINE_HEIGHT = 2;

    DropdownMenu();
    static void bind(ClassBinder<DropdownMenu>& b);

    const std::vector<std::string>& get_options() const { return options_; }
    void set_options(std::vector<std::string> options);
    real_t get_spacing() const { return spacing_; }
    void set_spacing(real_t spacing);
    real_t get_margin_px() const { return margin_; }
    void set_margin_px(real_t margin);
    Color color{1, 1, 1, 1};
    Color seperator_color{0.8f, 0.8f, 0.8f, 1};

    bool should_update = false;

    void refresh();
    // Presses option `index` as a click would (used by keyboard navigation and tests).
    void press_option(int index);

protected:
    void _sort_children() override;
    void _unhandled_input(InputEvent& event) override;

private:
    void option_pressed(int index, const std::string& text);

    std::vector<std::string> options_;
    real_t spacing_ = 4;
    real_t margin_ = 6;
};

}  // namespace pello
