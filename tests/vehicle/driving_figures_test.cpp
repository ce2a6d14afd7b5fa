// What a driver feels: the figures of each car on the test ground.
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "drive_fixture.hpp"

using namespace ravik;

namespace {
// Time moves only inside Seconds, in frames of 0.02 s, so every duration in these tests is
// simulated time and not the time the test takes to run.
struct DrivingFigures : ::testing::Test, test::DriveFixture {
  // Drives at full throttle until `kmh` or `limit` seconds; returns the time taken.
  float RunUpTo(Object* car, float kmh, float limit) {
    auto* cc = Car(car);
    float t = 0;
    // The speed is read before each frame, so a car already at kmh gives 0. A car that never gets
    // there leaves with t at or past the limit, which is why the caller takes t < limit as
    // success.
    while (t < limit && Kmh(car) < kmh) {
      Seconds(0.02f, [&] { Pedals(cc, 1, 0); });
      t += 0.02f;
    }
    return t;
  }
};
}  // namespace

TEST_F(DrivingFigures, TheStarterSaloonReachesTownSpeedInFourSeconds) {
  BuildTestGround(world);
  Object* car = AssembleVehicle(world, CarModels::kStarter, {0, 0, -1000});
  auto* cc = Car(car);
  Seconds(1);
  // The run below is timed from rest, so a car still rolling after settling ends the test here.
  ASSERT_NEAR(Kmh(car), 0, 0.5f);
  // 200 frames. 30 km/h after 4 s is a mean of about 2.1 m/s², 60 km/h about 4.2 m/s², so the two
  // bounds catch a car that is too weak as well as one that is too strong.
  Seconds(4, [&] { Pedals(cc, 1, 0); });
  EXPECT_GT(Kmh(car), 30);
  EXPECT_LT(Kmh(car), 60);
  EXPECT_LT(std::fabs(car->transform().position().x), 1.f);  // straight on
  EXPECT_GT(cc->engineRPM, cc->minEngineRPM);
  EXPECT_LE(cc->engineRPM, cc->maxEngineRPM * 1.02f);
}

TEST_F(DrivingFigures, TheSportsCoupeTopsTwoHundredAndAWallStopsItAtThatSpeed) {
  BuildTestGround(world);
  // A kerb to cross on the way and a wall at the end.
  BuildTestBlock(world, "Kerb", {0, 0.075f, -700}, {30, 0.15f, 0.3f});
  // Sizes are full extents about the centre: 3 m of height centred at 1.5 stands the wall on y =
  // 0, as 0.15 centred at 0.075 does for the kerb.
  BuildTestBlock(world, "Wall", {0, 1.5f, 0}, {30, 3, 0.3f});
  // The kerb comes after 750 m and the wall after 1450 m. To pass z = -10 within the 40 s below,
  // the car has to average about 36 m/s, or 130 km/h.
  Object* car = AssembleVehicle(world, CarModels::kSportsCoupe, {0, 0, -1450});
  auto* cc = Car(car);
  Seconds(1);
  float top = 0, atWall = 0;
  Seconds(40, [&] {
    Pedals(cc, 1, 0);
    top = std::max(top, Kmh(car));
    // Latches the first reading past z = -10, when the nose is still some 7 m short of the wall.
    // At 200 km/h a frame covers about 1.1 m, so the reading falls before contact. If the car
    // never gets there atWall stays 0 and the check below fails.
    if (car->transform().position().z > -10 && atWall == 0) atWall = Kmh(car);
  });
  EXPECT_GE(top, 200);
  EXPECT_GE(atWall, 200);  // it met the wall flat out
  // It stopped against the wall and stays on the near side: the wall's
  // face is at z = -0.15, the car's nose 2.3 m ahead of its centre.
  EXPECT_LT(std::fabs(Kmh(car)), 10.f);
  // Resting against the face puts the centre near z = -2.45, so this leaves about 3.5 m for a
  // bounce back.
  EXPECT_GT(car->transform().position().z, -6.f);
  EXPECT_LT(car->transform().position().z, 0.f);
  EXPECT_GT(car->transform().position().y, -0.5f);  // and never fell through the ground
}

