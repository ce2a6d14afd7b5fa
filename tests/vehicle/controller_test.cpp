// The car controller's game additions: light states, the gate, the
// registry, gears and what it does with bad input.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "drive_fixture.hpp"
#include "engine/core/log.hpp"
#include "vehicle/core/customization.hpp"
#include "vehicle/core/game_links.hpp"
#include "vehicle/core/car_lamp.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/core/wheel_collider.hpp"
#include "engine/physics/wheel_collider.hpp"

using namespace ravik;
using IO = Zelto_CarControllerV3::IndicatorsOn;

namespace {
// NaN fails every ordered comparison, so a range check built only from less-than and greater-than
// can let it through; the infinities do not behave that way, so both kinds are tried.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Tells the controller whether its object is a drivable car. The controller picks this component
// up from the object they share and keeps it in coloruygula.
struct PaintGate : Component, VehicleGateSource {
  bool vehicle = true;
  bool IsVehicle() const override { return vehicle; }
};

// One car on test ground, run for 0.2 s so that its start-up is over before a test writes to it.
// There is no scene registry here; tests that need one create it themselves.
struct ControllerTest : ::testing::Test, test::DriveFixture {
  Object* car = nullptr;
  Zelto_CarControllerV3* cc = nullptr;
  void SetUp() override {
    BuildTestGround(world, 300, 10);
    car = AssembleVehicle(world, CarModels::kStarter, {0, 0, 0});
    cc = Car(car);
    Seconds(0.2f);
  }
};
}  // namespace

