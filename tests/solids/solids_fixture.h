#pragma once
// Helpers for the moving solids, boxes and zones: a game run on a scene of data/tests/solids
// and typed look-ups of the room's nodes.

#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "tests/game/game_run.h"

namespace pello::testing {

class SolidsRun : public GameRun {
public:
    explicit SolidsRun(const std::string& scene) : GameRun("tests/solids/" + scene) {}

    Node* main() const { return tree.get_current_scene(); }
    template <class T>
    T* node(const char* path) const {
        return main() ? dynamic_cast<T*>(main()->get_node_or_null(path)) : nullptr;
    }
    // Children of Main of class T.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (int i = 0; main() && i < main()->get_child_count(); ++i) {
            if (auto* t = dynamic_cast<T*>(main()->get_child(i)); t && !t->is_queued_for_deletion()) out.push_back(t);
        }
        return out;
    }
    // Steps until the player stands on something (at most `limit` steps).
    void settle(int limit = 60) {
        for (int i = 0; i < limit && !(player()->is_on_floor() && i > 2); ++i) step();
    }
};

}  // namespace pello::testing
