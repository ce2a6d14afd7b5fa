// Keys, the game controller and the on-screen controls reaching the car.
#include <gtest/gtest.h>

#include "drive_fixture.hpp"
#include "engine/input/input.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/input/input_manager.hpp"

using namespace ravik;

namespace {
// The settings are shared by the whole process, so they are reset both before and after each test,
// and a loader put in by one test can't reach the next.
struct InputTest : ::testing::Test, test::DriveFixture {
  Input input;
  Zelto_SceneManager* sm = nullptr;
  Zelto_InputManager* im = nullptr;
  void SetUp() override {
    input.Install(world);
    BuildTestGround(world, 300, 10);
    Object* scene = world.Create("Scene");
    sm = scene->AddComponent<Zelto_SceneManager>();
    im = scene->AddComponent<Zelto_InputManager>();
    Zelto_Settings::ResetForTests();
  }
  void TearDown() override {
    input.Uninstall();
    Zelto_Settings::ResetForTests();
  }
  // Only queues the event, so a test has to step frames before it looks at the result. A key
  // counts as held until its up event is sent.
  void Key(const char* k, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::KeyDown : InputEvent::KeyUp;
    e.key = k;
    input.Queue(e);
  }
  void Axis(const char* a, float v) {
    InputEvent e;
    e.type = InputEvent::PadAxis;
    e.key = a;
    e.value = v;
    input.Queue(e);
  }
};
}  // namespace

TEST_F(InputTest, WasdDrivesThePlayersCarAndOnlyThatOne) {
  Object* mine = AssembleVehicle(world, CarModels::kStarter, {0, 0, 0});
  Object* other = AssembleVehicle(world, 3, {8, 0, 0});
  // Both cars stand in the same world; registering is the only thing that sets the player's apart.
  sm->RegisterPlayerVehicle(Car(mine));
  Seconds(0.5f);
  Key("w", true);
  Seconds(3);
  EXPECT_GT(Kmh(mine), 15);
  EXPECT_LT(std::fabs(Kmh(other)), 0.5f);
  Key("w", false);
  Key("a", true);
  Seconds(0.5f);
  EXPECT_LT(Car(mine)->steerInput, -0.9f);
  Key("a", false);
  Key("s", true);
  Seconds(3);
  // Kmh is signed, so a car that has already begun to reverse on the held key passes too.
  EXPECT_LT(Kmh(mine), 1);
  Key("s", false);
  Key("l", true);
  Seconds(0.04f);
  EXPECT_TRUE(Car(mine)->lowBeamHeadLightsOn);
}

TEST_F(InputTest, KeysAndStickTogetherSteerNoFurtherThanFullLock) {
  Object* mine = AssembleVehicle(world, CarModels::kStarter, {0, 0, 0});
  sm->RegisterPlayerVehicle(Car(mine));
  Key("d", true);
  Axis("leftx", 1);
  Seconds(1);
  // The key and the stick each ask for full lock; together they must still give 1, not 2.
  EXPECT_FLOAT_EQ(im->current().steerInput, 1);
  EXPECT_FLOAT_EQ(Car(mine)->steerInput, 1);
  Key("d", false);
  Key("a", true);
  Axis("leftx", -1);
  Seconds(1);
  EXPECT_FLOAT_EQ(im->current().steerInput, -1);
}

TEST_F(InputTest, EachMobileSteeringModeSteersAndPedalsFollowTheirMode) {
  auto settings = Zelto_Settings::Defaults();
  settings->mobileControllerEnabled = true;
  // The loader hands out the same object the test keeps, so the changes of mode below take effect
  // while the car is running.
  Zelto_Settings::SetResourceLoader([settings](std::string_view) { return settings; });
  Object* mine = AssembleVehicle(world, CarModels::kStarter, {0, 0, 0});
  sm->RegisterPlayerVehicle(Car(mine));
  using M = Zelto_Settings::MobileController;
  // Arrows ramp up.
  settings->mobileController = M::TouchScreen;
  im->mobile.rightPressed = true;
  Seconds(0.1f);
  // Read after five frames, while the ramp is still under way. Half a second later it has to be at
  // full lock.
  float early = im->current().steerInput;
  Seconds(0.5f);
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 1);
  EXPECT_FLOAT_EQ(im->current().steerInput, 1);
  im->mobile.rightPressed = false;
  // The wheel is read as it stands; tilt follows the device.
  settings->mobileController = M::SteeringWheel;
  im->mobile.steeringWheel = -0.4f;
  Seconds(0.04f);
  EXPECT_FLOAT_EQ(im->current().steerInput, -0.4f);
  settings->mobileController = M::Gyro;
  input.SetTilt(0.2f);
  Seconds(0.04f);
  EXPECT_NEAR(im->current().steerInput, 0.2f * settings->gyroSensitivity, 1e-4f);
  // Plain pedals ramp, gradual ones give their travel.
  im->mobile.gasPressed = true;
  Seconds(0.1f);
  float plain = im->current().throttleInput;
  EXPECT_GT(plain, 0);
  EXPECT_LT(plain, 1);
  // gasPressed stays true, so the 0.35 below also shows that the gradual pedal takes over from the
  // plain one.
  im->mobile.useGradualThrottle = true;
  im->mobile.gradualGas = 0.35f;
  Seconds(0.04f);
  EXPECT_FLOAT_EQ(im->current().throttleInput, 0.35f);
  EXPECT_FLOAT_EQ(Car(mine)->throttleInput, 0.35f);
  // The keyboard no longer drives in mobile mode.
  Key("w", true);
  // With the pedal's travel at 0, a throttle could only come from the W key.
  im->mobile.gradualGas = 0;
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(im->current().throttleInput, 0);
}

TEST_F(InputTest, TheLorryDrivesFromTheSameKeys) {
  Object* lorry = AssembleVehicle(world, CarModels::kLorry, {0, 0, 0});
  // The lorry is registered through its car controller, although its second model does the
  // driving.
  sm->RegisterPlayerVehicle(Car(lorry));
  Seconds(0.5f);
  Key("w", true);
  Key("d", true);
  Seconds(4);
  EXPECT_GT(Kmh(lorry), 8);
  EXPECT_GT(Heavy(lorry)->powertrain.state.appliedSteer, 0.5f);
  Key("w", false);
  Key("d", false);
  Key("q", true);
  // Two frames are enough for the key to switch the blinkers on.
  Seconds(0.04f);
  EXPECT_TRUE(Heavy(lorry)->lightsManager.leftBlinkers.On);
}
