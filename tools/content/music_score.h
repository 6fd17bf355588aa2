#pragma once
// A looping piece of music as text (".score" files): a tempo, instruments that are synth
// voices with the same keys as sound effects, and tracks written on a step grid.
//
//   tempo 120            beats per minute
//   steps_per_beat 4     grid resolution (4: one step is a sixteenth note)
//   volume 0.8           master level
//   instrument lead      then sound keys (wave, duty, attack, decay, vibrato_depth, ...)
//   track tune lead      then rows of steps: "| C5 - - . E5 - G5 - |"
//
// In a row, a note (C5, F#4, Bb3) starts on its step, "-" holds the previous note one more
// step, "." is a rest, "x" strikes the instrument at its own freq (drums), "|" only helps
// the eye. A track shorter than the longest one repeats to fill the loop.

#include <string>
#include <string_view>
#include <vector>

#include "tools/content/sfx_params.h"
#include "tools/content/source_error.h"

namespace pello {

struct ScoreNote {
    int step = 0;         // first step
    int length = 1;       // steps held
    double freq = 0;      // Hz; 0 means the instrument's own freq
};

struct ScoreTrack {
    std::string name;
    int instrument = 0;   // index into MusicScore::instruments
    double volume = 1.0;
    int steps = 0;        // length of the written pattern
    std::vector<ScoreNote> notes;
};

struct ScoreInstrument {
    std::string name;
    SfxLayer voice;       // sustain is replaced by each note's length; decay rings on after it
};

struct MusicScore {
    double tempo = 120;
    int steps_per_beat = 4;
    double volume = 0.8;
    std::vector<ScoreInstrument> instruments;
    std::vector<ScoreTrack> tracks;

    bool parse(std::string_view text, const std::string& file, SourceError& error);
    // Steps in the whole loop (the longest track).
    int loop_steps() const;
    double step_seconds() const { return 60.0 / (tempo * steps_per_beat); }
};

// "A4" -> 440; sharps '#' and flats 'b'; 0 when the text is not a note.
double note_frequency(std::string_view note);

}  // namespace pello
