#pragma once
// ExitMenu: the pause menu's exit page: leave the level (from a course, back to the castle
// lobby; elsewhere start the room again from where the player came in; from the designer's
// test play, back to the designer), quit to the title,
// close the game. A line under the buttons says what the focused (or pointed at) one does.
// Each goes out through the star iris, which is set to keep running while the game is
// paused (the menu is open the whole time).
//
// Quitting to the title finishes its work when Singleton reports that the scene changed; by
// then this page has been freed with its level, so that subscription belongs to Singleton
// and is one-shot. Closing the game quits the moment the iris has closed.

#include <string>

#include "engine/ui/control.h"

namespace pello {

class WindowWarp;

class ExitMenu : public Control {
    PELLO_CLASS(ExitMenu, Control)
public:
    static constexpr const char* TITLE_SCENE = "scenes/menus/title/title";
    // Frames the iris takes to close on the way out.
    static constexpr double CLOSE_TIME = 25;
    static constexpr double DEFAULT_OPEN_TIME = 15;

    static void bind(ClassBinder<ExitMenu>& b);

    // Platforms where the game cannot close itself, so the close button is left out.
    static bool platform_can_close(const std::string& platform);

    void _on_ButtonExitLevel_pressed();
    void _on_ButtonQuitToTitle_pressed();
    void _on_ButtonCloseGame_pressed();

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void add_hint();
    bool in_test_play() const;
    bool leaves_course() const;
    WindowWarp* window_warp() const;
    void transition_out(const std::string& path, double open_time = DEFAULT_OPEN_TIME);
};

}  // namespace pello
