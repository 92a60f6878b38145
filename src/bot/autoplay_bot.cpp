#include "bot/autoplay_bot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "bot/aim.h"
#include "bot/button_choice.h"
#include "bot/hazard_steering.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics.h"
#include "platform/prefs/preference_store.h"

namespace hm::bot {
namespace {

using input::GamepadButton;

constexpr double kClickInterval = 0.3;       // real seconds between clicks: panels animate in
constexpr double kScreenLookInterval = 0.1;  // real seconds between looks at the screen
constexpr double kReviveSeconds = 3.0;       // real seconds a continue-for-coins gets to work
constexpr float kSightDistance = 60.0f;      // metres
constexpr float kCloseQuarters = 2.0f;       // metres: back off from a zombie this near
constexpr float kGroupRadius = 4.0f;         // metres around a zombie that make a group with it
constexpr int kGroupSize = 3;                // zombies that are worth a grenade
constexpr float kGrenadeMin = 6.0f;          // metres: nearer than this the blast reaches the bot
constexpr float kGrenadeMax = 25.0f;         // metres
constexpr double kGrenadeInterval = 4.0;     // game seconds between throws
constexpr float kLowHealth = 0.35f;          // share of the maximum
constexpr int kLowAmmo = 10;                 // rounds over all guns
constexpr double kShopInterval = 30.0;       // real seconds between shop visits
constexpr double kEndThemeSeconds = 1.0;     // real seconds at the end theme's time scale
constexpr float kEndThemeScale = 0.2f;
constexpr float kBelowReach = 4.0f;          // metres below the feet where no area is walked to
constexpr float kFiringRange = 25.0f;        // metres: farther off a gun misses more than it hits
constexpr double kSightMemorySeconds = 1.5;  // real seconds a zombie out of sight is still kept after
constexpr double kRetrySeconds = 20.0;       // real seconds before a zombie or area given up is tried again
constexpr double kBackOffSeconds = 1.0;      // real seconds of stepping away from what it is stuck on

// The chapter whose levels hold `level`: first levels 0, 7, 9 and 12.
int chapter_of(const int level) {
  if (level >= 12) return 3;
  if (level >= 9) return 2;
  if (level >= 7) return 1;
  return 0;
}

// The first number written in `words`, or -1.
int number_in(const std::string& words) {
  int value = -1;
  for (const char c : words) {
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 1000) return -1;
    } else if (value >= 0) {
      break;
    }
  }
  return value;
}

std::string where(const engine::Vec3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return text;
}

// What a player reads on a button: its words after its object's name, spaces run together.
std::string label_of(const SeenButton& button) {
  const std::size_t name_end = button.words.find(' ');
  std::string label;
  for (std::size_t i = name_end == std::string::npos ? 0 : name_end; i < button.words.size(); ++i) {
    const char c = button.words[i];
    if (c != ' ' || (!label.empty() && label.back() != ' ')) label += c;
  }
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label.empty() ? button.words : label;
}

bool belongs_to(const engine::GameObject* object, const engine::SlotId root) {
  for (const engine::GameObject* at = object; at != nullptr;) {
    if (at->slot() == root) return true;
    const engine::Transform* parent = at->transform().parent_transform();
    at = parent != nullptr ? &parent->game_object() : nullptr;
  }
  return false;
}

}  // namespace

AutoplayBot::AutoplayBot(input::ScriptedInputSource& source, BotSettings settings, std::FILE* out)
    : hands_(source),
      settings_(std::move(settings)),
      log_(out),
      wall_start_(std::chrono::steady_clock::now()) {}

// ---------------------------------------------------------------------------------------------
// The frame

