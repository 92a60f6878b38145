/*
 * Builds a small UI by hand on a headless world and checks three things against it: what
 * ScreenView reads off the screen, which button choose_button picks for a need, and how BotHands
 * turns that pick into scripted input. The tests create their elements, step the world once and
 * only then refresh the view, because the view is read from that refresh onward. In the last test
 * the hands feed the input source, the next step delivers the input, and the click ends in the
 * Presses component, whose count and last name show what was really pressed.
 */
#include "platform/app/screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/bot_hands.h"
#include "bot/button_choice.h"
#include "bot/screen_view.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace hm::bot {
namespace {

// A button's on_click entry names this component, the operation "Press" and the button's own name,
// so a click has to travel through the registry to be counted here.
struct Presses : engine::Component {
  void Press(const std::string& which) {
    last = which;
    ++count;
  }
  std::string last;
  int count = 0;
};

// A canvas of one unit per pixel on the headless 1280 x 720 screen, buttons placed by hand.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs for each test, but the registry is one shared instance, so the static initialiser
    // registers the types only the first time.
    static const bool registered = [] {
      ui::register_ui_types(engine::Registry::instance());
      engine::Registry::instance().component<Presses>("BotTestPresses").operation("Press", &Presses::Press);
      return true;
    }();
    (void)registered;
    app::Screen::reset();
    auto source = std::make_unique<input::ScriptedInputSource>();
    // The pointer is taken before the move because the input system owns the source afterwards;
    // the fixture only borrows it.
    input = source.get();
    world.add_system<input::InputSystem>(std::move(source));
    world.add_system<ui::UiSystem>();
    canvas = &world.create_object("Canvas").add_component<ui::Canvas>();
    canvas->scale_mode = ui::Canvas::ScaleMode::constant_pixel_size;
    presses = &world.create_object("Presses").add_component<Presses>();
  }

  // A 120 x 40 element at `at` from the centre of its parent; `picture`: it has an image taking taps.
  engine::GameObject& element(const std::string& name, engine::Vec2 at, engine::GameObject* parent = nullptr,
                              const bool picture = true) {
    // The batch lets the size and position be set before the new rect goes live.
    world.begin_batch();
    engine::GameObject& object =
        world.create_object(name, parent != nullptr ? parent : &canvas->game_object());
    auto& rect = object.add_component<ui::UiRect>();
    rect.size_delta = {120, 40};
    rect.set_anchored_position(at);
    world.end_batch();
    if (picture) object.add_component<ui::Image>();
    return object;
  }

  // The label is a child without an image and with its raycast target off, so a tap on the words
  // still lands on the button's own image.
  ui::Button& button(const std::string& name, engine::Vec2 at, const std::string& label = {}) {
    engine::GameObject& object = element(name, at);
    auto& b = object.add_component<ui::Button>();
    b.on_click.push_back({engine::Handle<engine::Component>(presses), "Press", engine::Value(name)});
    if (!label.empty()) {
      auto& text = element(name + "Label", {}, &object, false).add_component<ui::Text>();
      text.raycast_target = false;
      text.set_text(label);
    }
    return b;
  }

  engine::World world;
  input::ScriptedInputSource* input = nullptr;
  ui::Canvas* canvas = nullptr;
  Presses* presses = nullptr;
  ScreenView screen;
};

TEST_F(ScreenTest, ButtonsAreKnownByTheirNameAndTheWordsDrawnOnThem) {
  button("NextButton", {0, 0});
  button("Pause", {0, 100}, "II");
  button("Revive", {200, 0}, "Continue (50 coins)");
  world.step(1.0f / 60.0f);
  screen.refresh();
  ASSERT_EQ(screen.buttons().size(), 3u);
  // The words are the object's name and its label in lower case, joined by a space, and the
  // buttons are listed here in the order they were created.
  EXPECT_EQ(screen.buttons()[2].words, "revive continue (50 coins)");
  EXPECT_TRUE(screen.shows_text("CONTINUE"));

  // "Revive" also carries the word "continue", yet carry_on has to settle on the plain next
  // button. Nothing on this screen answers restart or open_shop, and then the result is null, not
  // the closest match.
  struct Case {
    Need need;
    const char* expected;  // words of the chosen button, or null
  } const cases[] = {
      {Need::carry_on, "nextbutton"},
      {Need::revive, "revive continue (50 coins)"},
      {Need::restart, nullptr},
      {Need::open_shop, nullptr},
  };
  for (const Case& c : cases) {
    const SeenButton* chosen = choose_button(screen, c.need);
    if (c.expected == nullptr) {
      EXPECT_EQ(chosen, nullptr) << static_cast<int>(c.need);
    } else {
      ASSERT_NE(chosen, nullptr) << static_cast<int>(c.need);
      EXPECT_EQ(chosen->words, c.expected);
    }
  }
}