TEST_F(DrivingFigures, TheFastestPassengerCarsReachTwoHundred) {
  BuildTestGround(world);
  int fast = 0;
  for (const CarModel& m : CarModels::All())
    if (!m.secondModel && m.maxspeed >= 240) {
      // Each model has a lane of its own, 8 m apart: index 10 runs at x = 0, index 17 at x = 56.
      Object* car = AssembleVehicle(world, m.index, {float(m.index) * 8 - 80, 0, -1450});
      Seconds(0.5f);
      float t = RunUpTo(car, 200, 40);
      EXPECT_LT(t, 40) << m.name << " never reached 200 km/h";
      ++fast;
      Destroy(car);
      Seconds(0.1f);
    }
  // Without this count the test would pass with nothing driven if the filter matched no model.
  EXPECT_GE(fast, 3);
}

TEST_F(DrivingFigures, ParkedOnAFifteenPercentSlopeWithTheHandbrakeItDoesNotCreep) {
  BuildTestGround(world, 200, 20, 0.15f);
  // A 15% slope is atan(0.15), about 8.5 degrees. The body is pitched to match so that it starts
  // with its wheels along the ground.
  Quat uphill = Euler(-std::atan(0.15f) * kRad2Deg, 0, 0);
  for (Quat facing : {uphill, Euler(std::atan(0.15f) * kRad2Deg, 180, 0)}) {  // nose up, then nose down
    Object* car = AssembleVehicle(world, CarModels::kStarter, {0, 0.05f, 0}, facing);
    auto* cc = Car(car);
    // The first second lets the car settle on its suspension, so that this movement isn't counted
    // as creep.
    Seconds(1, [&] { Pedals(cc, 0, 0, 0, 1); });
    Vec3 before = car->transform().position();
    Seconds(20, [&] { Pedals(cc, 0, 0, 0, 1); });
    // 2 cm over 20 s allows a drift of 1 mm a second at most.
    EXPECT_LT(glm::length(car->transform().position() - before), 0.02f);
    Destroy(car);
    Seconds(0.1f);
  }
}

TEST_F(DrivingFigures, FullLockAtWalkingPaceTurnsWithinACityJunction) {
  BuildTestGround(world, 300, 20);
  Object* car = AssembleVehicle(world, CarModels::kStarter, {0, 0, 0});
  auto* cc = Car(car);
  Seconds(0.5f);
  // Holds a walking pace between two thresholds: throttle below 6 km/h, brake above 8, and neither
  // in between, so at 7 the car just rolls. The pedals never work against each other.
  auto creep = [&](float steer) {
    float v = Kmh(car);
    Pedals(cc, v < 6 ? 0.25f : 0, v > 8 ? 0.3f : 0, steer);
  };
  // The swing from straight ahead into the circle happens here, before the box is measured.
  Seconds(8, [&] { creep(-1); });
  // The box starts inside out, so the first position sets both corners.
  Vec2 lo(1e9f), hi(-1e9f);
  Seconds(10, [&] {
    creep(-1);
    Vec3 p = car->transform().position();
    lo = glm::min(lo, Vec2(p.x, p.z));
    hi = glm::max(hi, Vec2(p.x, p.z));
  });
  // The y of these vectors holds the world's z. The box follows one point of the car, so the
  // body's overhang is not part of the figure.
  float diameter = std::max(hi.x - lo.x, hi.y - lo.y);
  EXPECT_GT(diameter, 4.f);   // it did go round
  EXPECT_LT(diameter, 13.f);  // a junction is about 12 m across
}

