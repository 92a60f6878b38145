#include "bot/button_choice.h"

#include <span>
#include <string_view>

namespace hm::bot {
namespace {

// Words per need, in order of preference; static so the views outlive the call.
constexpr std::string_view kCarryOn[] = {"next", "continue", "ok", "skip", "close", "done", "tap"};
constexpr std::string_view kRevive[] = {"continue", "revive", "coin"};
constexpr std::string_view kRestart[] = {"restart", "retry", "again"};
constexpr std::string_view kOpenShop[] = {"shop", "store"};
constexpr std::string_view kBuyHealth[] = {"health", "medkit", "heal"};
constexpr std::string_view kBuyAmmo[] = {"ammo", "bullet"};
constexpr std::string_view kLeaveShop[] = {"close", "back", "resume"};

// Words on buttons that a bot carrying on must leave alone: they quit, open menus or pages, reset
// the save, or spend coins on what it did not come for.
constexpr std::string_view kNeverForPlainNeeds[] = {
    "pause",   "menu", "exit", "quit", "home",   "reset", "rate",         "facebook",
    "youtube", "more", "shop", "buy",  "unlock", "give",  "invulnerable", "setting"};

std::span<const std::string_view> words_for(const Need need) {
  switch (need) {
    case Need::carry_on:
      return kCarryOn;
    case Need::revive:
      return kRevive;
    case Need::restart:
      return kRestart;
    case Need::open_shop:
      return kOpenShop;
    case Need::buy_health:
      return kBuyHealth;
    case Need::buy_ammo:
      return kBuyAmmo;
    case Need::leave_shop:
      return kLeaveShop;
  }
  return {};
}

bool plain(const Need need) {
  return need == Need::carry_on || need == Need::revive || need == Need::restart;
}

bool forbidden(const SeenButton& button) {
  for (const std::string_view word : kNeverForPlainNeeds) {
    if (button.words.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

const SeenButton* choose_button(const ScreenView& screen, const Need need) {
  // Leaving the shop, its own close button comes before any other on show (the HUD has a close
  // button of its own, beside the shop's).
  for (const bool shop_only : {need == Need::leave_shop, false}) {
    for (const std::string_view word : words_for(need)) {
      for (const SeenButton& button : screen.buttons()) {
        if (!button.reachable || button.words.find(word) == std::string::npos) continue;
        if (plain(need) && forbidden(button)) continue;
        if (shop_only && button.words.find("shop") == std::string::npos) continue;
        return &button;
      }
    }
  }
  return nullptr;
}

}  // namespace hm::bot
