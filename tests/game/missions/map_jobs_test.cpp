#include <gtest/gtest.h>

#include "engine/core/transform.hpp"
#include "engine/ui/graphic.hpp"
#include "game/missions/daily_missions.hpp"
#include "game/missions/map_jobs.hpp"
#include "mission_rig.hpp"

using namespace ravik;

namespace {

struct ParkingTest : ::testing::Test, test::MissionRig {
  Object* countdown = Hidden("Countdown");
  // MissionRig is a base and so is built before these members, which lets their initialisers use
  // the world. This one also needs countdown declared above it.
  Text* digits = countdown->AddComponent<Text>();
  Object* done = Hidden("Done");
  ParkingJob_Manager* bay = nullptr;
  Car car = MakeCar();

  ParkingJob_Manager* Bay(bool onTaraf) {
    Object* o = world.Create("Bay");
    bay = o->AddComponent<ParkingJob_Manager>();
    bay->OnTaraf = onTaraf;
    bay->geriSayimPanel = countdown;
    bay->geriSayimText = digits;
    bay->gorevBitis = done;
    Frame();
    return bay;
  }
  void Face(float yaw) { car.root->transform().SetRotation(Euler(0, yaw, 0)); }
  // The car stands in the bay for `s` seconds, as the physics would report it.
  void Stay(float s) {
    // Adding 0.5 rounds to the nearest frame, so 3.9 seconds gives 195 frames even if the division
    // lands slightly below.
    for (int i = 0, n = int(s / 0.02f + 0.5f); i < n; ++i) {
      // A finished bay switches itself off and must get no more stay calls, as an inactive object
      // would get none.
      if (bay->object().activeSelf()) bay->OnTriggerStay(*car.body);
      Frame();
    }
  }
};

}  // namespace

TEST_F(ParkingTest, TheRightWayRoundCompletesAfterFourSecondsAndTheWrongWayNeverStarts) {
  struct Case {
    // False wants a car at yaw 0 and true one at 180; standing sideways at 90 does not count.
    bool onTaraf;
    float yaw;
    bool completes;
  } cases[] = {{false, 0, true}, {false, 180, false}, {true, 180, true}, {true, 0, false}, {false, 90, false}};
  for (const Case& c : cases) {
    // An earlier case may have left this panel open, which would hide a failure in the next.
    done->SetActive(false);
    Bay(c.onTaraf);
    Face(c.yaw);
    bay->OnTriggerEnter(*car.body);
    Stay(3.9f);
    EXPECT_FALSE(done->activeSelf()) << c.onTaraf << " " << c.yaw;
    EXPECT_EQ(countdown->activeSelf(), c.completes);
    // Brings the stay to 4.1 seconds, just over the four that are needed.
    Stay(0.2f);
    EXPECT_EQ(done->activeSelf(), c.completes) << c.onTaraf << " " << c.yaw;
    EXPECT_EQ(bay->object().activeSelf(), !c.completes);
  }
}

TEST_F(ParkingTest, TurningDuringTheCountdownStopsItAndTurningBackStartsAgainFromThree) {
  Bay(false);
  bay->OnTriggerEnter(*car.body);
  Stay(1.5f);
  // The first second shows 3 and the next shows 2, so 1.5 seconds in the digit is 2.
  EXPECT_EQ(digits->text, "2");
  Face(180);
  Stay(0.1f);
  EXPECT_FALSE(countdown->activeSelf());
  Face(0);
  Stay(0.1f);
  EXPECT_EQ(digits->text, "3");
  // The new count stands at 3.6 seconds, while the whole visit is over five. A count that resumed
  // instead of restarting would have finished by now.
  Stay(3.5f);
  EXPECT_FALSE(done->activeSelf()) << "the new count needs its own four seconds";
  bay->OnTriggerExit(*car.body);
  // Longer than the 0.4 seconds that were missing, so a countdown still running after the exit
  // would show.
  Seconds(1);
  EXPECT_FALSE(countdown->activeSelf());
  EXPECT_FALSE(done->activeSelf());
}

TEST_F(ParkingTest, AnotherPlayersCarStartsNothing) {
  Bay(false);
  auto remote = MakeCar(/*remote=*/true);
  bay->OnTriggerEnter(*remote.body);
  bay->OnTriggerStay(*remote.body);
  // Longer than the four-second count, so one started by mistake would have completed.
  Seconds(5);
  EXPECT_FALSE(countdown->activeSelf());
  EXPECT_FALSE(done->activeSelf());
}

