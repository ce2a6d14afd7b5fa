// The car templates: every part slot has options, every camera anchor is
// there, the triangle budget holds, and bad rows are refused by name.
#include "content/cars/car_builder.hpp"
#include "content/cars/slot_parts.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace ravik::content;
using ravik::kSlots;
using ravik::SlotGroup;
using ravik::SlotInfo;

namespace {

bool EndsWith(const std::string& s, const std::string& t) {
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Triangles drawn close up with the stock options and the first cabin; or,
// for lod 1 and 2, what draws from afar (the merged body and the LOD tyres).
size_t Drawn(const Scene& s, int node, int lod) {
  const Node& n = s.nodes[node];
  if (n.extras.contains("option") && n.extras["option"].get<int>() != 0) return 0;
  bool lodNode = EndsWith(n.name, "_LOD1") || EndsWith(n.name, "_LOD2");
  size_t t = 0;
  if (n.mesh >= 0) {
    if (lod == 0 && !lodNode) t = s.meshes[n.mesh].TriangleCount();
    if (lod > 0 && EndsWith(n.name, "_LOD" + std::to_string(lod))) t = s.meshes[n.mesh].TriangleCount();
  }
  for (int c : n.children) t += Drawn(s, c, lod);
  return t;
}

const std::map<int, Scene>& Cars() {
  static std::map<int, Scene> cars = [] {
    std::map<int, Scene> m;
    for (const CarRow& r : CarRows()) m.emplace(r.index, BuildCar(r));
    return m;
  }();
  return cars;
}

}  // namespace

TEST(Cars, EveryPassengerModelOffersAtLeastTwoOptionsInEverySlotItKeeps) {
  for (const CarRow& row : CarRows()) {
    const Scene& car = Cars().at(row.index);
    for (const SlotInfo& slot : kSlots) {
      if (slot.group == SlotGroup::Driver) continue;  // the wardrobe lives on the driver
      int group = car.Find("slot_" + std::string(slot.list));
      if (!row.passenger && group < 0) continue;
      ASSERT_GE(group, 0) << row.name << " has no group for " << slot.list;
      int options = car.nodes[group].extras.value("options", 0);
      if (row.passenger) {
        EXPECT_GE(options, 2) << row.name << ": " << slot.list;
      }
      // Options are numbered without holes: option i exists for every i below the count.
      for (int i = 0; i < options; ++i) {
        bool found = car.Find(std::string(slot.list) + "_" + std::to_string(i)) >= 0;
        for (const Node& n : car.nodes)
          if (n.name.rfind(std::string(slot.list) + "_" + std::to_string(i) + "_", 0) == 0) found = true;
        if (std::string(slot.list) == "aracIcModifiye") found = car.Find("interior_" + std::to_string(i)) >= 0;
        EXPECT_TRUE(found) << row.name << ": " << slot.list << " option " << i;
      }
    }
  }
}

TEST(Cars, EveryModelCarriesTheNinetySixCameraAnchors) {
  for (const CarRow& row : CarRows()) {
    const Scene& car = Cars().at(row.index);
    int count = 0;
    for (const SlotInfo& slot : kSlots) {
      if (slot.anchor.empty()) continue;
      int a = car.Find(std::string(slot.anchor));
      EXPECT_GE(a, 0) << row.name << " lacks " << slot.anchor;
      if (a >= 0) ++count;
    }
    EXPECT_EQ(count, 96) << row.name;
  }
}

TEST(Cars, StayWithinTheTriangleBudgetAtEachDistance) {
  for (const CarRow& row : CarRows()) {
    const Scene& car = Cars().at(row.index);
    // Coaches and the lorry are bigger things; they get half again.
    float scale = row.passenger ? 1.f : 1.5f;
    EXPECT_LE(Drawn(car, car.root, 0), size_t(30000 * scale)) << row.name;
    EXPECT_LE(Drawn(car, car.root, 1), size_t(6000 * scale)) << row.name;
    EXPECT_LE(Drawn(car, car.root, 2), size_t(1500 * scale)) << row.name;
  }
}

TEST(Cars, NamesAreUniqueAndHingesSitOnTheBody) {
  for (const CarRow& row : CarRows()) {
    const Scene& car = Cars().at(row.index);
    // Cabin variants repeat their parts' names under their own node; the
    // game finds those by path. Everything else is unique by name.
    std::set<std::string> names;
    for (size_t i = 0; i < car.nodes.size(); ++i) {
      bool inCabin = false;
      for (int p = car.nodes[i].parent; p >= 0; p = car.nodes[p].parent)
        if (car.nodes[p].name.rfind("interior_", 0) == 0) inCabin = true;
      if (!inCabin) {
        EXPECT_TRUE(names.insert(car.nodes[i].name).second) << row.name << " repeats " << car.nodes[i].name;
      }
    }
    for (const char* door : {"door_FL", "door_FR"}) {
      const Node& d = car.nodes[car.Find(door)];
      EXPECT_EQ(d.extras.value("hinge", ""), "door");
      EXPECT_LE(std::abs(std::abs(d.position.x) - row.width * 0.5f), 0.15f) << row.name << " " << door;
    }
  }
}

TEST(Cars, ABrokenRowIsRefusedWithTheModelAndNodeNamed) {
  struct Case {
    const char* what;
    void (*spoil)(CarRow&);
    const char* node;
  };
  const Case cases[] = {
      {"roof under the belt", [](CarRow& r) { r.roofHeight = r.beltHeight; }, "greenhouse"},
      {"roof stations folded over", [](CarRow& r) { r.roofRear = r.roofFront - 0.2f; }, "greenhouse"},
      {"wheelbase past the tail", [](CarRow& r) { r.wheelbase = r.length; }, "body"},
      {"wheels through the belt",
       [](CarRow& r) {
         r.wheelRadius = 0.6f;
         r.frontOverhang = 1.f;
       },
       "body"},
      {"B pillar off the cabin", [](CarRow& r) { r.pillarB = 0.1f; }, "door_FL"},
      {"no room for a front door",
       [](CarRow& r) {
         r.frontOverhang = 1.5f;
         r.pillarB = 1.6f;
       },
       "door_FL"},
  };
  for (const Case& c : cases) {
    CarRow row = CarRows()[3];
    c.spoil(row);
    try {
      BuildCar(row);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const BrokenModel& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("model 3"), std::string::npos) << msg;
      EXPECT_NE(msg.find(std::string("node ") + c.node), std::string::npos) << c.what << ": " << msg;
    }
  }
}
