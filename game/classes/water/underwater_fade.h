#pragma once
// UnderwaterFade: the muffled sound while the player is in water. A timer counts frames (in
// sixtieths of a second) up to FADE_TIME while swimming and back down after; the reverb's wet
// level and the low-pass cut-off follow it linearly, and both effects are on exactly while
// the timer is above zero. The player's frame step drives it; the mixer buses are the
// project's "~Water Verb:" (index 1) and "~Water LPF:" (index 2), effect slot 0 each.

namespace pello {

class AudioMixer;

class UnderwaterFade {
public:
    static constexpr double FADE_TIME = 10;
    static constexpr double FULL_WET = 0.25;
    static constexpr double DRY_CUTOFF_HZ = 20500;
    static constexpr double UNDERWATER_CUTOFF_HZ = 2000;
    static constexpr int WATER_VRB_BUS = 1;
    static constexpr int WATER_LPF_BUS = 2;

    // Moves the timer by `frames` sixtieths of a second toward FADE_TIME (swimming) or 0.
    void advance(bool swimming, double frames);
    double get_fade_timer() const { return fade_timer_; }
    void set_fade_timer(double t);

    double wet_level() const { return FULL_WET * fade_timer_ / FADE_TIME; }
    // Truncated to whole hertz.
    int cutoff_hz() const;
    bool effects_enabled() const { return fade_timer_ != 0; }

    // Writes the wet level, the cut-off and the on/off state to the two buses' slot 0. A bus
    // or effect the mixer lacks is skipped; false when anything was. It runs every frame, so
    // it leaves the logging to the caller.
    bool apply(AudioMixer& mixer) const;

private:
    double fade_timer_ = 0;
};

}  // namespace pello
