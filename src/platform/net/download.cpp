/*
 * Ends a download with a picture or an error.
 */
#include "platform/net/download.h"

namespace hm::net {

void Download::succeed(std::shared_ptr<const render::Texture> picture) {
  picture_ = std::move(picture);
  done_ = true;
}

void Download::fail(std::string error) {
  body_.clear();
  body_.shrink_to_fit();
  picture_.reset();
  // succeeded() tests for an empty error, so failure needs some text.
  error_ = error.empty() ? "failed" : std::move(error);
  done_ = true;
}

}  // namespace hm::net
