#pragma once
// Where the physics layer reports bad input. It goes to standard error unless a sink is set
// (the engine routes it to its log; tests capture it).

#include <functional>
#include <string>

namespace pello {

class PhysicsLog {
public:
    using Sink = std::function<void(const std::string&)>;
    // `where` names the function (and the object or file, when known).
    static void error(const std::string& where, const std::string& message);
    static void set_sink(Sink sink);
};

}  // namespace pello
