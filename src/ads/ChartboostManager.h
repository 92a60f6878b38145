#pragma once
// The house-ad banner of the main menu: it reads a three-line description file (the store
// identifier of a first promoted game, its store link, the store link of a second game), picks the
// game that is not this app, downloads that game's banner picture and shows the banner when asked.
// No ad service is involved; everything comes over plain HTTP from the addresses in scene data.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"
#include "platform/ui/image.h"

namespace hm::game {

class ChartboostManager : public engine::Component {
 public:
  std::string serverlink;                     // address of the description file
  std::string ChartboostImageLink;            // banner picture of the first promoted game
  std::string ChartboostSecondImageLink;      // banner picture of the second promoted game
  engine::Handle<ui::Image> ChartboostImage;  // shows the downloaded picture
  std::string GameURL;                        // the store link the banner opens; empty until read
  engine::ObjectHandle ChartboostBg;          // the banner panel; inactive while hidden
  bool isImageDownloaded = false;
  bool firstChartboostImageFlag = true;  // true: ChartboostImageLink, false: ChartboostSecondImageLink
  int cont = 0;                          // 1 once the first picture download has finished
  std::vector<std::string> LinksArray;   // the description file's lines, in order

  void start() override;

  void showchartBoost();
  void GoToPlayStore();
  void CloseChartBoost();

 private:
  engine::Sequence ReadDataFromURLFile();
  engine::Sequence DownloadChartBoostImage();
  void set_banner_visible(bool visible) const;
};

}  // namespace hm::game