TEST(SpeedGateTest, AboveTheLimitWinsTheLimitItselfLoses) {
  test::MissionRig rig;
  Object* won = rig.Hidden("Won");
  Object* lost = rig.Hidden("Lost");
  auto* gate = rig.world.Create("Gate")->AddComponent<HizGorev>();
  gate->KazandinPanel = won;
  gate->KaybettinPanel = lost;
  struct Case {
    // The limit is 150: exactly 150 loses and 150.5 wins.
    float speed;
    bool won;
  } cases[] = {{80, false}, {150, false}, {150.5f, true}, {210, true}};
  auto car = rig.MakeCar();
  for (const Case& c : cases) {
    car.controller->speed = c.speed;
    gate->OnTriggerEnter(*car.body);  // the body is not what the gate reads
    gate->OnTriggerEnter(*car.cabin);
    // One gate serves all cases, so a result must also hide the opposite panel left by the pass
    // before.
    EXPECT_EQ(won->activeSelf(), c.won) << c.speed;
    EXPECT_EQ(lost->activeSelf(), !c.won) << c.speed;
  }
  won->SetActive(false);
  lost->SetActive(false);
  auto remote = rig.MakeCar(/*remote=*/true);
  // Fast enough to win, so only the remote driver can be the reason that nothing opens.
  remote.controller->speed = 200;
  gate->OnTriggerEnter(*remote.cabin);
  EXPECT_FALSE(won->activeSelf());
}

namespace {
struct GiftTest : ::testing::Test, test::MissionRig {
  Object* notice = Hidden("Notice");
  Text* noticeText = notice->AddComponent<Text>();
  GunlukGorev_Manager* daily = world.Create("Daily")->AddComponent<GunlukGorev_Manager>();

  Gift_Jobs* Gift(Gift_Jobs::gorevType type, float pays) {
    auto* g = world.Create("Gift")->AddComponent<Gift_Jobs>();
    g->GorevType = type;
    // This is also the preference key that records the box as taken, so a second gift with the
    // same id stands for the same box.
    g->kutuID = "HediyeKutu_test_0";
    g->lvlMiktari = pays;
    g->bildimrObje = notice;
    g->yaziUyari = noticeText;
    Frame();
    return g;
  }
};
}  // namespace

TEST_F(GiftTest, ABoxPaysOnceCountsForTheDailyMissionAndStaysGoneAfterARestart) {
  Gift_Jobs* box = Gift(Gift_Jobs::gorevType::hediyeKutu, 500);
  auto car = MakeCar();
  box->OnTriggerEnter(*car.body);
  box->OnTriggerEnter(*car.body);  // a second touch before it goes
  // The balance starts at 1000, and only one of the two touches adds 500.
  EXPECT_EQ(money->CurrentLevel, 1500);
  EXPECT_EQ(noticeText->text, "500PARA KAZANDIN");
  EXPECT_EQ(daily->toplam(GunlukGorev::Kutu), 1);
  EXPECT_EQ(prefs.GetInt("HediyeKutu_test_0"), 1);
  Seconds(1.1f);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_FALSE(box->object().activeSelf());
  Gift_Jobs* again = Gift(Gift_Jobs::gorevType::hediyeKutu, 500);  // the next visit of the map
  EXPECT_FALSE(again->object().activeSelf());
  // A hidden box must refuse even a call that still reaches it.
  again->OnTriggerEnter(*car.body);
  EXPECT_EQ(money->CurrentLevel, 1500);
}

TEST_F(GiftTest, TheWalkerFindsBoxesButOnlyAFastCarSetsOffATrapOnce) {
  Gift_Jobs* box = Gift(Gift_Jobs::gorevType::hediyeKutu, 100);
  Collider* walker = Walker();
  box->OnTriggerEnter(*walker);
  EXPECT_EQ(money->CurrentLevel, 1100);
  Gift_Jobs* trap = Gift(Gift_Jobs::gorevType::hiz, 250);
  trap->kutuID.clear();
  trap->OnTriggerEnter(*walker);
  auto car = MakeCar();
  // Neither 60 nor 100 may pay, while 130 below must.
  for (float speed : {60.f, 100.f}) {
    car.controller->speed = speed;
    trap->OnTriggerEnter(*car.body);
  }
  EXPECT_EQ(money->CurrentLevel, 1100) << "at or under the trap's speed nothing pays";
  car.controller->speed = 130;
  trap->OnTriggerEnter(*car.body);
  trap->OnTriggerEnter(*car.body);
  // 1100 plus one payment of 250; the second pass at the same speed adds nothing.
  EXPECT_EQ(money->CurrentLevel, 1350);
  EXPECT_EQ(daily->toplam(GunlukGorev::Kutu), 1) << "a trap is no gift box";
}