// Each label holds a tempting word, "continue" or "next", but the rest of the button's words rule
// it out. Finding the shop for open_shop afterwards shows that the button was there to be chosen
// and that the refusal came from the need.
TEST_F(ScreenTest, APlainNeedNeverPicksAButtonThatLeavesOrSpends) {
  button("Exit", {0, 0}, "Continue to the main menu");
  button("Shop", {0, 100}, "Next offer");
  world.step(1.0f / 60.0f);
  screen.refresh();
  EXPECT_EQ(choose_button(screen, Need::carry_on), nullptr);
  ASSERT_NE(choose_button(screen, Need::open_shop), nullptr);
}

// The HUD with its shop open and an ad banner's close button beside the panel: leaving the shop takes
// the shop's own close button.
TEST_F(ScreenTest, TheShopIsOpenedByItsButtonAndLeftByItsOwnClose) {
  // Created ahead of the shop's own close button, so a search that took the first "close" would
  // pick the wrong one.
  button("bannerClose", {560, 300}, "CLOSE");
  button("shopButton", {560, 200}, "SHOP");
  button("shopBuy0", {0, 90}, "MEDKIT  150");
  button("shopBuy1", {0, 28}, "AMMO  100");
  button("shopClose", {0, -240}, "CLOSE");
  world.step(1.0f / 60.0f);
  screen.refresh();
  struct Case {
    Need need;
    const char* expected;
  } const cases[] = {
      {Need::open_shop, "shopbutton shop"},   {Need::buy_health, "shopbuy0 medkit  150"},
      {Need::buy_ammo, "shopbuy1 ammo  100"}, {Need::leave_shop, "shopclose close"},
      {Need::carry_on, "bannerclose close"},  // a plain need leaves the shop's buttons alone
  };
  for (const Case& c : cases) {
    const SeenButton* chosen = choose_button(screen, c.need);
    ASSERT_NE(chosen, nullptr) << static_cast<int>(c.need);
    EXPECT_EQ(chosen->words, c.expected);
  }
}

TEST_F(ScreenTest, AButtonUnderAnotherElementOrNotInteractableIsNotReachable) {
  button("Next", {0, 0});
  element("Cover", {0, 0});  // drawn after it, on top
  button("Skip", {0, 200}).interactable = false;
  world.step(1.0f / 60.0f);
  screen.refresh();
  // Both buttons stay in the list; being covered or disabled only clears their reachable flag, and
  // choose_button skips them for that.
  ASSERT_EQ(screen.buttons().size(), 2u);
  EXPECT_FALSE(screen.buttons()[0].reachable);
  EXPECT_FALSE(screen.buttons()[1].reachable);
  EXPECT_EQ(choose_button(screen, Need::carry_on), nullptr);
}

TEST_F(ScreenTest, TheHandsPressAButtonAsATapDoesAndHoldTheSticksTheyAreToldTo) {
  button("Next", {-300, 100});
  world.step(1.0f / 60.0f);
  screen.refresh();
  BotHands hands(*input);
  hands.click(screen.buttons()[0].tap_point);
  // Asked for once, so the stick is held for the next apply only; the second apply, without a new
  // walk call, lets it return to 0.
  hands.walk({0.0f, 1.0f});
  hands.apply();
  EXPECT_TRUE(hands.busy());
  world.step(1.0f / 60.0f);
  EXPECT_EQ(presses->count, 0);  // down, not yet up
  EXPECT_FLOAT_EQ(input::InputSystem::current()->actions().value(input::Action::move).y, 1.0f);
  // A tap needs two applies with a step after each: the first puts the finger down, the second
  // lifts it, and the click comes with the lift.
  hands.apply();
  world.step(1.0f / 60.0f);
  EXPECT_EQ(presses->count, 1);
  EXPECT_EQ(presses->last, "Next");
  EXPECT_FALSE(hands.busy());
  EXPECT_FLOAT_EQ(input::InputSystem::current()->actions().value(input::Action::move).y, 0.0f);
}

}  // namespace
}  // namespace hm::bot
