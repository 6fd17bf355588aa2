/*
 * Turns the arguments into a CommandLine or a single error message. The "replay info" form is
 * dealt with first and on its own; otherwise one loop reads the arguments from left to right, with
 * small lambdas for what options share: taking a value, setting a flag, refusing a repeat. The
 * rules about which options go together run after the loop, so the order of the options does not
 * matter to them. The first error ends the parsing.
 */
#include "engine/platform/command_line.h"

#include <charconv>

namespace pello {

namespace {

// Generous but finite, so that a typo cannot ask for a window of gigapixels.
constexpr int MAX_WINDOW_SIDE = 16384;

// Returns false so that a helper can report and fail in one statement; a caller that gets false
// returns nullopt without a message of its own, which keeps the first text. A null error drops the
// message.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text) + " (see pello --help)";
    return false;
}

// For direct use in parse_command_line(), whose result is an optional, where fail() serves the
// bool lambdas.
std::optional<CommandLine> usage_error(std::string* error, std::string text) {
    fail(error, std::move(text));
    return std::nullopt;
}

template <typename T>
bool parse_int(std::string_view text, T& out) {
    // The whole text must be the number: "12x" stops at the x and fails, though out may already
    // hold 12. A value too large for T comes back as an error code, and a leading '+' is not
    // accepted.
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parse_window(std::string_view text, Vector2i& out) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    // The split is at the first 'x', so "1280x720x2" leaves "720x2" for the height, which is no
    // number. out is written only once both sides have passed.
    if (!parse_int(text.substr(0, x), w) || !parse_int(text.substr(x + 1), h)) return false;
    if (w <= 0 || h <= 0 || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE) return false;
    out = {w, h};
    return true;
}

bool parse_trace(std::string_view text, TraceRequest& out) {
    // Node names never hold ':', so the first one ends the path.
    size_t colon = text.find(':');
    // Without a colon there are no fields, and a colon at 0 means no node path.
    if (colon == std::string_view::npos || colon == 0) return false;
    out.node_path = std::string(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);
    size_t start = 0;
    // `<=` lets the loop run once more after a trailing comma: for "a," start reaches 2, the size,
    // and the empty field is refused. So is an empty list after the colon. For "position,velocity"
    // start goes 0, 9, 18 and the loop ends past 17.
    while (start <= rest.size()) {
        size_t comma = rest.find(',', start);
        if (comma == std::string_view::npos) comma = rest.size();
        std::string_view field = rest.substr(start, comma - start);
        if (field.empty()) return false;
        out.fields.emplace_back(field);
        start = comma + 1;
    }
    return true;
}

}  // namespace

