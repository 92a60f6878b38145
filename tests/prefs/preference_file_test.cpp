// The file-backed store: what reaches the SQLite file and when, the corrupt-file rule and the
// second-instance rule within one process. crash_test.cpp covers other processes.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <fstream>
#include <limits>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/file_ownership.h"
#include "platform/prefs/preference_store.h"
#include "prefs/test_support.h"

namespace hm::prefs {
namespace {

using engine::Log;
using testing::count_files_containing;
using testing::logged;
using testing::read_file_rows;
using testing::TempFolder;

// Gives each test its own folder and a preference path in it that does not exist until a store or
// the test creates it. The log capture is static and shared by the tests, so it is emptied before
// each one; otherwise a message from an earlier test could satisfy logged() or shift the first
// entry.
class PreferenceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    Log::clear_capture();
  }
  // gtest runs this after a failed ASSERT too, so stderr logging comes back on whatever the
  // outcome.
  void TearDown() override { Log::set_stderr_enabled(true); }

  // Must stay declared before file_: members are initialised in declaration order, and file_ is
  // built from this folder.
  TempFolder folder_;
  std::filesystem::path file_ = folder_.file("preferences.sqlite");
};

// Replaces whatever the file held. The stream closes on return, so the bytes are written out
// before a store opens the path.
void write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// Reads the whole file in binary, so the result can be compared byte for byte. file_size() throws
// when the file is missing, which fails the test.
std::string read_text(const std::filesystem::path& file) {
  std::string text(std::filesystem::file_size(file), '\0');
  std::ifstream in(file, std::ios::binary);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

// ---- Commits

TEST_F(PreferenceFileTest, ANewFileStartsEmptyAndOwned) {
  PreferenceStore store(file_);
  EXPECT_EQ(store.mode(), StoreMode::file);
  EXPECT_EQ(store.key_count(), 0u);
  EXPECT_TRUE(std::filesystem::exists(file_));
  // A normal first start is silent: a missing file is no problem worth reporting.
  EXPECT_TRUE(Log::captured().empty());
}

TEST_F(PreferenceFileTest, AMissingFolderIsCreated) {
  // Two levels of folders are missing here, not just the last one.
  const std::filesystem::path nested = folder_.path() / "data" / "hollowmarch" / "preferences.sqlite";
  PreferenceStore store(nested);
  EXPECT_EQ(store.mode(), StoreMode::file);
  EXPECT_TRUE(std::filesystem::exists(nested));
}

TEST_F(PreferenceFileTest, ChangesReachTheFileOnlyAtCommit) {
  PreferenceStore store(file_);
  store.set_int("Coins", 40);
  // Reads the file itself while the store is still open, so a change written before commit() would
  // show up here.
  EXPECT_TRUE(read_file_rows(file_).empty());
  EXPECT_EQ(store.commit(), CommitResult::written);
  const testing::FileRows rows = read_file_rows(file_);
  ASSERT_EQ(rows.count("Coins"), 1u);
  EXPECT_EQ(rows.at("Coins"), std::make_pair(std::string("int"), std::int64_t{40}));
}

TEST_F(PreferenceFileTest, AFrameWithNoChangeWritesNothing) {
  PreferenceStore store(file_);
  store.set_int("a", 1);
  ASSERT_EQ(store.commit(), CommitResult::written);
  EXPECT_EQ(store.commit(), CommitResult::nothing_to_do);
  // Setting a key to the value it already has does not count as a change, so the commit after it
  // has nothing to write either.
  store.set_int("a", 1);
  EXPECT_EQ(store.commit(), CommitResult::nothing_to_do);
}

TEST_F(PreferenceFileTest, ValuesSurviveReopening) {
  {
    // The inner scope ends this store before the next one opens the file; two stores alive at once
    // would make the second a read-only copy.
    PreferenceStore store(file_);
    store.set_int("int", -123456);
    store.set_int("max", std::numeric_limits<int>::max());
    store.set_int("min", std::numeric_limits<int>::min());
    store.set_float("float", 2.1f);
    store.set_float("negative zero", -0.0f);
    // A NaN with its sign bit and a low payload bit set, so a conversion that replaced it with a
    // standard NaN would be noticed.
    store.set_float("nan", std::bit_cast<float>(0xffc00001u));
    store.set_float("infinity", std::numeric_limits<float>::infinity());
    store.commit();
  }
  PreferenceStore store(file_);
  EXPECT_EQ(store.key_count(), 7u);
  EXPECT_EQ(store.get_int("int"), -123456);
  EXPECT_EQ(store.get_int("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store.get_int("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.get_float("float"), 2.1f);
  // Compared as bits because -0.0f == 0.0f is true and a NaN equals nothing, itself included.
  // Ordinary comparison would miss a lost sign here and would fail for the NaN below.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float("negative zero")), 0x80000000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float("nan")), 0xffc00001u);
  EXPECT_EQ(store.get_float("infinity"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.type_of("float"), PrefType::float32);
  // Types are not converted on reading: asking for the float 2.1 as an int gives the caller's
  // default -1, not 2.
  EXPECT_EQ(store.get_int("float", -1), -1);
}

TEST_F(PreferenceFileTest, TheDestructorCommitsTheLastFrame) {
  {
    PreferenceStore store(file_);
    store.set_int("at exit", 5);
  }
  EXPECT_EQ(PreferenceStore(file_).get_int("at exit"), 5);
}

TEST_F(PreferenceFileTest, CloseCommitsReleasesTheFileAndKeepsServingMemory) {
  PreferenceStore store(file_);
  store.set_int("a", 1);
  store.close();
  // After close() the store keeps its values but no longer has a file behind it, so "b" set below
  // is lost when the store goes.
  EXPECT_EQ(store.mode(), StoreMode::memory);
  EXPECT_EQ(store.get_int("a"), 1);
  store.set_int("b", 2);
  EXPECT_EQ(store.commit(), CommitResult::memory_only);
  // The closed store is still alive at this point, so owning the file proves that close() gave up
  // the lock and did not leave it to the destructor.
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.mode(), StoreMode::file);  // the lock was released
  EXPECT_EQ(reopened.get_int("a"), 1);
  EXPECT_FALSE(reopened.has_key("b"));
}

TEST_F(PreferenceFileTest, DeletionsReachTheFile) {
  {
    PreferenceStore store(file_);
    store.set_int("kept", 1);
    store.set_int("deleted", 2);
    // Committed before the deletion, so the row is already in the file and the second commit has
    // to remove it.
    store.commit();
    store.delete_key("deleted");
    store.commit();
  }
  const testing::FileRows rows = read_file_rows(file_);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.count("kept"), 1u);
}

TEST_F(PreferenceFileTest, DeleteAllThenWritesInOneFrameKeepOnlyTheWrites) {
  {
    PreferenceStore store(file_);
    store.set_int("old", 1);
    store.set_int("again", 1);
    store.commit();
    // Order within the frame counts: "again" is deleted and then set to 2, so it stays, while
    // "old" is not written again and disappears. Two keys remain, "again" and "new".
    store.delete_all();
    store.set_int("again", 2);
    store.set_float("new", 3.0f);
    store.commit();
  }
  PreferenceStore store(file_);
  EXPECT_EQ(store.key_count(), 2u);
  EXPECT_FALSE(store.has_key("old"));
  EXPECT_EQ(store.get_int("again"), 2);
  EXPECT_EQ(store.get_float("new"), 3.0f);
}

TEST_F(PreferenceFileTest, AnyTextIsAKeyAndNeverSQL) {
  // Keys holding quotes and SQL statements, text outside ASCII, and a zero byte. The length 10 is
  // given explicitly (3 + 1 + 6 characters), since a plain C string would end at the zero byte and
  // leave "nul".
  const std::string keys[] = {"'); DROP TABLE prefs; --",
                              "Robert\"; DELETE FROM prefs WHERE 1=1; --",
                              "Game Type",
                              "ключ",
                              std::string("nul\0inside", 10),
                              ""};
  {
    PreferenceStore store(file_);
    int value = 0;
    // Each key gets a different number, so two keys that ended up in one row would show as a wrong
    // value as well as a wrong count.
    for (const std::string& key : keys) store.set_int(key, ++value);
    store.commit();
  }
  PreferenceStore store(file_);
  EXPECT_EQ(store.key_count(), std::size(keys));
  int value = 0;
  for (const std::string& key : keys) EXPECT_EQ(store.get_int(key), ++value) << key;
}

TEST_F(PreferenceFileTest, TheFileStoresTypesAndFloatBitsInItsOwnColumns) {
  {
    PreferenceStore store(file_);
    store.set_int("i", -5);
    store.set_float("f", 1.0f);
    store.commit();
  }
  const testing::FileRows rows = read_file_rows(file_);
  EXPECT_EQ(rows.at("i"), std::make_pair(std::string("int"), std::int64_t{-5}));
  // The float is stored as the integer holding its IEEE 754 bits: 1.0f is 0x3f800000. This is what
  // lets NaN and negative zero survive reopening.
  EXPECT_EQ(rows.at("f"), std::make_pair(std::string("float"), std::int64_t{0x3f800000}));
}

// ---- Corrupt or unreadable files

TEST_F(PreferenceFileTest, AFileThatIsNotADatabaseIsMovedAsideAndTheStoreStartsEmpty) {
  const std::string garbage(5000, 'x');
  write_text(file_, garbage);
  PreferenceStore store(file_);
  EXPECT_EQ(store.mode(), StoreMode::file);
  EXPECT_EQ(store.key_count(), 0u);
  EXPECT_TRUE(logged("moved it aside"));
  // The first captured entry is the error, so nothing was logged ahead of it.
  EXPECT_EQ(Log::captured().at(0).level, engine::LogLevel::error);
  ASSERT_EQ(count_files_containing(folder_.path(), ".corrupt-"), 1);
  // The suffix after ".corrupt-" is not fixed, so the moved file is found by searching the folder.
  // Its bytes must equal the original garbage: moving aside preserves the user's data.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
      EXPECT_EQ(read_text(entry.path()), garbage);
    }
  }
  // The path must be usable again after the move, so a new value is saved and read back by another
  // store.
  store.set_int("fresh", 1);
  EXPECT_EQ(store.commit(), CommitResult::written);
  store.close();
  EXPECT_EQ(PreferenceStore(file_).get_int("fresh"), 1);
}

