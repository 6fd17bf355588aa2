#pragma once
// RecordsPage: the title's Extras page. It shows, for every course of the course list, the
// shines found of those it holds, the best time, the red coins and the best coin count a
// visit brought, and below them the levels the player has saved from the level designer
// (user://levels). Its New Game button asks first, in the `Confirm` box, and then clears the
// saved progress (ProgressKeeper::new_game).
//
// Parts, found by name: the `Table` grid it fills (a row of labels per course under a header
// row), the `Levels` label, the `NewGame` button and the `Confirm` box with its `Yes` and `No`
// buttons. The page is built anew by refresh(), which the main menu calls when it opens it.

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace pello {

class RecordsPage : public Control {
    PELLO_CLASS(RecordsPage, Control)
public:
    static constexpr int COLUMNS = 5;
    static constexpr int COLUMN_GAP = 18;
    static constexpr const char* LEVELS_DIR = "user://levels";

    static void bind(ClassBinder<RecordsPage>& b);

    void refresh();
    // A best time in physics steps as the speedrun timer shows times ("1:15.500"); "-" for none.
    static std::string time_text(int frames);
    // The level files in LEVELS_DIR, by name without the extension, in name order; files the
    // designer keeps for itself (names starting with a dot) are left out.
    static std::vector<std::string> saved_levels();

    // The confirmation box is open.
    bool confirming() const;
    void ask_new_game();
    void answer_new_game(bool yes);

protected:
    void _ready() override;

private:
    void add_cell(Control& table, const std::string& text, bool translate);
};

}  // namespace pello
