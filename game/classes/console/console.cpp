#include "game/classes/console/console.h"

#include "engine/core/class_binder.h"

namespace pello {

void Console::bind(ClassBinder<Console>& b) {
    b.field("log_text", &Console::log_text).method("append_log", &Console::append_log);
}

}  // namespace pello
