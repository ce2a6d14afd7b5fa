/*
 * Checks rewards that depend on time or stored progress: the taxi salary, play-time levels, the
 * total-time counter and entry cards. Salary, levels and card waits advance with played frames,
 * while the total-time counter follows the manual clock, which its test moves by hand. Stored
 * values are seeded before a component's first frame, and a second component on the same store
 * stands for a later scene. Pausing, quitting and destroying objects are part of the sequences,
 * because they are moments when progress is saved or a wait is dropped.
 */
#include <gtest/gtest.h>

#include "engine/core/application.hpp"
#include "engine/ui/graphic.hpp"
#include "game/missions/entry_cards.hpp"
#include "game/missions/play_time.hpp"
#include "game/missions/taxi_contract.hpp"
#include "mission_rig.hpp"

using namespace ravik;

namespace {
struct ContractTest : ::testing::Test, test::MissionRig {
  Object* notice = Hidden("PaidNotice");
  Text* status = world.Create("Status")->AddComponent<Text>();
  Text* left = world.Create("Left")->AddComponent<Text>();
  Button* sign = MakeButton("Sign");
  Button* cancel = MakeButton("Cancel");

  TaksiGorev_Sozlesme* Point() {
    auto* c = world.Create("Contract")->AddComponent<TaksiGorev_Sozlesme>();
    c->sozlesmeMenu.sozlesmePanel = Hidden("Panel");
    c->sozlesmeMenu.sozlesmeKabul_Buton = sign;
    c->sozlesmeMenu.sozlesmeRed_Buton = cancel;
    c->sozlesmeMenu.durumText = status;
    c->sozlesmeMenu.maasVerildi_Uyari = notice;
    c->sozlesmeMenu.maasSuresi_Text = left;
    c->sozlesmeMenu.Maas = 750;
    // The first frame comes after the menu is wired, so a contract already signed can update the
    // texts and buttons at once.
    Frame();
    return c;
  }
};
}  // namespace

TEST_F(ContractTest, SigningTwiceStartsOneSalaryEvery183SecondsUntilCancelledDuringTheNotice) {
  TaksiGorev_Sozlesme* point = Point();
  auto car = MakeCar();
  point->OnTriggerEnter(*car.body);
  EXPECT_TRUE(point->sozlesmeMenu.sozlesmePanel->activeSelf());
  EXPECT_EQ(status->text, "ONAYSIZ");
  sign->Press();
  // Signs again without the button. A second loop would pay twice at the same moment and bring
  // 2500 instead of 1750.
  point->SozlesmeDenetler(true);
  EXPECT_EQ(status->text, "ONAYLI");
  EXPECT_EQ(prefs.GetInt("AboneOlundu"), 1);
  Seconds(179.9f);
  EXPECT_EQ(money->CurrentLevel, 1000);
  // A tenth of a second is left and shows as 1, so the remaining time is rounded up.
  EXPECT_EQ(left->text, "1");
  Seconds(0.2f);
  EXPECT_EQ(money->CurrentLevel, 1750) << "one loop: one salary";
  EXPECT_TRUE(notice->activeSelf());
  // A cycle is 180 seconds of waiting plus 3 of notice. This reaches 363.1 seconds, just past the
  // second salary at 363, with its notice still up.
  Seconds(183);
  EXPECT_EQ(money->CurrentLevel, 2500);
  EXPECT_TRUE(notice->activeSelf());
  // Still inside the three-second notice, so the cancel has to clean up in the middle of that
  // step.
  Seconds(1);
  cancel->Press();
  EXPECT_FALSE(notice->activeSelf()) << "cancelling takes the notice down with it";
  EXPECT_EQ(left->text, "180");
  // More than two full cycles, so a loop that outlived the cancel would have paid.
  Seconds(400);
  EXPECT_EQ(money->CurrentLevel, 2500);
  EXPECT_EQ(prefs.GetInt("AboneOlundu"), 0);
}

TEST_F(ContractTest, ASignedDriverResumesAtTheNextSceneWithAFreshWaitAndOthersOpenNothing) {
  prefs.SetString("TaksiAbone", "Aga Be");
  // The same flag that signing writes, seeded here as if left by an earlier scene.
  prefs.SetInt("AboneOlundu", 1);
  TaksiGorev_Sozlesme* point = Point();
  EXPECT_EQ(status->text, "ONAYLI");
  EXPECT_FALSE(sign->object().activeSelf());
  auto remote = MakeCar(/*remote=*/true);
  point->OnTriggerEnter(*remote.body);
  EXPECT_FALSE(point->sozlesmeMenu.sozlesmePanel->activeSelf());
  // The wait starts from the full 180 seconds, so nothing is paid at 179.9 even though the
  // contract is older than this scene.
  Seconds(179.9f);
  EXPECT_EQ(money->CurrentLevel, 1000);
  Seconds(0.2f);
  EXPECT_EQ(money->CurrentLevel, 1750);
}

