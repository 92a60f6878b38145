/*
 * Sends each log line to up to three sinks that share one state: an in-memory capture, standard
 * error and an optional file. A line is first made printable by escaping control characters, then
 * stored in the capture, and the stored text is what gets printed, so the three sinks agree. The
 * capture takes every line, whichever of the other two sinks are on.
 */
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

// Built on the first call, so code that logs during static initialisation still finds a ready
// state. Its destructor closes a file left open at exit.
LogState& state() {
  static LogState instance;
  return instance;
}

// A C1 control (U+0080..U+009F) starts at text[i]: some terminals act on them as on escapes.
bool is_c1_control_at(std::string_view text, std::size_t i) {
  // In UTF-8 these characters are 0xC2 followed by 0x80 to 0x9F. The cast matters because plain
  // char may be signed, and a 0xC2 as the last byte counts as ordinary text.
  if (static_cast<unsigned char>(text[i]) != 0xC2 || i + 1 >= text.size()) return false;
  const auto next = static_cast<unsigned char>(text[i + 1]);
  return next >= 0x80 && next <= 0x9F;
}

bool needs_escape(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F || is_c1_control_at(text, i)) return true;
  }
  return false;
}

// Text from outside (scene names, file names, field values) may hold a line break or a terminal escape:
// written as it is, it could forge a line of its own or rewrite the terminal. Each such character is
// written as a visible escape instead (\n, \t, \xHH; U+0080..U+009F as \u0080..).
std::string escaped(std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (is_c1_control_at(text, i)) {
      const auto control = static_cast<unsigned char>(text[++i]);
      out += "\\u00";
      out += kHex[control >> 4];
      out += kHex[control & 0xf];
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void Log::write(LogLevel level, std::string_view raw_text) {
  LogState& s = state();
  // Trims before the append, so a full capture of 100,000 lines drops to 50,000 and then takes the
  // new one. Dropping half at once keeps the costly shift of the vector rare.
  if (s.capture.size() >= kCaptureLimit) {
    s.capture.erase(s.capture.begin(), s.capture.begin() + kCaptureLimit / 2);
  }
  if (needs_escape(raw_text)) {
    s.capture.push_back(LogLine{level, escaped(raw_text)});
  } else {
    s.capture.push_back(LogLine{level, std::string(raw_text)});
  }
  // A view into the newest captured line, valid only until the capture next changes.
  const std::string_view text = s.capture.back().text;
  const std::string_view prefix = level_name(level);
  const int length = static_cast<int>(text.size());
  if (s.to_stderr)
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(prefix.size()), prefix.data(), length,
                 text.data());
  if (s.file != nullptr) {
    std::fprintf(s.file, "[%.*s] %.*s\n", static_cast<int>(prefix.size()), prefix.data(), length,
                 text.data());
    // Flushed after each line, so a crash later on does not lose it.
    std::fflush(s.file);
  }
}

void Log::set_stderr_enabled(bool enabled) {
  state().to_stderr = enabled;
}

bool Log::open_file(const std::string& path) {
  // The old file goes first, even if the new one then fails to open; in that case the pointer is
  // null and write skips this sink.
  close_file();
  state().file = std::fopen(path.c_str(), "a");
  return state().file != nullptr;
}

void Log::close_file() {
  LogState& s = state();
  if (s.file != nullptr) std::fclose(s.file);
  // Without the reset, a second close or the destructor would close the same file twice.
  s.file = nullptr;
}

const std::vector<LogLine>& Log::captured() {
  return state().capture;
}

bool Log::contains(std::string_view text) {
  const auto& lines = state().capture;
  // Compares with the stored, escaped text: a line logged with a real line break is found only by
  // its \n form.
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
