/*
 * Two sequences run one after the other: the first reads the description file and picks the game,
 * the second fetches its picture and, the first time it ends, asks for the banner. They pass their
 * results through members: firstChartboostImageFlag selects the picture address, GameURL the link,
 * and isImageDownloaded tells showchartBoost() whether to show the banner or to download again.
 */
#include "ads/ChartboostManager.h"

#include <memory>

#include "ads/feed_lines.h"
#include "platform/app/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/net/http_system.h"
#include "platform/net/open_url_hook.h"
#include "platform/net/reachability.h"

namespace hm::game {

using engine::Log;

void ChartboostManager::start() {
  start_sequence(ReadDataFromURLFile());
}

engine::Sequence ChartboostManager::ReadDataFromURLFile() {
  // Being offline only puts the attempt off by a frame; the download is still tried, and an empty
  // text then ends the sequence.
  if (!net::internet_reachable()) {
    Log::info("internet is not available for images downloading");
    co_await engine::next_frame();
  }
  Log::info("Download File Data process");
  const std::shared_ptr<net::Download> download = net::download(serverlink, net::BodyKind::text);
  co_await engine::wait_for(*download);
  if (download->text().empty()) {
    Log::info("Download failed");
    co_return;
  }
  Log::info("File Read Successfully from server");
  append_feed_lines(download->text(), LinksArray);

  // Entry 0 is the first game's identifier. If it is this app, entry 2 and the second picture are
  // chosen, otherwise entry 1 and the first picture. For this app a file of two lines stops at the
  // size check, since 2 >= 2.
  const bool same = LinksArray.front() == app::Application::identifier();
  std::size_t chosen = 1;
  if (same) {
    Log::info("Both ids are same");
    chosen = 2;
    firstChartboostImageFlag = false;
  } else {
    Log::info("Both ids are different");
    firstChartboostImageFlag = true;
  }
  // A file too short for the chosen entry names no game: nothing to link to or download.
  if (chosen >= LinksArray.size()) co_return;
  GameURL = LinksArray[chosen];
  Log::info("Chartboost url " + GameURL);
  start_sequence(DownloadChartBoostImage());
}

engine::Sequence ChartboostManager::DownloadChartBoostImage() {
  if (!net::internet_reachable()) {
    Log::info("internet is not available for images downloading");
    co_await engine::next_frame();
  }
  // Until the description file is read the flag keeps its default, so a download started earlier
  // by showchartBoost() takes the first picture.
  const std::string& address = firstChartboostImageFlag ? ChartboostImageLink : ChartboostSecondImageLink;
  Log::info("Download image process");
  const std::shared_ptr<net::Download> download = net::download(address, net::BodyKind::picture);
  co_await engine::wait_for(*download);
  if (download->text().empty()) {
    Log::info("Download failed");
  } else {
    Log::info("Download Succeed");
    if (ui::Image* image = ChartboostImage.get()) image->set_picture(download->picture());
    isImageDownloaded = true;
  }
  // Only the first download to finish asks for the banner by itself. If it failed,
  // showchartBoost() starts one more when online; that one finds cont at 1 and ends quietly, so
  // failures cannot loop. cont must therefore be set before the call.
  if (cont == 0) {
    cont = 1;
    showchartBoost();
  }
}

void ChartboostManager::showchartBoost() {
  Log::info("show chartboost");
  if (!net::internet_reachable()) {
    Log::info("internet is not available");
    return;
  }
  if (isImageDownloaded) {
    set_banner_visible(true);
    return;
  }
  Log::info("Image is not downloaded");
  // The banner stays hidden for now. Once cont is 1, a picture that arrives this way is shown only
  // at the next call of showchartBoost().
  start_sequence(DownloadChartBoostImage());
}

void ChartboostManager::GoToPlayStore() {
  // The banner closes even when there is no link to open.
  set_banner_visible(false);
  // Pressed before the description file was read there is no game to open yet.
  if (!GameURL.empty()) net::open_url(GameURL);
}

void ChartboostManager::CloseChartBoost() {
  set_banner_visible(false);
}

void ChartboostManager::set_banner_visible(const bool visible) const {
  if (engine::GameObject* banner = ChartboostBg.get()) banner->set_active(visible);
}

}  // namespace hm::game
