#pragma once
// Room reverb: eight parallel damped comb filters feeding four series all-pass filters per
// side, the classic Schroeder-Moorer layout. The right side's delays are a little longer
// than the left's, which decorrelates the two and gives width.
//
// Parameters (all 0..1):
//   room_size  longer decay; sets the comb feedback between 0.7 and 0.98
//   damping    how fast high frequencies die in the tail (a one-pole low-pass in each comb)
//   wet        level of the reverberated signal (0 gives the dry signal alone)
//   dry        level of the untouched signal
//   width      stereo width of the tail: 0 mono, 1 full

#include <atomic>

#include "engine/audio/audio_effect.h"

namespace pello {

class AudioEffectReverb : public AudioEffect {
public:
    std::string_view get_kind() const override { return "reverb"; }
    std::unique_ptr<AudioEffectInstance> instantiate(int mix_rate) const override;

    void set_room_size(double v);
    double get_room_size() const { return room_size_.load(std::memory_order_relaxed); }
    void set_damping(double v);
    double get_damping() const { return damping_.load(std::memory_order_relaxed); }
    void set_wet(double v);
    double get_wet() const { return wet_.load(std::memory_order_relaxed); }
    void set_dry(double v);
    double get_dry() const { return dry_.load(std::memory_order_relaxed); }
    void set_width(double v);
    double get_width() const { return width_.load(std::memory_order_relaxed); }

private:
    std::atomic<double> room_size_{0.8};
    std::atomic<double> damping_{0.5};
    std::atomic<double> wet_{0.5};
    std::atomic<double> dry_{1.0};
    std::atomic<double> width_{1.0};
};

}  // namespace pello
