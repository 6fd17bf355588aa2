#pragma once
// DesignerMusic: the designer's music ("Music"): four songs played one after another in a
// random order that never repeats a song twice in a row.
//
// A song fades in from -60 dB to 0 dB over 5 s (sine, easing out), plays for its length
// times a random 1 to 3 (the song loops meanwhile), fades out to -60 dB over 10 s (sine,
// easing in), and the next song starts: (current + 1 + random 0..2) mod 4.

#include <string>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/random.h"

namespace pello {

class DesignerMusic : public AudioStreamPlayer {
    PELLO_CLASS(DesignerMusic, AudioStreamPlayer)
public:
    static constexpr int SONG_COUNT = 4;
    static constexpr double FADE_IN_SECONDS = 5;
    static constexpr double FADE_OUT_SECONDS = 10;
    static constexpr double SILENT_DB = -60;

    DesignerMusic();
    static void bind(ClassBinder<DesignerMusic>& b);

    int song = 0;
    double song_length = 0;
    double play_length = 0;
    double length_factor = 1;

    // The song after `current` for a random 0..2.
    static int next_song(int current, int64_t random_step) { return int((current + 1 + random_step) % SONG_COUNT); }
    static std::string song_path(int number);
    void switch_song();
    // Seconds into the current song's play (fades included).
    double get_elapsed() const { return elapsed_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    Random rng_;
    double elapsed_ = 0;
};

}  // namespace pello
