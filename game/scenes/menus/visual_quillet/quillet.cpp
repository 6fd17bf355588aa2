/*
 * Passes the editor's calls on to the backend it owns and copes with having none. Calls that hand
 * over or start a program go through missing, which logs the lack and makes them answer false.
 * With the built-in interpreter the order is interpret, then set_object_variable, then execute or
 * begin with repeated resume.
 */
#include "game/scenes/menus/visual_quillet/quillet.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "game/scenes/menus/visual_quillet/quillet_interpreter.h"

namespace pello {

Quillet::Quillet() {
    // The editor runs a program in slices until it ends or Stop is pressed, so an endless
    // loop goes on for as long as the person watching lets it.
    auto interpreter = std::make_unique<QuilletInterpreter>();
    // Zero switches the step limit off for sliced runs; the interpreter's execute puts in a
    // default of its own.
    interpreter->set_limits({.steps_per_run = 0});
    backend_ = std::move(interpreter);
}

void Quillet::bind(ClassBinder<Quillet>& b) {
    b.method("has_backend", &Quillet::has_backend)
        .method("execute", &Quillet::execute)
        .method("running", &Quillet::running)
        .method("stop", &Quillet::stop);
}

bool Quillet::missing(const char* where) const {
    if (backend_) return false;
    log_error(std::string("Quillet::") + where + ": " + NO_INTERPRETER);
    return true;
}

bool Quillet::interpret(std::string_view text) {
    if (missing("interpret")) return false;
    return backend_->interpret(text);
}

bool Quillet::set_object_variable(std::string_view name, Object* object) {
    if (missing("set_object_variable")) return false;
    return backend_->set_object_variable(name, object);
}

bool Quillet::execute() {
    if (missing("execute")) return false;
    return backend_->execute();
}

bool Quillet::begin() {
    if (missing("begin")) return false;
    return backend_->begin();
}

bool Quillet::resume(double seconds) { return !backend_ || backend_->resume(seconds); }

void Quillet::stop() {
    if (backend_) backend_->stop();
}

// Reaches the present backend alone: one installed later by set_backend needs its output set
// again.
void Quillet::set_output(std::function<void(std::string_view)> output) {
    if (backend_) backend_->set_output(std::move(output));
}

}  // namespace pello
