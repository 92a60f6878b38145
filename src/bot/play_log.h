#pragma once
// The bot's account of a playthrough: one line per level as it ends, the reason when a level could
// not be finished, and the totals with the speed over real time.
//
//   level 3 all-killed game 41.2 wall 0.19 kills 6 headshots 2 deaths 0
//   level 4 failed: stuck at (12.0, 0.0, -3.5) on the way to a trigger
//   shop in level 17: medkit, ammo; health 31% to 100%, rounds 4 to 64
//   total levels 20 game 903.4 wall 3.85 kills 112 headshots 40 deaths 1 speed 234.6x

#include <cstdio>
#include <string>
#include <vector>

namespace hm::bot {

struct LevelOutcome {
  int level = 0;
  std::string end;  // how it ended: all-killed, final-point, level-complete, dialogue, objective, game-end
  double game_seconds = 0.0;  // game time spent in the level
  double wall_seconds = 0.0;  // real time spent in the level
  int kills = 0;
  int headshots = 0;
  int deaths = 0;
};

struct ShopVisit {
  int level = 0;
  std::vector<std::string> bought;  // the labels pressed, in order
  float health_before = 0.0f;       // 0..1 of the maximum
  float health_after = 0.0f;
  int rounds_before = 0;  // over the owned guns
  int rounds_after = 0;
};

class PlayLog {
 public:
  explicit PlayLog(std::FILE* out) : out_(out) {}

  void level_done(const LevelOutcome& outcome);
  void level_failed(int level, const std::string& reason);
  // A visit to the shop: what was bought and what it did for health and rounds.
  void shop_visit(const ShopVisit& visit);
  // Writes the totals line; `wall_seconds` is the real time of the whole run.
  void finish(double game_seconds, double wall_seconds, int coins);

  const std::vector<LevelOutcome>& levels() const { return levels_; }
  bool failed() const { return failed_; }
  int kills() const;
  int headshots() const;

  static std::string format(const LevelOutcome& outcome);
  static std::string format(const ShopVisit& visit);

 private:
  void write(const std::string& line) const;

  std::FILE* out_;
  std::vector<LevelOutcome> levels_;
  bool failed_ = false;
};

}  // namespace hm::bot
