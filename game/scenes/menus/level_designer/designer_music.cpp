/*
 * Plays one song after another, driving the volume from a clock of its own. switch_song picks a
 * song, sets how long it is to play and resets elapsed_; _process advances elapsed_ through
 * fade-in, full volume and fade-out, then calls switch_song again. While song_length is zero,
 * _process does nothing.
 */
#include "game/scenes/menus/level_designer/designer_music.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/core/class_binder.h"
#include "engine/io/file_access.h"

namespace pello {

DesignerMusic::DesignerMusic() { set_bus("Music"); }

void DesignerMusic::bind(ClassBinder<DesignerMusic>& b) {
    b.field("song", &DesignerMusic::song, PropertyUsage::NONE)
        .field("song_length", &DesignerMusic::song_length, PropertyUsage::NONE)
        .field("play_length", &DesignerMusic::play_length, PropertyUsage::NONE)
        .field("length_factor", &DesignerMusic::length_factor, PropertyUsage::NONE);
}

std::string DesignerMusic::song_path(int number) {
    return "res://scenes/menus/level_designer/music/editor" + std::to_string(number + 1) + ".ogg";
}

void DesignerMusic::_ready() {
    rng_.seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    // This pick is not itself played, since switch_song moves on from it by 1 to 3: with 3 here
    // and a random 2, song (3 + 1 + 2) % 4 = 2 is chosen.
    song = int(rng_.randi_range(0, SONG_COUNT - 1));
    set_volume_db(-80);
    switch_song();
}

void DesignerMusic::switch_song() {
    song = next_song(song, rng_.randi_range(0, 2));
    std::string path = song_path(song);
    // Without the compiled songs (a data-only checkout) the designer stays quiet.
    if (!file_exists(path)) return;
    set_stream_path(path);
    song_length = get_stream() ? get_stream()->get_length() : 0;
    length_factor = rng_.randf_range(1, 3);
    play_length = song_length * length_factor;
    elapsed_ = 0;
    set_volume_db(SILENT_DB);
    play();
}

void DesignerMusic::_process(double delta) {
    if (song_length <= 0) return;
    elapsed_ += delta;
    // Even a very short song finishes its fade-in before fading out. A 60 s song with factor 2
    // fades out from 120 s to 130 s.
    double fade_out_from = std::max(play_length, FADE_IN_SECONDS);
    if (elapsed_ < FADE_IN_SECONDS) {
        double t = elapsed_ / FADE_IN_SECONDS;
        // Halfway in, sin(pi / 4) is about 0.71, so the volume is already near -17.6 dB.
        set_volume_db(SILENT_DB * (1 - std::sin(t * std::numbers::pi / 2)));
    } else if (elapsed_ < fade_out_from) {
        set_volume_db(0);
    } else if (elapsed_ < fade_out_from + FADE_OUT_SECONDS) {
        double t = (elapsed_ - fade_out_from) / FADE_OUT_SECONDS;
        set_volume_db(SILENT_DB * (1 - std::cos(t * std::numbers::pi / 2)));
    } else {
        stop();
        switch_song();
        return;
    }
    // The songs loop for as long as they are meant to play.
    if (!is_playing()) play();
}

}  // namespace pello
