// The built game plays the regression set's replays from its command line: their header,
// headless with traces and the end state as one JSON line, and a replay of another game
// behaviour refused.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/io/json.h"

namespace {

// Adjacent literals join at compile time, so PELLO_SOURCE_DIR must itself be a string literal. The
// scene and the 900 steps expected below belong to this recording and change with it.
constexpr const char* RUN = PELLO_SOURCE_DIR "/tests/replays/tutorial_second_room.pelloreplay";

// The status stays -1 when the pipe cannot be opened or the process does not exit normally, which
// matches neither the 0 nor the 1 the tests expect.
struct Result {
    int status = -1;
    std::string out;
};

// The shell splits `args` at spaces, so a path must not contain any. Without errors, `out` holds
// standard output alone.
Result run(const std::string& args, bool with_errors = true) {
    Result r;
    std::string command = std::string(PELLO_EXE) + " " + args + (with_errors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    // The output is read to its end first, so the child cannot block on a full pipe while pclose
    // waits for it.
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Trailing newlines are ignored: "a\nb\n" gives end 2 and start 1, hence "b". Text with a single
// line is returned from position 0.
std::string last_line(const std::string& text) {
    size_t end = text.find_last_not_of('\n');
    size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(ReplayCommandLine, InfoPrintsTheHeader) {
    Result r = run(std::string("replay info ") + RUN);
    ASSERT_EQ(r.status, 0) << r.out;
    std::optional<pello::Json> info = pello::parse_json(r.out, "info");
    ASSERT_TRUE(info) << r.out;
    EXPECT_EQ((*info)["scene"], "scenes/levels/tutorial_1/tutorial_1_2");
    EXPECT_EQ((*info)["steps"], 900);
    EXPECT_EQ((*info)["format"], 1);
    EXPECT_TRUE((*info)["detail"].get<bool>());
}

TEST(ReplayCommandLine, PlaysHeadlessWithTracesAndPrintsTheEndState) {
    Result r = run(std::string("--headless --replay ") + RUN + " --trace root/Main/Player:position", false);
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    std::string line, last_trace;
    int traces = 0;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that passes over the end state and other output.
        if (line.rfind("{\"step\":", 0) != 0) continue;
        ++traces;
        last_trace = line;
    }
    EXPECT_EQ(traces, 900);
    std::optional<pello::Json> end = pello::parse_json(last_line(r.out), "end");
    ASSERT_TRUE(end) << r.out;
    EXPECT_TRUE((*end)["same"].get<bool>()) << end->dump();
    EXPECT_EQ((*end)["end_hash"], (*end)["recorded_end_hash"]);
    EXPECT_EQ((*end)["steps"], 900);
    // The end state's player is where the last trace line put it.
    std::optional<pello::Json> trace = pello::parse_json(last_trace, "trace");
    ASSERT_TRUE(trace);
    EXPECT_EQ((*trace)["position"], (*end)["player"]);
}

TEST(ReplayCommandLine, RefusesAReplayOfAnotherBehaviour) {
    std::ifstream in(RUN, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = bytes.find("\"behaviour\":\"");
    ASSERT_NE(at, std::string::npos);
    // Steps over the 13 characters of the search text, to the first character of the value.
    at += 13;
    size_t end = bytes.find('"', at);
    // The new value is as long as the old one, so the bytes after it keep their offsets and only
    // the behaviour differs.
    bytes.replace(at, end - at, std::string(end - at, '0'));
    const std::string other = std::string(PELLO_TEST_TMP) + "/other_behaviour.pelloreplay";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game opens it.
    std::ofstream(other, std::ios::binary) << bytes;

    Result r = run("--headless --replay " + other);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("cannot prove it plays the same run"), std::string::npos) << r.out;
}

}  // namespace
