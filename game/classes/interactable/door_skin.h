#pragma once
// DoorSkin: a door picture's animations ("opening", "closing", from a compiled sprite
// description) with the timings of the door sequence that suit that picture.

#include <memory>
#include <string>

#include "engine/core/resource.h"

namespace pello {

class SpriteFrames;

class DoorSkin : public Resource {
    PELLO_CLASS(DoorSkin, Resource)
public:
    static constexpr int DEFAULT_PLAYER_FADE_START = 20;
    static constexpr double DEFAULT_PLAYER_FADE_RATE = 0.1;
    static constexpr int DEFAULT_DOOR_CLOSE_START = 20;

    static void bind(ClassBinder<DoorSkin>& b);

    const std::string& get_frames_path() const { return frames_path_; }
    // Loads the animations; an unusable description is logged and leaves none.
    void set_frames_path(const std::string& path);
    const std::shared_ptr<SpriteFrames>& get_frames() const { return frames_; }

    // Clamped to 0..60 steps, 0..1 (rounded to tenths) and 0..60 steps.
    int get_player_fade_start_time() const { return player_fade_start_time_; }
    void set_player_fade_start_time(int steps);
    double get_player_fade_rate() const { return player_fade_rate_; }
    void set_player_fade_rate(double rate);
    int get_door_close_start_time() const { return door_close_start_time_; }
    void set_door_close_start_time(int steps);

private:
    std::string frames_path_;
    std::shared_ptr<SpriteFrames> frames_;
    int player_fade_start_time_ = DEFAULT_PLAYER_FADE_START;
    double player_fade_rate_ = DEFAULT_PLAYER_FADE_RATE;
    int door_close_start_time_ = DEFAULT_DOOR_CLOSE_START;
};

}  // namespace pello
