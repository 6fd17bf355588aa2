#pragma once
// Facts about the machine and the run: platform name and milliseconds since start.
//
// The clock can be replaced (set_clock) so headless runs and tests see time advance exactly
// as the steps do, never with the machine's speed.

#include <cstdint>
#include <functional>
#include <string>

namespace pello {

class OS {
public:
    // "Linux", "Windows", "macOS", "Android", "iOS", "Web" or "Unknown".
    static const char* platform_name();
    // Milliseconds since the first call of the process's clock (or from the clock set below).
    static uint64_t ticks_msec();
    static uint64_t ticks_usec();
    // Replaces the clock with one returning microseconds; an empty function restores the
    // machine's steady clock.
    static void set_clock(std::function<uint64_t()> usec_clock);
    // Environment variable, or `fallback` when unset.
    static std::string get_environment(const char* name, const std::string& fallback = {});
};

}  // namespace pello
