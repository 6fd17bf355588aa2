/*
 * Answers questions about the platform, the environment and elapsed time, with milliseconds
 * derived from the same replaceable microsecond clock so both units agree.
 */
#include "engine/core/os.h"

#include <chrono>
#include <cstdlib>

namespace pello {

const char* OS::platform_name() {
#if defined(__ANDROID__)
    // Tested ahead of Linux because Android toolchains define __linux__ as well.
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(__EMSCRIPTEN__)
    return "Web";
#else
    return "Unknown";
#endif
}

static std::function<uint64_t()>& clock_override() {
    static std::function<uint64_t()> clock;
    return clock;
}

static uint64_t steady_usec() {
    // Set on the first call, before the second now() is read, so the first result is close to zero
    // and never negative.
    static const auto start = std::chrono::steady_clock::now();
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

uint64_t OS::ticks_usec() {
    const auto& clock = clock_override();
    return clock ? clock() : steady_usec();
}

// Integer division drops the remainder: 1999 microseconds give 1.
uint64_t OS::ticks_msec() { return ticks_usec() / 1000; }

void OS::set_clock(std::function<uint64_t()> usec_clock) { clock_override() = std::move(usec_clock); }

std::string OS::get_environment(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : fallback;
}

}  // namespace pello
