/*
 * Moves a clamped timer and derives the underwater sound settings from it. The caller advances the
 * timer and then calls apply, which writes the current values to the mixer without changing the
 * timer.
 */
#include "game/classes/water/underwater_fade.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_effect_low_pass.h"
#include "engine/audio/audio_effect_reverb.h"
#include "engine/audio/audio_mixer.h"

namespace pello {

// Clamping lands on exactly 0.0, which effects_enabled relies on when it compares with zero.
void UnderwaterFade::advance(bool swimming, double frames) {
    fade_timer_ = swimming ? std::min(fade_timer_ + frames, FADE_TIME) : std::max(fade_timer_ - frames, 0.0);
}

void UnderwaterFade::set_fade_timer(double t) { fade_timer_ = std::clamp(t, 0.0, FADE_TIME); }

// At a timer of 5 this is (2000 - 20500) * 5 / 10 + 20500 = 11250.
int UnderwaterFade::cutoff_hz() const {
    return int((UNDERWATER_CUTOFF_HZ - DRY_CUTOFF_HZ) * fade_timer_ / FADE_TIME + DRY_CUTOFF_HZ);
}

bool UnderwaterFade::apply(AudioMixer& mixer) const {
    bool on = effects_enabled();
    bool complete = true;
    if (WATER_VRB_BUS < mixer.get_bus_count() && mixer.get_bus_effect_count(WATER_VRB_BUS) > 0) {
        if (auto reverb = std::dynamic_pointer_cast<AudioEffectReverb>(mixer.get_bus_effect(WATER_VRB_BUS, 0)))
            reverb->set_wet(wet_level());
        else
            complete = false;
        // The slot is switched even if it holds another kind of effect; the result is then false,
        // and the other bus is still handled.
        mixer.set_bus_effect_enabled(WATER_VRB_BUS, 0, on);
    } else {
        complete = false;
    }
    if (WATER_LPF_BUS < mixer.get_bus_count() && mixer.get_bus_effect_count(WATER_LPF_BUS) > 0) {
        if (auto lpf = std::dynamic_pointer_cast<AudioEffectLowPass>(mixer.get_bus_effect(WATER_LPF_BUS, 0)))
            lpf->set_cutoff_hz(cutoff_hz());
        else
            complete = false;
        mixer.set_bus_effect_enabled(WATER_LPF_BUS, 0, on);
    } else {
        complete = false;
    }
    return complete;
}

}  // namespace pello
