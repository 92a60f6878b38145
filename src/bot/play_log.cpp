/*
 * Turns the events of a run into single text lines and keeps the finished levels for the totals.
 * Callers report levels and shop visits as they happen, and each report is formatted and written
 * at once. Finished levels are also stored, and the kill, headshot and death sums are recomputed
 * from that store when asked for. The run's times and coins come from the caller of finish, not
 * from the stored levels.
 */
#include "bot/play_log.h"

namespace hm::bot {

std::string PlayLog::format(const LevelOutcome& o) {
  char line[256];
  std::snprintf(line, sizeof line, "level %d %s game %.1f wall %.2f kills %d headshots %d deaths %d", o.level,
                o.end.c_str(), o.game_seconds, o.wall_seconds, o.kills, o.headshots, o.deaths);
  return line;
}

std::string PlayLog::format(const ShopVisit& v) {
  std::string what;
  // The separator goes before every label but the first, so "medkit" and "ammo" give "medkit,
  // ammo".
  for (const std::string& label : v.bought) what += (what.empty() ? "" : ", ") + label;
  if (what.empty()) what = "nothing";
  char effect[128];
  std::snprintf(effect, sizeof effect, "; health %.0f%% to %.0f%%, rounds %d to %d",
                static_cast<double>(v.health_before * 100.0f), static_cast<double>(v.health_after * 100.0f),
                v.rounds_before, v.rounds_after);
  return "shop in level " + std::to_string(v.level) + ": " + what + effect;
}

void PlayLog::write(const std::string& line) const {
  // Without an output the line is dropped, but the levels and the failed flag are still kept.
  if (out_ == nullptr) return;
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);  // a run killed mid-way still shows the levels it finished
}

void PlayLog::level_done(const LevelOutcome& outcome) {
  levels_.push_back(outcome);
  write(format(outcome));
}

// Adds nothing to levels_, so a failed level's kills and deaths are missing from the totals. The
// flag stays set for the life of the log.
void PlayLog::level_failed(const int level, const std::string& reason) {
  failed_ = true;
  write("level " + std::to_string(level) + " failed: " + reason);
}

void PlayLog::shop_visit(const ShopVisit& visit) {
  write(format(visit));
}

int PlayLog::kills() const {
  int total = 0;
  for (const LevelOutcome& level : levels_) total += level.kills;
  return total;
}

int PlayLog::headshots() const {
  int total = 0;
  for (const LevelOutcome& level : levels_) total += level.headshots;
  return total;
}

void PlayLog::finish(const double game_seconds, const double wall_seconds, const int coins) {
  int deaths = 0;
  for (const LevelOutcome& level : levels_) deaths += level.deaths;
  // The guard avoids a division by zero; 120 game seconds in 0.5 real seconds give 240.0x.
  const double speed = wall_seconds > 0.0 ? game_seconds / wall_seconds : 0.0;
  char line[256];
  std::snprintf(line, sizeof line,
                "total levels %zu game %.1f wall %.2f kills %d headshots %d deaths %d coins %d speed %.1fx",
                levels_.size(), game_seconds, wall_seconds, kills(), headshots(), deaths, coins, speed);
  write(line);
}

}  // namespace hm::bot
