#pragma once
// GameWindow: the built game running in a real window on its own virtual X display, driven
// with real X input (the XTEST extension: the X server itself makes the key presses, pointer
// moves and clicks, which reach the game through SDL's event path exactly as a person's do).
//
// Each GameWindow starts its own Xvfb on a free display number (Xvfb -displayfd), then the
// game with --probe, a fresh user folder and no sound device. Tests wait on the game's own
// state through the probe (see engine/platform/sdl/window_probe.h), never on the clock:
//
//   GameWindow game({.scene = "scenes/menus/title/title"});
//   ASSERT_TRUE(game.ok()) << game.log();
//   game.key("F3");
//   ASSERT_TRUE(game.wait_for("root/Singleton/Console", "visible", true)) << game.log();
//   game.type("hp 8\n");
//
// Positions are in window pixels (what the probe's "rect" answers). Every wait has a
// generous timeout so a loaded machine is slow, not wrong; a failed wait returns false and
// the test prints log(), the game's own output.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pello::window_test {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

struct WindowRect {
    double x = 0, y = 0, w = 0, h = 0;
    double center_x() const { return x + w / 2; }
    double center_y() const { return y + h / 2; }
};

struct Pixel {
    int r = 0, g = 0, b = 0;
};

struct GameWindowOptions {
    std::string scene = "scenes/menus/title/title";
    int width = 1280, height = 720;
    std::vector<std::string> extra_args;
    // Files put into the user folder before the start: relative path and contents.
    std::vector<std::pair<std::string, std::string>> user_files;
};

class GameWindow {
public:
    explicit GameWindow(GameWindowOptions options = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // True once the game's window is up, mapped and has the keyboard.
    bool ok() const { return ok_; }
    // What went wrong, then everything the game printed.
    std::string log() const;
    // The user folder the game writes its files into.
    const std::string& user_dir() const { return user_dir_; }

    // --- The game's state ---
    // The value of one probe question ("get Main/Player:position", "scene", ...); null when
    // the game does not answer in time or answers with an error (then in log()).
    Json ask(const std::string& question);
    // A node's field, null while the node is not there.
    Json get(const std::string& node, const std::string& field);
    // Where a node is in window pixels; zero size for non-controls, nothing when absent.
    std::optional<WindowRect> rect(const std::string& node);
    // Paths of the nodes named `name` ('*' and '?' allowed).
    std::vector<std::string> find(const std::string& name);
    // The path of the control that has the keyboard and pad; empty when none has.
    std::string focus();
    // Paths of a node's children, in order (empty when the node is absent).
    std::vector<std::string> children(const std::string& node);
    // Asks until `done` holds or `timeout` passes.
    bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s);
    bool wait_for(const std::string& node, const std::string& field, const Json& value,
                  std::chrono::milliseconds timeout = 20s);
    // Waits for a node to be in the tree (and, for a control, laid out with a size).
    std::optional<WindowRect> wait_for_rect(const std::string& node, std::chrono::milliseconds timeout = 20s);
    // Lets the game run `frames` more frames (so input sent before is surely read).
    bool settle(int frames = 3);

    // --- Keyboard ---
    // Presses and releases one key by its X keysym name, with modifiers joined by '+':
    // "F3", "Return", "BackSpace", "Left", "ctrl+v", "shift+Tab".
    void key(const std::string& chord);
    void key_down(const std::string& name);
    void key_up(const std::string& name);
    // Types text as key presses, with Shift where a character needs it; characters the
    // keyboard map lacks (é, ß, ¿) get a spare key for the time of their press. '\n' is Return.
    void type(const std::string& utf8);

    // --- Mouse ---
    void move(double x, double y);
    void click(double x, double y, int button = 1);
    void click(const WindowRect& r, int button = 1) { click(r.center_x(), r.center_y(), button); }
    void button_down(int button = 1);
    void button_up(int button = 1);
    // Presses at `from`, moves there in a few steps, releases at `to`.
    void drag(double from_x, double from_y, double to_x, double to_y);
    // Wheel notches at the pointer: positive scrolls down.
    void wheel(int notches);

    // --- Clipboard and pixels ---
    // Makes this harness own the system clipboard with `text` (served while the harness waits).
    void set_clipboard(const std::string& text);
    // What the system clipboard holds now (asks its owner, the game included); empty if none.
    std::string read_clipboard();
    Pixel pixel(int x, int y);
    // Writes what the window shows as a binary PPM picture (for looking at a failure).
    bool save_picture(const std::string& path);

private:
    struct X;
    bool start(const GameWindowOptions& options);
    bool start_display();
    bool start_game(const GameWindowOptions& options);
    bool find_window();
    bool read_answer(std::string& line, std::chrono::milliseconds timeout);
    void pump_x();
    void fake_key(unsigned long keysym, bool press);
    void sync();

    std::unique_ptr<X> x_;
    bool ok_ = false;
    std::string failure_;
    std::string last_probe_error_;
    std::string output_;
    std::string pending_;
    int xvfb_pid_ = -1, game_pid_ = -1;
    int to_game_ = -1, from_game_ = -1;
    std::string user_dir_;
    int origin_x_ = 0, origin_y_ = 0;
};

}  // namespace pello::window_test
