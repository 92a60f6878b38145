#include "platform/app/application.h"

#include <algorithm>

namespace hm::app {
namespace {

bool quit_flag = false;
int frame_rate_target = 0;

}  // namespace

std::string_view Application::identifier() {
  return "com.hollowmarch.zombieshooter";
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
  quit_flag = false;
  frame_rate_target = 0;
}

}  // namespace hm::app
