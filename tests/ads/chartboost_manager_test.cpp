// The house-ad banner against a loopback HTTP server.

#include <gtest/gtest.h>

#include <string>

#include "ads/ChartboostManager.h"
#include "ads/feed_fixture.h"

namespace hm::game::testing {
namespace {

// Runs the house-ad manager through its whole path: it fetches a text file, splits it at line
// feeds into an app identifier and two links, picks a game, downloads the matching picture and
// shows the banner. An identifier other than this app's selects the first link and picture, this
// app's own selects the second pair. Tests set the server replies and then step frames, waiting on
// log lines or flags because downloads finish in real time. The constant must equal the identifier
// the manager compares with, or the "this app" rows would take the other branch.
constexpr const char* kOwnId = "com.hollowmarch.zombieshooter";

class ChartboostTest : public FeedFixture {
 protected:
  void SetUp() override {
    FeedFixture::SetUp();
    // Both pictures are served by default, so a wrong choice shows up as a hit on the wrong path
    // and not as a failed download. A test can replace a reply later by registering the same path
    // again.
    server.reply("/first.png", hm::testing::png_picture(), "image/png");
    server.reply("/second.png", hm::testing::png_picture(3, 3), "image/png");
    banner = &world.create_object("Banner");
    // Starts hidden, so an active banner proves that the manager showed it.
    banner->set_active(false);
    picture = &make_image("Picture");
    manager = &world.create_object("HouseAd").add_component<ChartboostManager>();
    manager->serverlink = server.url("/house-ad.txt");
    manager->ChartboostImageLink = server.url("/first.png");
    manager->ChartboostSecondImageLink = server.url("/second.png");
    manager->ChartboostImage = picture;
    manager->ChartboostBg = engine::ObjectHandle(banner);
  }
  // The sum lets a test check in one step that the expected picture was fetched and the other one
  // was not.
  int picture_hits() { return server.hits("/first.png") + server.hits("/second.png"); }

