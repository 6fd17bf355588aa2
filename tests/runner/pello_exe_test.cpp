// Runs the built game as a user would, through its command line.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Result {
    // Stays -1 when the command could not be started, and is also used when the program did not
    // exit by itself, so neither looks like a real exit status.
    int status = -1;
    std::string out;  // standard output and standard error together
};

// With `errors_to` set, standard error goes to that file and `out` is standard output alone.
Result run(const std::string& args, const std::string& errors_to = "") {
    Result r;
    // The shell splits this text at spaces, so a path inside args must not contain any. "2>&1"
    // comes last and sends errors into the same pipe as the output.
    std::string command = std::string(PELLO_EXE) + " " + args + (errors_to.empty() ? " 2>&1" : " 2>" + errors_to);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    // Read until the pipe ends before closing it; closing early would lose output and could kill a
    // program that is still writing.
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: WEXITSTATUS has a meaning only after a normal
    // exit, not after a signal such as a crash.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(PelloExeTest, HelpListsEveryOption) {
    Result r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option :
         {"--headless", "--scene", "--steps", "--input", "--trace", "--window", "--screenshot", "--help"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST(PelloExeTest, TracesTheCounterSceneHeadless) {
    Result r = run("--headless --scene tests/counter --steps 3 --trace root/Counter:position,modulate");
    EXPECT_EQ(r.status, 0) << r.out;
    // The whole text is compared, and standard error is part of it here, so a single log line
    // would fail this test too.
    EXPECT_EQ(r.out,
              "{\"step\":1,\"position\":[16.0,32.0],\"modulate\":[1.0,1.0,1.0,0.5]}\n"
              "{\"step\":2,\"position\":[16.0,32.0],\"modulate\":[1.0,1.0,1.0,0.5]}\n"
              "{\"step\":3,\"position\":[16.0,32.0],\"modulate\":[1.0,1.0,1.0,0.5]}\n");
}

TEST(PelloExeTest, GameRunsWithItsGlobalsAndAScriptedPlayer) {
    const std::string script = std::string(PELLO_TEST_TMP) + "/walk.input";
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("1 +right\n", f);
    // Closing writes out the buffered text; the game, a separate process, could otherwise find an
    // empty script.
    std::fclose(f);
    Result r = run("--headless --scene tests/player/flat --steps 2 --input " + script +
                   " --trace root/Singleton:coin_total --trace root/Main/Player:facing_direction");
    EXPECT_EQ(r.status, 0) << r.out;
    // Only the line of step 2 is looked for, so other output may stand around it. Two traces are
    // asked for, so the keys carry the node paths.
    EXPECT_NE(r.out.find("{\"step\":2,\"root/Singleton:coin_total\":0,\"root/Main/Player:facing_direction\":1}"),
              std::string::npos)
        << r.out;
}

TEST(PelloExeTest, StatisticsGoToStandardErrorAndTheTraceStaysCleanJson) {
    const std::string script = std::string(PELLO_TEST_TMP) + "/dump.input";
    const std::string errors = std::string(PELLO_TEST_TMP) + "/dump.err";
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_TRUE(f);
    // Pressed for step 2 and released for step 3, so the statistics are asked for in the middle of
    // the trace, where a stray line would show.
    std::fputs("2 +dump\n3 -dump\n", f);
    std::fclose(f);
    Result r = run("--headless --scene tests/player/flat --steps 4 --input " + script +
                       " --trace root/Main/Player:facing_direction",
                   errors);
    EXPECT_EQ(r.status, 0) << r.out;
    // Four steps give exactly four lines, from step 1 to step 4. Standard error goes to its own
    // file in this run, so the comparison covers standard output alone.
    std::string expected;
    for (int step = 1; step <= 4; ++step) {
        expected += "{\"step\":" + std::to_string(step) + ",\"facing_direction\":1}\n";
    }
    EXPECT_EQ(r.out, expected);
    std::string error_text;
    if (std::FILE* e = std::fopen(errors.c_str(), "r")) {
        std::array<char, 4096> buffer;
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), e)) > 0) error_text.append(buffer.data(), n);
        std::fclose(e);
    }
    // Checks just that a JSON object was begun in the error output, not which statistics it holds.
    EXPECT_NE(error_text.find("{\""), std::string::npos) << "the statistics line: " << error_text;
}

TEST(PelloExeTest, FailuresExitNonZeroWithTheReason) {
    Result broken = run("--headless --scene tests/broken --steps 1");
    // A scene that cannot be loaded exits with 1, while a command line that cannot be read, as
    // below, exits with 2.
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("res://tests/broken.scene: node 'Main/Enemy': unknown type 'NoSuchNode'"),
              std::string::npos)
        << broken.out;

    Result usage = run("--headless --steps many");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.out.find("--steps wants a whole number"), std::string::npos) << usage.out;
}

}  // namespace
