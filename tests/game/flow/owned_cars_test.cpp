/*
 * Drives the owned-cars screen through its public calls and checks the outcome in the preference
 * keys, in the cars alive in the world and through the callbacks the fixture supplies. A test
 * seeds the preferences first, then calls Open, which activates the component, then plays frames
 * by hand so that delayed placement can finish. Copy c of model m goes by the id CAR_m_c, and the
 * ownership flag, the copy count and the active id all have to agree with it.
 */
#include <gtest/gtest.h>

#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/flow/owned_cars.hpp"

using namespace ravik;

namespace {

struct GarageTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  NEW_RAVIK_ONLINE_VehicleSelect* store = nullptr;
  std::vector<int> placed;
  Object* active = nullptr;
  // The ad's reward is parked here, so a test decides when the ad pays out.
  std::function<void()> pendingReward;

  void SetUp() override { prefs.AttachTo(world); }
  // The garage start, with a catalogue of `models` cars.
  void Open(int models = 6) {
    Object* o = world.Create("Garage");
    // Kept inactive while the catalogue and callbacks are filled in, so that they are all in place
    // when the object is activated below.
    o->SetActive(false);
    store = o->AddComponent<NEW_RAVIK_ONLINE_VehicleSelect>();
    for (int i = 0; i < models; ++i) store->allVehicle_Data.push_back({Cat("Car ", i), nullptr, i});
    store->currentlevel = world.Create("Money")->AddComponent<Text>();
    store->placeModel = [this](int m) {
      placed.push_back(m);
      // The name carries the model number and the "Car" prefix, which CarsInShowroom counts by and
      // which tests compare with the active car.
      return world.Create(Cat("Car", m));
    };
    store->setActiveVehicle = [this](Object* car) { active = car; };
    store->showRewardedAd = [this](std::function<void()> reward) {
      pendingReward = std::move(reward);
      return true;
    };
    o->SetActive(true);
    Run(1.5);
  }
  void Run(double seconds) {
    // Fifty frames make a second and a leftover part of a frame is dropped: 1.5 gives 75 frames.
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) world.Frame(0.02);
  }
  int CarsInShowroom() {
    int n = 0;
    // A destroyed car may still be in the list, so only living objects count. "Garage" and "Money"
    // do not match the prefix.
    for (auto& o : world.objects())
      if (StartsWith(o->name, "Car") && o->alive()) ++n;
    return n;
  }
};

}  // namespace

TEST_F(GarageTest, TheFirstRunOwnsTheStarterCarAndPlacesIt) {
  Open();
  EXPECT_EQ(prefs.GetInt("OwnedCar_0"), 1);
  EXPECT_EQ(prefs.GetInt("OwnedCarCount_0"), 1);
  EXPECT_EQ(prefs.GetString("ACTIVE_OWNED_CAR"), "CAR_0_0");
  EXPECT_EQ(prefs.GetInt("ACTIVE_VEHICLE_INDEX"), 0);
  // Comparing the whole list also catches a second placement of the same model.
  EXPECT_EQ(placed, std::vector<int>{0});
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->name, "Car0");
}

TEST_F(GarageTest, OlderStoresMoveOnceAndNothingIsLost) {
  struct Case {
    const char* what;
    std::function<void(PrefStore&)> seed;
    std::vector<std::string> owned;  // "OwnedCar_i" expected 1
    std::vector<std::string> notOwned;
  } cases[] = {
      {"oldest form",
       [](PrefStore& p) {
         // The value 3 marks an owned car and 1 does not, so Car3 moves over while Car4 stays out.
         p.SetInt("Car3", 3);
         p.SetInt("Car4", 1);
         p.SetInt("CarID", 3);
       },
       {"OwnedCar_0", "OwnedCar_3"},
       {"OwnedCar_4"}},
      {"oldest form, CarID not a number",
       [](PrefStore& p) {
         // Text where a number is expected must not stop Car2 from being carried over.
         p.SetString("CarID", "üç");
         p.SetInt("Car2", 3);
       },
       {"OwnedCar_2"},
       {}},
      {"JSON garage",
       [](PrefStore& p) {
         // With this flag already set, the JSON garage is the form left to move.
         p.SetInt("GARAGE_MIGRATION_DONE", 1);
         // Model 5 is valid, 99 lies outside the six-car catalogue and "two" is no number. The
         // good entry has to survive its bad neighbours.
         p.SetString("MY_GARAGE", R"({"maxSlots":100,"ownedCars":[{"currentID":"CAR_5_0","vehicleID":5},)"
                                  R"({"currentID":"x","vehicleID":99},{"vehicleID":"two"}]})");
         p.SetString("ACTIVE_OWNED_CAR", "CAR_5_0");
       },
       {"OwnedCar_5"},
       {"OwnedCar_99"}},
      {"JSON garage that does not parse",
       [](PrefStore& p) {
         p.SetInt("GARAGE_MIGRATION_DONE", 1);
         p.SetInt("OwnedCar_2", 1);
         p.SetString("MY_GARAGE", "{not json");
       },
       {"OwnedCar_2"},
       {}},
  };
  for (auto& c : cases) {
    prefs.DeleteAll();
    for (auto& o : world.objects()) Destroy(o.get());
    // Lets the destruction take effect before the next case builds its garage in the same world.
    world.Frame(0.02);
    placed.clear();
    c.seed(prefs);
    Open();
    for (auto& k : c.owned) EXPECT_EQ(prefs.GetInt(k), 1) << c.what << ": " << k;
    // Any value but 1 passes, so a missing key counts as not owned too.
    for (auto& k : c.notOwned) EXPECT_NE(prefs.GetInt(k), 1) << c.what << ": " << k;
    EXPECT_FALSE(prefs.HasKey("MY_GARAGE")) << c.what;
    EXPECT_EQ(prefs.GetInt("GARAGE_MIGRATION_DONE"), 1) << c.what;
    EXPECT_EQ(placed.size(), 1u) << c.what;
  }
}