  engine::GameObject* banner = nullptr;
  ui::Image* picture = nullptr;
  ChartboostManager* manager = nullptr;
};

// The log writes a carriage return from a download as a visible "\r".
std::string as_logged(std::string line) {
  // Each replacement turns one character into two, so the search resumes two places on, just after
  // the inserted backslash and "r".
  for (std::size_t at = line.find('\r'); at != std::string::npos; at = line.find('\r', at + 2)) {
    line.replace(at, 1, "\\r");
  }
  return line;
}

struct DescriptionCase {
  const char* name;
  std::string file;
  const char* line;      // the comparison's log line
  const char* game_url;  // null: left unset, no picture download
  const char* picture;   // the picture fetched
};

class DescriptionFile : public ChartboostTest, public ::testing::WithParamInterface<DescriptionCase> {};

// Rows with a picture wait for the finished download and check link, flag, banner and hit counts.
// The row without one can wait only for the comparison's log line, as nothing is downloaded
// afterwards.
TEST_P(DescriptionFile, PicksTheGameThatIsNotThisApp) {
  const DescriptionCase& c = GetParam();
  server.reply("/house-ad.txt", c.file);
  frame();
  if (c.picture != nullptr) {
    ASSERT_TRUE(run_until([&] { return manager->isImageDownloaded; }));
    EXPECT_EQ(manager->GameURL, c.game_url);
    // One hit on the expected path and one in total together show that the other picture was left
    // alone.
    EXPECT_EQ(server.hits(c.picture), 1);
    EXPECT_EQ(picture_hits(), 1);
    EXPECT_EQ(manager->firstChartboostImageFlag, std::string(c.picture) == "/first.png");
    EXPECT_EQ(lines(as_logged(std::string("Chartboost url ") + c.game_url)), 1);
    // The first finished download shows the banner once by itself.
    EXPECT_TRUE(banner->active_self());
    EXPECT_EQ(manager->cont, 1);
    EXPECT_NE(picture->picture(), nullptr);
  } else {
    ASSERT_TRUE(run_until([&] { return lines(c.line) == 1; }));
    // Gives a picture download that should not happen time to reach the server before its absence
    // is checked.
    run_game_seconds(0.2f);
    EXPECT_EQ(manager->GameURL, "");
    EXPECT_EQ(picture_hits(), 0);
  }
  EXPECT_EQ(lines(c.line), 1);
}

// The number of pieces decides the outcome. Identifier, link and a final line feed split into
// three pieces, the last one empty, so the second picture is fetched with an empty link. Without
// that line feed there are two pieces, no second link exists and the choice stops after the
// comparison. Carriage returns are not stripped: this app's identifier followed by one no longer
// matches, and the first link keeps its own.
INSTANTIATE_TEST_SUITE_P(
    Files, DescriptionFile,
    ::testing::Values(
        DescriptionCase{"another game first",
                        "com.other.game\nhttps://store.test/one\nhttps://store.test/two",
                        "Both ids are different", "https://store.test/one", "/first.png"},
        DescriptionCase{"this app first",
                        std::string(kOwnId) + "\nhttps://store.test/one\nhttps://store.test/two",
                        "Both ids are same", "https://store.test/two", "/second.png"},
        DescriptionCase{"two lines and a final line feed", std::string(kOwnId) + "\nhttps://store.test/one\n",
                        "Both ids are same", "", "/second.png"},
        DescriptionCase{"a carriage return stays in the identifier",
                        std::string(kOwnId) + "\r\nhttps://store.test/one\r\nx", "Both ids are different",
                        "https://store.test/one\r", "/first.png"},
        DescriptionCase{"too short for this app", std::string(kOwnId) + "\nhttps://store.test/one",
                        "Both ids are same", nullptr, nullptr}));

class UnreadableDescription : public ChartboostTest, public ::testing::WithParamInterface<const char*> {};

// An empty body and a missing file count as the same failure: no success line, no link, no picture
// request, and the first-picture flag stays true.
TEST_P(UnreadableDescription, StartsNoPictureDownload) {
  if (GetParam() != nullptr) server.reply("/house-ad.txt", GetParam());  // null: not found
  frame();
  ASSERT_TRUE(run_until([&] { return lines("Download failed") == 1; }));
  run_game_seconds(0.2f);
  EXPECT_EQ(lines("File Read Successfully from server"), 0);
  EXPECT_EQ(manager->GameURL, "");
  EXPECT_TRUE(manager->firstChartboostImageFlag);
  EXPECT_EQ(picture_hits(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bodies, UnreadableDescription, ::testing::Values("", nullptr));

// The first failure still triggers the automatic show, which finds no picture, logs "Image is not
// downloaded" and starts one more download. The second failure triggers nothing, so the path ends
// with two hits and two failure lines.
TEST_F(ChartboostTest, AFailedPictureRetriesOnceThroughTheAutomaticShowAndThenStops) {
  server.reply("/house-ad.txt", "com.other.game\nhttps://store.test/one\nhttps://store.test/two");
  // Replaces the picture registered in `SetUp`. The request itself succeeds and the body cannot be
  // decoded, which must count as a failed download.
  server.reply("/first.png", "not a picture", "image/png");
  frame();
  ASSERT_TRUE(run_until([&] { return lines("Download failed") == 2; }));
  // Leaves room for a third attempt, which the counts below would reveal.
  run_game_seconds(0.5f);
  EXPECT_EQ(lines("Download failed"), 2);
  EXPECT_EQ(lines("Image is not downloaded"), 1);
  EXPECT_EQ(server.hits("/first.png"), 2);
  EXPECT_FALSE(manager->isImageDownloaded);
  EXPECT_FALSE(banner->active_self());
  EXPECT_EQ(picture->picture(), nullptr);
}

// Neither the file nor a picture is asked for while the network is unreachable, although the log
// still reports a failed download.
TEST_F(ChartboostTest, OfflineNothingIsFetchedAndTheBannerNeverShows) {
  net::set_internet_reachability(net::Reachability::not_reachable);
  server.reply("/house-ad.txt", "com.other.game\nhttps://store.test/one\nhttps://store.test/two");
  manager->showchartBoost();  // as the menu's start does
  frame();
  run_game_seconds(0.5f);
  EXPECT_EQ(info_lines(), (std::vector<std::string>{"show chartboost", "internet is not available",
                                                    "internet is not available for images downloading",
                                                    "Download File Data process", "Download failed"}));
  EXPECT_EQ(server.hits("/house-ad.txt"), 0);
  // Pretends that a picture has arrived, to show that being offline alone is enough to keep the
  // banner hidden.
  manager->isImageDownloaded = true;
  manager->showchartBoost();
  EXPECT_FALSE(banner->active_self());
}

TEST_F(ChartboostTest, TheBannerShowsAgainWithoutADownloadAndOnlyTheStoreButtonOpensTheLink) {
  server.reply("/house-ad.txt", "com.other.game\nhttps://store.test/one\nhttps://store.test/two");
  manager->showchartBoost();  // before any picture: a download of the first picture starts at once
  frame();
  // Two hits are expected: one from the early call above, one from the sequence that reads the
  // file. Waiting for both successes keeps a late download from showing the banner again after it
  // is closed below.
  ASSERT_TRUE(run_until([&] { return picture_hits() == 2 && lines("Download Succeed") == 2; }));
  EXPECT_TRUE(banner->active_self());

  manager->CloseChartBoost();
  EXPECT_FALSE(banner->active_self());
  EXPECT_TRUE(opened().empty());
  manager->showchartBoost();
  EXPECT_TRUE(banner->active_self());
  // The store button hides the banner and opens the chosen link; closing it, as above, hides it
  // without opening anything.
  manager->GoToPlayStore();
  EXPECT_FALSE(banner->active_self());
  EXPECT_EQ(opened(), std::vector<std::string>{"https://store.test/one"});
  run_game_seconds(0.2f);
  EXPECT_EQ(picture_hits(), 2);
}

// No frame has run, so there is no link yet, and the button must not hand an empty one to the
// opener.
TEST_F(ChartboostTest, TheStoreButtonBeforeTheFileWasReadOpensNothing) {
  manager->GoToPlayStore();
  EXPECT_TRUE(opened().empty());
}

}  // namespace
}  // namespace hm::game::testing