TEST_F(ControllerTest, ALightRaisesItsEventOnlyWhenItChanges) {
  std::vector<bool> fog;
  std::vector<float> brake;
  cc->OnFogChanged.Connect([&](bool on) { fog.push_back(on); });
  cc->OnBrakeChanged.Connect([&](float b) { brake.push_back(b); });
  cc->FogLightOn = true;
  cc->FogLightOn = true;
  cc->FogLightOn = false;
  EXPECT_EQ(fog, (std::vector<bool>{true, false}));
  // The low beam re-raises the unchanged brake so brake lamps re-evaluate.
  cc->brakeInput = 0.4f;
  // Writing 0.4 raised an event of its own; clearing it leaves only the one the low beam causes.
  brake.clear();
  std::vector<int> order;
  cc->OnLowBeamChanged.Connect([&](bool) { order.push_back(1); });
  cc->OnBrakeChanged.Connect([&](float) { order.push_back(2); });
  cc->lowBeamHeadLightsOn = true;
  EXPECT_EQ(brake, (std::vector<float>{0.4f}));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  cc->lowBeamHeadLightsOn = true;
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(ControllerTest, SwitchingIndicatorsOnZeroesTheTimerAndOffLeavesItRunning) {
  int raised = 0;
  cc->OnIndicdatorChanged.Connect([&](IO) { ++raised; });
  cc->indicatorsOn = IO::Right;
  Seconds(0.5f);
  // Going from right to left restarts the timer, though 0.5 s had run; switching off further down
  // does not touch it, so it keeps counting from t.
  cc->indicatorsOn = IO::Left;
  EXPECT_EQ(raised, 2);
  EXPECT_FLOAT_EQ(cc->indicatorTimer, 0);
  Seconds(0.5f);
  float t = cc->indicatorTimer;
  EXPECT_GT(t, 0.4f);
  cc->indicatorsOn = IO::Off;
  EXPECT_FLOAT_EQ(cc->indicatorTimer, t);
  Seconds(0.1f);
  EXPECT_GT(cc->indicatorTimer, t);
}

TEST_F(ControllerTest, TheIndicatorCancelsAfterATurnButNotAfterATwitch) {
  struct Case {
    IO on;
    std::vector<float> steering;
    IO after;
  };
  // Negative steering is left. A turn has to pass a peak, met at 0.5 but not at 0.2, and then
  // return to centre to cancel; steering 0.3 against the indicator cancels without a return.
  const Case cases[] = {
      {IO::Left, {-0.5f, -0.5f, 0}, IO::Off},   // a left turn and back
      {IO::Left, {-0.2f, -0.2f, 0}, IO::Left},  // a twitch
      {IO::Left, {0.3f}, IO::Off},              // the other way at once
      {IO::Right, {0.5f, 0.5f, 0}, IO::Off},
      {IO::Right, {0.2f, 0}, IO::Right},
      {IO::Right, {-0.3f}, IO::Off},
      {IO::All, {-0.8f, 0, 0.8f, 0}, IO::All},  // the hazard never cancels
  };
  for (const Case& c : cases) {
    cc->indicatorsOn = IO::Off;
    // The rows share one car, so a peak reached in one row must be cleared or it could cancel the
    // next row's indicator on a mere twitch.
    cc->leftPeakReached = cc->rightPeakReached = false;
    cc->indicatorsOn = c.on;
    for (float s : c.steering) {
      cc->inputs.steerInput = s;
      Seconds(0.04f);
    }
    EXPECT_EQ(cc->indicatorsOn.get(), c.after) << int(c.on) << " then " << c.steering.front();
  }
}

TEST_F(ControllerTest, ABrakeFromTheInputRecordIsClampedAndNaNReadsAsReleased) {
  cc->inputs.brakeInput = 3;
  Seconds(0.04f);
  EXPECT_FLOAT_EQ(cc->brakeInput, 1);
  // The last value was 1, so reading 0 shows that NaN releases the brake and does not hold the
  // previous pressure.
  cc->inputs.brakeInput = kNaN;
  Seconds(0.04f);
  EXPECT_FLOAT_EQ(cc->brakeInput, 0);
}

TEST_F(ControllerTest, WithTheGateOffTheCarIsInertButItsLightsStillAnswer) {
  Object* o = world.Create("Gated");
  // The object stays inactive while it is put together, so the gate already says false when the
  // controller wakes at SetActive(true).
  o->SetActive(false);
  auto* gate = o->AddComponent<PaintGate>();
  gate->vehicle = false;
  o->AddComponent<Rigidbody>()->SetMass(1000);
  auto* gated = o->AddComponent<Zelto_CarControllerV3>();
  o->SetActive(true);
  Seconds(0.1f);
  EXPECT_FALSE(gated->Vehicle);
  EXPECT_EQ(gated->coloruygula.get(), gate);
  int reverse = 0;
  gated->OnReverseChanged.Connect([&](bool) { ++reverse; });
  // The controller's update would pick up the new direction and the full brake; no reverse event
  // and a brake still at 0 show that it did not run.
  gated->direction = -1;
  gated->inputs.brakeInput = 1;
  Seconds(0.1f);
  EXPECT_EQ(reverse, 0);  // its own update does not run
  EXPECT_FLOAT_EQ(gated->brakeInput, 0);
  gated->FogLightOn = true;  // but a write still works
  EXPECT_TRUE(gated->FogLightOn);
  gated->KillOrStartEngine();
  EXPECT_FALSE(gated->engineRunning);
}

TEST_F(ControllerTest, ACarAnnouncedTwiceIsRegisteredOnce) {
  Object* scene = world.Create("Scene");
  auto* sm = scene->AddComponent<Zelto_SceneManager>();
  Seconds(0.1f);
  ASSERT_EQ(sm->Vehicles().size(), 1u);  // found when the registry woke
  Object* second = AssembleVehicle(world, 3, {10, 0, 0});
  Seconds(0.1f);  // announced twice at the end of its first frame
  auto listed = sm->Vehicles();
  EXPECT_EQ(listed.size(), 2u);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), Car(second)), 1);
  int changed = 0;
  // Connected after both cars were announced, so only changes of the active vehicle are counted:
  // one for choosing the second car, one when it is destroyed and the slot falls back to null.
  sm->OnVehicleChanged.Connect([&] { ++changed; });
  sm->RegisterPlayerVehicle(Car(second));
  EXPECT_EQ(sm->activePlayerVehicle.get(), Car(second));
  EXPECT_EQ(changed, 1);
  Destroy(second);
  Seconds(0.1f);
  EXPECT_EQ(sm->Vehicles().size(), 1u);
  EXPECT_EQ(sm->activePlayerVehicle.get(), nullptr);
  EXPECT_EQ(changed, 2);
}

