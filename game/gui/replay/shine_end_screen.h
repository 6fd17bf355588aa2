#pragma once
// ShineEndScreen: what the player sees once the glide to a shine is over: the room's run is
// done, and the screen offers to watch it again or to go on. Going on closes the star iris
// onto the lobby in front of the course's door (the title from a room of no course);
// watching plays the run from the room's start (WatchAgainButton) and comes back here.
//
// It is the `ShineEnd` child of Singleton, a screen layer built in code, opened by the
// player's locked step when the glide ends (`open`, called by name). It never opens while a
// replay plays: a run watched again ends where the player was, here.

#include "engine/core/canvas_layer.h"

namespace pello {

class Control;

class ShineEndScreen : public CanvasLayer {
    PELLO_CLASS(ShineEndScreen, CanvasLayer)
public:
    static constexpr int LAYER = 105;
    // Where going on leads from a room of no course.
    static constexpr const char* NEXT_SCENE = "scenes/menus/title/title";
    // Frames the iris takes to close onto the next scene.
    static constexpr double CLOSE_TIME = 40;

    ShineEndScreen();
    static void bind(ClassBinder<ShineEndScreen>& b);

    void open();
    bool is_open() const;
    // Leaves the room for the next scene.
    void go_on();

protected:
    void _ready() override;

private:
    Control* panel() const;
    void show_panel(bool shown);
};

}  // namespace pello
