#pragma once
// Console: the developer console. Holds the rich-text log that Singleton::log_msg writes to.

#include <string>

#include "engine/core/node.h"

namespace pello {

class Console : public Node {
    PELLO_CLASS(Console, Node)
public:
    static void bind(ClassBinder<Console>& b);

    // Appends markup to the log as it stands (the caller adds its own line break).
    void append_log(const std::string& markup) { log_text += markup; }

    // The whole log as colour markup.
    std::string log_text;
};

}  // namespace pello