TEST_F(PreferenceFileTest, ADamagedDatabaseIsMovedAside) {
  {
    PreferenceStore store(file_);
    for (int i = 0; i < 200; ++i) store.set_int("key number " + std::to_string(i), i);
    store.commit();
  }
  {
    // Scribble over the table's pages (page 1 is the header and schema).
    std::fstream file(file_, std::ios::binary | std::ios::in | std::ios::out);
    // With pages of 4096 bytes, offset 4104 lies 8 bytes into page 2, and the 3000 bytes end at
    // 7104, still within that page. Opening with in and out but no trunc leaves the rest of the
    // file intact, so the header still looks like a database.
    file.seekp(4096 + 8);
    const std::string scribble(3000, '\x5a');
    file.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
  }
  PreferenceStore store(file_);
  EXPECT_EQ(store.mode(), StoreMode::file);
  EXPECT_EQ(store.key_count(), 0u);
  EXPECT_TRUE(logged("moved it aside"));
  EXPECT_EQ(count_files_containing(folder_.path(), ".corrupt-"), 1);
}

TEST_F(PreferenceFileTest, AnotherProgramsDatabaseIsMovedAside) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.string().c_str(), &db), SQLITE_OK);
  // A healthy SQLite database whose table has the same name but other columns. Being readable and
  // having a table called prefs is therefore not enough for a file to be accepted.
  sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('theirs');", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  PreferenceStore store(file_);
  EXPECT_EQ(store.mode(), StoreMode::file);
  EXPECT_EQ(store.key_count(), 0u);
  EXPECT_TRUE(logged("not a Hollowmarch preference file"));
  EXPECT_EQ(count_files_containing(folder_.path(), ".corrupt-"), 1);
}

