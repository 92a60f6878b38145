/*
 * Ties the HTTP client to the world's frame loop and offers download() as a shortcut that finds
 * the current world's client.
 */
#include "platform/net/http_system.h"

#include <string>

#include "platform/engine/world.h"

namespace hm::net {

HttpSystem* HttpSystem::current() {
  return engine::World::has_current() ? engine::World::current().find_system<HttpSystem>() : nullptr;
}

void HttpSystem::poll_input(engine::World& /*world*/) {
  client_.step();
}

// One last step fails the downloads still waiting on the refused list.
void HttpSystem::shutdown(engine::World& /*world*/) {
  client_.step();
}

std::shared_ptr<Download> download(const std::string_view url, const BodyKind kind) {
  if (HttpSystem* system = HttpSystem::current()) return system->client().get(url, kind);
  // No step() will come to fail this one later, so it fails before it is returned.
  auto failed = std::make_shared<Download>(std::string(url), kind);
  failed->fail("this run has no network");
  return failed;
}

}  // namespace hm::net
