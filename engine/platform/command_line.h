#pragma once
// The game's command line:
//
//   pello [--headless] [--scene PATH] [--steps N] [--input FILE] [--trace NODEPATH:field,...]
//         [--window WxH] [--fullscreen] [--screenshot FILE] [--replay FILE] [--record FILE]
//         [--probe] [--version] [--help]
//   pello replay info FILE
//
// Every option also takes the "--name=value" form. Parsing never exits or prints: it returns
// the options or one message, and the caller prints it and exits with EXIT_USAGE.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"

namespace pello {

// Exit status for wrong options, distinct from a run that failed (1).
inline constexpr int EXIT_USAGE = 2;

// One --trace option: the node and the fields printed after every physics step.
struct TraceRequest {
    std::string node_path;
    std::vector<std::string> fields;
};

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    std::string scene;                 // a scene path as the game writes it, or "res://....scene";
                                       // empty: the program's own first scene
    std::optional<int64_t> steps;      // none: run until the game quits
    std::string input_file;            // empty: no scripted input
    std::vector<TraceRequest> traces;
    Vector2i window;                   // (0, 0): the game's default size
    std::string screenshot;            // PNG written after the run; implies headless
    std::string replay_file;           // a recorded run to play
    std::string record_file;           // headless: record the run into this replay file
    std::string replay_info;           // "replay info FILE": print the header and exit
    bool probe = false;                // windowed: answer questions read from standard input
};

// `args` excludes the program name.
std::optional<CommandLine> parse_command_line(std::span<const std::string_view> args, std::string* error);
std::optional<CommandLine> parse_command_line(int argc, const char* const* argv, std::string* error);

// The text of --help; `default_scene` is where the program starts without --scene.
std::string command_line_usage(std::string_view default_scene);

}  // namespace pello
