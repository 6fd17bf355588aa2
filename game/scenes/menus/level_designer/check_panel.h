#pragma once
// CheckPanel: the level checker's findings in the designer ("CheckPanel" in the interface
// layer, opened by the top bar's Check). One line per finding; pressing a line selects the
// item it is about and brings it into view. While the panel is open a ring marks each
// finding's place on the canvas (the overlay is drawn by the panel's CheckOverlay in the
// level's space).

#include <vector>

#include "engine/core/node_2d.h"
#include "engine/ui/panel_container.h"
#include "game/scenes/menus/level_designer/level_checker.h"

namespace pello {

class LdMain;
class VBoxContainer;

class CheckOverlay : public Node2D {
    PELLO_CLASS(CheckOverlay, Node2D)
public:
    static constexpr real_t RING_RADIUS = 14;
    static void bind(ClassBinder<CheckOverlay>&) {}
    std::vector<Vector2> marks;

protected:
    void _draw() override;
};

class CheckPanel : public PanelContainer {
    PELLO_CLASS(CheckPanel, PanelContainer)
public:
    CheckPanel();
    static void bind(ClassBinder<CheckPanel>& b);

    // Runs the checker and shows what it found (or hides the panel when it is open).
    void toggle();
    void refresh();
    const std::vector<LevelProblem>& get_problems() const { return problems_; }
    // What pressing line `index` does.
    void pick(int index);

private:
    LdMain* designer() const;
    CheckOverlay* overlay() const;
    std::vector<LevelProblem> problems_;
    VBoxContainer* list_ = nullptr;
};

}  // namespace pello
