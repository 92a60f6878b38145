#pragma once
// The engine log: info, warning and error lines, written exactly as the game phrases them, to standard
// error, to an optional log file, and to an in-memory capture that tests and scenarios read. Control
// characters in a line (a line break in a scene name from the command line) are written as visible
// escapes, so no text from outside can forge a line of its own.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace hm::engine {

enum class LogLevel { info, warning, error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text) { write(LogLevel::info, text); }
  static void warning(std::string_view text) { write(LogLevel::warning, text); }
  static void error(std::string_view text) { write(LogLevel::error, text); }
  static void write(LogLevel level, std::string_view text);

  // Sinks. Standard error is on by default; the file sink is opened by the executable.
  static void set_stderr_enabled(bool enabled);
  static bool open_file(const std::string& path);  // false when the file cannot be opened
  static void close_file();

  // The capture keeps every line since the last clear; it is bounded so a long autoplay cannot grow it
  // without limit (the oldest half is dropped when full).
  static const std::vector<LogLine>& captured();
  static bool contains(std::string_view text);  // an exact line of any level
  static void clear_capture();

  static std::string_view level_name(LogLevel level);
};

}  // namespace hm::engine
