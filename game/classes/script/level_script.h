#pragma once
// LevelScript: one Quillet program of a level, run a slice per physics step.
//
// The script text a level keeps is a script graph document (VqsGraphFile: its compiled
// "quillet" program runs) or, failing that, plain Quillet text. The program runs gated to
// the level's API (LevelScriptApi, bound to "level"), with the interpreter's limits, and
// takes at most STEP_COMMANDS commands of a physics step, so a runaway loop costs the game a
// bounded slice of each step and never a frame; "wait" sits steps out. The budget is a count
// of commands, not time, so a replay of the same input runs the same commands on each step.

#include <string>

#include "game/classes/script/level_script_api.h"
#include "game/scenes/menus/visual_quillet/quillet_interpreter.h"

namespace pello {

class Node;

class LevelScript {
public:
    static constexpr long STEP_COMMANDS = 20000;

    // The program of a script text; false (with the reason) for a document that is refused
    // or holds no program.
    static bool program_of(const std::string& script, std::string& program, std::string& error);

    // A saved script named by the level maker ("bridge" or "bridge.json", in
    // user://scripts/) as a level keeps it: the graph document on one line. Empty, with the
    // reason in `error`, when the text names no readable script; `error` stays empty when the
    // text is no name at all (a script typed in, say).
    static std::string attachment(const std::string& text, std::string& error);

    // Takes the script for `host` (the node it belongs to); false with the reason when it
    // cannot run. An empty script is accepted and does nothing.
    bool load(const std::string& script, Node* host, std::string& error);
    // Starts the program from its first line (a running one starts over).
    bool start();
    // The program's slice of this step; false when it stopped at an error.
    bool step();
    bool running() const { return interpreter_.running(); }
    bool empty() const { return program_.empty(); }
    std::string last_error() const { return interpreter_.last_error(); }
    QuilletInterpreter& interpreter() { return interpreter_; }

private:
    QuilletInterpreter interpreter_;
    LevelScriptApi api_;
    std::string program_;
};

}  // namespace pello
