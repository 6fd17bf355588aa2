#pragma once
// TouchControls: the on-screen buttons of touch play. A global layer that lives for the
// whole run, shown while Singleton's touch_control is set; it turns fingers on its buttons
// into presses of the game's input actions, so the game reads them like keys.
//
// Buttons sit in four anchors at the screen corners (AnchorLeft bottom-left, AnchorRight
// bottom-right, AnchorLeftUp top-left, AnchorRightUp top-right) and are built from a layout
// string (see TouchLayout); the player picks one of LAYOUT_PRESETS, swaps sides and sizes
// them from the options page.
//
// Fingers: each touch index is followed from press to release. A finger that slides from one
// button onto another lets go of the first and takes the second (a thumb rolling from left
// to right), and sliding off every button lets go. Buttons count their fingers, so two
// fingers on one button hold it until both lift.
//
// Actions: buttons only count (`action_presses`); the physics step makes the engine's input
// agree with the counts: a held count presses the action, a zero count releases it, whatever
// else pressed it. Counts therefore never leak into the input while touch control is off, and
// turning it off lets go of everything the buttons held.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/canvas_layer.h"
#include "engine/core/object_id.h"
#include "engine/math/rect2.h"

namespace pello {

class Node2D;
class Texture;
class TouchButton;

class TouchControls : public CanvasLayer {
    PELLO_CLASS(TouchControls, CanvasLayer)
public:
    static constexpr Vector2 BUTTON_DIMENSIONS = {20, 21};
    static constexpr std::array<Vector2, 4> ANCHOR_DIRECTION_OFFSETS = {{{1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};
    static constexpr std::array<Vector2, 4> ANCHOR_PIVOT_OFFSETS = {{{0, -1}, {-1, -1}, {0, 0}, {-1, 0}}};
    static constexpr std::array<bool, 4> ANCHOR_REVERSE_OFFSETS = {false, true, false, true};
    static constexpr std::array<const char*, 4> ANCHOR_NAMES = {"AnchorLeft", "AnchorRight", "AnchorLeftUp",
                                                                "AnchorRightUp"};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> LAYOUT_PRESETS = {{
        {"new",
         "up:jump,up/down:dive,down/z:pound,interact#aquapak:aquapak/x:spin,skip@left:left/right:right#nozzle:switch_"
         "aquapak/pause:pause@_/shift:feedback/_"},
        {"one-finger",
         "nozzle:switch_aquapak,skip/z:pound,interact/pipe:down#pause:pause@_/left:left/x:spin,skip/right:right/_#dl:"
         "dive,left/jleft:jump,left/up:jump,up/jright:jump,right/dr:dive,right#_/fleft:aquapak,left/aquapak:aquapak/"
         "fright:aquapak,right/_@_/shift:feedback/_"},
        {"classic",
         "z:pound,interact/x:spin,skip/c:aquapak#shift:switch_aquapak/pause:pause@left:left/down:down,dive/right:right#"
         "_/up:up,jump/_@_/shift:feedback/_"},
    }};
    static constexpr const char* ATLAS_PATH = "res://classes/global/touch_buttons.frames.json";
    // The interface's base width: the gui scale is the window width over it.
    static constexpr int BASE_WIDTH = 640;

    TouchControls();
    static void bind(ClassBinder<TouchControls>& b);

    // The global instance in the tree of `node`; null when there is none.
    static TouchControls* of(const Node& node);

    // The built-in layout string of a name, or empty for no such layout.
    static std::string_view preset(std::string_view id);
    // Where a button in cell `cell` of row `row` of anchor `anchor` sits, in layout units.
    static Vector2 button_position(int anchor, int cell, int row);
    // Size multiplier that fits six cells across half and four rows down half of the
    // interface area at `window` (at least 1).
    static int initial_button_scale(Vector2 window);
    static int gui_scale(Vector2 window);

    // Shows the built-in layout `id`. An unknown name or a bad string is logged and the
    // buttons shown stay as they are.
    void select_layout(const std::string& id);
    // Mirrors the layout between the left and right anchors.
    void swap_sides();
    // Called by buttons: one more or one fewer button holds the action.
    void press(const std::string& action);
    void release(const std::string& action);

    Node2D* anchor(int index) const;
    // A button's rectangle on the screen, in window pixels.
    Rect2 button_rect(const TouchButton& button) const;
    // The topmost button under a window position; null when none.
    TouchButton* button_at(Vector2 screen_position) const;

    int button_scale = 2;
    std::map<std::string, int, std::less<>> action_presses;
    std::array<int, 4> anchor_order = {0, 1, 2, 3};
    std::string current_layout = "new";

protected:
    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;
    void _input(InputEvent& event) override;

private:
    bool touch_on() const;
    Vector2 window_size() const;
    void place_anchors();
    void ensure_anchors();
    void load_atlas();
    void release_all_touches();
    void drop_lifted_fingers();
    // Moves finger `index` onto `button` (null: onto no button).
    void move_finger(int index, TouchButton* button);

    std::map<int, ObjectId> fingers_;
    std::shared_ptr<Texture> atlas_;
    Vector2 atlas_origin_;
    bool was_on_ = false;
};

}  // namespace pello
