#pragma once
// LogView: where Singleton::log_msg shows a log line besides standard output. The developer
// console is one; Singleton finds it as its child "Console" and knows it only by this.

#include <string>

namespace pello {

class LogView {
public:
    // Appends markup to the log as it stands (the caller adds its own line break).
    virtual void append_log(const std::string& markup) = 0;

protected:
    ~LogView() = default;
};

}  // namespace pello
