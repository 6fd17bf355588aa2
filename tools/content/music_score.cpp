/*
 * Turns score text into instruments and tracks of notes placed on a step grid, and converts note
 * names to frequencies. The parser walks the lines once and remembers which block it is in, since
 * that decides what a row or key applies to. Instruments must come before the tracks that use
 * them. Parsing stops at the first error; the length checks run after the last line.
 */
#include "tools/content/music_score.h"

#include <algorithm>
#include <cmath>

#include "tools/content/source_lines.h"

namespace pello {

namespace {

// Loops longer than this are a typo in the tempo or the grid.
constexpr double MAX_LOOP_SECONDS = 300.0;

}  // namespace

double note_frequency(std::string_view note) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) return 0;
    char letter = note[0];
    if (letter < 'A' || letter > 'G') return 0;
    // Counts semitones up from C, where the octave number changes. For A4 this is 9, so midi is 12
    // * 5 + 9 = 69 and the result 440 Hz; C4 gives 60, about 261.6 Hz.
    int semitone = semis[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#') { ++semitone; ++i; }
    else if (note[i] == 'b') { --semitone; ++i; }
    if (i >= note.size() || i + 1 < note.size()) return 0;  // one octave digit
    if (note[i] < '0' || note[i] > '8') return 0;
    int octave = note[i] - '0';
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

int MusicScore::loop_steps() const {
    int steps = 0;
    for (const auto& t : tracks) steps = std::max(steps, t.steps);
    return steps;
}

// Returns false with `error` filled in at the first problem, and the score may then be partly
// filled.
bool MusicScore::parse(std::string_view text, const std::string& file, SourceError& error) {
    enum class Block { none, instrument, track } block = Block::none;
    instruments.clear();
    tracks.clear();
    // Carried from row to row, so "-" at the start of a row can extend the last note of the row
    // before. A rest or a new track clears it.
    bool holding = false;  // the last step of the current track can be held by "-"

    for (const SourceLine& line : SourceLines::split(text)) {
        auto fail = [&](const std::string& message) {
            error = {file, line.number, message};
            return false;
        };
        if (line.is_row) {
            if (block != Block::track) return fail("a row of notes must follow a 'track' line");
            // A track exists here, because the block becomes track only after one is added.
            ScoreTrack& track = tracks.back();
            // The bar at the start of the row was taken as the row marker; "|" inside the
            // row only separates bars for the reader.
            for (const std::string& token : split_words(line.row)) {
                if (token == "|") continue;
                if (token == "-") {
                    if (!holding) return fail("'-' holds a note, but no note is sounding here");
                    // "C5 - - ." makes one note at step 0 with length 3 and moves the track on by
                    // 4 steps.
                    ++track.notes.back().length;
                } else if (token == ".") {
                    holding = false;
                } else if (token == "x") {
                    track.notes.push_back({track.steps, 1, 0});
                    holding = true;
                } else {
                    double f = note_frequency(token);
                    // A frequency of 0 must not get through, since in a stored note it means the
                    // instrument's own pitch, as "x" uses.
                    if (f <= 0) return fail("'" + token + "' is not a note (C4, F#5, Bb3), '-', '.', 'x' or '|'");
                    track.notes.push_back({track.steps, 1, f});
                    holding = true;
                }
                ++track.steps;
            }
            continue;
        }
        const auto& w = line.words;
        if (w[0] == "instrument") {
            if (w.size() != 2) return fail("expected: instrument NAME");
            for (const auto& i : instruments)
                if (i.name == w[1]) return fail("instrument '" + w[1] + "' is defined twice");
            instruments.push_back({w[1], SfxLayer{}});
            // Set before the instrument's keys are read, so a decay line overrides it.
            instruments.back().voice.decay = 0.05;
            block = Block::instrument;
            continue;
        }
        if (w[0] == "track") {
            if (w.size() != 3) return fail("expected: track NAME INSTRUMENT");
            auto it = std::find_if(instruments.begin(), instruments.end(), [&](const auto& i) { return i.name == w[2]; });
            if (it == instruments.end()) return fail("instrument '" + w[2] + "' is not defined above");
            // The index stays valid because instruments are only ever appended during a parse.
            tracks.push_back({w[1], static_cast<int>(it - instruments.begin()), 1.0, 0, {}});
            block = Block::track;
            holding = false;
            continue;
        }
        // Every other line in an instrument block is a sound key, so "tempo" here goes to the
        // voice parser and not to the score.
        if (block == Block::instrument) {
            std::string message;
            if (!SfxParams::apply_key(instruments.back().voice, w, message)) return fail(message);
            continue;
        }
        // Inside a track, "volume" sets that track's level. The master volume therefore has to
        // come before the first instrument.
        if (block == Block::track && w[0] == "volume" && w.size() == 2) {
            if (!parse_real(w[1], tracks.back().volume) || tracks.back().volume < 0 || tracks.back().volume > 2)
                return fail("track volume must be a number in 0 .. 2");
            continue;
        }
        if (w.size() != 2) return fail("expected: KEY VALUE");
        if (w[0] == "tempo") {
            if (!parse_real(w[1], tempo) || tempo < 20 || tempo > 400) return fail("tempo must be 20 .. 400 beats per minute");
        } else if (w[0] == "steps_per_beat") {
            if (!parse_int(w[1], steps_per_beat) || steps_per_beat < 1 || steps_per_beat > 16)
                return fail("steps_per_beat must be 1 .. 16");
        } else if (w[0] == "volume") {
            if (!parse_real(w[1], volume) || volume < 0 || volume > 2) return fail("volume must be 0 .. 2");
        } else {
            return fail("unknown key '" + w[0] + "'");
        }
    }
    if (tracks.empty() || loop_steps() == 0) {
        error = {file, 0, "the score has no notes (add a 'track' with rows)"};
        return false;
    }
    // Checked last because tempo may still change after a track. At tempo 120 with 4 steps per
    // beat a step lasts 0.125 s, so 2400 steps just fit.
    if (loop_steps() * step_seconds() > MAX_LOOP_SECONDS) {
        error = {file, 0, "the loop is longer than 300 seconds"};
        return false;
    }
    return true;
}

}  // namespace pello
