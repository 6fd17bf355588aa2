/*
 * Runs a game process inside a private Xvfb server and drives it over two channels: fake X input
 * through XTEST, and text questions on the game's stdin whose answers come back as JSON lines on
 * its stdout. Starting goes in a fixed order: user folder, display, game, window, and the first
 * failing step ends it with its reason in failure_. Questions go through ask(), which waits in
 * read_answer(); that loop also collects the game's ordinary output and answers clipboard
 * requests, so the harness serves X only while it is asking something. Input calls return once the
 * X server has taken the events, not when the game has read them, which is what settle() and the
 * wait functions are for.
 */
#include "game_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <thread>

namespace pello::window_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto START_TIMEOUT = 60s;  // Xvfb, the game's data and llvmpipe's shaders, on a busy machine
// Bounds the wait for a single probe answer, and also the whole wait for clipboard contents.
constexpr auto ANSWER_TIMEOUT = 10s;

// Asks the process to end, gives it 100 tries of 20 ms, about 2 seconds, and then kills it
// outright. The pid is set to -1 through the reference, so a second call does nothing.
void kill_and_reap(int& pid) {
    // kill() gives 0 and -1 a special meaning, a process group and every process it may signal, so
    // they must not reach it.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this wait may block; it collects the exit status so no zombie
    // stays behind.
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Decodes one UTF-8 character at `i`, moving past it.
char32_t next_char(const std::string& s, size_t& i) {
    // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For é, bytes
    // C3 A9, extra is 1, C3 & 1F gives 3, and 3 << 6 | 29 gives E9. The loop below also stops at
    // the end of the string, so a cut-off character does not read past it.
    unsigned char c = s[i++];
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k) cp = cp << 6 | (s[i++] & 0x3F);
    return cp;
}

// Anything but an array, such as the null of a failed question, becomes an empty list.
std::vector<std::string> path_list(const Json& v) {
    std::vector<std::string> out;
    if (v.is_array())
        for (const Json& p : v) out.push_back(p.get<std::string>());
    return out;
}

}  // namespace

// Defined here rather than in the header, so tests including the header do not pull in Xlib and
// its macros.
struct GameWindow::X {
    Display* display = nullptr;
    Window game = 0;
    Window helper = 0;  // owns the clipboard when a test sets it
    std::string clipboard;
    std::vector<int> spare_keycodes;  // keys with no symbols, for characters the map lacks
    // Keysym to the spare keycode it was given, so that the release and later presses use the same
    // key.
    std::map<unsigned long, int> added_keys;
    Atom clipboard_atom = 0, utf8 = 0, targets = 0, incoming = 0;
};

// A failed start leaves ok_ false and the object still usable for log(); the destructor then
// cleans up whatever had been started.
GameWindow::GameWindow(GameWindowOptions options) : x_(std::make_unique<X>()) {
    ok_ = start(options);
}

// The order matters. The game ends before its output pipe closes and before its user folder is
// removed, and the display connection closes before Xvfb is stopped, because Xlib by default exits
// the whole process when its server disappears.
GameWindow::~GameWindow() {
    if (to_game_ >= 0) close(to_game_);
    kill_and_reap(game_pid_);
    if (from_game_ >= 0) close(from_game_);
    if (x_->display) XCloseDisplay(x_->display);
    kill_and_reap(xvfb_pid_);
    std::error_code ec;
    if (!user_dir_.empty()) fs::remove_all(user_dir_, ec);
}

std::string GameWindow::log() const {
    std::string out = failure_.empty() ? std::string() : failure_ + "\n";
    if (!last_probe_error_.empty()) out += "last probe error: " + last_probe_error_ + "\n";
    return out + "--- the game's output:\n" + output_;
}

