#pragma once
// The autoplay bot: before every frame it looks at the world and the screen and decides what its
// hands do, then the frame runs. It picks a chapter in the main menu, plays each level by walking
// the navigation mesh, fights (head shots, reloads, weapon switches, grenades at groups), uses and
// collects what it finds, walks into mission areas, reaches the destination, waits for the
// companion, presses on through panels and chats, shops when low, and after a death continues for
// coins or restarts. It never calls the game's operations and never writes the save.

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bot/bot_hands.h"
#include "bot/bot_settings.h"
#include "bot/path_follower.h"
#include "bot/play_log.h"
#include "bot/screen_view.h"
#include "bot/world_view.h"

namespace hm::engine {
class World;
}

namespace hm::bot {

class AutoplayBot {
 public:
  AutoplayBot(input::ScriptedInputSource& source, BotSettings settings, std::FILE* out);

  // Looks and acts for the frame about to run; `frame_seconds` is the real time it will take.
  void think(engine::World& world, double frame_seconds);
  bool finished() const { return finished_; }
  // Writes the totals line (once) and returns the exit code: 0 when the game was played to its end.
  int finish(const engine::World& world);
  // Ends the run from outside (the frame limit): the level in play is reported as not finished.
  void stop(const std::string& reason);
  const PlayLog& log() const { return log_; }

 private:
  enum class GoalKind : std::uint8_t { none, enemy, usable, trigger, destination, companion };
  struct Goal {
    GoalKind kind = GoalKind::none;
    engine::SlotId id;
    engine::Vec3 position;
  };

  // Levels.
  int stored_int(const std::string& key) const;
  void follow_levels(const engine::World& world);
  void begin_level(const engine::World& world, int level);
  void end_level(const engine::World& world, const std::string& end);
  void fail(const std::string& reason);
  std::string zombies_left() const;
  std::string end_condition() const;

  // The screen.
  bool press_buttons(const engine::World& world);
  bool in_menu(const engine::World& world) const;
  bool play_menu();  // false when it sees nothing to press
  void click(const SeenButton& button);

  // The level.
  void play_level(const engine::World& world);
  const SeenEnemy* visible_target() const;
  void fight(const engine::World& world, const SeenEnemy& enemy, bool in_sight);
  void handle_weapon();
  Goal choose_goal() const;
  void go_to(const engine::World& world, const Goal& goal);
  void walk_towards(engine::Vec3 point, bool run);
  bool tried(engine::SlotId id) const;
  void give_up_on(const Goal& goal, const std::string& problem);

  BotHands hands_;
  BotSettings settings_;
  PlayLog log_;
  WorldView view_;
  ScreenView screen_;
  PathFollower path_;

  bool finished_ = false;
  bool completed_ = false;  // the game was played to its end
  bool totals_written_ = false;
  bool game_started_ = false;
  double game_start_ = 0.0;  // game clock when the first level began
  double real_time_ = 0.0;   // real seconds since the bot started, by frame times
  std::chrono::steady_clock::time_point wall_start_;

  // The level in play.
  int level_ = -1;  // -1: none yet
  double level_real_start_ = 0.0;
  double level_game_start_ = 0.0;
  std::chrono::steady_clock::time_point level_wall_start_;
  int level_kills_start_ = 0;
  int level_headshots_start_ = 0;
  int level_deaths_ = 0;
  bool was_dead_ = false;
  bool pressed_level_complete_ = false;
  bool pressed_chat_ = false;
  bool saw_no_enemies_ = false;        // in the frame before this one
  bool was_near_destination_ = false;  // in the frame before this one
  std::vector<engine::SlotId> done_;   // goals reached or given up on for good in this level
  struct GivenUp {
    engine::SlotId id;
    double until = 0.0;  // real time after which it is tried again
  };
  std::vector<GivenUp> given_up_;    // zombies and areas left for a while: from elsewhere they may be reached
  double backing_off_until_ = -1.0;  // real time: stepping away from what it was stuck on
  int back_off_count_ = 0;
  std::optional<engine::Vec3> last_area_;  // the trigger area last walked into
  Goal goal_;
  std::string last_problem_;
  int jumps_for_goal_ = 0;
  int use_attempts_ = 0;
  double next_click_ = 0.0;        // real time before which no new click starts
  double next_screen_look_ = 0.0;  // real time of the next look at the screen
  double idle_since_ = 0.0;        // real time since nothing to do was seen
  double dead_since_ = -1.0;       // real time of the death, or -1
  int revive_presses_ = 0;
  double shop_after_ = 0.0;  // real time before which the shop is not opened again
  bool shopping_ = false;
  int shop_step_ = 0;
  ShopVisit shop_visit_;          // the visit in progress
  double last_throw_ = -100.0;    // game time of the last grenade
  engine::SlotId last_seen_;      // the zombie last in sight
  double last_seen_at_ = -100.0;  // real time it was last seen
  bool trigger_pulled_ = false;
  double end_theme_since_ = -1.0;
  // The main menu.
  int menu_chapter_ = 0;  // the chapter last pressed
  bool tried_buying_ = false;
  std::vector<int> unaffordable_;
};

}  // namespace hm::bot
