// The event hub's gear levers and the respawn button.
#include <gtest/gtest.h>

#include "drive_scene_fixture.hpp"
#include "engine/ui/controls.hpp"
#include "game/cabin/cabin_controls.hpp"

using namespace ravik;

namespace {
struct EventHubTest : ::testing::Test, test::DriveSceneFixture {
  NEW_RAVIK_ObjectLauncher* launcher = nullptr;
  Button* button = nullptr;
  int restarts = 0;
  // The scene is activated first, which brings up the event hub. The car is spawned as the active
  // player vehicle, and the half second lets it settle before a test moves it.
  void SetUp() override {
    sceneObj->SetActive(true);
    launcher = sceneObj->AddComponent<NEW_RAVIK_ObjectLauncher>();
    button = world.Create("Respawn")->AddComponent<Button>();
    launcher->launchButton = button;
    NEW_RAVIK_ObjectLauncher::Restart.Connect([this] { ++restarts; });
    Object* car = sm->SpawnVehicle(0, {0, 0, 0}, Quat(1, 0, 0, 0), true, true, true);
    car->AddComponent<Zelto_CabinControls>();
    Seconds(0.5f);
  }
};
}  // namespace

TEST_F(EventHubTest, RespawnMovesTheCarToTheNearestPointFirstOfEqualsAndFreesItAfterTheFrame) {
  // The car stands near the origin, about 30 from each of the first two points and 100 from the
  // third. The test expects the first of the two, at x 30.
  launcher->spawnPos = {Point({30, 0.5f, 0}, 90), Point({-30, 0.5f, 0}, 180), Point({100, 0.5f, 0})};
  launcher->KoyspawnPos = {Point({0, 0.5f, 200})};
  launcher->OnPositionButtonClick();
  Rigidbody* body = Car()->rigid();
  // These checks come before the frame: the car has already been moved, but is held and the button
  // locked until the frame has run.
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(button->interactable);
  EXPECT_NEAR(Car()->transform().position().x, 30, 1e-3);
  world.Frame(0.02);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(restarts, 1);

  // The village choice uses the village's points.
  prefs.SetInt("mapID", 1);
  // The id is an index into the chosen map's list. From the origin the city points are nearer, yet
  // id 0 now means the village point at z 200, and GetTransformById must look in the same list.
  EXPECT_EQ(launcher->GetClosestPositionId({0, 0, 0}), 0);
  EXPECT_NEAR(launcher->GetTransformById(0)->position().z, 200, 1e-3);
}

TEST_F(EventHubTest, RespawnWithoutAnySpawnPointLeavesTheCarDrivable) {
  Vec3 before = Car()->transform().position();
  launcher->OnPositionButtonClick();
  world.Frame(0.02);
  EXPECT_FALSE(Car()->rigid()->isKinematic());
  EXPECT_TRUE(button->interactable);
  // The tolerance leaves room for the small movement of one physics frame.
  EXPECT_NEAR(glm::distance(Car()->transform().position(), before), 0, 0.2f);
  EXPECT_EQ(launcher->GetClosestPositionId(before), -1);
}

TEST_F(EventHubTest, RespawnInARoomOfSomeoneElsesCarRaisesNoRestart) {
  launcher->spawnPos = {Point({10, 0.5f, 0})};
  // These two hooks stand for the online state. The car is still moved to x 10; only the Restart
  // event is held back.
  launcher->inRoom = [] { return true; };
  launcher->playerCarOwnedLocally = [] { return false; };
  launcher->OnPositionButtonClick();
  world.Frame(0.02);
  EXPECT_EQ(restarts, 0);
  EXPECT_NEAR(Car()->transform().position().x, 10, 0.2f);
}

TEST_F(EventHubTest, GearLeversDriveTheLocalCarOnly) {
  EventManager* hub = EventManager::Instance.get();
  ASSERT_NE(hub, nullptr);
  Object* knob = world.Create("Knob");
  hub->gearHandlePos = knob;
  // The lever positions differ in height by their index, so the knob's y shows which one it
  // snapped to.
  hub->gearPos = {Point({0, 0, 0}), Point({0, 1, 0}), Point({0, 2, 0})};
  hub->SnapToClosestPosition(0);  // reverse on the H lever
  EXPECT_EQ(Car()->direction, -1);
  EXPECT_EQ(Car()->currentGear, 0);
  EXPECT_NEAR(knob->transform().position().y, 0, 1e-4);
  // Lever index 2 is gear 1, as index 0 is taken by reverse.
  hub->SnapToClosestPosition(2);
  EXPECT_EQ(Car()->currentGear, 1);
  EXPECT_NEAR(knob->transform().position().y, 2, 1e-4);
  Seconds(0.3f);  // the clutch goes down once the shift delay has passed
  EXPECT_TRUE(Car()->debriyajBas);
  // By 0.9 s after the shift the clutch has been released again.
  Seconds(0.6f);
  EXPECT_FALSE(Car()->debriyajBas);

  // Parking sets the neutral flag as well as the parking mode.
  hub->DNRP_SnapToClosestPosition(3);  // P
  EXPECT_TRUE(Car()->isParkingMode);
  EXPECT_TRUE(Car()->NGear);
  hub->DNRP_SnapToClosestPosition(7);  // not a lever position: only the semi-automatic flag
  EXPECT_TRUE(Car()->isParkingMode);

  // Someone else's car in a room: the lever changes nothing.
  hub->inRoom = [] { return true; };
  hub->playerCarOwnedLocally = [] { return false; };
  // The car is still parked from position 3, and the hub must leave it so.
  hub->DNRP_SnapToClosestPosition(0);
  EXPECT_TRUE(Car()->isParkingMode);
}