bool GameWindow::start(const GameWindowOptions& options) {
    fs::create_directories(PELLO_TEST_TMP);
    std::string pattern = std::string(PELLO_TEST_TMP) + "/window-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards. The
    // comma expression stores the reason and then returns false, a form used throughout the start
    // steps.
    if (!mkdtemp(pattern.data())) return failure_ = "cannot make a user folder", false;
    user_dir_ = pattern;
    for (const auto& [path, text] : options.user_files) {
        // start_game() points XDG_DATA_HOME at user_dir_, and the files go into its "pello"
        // subfolder. They have to be written before the game starts.
        fs::path file = fs::path(user_dir_) / "pello" / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    return start_display() && start_game(options) && find_window();
}

bool GameWindow::start_display() {
    // Xvfb picks a free display number itself and writes it, ended by a newline, into this pipe.
    int fds[2];
    if (pipe(fds) != 0) return failure_ = "no pipe", false;
    xvfb_pid_ = fork();
    if (xvfb_pid_ == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // The pipe's writing end stays open across exec, so its number can be handed to Xvfb as an
        // argument.
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit leaves without running the exit handlers or flushing
        // the buffers copied from the test process.
        _exit(127);
    }
    // With the parent's copy closed, an Xvfb that dies early shows as end of file and breaks the
    // loop below instead of using up the whole timeout.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto until = Clock::now() + START_TIMEOUT;
    while (Clock::now() < until && number.find('\n') == std::string::npos) {
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        if (read(fds[0], &c, 1) != 1) break;
        number += c;
    }
    close(fds[0]);
    // The newline is the proof that the number is complete: "1" alone could be the start of "12".
    if (number.find('\n') == std::string::npos) return failure_ = "Xvfb did not start (is it installed? scripts/setup)", false;
    number.pop_back();
    std::string name = ":" + number;
    // The game is forked from this process later and inherits the variable, which is how it finds
    // this display.
    setenv("DISPLAY", name.c_str(), 1);
    x_->display = XOpenDisplay(name.c_str());
    if (!x_->display) return failure_ = "cannot open display " + name, false;
    int event, error, major, minor;
    if (!XTestQueryExtension(x_->display, &event, &error, &major, &minor)) return failure_ = "Xvfb has no XTEST", false;
    x_->clipboard_atom = XInternAtom(x_->display, "CLIPBOARD", False);
    x_->utf8 = XInternAtom(x_->display, "UTF8_STRING", False);
    x_->targets = XInternAtom(x_->display, "TARGETS", False);
    x_->incoming = XInternAtom(x_->display, "PELLO_TEST_CLIPBOARD", False);
    // This window is never mapped. X needs a window both to own a selection and to receive a
    // converted one.
    x_->helper = XCreateSimpleWindow(x_->display, DefaultRootWindow(x_->display), 0, 0, 1, 1, 0, 0, 0);

    // A key with no symbols on it, for typing characters the keyboard map lacks.
    int min_code, max_code, per_code;
    XDisplayKeycodes(x_->display, &min_code, &max_code);
    // The map is one flat array with per_code symbols for each keycode. With min_code 8 and
    // per_code 7, the symbols of code 10 start at index 14. A code counts as spare only if all its
    // entries are NoSymbol.
    KeySym* map = XGetKeyboardMapping(x_->display, min_code, max_code - min_code + 1, &per_code);
    for (int code = min_code; code <= max_code; ++code) {
        bool empty = true;
        for (int k = 0; k < per_code; ++k) empty &= map[(code - min_code) * per_code + k] == NoSymbol;
        if (empty) x_->spare_keycodes.push_back(code);
    }
    XFree(map);
    return true;
}

bool GameWindow::start_game(const GameWindowOptions& options) {
    int in[2], out[2];
    // One pipe carries questions to the game, the other carries its output back.
    if (pipe(in) != 0 || pipe(out) != 0) return failure_ = "no pipe", false;
    std::vector<std::string> args = {PELLO_EXE, "--probe", "--scene", options.scene, "--window",
                                     std::to_string(options.width) + "x" + std::to_string(options.height)};
    args.insert(args.end(), options.extra_args.begin(), options.extra_args.end());
    game_pid_ = fork();
    if (game_pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // Both output streams share one pipe, so log lines and probe answers arrive mixed;
        // read_answer() tells them apart.
        dup2(out[1], STDERR_FILENO);
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        setenv("XDG_DATA_HOME", user_dir_.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Software GL starts a thread per core; two are plenty for a 640 x 360 game.
        setenv("LP_NUM_THREADS", "2", 1);
        // argv only points into the strings of args, which must stay unchanged until execv.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent drops the game's ends of both pipes. Otherwise its own copy of out[1] would keep
    // read_answer() from ever seeing end of file after the game exits.
    close(in[0]);
    close(out[1]);
    to_game_ = in[1];
    from_game_ = out[0];
    fcntl(from_game_, F_SETFL, O_NONBLOCK);
    // Writing to a game that has ended then fails inside ask() instead of ending the test process
    // by signal.
    signal(SIGPIPE, SIG_IGN);
    return true;
}

bool GameWindow::find_window() {
    Json info;
    auto until = Clock::now() + START_TIMEOUT;
    // The game may need several questions before it reports a window. A dead game ends the loop
    // early, since further asking cannot help.
    while (Clock::now() < until) {
        info = ask("window");
        if (info.is_object() || game_pid_ < 0) break;
    }
    if (!info.is_object() || info["id"].get<uint64_t>() == 0) return failure_ = "the game's window never answered", false;
    x_->game = Window(info["id"].get<uint64_t>());
    Display* d = x_->display;
    // Setting the focus on a window that is not viewable is an X error, so the mapping is waited
    // for first. This loop shares the deadline of the one above.
    while (Clock::now() < until) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, x_->game, &a) && a.map_state == IsViewable) break;
        std::this_thread::sleep_for(20ms);
    }
    Window child;
    // XTEST moves the pointer in screen coordinates while tests use window ones; the window's top
    // left corner found here is what move() adds.
    XTranslateCoordinates(d, x_->game, DefaultRootWindow(d), 0, 0, &origin_x_, &origin_y_, &child);
    XRaiseWindow(d, x_->game);
    XSetInputFocus(d, x_->game, RevertToParent, CurrentTime);
    sync();
    move(2, 2);
    return settle(3);
}

