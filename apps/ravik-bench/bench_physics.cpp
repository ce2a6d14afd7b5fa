// ravik-bench physics: the cost of one fixed step with 1, 20 and 60 cars
// driving on the test ground (a full room as one client sees it).
//
//   {"step_ms_1": 0.05, "step_ms_20": 0.9, "step_ms_60": 2.7}
//
// Each car drives a wide circle at town speed so all of them keep their
// wheels, engine and aids busy. The figure is the median over the measured
// steps, after the cars have settled and got going.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"
#include "vehicle/testing/test_drive.hpp"

namespace {

using namespace ravik;

constexpr int kWarmSteps = 150;  // settle and pull away
constexpr int kMeasuredSteps = 400;
constexpr float kSpacing = 40;  // m between cars on the grid

double MedianStepMs(int cars) {
  World world(std::make_unique<ManualClock>());
  PhysicsWorld physics(world);
  BuildTestGround(world);
  std::vector<Object*> all;
  int perRow = 10;
  for (int i = 0; i < cars; ++i) {
    // A room's mix: mostly cars, every tenth a lorry or a coach.
    int model = i % 10 == 9 ? CarModels::kLorry + (i / 10) % 3 : i % 14;
    Vec3 at{(float(i % perRow) - perRow / 2) * kSpacing, 0, float(i / perRow) * kSpacing - 100};
    all.push_back(AssembleVehicle(world, model, at));
  }
  auto drive = [&] {
    for (Object* o : all) {
      if (auto* heavy = o->GetComponent<Pardo::VehiclePhysics2::VehicleController>()) {
        heavy->input.Throttle = heavy->SpeedKPH() < 30 ? 0.6f : 0.f;
        heavy->input.Steering = 0.3f;
      } else if (auto* cc = o->GetComponent<Zelto_CarControllerV3>()) {
        cc->inputs.throttleInput = cc->speed < 40 ? 0.6f : 0.f;
        cc->inputs.steerInput = 0.3f;
      }
    }
  };
  for (int i = 0; i < kWarmSteps; ++i) {
    drive();
    world.Frame(0.02);
  }
  std::vector<double> ms;
  ms.reserve(kMeasuredSteps);
  for (int i = 0; i < kMeasuredSteps; ++i) {
    drive();
    auto t0 = std::chrono::steady_clock::now();
    world.Frame(0.02);  // one fixed step
    auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

int Run(int, char**) {
  double one = MedianStepMs(1), twenty = MedianStepMs(20), sixty = MedianStepMs(60);
  std::printf("{\"step_ms_1\": %.4f, \"step_ms_20\": %.4f, \"step_ms_60\": %.4f}\n", one, twenty, sixty);
  return 0;
}

}  // namespace

RAVIK_BENCH(physics, Run, "usage: ravik-bench physics\nthe cost of one fixed step with 1, 20 and 60 cars driving");
