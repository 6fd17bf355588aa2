#pragma once
// SpeedrunTimer: counts the physics steps of a run from the first tutorial room, with a split
// time restarted at every warp. It stops while an overlay pause request stands (the console,
// the feedback form), never for the pause menu.
//
// It is the `Timer` child of Singleton, so it outlives every room. Singleton makes it in code,
// so it builds its own display the first time it enters the tree: a screen layer holding
// `Display` (scaled by the window width) with the box `MainRect`, the total `Total` + `TotalMS`
// and, to the right of the box, `SplitRect/Split`. The display is one row at the top centre,
// kept short so that the HUD's life meter below it stays clear. `shown` is the visibility the
// options, the exit path and the "timer_show" key switch; the layer is drawn while it is set and
// the game is in a room (never over the title, an options page, the designer or the script
// editor). A run made with an assist is marked "Assisted" beside the split.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/canvas_layer.h"

namespace pello {

class Label;
class Node2D;

class SpeedrunTimer : public CanvasLayer {
    PELLO_CLASS(SpeedrunTimer, CanvasLayer)
public:
    // Warping here starts a new run.
    static constexpr const char* RESET_SCENE_PATH = "scenes/levels/tutorial_1/tutorial_1_1";
    // Where the reset action puts the player in the first room.
    static constexpr double RESET_X = 110;
    static constexpr double RESET_Y = 153;
    // Above the HUD (10), below the death fade (100).
    static constexpr int LAYER = 20;
    // Display pixels (scaled with the display) above the boxes and between the total's box
    // and the split's.
    static constexpr double TOP = 2;
    static constexpr double SPLIT_GAP = 1;

    SpeedrunTimer();
    static void bind(ClassBinder<SpeedrunTimer>& b);

    // ("m:ss" or "h:mm:ss", ".mmm") for a time in seconds; the thousandths are taken as they
    // stand (callers round or truncate first).
    static std::pair<std::string, std::string> format_time(double seconds);

    // Shows the split time and restarts it.
    void split_timer();
    // The room just left took `steps` more (or, below 0, fewer) than its best recorded run: the
    // split shows it after its time, "+0.517" behind or "-0.517" ahead, until the next split.
    void show_split_delta(int64_t steps);
    // "+0.517", "-1.250": seconds, truncated to whole milliseconds.
    static std::string format_delta(int64_t steps);
    // A new run from zero, marked when an assist is on.
    void start_run();
    // True in a room (a scene with a Player) that no options page covers: where it is drawn.
    bool in_room() const;
    // Options pages join this group, so the timer knows when one covers the room.
    static constexpr const char* OPTIONS_GROUP = "options_page";

    bool running = false;
    int frames = 0;
    int split_frames = 0;
    bool shown = true;
    // The run was made with an assist (game speed or infinite water) at some point; shown as a
    // mark beside the split.
    bool assisted = false;
    // The split time shown by the last split_timer, in frames.
    int last_split = 0;

    Label* total_label() const;
    Label* total_ms_label() const;
    Label* split_label() const;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void build_display();
    void try_reset();
    void show_total();
    void layout_total();
    Node2D* display() const;

    // How far left of the screen's centre the display's origin sits, display pixels, so that
    // the total and the split together are centred.
    double display_shift_ = 0;
};

}  // namespace pello