// --- The probe ---

bool GameWindow::read_answer(std::string& line, std::chrono::milliseconds timeout) {
    // Each round first takes whole lines out of pending_, then checks the deadline, then reads
    // more. An answer that has already arrived is thus returned even when time is up, and a
    // half-read line stays in pending_ for a later round or call.
    auto until = Clock::now() + timeout;
    for (;;) {
        size_t end;
        while ((end = pending_.find('\n')) != std::string::npos) {
            std::string l = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            // Only lines starting this way are answers; other lines are kept in output_ for log().
            if (l.starts_with("{\"probe\":")) {
                line = l;
                return true;
            }
            output_ += l + "\n";
        }
        if (Clock::now() >= until) return false;
        // The game may be asking for the clipboard while we wait for it, so requests are served
        // here. The 10 ms poll below keeps this coming round often.
        pump_x();
        pollfd p{from_game_, POLLIN, 0};
        if (poll(&p, 1, 10) > 0) {
            char chunk[8192];
            ssize_t n = read(from_game_, chunk, sizeof chunk);
            if (n > 0) {
                pending_.append(chunk, size_t(n));
            } else if (n == 0) {
                // A read of zero means that no process holds the writing end any more. The game is
                // reaped here if it has already exited; one killed by signal 11 is reported as
                // "status -1, signal 11".
                int status = 0;
                if (game_pid_ > 0 && waitpid(game_pid_, &status, WNOHANG) == game_pid_) {
                    failure_ = "the game ended (status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                               (WIFSIGNALED(status) ? ", signal " + std::to_string(WTERMSIG(status)) : "") + ")";
                    // Marks the game as gone, so waits stop early and the destructor does not
                    // signal a pid that may since belong to another process.
                    game_pid_ = -1;
                }
                return false;
            }
        }
    }
}

// Null stands for every kind of failure: a game that is gone, a short write, no answer in time,
// unparsable text or an error answer. The last two are also kept for log().
Json GameWindow::ask(const std::string& question) {
    if (game_pid_ < 0 || to_game_ < 0) return nullptr;
    std::string line = question + "\n";
    if (write(to_game_, line.data(), line.size()) != ssize_t(line.size())) return nullptr;
    std::string answer;
    if (!read_answer(answer, ANSWER_TIMEOUT)) return nullptr;
    // The false argument makes bad JSON come back as a discarded value rather than an exception.
    Json j = Json::parse(answer, nullptr, false);
    if (j.is_discarded() || j["probe"] == "error") {
        last_probe_error_ = question + " -> " + answer;
        return nullptr;
    }
    return j["value"];
}

