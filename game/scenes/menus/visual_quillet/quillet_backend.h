#pragma once
// QuilletBackend: what an interpreter of Quillet program text offers the editor.
//
// The interpreter is its own component; the editor only hands it a program, binds game
// objects to variables and asks it to run. Each call answers whether the interpreter
// accepted it, so the editor never reports a run that did not happen.

#include <functional>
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
    // Runs the program last taken to its end.
    virtual bool execute() = 0;
    // Starts the program last taken without running a line yet; the program then runs in
    // slices through resume(). An interpreter that cannot run in slices runs it all here.
    virtual bool begin() { return execute(); }
    // Runs the started program for at most `seconds`; false when it stopped at an error.
    virtual bool resume(double /*seconds*/) { return true; }
    // Whether a started program has lines left to run.
    virtual bool running() const { return false; }
    // Ends a started program where it stands.
    virtual void stop() {}
    // The program line (1-based) the run is at, or stopped at; 0 when unknown.
    virtual int current_line() const { return 0; }
    // Where the program's "print" writes.
    virtual void set_output(std::function<void(std::string_view)> /*output*/) {}
    // Why the last call answered false, in a line for the editor's status; empty when none did.
    virtual std::string last_error() const { return {}; }
};

}  // namespace pello
