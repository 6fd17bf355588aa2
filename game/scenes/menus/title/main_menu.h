#pragma once
// MainMenu: the title's carousel of four entries (Story, Settings, Extras, Level Designer),
// with the options page inside it.
//
// Layout. Five slots in window pixels are rebuilt every frame: two off screen (left and
// right, at the bottom), left, centre and right. The entries sit on a ring over those slots,
// in carousel order Story, Settings, Extras, LevelDesigner; a "scroll" value f in [0, 4)
// places an entry between slot floor(f) and the next. Rotating moves every entry by one
// slot over 12 frames: the entries ease out (sine), their selector arrows move linearly.
//
// Selection numbers, which a press acts on, are in another order than the carousel:
// 0 Story, 1 Level Designer, 2 Extras, 3 Settings. The carousel entry i has the selection
// number (4 - i) mod 4.
//
// A rotation is `cycle_direction` (-1 or 1) under way from the committed `cycle_step`, with
// `cycle_progress` from 0 to 1. A press during a rotation commits it first; pressing the
// other way continues from the same on-screen place, running back (see _cycle_through).
//
// Extras opens the records page (RecordsPage) over the carousel as Settings opens the options,
// and is closed the same ways (its back button, the interface cancel action).
//
// Once Story or Level Designer has been pressed the menu ignores every press and rotation until the scene
// changes, so the player cannot start the game twice or spin the carousel under the iris.
//
// The menu's opacity is 0 while it is hidden, so the input that opened it cannot also press
// an entry on the same frame.

#include <array>
#include <vector>

#include "engine/ui/control.h"

namespace pello {

class Title;

class MainMenu : public Control {
    PELLO_CLASS(MainMenu, Control)
public:
    static constexpr int NUM_ITEMS = 4;
    static constexpr double FADE_SPEED = 0.125;
    // Frames one rotation takes.
    static constexpr double CYCLE_FRAMES = 12;
    // The selector arrows hang this far (per unit of scale) under their entries.
    static constexpr double ARROW_DROP = 45;
    // The player's place in the first room when the story starts.
    static constexpr Vector2 STORY_LOCATION{110, 153};
    static constexpr const char* STORY_SCENE = "scenes/levels/tutorial_1/tutorial_1_1";
    static constexpr const char* DESIGNER_SCENE = "scenes/menus/level_designer/level_designer";
    enum Selection : int { STORY = 0, LEVEL_DESIGNER = 1, EXTRAS = 2, SETTINGS = 3 };
    // Entry node names in carousel order, and the selector arrow of each.
    static constexpr std::array<const char*, NUM_ITEMS> ENTRIES = {"Story", "Settings", "Extras", "LevelDesigner"};
    static constexpr std::array<const char*, NUM_ITEMS> SELECTORS = {"SelectorStory", "SelectorSettings",
                                                                    "SelectorExtras", "SelectorLevelDesigner"};

    static void bind(ClassBinder<MainMenu>& b);

    // Selection number of the centre entry, or of the entry moving to the centre.
    int get_selected() const;
    // Acts on selection number `n`: Story starts the game (in the lobby once the tutorial is
    // done), Level Designer opens the designer, Extras the records page, Settings the options.
    void _press_button(int n);
    // "left" is -1, "right" 1.
    void _cycle_through(int dir);
    // A touch on the entry whose selection number is `n`.
    void _touch_cycle(int n);
    // The options page's back button: the bindings are saved on this way out only.
    void _on_back_pressed();

    // The five slots for a window of `window` pixels at interface scale `s`.
    static std::array<Vector2, 5> slots_for(Vector2 window, double s);
    // The point at scroll `f` (wrapped into [0, 4)) on the slots, rounded to whole pixels.
    static Vector2 slot_point(const std::array<Vector2, 5>& slots, double f);
    static int selection_of_entry(int carousel_index) { return (NUM_ITEMS - carousel_index) % NUM_ITEMS; }

    std::vector<Vector2> visible_positions;
    int center_pos_idx = 2;
    int cycle_step = 0;
    int cycle_direction = 0;
    double cycle_progress = 0;
    int num_items = NUM_ITEMS;
    bool show_options = false;
    bool show_extras = false;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    Title* title() const;
    void place_entries(double s);
    void light_crystals();
    void show_description();
    void fade_pages(double amount);
    void follow_options_focus();
    void follow_extras_focus();
    // The Extras page's frame step; false once it is closed.
    bool extras_step(double dmod, bool cancel);
    // Starts the iris to `scene` (at `location`, or where the scene puts the player).
    void leave_for(const std::string& scene, const Variant& location);

    bool options_focused_ = false;
    bool extras_focused_ = false;
};

}  // namespace pello
