// What the player sees on the main menu and at a level's start stays readable at every resolution
// the settings offer: nothing drawn on the canvas lies under the ad banner along the top, and no two
// pieces of the layout cover each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "main/game_setup.h"
#include "platform/adservices/ad_placeholder.h"
#include "platform/app/screen.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/pref_keys.h"

namespace hm {
namespace {

struct Placed {
  std::string name;
  ui::ScreenRect rect;
};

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

// The pieces of a layout: the first objects below the canvas that have a rectangle, whole with what
// they hold. Pieces that cover most of the screen are backdrops and panels, laid over on purpose.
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
    const float screen_area =
        static_cast<float>(app::Screen::width()) * static_cast<float>(app::Screen::height());
    const bool off_screen = screen.max().x <= 0.0f || screen.max().y <= 0.0f ||
                            screen.min.x >= static_cast<float>(app::Screen::width()) ||
                            screen.min.y >= static_cast<float>(app::Screen::height());
    if (off_screen || screen.size.x * screen.size.y >= 0.5f * screen_area || !draws_something(*child))
      continue;
    out.push_back({child->name(), screen});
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

struct Layout {
  const char* scene;
  int level;
};
constexpr Layout kLayouts[] = {{"MainMenu", 0},   {"GamePlay", 0},   {"GamePlay", 3},
                               {"Gameplay_2", 7}, {"Gameplay_3", 9}, {"Gameplay_4", 16}};

class ScreenLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::AssetCache::instance().set_root(engine::AssetCache::find_root(""));
    app_main::register_all_types(engine::Registry::instance());
  }
  void TearDown() override { app::Screen::reset(); }

  engine::SceneCatalog scenes;
};

TEST_F(ScreenLayout, NothingUnderTheBannerAndNothingCoversAnotherAtEveryOfferedResolution) {
  for (const Layout& layout : kLayouts) {
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(std::string(layout.scene) + " level " + std::to_string(layout.level) + " at " +
                   std::to_string(screen.width) + " x " + std::to_string(screen.height));
      const auto store = std::make_unique<prefs::PreferenceStore>();
      prefs::PreferenceStore::set_current(store.get());
      game::PlayerPrefLevelControllers::SetCurrentLevel(layout.level);
      store->set_int(game::PrefKeys::rateUs,
                     1);  // the rating panel is a dialog over the level, not its layout
      ASSERT_TRUE(app::Screen::set_resolution(screen.width, screen.height, false));
      engine::World world;
      world.set_headless(true);
      world.set_scene_provider(&scenes);
      app_main::install_systems(world, *store);
      ASSERT_TRUE(world.load_scene_now(layout.scene));
      // A second into the level: the objective is on the dialogue window, the fade is gone.
      for (int frame = 0; frame < 60; ++frame) world.step(1.0f / 60.0f);

      std::vector<Placed> pieces;
      for (const ui::Canvas* canvas : world.find_all_of_type<ui::Canvas>()) {
        collect_pieces(canvas->game_object(), pieces);
      }
      ASSERT_GT(pieces.size(), 3u);
      const float banner_bottom =
          static_cast<float>(screen.height) - adservices::AdPlaceholder::top_banner_height(screen.height);
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_LE(pieces[i].rect.max().y, banner_bottom + 1.0f) << pieces[i].name << " lies under the banner";
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
          EXPECT_FALSE(covers(pieces[i].rect, pieces[j].rect))
              << pieces[i].name << " covers " << pieces[j].name;
        }
      }
      world.shutdown();
      prefs::PreferenceStore::set_current(nullptr);
    }
  }
}

}  // namespace
}  // namespace hm
