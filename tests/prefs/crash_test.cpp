// Other processes on the same file (POSIX fork and kill, in tests only):
// - a child that commits frame after frame is killed with SIGKILL at random moments; after every kill the
//   file opens cleanly and holds every value of every frame the child completed;
// - a second instance runs on a read-only copy while the first lives, and the file is the first's alone;
// - of two instances started at the same moment, exactly one owns the file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/prefs/preference_store.h"
#include "prefs/test_support.h"

namespace hm::prefs {
namespace {

using engine::Log;
using testing::TempFolder;

constexpr int kKills = 60;
constexpr int kKeysPerFrame = 12;

std::string frame_key(int index) {
  return "key " + std::to_string(index);
}

// What frame `frame` writes: every key a value derived from the frame number, a float, and a key that
// exists only in odd frames. A file that holds part of a frame fails check_frame().
void write_frame(PreferenceStore& store, int frame, const std::vector<std::string>& keys) {
  store.set_int("frame", frame);
  for (int i = 0; i < kKeysPerFrame; ++i) store.set_int(keys[static_cast<std::size_t>(i)], frame * 31 + i);
  store.set_float("half", static_cast<float>(frame) * 0.5f);
  if (frame % 2 == 1) {
    store.set_int("odd", frame);
  } else {
    store.delete_key("odd");
  }
}

void check_frame(const PreferenceStore& store, int frame, const std::vector<std::string>& keys) {
  for (int i = 0; i < kKeysPerFrame; ++i) {
    ASSERT_EQ(store.get_int(keys[static_cast<std::size_t>(i)], -1), frame * 31 + i) << "frame " << frame;
  }
  ASSERT_EQ(store.get_float("half", -1.0f), static_cast<float>(frame) * 0.5f) << "frame " << frame;
  ASSERT_EQ(store.has_key("odd"), frame % 2 == 1) << "frame " << frame;
  if (frame % 2 == 1) {
    ASSERT_EQ(store.get_int("odd"), frame);
  }
}

// The child: resumes from the stored frame and commits one frame after another, reporting each completed
// commit on `report`, until it is killed.
[[noreturn]] void run_committer(const std::filesystem::path& file, int report) {
  Log::set_stderr_enabled(false);
  std::vector<std::string> keys;
  keys.reserve(kKeysPerFrame);
  for (int i = 0; i < kKeysPerFrame; ++i) keys.push_back(frame_key(i));
  PreferenceStore store(file);
  if (store.mode() != StoreMode::file) _exit(3);
  for (int frame = store.get_int("frame") + 1;; ++frame) {
    write_frame(store, frame, keys);
    if (store.commit() != CommitResult::written) _exit(4);
    if (write(report, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) _exit(5);
  }
}

// Reads every frame number the child reported; returns the last (0 when none).
int last_reported(int report) {
  int last = 0;
  int frame = 0;
  while (read(report, &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) last = frame;
  return last;
}

TEST(PreferenceCrash, EveryCompletedFrameSurvivesSigkillAtRandomMoments) {
  Log::set_stderr_enabled(false);
  TempFolder folder;
  const std::filesystem::path file = folder.file("preferences.sqlite");
  std::vector<std::string> keys;
  keys.reserve(kKeysPerFrame);
  for (int i = 0; i < kKeysPerFrame; ++i) keys.push_back(frame_key(i));

  std::mt19937 random(20240601u);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  int stored_frame = 0;
  int kills_mid_run = 0;
  for (int kill_number = 0; kill_number < kKills; ++kill_number) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_ends[0]);
      run_committer(file, pipe_ends[1]);
    }
    close(pipe_ends[1]);
    // Four kills in five land in the frame loop, after the child's first completed frame; the fifth at any
    // moment from its start, opening and checking the file included.
    int reported = 0;
    if (kill_number % 5 != 0) {
      ASSERT_EQ(read(pipe_ends[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << WEXITSTATUS(status);
    reported = std::max(reported, last_reported(pipe_ends[0]));
    close(pipe_ends[0]);

    Log::clear_capture();
    PreferenceStore store(file);
    ASSERT_EQ(store.mode(), StoreMode::file) << "kill " << kill_number;
    ASSERT_TRUE(Log::captured().empty()) << "kill " << kill_number << ": " << Log::captured().front().text;
    const int frame = store.get_int("frame");
    // Every reported frame is in; at most the one whose report the kill cut off is there on top.
    ASSERT_GE(frame, reported) << "kill " << kill_number;
    ASSERT_GE(frame, stored_frame) << "kill " << kill_number;
    ASSERT_LE(frame, std::max(reported, stored_frame) + 1) << "kill " << kill_number;
    if (frame > 0) check_frame(store, frame, keys);
    if (reported > stored_frame) ++kills_mid_run;
    stored_frame = frame;
  }
  // The kills must have hit a running frame loop, not only start-ups.
  EXPECT_GE(kills_mid_run, kKills * 4 / 5);
  EXPECT_GT(stored_frame, kKills);
  Log::set_stderr_enabled(true);
}

// ---- A second instance in another process

// The first instance: owns the file, commits "owner" = 1, then waits for orders on `orders`:
// 'c' commits "owner" = 2 and answers; the parent ends it with SIGKILL.
[[noreturn]] void run_first_instance(const std::filesystem::path& file, int orders, int answers) {
  Log::set_stderr_enabled(false);
  PreferenceStore store(file);
  char answer = store.mode() == StoreMode::file ? 'r' : 'f';
  store.set_int("owner", 1);
  if (store.commit() != CommitResult::written) answer = 'f';
  if (write(answers, &answer, 1) != 1) _exit(5);
  char order = 0;
  while (read(orders, &order, 1) == 1) {
    if (order == 'c') {
      store.set_int("owner", 2);
      answer = store.commit() == CommitResult::written ? 'd' : 'f';
      if (write(answers, &answer, 1) != 1) _exit(5);
    }
  }
  _exit(0);
}

TEST(PreferenceSecondInstance, RunsOnACopyWhileTheFirstLivesAndNeverWritesTheFile) {
  Log::set_stderr_enabled(false);
  TempFolder folder;
  const std::filesystem::path file = folder.file("preferences.sqlite");
  int orders[2];
  int answers[2];
  ASSERT_EQ(pipe(orders), 0);
  ASSERT_EQ(pipe(answers), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    close(orders[1]);
    close(answers[0]);
    run_first_instance(file, orders[0], answers[1]);
  }
  close(orders[0]);
  close(answers[1]);
  const auto ask = [&](char order) {
    if (order != 0) {
      EXPECT_EQ(write(orders[1], &order, 1), 1);
    }
    char answer = 0;
    EXPECT_EQ(read(answers[0], &answer, 1), 1);
    return answer;
  };
  ASSERT_EQ(ask(0), 'r');

  {
    Log::clear_capture();
    PreferenceStore second(file);
    EXPECT_EQ(second.mode(), StoreMode::read_only_copy);
    EXPECT_TRUE(testing::logged("in use by another running instance"));
    EXPECT_EQ(second.get_int("owner"), 1);
    second.set_int("owner", 100);
    second.set_int("intruder", 1);
    EXPECT_EQ(second.commit(), CommitResult::memory_only);
    EXPECT_EQ(ask('c'), 'd');  // the first keeps committing while the second runs
    EXPECT_EQ(second.get_int("owner"), 100);
  }

  // The first dies without closing; its lock goes with it, and its progress stays.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  close(orders[1]);
  close(answers[0]);
  PreferenceStore next(file);
  EXPECT_EQ(next.mode(), StoreMode::file);
  EXPECT_EQ(next.get_int("owner"), 2);
  EXPECT_FALSE(next.has_key("intruder"));
  Log::set_stderr_enabled(true);
}

// Two instances started at the same moment on one save: exactly one owns it, every time.
[[noreturn]] void race_for_the_file(const std::filesystem::path& file, int go, int report, int quit) {
  Log::set_stderr_enabled(false);
  char ignored = 0;
  if (read(go, &ignored, 1) != 0) _exit(6);  // the parent closes `go` to start both at once
  PreferenceStore store(file);
  const char mode =
      store.mode() == StoreMode::file ? 'o' : (store.mode() == StoreMode::read_only_copy ? 'c' : 'm');
  if (write(report, &mode, 1) != 1) _exit(5);
  if (read(quit, &ignored, 1) != 0) _exit(6);  // both hold their store until the parent has both answers
  _exit(0);
}

TEST(PreferenceSecondInstance, OfTwoStartedAtOnceExactlyOneOwnsTheFile) {
  constexpr int kRaces = 40;
  for (int race = 0; race < kRaces; ++race) {
    TempFolder folder;
    const std::filesystem::path file = folder.file("preferences.sqlite");
    if (race % 2 == 1) {
      PreferenceStore existing(file);  // every other race on a save that exists already
      existing.set_int("Coins", 5);
    }
    int go[2];
    int report[2];
    int quit[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(quit), 0);
    pid_t children[2];
    for (pid_t& child : children) {
      child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(go[1]);
        close(report[0]);
        close(quit[1]);
        race_for_the_file(file, go[0], report[1], quit[0]);
      }
    }
    close(go[0]);
    close(report[1]);
    close(quit[0]);
    close(go[1]);
    std::string modes(2, ' ');
    EXPECT_EQ(read(report[0], &modes[0], 1), 1);
    EXPECT_EQ(read(report[0], &modes[1], 1), 1);
    close(quit[1]);
    for (const pid_t child : children) waitpid(child, nullptr, 0);
    close(report[0]);
    std::sort(modes.begin(), modes.end());
    EXPECT_EQ(modes, "co") << "race " << race;
  }
}

}  // namespace
}  // namespace hm::prefs