TEST_F(GarageTest, ASecondCopyIsBoughtThroughTheAdAndBecomesActive) {
  prefs.SetInt("OwnedCar_2", 1);
  prefs.SetInt("OwnedCarCount_2", 1);
  Open();
  store->BuyCar(2);
  ASSERT_TRUE(pendingReward);
  pendingReward();
  Run(1.5);
  EXPECT_EQ(prefs.GetInt("OwnedCarCount_2"), 2);
  // Copies are numbered from 0, so the second copy of model 2 is CAR_2_1.
  EXPECT_EQ(prefs.GetString("ACTIVE_OWNED_CAR"), "CAR_2_1");
  // The starter car of model 0 plus two copies of model 2.
  EXPECT_EQ(store->myGarageData.ownedCars.size(), 3u);
  EXPECT_EQ(CarsInShowroom(), 1);
}

TEST_F(GarageTest, SellingACopyKeepsTheOthersParts) {
  prefs.SetInt("OwnedCar_2", 1);
  prefs.SetInt("OwnedCarCount_2", 3);
  // Copy 0, 1 and 2 of model 2, each with its own bumper, ownership and paint.
  for (int c = 0; c < 3; ++c) {
    std::string id = Cat("CAR_2_", c, "_DATA2");
    prefs.SetInt("onTamponID" + id, 10 + c);
    // The part number is appended straight to the id: copy 1 with part 11 gives
    // onTamponCAR_2_1_DATA211.
    prefs.SetInt(Cat("onTampon", id, 10 + c), 3);
    prefs.SetString("color_body_" + id, Cat("paint", c));
  }
  // The middle copy is sold so that one test covers a copy below, which must stay, and one above,
  // which must move down.
  prefs.SetString("ACTIVE_OWNED_CAR", "CAR_2_1");
  Open();
  store->SellSelectedCar();  // sells copy 1: copy 2 moves into its place
  Run(1.5);
  EXPECT_EQ(prefs.GetInt("OwnedCarCount_2"), 2);
  EXPECT_EQ(prefs.GetInt("onTamponIDCAR_2_0_DATA2"), 10);
  EXPECT_EQ(prefs.GetInt("onTamponIDCAR_2_1_DATA2"), 12);  // the kept car wears its own build
  EXPECT_EQ(prefs.GetInt("onTamponCAR_2_1_DATA212"), 3);
  EXPECT_FALSE(prefs.HasKey("onTamponCAR_2_1_DATA211"));  // the sold car's ownership went with it
  EXPECT_EQ(prefs.GetString("color_body_CAR_2_1_DATA2"), "paint2");
  EXPECT_FALSE(prefs.HasKey("onTamponIDCAR_2_2_DATA2"));
  EXPECT_EQ(CarsInShowroom(), 1);

  // Selling the highest copy deletes its keys; the last copy of model 0 cannot be sold.
  prefs.SetString("ACTIVE_OWNED_CAR", "CAR_2_1");
  store->SellSelectedCar();
  EXPECT_FALSE(prefs.HasKey("onTamponIDCAR_2_1_DATA2"));
  EXPECT_EQ(prefs.GetInt("onTamponIDCAR_2_0_DATA2"), 10);
}

TEST_F(GarageTest, QuickTapsLeaveOneCarAndTheLastChoiceActive) {
  // No copy count is seeded here; the size of 3 checked below shows that a flag alone still yields
  // one copy.
  prefs.SetInt("OwnedCar_1", 1);
  prefs.SetInt("OwnedCar_3", 1);
  Open();
  auto cars = store->myGarageData.ownedCars;
  ASSERT_EQ(cars.size(), 3u);
  store->SelectOwnedCar(cars[1]);
  // One frame is too short for the first choice to settle, so the second tap arrives while it is
  // still under way.
  world.Frame(0.02);
  store->SelectOwnedCar(cars[2]);
  Run(2);
  EXPECT_EQ(CarsInShowroom(), 1);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->name, "Car3");
  EXPECT_EQ(prefs.GetString("ACTIVE_OWNED_CAR"), "CAR_3_0");
}
