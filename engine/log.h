#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

std::string_view to_string(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string text;
};

// Thread-safe. Keeps the line verbatim (rich-text tags included) and records a trace event
// of kind "log" with {"level", "text"}.
void log(LogLevel level, std::string text);
inline void log_info(std::string t) { log(LogLevel::Info, std::move(t)); }
inline void log_warning(std::string t) { log(LogLevel::Warning, std::move(t)); }
inline void log_error(std::string t) { log(LogLevel::Error, std::move(t)); }

std::vector<LogLine> log_lines();
std::size_t error_count();  // error lines since the last clear_log()
void clear_log();

// Also print each line as "[level] text" there; nullptr stops it.
void set_log_echo(std::ostream* os);

}  // namespace eng
