#pragma once
// Helpers shared by the console and feedback tests.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "game/classes/console/console.h"
#include "tests/game/game_run.h"

namespace pello::testing {

struct LogLine {
    std::string colour;
    std::string text;
};

// The newest line of the console log, split into its colour and its text.
inline LogLine last_log(GameRun& run) {
    const std::string& log = run.console()->log_text;
    size_t start = log.rfind("\n[color=#");
    if (start == std::string::npos) return {};
    std::string line = log.substr(start + 9);
    LogLine out{line.substr(0, 6), line.substr(7)};
    size_t close = out.text.rfind("[/color]");
    if (close != std::string::npos) out.text.erase(close);
    return out;
}

inline constexpr const char* INFO_COLOUR = "f9e8e8";
inline constexpr const char* ERROR_COLOUR = "f28d7c";

// Steps frames until `done` holds or about five seconds have passed; true when it held.
inline bool frames_until(GameRun& run, const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        run.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Points the user folder at a scratch folder, so no real settings file is read. One folder
// per case: ctest runs the cases side by side.
inline void use_scratch_user_dir(const char* name) {
    std::string dir = std::string(PELLO_TEST_TMP) + "/" + name + "/" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    setenv("PELLO_USER_DIR", dir.c_str(), 1);
    unsetenv("PELLO_WEBHOOK_URL");
    unsetenv("PELLO_FEEDBACK_URL");
}

// Declared before a test's GameRun, so the run never sees the real user folder.
struct ScratchUserDir {
    explicit ScratchUserDir(const char* name) { use_scratch_user_dir(name); }
};

// A press seen by exactly one frame.
inline void tap(GameRun& run, const char* action) {
    run.press(action);
    run.frames(1);
    run.release(action);
    run.frames(1);
}

}  // namespace pello::testing
