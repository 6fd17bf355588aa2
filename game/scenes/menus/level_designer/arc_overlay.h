#pragma once
// ArcOverlay: the jumps the reach checker finds from the player start, drawn over the level
// ("ArcOverlay", a child of the designer root; J shows and hides it), so a level maker sees
// how far Pello gets from there and why a place is out of reach.
//
// From the standable ground right below the player start it asks LevelReach for every jump
// the player makes there (each up to where it stops: on the ground, against a wall, or where
// the lab stops following a fall) and draws each one as the path of the body's middle, with a
// dot where it ends. It works the jumps out again whenever the level changes while it
// shows. Without a player start, or without ground below it, it says so in the status line
// and draws nothing.

#include <cstdint>
#include <vector>

#include "engine/core/node_2d.h"

namespace pello {

class LdMain;

class ArcOverlay : public Node2D {
    PELLO_CLASS(ArcOverlay, Node2D)
public:
    static void bind(ClassBinder<ArcOverlay>& b);

    bool is_shown() const { return shown_; }
    void set_shown(bool on);
    void toggle() { set_shown(!shown_); }
    // Works the jumps out for the level as it stands.
    void refresh();

    struct Path {
        std::vector<Vector2> points;  // level coordinates, one per step
    };
    const std::vector<Path>& get_paths() const { return paths_; }
    int get_path_count() const { return int(paths_.size()); }
    // Where the jumps start (the feet on the ground below the player start).
    Vector2 get_origin() const { return origin_; }

protected:
    void _process(double delta) override;
    void _draw() override;

private:
    LdMain* designer() const;
    bool shown_ = false;
    uint64_t serial_ = 0;
    Vector2 origin_;
    std::vector<Path> paths_;
};

}  // namespace pello
