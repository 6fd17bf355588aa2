#pragma once
// DesignerSession: what the level designer keeps while the game runs, beyond one designer
// scene: the undo history, the file the level was opened from or saved to, the state that
// file holds, the view and the selection. Test play replaces the designer scene and its way
// back starts a new one; the session is what lets the new one come back with the history,
// view and selection as they were.
//
// It lives under Singleton ("DesignerSession"), so it outlasts scene changes; a designer
// without Singleton (a bare test tree) keeps one of its own.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "game/scenes/menus/level_designer/designer_history.h"

namespace pello {

class DesignerSession : public Node {
    PELLO_CLASS(DesignerSession, Node)
public:
    static constexpr const char* NODE_NAME = "DesignerSession";

    static void bind(ClassBinder<DesignerSession>& b);

    // The session of the game `node` runs in, made on first use; null without Singleton.
    static DesignerSession* of(Node& node);

    DesignerHistory history;
    // The file the level came from or was last saved to ("" for a new level).
    std::string file_path;
    // history.state_serial() when the level was last saved or opened whole.
    uint64_t saved_serial = 0;
    // Whether a designer has started in this session (the first start offers recovery).
    bool started = false;

    // Kept across test play.
    bool has_view = false;
    Vector2 view_position;
    real_t view_zoom = 1;
    std::vector<std::pair<int, int>> selection;  // (container, index) of each selected object
    // The items placed last from the item list, newest first.
    std::vector<int> recent_items;

    bool is_dirty() const { return history.state_serial() != saved_serial; }
    void mark_saved() { saved_serial = history.state_serial(); }
};

}  // namespace pello