TEST_F(ControllerTest, GearsOutsideTheTableAreBoundedBeforeTheyAreRead) {
  int changes = 0;
  cc->gearAction.Connect([&] { ++changes; });
  cc->GearShiftUpManuel(0);  // lever position 0: reverse
  EXPECT_EQ(cc->currentGear, 0);
  EXPECT_EQ(cc->direction, -1);
  cc->GearShiftUpManuel(9);  // past the four-speed table
  // The lever and the gear index are bounded separately: 9 gives gearValue 8, while currentGear
  // stops at the last entry, index 3 of four.
  EXPECT_EQ(cc->gearValue, 8);
  EXPECT_EQ(cc->currentGear, int(cc->gears.size()) - 1);
  cc->currentGear = 40;  // written from outside (a peer)
  Seconds(cc->gearShiftingDelay + 0.1f, [&] { Pedals(cc, 1, 0); });
  EXPECT_TRUE(std::isfinite(cc->engineRPM));
  // Only the two lever calls raise gearAction; writing currentGear directly does not.
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(GearRatio(*cc, 40), cc->gears.back());
  EXPECT_FLOAT_EQ(GearRatio(*cc, -3), cc->gears.front());
}

TEST_F(ControllerTest, NotANumberNeverReachesThePhysics) {
  auto* rb = car->GetComponent<Rigidbody>();
  Pedals(cc, 1, 0);
  Seconds(1);
  for (float bad : {kNaN, kInf, -kInf}) {
    Seconds(0.5f, [&] {
      cc->inputs.throttleInput = bad;
      cc->inputs.steerInput = bad;
      cc->inputs.handbrakeInput = bad;
      cc->inputs.clutchInput = bad;
    });
    // Tuning written straight onto the controller is checked too.
    cc->maxEngineTorque = bad;
    cc->steerAngle = bad;
    Zelto_Customization::SetMaximumSpeed(cc, bad);
    Zelto_Customization::SetFrontSuspensionsSpringForce(cc, bad);
    Zelto_Customization::SetRearSuspensionsDistances(cc, bad);
    Seconds(0.5f);
    EXPECT_TRUE(Finite(rb->velocity()));
    EXPECT_TRUE(Finite(rb->position()));
    // The controller must put a finite number back into the field, not merely skip the bad one
    // while computing.
    EXPECT_TRUE(std::isfinite(cc->maxEngineTorque));
  }
  // A car whose suspension stopped holding it would sink through the ground, which finite numbers
  // alone would not reveal.
  EXPECT_GT(car->transform().position().y, -0.5f);
}

TEST_F(ControllerTest, TuningOutOfRangeIsClampedToThePanelsRanges) {
  struct Case {
    void (*set)(Zelto_CarControllerV3*, float);
    float value, expected;
    // Names the member the setter writes. A pointer of this type fits only plain float members, so
    // a setting held elsewhere, such as on a wheel, is checked separately below the loop.
    float Zelto_CarControllerV3::*field;
  };
  const Case cases[] = {
      {Zelto_Customization::SetMaximumSpeed, 5000, 400, &Zelto_CarControllerV3::maxspeed},
      {Zelto_Customization::SetMaximumSpeed, -3, 10, &Zelto_CarControllerV3::maxspeed},
      {Zelto_Customization::SetMaximumTorque, 1e7f, 50000, &Zelto_CarControllerV3::maxEngineTorque},
      {Zelto_Customization::SetMaximumTorque, 1, 50, &Zelto_CarControllerV3::maxEngineTorque},
      {Zelto_Customization::SetMaximumBrake, -10, 0, &Zelto_CarControllerV3::brakeTorque},
      {Zelto_Customization::SetGearShiftingThreshold, 2, 0.95f, &Zelto_CarControllerV3::gearShiftingThreshold},
      {Zelto_Customization::SetClutchThreshold, 0, 0.1f, &Zelto_CarControllerV3::clutchInertia},
  };
  for (const Case& c : cases) {
    c.set(cc, c.value);
    EXPECT_FLOAT_EQ(cc->*c.field, c.expected) << c.value;
  }
  Zelto_Customization::SetFrontSuspensionsSpringForce(cc, 1e9f);
  Zelto_Customization::SetRearSuspensionsSpringDamper(cc, 5);
  Zelto_Customization::SetFrontScales(cc, 3);
  // The target position is stored the other way round: 0.25 becomes 1 - 0.25 = 0.75 on the
  // collider.
  Zelto_Customization::SetAllSuspensionsTargetPos(cc, 0.25f);
  auto* fl = cc->FrontLeftWheelCollider.get();
  auto* rr = cc->RearRightWheelCollider.get();
  EXPECT_FLOAT_EQ(fl->wheelCollider()->suspensionSpring.spring, 100000);
  EXPECT_FLOAT_EQ(rr->wheelCollider()->suspensionSpring.damper, 1000);
  EXPECT_FLOAT_EQ(fl->wheelSize, 0.8f);
  EXPECT_FLOAT_EQ(rr->wheelCollider()->suspensionSpring.targetPosition, 0.75f);
  // The car drives on the clamped values, and a missing car is only logged.
  Seconds(2, [&] { Pedals(cc, 1, 0); });
  EXPECT_GT(Kmh(car), 5);
  Zelto_Customization::SetFrontCambers(nullptr, 3);
}

