#pragma once
// What tests do when the machine lacks something they draw with: an off-screen GL context,
// a real X display, a system font. On a developer's machine the test skips and says why; with
// PELLO_REQUIRE_GL set (CI sets it), the same absence is a failure, so a CI run never passes
// on tests that did not run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/egl_offscreen_context.h"

namespace pello::testing {

// True when PELLO_REQUIRE_GL is set to anything but "" or "0".
inline bool gl_required() {
    const char* value = std::getenv("PELLO_REQUIRE_GL");
    return value && *value && std::string_view(value) != "0";
}

// Empty when an off-screen GL context can be made, else why not.
inline std::string offscreen_gl_missing() {
    std::string why;
    if (EglOffscreenContext::create(why)) return {};
    return "no off-screen GL: " + why;
}

}  // namespace pello::testing

// Skips the test (or fails it under PELLO_REQUIRE_GL) with `reason`, a stream expression.
#define PELLO_SKIP_UNLESS_REQUIRED(reason)                                   \
    do {                                                                     \
        if (::pello::testing::gl_required()) {                               \
            FAIL() << reason << " (PELLO_REQUIRE_GL is set, so this fails)"; \
        } else {                                                             \
            GTEST_SKIP() << reason;                                          \
        }                                                                    \
    } while (0)

// Opens a test (or a fixture's SetUp) that draws off-screen.
#define PELLO_REQUIRE_OFFSCREEN_GL()                                                   \
    do {                                                                               \
        const std::string pello_gl_missing = ::pello::testing::offscreen_gl_missing(); \
        if (!pello_gl_missing.empty()) PELLO_SKIP_UNLESS_REQUIRED(pello_gl_missing);   \
    } while (0)