Json GameWindow::get(const std::string& node, const std::string& field) {
    Json v = ask("get " + node + ":" + field);
    // Indexing an object with a field it lacks yields null, so a missing field and a missing node
    // look the same to the caller.
    return v.is_object() ? v[field] : Json(nullptr);
}

std::optional<WindowRect> GameWindow::rect(const std::string& node) {
    Json v = ask("rect " + node);
    if (!v.is_array() || v.size() != 4) return std::nullopt;
    return WindowRect{v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
}

std::vector<std::string> GameWindow::children(const std::string& node) { return path_list(ask("children " + node)); }

std::vector<std::string> GameWindow::find(const std::string& name) { return path_list(ask("find " + name)); }

std::string GameWindow::focus() {
    const Json owner = ask("focus");
    return owner.is_string() ? owner.get<std::string>() : std::string();
}

bool GameWindow::wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto until = Clock::now() + timeout;
    // The condition is tested at least once, even with a zero timeout. There is no sleep here:
    // conditions that ask the probe are paced by waiting for its answers.
    do {
        if (done()) return true;
        if (game_pid_ < 0) return false;
    } while (Clock::now() < until);
    return false;
}

bool GameWindow::wait_for(const std::string& node, const std::string& field, const Json& value,
                          std::chrono::milliseconds timeout) {
    // Keeps the last value seen, so a failure can read "root/Main/Player:hp stayed 7, not 8".
    Json last;
    bool ok = wait_until([&] { return (last = get(node, field)) == value; }, timeout);
    if (!ok) failure_ += (failure_.empty() ? "" : "\n") + node + ":" + field + " stayed " + last.dump() + ", not " + value.dump();
    return ok;
}

std::optional<WindowRect> GameWindow::wait_for_rect(const std::string& node, std::chrono::milliseconds timeout) {
    std::optional<WindowRect> r;
    // A zero-sized rectangle is accepted only when the node has no object for "size", as for a
    // node that is not a control. A control whose size is still zero keeps the wait going.
    if (wait_until([&] { return (r = rect(node)) && (r->w > 0 || r->h > 0 || !ask("get " + node + ":size").is_object()); },
                   timeout))
        return r;
    failure_ += (failure_.empty() ? "" : "\n") + ("no laid-out node at " + node);
    return std::nullopt;
}

bool GameWindow::settle(int frames) {
    // Counts from the frame reported now: with 100 and 3 frames, the wait ends at 103 or later.
    // Without a number to count from it fails at once.
    Json start = ask("frame");
    if (!start.is_number()) return false;
    return wait_until([&] {
        Json now = ask("frame");
        return now.is_number() && now.get<uint64_t>() >= start.get<uint64_t>() + uint64_t(frames);
    });
}

// --- Input ---

void GameWindow::sync() { XSync(x_->display, False); }

void GameWindow::fake_key(unsigned long keysym, bool press) {
    Display* d = x_->display;
    KeyCode code = XKeysymToKeycode(d, keysym);
    if (code == 0) {
        // Each symbol the map lacks gets a spare key of its own and keeps it, since the game
        // reads a key's symbol when it handles the event, maybe after a later remapping.
        auto known = x_->added_keys.find(keysym);
        if (known != x_->added_keys.end()) {
            // A symbol added earlier is looked up here, which gives press and release the same
            // code.
            code = KeyCode(known->second);
        } else if (!x_->spare_keycodes.empty()) {
            code = KeyCode(x_->spare_keycodes.back());
            x_->spare_keycodes.pop_back();
            x_->added_keys[keysym] = code;
            // The symbol is put on both levels of the key, so it comes out the same whether Shift
            // is held or not.
            KeySym syms[2] = {keysym, keysym};
            XChangeKeyboardMapping(d, code, 2, syms, 1);
            sync();
        }
    }
    // Neither a mapped key nor a spare one is left for this symbol, so nothing is sent.
    if (code == 0) return;
    XTestFakeKeyEvent(d, code, press, CurrentTime);
    sync();
}