void AutoplayBot::think(engine::World& world, const double frame_seconds) {
  if (finished_) return;
  real_time_ += frame_seconds;
  view_.refresh(world);
  // The screen is read ten times a second: panels wait for a press, and the walk over every canvas
  // is the bot's dearest look.
  if (real_time_ >= next_screen_look_) {
    screen_.refresh();
    next_screen_look_ = real_time_ + kScreenLookInterval;
  }
  follow_levels(world);
  if (finished_) {
    hands_.release_all();
    return;
  }

  const bool clicking = press_buttons(world);
  bool something_to_do = clicking || view_.has_player;
  if (in_menu(world)) {
    something_to_do = play_menu();
  } else if (!clicking && view_.has_player && !view_.dead) {
    play_level(world);
  }

  if (something_to_do) idle_since_ = real_time_;
  if (real_time_ - idle_since_ > settings_.idle_seconds) {
    fail("out of time: nothing to play or press in the scene '" + world.active_scene_name() + "'" +
         (last_problem_.empty() ? std::string() : " (" + last_problem_ + ")"));
  } else if (level_ >= 0 && real_time_ - level_real_start_ > settings_.level_seconds) {
    fail("out of time" + (last_problem_.empty() ? std::string() : " (last trouble: " + last_problem_ + ")") +
         zombies_left());
  }
  saw_no_enemies_ = view_.enemies.empty();
  // The destination, or the area last walked into when the level ends there: its final point.
  was_near_destination_ =
      (view_.destination && flat_distance(view_.feet, view_.destination->position) < 3.0f) ||
      (last_area_ && flat_distance(view_.feet, *last_area_) < 3.0f);
  hands_.apply();
}

int AutoplayBot::finish(const engine::World& world) {
  if (!totals_written_) {
    totals_written_ = true;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start_).count();
    log_.finish(world.clock().time_precise() - game_start_, wall, stored_int(settings_.coins_key));
  }
  return completed_ && !log_.failed() ? 0 : 1;
}

void AutoplayBot::stop(const std::string& reason) {
  if (!finished_) fail(reason);
}

// ---------------------------------------------------------------------------------------------
// Levels: the stored level number is what the HUD shows; a change is a level won.

int AutoplayBot::stored_int(const std::string& key) const {
  return key.empty() ? 0 : prefs::PreferenceStore::current().get_int(key, 0);
}

void AutoplayBot::follow_levels(const engine::World& world) {
  if (view_.dead && !was_dead_) {
    ++level_deaths_;
    dead_since_ = real_time_;
    revive_presses_ = 0;
  }
  was_dead_ = view_.dead;
  if (!view_.has_player || in_menu(world)) return;

  const int stored = stored_int(settings_.current_level_key);
  if (level_ < 0) {
    begin_level(world, stored);
    return;
  }
  if (stored != level_) {
    const int finished_level = level_;
    // After the last level the save goes back to level 0: the game has ended.
    end_level(world, finished_level >= settings_.last_level ? "game-end" : end_condition());
    if (finished_level >= settings_.last_level) {
      completed_ = true;
      finished_ = true;
      return;
    }
    begin_level(world, stored);
    return;
  }
  // The last win slows time for the end theme and leaves the level where it is.
  if (level_ >= settings_.last_level && std::fabs(view_.time_scale - kEndThemeScale) < 0.01f) {
    if (end_theme_since_ < 0.0) end_theme_since_ = real_time_;
    if (real_time_ - end_theme_since_ >= kEndThemeSeconds) {
      end_level(world, "game-end");
      completed_ = true;
      finished_ = true;
    }
  } else {
    end_theme_since_ = -1.0;
  }
}

void AutoplayBot::begin_level(const engine::World& world, const int level) {
  level_ = level;
  level_real_start_ = real_time_;
  level_game_start_ = world.clock().time_precise();
  level_wall_start_ = std::chrono::steady_clock::now();
  level_kills_start_ = stored_int(settings_.kills_key);
  level_headshots_start_ = stored_int(settings_.headshots_key);
  level_deaths_ = view_.dead ? 1 : 0;
  pressed_level_complete_ = false;
  pressed_chat_ = false;
  done_.clear();
  given_up_.clear();
  backing_off_until_ = -1.0;
  back_off_count_ = 0;
  last_area_.reset();
  goal_ = {};
  path_.reset();
  last_problem_.clear();
  end_theme_since_ = -1.0;
  if (!game_started_) {
    game_started_ = true;
    game_start_ = level_game_start_;
  }
}

