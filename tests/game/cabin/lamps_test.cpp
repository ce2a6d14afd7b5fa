/*
 * Fits lamps to the grounded starter car and checks their brightness as the car's switches change.
 * A lamp is bound to the car once its fields are set; from then on, assigning a switch or the
 * brake on the car changes the lamp without a frame having to run. Blinking is the exception, as
 * it needs time to be played. Park lights and indicators exclude each other, and the one switched
 * on last wins.
 */
#include <gtest/gtest.h>

#include "car_on_ground.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/light.hpp"
#include "vehicle/core/body_lamps.hpp"
#include "vehicle/testing/test_drive.hpp"

using namespace ravik;
using Lamp = cabin::Zelto_Light;
using T = Lamp::LightType;
using I = Zelto_CarControllerV3::IndicatorsOn;
using P = Zelto_CarControllerV3::AmericanParkOn;

namespace {

struct LampTest : test::CarOnGround {
  // Nothing but x tells a lamp its side: negative is left and positive right. Binding comes last
  // because it needs the type, the light and the car already set.
  Lamp* Make(T type, float x, bool parkYok = false) {
    Object* o = world.Create("lamp", &car->object());
    o->transform().SetLocalPosition({x, 0.6f, 2});
    auto* light = o->AddComponent<Light>();
    auto* lamp = o->AddComponent<Lamp>();
    lamp->lightType = type;
    lamp->_light = light;
    lamp->parkYok = parkYok;
    lamp->CarController = car;
    lamp->LoadLight_Event();
    return lamp;
  }
};

TEST_F(LampTest, BrakeLampsLightFromATenthOfThePedalAndTailLightsGlowWithTheLowBeam) {
  Lamp* brake = Make(T::BrakeLight, -0.6f, true);
  struct Case {
    bool lowBeam;
    float brake, intensity;
  } cases[] = {
      {true, 0.09f, Lamp::kParkGlow}, {false, 0.09f, 0}, {false, 0.1f, brake->strength}, {true, 1, brake->strength}};
  // No frame is played between setting the inputs and reading the lamp. At 0.09 the pedal does not
  // count yet, so the low beam alone decides between the park glow and dark; from 0.1 the lamp has
  // full strength either way.
  for (const Case& c : cases) {
    car->lowBeamHeadLightsOn = c.lowBeam;
    car->brakeInput = c.brake;
    EXPECT_FLOAT_EQ(brake->intensity(), c.intensity) << "low beam " << c.lowBeam << ", brake " << c.brake;
  }
}

TEST_F(LampTest, ALampBindsWithTheCarsLightsAsTheyAreNow) {
  car->lowBeamHeadLightsOn = false;
  Lamp* head = Make(T::HeadLight, -0.6f);
  EXPECT_FLOAT_EQ(head->intensity(), 0);
  car->lowBeamHeadLightsOn = true;
  EXPECT_FLOAT_EQ(head->intensity(), head->strength);
  head->LoadLight_Event();  // bound twice: still one listener, still lit
  car->lowBeamHeadLightsOn = false;
  EXPECT_FLOAT_EQ(head->intensity(), 0);
}

TEST_F(LampTest, IndicatorsBlinkOnTheirSideAndTheLastPressedOfParkAndIndicatorStaysOn) {
  Lamp* left = Make(T::Indicator, -0.7f);
  Lamp* right = Make(T::Indicator, 0.7f);
  car->indicatorsOn = I::Right;
  Play(0.2);
  EXPECT_GT(right->intensity(), 0);
  EXPECT_FLOAT_EQ(left->intensity(), 0);
  // Lit at 0.2 s and dark at 0.7 s, the lamp has passed into the unlit half of its blink.
  Play(0.5);  // the second half of the period
  EXPECT_FLOAT_EQ(right->intensity(), 0);

  car->americanParkOn = P::On;  // pressed while the indicator blinks
  EXPECT_EQ(car->americanParkOn, P::On);
  EXPECT_EQ(car->indicatorsOn, I::Off);
  EXPECT_GT(left->intensity(), 0);

  car->indicatorsOn = I::All;  // pressed while the park lights are on
  EXPECT_EQ(car->indicatorsOn, I::All);
  EXPECT_EQ(car->americanParkOn, P::Off);
  // At 1.1 s the blink has gone through its dark half and is lit again, so the hazard was not cut
  // off by the park lights it replaced.
  Play(1.1);
  EXPECT_GT(left->intensity(), 0);
  EXPECT_GT(right->intensity(), 0);
}

}  // namespace
