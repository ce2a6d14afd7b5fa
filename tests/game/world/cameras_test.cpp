// The drone, the hood camera and the driving zoom.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/modification/slot_model.hpp"
#include "game/world/camera_zoom.hpp"
#include "game/world/drone.hpp"
#include "game/world/hood_camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/core/vehicle_assembly.hpp"
#include "world_fixture.hpp"

using namespace ravik;

namespace {

// A drone 10 m behind a car and 5 m up, with a small character controller as its body and the
// camera as its child.
struct DroneTest : test::WorldFixture {
  Object* car = world.Create("Car");
  Object* drone = nullptr;
  NEW_RAVIK_CharacterControl* body = nullptr;
  NEW_RAVIK_MobileInput* feed = nullptr;
  void SetUp() override {
    car->transform().SetPosition({0, 0.5f, 0});
    drone = world.Create("Drone");
    // Switched off while it is put together, so that the controller starts with its camera and
    // target already assigned.
    drone->SetActive(false);
    drone->transform().SetPosition({0, 5, -10});
    auto* cc = drone->AddComponent<CharacterController>();
    cc->SetRadius(0.3f);
    cc->SetHeight(0.6f);
    auto* lens = world.Create("Lens", drone)->AddComponent<Camera>();
    body = drone->AddComponent<NEW_RAVIK_CharacterControl>();
    body->playerCamera = lens;
    body->vehicleTarget = car;
    drone->SetActive(true);
    Seconds(0.1f);
  }
};

TEST_F(DroneTest, InPortraitTheMoveStickTurnsWithThePicture) {
  body->isDik_Cekim = true;
  body->WalkAxis = {1, 0};  // right on the stick
  Vec3 at = drone->transform().position();
  Seconds(1);
  Vec3 moved = drone->transform().position() - at;
  // The 4 m covered in one second are the drone's walking speed at full stick.
  EXPECT_NEAR(moved.z, 4, 0.05f);  // (-y, x) = (0, 1): along its forward
  EXPECT_NEAR(moved.x, 0, 0.05f);
  // The same turn maps (0, 1) to (-1, 0), which is the drone's left.
  body->WalkAxis = {0, 1};
  Seconds(1);
  EXPECT_LT(drone->transform().position().x - at.x, -3);  // up on the stick: to its left
}

TEST_F(DroneTest, SwitchedOffAndOnItIsBackWhereItWasEvenIfTheCarMoved) {
  body->RunAxis = {0, 1};
  body->SetVehicleLock(true);
  Seconds(1);
  // The stick is released before the position is noted, so no input moves the drone once it wakes
  // again.
  body->RunAxis = {0, 0};
  Vec3 at = drone->transform().position();
  drone->SetActive(false);
  // An orbit rebuilt from the car's new place would carry the drone about 30 m away, far outside
  // the 0.05 m allowed.
  car->transform().SetPosition({30, 0.5f, 0});
  drone->SetActive(true);
  Seconds(0.2f);
  EXPECT_NEAR(glm::length(drone->transform().position() - at), 0, 0.05f);
}

TEST_F(DroneTest, TurningTheLockOnKeepsThePitchAndALightLookLeavesTheOrbit) {
  drone->transform().SetRotation(Euler(-20, 0, 0));
  body->ToggleVehicleLock();
  EXPECT_NEAR(body->orbitY, -20, 1e-3f);
  // A look of 0.05 on both axes is too small to count, so half a second of it leaves orbitX at
  // exactly 0.
  body->LookAxis = {0.05f, 0.05f};
  Seconds(0.5f);
  EXPECT_EQ(body->orbitX, 0);
}

TEST_F(DroneTest, NeverMoreThan150MetresAboveTheCar) {
  feed = drone->AddComponent<NEW_RAVIK_MobileInput>();
  Object* vehicles = world.Create("Vehicles");
  auto* sm = vehicles->AddComponent<Zelto_SceneManager>();
  auto* cc = AssembleVehicle(world, 0, {0, 0, 0})->GetComponent<Zelto_CarControllerV3>();
  // The height is checked against this assembled car, the one registered with the manager, and not
  // against the plain object the fixture set as target.
  sm->RegisterPlayerVehicle(cc);
  drone->transform().SetPosition({0, 400, 0});
  Seconds(0.1f);
  EXPECT_NEAR(drone->transform().position().y - cc->transform().position().y, 150, 0.5f);
}

// The camera point is a child of the car, so the stored movement and its limits are offsets in the
// car's own space.
struct HoodTest : test::WorldFixture {
  Object* point = nullptr;
  Zelto_Camera* cam = nullptr;
  Car_FPS_CamController* hood = nullptr;
  NEW_RAVIK_Yeni_Modifiye_2* slots = nullptr;
  void SetUp() override {
    Object* car = world.Create("Car");
    slots = car->AddComponent<NEW_RAVIK_Yeni_Modifiye_2>();
    slots->CarID = "CAR_5_0_DATA2";
    point = world.Create("HoodCamera", car);
    point->transform().SetLocalPosition({-0.35f, 1.1f, 0.2f});
    cam = world.Create("Camera")->AddComponent<Zelto_Camera>();
    hood = world.Create("Hood")->AddComponent<Car_FPS_CamController>();
    hood->zeltoCam = cam;
    hood->hoodCam = point;
    hood->yeniModifiye = slots;
  }
};

TEST_F(HoodTest, EachCarAndInteriorKeepsItsOwnPointAndFieldOfView) {
  hood->UpdateCamPos();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 62);  // nothing stored yet
  // The key is the name, the car id and the interior number run together: the final 20 is the 2
  // that ends the id followed by interior 0.
  EXPECT_EQ(hood->Key("HoodFov"), "HoodFovCAR_5_0_DATA20");
  for (int i = 0; i < 10; ++i) {
    world.Frame(0.02);
    hood->Movement(1, 1);
    hood->Distance(1);
  }
  // Saved while interior 0 is still selected, because the interior number is part of the key.
  // After the switch below, the same calls would write to the other cabin's entries.
  hood->SaveMovement();
  hood->SaveDistance();
  float fov = cam->fieldOfView;
  EXPECT_LT(fov, 62);
  slots->aracIcModifiyeID = 1;  // the other cabin has nothing stored
  // The point is put back by hand, so the check after UpdateCamPos shows that the empty cabin did
  // not pick up the movement stored for the first one.
  point->transform().SetLocalPosition({-0.35f, 1.1f, 0.2f});
  hood->UpdateCamPos();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 62);
  EXPECT_EQ(point->transform().localPosition().x, -0.35f);
  slots->aracIcModifiyeID = 0;
  hood->UpdateCamPos();
  EXPECT_FLOAT_EQ(cam->fieldOfView, fov);
  EXPECT_GT(point->transform().localPosition().x, -0.35f);
}

