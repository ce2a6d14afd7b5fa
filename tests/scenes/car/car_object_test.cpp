// Car 0 from the real content file: placed, bound by its node names and
// wearing exactly what the store holds, at slow and fast frame rates.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "vehicle/pardo/vehicle_controller.hpp"
#include "car_scene.hpp"
#include "engine/core/text.hpp"
#include "vehicle/core/body_lamps.hpp"
#include "game/flow/body_loader.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/customize_loader.hpp"
#include "game/modification/shown_options.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"
#include "scenes/car/car_object.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/dashboard_dials.hpp"

using namespace ravik;
using namespace ravik::test;

namespace {

std::string TempFolder(const char* name) {
  return (std::filesystem::temp_directory_path() / Cat("ravik-car-", name, "-", getpid())).string();
}

struct CarObjectTest : ::testing::TestWithParam<double> {};

INSTANTIATE_TEST_SUITE_P(FrameRates, CarObjectTest, ::testing::Values(10.0, 120.0));

TEST_P(CarObjectTest, TheStarterCarWearsEveryStoredOption) {
  CarScene scene(TempFolder("dress"));
  ASSERT_TRUE(scene.WaitForContent());
  scene.prefs.SetString(keys::kSavedFlag, "a");
  scene.prefs.SetString(keys::kActiveOwnedCar, "CAR_0_0");
  // Option 2 of every saved slot; slots with fewer options fall back to stock.
  for (const SlotInfo* s : SlotsByLoad()) scene.prefs.SetInt(Cat(s->selectionKey, "CAR_0_0_DATA2"), 2);
  SpawnedCar car = SpawnPlayerCar(scene.world, 0, {0, 0, 0}, Quat(1, 0, 0, 0));
  bool dressed = false;
  car.slots->OnDressed.Connect([&] { dressed = true; });
  scene.Play(GetParam(), 3.0);
  ASSERT_TRUE(car.loader->instantiatedObject.get());
  EXPECT_TRUE(dressed);

  const auto shown = ShownOptions(*car.slots);
  const auto& order = SlotsByMessage();
  int checked = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const SlotInfo& s = *order[i];
    const int count = car.slots->OptionCount(s);
    if (!s.Saved() || count == 0) continue;
    EXPECT_EQ(shown[i], count > 2 ? 2 : 0) << s.field << " of " << count;
    ++checked;
  }
  // Most of the 91 saved slots have options on the starter car.
  EXPECT_GT(checked, 60);
}

TEST(CarObject, TheBodyIsBoundByItsNodeNames) {
  CarScene scene(TempFolder("bind"));
  ASSERT_TRUE(scene.WaitForContent());
  SpawnedCar car = SpawnPlayerCar(scene.world, 0, {0, 0, 0}, Quat(1, 0, 0, 0));
  scene.Play(30, 6.0);
  Object* body = car.loader->instantiatedObject.get();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->name, "car_00");
  EXPECT_EQ(body->transform().parent()->parent(), &car.root->transform());  // moves with the car
  auto* loader = body->GetComponent<NEW_RAVIK_CustomizeLoader>();
  ASSERT_TRUE(loader);
  EXPECT_EQ(car.slots->customizeLoader.get(), loader);  // found by the lamp binding at +5 s
  EXPECT_GE(loader->allLights.size(), 8u);
  EXPECT_TRUE(loader->FL.get() && loader->RR.get());
  EXPECT_GE(car.slots->OptionCount(*FindSlot("JantID")), 2);
  EXPECT_GE(car.slots->OptionCount(*FindSlot("aracIcModifiyeID")), 1);
  EXPECT_TRUE(car.slots->onTamponCam.get());
  // The lamps follow the controller once bound: the brake lamps light with the pedal.
  car.controller->brakeInput = 1.f;
  int lit = 0;
  for (const auto& l : loader->allLights)
    if (l->lightType == cabin::Zelto_Light::LightType::BrakeLight && l->intensity() > 0) ++lit;
  EXPECT_GE(lit, 1);
}

