#pragma once
// TouchButton: one on-screen button of the touch controls. It shows its picture from the
// shared button atlas (released, or pressed while a finger is on it) and holds its actions
// through TouchControls while touched.
//
// Atlas: the picture of ID_LIST[i] lies in column pair i / TEXTURE_COLUMN_SIZE and row
// i % TEXTURE_COLUMN_SIZE; the released image is the BUTTON_SIZE region at (40 k, 21 r) and
// the pressed one the region BUTTON_SIZE.x to the right of it.
//
// Several fingers may rest on one button: it is pressed while any does, so its actions are
// pressed once and released once whatever the number of fingers.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace pello {

class TouchControls;

class TouchButton : public Sprite {
    PELLO_CLASS(TouchButton, Sprite)
public:
    static constexpr std::array<std::string_view, 21> ID_LIST = {
        "shift", "up",  "down",  "left",  "right", "z",    "x",  "c",  "pause", "fleft", "aquapak",
        "fright", "jleft", "jump", "jright", "nozzle", "pipe", "ul", "ur", "dl",    "dr",
    };
    static constexpr int TEXTURE_COLUMN_SIZE = 7;
    static constexpr Vector2 BUTTON_SIZE = {20, 21};

    TouchButton();
    static void bind(ClassBinder<TouchButton>& b);

    // Index of a picture id in ID_LIST; -1 for an unknown id.
    static int id_index(std::string_view id);
    // Where the released picture of ID_LIST[index] lies in the atlas.
    static Rect2 released_region(int index);

    std::string id;
    std::vector<std::string> actions;

    // A finger came onto or left the button.
    void touch_down();
    void touch_up();
    // Lets go of every finger at once (the layout is rebuilt, touch control turned off).
    void release_fingers();
    bool is_held() const { return fingers_ > 0; }

    // Cuts the pictures from `atlas` (top-left of the sheet at `origin`); null shows none.
    void set_atlas(std::shared_ptr<Texture> atlas, Vector2 origin);

private:
    void show_state();
    TouchControls* controls() const;

    int fingers_ = 0;
    Vector2 atlas_origin_;
};

}  // namespace pello