void AutoplayBot::end_level(const engine::World& world, const std::string& end) {
  LevelOutcome outcome;
  outcome.level = level_;
  outcome.end = end;
  outcome.game_seconds = world.clock().time_precise() - level_game_start_;
  outcome.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - level_wall_start_).count();
  outcome.kills = stored_int(settings_.kills_key) - level_kills_start_;
  outcome.headshots = stored_int(settings_.headshots_key) - level_headshots_start_;
  outcome.deaths = level_deaths_;
  log_.level_done(outcome);
}

std::string AutoplayBot::end_condition() const {
  if (pressed_level_complete_) return "level-complete";
  if (saw_no_enemies_ && stored_int(settings_.kills_key) > level_kills_start_) return "all-killed";
  if (was_near_destination_) return "final-point";
  if (pressed_chat_) return "dialogue";
  return "objective";
}

// Where the zombies still standing are, for a level that ran out of time.
std::string AutoplayBot::zombies_left() const {
  if (view_.enemies.empty()) return {};
  std::string text = "; zombies left: " + std::to_string(view_.enemies.size()) + ", at";
  for (const SeenEnemy& enemy : view_.enemies) text += " " + where(enemy.body);
  return text;
}

void AutoplayBot::fail(const std::string& reason) {
  // Before the first level the one it was about to play is the stored one.
  log_.level_failed(level_ >= 0 ? level_ : stored_int(settings_.current_level_key), reason);
  finished_ = true;
  hands_.release_all();
}

// ---------------------------------------------------------------------------------------------
// The screen: panels, chats, death, the shop and the main menu.

void AutoplayBot::click(const SeenButton& button) {
  hands_.click(button.tap_point);
  next_click_ = real_time_ + kClickInterval;
}

bool AutoplayBot::press_buttons(const engine::World& world) {
  if (hands_.busy()) return true;
  if (real_time_ < next_click_ || in_menu(world)) return false;

  if (view_.dead) {
    const SeenButton* button = nullptr;
    // Continue for coins first; when it does not bring the player back, play the level again.
    if (revive_presses_ < 2 && real_time_ - dead_since_ >= kReviveSeconds * revive_presses_) {
      button = choose_button(screen_, Need::revive);
      if (button != nullptr) ++revive_presses_;
    }
    if (button == nullptr && (revive_presses_ >= 2 || choose_button(screen_, Need::revive) == nullptr)) {
      button = choose_button(screen_, Need::restart);
    }
    if (button != nullptr) click(*button);
    return button != nullptr;
  }

  if (view_.has_player) {
    const bool low_health = view_.health < kLowHealth;
    // Rounds are bought only for a gun in the pack: with a knife alone they would go nowhere.
    const bool low_ammo = view_.owned_guns > 0 && view_.usable_ammo < kLowAmmo;
    if (!shopping_ && (low_health || low_ammo) && real_time_ >= shop_after_) {
      if (const SeenButton* shop = choose_button(screen_, Need::open_shop)) {
        click(*shop);
        shopping_ = true;
        shop_step_ = 0;
        shop_visit_ = {level_, {}, view_.health, 0.0f, view_.usable_ammo, 0};
        return true;
      }
    }
    if (shopping_) {
      const Need steps[] = {Need::buy_health, Need::buy_ammo, Need::leave_shop};
      while (shop_step_ < 3) {
        const Need need = steps[shop_step_++];
        if (need == Need::buy_health && !low_health) continue;
        if (need == Need::buy_ammo && !low_ammo) continue;
        if (const SeenButton* button = choose_button(screen_, need)) {
          if (need != Need::leave_shop) shop_visit_.bought.push_back(label_of(*button));
          click(*button);
          return true;
        }
      }
      shopping_ = false;
      shop_after_ = real_time_ + kShopInterval;
      shop_visit_.health_after = view_.health;
      shop_visit_.rounds_after = view_.usable_ammo;
      log_.shop_visit(shop_visit_);
    }
  }

  if (const SeenButton* button = choose_button(screen_, Need::carry_on)) {
    if (screen_.shows_text("complete")) {
      pressed_level_complete_ = true;
    } else {
      pressed_chat_ = true;
    }
    click(*button);
    return true;
  }
  return false;
}

