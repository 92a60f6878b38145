#pragma once
// The main menu's more-games strip: it downloads a list of store links (one per line) and the
// icon pictures, shows the strip once a picture is there and cycles the first three icons every
// 4 seconds; a tap opens the store page of the icon on show. Online with no picture yet it retries
// every 10 seconds, with at most one retry pending at a time.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"
#include "platform/ui/image.h"

namespace hm::game {

class jsonParsing : public engine::Component {
 public:
  std::string ServerUrlForLinks;        // address of the link list
  std::vector<std::string> LinksArray;  // store links in file order; every read appends
  // Links kept by the JSON re-read; nothing reads them.
  std::string Game1UrlWithoutInternet;
  std::string Game2UrlWithoutInternet;
  std::string Game3UrlWithoutInternet;
  std::string Game4UrlWithoutInternet;
  std::string Game5UrlWithoutInternet;
  std::vector<std::string> GameImagesURLs;                // picture of icon k at position k
  std::vector<engine::Handle<ui::Image>> GameImageArray;  // widget of icon k at position k
  engine::ObjectHandle IconObject;                        // the strip; inactive until shown
  std::string GenaricURL;                                 // the store link of the icon on show
  int imagesCont = 0;                                     // successful picture downloads so far

  void start() override;

  void showIcons();
  void ShowGame();
  void HideIcons();
  void DownloadImagesHandler();

  // The steps of the icon cycle, run by delayed calls by name.
  void ChangeGame1();
  void ChangeGame2();
  void ChangeGame3();
  void ChangeGame4();
  void ChangeGame5();

 private:
  engine::Sequence ReadDataFromURLForTextFile();
  engine::Sequence ReadCredentials();
  engine::Sequence DownloadImages(bool retry);
  void EnableDisableImages(int EnableIndex) const;
  void show_strip();
  // One step of the cycle: its log line, the link and icon of `position`, the next step in 4 s.
  void change_game(const char* name, std::size_t position, const char* next);

  engine::SequenceId retry_sequence_ = 0;  // the picture sequence of the pending retry, if any
};

}  // namespace hm::game