TEST_F(DrivingFigures, ASharpSteerAtAHundredDoesNotFlipASaloon) {
  BuildTestGround(world);
  for (int model : {CarModels::kStarter, 5, 13}) {
    Object* car = AssembleVehicle(world, model, {float(model) * 20, 0, -1400});
    auto* cc = Car(car);
    Seconds(0.5f);
    // Full throttle below 100 and none above keeps the speed close to 100 once it is reached.
    Seconds(25, [&] { Pedals(cc, Kmh(car) < 100 ? 1.f : 0.f, 0); });
    // A car that is too slow would pass the tilt check without proving anything, so the test ends
    // here instead.
    ASSERT_GT(Kmh(car), 95) << CarModels::Get(model).name;
    float worst = 0;
    // Right, left and right again, 60 frames each, so that each swing starts from the lean of the
    // one before. worst runs across all three.
    for (float steer : {1.f, -1.f, 1.f}) {
      Seconds(1.2f, [&] {
        Pedals(cc, 0.2f, 0, steer);
        worst = std::max(worst, TiltDeg(car));
      });
    }
    EXPECT_LT(worst, 25.f) << CarModels::Get(model).name;
    // The tilt is sampled before each frame, so this also covers the state after the last one. A
    // dot product of 0.9 is about 26 degrees.
    EXPECT_GT(glm::dot(car->transform().up(), Vec3Up), 0.9f);
    Destroy(car);
    Seconds(0.1f);
  }
}

TEST_F(DrivingFigures, InDriftModeTheRearStepsOutAndIsCaught) {
  BuildTestGround(world);
  const auto& settings = Zelto_Settings::InstanceOrDefaults();
  // Index 0 is the everyday set-up, index 1 drift mode. Both cars do the same manoeuvre, so the
  // two peaks can be compared.
  float slides[2] = {0, 0};
  for (int drift = 0; drift < 2; ++drift) {
    Object* car = AssembleVehicle(world, CarModels::kStarter, {float(drift) * 20, 0, -1400});
    auto* cc = Car(car);
    if (drift) {
      cc->ApplyBehavior(settings.behaviorTypes[settings.BehaviorIndex("Drift")]);
      ASSERT_TRUE(cc->driftMode);
    }
    Seconds(0.5f);
    Seconds(20, [&] { Pedals(cc, Kmh(car) < 65 ? 1.f : 0.f, 0); });
    Seconds(0.8f, [&] { Pedals(cc, 1, 0, -1, 1); });  // a flick with the handbrake
    // The peak is taken only after the flick, with the wheel straight and the handbrake off, so it
    // measures the slide that is left for the car to catch.
    Seconds(1, [&] {
      Pedals(cc, 0.3f, 0, 0);
      slides[drift] = std::max(slides[drift], std::fabs(cc->driftAngle));
    });
    Seconds(2, [&] { Pedals(cc, 0.3f, 0, 0); });
    EXPECT_LT(std::fabs(cc->driftAngle), 5.f);  // caught and straight again
    EXPECT_GT(Kmh(car), 20.f);                  // still driving, not spun to a stop
    EXPECT_GT(glm::dot(car->transform().up(), Vec3Up), 0.9f);
    Destroy(car);
    Seconds(0.1f);
  }
  EXPECT_GT(slides[1], 20.f);           // in drift mode the rear stepped right out
  // The two checks work together: with an everyday peak of 5 degrees the bound of 20 decides, with
  // one of 15 drift mode has to pass 30.
  EXPECT_GT(slides[1], slides[0] * 2);  // far more than the everyday set-up lets it
}

