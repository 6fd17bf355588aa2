#pragma once
// Turns SDL's device events into our InputEvents: keyboard (with modifiers, repeats and the
// typed character), mouse buttons, motion and wheel (as buttons 4 to 7 with a notch factor),
// touch (SDL gives normalised positions; we scale them to window pixels) and game-controller
// buttons and axes (axes scaled to -1..1, triggers to 0..1).
//
// Text input arrives in separate SDL events after the key event; translated into the same
// list as the key press before it (the main loop translates every waiting event before it
// hands any on), the character joins that press.

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "engine/input/input_event.h"

namespace pello {

class SdlInputTranslator {
public:
    // Appends the events `event` stands for (none for unrelated events). `window_size`
    // scales touch positions; `device_of` maps SDL joystick instance ids to our pad numbers.
    void translate(const SDL_Event& event, Vector2i window_size, const std::unordered_map<int, int>& device_of,
                   std::vector<InputEvent>& out);

    static Key key_from_sdl(SDL_Keycode code);
    static JoyButton joy_button_from_sdl(int button);
    static JoyAxis joy_axis_from_sdl(int axis);

private:
    Vector2 last_mouse_;
    bool have_mouse_ = false;
};

}  // namespace pello