void GameWindow::key_down(const std::string& name) {
    KeySym sym = XStringToKeysym(name.c_str());
    // A name that X does not know gives NoSymbol and is ignored.
    if (sym != NoSymbol) fake_key(sym, true);
}

void GameWindow::key_up(const std::string& name) {
    KeySym sym = XStringToKeysym(name.c_str());
    if (sym != NoSymbol) fake_key(sym, false);
}

// Splits the chord at '+', holds all parts but the last, taps the last and lets go in reverse.
// "ctrl+shift+Tab" presses Control_L, Shift_L and Tab, then releases Tab, Shift_L and Control_L.
void GameWindow::key(const std::string& chord) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t plus; (plus = chord.find('+', start + 1)) != std::string::npos; start = plus + 1)
        parts.push_back(chord.substr(start, plus - start));
    parts.push_back(chord.substr(start));
    auto modifier = [](std::string m) {
        if (m == "ctrl") return std::string("Control_L");
        if (m == "shift") return std::string("Shift_L");
        if (m == "alt") return std::string("Alt_L");
        return m;
    };
    for (size_t i = 0; i + 1 < parts.size(); ++i) key_down(modifier(parts[i]));
    key_down(parts.back());
    key_up(parts.back());
    // The test lowers i before the body runs, so this starts at the last modifier and stops after
    // index 0 without the unsigned index wrapping. A single key has no modifiers and skips the
    // loop.
    for (size_t i = parts.size() - 1; i-- > 0;) key_up(modifier(parts[i]));
}

void GameWindow::type(const std::string& utf8) {
    Display* d = x_->display;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = next_char(utf8, i);
        // Latin-1 characters have keysyms equal to their code, and others use the Unicode range: é
        // is E9, € (U+20AC) becomes 010020AC.
        KeySym sym = c == '\n' ? XK_Return : c < 0x100 ? KeySym(c) : KeySym(0x01000000 | c);
        // For 'A' this finds the key whose first level is 'a' and second level 'A', so Shift is
        // held around the press; for 'a' the first level already matches.
        KeyCode code = XKeysymToKeycode(d, sym);
        // A symbol on a key's second level needs Shift; one on no key gets the spare key alone.
        bool shift = code && XkbKeycodeToKeysym(d, code, 0, 0) != sym && XkbKeycodeToKeysym(d, code, 0, 1) == sym;
        if (shift) fake_key(XK_Shift_L, true);
        fake_key(sym, true);
        fake_key(sym, false);
        if (shift) fake_key(XK_Shift_L, false);
    }
}

void GameWindow::move(double x, double y) {
    // Fractions are cut off, so 12.7 becomes 12 before the window's origin is added.
    XTestFakeMotionEvent(x_->display, DefaultScreen(x_->display), origin_x_ + int(x), origin_y_ + int(y), CurrentTime);
    sync();
}

void GameWindow::button_down(int button) {
    XTestFakeButtonEvent(x_->display, unsigned(button), True, CurrentTime);
    sync();
}

void GameWindow::button_up(int button) {
    XTestFakeButtonEvent(x_->display, unsigned(button), False, CurrentTime);
    sync();
}

void GameWindow::click(double x, double y, int button) {
    move(x, y);
    settle(1);  // the game sees the pointer arrive (hover) before the press
    button_down(button);
    // Returns without waiting for the game to react; a caller that checks the result has to wait
    // for it.
    button_up(button);
}

void GameWindow::drag(double from_x, double from_y, double to_x, double to_y) {
    move(from_x, from_y);
    settle(1);
    button_down(1);
    settle(1);
    // A frame passes between steps so the game sees a moving pointer and not one jump. From 100 to
    // 160 the stops are 110, 120 and so on, and the last one is exactly the target.
    constexpr int STEPS = 6;
    for (int i = 1; i <= STEPS; ++i) {
        move(from_x + (to_x - from_x) * i / STEPS, from_y + (to_y - from_y) * i / STEPS);
        settle(1);
    }
    button_up(1);
}

void GameWindow::wheel(int notches) {
    // X reports the wheel as buttons, 4 for up and 5 for down, with one press and release per
    // notch. wheel(-2) clicks button 4 twice, and 0 sends nothing.
    unsigned button = notches > 0 ? 5 : 4;
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(x_->display, button, True, CurrentTime);
        XTestFakeButtonEvent(x_->display, button, False, CurrentTime);
    }
    sync();
}