std::optional<CommandLine> parse_command_line(std::span<const std::string_view> args, std::string* error) {
    CommandLine out;
    bool seen_scene = false, seen_input = false, seen_window = false, seen_screenshot = false, seen_replay = false,
         seen_record = false;

    // "pello replay info FILE" prints a replay's header.
    if (args.size() >= 1 && args[0] == "replay") {
        // The subcommand is known only as the first argument, and nothing may follow FILE.
        if (args.size() != 3 || args[1] != "info") return usage_error(error, "replay wants: pello replay info FILE");
        out.replay_info = std::string(args[2]);
        return out;
    }

    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inline_value;
        if (arg.starts_with("--")) {
            // Only the first '=' splits, so "--record=a=b" has the value "a=b". Arguments with a
            // single dash are not split.
            if (size_t eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inline_value = arg.substr(eq + 1);
            }
        }
        // Takes the option's value from "--name=value" or from the next argument.
        auto value = [&](std::string_view& v) {
            if (inline_value) {
                v = *inline_value;
                return true;
            }
            // "--scene --headless" is a forgotten value, not a scene named "--headless".
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                return fail(error, std::string(name) + " needs a value");
            }
            // Moving i on keeps the loop from reading the value as an argument. One leading dash
            // is let through: "--steps -5" gets here with "-5" and is refused by the range check.
            v = args[++i];
            return true;
        };
        // Flags may be repeated, as a second one changes nothing.
        auto flag = [&](bool& f) {
            if (inline_value) return fail(error, std::string(name) + " takes no value");
            f = true;
            return true;
        };
        // Options call this before value(), so a repeated option is reported as such even when its
        // value is missing too.
        auto once = [&](bool& seen) {
            if (seen) return fail(error, std::string(name) + " given more than once");
            seen = true;
            return true;
        };

        std::string_view v;
        if (name == "--help" || name == "-h") {
            if (!flag(out.help)) return std::nullopt;
        } else if (name == "--version") {
            if (!flag(out.version)) return std::nullopt;
        } else if (name == "--fullscreen") {
            if (!flag(out.fullscreen)) return std::nullopt;
        } else if (name == "--headless") {
            if (!flag(out.headless)) return std::nullopt;
        } else if (name == "--scene") {
            if (!once(seen_scene) || !value(v)) return std::nullopt;
            // value() accepts an empty inline value such as "--scene=", so it is refused here.
            if (v.empty()) return usage_error(error, "--scene needs a scene path");
            out.scene = std::string(v);
        } else if (name == "--steps") {
            // No separate seen flag is needed: inside the loop out.steps is set only here.
            if (out.steps) return usage_error(error, "--steps given more than once");
            if (!value(v)) return std::nullopt;
            int64_t n = 0;
            if (!parse_int(v, n) || n < 0) {
                return usage_error(error, "--steps wants a whole number of 0 or more, not '" + std::string(v) + "'");
            }
            out.steps = n;
        } else if (name == "--input") {
            if (!once(seen_input) || !value(v)) return std::nullopt;
            if (v.empty()) return usage_error(error, "--input needs a file name");
            out.input_file = std::string(v);
        } else if (name == "--replay") {
            if (!once(seen_replay) || !value(v)) return std::nullopt;
            if (v.empty()) return usage_error(error, "--replay needs a file name");
            out.replay_file = std::string(v);
        } else if (name == "--record") {
            if (!once(seen_record) || !value(v)) return std::nullopt;
            if (v.empty()) return usage_error(error, "--record needs a file name");
            out.record_file = std::string(v);
        } else if (name == "--trace") {
            // Each --trace adds a request, so unlike the other options with a value it may come
            // again.
            if (!value(v)) return std::nullopt;
            TraceRequest trace;
            if (!parse_trace(v, trace)) {
                return usage_error(error, "--trace wants NODEPATH:field,field,..., not '" + std::string(v) + "'");
            }
            out.traces.push_back(std::move(trace));
        } else if (name == "--probe") {
            if (!flag(out.probe)) return std::nullopt;
        } else if (name == "--screenshot") {
            if (!once(seen_screenshot) || !value(v)) return std::nullopt;
            if (v.empty()) return usage_error(error, "--screenshot needs a file name");
            out.screenshot = std::string(v);
        } else if (name == "--window") {
            if (!once(seen_window) || !value(v)) return std::nullopt;
            if (!parse_window(v, out.window)) {
                return usage_error(error, "--window wants WIDTHxHEIGHT such as 1280x720, not '" + std::string(v) + "'");
            }
        } else if (arg.starts_with("-")) {
            // Shows the name without its value: "--foo=1" is reported as '--foo'.
            return usage_error(error, "unknown option '" + std::string(name) + "'");
        } else {
            return usage_error(error, "unexpected argument '" + std::string(arg) + "'");
        }
    }

    // Help and version skip the rules below, so "--help --trace a:b" succeeds; a malformed option
    // has already failed in the loop.
    if (out.help || out.version) return out;
    // A screenshot is taken after a headless run of the given steps.
    if (!out.screenshot.empty()) {
        // Done before the rules below, so --input, --trace and --record are accepted with
        // --screenshot alone, and --probe is refused. A given --steps 30 stays 30; without one the
        // run has 0 steps rather than no limit.
        out.headless = true;
        if (!out.steps) out.steps = 0;
    }
    // Scripted input and traces belong to the headless loop; silently ignoring them in a
    // window would make a test look as if it had passed.
    if (!out.headless && !out.input_file.empty()) return usage_error(error, "--input needs --headless");
    if (!out.headless && !out.traces.empty()) return usage_error(error, "--trace needs --headless");
    if (!out.headless && !out.record_file.empty()) return usage_error(error, "--record needs --headless");
    if (!out.replay_file.empty() && !out.record_file.empty())
        return usage_error(error, "--record records a new run; it cannot record a replay");
    if (!out.replay_file.empty() && (seen_scene || seen_input))
        return usage_error(error, "--replay plays the replay's own scene and input: no --scene or --input with it");
    if (out.headless && out.probe) return usage_error(error, "--probe needs a window (leave out --headless)");
    return out;
}

// Skips argv[0]. The views point into argv and the vector ends with this call, but the result
// keeps its own strings.
std::optional<CommandLine> parse_command_line(int argc, const char* const* argv, std::string* error) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse_command_line(std::span<const std::string_view>(args), error);
}

std::string command_line_usage(std::string_view default_scene) {
    // The raw literal is printed as it stands, so its line breaks and columns are those of the
    // output. It is cut once, after "Default: ", to put default_scene in.
    return R"(Usage: pello [options]

Starts the game in a window, or without one with --headless. A window opens at the size and
in the mode the player last left it (user settings); --window and --fullscreen override that.

Options:
  --headless             Run with no window, no GL and no sound device, at exactly 60
                         physics steps per second of game time, as fast as possible.
  --scene PATH           First scene, as the game names it (scenes/levels/tutorial_1/tutorial_1_1
                         is data/scenes/levels/tutorial_1/tutorial_1_1.scene).
                         Default: )" +
           std::string(default_scene) + R"(
  --steps N              Stop after N physics steps (0 loads the scene and stops).
                         Without it the game runs until it quits.
  --input FILE           Scripted input for --headless: lines "STEP +action" (press) and
                         "STEP -action" (release), applied before that physics step; steps
                         count from 1; '#' starts a comment.
  --trace NODE:f1,f2,... With --headless, print one JSON line per physics step with these
                         fields of the node, e.g. --trace root/Main/Player:position,velocity.
                         May be given more than once; keys are then "NODE:field".
  --replay FILE          Play a recorded run: in the window (Space pauses, . steps one
                         frame while paused, + and - change the speed from 0.25x to 4x,
                         Escape stops), or with --headless as fast as possible, printing
                         the end state as one JSON line.
  --record FILE          With --headless, record the run (with every object's hash at
                         every step) to FILE as a replay.
  --probe                In a window, answer questions about the running game read from
                         standard input, one JSON line each on standard output (the
                         window tests' harness uses it; see docs/testing.md).
  --window WxH           Window (or headless viewport) size in pixels, e.g. 1280x720.
  --screenshot FILE      Run headless for --steps N physics steps (default 0), then draw
                         the frame off-screen at the --window size (default 1280x720) and
                         write it to FILE as PNG.
  --fullscreen           Open the window in full screen.
  --version              Print the game's version and exit.
  --help, -h             Print this text and exit.

  pello replay info FILE Print a replay's header as JSON and exit.

Every option also accepts the --option=value form. Wrong options exit with status 2; a run
that fails (unreadable file, broken scene, missing trace node) exits with status 1.
)";
}

}  // namespace pello
