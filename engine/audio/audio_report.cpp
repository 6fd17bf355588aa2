/*
 * Delivers failure text either into the caller's string or to the error log, never to both.
 */
#include "engine/audio/audio_report.h"

#include "engine/core/log.h"

namespace pello {

bool audio_fail(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    } else {
        audio_report(text);
    }
    return false;
}

void audio_report(std::string_view text) {
    log_error(text);
}

}  // namespace pello
