/*
 * Runs a car's hub component through simulated time and checks what it passes on: the light bar
 * and outside interior after the body is placed, the cabin lamp after an engine toggle, the low
 * beam after an indicator change, and the hold on the rigidbody after a respawn. The fixture puts
 * controller, body placement, slot model and hub on one object. Time moves only in frames of 0.02
 * s, so a delay is pinned down by a check shortly before it ends and another shortly after.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/prefs.hpp"
#include "vehicle/core/body_lamps.hpp"
#include "game/flow/car_hub.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/body_placement.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/testing/test_drive.hpp"

using namespace ravik;

namespace {

struct HubTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PhysicsWorld physics{world};
  PrefStore prefs{""};
  Object* car = nullptr;
  AllCars_Player* hub = nullptr;
  CarBodyPlacement* placement = nullptr;
  void SetUp() override {
    prefs.AttachTo(world);
    BuildTestGround(world, 50, 2);
    car = AssembleVehicle(world, 4, {0, 0, 0}, Quat(1, 0, 0, 0), false);
    // The car stays inactive until carLoader and rigid are filled, so that the components do not
    // start with those links empty.
    car->SetActive(false);
    placement = car->AddComponent<CarBodyPlacement>();
    auto* slots = car->AddComponent<NEW_RAVIK_Yeni_Modifiye_2>();
    slots->carLoader = placement;
    hub = car->AddComponent<AllCars_Player>();
    hub->rigid.push_back(car->GetComponent<Rigidbody>());
    car->SetActive(true);
    world.Frame(0.02);
  }
  void Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the product
    // falls just below a whole number. 1.9 s gives 95 frames.
    for (int i = 0; i < int(seconds * 50 + 0.5); ++i) world.Frame(0.02);
  }
};

TEST_F(HubTest, TheStoredLightBarAndTheOutsideInteriorShowTwoSecondsAfterTheBody) {
  prefs.SetString(keys::kSavedFlag, "a");
  prefs.SetString(keys::kActiveOwnedCar, "CAR_4_0");
  // The light bar's flag is stored under the prefix plus the owned car's key plus _DATA2, so its
  // CAR_4_0 must match the active car set above.
  prefs.SetInt(std::string(keys::kPoliceSirenCar) + "CAR_4_0_DATA2", 1);
  hub->PoliceSiren = world.Create("siren", car);
  hub->PoliceSiren->SetActive(false);
  Object* lowDetail = world.Create("cabin low", car);
  lowDetail->SetActive(false);
  hub->FPS_IC_KOTU = {lowDetail};
  placement->OnBundleLoadComplete();
  Play(1.9);
  EXPECT_FALSE(hub->PoliceSiren->activeSelf());
  Play(0.2);
  // The slot model switched to the owned key at 1.1 s; the light bar follows it.
  EXPECT_TRUE(hub->PoliceSiren->activeSelf());
  EXPECT_TRUE(lowDetail->activeSelf());  // a car outside a room counts as not owned locally
}

// The cabin lights up once the engine runs and goes dark when it stops; the
// controller's engine toggle is what tells the hub.
TEST_F(HubTest, TheInteriorLampFollowsTheEngineHalfASecondLater) {
  auto* cc = car->GetComponent<Zelto_CarControllerV3>();
  cc->IcLightOn = false;
  ASSERT_FALSE(cc->engineRunning);
  cc->KillOrStartEngine();  // started
  // The hub has been given no lamps yet, so asking for lamp 0 yields null.
  EXPECT_TRUE(hub->HubLamp(0) == nullptr);
  Play(0.4);
  EXPECT_FALSE(cc->IcLightOn);
  Play(0.2);
  EXPECT_TRUE(cc->IcLightOn);
  cc->KillOrStartEngine();  // stopped
  Play(0.6);
  EXPECT_FALSE(cc->IcLightOn);
}

// Indicators redraw the low beam on the hub's first two headlamps, the side
// they blink on (0 is the left, 1 the right).
TEST_F(HubTest, AnIndicatorReappliesTheLowBeamOnItsSidesHeadlamp) {
  auto* cc = car->GetComponent<Zelto_CarControllerV3>();
  auto lamp = [&](cabin::Zelto_Light::LightType type, float x) {
    Object* o = world.Create("lamp", car);
    o->transform().SetLocalPosition({x, 0.6f, 2});
    auto* l = o->AddComponent<cabin::Zelto_Light>();
    l->lightType = type;
    l->CarController = cc;
    // No frame runs in this test, so the lamp is loaded by hand, after its type and controller are
    // set.
    l->LoadLight_Event();
    return l;
  };
  using T = cabin::Zelto_Light::LightType;
  cabin::Zelto_Light* headLeft = lamp(T::HeadLight, -0.7f);
  cabin::Zelto_Light* headRight = lamp(T::HeadLight, 0.7f);
  lamp(T::Indicator, 0.7f);
  hub->AllLights = {headLeft, headRight};
  cc->lowBeamHeadLightsOn = true;
  // Both lamps start at 0, so any later brightness must come from the hub redrawing them. The
  // checks follow the assignment to indicatorsOn with no frame between, so the assignment itself
  // must trigger the redraw.
  headLeft->SetLightIntensity(0);
  headRight->SetLightIntensity(0);
  cc->indicatorsOn = Zelto_CarControllerV3::IndicatorsOn::Right;
  EXPECT_FLOAT_EQ(headLeft->intensity(), 0);
  EXPECT_FLOAT_EQ(headRight->intensity(), headRight->strength);
  headRight->SetLightIntensity(0);
  // Switching off redraws both sides, which is why the left lamp, untouched by the right
  // indicator, now reaches its strength too.
  cc->indicatorsOn = Zelto_CarControllerV3::IndicatorsOn::Off;
  EXPECT_FLOAT_EQ(headLeft->intensity(), headLeft->strength);
  EXPECT_FLOAT_EQ(headRight->intensity(), headRight->strength);
}

TEST_F(HubTest, ARespawnHoldsEveryCarStillForFiveSeconds) {
  // Restart is static and needs no hub instance; the hub holds the bodies in its rigid list. The
  // body is still kinematic at 4.9 s and free at 5.1 s.
  AllCars_Player::Restart();
  auto* rb = car->GetComponent<Rigidbody>();
  Play(4.9);
  EXPECT_TRUE(rb->isKinematic());
  Play(0.2);
  EXPECT_FALSE(rb->isKinematic());
}

}  // namespace
