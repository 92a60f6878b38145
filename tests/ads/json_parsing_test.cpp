// The more-games strip against a loopback HTTP server.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/Credentials.h"
#include "ads/feed_fixture.h"
#include "ads/jsonParsing.h"

namespace hm::game::testing {
namespace {

// Exercises the more-games strip, which downloads a list of pictures and a text file of links,
// shows itself once its pictures have arrived and then changes the icon on show every four
// seconds. `GenaricURL` follows the icon, and `ShowGame` opens whatever it holds. `build` sets up
// the objects and picture replies, and the following frames start the downloads, so replies that
// differ must be registered before those frames. Without pictures, an online strip keeps retrying,
// and that retry reads the links as JSON through `Credentials`, whose parser is tested on its own
// at the end.
class MoreGamesTest : public FeedFixture {
 protected:
  // A strip of `widgets` icons with `pictures` picture addresses, icon k at "/icon-k.png".
  void build(const int pictures, const int widgets) {
    // `pictures` and `widgets` may differ, which lets a test give the strip more downloads than
    // icons to put them in.
    strip = &world.create_object("Strip");
    strip->set_active(false);
    for (int k = 0; k < widgets; ++k) icons.push_back(&make_image("Icon" + std::to_string(k), strip));
    feed = &world.create_object("MoreGames").add_component<jsonParsing>();
    feed->ServerUrlForLinks = server.url("/links.txt");
    for (int k = 0; k < pictures; ++k) {
      const std::string path = "/icon-" + std::to_string(k) + ".png";
      server.reply(path, hm::testing::png_picture(), "image/png");
      // The position in this list pairs a picture with the widget of the same index, so the order
      // of both loops matters.
      feed->GameImagesURLs.push_back(server.url(path));
    }
    for (ui::Image* icon : icons) feed->GameImageArray.emplace_back(icon);
    feed->IconObject = engine::ObjectHandle(strip);
  }
  // The icon shown, or -1 when none is.
  int shown_icon() const {
    // More than one active icon gives -2, so an overlap cannot pass for a valid index. The strip's
    // own state plays no part, as only each icon's own flag is read.
    int shown = -1;
    for (std::size_t i = 0; i < icons.size(); ++i) {
      if (icons[i]->game_object().active_self()) shown = shown == -1 ? static_cast<int>(i) : -2;
    }
    return shown;
  }

