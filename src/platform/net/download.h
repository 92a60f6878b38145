#pragma once
// One HTTP GET in flight or finished. Sequences wait for it (`co_await engine::wait_for(*download)`);
// it finishes during a later frame's input poll, never inside the frame that asked for it. A failure
// of any kind (refused address, offline, no answer, an error status, too large, not a picture) leaves
// an empty body and no picture; error() says why.

#include <memory>
#include <string>

#include "platform/engine/sequence.h"
#include "platform/render/texture.h"

namespace hm::net {

enum class BodyKind : std::uint8_t {
  text,     // the body as it came
  picture,  // the body must also decode as a PNG or JPEG picture within the limits
};

class Download : public engine::AsyncOperation {
 public:
  Download(std::string url, BodyKind kind) : url_(std::move(url)), kind_(kind) {}

  bool is_done() const override { return done_; }
  bool succeeded() const { return done_ && error_.empty(); }
  const std::string& url() const { return url_; }
  BodyKind kind() const { return kind_; }
  // The body; empty until done and after a failure.
  const std::string& text() const { return body_; }
  // The decoded picture of a picture download that succeeded; null otherwise.
  const std::shared_ptr<const render::Texture>& picture() const { return picture_; }
  const std::string& error() const { return error_; }

  // --- For the HTTP client ---
  std::string& body_buffer() { return body_; }
  void succeed(std::shared_ptr<const render::Texture> picture);
  void fail(std::string error);

 private:
  std::string url_;
  BodyKind kind_;
  std::string body_;
  std::shared_ptr<const render::Texture> picture_;
  std::string error_;
  bool done_ = false;
};

}  // namespace hm::net
