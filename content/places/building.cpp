#include "content/places/building.hpp"

#include "content/mesh/shapes.hpp"

namespace ravik::content {

Mesh BuildingMesh(const PlaceMaterials& m, Vec3 size, bool pitched, int facade) {
  constexpr float kTile = 16;  // metres of facade per picture tile (4 bays, 4 storeys)
  Mesh b;
  float hx = size.x * 0.5f, hz = size.z * 0.5f, h = size.y;
  int wall = pitched ? m.wall : m.facade[facade % kFacades];
  auto face = [&](Vec3 a, Vec3 bb, float width) {
    // a, bb: the bottom corners, left to right seen from outside.
    Vec3 up(0, h, 0);
    b.Quad(wall, a, a + up, bb + up, bb, {0, 0}, {width / kTile, -h / kTile});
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
    b.Append(roof);
  }
  return b;
}

}  // namespace ravik::content
