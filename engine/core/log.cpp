/*
 * Sends each logged line to a bounded in-memory history and then to the current sink, or to the
 * stdout/stderr writer when the sink is empty. The level helpers all end in log_message, which
 * does both steps. LogCapture swaps in a sink that stores the lines and puts the old sink back
 * when it is destroyed.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace pello {

namespace {

const char* prefix_of(LogLevel level) {
    return level == LogLevel::ERROR ? "ERROR: " : (level == LogLevel::WARNING ? "WARNING: " : "");
}

struct LogHistory {
    std::mutex mutex;
    std::deque<std::string> lines;
};

LogHistory& history() {
    static LogHistory h;
    return h;
}

// A line longer than this is cut: the history is for reading back, not for dumps.
constexpr size_t HISTORY_LINE_LIMIT = 2000;

}  // namespace

static LogSink& current_sink() {
    static LogSink sink;
    return sink;
}

static void default_sink(LogLevel level, std::string_view message) {
    FILE* out = level == LogLevel::INFO ? stdout : stderr;
    const char* prefix = prefix_of(level);
    // The length is passed explicitly because a string_view need not end in a zero byte.
    std::fprintf(out, "%s%.*s\n", prefix, int(message.size()), message.data());
    std::fflush(out);
}

void remember_log_line(LogLevel level, std::string_view message) {
    std::string line = prefix_of(level);
    // Only the message is cut and the prefix comes on top, so an error line can reach 2007
    // characters.
    line += message.substr(0, HISTORY_LINE_LIMIT);
    LogHistory& h = history();
    // Taken after the text is built, so the lock covers only the work on the deque.
    std::lock_guard lock(h.mutex);
    h.lines.push_back(std::move(line));
    while (h.lines.size() > LOG_HISTORY_LINES) h.lines.pop_front();
}

std::vector<std::string> recent_log_lines() {
    LogHistory& h = history();
    std::lock_guard lock(h.mutex);
    return {h.lines.begin(), h.lines.end()};
}

void log_message(LogLevel level, std::string_view message) {
    // Recorded before the sink runs, so the history has the line whatever the sink does with it.
    remember_log_line(level, message);
    const LogSink& sink = current_sink();
    if (sink) {
        sink(level, message);
    } else {
        default_sink(level, message);
    }
}

void log_info(std::string_view message) { log_message(LogLevel::INFO, message); }
void log_warning(std::string_view message) { log_message(LogLevel::WARNING, message); }
void log_error(std::string_view message) { log_message(LogLevel::ERROR, message); }

LogSink set_log_sink(LogSink sink) {
    LogSink previous = std::move(current_sink());
    current_sink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
    // The sink holds `this`, so nested captures must end in reverse order of creation. Otherwise a
    // later destructor would put back a sink that points at a dead capture.
    previous_ = set_log_sink([this](LogLevel level, std::string_view text) {
        lines_.push_back(Line{level, std::string(text)});
        if (echo_) {
            // An empty previous sink means the default writer was in use, so echoing has to call
            // that writer directly.
            if (previous_) {
                previous_(level, text);
            } else {
                default_sink(level, text);
            }
        }
    });
}

LogCapture::~LogCapture() { set_log_sink(std::move(previous_)); }

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_)
        if (l.level == level) ++n;
    return n;
}

bool LogCapture::contains(std::string_view text) const {
    for (const Line& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace pello
