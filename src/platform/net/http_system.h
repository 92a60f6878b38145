#pragma once
// The network's part of the frame loop: the run's HTTP client steps at the input poll (step 1), so
// a download that ends is seen by the sequences of that same frame (step 6) and never by the frame
// that started it.

#include <memory>
#include <string_view>

#include "platform/engine/world_system.h"
#include "platform/net/http_client.h"

namespace hm::net {

class HttpSystem : public engine::WorldSystem {
 public:
  explicit HttpSystem(HttpLimits limits = {}) : client_(limits) {}

  // The current world's network, or null when it has none.
  static HttpSystem* current();

  HttpClient& client() { return client_; }

  void poll_input(engine::World& world) override;
  void shutdown(engine::World& world) override;

 private:
  HttpClient client_;
};

// Starts a download on the current world's network. Without one (a world built without the
// network) the download has already failed.
std::shared_ptr<Download> download(std::string_view url, BodyKind kind);

}  // namespace hm::net
