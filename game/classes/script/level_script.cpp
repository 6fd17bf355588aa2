/*
 * Turns a level's script text into a program and runs it in slices. load() extracts the program,
 * connects the API, host and interpreter, and sets the gate before the interpreter gets the text;
 * start() begins a run and step() continues it. An empty `program_` means there is nothing to run,
 * and load() leaves it empty whenever it fails.
 */
#include "game/classes/script/level_script.h"

#include <optional>

#include "engine/io/file_access.h"

#include "game/scenes/menus/visual_quillet/vqs_graph_file.h"

namespace pello {

bool LevelScript::program_of(const std::string& script, std::string& program, std::string& error) {
    const size_t first = script.find_first_not_of(" \t\r\n");
    // The first character that is not blank decides: "{" means a graph document, anything else,
    // blank text included, passes through unchanged as the program.
    if (first == std::string::npos || script[first] != '{') {
        program = script;
        return true;
    }
    std::optional<GraphDocument> doc = VqsGraphFile::parse(script, "the script", nullptr, &error);
    if (!doc) return false;
    // Only pieces without a program are refused; a graph with neither counts as an empty program.
    if (doc->quillet.empty() && !doc->pieces.empty()) {
        error = "the script's graph holds no program (it did not compile when it was saved)";
        return false;
    }
    program = doc->quillet;
    return true;
}

std::string LevelScript::attachment(const std::string& text, std::string& error) {
    error.clear();
    if (text.empty() || text.size() > 64) return {};
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain) return {};
    }
    if (text.front() == '.') return {};
    std::string file = std::string(VqsGraphFile::FOLDER) + text;
    if (!file.ends_with(VqsGraphFile::EXTENSION)) file += VqsGraphFile::EXTENSION;
    // `error` is still empty here, so a typed word that merely looks like a name is not reported
    // as a failure.
    if (!file_exists(file)) return {};
    std::optional<GraphDocument> doc = VqsGraphFile::load(file, nullptr, &error);
    if (!doc) return {};
    return VqsGraphFile::to_line(*doc);
}

bool LevelScript::load(const std::string& script, Node* host, std::string& error) {
    program_.clear();
    if (!program_of(script, program_, error)) return false;
    api_.attach(host, &interpreter_);
    interpreter_.set_limits({.steps_per_run = 0});
    // The gate keeps the addresses of this object and its API, so a LevelScript must stay where it
    // is once loaded.
    interpreter_.set_gate({&api_, &LevelScriptApi::allows, [this] { return api_.take_error(); }});
    if (program_.find_first_not_of(" \t\r\n") == std::string::npos) {
        program_.clear();
        return true;
    }
    if (!interpreter_.interpret(program_)) {
        error = interpreter_.last_error();
        program_.clear();
        return false;
    }
    return true;
}

bool LevelScript::start() {
    if (program_.empty()) return true;
    // A new run starts from a fresh program: variables of the last run are gone, the level's
    // own variables stay.
    interpreter_.forget_variables();
    // Bound after the variables are forgotten, so that the clearing cannot take this one with it.
    interpreter_.set_object_variable(LevelScriptApi::VARIABLE, &api_);
    return interpreter_.begin();
}

bool LevelScript::step() { return interpreter_.resume_steps(STEP_COMMANDS); }

}  // namespace pello
