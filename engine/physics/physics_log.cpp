/*
 * Sends each error as one line to a replaceable sink, or to standard error while the sink is
 * empty.
 */
#include "engine/physics/physics_log.h"

#include <cstdio>

namespace pello {

namespace {
// Built on first use, so errors during static initialisation find it ready.
PhysicsLog::Sink& sink() {
    static PhysicsLog::Sink s;
    return s;
}
}  // namespace

void PhysicsLog::error(const std::string& where, const std::string& message) {
    std::string line = where + ": " + message;
    if (sink()) sink()(line);
    else std::fprintf(stderr, "ERROR: %s\n", line.c_str());
}

void PhysicsLog::set_sink(Sink s) { sink() = std::move(s); }

}  // namespace pello
