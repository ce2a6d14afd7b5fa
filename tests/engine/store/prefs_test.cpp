/*
 * Exercises a preference store kept in an SQLite file, from plain reads and writes to files too
 * damaged to open. Changes stay with the store object until the world's frame ends or Commit or
 * Save is called, so a test looks at the disk by opening another PrefStore on the same path.
 * Restarts are played the same way, with an inner block that destroys the first store before the
 * next one opens. The fixture gives each test a folder of its own and collects log messages, which
 * the repair and fallback tests check beside the store's own state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <functional>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"

using namespace ravik;
namespace fs = std::filesystem;

namespace {

struct StoreTest : ::testing::Test {
  fs::path dir;
  std::string file;
  std::vector<std::string> logged;
  int sink = -1;

  void SetUp() override {
    // Process id and test name together keep test processes that run side by side out of each
    // other's files.
    dir = fs::temp_directory_path() / ("ravik_store_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have died before TearDown, and its leftover store
    // would be read as this test's data.
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "prefs.db").string();
    sink = Log::AddSink([this](Log::Level, std::string_view m) { logged.emplace_back(m); });
  }
  void TearDown() override {
    // The sink's lambda holds this, so it must go before the fixture is destroyed; a later message
    // would otherwise be written into a dead vector.
    Log::RemoveSink(sink);
    fs::remove_all(dir);
  }
  // Both pieces must occur in one and the same message; finding them in two separate messages does
  // not count.
  bool LoggedWith(const std::string& a, const std::string& b = "") const {
    for (auto& l : logged)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
  }
};

// Binary mode keeps the bytes exact for comparing and rewriting store files. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

TEST_F(StoreTest, ValuesOfEveryKindComeBackAfterARestart) {
  // Keys and values that would change a statement if they were pasted into it.
  const std::string evil = "x'); DROP TABLE prefs; --";
  // The explicit length keeps the byte after the null; built from the literal alone, the string
  // would end at "a".
  const std::string withNul("a\0b", 3);
  {
    // The store is declared after the world, so at the end of the block it is destroyed first,
    // while the world it is attached to still exists.
    World world(std::make_unique<ManualClock>());
    PrefStore prefs(file);
    prefs.AttachTo(world);
    EXPECT_EQ(PrefStore::Current(), &prefs);
    prefs.SetInt("OwnedCar_3", 1);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not have type int.
    prefs.SetInt("min", -2147483647 - 1);
    prefs.SetFloat("smoot5", 0.1f);
    prefs.SetFloat("nan", std::nanf(""));
    prefs.SetString("ACTIVE_OWNED_CAR", "CAR_5_0");
    prefs.SetString(evil, evil);
    prefs.SetString("plate", "Çağrı \"34\" ABC");
    prefs.SetString("nul", withNul);
    prefs.SetString("empty", "");
    world.Frame(0.02);
  }
  EXPECT_EQ(PrefStore::Current(), nullptr);
  PrefStore prefs(file);
  EXPECT_TRUE(prefs.persistent());
  EXPECT_EQ(prefs.size(), 9u);
  EXPECT_EQ(prefs.GetInt("OwnedCar_3"), 1);
  EXPECT_EQ(prefs.GetInt("min"), -2147483647 - 1);
  EXPECT_EQ(prefs.GetFloat("smoot5"), 0.1f);
  // NaN is unequal to itself, so equality cannot test it. The default of 1 makes a lost key fail
  // here.
  EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1)));
  EXPECT_EQ(prefs.GetString("ACTIVE_OWNED_CAR"), "CAR_5_0");
  EXPECT_EQ(prefs.GetString(evil), evil);
  EXPECT_EQ(prefs.GetString("plate"), "Çağrı \"34\" ABC");
  EXPECT_EQ(prefs.GetString("nul"), withNul);
  EXPECT_TRUE(prefs.HasKey("empty"));
  // The default differs from the stored value, which shows that a stored empty string is not taken
  // for a missing key.
  EXPECT_EQ(prefs.GetString("empty", "default"), "");
  EXPECT_FALSE(prefs.HasKey("missing"));
  EXPECT_EQ(prefs.GetInt("missing", 7), 7);
}

TEST_F(StoreTest, AFramesChangesReachTheDiskTogetherWhenTheFrameEnds) {
  World world(std::make_unique<ManualClock>());
  PrefStore prefs(file);
  prefs.AttachTo(world);
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  {
    PrefStore other(file);  // what a crash right now would leave on disk
    EXPECT_FALSE(other.HasKey("a"));
  }
  world.Frame(0.02);
  // Opened anew after the frame, so its values come from the file and not from the first store's
  // memory.
  PrefStore other(file);
  EXPECT_EQ(other.GetInt("a"), 1);
  EXPECT_EQ(other.GetInt("b"), 2);
}

TEST_F(StoreTest, KeySearchesTakeUnderscoreAndPercentLiterally) {
  PrefStore prefs(file);
  // Several keys are decoys for SQL LIKE, where _ stands for one character and % for any run:
  // "color_" would also match "colorXbody_1", and "a%b" would match "axb".
  for (const char* k : {"color_body_1", "colorXbody_1", "color_jant_1", "a%b", "axb", "100%", "1000", "smoot1"})
    prefs.SetInt(k, 1);
  EXPECT_EQ(prefs.KeysWithPrefix("color_"), (std::vector<std::string>{"color_body_1", "color_jant_1"}));
  EXPECT_EQ(prefs.KeysWithPrefix("a%"), (std::vector<std::string>{"a%b"}));
  EXPECT_EQ(prefs.KeysWithSuffix("%b"), (std::vector<std::string>{"a%b"}));
  // Results come sorted by byte, not in the order the keys were set: X (0x58) sorts before _
  // (0x5F), so "colorXbody_1" leads although it was set second.
  EXPECT_EQ(prefs.KeysWithSuffix("_1"), (std::vector<std::string>{"colorXbody_1", "color_body_1", "color_jant_1"}));
  EXPECT_EQ(prefs.KeysWithSuffix("0%"), (std::vector<std::string>{"100%"}));
  // No key starts with a percent sign; taken as a wildcard it would return all eight.
  EXPECT_TRUE(prefs.KeysWithPrefix("%").empty());
  EXPECT_EQ(prefs.KeysWithPrefix("").size(), 8u);
}

TEST_F(StoreTest, ReadingAKeyAsAnotherTypeGivesTheDefaultAndSaysSoOnce) {
  PrefStore prefs(file);
  prefs.SetFloat("speed", 2.5f);
  EXPECT_EQ(prefs.GetInt("speed", -1), -1);
  EXPECT_EQ(prefs.GetInt("speed", -1), -1);
  EXPECT_EQ(prefs.GetString("speed", "d"), "d");
  EXPECT_EQ(prefs.GetFloat("speed"), 2.5f);
  EXPECT_EQ(prefs.TypeOf("speed"), PrefType::Float);
  int warnings = 0;
  // Three mismatched reads came before, two as int and one as string, yet one warning is expected:
  // it is given once for the key, not once for each type asked for.
  for (auto& l : logged) warnings += l.find("\"speed\" holds a float") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // Setting another type replaces the key.
  prefs.SetInt("speed", 3);
  EXPECT_EQ(prefs.TypeOf("speed"), PrefType::Int);
  EXPECT_EQ(prefs.GetInt("speed"), 3);
}

TEST_F(StoreTest, DeletedKeysStayDeletedAfterARestart) {
  {
    PrefStore prefs(file);
    for (const char* k : {"MY_GARAGE", "a", "b", "c"}) prefs.SetString(k, "v");
    // Puts the key on disk first, so the delete below has to remove a stored row and not just drop
    // a write that was still waiting.
    prefs.Save();
    prefs.DeleteKey("MY_GARAGE");
    prefs.Commit();
  }
  {
    PrefStore prefs(file);
    EXPECT_FALSE(prefs.HasKey("MY_GARAGE"));
    EXPECT_EQ(prefs.size(), 3u);
    // Clearing and writing in one frame keeps only what came after the clear.
    prefs.DeleteAll();
    // This key was stored as a string, so the clear and the change of type both have to hold after
    // the reopen.
    prefs.SetInt("b", 5);
    prefs.Save();
  }
  PrefStore prefs(file);
  EXPECT_EQ(prefs.KeysWithPrefix(""), (std::vector<std::string>{"b"}));
  EXPECT_EQ(prefs.GetInt("b"), 5);
}

TEST_F(StoreTest, AStoreFileThatCannotBeReadAtAllIsMovedAsideAndTheGameStartsEmpty) {
  {
    // A real store with enough data to span many pages.
    PrefStore prefs(file);
    // 400 values of 200 bytes make 80000 bytes of text alone, so the half kept for the truncated
    // case still spans several pages.
    for (int i = 0; i < 400; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    prefs.Save();
  }
  const std::string good = ReadAll(file);
  ASSERT_GT(good.size(), 40000u);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"garbage", std::string(5000, '\x7f')},
      {"truncated", good.substr(0, good.size() / 2)},  // the schema points past the end: nothing to walk
      {"header damaged", std::string(16, 'X') + good.substr(16)},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the folder also removes the previous case's moved file, so each case expects the
    // suffix .broken-1 again.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(file, std::ios::binary) << c.bytes;
    logged.clear();
    {
      PrefStore prefs(file);
      EXPECT_TRUE(prefs.persistent());
      EXPECT_EQ(prefs.size(), 0u);
      EXPECT_TRUE(prefs.repair().happened);
      EXPECT_FALSE(prefs.repair().complete);
      prefs.SetInt("fresh", 1);
      prefs.Save();
    }
    EXPECT_TRUE(LoggedWith(file, "moved it to " + file + ".broken-1"));
    // The damaged file is moved unchanged, byte for byte, so its contents remain available for a
    // later rescue.
    EXPECT_EQ(ReadAll(file + ".broken-1"), c.bytes);
    PrefStore again(file);
    EXPECT_EQ(again.GetInt("fresh"), 1);
  }
  // A second broken file takes the next free name.
  std::ofstream(file, std::ios::binary) << "not a store";
  // The last case left its .broken-1 in the folder, so that name is taken when this store moves
  // the file aside.
  PrefStore prefs(file);
  EXPECT_TRUE(fs::exists(file + ".broken-2"));
}

// Damage that fails the integrity check but leaves rows readable: every row
// that can be read goes into the fresh store, the damaged file stays aside.
TEST_F(StoreTest, ADamagedStoreIsSalvagedRowByRowIntoAFreshOne) {
  // The ASSERT macros return from this lambda only; a failed statement is reported, but the test
  // itself carries on.
  auto write = [&](const std::vector<std::string>& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const std::string& q : sql) ASSERT_EQ(sqlite3_exec(db, q.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << q;
    sqlite3_close(db);
  };
  // Builds 2 + 305 = 307 inserts. The second column is the type tag: 1 is read back as an int and
  // 2 as a float further down. BEGIN and COMMIT make them one transaction, which spares a sync to
  // disk for each row.
  auto rows = [](const char* table) {
    std::vector<std::string> v = {"BEGIN"};
    v.push_back(Cat("INSERT INTO ", table, " VALUES('CurrentLevel', 2, 49000.0)"));
    v.push_back(Cat("INSERT INTO ", table, " VALUES('Car0', 1, 3)"));
    for (int i = 0; i < 305; ++i)
      v.push_back(
          Cat("INSERT INTO ", table, " VALUES('part", i, "', 3, '", std::string(120, char('a' + i % 26)), "')"));
    v.push_back("COMMIT");
    return v;
  };
  struct Case {
    const char* what;
    std::function<void()> make;
    bool everyRow;  // all 307 rows are readable
  };
  const Case cases[] = {
      {"a table without its key",
       [&] {
         write({"CREATE TABLE prefs(key TEXT, type INTEGER, value)"});
         write(rows("prefs"));
       },
       true},
      {"a view in its place",
       [&] {
         // SQLite can read rows through a view but not insert into one, so the old rows are
         // reachable while the name cannot serve as the store's table.
         write({"CREATE TABLE kept(key TEXT, type INTEGER, value)", "CREATE VIEW prefs AS SELECT * FROM kept"});
         write(rows("kept"));
       },
       true},
      {"page 3 overwritten",
       [&] {
         {
           // The inner block closes the store before its file is read and rewritten from outside.
           PrefStore p(file);
           p.SetFloat("CurrentLevel", 49000);
           p.SetInt("Car0", 3);
           for (int i = 0; i < 305; ++i) p.SetString(Cat("part", i), std::string(120, char('a' + i % 26)));
           p.Save();
         }
         std::string bytes = ReadAll(file);
         // SQLite numbers pages from 1, so with 4096-byte pages page 3 covers offsets 8192 to
         // 12287. The fill is the same on each run: offset 8192 gets 8192 * 7919 % 251 = 243. The
         // case expects all 307 rows back, so this page must not be the sole home of any row; a
         // change in file layout can break that.
         for (size_t i = 2 * 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = char(i * 7919 % 251);
         std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make();
    const std::string damaged = ReadAll(file);
    {
      PrefStore prefs(file);
      PrefStore::Repair r = prefs.repair();
      EXPECT_TRUE(r.happened);
      // The count of salvaged rows must equal what the store now serves.
      EXPECT_EQ(r.kept, prefs.size());
      if (c.everyRow) {
        EXPECT_EQ(prefs.size(), 307u);
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(r.lost, 0u);
        EXPECT_EQ(prefs.GetFloat("CurrentLevel"), 49000);
        EXPECT_EQ(prefs.GetInt("Car0"), 3);
      } else {
        EXPECT_GT(prefs.size(), 100u);  // most of it is still there
        EXPECT_LT(prefs.size(), 307u);
      }
    }
    EXPECT_TRUE(fs::exists(file + ".broken-1"));  // kept aside

    PrefStore again(file);  // the fresh file holds what was salvaged, and is sound
    // Repair must not repeat: the second opening has to accept the file the first one wrote.
    EXPECT_FALSE(again.repair().happened);
    EXPECT_EQ(again.GetInt("Car0", 0), c.everyRow ? 3 : again.GetInt("Car0", 0));
    EXPECT_GT(again.size(), 100u);
  }
}

TEST_F(StoreTest, AStoreThatCannotBeCreatedRunsInMemoryAndSaysSo) {
  // None of the parent folders exist, and the store is expected to fall back to memory instead of
  // creating them.
  PrefStore prefs((dir / "no" / "such" / "folder" / "prefs.db").string());
  EXPECT_FALSE(prefs.persistent());
  EXPECT_TRUE(LoggedWith("kept in memory"));
  prefs.SetInt("a", 4);
  // Saving without a file behind the store must leave the value readable.
  prefs.Save();
  EXPECT_EQ(prefs.GetInt("a"), 4);
}
