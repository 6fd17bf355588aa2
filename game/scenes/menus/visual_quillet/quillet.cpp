#include "game/scenes/menus/visual_quillet/quillet.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "game/scenes/menus/visual_quillet/quillet_interpreter.h"

namespace pello {

Quillet::Quillet() : backend_(std::make_unique<QuilletInterpreter>()) {}

void Quillet::bind(ClassBinder<Quillet>& b) {
    b.method("has_backend", &Quillet::has_backend).method("execute", &Quillet::execute);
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

}  // namespace pello
