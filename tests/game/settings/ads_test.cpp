/*
 * Checks when ads load, retry, pay and run their close action, with the outcome of each ad decided
 * by the test. The fixture's ad screen only stores each showing in a list; a test then calls
 * Earned or Closed on it. Effects are read after a few more frames on the virtual clock, and a
 * load takes 0.5 s of it, hence the Run(1) before an ad is expected to be ready. Statics are reset
 * first because the ad component registers itself in a static instance.
 */
#include <gtest/gtest.h>

#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/services/ads.hpp"
#include "engine/store/prefs.hpp"
#include "game/common/wallets.hpp"
#include "game/settings/ads.hpp"

using namespace ravik;

namespace {
// A world with the ad service and a screen that the test plays by hand.
struct AdsTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  AdService svc{AdService::Options{.fill = true, .loadSeconds = 0.5f, .playSeconds = 3}};
  std::vector<AdShowing> shown;
  NEW_RAVIK_LevelManager* money = nullptr;
  NewRavikOnline_Admob* ads = nullptr;

  void SetUp() override {
    Statics::ResetAll();
    prefs.AttachTo(world);
    svc.AttachTo(world);
    svc.SetAdScreen([this](AdShowing s) { shown.push_back(std::move(s)); });
    money = world.Create("Money")->AddComponent<NEW_RAVIK_LevelManager>();
    ads = world.Create("Ads")->AddComponent<NewRavikOnline_Admob>();
    ads->_adRewardedUnitId = "r";
    ads->_adInterstitialUnitId = "i";
  }
  void Run(float seconds) {
    // The added 0.5 rounds to whole frames, so 1 s is 50 frames whichever way the float division
    // errs.
    for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) world.Frame(0.02);
  }
  float Money() const { return money->CurrentLevel; }
};
}  // namespace

TEST_F(AdsTest, TheMoneyAdPaysOnlyOnTheEarnedRewardAndOnlyOnce) {
  Run(1);
  ASSERT_TRUE(ads->RewardedReady());
  ASSERT_TRUE(ads->InterstitialReady());
  float before = Money();
  ads->Reklam_ParasiVer();
  ads->Reklam_ParasiVer();  // pressed twice: one ad on screen
  ASSERT_EQ(shown.size(), 1u);
  shown[0].Closed();  // closed before it played through: nothing paid
  Run(0.1f);
  EXPECT_EQ(Money(), before);
  Run(1);  // the close loaded the next one
  ASSERT_TRUE(ads->RewardedReady());
  ads->Reklam_ParasiVer();
  ASSERT_EQ(shown.size(), 2u);
  shown[1].Earned();
  // A reward reported twice for one showing still pays 2000 once.
  shown[1].Earned();
  shown[1].Closed();
  Run(0.1f);
  EXPECT_EQ(Money(), before + 2000);
}

TEST_F(AdsTest, AFailedInterstitialRetriesEveryFiveSecondsAndACustomCloseRunsOnce) {
  svc.options().fill = false;
  Run(1);
  EXPECT_FALSE(ads->InterstitialReady());
  EXPECT_FALSE(ads->RewardedReady());
  size_t loads = svc.loadLog().size();
  // Exactly one retry period, so one more load is expected; an interstitial that retried each
  // frame would add many.
  Run(5);
  EXPECT_EQ(svc.loadLog().size(), loads + 1);  // the interstitial again, the rewarded not
  int ran = 0;
  ads->ShowInterstitialCustomize([&] { ++ran; });  // nothing ready: no ad, no action, one load
  // One load from the retry above and one from this call. The action passed here must not be kept:
  // the final count of 1 belongs to the second call.
  EXPECT_EQ(svc.loadLog().size(), loads + 2);
  svc.options().fill = true;
  Run(1);
  ASSERT_TRUE(ads->InterstitialReady());
  EXPECT_TRUE(shown.empty());
  ads->ShowInterstitialCustomize([&] { ++ran; });
  ASSERT_EQ(shown.size(), 1u);
  shown[0].Closed();
  shown[0].Closed();
  Run(0.1f);
  EXPECT_EQ(ran, 1);
}

TEST_F(AdsTest, OnlyTheRegisteredInstanceActsAndItsRegistrationEndsWithIt) {
  Run(1);
  auto* second = world.Create("Ads2")->AddComponent<NewRavikOnline_Admob>();
  EXPECT_EQ(NewRavikOnline_Admob::NewRavikOnline_Admob_Instance.get(), second);
  // Creating the second component took over the registration, so the first one must now ignore the
  // press although its ads had loaded.
  ads->Reklam_ParasiVer();  // no longer the registered one
  EXPECT_TRUE(shown.empty());
  Destroy(&second->object());
  Run(0.1f);
  EXPECT_EQ(NewRavikOnline_Admob::NewRavikOnline_Admob_Instance.get(), nullptr);
}

TEST_F(AdsTest, ANotPersonalisedRequestCarriesItsMark) {
  Run(1);
  ads->LoadRewardedAd(false);
  EXPECT_EQ(svc.loadLog().back(), "rewarded r npa=1");
}
