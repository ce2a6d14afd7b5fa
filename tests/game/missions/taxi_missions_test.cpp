/*
 * Plays taxi and cargo fares from start to finish by calling the trigger handlers and pressing the
 * buttons directly, then checks the balance and which objects are active. The taxi fixture gives
 * four pickups one shared offer panel and one shared set of buttons, so a test first asks which
 * pickup is on and drives into that one. A fare runs in a fixed order of enter, accept and finish,
 * and presses outside that order or repeated must not change the money. The cargo test builds its
 * own manager, pickup and drop-off on the same rig.
 */
#include <gtest/gtest.h>

#include "game/flow/driving_scene.hpp"
#include "game/missions/taxi_missions.hpp"
#include "mission_rig.hpp"

using namespace ravik;

namespace {

// A taxi manager with four pickups and four drop-offs, the offer and finish
// buttons, and a marker manager that counts what it was asked.
struct TaxiTest : ::testing::Test, test::MissionRig {
  Gorev_Box* manager = nullptr;
  std::vector<Gorev_Box*> pickups;
  std::vector<Object*> drops;
  Object* panel = nullptr;
  Button *accept = nullptr, *reject = nullptr, *finish = nullptr, *twice = nullptr;
  int pools = 0, scans = 0, resets = 0;

  void SetUp() override {
    panel = Hidden("OfferPanel");
    accept = MakeButton("Accept");
    reject = MakeButton("Reject");
    finish = MakeButton("Finish");
    twice = MakeButton("Double");
    Object* m = Hidden("TaxiManager");
    manager = m->AddComponent<Gorev_Box>();
    manager->_gorevTypesManager = Gorev_Box::GorevTypesManager::taksiGorevManager;
    for (int i = 0; i < 4; ++i) drops.push_back(Hidden("Drop"));
    for (int i = 0; i < 4; ++i) {
      Object* p = Hidden("Pickup");
      auto* g = p->AddComponent<Gorev_Box>();
      g->GorevManager = manager;
      // The panel and the buttons are the same objects for all four pickups, so a test can press
      // them without knowing which pickup made the offer.
      g->TaksiGorev_UIPanel = {panel};
      g->taksiGorev_KabulButton = accept;
      g->TaksigorevReddet_Button = reject;
      g->taksiGorev_BitirButton = finish;
      g->ikiX_taksiGorev_BitirButton = twice;
      // Each pickup can lead to any of the four drop-offs; the one picked is read back through
      // BitisGorevIndex.
      for (Object* d : drops) g->TaksiGorev_TargetKonum.push_back(d);
      // These callbacks do nothing but count. Accepting must raise pools and scans by one, and
      // rejecting must raise resets by one.
      g->_waypointUIManager = {[this] { ++pools; }, [this] { ++scans; }, [this] { ++resets; }, nullptr};
      manager->TaksiGorev_AlisKonum.push_back(p);
      pickups.push_back(g);
    }
    // The manager is switched on after its lists are full, and one frame runs, so a pickup is
    // already showing when the test body starts.
    m->SetActive(true);
    Frame();
  }
  // The pickup that is on can differ between runs, so tests ask for it here instead of taking
  // pickups[0]. The result is null when none is active.
  Gorev_Box* Shown() {
    for (Gorev_Box* p : pickups)
      if (p->object().activeSelf()) return p;
    return nullptr;
  }
  // Counts over the whole list, so an old pickup left on beside the new one gives 2, which Shown()
  // would hide.
  int ShownCount() {
    int n = 0;
    for (Gorev_Box* p : pickups) n += p->object().activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(TaxiTest, AFareTakenTwiceOverPaysOnceAndMovesThePickup) {
  ASSERT_EQ(ShownCount(), 1) << "the manager shows one pickup at start";
  Gorev_Box* pickup = Shown();
  auto car = MakeCar();
  pickup->OnTriggerEnter(*car.body);
  pickup->OnTriggerEnter(*car.cabin);  // not the body: ignored
  pickup->OnTriggerEnter(*car.body);   // entered twice before answering
  EXPECT_TRUE(panel->activeSelf());
  // Read after the entry and before the accept, so the drop-off must already be settled while the
  // offer is on screen.
  Object* drop = drops[size_t(pickup->BitisGorevIndex)];
  accept->Press();
  EXPECT_TRUE(drop->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(pickup->object().activeSelf());
  EXPECT_EQ(pools, 1);
  EXPECT_EQ(scans, 1);
  // Three presses follow, yet only the first may pay. A fare bound twice by the double entry would
  // add 400, and a late double press would add 1000 more.
  float before = money->CurrentLevel;
  finish->Press();
  finish->Press();
  twice->Press();
  EXPECT_EQ(money->CurrentLevel, before + 200);
  EXPECT_FALSE(drop->activeSelf()) << "the paid fare's drop-off and marker go";
  EXPECT_EQ(ShownCount(), 1) << "a new pickup, possibly the same point";
}

TEST_F(TaxiTest, TheDoubleRewardShowsAnInterstitialFirstAndTheFareNone) {
  Object* sceneObj = Hidden("DrivingScene");
  auto* demo = sceneObj->AddComponent<NEW_RAVIK_Demo>();
  NEW_RAVIK_Demo::Instance = demo;
  std::vector<float> adAt;  // the balance when each ad showed
  demo->showInterstitialAd = [&] { adAt.push_back(money->CurrentLevel); };
  auto car = MakeCar();
  // Both rounds use the same manager, and Shown() is asked again each time because a paid fare may
  // move the pickup. From a balance of 1000, the plain fare ends at 1200; the doubled one must
  // show its ad at 1200 and end at 2200.
  for (bool doubled : {false, true}) {
    adAt.clear();
    Gorev_Box* pickup = Shown();
    pickup->OnTriggerEnter(*car.body);
    accept->Press();
    float before = money->CurrentLevel;
    (doubled ? twice : finish)->Press();
    EXPECT_EQ(money->CurrentLevel, before + (doubled ? 1000 : 200));
    ASSERT_EQ(adAt.size(), doubled ? 1u : 0u);
    if (doubled) {
      EXPECT_EQ(adAt[0], before) << "the ad comes before the money";
    }
  }
}

TEST_F(TaxiTest, AnotherPlayersCarOpensNothingAndARejectedOfferForgetsTheMarkers) {
  Gorev_Box* pickup = Shown();
  auto remote = MakeCar(/*remote=*/true);
  pickup->OnTriggerEnter(*remote.body);
  EXPECT_FALSE(panel->activeSelf());
  auto car = MakeCar();
  pickup->OnTriggerEnter(*car.body);
  reject->Press();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(pickup->object().activeSelf()) << "the pickup stays and can be entered again";
  accept->Press();  // unbound by the reject
  // All four drop-offs are checked, since a stale accept could open a different one from the one
  // offered.
  for (Object* d : drops) EXPECT_FALSE(d->activeSelf());
  finish->Press();
  EXPECT_EQ(money->CurrentLevel, 1000) << "a fare never accepted pays nothing";
}

TEST_F(TaxiTest, ACargoLoadIsPaidOnceAtTheDropOffWithoutAnAd) {
  Object* offer = Hidden("CargoOffer");
  Object* finishPanel = Hidden("CargoFinish");
  Button* take = MakeButton("CargoAccept");
  Button* deliver = MakeButton("CargoDeliver");
  Object* cm = Hidden("CargoManager");
  auto* cargoManager = cm->AddComponent<Gorev_Box>();
  cargoManager->_gorevTypesManager = Gorev_Box::GorevTypesManager::kargoGorevManager;
  Object* point = Hidden("CargoPickup");
  Object* drop = Hidden("CargoDrop");
  auto* pickup = point->AddComponent<Gorev_Box>();
  pickup->_gorevTypes = Gorev_Box::GorevTypes::kargoGorev;
  pickup->GorevManager = cargoManager;
  // The offer panel comes first and the finish panel second. The offer and arrival components
  // below are given the same two objects.
  pickup->KargoGorev_UIPanel = {offer, finishPanel};
  pickup->KargoGorev_KabulButton = take;
  pickup->ikiX_KargoGorev_BitirButton = deliver;
  auto* flow = point->AddComponent<KargoGorev_Teklif>();
  flow->pickup = pickup;
  flow->teklifPanel = {offer};
  flow->dropOff = drop;
  auto* arrival = drop->AddComponent<GorevBitis_Noktasi>();
  arrival->bitisPanel = {finishPanel};
  for (int i = 0; i < 4; ++i) {
    // The same point fills all the entries, so whichever index the manager picks, this point is
    // the next load. The last check depends on that.
    cargoManager->TaksiGorev_AlisKonum.push_back(point);
    cargoManager->KargoGorev_AlisKonum.push_back(point);
  }
  cm->SetActive(true);
  point->SetActive(true);
  Frame();
  auto car = MakeCar();
  deliver->Press();
  EXPECT_EQ(money->CurrentLevel, 1000) << "nothing before the load is taken";
  // For cargo the car enters through the offer component on the point, not through the pickup's
  // own trigger handler.
  flow->OnTriggerEnter(*car.body);
  EXPECT_TRUE(offer->activeSelf());
  take->Press();
  EXPECT_TRUE(drop->activeSelf());
  arrival->OnTriggerEnter(*car.body);
  EXPECT_TRUE(finishPanel->activeSelf());
  deliver->Press();
  // The second press must find nothing left to pay: 1000 plus one load of 1000 is 2000, and paying
  // twice would give 3000.
  deliver->Press();
  EXPECT_EQ(money->CurrentLevel, 2000);
  EXPECT_FALSE(finishPanel->activeSelf());
  EXPECT_FALSE(drop->activeSelf());
  EXPECT_TRUE(point->activeSelf()) << "the manager shows the next load";
}