TEST_F(DrivingFigures, TheLorryIsHeavierAndSlowerThanTheSaloon) {
  BuildTestGround(world);
  Object* saloon = AssembleVehicle(world, CarModels::kStarter, {-10, 0, -1400});
  Object* lorry = AssembleVehicle(world, CarModels::kLorry, {10, 0, -1400});
  auto* heavy = Heavy(lorry);
  ASSERT_NE(heavy, nullptr);
  EXPECT_FALSE(Car(lorry)->Vehicle);  // the car controller stands by on the second model
  Seconds(1);
  // Both vehicles run in the same frames. The lorry takes its pedals through its own controller's
  // input, the saloon through Pedals.
  Seconds(6, [&] {
    Pedals(Car(saloon), 1, 0);
    heavy->input.Throttle = 1;
  });
  float saloonKmh = Kmh(saloon), lorryKmh = Kmh(lorry);
  EXPECT_GT(lorryKmh, 15);
  // With the saloon at 60 km/h, for example, the lorry has to be below 51.
  EXPECT_LT(lorryKmh, saloonKmh * 0.85f);
  EXPECT_GT(lorry->GetComponent<Rigidbody>()->mass(), saloon->GetComponent<Rigidbody>()->mass() * 5);
  // Only the first letter counts, since the number after it depends on the gear reached.
  EXPECT_EQ(heavy->powertrain.transmission.GearName().substr(0, 1), "D");
  Seconds(40, [&] {
    Pedals(Car(saloon), 1, 0);
    heavy->input.Throttle = 1;
  });
  EXPECT_LT(Kmh(lorry), Kmh(saloon));
  EXPECT_LT(Kmh(lorry), 120);
  // Braking from speed takes the lorry longer.
  float lorryFrom = Kmh(lorry);
  Seconds(2, [&] {
    heavy->input.Throttle = 0;
    heavy->input.Brake = 1;
  });
  // After 100 frames of full brake the lorry must be slower yet still rolling forward: Kmh is
  // signed, so a stop or a reverse fails.
  EXPECT_GT(Kmh(lorry), 0.f);
  EXPECT_LT(Kmh(lorry), lorryFrom);
}

TEST_F(DrivingFigures, ParkHoldsAgainstTheThrottleAndNeutralRolls) {
  BuildTestGround(world, 200, 20, 0.08f);
  // The half turn points the nose down the slope, so in P the throttle and the slope push the same
  // way.
  Quat downhill = Euler(std::atan(0.08f) * kRad2Deg, 180, 0);
  Object* car = AssembleVehicle(world, CarModels::kStarter, {0, 0.05f, 0}, downhill);
  auto* cc = Car(car);
  Seconds(0.5f);
  cc->GearShiftUpDNRP(3);  // P
  Vec3 before = car->transform().position();
  Seconds(3, [&] { Pedals(cc, 1, 0); });
  EXPECT_LT(glm::length(car->transform().position() - before), 0.1f);
  cc->GearShiftUpDNRP(1);  // N: it rolls down the hill
  Seconds(4, [&] { Pedals(cc, 0, 0); });
  // The distance is still taken from the parked spot, so it includes the little movement allowed
  // in P.
  EXPECT_GT(glm::length(car->transform().position() - before), 1.f);
}

TEST_F(DrivingFigures, HoldingTheBrakeAtAStopReversesAndThrottleGoesForwardAgain) {
  BuildTestGround(world, 300, 20);
  Object* car = AssembleVehicle(world, CarModels::kStarter, {0, 0, 0});
  auto* cc = Car(car);
  Seconds(0.5f);
  // The brake is held from standstill, so there is no forward speed to lose first and the
  // controller goes over to reverse.
  Seconds(3, [&] { Pedals(cc, 0, 1); });
  EXPECT_EQ(cc->direction, -1);
  EXPECT_TRUE(cc->reverseLightsOn);
  EXPECT_LT(Kmh(car), -5);
  EXPECT_LT(Kmh(car), -5);
  // The four seconds have to cover stopping the backward roll as well as pulling away.
  Seconds(4, [&] { Pedals(cc, 1, 0); });
  EXPECT_EQ(cc->direction, 1);
  EXPECT_FALSE(cc->reverseLightsOn);
  EXPECT_GT(Kmh(car), 5);
}

