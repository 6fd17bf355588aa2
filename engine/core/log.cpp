#include "engine/core/log.h"

#include <cstdio>

namespace pello {

static LogSink& current_sink() {
    static LogSink sink;
    return sink;
}

static void default_sink(LogLevel level, std::string_view message) {
    FILE* out = level == LogLevel::INFO ? stdout : stderr;
    const char* prefix = level == LogLevel::ERROR ? "ERROR: " : (level == LogLevel::WARNING ? "WARNING: " : "");
    std::fprintf(out, "%s%.*s\n", prefix, int(message.size()), message.data());
    std::fflush(out);
}

void log_message(LogLevel level, std::string_view message) {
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
    previous_ = set_log_sink([this](LogLevel level, std::string_view text) {
        lines_.push_back(Line{level, std::string(text)});
        if (echo_) {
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
