/*
 * Keeps the application's identity, quit request and frame-rate target in file-local state behind
 * static functions. Setters check or clamp what they store, so readers can use the values as they
 * are. A quit request only raises a flag, which stays up until reset.
 */
#include "platform/app/application.h"

#include <algorithm>
#include <string>

#include "platform/engine/log.h"

namespace hm::app {
namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::string& identifier_setting() {
  static std::string identifier(Application::kDefaultIdentifier);
  return identifier;
}
bool quit_flag = false;
int frame_rate_target = 0;

}  // namespace

std::string_view Application::identifier() {
  // The view points into the stored string, so set_identifier or reset can invalidate it; copy it
  // to keep it.
  return identifier_setting();
}

bool Application::is_valid_identifier(const std::string_view identifier) {
  if (identifier.empty() || identifier.size() > 255) return false;
  return std::all_of(identifier.begin(), identifier.end(), [](const char c) {
    // Explicit ranges keep the test to ASCII letters and digits, whatever the locale.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
  });
}

bool Application::set_identifier(const std::string_view identifier) {
  if (!is_valid_identifier(identifier)) {
    engine::Log::error("Application: refused a store identifier that is not letters, digits, '.' and '_'");
    return false;
  }
  identifier_setting() = std::string(identifier);
  return true;
}

std::string_view Application::product_name() {
  return "Hollowmarch";
}

std::string_view Application::version() {
  return HM_APP_VERSION;
}

void Application::quit() {
  quit_flag = true;
}

bool Application::quit_requested() {
  return quit_flag;
}

int Application::target_frame_rate() {
  return frame_rate_target;
}

void Application::set_target_frame_rate(const int frames_per_second) {
  frame_rate_target = std::max(frames_per_second, 0);
}

void Application::reset() {
  identifier_setting() = std::string(kDefaultIdentifier);
  quit_flag = false;
  frame_rate_target = 0;
}

}  // namespace hm::app
