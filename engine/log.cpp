#include "engine/log.h"

#include <mutex>

#include "engine/settings.h"
#include "engine/trace.h"

namespace eng {

namespace {

struct LogState {
    std::mutex mu;
    std::vector<LogLine> lines;
    std::size_t errors = 0;
    std::ostream* echo = nullptr;
};

LogState& state() {
    // Never destroyed, so objects torn down at exit can still log.
    static LogState* s = new LogState;
    return *s;
}

}  // namespace

std::string_view to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void log(LogLevel level, std::string text) {
    auto& s = state();
    // One lock over line, trace and echo keeps the three in the same order across threads.
    std::lock_guard lock(s.mu);
    if (trace().wants("log")) trace().record("log", {{"level", std::string(to_string(level))}, {"text", text}});
    if (s.echo) {
        *s.echo << '[' << to_string(level) << "] " << mask_secrets(text) << '\n';
        s.echo->flush();
    }
    if (level == LogLevel::Error) ++s.errors;
    s.lines.push_back(LogLine{level, std::move(text)});
}

std::vector<LogLine> log_lines() {
    auto& s = state();
    std::lock_guard lock(s.mu);
    return s.lines;
}

std::size_t error_count() {
    auto& s = state();
    std::lock_guard lock(s.mu);
    return s.errors;
}

void clear_log() {
    auto& s = state();
    std::lock_guard lock(s.mu);
    s.lines.clear();
    s.errors = 0;
}

void set_log_echo(std::ostream* os) {
    auto& s = state();
    std::lock_guard lock(s.mu);
    s.echo = os;
}

}  // namespace eng