TEST_F(DrivingFigures, AHitchedTrailerFollowsTheCarAndStaysPutWhenLeft) {
  BuildTestGround(world, 400, 20);
  Object* pickup = AssembleVehicle(world, 10, {0, 0, -200});
  auto* cc = Car(pickup);
  Seconds(0.5f);
  Object* trailer = SpawnTestTrailer(world, pickup);
  auto* tr = trailer->GetComponent<Zelto_TruckTrailer>();
  ASSERT_TRUE(tr->attached());
  // The link is held at both ends, by the trailer and by the car, and both are checked again after
  // the release.
  EXPECT_EQ(cc->attachedTrailer.get(), tr);
  Seconds(1);
  float worstGap = 0;
  // The distance in world space between the car's hitch point and the trailer's, which should
  // coincide while coupled.
  auto gap = [&] { return glm::length(pickup->transform().TransformPoint(cc->hitch) - tr->hitchWorld()); };
  Seconds(8, [&] {
    Pedals(cc, Kmh(pickup) < 40 ? 0.7f : 0.f, 0, 0.3f);
    worstGap = std::max(worstGap, gap());
  });
  EXPECT_GT(Kmh(pickup), 20);
  EXPECT_LT(worstGap, 0.2f);  // the coupling holds through a turn
  EXPECT_GT(glm::length(trailer->transform().position() - Vec3(0, 0, -200)), 20.f);
  // The pair has to be at rest before the release, or the trailer's own roll would count against
  // it below.
  Seconds(6, [&] { Pedals(cc, 0, 0, 0, 1); });  // stopped on the handbrake
  tr->DetachTrailer();
  EXPECT_FALSE(tr->attached());
  EXPECT_EQ(cc->attachedTrailer.get(), nullptr);
  Vec3 left = trailer->transform().position();
  Seconds(4, [&] { Pedals(cc, 0.6f, 0); });
  EXPECT_GT(glm::length(pickup->transform().position() - left), 8.f);  // the car drives off
  EXPECT_LT(glm::length(trailer->transform().position() - left), 0.3f);
}

TEST_F(DrivingFigures, AManualGearboxShiftsOnlyWhenAskedAndTheLimiterHoldsTheRevs) {
  BuildTestGround(world);
  Object* car = AssembleVehicle(world, CarModels::kStarter, {0, 0, -1000});
  auto* cc = Car(car);
  cc->AutomaticGear = false;
  Seconds(0.5f);
  float peak = 0;
  Seconds(6, [&] {
    Pedals(cc, 1, 0);
    peak = std::max(peak, cc->engineRPM);
  });
  EXPECT_EQ(cc->currentGear, 0);  // still in first
  EXPECT_LE(peak, cc->maxEngineRPM * 1.02f);
  // The lower bound shows that the engine really ran up to its limit. With a limit of 7000, the
  // peak has to lie between 6300 and 7140.
  EXPECT_GT(peak, cc->maxEngineRPM * 0.9f);
  float inFirst = Kmh(car);
  // Set once and not by Pedals, which leaves gearInput alone. Gears count from 0, so the 1
  // expected below is second, and a request acted on twice would fail it.
  cc->inputs.gearInput = 1;  // shift up, as the key does
  Seconds(0.1f, [&] { Pedals(cc, 1, 0); });
  EXPECT_EQ(cc->currentGear, 1);
  Seconds(4, [&] { Pedals(cc, 1, 0); });
  EXPECT_GT(Kmh(car), inFirst + 10);
}

