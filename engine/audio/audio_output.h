#pragma once
// Where the mixer's output goes. A device either pulls the mixer from its own thread (the
// sound card) or is pulled by the game clock (the null device), so that headless runs
// advance playback positions and end sounds at the same game times as a real device.

namespace pello {

class AudioMixer;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Called by the frame step with the frame's duration. Devices with their own clock
    // ignore it; the null device mixes exactly that much audio.
    virtual void advance(double seconds) { (void)seconds; }
    // Seconds between mixing a frame and hearing it (0 when nothing is heard).
    virtual double get_latency() const { return 0.0; }
    // "null", "sdl".
    virtual const char* get_name() const = 0;
};

}  // namespace pello
