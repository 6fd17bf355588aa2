#include "engine/audio/audio_output_null.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_constants.h"
#include "engine/audio/audio_mixer.h"

namespace pello {

namespace {

// Longer frame steps are cut to this: game time and audio time should agree, so ordinary
// long steps (a test stepping a second at once) are mixed in full, but a bogus delta of
// hours must not keep the game thread mixing for minutes.
constexpr double MAX_ADVANCE_SECONDS = 10.0;

}  // namespace

void AudioOutputNull::advance(double seconds) {
    if (!(seconds > 0.0)) return;
    pending_frames_ += std::min(seconds, MAX_ADVANCE_SECONDS) * MIX_RATE;
    // Rounding guards against 1/60 s adding up to 734.9999 frames.
    double whole = std::floor(pending_frames_ + 1e-6);
    pending_frames_ = std::max(pending_frames_ - whole, 0.0);
    int frames = int(whole);
    if (frames <= 0) return;
    buffer_.resize(size_t(frames) * MIX_CHANNELS);
    mixer_.mix(buffer_.data(), frames);
    mixed_frames_ += frames;
    if (capture_) captured_.insert(captured_.end(), buffer_.begin(), buffer_.end());
}

}  // namespace pello
