#pragma once
// How the audio module reports trouble, following the io module: a function that can fail
// takes an optional `error`; when it is null the line is logged as an error, so no failure
// is silent. Misuse of the mixer API (a bus index out of range, a stale voice) is reported
// the same way and the call does nothing.

#include <string>
#include <string_view>

namespace pello {

// Stores `text` in `*error`, or prints it when `error` is null. Always returns false.
bool audio_fail(std::string* error, std::string text);

// Prints one line to standard error.
void audio_report(std::string_view text);

}  // namespace pello
