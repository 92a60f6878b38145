#pragma once
// HTTP downloads on libcurl's multi interface, stepped from the frame loop: get() only queues a
// transfer, step() moves every transfer on without waiting and finishes the ones that ended. No
// thread of ours, no frame that waits on the network.
//
// Every transfer: http or https only, the certificate and host name checked, at most
// HttpLimits::max_redirects redirects and each to the scheme of the address asked for, connect and
// total timeouts, a cap on the body. A download nobody holds any more is dropped at the next step.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/download.h"
#include "platform/net/http_limits.h"

namespace hm::net {

// True for an http or https address with a host and nothing a link may not hold (link_policy.h).
bool is_downloadable_address(std::string_view url);

class HttpClient {
 public:
  explicit HttpClient(HttpLimits limits = {});
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  // Starts a GET of `url`. A refused address, or an offline device, fails at the next step.
  std::shared_ptr<Download> get(std::string_view url, BodyKind kind);
  // Moves transfers on and finishes those that ended; never blocks.
  void step();
  // Transfers started and not yet finished.
  std::size_t in_flight() const { return transfers_.size() + refused_.size(); }
  const HttpLimits& limits() const { return limits_; }

  struct Transfer;  // one easy handle and the download it fills

 private:
  void finish(Transfer& transfer, int result);
  void remove(std::size_t index);

  HttpLimits limits_;
  void* multi_ = nullptr;  // CURLM, kept out of this header
  std::vector<std::unique_ptr<Transfer>> transfers_;
  // Refused before any transfer began; they fail at the next step, so no caller sees a download
  // finish within the frame that asked for it.
  std::vector<std::pair<std::shared_ptr<Download>, std::string>> refused_;
};

}  // namespace hm::net