  engine::GameObject* strip = nullptr;
  std::vector<ui::Image*> icons;
  jsonParsing* feed = nullptr;
};

TEST_F(MoreGamesTest, IconsChangeEveryFourSecondsOverTheFirstThreeAndATapOpensTheIconOnShow) {
  server.reply("/links.txt",
               "https://store.test/1\nhttps://store.test/2\nhttps://store.test/3\nhttps://store.test/4\n"
               "https://store.test/5");
  build(5, 5);
  frame();
  // Downloads take real time, so the cycle is timed from the moment the strip appears and not from
  // the first frame.
  ASSERT_TRUE(run_until([&] { return strip->active_self(); }));
  EXPECT_EQ(feed->imagesCont, 5);
  EXPECT_EQ(feed->LinksArray.size(), 5u);
  EXPECT_EQ(lines("show icon"), 1);

  // The first entry is the icon shown with the strip; six waits of four seconds add six more,
  // giving 0, 1, 2, 0, 1, 2, 0. Icons 3 and 4 never get a turn although their pictures and links
  // are there.
  std::vector<int> order{shown_icon()};
  std::vector<std::string> links{feed->GenaricURL};
  for (int step = 0; step < 6; ++step) {
    run_game_seconds(4.0f);
    order.push_back(shown_icon());
    links.push_back(feed->GenaricURL);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(links[2], "https://store.test/3");
  EXPECT_EQ(lines("ChangeGame4") + lines("ChangeGame5"), 0);

  // After two full rounds the first icon is on show again, so the tap must open the first link.
  feed->ShowGame();
  EXPECT_EQ(opened(), std::vector<std::string>{"https://store.test/1"});
  EXPECT_EQ(lines("GenaricURLhttps://store.test/1"), 1);
}

TEST_F(MoreGamesTest, AShortLinkListStopsTheCycleAtTheMissingLinkAndAFinalLineFeedAddsAnEmptyLink) {
  server.reply("/links.txt", "https://store.test/1\n");
  build(3, 3);
  feed->ShowGame();  // before the cycle: there is no game on show to open
  EXPECT_TRUE(opened().empty());
  frame();
  // Links and pictures are separate downloads, so both conditions are awaited before the timing
  // starts.
  ASSERT_TRUE(run_until([&] { return strip->active_self() && feed->LinksArray.size() == 2; }));
  EXPECT_EQ(feed->LinksArray, (std::vector<std::string>{"https://store.test/1", ""}));
  // Covers two changes. At 4 s the second icon appears with the empty piece after the line feed as
  // its link; at 8 s the third change logs its line, finds no third link and leaves the second
  // icon in place.
  run_game_seconds(8.5f);
  // Icon 2 shows with the empty link; icon 3 has no link, so the chain stops there.
  EXPECT_EQ(shown_icon(), 1);
  EXPECT_EQ(feed->GenaricURL, "");
  EXPECT_EQ(lines("ChangeGame3"), 1);
  // A chain that was still running would have logged the third change again within these two
  // periods.
  run_game_seconds(8.0f);
  EXPECT_EQ(lines("ChangeGame3"), 1);
  EXPECT_TRUE(strip->active_self());
}

TEST_F(MoreGamesTest, OfflineEverythingFailsQuietlyAndTheStripStaysHidden) {
  net::set_internet_reachability(net::Reachability::not_reachable);
  build(2, 2);
  feed->showIcons();  // as the menu's start does
  frame();
  run_game_seconds(1.0f);
  // The direct call writes the first line. The first frame's sequence writes the rest: one failure
  // for the link file, one for each of the two pictures, and the repeated closing line when it
  // ends with none.
  EXPECT_EQ(info_lines(),
            (std::vector<std::string>{
                "net not available and iamges not downloaded", "start from json parsing",
                "internet is not available for images downloading", "Download File Data process",
                "Download image process", "Download failed", "Download failed", "Download image process",
                "Download failed", "net not available and iamges not downloaded"}));
  EXPECT_FALSE(strip->active_self());
  EXPECT_EQ(server.hits("/links.txt") + server.hits("/icon-0.png"), 0);
}

TEST_F(MoreGamesTest, OfflineWithPicturesAlreadyHereTheStripShowsAndOnlyOnlineCanHideIt) {
  server.reply("/links.txt", "https://store.test/1\nhttps://store.test/2");
  build(2, 2);
  frame();
  ASSERT_TRUE(run_until([&] { return feed->imagesCont == 2; }));
  // Hidden by hand, so that an active strip afterwards can only come from the offline `showIcons`
  // call.
  strip->set_active(false);
  net::set_internet_reachability(net::Reachability::not_reachable);
  feed->showIcons();
  EXPECT_EQ(lines("net not available but images are downloaded"), 1);
  EXPECT_TRUE(strip->active_self());
  feed->HideIcons();
  EXPECT_TRUE(strip->active_self());
  // Carrier data counts as online, so the same `HideIcons` call that did nothing before now hides
  // the strip.
  net::set_internet_reachability(net::Reachability::via_carrier_data);
  feed->HideIcons();
  EXPECT_FALSE(strip->active_self());
}

TEST_F(MoreGamesTest, OnlineWithoutPicturesAtMostOneRetryIsPendingAtATime) {
  build(1, 1);
  // Must come after `build`, which registers a valid picture for the same path.
  server.reply("/icon-0.png", "not a picture", "image/png");
  feed->showIcons();  // the menu's start: a retry begins before the first frame's own sequence
  run_game_seconds(35.0f);
  ASSERT_TRUE(run_until([&] { return server.hits("/icon-0.png") >= 5; }));
  run_game_seconds(0.5f);
  // The menu's retry and the first frame's sequence, then one retry at 10, 20 and 30 s: no pile-up.
  EXPECT_EQ(server.hits("/icon-0.png"), 5);
  EXPECT_FALSE(strip->active_self());
  EXPECT_EQ(feed->imagesCont, 0);
}

// The counter reaches 2 although one widget exists. The first picture is still placed, but the
// sequence ends before the strip is shown.
TEST_F(MoreGamesTest, ADownloadedPictureWithoutAWidgetIsCountedAndEndsThatSequence) {
  server.reply("/links.txt", "https://store.test/1");
  build(2, 1);
  frame();
  ASSERT_TRUE(run_until([&] { return feed->imagesCont == 2; }));
  run_game_seconds(0.5f);
  EXPECT_EQ(lines("show icon"), 0);
  EXPECT_FALSE(strip->active_self());
  EXPECT_NE(icons[0]->picture(), nullptr);
}

// With no pictures configured, the early `showIcons` call goes straight to the retry. The missing
// second member and the numeric third are both logged as empty text, and the stored second address
// stays empty.
TEST_F(MoreGamesTest, TheRetryRereadsTheLinksAsJsonAndKeepsThem) {
  server.reply("/links.txt", R"({"Gameurl1": "https://store.test/a", "Gameurl3": 7})");
  build(0, 0);
  feed->showIcons();
  ASSERT_TRUE(run_until([&] { return lines("Url1 from server ishttps://store.test/a") == 1; }));
  EXPECT_EQ(feed->Game1UrlWithoutInternet, "https://store.test/a");
  EXPECT_EQ(lines("Url2 from server is"), 1);
  EXPECT_EQ(lines("Url3 from server is"), 1);
  EXPECT_EQ(feed->Game2UrlWithoutInternet, "");
}

TEST(Credentials, ReadsTheThreeTextMembersOfAJsonObjectAndNothingElse) {
  const std::optional<Credentials> full =
      Credentials::parse(R"({"Gameurl1": "a", "Gameurl2": "b", "Gameurl3": "c", "other": 1})");
  ASSERT_TRUE(full.has_value());
  EXPECT_EQ(full->Gameurl1, "a");
  EXPECT_EQ(full->Gameurl2, "b");
  EXPECT_EQ(full->Gameurl3, "c");

  // A null, a missing member and an array each leave their field unset without making the parse
  // fail.
  const std::optional<Credentials> partial = Credentials::parse(R"({"Gameurl2": null, "Gameurl3": ["c"]})");
  ASSERT_TRUE(partial.has_value());
  EXPECT_FALSE(partial->Gameurl1 || partial->Gameurl2 || partial->Gameurl3);

  // Anything but a complete JSON object is rejected as a whole, including the plain list of links
  // that the strip otherwise reads.
  for (const char* body : {"https://store.test/1\nhttps://store.test/2", "[1, 2]", "\"text\"", "{", ""}) {
    EXPECT_FALSE(Credentials::parse(body).has_value()) << body;
  }
}

}  // namespace
}  // namespace hm::game::testing