TEST_F(HoodTest, ThePointStaysWithinItsLimitsAndTheViewWithinTheCamerasAngles) {
  hood->UpdateCamPos();  // a car without a cabin record: the controller's own ±2 and ±1
  // Four seconds of steady input, long enough to run into the limits: x stops at -0.35 + 2 = 1.65
  // and y at 1.1 - 1 = 0.1. The negative distance widens the view until it meets the camera's
  // maximum.
  for (int i = 0; i < 200; ++i) {
    world.Frame(0.02);
    hood->Movement(1, -1);
    hood->Distance(-3);
  }
  Vec3 p = point->transform().localPosition();
  EXPECT_NEAR(p.x, -0.35f + 2, 1e-4f);
  EXPECT_NEAR(p.y, 1.1f - 1, 1e-4f);
  EXPECT_FLOAT_EQ(cam->fieldOfView, cam->TPSMaximumFOV);
}

TEST_F(HoodTest, NothingIsStoredBeforeTheCarIsKnown) {
  hood->yeniModifiye = nullptr;
  hood->SaveDistance();
  hood->SaveMovement();
  // HoodFov0 and HoodMovementX0 are the keys an empty car id would produce, which cars without an
  // id would otherwise share.
  EXPECT_FALSE(prefs.HasKey("HoodFov0") || prefs.HasKey("HoodMovementX0") || prefs.HasKey("HoodFovCAR_5_0_DATA20"));
}

TEST(DrivingZoom, ABusKeepsToItsOwnRanges) {
  World world{std::make_unique<ManualClock>()};
  Input input;
  input.Install(world);
  auto* sm = world.Create("Vehicles")->AddComponent<Zelto_SceneManager>();
  Object* busObj = world.Create("Bus");
  auto* bus = busObj->AddComponent<Zelto_CarControllerV3>();
  // The type is set before the bus is registered and the zoom initialised, since the starting
  // distance and height depend on it.
  bus->carType = Zelto_CarControllerV3::CarType::otobus;
  sm->RegisterPlayerVehicle(bus);
  auto* cam = world.Create("Camera")->AddComponent<Zelto_Camera>();
  cam->cameraMode = Zelto_Camera::CameraMode::FreeTPS;
  auto* zoom = world.Create("Zoom")->AddComponent<CameraZoomScene>();
  zoom->zelto_Camera = cam;
  zoom->InitializeForCurrentVehicle();
  EXPECT_FLOAT_EQ(cam->TPSDistance, 23.8f);
  EXPECT_FLOAT_EQ(cam->TPSHeight, 5.14f);
  // Queues one wheel event and runs a frame, because the zoom reads the input during the frame and
  // not when it is queued.
  auto wheel = [&](float notches) {
    InputEvent e;
    e.type = InputEvent::Wheel;
    e.wheelY = notches;
    input.Queue(e);
    world.Frame(0.02);
  };
  // One notch is worth 1.2 m. From 23.8 that gives 22.6, still above the range, so the result is
  // held at 17. Ten more notches would reach 5 and stop at 11, and two notches back give 11 + 2.4
  // = 13.4.
  wheel(1);  // toward the user's screen: in, and into the range
  EXPECT_FLOAT_EQ(cam->TPSDistance, 17);
  wheel(10);
  EXPECT_FLOAT_EQ(cam->TPSDistance, 11);
  wheel(-2);
  EXPECT_NEAR(cam->TPSDistance, 13.4f, 1e-4f);
  Statics::ResetAll();
}

}  // namespace
