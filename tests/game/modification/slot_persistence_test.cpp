// The load timeline on a virtual clock: what the car wears and what the
// store holds, at slow and fast frame rates.
#include <gtest/gtest.h>

#include "car_rig.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/shown_options.hpp"

using namespace ravik;
using namespace ravik::test;

namespace {

constexpr const char* kOwned = "CAR_0_1";  // the active owned copy
const std::string kSuffix = std::string(kOwned) + "_DATA2";

struct Stored {
  const char* field;
  int value;
};
// One slot of each mechanism the rig carries.
constexpr Stored kStored[] = {
    {"onTamponID", 2}, {"SpoilerID", 1}, {"JantID", 2}, {"aracIcModifiyeID", 1}, {"koltukOrtuGoruntuID", 2}};

struct TimelineTest : ::testing::TestWithParam<double> {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  void SetUp() override {
    prefs.AttachTo(world);
    prefs.SetString(keys::kActiveOwnedCar, kOwned);
  }
  void Store(const std::string& suffix) {
    for (const Stored& s : kStored) prefs.SetInt(std::string(FindSlot(s.field)->selectionKey) + suffix, s.value);
  }
  int Shown(const M& m, const char* field) {
    auto shown = ShownOptions(m);
    const auto& order = SlotsByMessage();
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i]->field == field) return shown[i];
    return -2;
  }
};

// 3 frames a second puts the body's hand-over of its lists after both applies.
INSTANTIATE_TEST_SUITE_P(FrameRates, TimelineTest, ::testing::Values(3.0, 10.0, 120.0));

TEST_P(TimelineTest, TheCarWearsExactlyItsStoredOptionsAtAnyFrameRate) {
  prefs.SetString(keys::kSavedFlag, "a");
  Store(kSuffix);
  CarRig car = MakeCar(world, 0);
  int dressed = 0;
  car.slots->OnDressed.Connect([&] { ++dressed; });
  Play(world, GetParam(), 0.5);
  PlaceBody(world, car);
  Play(world, GetParam(), 2.0);
  EXPECT_EQ(dressed, 1);
  EXPECT_EQ(car.slots->CarID, kSuffix);
  for (const Stored& s : kStored) {
    EXPECT_EQ(Shown(*car.slots, s.field), s.value) << s.field;
    EXPECT_EQ(car.slots->Field(*FindSlot(s.field)), s.value) << s.field;
  }
  // Every other slot of the rig shows its stock option.
  EXPECT_EQ(car.seatCover->sharedMaterials[0]->GetTexture("_BaseMap"), car.coverLooks[2]);
}

// A body comes out of its template with every option on. From the frame it
// is placed in, it must already wear what the load later applies, or the
// player sees every antenna and spoiler at once for a second.
TEST_P(TimelineTest, ThePlacedBodyShowsOnlyItsChosenOptionsFromItsFirstFrame) {
  for (bool saved : {true, false}) {
    World w{std::make_unique<ManualClock>()};
    PrefStore p{""};
    p.AttachTo(w);
    p.SetString(keys::kActiveOwnedCar, kOwned);
    p.SetString(keys::kSavedFlag, "a");
    if (saved)
      for (const Stored& s : kStored) p.SetInt(std::string(FindSlot(s.field)->selectionKey) + kSuffix, s.value);
    CarRig car = MakeCar(w, 0);
    if (!saved) car.slots->SpoilerID = 2;  // a new copy keeps the car's own indices
    PlaceBody(w, car);
    // What the toggled slots show (the looks change materials, not objects).
    auto toggled = [&] {
      auto shown = ShownOptions(*car.bodySlots);
      const auto& order = SlotsByMessage();
      for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->mechanism != SlotMechanism::GroupToggle &&
            order[i]->mechanism != SlotMechanism::GroupToggleWheels &&
            order[i]->mechanism != SlotMechanism::InteriorVariant)
          shown[i] = -9;
      return shown;
    };
    const auto first = toggled();
    for (const char* f : {"onTamponID", "SpoilerID", "JantID", "aracIcModifiyeID"}) {
      int want = saved ? 0 : (std::string_view(f) == "SpoilerID" ? 2 : 0);
      for (const Stored& s : kStored)
        if (saved && std::string_view(s.field) == f) want = s.value;
      EXPECT_EQ(Shown(*car.bodySlots, f), want) << f << (saved ? " (saved)" : " (new copy)");
    }
    const int frames = static_cast<int>(2.0 * GetParam());
    for (int i = 0; i < frames; ++i) {
      w.Frame(1.0 / GetParam());
      ASSERT_EQ(toggled(), first) << "frame " << i << (saved ? " (saved)" : " (new copy)");
    }
  }
}

