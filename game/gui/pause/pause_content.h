#pragma once
// PauseContent: the pause menu inside the HUD (node `PauseMenu`). It fades in while
// Singleton's pause_menu is set and out when it is cleared. Four tab buttons along its top
// each show one page (map, Aquapak, options, exit); with no tab down, the level information
// shows instead.
//
// Keyboard and pad: the menu is a focus scope. When it opens, the focus is on the tab that
// is down (or Map); arrows or the pad move between the tabs and down into the page, accept
// presses a tab, and the pad's cancel button goes from a page back to its tab and from a tab
// out of the menu. When it closes the focus goes, so the arrows are the game's again.
//
// The options page is filled at run time from its own scene: a missing or broken options
// scene leaves that tab empty (and logs why) instead of stopping every level from loading.

#include <array>

#include "engine/ui/control.h"

namespace pello {

class PauseContent : public Control {
    PELLO_CLASS(PauseContent, Control)
public:
    static constexpr std::array<const char*, 4> BUTTONS = {"ButtonMap", "ButtonAquapak", "ButtonOptions", "ButtonExit"};
    static constexpr std::array<const char*, 4> PAGES = {"MapMenu", "AquapakMenu", "OptionsMenu", "ExitMenu"};
    // Opacity gained or lost per frame at 60 frames per second.
    static constexpr double FADE_RATE = 0.2;
    // The options page's content, made by its own scene when the game has one.
    static constexpr const char* OPTIONS_SCENE = "gui/options/options_menu";
    // The frame's distance from the screen's edges, interface pixels.
    static constexpr double FRAME_SIDE = 32;
    static constexpr double FRAME_TOP = 19;
    static constexpr double FRAME_BOTTOM = 28;

    static void bind(ClassBinder<PauseContent>& b);

    // Lays the tab buttons out again for a new interface size.
    void resize();

    double get_opacity() const { return get_modulate().a; }
    // True while no page is showing, so the level information is.
    bool level_info_showing() const;
    // True while the options page keeps this frame's input for itself (a key being bound, a
    // drop-down list open or just closed by cancel): the pause key must not also close the menu.
    bool options_capturing_input() const;

private:
    void attach_options();
    Control* tab(size_t index) const;
    int tab_of(const Control* control) const;
    void follow_open_state(bool open);

    bool was_open_ = false;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _unhandled_input(InputEvent& event) override;
    // The dimmed room and the menu's frame; the counters sit inside it while it is open.
    void _draw() override;
};

}  // namespace pello
