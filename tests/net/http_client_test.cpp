// Downloads against a real HTTP server on the loopback address, through the frame loop.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "net/loopback_server.h"
#include "platform/engine/world.h"
#include "platform/net/http_system.h"
#include "platform/net/reachability.h"

namespace hm::net {
namespace {

using hm::testing::LoopbackReply;
using hm::testing::LoopbackServer;
using namespace std::chrono_literals;

HttpLimits test_limits() {
  HttpLimits limits;
  limits.connect_timeout_ms = 2000;
  limits.total_timeout_ms = 400;
  limits.max_body_bytes = 4096;
  limits.max_redirects = 2;
  limits.max_picture_side = 16;
  return limits;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_reachability();
    world_.add_system<HttpSystem>(test_limits());
  }
  void TearDown() override { reset_reachability(); }

  // Runs frames until the download ends (at most 5 s of real time); the frames it took.
  int finish(const Download& download) {
    const auto give_up = std::chrono::steady_clock::now() + 5s;
    int frames = 0;
    while (!download.is_done() && std::chrono::steady_clock::now() < give_up) {
      world_.step(1.0f / 60.0f);
      ++frames;
      std::this_thread::sleep_for(1ms);
    }
    return frames;
  }

  std::shared_ptr<Download> fetch(const std::string& url, BodyKind kind = BodyKind::text) {
    std::shared_ptr<Download> started = download(url, kind);
    EXPECT_FALSE(started->is_done()) << "a download never ends in the frame that starts it";
    EXPECT_GE(finish(*started), 1);
    EXPECT_TRUE(started->is_done()) << url;
    return started;
  }

