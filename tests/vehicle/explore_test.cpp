/*
 * Drives cars through set manoeuvres and prints what they did, for reading by eye when choosing
 * figures. Nothing is asserted, so a run passes whatever numbers it prints. Each test lays its
 * ground, places a car by model index, lets it settle, then feeds the pedals through Seconds
 * before every frame while the callbacks gather extremes.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "drive_fixture.hpp"
using namespace ravik;
struct Explore : ::testing::Test, test::DriveFixture {};
TEST_F(Explore, Slope) {
  BuildTestGround(world, 200, 20, 0.15f);
  Quat tiltQ = Euler(-std::atan(0.15f) * kRad2Deg, 0, 0);
  Object* car = SpawnTestVehicle(world, 0, {0, 0.1f, 0}, tiltQ);
  auto* cc = Car(car);
  // The handbrake is on while the car settles, so it can't roll before the start point is taken.
  Seconds(0.5f, [&] { Pedals(cc, 0, 0, 0, 1); });
  Vec3 p0 = car->transform().position();
  Seconds(20, [&] { Pedals(cc, 0, 0, 0, 1); });
  Vec3 p1 = car->transform().position();
  printf("slope creep %.4f m  y=%.3f\n", glm::length(p1 - p0), p1.y);
}
TEST_F(Explore, Turn) {
  BuildTestGround(world, 300, 20);
  Object* car = SpawnTestVehicle(world, 0, {0, 0, 0});
  auto* cc = Car(car);
  Seconds(0.5f);
  // walking pace: creep with a little throttle, full lock left
  float minx = 1e9, maxx = -1e9, minz = 1e9, maxz = -1e9;
  // Twelve seconds to reach the pace and the circle; only the next ten are measured.
  Seconds(12, [&] {
    float v = Kmh(car);
    Pedals(cc, v < 6 ? 0.25f : 0, v > 8 ? 0.3f : 0, -1);
  });
  Seconds(10, [&] {
    float v = Kmh(car);
    Pedals(cc, v < 6 ? 0.25f : 0, v > 8 ? 0.3f : 0, -1);
    Vec3 p = car->transform().position();
    minx = std::min(minx, p.x); maxx = std::max(maxx, p.x); minz = std::min(minz, p.z); maxz = std::max(maxz, p.z);
  });
  printf("turn diameter x %.2f z %.2f speed %.1f\n", maxx - minx, maxz - minz, Kmh(car));
}
TEST_F(Explore, Flip) {
  BuildTestGround(world);
  // Lanes are 30 m per index, so model 17 runs at x = 510.
  for (int model : {0, 3, 13, 17}) {
  Object* car = SpawnTestVehicle(world, model, {float(model)*30, 0, -1400});
  auto* cc = Car(car);
  Seconds(0.5f);
  Seconds(40, [&] { Pedals(cc, Kmh(car) < 100 ? 1.f : 0.f, 0); if (Kmh(car) > 99) return; });
  float maxTilt = 0;
  printf("model %d before steer %.1f\n", model, Kmh(car));
  // The tilt printed is the worst of the four seconds, the speed and drift angle are those at the
  // end.
  Seconds(4, [&] { Pedals(cc, 0.3f, 0, 1); maxTilt = std::max(maxTilt, TiltDeg(car)); });
  printf("  flip max tilt %.1f  speed %.1f drift %.1f\n", maxTilt, Kmh(car), cc->driftAngle);
  Destroy(car);
  }
}
TEST_F(Explore, Drift) {
  BuildTestGround(world);
  Object* car = SpawnTestVehicle(world, 0, {0, 0, -1400});
  auto* cc = Car(car);
  // The driving aids are off, so the slide shows how the car behaves without them.
  cc->ESP = false; cc->TCS = false; cc->steeringHelper = false;
  Seconds(0.5f);
  Seconds(30, [&] { Pedals(cc, Kmh(car) < 70 ? 1.f : 0.f, 0); });
  float maxDrift = 0;
  Seconds(1.0f, [&] { Pedals(cc, 1, 0, -1, 1); maxDrift = std::max(maxDrift, std::fabs(cc->driftAngle)); });
  for (int i = 0; i < 8; ++i) {
    Seconds(0.5f, [&] { Pedals(cc, 0.3f, 0, 0); maxDrift = std::max(maxDrift, std::fabs(cc->driftAngle)); });
    // Each row is labelled with the start of its half second and read at its end. The yaw rate is
    // the turn about the world's up axis.
    printf("  t+%.1f drift %.1f speed %.1f yawrate %.2f\n", 0.5*i, cc->driftAngle, Kmh(car), glm::dot(car->GetComponent<Rigidbody>()->angularVelocity(), Vec3Up));
  }
  printf("drift max %.1f\n", maxDrift);
}
TEST_F(Explore, Wall) {
  BuildTestGround(world);
  BuildTestBlock(world, "Wall", {0, 1.5f, 0}, {20, 3, 0.3f});
  BuildTestBlock(world, "Kerb", {0, 0.075f, -300}, {20, 0.15f, 0.3f});
  Object* car = SpawnTestVehicle(world, 17, {0, 0, -1400});
  auto* cc = Car(car);
  Seconds(0.5f);
  float maxv = 0, minz = 1e9, maxz=-1e9;
  // maxz keeps the furthest point reached, so a car that went into the wall and bounced back still
  // shows it.
  Seconds(40, [&] { Pedals(cc, 1, 0); maxv = std::max(maxv, Kmh(car)); float z = car->transform().position().z; maxz = std::max(maxz, z); });
  printf("wall: max speed %.1f final z %.2f maxz %.2f y %.2f\n", maxv, car->transform().position().z, maxz, car->transform().position().y);
  (void)minz;
}
