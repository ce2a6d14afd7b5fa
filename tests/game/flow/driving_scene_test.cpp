// The single-player driving scene: where the car appears, when the controls
// come, the standstill buttons, and the four views of the visibility pass.
#include <gtest/gtest.h>

#include "drive_scene_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/controls.hpp"

using namespace ravik;
using View = NEW_RAVIK_DrivingScene::View;

namespace {
// The scene fixture builds the world in its constructor, which runs before SetUp, so sm and
// sceneObj are ready when the demo is added.
struct DrivingSceneTest : ::testing::Test, test::DriveSceneFixture {
  NEW_RAVIK_Demo* demo = nullptr;
  Object* city = nullptr;
  Object* village = nullptr;
  void SetUp() override {
    demo = sceneObj->AddComponent<NEW_RAVIK_Demo>();
    demo->_sceneManager = sm;
    city = world.Create("city");
    city->SetActive(false);
    village = world.Create("village");
    village->SetActive(false);
    demo->normalMap = city;
    demo->koyMap1 = village;
    // The first points of the two city groups differ in x, 5 against -20, so the car's x tells
    // which group was used. The first group's second point, at x 50, shows up a wrong choice
    // within the group.
    demo->spawnPos = {SpanwPos{{Point({5, 0, 5}, 90), Point({50, 0, 0})}}, SpanwPos{{Point({-20, 0, 10}, 45)}}};
    demo->koySpawnPos = {SpanwPos{{Point({0, 0, 80}, 180)}}};
  }
  // Call this only once the demo's fields and the stored choices are set, because activation and
  // the first frame start the scene and spawn the car.
  void Begin() {
    sceneObj->SetActive(true);
    world.Frame(0.02);
  }
};
}  // namespace

TEST(OnlineSpawn, ActorsWrapRoundTheSpawnPoints) {
  struct Case {
    int actor, count, point;
  };
  // Actors count from 1, so the point is (actor - 1) modulo count: actor 10 with 4 points gives 9
  // % 4 = 1. A count of 0 gives -1 instead of a division by zero.
  for (Case c : {Case{1, 4, 0}, {4, 4, 3}, {5, 4, 0}, {10, 4, 1}, {1, 1, 0}, {3, 0, -1}})
    EXPECT_EQ(NEW_RAVIK_DrivingScene::OnlineSpawnPoint(c.actor, c.count), c.point) << c.actor << " of " << c.count;
}

TEST_F(DrivingSceneTest, TheActiveCarAppearsAtTheStoredGroupsFirstPointFacingItsYawWithTheEngineOff) {
  // Group indices start at 0, so 1 is the second city group, at x -20 with yaw 45. No mapID is
  // stored here, and the city is the map that opens.
  prefs.SetInt("SceneIndex2", 1);
  prefs.SetInt("ACTIVE_VEHICLE_INDEX", 2);
  Begin();
  ASSERT_NE(Car(), nullptr);
  EXPECT_TRUE(city->activeSelf());
  EXPECT_FALSE(village->activeSelf());
  EXPECT_FALSE(Car()->engineRunning);
  Vec3 p = Car()->transform().position();
  EXPECT_NEAR(p.x, -20, 0.05f);
  EXPECT_NEAR(p.z, 10, 0.05f);
  EXPECT_NEAR(EulerAngles(Car()->transform().rotation()).y, 45, 0.5f);
}

TEST_F(DrivingSceneTest, BadStoredChoicesFallBackToTheFirstGroupAndTheStarter) {
  struct Case {
    int group, model;
  };
  // There are two groups and three models, so the first case lies past both lists and the second
  // below them. The fallback group is recognised by x 5; for the model, only a successful spawn is
  // checked.
  for (Case c : {Case{7, 99}, {-1, -3}}) {
    prefs.SetInt("SceneIndex2", c.group);
    prefs.SetInt("ACTIVE_VEHICLE_INDEX", c.model);
    ASSERT_NE(demo->SpawnPlayerCar(), nullptr);
    EXPECT_NEAR(Car()->transform().position().x, 5, 0.05f) << c.group;
  }
  world.Frame(0.02);
  // Counted after a frame, because two cars were spawned above and the replaced one must have left
  // the registry.
  EXPECT_EQ(sm->Vehicles().size(), 1u);  // the old car went when the new one came
}

