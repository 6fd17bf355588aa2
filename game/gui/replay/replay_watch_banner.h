#pragma once
// ReplayWatchBanner: while a run is watched again in the game, a line at the bottom of the
// screen says so and which keys steer it, with where the replay is ("paused at step 120").
// It is the `ReplayWatch` child of Singleton, built in code, and reads the engine's
// ReplayWatch every frame; it draws nothing while no run is watched.

#include <string>

#include "engine/core/canvas_layer.h"

namespace pello {

class Label;

class ReplayWatchBanner : public CanvasLayer {
    PELLO_CLASS(ReplayWatchBanner, CanvasLayer)
public:
    static constexpr int LAYER = 114;

    ReplayWatchBanner();
    static void bind(ClassBinder<ReplayWatchBanner>& b);

    bool is_watching() const;
    std::string get_status() const;
    // Shows what the watch is at now; the window loop calls no _process while it is paused.
    void refresh();

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    Label* label() const;
};

}  // namespace pello
