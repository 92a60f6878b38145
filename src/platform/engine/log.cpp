#include "platform/engine/log.h"

#include <algorithm>

namespace hm::engine {
namespace {

constexpr std::size_t kCaptureLimit = 100'000;

struct LogState {
  bool to_stderr = true;
  std::FILE* file = nullptr;
  std::vector<LogLine> capture;

  ~LogState() {
    if (file != nullptr) std::fclose(file);
  }
};

LogState& state() {
  static LogState instance;
  return instance;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (s.capture.size() >= kCaptureLimit) {
    s.capture.erase(s.capture.begin(), s.capture.begin() + kCaptureLimit / 2);
  }
  s.capture.push_back(LogLine{level, std::string(text)});
  const std::string_view prefix = level_name(level);
  const int length = static_cast<int>(text.size());
  if (s.to_stderr)
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(prefix.size()), prefix.data(), length,
                 text.data());
  if (s.file != nullptr) {
    std::fprintf(s.file, "[%.*s] %.*s\n", static_cast<int>(prefix.size()), prefix.data(), length,
                 text.data());
    std::fflush(s.file);
  }
}

void Log::set_stderr_enabled(bool enabled) {
  state().to_stderr = enabled;
}

bool Log::open_file(const std::string& path) {
  close_file();
  state().file = std::fopen(path.c_str(), "a");
  return state().file != nullptr;
}

void Log::close_file() {
  LogState& s = state();
  if (s.file != nullptr) std::fclose(s.file);
  s.file = nullptr;
}

const std::vector<LogLine>& Log::captured() {
  return state().capture;
}

bool Log::contains(std::string_view text) {
  const auto& lines = state().capture;
  return std::any_of(lines.begin(), lines.end(), [text](const LogLine& line) { return line.text == text; });
}

void Log::clear_capture() {
  state().capture.clear();
}

std::string_view Log::level_name(LogLevel level) {
  switch (level) {
    case LogLevel::info:
      return "info";
    case LogLevel::warning:
      return "warning";
    case LogLevel::error:
      return "error";
  }
  return "info";
}

}  // namespace hm::engine
