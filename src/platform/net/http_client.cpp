/*
 * Runs HTTP downloads through one libcurl multi handle. get() checks the address, sets up an easy
 * handle and adds it to the multi handle, or puts the download on the refused list. step() then
 * fails the refused ones, drops abandoned transfers, lets libcurl push data into write_body, and
 * passes ended transfers to finish() and then remove(). The transfer list owns the state libcurl
 * points into, so a handle and its state have to go together.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/net/link_policy.h"
#include "platform/net/reachability.h"
#include "platform/render/image.h"

namespace hm::net {

// libcurl holds raw pointers to this object and to error_text, so it lives on the heap: growth of
// the transfer list moves only the owning pointers, never the object.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<Download> download;
  std::size_t max_body_bytes = 0;
  bool too_large = false;
  char error_text[CURL_ERROR_SIZE] = {};
};

namespace {

// "https" or "http": the one scheme a transfer and its redirects may use.
const char* scheme_of(std::string_view url) {
  return starts_with_ignoring_case(url, "https://") ? "https" : "http";
}

// The static makes the global start run once however many clients are built; a failed start is
// logged again for each client.
void ensure_curl_started() {
  static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!started) engine::Log::error("HTTP: libcurl could not be started");
}

std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<HttpClient::Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string& body = transfer->download->body_buffer();
  // The body never grows past the cap, so the subtraction cannot wrap below zero. With a cap of
  // 4194304 and 4194000 bytes held, 304 more fit and a chunk of 305 ends the transfer.
  if (bytes > transfer->max_body_bytes - body.size()) {
    // The write error libcurl reports does not say why, so the flag lets finish() name the size as
    // the reason.
    transfer->too_large = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  body.append(data, bytes);
  return bytes;
}

}  // namespace

bool is_downloadable_address(std::string_view url) {
  // is_openable_link also accepts store links, which cannot be fetched, hence the second test on
  // the scheme.
  return is_openable_link(url) &&
         (starts_with_ignoring_case(url, "http://") || starts_with_ignoring_case(url, "https://"));
}

HttpClient::HttpClient(const HttpLimits limits) : limits_(limits) {
  ensure_curl_started();
  multi_ = curl_multi_init();
  if (multi_ == nullptr) engine::Log::error("HTTP: libcurl gave no transfer set; every download fails");
}

// Easy handles leave the multi handle before it is cleaned up; taking the last one each time
// shifts no elements.
HttpClient::~HttpClient() {
  while (!transfers_.empty()) remove(transfers_.size() - 1);
  if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<Download> HttpClient::get(const std::string_view url, const BodyKind kind) {
  auto download = std::make_shared<Download>(std::string(url), kind);
  // Queues the failure and still returns the download, so callers get a usable object on every
  // path.
  const auto refuse = [&](std::string reason) {
    engine::Log::warning("HTTP: " + reason);
    refused_.emplace_back(download, std::move(reason));
    return download;
  };
  if (!is_downloadable_address(url)) return refuse("refused an address that is not an http or https link");
  if (!internet_reachable()) return refuse("offline, not fetching " + std::string(url));
  CURL* easy = multi_ != nullptr ? curl_easy_init() : nullptr;
  if (easy == nullptr) return refuse("no transfer could be made for " + std::string(url));

  auto transfer = std::make_unique<Transfer>();
  transfer->easy = easy;
  transfer->download = download;
  transfer->max_body_bytes = limits_.max_body_bytes;
  const char* scheme = scheme_of(url);
  curl_easy_setopt(easy, CURLOPT_URL, download->url().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, scheme);
  // Redirects are held to the first address's scheme, so an https download cannot be sent on to
  // plain http.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.max_redirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connect_timeout_ms);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.total_timeout_ms);
  // This stops a transfer early when the server announces its size; write_body counts the bytes
  // that really arrive, for replies that announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.max_body_bytes));
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Hollowmarch");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_body);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_text);
  // step() gets only an easy handle back from libcurl and finds the Transfer again through this
  // pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    // The handle never joined the set, so it is freed here and not through remove(), while the
    // Transfer it points to is still alive.
    curl_easy_cleanup(easy);
    return refuse("the transfer of " + std::string(url) + " could not be started");
  }
  transfers_.push_back(std::move(transfer));
  return download;
}

void HttpClient::step() {
  // Runs before the check on multi_, because without a multi handle every get() ends up in this
  // list.
  for (auto& [download, reason] : refused_) download->fail(std::move(reason));
  refused_.clear();
  if (multi_ == nullptr) return;
  auto* multi = static_cast<CURLM*>(multi_);
  // A download whose only holder is this client was given up (its sequence ended with its scene).
  for (std::size_t i = transfers_.size(); i-- > 0;) {
    // Counting down keeps the indexes still to be visited valid when remove() erases an element.
    if (transfers_[i]->download.use_count() == 1) remove(i);
  }
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (transfer == nullptr) continue;
    finish(*transfer, message->data.result);
    // Looked up by address, since earlier removals shift indexes. remove() destroys the Transfer,
    // so finish() has to come first and the loop stops at once.
    for (std::size_t i = 0; i < transfers_.size(); ++i) {
      if (transfers_[i].get() == transfer) {
        remove(i);
        break;
      }
    }
  }
}

// An empty reason means success so far. The size cap is tested first, then libcurl's own error,
// then the status: a 404 arrives as CURLE_OK and fails only on the 200 to 299 test.
void HttpClient::finish(Transfer& transfer, const int result) {
  Download& download = *transfer.download;
  std::string reason;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  if (transfer.too_large || result == CURLE_FILESIZE_EXCEEDED) {
    reason = "the body is larger than " + std::to_string(limits_.max_body_bytes) + " bytes";
  } else if (result != CURLE_OK) {
    reason = transfer.error_text[0] != '\0' ? transfer.error_text
                                            : curl_easy_strerror(static_cast<CURLcode>(result));
  } else if (status < 200 || status > 299) {
    reason = "HTTP status " + std::to_string(status);
  }
  std::shared_ptr<const render::Texture> picture;
  if (reason.empty() && download.kind() == BodyKind::picture) {
    // decode() is handed the same reason, so any text it leaves there takes the failure path
    // below.
    std::optional<render::Image> image =
        render::Image::decode(download.text(), reason, limits_.max_picture_side);
    if (image) {
      auto texture = std::make_shared<render::Texture>();
      texture->image = std::move(*image);
      texture->wrap = render::TextureWrap::clamp;
      texture->mipmaps = false;
      picture = std::move(texture);
    }
  }
  if (!reason.empty()) {
    engine::Log::warning("HTTP: " + download.url() + ": " + reason);
    download.fail(std::move(reason));
    return;
  }
  download.succeed(std::move(picture));
}

// The order matters: the handle leaves the multi handle, is then cleaned up, and only then is the
// Transfer holding its error buffer destroyed.
void HttpClient::remove(const std::size_t index) {
  CURL* easy = transfers_[index]->easy;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  curl_easy_cleanup(easy);
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace hm::net