bool AutoplayBot::in_menu(const engine::World& world) const {
  return lower(world.active_scene_name()) == lower(settings_.menu_scene);
}

bool AutoplayBot::play_menu() {
  if (hands_.busy() || real_time_ < next_click_) return true;
  const int stored = stored_int(settings_.current_level_key);
  int wanted = chapter_of(stored);

  // The unlock panel of a locked chapter: try the purchase once, then close it and play an open one.
  const SeenButton* buy = screen_.find_button("buy");
  if (buy == nullptr) buy = screen_.find_button("unlock");
  if (buy != nullptr) {
    if (!tried_buying_) {
      tried_buying_ = true;
      click(*buy);
      return true;
    }
    tried_buying_ = false;
    unaffordable_.push_back(menu_chapter_);
    const SeenButton* close = choose_button(screen_, Need::leave_shop);
    if (close == nullptr) close = screen_.find_button("cancel");
    if (close == nullptr) close = screen_.find_button("no");
    if (close != nullptr) click(*close);
    return close != nullptr;
  }
  while (wanted > 0 && std::find(unaffordable_.begin(), unaffordable_.end(), wanted) != unaffordable_.end()) {
    --wanted;
  }

  // Chapter buttons carry their number; the lowest number shown is the first chapter.
  const SeenButton* chosen = nullptr;
  int lowest = 1000;
  for (const SeenButton& button : screen_.buttons()) {
    if (button.words.find("chapter") == std::string::npos) continue;
    const int number = number_in(button.words);
    if (number >= 0) lowest = std::min(lowest, number);
  }
  for (const SeenButton& button : screen_.buttons()) {
    if (!button.reachable || button.words.find("chapter") == std::string::npos) continue;
    if (number_in(button.words) - lowest == wanted) chosen = &button;
  }
  // Within the first chapter the play button goes on from the stored level; a chapter button would
  // start the chapter over.
  if (wanted == 0 && stored > 0) {
    for (const SeenButton& button : screen_.buttons()) {
      if (button.reachable && button.words.find("play") != std::string::npos &&
          button.words.find("chapter") == std::string::npos) {
        chosen = &button;
      }
    }
  }
  if (chosen == nullptr) {
    last_problem_ = "no button for chapter " + std::to_string(wanted) + " in the main menu";
    return false;
  }
  menu_chapter_ = wanted;
  click(*chosen);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The level: fight what it sees, else walk to the next thing to do.

void AutoplayBot::play_level(const engine::World& world) {
  handle_weapon();
  const SeenEnemy* enemy = visible_target();
  // A zombie that slips behind a corner is remembered for a moment, as a player keeps after it: without
  // this, one showing and hiding every other frame turned the bot back and forth on the spot.
  const bool in_sight = enemy != nullptr;
  if (in_sight) {
    last_seen_ = enemy->id;
    last_seen_at_ = real_time_;
  } else if (real_time_ - last_seen_at_ < kSightMemorySeconds) {
    for (const SeenEnemy& other : view_.enemies) {
      if (other.id == last_seen_ && !tried(other.id)) enemy = &other;
    }
  }
  // Bare hands against a zombie still far off: a weapon lying about comes first.
  const Goal goal = choose_goal();
  const bool arm_first = enemy != nullptr && view_.weapon.melee && goal.kind == GoalKind::usable &&
                         engine::distance(view_.eye, enemy->head) > 4.0f;
  if (enemy != nullptr && !arm_first) {
    fight(world, *enemy, in_sight);
    return;
  }
  // Between fights a half-empty clip is filled.
  const SeenWeapon& weapon = view_.weapon;
  if (!weapon.melee && !weapon.throwing && !weapon.reloading && weapon.reserve > 0 &&
      weapon.clip * 2 < std::max(1, weapon.clip + weapon.reserve) && weapon.clip < 6) {
    hands_.tap(GamepadButton::west);
  }
  if (goal.kind == GoalKind::none) {
    hands_.turn({0.3f, 0.0f});  // look round for what comes
    return;
  }
  if (real_time_ < backing_off_until_) {
    hands_.walk({back_off_count_ % 2 == 0 ? 0.8f : -0.8f, -0.6f});
    return;
  }
  go_to(world, goal);
}

const SeenEnemy* AutoplayBot::visible_target() const {
  const SeenEnemy* best = nullptr;
  float best_distance = kSightDistance;
  for (const SeenEnemy& enemy : view_.enemies) {
    const engine::Vec3 to = enemy.head - view_.eye;
    const float distance = to.length();
    if (distance >= best_distance || distance <= 0.0f) continue;
    physics::RaycastHit hit;
    const bool blocked = physics::Physics::raycast(view_.eye, to, hit, distance, physics::kAllLayers) &&
                         !belongs_to(hit.object, enemy.id) &&
                         hit.distance < distance - 2.0f * enemy.head_radius;
    if (blocked) continue;
    best = &enemy;
    best_distance = distance;
  }
  return best;
}

void AutoplayBot::fight(const engine::World& world, const SeenEnemy& enemy, const bool in_sight) {
  const float distance = engine::distance(view_.eye, enemy.head);
  const double now = world.clock().time_precise();

  int group = 0;
  for (const SeenEnemy& other : view_.enemies) {
    if (engine::distance(other.body, enemy.body) <= kGroupRadius) ++group;
  }
  const bool grenade = in_sight && view_.has_grenades && group >= kGroupSize && distance >= kGrenadeMin &&
                       distance <= kGrenadeMax && now - last_throw_ >= kGrenadeInterval;
  // A throw is lobbed: aim above the group by a share of the distance.
  const engine::Vec3 aim_point =
      grenade ? enemy.body + engine::Vec3{0.0f, 0.25f * distance, 0.0f} : enemy.head;
  const AimError error = aim_error(view_.eye, view_.look, aim_point);
  hands_.turn(look_stick(error));

  if (grenade) {
    if (error.angle() < 3.0f) {
      hands_.tap(GamepadButton::right_shoulder);
      last_throw_ = now;
    }
    return;
  }
  const SeenWeapon& weapon = view_.weapon;
  // Rounds are few: a gun fires only from where it hits, a melee weapon only within its reach.
  const float reach = weapon.melee ? weapon.range * 0.9f : std::min(kFiringRange, weapon.range);
  const bool in_reach = distance <= reach;
  const float tolerance = std::max(0.4f, 0.7f * angular_radius(enemy.head_radius, distance));
  const bool ready = !view_.switching_weapon && !weapon.reloading && (weapon.melee || weapon.clip > 0);
  // Pull and let go on alternate frames: a semi-automatic fires once per pull.
  if (in_sight && in_reach && ready && error.angle() <= tolerance && !trigger_pulled_) {
    hands_.hold_fire();
    trigger_pulled_ = true;
  } else {
    trigger_pulled_ = false;
  }

  if (!in_reach) {
    // Out of reach, a thing to use or an area to walk into still comes first, as it does once the
    // zombie slips from sight: chasing while it showed and heading for the errand while it hid turned
    // the bot back and forth on the spot, each turn a new goal that never counted as stuck.
    const Goal errand = choose_goal();
    if (errand.kind == GoalKind::usable || errand.kind == GoalKind::trigger) {
      go_to(world, errand);  // the view goes with the errand: a thing is used by facing it
      return;
    }
    // Keep after the zombie already walked to while it stands: switching between two far ones as
    // each came into sight undid every step.
    Goal chase{GoalKind::enemy, enemy.id, enemy.body};
    if (goal_.kind == GoalKind::enemy && !(goal_.id == enemy.id) && !tried(goal_.id)) {
      for (const SeenEnemy& other : view_.enemies) {
        if (other.id == goal_.id) chase = {GoalKind::enemy, other.id, other.body};
      }
    }
    go_to(world, chase);
    hands_.turn(look_stick(error));
  } else if (flat_distance(view_.feet, enemy.body) < kCloseQuarters && !weapon.melee) {
    hands_.walk({0.0f, -0.7f});
  }
}

void AutoplayBot::handle_weapon() {
  if (view_.switching_weapon) return;
  const SeenWeapon& weapon = view_.weapon;
  if ((weapon.throwing || weapon.melee) && view_.usable_ammo > 0) {
    hands_.tap(GamepadButton::dpad_right);  // a grenade or bare hands while a gun has rounds
  } else if (!weapon.melee && !weapon.throwing && weapon.clip == 0 && weapon.reserve > 0 &&
             !weapon.reloading) {
    hands_.tap(GamepadButton::west);
  } else if (!weapon.melee && weapon.clip == 0 && weapon.reserve == 0 && !weapon.reloading &&
             view_.owned_weapons > 1) {
    hands_.tap(GamepadButton::dpad_right);
  }
}

bool AutoplayBot::tried(const engine::SlotId id) const {
  if (std::find(done_.begin(), done_.end(), id) != done_.end()) return true;
  return std::any_of(given_up_.begin(), given_up_.end(),
                     [&](const GivenUp& g) { return g.id == id && real_time_ < g.until; });
}

AutoplayBot::Goal AutoplayBot::choose_goal() const {
  const auto nearest = [&](const std::vector<SeenPlace>& places, const GoalKind kind, Goal& best,
                           float& best_d) {
    for (const SeenPlace& place : places) {
      if (tried(place.id)) continue;
      // An area far below the ground (the catcher under the level) is not a place to walk to.
      if (kind == GoalKind::trigger && place.position.y < view_.feet.y - kBelowReach) continue;
      if (kind == GoalKind::trigger && view_.destination &&
          engine::distance(place.position, view_.destination->position) < 1.5f) {
        continue;  // the destination's own area: last
      }
      const float d = engine::distance(view_.feet, place.position);
      if (d < best_d) {
        best = {kind, place.id, place.position};
        best_d = d;
      }
    }
  };
  Goal goal;
  float best = 1e9f;
  nearest(view_.usables, GoalKind::usable, goal, best);
  if (goal.kind != GoalKind::none) return goal;
  nearest(view_.triggers, GoalKind::trigger, goal, best);
  if (goal.kind != GoalKind::none) return goal;
  for (const SeenEnemy& enemy : view_.enemies) {
    const float d = engine::distance(view_.feet, enemy.body);
    if (!tried(enemy.id) && d < best) {
      goal = {GoalKind::enemy, enemy.id, enemy.body};
      best = d;
    }
  }
  if (goal.kind != GoalKind::none) return goal;
  if (view_.destination && !tried(view_.destination->id)) {
    return {GoalKind::destination, view_.destination->id, view_.destination->position};
  }
  return goal;
}

void AutoplayBot::go_to(const engine::World& world, const Goal& goal) {
  if (goal.kind != goal_.kind || !(goal.id == goal_.id)) {
    goal_ = goal;
    jumps_for_goal_ = 0;
    use_attempts_ = 0;
    path_.reset();
  }
  goal_.position = goal.position;
  static constexpr const char* kNames[] = {"nothing",        "a zombie",        "a usable thing",
                                           "a trigger area", "the destination", "the companion"};
  const char* name = kNames[static_cast<int>(goal.kind)];
  float arrival = 0.4f;
  if (goal.kind == GoalKind::usable) arrival = 1.6f;
  if (goal.kind == GoalKind::enemy)
    arrival = view_.weapon.melee ? std::max(0.8f, view_.weapon.range * 0.8f) : 5.0f;
  if (goal.kind == GoalKind::destination) arrival = 0.8f;

  switch (path_.update(world, view_.feet, goal.position, arrival)) {
    case PathFollower::Status::walking:
      walk_towards(path_.next_point(), flat_distance(view_.feet, goal.position) > 8.0f);
      break;
    case PathFollower::Status::arrived:
      if (goal.kind == GoalKind::usable) {
        const AimError error = aim_error(view_.eye, view_.look, goal.position);
        hands_.turn(look_stick(error));
        if (error.angle() < 8.0f) {
          hands_.tap(GamepadButton::north);
          if (++use_attempts_ > 20)
            give_up_on(goal, std::string("could not use ") + name + " at " + where(goal.position));
        }
      } else if (goal.kind == GoalKind::trigger) {
        done_.push_back(goal.id);
        last_area_ = goal.position;
      } else if (goal.kind == GoalKind::enemy) {
        // Near it and still not in sight: it is behind something the mesh does not cross.
        give_up_on(goal, std::string("cannot see ") + name + " at " + where(goal.position));
      } else if (goal.kind == GoalKind::destination && view_.companion &&
                 flat_distance(*view_.companion, view_.feet) > 4.0f) {
        hands_.turn(
            look_stick(aim_error(view_.eye, view_.look, *view_.companion)));  // wait for the companion
      }
      break;
    case PathFollower::Status::no_path:
      give_up_on(goal, std::string("no path to ") + name + " at " + where(goal.position) + " from " +
                           where(view_.feet));
      break;
    case PathFollower::Status::stuck:
      if (jumps_for_goal_ < 2) {
        ++jumps_for_goal_;
        hands_.tap(GamepadButton::south);
        // Step back and aside, to the left and the right by turns, then plan again from there.
        backing_off_until_ = real_time_ + kBackOffSeconds;
        ++back_off_count_;
        path_.reset();
      } else {
        give_up_on(goal, "stuck at " + where(view_.feet) + " on the way to " + name);
      }
      break;
  }
}

void AutoplayBot::walk_towards(const engine::Vec3 corner, const bool run) {
  const engine::Vec3 point = step_round_hazards(view_.feet, corner, view_.hazards);
  const AimError error = aim_error(view_.eye, view_.look, {point.x, view_.eye.y, point.z});
  // Turn onto the corner and keep the view level, so the next corner stays in front.
  hands_.turn(look_stick(AimError{error.yaw, error.pitch}));
  // The stick leans towards the corner whichever way the view points, as a player strafes round a
  // post while watching a zombie: walking only forward while the aim turned elsewhere pressed the bot
  // into the post.
  const float off = std::fabs(error.yaw);
  const float radians = error.yaw * std::numbers::pi_v<float> / 180.0f;
  hands_.walk({std::sin(radians), std::cos(radians)});
  if (run && off < 30.0f) hands_.hold_run();
}

void AutoplayBot::give_up_on(const Goal& goal, const std::string& problem) {
  // A thing that would not be used stays given up; a zombie or an area may be reached from elsewhere.
  if (goal.kind == GoalKind::usable) {
    done_.push_back(goal.id);
  } else {
    given_up_.push_back({goal.id, real_time_ + kRetrySeconds});
  }
  last_problem_ = problem;
  path_.reset();
}

}  // namespace hm::bot
