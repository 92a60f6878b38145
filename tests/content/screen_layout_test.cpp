// What the player sees stays readable at every resolution the settings offer: on the main menu, at
// a level's start, at the tutorial's hints later in level 0 and on the panels a player meets, nothing
// drawn lies under the ad banner along the top or partly off the screen, and no two pieces of the
// layout cover each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "level/OffScreenEnemyPointer.h"
#include "level/zombiecontroller.h"
#include "main/game_setup.h"
#include "platform/adservices/ad_placeholder.h"
#include "platform/app/screen.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/world.h"
#include "platform/fps/player_vitals.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_pointer_router.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scene_walk.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/pref_keys.h"
#include "ui/GamePlayHud.h"
#include "ui/MoveUiElemetToCorners.h"

namespace hm {
namespace {

struct Placed {
  std::string name;
  ui::ScreenRect rect;
  const engine::GameObject* object;
};

bool is_or_holds(const engine::GameObject& holder, const engine::GameObject* object) {
  for (; object != nullptr; object = object->transform().parent().get()) {
    if (object == &holder) return true;
  }
  return false;
}

// Pieces laid over others on purpose: the coin that flies to the coin counter lands on the
// counter's icon, and the edge arrow runs along the screen's edge over what it is not told to keep
// clear of.
bool may_cover(const Placed& a, const Placed& b) {
  const auto* move = a.object->get_component<game::MoveUiElemetToCorners>();
  if (move != nullptr && move->targetPosition.get() == b.object) return true;
  const auto* arrow = a.object->get_component<game::OffScreenEnemyPointer>();
  if (arrow == nullptr) return false;
  return std::none_of(
      arrow->keepClearOf.begin(), arrow->keepClearOf.end(), [&](const engine::ObjectHandle& piece) {
        return piece.get() != nullptr && piece->active_in_hierarchy() && is_or_holds(*b.object, piece.get());
      });
}

bool draws_something(const engine::GameObject& object) {
  if (!object.active_in_hierarchy()) return false;
  if (const auto* image = object.get_component<ui::Image>();
      image != nullptr && image->enabled() && image->color.a > 0.01f) {
    return true;
  }
  if (const auto* text = object.get_component<ui::Text>();
      text != nullptr && text->enabled() && !text->text().empty()) {
    return true;
  }
  for (std::size_t i = 0; i < object.transform().child_count(); ++i) {
    if (const engine::GameObject* child = object.transform().child(i);
        child != nullptr && draws_something(*child))
      return true;
  }
  return false;
}

bool off_the_screen(const ui::ScreenRect& rect) {
  return rect.max().x <= 0.0f || rect.max().y <= 0.0f ||
         rect.min.x >= static_cast<float>(app::Screen::width()) ||
         rect.min.y >= static_cast<float>(app::Screen::height());
}

bool is_backdrop(const ui::ScreenRect& rect) {
  const float screen_area =
      static_cast<float>(app::Screen::width()) * static_cast<float>(app::Screen::height());
  return rect.size.x * rect.size.y >= 0.5f * screen_area;
}

// The pieces of a layout, in drawing order: the first objects below the canvas that have a rectangle,
// whole with what they hold. A piece that covers most of the screen is a backdrop or a panel, laid
// over on purpose: what it holds are pieces of their own, and what was drawn before a panel is
// under it.
// Pieces wholly off the screen are parked there (the flying coin at rest).
void collect_pieces(const engine::GameObject& object, std::vector<Placed>& out) {
  for (std::size_t i = 0; i < object.transform().child_count(); ++i) {
    const engine::GameObject* child = object.transform().child(i);
    if (child == nullptr || !child->active_in_hierarchy()) continue;
    const auto* rect = child->get_component<ui::UiRect>();
    if (rect == nullptr) {
      collect_pieces(*child, out);
      continue;
    }
    const ui::ScreenRect screen = rect->screen_rect();
    if (off_the_screen(screen) || !draws_something(*child)) continue;
    if (is_backdrop(screen)) {
      // A panel (a backdrop that holds pieces) hides what lies under it; a bare tint (the fade's
      // blink) does not.
      std::vector<Placed> held;
      collect_pieces(*child, held);
      if (!held.empty()) out = std::move(held);
      continue;
    }
    out.push_back({child->name(), screen, child});
  }
}

float overlap(const float a0, const float a1, const float b0, const float b1) {
  return std::min(a1, b1) - std::max(a0, b0);
}

// Two pieces may touch edges but not cover each other by more than a pixel.
bool covers(const ui::ScreenRect& a, const ui::ScreenRect& b) {
  return overlap(a.min.x, a.max().x, b.min.x, b.max().x) > 1.0f &&
         overlap(a.min.y, a.max().y, b.min.y, b.max().y) > 1.0f;
}

struct Screen {
  int width;
  int height;
};

// The sizes the resolution settings give for a 1280 x 720 and a 1920 x 1080 display (full, / 1.5
// and x 0.5), and a 4:3 screen.
constexpr Screen kScreens[] = {{1280, 720}, {853, 480}, {640, 360},  {1920, 1080},
                               {1280, 853}, {960, 540}, {1024, 768}, {512, 384}};

// What the player has just met: a level's start, a tutorial hint later in level 0, or a panel.
enum class Moment {
  start,
  swipe_hint,
  swipe_back,
  trainer,
  aiming,
  rate,
  pause,
  shop,
  failed,
  wasted,
  complete
};

struct Layout {
  const char* scene;
  int level;
  Moment moment;
  const char* shown;  // what the moment puts on the screen (a path of names), checked to be there
};
constexpr Layout kLayouts[] = {
    {"MainMenu", 0, Moment::start, "Canvas"},
    {"GamePlay", 0, Moment::start, "Canvas/ChatWindow"},
    {"GamePlay", 3, Moment::start, "Canvas/ChatWindow"},
    {"Gameplay_2", 7, Moment::start, "Canvas/ChatWindow"},
    {"Gameplay_3", 9, Moment::start, "Canvas/ChatWindow"},
    {"Gameplay_4", 16, Moment::start, "Canvas/ChatWindow"},
    {"GamePlay", 0, Moment::swipe_hint, "Canvas/SwipeRight"},
    {"GamePlay", 0, Moment::swipe_back, "Canvas/SwipeLeft"},
    {"GamePlay", 0, Moment::trainer, "Canvas/TrainerHint"},
    {"GamePlay", 0, Moment::aiming, "Canvas/TutorialText/CloseTutorial"},
    {"GamePlay", 6, Moment::rate, "Canvas/RatePanel"},
    {"Gameplay_4", 13, Moment::rate, "Canvas/RatePanel"},
    {"GamePlay", 2, Moment::pause, "Canvas/pausePanel"},
    {"Gameplay_2", 7, Moment::shop, "Canvas/shopPanel"},
    {"GamePlay", 2, Moment::failed, "Canvas/levelFailed"},
    {"Gameplay_3", 10, Moment::wasted, "Canvas/wasted"},
    {"GamePlay", 6, Moment::complete, "Canvas/levelComplete"},
};

void PrintTo(const Layout& layout, std::ostream* out) {
  *out << layout.scene << " level " << layout.level << ", " << layout.shown;
}

void run_seconds(engine::World& world, const float seconds) {
  for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) world.step(1.0f / 60.0f);
}

// The player walks into the trigger at `path`, as the physics would tell it.
void walk_into(engine::World& world, const char* path) {
  engine::GameObject* volume = world.find(path);
  engine::GameObject* player = world.find_with_tag("Player");
  ASSERT_NE(volume, nullptr) << path;
  ASSERT_NE(player, nullptr);
  engine::Contact contact;
  contact.object = player->handle();
  for (const auto& component : volume->components()) {
    if (component->is_active_and_enabled()) component->on_trigger_enter(contact);
  }
}

void press(engine::World& world, const char* path) {
  engine::GameObject* object = world.find(path);
  ASSERT_NE(object, nullptr) << path;
  ASSERT_NE(object->get_component<ui::Button>(), nullptr) << path;
  EXPECT_TRUE(object->get_component<ui::Button>()->press()) << path;
}

void bring_about(engine::World& world, const Moment moment) {
  game::GamePlayHud* hud = world.find_first_of_type<game::GamePlayHud>();
  switch (moment) {
    case Moment::start:
    case Moment::rate:
      return;
    case Moment::swipe_hint:
    case Moment::swipe_back:
      walk_into(world, "Level_00/SwipeTutorial");
      run_seconds(world, 3.2f);  // the swipe hint comes 3 s after the text
      if (moment == Moment::swipe_back) world.find_first_of_type<game::zombiecontroller>()->show_swipe_left();
      return;
    case Moment::trainer:
      walk_into(world, "Level_00/TrainerZone");
      run_seconds(world, 0.5f);
      return;
    case Moment::aiming:
      walk_into(world, "Level_00/AimingTutorial");
      run_seconds(world, 1.5f);  // the game stands still a second later
      return;
    case Moment::pause:
      press(world, "Canvas/pauseButton");
      world.step(1.0f / 60.0f);
      return;
    case Moment::shop:
      press(world, "Canvas/shopButton");
      world.step(1.0f / 60.0f);
      return;
    case Moment::failed:
      world.find_first_of_type<fps::PlayerVitals>()->apply_damage(100000.0f);
      run_seconds(world, 4.0f);  // the fade out, then the panel
      return;
    case Moment::wasted:
      ASSERT_NE(hud, nullptr);
      hud->WastedSetActive();
      world.step(1.0f / 60.0f);
      return;
    case Moment::complete:
      ASSERT_NE(hud, nullptr);
      hud->levelcomplete();
      world.step(1.0f / 60.0f);
      return;
  }
}

// A panel that is up covers the HUD: a click where the shop button shows must not open the shop
// through it. Without a panel the same click opens it, which shows the click lands where it should.
bool covered_by_a_panel(const Moment moment) {
  return moment == Moment::pause || moment == Moment::failed || moment == Moment::wasted ||
         moment == Moment::complete;
}

void expect_the_shop_button_answers_only_without_a_panel(engine::World& world, const Moment moment) {
  engine::GameObject* button = world.find("Canvas/shopButton");
  engine::GameObject* shop = world.find("Canvas/shopPanel");
  if (button == nullptr || shop == nullptr || moment == Moment::shop) return;  // no shop, or open
  ASSERT_FALSE(shop->active_in_hierarchy());
  const ui::ScreenRect rect = button->get_component<ui::UiRect>()->screen_rect();
  const engine::Vec2 centre = rect.min + rect.size * 0.5f;
  ui::UiSceneWalk walk;
  walk.collect();
  ui::UiPointerRouter router;
  router.route(walk,
               {{-1, centre, ui::PointerEvent::Phase::down}, {-1, centre, ui::PointerEvent::Phase::up}});
  EXPECT_EQ(shop->active_in_hierarchy(), !covered_by_a_panel(moment))
      << "a click on the shop button's place " << (covered_by_a_panel(moment) ? "opened" : "did not open")
      << " the shop";
}

class ScreenLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::AssetCache::instance().set_root(engine::AssetCache::find_root(""));
    app_main::register_all_types(engine::Registry::instance());
  }
  void TearDown() override { app::Screen::reset(); }

  engine::SceneCatalog scenes;
};

