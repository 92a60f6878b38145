#include "ads/jsonParsing.h"

#include <memory>
#include <optional>

#include "ads/Credentials.h"
#include "ads/feed_lines.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/net/http_system.h"
#include "platform/net/open_url_hook.h"
#include "platform/net/reachability.h"

namespace hm::game {

using engine::Log;

namespace {

constexpr float kRetrySeconds = 10.0f;
constexpr float kCycleSeconds = 4.0f;

void set_active(const engine::ObjectHandle& object, const bool active) {
  if (engine::GameObject* o = object.get()) o->set_active(active);
}

}  // namespace

void jsonParsing::start() {
  Log::info("start from json parsing");
  start_sequence(ReadDataFromURLForTextFile());
  start_sequence(DownloadImages(false));
}

engine::Sequence jsonParsing::ReadDataFromURLForTextFile() {
  if (!net::internet_reachable()) co_await engine::next_frame();
  Log::info("Download File Data process");
  const std::shared_ptr<net::Download> download = net::download(ServerUrlForLinks, net::BodyKind::text);
  co_await engine::wait_for(*download);
  if (download->text().empty()) {
    Log::info("Download failed");
    co_return;
  }
  Log::info("File Read Successfully from server");
  append_feed_lines(download->text(), LinksArray);
}

engine::Sequence jsonParsing::ReadCredentials() {
  if (!net::internet_reachable()) co_await engine::next_frame();
  Log::info("Download File Data process");
  const std::shared_ptr<net::Download> download = net::download(ServerUrlForLinks, net::BodyKind::text);
  co_await engine::wait_for(*download);
  if (download->text().empty()) {
    Log::info("Download failed");
    co_return;
  }
  Log::info("File Read Successfully from server");
  const std::optional<Credentials> credentials = Credentials::parse(download->text());
  if (!credentials) co_return;
  Log::info("Url1 from server is" + credentials->Gameurl1.value_or(""));
  Log::info("Url2 from server is" + credentials->Gameurl2.value_or(""));
  Log::info("Url3 from server is" + credentials->Gameurl3.value_or(""));
  Game1UrlWithoutInternet = credentials->Gameurl1.value_or("");
  Game2UrlWithoutInternet = credentials->Gameurl2.value_or("");
  Game3UrlWithoutInternet = credentials->Gameurl3.value_or("");
}

engine::Sequence jsonParsing::DownloadImages(const bool retry) {
  if (!net::internet_reachable()) {
    Log::info("internet is not available for images downloading");
    co_await engine::next_frame();
  }
  for (std::size_t k = 0; k < GameImagesURLs.size(); ++k) {
    Log::info("Download image process");
    const std::shared_ptr<net::Download> download = net::download(GameImagesURLs[k], net::BodyKind::picture);
    co_await engine::wait_for(*download);
    if (download->text().empty()) {
      Log::info("Download failed");
      continue;
    }
    Log::info("Download Succeed");
    ++imagesCont;
    if (k >= GameImageArray.size()) co_return;  // no widget for this icon: the sequence ends here
    if (ui::Image* image = GameImageArray[k].get()) image->set_picture(download->picture());
  }
  // This retry is over, so the check it ends with may start the next one.
  if (retry) retry_sequence_ = 0;
  showIcons();
}

void jsonParsing::showIcons() {
  const bool online = net::internet_reachable();
  if (!online) {
    if (imagesCont <= 0) {
      Log::info("net not available and iamges not downloaded");
      return;
    }
    Log::info("net not available but images are downloaded");
    show_strip();
    return;
  }
  if (imagesCont > 0) {
    Log::info("show icon");
    show_strip();
    return;
  }
  // Every check that finds no picture would otherwise start one more retry, and each retry ends
  // in two more checks: keep at most one retry (its picture sequence or its timed check) pending.
  if (is_invoking("showIcons") || (retry_sequence_ != 0 && is_sequence_running(retry_sequence_))) return;
  // The timed check goes first: a sequence with nothing to download ends inside its start, and its
  // closing check must see this retry as pending.
  invoke("showIcons", kRetrySeconds);
  start_sequence(ReadCredentials());
  retry_sequence_ = 0;
  const engine::SequenceId started = start_sequence(DownloadImages(true));
  if (is_sequence_running(started)) retry_sequence_ = started;
}

void jsonParsing::ShowGame() {
  Log::info("GenaricURL" + GenaricURL);
  // Before the first step of the cycle there is no game on show to open.
  if (!GenaricURL.empty()) net::open_url(GenaricURL);
}

void jsonParsing::HideIcons() {
  if (net::internet_reachable()) set_active(IconObject, false);
}

void jsonParsing::DownloadImagesHandler() {
  start_sequence(DownloadImages(false));
}

void jsonParsing::ChangeGame1() {
  change_game("ChangeGame1", 0, "ChangeGame2");
}
void jsonParsing::ChangeGame2() {
  change_game("ChangeGame2", 1, "ChangeGame3");
}
void jsonParsing::ChangeGame3() {
  change_game("ChangeGame3", 2, "ChangeGame1");
}
void jsonParsing::ChangeGame4() {
  change_game("ChangeGame4", 3, "ChangeGame5");
}
void jsonParsing::ChangeGame5() {
  change_game("ChangeGame5", 4, "ChangeGame1");
}

void jsonParsing::change_game(const char* name, const std::size_t position, const char* next) {
  Log::info(name);
  if (position >= LinksArray.size()) return;  // no link for this icon: this chain stops here
  GenaricURL = LinksArray[position];
  EnableDisableImages(static_cast<int>(position));
  invoke(next, kCycleSeconds);
}

void jsonParsing::EnableDisableImages(const int EnableIndex) const {
  for (std::size_t i = 0; i < GameImageArray.size(); ++i) {
    const ui::Image* image = GameImageArray[i].get();
    if (image != nullptr) image->game_object().set_active(static_cast<int>(i) == EnableIndex);
  }
}

void jsonParsing::show_strip() {
  set_active(IconObject, true);
  ChangeGame1();
}

}  // namespace hm::game
