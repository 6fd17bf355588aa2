#pragma once
// QuilletBackend: what an interpreter of Quillet program text offers the editor.
//
// The interpreter is its own component; the editor only hands it a program, binds game
// objects to variables and asks it to run. Each call answers whether the interpreter
// accepted it, so the editor never reports a run that did not happen.

#include <string>
#include <string_view>

namespace pello {

class Object;

class QuilletBackend {
public:
    virtual ~QuilletBackend() = default;
    // Takes the program text (one command per line).
    virtual bool interpret(std::string_view text) = 0;
    // Binds the variable `name` to a game object for the next run.
    virtual bool set_object_variable(std::string_view name, Object* object) = 0;
    // Runs the program last taken.
    virtual bool execute() = 0;
    // Why the last call answered false, in a line for the editor's status; empty when none did.
    virtual std::string last_error() const { return {}; }
};

}  // namespace pello
