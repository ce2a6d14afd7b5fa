#include <gtest/gtest.h>

#include "content/pictures/image_codec.hpp"
#include "content/pictures/pictures.hpp"

namespace ravik::content {
namespace {

// A small made-up town 200 m across: a ring road, a main street through the
// middle, and a lane that only runs in the north.
struct Town {
  std::vector<std::vector<Vec2>> roads = {
      {{-80, -80}, {80, -80}, {80, 80}, {-80, 80}, {-80, -80}},  // ring, closed
      {{-100, 0}, {100, 0}},                                     // main street, west to east
      {{20, 40}, {20, 95}},                                      // lane in the north-east
  };
  MapPictureOptions options = [] {
    MapPictureOptions o;
    o.worldMin = {-100, -100};
    o.worldSize = {200, 200};
    o.width = o.height = 200;  // one pixel a metre
    o.roadWidths = {16, 10, 4};
    o.parks = {{{-60, -60}, {-20, -60}, {-20, -20}, {-60, -20}}};
    return o;
  }();
  Image Draw() const { return *DecodePicture(DrawMapPicture(roads, options)); }
};

int Luma(const uint8_t* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }
// Pixel for a world point (x, z), rows counted from the top.
const uint8_t* AtWorld(const Image& img, const MapPictureOptions& o, float x, float z) {
  int px = static_cast<int>((x - o.worldMin.x) / o.worldSize.x * img.width);
  int py = static_cast<int>(img.height - (z - o.worldMin.y) / o.worldSize.y * img.height);
  return img.At(std::clamp(px, 0, img.width - 1), std::clamp(py, 0, img.height - 1));
}

TEST(MapPicture, RoadsShowWhereTheyAreAndNorthIsUp) {
  Town t;
  Image img = t.Draw();
  ASSERT_EQ(img.width, 200);
  ASSERT_EQ(img.height, 200);
  const uint8_t* ground = AtWorld(img, t.options, 50, -50);
  EXPECT_GT(Luma(AtWorld(img, t.options, 0, 0)), Luma(ground) + 60) << "main street";
  EXPECT_GT(Luma(AtWorld(img, t.options, 20, 70)), Luma(ground) + 60) << "north lane";
  EXPECT_NEAR(Luma(AtWorld(img, t.options, 20, -45)), Luma(ground), 4) << "nothing in the south there";
  // The north lane sits in the picture's upper half.
  EXPECT_GT(Luma(img.At(120, 30)), Luma(ground) + 60);
  EXPECT_NEAR(Luma(img.At(120, 150)), Luma(ground), 4);
}

TEST(MapPicture, TheRingClosesAndWideRoadsStandOut) {
  Town t;
  Image img = t.Draw();
  const uint8_t* corner = AtWorld(img, t.options, -80, -80);  // where the ring's ends meet
  const uint8_t* ring = AtWorld(img, t.options, 0, -80);
  EXPECT_NEAR(corner[0], ring[0], 6);
  EXPECT_NEAR(corner[2], ring[2], 6);
  // The 16 m ring is a main road, warm; the 10 m street is grey.
  const uint8_t* street = AtWorld(img, t.options, 40, 0);
  EXPECT_GT(ring[0] - ring[2], 60);
  EXPECT_LT(std::abs(street[0] - street[2]), 30);
  // Widths follow the roads: 7 m off the ring's centre is still road; 7 m off the street is not.
  EXPECT_EQ(AtWorld(img, t.options, 0, -73)[0], ring[0]);
  EXPECT_LT(Luma(AtWorld(img, t.options, 40, 8)), Luma(street) - 40);
  // The park is green.
  const uint8_t* park = AtWorld(img, t.options, -40, -40);
  EXPECT_GT(park[1], park[0] + 10);
}

TEST(MapPicture, ARoadMarkedAsALoopClosesWithoutRepeatingItsFirstPoint) {
  Town open;
  open.roads = {{{-80, -80}, {80, -80}, {80, 80}, {-80, 80}}};
  open.options.roadWidths = {16};
  Town closed = open;
  closed.options.roadLoops = {true};
  // The west side of the ring only exists when the loop is closed.
  EXPECT_LT(Luma(AtWorld(open.Draw(), open.options, -80, 0)), 60);
  EXPECT_GT(Luma(AtWorld(closed.Draw(), closed.options, -80, 0)), 120);
  // Buildings show as blocks a shade off the ground.
  Town built = open;
  built.options.blocks = {{{-50, 20}, {-30, 20}, {-30, 40}, {-50, 40}}};
  const Image img = built.Draw();
  EXPECT_NE(Luma(AtWorld(img, built.options, -40, 30)), Luma(AtWorld(img, built.options, -40, -30)));
}

TEST(MapPicture, SameRoadsSameBytesAndNonsenseGivesNothing) {
  Town t;
  EXPECT_EQ(DrawMapPicture(t.roads, t.options), DrawMapPicture(t.roads, t.options));
  MapPictureOptions bad = t.options;
  bad.worldSize = {0, 200};
  EXPECT_TRUE(DrawMapPicture(t.roads, bad).empty());
  // No roads at all still gives a picture of the ground.
  EXPECT_TRUE(DecodePicture(DrawMapPicture({}, t.options)));
}

}  // namespace
}  // namespace ravik::content