TEST_F(PreferenceFileTest, AFileMovedAsideTwiceInOneSecondKeepsBothCopies) {
  // Each round overwrites the path with garbage and opens a store, which moves it aside. The
  // rounds normally fall within the same second, so a name made from the time alone would collide
  // and lose the first copy.
  for (int i = 0; i < 2; ++i) {
    write_text(file_, "not a database at all, but long enough to have a header......................");
    PreferenceStore store(file_);
  }
  EXPECT_EQ(count_files_containing(folder_.path(), "preferences.sqlite.corrupt-"), 2);
}

TEST_F(PreferenceFileTest, AFileDamagedWhileOpenIsReplacedWithTheValuesInMemory) {
  PreferenceStore store(file_);
  for (int i = 0; i < 300; ++i) store.set_int("key " + std::to_string(i), i);
  ASSERT_EQ(store.commit(), CommitResult::written);
  // Another program writes and checkpoints (so the store must read the file again), then the disk
  // damages the table's pages.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.string().c_str(), &db), SQLITE_OK);
  // The TRUNCATE checkpoint copies the write-ahead log into the database file and empties the log.
  // Without it, intact pages in the log could hide the damage done below.
  ASSERT_EQ(
      sqlite3_exec(db, "INSERT INTO prefs VALUES ('theirs', 'int', 1); PRAGMA wal_checkpoint(TRUNCATE);",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  {
    std::fstream file(file_, std::ios::binary | std::ios::in | std::ios::out);
    // Starts at page 2 and runs to byte 24096, so with pages of 4096 bytes it covers pages 2 to 5
    // and most of page 6.
    file.seekp(4096);
    const std::string scribble(20000, 'Z');
    file.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
  }

  // One changed key is enough to start a commit, but the replacement file must receive the full
  // set from memory, not just this change.
  store.set_int("key 5", 500);
  EXPECT_EQ(store.commit(), CommitResult::written);
  EXPECT_TRUE(logged("moved it aside"));
  EXPECT_EQ(count_files_containing(folder_.path(), ".corrupt-"), 1);
  store.close();
  PreferenceStore reopened(file_);
  // Exactly the 300 keys from memory. The row 'theirs' added by the other program is not carried
  // over; it would make 301.
  EXPECT_EQ(reopened.key_count(), 300u);
  EXPECT_EQ(reopened.get_int("key 5"), 500);
  EXPECT_EQ(reopened.get_int("key 299"), 299);
}

TEST_F(PreferenceFileTest, WithNoUsableFolderTheStoreRunsInMemory) {
  // A regular file stands where the folder would have to be, so the folder cannot be created.
  write_text(folder_.file("a file"), "in the way");
  PreferenceStore store(folder_.file("a file") / "preferences.sqlite");
  EXPECT_EQ(store.mode(), StoreMode::memory);
  EXPECT_TRUE(logged("cannot be created"));
  store.set_int("a", 1);
  EXPECT_EQ(store.get_int("a"), 1);
  EXPECT_EQ(store.commit(), CommitResult::memory_only);
}

// ---- A second instance on the same file

TEST_F(PreferenceFileTest, ASecondStoreOnAnOwnedFileIsAReadOnlyCopy) {
  PreferenceStore first(file_);
  first.set_int("Coins", 10);
  first.set_int("pending", 1);
  first.commit();
  // Left in the first store's memory on purpose: the second instance reads what was committed, so
  // it must not see this key.
  first.set_int("not yet committed", 1);

  PreferenceStore second(file_);
  EXPECT_EQ(second.mode(), StoreMode::read_only_copy);
  EXPECT_TRUE(logged("in use by another running instance"));
  EXPECT_EQ(Log::captured().at(0).level, engine::LogLevel::warning);
  EXPECT_EQ(second.get_int("Coins"), 10);
  EXPECT_FALSE(second.has_key("not yet committed"));

  // The copy accepts changes in its own memory, even deleting everything, but neither commit() nor
  // close() may carry them into the file.
  second.set_int("Coins", 99999);
  second.delete_all();
  EXPECT_EQ(second.commit(), CommitResult::memory_only);
  second.close();

  // The first store still owns the file after the second has come and gone. This commit also
  // writes the key left pending above.
  first.set_int("Coins", 11);
  EXPECT_EQ(first.commit(), CommitResult::written);
  first.close();
  PreferenceStore after(file_);
  EXPECT_EQ(after.mode(), StoreMode::file);
  EXPECT_EQ(after.get_int("Coins"), 11);
  EXPECT_EQ(after.get_int("pending"), 1);
  EXPECT_EQ(after.get_int("not yet committed"), 1);
}

TEST_F(PreferenceFileTest, TheSameFileByAnotherPathIsStillASecondInstance) {
  PreferenceStore first(file_);
  // The link can be made because opening the first store already created the file. Ownership has
  // to follow the file and not the spelling of its path.
  std::filesystem::create_symlink(file_, folder_.file("link.sqlite"));
  PreferenceStore second(folder_.file("link.sqlite"));
  EXPECT_EQ(second.mode(), StoreMode::read_only_copy);
}

TEST_F(PreferenceFileTest, ASecondInstanceBeforeTheFirstCommitStartsEmpty) {
  PreferenceStore first(file_);
  PreferenceStore second(file_);
  EXPECT_EQ(second.mode(), StoreMode::read_only_copy);
  // The file exists by now but holds no keys, which counts as an empty save and not as a corrupt
  // one.
  EXPECT_EQ(second.key_count(), 0u);
}

TEST_F(PreferenceFileTest, ACorruptFileOwnedByAnotherInstanceIsLeftAlone) {
  // Another instance owns the file (its lock taken here the way the store takes it); only it may move it.
  const std::string garbage(5000, 'y');
  write_text(file_, garbage);
  // Declared outside the inner scope, so the lock is held for as long as the second store lives,
  // its destructor included.
  FileOwnership other;
  ASSERT_EQ(other.acquire(file_), FileOwnership::Result::owned);
  {
    PreferenceStore second(file_);
    EXPECT_EQ(second.mode(), StoreMode::read_only_copy);
    EXPECT_EQ(second.key_count(), 0u);
    EXPECT_TRUE(logged("cannot be read"));
  }
  // The same garbage would be moved aside by an owner; without ownership the file keeps its name
  // and its bytes.
  EXPECT_EQ(read_text(file_), garbage);
  EXPECT_EQ(count_files_containing(folder_.path(), ".corrupt-"), 0);
}

TEST_F(PreferenceFileTest, AHardLinkToAnOwnedFileIsASecondInstanceAndTheSaveKeepsItsValues) {
  PreferenceStore first(file_);
  first.set_int("Coins", 66000);
  ASSERT_EQ(first.commit(), CommitResult::written);
  // Unlike a symbolic link, a hard link is an equal second name for the same file, so resolving
  // the path does not lead back to the first name.
  std::filesystem::create_hard_link(file_, folder_.file("linked.sqlite"));
  {
    PreferenceStore second(folder_.file("linked.sqlite"));
    EXPECT_EQ(second.mode(), StoreMode::read_only_copy);
    second.set_int("Coins", -5);
    EXPECT_EQ(second.commit(), CommitResult::memory_only);
  }
  first.close();
  // With the first store closed, the link's name can own the file, and it shows the first store's
  // 66000, not the -5 set in the copy.
  PreferenceStore by_link(folder_.file("linked.sqlite"));
  EXPECT_EQ(by_link.mode(), StoreMode::file);
  EXPECT_EQ(by_link.get_int("Coins"), 66000);
}

// What is not a regular file is never read, renamed or replaced: the store says what it is and keeps to
// memory.
TEST_F(PreferenceFileTest, APathThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
  const std::filesystem::path folder = folder_.file("Documents");
  std::filesystem::create_directory(folder);
  write_text(folder / "letter.txt", "keep me");
  const std::filesystem::path pipe = folder_.file("pipe");
  // An ordinary blocking open of a named pipe for reading waits for a writer. None exists here, so
  // a store that opened it that way would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::filesystem::path dangling = folder_.file("dangling.sqlite");
  // The target does not exist. Opening the link for writing with creation allowed would create it,
  // which the check on "nowhere.sqlite" at the end rules out.
  std::filesystem::create_symlink(folder_.file("nowhere.sqlite"), dangling);

  const struct {
    std::filesystem::path path;
    std::string said;
  } cases[] = {
      {folder, "is a folder"},
      {folder_.path() / ".", "is a folder"},
      {pipe, "is a named pipe"},
      {"/dev/null", "is a device"},
      {dangling,
       "is a symbolic link to '" + folder_.file("nowhere.sqlite").string() + "', which does not exist"},
  };
  for (const auto& entry : cases) {
    // Emptied for each case, as the two folder cases expect the same text and the first one's
    // message would satisfy the second.
    Log::clear_capture();
    PreferenceStore store(entry.path);
    EXPECT_EQ(store.mode(), StoreMode::memory) << entry.path;
    EXPECT_TRUE(logged(entry.said)) << entry.path;
    EXPECT_FALSE(logged("moved it aside")) << entry.path;
    store.set_int("Coins", 1);
    EXPECT_EQ(store.commit(), CommitResult::memory_only) << entry.path;
  }
  EXPECT_EQ(read_text(folder / "letter.txt"), "keep me");
  // symlink_status() looks at the path without opening it, so the check itself cannot block on the
  // pipe.
  EXPECT_EQ(std::filesystem::symlink_status(pipe).type(), std::filesystem::file_type::fifo);
  EXPECT_FALSE(std::filesystem::exists(folder_.file("nowhere.sqlite")));
  EXPECT_EQ(count_files_containing(folder_.path(), ".corrupt-"), 0);
}

TEST_F(PreferenceFileTest, ASaveInAFolderThatCannotBeWrittenIsReadAndNothingIsSaved) {
  {
    // This store commits and closes at the end of its scope, while the folder can still be
    // written.
    PreferenceStore owner(file_);
    owner.set_int("Coins", 250);
  }
  // Read and execute permission still let the folder be listed and the save be opened, but no new
  // file can be created beside it.
  std::filesystem::permissions(folder_.path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool writable_anyway = std::ofstream(folder_.file("probe")).good();  // a superuser writes anyway
  if (writable_anyway) {
    // GTEST_SKIP() returns from the test at once, so the permissions have to be restored first.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all);
    GTEST_SKIP() << "this user writes into read-only folders";
  }
  {
    // The scope ends this store while the folder is still read-only, so its destructor also runs
    // under that condition.
    PreferenceStore store(file_);
    EXPECT_EQ(store.mode(), StoreMode::read_only_copy);
    EXPECT_EQ(store.get_int("Coins"), 250);
    EXPECT_TRUE(logged("cannot be written"));
    EXPECT_EQ(count_files_containing(folder_.path(), ".corrupt-"), 0);
  }
  // Reached even when a check above fails, since EXPECT does not end the test. Deleting files from
  // the folder needs write permission on it.
  std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace hm::prefs