  LoopbackServer server_;
  engine::World world_;
};

struct TextCase {
  const char* name;
  LoopbackReply reply;
  bool succeeds;
  const char* body;
};

TEST_F(HttpClientTest, TextBodiesArriveAsSentAndErrorStatusesFailWithAnEmptyBody) {
  const TextCase cases[] = {
      {"lines", LoopbackReply::ok("com.other.game\nhttps://a\nhttps://b"), true,
       "com.other.game\nhttps://a\nhttps://b"},
      {"final line feed", LoopbackReply::ok("one\ntwo\n"), true, "one\ntwo\n"},
      {"carriage returns kept", LoopbackReply::ok("one\r\ntwo"), true, "one\r\ntwo"},
      {"empty", LoopbackReply::ok(""), true, ""},
      {"not found", LoopbackReply::status_only(404, "missing"), false, ""},
      {"server error", LoopbackReply::status_only(500, "oops"), false, ""},
      {"at the cap", LoopbackReply::ok(std::string(4096, 'x')), true, ""},
      {"over the cap", LoopbackReply::ok(std::string(4097, 'x')), false, ""},
      {"over the cap, length unknown", LoopbackReply::unsized(std::string(9000, 'x')), false, ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("/") + std::to_string(&c - cases);
    server_.reply(path, c.reply);
    const std::shared_ptr<Download> got = fetch(server_.url(path));
    EXPECT_EQ(got->succeeded(), c.succeeds) << got->error();
    if (c.succeeds) {
      EXPECT_EQ(got->text(), c.reply.body);
    } else {
      EXPECT_EQ(got->text(), "");
      EXPECT_FALSE(got->error().empty());
    }
  }
}

TEST_F(HttpClientTest, PicturesDecodeWithinTheirLimitsAndAnythingElseIsAFailedDownload) {
  server_.reply("/icon.png", hm::testing::png_picture(4, 2), "image/png");
  server_.reply("/text.png", "this is no picture", "image/png");
  server_.reply("/huge.png", hm::testing::png_picture(17, 1), "image/png");

  const std::shared_ptr<Download> icon = fetch(server_.url("/icon.png"), BodyKind::picture);
  ASSERT_TRUE(icon->succeeded()) << icon->error();
  ASSERT_NE(icon->picture(), nullptr);
  EXPECT_EQ(icon->picture()->image.width, 4);
  EXPECT_EQ(icon->picture()->image.height, 2);
  EXPECT_FALSE(icon->text().empty());

  for (const char* path : {"/text.png", "/huge.png", "/absent.png"}) {
    SCOPED_TRACE(path);
    const std::shared_ptr<Download> bad = fetch(server_.url(path), BodyKind::picture);
    EXPECT_FALSE(bad->succeeded());
    EXPECT_EQ(bad->text(), "");
    EXPECT_EQ(bad->picture(), nullptr);
  }
}

TEST_F(HttpClientTest, ASlowServerOrAClosedPortEndsInAFailureWhileFramesGoOn) {
  server_.reply("/slow", LoopbackReply::slow("late", 1500ms));
  const std::shared_ptr<Download> slow = download(server_.url("/slow"), BodyKind::text);
  const int frames = finish(*slow);
  EXPECT_TRUE(slow->is_done());
  EXPECT_FALSE(slow->succeeded());
  EXPECT_GT(frames, 5) << "frames kept running while the server was silent";

  const int port = hm::testing::closed_loopback_port();
  const std::shared_ptr<Download> refused =
      fetch("http://127.0.0.1:" + std::to_string(port) + "/links.txt", BodyKind::text);
  EXPECT_FALSE(refused->succeeded());
  EXPECT_EQ(refused->text(), "");
}

TEST_F(HttpClientTest, RedirectsStayOnTheirSchemeAndAreFewInNumber) {
  server_.reply("/final", "arrived");
  server_.reply("/hop", LoopbackReply::redirect(server_.url("/final")));
  server_.reply("/to-https",
                LoopbackReply::redirect("https://127.0.0.1:" + std::to_string(server_.port()) + "/final"));
  server_.reply("/loop", LoopbackReply::redirect(server_.url("/loop")));

  const std::shared_ptr<Download> hop = fetch(server_.url("/hop"));
  EXPECT_TRUE(hop->succeeded()) << hop->error();
  EXPECT_EQ(hop->text(), "arrived");

  for (const char* path : {"/to-https", "/loop"}) {
    SCOPED_TRACE(path);
    const std::shared_ptr<Download> bad = fetch(server_.url(path));
    EXPECT_FALSE(bad->succeeded());
    EXPECT_EQ(bad->text(), "");
  }
  EXPECT_LE(server_.hits("/loop"), 3) << "the first request and at most two redirects";
}

TEST_F(HttpClientTest, AddressesThatAreNotHttpLinksAreRefusedWithoutAnyTransfer) {
  const std::string refused[] = {"",
                                 "ftp://127.0.0.1/x",
                                 "file:///etc/passwd",
                                 "http://",
                                 "market://details?id=x",
                                 "http://127.0.0.1/a b",
                                 "http://127.0.0.1/\n"};
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    const std::shared_ptr<Download> got = fetch(url);
    EXPECT_FALSE(got->succeeded());
    EXPECT_EQ(got->text(), "");
  }
}

TEST_F(HttpClientTest, OfflineNothingIsFetched) {
  server_.reply("/links.txt", "https://a");
  set_internet_reachability(Reachability::not_reachable);
  EXPECT_FALSE(internet_reachable());
  const std::shared_ptr<Download> got = fetch(server_.url("/links.txt"));
  EXPECT_FALSE(got->succeeded());
  EXPECT_EQ(server_.hits("/links.txt"), 0);
}

TEST_F(HttpClientTest, ADownloadNobodyHoldsIsDroppedAndAWorldWithoutNetworkFailsAtOnce) {
  server_.reply("/slow", LoopbackReply::slow("late", 300ms));
  HttpSystem* system = HttpSystem::current();
  ASSERT_NE(system, nullptr);
  download(server_.url("/slow"), BodyKind::text);  // let go of at once
  EXPECT_EQ(system->client().in_flight(), 1u);
  world_.step(1.0f / 60.0f);
  EXPECT_EQ(system->client().in_flight(), 0u);

  engine::World bare;
  const std::shared_ptr<Download> none = download(server_.url("/slow"), BodyKind::text);
  EXPECT_TRUE(none->is_done());
  EXPECT_FALSE(none->succeeded());
}

}  // namespace
}  // namespace hm::net
