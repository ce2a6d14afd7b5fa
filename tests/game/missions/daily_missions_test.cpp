/*
 * Raises the daily mission counters through the manager and checks the stored counts, the markers,
 * the reward buttons and the balance. Counts and taken rewards live in the preferences, so
 * creating another manager on the same store plays the part of a new scene or a restart. The
 * newest manager takes over from the one before it.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "game/common/wallets.hpp"
#include "game/missions/daily_missions.hpp"

using namespace ravik;

namespace {

struct DailyTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  NEW_RAVIK_LevelManager* money = nullptr;
  void SetUp() override {
    // The store is attached before any component is created, as no component here is handed the
    // store directly.
    prefs.AttachTo(world);
    money = world.Create("Money")->AddComponent<NEW_RAVIK_LevelManager>();
  }
  void Frame() { world.Frame(0.02); }

  // A manager with a panel: five markers and a reward button per mission.
  GunlukGorev_Manager* Manager() {
    Object* o = world.Create("Daily");
    auto* g = o->AddComponent<GunlukGorev_Manager>();
    for (auto& r : g->rows) {
      for (int k = 0; k < 5; ++k) {
        Object* m = world.Create("Marker", o);
        // Markers and buttons start hidden, so whatever is visible later was shown by the manager.
        m->SetActive(false);
        r.markers.push_back(m);
      }
      Object* b = world.Create("Reward", o);
      b->SetActive(false);
      r.button = b;
    }
    // The rows are filled before this frame, so the manager finds its panel when it starts.
    Frame();
    return g;
  }
  static int Shown(const GunlukGorev_Manager::Row& r) {
    int n = 0;
    for (auto& m : r.markers) n += m->activeSelf() ? 1 : 0;
    return n;
  }
};

void AddBy(GunlukGorev_Manager& g, GunlukGorev which) {
  using A = void (GunlukGorev_Manager::*)();
  // Indexed by the enumerator's value, so the order must match GunlukGorev. A swapped pair would
  // raise one mission's counter while the test looks at another's row.
  constexpr A adders[] = {&GunlukGorev_Manager::AddTaksi_Toplam,    &GunlukGorev_Manager::AddArac_Toplam,
                          &GunlukGorev_Manager::AddKutu_Toplam,     &GunlukGorev_Manager::AddOdaKur_Toplam,
                          &GunlukGorev_Manager::AddOdaKatil_Toplam, &GunlukGorev_Manager::AddPark_Toplam};
  (g.*adders[static_cast<int>(which)])();
}

}  // namespace

TEST_F(DailyTest, EachMissionCountsToFiveShowsItsMarkersAndPaysItsRewardOnce) {
  GunlukGorev_Manager* g = Manager();
  // The default of -1 tells a counter really written as 0 from a missing key.
  for (const auto& info : kGunlukGorevler) EXPECT_EQ(prefs.GetInt(info.counterKey, -1), 0) << info.counterKey;
  for (int i = 0; i < kGunlukGorevCount; ++i) {
    auto which = static_cast<GunlukGorev>(i);
    const auto& info = kGunlukGorevler[size_t(i)];
    auto& row = g->rows[size_t(i)];
    EXPECT_FALSE(g->GiveReward(which, 500)) << "nothing is paid before the goal";
    // Goes one past the goal: at k = 5 the fifth marker and the button appear, and k = 6 must
    // change nothing.
    for (int k = 1; k <= 6; ++k) {
      AddBy(*g, which);
      EXPECT_EQ(Shown(row), std::min(k, 5)) << info.counterKey;
      EXPECT_EQ(row.button->activeSelf(), k >= 5) << info.counterKey;
    }
    EXPECT_EQ(prefs.GetInt(info.counterKey), 5) << "a sixth ride leaves it at 5";
    // Read anew for each mission, because the rewards add up in one balance.
    float before = money->CurrentLevel;
    EXPECT_TRUE(g->GiveReward(which, 500));
    EXPECT_FALSE(g->GiveReward(which, 500)) << "a second press pays nothing";
    EXPECT_EQ(money->CurrentLevel, before + 500) << info.counterKey;
    EXPECT_EQ(prefs.GetInt(info.rewardKey), 3);
    EXPECT_FALSE(row.button->activeSelf());
  }
}

TEST_F(DailyTest, ANewSceneManagerReplacesTheOldAndReadsTheStoreClampingWhatIsOutOfRange) {
  struct Case {
    // Counts outside 0 to 5 are pulled to the nearest end: 9 shows as 5 and -2 as 0.
    int stored, shown;
  } cases[] = {{0, 0}, {3, 3}, {5, 5}, {9, 5}, {-2, 0}};
  for (const Case& c : cases) {
    GunlukGorev_Manager* first = Manager();
    // Written behind the first manager's back, so only a manager that reads the store at its start
    // can show it.
    prefs.SetInt("kutuToplam", c.stored);
    // Without the taken mark, the button depends on the count alone.
    prefs.DeleteKey("odulVerdi_Kutu");
    GunlukGorev_Manager* second = Manager();
    EXPECT_FALSE(first->alive());
    EXPECT_EQ(GunlukGorev_Manager::Instance.get(), second);
    EXPECT_EQ(second->toplam(GunlukGorev::Kutu), c.shown) << c.stored;
    EXPECT_EQ(Shown(second->row(GunlukGorev::Kutu)), c.shown) << c.stored;
    EXPECT_EQ(second->row(GunlukGorev::Kutu).button->activeSelf(), c.shown == 5) << c.stored;
  }
}

TEST_F(DailyTest, ATakenRewardStaysTakenAfterARestartAndAManagerWithoutAPanelStillCounts) {
  GunlukGorev_Manager* g = Manager();
  for (int k = 0; k < 5; ++k) g->AddPark_Toplam();
  EXPECT_TRUE(g->GiveReward_Park(300));
  // This manager has no markers or buttons, so counting and the refusal to pay twice must work
  // without them.
  auto* counting = world.Create("CountOnly")->AddComponent<GunlukGorev_Manager>();
  Frame();
  EXPECT_EQ(counting->toplam(GunlukGorev::Park), 5);
  EXPECT_FALSE(counting->GiveReward_Park(300));
  counting->AddOdaKur_Toplam();
  EXPECT_EQ(prefs.GetInt("odaKurToplam"), 1);
  GunlukGorev_Manager* again = Manager();
  // The count is still 5, so it is the taken reward that keeps the button hidden.
  EXPECT_FALSE(again->row(GunlukGorev::Park).button->activeSelf());
  // The one marker comes from the count stored by the manager without a panel.
  EXPECT_EQ(Shown(again->row(GunlukGorev::OdaKur)), 1);
}