TEST_F(DrivingFigures, TheSecondModelNamesItsGearsAndFlashesItsBlinkers) {
  BuildTestGround(world);
  Object* lorry = AssembleVehicle(world, CarModels::kLorry, {0, 0, -1000});
  auto* heavy = Heavy(lorry);
  Seconds(0.5f);
  EXPECT_EQ(heavy->powertrain.transmission.GearName(), "D1");
  Seconds(3, [&] { heavy->input.Brake = 1; });  // held at a stop: reverse
  EXPECT_EQ(heavy->powertrain.transmission.GearName(), "R");
  EXPECT_LT(heavy->SpeedKPH(), -1);
  EXPECT_TRUE(heavy->lightsManager.reverseLights.On);
  // The brake is let go before neutral is chosen, since holding it at a stop is what asked for
  // reverse.
  heavy->input.Brake = 0;
  heavy->powertrain.transmission.ShiftInto(0);
  EXPECT_EQ(heavy->powertrain.transmission.GearName(), "N");
  heavy->lightsManager.ToggleLeftBlinkers();
  int lit = 0, frames = 0;
  Seconds(2, [&] {
    lit += heavy->lightsManager.LeftBlinkerLit() ? 1 : 0;
    ++frames;
  });
  // Over 100 frames the lamp has to be lit in 34 to 65 of them, so one that stays on or stays dark
  // fails.
  EXPECT_GT(lit, frames / 3);  // on about half the time
  EXPECT_LT(lit, frames * 2 / 3);
  EXPECT_FALSE(heavy->lightsManager.RightBlinkerLit());
  Pardo::VehiclePhysics2::VehicleGUI::AnalogGauge gauge;
  gauge.maxValue = 120;
  gauge.SetValue(500);
  EXPECT_FLOAT_EQ(gauge.Value(), 120);
  // A value that is not a number can't be clamped by comparison, so it has to read as 0.
  gauge.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(gauge.Value(), 0);
}

TEST_F(DrivingFigures, TheDrivetrainChoiceDecidesWhichWheelsPull) {
  BuildTestGround(world);
  Object* car = AssembleVehicle(world, CarModels::kStarter, {0, 0, -1000});
  auto* cc = Car(car);
  Seconds(0.5f);
  auto torque = [](Zelto_WheelCollider* w) { return w->wheelCollider()->motorTorque; };
  const std::tuple<WheelType, bool, bool> cases[] = {{WheelType::FWD, true, false},
                                                     {WheelType::RWD, false, true},
                                                     {WheelType::AWD, true, true},
                                                     {WheelType::BIASED, true, true}};
  for (auto [type, front, rear] : cases) {
    // The choice is changed on the same moving car, so it has to take effect without building the
    // car again.
    cc->wheelTypeChoise = type;
    Seconds(0.3f, [&] { Pedals(cc, 1, 0); });
    EXPECT_EQ(torque(cc->FrontLeftWheelCollider.get()) > 0, front) << int(type);
    EXPECT_EQ(torque(cc->RearRightWheelCollider.get()) > 0, rear) << int(type);
  }
  // This reads the torques left by the last case, so BIASED has to stay at the end of the table.
  EXPECT_LT(torque(cc->FrontLeftWheelCollider.get()), torque(cc->RearLeftWheelCollider.get()));  // BIASED: rear-heavy
}

TEST_F(DrivingFigures, WithABSTheWheelsKeepTurningUnderAFullBrake) {
  BuildTestGround(world);
  float lockedShare[2] = {0, 0};
  for (int abs = 0; abs < 2; ++abs) {
    Object* car = AssembleVehicle(world, CarModels::kStarter, {float(abs) * 20, 0, -1400});
    auto* cc = Car(car);
    cc->ABS = abs == 1;
    Seconds(0.5f);
    Seconds(25, [&] { Pedals(cc, Kmh(car) < 90 ? 1.f : 0.f, 0); });
    int locked = 0, frames = 0;
    Seconds(1.5f, [&] {
      Pedals(cc, 0, 1);
      // Near a stop even a free wheel turns slowly, so only frames above 20 km/h count. There a
      // wheel of 0.3 m radius would roll at about 177 rpm, far from the 5 taken as locked.
      if (Kmh(car) > 20) {
        ++frames;
        locked += cc->FrontLeftWheelCollider->wheelCollider()->rpm() < 5 ? 1 : 0;
      }
    });
    // Also keeps the division below from running on zero frames.
    ASSERT_GT(frames, 10);
    lockedShare[abs] = float(locked) / float(frames);
    Destroy(car);
    Seconds(0.1f);
  }
  EXPECT_GT(lockedShare[0], 0.5f);  // without it the wheel locks
  EXPECT_LT(lockedShare[1], 0.3f);  // with it the wheel mostly turns
}
