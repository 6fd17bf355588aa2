#pragma once
// The level designer in a game run, with the mouse and the designer's buttons driven as a
// user drives them: positions are given in level pixels and sent as window events.

#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/selection_action_handler.h"
#include "game/scenes/menus/level_designer/selection_handler.h"
#include "tests/game/game_run.h"

namespace pello::testing {

class DesignerRun {
public:
    // The designer with the small test catalogue.
    // `keep_autosave` keeps the autosave copy an earlier run left (else it is removed first).
    explicit DesignerRun(std::string_view scene = "tests/designer/designer", bool keep_autosave = false);

    LdMain& main() const;
    SelectionHandler& selection() const;
    SelectionActionHandler& actions() const;
    std::vector<LdItem*> items() const;

    void mouse_to(Vector2 level_point);
    // The left button (ld_place and ld_select) at the mouse.
    void left(bool pressed);
    void click_at(Vector2 level_point);
    void right(bool pressed);
    // Presses and releases the select button from one point to another.
    void drag_select(Vector2 from, Vector2 to);
    void action(std::string_view name, bool pressed);
    // A key pressed and released, with the modifiers held (Ctrl and Shift are also sent as
    // keys of their own, as a keyboard does).
    void key(Key key, KeyModifiers modifiers = {});
    void ctrl(Key key, bool shift = false) { this->key(key, KeyModifiers{shift, true, false, false}); }
    // Places an item from the catalogue and puts it down at `at`.
    LdItem* put(int item_id, Vector2 at);

    GameRun run;

private:
    Vector2 mouse_;
};

}  // namespace pello::testing