namespace {
struct LevelTest : ::testing::Test, test::MissionRig {
  NEW_RAVIK_T_Money* wallet = nullptr;
  Text* levelText = world.Create("LevelText")->AddComponent<Text>();
  std::vector<Button*> buttons;

  void SetUp() override {
    prefs.SetInt("TMoney", 100);
    wallet = world.Create("TMoney")->AddComponent<NEW_RAVIK_T_Money>();
    // Set before the first frame, so the wallet loads the 100 seeded under this key.
    wallet->totalMoneyKey = "TMoney";
    Frame();
  }
  LevelBasedRewardSystem* Levels() {
    auto* l = world.Create("Levels")->AddComponent<LevelBasedRewardSystem>();
    // Three thresholds in seconds make four levels, and reaching a threshold exactly counts: 599.9
    // is level 1 and 600 is level 2.
    l->levelRequirements = {600, 1800, 3600};
    l->tmoney = wallet;
    l->paras = 1000;
    l->levelText = levelText;
    // Every call makes its own buttons, so a rebuilt system is not judged by buttons the former
    // one changed.
    buttons.clear();
    for (int i = 0; i < 4; ++i) {
      buttons.push_back(MakeButton("LevelReward"));
      l->levelButtons.push_back(buttons.back());
    }
    Frame();
    return l;
  }
};
}  // namespace