TEST_F(ControllerTest, TheEngineOffHoldParksTheCarAndTheEngineToggleFreesIt) {
  cc->KillOrStartEngine();
  EXPECT_FALSE(cc->engineRunning);
  Seconds(0.1f);
  auto* rb = car->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->drag(), 6);
  // Throttle is held at full while the engine is off, so the 0.5 km/h limit tests the hold itself
  // and not just a car left alone.
  Seconds(1, [&] { Pedals(cc, 1, 0); });
  EXPECT_LT(std::fabs(Kmh(car)), 0.5f);
  cc->KillOrStartEngine();
  Seconds(2, [&] { Pedals(cc, 1, 0); });
  EXPECT_FLOAT_EQ(rb->drag(), 0);
  EXPECT_GT(Kmh(car), 5);
}

TEST_F(ControllerTest, TheCarListsItsLampsAndFindsThemAgainWhenTheyAreReplaced) {
  Object* lamp = world.Create("Lamp", car);
  lamp->AddComponent<CarLamp>();
  // A lamp whose object is inactive still belongs to the car, so the list must count it.
  lamp->SetActive(false);
  EXPECT_EQ(cc->AllLights().size(), 1u);
  Destroy(lamp);
  // The pause lets the destroyed lamp go before the list is asked for again; a list kept from the
  // first call would still refer to it.
  Seconds(0.05f);
  Object* fresh = world.Create("Lamp2", car);
  fresh->AddComponent<CarLamp>();
  ASSERT_EQ(cc->AllLights().size(), 1u);
  EXPECT_EQ(&cc->AllLights()[0]->object(), fresh);
}

TEST_F(ControllerTest, TheRegistrySpawnsByIndexAndRefusesAnIndexItDoesNotHave) {
  auto* sm = world.Create("Scene")->AddComponent<Zelto_SceneManager>();
  sm->spawnableVehicles.push_back([](World& w, Vec3 p, Quat q) { return AssembleVehicle(w, 8, p, q, false); });
  Object* spawned = sm->SpawnVehicle(0, {0, 0, 30}, Quat(1, 0, 0, 0), true, true, true);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(sm->activePlayerVehicle.get(), Car(spawned));
  EXPECT_TRUE(Car(spawned)->engineRunning);  // as asked, whatever the template made
  // With one entry, 0 is the only valid index. Both refusals return null and leave the active
  // vehicle as it was.
  EXPECT_EQ(sm->SpawnVehicle(1, {}, Quat(1, 0, 0, 0), true, true, true), nullptr);
  EXPECT_EQ(sm->SpawnVehicle(-1, {}, Quat(1, 0, 0, 0), true, true, true), nullptr);
  EXPECT_EQ(sm->activePlayerVehicle.get(), Car(spawned));
}
