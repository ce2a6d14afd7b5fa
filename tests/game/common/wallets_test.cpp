/*
 * Checks two persistent money components against a preference store: a float balance under
 * CurrentLevel and an integer one under a key the test chooses. A test prepares the store, adds
 * the component to a new object and runs a frame, by which time the component has read its balance
 * or written a starting one. Later changes go through SetMoney or ChangeMoney, which take a
 * difference, not a new total.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "game/common/wallets.hpp"

using namespace ravik;

namespace {
struct WalletTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  void SetUp() override { prefs.AttachTo(world); }
  void Frame() { world.Frame(0.02); }
};
}  // namespace

TEST_F(WalletTest, TheFirstRunStartsWithAThousandAndTheShopCanTakeItAll) {
  auto* m = world.Create("Money")->AddComponent<NEW_RAVIK_LevelManager>();
  Frame();
  EXPECT_EQ(m->CurrentLevel, 1000);
  EXPECT_EQ(prefs.GetFloat("CurrentLevel"), 1000);
  EXPECT_EQ(NEW_RAVIK_LevelManager::Instance.get(), m);
  // The argument is added to the balance: 1000 + 2000 = 3000, then 3000 - 3000 = 0.
  m->SetMoney(2000);
  EXPECT_EQ(prefs.GetFloat("CurrentLevel"), 3000);
  m->SetMoney(-3000);
  EXPECT_EQ(prefs.GetFloat("CurrentLevel"), 0);
}

TEST_F(WalletTest, AStoredBalanceIsKeptAcrossScenes) {
  prefs.SetFloat("CurrentLevel", 1234.5f);
  auto* m = world.Create("Money")->AddComponent<NEW_RAVIK_LevelManager>();
  Frame();
  EXPECT_EQ(m->CurrentLevel, 1234.5f);
}

TEST_F(WalletTest, AStoredBalanceThatIsNotANumberReadsAsTheFirstRunOneAndAnIntegerAsItsValue) {
  struct Case {
    const char* what;
    float stored;
    float want;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"NaN", std::numeric_limits<float>::quiet_NaN(), 1000},
      {"infinity", inf, 1000},
      {"minus infinity", -inf, 1000},
  };
  for (const Case& c : cases) {
    prefs.SetFloat("CurrentLevel", c.stored);
    auto* m = world.Create("Money")->AddComponent<NEW_RAVIK_LevelManager>();
    Frame();
    EXPECT_EQ(m->CurrentLevel, c.want) << c.what;
    EXPECT_EQ(prefs.GetFloat("CurrentLevel"), c.want) << c.what;  // mended in the store too
    // The old manager has to go before the next case, so that a new one reads the next stored
    // value.
    Destroy(&m->object());
    Frame();
  }
  prefs.SetInt("CurrentLevel", 49000);
  auto* m = world.Create("Money")->AddComponent<NEW_RAVIK_LevelManager>();
  Frame();
  EXPECT_EQ(m->CurrentLevel, 49000);
  m->CurrentLevel = std::numeric_limits<float>::quiet_NaN();  // however it got there, money stays what it is
  m->SetMoney(-1000);
  // NaN never equals itself, so only isnan can check it.
  EXPECT_TRUE(std::isnan(m->CurrentLevel));
}

TEST_F(WalletTest, TheSecondBalanceIsGrantedOnceEvenIfItReturnsToZero) {
  auto* t = world.Create("T")->AddComponent<NEW_RAVIK_T_Money>();
  // The key is set after AddComponent but before the frame in which the balance is read.
  t->totalMoneyKey = "TMoney";
  Frame();
  EXPECT_EQ(prefs.GetInt("TMoney"), 5000000);
  EXPECT_EQ(prefs.GetInt("verdi"), 1);
  t->ChangeMoney(-5000000);
  auto* again = world.Create("T2")->AddComponent<NEW_RAVIK_T_Money>();
  again->totalMoneyKey = "TMoney";
  Frame();
  // A balance of 0 under the same key does not count as a first run, so no second 5000000 arrives.
  EXPECT_EQ(again->GetMoney(), 0);
}
