#include "content/places/building.hpp"

#include "content/mesh/shapes.hpp"

#include <cmath>

namespace ravik::content {

Mesh BuildingMesh(const PlaceMaterials& m, Vec3 size, bool pitched, int facade) {
  constexpr float kTile = 16;  // metres of facade per picture tile (4 bays, 4 storeys)
  Mesh b;
  float hx = size.x * 0.5f, hz = size.z * 0.5f, h = size.y;
  constexpr float kHouseBay = 8, kStorey = 3;  // a house wall picture: two windows, one storey
  int wall = pitched ? m.house : m.facade[facade % kFacades];
  auto face = [&](Vec3 a, Vec3 bb, float width) {
    // a, bb: the bottom corners, left to right seen from outside.
    Vec3 up(0, h, 0);
    Vec2 tile = pitched ? Vec2(kHouseBay, kStorey) : Vec2(kTile);
    b.Quad(wall, a, a + up, bb + up, bb, {0, 0}, {width / tile.x, -h / tile.y});
  };
  face({-hx, 0, -hz}, {hx, 0, -hz}, size.x);
  face({hx, 0, -hz}, {hx, 0, hz}, size.z);
  face({hx, 0, hz}, {-hx, 0, hz}, size.x);
  face({-hx, 0, hz}, {-hx, 0, -hz}, size.z);
  // Fix each face's uv so v runs down the picture from the top storey.
  for (auto& v : b.vertices) v.uv.y = -v.uv.y;
  if (!pitched) {
    b.Quad(m.roof, {-hx, h, -hz}, {-hx, h, hz}, {hx, h, hz}, {hx, h, -hz});
    b.Append(Box(m.kerb, {hx, 0.3f, 0.15f}), Translate({0, h + 0.3f, -hz + 0.15f}));
    b.Append(Box(m.kerb, {hx, 0.3f, 0.15f}), Translate({0, h + 0.3f, hz - 0.15f}));
  } else {
    float rh = std::min(hx, hz) * 0.8f;
    Mesh roof = Extrude(m.roof, {{-hx - 0.3f, 0}, {0, rh}, {hx + 0.3f, 0}}, size.z + 0.6f);
    roof.Transform(Translate({0, h, -hz - 0.3f}));
    // The tiles run in courses along the ridge: u along it, v down the slope.
    constexpr float kTilePicture = 2;  // metres of roof one picture covers
    const float slope = std::sqrt((hx + 0.3f) * (hx + 0.3f) + rh * rh);
    for (Vertex& v : roof.vertices) v.uv = {v.p.z / kTilePicture, (rh - (v.p.y - h)) / rh * slope / kTilePicture};
    b.Append(roof);
    // A door in the middle of the front (-z) and a chimney through the roof.
    b.Append(Box(m.wood, {0.55f, 1.1f, 0.06f}), Translate({0, 1.1f, -hz - 0.05f}));
    b.Append(Box(m.kerb, {0.8f, 0.12f, 0.5f}), Translate({0, 2.35f, -hz - 0.45f}));  // the porch roof
    b.Append(Box(m.wall, {0.35f, rh * 0.6f, 0.35f}), Translate({hx * 0.45f, h + rh * 0.55f, hz * 0.3f}));
  }
  return b;
}

}  // namespace ravik::content
