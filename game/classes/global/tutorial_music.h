#pragma once
// TutorialMusic: keeps the tutorial's song going across every tutorial room and silences it
// anywhere else. It checks the current scene's path every frame, so moving from one tutorial
// room to the next neither restarts nor interrupts the song, and leaving for the title stops
// it on the first frame there.

#include <string_view>

#include "engine/audio/audio_stream_player.h"

namespace pello {

class TutorialMusic : public AudioStreamPlayer {
    PELLO_CLASS(TutorialMusic, AudioStreamPlayer)
public:
    static constexpr const char* SONG_PATH = "res://music/tutorial.wav";
    static constexpr const char* MUSIC_BUS = "Music";

    TutorialMusic();

    // A scene whose path names the tutorial.
    static bool is_tutorial_scene(std::string_view path) { return path.find("tutorial") != std::string_view::npos; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void start_song();
};

}  // namespace pello
