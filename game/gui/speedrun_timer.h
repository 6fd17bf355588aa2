#pragma once
// SpeedrunTimer: counts the frames of a run from the first tutorial room, with a split time
// restarted at every warp. It stops while an overlay pause request stands.

#include <string>

#include "engine/core/node.h"

namespace pello {

class SpeedrunTimer : public Node {
    PELLO_CLASS(SpeedrunTimer, Node)
public:
    // Warping here starts a new run.
    static constexpr const char* RESET_SCENE_PATH = "scenes/levels/tutorial_1/tutorial_1_1";

    static void bind(ClassBinder<SpeedrunTimer>& b);

    // Shows the split time and restarts it.
    void split_timer();

    bool running = false;
    int frames = 0;
    int split_frames = 0;
    bool shown = true;
    // The split time shown by the last split_timer, in frames.
    int last_split = 0;
};

}  // namespace pello