// --- Clipboard ---

void GameWindow::set_clipboard(const std::string& text) {
    // X stores only who owns a selection, not its contents. The text is kept here and handed over
    // by pump_x() when another client asks.
    x_->clipboard = text;
    XSetSelectionOwner(x_->display, x_->clipboard_atom, x_->helper, CurrentTime);
    sync();
}

void GameWindow::pump_x() {
    Display* d = x_->display;
    XEvent e;
    // Takes only SelectionRequest events from the queue and leaves the rest, so the
    // SelectionNotify that read_clipboard() waits for is not lost.
    while (d && XCheckTypedEvent(d, SelectionRequest, &e)) {
        XSelectionRequestEvent& r = e.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = r.requestor;
        reply.selection = r.selection;
        reply.target = r.target;
        reply.time = r.time;
        // Old clients may name no property; the convention is then to use the target's own name.
        reply.property = r.property ? r.property : r.target;
        if (r.target == x_->targets) {
            // A client usually asks for TARGETS first to learn which formats it can have. Format
            // 32 data is passed to Xlib as an array of longs, which is what Atom is.
            Atom offered[] = {x_->targets, x_->utf8, XA_STRING};
            XChangeProperty(d, r.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offered), 3);
        } else if (r.target == x_->utf8 || r.target == XA_STRING) {
            XChangeProperty(d, r.requestor, reply.property, r.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(x_->clipboard.data()), int(x_->clipboard.size()));
        } else {
            // No property in the reply tells the requestor that the format is refused.
            reply.property = None;
        }
        // Sent after the data is in place, because the requestor reads the property as soon as
        // this event arrives.
        XSendEvent(d, r.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(d);
    }
}

std::string GameWindow::read_clipboard() {
    Display* d = x_->display;
    // Asks the current owner to put its text into a property of the helper window. The owner may
    // also be this harness, whose own request is then served through ask() below.
    XConvertSelection(d, x_->clipboard_atom, x_->utf8, x_->incoming, x_->helper, CurrentTime);
    XFlush(d);
    auto until = Clock::now() + ANSWER_TIMEOUT;
    while (Clock::now() < until) {
        XEvent e;
        if (XCheckTypedWindowEvent(d, x_->helper, SelectionNotify, &e)) {
            // There is no owner, or it cannot give UTF-8 text.
            if (e.xselection.property == None) return {};
            Atom type;
            int format;
            unsigned long count, left;
            unsigned char* data = nullptr;
            // The length is counted in 32-bit units, so up to 4 MiB is read. True deletes the
            // property once it has been read completely, leaving it clear for the next call.
            XGetWindowProperty(d, x_->helper, x_->incoming, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                               &left, &data);
            std::string text = data ? std::string(reinterpret_cast<char*>(data), count) : std::string();
            if (data) XFree(data);
            return text;
        }
        // The game answers from its event loop, which runs between frames.
        ask("frame");
    }
    return {};
}

Pixel GameWindow::pixel(int x, int y) {
    // The point has to lie inside the window, or the X server answers with an error.
    XImage* image = XGetImage(x_->display, x_->game, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {};
    unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The screen is 24 bits deep with red in the high byte: 336699 gives 51, 102, 153.
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

bool GameWindow::save_picture(const std::string& path) {
    XWindowAttributes attributes{};
    // The size is asked anew, since the window may no longer have the one it started with.
    if (!XGetWindowAttributes(x_->display, x_->game, &attributes)) return false;
    XImage* image = XGetImage(x_->display, x_->game, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    std::ofstream out(path, std::ios::binary);
    // A binary PPM is this short text header followed by three bytes per pixel, row by row from
    // the top, without padding.
    out << "P6\n" << attributes.width << ' ' << attributes.height << "\n255\n";
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            const char rgb[3] = {char(p >> 16 & 0xFF), char(p >> 8 & 0xFF), char(p & 0xFF)};
            out.write(rgb, 3);
        }
    }
    XDestroyImage(image);
    // False when the file could not be opened or a write has failed.
    return bool(out);
}

}  // namespace pello::window_test