// Each moment is a test of its own, so they run side by side.
class ScreenLayoutAt : public ScreenLayout, public ::testing::WithParamInterface<Layout> {};

TEST_P(ScreenLayoutAt, NothingUnderTheBannerOffTheScreenOrCoveringAnotherAtEveryOfferedResolution) {
  const Layout& layout = GetParam();
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(std::string(layout.scene) + " level " + std::to_string(layout.level) + ", " + layout.shown +
                 " at " + std::to_string(screen.width) + " x " + std::to_string(screen.height));
    const auto store = std::make_unique<prefs::PreferenceStore>();
    prefs::PreferenceStore::set_current(store.get());
    game::PlayerPrefLevelControllers::SetCurrentLevel(layout.level);
    // The rate prompt shows from level 5 on until the player rates: only where it is the moment.
    store->set_int(game::PrefKeys::rateUs, layout.moment == Moment::rate ? 0 : 1);
    ASSERT_TRUE(app::Screen::set_resolution(screen.width, screen.height, false));
    engine::World world;
    world.set_headless(true);
    world.set_scene_provider(&scenes);
    app_main::install_systems(world, *store);
    ASSERT_TRUE(world.load_scene_now(layout.scene));
    // A second into the level: the objective is on the dialogue window, the fade is gone.
    run_seconds(world, 1.0f);
    bring_about(world, layout.moment);
    const engine::GameObject* shown = world.find(layout.shown);
    ASSERT_TRUE(shown != nullptr && shown->active_in_hierarchy()) << layout.shown << " is not shown";

    std::vector<Placed> pieces;
    for (const ui::Canvas* canvas : world.find_all_of_type<ui::Canvas>()) {
      collect_pieces(canvas->game_object(), pieces);
    }
    ASSERT_FALSE(pieces.empty());  // the wasted panel holds its title alone
    const float width = static_cast<float>(screen.width);
    const float banner_bottom =
        static_cast<float>(screen.height) - adservices::AdPlaceholder::top_banner_height(screen.height);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const ui::ScreenRect& rect = pieces[i].rect;
      EXPECT_LE(rect.max().y, banner_bottom + 1.0f) << pieces[i].name << " lies under the banner";
      EXPECT_TRUE(rect.min.x >= -1.0f && rect.min.y >= -1.0f && rect.max().x <= width + 1.0f)
          << pieces[i].name << " stands partly off the screen";
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        if (may_cover(pieces[i], pieces[j]) || may_cover(pieces[j], pieces[i])) continue;
        EXPECT_FALSE(covers(rect, pieces[j].rect)) << pieces[i].name << " covers " << pieces[j].name;
      }
    }
    expect_the_shop_button_answers_only_without_a_panel(world, layout.moment);
    world.shutdown();
    prefs::PreferenceStore::set_current(nullptr);
  }
}

