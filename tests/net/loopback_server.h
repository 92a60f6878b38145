#pragma once
// An HTTP server on 127.0.0.1 at a free port, for the download tests: each path answers with a
// status, a body and an optional delay, set before or during the test. It runs on its own thread
// (test code only; the game itself never starts one). Nothing else is ever contacted.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/render/file_bytes.h"
#include "platform/render/image.h"

namespace hm::testing {

struct LoopbackReply {
  int status = 200;
  std::string body;
  std::string content_type = "text/plain";
  std::chrono::milliseconds delay{0};  // before answering
  bool chunked = false;                // no Content-Length: the size is known only as it arrives
  std::string location;                // for a redirect status

  static LoopbackReply ok(std::string body) {
    LoopbackReply r;
    r.body = std::move(body);
    return r;
  }
  static LoopbackReply status_only(int status, std::string body = {}) {
    LoopbackReply r = ok(std::move(body));
    r.status = status;
    return r;
  }
  static LoopbackReply slow(std::string body, std::chrono::milliseconds delay) {
    LoopbackReply r = ok(std::move(body));
    r.delay = delay;
    return r;
  }
  static LoopbackReply unsized(std::string body) {
    LoopbackReply r = ok(std::move(body));
    r.chunked = true;
    return r;
  }
  static LoopbackReply redirect(std::string location) {
    LoopbackReply r = status_only(302);
    r.location = std::move(location);
    return r;
  }
};

class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      LoopbackReply reply;
      {
        const std::lock_guard lock(mutex_);
        ++hits_[request.path];
        const auto found = replies_.find(request.path);
        if (found == replies_.end()) {
          response.status = 404;
          return;
        }
        reply = found->second;
      }
      if (reply.delay.count() > 0) {
        // Held until the delay is over or the server shuts down, so no test waits out a long hold.
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, reply.delay, [this] { return stopping_; });
      }
      response.status = reply.status;
      if (!reply.location.empty()) response.set_header("Location", reply.location);
      if (reply.chunked) {
        response.set_chunked_content_provider(
            reply.content_type, [body = reply.body](std::size_t offset, httplib::DataSink& sink) {
              if (offset < body.size()) {
                sink.write(body.data() + offset, std::min<std::size_t>(1024, body.size() - offset));
              } else {
                sink.done();
              }
              return true;
            });
      } else {
        response.set_content(reply.body, reply.content_type.c_str());
      }
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  void reply(const std::string& path, LoopbackReply reply) {
    const std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  void reply(const std::string& path, std::string body, std::string content_type = "text/plain") {
    LoopbackReply r;
    r.body = std::move(body);
    r.content_type = std::move(content_type);
    reply(path, std::move(r));
  }
  int hits(const std::string& path) {
    const std::lock_guard lock(mutex_);
    return hits_[path];
  }

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, LoopbackReply> replies_;
  std::map<std::string, int> hits_;
};

// A loopback port that refuses connections: bound once, never listened on, then closed.
inline int closed_loopback_port() {
  const int socket_fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(socket_fd, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket_fd);
  return ntohs(address.sin_port);
}

// A small PNG picture of one colour, made by the game's own encoder so the tests need no binary files.
inline std::string png_picture(const int width = 2, const int height = 1) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("hm_loopback_" + std::to_string(::getpid()) + ".png");
  std::string error;
  render::Image::solid(width, height, 200, 40, 40).save_png(file, error);
  std::string bytes = render::read_file_bytes(file, render::Image::kMaxFileBytes, error).value_or("");
  std::filesystem::remove(file);
  return bytes;
}

}  // namespace hm::testing