TEST_F(DrivingSceneTest, AMapWithoutSpawnPointsOrAnUnknownMapSpawnsNothingAndPlaysOn) {
  // The group exists but holds no points, so finding a group is not enough to spawn a car.
  demo->koySpawnPos = {SpanwPos{}};
  prefs.SetInt("mapID", 1);
  EXPECT_EQ(demo->SpawnPlayerCar(), nullptr);
  // 5 matches neither map, so both map objects stay hidden as well.
  prefs.SetInt("mapID", 5);
  Begin();
  EXPECT_EQ(Car(), nullptr);
  EXPECT_FALSE(city->activeSelf());
  EXPECT_FALSE(village->activeSelf());
  // Six seconds take the scene past the five-second wait for the controls.
  Seconds(6);  // the timers find no car and do no harm
}

TEST_F(DrivingSceneTest, TheControlsComeFiveSecondsAfterTheBodyWithFirstDriveDefaults) {
  Object* controls = world.Create("Controls");
  controls->SetActive(false);
  Object* wheel = world.Create("Wheel", controls);
  Object* arrows = world.Create("Arrows", controls);
  demo->Zelto_Controller = {controls};
  demo->steerObje = wheel;
  demo->arrowObje = arrows;
  Begin();
  // The wait runs from the placing of the body, which comes a little after Begin, so five seconds
  // here are still too few.
  Seconds(5);
  EXPECT_FALSE(controls->activeSelf());
  Seconds(1);
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_TRUE(wheel->activeSelf());
  EXPECT_FALSE(arrows->activeSelf());
  // Reading with -1 as the default tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs.GetInt("SaveMobileController", -1), 2);
  EXPECT_EQ(prefs.GetInt("SaveDriftController", -1), 0);
  EXPECT_EQ(prefs.GetInt("gasControll_type", -1), 0);
  // Each call flips the stored pedal type, 0 to 1 and back to 0.
  demo->Select_ControllType();
  EXPECT_EQ(prefs.GetInt("gasControll_type", -1), 1);
  demo->Select_ControllType();
  EXPECT_EQ(prefs.GetInt("gasControll_type", -1), 0);
}

TEST_F(DrivingSceneTest, GettingOutAndStartingTheEngineWaitForAStandstill) {
  Button* start = world.Create("Start")->AddComponent<Button>();
  Button* out = world.Create("Out")->AddComponent<Button>();
  demo->startEngineButton = start;
  demo->in_Buton = out;
  Begin();
  struct Case {
    float kmh;
    bool usable;
  };
  // The limit is 1 km/h inclusive and applies to the size of the speed, so rolling backwards at
  // 1.01 blocks the buttons just as driving forwards does.
  for (Case c : {Case{0, true}, {1, true}, {1.01f, false}, {-1.01f, false}, {60, false}}) {
    Car()->speed = c.kmh;
    // Called directly, so that no frame can recompute the speed set on the line before.
    demo->UpdateInvoke();
    EXPECT_EQ(start->interactable, c.usable) << c.kmh;
    EXPECT_EQ(out->interactable, c.usable) << c.kmh;
  }
  // The last case left the car at 60, and the two actions below belong to a standstill.
  Car()->speed = 0;
  demo->StartEngineButton();
  EXPECT_TRUE(Car()->engineRunning);
  demo->arabadan_in();
  EXPECT_EQ(demo->_playerDurum, NEW_RAVIK_DrivingScene::PlayerDurum::disarida);
  EXPECT_FALSE(Car()->canControl);
  demo->arabaya_bin();
  EXPECT_TRUE(Car()->canControl);
}

