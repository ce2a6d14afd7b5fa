/*
 * Drives the fixture's four-wheeled rig and checks suspension load, grip, braking, crashes and
 * copying. Tests set motor and brake torque on the wheels, run frames, and compare the body's
 * speed with how fast the wheels turn. Most first let the car settle for a while, so that the
 * springs are at rest before anything is measured.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "rig.hpp"

using namespace ravik;

namespace {
struct WheelTest : ::testing::Test, test::PhysicsFixture {};
// The wheel mounts are 0.1 m lower, at 0.44 m, and reach down 0.2 + 0.33 = 0.53 m. The springs
// therefore start about 0.09 m compressed, close to where they rest.
constexpr float kRideHeight = 0.54f;  // root above the ground with wheels touching
}  // namespace

TEST_F(WheelTest, TheRigSettlesOnItsSpringsAcceleratesAndBrakesToAStop) {
  Ground();
  auto car = Car({0, kRideHeight + 0.05f, 0});
  Seconds(2);
  for (auto* w : car.wheels) {
    ASSERT_TRUE(w->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    // 1200 * 9.81 / 4 = 2943 N.
    EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 300);  // each carries a quarter
    EXPECT_EQ(hit.collider->name(), "Ground");
  }
  EXPECT_NEAR(car.wheels[0]->compression(), 0.1f, 0.02f);  // rests at the target
  EXPECT_LT(std::fabs(car.root->transform().position().z), 0.01f);

  // Four wheels at 300 N m and 0.33 m push with about 3640 N, or 3 m/s² on 1200 kg. That makes
  // roughly 9 m/s after 3 s, in the middle of the range allowed.
  car.Drive(300, 0);
  Seconds(3);
  float v = car.forwardSpeed();
  EXPECT_GT(v, 5.f);
  EXPECT_LT(v, 12.f);
  EXPECT_GT(car.root->transform().position().z, 5.f);
  EXPECT_LT(std::fabs(car.root->transform().position().x), 0.2f);   // straight ahead
  EXPECT_NEAR(car.wheels[0]->rpm(), v / 0.33f * 60 / 6.2832f, 40);  // rolling, hardly slipping

  // The visual wheel sits below its suspension top and turns with the road.
  Vec3 p;
  Quat q;
  car.wheels[0]->GetWorldPose(p, q);
  EXPECT_NEAR(p.y, 0.33f, 0.03f);

  car.Drive(0, 2500);
  Seconds(3);
  EXPECT_LT(std::fabs(car.forwardSpeed()), 0.05f);
  // Exactly zero: the brake has to hold the wheel, not leave it creeping.
  EXPECT_EQ(car.wheels[0]->rpm(), 0.f);
}

TEST_F(WheelTest, TooMuchTorqueSpinsTheWheelsAndAHardBrakeLocksThem) {
  Ground();
  auto car = Car({0, kRideHeight, 0});
  Seconds(1);
  // 3000 N m on four wheels asks for about 36 kN of push, three times the car's weight, so the
  // tyres must slip.
  car.Drive(3000, 0);
  Seconds(0.5f);
  // Speed of the tread, which equals the road speed when a wheel rolls cleanly.
  float surface = car.wheels[0]->angularVelocity() * 0.33f;
  EXPECT_GT(surface, car.forwardSpeed() * 1.5f);  // spinning
  WheelHit hit;
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0.4f);
  car.Drive(300, 0);
  // Gentle torque lets the wheels grip again and builds up speed for the brake to work against.
  Seconds(4);
  car.Drive(0, 20000);
  // Long enough to lock the wheels, too short to stop the car.
  Seconds(0.2f);
  EXPECT_GT(car.forwardSpeed(), 1.f);  // still sliding
  EXPECT_EQ(car.wheels[0]->rpm(), 0.f);
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, -0.9f);  // locked
}

TEST(WheelHold, AParkedCarDoesNotCreepOnAFifteenPercentSlope) {
  // Nose up the slope on its brakes, and side-on to it with no brakes at all.
  float pitch = std::atan(0.15f) * kRad2Deg;
  struct Case {
    Quat rot;
    float brake;
  };
  for (Case c : {Case{Euler(-pitch, 0, 0), 1500}, Case{Euler(-pitch, 0, 0) * Euler(0, 90, 0), 0}}) {
    test::PhysicsFixture f;
    f.Ground(200, 0.15f);
    // The ride height is measured square to the slope, so the vertical distance is a little more:
    // 0.54 / 0.989 = 0.546, plus 0.02 to spare.
    float y = kRideHeight / std::cos(std::atan(0.15f)) + 0.02f;
    auto car = f.Car({0, y, 0}, c.rot);
    // A sleeping body would stay put whatever the tyres did, and the test would prove nothing.
    car.body->SetSleepThreshold(0);  // held by the tyres, not by sleeping
    car.Drive(0, c.brake);
    f.Seconds(1);
    Vec3 parked = car.root->transform().position();
    f.Seconds(10);
    EXPECT_LT(glm::length(car.root->transform().position() - parked), 0.01f) << c.brake;
    if (c.brake > 0) {
      // Let go of the brake and it rolls back down.
      car.Drive(0, 0);
      f.Seconds(2);
      // Gravity along the slope is about 1.45 m/s², so 2 s could give nearly 3 m/s. The sign is
      // negative because the nose points uphill.
      EXPECT_LT(car.forwardSpeed(), -1.f);
    }
  }
}

TEST(WheelCrash, AFastCarStopsAtAWallAndStaysOnTheGroundWithSubsteps) {
  // (One substep at 350 km/h sinks the car through the ground.)
  struct Case {
    float kmh;
    int substeps;
  };
  for (Case c : {Case{200, 2}, Case{350, 4}}) {
    test::PhysicsFixture f;
    f.Ground(400);
    // 350 km/h is 97 m/s, or 1.9 m in a 0.02 s step; four substeps cut that to about 0.5 m.
    f.physics.SetSubsteps(c.substeps);
    f.Box("Wall", {0, 1.5f, 60}, {12, 3, 0.3f});
    auto car = f.Car({0, kRideHeight, 0});
    f.Seconds(0.5f);
    car.body->SetVelocity({0, 0, c.kmh / kKmhPerMs});
    f.Seconds(2);
    Vec3 p = car.root->transform().position();
    // The nose is 2.1 m ahead of the root, so a car stopped at the wall has its root just short of
    // 58 m.
    EXPECT_LT(p.z, 60 - 2.f) << c.kmh;
    EXPECT_GT(p.y, 0.3f) << c.kmh;
  }
}

TEST_F(WheelTest, AWheelGivenBadNumbersLeavesTheCarAlone) {
  Ground();
  auto car = Car({0, kRideHeight, 0});
  Seconds(1);
  int sink = Log::AddSink([](Log::Level, std::string_view) {});
  // These are plain fields with no setter to refuse the value, so the wheel has to cope with it
  // when it is stepped.
  car.wheels[1]->motorTorque = NAN;
  car.wheels[2]->steerAngle = INFINITY;
  Seconds(1);
  Log::RemoveSink(sink);
  EXPECT_TRUE(Finite(car.root->transform().position()));
  EXPECT_TRUE(Finite(car.body->velocity()));
}

TEST_F(WheelTest, CarsInstantiatedFromOneTemplateDriveOnTheirOwn) {
  Ground();
  auto tmpl = Car({0, kRideHeight, 0});
  // Switched off before any frame runs, so it does not take part, and the copies must be switched
  // on themselves.
  tmpl.root->SetActive(false);
  Object* a = world.Instantiate(*tmpl.root);
  Object* b = world.Instantiate(*tmpl.root);
  // Moved aside before it is switched on, as both copies start in the same place.
  b->transform().SetPosition({6, kRideHeight, 0});
  a->SetActive(true);
  b->SetActive(true);
  Seconds(1);
  // Torque goes to a's wheels alone; if the copies shared wheels or a body, b would move too.
  for (auto* w : a->GetComponentsInChildren<WheelCollider>()) w->motorTorque = 300;
  Seconds(2);
  EXPECT_GT(a->GetComponent<Rigidbody>()->velocity().z, 3.f);
  EXPECT_LT(glm::length(b->GetComponent<Rigidbody>()->velocity()), 0.05f);
  EXPECT_NEAR(b->transform().position().y, kRideHeight, 0.05f);
  // Shell and roof: the wheels do not count as Collider.
  EXPECT_EQ(a->GetComponentsInChildren<Collider>().size(), 2u);
  EXPECT_EQ(tmpl.root->transform().position(), Vec3(0, kRideHeight, 0));  // the template stays put
}
