// The driving HUD: what the gear text says, and the on-screen buttons
// turned into the car's controls.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/controls.hpp"
#include "game/cabin/dashboard.hpp"
#include "vehicle/input/mobile_buttons.hpp"
#include "vehicle/core/settings.hpp"

using namespace ravik;

// Gears count from zero, so gear 3 reads "4". Park wins over neutral, and neutral over the
// direction: the last row has reverse, neutral and park all set and still shows P.
TEST(GearText, ForwardGearsNeutralReverseAndPark) {
  struct Case {
    int gear, direction;
    bool neutral, park;
    const char* text;
    Color color;
  };
  const Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, yellow{1, 235.f / 255, 4.f / 255, 1}, white{1, 1, 1, 1};
  for (const Case& c :
       {Case{0, 1, false, false, "1", green}, Case{3, 1, false, false, "4", green}, Case{0, -1, false, false, "R", red},
        Case{0, -1, true, false, "N", yellow}, Case{0, 0, true, false, "N", yellow},
        Case{2, 1, false, true, "P", white}, Case{0, -1, true, true, "P", white}}) {
    GearDisplay g = ShowGear(c.gear, c.direction, c.neutral, c.park);
    EXPECT_EQ(g.text, c.text) << c.gear << " " << c.direction << " " << c.neutral << c.park;
    EXPECT_EQ(g.color, c.color) << c.text;
  }
}

TEST(HudNeedles, RevsSpeedAndFuelTurnWithinTheirDials) {
  // The rev needle never drops below its floor nor passes its end.
  EXPECT_FLOAT_EQ(RpmNeedleDegrees(600), 25);
  // 3000 revs give 100 degrees, a thirtieth. By that ratio 600 would give 20 and 9000 would give
  // 300, so the floor of 25 and the end at 280 take over.
  EXPECT_FLOAT_EQ(RpmNeedleDegrees(3000), 100);
  EXPECT_FLOAT_EQ(RpmNeedleDegrees(9000), 280);
  // The speed turns the needle 1.13 degrees per unit, and the sign is dropped: -20 gives 22.6.
  EXPECT_FLOAT_EQ(SpeedNeedleDegrees(100), 113);
  EXPECT_FLOAT_EQ(SpeedNeedleDegrees(-20), 22.6f);  // reversing reads forward
  // A full tank is 270 degrees and the needle follows the share that is left, so 31 of 62 gives
  // 135.
  EXPECT_FLOAT_EQ(FuelNeedleDegrees(62, 62), 270);
  EXPECT_FLOAT_EQ(FuelNeedleDegrees(31, 62), 135);
  // A tank of no size, or a reading past it, stays on the dial.
  EXPECT_FLOAT_EQ(FuelNeedleDegrees(10, 0), 0);
  EXPECT_FLOAT_EQ(FuelNeedleDegrees(10, -5), 0);
  EXPECT_FLOAT_EQ(FuelNeedleDegrees(80, 62), 270);
  // A fuel reading that is not a number rests the needle at 0, since NaN would otherwise pass
  // straight through the division.
  EXPECT_FLOAT_EQ(FuelNeedleDegrees(std::nanf(""), 62), 0);
}

namespace {
// Builds a small HUD with two pedal buttons and a steering wheel whose two halves are buttons,
// then drives it by pointer events alone, with no car in the world.
struct MobileButtonsTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  NEW_RAVIK_MobileButtons* mb = nullptr;
  Button *gas = nullptr, *handbrake = nullptr, *left = nullptr, *right = nullptr;
  NEW_RAVIK_SteeringWheel* wheel = nullptr;
  void SetUp() override {
    auto settings = Zelto_Settings::Defaults();
    settings->mobileControllerEnabled = true;
    settings->mobileController = Zelto_Settings::MobileController::SteeringWheel;
    // The settings are captured by value, so the shared object stays alive in the loader after
    // SetUp returns.
    Zelto_Settings::SetResourceLoader([settings](std::string_view) { return settings; });
    // The input record is static, so values left by an earlier test would otherwise carry over
    // into this one.
    NEW_RAVIK_MobileButtons::mobileInputs = {};
    Object* hud = world.Create("Hud");
    auto make = [&](const char* n, Object* parent) { return world.Create(n, parent)->AddComponent<Button>(); };
    gas = make("Gas", hud);
    handbrake = make("Handbrake", hud);
    Object* w = world.Create("Wheel", hud);
    wheel = w->AddComponent<NEW_RAVIK_SteeringWheel>();
    left = make("SteerLeft", w);
    right = make("SteerRight", w);
    wheel->leftHalf = left;
    wheel->rightHalf = right;
    mb = hud->AddComponent<NEW_RAVIK_MobileButtons>();
    mb->gasButton = gas;
    mb->handbrakeButton = handbrake;
    mb->steeringWheel = wheel;
    // The buttons are assigned after the component is added, so one frame runs before a test
    // presses them.
    world.Frame(0.02);
  }
  void TearDown() override { Statics::ResetAll(); }
  void Seconds(float s) {
    for (int i = 0, n = int(s / 0.02f + 0.5f); i < n; ++i) world.Frame(0.02);
  }
  // The handler is called directly, without a hit test, so the button stays held until Release is
  // called.
  static void Press(Button* b) { b->OnPointerDown(PointerEvent{}); }
  static void Release(Button* b) { b->OnPointerUp(PointerEvent{}); }
};
}  // namespace

TEST_F(MobileButtonsTest, HeldButtonsFillTheSharedRecordAndLettingGoReturnsIt) {
  // A reference to the static record, so the checks below read the current values after each step
  // and not a copy.
  const Zelto_Inputs& rec = NEW_RAVIK_MobileButtons::mobileInputs;
  Press(gas);
  Press(handbrake);
  Press(right);
  world.Frame(0.02);
  EXPECT_GT(rec.throttleInput, 0);
  EXPECT_LT(rec.throttleInput, 0.5f);  // a tap of a plain pedal is a nudge
  // After one frame the throttle is above 0 but under a half, and a second of holding brings it to
  // 1. The pedal thus builds up over time instead of jumping.
  Seconds(1);
  EXPECT_FLOAT_EQ(rec.throttleInput, 1);
  EXPECT_FLOAT_EQ(rec.handbrakeInput, 1);
  EXPECT_GT(rec.steerInput, 0.9f);
  Release(gas);
  Release(handbrake);
  Release(right);
  Seconds(1);
  EXPECT_FLOAT_EQ(rec.throttleInput, 0);
  EXPECT_FLOAT_EQ(rec.handbrakeInput, 0);
  // The wheel turns back gradually, so a tiny remainder is accepted here, while the pedals must
  // reach exactly 0.
  EXPECT_NEAR(rec.steerInput, 0, 1e-5);
  Press(left);
  Seconds(1);
  EXPECT_LT(rec.steerInput, -0.9f);
}

TEST_F(MobileButtonsTest, AHiddenButtonDrivesNothing) {
  Press(handbrake);
  // The button is hidden while still pressed and gets no release event. Its input must drop to 0
  // all the same, or the handbrake would stay on with nothing left to let go of.
  handbrake->object().SetActive(false);
  world.Frame(0.02);
  EXPECT_FLOAT_EQ(NEW_RAVIK_MobileButtons::mobileInputs.handbrakeInput, 0);
  // A button that is not assigned reads as 0, so a HUD may leave some out.
  EXPECT_FLOAT_EQ(NEW_RAVIK_MobileButtons::GetInput(nullptr), 0);
}
