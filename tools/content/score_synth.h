#pragma once
// Renders a MusicScore to samples as one seamless loop.
//
// Each note is a sound-effect layer of its instrument, held for the note's steps and then
// ringing out for the instrument's decay. Tracks shorter than the loop repeat. Tails that run
// past the end of the loop are added to its start, so the file loops without a click or a
// gap when the player restarts it.

#include <vector>

#include "tools/content/music_score.h"

namespace pello {

class ScoreSynth {
public:
    static std::vector<float> render(const MusicScore& score);
};

}  // namespace pello