// The cluster's small gauges belong to the cabin on show: a half tank sets
// the fuel needle half way over its sweep, a warm engine stands the heat
// needle upright, and another cabin's gauges turn from their own rests.
TEST(CarObject, TheChosenCabinsFuelAndHeatNeedlesFollowTheTankAndTheEngine) {
  CarScene scene(TempFolder("gauges"));
  ASSERT_TRUE(scene.WaitForContent());
  SpawnedCar car = SpawnPlayerCar(scene.world, 0, {0, 0, 0}, Quat(1, 0, 0, 0));
  scene.Play(30, 3.0);
  auto* dials = dynamic_cast<Zelto_DashboardObjects*>(car.slots->zeltoVisual.get());
  ASSERT_TRUE(dials);
  ASSERT_GE(car.slots->OptionCount(*FindSlot("aracIcModifiyeID")), 2);
  auto degreesTurned = [](Object* needle, Quat rest) {
    const Quat d = glm::inverse(rest) * needle->transform().localRotation();
    return glm::degrees(glm::eulerAngles(d).z);
  };
  for (int cabin : {1, 0, 1}) {
    SCOPED_TRACE(cabin);
    car.slots->SelectAracIcModifiye(cabin);
    const Arac_Ic_Modifiye* v = car.slots->CurrentInterior();
    ASSERT_TRUE(v && v->fuel_Needle.get() && v->heat_Needle.get());
    EXPECT_EQ(dials->fuelDial.dial.get(), v->fuel_Needle.get());
    EXPECT_EQ(dials->heatDial.dial.get(), v->heat_Needle.get());
    car.controller->fuelTank = car.controller->fuelTankCapacity / 2;
    car.controller->engineHeat = 90;
    scene.Play(30, 0.1);
    // Readings of the drive change the tank and the heat a little within the step.
    EXPECT_NEAR(degreesTurned(v->fuel_Needle.get(), v->fuelNeedleRest), -45, 1);
    EXPECT_NEAR(degreesTurned(v->heat_Needle.get(), v->heatNeedleRest), -45, 1);
    // This cabin's needles stay at the reading while another cabin is on show.
  }
}

// The lorry drives on the second model, whose drivetrain keeps the tank and
// the heat (its car controller is gated off): the needles read that one.
TEST(CarObject, TheLorrysFuelAndHeatNeedlesReadItsOwnDrivetrain) {
  CarScene scene(TempFolder("heavy-gauges"));
  ASSERT_TRUE(scene.WaitForContent());
  SpawnedCar car = SpawnPlayerCar(scene.world, 14, {0, 0, 0}, Quat(1, 0, 0, 0));
  scene.Play(30, 3.0);
  auto* heavy = car.root->GetComponent<Pardo::VehiclePhysics2::VehicleController>();
  const Arac_Ic_Modifiye* v = car.slots->CurrentInterior();
  ASSERT_TRUE(heavy && v && v->fuel_Needle.get() && v->heat_Needle.get());
  ASSERT_FALSE(car.controller->Vehicle);
  // The gated controller's own readings stay full and cold; the drivetrain's are what count.
  car.controller->fuelTank = car.controller->fuelTankCapacity;
  car.controller->engineHeat = 15;
  heavy->powertrain.state.fuelTank = heavy->powertrain.tuning.fuelTankCapacity / 2;
  heavy->powertrain.state.engineHeat = 90;
  scene.Play(30, 0.1);
  const Quat fuel = glm::inverse(v->fuelNeedleRest) * v->fuel_Needle->transform().localRotation();
  const Quat heat = glm::inverse(v->heatNeedleRest) * v->heat_Needle->transform().localRotation();
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(fuel).z), -45, 1);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(heat).z), -45, 1);
}

TEST(CarObject, ANewBodyReplacesTheOldOneWheelsAndAll) {
  CarScene scene(TempFolder("again"));
  ASSERT_TRUE(scene.WaitForContent());
  SpawnedCar car = SpawnPlayerCar(scene.world, 0, {0, 0, 0}, Quat(1, 0, 0, 0));
  scene.Play(30, 2.0);
  car.loader->LoadFromManager();
  scene.Play(30, 2.0);
  int bodies = 0, wheels = 0;
  for (const auto& o : scene.world.objects()) {
    if (!o->alive()) continue;
    bodies += o->name == "car_00";
    wheels += o->name == "wheel_FL";
  }
  EXPECT_EQ(bodies, 1);
  EXPECT_EQ(wheels, 1);
  EXPECT_TRUE(car.slots->dressed());
}

TEST(CarObject, ABrokenCopyIsRepairedOnceFromThePackage) {
  const std::string data = TempFolder("repair");
  std::filesystem::create_directories(data);
  {
    std::ofstream broken(data + "/config.dat", std::ios::binary);
    broken << "RAVIKPAK truncated";
  }
  CarScene scene(data);
  scene.prefs.SetString(keys::kSavedAppVersion, BuildVersion());  // same version: the broken copy is opened first
  std::vector<std::pair<float, std::string>> progress;
  scene.content->OnProgressUpdated.Connect([&](float v, std::string s) { progress.emplace_back(v, s); });
  ASSERT_TRUE(scene.WaitForContent());
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.front().second, "Dosyalar onarılıyor...");
  EXPECT_EQ(progress.back().second, "Hazır");
  EXPECT_TRUE(scene.content->GetPrefab("car_00"));
  EXPECT_FALSE(scene.content->GetPrefab("no_such_car"));
}

}  // namespace
