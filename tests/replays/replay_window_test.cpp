// A replay watched in the real game window, driven by key presses sent through the X server:
// faster, paused, one step at a time, resumed, played to its end with the end state the
// recording's, then closed with Escape. Run under Xvfb by run_under_xvfb.sh; without a
// display it skips.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

constexpr const char* RUN = PELLO_SOURCE_DIR "/tests/replays/tutorial_second_room.pelloreplay";
// Generous: a loaded machine draws slowly with software GL.
constexpr auto WAIT = std::chrono::seconds(60);

class Game {
public:
    explicit Game(const std::string& replay) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string exe = PELLO_EXE;
        std::string replay_arg = replay;
        char* argv[] = {exe.data(), const_cast<char*>("--replay"), replay_arg.data(), nullptr};
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        fd_ = out[0];
    }
    ~Game() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }

    // Reads the game's output until a line holding `text` arrives; that line, or "" on timeout.
    std::string wait_for(const std::string& text) {
        auto until = std::chrono::steady_clock::now() + WAIT;
        while (std::chrono::steady_clock::now() < until) {
            size_t nl;
            while ((nl = buffer_.find('\n')) != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                if (line.find(text) != std::string::npos) return line;
            }
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char chunk[4096];
            ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return "";
            buffer_.append(chunk, size_t(n));
        }
        return "";
    }
    int wait_exit() {
        int status = 0;
        for (int i = 0; i < 600; ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(100000);
        }
        return -1;
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    bool exited_ = false;
    std::string buffer_;
};

// Real key presses through the X server (XTEST), to the replay's window.
std::string key_command(const std::string& names) {
    return "xdotool search --sync --name 'Pello replay' windowfocus --sync key --delay 50 " + names;
}
void keys(const std::string& names) {
    std::string command = key_command(names);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}
// A key that closes the window: xdotool may find the window gone before it has released the
// key and report an X error, so what tells is the game exiting, not xdotool's status.
void closing_key(const std::string& name) {
    std::string command = key_command(name) + " 2>/dev/null";
    (void)std::system(command.c_str());
}

TEST(ReplayWindow, KeysPauseStepAndSpeedTheReplayToTheRecordedEnd) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run through run_under_xvfb.sh";
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    Game game(RUN);
    ASSERT_TRUE(game.started());
    ASSERT_NE(game.wait_for("replay: playing at 1x"), "");

    keys("plus");
    EXPECT_NE(game.wait_for("replay: speed 2x"), "");
    keys("space");
    std::string paused = game.wait_for("replay: paused at step ");
    ASSERT_NE(paused, "");
    long at = std::stol(paused.substr(paused.rfind(' ') + 1));
    keys("period period");
    EXPECT_NE(game.wait_for("replay: step " + std::to_string(at + 1)), "");
    EXPECT_NE(game.wait_for("replay: step " + std::to_string(at + 2)), "");
    keys("plus plus space");
    EXPECT_NE(game.wait_for("replay: speed 4x"), "");
    EXPECT_NE(game.wait_for("replay: playing at 4x"), "");

    EXPECT_NE(game.wait_for("replay: finished at step 900"), "");
    std::string end = game.wait_for("\"end_hash\"");
    EXPECT_NE(end.find("\"same\":true"), std::string::npos) << end;
    closing_key("Escape");
    EXPECT_EQ(game.wait_exit(), 0);
}

}  // namespace
