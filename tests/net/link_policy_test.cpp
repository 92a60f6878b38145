#include "platform/net/link_policy.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/net/open_url_hook.h"

namespace hm::net {
namespace {

TEST(LinkPolicy, OnlyWebLinksWithAHostAndStoreLinksToAnApplicationOpen) {
  const struct {
    std::string url;
    bool openable;
  } cases[] = {
      {"market://details?id=com.example.game", true},
      {"https://example.com/games", true},
      {"HTTP://example.com", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"https://example.com/\"quoted\"", false},
      {"", false},
      {"https://example.com/" + std::string(kMaxLinkLength, 'a'), false},
      {"https://good.com@evil.com", false},
      {"https://user:secret@example.com/", false},
      {"https:///etc/passwd", false},
      {"https://example.com/\u202Egnp.exe", false},
      {"https://example.com/a\u2028b", false},
      {"https://example.com/\xC0\xAF", false},
      {"https://example.com/caf\u00E9", true},
      {"market://details?id=com.hollowmarch.zombieshooter", true},
      {"market://details?id=com.example.game&referrer=x", false},
      {"market://details?id=", false},
      {"market://details?id=com..game", false},
      {"market://search?q=zombies", false},
      {"market:anything", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_openable_link(c.url), c.openable) << c.url.substr(0, 60);
}

TEST(LinkPolicy, AStoreLinkBecomesItsWebPageForABrowser) {
  EXPECT_EQ(browser_link("market://details?id=com.example.game"),
            "https://play.google.com/store/apps/details?id=com.example.game");
  EXPECT_EQ(browser_link("https://example.com/x"), "https://example.com/x");
}

std::string g_opened;
bool record(std::string_view url) {
  g_opened = std::string(url);
  return true;
}

TEST(OpenUrl, ChecksThenHandsTheLinkToTheInstalledHandler) {
  engine::Log::set_stderr_enabled(false);
  engine::Log::clear_capture();
  EXPECT_FALSE(open_url("market://details?id=game")) << "no handler installed";
  EXPECT_TRUE(engine::Log::contains("Link not opened (no browser in this run): market://details?id=game"));

  open_url_handler() = &record;
  EXPECT_TRUE(open_url("market://details?id=game"));
  EXPECT_EQ(g_opened, "market://details?id=game");
  g_opened.clear();
  EXPECT_FALSE(open_url("file:///etc/passwd"));
  EXPECT_EQ(g_opened, "") << "a refused link never reaches the handler";
  EXPECT_TRUE(engine::Log::contains("Link refused: it is not an http, https or store link"));
  open_url_handler() = nullptr;
  engine::Log::set_stderr_enabled(true);
}

}  // namespace
}  // namespace hm::net