TEST_F(DrivingSceneTest, TheVisibilityPassShowsWhatEachViewSees) {
  Begin();
  auto make = [&](const char* n) { return Ref<Object>(world.Create(n)); };
  // A reference, so that the lists filled here are the ones ApplyView works on.
  CarCabinView& c = demo->cabin;
  c.TPS_CAM_IC = {make("tps")};
  c.FPS_IC_IYI = {make("iyi")};
  c.FPS_IC_KOTU = {make("kotu")};
  c.surenKarakter = {make("arm"), make("arm2")};
  c.Aynalar = {make("mirrorView")};
  c.surenAyak = make("feet");
  c.arabadakiKarakter = make("seated");
  struct Case {
    View v;
    bool tps, iyi, kotu, arms, feet, seated, mirrors;
  };
  // The order of the cases matters, since each starts from what the one before left visible. The
  // good and the poor interior are never shown together.
  for (Case k : {Case{View::Cockpit, false, true, false, true, true, false, true},
                 Case{View::OutsideCamera, true, true, false, false, false, true, false},
                 Case{View::OnFoot, true, true, false, false, false, false, false},
                 Case{View::Drone, true, false, true, false, false, false, false}}) {
    demo->ApplyView(k.v);
    SCOPED_TRACE(int(k.v));
    EXPECT_EQ(c.TPS_CAM_IC[0]->activeSelf(), k.tps);
    EXPECT_EQ(c.FPS_IC_IYI[0]->activeSelf(), k.iyi);
    EXPECT_EQ(c.FPS_IC_KOTU[0]->activeSelf(), k.kotu);
    // The second arm is checked, so a pass that handled just the first entry of the list would
    // fail.
    EXPECT_EQ(c.surenKarakter[1]->activeSelf(), k.arms);
    EXPECT_EQ(c.surenAyak->activeSelf(), k.feet);
    EXPECT_EQ(c.Aynalar[0]->activeSelf(), k.mirrors);
    // Offline the drone leaves the seated driver as it was (hidden by the on-foot view before it).
    EXPECT_EQ(c.arabadakiKarakter->activeSelf(), k.seated);
  }
  // The cockpit normally turns the mirrors on; with this flag off they stay hidden in that view
  // too.
  demo->aynaOpened = false;
  demo->ApplyView(View::Cockpit);
  EXPECT_FALSE(c.Aynalar[0]->activeSelf());
}

TEST_F(DrivingSceneTest, TheControlsWaitForALateBodyAndDoNotMissAnEarlyOne) {
  struct Case {
    bool early;
    float placedAt, shownBy;
  };
  // A body placed at 2 s brings the controls at about 7 s: hidden at 6.8, shown by 7.4. With the
  // body already there they come after about 5 s: hidden at 5.3, shown by 5.9.
  for (Case c : {Case{false, 2, 7.2f}, Case{true, 0, 5.7f}}) {
    DrivingSceneTest* t = this;
    Event<> placed;
    Object* controls = world.Create("Controls");
    controls->SetActive(false);
    demo->Zelto_Controller = {controls};
    // The hook returns the event to wait for and reports through already whether the body is in
    // place. In the early case the event is never raised, so a scene that only listened would wait
    // for nothing.
    demo->bodyPlaced = [&placed, c](Object&, bool& already) {
      already = c.early;
      return &placed;
    };
    if (!sceneObj->activeSelf())
      Begin();
    else
      demo->Start();  // the second case: a new start of the same scene
    float elapsed = 0;
    bool raised = false;
    while (elapsed < c.shownBy - 0.4f) {
      if (!c.early && !raised && elapsed >= c.placedAt) {
        placed();
        raised = true;
      }
      t->world.Frame(0.02);
      elapsed += 0.02f;
    }
    EXPECT_FALSE(controls->activeSelf()) << c.early;
    Seconds(0.6f);
    EXPECT_TRUE(controls->activeSelf()) << c.early;
    // The hook refers to placed, which ends with this pass of the loop, so it must be cleared
    // first.
    demo->bodyPlaced = nullptr;
  }
}