TEST_F(TimelineTest, ASlowFrameAfterTheBodyLandsStillLeavesTheCarDressed) {
  prefs.SetString(keys::kSavedFlag, "a");
  Store(kSuffix);
  CarRig car = MakeCar(world, 0);
  PlaceBody(world, car);
  Play(world, 3, 1.0 / 3);  // the body's first frame is slow: its lists land after both applies
  Play(world, 120, 2.0);
  for (const Stored& s : kStored) EXPECT_EQ(Shown(*car.slots, s.field), s.value) << s.field;
}

TEST_P(TimelineTest, TheFirstLoadMovesOldSelectionsTogetherWithTheFlag) {
  Store("0");  // keyed by the model index, as older stores keep them
  CarRig car = MakeCar(world, 0);
  PlaceBody(world, car);
  Play(world, GetParam(), 1.0);
  // Until the move, nothing says it happened: a quit here loses nothing.
  EXPECT_FALSE(prefs.HasKey(keys::kSavedFlag));
  EXPECT_FALSE(prefs.HasKey("onTamponID" + kSuffix));
  Play(world, GetParam(), 1.0);
  EXPECT_EQ(prefs.GetString(keys::kSavedFlag), "a");
  for (const Stored& s : kStored) {
    EXPECT_EQ(prefs.GetInt(std::string(FindSlot(s.field)->selectionKey) + kSuffix, -9), s.value) << s.field;
    EXPECT_EQ(Shown(*car.slots, s.field), s.value) << s.field;
  }
}

TEST_F(TimelineTest, ANewCopySeedsItsKeysFromTheCarsOwnIndices) {
  prefs.SetString(keys::kSavedFlag, "a");
  CarRig car = MakeCar(world, 0);
  car.slots->SpoilerID = 1;  // as authored on the car object
  PlaceBody(world, car);
  Play(world, 10, 2.0);
  EXPECT_EQ(prefs.GetInt("spoilerID" + kSuffix, -9), 1);
  EXPECT_EQ(prefs.GetInt("onTamponID" + kSuffix, -9), 0);
  EXPECT_EQ(Shown(*car.slots, "SpoilerID"), 1);
  EXPECT_EQ(prefs.KeysWithSuffix(kSuffix).size(), 91u);
}

TEST_F(TimelineTest, BadStoredValuesFallBackAndTheRestStillLoads) {
  prefs.SetString(keys::kSavedFlag, "a");
  Store(kSuffix);
  prefs.SetInt("onTamponID" + kSuffix, 40);    // past the list
  prefs.SetInt("spoilerID" + kSuffix, -3);     // negative
  prefs.SetString("jantID" + kSuffix, "two");  // another type
  CarRig car = MakeCar(world, 0);
  PlaceBody(world, car);
  Play(world, 10, 2.0);
  EXPECT_EQ(Shown(*car.slots, "onTamponID"), 0);
  EXPECT_EQ(Shown(*car.slots, "SpoilerID"), 0);
  EXPECT_EQ(Shown(*car.slots, "JantID"), 0);
  EXPECT_EQ(Shown(*car.slots, "aracIcModifiyeID"), 1);
}

TEST_F(TimelineTest, AnotherPlayersCarNeverWritesTheStore) {
  CarRig car = MakeCar(world, 3, true);
  const size_t before = prefs.size();
  PlaceBody(world, car);
  car.slots->onTamponID = 2;  // as the owner's appearance message says
  Play(world, 10, 6.0);
  EXPECT_EQ(prefs.size(), before);
  EXPECT_FALSE(prefs.HasKey(keys::kSavedFlag));
  EXPECT_EQ(Shown(*car.slots, "onTamponID"), 2);
}

}  // namespace