std::string moment_name(const Moment moment) {
  switch (moment) {
    case Moment::start:
      return "Start";
    case Moment::swipe_hint:
      return "SwipeHint";
    case Moment::swipe_back:
      return "SwipeBack";
    case Moment::trainer:
      return "Trainer";
    case Moment::aiming:
      return "Aiming";
    case Moment::rate:
      return "Rate";
    case Moment::pause:
      return "Pause";
    case Moment::shop:
      return "Shop";
    case Moment::failed:
      return "Failed";
    case Moment::wasted:
      return "Wasted";
    case Moment::complete:
      return "Complete";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Moments, ScreenLayoutAt, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& param) {
                           return std::string(param.param.scene) + "_Level" +
                                  std::to_string(param.param.level) + "_" + moment_name(param.param.moment);
                         });

// The rate prompt leaves the level in view: it is a card at the side, not a dimmer over the screen.
TEST_F(ScreenLayout, TheRatePromptIsACardBesideTheLevel) {
  const auto store = std::make_unique<prefs::PreferenceStore>();
  prefs::PreferenceStore::set_current(store.get());
  game::PlayerPrefLevelControllers::SetCurrentLevel(6);
  engine::World world;
  world.set_headless(true);
  world.set_scene_provider(&scenes);
  app_main::install_systems(world, *store);
  ASSERT_TRUE(world.load_scene_now("GamePlay"));
  run_seconds(world, 1.0f);
  const engine::GameObject* card = world.find("Canvas/RatePanel");
  ASSERT_TRUE(card != nullptr && card->active_in_hierarchy());
  const ui::ScreenRect rect = card->get_component<ui::UiRect>()->screen_rect();
  const float screen_area =
      static_cast<float>(app::Screen::width()) * static_cast<float>(app::Screen::height());
  EXPECT_LT(rect.size.x * rect.size.y, 0.1f * screen_area);
  EXPECT_LT(rect.max().x, 0.5f * static_cast<float>(app::Screen::width()))
      << "it stands over the view's centre";
  world.shutdown();
  prefs::PreferenceStore::set_current(nullptr);
}

}  // namespace
}  // namespace hm
