#include <gtest/gtest.h>
#include <cstdio>
#include "drive_fixture.hpp"
using namespace ravik;
struct Explore : ::testing::Test, test::DriveFixture {};
TEST_F(Explore, Accel) {
  BuildTestGround(world);
  for (int model : {0, 17, 14}) {
    Object* car = SpawnTestVehicle(world, model, {float(model) * 10, 0, -1200});
    Seconds(1);
    printf("model %d settle y=%.3f\n", model, car->transform().position().y);
    auto* cc = Car(car);
    auto* hv = Heavy(car);
    for (int t = 0; t < 60; ++t) {
      if (hv) hv->input.Throttle = 1; else Pedals(cc, 1, 0);
      Seconds(1, [&] { if (hv) hv->input.Throttle = 1; else Pedals(cc, 1, 0); });
      DriveState& s = hv ? hv->powertrain.state : *static_cast<DriveState*>(cc);
      if (t < 8 || t % 5 == 0) printf("  t=%d kmh=%.1f rpm=%.0f gear=%d dir=%d tilt=%.1f\n", t + 1, Kmh(car), s.engineRPM, s.currentGear, s.direction, TiltDeg(car));
    }
    Destroy(car);
    Seconds(0.1f);
  }
}
