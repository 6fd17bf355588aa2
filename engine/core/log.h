#pragma once
// Log lines: info to standard output, warnings and errors to standard error.
//
// Every line goes through one sink, which tests replace with set_log_sink() to capture
// what was logged (LogCapture does this for the span of a scope). The call site
// conventionally names itself first: log_error("Node::get_node: no node at 'A/B'").

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pello {

enum class LogLevel { INFO, WARNING, ERROR };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void log_info(std::string_view message);
void log_warning(std::string_view message);
void log_error(std::string_view message);
void log_message(LogLevel level, std::string_view message);

// The last LOG_HISTORY_LINES lines logged, oldest first, each with its level's prefix
// ("ERROR: ", "WARNING: " or none), whatever the sink: what a bug report carries. Lines
// that reach the player some other way (the game's console) are added with
// remember_log_line. Safe from any thread.
inline constexpr size_t LOG_HISTORY_LINES = 500;
void remember_log_line(LogLevel level, std::string_view message);
std::vector<std::string> recent_log_lines();

// Replaces the sink; an empty function restores the default (stdout/stderr). Returns the
// sink that was in place.
LogSink set_log_sink(LogSink sink);

// Collects log lines while it exists, then restores the previous sink.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    // When `echo` is set the lines also reach the previous sink.
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    int count(LogLevel level) const;
    int error_count() const { return count(LogLevel::ERROR); }
    // True when some line contains `text`.
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    LogSink previous_;
    bool echo_;
};

}  // namespace pello
