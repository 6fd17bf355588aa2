#pragma once
// CourseMusic: keeps a course's song going across every room of the course and silences it
// anywhere else. A room's course is the folder under "scenes/levels/" its path names, and the
// course's song is "res://music/<course>.ogg" (the tutorial's rooms, whatever folder they
// are in, share "res://music/tutorial.ogg"; the castle lobby's folder gives it
// "res://music/castle.ogg"); a course without a song file is quiet. It checks
// the current scene's path every frame, so moving from one room of a course to the next
// neither restarts nor interrupts the song, a new course starts its own from the beginning,
// and leaving for the title stops it on the first frame there.
//
// A level script may choose the song of the scene it runs in (set_scene_song): that song, or
// quiet, holds instead of the course's until another scene is current.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/audio_stream_player.h"

namespace pello {

class CourseMusic : public AudioStreamPlayer {
    PELLO_CLASS(CourseMusic, AudioStreamPlayer)
public:
    static constexpr const char* TUTORIAL_SONG = "res://music/tutorial.ogg";
    static constexpr const char* MUSIC_BUS = "Music";

    CourseMusic();

    // A scene whose path names the tutorial.
    static bool is_tutorial_scene(std::string_view path) { return path.find("tutorial") != std::string_view::npos; }
    // The song file a room's course would play (it may not exist); empty outside the courses.
    static std::string song_path_for(std::string_view scene_path);
    // The current scene plays `song` (a path, "" for quiet) instead of its course's song.
    void set_scene_song(const std::string& song);

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    // The song for `scene_path` when its file exists, else empty; looked up once per room.
    const std::string& song_for(const std::string& scene_path);
    void follow_scene();

    std::string checked_scene_;
    std::string checked_song_;
    // The scene a script chose a song for (0: none), and the song.
    uint64_t chosen_scene_ = 0;
    std::string chosen_song_;
};

}  // namespace pello