TEST_F(LevelTest, TheLevelComesFromTheThresholdsAndRisesAtStartPayingOnce) {
  LevelBasedRewardSystem* l = Levels();
  struct Case {
    float t;
    int level;
  } cases[] = {{0, 1}, {599.9f, 1}, {600, 2}, {1799, 2}, {1800, 3}, {3599, 3}, {3600, 4}, {1e6f, 4}};
  for (const Case& c : cases) EXPECT_EQ(l->GetLevelFromPlayTime(c.t), c.level) << c.t;
  EXPECT_EQ(l->playerLevel, 1);
  EXPECT_EQ(wallet->GetMoney(), 100) << "a first start pays nothing";
  EXPECT_EQ(levelText->text, "Level: 1");
  // The old system writes its play time when it is destroyed, so it must be gone before 2000 is
  // stored or it could overwrite that value.
  Destroy(&l->object());
  Frame();
  prefs.SetFloat("TotalPlayTime", 2000);  // two thresholds passed at once
  l = Levels();
  EXPECT_EQ(l->playerLevel, 3);
  EXPECT_EQ(levelText->text, "Level: 3");
  // 100 plus a single 1000: rising two levels in one start pays once, not once per level.
  EXPECT_EQ(wallet->GetMoney(), 1100);
  EXPECT_EQ(prefs.GetInt("PlayerLevel"), 3);
  // Level 3 opens the first three buttons; the fourth needs 3600 seconds.
  bool usable[] = {true, true, true, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(buttons[size_t(i)]->interactable, usable[i]) << i;
  buttons[1]->Press();
  buttons[1]->Press();
  buttons[3]->Press();  // not reached yet
  // 1100 plus 1000 from the first press; the repeated press and the locked button add nothing.
  EXPECT_EQ(wallet->GetMoney(), 2100);
  EXPECT_EQ(prefs.GetInt("RewardCollected_1"), 1);
  EXPECT_FALSE(buttons[1]->interactable);
}

TEST_F(LevelTest, PlayTimeIsKeptOverScenesAndPausesAndTheBackgroundNeverCounts) {
  LevelBasedRewardSystem* l = Levels();
  Seconds(100);
  Application::OnPause(true);
  EXPECT_NEAR(prefs.GetFloat("TotalPlayTime"), 100, 0.1f);
  Seconds(500);  // in the background
  Application::OnPause(false);
  Seconds(50);
  // Destruction has to save the 50 seconds played since the pause, giving 100 + 50 = 150.
  Destroy(&l->object());  // the scene ends
  Frame();
  EXPECT_NEAR(prefs.GetFloat("TotalPlayTime"), 150, 0.1f);
  EXPECT_EQ(LevelBasedRewardSystem::ClockText(90 * 60), "01:30:00");
  // Whole days are dropped: 25 hours and 61 seconds wrap to 01:01:01.
  EXPECT_EQ(LevelBasedRewardSystem::ClockText(25 * 3600 + 61), "01:01:01");
}

TEST_F(LevelTest, TheWallClockTotalIsKeptByOneCounterAndPausesInTheBackground) {
  // The cast is valid because the rig builds its world with a ManualClock; it gives the test
  // access to the time itself.
  auto& clock = static_cast<ManualClock&>(world.clock());
  prefs.SetFloat("ToplamOyunSuresi", 60);
  auto* first = world.Create("Counter")->AddComponent<Zaman_Denetleme>();
  Frame();
  clock.now += 90 * 60;
  Application::OnPause(true);
  // The 60 seconds stored earlier plus 5400 of this session.
  EXPECT_NEAR(first->ToplamOyunSuresiAl(), 60 + 90 * 60, 0.01);
  clock.now += 1000;  // away
  Application::OnPause(false);
  auto* copy = world.Create("Counter")->AddComponent<Zaman_Denetleme>();  // a later scene's
  Frame();
  // The later counter removes itself and the first goes on, so the time is not counted twice.
  EXPECT_FALSE(copy->alive());
  clock.now += 40;
  Application::OnQuit();
  // 60 + 5400 + 40 = 5500 seconds; the 1000 spent away are left out.
  EXPECT_NEAR(prefs.GetFloat("ToplamOyunSuresi"), 60 + 90 * 60 + 40, 0.01);
  EXPECT_EQ(Zaman_Denetleme::SpanText(90 * 60), "01:30:00");
  // Unlike ClockText, this format keeps whole days in front: 26 hours is one day and two hours.
  EXPECT_EQ(Zaman_Denetleme::SpanText(26 * 3600), "1.02:00:00");
}

namespace {
struct CardTest : ::testing::Test, test::MissionRig {
  Object* getCard = Hidden("KartAlPanel");
  Object* maps = Hidden("MapPanel");
  std::vector<std::function<void()>> adClosers;  // ads shown, waiting to be closed
  bool adReady = false;

  Kart_Al_* Cards() {
    Object* o = world.Create("Cards");
    auto* k = o->AddComponent<Kart_Al_>();
    k->KartAl_Panel = getCard;
    k->singlePanel_acilacak = {maps};
    k->multiplayerPanel_acilacak = {maps};
    k->showInterstitialCustomize = [this](std::function<void()> closed) {
      // With no ad ready the callback is dropped without a word, so the card can only come from
      // the component's own wait.
      if (adReady) adClosers.push_back(std::move(closed));
    };
    Frame();
    return k;
  }
};
}  // namespace

TEST_F(CardTest, TheFirstRunAllowsOneEntryAndWithoutAnAdACardComesTwoSecondsLaterOnce) {
  Kart_Al_* k = Cards();
  // A fresh store starts with one card, which this entry spends.
  EXPECT_TRUE(k->Select_Single());
  EXPECT_TRUE(maps->activeSelf());
  EXPECT_FALSE(k->Select_Single());
  EXPECT_TRUE(getCard->activeSelf());
  EXPECT_FALSE(k->GirisYap()) << "never below zero";
  EXPECT_EQ(prefs.GetInt("MevcutKart"), 0);
  k->KartAl(1);
  Seconds(1);
  k->KartAl(1);
  k->KartAl(2);
  Seconds(1.1f);
  EXPECT_EQ(k->MevcutKart, 1);
  // Covers the moment, three seconds after the first press, when a separate wait begun by the
  // later presses would have ended.
  Seconds(3);
  EXPECT_EQ(k->MevcutKart, 1) << "two presses within the wait give one card";
}

TEST_F(CardTest, TheAdsCloseGrantsTheCardOnceAndACardAwaitedWhenTheGarageGoesIsLost) {
  adReady = true;
  Kart_Al_* k = Cards();
  // Takes away the starting card, so the later balance of 1 can only come from the grant.
  k->KartDus(-1);
  k->KartAl(1);
  ASSERT_EQ(adClosers.size(), 1u);
  adClosers[0]();
  // The two-second wait also runs out here and must not add a second card after the ad's close.
  Seconds(3);
  EXPECT_EQ(k->MevcutKart, 1) << "the ad's close and the wait give one card between them";
  k->KartAl(1);
  // Deactivating the screen ends the pending wait, and activating it again must not bring that
  // card back.
  k->object().SetActive(false);  // the garage screen goes
  Seconds(3);
  EXPECT_EQ(k->MevcutKart, 1);
  k->object().SetActive(true);
  k->KartAl(1);
  Destroy(&k->object());
  Frame();
  // The stored callback outlives its component, so it has to cope with the object being gone and
  // leave the saved count alone.
  adClosers.back()();  // the ad closes after the garage is gone
  EXPECT_EQ(prefs.GetInt("MevcutKart"), 1);
}

TEST_F(CardTest, EnteringMultiplayerAsksForFreeRoamBeforeTheCardIsSpent) {
  Kart_Al_* k = Cards();
  std::vector<int> cardsAtSelect;
  k->selectType = [&](bool normal) {
    EXPECT_TRUE(normal);
    // Records the balance at the moment of the call: 1 means the mode was asked for before the
    // card was spent, 0 would mean after.
    cardsAtSelect.push_back(k->MevcutKart);
  };
  EXPECT_TRUE(k->Select_Multiple());
  ASSERT_EQ(cardsAtSelect.size(), 1u);
  EXPECT_EQ(cardsAtSelect[0], 1);
  EXPECT_EQ(k->MevcutKart, 0);
}
